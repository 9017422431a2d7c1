/*
 * Recomputes ranks after a purge, running the individual passes before the relay pass with one
 * shared progress object.
 */
#include "maintenance/PurgeRanking.h"

#include "data/DatabaseGlobals.h"
#include "data/RankPasses.h"
#include "data/RanksPending.h"

namespace ks {

void RerankAfterPurge(ui::Panel3D* panel, const std::function<void(bool relay)>& step)
{
    const PassProgress progress = PanelProgress(panel);
    if (step)
        step(false);
    AddRank(progress);
    AddRankFieldEvents(progress);
    AddRankIndividualRelayLeg(progress);
    if (step)
        step(true);
    AddRankRelay(progress);
    progress.done();
    // Cleared last, so a pass that throws leaves the ranks marked as pending.
    ClearRanksPending(gDb);
}

} // namespace ks
