// "Create Report" of the meet report form: the checks, the label template's name, the loaders of
// the results and label modes, the header row and the run of the template.
#include "reports/frmRptMeet.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/Panel3D.h"
#include "reportkit/MultiMeetChoice.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportSettings.h"
#include "reports/BlankLabels.h"
#include "reports/LabelTemplateName.h"
#include "reports/MeetReportPrint.h"
#include "reports/MeetReportQueries.h"
#include "reports/MeetResultsIndividual.h"
#include "reports/MeetResultsRelay.h"
#include "reports/OptionChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace ks {

namespace {

// A box's value counts only while it is ticked and enabled.
bool Ticked(const QCheckBox* box)
{
    // Qt keeps the tick of a box that gets disabled, so the tick alone would still count a
    // greyed-out choice.
    return box->isChecked() && box->isEnabled();
}

QString ReportsFolder()
{
    // The trailing slash matters: template names are appended straight onto this path.
    return sys::ProgramFolder() + QStringLiteral("/Reports/");
}

} // namespace

// Copies the form's state into plain values for the queries and loaders. RunResultsPass calls it
// anew on each pass, so the relay half of a combined run picks up the changed RelayMode and
// SSOI_R.
MeetReportOptions frmRptMeet::Options() const
{
    MeetReportOptions o;
    o.forLabels = forLabels;
    o.forImprove = forImprove;
    o.forEntry = forEntry;
    o.hasMulti = HasMulti;
    if (HasMulti)
        o.multiMeets = gMultiMeets;
    o.meet = gCurrentMeet;
    o.meetListRow = cboMeets->currentIndex();
    o.meetAgeGroups = MeetAgeGroups;
    o.meetOutDoor = MeetOutDoor;
    o.meetKind = MeetKind;
    o.meetStart = MeetStart;
    // The I_R setting outranks the option buttons: with I_R at 2 the kind is Both even while
    // SSOI_R stands at 1.
    o.eventKind = gRptSettings.I_R == 2 ? MeetEventKind::Both
                  : Chosen(SSOI_R, 1)   ? MeetEventKind::Relay
                                        : MeetEventKind::Individual;
    o.relayMode = RelayMode;
    o.eventPosition = ComboArray4->currentIndex();
    o.distance = txtDist->text();
    o.sessionRow = cboSession->currentIndex();
    o.session = cboSession->currentText();
    o.divisionRow = cboDivision->listIndex();
    o.division = cboDivision->column(0);
    // Only a row above 0 filters by team. Row 0 and no selection (-1) both give 0, whatever
    // gCurrentTeam holds.
    o.team = CSCboTeam->listIndex() > 0 ? gCurrentTeam : 0;
    GroupChoices& g = o.groups;
    for (int i = 0; i < 3; ++i) {
        // The position in CSCboGroup decides the field: 0 fills group, 1 subGroup and 2
        // schoolYear.
        ComboChoice& c = i == 0 ? g.group : i == 1 ? g.subGroup : g.schoolYear;
        c.listIndex = CSCboGroup[size_t(i)]->listIndex();
        c.value = CSCboGroup[size_t(i)]->column(0).trimmed();
    }
    o.includeInactive = chkInactive->isChecked();
    o.sex = SSOSex->value();
    o.bestOnly = chkBest->isChecked();
    o.firstSwims = chkFirstSwims->isChecked();
    o.useSince = chkSince->isChecked();
    // An unreadable date becomes a null QDate while useSince still carries the tick.
    // SSCPrint_Click turns that pair away before a run starts.
    o.since = SSDateSince->isDate() ? SSDateSince->date() : QDate();
    o.sort = optSort->value();
    o.eventFrom = txtEvent[0]->text();
    o.eventTo = txtEvent[1]->text();
    o.places = CSSpinPlaces->value();
    // isHidden() looks at the box's own state; isVisible() would also be false whenever a parent
    // is hidden.
    o.placesVisible = !CSSpinPlaces->isHidden();
    o.participant = chkParticipant->isChecked();
    o.notPlacedOnly = Chosen(optParticipate, 1);
    o.includeDQ = chkDQ->isChecked();
    o.birthDate = Ticked(chkIncBirthDate);
    o.registrationId = Ticked(chkRegID);
    o.compNo = chkCompNo->isChecked();
    o.ageLow = txtAge[0]->text();
    o.ageHigh = txtAge[1]->text();
    o.standards = chkStandards->isChecked();
    o.windReading = Ticked(chkWindReading);
    o.noImprove = chkNoImprove->isChecked();
    o.percent = chkPercent->isChecked();
    // A negative value counts as 0, so -1 gives 0 and 2 stays 2.
    o.splits = qMax(0, SSOSplits->value());
    o.bestRoundOnly = Chosen(SSOPrelim, 4);
    return o;
}

// Unlike Options, this hands over the widgets themselves, so whoever holds the struct reads and
// changes the live form.
ReportFormControls frmRptMeet::Controls() const
{
    ReportFormControls c;
    c.CSCboTeam = CSCboTeam;
    c.CSCboGroup = CSCboGroup;
    c.cboDivision = cboDivision;
    c.txtAge = txtAge;
    c.chkInactive = chkInactive;
    c.SSOSex = SSOSex;
    c.SSOSplits = SSOSplits;
    c.SSOI_R = SSOI_R;
    c.ComboArray4 = ComboArray4;
    c.txtDist = txtDist;
    c.chkStandards = chkStandards;
    c.cboStandards = cboStandards;
    c.chkSince = chkSince;
    c.SSDateSince = SSDateSince;
    c.optSort = optSort;
    c.chkBest = chkBest;
    c.chkNoTimes = chkNoTimes;
    c.chkOnlyEligible = chkOnlyEligible;
    c.SSOOrient = SSOOrient;
    c.SSOEvent = SSOEvent;
    c.SSPWait = SSPWait;
    c.SSPInfo = SSPInfo;
    return c;
}

QString frmRptMeet::GetDateLine() const
{
    return MeetReportDateLine(forEntry || forEligibility, chkSince->isChecked(),
                              SSDateSince->isDate() ? SSDateSince->date() : QDate());
}

// Appends the template's name to ReportFile, which must hold only the folder on entry, except for
// labels, whose name PrintMeetReports has already added. The multi-meet and label cases return
// before the title and the file check, leaving ReportTitle as it was.
bool frmRptMeet::GetResultTitles()
{
    if (HasMulti) {
        ReportFile += QStringLiteral("DUVMultiMeet.rpt");
        return true;
    }
    if (forLabels)
        return true;
    if (Chosen(SSOI_R, 0)) {
        // Sort 0 takes the event template, sort 2 the name template, and any other choice the
        // one-page name template.
        ReportFile += Chosen(optSort, 0)   ? QStringLiteral("DUVResultsEvent.rpt")
                      : Chosen(optSort, 2) ? QStringLiteral("DUVResultsName.rpt")
                                           : QStringLiteral("DUVResultsName1Page.rpt");
        ReportTitle = GetLocalText(2563, "Individual Meet Results");
        if (chkBest->isChecked())
            ReportTitle += GetLocalText(2564, " - Personal Bests Only");
    } else if (gRptSettings.I_R == 2) {
        // Reached only when SSOI_R is not at 0, so in a combined run the individual pass takes the
        // branch above and the relay pass can land here.
        ReportFile += QStringLiteral("DUVResultsEventBoth.rpt");
        ReportTitle = GetLocalText(7, "Meet Results");
    } else {
        ReportFile += QStringLiteral("TFRResultsEvent.rpt");
        ReportTitle = GetLocalText(1093, "Relay Results");
    }
    // Results titles carry no entry suffix.
    TitleSuffix.clear();
    ReportTitle += TitleSuffix;
    if (cboSession->currentIndex() > 0)
        ReportTitle += GetLocalText(2567, " - Session: ") + cboSession->currentText();
    // Checked before the loaders run, so a missing template ends the run without the wait for
    // loading.
    if (!QFileInfo::exists(ReportFile)) {
        ui::MsgBox(GetLocalText(2568, "Report File Not Found."));
        return false;
    }
    return true;
}

// Both buttons stay disabled while the panel shows: the cancel check handles pending events during
// loading, and a click on an enabled button could start a second run inside the first or close the
// form.
void frmRptMeet::ShowWait(bool on)
{
    if (on)
        SSPWait->setFloodPercent(0);
    SSPWait->parentWidget()->setVisible(on);
    SSPInfo->setCaption(GetLocalText(2577, "Building Report.  Please Wait..."));
    SSPInfo->setVisible(on);
    SSCPrint[0]->setEnabled(!on);
    SSCPrint[1]->setEnabled(!on);
}

// The callbacks capture this form, so the returned object must not outlive it.
MeetReportProgress frmRptMeet::Progress()
{
    MeetReportProgress p;
    p.flood = [this](int percent) { SSPWait->setFloodPercent(percent); };
    p.cancelled = [this] {
        // Pending events are handled first, so that a click waiting in the queue can set
        // CancelPrint before it is read.
        ui::DoEvents();
        if (!CancelPrint)
            return false;
        // A cancel request is reported once and then cleared, so the next call returns false
        // unless it is set again.
        CancelPrint = false;
        return true;
    };
    return p;
}

void frmRptMeet::WriteHeader(bool labelsByNumber)
{
    MeetReportFlags f;
    f.labels = forLabels;
    f.upperCase = gOptRptUCase;
    f.teamSelected = TeamSelected;
    f.forEligibility = forEligibility;
    f.newPage = chkNewPage->isChecked();
    f.percent = chkPercent->isChecked();
    f.teamTotals = chkTeamTotals->isChecked();
    f.noImprove = chkNoImprove->isChecked();
    f.relayMode = RelayMode;
    f.relayRunners = txtRelayRunners->text();
    f.crossCountry = MeetKind == kMeetKindCross;
    f.hasMulti = HasMulti;
    f.namePerPage = Chosen(optSort, 3);
    f.incMark = chkIncMark->isChecked();
    f.labelsByNumber = labelsByNumber;
    f.birthYear = gOptShowBirthYear;
    QString team, meet, date;
    // Labels get a header with empty team, meet and date. A multi-meet report gets the team line
    // but leaves meet and date empty.
    if (!forLabels && !labelsByNumber) {
        team = GetTeamLine(FilterValuesOf(Controls()));
        if (!HasMulti) {
            meet = GetMeetLine();
            date = GetDateLine();
        }
        CopyTeamToReport();
    }
    WriteReportHeader(ReportTitle, MeetReportOptionString(f), team, meet, QString(), date);
}

// One pass of the results family; false when the run ends here.
bool frmRptMeet::RunResultsPass(bool both, bool& foundIndividual)
{
    const MeetReportOptions o = Options();
    if (GetMeetResults(o, rsMeetResults, TeamSelected)) {
        if (!RelayMode)
            foundIndividual = true;
        if (!GetResultTitles())
            return false;
        FormPanelsProgress trimming(Controls());
        // The loaders read the rsMeetResults that GetMeetResults has just filled, so the query
        // must come first. Only the individual loader takes the trimming progress.
        const bool loaded = RelayMode ? LoadReportTableRelResults(o, rsMeetResults, Progress())
                                      : LoadReportTableIndResults(o, rsMeetResults, Progress(), &trimming);
        if (!loaded) {
            ui::MsgBox(GetLocalText(2587, "No Results to Report."));
            return false;
        }
        return true;
    }
    // Only the second pass can know that both halves are empty, so the message waits until then.
    if (both && RelayMode && !foundIndividual) {
        ui::MsgBox(GetLocalText(2588, "No Results to report for '") + cboMeets->currentText() + QStringLiteral("'."));
        SSOEvent->select(2);
        return false;
    }
    // One empty half does not end a combined run. With individual results but no relays, the relay
    // pass still returns true here, and the caller then runs the template.
    if (both)
        return GetResultTitles();
    ui::MsgBox(GetLocalText(2589, "No results to report for '") + cboMeets->currentText() + QStringLiteral("'."));
    return false;
}

void frmRptMeet::PrintMeetReports()
{
    // Tested before the wait panel goes up, so this return needs no closing().
    if (forLabels && LabelStock == -1) {
        ui::MsgBox(GetLocalText(2576, "Please select a Label Type"));
        return;
    }
    DropReportRecordIndexes();
    NewPagePerGroup = false;
    ShowWait(true);
    // Each return after ShowWait(true) has to call this, or the buttons stay disabled. An
    // exception skips it, and SSCPrint_Click repeats the same two steps for that case.
    const auto closing = [this] {
        ShowWait(false);
        IgnoreEvents = false;
    };
    ReportFile = ReportsFolder();
    // The tests run left to right, so the meet is copied only for a single meet with optUseEntries
    // not at 1.
    if (!Chosen(optUseEntries, 1) && !HasMulti && !CopyMeetToReport(MeetInfo)) {
        ui::MsgBox(GetLocalText(2579, "Meet Information not found."));
        closing();
        return;
    }
    if (!forFileExport && forLabels) {
        LabelTemplateChoice c;
        c.labelReportName = LabelReportName;
        c.competitorLabels = Chosen(optTag, 1) && forEntry;
        c.relay = Chosen(SSOI_R, 1) && forEntry;
        c.blank = chkBlank->isChecked();
        c.labelStock = LabelStock;
        ReportFile += LabelTemplateName(c);
    }
    if (chkBlank->isChecked()) {
        if (BlankLabels(gCurrentMeet, Chosen(SSOI_R, 1), CSSpinPlaces->value(), Progress())) {
            WriteHeader(false);
            RunReport(ReportFile, {.title = ReportTitle});
        }
        closing();
        return;
    }
    if (forEligibility) {
        // Labels are tested first: with forLabels and forEntry both set, PrintEntryLabels runs.
        if (forLabels)
            PrintEntryLabels();
        else if (forEntry)
            PrintMeetEntries();
        else
            PrintEligibility();
        closing();
        return;
    }
    bool both = false;
    if (Chosen(SSOEvent, 2)) {
        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETR"));
        both = true;
        // Set before SSOI_R is switched from code, here and between the passes, and lowered again
        // by closing().
        IgnoreEvents = true;
        SSOI_R->select(0);
    } else if (Chosen(SSOI_R, 1)) {
        RelayMode = true;
    }
    bool foundIndividual = false;
    // Runs once, or twice for a combined report: pass one has SSOI_R at 0, loads and writes the
    // header but prints nothing; pass two has it at 1, writes the header again and runs the
    // template.
    for (;;) {
        if (!RunResultsPass(both, foundIndividual))
            break;
        const bool firstOfBoth = both && Chosen(SSOI_R, 0);
        if (!forFileExport)
            WriteHeader(false);
        if (!firstOfBoth && !forFileExport) {
            // The runner applies no entry grouping to labels.
            RunReport(ReportFile, {.title = ReportTitle,
                                   .onePerPage = NewPagePerGroup,
                                   .forEntry = forEntry && !forLabels,
                                   .entrySort = EntryReportKind});
        }
        if (firstOfBoth) {
            RelayMode = true;
            // The first pass appended its template name, so the path goes back to the folder
            // before the next name is added.
            ReportFile = ReportsFolder();
            // Moving off 0 makes firstOfBoth false on the next pass, which is what ends the loop.
            SSOI_R->select(1);
            continue;
        }
        // The passes worked through SSOI_R, so the combined choice is selected again for the user.
        if (both)
            SSOEvent->select(2);
        if (forFileExport)
            ExportHtml();
        break;
    }
    closing();
}

void frmRptMeet::SSCPrint_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    if (chkSince->isChecked() && !SSDateSince->isDate()) {
        ui::MsgBox(QStringLiteral("You must select a since date."));
        SSDateSince->setFocus();
        return;
    }
    // Kept outside the handled step, so forEntry gets its old value back after a finished run and
    // after a handled failure alike.
    const bool keptForEntry = forEntry;
    // A failure anywhere in the run (a query the database refuses) goes to the error handler with
    // the form usable again behind its box: retrying runs the report again, any other answer ends
    // the run.
    const LookupFailureAnswer report = ReportFailureAs(QStringLiteral("frmRptMeet.PrintMeetReports"));
    RunHandledStep([this] { PrintMeetReports(); },
                   [&] {
                       ShowWait(false);
                       IgnoreEvents = false;
                       return report();
                   });
    forEntry = keptForEntry;
}

} // namespace ks
