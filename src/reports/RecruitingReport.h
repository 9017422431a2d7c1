#pragma once
// The recruiting list of the athlete reports: a sheet per athlete with a recruiting row who
// passes the form's filters, through Reports/TFAthRecruiting.rpt.
#include "reportkit/ReportForm.h"

#include <QString>

namespace ks {

// Fills RATHINFO (identity, team, groups) and the report copy of ATHRECR with one row each per
// athlete, in the order ORDERBY gives; the filters are the form's, by birth date for the ages.
// True when a row was written. Failures are reported as "basReport.GetRecruitingAthletes" and
// leave both tables as they were.
bool GetRecruitingAthletes(const ReportFilterValues& form, const QString& orderBy, bool onlyInactive);

} // namespace ks
