#pragma once
// The rows that go with an athlete or a meet when it is deleted, for the browsers' delete
// commands and the purges alike. Each runs inside the caller's transaction.
#include "platform/db/Database.h"

namespace ks {

// Everything of athlete KEY but the ATHLETE row itself: ATHINFO, ATHRECR, the SPLITS of its
// results, and its RESULT and ENTRY rows except relay-team rows (I_R "R", whose ATHLETE is a
// RELAY key).
void DeleteAthleteRows(db::Database& database, qint32 key);

// Everything of meet KEY but the MEET row itself: the SPLITS of its results, the ESPLITS of its
// relay teams (keyed by RELAY), and its ENTRY, RESULT, MTEVENT, MTEVENTE and RELAY rows.
void DeleteMeetRows(db::Database& database, qint32 key);

} // namespace ks
