#pragma once
// The windows the meet browser opens that are not in the program yet. Each is one function the
// window's own code sets when it lands; while one is empty its commands stay disabled. Each
// window reads the meet it works on from gCurrentMeet, which the caller sets before calling.
#include <functional>

class QWidget;

namespace ks {

// The Entry Browser (frmEntry), modeless; also called to bring an open one up to date when the
// meet browser's row moves while the windows are tiled.
extern std::function<void(QWidget* owner)> SeamShowEntry;
// Entries by Name (frmEntNa), modeless.
extern std::function<void(QWidget* owner)> SeamShowEntNa;
// The meet report dialogs of the browser's Print menu, modal: REPORT is the menu row, 0 Meet
// Reports, 1 Eligibility, 2 Entry, 3 Entry Spread Sheet, 4 Entry Fee, 6 Generic Entry, 7 Score
// Sheets, 9 Results, 10 Win/Loss, 11 Meets Attended.
extern std::function<void(QWidget* owner, int report)> SeamShowRptMeet;

} // namespace ks
