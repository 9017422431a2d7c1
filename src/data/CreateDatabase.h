#pragma once
// Making a new team database and completing an existing one with what its layout lacks.
#include <QString>

namespace ks {

// The locale text and format option (version 4.0) every new database file is created with.
inline constexpr const char* kNewDatabaseLocale = ";LANGID=0x0409;CP=1252;COUNTRY=0";
inline constexpr int kNewDatabaseFormat = 64;

// Makes the file at PATH with the tables a team needs from the start and their default rows,
// protects it with the database password and leaves gDb open on it. On failure the half-made
// file is closed and removed, the person is told, and the result is false.
bool CreateMainDatabase(const QString& path);

// Makes every table of the current layout that gDb lacks (with its default rows) and the one
// index older files lack. False, after "Didn't create Database", when a table could not be made.
bool CheckMainDatabase();

} // namespace ks
