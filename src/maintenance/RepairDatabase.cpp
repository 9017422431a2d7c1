#include "maintenance/RepairDatabase.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "core/EventKinds.h"
#include "core/SessionGlobals.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabasePassword.h"
#include "data/OpenDatabase.h"
#include "data/RankPasses.h"
#include "data/RanksPending.h"
#include "data/ResultKinds.h"
#include "reportkit/ReportDatabase.h"
#include "platform/db/Damage.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/db/Workspace.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/SystemInfo.h"
#include "platform/ui/Host.h"
#include "platform/ui/WaitBox.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

namespace ks {

namespace {

constexpr int kOverflow = 6;

bool gRepairRunning = false;
QSet<QString> gDamageOffered; // damaged team databases whose repair was offered

// A failure that says the open team database is damaged offers its repair at once, as a failed
// opening does; the repair runs once the failing procedure has left (nothing of it then holds
// the database). Offered once per file until it is repaired; a repair under way is left alone.
bool OfferRepairOfDamage(const PendingError& error)
{
    if (gRepairRunning || !gDbOpen || gDbPath.isEmpty() || !db::IsDamaged(gDbPath) || gDamageOffered.contains(gDbPath))
        return false;
    gDamageOffered.insert(gDbPath);
    const int answer = ui::MsgBox(error.description + QStringLiteral("\r\n\r\n") + GetLocalText(3300, "Attempt to Repair it?"),
                                  ui::vbYesNo + ui::vbExclamation);
    if (answer == ui::vbYes)
        QTimer::singleShot(0, [] { RepairDB(false); });
    return true;
}

const bool kOffersRepair = (SetDamagedDatabaseResponse(OfferRepairOfDamage), true);

enum class Outcome { Done, Leave, Overflow };

// One step: a failure goes to the error handler (repeat, go on, or leave); an overflow is not
// reported and ends the cleaning steps.
Outcome Step(const std::function<void()>& step)
{
    bool overflow = false;
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("basUtil.RepairDB"));
    const bool goOn = RunHandledStep(step, [&] {
        if (CurrentError().number != kOverflow)
            return report();
        overflow = true;
        return int(errContinue);
    });
    if (overflow)
        return Outcome::Overflow;
    return goOn ? Outcome::Done : Outcome::Leave;
}

// Moves WORK over TARGET; a work file on another file system is first copied beside the target.
void MoveOver(const QString& target, const QString& work)
{
    try {
        db::ReplaceFileAtomically(target, work);
        return;
    } catch (const db::EngineError&) {}
    const QString beside = target + QStringLiteral(".ksnew");
    QFile::remove(beside);
    if (!QFile::copy(work, beside)) {
        QFile::remove(beside);
        throw db::EngineError(db::errDiskFull, QStringLiteral("The compacted copy could not be moved to ") + target);
    }
    db::ReplaceFileAtomically(target, beside);
    QFile::remove(work);
}

// The cleaning before a compaction: the mile events in English units, orphan rows gone,
// combined-event sort keys and the meet name's width. An overflow ends the cleaning quietly.
Outcome CleanBeforeCompacting()
{
    const QString kCleaning[] = {
        QStringLiteral("UPDATE RESULT SET MARK_YD='E' WHERE EVENT=%1").arg(kEventMileRun),
        QStringLiteral("UPDATE MTEVENT SET EVENT_YM='E' WHERE EVENT=%1").arg(kEventMileRun),
        QStringLiteral("UPDATE MTEVENTE SET EVENT_YM='E' WHERE EVENT=%1").arg(kEventMileRun),
        QStringLiteral("delete * FROM result AS R WHERE I_R='%1' AND (((exists (select * from Athlete as A"
                       " where r.athlete = A.athlete))=False));")
            .arg(kKindIndividual),
        QStringLiteral("delete * FROM AthInfo AS AI WHERE (((exists (select * from Athlete as A"
                       " where AI.athlete = A.athlete))=False));"),
        QStringLiteral("delete * FROM Entry AS E WHERE I_R='%1' AND (((exists (select * from Athlete as A"
                       " where E.athlete = A.athlete))=False));")
            .arg(kKindIndividual),
        QStringLiteral("DELETE * FROM RESULT WHERE RESULT.TEAM NOT IN (SELECT DISTINCT TEAM.TEAM FROM TEAM);"),
        QStringLiteral("UPDATE RESULT SET SORT_ID=ABS(SCORE) * -1 WHERE EVENT>%1 AND EVENT<>%2;")
            .arg(kLastRelayEvent)
            .arg(kEventSuperWeight),
    };
    bool overflow = false;
    for (const QString& sql : kCleaning) {
        const Outcome o = Step([&] { gDb.Execute(sql); });
        if (o == Outcome::Leave)
            return Outcome::Leave;
        if (o == Outcome::Overflow) {
            overflow = true;
            break;
        }
    }
    if (!overflow) {
        const Outcome o = Step([&] {
            int size = 0;
            {
                db::Recordset meet = gDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
                size = meet.Fields(QStringLiteral("MNAME")).Size();
                meet.Close();
            }
            if (size < 50)
                gDb.Execute(QStringLiteral("alter table [MEET] alter column [MNAME] Text(50)"));
        });
        if (o == Outcome::Leave)
            return Outcome::Leave;
    }
    return Outcome::Done;
}

} // namespace

void CheckWorkFile(const QString& work)
{
    db::Database copy = db::DBEngine().OpenDatabase(work, true, false, DatabaseConnect());
    const bool ok = DatabaseHasField(copy, QStringLiteral("OPTIONS"), QStringLiteral("DBVERSION"));
    copy.Close();
    if (!ok)
        throw db::EngineError(db::errCorrupt, QStringLiteral("The compacted copy of the database is not complete."));
}

bool RepairDB(bool silent)
{
    ui::host().setBusy(true);
    struct BusyEnd {
        ~BusyEnd() { ui::host().setBusy(false); }
    } busyEnd;

    std::unique_ptr<ui::WaitBox> wait;
    auto showWait = [&](int id, const char* english) {
        if (silent)
            return;
        if (!wait)
            wait = ui::WaitBox::open(gShell.window, GetLocalText(id, english));
        else
            wait->setText(GetLocalText(id, english));
        wait->showNow();
        ui::DoEvents();
        ui::DoEvents();
    };
    auto leave = [&] {
        wait.reset();
        return false;
    };

    showWait(3310, "Repairing Database...");

    // The space test comes first, so that a refused repair leaves the file exactly as it was
    // (and open).
    const QString path = gDbPath;
    const QString work = sys::ProgramFolder() + QLatin1Char('/') + QString::fromLatin1(kRepairWorkFile);
    {
        const double freeKb = std::nearbyint(static_cast<double>(DriveFreeSpace(sys::ProgramFolder())) / 1024.0);
        const double neededKb = std::nearbyint(static_cast<double>(QFileInfo(path).size()) / 1024.0);
        if (freeKb - neededKb < 1000) {
            const QLocale en(QLocale::English);
            // The drive is the file system that holds the program folder, named by where it is mounted.
            const QStorageInfo volume(sys::ProgramFolder());
            const QString drive = volume.isValid() ? volume.rootPath() : sys::ProgramFolder();
            ui::MsgBox(GetLocalText(3052, "There are ") + en.toString(static_cast<qint64>(freeKb))
                       + GetLocalText(3312, " Kbytes of disk space left on ") + drive + QStringLiteral("\r\r")
                       + GetLocalText(3313, "This operation will need at least ") + en.toString(static_cast<qint64>(neededKb))
                       + GetLocalText(3314, " Kbytes for temporary files.") + QStringLiteral("\r\r")
                       + GetLocalText(3315, "There is not enough extra disk space available to optimize/repair this database."));
            return leave();
        }
    }

    // A damaged file takes no cleaning (nothing more is written to it): the salvage below saves
    // what can still be read instead of the compaction, which refuses such a file.
    gRepairRunning = true;
    struct RunningEnd {
        ~RunningEnd() { gRepairRunning = false; }
    } runningEnd;
    const bool damaged = !gDb.IsSound();

    // The ranks follow the cleaning: marked now, cleared by the re-rank at the end (or by the
    // next opening when this run is cut short).
    if (!damaged && !silent)
        IgnoreFailure([] { SetRanksPending(gDb); });
    if (!damaged && CleanBeforeCompacting() == Outcome::Leave)
        return leave();

    // The file keeps its database password throughout: the compaction copies it, so no exit
    // path can leave the file unprotected.
    CloseGlobalRecordsets();
    gDbOpen = false;

    showWait(3310, "Repairing Database...");

    // Compact into a fresh work file, check it, and only then put it in the original's place.
    bool compacted = false;
    QString saved;
    const Outcome o = Step([&] {
        if (damaged) {
            saved = RepairDamagedFile(path);
            compacted = true;
            return;
        }
        if (QFileInfo::exists(work) && !QFile::remove(work))
            throw db::EngineError(db::errFileInUse,
                                  QStringLiteral("The work file ") + work + QStringLiteral(" cannot be removed."));
        try {
            db::DBEngine().CompactDatabase(path, work, QString(), 0, DatabaseConnect());
            CheckWorkFile(work);
            MoveOver(path, work);
        } catch (...) {
            QFile::remove(work);
            throw;
        }
        compacted = true;
    });
    if (o == Outcome::Leave)
        return leave();

    CloseReportsDB();
    QFile::remove(sys::ProgramFile(QStringLiteral("Reports/DIRaruriz.MDB")));
    RebuildReportDatabase();

    showWait(2118, "Opening Files...");
    gDbPath = path;
    struct OpeningRerank {
        bool was = gRerankPendingAtOpening;
        OpeningRerank() { gRerankPendingAtOpening = false; }
        ~OpeningRerank() { gRerankPendingAtOpening = was; }
    };
    {
        const OpeningRerank ownRerank;
        if (!OpenLocalDB(true))
            return leave();
        if (!OpenLocalDB(false))
            return leave();
    }
    LoadSessionGlobals();
    if (!compacted)
        return leave();

    if (!silent || IgnoreFailureOr(false, [] { return RanksPending(gDb); })) {
        RerankAll(MainWindowProgress(), [&](const QString& text) {
            if (!wait)
                wait = ui::WaitBox::open(gShell.window, text);
            wait->setText(text);
            wait->showNow();
        });
        wait.reset();
    }
    gDamageOffered.remove(path);
    if (damaged && !saved.isEmpty())
        ShowSalvageReport(saved);
    else
        ui::MsgBox(GetLocalText(3316, "Database Optimization Completed."));
    return true;
}

} // namespace ks
