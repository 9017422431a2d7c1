/*
 * Defines the shared list of chosen meets, initially just entry 0.
 */
#include "reportkit/MultiMeetChoice.h"

namespace ks {

std::vector<qint32> gMultiMeets(1, 0);

} // namespace ks
