// The individual entry reports of the meet report form: the entries query, the template and
// titles, the RMEETI rows and the run of the template.
#include "reports/frmRptMeet.h"

#include "platform/sys/ProgramFolder.h"
#include "platform/ui/OptionArray.h"
#include "reports/MeetEntriesIndividual.h"
#include "reports/MeetEntriesQueries.h"
#include "reports/OptionChoices.h"
#include "reports/ReportRunner.h"

#include <QCheckBox>
#include <QFileInfo>

namespace ks {

std::function<bool(frmRptMeet& form)> SeamAppendRelayEntries;

bool frmRptMeet::EntryReportBuilt() const
{
    return forEligibility && !forLabels;
}

void frmRptMeet::PrintMeetEntries()
{
    const bool both = Chosen(SSOEvent, 2);
    const bool individual = Chosen(SSOI_R, 0) || both;
    const int sort = optSort->value();
    const bool byEvent = sort == 0 || sort == 1;
    if (both && byEvent && !SeamAppendRelayEntries)
        return;
    const MeetReportOptions o = Options();
    MeetEntriesChoice c;
    c.relay = !individual;
    c.withRelayRunners = both && !byEvent;
    c.byAgeTag = Chosen(optTag, 1);
    if (!GetMeetEntries(o, c, rsMeetEntries))
        return;
    const EntryTitles t = GetEntryTitles(o, individual, both, chkNoTimes->isChecked(), chkLineUp->isChecked());
    ReportFile = sys::ProgramFolder() + QStringLiteral("/Reports/") + t.file;
    ReportTitle = t.title;
    EntryReportKind = t.grouping;
    NewPagePerGroup = t.onePerPage;
    // A template not in the Reports folder ends the run without a report.
    if (!QFileInfo::exists(ReportFile) || c.relay)
        return;
    MeetEntriesLoad in;
    in.options = o;
    in.proofOfMark = chkNoTimes->isChecked();
    in.showProof = ProofOfMark;
    in.grouping = EntryReportKind;
    in.seedMeetType = RestrictMeetType;
    if (!LoadReportTableEntries(in, rsMeetEntries, Progress()))
        return;
    if (both && byEvent && !SeamAppendRelayEntries(*this))
        return;
    WriteHeader(false);
    RunReport(ReportFile, {.title = ReportTitle, .onePerPage = NewPagePerGroup, .forEntry = true, .entrySort = EntryReportKind});
}

} // namespace ks
