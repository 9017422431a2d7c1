#pragma once
#include <QDate>
#include <QString>

namespace ks {

// The program's fixed title (not localised) and version.
inline constexpr const char* kProgramTitle = "Kestrun 4.2 for Track and Field";
inline constexpr const char* kProgramVersion = "4.2";
inline constexpr const char* kApplicationName = "KSRN 4.2";

// The day this build was made; the update check sends it with the version text.
inline QDate BuildDate() { return QDate(2017, 12, 13); }

} // namespace ks
