#pragma once
// "Meet Win/Loss Report": the meets whose team finish and number of teams were recorded, for the
// whole team, the men or the women, narrowed by start dates, meet type, kind and venue, copied
// into the report copy of MEET and printed by TFMeetWinLoss.rpt. Shown modally; it stays open
// after a report so the choices can be changed and the report made again.
#include "platform/ui/FormBase.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace ks {

namespace ui {
class DateCombo;
class MultiColumnCombo;
class OptionArray;
class Panel3D;
} // namespace ui

class frmRptWinLoss : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRptWinLoss(QWidget* owner = nullptr);

    // Shows a new instance modally over OWNER and releases it.
    static void Show(QWidget* owner);

    QGroupBox* SSFrame1 = nullptr;
    QCheckBox* chkSince = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    QCheckBox* chkUntil = nullptr;
    ui::DateCombo* SSDateUntil = nullptr;
    QGroupBox* SSFrame2 = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    ui::MultiColumnCombo* CScboMeetKind = nullptr;
    ui::OptionArray* optInOut = nullptr;
    QGroupBox* SSFOptions = nullptr;
    ui::OptionArray* optMenWomen = nullptr;
    QGroupBox* SSFSortBy = nullptr;
    ui::OptionArray* optSort = nullptr;
    ui::Panel3D* SSPProgress = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void cmdOk_Click();
    void chkSince_Click();
    void chkUntil_Click();

protected:
    void LoadFormStrings() override;

private:
    void buildControls();
    void MeetReport(int sortIndex);
};

} // namespace ks
