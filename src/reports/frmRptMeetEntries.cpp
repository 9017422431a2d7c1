// The entry reports of the meet report form: the entries query, the template and titles, the
// individual and relay rows and the run of the template.
#include "reports/frmRptMeet.h"

#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "platform/ui/OptionArray.h"
#include "reports/MeetEntriesIndividual.h"
#include "reports/MeetEntriesQueries.h"
#include "reports/MeetEntriesRelay.h"
#include "reports/MeetReportHtml.h"
#include "reports/OptionChoices.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>

namespace ks {

MeetEntriesLoad frmRptMeet::EntriesLoad() const
{
    MeetEntriesLoad in;
    in.options = Options();
    in.proofOfMark = chkNoTimes->isChecked();
    in.showProof = ProofOfMark;
    in.grouping = EntryReportKind;
    in.seedMeetType = RestrictMeetType;
    return in;
}

void frmRptMeet::PrintMeetEntries()
{
    const bool both = Chosen(SSOEvent, 2);
    const bool individual = Chosen(SSOI_R, 0) || both;
    const int sort = optSort->value();
    // "Individual and Relays" by event number: the relays follow the individual entries in RMEETI.
    const bool relaysAmong = both && (sort == 0 || sort == 1);
    const MeetReportOptions o = Options();
    MeetEntriesChoice c;
    c.relay = !individual;
    c.withRelayRunners = both && !relaysAmong;
    c.byAgeTag = Chosen(optTag, 1);
    const bool found = GetMeetEntries(o, c, rsMeetEntries);
    const QString none = GetLocalText(2585, "There are no entries for the selected meet: ") + cboMeets->currentText();
    if (!found && !relaysAmong) {
        ui::MsgBox(none);
        return;
    }
    const EntryTitles t = GetEntryTitles(o, individual, both, chkNoTimes->isChecked(), chkLineUp->isChecked());
    ReportFile = sys::ProgramFolder() + QStringLiteral("/Reports/") + t.file;
    ReportTitle = t.title;
    EntryReportKind = t.grouping;
    NewPagePerGroup = t.onePerPage;
    // A template not in the Reports folder ends the run without a report.
    if (!QFileInfo::exists(ReportFile))
        return;
    RelayEntriesLoad in;
    in.entries = EntriesLoad();
    in.relayRunners = txtRelayRunners->text();
    in.forFileExport = forFileExport;
    if (c.relay) {
        if (!LoadReportTableRelEntries(in, rsMeetEntries, Progress()))
            return;
        SetMaxRelayEntries();
    } else if (found && !LoadReportTableEntries(in.entries, rsMeetEntries, Progress())) {
        return;
    }
    if (relaysAmong && !AppendRelayEntries(in, found, none))
        return;
    FinishEntryReport();
}

bool frmRptMeet::AppendRelayEntries(const RelayEntriesLoad& in, bool foundIndividual, const QString& none)
{
    if (!foundIndividual)
        gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
    MeetEntriesChoice c;
    c.relay = true;
    MeetReportOptions o = in.entries.options;
    o.relayMode = true;
    o.eventKind = MeetEventKind::Relay;
    // The event filter of the individual pass names no relay event.
    o.eventPosition = 0;
    o.distance.clear();
    if (GetMeetEntries(o, c, rsMeetEntries)) {
        // Rows already appended stay, as after a cancel: the individual entries print with them.
        LoadReportTableRelForIndEntries(in, rsMeetEntries, Progress());
    } else if (!foundIndividual) {
        ui::MsgBox(none);
        return false;
    }
    SetMaxRelayEntries();
    return true;
}

void frmRptMeet::FinishEntryReport()
{
    if (forFileExport) {
        ExportHtml();
        return;
    }
    WriteHeader(false);
    RunReport(ReportFile, {.title = ReportTitle, .onePerPage = NewPagePerGroup, .forEntry = true, .entrySort = EntryReportKind});
}

bool frmRptMeet::ExportHtml()
{
    WriteReportHeader(ReportTitle, QString(), GetTeamLine(FilterValuesOf(Controls())), GetMeetLine(), QString(), QString());
    MeetHtmlOptions o;
    o.entries = forEntry;
    o.eventKind = Chosen(SSOEvent, 2) ? 2 : Chosen(SSOI_R, 1) ? 1 : 0;
    o.standards = chkStandards->isChecked();
    o.splits = qMax(0, SSOSplits->value());
    o.meetKind = MeetKind;
    return ExportMeetHtml(o, cboMeets->currentText());
}

} // namespace ks
