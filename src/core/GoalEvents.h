#pragma once
// The result events of a hidden goal meet: the goals form lists them as its rows, so a goal meet
// without individual events is given the standard ones for both sexes.
#include <QtGlobal>

namespace ks {

// Gives MEET the indoor (INDOORS) or outdoor standard individual events, men's and women's of
// each in turn (MTEV 1, 2, 3 ...), unless it has an individual result event already. False when
// the error handler's answer was to leave; rows added before that stay.
bool LoadMeetEventsForGoals(qint32 meet, bool indoors);

} // namespace ks
