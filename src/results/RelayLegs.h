#pragma once
// The relay side of the split editor: each runner's leg time from the relay's cumulative splits,
// the proposed leg distance, and the event a leg is stored under when it is saved as a result of
// its own (I_R "N"), ranked among that runner's relay legs.
#include "results/frmSplits.h"

#include <QString>
#include <QtGlobal>

namespace ks {

// The leg distance proposed for each runner: a Relay (19) or Shuttle Hurdle Relay (22) shares
// its distance among the runners (halves to the even number); medleys propose nothing (0).
qint32 ProposedLegDistance(int event, qint32 distance, int runners);

// Leg K's time (legs from 1): split 1 for the first leg; for a later leg its split less the one
// before when both have a time, else 0 (no time). Negative when a split is below the one before.
qint32 LegTime(const SplitTimes& splits, int k);

// The runner table's leg-time cell of leg K: the time right-aligned in 10 characters (the first
// leg always, ".00" without a time); a later leg empty when either of its splits has no time.
// PREVIOUSMISSING is set when the leg's previous split has no time: its cell is emptied and nothing
// else of the leg is looked at.
QString LegTimeCell(const SplitTimes& splits, int k, bool* previousMissing = nullptr);

// The event code a leg of LEGDISTANCE is stored under: Hurdles (5) in a shuttle hurdle relay,
// else Run (2) above the longest dash, else Dash (1).
int LegEventCode(qint32 legDistance, bool hurdles, qint32 dashDistance);

} // namespace ks
