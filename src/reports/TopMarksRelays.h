#pragma once
// The relay top-marks table: each selected relay result becomes one display-ready row of RMEETR
// (meet, event, team and letter, the mark as text with its sort key, points, place, age group,
// the standard or record flag) with its first four runners and its splits.
#include "reports/TopMarksOptions.h"
#include "reports/TopMarksQuery.h"

namespace ks {

// Empties RMEETR and RSPLITS and fills them from the relay rows of CURSOR. False when the user
// cancelled or an error ended the build; in the record match, false too when no mark matched a
// record.
bool LoadReportTableTopTimesRelay(const TopMarksOptions& o, TopMarksCursor& cursor, const TopMarksFeedback& feedback);

} // namespace ks
