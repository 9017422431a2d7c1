#pragma once
// "Add Event Order Record": appends event and distance pairs to the report event order with the
// next order number; a pair the order holds already is refused. Opened from the event order form,
// whose grid it refreshes after each row.
#include "platform/ui/FormBase.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class OptionArray;
}

class frmReportOrder;

class frmOrderAdd : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmOrderAdd(frmReportOrder& order);

    ui::OptionArray* SSOptEvent = nullptr;
    ui::OptionArray* optDist = nullptr;
    ui::OptionArray* SSOI_R = nullptr; // not offered here: the relays have no place in the order
    QLineEdit* txtDist = nullptr;
    QLabel* lblEvent = nullptr;
    std::array<QPushButton*, 2> cmdSave{};

    int EventCode = -1;
    qint32 EventDistance = 0;
    int NextOrder = 1;

public slots:
    void SSOptEvent_Click(int index);
    void optDist_Click(int index);
    void txtDist_Change();
    void cmdSave_Click(int index);

protected:
    void LoadFormStrings() override;

private:
    void GetHighestEv();
    bool EventOK();
    void ClearForm();
    void ShowEvent();
    qint32 distanceFromBox() const;

    frmReportOrder& order_;
    QString eventCaption_;
    QString distanceText_;
};

} // namespace ks
