#pragma once
// The program's start: the update download's SFTP support, the interface language, the main window.
#include <memory>

namespace ks {

class frmMDI;

// Hands the platform the program's constants: the title of untitled boxes, the help file, the
// User-Agent and the PDF creator. The first thing Main does.
void InstallProgramConstants();

// Everything before the main window lives on its own: returns the shown main window (the caller
// runs the event loop).
std::unique_ptr<frmMDI> Main();

// The fixed notice when the SFTP support of the update download is missing.
inline constexpr const char* kNoSftpMessage = "your must run with administrative privileges to register ActiveX DLLs";

} // namespace ks
