#pragma once
// SORT_ID, the key a stored result sorts by (ascending puts the better mark first).
#include "core/EventKinds.h"

#include <QString>
#include <QtGlobal>

namespace ks {

// The sort key of SCORE: field events (no distance) the mark in negative millimetres
// (MarkInUnit to "M"), combined events minus the points, hand times (TIMING "H", score not 0)
// the score plus the offset of their band, every other time the score.
qint32 ResultSortKey(qint32 score, int event, qint32 distance, const QString& unit, const QString& timing);

} // namespace ks
