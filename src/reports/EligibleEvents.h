#pragma once
// What the eligibility and entry-spreadsheet builders share: the meet and options they work on
// (filled by the meet report form, or by a test), the event lists that give each of a group's
// events its grid column, the athlete's age at the meet, and the best-mark text of a cell.
#include "core/MarkFormatting.h"
#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"
#include "reports/MeetReportOptions.h"
#include "reportkit/ReportFormBinding.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace ks {

class ReportRowWriter;
class StoredBestMarks;

// What the best-mark look-up of a cell reads of its event row (an MTEVENTE row), read once for
// a column rather than once an athlete.
struct EligibleEventKey {
    StandardPair standard;
    int code = 0;
    qint32 distance = 0;
    QString unit; // Event_YM
    QString note; // Ev_Spec
};
EligibleEventKey ReadEligibleEventKey(const db::Recordset& events);

// The run of one builder: the report's meet, the form's choices and the form's services.
struct EligibilityHost {
    qint32 meet = 0;
    QString ageGroups = QStringLiteral("A"); // "A" age groups, "D" age divisions, "O" open
    QDate ageUpDate;                         // the day ages count on (the start without age-up)
    QDate meetStart;
    QDate since;          // best marks from this day on; gNoDate for all
    QString bestMeetType; // best marks only of this meet type; empty all

    // The filters: distance, eventPosition, divisionRow and division, sex (0 male, 1 female,
    // 2 mixed, 3 all), registrationId; the athlete filters are read from CONTROLS.
    MeetReportOptions options;
    ReportFormControls controls;
    bool relays = false;       // "Include Relays"
    bool onlyEligible = false; // "ONLY Eligible Athletes"
    bool noTimes = false;      // "Include Athletes with No Marks"
    bool signup = false;       // "Sign up Sheet"
    bool heatLane = false;     // "Include Heat/Lane"

    // The template the print runs: the grids name the wide one when they change layout.
    QString reportFile;
    // The wide layouts name here the events a group had past its 22nd, shown once after the run.
    QStringList leftOut;

    std::function<void(const QString&)> caption; // the status panel
    MeetReportProgress progress;                 // the wait panel and the Cancel button
    // The division box refilled with every division (age divisions only); may be empty.
    std::function<void()> reloadDivisions;
    // The best-mark text of ATHLETE in the event on the current row of EVENTS; EligibleTime
    // when empty.
    std::function<QString(qint32 athlete, const db::Recordset& events)> eventTime;

    QString markOf(qint32 athlete, const db::Recordset& events) const;
    // The same, the look-up's fields of the event row read beforehand into EVENT.
    QString markOf(qint32 athlete, const db::Recordset& events, const EligibleEventKey& event) const;
};

// A field of the current row as text ("" for Null), and as a whole number read from that text.
QString EligibleText(const db::Recordset& rs, const char* name);
qint32 EligibleNumber(const db::Recordset& rs, const char* name);

// " AND DISTANCE=?" and " AND EVENT=?" for the form's distance and event boxes, when they are set
// (the last event row, Super Weight, is code 31).
void AddDistanceEventFilter(QString& sql, db::Params& params, const MeetReportOptions& options);

// Begins a row of the table ROW writes (RELIGIBL or RENTRYSS) for the athlete on the current row of ATH (an ATHLETE
// row or a RATHINFO row): the age value AGE, the names, sex, inactive, class and, with
// REGISTRATIONID, the registration number.
void BeginEligibleRow(ReportRowWriter& row, const db::Recordset& ath, int age, bool registrationId);

// An event list: the slots the grids address by number (65 for 16 events, 116 for 22).
using EligibleEventList = std::vector<db::Variant>;

// The label that finds an event's column: RightAlign3 of the number and letter, then the
// trimmed division ("  5BV", "123 ").
QString EligibleEventLabel(const QString& mtev, const QString& mtevx, const QString& division);
QString EligibleEventLabel(const db::Recordset& event);
// The event's qualifying standard as it is shown; empty without one.
QString EligibleStandardText(const db::Recordset& event);

// The first 16 events of SQL: slot 3k the label, 3k+1 the event code, 3k+2 the distance,
// 48+k the standard. False, LIST left as it was, when the query has no rows.
bool GetEligibleEventArray(EligibleEventList& list, const QString& sql, const db::Params& params = {});
// The first 23 events: slots 5k to 5k+3 label, code, distance and standard.
bool GetEntryEventArray(EligibleEventList& list, const QString& sql, const db::Params& params = {});
// The slot of LABEL (exact text): 0, 3 ... 45 of a 16-event list, 0, 5 ... 105 of a 22-event
// list (WIDE; up to 45 without); -1 when absent.
int GetEligibleOffset(const EligibleEventList& list, const QString& label);
int GetEligibleOffsetSS(const EligibleEventList& list, const QString& label, bool wide);

// Whole years from BIRTH to REFERENCE, the birthday counting; at least 1.
int AgeAtMeet(const QDate& reference, const QDate& birth);

// " AND (RESULT.MEET=12 OR RESULT.MEET=15)": the chosen meets from entry 1 of MEETS.
QString GetMultiFilter(const std::vector<qint32>& meets);

// The athlete's best mark in the event on the current row of EVENTS (an MTEVENTE row), times
// in ten characters, behind "*" when it misses the event's standard, a hand time ending in "h";
// else the event's no-mark word. Only marks from SINCE (unless gNoDate) and of MEETTYPE.
QString EligibleTime(qint32 athlete, const db::Recordset& events, const QDate& since, const QString& meetType);
QString EligibleTime(qint32 athlete, const EligibleEventKey& event, const QDate& since, const QString& meetType);
// The same without a date or meet type, from marks read beforehand (seeking what they lack).
QString EligibleTime(qint32 athlete, const EligibleEventKey& event, const StoredBestMarks& marks);

// A mark text as a cell prints it: the star kept, the padding of a time dropped.
QString CompactMark(const QString& text);

// The distance an event column shows: empty for none, miles with their tenth for the Mile Run.
QString EligibleDistanceText(qint32 distance, int event);

} // namespace ks
