#pragma once
// The individual results of a meet (or of several) as display-ready rows of the report table
// RMEETI (RMEETR when individuals and relays print together), with their split texts in RSPLITS:
// for the results reports, the award and participation labels and the improvement labels.
#include "reports/MeetReportOptions.h"
#include "reportkit/ReportForm.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace ks {

class BestMarksBetween;

namespace db {
class Recordset;
}

// Whether the athlete has at most one individual result in the event and distance at meets that
// started on or before START (the result being written included).
bool HasOnlyOne(qint32 athlete, int event, qint32 distance, const QDate& start);

// The improvement over the best earlier mark: the text IMPROV shows, and whether there was an
// earlier mark and the mark improved on it.
struct Improvement {
    QString text;
    bool hadEarlier = false;
    bool improved = false;
};

// The first date of the meets whose marks count as earlier ones: the since date where the
// options use it, else gNoDate.
QDate ImprovementSince(const MeetReportOptions& o);

// The mark's improvement as the options ask (percentages, since date), for an athlete's mark of
// EVENT, DISTANCE, UNIT and NOTE at a meet starting on START; the best earlier mark from EARLIER
// where given (read from ImprovementSince), else by its own query.
Improvement MarkImprovement(const MeetReportOptions& o, qint32 athlete, int event, qint32 distance, const QString& unit,
                            const QString& note, const QDate& start, qint32 score, qint32 sortId, const QString& timing,
                            const BestMarksBetween* earlier = nullptr);

// Whether the loader reads the earlier best marks of its rows a batch of rows at a time (a test
// compares the rows with those of a query a row).
extern bool gMeetMarksReadAtOnce;

// Writes one row per row of SOURCE (the open individual results query, at least one row) that the
// options keep; false when the target ends empty, the person cancelled or an error ended it.
// With "Best" of the result filter the rows are trimmed afterwards (their progress goes to
// TRIMMING when there is one).
bool LoadReportTableIndResults(const MeetReportOptions& o, db::Recordset& source, const MeetReportProgress& progress,
                               ReportProgress* trimming);

} // namespace ks
