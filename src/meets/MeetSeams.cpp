#include "meets/MeetSeams.h"

#include "reports/frmRptGenericEntry.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptWinLoss.h"

#include <array>

namespace ks {

MeetReportOpener SeamMeetPrintMeetReports;
MeetReportOpener SeamMeetPrintEligibility;
MeetReportOpener SeamMeetPrintEntrySpreadSheet;
MeetReportOpener SeamMeetPrintEntryFee;
MeetReportOpener SeamMeetPrintScoreSheets;
MeetReportOpener SeamMeetPrintMeetsAttended;

MeetReportOpener* MeetPrintOpener(int row)
{
    static MeetReportOpener results = &frmRptMeet::ShowResults;
    static MeetReportOpener entry = &frmRptMeet::ShowEntries;
    static MeetReportOpener genericEntry = &frmRptGenericEntry::Show;
    static MeetReportOpener winLoss = &frmRptWinLoss::Show;
    // In menu order; the separators have none.
    static const std::array<MeetReportOpener*, 12> rows = {
        &SeamMeetPrintMeetReports,       // 0
        &SeamMeetPrintEligibility,       // 1
        &entry,                          // 2
        &SeamMeetPrintEntrySpreadSheet,  // 3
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
