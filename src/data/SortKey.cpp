#include "data/SortKey.h"

#include "data/GetOptions.h"

#include <algorithm>
#include <limits>

namespace ks {

qint32 HandTimeOffset(qint32 distance, int event)
{
    if (event == 3 || distance > 400)
        return gOptFATOver400;
    if (distance < 300)
        return gOptFATUnder200;
    return gOptFATOver200;
}

qint32 HandTimeAdjusted(qint32 score, qint32 distance, int event)
{
    const qint64 v = qint64(score) + HandTimeOffset(distance, event);
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace ks
