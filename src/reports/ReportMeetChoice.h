#pragma once
// The meet drop-down of the report forms that work on one meet: every meet, newest first, the
// current meet chosen when it is listed, else the newest made current.
class QComboBox;
class QWidget;

namespace ks {

// Fills FORM's cboMeets (MEETS) and answers whether the database has meets.
bool LoadReportMeets(QWidget* form, QComboBox* meets);

// A form with no meet to report says so and closes.
void CloseWithoutMeets(QWidget* form);

} // namespace ks
