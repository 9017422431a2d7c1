/*
 * Remembers the databases opened last in a table of the system database and picks the one to open
 * next. Loading walks the list, drops rows whose file is gone, hands the menu its paths and leaves
 * its choice in shared globals, or clears them when there is none. Saving reads those globals
 * back, so they must describe the open database when it is called. Both functions open the system
 * database for themselves.
 */
#include "data/RecentDatabases.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "data/StandardsAccess.h"
#include "data/SystemDatabase.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/db/Workspace.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"

#include <QDateTime>
#include <QFileInfo>
#include <functional>

namespace ks {

qint32 gCurrentRecordFile = 0;

namespace {

// Both functions rely on this order: the first row is the database to reopen, the last row the one
// to drop.
const QString kListQuery = QStringLiteral("Select * from Settings order by Date desc");

QString SystemDatabasePath()
{
    return sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile));
}

// False for a blank path and for a folder, since isFile() accepts only a file or a link to one.
bool FileExists(const QString& path)
{
    return !path.trimmed().isEmpty() && QFileInfo(path).isFile();
}

} // namespace

QString RecentMenuText(const QString& fullName)
{
    if (fullName.size() <= 85)
        return fullName;
    // A path of 86 characters loses 6 from its middle and gains three dots, which makes 83; longer
    // paths come out at 83 too.
    return fullName.left(20) + QStringLiteral("...") + fullName.right(60);
}

void LoadRecentDatabases()
{
    // Run on each exit without a usable database, so the caller never meets an old path or half a
    // choice.
    auto clear = [] {
        gDbPath.clear();
        gCurrentStandard.clear();
        gDbName.clear();
        gCurrentRecordFile = 0;
        gDbOpen = false;
    };
    try {
        db::Database sysDb = db::DBEngine().OpenDatabase(SystemDatabasePath(), false, false, QString());
        db::Recordset rs = sysDb.OpenRecordset(kListQuery, db::dbOpenDynaset);
        if (rs.Eof()) {
            clear();
            return;
        }
        QStringList shown;
        while (!rs.Eof()) {
            const db::Variant name = rs.Value(QStringLiteral("FullName"));
            const QString path = name.toString(); // a Null path is a failure: nothing is opened
            // Rows past the fifth shown are still tested, so dead ones go there too. With seven
            // rows and the second file gone, the menu gets rows 1, 3, 4, 5 and 6.
            if (!FileExists(path))
                rs.Delete();
            else if (shown.size() < kRecentRows)
                shown << path;
            rs.MoveNext();
        }
        if (gShell.showRecentFiles)
            gShell.showRecentFiles(shown);
        // Runs the query again, so the deleted rows are out and Eof tells whether any row is left.
        rs.Requery();
        if (rs.Eof()) {
            clear();
            return;
        }
        rs.MoveFirst();
        gDbPath = rs.Value(QStringLiteral("FullName")).nzString();
        // The file can have vanished since the walk; then its row goes and nothing is chosen,
        // without trying the next row.
        if (FileExists(gDbPath)) {
            gCurrentStandard = rs.Value(QStringLiteral("StandardFile")).nzString();
            gCurrentRecordFile = static_cast<qint32>(rs.Value(QStringLiteral("Record")).nzLong());
            return;
        }
        rs.Delete();
        clear();
    } catch (const db::EngineError&) {
        clear();
    } catch (const Error&) {
        clear();
    }
}

bool SaveLastDatabase()
{
    if (gDbPath.trimmed().isEmpty())
        return false;
    // Both conditions must hold: a path ending in demo.mdb, in any case, is still saved when
    // gDemoOpen is not set.
    if (gDemoOpen && gDbPath.right(8).toUpper() == QLatin1String("DEMO.MDB"))
        return false;
    if (gDbPath.size() > 250) {
        ui::MsgBox(GetLocalText(3322, "The path of you last opened database is too long to save."));
        return false;
    }
    // Each step reports its failure; the answer repeats it, goes on, or gives up.
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("basUtil.SaveLastDatabase"));
    auto step = [&report](const std::function<void()>& f) { return RunHandledStep(f, report); };
    db::Database sysDb;
    db::Recordset rs;
    if (!step([&] { sysDb = db::DBEngine().OpenDatabase(SystemDatabasePath(), false, false, QString()); })
        || !step([&] { rs = sysDb.OpenRecordset(kListQuery, db::dbOpenDynaset); }))
        return false;
    // Stays true for an empty table, where the search is skipped.
    bool isNew = true;
    if (!step([&] {
            if (!rs.Eof()) {
                // Case is ignored, so C:\A.MDB finds the row stored as c:\a.mdb and edits it
                // instead of adding a second one.
                rs.FindFirst([](const db::Recordset& r) {
                    return r.Value(QStringLiteral("FullName")).nzString().compare(gDbPath, Qt::CaseInsensitive) == 0;
                });
                isNew = rs.NoMatch();
            }
            if (isNew)
                rs.AddNew();
            else
                rs.Edit();
        }))
        return false;
    if (isNew && (!step([&] { rs.SetValue(QStringLiteral("FullName"), gDbPath); }) || !step([&] {
            rs.SetValue(QStringLiteral("ShortName"), gDbName.left(60));
        })))
        return false;
    // The fresh Date moves the row to the head of the list; nothing is stored before Update.
    if (!step([&] { rs.SetValue(QStringLiteral("StandardFile"), gCurrentStandard); })
        || !step([&] { rs.SetValue(QStringLiteral("Record"), gCurrentRecordFile); })
        || !step([&] { rs.SetValue(QStringLiteral("Date"), Now()); }) || !step([&] { rs.Update(); })) {
        IgnoreFailure([&] { rs.CancelUpdate(); }); // the failed step was reported; its row is given up
        return false;
    }
    if (!step([&] {
            rs.Requery();
            if (rs.Eof())
                return;
            // The last row is the oldest. A dynaset counts only the rows it has reached, so
            // MoveLast comes before each count. Six rows lose one, the next count is 5 and the
            // loop ends.
            rs.MoveLast();
            while (rs.RecordCount() > kRecentRows) {
                rs.Delete();
                rs.Requery();
                rs.MoveLast();
            }
        }))
        return false;
    // The row is stored by now, so a failure to close does not change the answer.
    step([&] {
        rs.Close();
        sysDb.Close();
    });
    return true;
}

} // namespace ks
