#pragma once
// "Meet Reports": the list of the team database's meets (names, dates, venue, location, charges,
// entry limits, type and kind, optionally the remarks) under a start-date range, a meet type, a
// meet kind and indoors or outdoors, ordered by name or by start date either way.
#include "platform/ui/FormBase.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace ks {

namespace ui {
class DateCombo;
class MultiColumnCombo;
class OptionArray;
class Panel3D;
} // namespace ui

class frmRptMeets : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRptMeets(QWidget* parent = nullptr);

    // Shows the form modally over OWNER (the meet browser's Print row and tool).
    static void Show(QWidget* owner);

    QCheckBox* chkSince = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    QCheckBox* chkUntil = nullptr;
    ui::DateCombo* SSDateUntil = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    ui::MultiColumnCombo* CScboMeetKind = nullptr;
    ui::OptionArray* optInOut = nullptr; // 0 all, 1 outdoors, 2 indoors
    ui::OptionArray* optSort = nullptr;  // 0 name, 1 start date descending, 2 start date ascending
    QCheckBox* chkRemarks = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    ui::Panel3D* SSPProgress = nullptr;

    // Lists the meets the filters choose in the order SORT (as optSort) and shows the report.
    void MeetReport(int sort);

public slots:
    void cmdOk_Click();

protected:
    void LoadFormStrings() override;
};

} // namespace ks
