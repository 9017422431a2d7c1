#pragma once
#include "maintenance/UpdateSettings.h" // BuildDate

#include <QString>

namespace ks {

// The program's fixed title (not localised) and version.
inline constexpr const char* kProgramTitle = "Kestrun 4.2 for Track and Field";
inline constexpr const char* kProgramVersion = "4.2";
inline constexpr const char* kApplicationName = "KSRN 4.2";
// What the program hands the platform at start-up: the help file, the User-Agent of its web
// requests and the creator its PDF files name.
inline constexpr const char* kHelpFile = "TFkestrun4-2.chm";
inline constexpr const char* kUserAgent = "Kestrun/4.2";
inline constexpr const char* kPdfCreator = "Kestrun";

} // namespace ks
