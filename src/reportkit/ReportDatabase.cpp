#include "reportkit/ReportDatabase.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/CreateDatabase.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "data/SchemaBuilding.h"
#include "platform/db/EngineError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"
#include "reportkit/ImportReasons.h"
#include "reportkit/ReportTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace ks {

QString gRptPath;

namespace {

// The report database holds athletes' contact and medical data: only its owner may read it.
void Protect(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void ShowFailure(const QString& label, const QString& description)
{
    ui::MsgBox(GetLocalText(3109, "Problem Creating the ") + label + GetLocalText(3110, " Table") + QStringLiteral("\r\n")
                   + description,
               ui::vbOKOnly);
}

QString LabelOf(const ReportTableEntry& t)
{
    return t.labelId ? GetLocalText(t.labelId, QString::fromLatin1(t.label)) : QString::fromLatin1(t.label);
}

// Whether the table is there as it should be; one whose layout differs is dropped, so that it
// is made again (its rows are scratch data).
bool TablePresent(const ReportTableEntry& t)
{
    const QString name = QString::fromLatin1(t.name);
    if (!ReportTableExists(name))
        return false;
    if (ReportTableMatches(name, t.layout()))
        return true;
    gRptDb.TableDefs().Delete(name);
    return false;
}

// A new file is compacted once through Reports/TFNEWRPT.MDB; every step ignores errors, and a
// failed compaction keeps the file as it was.
void CompactNewFile()
{
    const QString work = sys::ProgramFile(QStringLiteral("Reports/TFNEWRPT.MDB"));
    IgnoreFailure([] { gRptDb.Close(); });
    gRptDb = db::Database();
    QFile::remove(work);
    const bool compacted = IgnoreFailure([&] {
        db::DBEngine().CompactDatabase(gRptPath, work);
        if (QFileInfo::exists(work))
            db::ReplaceFileAtomically(gRptPath, work);
    });
    if (!compacted)
        QFile::remove(work);
    Protect(gRptPath);
    // A file that cannot be opened again stays closed: the next report opens it anew.
    IgnoreFailure([] { gRptDb = OpenReportFile(true); });
}

} // namespace

db::Database OpenReportFile(bool exclusive)
{
    db::Database file = db::DBEngine().OpenDatabase(gRptPath, exclusive, false, QString());
    file.SetScratchWrites();
    return file;
}

db::Database CreateReportFile()
{
    db::Database file = db::DBEngine().CreateDatabase(gRptPath, QString::fromLatin1(kNewDatabaseLocale), kNewDatabaseFormat);
    file.SetScratchWrites();
    return file;
}

QString ReportDatabasePath()
{
    return sys::ProgramFile(QStringLiteral("Reports/DIRaruriz.MDB"));
}

bool CheckReportDatabase(ui::Panel3D* status)
{
    ui::DoEvents();
    if (status)
        status->setCaption(GetLocalText(3136, "Checking Report tables..."));
    ui::DoEvents();

    bool ok = true;
    bool created = false;
    try {
        CloseReportsDB();
        QDir().mkpath(sys::ProgramFolder() + QStringLiteral("/Reports"));
        gRptPath = ReportDatabasePath();
        if (!QFileInfo::exists(gRptPath)) {
            gRptDb = CreateReportFile();
            created = true;
        } else {
            gRptDb = OpenReportFile(true);
        }
        Protect(gRptPath);
    } catch (const db::EngineError& e) {
        ShowFailure(QString(), e.description());
        ok = false;
        // A damaged file holds scratch rows only: it is made anew. Any other failure (the file in
        // use, no permission) leaves it alone, and nothing can be checked.
        if (e.number() != db::errCorrupt && e.number() != db::errUnrecognizedFormat)
            return false;
        try {
            CloseReportsDB();
            QFile::remove(gRptPath);
            gRptDb = CreateReportFile();
            created = true;
            Protect(gRptPath);
        } catch (...) {
            ShowFailure(QString(), CurrentError().description);
            return false;
        }
    } catch (...) {
        ShowFailure(QString(), CurrentError().description);
        return false;
    }

    // The tables made and the codes loaded in one transaction: one write for the disk to confirm
    // in place of one a table and a row. What was made before a failure stays.
    std::optional<db::Transaction> build;
    IgnoreFailure([&] { build.emplace(gRptDb); });
    const auto keep = [&] {
        if (build && build->open())
            IgnoreFailure([&] { build->commit(); });
    };
    for (const ReportTableEntry& t : ReportDatabaseTables()) {
        bool present = false;
        try {
            present = TablePresent(t);
        } catch (...) {
            // A table whose test fails counts as missing.
            ShowFailure(QString(), CurrentError().description);
            ok = false;
        }
        if (!present) {
            SetPendingError(0, QString());
            if (!t.create()) {
                keep();
                ShowFailure(LabelOf(t), RecordedError().description);
                return false;
            }
        }
        // The codes follow the shipped file at every start.
        if (qstrcmp(t.name, "IMPRULES") == 0 && !LoadImpRules()) {
            keep();
            ShowFailure(QStringLiteral("Report Import Reasons"), QString());
            return false;
        }
    }
    keep();

    if (created)
        CompactNewFile();
    return ok;
}

void RebuildReportDatabase()
{
    // The report database holds scratch rows only, and the check says what it cannot make.
    IgnoreFailure([] {
        CloseReportsDB();
        QFile::remove(sys::ProgramFile(QStringLiteral("Reports/ZIZazever.MDB")));
        CheckReportDatabase(nullptr);
    });
}

void EmptyPersonalReportTables()
{
    for (const char* table : {"RATHINFO", "RCUSTOM", "ATHRECR"}) {
        // Each is emptied on its own; every report that reads one fills it anew first.
        IgnoreFailure([&] {
            if (!gRptDb.IsOpen())
                return;
            // An empty table is left alone: a delete is a write the disk must confirm, and the
            // program's exit would wait for it.
            db::Recordset rows =
                gRptDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table), db::dbOpenSnapshot);
            const bool empty = rows.Value(0).nzLong() == 0;
            rows.Close();
            if (!empty)
                gRptDb.Execute(QStringLiteral("DELETE * FROM ") + QLatin1String(table));
        });
    }
}

} // namespace ks
