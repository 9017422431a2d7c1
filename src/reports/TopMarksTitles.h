#pragma once
// Which top-marks template runs for the chosen options, its title, the order of the query, the
// layout flags, and the header's misc line.
#include "reports/TopMarksOptions.h"

#include <QString>

namespace ks {

// Sets RUN's reportPath, reportTitle, sortNameFields, sortFields, groupByEvent and pagePerAthlete
// (and gRptSettings.Sortby in the record match). False after "Report File Not Found." when an
// individual report's template is missing.
bool GetTTReportTitles(const TopMarksOptions& o, TopMarksRun& run);

// "Number of Top Times: " and the count (nothing for 1), then the meet type; at most 78 characters.
QString GetMiscLine(int topN, const QString& meetTypeKey);

} // namespace ks
