#pragma once
// "Team Result Browser": the results of a team's athletes (opened from the team browser) or of
// one meet (opened from the meet browser) under athlete and result filters, with the fastest-N
// views, a relays view with each relay's runners and leg times, deletion, print preview, HTML
// export and the report of combined events with their components. One window inside the main
// window.
#include "platform/db/Recordset.h"
#include "platform/ui/GridArray.h"
#include "platform/ui/OptionArray.h"
#include "results/ResultsBrowser.h"
#include "results/TeamResultsGrid.h"
#include "results/TeamResultsQuery.h"

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QVBoxLayout;

namespace ks {

namespace ui {
class DataGrid;
class DateCombo;
class MultiColumnCombo;
class RecordsetModel;
} // namespace ui

class frmTeamResults;

// Opens the window from the team browser's tool 3: TEAM becomes the current team and the current
// meet 0 (team mode). The one window, when it is open already, only comes to the front.
frmTeamResults* ShowTeamResultsForTeam(qint32 team);
// Opens the window from the meet browser's "Result Browser" over MEET (the current meet when it
// is 0): all teams, the team combo shown (meet mode).
frmTeamResults* ShowTeamResultsForMeet(qint32 meet);

class frmTeamResults : public ResultsBrowser {
    Q_OBJECT
public:
    // Opens over gCurrentMeet when it is above 0 (meet mode), else over gCurrentTeam (team mode).
    explicit frmTeamResults(QWidget* parent = nullptr);
    ~frmTeamResults() override;

    // --- controls -----------------------------------------------------------------------
    QMenuBar* menuBar = nullptr;
    QAction* mnuSplits = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuAthFilters = nullptr;
    QAction* mnuResFilters = nullptr;
    QAction* mnuDetails = nullptr;
    QAction* mnuRelays = nullptr;
    QAction* mnuLastEntered = nullptr;
    QAction* mnuDelete = nullptr;
    QMenu* mnuPrint = nullptr;
    QAction* mnuResultsReports = nullptr;
    QAction* mnuPrintPreview = nullptr;
    QAction* mnuHTMLExport = nullptr;
    QAction* mnuHelp = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 12> SSCTool{}; // no 7 and 9

    QWidget* vsELetters = nullptr;
    std::array<QPushButton*, 26> cmdLetter{};
    QWidget* vsEFilter = nullptr;
    QWidget* vsEFiltAth = nullptr;
    std::array<QCheckBox*, 5> SSCFilter{}; // 0 Best, 4 Use Since Date
    QLineEdit* txtFastest = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    QComboBox* cboMeets = nullptr;
    QComboBox* ComboArray4 = nullptr; // ComboArray(4): the event list
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    ui::MultiColumnCombo* CScboMeetKind = nullptr;
    QWidget* SSFInOut = nullptr;
    ui::OptionArray* optInOut = nullptr;
    ui::OptionArray* optTF = nullptr;
    ui::MultiColumnCombo* cboStandards = nullptr;
    QCheckBox* chkStandards = nullptr;
    QLineEdit* txtDist = nullptr;
    QCheckBox* chkShowSub = nullptr;
    ui::OptionArray* optSex = nullptr;
    QCheckBox* chkInactive = nullptr;
    std::array<QLineEdit*, 2> txtAge{};
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    ui::MultiColumnCombo* CSCboTeam0 = nullptr; // CSCboTeam(0)
    QLabel* lblTeam = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;
    QLabel* lblDivision = nullptr;
    QCheckBox* chkComp = nullptr;
    ui::DataGrid* TDBDDRSwimmers = nullptr;

    // --- state --------------------------------------------------------------------------
    bool meetMode() const { return meet_ > 0; }
    bool ShowRelays() const { return filters_.relays; }
    const TeamResultsFilters& filters() const { return filters_; }
    const HeaderSortState& sortState() const { return sort_; }
    int EventOffset() const { return EventOffsetOf(filters_.trackField); }
    bool UseAgeDivisions() const { return useAgeDivisions_; }
    qint32 CurrentResultID() const { return currentResultId_; }
    // The listed results; its current row is the grid's.
    db::Recordset& dataResults() { return list_; }
    // The leg list of the relay runners' drop-down.
    const ui::GridArray& legList() const { return legs_; }
    // The query text of the last GetTeamResults.
    QString lastQuery() const { return lastSql_; }

    // --- procedures ---------------------------------------------------------------------
    void GetTeamResults();
    void ShowFastestCheckBox();
    void ShowMeetDetails(bool show);
    void ShowSplits();
    void DeleteOneResult() override;
    void SetHeaderColor(int col);
    void PrintMultiWithSubEvents();
    void PrintPreviewGrid();
    void HTMLExport();
    // Closes the window (inside the main window: its frame).
    void Unload() override;

signals:
    void Unloaded();

public slots:
    void Form_Activate() override;
    void SSCTool_Click(int index);
    void cmdLetter_Click(int index);
    void mnuRelays_Click();
    void mnuLastEntered_Click();
    void mnuDetails_Click();
    void mnuAthFilters_Click();
    void mnuResFilters_Click();
    void TDBGResults_HeadClick(int col);
    void TDBGResults_RowColChange();
    void TDBGResults_MouseDown(Qt::MouseButton button);
    void TDBDDRSwimmers_DropDownOpen();
    void optTF_Click(int index);
    void optInOut_Click(int index);
    void cboStandards_Click();
    void chkStandards_Click();
    void chkComp_Click();
    void cboMeets_Click();
    void CSCboTeam_Click();
    void txtFastest_Change();

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildToolBars(QVBoxLayout* outer);
    void buildResultFilters(QVBoxLayout* outer);
    void buildAthleteFilters(QVBoxLayout* outer);
    void buildGrids(QVBoxLayout* outer);
    void connectGrid();
    void connectFilters();
    void buildMenus();
    void formLoad();
    void readFilters();
    void requery();
    void repaintGrid();
    void updateCommands();

    qint32 meet_ = 0; // meet mode: the window's meet
    qint32 team_ = 0; // team mode: the window's team
    bool loading_ = false;
    bool useAgeDivisions_ = false;
    bool unloaded_ = false;
    qint32 currentResultId_ = 0;
    TeamResultsFilters filters_;
    HeaderSortState sort_;
    db::Recordset clone_; // ResultsClone
    ui::GridArray legs_;
    QString lastSql_;
};

} // namespace ks
