#pragma once
// The databases last opened, newest first, each with the standards set and record file used with
// it: the table Settings of the system database, shown in the File menu.
#include <QString>

namespace ks {

extern qint32 gCurrentRecordFile; // Record key of the record file in use; 0 for none

// Fills the File menu's recent entries, drops rows whose file is gone and chooses the newest
// existing database (gDbPath, gCurrentStandard, gCurrentRecordFile) for the caller to open.
void LoadRecentDatabases();
// Stores the open database at the head of the list (at most five rows are kept).
bool SaveLastDatabase();
// The menu text of a path: whole up to 85 characters, else its first 20, "..." and its last 60.
QString RecentMenuText(const QString& fullName);

inline constexpr int kRecentRows = 5;

} // namespace ks
