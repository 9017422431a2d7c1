/*
 * Prints the current athlete's goals for one venue by way of the report tables RMEETI and RSPLITS.
 * PrintGoalReport drives it: GetGoals opens the goals in goals_, LoadGoals copies them and their
 * splits as finished text, then the header is written and the template run. goals_ is shared
 * between these methods and is closed again before any message or the report appears. The free
 * functions hold the text rules and touch no database.
 */
#include "results/GoalsReport.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportSplits.h"
#include "reportkit/ReportText.h"
#include "results/frmGoals.h"

namespace ks {

QString GoalText(qint32 score, int event, qint32 distance, const QString& unit)
{
    if (score == 0)
        return QString();
    // Points must be tested before distance: a combined event with distance 0 would otherwise be
    // shown as a length.
    if (IsMarkedInPoints(event))
        return MarkToText(score);
    if (distance == 0)
        return unit == QLatin1String("E") ? FormatEnglish(score, false) : FormatMetric(score);
    return FormatTime(score, false);
}

QString GoalPerMileTime(qint32 score, int event, qint32 distance)
{
    // Distances count in tenths of a mile, so 10 is one mile and its time per mile would just
    // repeat the goal.
    if (event != kEventMileRun || distance <= 10 || score == 0)
        return QString();
    // Example: score 90000 over distance 30 is 90000 / 3.0 = 30000 for each mile. The tests above
    // keep the divisor above 1.
    return FormatTime(qint32(RoundHalfEven(double(score) / (double(distance) / 10.0))), false);
}

QString GoalReportOptions(bool capitals)
{
    return (capitals ? QStringLiteral("Y") : QStringLiteral("N")) + QStringLiteral("SM   ");
}

bool frmGoals::GetGoals()
{
    // Dropping the previous set first lets the method be called again for another venue or
    // athlete.
    goals_.Close();
    goals_ =
        gDb.OpenRecordset(QStringLiteral("SELECT * from RESULT WHERE MEET=? and result.ATHLETE=? Order by Event,Distance,Score;"),
                          db::dbOpenDynaset, 0, db::Params{db::Variant(goalMeet_), db::Variant(gCurrentAthlete)});
    return goals_.RecordCount() > 0 || !goals_.Eof();
}

bool frmGoals::LoadGoals()
{
    db::Recordset rows, splits;
    // Each step under the common handler: 0 again, 2 leave (no report), anything else on.
    const auto step = [](const std::function<void()>& work) {
        return RunHandledStep(work, ReportFailureAs(QStringLiteral("frmGoals.LoadGoals")));
    };
    if (!step([&] {
            // Both tables are emptied before the copy, so goals and splits of an earlier report
            // can't appear in this one.
            gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
            rows = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
            gRptDb.Execute(QStringLiteral("Delete * from RSPLITS"));
            splits = gRptDb.OpenRecordset(QStringLiteral("RSPLITS"), db::dbOpenTable);
        }))
        return false;
    // Counts saved rows, not goals read. When each goal has been cleared it stays 0 and the caller
    // gets false, as it does when the handler says leave.
    int written = 0;
    if (goals_.IsOpen() && !goals_.Eof()) {
        goals_.MoveLast();
        goals_.MoveFirst();
    }
    for (; goals_.IsOpen() && !goals_.Eof(); goals_.MoveNext()) {
        const qint32 score = qint32(goals_.Value(QStringLiteral("Score")).nzLong());
        if (score == 0)
            continue; // a cleared goal
        // Each goal is a step of its own, so when the handler lets a failure pass, the loop goes
        // on with the next goal.
        const bool goOn = step([&] {
            const int event = int(goals_.Value(QStringLiteral("Event")).nzLong());
            const qint32 distance = qint32(goals_.Value(QStringLiteral("Distance")).nzLong());
            const qint32 result = qint32(goals_.Value(QStringLiteral("Result")).nzLong());
            int legs = 4;
            rows.AddNew();
            rows.SetValue(QStringLiteral("Sex"), athleteSex_);
            rows.SetValue(QStringLiteral("EventSex"), athleteSex_);
            rows.SetValue(QStringLiteral("Athlete"), gCurrentAthlete);
            rows.SetValue(QStringLiteral("I_R"), QString());
            rows.SetValue(QStringLiteral("MeetID"), goalMeet_);
            rows.SetValue(QStringLiteral("intDist"), distance);
            rows.SetValue(QStringLiteral("INTEvent"), db::Variant::fromInteger(event));
            rows.SetValue(QStringLiteral("Distance"), EventDistanceText(distance, event, QStringLiteral("M"), legs));
            // An event code outside the name table gives an empty name instead of an index past
            // its end.
            rows.SetValue(QStringLiteral("Event"),
                          event >= 0 && event < int(gEventNames.size()) ? gEventNames[size_t(event)] : QString());
            rows.SetValue(QStringLiteral("Score"),
                          GoalText(score, event, distance, goals_.Value(QStringLiteral("Mark_YD")).nzString()));
            const QString perMile = GoalPerMileTime(score, event, distance);
            if (!perMile.isEmpty())
                rows.SetValue(QStringLiteral("Converted"), perMile);
            rows.SetValue(QStringLiteral("Convt"), goals_.Value(QStringLiteral("Sort_ID")));
            // The goal's result key goes into Split, and the same key is handed to
            // AddSplitsToReport for the goal's splits.
            rows.SetValue(QStringLiteral("Split"), result);
            rows.Update();
            // Counted before the splits are added: a failure there doesn't take back the goal's
            // row, which is already saved.
            ++written;
            AddSplitsToReport(splits, result, event, distance, kSplitsCumulative, score);
        });
        if (!goOn) {
            rows.Close();
            splits.Close();
            return false;
        }
        // Lets the windows handle waiting events between goals, so a long list doesn't freeze the
        // screen.
        ui::DoEvents();
    }
    rows.Close();
    splits.Close();
    return written > 0;
}

void frmGoals::PrintGoalReport()
{
    RunHandledStep(
        [this] {
            const QString path = sys::ProgramFolder() + QStringLiteral("/Reports/TFGoals.rpt");
            // No goals at all and goals that gave no rows are separate cases with messages of
            // their own; the second also covers a load that was broken off.
            if (!GetGoals()) {
                goals_.Close();
                ui::MsgBox(GetLocalText(1865), ui::vbOKOnly, QString(), this);
                return;
            }
            const bool loaded = LoadGoals();
            goals_.Close();
            if (!loaded) {
                ui::MsgBox(GetLocalText(1864), ui::vbOKOnly, QString(), this);
                return;
            }
            const QString title =
                goalMeetTitle_ + GetLocalText(1866) + FormatAthleteName(athLast_, athFirst_, athInitial_, athPref_);
            // The header goes in only after the rows are known to exist, and before the template
            // is run with the same title.
            WriteReportHeader(title, GoalReportOptions(gOptRptUCase), QString(), QString(), QString(), QString());
            RunReport(path, {.title = title});
        },
        ReportFailureOnceAs(QStringLiteral("frmGoals.PrintGoalReport")));
}

} // namespace ks
