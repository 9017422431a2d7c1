#pragma once
// Opening and validating a team database: the current layout with the database password, the
// two older formats handed to the converter, and completion of the file's tables. What an open
// database leaves in globals, and the closing of it, come with data/TeamDatabaseState.h.
#include "data/TeamDatabaseState.h"
#include "platform/db/Database.h"

#include <QString>

namespace ks {

extern QString gAltConnect; // connect text that last opened (or was tried on) a second-format file
// Whether an opening re-ranks a database marked "ranks pending" (data/RanksPending.h); a repair
// turns it off while it reopens the file it re-ranks itself.
extern bool gRerankPendingAtOpening;

// Opens gDbPath (exclusively when gSingleUser) with the database password, converting a file of
// an older format and completing its tables; on success gDb is the file and gDbOpen is true.
// SETPASSWORDFIRST gives an unprotected file its database password first (after a compaction).
bool OpenLocalDB(bool setPasswordFirst = false);

// The engine's repair of the file at PATH (a salvage when it is damaged), with the database
// password or, for a file left without it, none. What the salvage saved, per table; empty when
// the file was sound.
QString RepairDamagedFile(const QString& path);
// Shows a salvage's report to the coach (nothing when SAVED is empty).
void ShowSalvageReport(const QString& saved);

// True when TABLE of DB has a field whose upper-cased name is FIELD; failures are shown.
bool DatabaseHasField(db::Database& db, const QString& table, const QString& field);
// True when DB has a table TEAM with a field ZU2000 (the oldest format's mark).
bool IsTeamDatabase(db::Database& db);
bool IsOldestFormatDatabase();
bool TryAlternativePasswords();

// The connect texts a file of the second older format may carry, in table order. They are a
// setting (section Database, key OlderFormatPasswords, comma-separated) whose default is the
// built-in table.
QStringList AlternativePasswords();

} // namespace ks
