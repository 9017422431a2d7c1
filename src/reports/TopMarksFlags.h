#pragma once
// The short marker beside a top mark (MISC): the standard it meets or the wind reading, "Goal"
// for a goal, then the record flags.
#include "reports/AllRecords.h"
#include "reports/RecordCheck.h"
#include "reports/TopMarksAges.h"
#include "reports/TopMarksOptions.h"
#include "reports/TopMarksQuery.h"

#include <QString>
#include <optional>

namespace ks {

// The comparison settings the form's record choices make.
RecordCheckSettings RecordSettingsOf(const TopMarksOptions& o);
// Whether the form asks for any record step.
bool WantsRecords(const TopMarksOptions& o);
// The record preparation of a table build: the records table opened, RPTRECS (record match) or
// RPTMULTIRECS (all records, headers only) emptied.
void PrepareRecordTables(const TopMarksOptions& o, RecordCheck& check);

// What the record step asks of one mark: the mark with its own age, the open record's question
// (none for an open mark), the group whose record lines the all-records modes write, the holder.
struct RecordAsk {
    RecordMark first;
    std::optional<RecordMark> open;
    RecordGroup group;
    RecordHolderOf holder{[] { return RecordHolder{}; }};
};

// The group of mark M for the all-records lines, with the group's UNIT, NOTE and AGEGROUP.
RecordGroup RecordGroupOf(const RecordMark& m, const QString& unit, const QString& note, const QString& ageGroup);

// MISC after the record step: "REC" when the mark reaches the selected file's record; with
// "Check All Records" the flags of the files whose records it reaches, in the order of the
// group's record lines, at most four (MISC as it was when it reaches none). Sets
// gCurrentRecordFile to each file in turn when all files are compared.
QString RecordFlagsOf(const TopMarksOptions& o, RecordCheck& check, const RecordAsk& ask, QString misc);

// MISC of a row with a mark: SEX is the row's, AGES its age step's; RECORDS the run's comparison
// when the form asks for records, else null.
QString TopMarksMisc(const TopMarksOptions& o, const TopMarksRow& row, const TopMarksRowAges& ages, RecordCheck* records);

} // namespace ks
