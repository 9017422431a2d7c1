#include "meets/MeetSeams.h"

#include "reports/frmRptEntFees.h"
#include "reports/frmRptGenericEntry.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptMeets.h"
#include "reports/frmRptMeetsAttended.h"
#include "reports/frmRptScoreSheets.h"
#include "reports/frmRptWinLoss.h"

#include <array>

namespace ks {


MeetReportOpener* MeetPrintOpener(int row)
{
    static MeetReportOpener meetList = &frmRptMeets::Show;
    static MeetReportOpener results = &frmRptMeet::ShowResults;
    static MeetReportOpener entryFee = &frmRptEntFees::Show;
    static MeetReportOpener entry = &frmRptMeet::ShowEntries;
    static MeetReportOpener genericEntry = &frmRptGenericEntry::Show;
    static MeetReportOpener scoreSheets = &frmRptScoreSheets::Show;
    static MeetReportOpener winLoss = &frmRptWinLoss::Show;
    static MeetReportOpener attended = &frmRptMeetsAttended::Show;
    static MeetReportOpener eligibility = [](QWidget* owner) { frmRptMeet::ShowEligibility(owner, false); };
    static MeetReportOpener spreadsheet = [](QWidget* owner) { frmRptMeet::ShowEligibility(owner, true); };
    // In menu order; the separators have none.
    static const std::array<MeetReportOpener*, 12> rows = {
        &meetList,                       // 0
        &eligibility,                    // 1
        &entry,                          // 2
        &spreadsheet,                    // 3
        &entryFee,                       // 4
        nullptr,                         // 5
        &genericEntry,                   // 6
        &scoreSheets,                    // 7
        nullptr,                         // 8
        &results,                        // 9
        &winLoss,                        // 10
        &attended,                       // 11
    };
    return row >= 0 && row < int(rows.size()) ? rows[size_t(row)] : nullptr;
}

} // namespace ks
