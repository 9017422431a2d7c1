/*
 * Takes one loaded entries file through a check pass or an import pass. CV3ImportEntries sets up
 * the options, the log and the report table, then EntriesPassRun walks the file group by group,
 * parsing each into one shared set of records that its team, athlete and entry steps read. The
 * team found becomes gCurrentTeam and the athlete found in it takes the entries after it, so the
 * order of the lines matters. The check pass comes first, since the two globals it sets steer the
 * import pass. ImportMeetEntries puts the meet, the delete of old entries and the import pass into
 * one outer transaction.
 */
#include "interchange/EntriesImport.h"

#include "base/LocalText.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/SharedRecordsets.h"
#include "data/TeamDatabaseState.h"
#include "interchange/AthleteMatching.h"
#include "interchange/EntryExceptions.h"
#include "interchange/EntryMeet.h"
#include "interchange/EntryRows.h"
#include "interchange/FileNumber.h"
#include "interchange/ImportGroups.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportOptions.h"
#include "interchange/InterchangeFile.h"
#include "interchange/RelayEntries.h"
#include "interchange/RelayImport.h"
#include "interchange/TeamMatching.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"

namespace ks {

bool gEntryFileHasRelays = false;
bool gEntryNewTeamAccepted = false;

namespace {

constexpr int kMostHeatOrLane = 255;

QString EntryReportTitle()
{
    return GetLocalText(3040, QStringLiteral("Entry Import Exceptions"));
}

QString HeatLaneReason()
{
    return GetLocalText(10100, QStringLiteral("The heat or lane is above 255."));
}

QString NoEventNumberReason()
{
    return GetLocalText(10101, QStringLiteral("The entry has no event number."));
}

// Lines that belong inside a team block: one of them standing alone ends the pass with an error. A
// lone C6 or C7 is not among them, so walk passes over it.
bool IsStrayTeamLine(const QString& code)
{
    return code == QLatin1String("C2") || code == QLatin1String("C3") || code == QLatin1String("C4")
           || code == QLatin1String("C5");
}

// Why the pass stopped before its end.
struct EntriesPassFailure {
    QString message;
};

// The state of one pass. It keeps references to the file, the options and the log, which must
// outlive it, and its public counters are read by the closing messages once walk has returned.
class EntriesPassRun {
public:
    EntriesPassRun(EntriesImportFeedback& feedback, const QString& fileName, const InterchangeFile& file, const EntriesPass& pass,
                   const ImportOptions& importOptions, ImportLog& log, ui::RunningWork* work)
        : feedback_(feedback), fileName_(fileName), file_(file), pass_(pass), importOptions_(importOptions), log_(log),
          work_(work)
    {
        records_.meet = EntryFileMeet(file).value_or(ImpMeet());
        options_.entries = true;
        if (!pass.checkOnly)
            runners_.build(file);
    }

    // False when the walk was stopped; a processing error throws EntriesPassFailure.
    bool walk();

    const ImpMeet& meet() const { return records_.meet; }
    int entries = 0;      // the entry lines read
    int relayEntries = 0; // the relay entries stored
    int newAthletes = 0;  // check: athletes not found; import: athletes left out
    int notImported = 0;  // check: entries in mismatched events; import: entries not stored
    int customTimes = 0;
    bool teamMissing = false;
    bool exceptionsWritten = false;
    bool codesChanged = false; // codes were added: the lookup arrays are read again at the end
    qsizetype line = 0;
    LeftOutLines leftOut;

private:
    bool check() const { return pass_.checkOnly; }
    // Reads the lines of G; false (each line logged) when one cannot be taken.
    bool readGroup(const LineGroup& g);
    void leaveOut(const LineGroup& g, qsizetype at, const QString& reason);
    void processingError(qsizetype at);
    void team(const LineGroup& g);
    void athlete();
    void entry();

    EntriesImportFeedback& feedback_;
    const QString& fileName_;
    const InterchangeFile& file_;
    const EntriesPass& pass_;
    const ImportOptions& importOptions_;
    ImportLog& log_;
    ui::RunningWork* work_;
    ParseOptions options_;
    ImpRecords records_; // the file's meet, and what the lines read so far left
    RunnerLines runners_;
    ImportYield yield_;
    bool skipTeam_ = false;    // the team line could not be read: its athletes are left out
    bool skipAthlete_ = false; // the athlete line could not be read: its entries are left out
    bool athleteIsNew_ = false;
    qint32 athlete_ = 0; // the stored athlete of the last athlete line, whose entries follow it
    qint32 relay_ = 0;   // the relay team stored last, whose runners the next runner line names
    int shownPercent_ = -1;
};

void EntriesPassRun::leaveOut(const LineGroup& g, qsizetype at, const QString& reason)
{
    for (qsizetype m = g.first; m <= g.last; ++m) {
        const QString why = m == at ? reason : WithItsGroupReason();
        leftOut.add(m, why);
        log_.writeLine(m, why, file_.text(m));
    }
}

// Parses into records_, which still holds what earlier groups left: that is how an entry knows its
// team and athlete. A failure does not take back the lines of the group read before it, so the
// caller must not use records_ for this group.
bool EntriesPassRun::readGroup(const LineGroup& g)
{
    if (g.code == QLatin1String("E1") || g.code == QLatin1String("F1")) {
        // An entry's second line may be missing: nothing of the entry before reaches it.
        ImpEvent& e = records_.event;
        e.Heat = e.Lane = 0;
        e.Ex.clear();
        e.SeedText.clear();
        e.SeedCustom.clear();
        ImpRelay& f = records_.relay;
        f.Heat = f.Lane = 0;
        f.Ex.clear();
    }
    for (qsizetype k = g.first; k <= g.last; ++k) {
        const QString code = file_.code(k);
        if (code == QLatin1String("C4") || code == QLatin1String("C5") || code == QLatin1String("C6")
            || code == QLatin1String("C7"))
            continue; // the entries import takes nothing of these
        const ParseOutcome outcome = ReadImportLine(file_, k, code, options_, records_);
        if (!outcome.ok()) {
            leaveOut(g, k, outcome.text());
            return false;
        }
    }
    if (g.code == QLatin1String("E1") || g.code == QLatin1String("F1")) {
        const bool individual = g.code == QLatin1String("E1");
        const QString& number = individual ? records_.event.MtevText : records_.relay.MtevText;
        // CheckEntryEvent looks the meet's event up by this number, so 0 or less is refused before
        // it gets there.
        if (WholeNumberOf(number) <= 0) {
            leaveOut(g, g.first, NoEventNumberReason());
            return false;
        }
        const int heat = individual ? records_.event.Heat : records_.relay.Heat;
        const int lane = individual ? records_.event.Lane : records_.relay.Lane;
        // Both were set to 0 before the group was read, so an entry without a heat or lane passes.
        // Heat 3 with lane 255 passes too; lane 256 fails, and the last line of the group gets the
        // reason.
        if (heat < 0 || lane < 0 || heat > kMostHeatOrLane || lane > kMostHeatOrLane) {
            leaveOut(g, g.last, HeatLaneReason());
            return false;
        }
    }
    return true;
}

void EntriesPassRun::processingError(qsizetype at)
{
    throw EntriesPassFailure{ImportLineMessage(fileName_, file_, at)};
}

bool EntriesPassRun::walk()
{
    for (qsizetype i = 1; i < file_.size();) {
        const int percent = int(i * 100 / file_.size());
        if (percent != shownPercent_)
            feedback_.progress(shownPercent_ = percent, true);
        const LineGroup g = GroupAt(file_, i);
        line = g.first;
        i = g.last + 1;
        if (g.lone) {
            if (IsStrayTeamLine(g.code)) {
                ui::MsgBox(GetLocalText(3000, QStringLiteral("Processing error on Team/Coaches Records.")));
                processingError(g.first);
            }
        } else if (g.code == QLatin1String("C1")) {
            // A team block that ends the file at its team or address line is not taken; one that
            // goes on to its phone line is.
            const bool endsFile = g.last + 1 == file_.size();
            const QString lastCode = file_.code(g.last);
            if (endsFile && (lastCode == QLatin1String("C1") || lastCode == QLatin1String("C2"))) {
                // Read only to log a line that cannot be parsed: the result is dropped, no team is
                // stored, and the walk still counts as finished.
                readGroup(g);
                return true;
            }
            if (readGroup(g)) {
                team(g);
            } else {
                // Stays set until a later team block is read. Until then the athletes, relays and
                // runners that follow are passed over instead of landing in the team before.
                skipTeam_ = true;
                athlete_ = 0;
            }
        } else if (g.code == QLatin1String("D1")) {
            athlete_ = 0;
            skipAthlete_ = skipTeam_ || !readGroup(g);
            if (!skipAthlete_) {
                athlete();
                if (!check() && athlete_ != 0)
                    runners_.resolved(g.first, athlete_);
            }
        } else if (g.code == QLatin1String("E1")) {
            if (skipAthlete_) {
                if (!check())
                    ++notImported;
            } else if (readGroup(g)) {
                entry();
            }
        } else if (g.code == QLatin1String("F1")) {
            // Set even if the relay line then proves unreadable. WarnOfSkippedRelays and the end
            // of the check pass go by it.
            if (check())
                gEntryFileHasRelays = true;
            relay_ = 0; // a relay line left out takes the runners after it with it
            if (!skipTeam_ && readGroup(g) && !check())
                relay_ = ImportRelayEntry(records_, codesChanged);
            if (relay_ != 0)
                ++relayEntries;
        } else if (g.code == QLatin1String("F3")) {
            if (!check() && !skipTeam_)
                ImportRelayRunners(file_, runners_, file_.line(g.first), relay_, importOptions_.AddNew);
        }
        // With F1, F3, F3, E1, F3 the first two runner lines get the relay of the F1, the last one
        // gets 0.
        if (g.code != QLatin1String("F3") && g.code != QLatin1String("F1"))
            relay_ = 0; // a runner line gives its runners to the relay just before it only
        if (yield_.stopAsked(feedback_, work_))
            return false;
    }
    return true;
}

void EntriesPassRun::team(const LineGroup& g)
{
    skipTeam_ = false;
    // The check pass only looks the team up. The import pass hands it to ProcessTeamRec, and a
    // result that is not ok ends the whole pass, not just this team.
    if (check()) {
        if (!TeamExists(records_.team)) {
            // Its athletes are matched against no stored team: all of them are new.
            teamMissing = true;
            gCurrentTeam = 0;
        }
    } else if (!ProcessTeamRec(records_.team, importOptions_, feedback_).ok) {
        processingError(g.first);
    }
}

void EntriesPassRun::athlete()
{
    const ImpAthlete& a = records_.athlete;
    // With no team set, the import falls back on the row gRsTeam stands on. The check pass must
    // not: there 0 means the file's team is missing, and its athletes would be matched against
    // another team's.
    if (!check() && gCurrentTeam == 0 && !gRsTeam.Eof() && !gRsTeam.Bof())
        gCurrentTeam = qint32(gRsTeam.Value(QStringLiteral("Team")).nzLong());
    athlete_ = gCurrentTeam == 0 ? 0 : GetCurrentAth(a, gCurrentTeam);
    athleteIsNew_ = false;
    if (athlete_ != 0)
        return;
    // athlete_ stays 0 here, which is what makes entry() write an "A" row in the check pass and
    // count the entry as not imported in the import pass.
    if (check() || !importOptions_.AddNew) {
        ++newAthletes;
        return;
    }
    NewAthlete added = NewAthleteNamed(a);
    added.birth = a.Birth;
    added.idNo = a.IdNo;
    added.inactive = a.InactiveMark == QLatin1String("X");
    added.compNo = a.CompNo;
    added.schoolYear = a.Class;
    athlete_ = AddNewAthlete(added);
    // The roster run's "overlay groups" is not the entries import's: a new athlete's empty
    // groups are filled only.
    if (UpdateAthleteGroups(a, athlete_, false))
        codesChanged = true;
    athleteIsNew_ = true;
}

void EntriesPassRun::entry()
{
    ++entries;
    const ImpEvent& e = records_.event;
    if (check()) {
        if (e.SeedCustom == QLatin1String("C") && e.SeedScore > 0)
            ++customTimes;
        // An unknown athlete's entry gets its "A" row and no look at its event. An athlete with
        // three entries gives three rows but adds one to newAthletes.
        if (athlete_ == 0) {
            AddEntryException(QStringLiteral("A"), records_);
            exceptionsWritten = true;
        } else if (pass_.meetKnown && !CheckEntryEvent(e)) {
            // CheckEntryEvent has already tried to write the "E" row, so a mismatch leaves two
            // rows: the events side by side, then who entered.
            AddEntryException(QStringLiteral("I"), records_);
            ++notImported;
            exceptionsWritten = true;
        }
        return;
    }
    if (athlete_ != 0 && CheckEntryEvent(e))
        ProcessCV3EventInfo(records_, athlete_, codesChanged);
    else
        ++notImported;
}

// The options and counters every pass starts from: no filter of a results run applies here.
ImportOptions StartEntriesPass(EntriesImportFeedback& feedback, const EntriesPass& pass)
{
    gRptDb.Execute(QStringLiteral("DELETE FROM MEET"));
    ImportOptions options;
    // A visible box decides alone: unticked, nobody is added even if the user accepted the new
    // team. Only with the box hidden does that answer count, as a missing team's athletes are all
    // new.
    options.AddNew = feedback.addNewChecked() || (!feedback.addNewShown() && gEntryNewTeamAccepted);
    options.ImportRelays = true;
    // WarnOfSkippedRelays fills these again only for a file with relays; otherwise they would keep
    // the events of an earlier run.
    gSkippedRelayEvents.clear();
    gSkippedRelayEventTexts.clear();
    ForgetMeetEntryEvents();
    if (pass.checkOnly) {
        // Each file starts its own check: nothing of an earlier file's answers carries over.
        ClearEntryImportReport();
        gEntryFileHasRelays = false;
        gEntryNewTeamAccepted = false;
    }
    OpenEntryImportReport();
    return options;
}

// Tells the user of the meet's relay events that already have entries, whose relays the import
// leaves as they are.
void WarnOfSkippedRelays()
{
    // Needs the flag from the check pass; without it the query is not run and the skip lists stay
    // empty. The call also fills both lists, and the text below reads the second.
    if (!gEntryFileHasRelays || GetRelayEventsWithEntries() == 0)
        return;
    QString text =
        GetLocalText(3041, QStringLiteral("Kestrun does not support merging of Relay entries because of")) + QLatin1Char('\r')
        + GetLocalText(3042, QStringLiteral("conflicts between multiple relays with the same letter.")) + QStringLiteral("\r\r")
        + GetLocalText(3043, QStringLiteral("The following Relay Events already have Entries and will not be imported."))
        + QStringLiteral("\r\r");
    for (const QString& event : gSkippedRelayEventTexts)
        text += event + QLatin1Char('\r');
    ui::MsgBox(text, ui::vbOKOnly, ui::ProgramTitle());
}

bool AskEntryReport(const QString& message, const ImpMeet& meet)
{
    if (ui::MsgBox(message + GetLocalText(3047, QStringLiteral("Do you want to view the exception report?")), ui::vbYesNo,
                   ui::ProgramTitle())
        != ui::vbYes)
        return false;
    ShowEntryImportReport(meet);
    return true;
}

void EndEntriesImportPass(EntriesImportFeedback& feedback, const EntriesPassRun& run)
{
    QString message = QString::number(run.entries - run.notImported)
                      + GetLocalText(3044, QStringLiteral(" Individual Entries imported.")) + QLatin1Char('\r')
                      + QString::number(run.relayEntries) + GetLocalText(3045, QStringLiteral(" Relay Entries imported."));
    if (run.notImported > 0 || run.newAthletes > 0) {
        message += QLatin1Char('\r') + QString::number(run.notImported)
                   + GetLocalText(3046, QStringLiteral(" Entries not Imported.")) + QLatin1Char('\r');
        AskEntryReport(message, run.meet());
    } else {
        ui::MsgBox(message, ui::vbOKOnly, ui::ProgramTitle());
    }
    feedback.statusText(GetLocalText(3596, QStringLiteral(" Import Successful ")));
}

// The end of a check pass: the questions on what it found. False when the user stops.
bool EndEntriesCheckPass(EntriesImportFeedback& feedback, const EntriesPassRun& run)
{
    if (run.customTimes > 0)
        feedback.customTimes(GetLocalText(3048, QStringLiteral("Hand entered Custom Times in file: "))
                             + QString::number(run.customTimes));
    // Asked before the team question; a no to either makes CV3ImportEntries return false, though
    // the walk itself was complete.
    if (!GoOnWithout(run.leftOut))
        return false;
    if (run.teamMissing) {
        const QString question =
            GetLocalText(3049, QStringLiteral("This file contains a Team that is not in your database.")) + QLatin1Char('\r')
            + GetLocalText(3050, QStringLiteral("Importing this file will add that team and the associated athletes"))
            + QLatin1Char('\r')
            + GetLocalText(3051, QStringLiteral("to your database.  Are you sure you want to continue with this Import?"));
        if (ui::MsgBox(question, ui::vbYesNo, ui::ProgramTitle()) != ui::vbYes)
            return false;
        gEntryNewTeamAccepted = true;
    }
    // A file with relays goes on without exception rows: an athlete who only runs relays has no
    // entry line and so no "A" row, yet counts in newAthletes and must still make the choice to
    // add athletes show.
    if (!run.exceptionsWritten && !gEntryFileHasRelays)
        return true;
    QString message;
    const QString thereAre = GetLocalText(3052, QStringLiteral("There are "));
    if (run.newAthletes > 0) {
        message = thereAre + QString::number(run.newAthletes)
                  + GetLocalText(3053, QStringLiteral(" new Athlete(s) found in the Entry File.")) + QLatin1Char('\r');
        feedback.newAthletesFound();
    }
    if (run.notImported > 0) {
        message += thereAre + QString::number(run.notImported)
                   + GetLocalText(3054, QStringLiteral(" Entries in mismatched events in the Entry File.")) + QLatin1Char('\r');
        feedback.mismatchedEvents();
    }
    if (!message.isEmpty())
        AskEntryReport(message, run.meet());
    return true;
}

} // namespace

bool MeetHasEntries(qint32 meet)
{
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT TOP 1 Entry FROM ENTRY WHERE Meet = ?"), db::dbOpenSnapshot, 0,
                                         {db::Variant(meet)});
    const bool has = !rs.Eof();
    rs.Close();
    return has;
}

void RemoveMeetEntries(qint32 meet)
{
    // Runs in the caller's transaction, if there is one: ImportMeetEntries relies on that to get
    // the old entries back when the pass fails.
    gDb.Execute(QStringLiteral("DELETE FROM ENTRY WHERE Meet = ?"), db::dbFailOnError, {db::Variant(meet)});
}

bool ImportMeetEntries(EntriesImportFeedback& feedback, const QString& fileName, const InterchangeFile& file, qint32 meet,
                       bool replace, ui::RunningWork* work, QString* failure)
{
    bool ok = false;
    try {
        // Holds the new meet and the delete together with the pass, which opens its own
        // transaction on gDb inside this one. Leaving the block without the commit undoes all of
        // it.
        db::Transaction tx(gDb);
        if (meet == 0) {
            meet = SaveEntryMeet(EntryFileMeet(file).value_or(ImpMeet()), false);
        } else {
            gRsMeet.SetIndex(QStringLiteral("ZID"));
            gRsMeet.Seek(QStringLiteral("="), db::Variant(meet));
        }
        gCurrentMeet = meet;
        EntryTable(QStringLiteral("Meet"));
        // Done before the pass, because WarnOfSkippedRelays then finds no relay event with entries
        // and the file's relays are not held back.
        if (replace)
            RemoveMeetEntries(meet);
        ui::DoEvents();
        ok = CV3ImportEntries(feedback, fileName, file, EntriesPass{.checkOnly = false, .meetKnown = true}, work);
        if (ok)
            tx.commit();
    } catch (const std::exception& e) {
        // Comes from the steps around the walk, such as saving the meet, the delete or the commit.
        // Errors in the walk are caught and shown by CV3ImportEntries, so for them, as for a stop,
        // FAILURE is not written.
        ok = false;
        if (failure)
            *failure = QString::fromUtf8(e.what());
    }
    return ok;
}

bool TeamExists(const ImpTeam& team)
{
    // The search moves gRsTeam. On a miss gCurrentTeam keeps its old value, and the caller has to
    // clear it.
    gRsTeam.SetIndex(QStringLiteral("Code"));
    gRsTeam.Seek(QStringLiteral("="), db::Variant(team.Tcode.trimmed()));
    if (gRsTeam.NoMatch())
        return false;
    gCurrentTeam = qint32(gRsTeam.Value(QStringLiteral("Team")).nzLong());
    return true;
}

void ShowEntryImportReport(const ImpMeet& meet)
{
    CloseEntryImportReport();
    WriteReportMeet(meet);
    ui::BusyCursor busy;
    WriteReportHeader(EntryReportTitle(), QStringLiteral("AE1R"), QString(), QString(), QString(), QString());
    RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFEntryImport.rpt"), {.title = EntryReportTitle()});
}

bool CV3ImportEntries(EntriesImportFeedback& feedback, const QString& fileName, const InterchangeFile& file,
                      const EntriesPass& pass, ui::RunningWork* work)
{
    ImportLog log;
    log.open();
    const ImportOptions options = StartEntriesPass(feedback, pass);
    feedback.progress(0, true);
    gFileHasEntries = true;
    EntriesPassRun run(feedback, fileName, file, pass, options, log, work);
    QString failure;
    bool finished = false;
    // The exception rows are the report's whatever the pass's end: one commit for all of them.
    db::Transaction reportRows(gRptDb);
    try {
        // Ends with the try block, so after a stop or an exception the changes are undone before
        // the message box is shown.
        db::Transaction tx(gDb);
        if (!pass.checkOnly)
            WarnOfSkippedRelays();
        finished = run.walk();
        if (finished && !pass.checkOnly)
            tx.commit();
    } catch (const EntriesPassFailure& f) {
        failure = f.message;
    } catch (const std::exception& e) {
        failure = ImportLineMessage(fileName, file, run.line) + QString::fromUtf8(e.what()) + QLatin1Char('\r');
    }
    // The check pass stores nothing: its transaction only guards against a writer it calls.
    ForgetMeetEntryEvents();
    CloseEntryImportReport();
    reportRows.commit();
    log.close();
    if (!finished) {
        if (failure.isEmpty())
            failure = AbortedByUser();
        ui::MsgBox(failure + NothingImported(), ui::vbOKOnly | ui::vbCritical, QStringLiteral("error"));
        feedback.statusText(GetLocalText(3593, QStringLiteral(" Import Incomplete ")));
        // The pass's transaction is over by now, so the arrays are read from what is left after
        // the undo, without the codes this pass added.
        if (run.codesChanged)
            GetGroups();
        return false;
    }
    feedback.progress(0, false);
    bool ok = true;
    // Only the user's answers can still make this false; an import that got here is committed and
    // returns true.
    if (pass.checkOnly)
        ok = EndEntriesCheckPass(feedback, run);
    else
        EndEntriesImportPass(feedback, run);
    if (run.codesChanged)
        GetGroups();
    return ok;
}

} // namespace ks
