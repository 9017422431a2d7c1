#pragma once
// "Meet Results": the options dialog behind the meet reports of one meet (or, for results,
// several): results, award and improvement labels, and the entry, eligibility and tag-label
// modes. The opener sets the mode members, shows it modally and releases it; the form arranges
// itself for the mode when it is first shown, and "Create Report" builds the report tables of
// the report database and runs the template.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "reports/MeetEntriesRelay.h"
#include "reports/MeetReportOptions.h"
#include "reportkit/ReportFormBinding.h"
#include "reportkit/ReportHeaderLines.h"

#include <QString>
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
class MultiColumnCombo;
class OptionArray;
class Panel3D;
} // namespace ui

class frmRptMeet;

class frmRptMeet : public ui::Dialog {
    Q_OBJECT
    Q_PROPERTY(bool forEligibility MEMBER forEligibility)
    Q_PROPERTY(bool forEntry MEMBER forEntry)
    Q_PROPERTY(bool forSpreadSheet MEMBER forSpreadSheet)
    Q_PROPERTY(bool forEntryFees MEMBER forEntryFees)
    Q_PROPERTY(bool forLabels MEMBER forLabels)
    Q_PROPERTY(bool forImprove MEMBER forImprove)
    Q_PROPERTY(bool fromCustom MEMBER fromCustom)
    Q_PROPERTY(QString LabelReportName MEMBER LabelReportName)
    Q_PROPERTY(bool forFileExport MEMBER forFileExport)
    Q_PROPERTY(bool HasMulti MEMBER HasMulti)
public:
    explicit frmRptMeet(QWidget* parent = nullptr);
    ~frmRptMeet() override;

    // The meet results mode for gCurrentMeet, modal over OWNER.
    static void ShowResults(QWidget* owner);
    // The form in its entries mode over gCurrentMeet, modal over OWNER.
    static void ShowEntries(QWidget* owner);
    // The same for a window that keeps its form and shows it again at the next opening.
    static void ShowKept(QWidget* owner);
    // The eligibility mode (SPREADSHEET: the entry spreadsheet) for gCurrentMeet, modal over OWNER.
    static void ShowEligibility(QWidget* owner, bool spreadsheet);

    // The mode members, set by the opener before the form is shown. The labels with entries are
    // also for eligibility, and the improvement labels are labels.
    bool forEligibility = false;
    bool forEntry = false;
    bool forSpreadSheet = false;
    bool forEntryFees = false;
    bool forLabels = false;
    bool forImprove = false;
    bool fromCustom = false;
    QString LabelReportName;
    bool forFileExport = false;
    bool HasMulti = false;

    // Template and title of the results and label modes; false (after "Report File Not Found.")
    // when the results template is missing.
    bool GetResultTitles();
    // "Create Report".
    void PrintMeetReports();
    // The header's date line.
    QString GetDateLine() const;
    // The options of the controls as the loaders read them.
    MeetReportOptions Options() const;
    // The form's controls as the shared report services see them.
    ReportFormControls Controls() const;

    void GetMeetDetails();
    void LoadAthletes();
    void LoadSortOptions();
    // "Create Report" of the entry reports.
    void PrintMeetEntries();
    // What the entries loaders read of the form.
    MeetEntriesLoad EntriesLoad() const;
    // The relay entries after the individual ones in RMEETI (NONE the text shown when neither
    // kind has entries); false when the run ends here.
    bool AppendRelayEntries(const RelayEntriesLoad& in, bool foundIndividual, const QString& none);
    // The header and the run of the entry report's template, or the HTML file of "Flat HTML".
    void FinishEntryReport();
    // "Flat HTML": the header row for the page, then the page of the loaded report tables.
    bool ExportHtml();
    // "Create Report" of the tag and competitor labels, and the three ways they are loaded; each
    // loader answers false when the run ends (after its message).
    void PrintEntryLabels();
    bool LoadLabelsByNumber(bool roster);
    bool LoadRosterLabels(const QString& order);
    bool LoadEntryLabels();
    // The division box with every division of the database, its chosen row kept.
    void ShowAllDivisions();
    // Template and title of the eligibility and spreadsheet modes; true.
    bool GetEligibleTitles();
    // "Create Report" of the eligibility report and grids and the entry spreadsheet.
    void PrintEligibility();

    // Members the dispatcher and the loaders share.
    QString ReportFile;
    QString ReportTitle;
    QString TitleSuffix;
    bool RelayMode = false;
    bool IgnoreEvents = false;
    bool CancelPrint = false;
    bool MeetsAvailable = false;
    bool UseSinceDate = false;
    bool ProofOfMark = false;
    bool TeamSelected = false;
    bool NewPagePerGroup = false;
    int EntryReportKind = 0;
    int LabelStock = -1;
    QString RestrictMeetType;
    MeetReportInfo MeetInfo;
    QDate MeetStart;
    QString MeetAgeGroups;
    QString MeetOutDoor;
    QString MeetKind;
    db::Recordset rsMeetResults;
    db::Recordset rsMeetEntries;

    // Controls, named as on the form.
    QComboBox* cboMeets = nullptr;
    QComboBox* cboSession = nullptr;
    QLabel* lblSession = nullptr;
    QGroupBox* SSFSortBy = nullptr;
    ui::OptionArray* optSort = nullptr;
    QGroupBox* SSFEvent = nullptr;
    ui::OptionArray* SSOI_R = nullptr;
    ui::OptionArray* SSOEvent = nullptr;
    QGroupBox* SSFStrokeDist = nullptr;
    QComboBox* ComboArray4 = nullptr;
    QLineEdit* txtDist = nullptr;
    QGroupBox* SSFrameTeam = nullptr;
    ui::MultiColumnCombo* CSCboTeam = nullptr;
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup = {};
    std::array<QLineEdit*, 2> txtAge = {};
    std::array<QLabel*, 2> lblAge = {};
    ui::OptionArray* SSOSex = nullptr;
    QCheckBox* chkBest = nullptr;
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkFirstSwims = nullptr;
    ui::OptionArray* optTag = nullptr;
    QCheckBox* chkNewPage = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;
    QLabel* lblDivision = nullptr;
    QCheckBox* chkTeamTotals = nullptr;
    QCheckBox* chkIncBirthDate = nullptr;
    QCheckBox* chkRegID = nullptr;
    QCheckBox* chkRelays = nullptr;
    QCheckBox* chkCompNo = nullptr;
    QGroupBox* SSFPrelim = nullptr;
    ui::OptionArray* SSOPrelim = nullptr;
    QGroupBox* SSFImprove = nullptr;
    QCheckBox* chkNoImprove = nullptr;
    QCheckBox* chkPercent = nullptr;
    QCheckBox* chkSince = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    QGroupBox* SSFSplits = nullptr;
    ui::OptionArray* SSOSplits = nullptr;
    QGroupBox* ssFStandards = nullptr;
    QCheckBox* chkStandards = nullptr;
    ui::MultiColumnCombo* cboStandards = nullptr;
    QGroupBox* ssfMeetType = nullptr;
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    QGroupBox* SSFOptions = nullptr;
    QCheckBox* chkNoTimes = nullptr;
    QCheckBox* chkOnlyEligible = nullptr;
    QCheckBox* chkLineUp = nullptr;
    QGroupBox* SSFSignUp = nullptr;
    QCheckBox* chkSignup = nullptr;
    QGroupBox* ssfLabels = nullptr;
    ui::OptionArray* SSOLabels = nullptr;
    QGroupBox* ssfAwards = nullptr;
    QSpinBox* CSSpinPlaces = nullptr;
    QLabel* lblTopN0 = nullptr;
    QCheckBox* chkBlank = nullptr;
    std::array<QLineEdit*, 2> txtEvent = {};
    QCheckBox* chkParticipant = nullptr;
    QCheckBox* chkDQ = nullptr;
    QGroupBox* SSfParticipation = nullptr;
    ui::OptionArray* optParticipate = nullptr;
    QGroupBox* SSFCompLabels = nullptr;
    QCheckBox* chkIncMark = nullptr;
    QCheckBox* chkLabelsByNumber = nullptr;
    QComboBox* cboNumber = nullptr;
    QCheckBox* chkOneAthlete = nullptr;
    ui::MultiColumnCombo* cboAthletes = nullptr;
    QGroupBox* SSFRelaySwimmers = nullptr;
    QLineEdit* txtRelayRunners = nullptr;
    QLabel* lblRelayRunners = nullptr;
    QGroupBox* SSFOrient = nullptr;
    ui::OptionArray* SSOOrient = nullptr;
    QCheckBox* chkWindReading = nullptr;
    ui::OptionArray* optReport = nullptr;
    ui::OptionArray* optUseEntries = nullptr;
    QPushButton* cmdMultiMeets = nullptr;
    QPushButton* cmdSaveRpt = nullptr;
    QLabel* pnlMultiMeets = nullptr;
    QPushButton* cmdClearMulti = nullptr;
    ui::Panel3D* SSPInfo = nullptr;
    ui::Panel3D* SSPWait = nullptr;
    QPushButton* cmdCancelPrint = nullptr;
    std::array<QPushButton*, 2> SSCPrint = {};

public slots:
    void SSCPrint_Click(int index);
    void cmdCancelPrint_Click();
    void cmdMultiMeets_Click();
    void cmdClearMulti_Click();
    void cmdSaveRpt_Click();
    void cboMeets_Click();
    void optSort_Click(int index);
    void optReport_Click(int index);
    void optTag_Click(int index);
    void SSOI_R_Click(int index);
    void SSOEvent_Click();

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void build();
    void buildFilters(QWidget* host);
    void buildOptions(QWidget* host);
    void buildLabels(QWidget* host);
    void connectHandlers();
    void connectChecks();
    void Form_Load();
    void ArrangeEligibility();
    void ArrangeResultsAndLabels();
    void ApplyStartSettings();
    void Form_Activate();
    void SetModeCaptions();
    void QueryUnload();
    bool RunResultsPass(bool both, bool& foundIndividual);
    void WriteHeader(bool labelsByNumber);
    void ShowWait(bool on);
    MeetReportProgress Progress();
    void ShowSortOptions(bool html);

    bool loaded_ = false;
    bool unloaded_ = false;
};

} // namespace ks
