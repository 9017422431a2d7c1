#pragma once
// The top-marks query: every filter of the form turned into one statement over the team
// database, read once into rows the table builders walk (the improvement column reads ahead and
// back inside an athlete's group, which is cheaper over rows in memory than over a cursor).
#include "platform/db/Params.h"
#include "platform/db/Variant.h"
#include "reports/TopMarksOptions.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace ks {

// One selected result of an athlete, with its athlete, meet event, team and meet.
struct TopMarksRow {
    // RESULT
    qint32 result = 0;
    int event = 0;
    qint32 distance = 0;
    QString evSpec;
    QString iR;
    qint32 meet = 0;
    db::Variant score;
    qint32 sortId = 0;
    int nt = 0;
    QString timing;
    QString markYD;
    QString ex;
    QString fp;
    qint32 points = 0;
    int place = 0;
    QString wind;
    // ATHLETE
    qint32 athlete = 0;
    QString last, first, initial, pref;
    db::Variant birth;
    QString idNo;
    db::Variant compNo;
    QString sex, group, subGr, cls;
    bool inactive = false;
    // MTEVENT
    QString mtEv, mtEvX;
    int bracket = 0;
    int loHi = 0;
    QString division;
    int athsInRelay = 0;
    qint32 multiEventId = 0;
    // TEAM
    qint32 teamId = 0;
    QString tcode, shortName, tname, ttype;
    // MEET
    QString mName;
    db::Variant start, end, ageUp;
    QString mType, outDoor;
};

// The statement of the form's filters (without opening it) and its parameters.
struct TopMarksStatement {
    QString sql;
    db::Params params;
};
// Builds the statement; sets RUN's singleMeet, teamChosen and topN and gCurrentMeet (the meet
// chosen, 0 for all meets).
TopMarksStatement TopMarksSQL(const TopMarksOptions& o, TopMarksRun& run);

// Opens the statement and reads its rows into ROWS; true when there is at least one. An error
// goes to the error handler as frmRptTopTimes.GetTopTimes (its "leave" answers false).
bool GetTopTimes(const TopMarksOptions& o, TopMarksRun& run, std::vector<TopMarksRow>& rows);

// " and Athlete.Sex='M'" or 'F' by the sex option (0, 1); empty for all.
QString SexFilter(int sex);

// Whether any filter asks the ranking service to number TRANK anew (the print flow runs it then,
// and the query filters on TRANK).
bool ReRankingFilters(const TopMarksOptions& o);

// Recreates the index CONVERT of RMEETI for SORT (TopMarksSort; 4 event, distance, sex); with
// CHRONOLOGICAL the meet's start, newest first, before the sort key.
void AddIndexToReportTable(int sort, bool chronological);

// Whether the custom event order lists EVENT at DISTANCE, with its place in ORDER; a Mile Run's
// distance (tenths of a mile) becomes whole miles in DISTANCE.
bool InCustomOrder(qint32& distance, int event, int& order);
// Whether the custom event order holds any row.
bool HasCustomEvents();

} // namespace ks
