/*
 * Turns the stored splits of one result into a single row of formatted times. The splits are read
 * into memory first, so a result without any leaves before a report row is started. Each later
 * database step reports its own failure through the same answer, and a step that does not succeed
 * abandons the started row.
 */
#include "reportkit/ReportSplits.h"

#include "base/HandledStep.h"
#include "core/MarkFormatting.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"

#include <vector>

namespace ks {

namespace {

constexpr int kSplitFields = 33; // F(0) .. F(32), at positions 1 .. 33

} // namespace

void AddSplitsToReport(db::Recordset& report, qint32 splitId, int, qint32, int mode, qint32 finalTime)
{
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("basReport.AddSplitsToReport"));
    std::vector<qint32> splits;
    if (!RunHandledStep(
            [&] {
                // Emptied inside the step, so that running it again would not add the same splits
                // twice.
                splits.clear();
                db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM SPLITS WHERE SPLITID=? ORDER BY SPLITINDEX"),
                                                     db::dbOpenSnapshot, 0, db::Params{splitId});
                for (; !rs.Eof(); rs.MoveNext())
                    splits.push_back(qint32(rs.Value(QStringLiteral("Split")).nzLong()));
                rs.Close();
            },
            onFailure))
        return;
    if (splits.empty())
        return;

    // Leaving after the row was started abandons it unsaved.
    const auto leave = [&] { IgnoreFailure([&] { report.CancelUpdate(); }); }; // the failure was reported already
    if (!RunHandledStep(
            [&] {
                report.AddNew();
                report.SetValue(QStringLiteral("SPLITID"), splitId);
            },
            onFailure)) {
        leave();
        return;
    }
    const bool subtractive = mode == kSplitsSubtractive;
    int position = 1;
    qint32 previous = 0;
    const auto write = [&](qint32 value) {
        // A full row counts as success: the surplus is dropped and the row is still saved.
        if (position > kSplitFields)
            return true;
        // The position is taken before the handled step, so the step itself has a fixed target.
        const int at = position++;
        return RunHandledStep([&] { report.SetValue(at, FormatTime(value, false)); }, onFailure);
    };
    for (const qint32 split : splits) {
        if (!write(subtractive ? split - previous : split)) {
            leave();
            return;
        }
        previous = split;
    }
    // Subtractive splits 3000 and 6200 with a final time of 9500 give 3000, 3200 and 3300; a final
    // time of 6200 would add nothing.
    if (finalTime != 0 && finalTime != previous && !write(subtractive ? finalTime - previous : finalTime)) {
        leave();
        return;
    }
    if (!RunHandledStep([&] { report.Update(); }, onFailure))
        leave();
}

} // namespace ks
