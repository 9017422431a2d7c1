#pragma once
// "Team Report": the team list with addresses, phones, athlete counts and, if chosen, each
// team's coaches (TFTeams.rpt), or, with forLabels set, one mailing label per team. Shown
// modally; it stays open after a run so the choices can be changed and the report made again.
#include "platform/ui/FormBase.h"

#include <QString>
#include <QtGlobal>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace db {
class Recordset;
}

namespace ui {
class MultiColumnCombo;
class OptionArray;
} // namespace ui

class frmRptTeams : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool forLabels MEMBER forLabels)
public:
    explicit frmRptTeams(QWidget* owner = nullptr);

    // Shows a new instance (the team report, not labels) modally over OWNER and releases it.
    static void Show(QWidget* owner);

    bool forLabels = false; // set by the opener before the dialog is shown

    QGroupBox* SSFFilters = nullptr;
    ui::MultiColumnCombo* CSCboTeam = nullptr; // CSCboTeam(0)
    ui::MultiColumnCombo* CSCboType = nullptr;
    QLabel* lblMailType = nullptr; // lblTeam(0)
    QLineEdit* txtMailType = nullptr;
    QGroupBox* SSFOptions = nullptr;
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkCoaches = nullptr;
    QCheckBox* chkCert = nullptr;
    QGroupBox* ssfLabels = nullptr;
    ui::OptionArray* SSOLabels = nullptr; // 0 2x10, 1 3x10, 3 1x, 5 A4 2x8, 6 A4 3x11
    QGroupBox* SSFSortBy = nullptr;
    ui::OptionArray* optSort = nullptr; // 0 team name, 1 team code
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void cmdOk_Click();
    void CSCboTeam_Click();
    void CSCboType_Click();
    void chkCoaches_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    void applyMode();
    // The whole run: SORT 0 by name, 1 by code, anything else in the team database's order.
    void TeamReport(int sort);
    void AddCoachesToReport(db::Recordset& copy, qint32 team);
    QString GetLabelReportName() const;

    bool shown_ = false;
};

} // namespace ks
