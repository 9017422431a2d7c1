#pragma once
// The records of every flagged record file at once: one header row of RPTMULTIRECS per group of
// marks (its record lines, best first) and the flags of the files whose records the group has;
// the index the all-records templates read; the per-athlete limit of the record-match report.
#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace ks {

// One group of marks and the mark that asks for its records.
struct RecordGroup {
    int event = 0;
    qint32 distance = 0;
    QString sex;
    QString iR;
    int age = 99; // 99 the open records
    int bracket = 0;
    QString unit;
    QString note;
    QString division;
    QString venue;
    QString ageGroup; // the age-group text of the report row
};

// The flags of the record files with a record for G, in the order of the group's record lines
// (at most eight); the group's RPTMULTIRECS row is written the first time it is asked for.
// AGEGROUPING is the form's ("O", "A", "D").
QString LoadMultipleRecords(const RecordGroup& g, const QString& ageGrouping);

// Sorts ROWS by their key, ascending, as a selection sort does: of equal keys the first found
// stays first; a swap moves whole rows.
void ArraySort(std::vector<std::pair<qint32, QString>>& rows);

// Puts the index RECORDS (the group key and the mark's sort key) on RMEETI ("I") or RMEETR.
void AddMultiRecordIndexToReportTable(const QString& kind);

// Whether RPTRECS already holds TOPN rows of ATHLETE for EVENT, DISTANCE and LOHI (of the course
// UNIT when it is not empty: the last character of DISTANCE, letter case aside).
bool AlreadyHasNRecords(qint32 athlete, int event, qint32 distance, int loHi, int topN, const QString& unit);

// Whether any record file of gRecordFiles has a flag that takes part (not empty, not "X").
bool AnyFlaggedRecordFile();

} // namespace ks
