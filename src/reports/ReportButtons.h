#pragma once
// The button row of the report dialogs: "Create Report" (cmdOk) and "&Cancel" (cmdCancel) at
// the right under the dialog's controls.
class QBoxLayout;
class QPushButton;
class QWidget;

namespace ks {

void AddReportButtons(QWidget* form, QBoxLayout* outer, QPushButton*& ok, QPushButton*& cancel);

} // namespace ks
