#pragma once
// The meet results query of the meet report form: the results of the chosen meet (or meets) as
// the form's options select them, individual or relay, for the results reports and the award and
// improvement labels. The SQL is built from fixed pieces; every value a person typed or chose
// goes in as a number or through the engine's quoting.
#include "reports/MeetReportOptions.h"

#include <QString>

namespace ks {

namespace db {
class Recordset;
}

// Whether the results query selects every column of its tables rather than those the loaders
// read (a test compares the rows written from the two).
extern bool gMeetResultsEveryColumn;

struct MeetResultsQuery {
    QString sql;
    bool teamSelected = false; // limited to the chosen team's athletes (individual form)
    bool needReRank = false;   // the ranking service runs first (personal bests, since date)
};

// The individual results with their athlete, event, team and meet (the columns the loaders
// read), of the chosen team's athletes
// when a team is chosen (TEAMSELECTED), finals only for award labels.
QString GetIndividualMeetResultsSQL(const MeetReportOptions& o, bool& teamSelected);

// The group, inactive and sex conditions (" and ..."); in the entries modes the sex of the entry
// event only.
QString GetIndividualMeetFilter(const MeetReportOptions& o);

// The event-number range of the label modes (" AND VAL(MTEV & '') >=..."); empty otherwise.
QString EventNumberCondition(const MeetReportOptions& o);

// The whole results query of the options: meets, event, session, distance, component events
// left out, division, event numbers and places of the labels, personal bests, and the order.
MeetResultsQuery GetMeetResultsSQL(const MeetReportOptions& o);

// Runs the ranking service when the query needs it, then opens the query into RS; true when it
// has rows.
bool GetMeetResults(const MeetReportOptions& o, db::Recordset& rs, bool& teamSelected);

} // namespace ks
