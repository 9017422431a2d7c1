#pragma once
// The program's start: the update download's SFTP support, the interface language, the main window.
#include <memory>

namespace ks {

class frmMDI;

// Everything before the main window lives on its own: returns the shown main window (the caller
// runs the event loop).
std::unique_ptr<frmMDI> Main();

// The fixed notice when the SFTP support of the update download is missing.
inline constexpr const char* kNoSftpMessage = "your must run with administrative privileges to register ActiveX DLLs";

} // namespace ks
