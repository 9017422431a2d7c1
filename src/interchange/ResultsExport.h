#pragma once
// The results file of one meet (or of every meet), or the best-marks file of the athletes over
// one venue and a date window: per meet its meet lines, per team its team lines, per athlete
// their athlete line and one result pair per result, then the relays with their runners.
#include "core/FilterSQL.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ks {

class InterchangeWriter;

// The filters of the export dialog.
struct ResultsExportFilter {
    bool forBest = false;
    bool relays = true;
    QString sex;     // "M" or "F"; empty for both
    qint32 team = 0; // 0 for every team
    bool inactive = false;
    GroupChoices groups;
    qint32 meet = 0; // results of one meet; 0 for every meet
    // Best marks: the venue, the meets' start dates (an invalid date is no bound), the file's title.
    bool outdoors = true;
    QDate since;
    QDate until;
    QString title;
};

// What one export wrote: the result rows of each section and the archive's prefix.
struct ResultsExportCounts {
    qint64 individual = 0;
    qint64 relays = 0;
    QString baseName;
    bool written = true; // every line was written
};

// Whether the filters' query has any row at all (of individual results, or of relays).
bool HasExportResults(const ResultsExportFilter& filter);

// Writes the file into WRITER (opened); PROGRESS hears the share of a section's rows done.
// Needs the export's tables (OpenAthleteTables); the current team is what it was afterwards.
ResultsExportCounts WriteResultsFile(const ResultsExportFilter& filter, InterchangeWriter& writer,
                                     const std::function<void(int)>& progress = {});

} // namespace ks
