#pragma once
// The meet report dialogs the meet browser opens, not in the program yet: one function their own
// code sets when it lands; while it is empty their commands stay disabled. They read the meet
// from gCurrentMeet, which the caller sets before calling.
#include <functional>

class QWidget;

namespace ks {

// The meet report dialogs of the browser's Print menu, modal: REPORT is the menu row, 0 Meet
// Reports, 1 Eligibility, 2 Entry, 3 Entry Spread Sheet, 4 Entry Fee, 6 Generic Entry, 7 Score
// Sheets, 9 Results, 10 Win/Loss, 11 Meets Attended.
extern std::function<void(QWidget* owner, int report)> SeamShowRptMeet;

} // namespace ks
