#include "meets/MeetSeams.h"

namespace ks {

std::function<void(QWidget*)> SeamShowEntry;
std::function<void(QWidget*)> SeamShowEntNa;
std::function<void(QWidget*, int)> SeamShowRptMeet;

} // namespace ks
