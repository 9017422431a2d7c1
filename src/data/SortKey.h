#pragma once
// The hand-time band of a race: what the options row adds to a hand time so that it sorts with
// automatic times. One rule for the result writers, the hand-time recalculation and the display.
#include <QtGlobal>

namespace ks {

// The offset in hundredths of a second for a hand time of EVENT over DISTANCE: the Mile Run
// (event 3) and distances above 400 gOptFATOver400, 300 to 400 gOptFATOver200, below 300
// gOptFATUnder200 (the first band ends below 300, whatever the option's name says).
qint32 HandTimeOffset(qint32 distance, int event);

// SCORE with the offset of its band, held within a Long.
qint32 HandTimeAdjusted(qint32 score, qint32 distance, int event);

} // namespace ks
