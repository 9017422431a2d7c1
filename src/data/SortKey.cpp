/*
 * Sorts a race into a band by distance and event, then derives from it both the offset for a hand
 * time and the SQL condition that selects the same races in bulk. Both rest on the constants below
 * and must stay in step.
 */
#include "data/SortKey.h"

#include "data/GetOptions.h"

#include <algorithm>
#include <limits>

namespace ks {

namespace {

constexpr int kMileRun = 3;
constexpr qint32 kMiddleBandFrom = 300;
constexpr qint32 kMiddleBandTo = 400;

} // namespace

HandTimeBand HandTimeBandOf(qint32 distance, int event)
{
    // The event is tested first, so event 3 over 200 is Long, not Short; 300 and 400 themselves
    // are both Middle.
    if (event == kMileRun || distance > kMiddleBandTo)
        return HandTimeBand::Long;
    return distance < kMiddleBandFrom ? HandTimeBand::Short : HandTimeBand::Middle;
}

QString HandTimeBandCondition(HandTimeBand band)
{
    switch (band) {
    case HandTimeBand::Short:
        // Nz reads a missing EVENT as 0; a plain comparison with Null would drop the row.
        return QStringLiteral("DISTANCE>0 AND DISTANCE<%1 AND Nz(EVENT,0)<>%2").arg(kMiddleBandFrom).arg(kMileRun);
    case HandTimeBand::Middle:
        return QStringLiteral("DISTANCE>=%1 AND DISTANCE<=%2 AND Nz(EVENT,0)<>%3")
            .arg(kMiddleBandFrom)
            .arg(kMiddleBandTo)
            .arg(kMileRun);
    case HandTimeBand::Long: break;
    }
    return QStringLiteral("DISTANCE>0 AND (DISTANCE>%1 OR Nz(EVENT,0)=%2)").arg(kMiddleBandTo).arg(kMileRun);
}

qint32 HandTimeOffset(qint32 distance, int event)
{
    switch (HandTimeBandOf(distance, event)) {
    case HandTimeBand::Short: return gOptFATUnder200;
    case HandTimeBand::Middle: return gOptFATOver200;
    case HandTimeBand::Long: break;
    }
    return gOptFATOver400;
}

qint32 HandTimeAdjusted(qint32 score, qint32 distance, int event)
{
    // Added in 64 bits, since a sum past the qint32 range would overflow before the clamp could
    // hold it.
    const qint64 v = qint64(score) + HandTimeOffset(distance, event);
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace ks
