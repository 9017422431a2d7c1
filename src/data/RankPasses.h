#pragma once
// The stored rank RESULT.RANK for every row of the open team database at once: after imports,
// the repair, saving the preferences, purges, a change of an event's note and the upgrade.
#include "data/RankWalk.h"

#include <QString>
#include <functional>

namespace ks {

// The part of the database a pass ranks: a condition on RESULT (its "?" bound from PARAMS in
// order) that takes whole groups only, such as athletes and events, so that the ranks it gives
// equal those of a pass over the whole database. Empty: the whole database.
struct RankScope {
    QString where;
    db::Params params;
    bool fewRows = false;  // as RankWalk's: the condition takes few rows, ranked in one statement
    bool inMemory = false; // as RankWalk's: the rows are ranked by the program
};

// Individual running-event results with a mark: each athlete's results of one distance, event
// code, unit and note, best first, ties 1, 1, 3; a row with a mark status 9999. Field and
// combined events are AddRankFieldEvents'. Every row without a mark, of any kind, ends with 9999.
void AddRank(const PassProgress& progress, const RankScope& scope = {});
// Individual results with a mark and no distance (field and combined events): each athlete's
// results of one event code and note, metric and English marks in one list (SORT_ID holds both on
// one scale); then 9999 for every row without a mark, as AddRank.
void AddRankFieldEvents(const PassProgress& progress, const RankScope& scope = {});
// AddRank and AddRankFieldEvents on SCOPE as one pass: the closing statement of the field pass
// serves both.
void AddRankIndividual(const PassProgress& progress, const RankScope& scope = {});
// Relay legs saved from the split editor (I_R "N"): each runner's legs of one distance, event
// code and unit numbered 1, 2, 3 in order; a leg without a mark 9999. Leaves the panel shown.
void AddRankIndividualRelayLeg(const PassProgress& progress);
// Relay results: each team's relays of one sex, distance, event code, age range and unit, ties
// 1, 1, 3; a relay with a mark status or without a mark 9999.
void AddRankRelay(const PassProgress& progress, const RankScope& scope = {});

// The columns whose equal values make one group of AddRank (running events), AddRankFieldEvents
// (events without a distance) and AddRankRelay, in their order: readers that pick the best of a
// group the way RANK 1 does (the best-marks export) group by the same columns.
QStringList RunningRankKeys();
QStringList FieldRankKeys();
QStringList RelayRankKeys();

// Sets the step text of the caller's wait window (its panel SSPWait) and lets it paint.
using WaitStepText = std::function<void(const QString&)>;

// AddRank, AddRankFieldEvents and AddRankRelay in that order, the wait window saying which. The
// wait window is the caller's: shown, and released afterwards, by it.
void RerankAll(const PassProgress& progress, const WaitStepText& waitText = {});

} // namespace ks
