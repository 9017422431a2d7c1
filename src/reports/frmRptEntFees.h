#pragma once
// "Meet Entry Fee Report": what each athlete of a meet owes for the entries, one line an athlete
// or one an entry (a relay runner pays a quarter of the relay event's fee), beside the meet's
// own charges and the number of relay teams entered.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "reportkit/ReportFormBinding.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace ks {

namespace ui {
class MultiColumnCombo;
class OptionArray;
} // namespace ui

class frmRptEntFees : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool fromCustom MEMBER fromCustom)
public:
    explicit frmRptEntFees(QWidget* parent = nullptr);

    // Shows the form modally over OWNER (the meet browser's Print row and the reports menu).
    static void Show(QWidget* owner);

    bool fromCustom = false; // opened from a memorized report: its settings, not the favourite

    QComboBox* cboMeets = nullptr;
    ui::MultiColumnCombo* CSCboTeam0 = nullptr;
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    ui::OptionArray* SSOSex = nullptr; // 0 all, 1 male, 2 female
    QCheckBox* chkDetails = nullptr;
    QCheckBox* chkOnePerPage = nullptr;
    std::array<QPushButton*, 2> SSCPrint{};
    QPushButton* cmdSaveRpt = nullptr;
    QLabel* SSPWait = nullptr;

    bool GetEntries();
    bool LoadReportTableEntryFees();

public slots:
    void SSCPrint_Click(int index);
    void cmdSaveRpt_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void CSCboTeam_Change();
    ReportFormControls controls() const;
    void EntryFeeReport();

    bool isLoading = false;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool meetsAvailable = false;
    db::Recordset rsEntries;
};

} // namespace ks
