#pragma once
// "Coach Maintenance": adds a coach to the coaches window's team or edits its current coach. A
// team has at most one primary head coach for women and men, one for women only and one for men
// only; a second one of a group is refused.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

class frmCoaches;

class frmCoachMt : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool ForEdit MEMBER ForEdit)
public:
    // COACHES: the window whose team the coach belongs to and whose current coach is edited.
    frmCoachMt(frmCoaches* coaches, bool forEdit, QWidget* parent = nullptr);

    bool ForEdit = false;

    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtCellPhone = nullptr;
    QLineEdit* txtEmail = nullptr;
    QCheckBox* chkExport = nullptr;
    std::array<QLineEdit*, 4> txtCert{};
    QLabel* lblTeam = nullptr;
    ui::OptionArray* optHeadCoach = nullptr; // 0 women and men, 1 women, 2 men, 3 not primary
    ui::OptionArray* optGender = nullptr;    // 0 women and men, 1 women, 2 men
    std::array<QPushButton*, 2> SSComSave{}; // 0 OK, 1 Cancel

    void LoadFields();
    bool SaveCoachInfo();
    // Set when there is nothing to edit: the dialog closes as it is shown.
    bool closesOnActivation() const { return closeOnActivate_; }

public slots:
    void SSComSave_Click(int index);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;

private:
    frmCoaches* coaches_;
    db::Recordset table_;
    bool closeOnActivate_ = false;
};

} // namespace ks
