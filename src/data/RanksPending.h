#pragma once
// "Ranks pending": a write that leaves the stored ranks to be made again (an import, a purge, a
// repair, a preference that changes how marks rank) marks the database inside its own
// transaction, and the mark goes once the re-rank has committed. An opening that finds the mark
// re-ranks before anything is shown, so a run cut short (a crash, a kill) never leaves stale ranks.
#include "data/RankPasses.h"

namespace ks::db {
class Database;
}

namespace ks {

void SetRanksPending(db::Database& database);
void ClearRanksPending(db::Database& database);
bool RanksPending(db::Database& database);

// The opening's part: when gDb is marked, every rank pass runs on it (with PROGRESS and the wait
// box texts) and the mark goes with the passes' commit. True when it re-ranked.
bool RerankIfPending(const PassProgress& progress, const WaitStepText& waitText);

} // namespace ks
