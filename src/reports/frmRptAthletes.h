#pragma once
// "Athlete Reports": every athlete report of the team database from one dialog: rosters (also of
// one month's birthdays), attendance forms, custom layouts, e-mail, contact, phone, medical,
// custom-field, mailing and recruiting lists, mailing labels and the registration form, for the
// athletes the shared filters choose, in the chosen order. The dialog stays open after a report.
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"
#include "reportkit/ReportFormBinding.h"

#include <QDate>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

namespace ui {
class DateCombo;
class IndexTabs;
class MultiColumnCombo;
class Panel3D;
} // namespace ui

// The report option text of an athlete report (RPTWINKS SortBy): capitals and one team, then "R"
// for a roster without competitor numbers while registration numbers are in use, the weekday of
// the 1st (1 Sunday) and the number of days of a monthly form's month, then "Z" for labels in
// postal order, else "9" (monthly) or "2" for two rows of boxes.
struct AthleteOptionCodeInputs {
    bool capitals = false;
    bool oneTeam = false;
    bool roster = false;
    bool registrationInUse = false;
    bool competitorNumbers = false;
    bool monthly = false;
    QDate firstOfMonth = {};
    bool labelsTab = false;
    bool postalOrder = false;
    bool twoRows = false;
};
QString AthleteOptionCode(const AthleteOptionCodeInputs& in);

class frmRptAthletes : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool forLabels MEMBER forLabels)
public:
    explicit frmRptAthletes(QWidget* parent = nullptr);

    enum class Kind { Roster, Attendance, CustomLayout, AthleteList, Recruiting, Labels, RegistrationForm };
    enum Tab { RostersTab, AttendanceTab, CustomTab, ListsTab, LabelsTab, RegistrationTab };

    bool forLabels = false; // opens on the labels tab; set to the labels tab's being current by each run

    // The filter area.
    ui::MultiColumnCombo* CSCboTeam = nullptr; // CSCboTeam(0)
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    QCheckBox* chkCompNumber = nullptr;
    std::array<QLineEdit*, 2> txtAge{};
    std::array<QLabel*, 3> lblAge{};
    ui::MultiColumnCombo* cboDivision = nullptr;
    QLabel* lblDivision = nullptr;
    ui::OptionArray* SSOSex = nullptr;  // 0 male, 1 female, 2 both
    ui::OptionArray* optSort = nullptr; // 0 name, 1 team, 2 age descending, 3 age ascending, 4 group
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkInactiveOnly = nullptr;
    std::array<QPushButton*, 2> SSCPrint{};
    ui::Panel3D* SSStatus = nullptr;
    ui::IndexTabs* vsTab = nullptr;

    // The tabs.
    QComboBox* cboMonth = nullptr;
    ui::OptionArray* SSOOrient = nullptr; // 0 weekly, 1 bi-weekly, 2 monthly
    ui::DateCombo* SSDateMonth = nullptr;
    QCheckBox* chkBlankPage = nullptr;
    QCheckBox* chkTwoRows = nullptr;
    QCheckBox* chkIncPhone = nullptr;
    ui::MultiColumnCombo* cboLayout = nullptr;
    QCheckBox* chkReg = nullptr;
    ui::MultiColumnCombo* cboRegType = nullptr;
    ui::OptionArray* SSOReport = nullptr; // 0 e-mail, 1 contact, 2 phone, 5 recruiting, 6 medical, 7 custom, 8 mailing
    ui::OptionArray* SSOLabels = nullptr; // 0 2x10, 1 3x10, 3 1x, 5 A4 2x8, 6 A4 3x11
    QCheckBox* chkUseAthletesName = nullptr;
    QCheckBox* chkNoDups = nullptr;
    QCheckBox* chkZIPCode = nullptr;
    QLabel* lblStatus = nullptr;
    QCheckBox* chkBlankAthInfo = nullptr;
    QLineEdit* txtOrgName = nullptr;
    std::array<QLineEdit*, 2> txtSignature{};
    QCheckBox* chkSignature = nullptr;

    // The filter controls as the shared report services read them.
    ReportFormControls controls() const;

public slots:
    void SSCPrint_Click(int index);
    void chkInactive_Click(bool checked);
    void chkInactiveOnly_Click(bool checked);
    void SSOOrient_Click(int index);
    void CSCboTeam_Change();

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildFilters(class QGridLayout* grid);
    void buildTabs();
    void loadForm();

    bool GetReportTitle();
    QString GetSortOrder() const;
    bool GetMonthToReport();
    void GetSignatureInfo();
    void SaveSignatureInfo();
    void LoadRegTypeCombo();
    int Division() const;

    // The builder.
    void AthleteReports();
    bool LoadForKind(const QString& orderBy, const QDate& firstOfMonth);
    bool LoadLabels(const QString& orderBy);
    bool LoadRegistrationForm(const QString& orderBy);
    void CustomLayoutRun();
    bool HasSomeAddresses();
    bool NoAthletes();

    QString ReportFile;
    QString ReportTitle;
    Kind ReportKind = Kind::Roster;
    bool IncludeMedical = false;
    bool IncludeCustom = false;
    QString NoAthletesText;
    bool shown_ = false;
};

} // namespace ks
