#pragma once
// "Report Preferences": the report header lines, how athlete names are written on reports, their
// letter case, the label of the open age group and whether event 1 is the Dash or the Sprint.
// OK writes the options row and then the settings the reports read.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class IndexTabs;
}

class frmReptPref : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmReptPref(QWidget* parent = nullptr);
    ~frmReptPref() override;

    ui::IndexTabs* vsIndexTab2 = nullptr;
    QCheckBox* chkLastFirst = nullptr;
    QCheckBox* chkShowMI = nullptr;
    QCheckBox* chkFILast = nullptr;
    QCheckBox* chkFirstLI = nullptr;
    QCheckBox* chkShowPref = nullptr;
    std::array<QLineEdit*, 2> txtRptHead{};
    ui::OptionArray* SSOKey = nullptr;
    ui::OptionArray* optOpenSenior = nullptr;
    ui::OptionArray* optDash = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    void LoadFields();
    bool SaveOptions();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();
    void chkFILast_Click();
    void chkFirstLI_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;

private:
    db::Recordset options_;
};

} // namespace ks
