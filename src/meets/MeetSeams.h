#pragma once
// The meet report windows of the meet browser's Print menu: one opener per menu row. Those not in
// the program yet are seams, which that report's own code sets when it lands; a row (and tool 4
// for row 0) stays disabled while its opener is empty. Each shows itself modally over OWNER and
// reads the meet from gCurrentMeet, which the browser sets to its current row before calling.
#include <functional>

class QWidget;

namespace ks {

using MeetReportOpener = std::function<void(QWidget* owner)>;

// The opener of Print row ROW; nullptr for the separators 5 and 8 and for rows outside 0 to 11.
MeetReportOpener* MeetPrintOpener(int row);

} // namespace ks
