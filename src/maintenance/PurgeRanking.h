#pragma once
// What every purge owes the ranks it leaves: the four whole-database passes once rows went,
// however the purge form closes.
#include <functional>

namespace ks {

namespace ui {
class Panel3D;
}

// AddRank, AddRankFieldEvents, AddRankIndividualRelayLeg and AddRankRelay on PANEL. STEP, when
// given, hears which part runs (false: the individual passes, true: the relay pass).
void RerankAfterPurge(ui::Panel3D* panel, const std::function<void(bool relay)>& step = {});

} // namespace ks
