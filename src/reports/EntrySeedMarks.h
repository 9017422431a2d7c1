#pragma once
// The seed mark an entry report prints for each entry: the mark typed with the entry, the no-mark
// word of an entry saved without one, or else the best mark among the results (the athlete's, or
// for an "A" relay its team's), from the meet's since date on and of its type when it asks so.
#include "reports/ReportSeams.h"

#include <QString>

namespace ks {

namespace db {
class Recordset;
}

// The seed text of the current row of an entries query (columns Misc, MtEventE.I_R, Entry.I_R,
// Event, Distance, Relay.Event, Relay.Distance, Entry.Athlete, Entry.Team, Letter, Score, Ex,
// English, Since, Standard, BetterThan, Event_YM, Ev_Spec, MtEvente.Lo_Hi, MtEvente.Sex). RECORD
// receives the value the report sorts by (SortValue) and, for a best mark, the whole record found;
// MEETTYPE is the meet's type when the meet limits best marks to it, else empty. Errors reach the
// caller.
QString GetEntrySeedMark(const db::Recordset& entries, SeedMarkRecord& record, const QString& meetType);

} // namespace ks
