// kestrun_platform gathers the stand-in layers into one library for the program.
