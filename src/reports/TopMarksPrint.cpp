/*
 * Runs the top-marks report from the pressed button to the printed or flat output. PrintTTReport
 * checks the choices, asks its questions, offers the re-ranking, has BuildTables fill and trim the
 * report table, writes the header and then either makes the web page or runs the template.
 * TopMarksRun carries what one step finds out to the later ones, so the order of the steps
 * matters. The small functions between turn the form's options into the ranking request, the
 * option string and the sort within an athlete.
 */
#include "reports/TopMarksPrint.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/LookupArrays.h"
#include "core/frmReRank.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"
#include "reports/AllRecords.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportSettings.h"
#include "reports/TopMarksAges.h"
#include "reports/TopMarksHtml.h"
#include "reports/TopMarksQuery.h"
#include "reports/TopMarksRelays.h"
#include "reports/TopMarksSpreadsheet.h"
#include "reports/TopMarksTable.h"
#include "reports/TopMarksTitles.h"

#include <QLocale>
#include <vector>

namespace ks {

namespace {

const QString kPrintSource = QStringLiteral("frmRptTopTimes.PrintTTReport");

void TellTopMarks(int id, const char* english)
{
    ui::MsgBox(GetLocalText(id, QString::fromLatin1(english)), ui::vbOKOnly);
}

QString MediumDateText(const QDate& d)
{
    return QLocale().toString(d, QStringLiteral("dd-MMM-yy"));
}

// No question is asked, and the answer is no, for records, for a single best mark, for an
// ungrouped list, or for relays when one team is chosen or no more than one exists. It reads the
// options' topN because the run's own is not set until the query.
bool AskBestOnly(const TopMarksOptions& o, const TopMarksRun& run)
{
    auto ask = [](int id, const char* english) {
        return ui::MsgBox(GetLocalText(id, QString::fromLatin1(english)), ui::vbYesNo) == ui::vbYes;
    };
    if (o.topN != 1 && run.groupByEvent && !o.relay && !o.forRecords)
        return ask(2686, "Show only Best Mark for Each Athlete for each Event?");
    if (o.relay && gCurrentTeam == 0 && gTeamCount > 1 && !o.forRecords)
        return ask(2687, "Show only Fastest Relay for Each Team?");
    return false;
}

void ShowTopMarksWait(const TopMarksFeedback& f, bool on)
{
    // Either panel may be absent. The repaint draws the panel at once, since the work that follows
    // may keep the message queue waiting.
    if (f.panels.SSPWait) {
        f.panels.SSPWait->setFloodPercent(0);
        f.panels.SSPWait->setVisible(on);
        f.panels.SSPWait->repaint();
    }
    if (f.panels.SSPInfo) {
        if (on)
            f.panels.SSPInfo->setCaption(GetLocalText(2577, QStringLiteral("Building Report.  Please Wait...")));
        f.panels.SSPInfo->setVisible(on);
    }
}

// The empty-table message; false when the run ends there.
bool SomethingToReport(const TopMarksOptions& o)
{
    // NoTTRecords looks at RMEETI, while a relay run is kept in RMEETR, so relays pass without the
    // test.
    if (o.relay || !NoTTRecords())
        return true;
    if (o.customOrder == 1 && !HasCustomEvents()) {
        const QString cr = QStringLiteral("\r");
        ui::MsgBox(GetLocalText(2689, QStringLiteral("No Custom Events Defined")) + cr + cr
                       + GetLocalText(2690, QStringLiteral("To setup Custom Events and their display order,")) + cr
                       + GetLocalText(2691, QStringLiteral("click on Set-up form the Main Menu, then")) + cr
                       + GetLocalText(2692, QStringLiteral("Report Preferences, then Custom Events.")),
                   ui::vbOKOnly);
    } else {
        TellTopMarks(2693, "No Results to Report");
    }
    return false;
}

// Steps 7 to 11: the query, the table and the top-N cut, under the wait panel; false when the run
// ends.
bool BuildTables(const TopMarksOptions& o, TopMarksRun& run, const TopMarksFeedback& f)
{
    RunHandledStep([] { DropReportRecordIndexes(); }, ReportFailureOnceAs(kPrintSource));
    TopMarksCursor rows;
    // The query also sets run.topN, which the trim below and the header's misc line read, so it
    // has to come before both.
    if (!GetTopTimes(o, run, rows, true)) {
        TellTopMarks(2587, "No Results to Report.");
        return false;
    }
    bool loaded = false;
    if (o.relay) {
        loaded = LoadReportTableTopTimesRelay(o, rows, f);
    } else {
        loaded = LoadReportTableTopTimes(o, run, rows, f);
        // Built over the written rows in one sort: nothing reads the table through it while the
        // rows go in (the cut while writing finds its rows by bookmark), and each row written
        // into it would cost a search of the index.
        AddIndexToReportTable(gRptSettings.Sortby, o.chronological, o.forSpreadSheet);
    }
    if (!loaded) {
        TellTopMarks(2688, "No results to report.");
        return false;
    }
    FormPanelsProgress progress(f.panels);
    // The last argument asks for each athlete's best per age range, which applies when the report
    // is sorted by event and grouped by ages or divisions. Records runs and lists not grouped by
    // event keep their rows untrimmed.
    if (run.groupByEvent && !o.forRecords)
        RemoveExtraTimes(&progress, o.relay ? ReportMarkTable::RMEETR : ReportMarkTable::RMEETI, run.bestOnly, run.topN,
                         o.sort == tmsEvent && o.ageGrouping != QLatin1String("O"));
    return true;
}

} // namespace

// TopMarksEventOrderFields splits this at the commas and trims nothing: a blank after a comma
// would end up inside a field name, as in "RMEETI. INTDIST".
const QString kTopMarksEventOrder = QStringLiteral("intEvent,INTDIST,LO_HI,SEX,CONVT");

QStringList TopMarksEventOrderFields()
{
    QStringList fields;
    for (const QString& f : kTopMarksEventOrder.split(QLatin1Char(',')))
        fields << QStringLiteral("RMEETI.") + f;
    return fields;
}

// True for the two sorts by name, where the report then orders an athlete's rows by event,
// distance, age range, sex and mark. PrintTTReport passes no such order otherwise.
bool EventOrderWithinAthlete(const TopMarksOptions& o)
{
    return !o.chronological && (o.sort == tmsName || o.sort == tmsNamePerPage) && !o.forRecords && !o.relay && !o.forSpreadSheet;
}

// MEETLINE is filled along the way and is expected to come in empty, since without a since date
// the later pieces are added to what it holds. It stays empty when neither dates nor a wind choice
// apply, and PrintTTReport then uses the usual meet line.
RankingRequest TopMarksRankingRequest(const TopMarksOptions& o, QString& meetLine)
{
    RankingRequest r;
    if (o.sinceDate().isValid()) {
        r.SinceDate = o.sinceDate();
        meetLine = GetLocalText(2642, QStringLiteral("Marks since: ")) + MediumDateText(r.SinceDate) + QStringLiteral("     ");
    }
    if (o.untilDate().isValid()) {
        r.UntilDate = o.untilDate();
        meetLine += GetLocalText(2644, QStringLiteral("Times until: ")) + MediumDateText(r.UntilDate);
    }
    if (o.windReading && o.wind == 1)
        meetLine += GetLocalText(6297, QStringLiteral(" Legal Wind Only"));
    else if (o.windReading && o.wind == 2)
        meetLine += GetLocalText(6298, QStringLiteral(" Illegal Wind or NWI Only"));
    if (o.ageGrouping == QLatin1String("O") && o.forRecords)
        r.forRecords = HasOpenDivisions();
    r.MeetType = o.meetTypeKey;
    // Row 0 of the list, or no row, means no choice, and the request gets an empty group; the
    // subgroup goes the same way.
    r.theGroup = o.groups.group.listIndex > 0 ? o.groups.group.value.trimmed() : QString();
    r.theSubGr = o.groups.subGroup.listIndex > 0 ? o.groups.subGroup.value.trimmed() : QString();
    r.InOut = o.venue == tmvOutdoors ? QStringLiteral("O") : o.venue == tmvIndoors ? QStringLiteral("I") : QString();
    r.Bracket = int(ValText(o.divisionText));
    r.byBracket = o.ageGrouping == QLatin1String("D");
    r.forRelayLegONLY = o.onlyRelayLegs;
    r.forRelayLeg = o.relayLegs;
    // With 3, all athletes, the request keeps its own default; 1 gives "F" and 0 gives "M".
    if (o.sex != 3)
        r.theSex = o.sex == 1 ? QStringLiteral("F") : QStringLiteral("M");
    // The team comes from the report settings and not from the options, so the settings must
    // already hold this run's team.
    r.theTeam = qint32(ValText(gRptSettings.Team));
    r.forRelay = o.relay;
    r.forTeam = true;
    if (o.windReading && (o.wind == 1 || o.wind == 2))
        r.Wind = o.wind;
    r.NoNotes = o.ignoreNotes;
    return r;
}

QString TopMarksOptionString(const TopMarksOptions& o, const TopMarksRun& run)
{
    // The letters below overwrite fixed positions, counted from 0, so the string must come back
    // with at least nine characters.
    QString s = GetTopTimesOptionString(run.teamChosen, run.singleMeet, o.chronological, o.topN, o.standards);
    if (o.points || o.percent)
        s[7] = u'P';
    // Written after the 'P' into the same position, so a cross-country meet wins over points and
    // percentages.
    if (o.meetKindText.startsWith(QLatin1String("CC")) || o.meetKindText.startsWith(QLatin1String("XC"))
        || run.isCrossCountryMeet)
        s[7] = u'C';
    // The spreadsheet is told the age grouping by its letter: "O", "A" or "D".
    if (o.forSpreadSheet && !o.ageGrouping.isEmpty())
        s[2] = o.ageGrouping.at(0);
    if (gOptShowBirthYear)
        s[8] = u'B';
    return s;
}

bool NoTTRecords()
{
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT * FROM RMEETI"), db::dbOpenSnapshot);
    const bool none = rs.Eof();
    rs.Close();
    return none;
}

void PrintTTReport(const TopMarksOptions& o, TopMarksRun& run, const TopMarksFeedback& f)
{
    // Without its template the run has nothing to show: it stops at the message.
    if (o.column != 3 && !GetTTReportTitles(o, run)) {
        TellTopMarks(2685, "Report file not found");
        return;
    }
    // A ticked box without a readable date stops the run here, before any question is asked or
    // table touched. Past these two checks, an invalid sinceDate or untilDate means that the box
    // is not ticked.
    if (o.since && !o.sinceBox.isValid()) {
        TellTopMarks(2640, "Please select a Since Date.");
        return;
    }
    if (o.until && !o.untilBox.isValid()) {
        TellTopMarks(2641, "Please select an Until Date.");
        return;
    }
    run.bestOnly = AskBestOnly(o, run);
    QString meetLine;
    if (ReRankingFilters(o)) {
        frmReRank rerank;
        // The form is itself a RankingRequest, and the cast assigns that part alone, leaving the
        // form's other members as they were. It has to be filled before it is shown.
        static_cast<RankingRequest&>(rerank) = TopMarksRankingRequest(o, meetLine);
        ui::ShowModal(rerank);
        ui::DoEvents();
    }
    ShowTopMarksWait(f, true);
    const bool built = BuildTables(o, run, f);
    // The panels are hidden before the result is looked at, so a run that ends without rows does
    // not leave them standing.
    ShowTopMarksWait(f, false);
    if (!built)
        return;
    const QString options = TopMarksOptionString(o, run);
    const QString teamLine = GetTeamLine(FilterValuesOf(f.panels));
    // The re-ranking may already have written its dates and wind into the line; those take
    // precedence.
    if (meetLine.isEmpty())
        meetLine = GetMeetLine();
    const QString misc = GetMiscLine(run.topN, o.meetTypeKey);
    RunHandledStep([] { CopyTeamToReport(); }, ReportFailureOnceAs(kPrintSource));
    if (!SomethingToReport(o))
        return;
    if (o.forSpreadSheet)
        LoadReportTableSpreadSheet(o, f);
    if (o.allRecords || o.recordHeaders)
        AddMultiRecordIndexToReportTable(o.relay ? QString(kKindRelay) : QString(kKindIndividual));
    // The flat page begins with the report's header, so the header is written before the two kinds
    // of output part.
    WriteReportHeader(run.reportTitle, options, teamLine, meetLine, misc, QString());
    // The flat listing skipped the template lookup at the top, so it must return before RunReport
    // needs a path.
    if (o.column == 3) {
        CreateFlatHTML(o);
        return;
    }
    RunReport(run.reportPath, {.title = run.reportTitle,
                               .onePerPage = run.pagePerAthlete,
                               .mfSort = o.forSpreadSheet && o.sortSS == 1,
                               .thenBy = EventOrderWithinAthlete(o) ? TopMarksEventOrderFields() : QStringList()});
}

} // namespace ks
