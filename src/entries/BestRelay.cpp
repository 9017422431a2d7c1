// The best-relay builder of "Entry by Event": the four fastest ticked athletes put on the
// current relay team with its seed time and leg splits, or relays A, B, ... built from the whole
// list for the best-relay report.
#include "entries/frmEntEv.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/BestMarks.h"
#include "core/EntryWriters.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"

#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QCheckBox>

namespace ks {

namespace {

// Upper limit for leg times and totals: a value at or above it counts as no time.
constexpr qint32 kNoLegTime = 9999999;

// The four slots' total; 0 when a slot has no time.
qint32 BestRelayTotal(const std::array<LegSlot, 4>& legs)
{
    qint32 total = 0;
    for (const LegSlot& s : legs) {
        // One missing leg voids the whole sum instead of shortening it: 1200, 1250, 0 and 1300
        // give 0, not 3750.
        if (s.time == 0 || s.time >= kNoLegTime)
            return 0;
        total += s.time;
    }
    return total;
}

// Each runner's leg time of one run, looked up once however many relays the run builds.
QHash<qint32, LegSlot>& BestRelayLegCache()
{
    // The cache outlives a run, so GetBestRelay empties it first; otherwise times found under an
    // earlier event, date limit or split setting would be used again.
    static QHash<qint32, LegSlot> cache;
    return cache;
}

} // namespace

void frmEntEv::SSCBest_Click(int index)
{
    // Index 1 is the report; the other index fills the current relay team and needs none of these
    // checks.
    if (index == 1) {
        // The report rows carry the team's code: no team, no report.
        if (ForTeam == 0) {
            ui::MsgBox(RelayTeamHint());
            CSCboTeam[1]->setFocus();
            return;
        }
        if (!SetupReport())
            return;
    }
    GetBestRelay(index == 1);
    TDBGRelay->refresh();
}

bool frmEntEv::SetupReport()
{
    BestRelayTemplate = sys::ProgramFile(QStringLiteral("Reports/TFBestRelay.rpt"));
    // The template is checked before the tables are emptied, so a missing file leaves the rows of
    // the previous report alone.
    if (!QFileInfo::exists(BestRelayTemplate)) {
        ui::MsgBox(GetLocalText(1698, "Report file not found."));
        return false;
    }
    return RunHandledStep(
        [] {
            // Both tables are filled by appending, so rows left from the last run would show up
            // among the new relays.
            gRptDb.Execute(QStringLiteral("DELETE * FROM BESTRELAY"), db::dbFailOnError);
            gRptDb.Execute(QStringLiteral("DELETE * FROM RATHINFO"), db::dbFailOnError);
        },
        ReportFailureAs(QStringLiteral("frmEntEv.SetupReport")));
}

void frmEntEv::cmdCancelPrint_Click()
{
    // The click only sets a flag. GetBestRelay reads it after each relay it writes, so the relay
    // in progress is still finished.
    if (ui::MsgBox(QString(10, QLatin1Char(' ')) + GetLocalText(1638, "Cancel this report?"), ui::vbYesNo,
                   GetLocalText(1639, "Cancel Report"))
        == ui::vbYes)
        CancelPrint = true;
}

// One run of the builder: the current relay team's letter, or for the report the relay letter
// it writes next, what every row of a relay repeats and the tables the rows go to.
struct frmEntEv::BestRelayRun {
    QString letterNow;
    // Moves on by one after each relay written, so the first is A, the second B.
    QChar reportLetter{'A'};
    QString meetName;
    QDate meetStart;
    QString teamCode;
    db::Recordset bestTable, infoTable;
    // Set once one relay has been stored; finishBestRelayReport uses it to choose between the
    // report and the message that times are lacking.
    bool written = false;
};

// Both uses share one loop. For the current team it ends after a single pass; for the report it
// repeats, each pass taking the next four runners, until fewer than four are left, a write fails,
// Z is used or the user cancels.
void frmEntEv::GetBestRelay(bool report)
{
    SelectWindowMeet();
    BestRelayRun run;
    run.letterNow = CurrentRelayLetter();
    if (!report && !bestRelayAllowed(run.letterNow))
        return;
    BestRelayLegCache().clear();
    // Holds the runners already placed by this report run; left over from an earlier run, they
    // would be passed over.
    bestRunners_.clear();
    run.meetName = MeetName;
    run.meetStart = MeetStart;
    if (report && !openBestRelayReport(run))
        return;
    run.teamCode = forTeamCode();
    // Each of the four runs a quarter of the event's distance: a 1600 relay is searched with 400.
    const qint32 legDistance = qint32(RoundHalfEven(CurrentEvent.DISTANCE / 4.0));
    for (;;) {
        pnlBest->setVisible(true);
        cmdCancelPrint->setVisible(report);
        pnlBest->repaint();
        // Lets the panel paint and a click on the cancel button arrive while the loop holds the
        // thread.
        ui::DoEvents();
        // No value means the list could not be searched at all; a returned set may still have
        // empty slots, which the check on athlete below finds.
        const std::optional<std::array<LegSlot, 4>> best = GetBestLeg(legDistance, report);
        if (!best) {
            pnlBest->setVisible(false);
            break;
        }
        const std::array<LegSlot, 4>& legs = *best;
        bool complete = true;
        for (const LegSlot& s : legs)
            complete = complete && s.athlete != 0;
        // In a report this is the normal end, once the remaining athletes no longer fill a relay,
        // so no message appears here.
        if (!complete) {
            pnlBest->setVisible(false);
            if (!report)
                ui::MsgBox(NotEnoughTimesText);
            break;
        }
        const qint32 total = BestRelayTotal(legs);
        if (!report) {
            putBestRelayOnTeam(legs, total, run.letterNow);
            break;
        }
        // Four valid legs can still add up to too much: four of 2500000 make 10000000, over the
        // limit, and the report ends there.
        if (total < 1 || total > kNoLegTime - 1)
            break;
        if (!writeBestRelayRows(run, legs, total))
            break;
        run.written = true;
        if (run.reportLetter == QLatin1Char('Z') || CancelPrint)
            break; // a relay letter is one of A to Z
        run.reportLetter = QChar(run.reportLetter.unicode() + 1);
    }
    // A cancelled run prints nothing; the rows it wrote stay in the tables until SetupReport
    // empties them for the next report.
    if (report && !CancelPrint)
        finishBestRelayReport(run);
    // Cleared at the end, or the next report would stop after its first relay.
    CancelPrint = false;
    pnlBest->setVisible(false);
    cmdCancelPrint->setVisible(false);
}

// Guards the fill of the current team, which adds runners without replacing any: a relay must be
// selected and its places must be empty.
bool frmEntEv::bestRelayAllowed(const QString& letterNow)
{
    if (CurrentRelayKey() == 0) {
        ui::MsgBox(GetLocalText(1700, "You must add a 'New Relay' before 'Find Best Relay'."));
        return false;
    }
    // All eight places are checked, not just the four legs about to be filled.
    for (int p = 1; p <= 8; ++p)
        if (!RunnerArray.value(p, 1).toString().isEmpty()) {
            ui::MsgBox(GetLocalText(1701, "You must clear all Relay runners from the ") + letterNow
                       + GetLocalText(1702, " relay before running this option."));
            return false;
        }
    return true;
}

// Opens the two report tables, which stay open through the loop until finishBestRelayReport closes
// them. A false result ends the run before anything is written.
bool frmEntEv::openBestRelayReport(BestRelayRun& run)
{
    return RunHandledStep(
        [&] {
            // The meet's name and start by the window's own key.
            db::Recordset m = gDb.OpenRecordset(QStringLiteral("SELECT mName, Start FROM MEET WHERE MEET=?"), db::dbOpenSnapshot,
                                                0, db::Params{db::Variant(MeetID)});
            // When the meet's row is not found, the name and start date that GetBestRelay put in
            // beforehand remain.
            if (!m.Eof()) {
                run.meetName = m.Value(0).nzString();
                run.meetStart = FieldDate(m.Value(1));
            }
            athleteTable();
            run.bestTable = gRptDb.OpenRecordset(QStringLiteral("BESTRELAY"), db::dbOpenTable);
            run.infoTable = gRptDb.OpenRecordset(QStringLiteral("RATHINFO"), db::dbOpenTable);
        },
        ReportFailureAs(QStringLiteral("frmEntEv.GetBestRelay")));
}

// Enters the four runners, then the relay's seed time and its splits. The runners are added even
// when the total is unusable; only the time and splits are then left out.
void frmEntEv::putBestRelayOnTeam(const std::array<LegSlot, 4>& legs, qint32 total, const QString& letter)
{
    const qint32 relay = CurrentRelayKey();
    // The fastest runs the first leg, the slowest of the four the last.
    for (int p : {2, 3, 4, 1}) {
        // Places count from 1 and slots from 0, so place 1 takes legs[0], the fastest.
        const qint32 a = legs[size_t(p - 1)].athlete;
        CheckMaxEntries(a, kKindRelayRunner);
        AddIndRelayEntry(a, letter, p);
        AddToRelaySwimmerGrid(a, letter, p);
    }
    TDBGRSwimmers->rebind();
    TDBGAthlete->refresh();
    if (total < 1 || total > kNoLegTime - 1) {
        ui::MsgBox(GetLocalText(1703, "not entered"));
    } else if (SeekAthleteEntry(relay, kKindRelay)) {
        // UpdateEntryScore is given no athlete, so the global current athlete is pointed at the
        // relay for this call and put back afterwards.
        const qint32 kept = gCurrentAthlete;
        gCurrentAthlete = relay;
        UpdateEntryScore(CurrentEvent.EVENT_YM, CurrentEvent.MTEVENT, kKindRelay, total, 0, QString(), QString());
        gCurrentAthlete = kept;
        // Splits are numbered from 0 here, unlike the places 1 to 4 used for the runners above.
        for (int k = 0; k < 4; ++k)
            AddRelayEntrySplit(relay, k, legs[size_t(k)].time, legs[size_t(k)].fromRelayLeg);
    }
    ShowRelay(relay);
}

// Stores one relay as five BESTRELAY rows, Seq 0 with the total and Seq 1 to 4 with the legs, plus
// one RATHINFO row for each runner. It adds the four to bestRunners_, which is what makes the next
// pass choose others.
bool frmEntEv::writeBestRelayRows(BestRelayRun& run, const std::array<LegSlot, 4>& legs, qint32 total)
{
    return RunHandledStep(
        [&] {
            // Starts a new row and fills the shared fields but does not save it: the caller adds
            // its own fields and must call Update.
            auto common = [&](db::Recordset& t, const QString& score, int seq) {
                t.AddNew();
                t.SetValue(QStringLiteral("Meet"), run.meetName.left(50));
                t.SetValue(QStringLiteral("MeetStart"), run.meetStart);
                t.SetValue(QStringLiteral("Distance"), QString::number(CurrentEvent.DISTANCE));
                t.SetValue(QStringLiteral("Score"), score);
                t.SetValue(QStringLiteral("Letter"), QString(run.reportLetter));
                t.SetValue(QStringLiteral("Seq"), db::Variant::fromByte(seq));
                t.SetValue(QStringLiteral("TeamID"), ForTeam);
                t.SetValue(QStringLiteral("TeamCode"), run.teamCode.left(5));
                t.SetValue(QStringLiteral("Lo_Hi"), db::Variant::fromInteger(CurrentEvent.LO_HI));
            };
            db::Recordset& bestTable = run.bestTable;
            db::Recordset& infoTable = run.infoTable;
            common(bestTable, FormatTime(total, true), 0);
            const int e = CurrentEvent.EVENT;
            // An event number outside the name list leaves the Event text unset, while the number
            // itself is still stored in intEvent.
            const QString eventName = e >= 0 && e < int(gEventNames.size()) ? gEventNames[size_t(e)] : QString();
            if (!eventName.isEmpty())
                bestTable.SetValue(QStringLiteral("Event"), eventName.left(20));
            bestTable.SetValue(QStringLiteral("intEvent"), db::Variant::fromInteger(e));
            if (!CurrentEvent.SEX.isEmpty())
                bestTable.SetValue(QStringLiteral("Sex"), CurrentEvent.SEX.left(1));
            bestTable.Update();
            for (int j = 0; j < 4; ++j) {
                const qint32 a = legs[size_t(j)].athlete;
                common(bestTable, FormatTime(legs[size_t(j)].time, true), j + 1);
                bestTable.SetValue(QStringLiteral("AthID"), a);
                // Seek searches by the index currently set, so the index has to be chosen before
                // it.
                gRsAthlete.SetIndex(QStringLiteral("ZID"));
                gRsAthlete.Seek(QStringLiteral("="), db::Variant(a));
                const bool found = !gRsAthlete.NoMatch();
                // Age is taken on the meet's first day. A runner missing from the athlete table
                // still gets both rows, only without age and names.
                if (found)
                    bestTable.SetValue(
                        QStringLiteral("Age"),
                        db::Variant::fromInteger(AgeOnDate(FieldDate(gRsAthlete.Value(QStringLiteral("Birth"))), run.meetStart)));
                bestTable.Update();
                infoTable.AddNew();
                infoTable.SetValue(QStringLiteral("Athlete"), a);
                if (found)
                    for (const char* f : {"Last", "First", "Pref", "Initial", "Class"})
                        infoTable.SetValue(QString::fromLatin1(f), gRsAthlete.Value(QString::fromLatin1(f)));
                infoTable.Update();
                // Added only after both of the runner's rows are saved.
                bestRunners_ << a;
            }
        },
        ReportFailureAs(QStringLiteral("frmEntEv.GetBestRelay")));
}

// Closes both tables before the report runs, then writes the report header ahead of RunReport.
void frmEntEv::finishBestRelayReport(BestRelayRun& run)
{
    run.bestTable.Close();
    run.infoTable.Close();
    if (run.written) {
        RunHandledStep(
            [&] {
                WriteReportHeader(QStringLiteral("Best Relay Report"), QStringLiteral("YY"), QString(), QString(), QString(),
                                  QString());
                RunReport(BestRelayTemplate, {.title = GetLocalText(548, "Best Relay Report")});
            },
            ReportFailureAs(QStringLiteral("frmEntEv.GetBestRelay")));
    } else {
        ui::MsgBox(NotEnoughTimesText);
    }
}

// Finds the four fastest usable runners in one pass over the athlete list, keeping the slots
// sorted from fastest to slowest. Unfilled slots come back with athlete 0; no value at all means a
// closed or empty list, fewer than four athletes or an error.
std::optional<std::array<LegSlot, 4>> frmEntEv::GetBestLeg(qint32 legDistance, bool report)
{
    if (!athleteList_.IsOpen())
        return std::nullopt;
    // Walking a clone leaves the list's own current record where it is.
    db::Recordset clone = athleteList_.Clone();
    if (clone.Eof() && clone.Bof())
        return std::nullopt;
    // A dynaset's RecordCount covers only the records visited so far, so the last one must be
    // reached before counting.
    clone.MoveLast();
    if (clone.RecordCount() < 4) {
        ui::MsgBox(GetLocalText(1697, "Not enough athletes for a relay"));
        pnlBest->setVisible(false);
        return std::nullopt;
    }
    // Only the event comes from BestMarkKey, so shuttle hurdlers are searched by hurdles; the
    // distance is the caller's.
    const int event = BestMarkKey().event;
    std::array<LegSlot, 4> legs{};
    QHash<qint32, LegSlot>& cache = BestRelayLegCache();
    const bool ok = RunHandledStep(
        [&] {
            for (clone.MoveFirst(); !clone.Eof(); clone.MoveNext()) {
                const qint32 a = qint32(clone.Value(QStringLiteral("athlete.Athlete")).nzLong());
                if (!IsForBest(a))
                    continue;
                // The report skips runners it has already placed but ignores existing entries;
                // filling a team skips anyone already entered as a relay runner.
                if (report ? bestRunners_.contains(a) : SeekAthleteEntry(a, kKindRelayRunner))
                    continue;
                LegSlot mine;
                if (auto it = cache.constFind(a); it != cache.constEnd()) {
                    mine = *it;
                } else {
                    const BestMark best = GetBest(a, legDistance, event, CurrentEvent.EVENT_YM, CurrentEvent.EV_SPEC,
                                                  UseMeetSince, MeetSince, gNoDate, QString());
                    mine.time = best.Score;
                    if (chkUseSplits->isChecked()) {
                        const BestMark split = GetBestRelaySplit(a, legDistance, event, CurrentEvent.EVENT_YM,
                                                                 CurrentEvent.EV_SPEC, UseMeetSince, MeetSince, gNoDate);
                        // A relay split is used when it is above 0 and either lies below the best
                        // mark's Sort_ID or that is 0. The flag travels with the time to
                        // AddRelayEntrySplit.
                        if (split.Score > 0 && (split.Score < best.Sort_ID || best.Sort_ID == 0)) {
                            mine.time = split.Score;
                            mine.fromRelayLeg = true;
                        }
                    }
                    mine.athlete = a;
                    // Stored before the time is checked, so athletes without a usable time are not
                    // looked up again for every relay.
                    cache.insert(a, mine);
                }
                if (mine.time <= 0 || mine.time >= kNoLegTime)
                    continue;
                // Strictly faster moves ahead: on equal times the athlete listed first stays in front.
                for (size_t i = 0; i < legs.size(); ++i) {
                    // With slots 1200, 1250, 1300, 1400 and a new 1250, the first larger slot is
                    // the third: 1300 moves to the fourth and 1400 drops out.
                    if (legs[i].time > mine.time) {
                        // Shifting starts at the end, so no slot is overwritten before it has been
                        // copied.
                        for (size_t j = legs.size() - 1; j > i; --j)
                            legs[j] = legs[j - 1];
                        legs[i] = mine;
                        break;
                    }
                }
            }
        },
        ReportFailureAs(QStringLiteral("frmEntEv.GetBestLeg")));
    // Turns slots still at the limit into 0, the value BestRelayTotal takes as no time.
    for (LegSlot& s : legs)
        if (s.time >= kNoLegTime)
            s.time = 0;
    // The clone is closed before the result is checked, so a failed search closes it too.
    clone.Close();
    if (!ok)
        return std::nullopt;
    return legs;
}

} // namespace ks
