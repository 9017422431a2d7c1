/*
 * Holds the controls of one options dialog as public members, next to the state that a report run
 * works with. The build methods create the controls, connectControls and connectOptions tie their
 * signals to the slots, and the slots keep dependent controls in step and copy choices into the
 * global report settings. While isLoading is true many slots return early, so filling the controls
 * does not overwrite those settings. The control pointers start as null and the slots use them
 * unchecked, so building has to come before connecting.
 */
#pragma once
// "Top Marks Report": the options of the top-marks report (filters, what each line shows, the
// sort and the layout) and "Create Report". The caller sets forRecords, forSpreadSheet and
// fromCustom, shows the form modally and releases it.
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"
#include "reportkit/ReportFormBinding.h"
#include "reportkit/ReportSettings.h"
#include "reports/TopMarksOptions.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ks {

namespace ui {
class DateCombo;
class IndexTabs;
class MultiColumnCombo;
class Panel3D;
} // namespace ui

// The MEMBER properties let a caller set the three flags by name through setProperty. Such a write
// runs no code of the form, so controls that depend on a flag do not follow until a handler reads
// it again.
class frmRptTopTimes : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool forRecords MEMBER forRecords)
    Q_PROPERTY(bool forSpreadSheet MEMBER forSpreadSheet)
    Q_PROPERTY(bool fromCustom MEMBER fromCustom)
public:
    explicit frmRptTopTimes(QWidget* owner = nullptr);
    ~frmRptTopTimes() override;

    // When set, picking a single meet drops the count to 5 instead of 0, and the label of the
    // count speaks of marks per athlete or per team.
    bool forRecords = false;
    bool forSpreadSheet = false;
    bool fromCustom = false;

    // Form state the run reads and writes (ReportFile, ByEvent, OnePerPage, CancelPrint ... in
    // the print flow's words).
    bool isLoading = false;
    // The count put aside when a single meet takes over, and put back on the return to all meets.
    // See cboMeets_Click.
    int savedTopN = 1;
    // "O" for open, "A" for age groups, "D" for age divisions, matching options 0, 1 and 2 of
    // SSOAgeGroup.
    QString ageGrouping = QStringLiteral("O");
    // "O" for outdoors, "I" for indoors, and empty when both count.
    QString venue;
    bool cancelRequested = false;
    TopMarksRun run;

    // The choices of the controls as the run takes them.
    TopMarksOptions options() const;
    // The controls the shared report services read.
    ReportFormControls controls() const;
    // The position of this form among the open forms of its name.
    int GetMyFormIndex() const;
    void EnableMultiColumn(bool enabled);

    // Controls, by their names.
    QComboBox* cboMeets = nullptr;
    // Index 0 is "Create Report" and 1 is "Cancel"; SSCPrint_Click gets the same index.
    std::array<QPushButton*, 2> SSCPrint{};
    QPushButton* cmdSaveRpt = nullptr;
    ui::Panel3D* SSPWait = nullptr;
    QPushButton* cmdCancelPrint2 = nullptr; // cmdCancelPrint(2), on SSPWait
    ui::Panel3D* SSPInfo = nullptr;
    QGroupBox* SSFrameTeam = nullptr;
    ui::MultiColumnCombo* CSCboTeam0 = nullptr;
    // Group, subgroup and school year, in that order; CSCboGroup_Change picks the setting by this
    // index.
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    ui::MultiColumnCombo* cboRegion = nullptr;
    QCheckBox* chkInactive = nullptr;
    ui::IndexTabs* vsIndexTabAth = nullptr;
    // The indexes are not positions here: "All" comes first but has index 3.
    ui::OptionArray* SSOSex = nullptr;
    ui::OptionArray* SSOAgeGroup = nullptr;
    // Low age at 0 and high age at 1, shown while ageGrouping is "A".
    std::array<QLineEdit*, 2> txtAge{};
    std::array<QLabel*, 2> lblAge{};
    QLabel* lblDivision = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;
    ui::IndexTabs* vsIndexTab1 = nullptr;
    ui::MultiColumnCombo* CScboMeetKind = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    // Runs from 0 to 999, where 0 asks for all times.
    QSpinBox* CSSpinTopN = nullptr;
    QLabel* lblTopN = nullptr;
    QGroupBox* SSFEvent = nullptr;
    ui::OptionArray* SSOI_R = nullptr;
    QCheckBox* chkNoRunners = nullptr;
    QCheckBox* chkRelayLegs = nullptr;
    QCheckBox* chkOnlyRelayLegs = nullptr;
    QCheckBox* chkStandards = nullptr;
    ui::MultiColumnCombo* cboStandards = nullptr;
    QCheckBox* chkRecords = nullptr;
    ui::MultiColumnCombo* cboRecords = nullptr;
    QCheckBox* chkUpdateRecords = nullptr;
    QCheckBox* chkAllRecords = nullptr;
    QCheckBox* chkTies = nullptr;
    QCheckBox* chkHeaders = nullptr;
    ui::OptionArray* optWind = nullptr;
    QCheckBox* chkWindReading = nullptr;
    QGroupBox* SSFStrokeDist = nullptr;
    QComboBox* ComboArray4 = nullptr;
    QLineEdit* txtDist = nullptr;
    ui::OptionArray* optGreater = nullptr;
    QCheckBox* chkNotes = nullptr;
    QGroupBox* SSFSplits = nullptr;
    ui::OptionArray* SSOSplits = nullptr;
    QGroupBox* SSFSortBy = nullptr;
    ui::OptionArray* optSort = nullptr;
    QGroupBox* SSFrame1 = nullptr;
    ui::OptionArray* optInOut = nullptr;
    QGroupBox* SSFrame2 = nullptr;
    ui::OptionArray* optEvents = nullptr;
    QGroupBox* SSFLayout = nullptr;
    ui::OptionArray* optCol = nullptr;
    QGroupBox* ssFInclude = nullptr;
    QCheckBox* chkGoals = nullptr;
    QCheckBox* chkPoints = nullptr;
    QCheckBox* chkBirthdate = nullptr;
    QCheckBox* chkShowRegistration = nullptr;
    QCheckBox* chkCompNo = nullptr;
    QGroupBox* SSFEventOrder = nullptr;
    ui::OptionArray* optOrder = nullptr;
    QGroupBox* SSFSpreadSheet = nullptr;
    ui::OptionArray* optSortSS = nullptr;
    ui::IndexTabs* vsIndexTabDates = nullptr;
    QCheckBox* chkSince = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    QCheckBox* chkUntil = nullptr;
    ui::DateCombo* SSDateUntil = nullptr;
    QCheckBox* chkChronological = nullptr;
    QGroupBox* SSFImprove = nullptr;
    ui::OptionArray* optImprove = nullptr;
    ui::OptionArray* optBaseLine = nullptr;
    QCheckBox* chkPercent = nullptr;

public slots:
    void SSCPrint_Click(int index);
    void cmdCancelPrint_Click();
    void cmdSaveRpt_Click();
    void cboMeets_Click();
    void CScboMeetKind_Change();
    void CSCboMeetType_Change();
    void CSCboTeam_Change();
    void CSCboGroup_Change(int index);
    void cboDivision_Change();
    void ComboArray_Click();
    void cboStandards_Change();
    void cboRecords_Change();
    void CSSpinTopN_Change();
    void chkStandards_Click();
    void chkRecords_Click();
    void chkHeaders_Click();
    void chkAllRecords_Click();
    void chkRelayLegs_Click();
    void chkOnlyRelayLegs_Click();
    void chkSince_Click();
    void chkUntil_Click();
    void chkChronological_Click();
    void chkWindReading_Click();
    void optCol_Click(int index);
    void optImprove_Click(int index);
    void optInOut_Click(int index);
    void optOrder_Click(int index);
    void optSort_Click(int index);
    void SSOAgeGroup_Click(int index);
    void SSOI_R_Click(int index);
    void SSOSex_Click(int index);
    void SSOSplits_Click(int index);
    void SSDateSince_Change();
    void SSDateUntil_Change();
    void txtDist_LostFocus();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Creates every control the connect methods and handlers dereference, so it must run before
    // them, and once.
    void buildControls();
    void buildAthleteFilters(class QGridLayout* grid);
    void buildOptionTabs(class QGridLayout* grid);
    void buildEventFrames(class QGridLayout* grid);
    void buildLayoutFrames(class QGridLayout* grid);
    void buildDates(class QGridLayout* grid);
    void buildButtons(class QVBoxLayout* outer);
    void connectControls();
    void connectOptions();
    void Form_Load();
    void fillLists();
    void applyVariant();
    // KEPT: the settings the form was opened with, which a memorized run brings back.
    void applySettings(const ReportSettings& kept);
    // Derives the state of chkPoints from the meet, the individual or relay choice and the column
    // layout; call it after changing one of these.
    void enablePoints();
    // Goes through the spin box, so a changed value also reaches the settings by way of
    // CSSpinTopN_Change.
    void setTopN(int value);

    bool loaded_ = false;
    bool unloaded_ = false;
};

} // namespace ks
