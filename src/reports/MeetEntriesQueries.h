#pragma once
// The entries query of the meet report form and the choice of an entry report's template: the
// chosen meet's individual entries (with the relay runners' entries when asked) or relay entries,
// filtered and ordered by the form's options. Every value chosen or typed goes in as a number or
// through the engine's quoting.
#include "reports/MeetReportOptions.h"

#include <QString>

namespace ks {

namespace db {
class Recordset;
}

// What the entries query needs beyond the shared options.
struct MeetEntriesChoice {
    bool relay = false;            // "Relay" of the event kind
    bool withRelayRunners = false; // "Individual and Relays" with an order other than by event number
    bool byAgeTag = false;         // optTag(1) with the age order
};

// The individual order list of the sort option (0 event number, 1 event number a page, 2 name,
// 3 name a page, 4 age, 5 event and distance).
QString EntryOrderList(const MeetReportOptions& o, bool byAgeTag);

// The whole entries query for MEET (not 0).
QString GetMeetEntriesSQL(const MeetReportOptions& o, const MeetEntriesChoice& c, qint32 meet);

// Opens the entries query into RS; false after "No meet found." when no meet is chosen, or when
// it found no rows.
bool GetMeetEntries(const MeetReportOptions& o, const MeetEntriesChoice& c, db::Recordset& rs);

// The template and titles of an entry report.
struct EntryTitles {
    QString file; // template name with ".rpt", without the folder
    QString title;
    QString subTitle;
    QString caption;
    int grouping = 0; // the runner's entry grouping code
    bool onePerPage = false;
};

// The titles of an individual (INDIVIDUAL) or relay entry report, or of tag labels; BOTH is
// "Individual and Relays"; PROOF and LINEUP the two option boxes.
EntryTitles GetEntryTitles(const MeetReportOptions& o, bool individual, bool both, bool proof, bool lineUp);

} // namespace ks
