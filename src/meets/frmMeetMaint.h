#pragma once
// "Meet Maintenance": adds a meet or edits the current one (name, kind, type, age grouping,
// venue, dates, maximum entries, fees, finishing places). Adding stays open for the next meet;
// the fee buttons set the fee of every entry event of the meet at once.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class DateCombo;
class MultiColumnCombo;
class CurrencyEdit;
} // namespace ui

class frmMeetMaint : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool ForEdit MEMBER ForEdit)
public:
    frmMeetMaint(bool forEdit, QWidget* parent = nullptr);
    ~frmMeetMaint() override;

    bool ForEdit = false;

    QLineEdit* txtName = nullptr;
    ui::MultiColumnCombo* CSCboMeetKind = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    QComboBox* cboMeetAge = nullptr;
    ui::OptionArray* OptInOut = nullptr;
    QCheckBox* chkEnforce = nullptr;
    QLineEdit* txtLocation = nullptr;
    QLineEdit* txtRemarks = nullptr;
    std::array<ui::DateCombo*, 5> SSDateCbo{}; // start, end, age-up, since, deadline
    QCheckBox* SSChkSince = nullptr;
    ui::ControlArray<QLineEdit> txtMaxEntries;    // 0 running, 1 field, 3 combined
    std::array<ui::CurrencyEdit*, 4> MaskEdFee{}; // individual, relay, athlete surcharge, team surcharge
    std::array<QPushButton*, 2> cmdUpdateFee{};
    std::array<QLineEdit*, 4> txtFinish{};
    std::array<QPushButton*, 2> SSComSave{};

    bool SaveMeet();
    void LoadFields();
    void ClearForm();

public slots:
    void SSComSave_Click(int index);
    void cmdUpdateFee_Click(int index);
    void SSChkSince_Click();
    void SSDateCbo_LostFocus(int index);
    void txtMaxEntries_Change(int index);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    db::Recordset meets_;
    bool closeAtActivation_ = false;
    bool clearingMaxima_ = false;
};

} // namespace ks
