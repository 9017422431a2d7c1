#pragma once
// "Multiple Meet Selection": the meets, newest first, under a meet-type filter, any number of
// them ticked for one meet results report; the choice is handed back in gMultiMeets.
#include "platform/ui/FormBase.h"
#include "reportkit/MultiMeetChoice.h"

#include <QtGlobal>
#include <vector>

class QListWidget;
class QPushButton;
class QLabel;

namespace ks {

namespace ui {
class MultiColumnCombo;
class Panel3D;
} // namespace ui

class frmMultiMeets : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmMultiMeets(QWidget* parent = nullptr);

    QListWidget* lstMeets = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    QPushButton* cmdConvert = nullptr;
    QPushButton* cmdExit = nullptr;
    ui::Panel3D* SSPanelInfo = nullptr;
    QLabel* Label1 = nullptr;

    // Read by the meet report form once the chooser has closed: meets were chosen.
    bool HasMulti = false;

    void GetMeets();
    void ShowInfo();
    // The meet key behind list item ROW.
    qint32 meetOf(int row) const { return row >= 0 && row < int(keys_.size()) ? keys_[size_t(row)] : 0; }

public slots:
    void cmdConvert_Click();
    void cmdExit_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;

private:
    std::vector<qint32> keys_;
};

} // namespace ks
