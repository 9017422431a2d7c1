#pragma once
// Folding a duplicated athlete, team or meet into another: the rows that refer to the merged
// record are moved to the target and the merged record is deleted, all in one transaction. The
// callers ask first and re-read their lists; no rank is recomputed.
#include <QtGlobal>

namespace ks {

// Every result (individual, lead-off and split-editor legs, goals), entry and relay leg (1 to 8)
// of MERGED moves to TARGET; a result or entry the target already has keeps the target's row and
// the merged one goes (a result with its splits); MERGED's recruiting, detail and athlete rows go.
// False when the answer to a failure was to leave: the database is then as it was. On success
// gCurrentAthlete is TARGET.
bool MergeAthlete(qint32 merged, qint32 target);
// Athletes, results, entries, relays and coaches of MERGED move to TARGET; the team row goes.
bool MergeTeam(qint32 merged, qint32 target);
// Results, entries, relays and both kinds of meet events of MERGED move to TARGET; an event whose
// number the target has already takes the target's next free number, with its components.
bool MergeMeet(qint32 merged, qint32 target);

} // namespace ks
