#pragma once
// The pieces the meet results loaders share: one source row of the results query read into
// plain values, and the fields every meet report row is written with, cased and cut for the
// report tables.
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/HandledStep.h"

#include "reports/MeetReportOptions.h"

namespace ks {

class ReportRowWriter;

namespace db {
class Recordset;
class Transaction;
class Variant;
} // namespace db

// The divisions, loaded (all of them) the first time a loader needs them in a run.
struct BracketsOnce {
    bool loaded = false;
    void ensure();
};

// The fields of one row of the individual or relay results query.
struct SourceRow {
    qint32 result = 0;
    qint32 athlete = 0; // the athlete's key; for relays the RELAY key
    int event = 0;
    qint32 distance = 0;
    QString note;
    qint32 meetId = 0;
    QString iR;
    int nt = 0;
    qint32 score = 0;
    qint32 sortId = 0;
    QString timing;
    QString unit; // Mark_YD
    QString fp;
    QString ex;
    QString points;
    int place = 0;
    QString wind;
    // The athlete (individual rows).
    QString last, first, initial, pref;
    QDate birth;
    QString idNo, sex, group, subGr, cls, compNo;
    bool inactive = false;
    // The meet event.
    QString eventSex, eventUnit, mtev, mtevx, division;
    int bracket = 0;
    int loHi = 0;
    int athsInRelay = 0;
    // The relay (relay rows).
    QString relaySex, letter;
    int relayLoHi = 0;
    // The team and the meet.
    qint32 teamId = 0;
    QString shortName, tcode, tname, teamType;
    QString meetName;
    QDate start, end, ageUp;
    QString rowAgeGroups;
};

// Column NAME of the current row of a query as text ("" for null), as a whole number, as a date.
QString SourceText(const db::Recordset& rs, const char* name);
qint32 SourceNumber(const db::Recordset& rs, const char* name);
QDate SourceDate(const db::Recordset& rs, const char* name);

// The columns of one results query read on every row: each found by name once, then read by its
// position; values as SourceText, SourceNumber and SourceDate give them. NAME is a literal.
class SourceColumns {
public:
    db::Variant value(const db::Recordset& rs, const char* name);
    QString text(const db::Recordset& rs, const char* name);
    qint32 number(const db::Recordset& rs, const char* name);
    QDate date(const db::Recordset& rs, const char* name);

private:
    std::vector<std::pair<const char*, int>> ordinals_;
    size_t next_ = 0;
};

// The current row of a results query; COLUMNS belongs to that query.
SourceRow ReadIndividualRow(const db::Recordset& rs, SourceColumns& columns);
SourceRow ReadRelayRow(const db::Recordset& rs, SourceColumns& columns);

// Counts the rows of SOURCE for the progress and goes back to its first row.
qint64 CountSourceRows(db::Recordset& source);

// After a source row: lets the window handle its events and shows the progress (COUNT of TOTAL
// rows done); false when the person cancelled.
bool Progressed(const MeetReportProgress& progress, qint64& count, qint64 total);
// After a source row: moves SOURCE on, lets the window handle its events and shows the progress
// (COUNT of TOTAL rows done); false, with TARGET closed, when the person cancelled.
bool StepOn(db::Recordset& source, db::Recordset& target, const MeetReportProgress& progress, qint64& count, qint64 total);

// Runs WRITE for every row of SOURCE, each under ONFAILURE, then moves on as StepOn does. False
// when a failure ended it or the person cancelled; after a cancel WORK keeps the rows written.
bool WriteSourceRows(db::Recordset& source, db::Recordset& target, const MeetReportProgress& progress,
                     const LookupFailureAnswer& onFailure, db::Transaction& work, const std::function<void()>& write);

// A results load's writes to the report database as one commit, not one a row (each commit
// syncs the disk). However the load ends, what it wrote stays, as row by row it would.
class RowsKept {
public:
    RowsKept();
    ~RowsKept();
    RowsKept(const RowsKept&) = delete;
    RowsKept& operator=(const RowsKept&) = delete;

private:
    std::unique_ptr<db::Transaction> work_;
};

// TABLE of the team database as a table recordset on its key index "ZID".
db::Recordset OpenByKey(const QString& table);

// The fields of a relay row that name its meet, event and team: MEET, MEETSTART, DISTANCE, EVENT
// (the relay event's name), TEAM and TEAMCODE.
struct RelayHeading {
    QString meetName;
    QDate start;
    qint32 distance = 0;
    int event = 0;
    QString unit;
    int legs = 0;
    QString shortName, tcode;
};
void WriteRelayHeading(db::Recordset& t, const RelayHeading& h);

// V as a date; an empty value or a text that is no date gives an invalid date.
QDate VariantDate(const db::Variant& v);

// Sets text field NAME of T to TEXT cut to the field's size.
void PutText(db::Recordset& t, const QString& name, const QString& text);
void PutText(ReportRowWriter& t, const QString& name, const QString& text);

// ReportPoints of the stored points as the report query's text gives them.
double ReportPoints(const QString& points, bool individual);

// The event number as reports sort and show it ("  3A"), with the event division after it when
// one is given; empty for an event without a number.
QString MtevText(const QString& mtev, const QString& mtevx, const QString& division);

// The athlete, meet, event and team fields of an individual results row (LAST to TEAMCODE).
void WriteAthleteFields(ReportRowWriter& t, const SourceRow& r, bool birthDate, bool registrationId);

// F_P, SPLIT, AGEGROUP, LO_HI and MTEV; BYDIVISION: a meet by age divisions (AGEGROUP the
// division's name); WITHEVENTDIVISION: MTEV shows the event division outside such meets.
void WriteClosingFields(ReportRowWriter& t, const SourceRow& r, bool byDivision, bool withEventDivision);

// A relay event's name: the relay kinds by their own names, the others as "<event> Relay".
QString RelayEventName(int event);

// The age group of a row: the division's name and range in a meet by age divisions, else the
// range's label.
struct AgeGroup {
    QString text;
    int loHi = 0;
};
AgeGroup AgeGroupOf(bool byDivision, int bracket, int loHi);

// A runner of a relay, as the ATHLETE table holds it.
struct RelayRunner {
    QString last, first, initial, pref, sex, cls, idNo;
    QDate birth;
    bool inactive = false;
    qint32 key = 0;
};
RelayRunner ReadRelayRunner(const db::Recordset& athletes);
// The runner's age column: on a school team (TYPE "SCH") the class, "0" when blank; otherwise
// the age on the meet's age-up date.
QString RelayRunnerAge(const QString& teamType, const RelayRunner& p, const QDate& ageUp);

} // namespace ks
