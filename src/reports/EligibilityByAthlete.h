#pragma once
// The meet eligibility report athlete by athlete: for every athlete the report form's filters
// choose, the meet's individual events of the athlete's sex and age (or division), up to 30 in
// event-number order, each with the athlete's best mark or a line to write on.
#include "reports/EligibleEvents.h"

namespace ks {

// Fills RELIGIBL with one row per athlete that has events; true when a row was stored. Shows
// "No Eligible Athletes" when the filters choose nobody; false after a cancel too.
bool EligibilityReport(EligibilityHost& host);

} // namespace ks
