#pragma once
// The program folder: the program's writable home, and the files it ships with.
#include <QString>

namespace ks::sys {

// $KESTRUN_HOME when set, otherwise ~/.local/share/Kestrun. Always an absolute path with '/'.
QString ProgramFolder();

// Where the shipped files are: $KESTRUN_RESOURCES, else share/kestrun/resources beside the
// installed executable, else the source tree's resources/ folder.
QString ResourceFolder();

// Creates the program folder when missing and copies into it every shipped file it lacks
// (never overwriting one that is there). The string tables stay where they ship.
// Returns the number of files copied.
int EnsureProgramFolder();

// Resolves NAME (a relative path such as "Reports/TFMeet.rpt") under the program folder, matching
// each path component without regard to case; a component that matches nothing keeps the
// spelling given. An absolute NAME is resolved the same way from the root.
QString ProgramFile(const QString& name);

// The same case-insensitive resolution for any path ("\\" separators allowed), the one resolver of
// the program and the engine. A component that several entries match without regard to case is
// left as given and sets AMBIGUOUS (the engine refuses such a path with 3044).
QString ResolvePathCase(const QString& path, bool* ambiguous = nullptr);

// Forgets the cached program folder (tests point KESTRUN_HOME somewhere new).
void ResetProgramFolderCache();

} // namespace ks::sys
