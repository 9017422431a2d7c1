#pragma once
// "Registration Report": on its first tab the yearly team registration counts of one team
// registration type (TFRegistration.RPT), on its second the athletes registered between two dates,
// of one athlete registration type or all (TFAthRegistration.rpt). It stays open after a report.
#include "platform/ui/FormBase.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

class QLineEdit;
class QShowEvent;

namespace ks {

namespace ui {
class DateCombo;
class IndexTabs;
class MultiColumnCombo;
class Panel3D;
} // namespace ui

// The registration names of one athlete as the report holds them: the first in REG2, each further
// one appended to REG2 with ", " while it fits 17 characters, else in the first empty prompt field;
// the rest are dropped.
struct RegistrationNames {
    QString reg2, prompt1, prompt2;
};
RegistrationNames PackRegistrationNames(const QStringList& names);

// The year before the two-digit YEAR: "10" gives "09", "01" "00" and "00" "99".
QString PreviousRegistrationYear(const QString& year);

class frmRptRegistration : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRptRegistration(QWidget* owner = nullptr);

    ui::IndexTabs* vsIndexTabAth = nullptr;
    QLineEdit* txtYear = nullptr;
    ui::MultiColumnCombo* cboTeamReg = nullptr;
    ui::MultiColumnCombo* cboRegType = nullptr;
    std::array<ui::DateCombo*, 2> DateReg{};
    ui::Panel3D* SSPImp = nullptr;

public slots:
    void cmdOk_Click(int index);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    bool LoadTRegTypeCombo();
    void LoadRegistrationTypesCombo();
    void RegistrationReport();
    void RegistrationReportByDate();
    QString OptionText(bool withYears, const QString& previous) const;

    QString ReportYear;
    QHash<QString, QString> regNames_; // ATH_REG letter -> AREG_NAME
    bool loaded_ = false;
};

} // namespace ks
