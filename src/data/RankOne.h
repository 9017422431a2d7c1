#pragma once
// Keeping RESULT.RANK current after one stored mark: only the rows the change can move are ranked
// again, with the rules of the whole-database passes (RankPasses.h).
#include <QString>
#include <QtGlobal>

namespace ks {

// One athlete's individual results of one event code, distance and note (and, with a distance,
// the meet event's unit), over all meets: ties 1, 1, 3; 9999 for a row with a mark status or
// without a mark.
void AddRankForOne(qint32 athlete, int event, qint32 distance, const QString& unit, const QString& note);
// One team's relay results of one age range, sex, event code, distance and unit.
void AddRankForOneRelay(qint32 team, int loHi, const QString& sex, int event, qint32 distance, const QString& unit);
// One runner's relay legs (I_R "N") of one event code and distance, numbered 1, 2, 3; a leg
// without a mark 9999.
void AddRankForOneRelayLeg(qint32 athlete, int event, qint32 distance);

} // namespace ks
