#pragma once
// The best-mark and top-N filters over the meet report tables RMEETI (individual rows) and RMEETR
// (relay rows): after a report form has filled them it may keep only the best mark of each
// athlete or relay team in each event, and only the best N rows of each event group with the
// rows tied with the N-th. Best is the lowest CONVT (the mark's sort key); a row without one (no
// mark) comes after every mark.
#include "reportkit/ReportForm.h"

#include <QtGlobal>

namespace ks {

// The place of a row without a CONVT among the marks: after all of them.
constexpr qint64 kNoMarkConvt = 2147483647;

// Keeps the best row of each athlete in each event, distance, unit and event note (EV_SPEC)
// (FORRELAYS false: RMEETI), or of each relay team, age range and sex in each event, distance and
// unit (FORRELAYS: RMEETR, whose individual rows count per athlete as RMEETI's); among equal marks
// the earliest meet. False when the table is empty.
bool RemoveAllButOneForEachSwimmer(bool ForRelays);

// Keeps the best RMEETI row of each athlete and age range in each event.
bool RemoveAllButOneForEachSwimmerPerAgeGroup();

// The meet report table a filter trims: individual rows or relay rows.
enum class ReportMarkTable { RMEETI, RMEETR };

// Keeps the best TOPCOUNT rows of each group of TABLE (event, distance, unit, EV_SPEC, sex, age
// range) and every further row tied with the N-th; a TOPCOUNT of 0 keeps them all, one below 0
// cuts nothing. With BESTMARKONLY the best-mark pass runs first (RMEETI: per age range when
// PERAGEGROUP; RMEETR: per relay team and sex), and RMEETI is then stored again in event order,
// keeping its own definition; a step of that which fails leaves RMEETI as it was. Trimming RMEETR
// leaves RMEETI alone; individual rows in RMEETR (a report of individuals and relays together) are
// kept per athlete and event note, like RMEETI's, and RMEETR is then stored again in event order
// (relays alone keep their order).
// Progress goes to PROGRESS when there is one. Answers false.
bool RemoveExtraTimes(ReportProgress* progress, ReportMarkTable table, bool BestMarkOnly, int TopCount, bool PerAgeGroup);

// Stores RMEETI's rows again in the order of ORDERBY (an ORDER BY list of its fields), in one
// transaction through a scratch table: RMEETI keeps its own definition and indexes. A failure is
// reported as SOURCE's and leaves RMEETI as it was; false then.
bool StoreInEventOrder(const QString& orderBy, const QString& source);

// Removes the index "RECORDS" from RMEETI and RMEETR before a report fills them again; a missing
// index (or RMEETR) is no error, a missing RMEETI is.
void DropReportRecordIndexes();

} // namespace ks
