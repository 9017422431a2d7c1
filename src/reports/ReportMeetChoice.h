#pragma once
// The meet drop-down of the report forms that work on one meet: every meet, newest first, the
// current meet chosen when it is listed, else the newest made current.
#include <QtGlobal>

class QComboBox;
class QWidget;

namespace ks {

// Fills FORM's cboMeets (MEETS) and answers whether the database has meets.
bool LoadReportMeets(QWidget* form, QComboBox* meets);

// The meet the drop-down shows at ROW, 0 for none.
qint32 ReportMeetAt(int row);

// The drop-down's row of MEET, -1 when it is not listed.
int ReportMeetRow(qint32 meet);

// A form with no meet to report says so and closes.
void CloseWithoutMeets(QWidget* form);

} // namespace ks
