/*
 * Turns a score into a key whose ascending order puts the better mark first, choosing the rule by
 * distance, event and timing.
 */
#include "core/ResultSortKey.h"

#include "core/MarkFormatting.h"
#include "data/SortKey.h"

#include <cstdlib>
#include <limits>

namespace ks {

qint32 ResultSortKey(qint32 score, int event, qint32 distance, const QString& unit, const QString& timing)
{
    if (distance == 0) {
        // std::abs would overflow on the lowest qint32, so that value becomes -2147483647.
        if (IsCombinedEvent(event))
            return score == std::numeric_limits<qint32>::min() ? -std::numeric_limits<qint32>::max() : -std::abs(score);
        return MarkInUnit(score, unit, QStringLiteral("M"), event);
    }
    if (timing == QLatin1String("H") && score != 0)
        return HandTimeAdjusted(score, distance, event);
    return score;
}

} // namespace ks
