#pragma once
// SORT_ID, the key a stored result sorts by (ascending puts the better mark first).
#include <QString>
#include <QtGlobal>

namespace ks {

// Combined events: codes 23 to 30 and 32 (31, the Super Weight, is a field event).
bool IsCombinedEvent(int event);

// The sort key of SCORE: field events (no distance) the mark in negative millimetres
// (MarkInUnit to "M"), combined events minus the points, hand times (TIMING "H", score not 0)
// the score plus the offset of their band, every other time the score.
qint32 ResultSortKey(qint32 score, int event, qint32 distance, const QString& unit, const QString& timing);

} // namespace ks
