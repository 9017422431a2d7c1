#pragma once
// The top-marks print flow behind "Create Report": date checks, the best-mark question, the
// ranking request when a filter changes the ranking, the query, the table, the top-N cut, the
// header row and the template.
#include "core/RankingService.h"
#include "reports/TopMarksOptions.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ks {

// The ranking service's members for the form's filters, and the meet line the date and wind
// filters make (unchanged when they make none).
RankingRequest TopMarksRankingRequest(const TopMarksOptions& o, QString& meetLine);

// The ten-character option string of the header row, with the points, pace, age-grouping and
// birth-year columns of this report.
QString TopMarksOptionString(const TopMarksOptions& o, const TopMarksRun& run);

// Whether the name layouts not in date order list each athlete's marks in event order (event,
// distance, age range, sex, mark, then as written): their templates sort by those fields after
// the athlete (TopMarksEventOrderFields). The flat listing and the spreadsheet sort by keys of
// their own that hold them; Record Match and the relays print other tables.
bool EventOrderWithinAthlete(const TopMarksOptions& o);

// That event order, as an ORDER BY list, and as the name templates' sort fields.
extern const QString kTopMarksEventOrder;
QStringList TopMarksEventOrderFields();

// Whether RMEETI holds no row.
bool NoTTRecords();

// Runs the report for the options O; the form's state comes back in RUN.
void PrintTTReport(const TopMarksOptions& o, TopMarksRun& run, const TopMarksFeedback& feedback);

} // namespace ks
