/*
 * Hands out a pointer to the report opener behind a menu row, each built by binding a window name,
 * and for some rows a mode, through WindowOpener. The openers are function statics, so every call
 * for a row returns the same object, and a change made through the pointer holds for later
 * callers.
 */
#include "meets/MeetSeams.h"

#include "core/WindowOpeners.h"

#include <array>

namespace ks {

MeetReportOpener* MeetPrintOpener(int row)
{
    // The order of these declarations has no meaning; the rows table below decides which menu row
    // gets which opener.
    static MeetReportOpener meetList = WindowOpener(QStringLiteral("frmRptMeets"));
    static MeetReportOpener results =
        WindowOpener(QStringLiteral("frmRptMeet"), {{QStringLiteral("mode"), QStringLiteral("Results")}});
    static MeetReportOpener entryFee = WindowOpener(QStringLiteral("frmRptEntFees"));
    static MeetReportOpener entry =
        WindowOpener(QStringLiteral("frmRptMeet"), {{QStringLiteral("mode"), QStringLiteral("Entries")}});
    static MeetReportOpener genericEntry = WindowOpener(QStringLiteral("frmRptGenericEntry"));
    static MeetReportOpener scoreSheets = WindowOpener(QStringLiteral("frmRptScoreSheets"));
    static MeetReportOpener winLoss = WindowOpener(QStringLiteral("frmRptWinLoss"));
    static MeetReportOpener attended = WindowOpener(QStringLiteral("frmRptMeetsAttended"));
    static MeetReportOpener eligibility =
        WindowOpener(QStringLiteral("frmRptMeet"), {{QStringLiteral("mode"), QStringLiteral("Eligibility")}});
    static MeetReportOpener spreadsheet =
        WindowOpener(QStringLiteral("frmRptMeet"), {{QStringLiteral("mode"), QStringLiteral("Spreadsheet")}});
    // In menu order; the separators have none.
    static const std::array<MeetReportOpener*, 12> rows = {
        &meetList,     // 0
        &eligibility,  // 1
        &entry,        // 2
        &spreadsheet,  // 3
        &entryFee,     // 4
        nullptr,       // 5
        &genericEntry, // 6
        &scoreSheets,  // 7
        nullptr,       // 8
        &results,      // 9
        &winLoss,      // 10
        &attended,     // 11
    };
    // The range test comes before the cast, since -1 as size_t would be a huge index; -1 and 12
    // both give nullptr.
    return row >= 0 && row < int(rows.size()) ? rows[size_t(row)] : nullptr;
}

} // namespace ks
