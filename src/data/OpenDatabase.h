#pragma once
// Opening, validating and closing a team database: the current layout with the database
// password, the two older formats handed to the converter, completion of the file's tables, and
// the release of the shared recordsets when the work on a file ends.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>

namespace ks {

extern bool gDbOpen;         // a team database is open in gDb
extern QString gDataDir;     // folder of gDbPath
extern QString gAltConnect;  // connect text that last opened (or was tried on) a second-format file

// The recordsets several windows share on the open team database; CloseGlobalRecordsets closes
// them (gRsStandard and gRsRecords are the standards and records access's).
extern db::Recordset gRsEntry;
extern db::Recordset gRsMeet;
extern db::Recordset gRsMtEvent;
extern db::Recordset gRsRelay;
extern db::Recordset gRsResult;
extern db::Recordset gRsSplits;
extern db::Recordset gRsTeam;
extern db::Recordset gRsAthlete;

// Opens gDbPath (exclusively when gSingleUser) with the database password, converting a file of
// an older format and completing its tables; on success gDb is the file and gDbOpen is true.
// SETPASSWORDFIRST gives an unprotected file its database password first (after a compaction).
bool OpenLocalDB(bool setPasswordFirst = false);

// The file name of gDbPath without folder and last extension; empty without a "." in it.
QString DatabaseShortName();
// True when TABLE of DB has a field whose upper-cased name is FIELD; failures are shown.
bool DatabaseHasField(db::Database& db, const QString& table, const QString& field);
// True when DB has a table TEAM with a field ZU2000 (the oldest format's mark).
bool IsTeamDatabase(db::Database& db);
bool IsOldestFormatDatabase();
bool TryAlternativePasswords();
// PATH without its last separator and what follows; PATH itself when it has none.
QString ParentFolder(const QString& path);

void CloseCurrentDB();
bool CloseGlobalRecordsets();
void CloseReportsDB();

// The connect texts a file of the second older format may carry, in table order. They are a
// setting (section Database, key OlderFormatPasswords, comma-separated) whose default is the
// built-in table.
QStringList AlternativePasswords();

} // namespace ks
