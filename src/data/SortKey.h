#pragma once
// The hand-time band of a race: what the options row adds to a hand time so that it sorts with
// automatic times. One rule for the result writers, the hand-time recalculation and the display.
#include <QString>
#include <QtGlobal>

namespace ks {

// The three bands, in the order of the options row's offsets: below 300; 300 to 400; above 400
// or the Mile Run (event 3) at any distance.
enum class HandTimeBand { Short, Middle, Long };

HandTimeBand HandTimeBandOf(qint32 distance, int event);
// The condition on RESULT's DISTANCE and EVENT that holds for the rows of BAND with a distance
// (above 0), for the bulk rewrite of their sort keys.
QString HandTimeBandCondition(HandTimeBand band);

// The offset in hundredths of a second for a hand time of EVENT over DISTANCE: the Mile Run
// (event 3) and distances above 400 gOptFATOver400, 300 to 400 gOptFATOver200, below 300
// gOptFATUnder200 (the first band ends below 300, whatever the option's name says).
qint32 HandTimeOffset(qint32 distance, int event);

// SCORE with the offset of its band, held within a Long.
qint32 HandTimeAdjusted(qint32 score, qint32 distance, int event);

} // namespace ks
