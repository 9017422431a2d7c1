#pragma once
// "MultiEvent Report with Sub-Events": every combined-event total that passes the filters, each
// followed by its components, listed by event and score or by athlete name.
#include "core/EventKinds.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "reports/MultiEventQuery.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace ks {

namespace ui {
class DateCombo;
class IndexTabs;
class MultiColumnCombo;
class OptionArray;
} // namespace ui

class frmRptMultiEvent : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRptMultiEvent(QWidget* parent = nullptr);
    ~frmRptMultiEvent() override;

    QGroupBox* SSFSortBy = nullptr;
    ui::OptionArray* optSort = nullptr; // 0 name, 1 name (1 per page), 2 event
    QGroupBox* ssFInclude = nullptr;
    QCheckBox* chkWindReading = nullptr;
    QCheckBox* chkBirthdate = nullptr;
    QCheckBox* chkShowRegistration = nullptr;
    QGroupBox* SSFrame4 = nullptr;
    QCheckBox* chkSince = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    QCheckBox* chkUntil = nullptr;
    ui::DateCombo* SSDateUntil = nullptr;
    QCheckBox* chkChronological = nullptr;
    QGroupBox* SSFStrokeDist = nullptr;
    QComboBox* ComboArray4 = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    QLabel* lblTopN = nullptr;
    QSpinBox* CSSpinTopN = nullptr;
    QComboBox* cboMeets = nullptr;
    QGroupBox* SSFrameTeam = nullptr;
    ui::IndexTabs* vsIndexTabAth = nullptr;
    ui::OptionArray* SSOSex = nullptr;      // 0 male, 1 female, 3 all
    ui::OptionArray* SSOAgeGroup = nullptr; // 0 open, 1 age groups, 2 age divisions
    QLabel* lblDivision = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;
    ui::MultiColumnCombo* CSCboTeam0 = nullptr;
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    QCheckBox* chkInactive = nullptr;
    QGroupBox* SSFInOut = nullptr;
    ui::OptionArray* optInOut = nullptr; // 0 outdoors, 1 indoors, 2 both
    std::array<QPushButton*, 2> SSCPrint{};

    // The sex condition of the chosen option, for the query's athlete filter.
    QString GetSexFilter() const;
    // Ranks and reads the report's rows; true when there is one.
    bool GetTopTimes();
    void PrintTTReport();
    // The form's choices as the query reads them.
    MultiEventChoices choices() const;

    bool divisionIsBracket() const { return divisionIsBracket_; }
    const QString& ageGrouping() const { return ageGrouping_; }

public slots:
    void SSCPrint_Click(int index);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildFilters(class QGridLayout* grid);
    void buildAthleteFilters(class QGridLayout* grid);
    void Form_Load();
    void cboMeets_Click();
    void SSOAgeGroup_Click(int index);
    void optSort_Click(int index);
    void optInOut_Click(int index);
    void chkDates_Click();
    void CSCboTeam_Change();
    void PrintMultiWithSubEvents();

    bool isLoading = false;
    bool loaded_ = false;
    bool unloaded_ = false;
    int savedTopN = 1;
    QString ageGrouping_ = QStringLiteral("O");
    QString venue;
    int eventCodeOffset = kLastRelayEvent;
    bool divisionIsBracket_ = false;
    db::Recordset rsTopMarks;
};

} // namespace ks
