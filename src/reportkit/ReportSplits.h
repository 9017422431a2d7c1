#pragma once
// A result's splits under its report row: the SPLITS rows of one result (cumulative times) as
// ready-to-print texts in one row of the report table RSPLITS, whose SPLITID is the result's key,
// the same key the report row carries in its SPLIT field.
#include <QtGlobal>

namespace ks {

namespace db {
class Recordset;
}

// The split modes the report forms pass: subtractive gives each lap, every other value the
// stored cumulative times.
inline constexpr int kSplitsCumulative = 1;
inline constexpr int kSplitsSubtractive = 2;

// Adds the RSPLITS row of result SPLITID to REPORT (an open, updatable recordset on RSPLITS):
// one text per split in SplitIndex order, and after them the final time when it differs from the
// last split (a result without a mark, FINALTIME 0, adds none). A result without splits adds no
// row; splits beyond the row's 33 fields are left out. EVENT and DISTANCE play no part.
void AddSplitsToReport(db::Recordset& report, qint32 splitId, int event, qint32 distance, int mode, qint32 finalTime);

} // namespace ks
