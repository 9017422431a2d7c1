#include "meets/MeetSeams.h"

namespace ks {

std::function<void(QWidget*, int)> SeamShowRptMeet;

} // namespace ks
