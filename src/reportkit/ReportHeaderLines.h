#pragma once
// The heading texts the report forms build for the header row (the team line, the meet line and
// the top-marks option string), the report copies of the current team and meet, and the WHERE
// clause with which the athlete reports choose their athletes from a form's filters.
#include "platform/db/Params.h"
#include "reportkit/ReportForm.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QtGlobal>

namespace ks {

// The details of the meet a report form reports on; CopyMeetToReport sets these four.
struct MeetReportInfo {
    qint32 Meet = 0;
    QDate AgeUp; // gNoDate when the meet has none
    QDate Since; // best marks since; gNoDate when none
    QString MType;
};

// "Central High [CHS]  " and the chosen group, subgroup, school year and division. A filter the
// form lacks ends the line there.
QString GetTeamLine(const ReportFilterValues& form);

// The current meet's name, dates and age-up date, at most 78 characters; empty without a meet.
QString GetMeetLine();

// A WHERE clause (" where ...") on ATHLETE and the values for its parameters: one athlete when
// ATHLETE is above 0, else the form's team, groups, age range (AGERANGE), age division
// (DIVISION above 0), the inactive choice (INACTIVEONLY: only inactive athletes) and sex.
struct WhereClause {
    QString sql;
    db::Params params;
};
WhereClause GetAthleteFilterSql(const ReportFilterValues& form, qint32 athlete, bool inactiveOnly, bool ageRange, int division);

// Replaces the report copy of TEAM by one row for gCurrentTeam (cased for the report); a team that
// is not there gives a row with Team 0. True.
bool CopyTeamToReport();

// Replaces the report copy of MEET by one row for gCurrentMeet and fills INFO; false (nothing
// changed) when the meet is not there.
bool CopyMeetToReport(MeetReportInfo& info);

// The report copies' word for a meet kind: "RR" a road race, "CC" cross country, else "T&F".
QString MeetKindWord(const QString& kind);

// The meet type descriptions of the code table by their trimmed abbreviation, cut to 25.
QMap<QString, QString> MeetTypeNames();

// Stores the relay entries of the current meet (of the current team, when one is chosen) in the
// report MEET row's MaxRelEnt.
void SetMaxRelayEntries();

// The ten-character option string of the top-marks templates: capitals, one team, chronological
// or one meet, the top-N count, standards ("NSL999W   " when all are off).
QString GetTopTimesOptionString(bool oneTeam, bool oneMeet, bool chronological, int topN, bool standards);

} // namespace ks
