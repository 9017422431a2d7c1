#pragma once
// The grids of a meet: per age group (or division) and sex one row per athlete against the
// group's events. The eligibility spreadsheet shows each athlete's best mark (or a sign-up
// blank); the entry spreadsheet shows the athlete's entries, relay legs, heat and lane. Both fill
// RELIGIBL with 16 events to a row and rebuild the whole report in RENTRYSS, 22 to a row, as soon
// as a group has more than 15 events.
#include "reports/EligibleEvents.h"

namespace ks {

// True when a row was stored; false after "No Events", when no athlete qualified, or when the
// person cancelled (the rows stored so far stay).
bool NewEligibilityReport(EligibilityHost& host);
bool NewEligibilityReport22Events(EligibilityHost& host);
bool NewEntrySpreadSheet(EligibilityHost& host);
bool NewEntrySpreadSheet22Events(EligibilityHost& host);

} // namespace ks
