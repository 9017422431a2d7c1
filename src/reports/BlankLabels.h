#pragma once
// Blank award labels: one RMEETI row per result event of the current meet and per award place,
// with the meet, the event and the place but no athlete and no mark.
#include "reports/MeetReportOptions.h"

namespace ks {

// Rows for the meet's relay events (RELAYS) or individual events, PLACES labels each (0 gives
// ten); false, after "No Results events setup for selected meet", when the meet has none, and
// when the person cancelled.
bool BlankLabels(qint32 meet, bool relays, int places, const MeetReportProgress& progress);

} // namespace ks
