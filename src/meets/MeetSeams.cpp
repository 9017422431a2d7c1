#include "meets/MeetSeams.h"

#include "reports/frmRptGenericEntry.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptWinLoss.h"

#include <array>

namespace ks {

MeetReportOpener SeamMeetPrintMeetReports;
MeetReportOpener SeamMeetPrintEntry;
MeetReportOpener SeamMeetPrintEntryFee;
MeetReportOpener SeamMeetPrintScoreSheets;
MeetReportOpener SeamMeetPrintMeetsAttended;

MeetReportOpener* MeetPrintOpener(int row)
{
    static MeetReportOpener results = &frmRptMeet::ShowResults;
    static MeetReportOpener genericEntry = &frmRptGenericEntry::Show;
    static MeetReportOpener winLoss = &frmRptWinLoss::Show;
    static MeetReportOpener eligibility = [](QWidget* owner) { frmRptMeet::ShowEligibility(owner, false); };
    static MeetReportOpener spreadsheet = [](QWidget* owner) { frmRptMeet::ShowEligibility(owner, true); };
    // In menu order; the separators have none.
    static const std::array<MeetReportOpener*, 12> rows = {
        &SeamMeetPrintMeetReports,       // 0
        &eligibility,                    // 1
        &SeamMeetPrintEntry,             // 2
        &spreadsheet,                    // 3
        &SeamMeetPrintEntryFee,          // 4
        nullptr,                         // 5
        &genericEntry,                   // 6
        &SeamMeetPrintScoreSheets,       // 7
        nullptr,                         // 8
        &results,                        // 9
        &winLoss,                        // 10
        &SeamMeetPrintMeetsAttended,     // 11
    };
    return row >= 0 && row < int(rows.size()) ? rows[size_t(row)] : nullptr;
}

} // namespace ks
