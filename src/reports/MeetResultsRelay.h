#pragma once
// The relay results of a meet (or of several) as rows of the report table RMEETR with the runners
// side by side, and their split texts in RSPLITS; on labels one RMEETI row per runner instead.
// When individuals and relays print together the relay rows follow the individual rows already
// in RMEETR and RSPLITS.
#include "reports/MeetReportOptions.h"

namespace ks {

namespace db {
class Recordset;
}

// Writes the rows of SOURCE (the open relay results query); false when the person cancelled or
// an error ended it.
bool LoadReportTableRelResults(const MeetReportOptions& o, db::Recordset& source, const MeetReportProgress& progress);

} // namespace ks
