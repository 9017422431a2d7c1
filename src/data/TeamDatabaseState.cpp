#include "data/TeamDatabaseState.h"

#include "base/HandledStep.h"
#include "base/ShellLink.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/RecentDatabases.h"
#include "data/StandardsAccess.h"
#include "platform/ui/Host.h"

#include <algorithm>

namespace ks {

bool gDbOpen = false;
QString gDataDir;

db::Recordset gRsEntry;
db::Recordset gRsMeet;
db::Recordset gRsMtEvent;
db::Recordset gRsRelay;
db::Recordset gRsResult;
db::Recordset gRsResultField;
db::Recordset gRsSplits;
db::Recordset gRsTeam;
db::Recordset gRsAthlete;

QString ParentFolder(const QString& path)
{
    const int at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return at < 0 ? path : path.left(at);
}

QString DatabaseShortName()
{
    const int sep = std::max(gDbPath.lastIndexOf(QLatin1Char('\\')), gDbPath.lastIndexOf(QLatin1Char('/')));
    if (sep < 0)
        return QString();
    const QString name = gDbPath.mid(sep + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot);
}

bool CloseGlobalRecordsets()
{
    for (db::Recordset* rs : {&gRsEntry, &gRsMeet, &gRsMtEvent, &gRsRecords, &gRsRelay, &gRsResult, &gRsResultField, &gRsSplits,
                              &gRsStandard, &gRsTeam}) {
        IgnoreFailure([&] { rs->Close(); }); // each list is let go whether or not it closes
        *rs = db::Recordset();
    }
    // The file is let go too: whatever stays open of it goes with the last handle.
    IgnoreFailure([] { gDb.Close(); });
    gDb = db::Database();
    IgnoreFailure([] { gRsAthlete.Close(); }); // let go as the others
    gRsAthlete = db::Recordset();
    CloseMultipleStandards();
    ui::DoEvents();
    return true;
}

void CloseCurrentDB()
{
    if (!gDb.impl())
        return;
    // No window may go on showing rows of a database that is gone.
    if (gShell.closeDatabaseWindows)
        gShell.closeDatabaseWindows();
    SetMainCaption(gProgramTitle);
    gDbOpen = false;
    gDbName.clear();
    CloseGlobalRecordsets();
    gFavorite.clear();
    gCurrentStandard.clear();
    gCurrentRecordFile = 0;
    gCurrentAthlete = 0;
    gCurrentTeam = 0;
    gCurrentMeet = 0;
}

void CloseReportsDB()
{
    // The report database is work tables only: whatever stays open of it goes with the last handle.
    IgnoreFailure([] { gRptDb.Close(); });
    gRptDb = db::Database();
}

} // namespace ks
