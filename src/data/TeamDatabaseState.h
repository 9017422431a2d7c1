#pragma once
// What an open team database leaves in globals (its folder and short name, the recordsets several
// windows share) and the closing of it: the opening and the conversion of older files share these.
#include "platform/db/Recordset.h"

#include <QString>

namespace ks {

extern bool gDbOpen;     // a team database is open in gDb
extern QString gDataDir; // folder of gDbPath

// The recordsets several windows share on the open team database; CloseGlobalRecordsets closes
// them (gRsStandard and gRsRecords are the standards and records access's).
extern db::Recordset gRsEntry;
extern db::Recordset gRsMeet;
extern db::Recordset gRsMtEvent;
extern db::Recordset gRsRelay;
extern db::Recordset gRsResult;
extern db::Recordset gRsResultField;
extern db::Recordset gRsSplits;
extern db::Recordset gRsTeam;
extern db::Recordset gRsAthlete;

// The file name of gDbPath without folder and last extension; empty without a "." in it.
QString DatabaseShortName();
// PATH without its last separator and what follows; PATH itself when it has none.
QString ParentFolder(const QString& path);

void CloseCurrentDB();
bool CloseGlobalRecordsets();
void CloseReportsDB();

} // namespace ks
