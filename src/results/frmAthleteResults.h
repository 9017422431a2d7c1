#pragma once
// "Athlete Results Browser": every stored result of one athlete, narrowed by a filter panel,
// sorted by its column headings, locked to its athlete or following the athlete browser and the
// entry windows; deletes a result, previews the grid, prints the combined-event report and opens
// a time's splits. A top-level window kept above the others; up to four are open at once.
#include "platform/db/Recordset.h"
#include "platform/ui/OptionArray.h"
#include "results/AthleteResultsQuery.h"
#include "results/MultiEventReport.h"
#include "results/ResultsBrowser.h"
#include "results/TeamResultsGrid.h"

#include <QDate>
#include <QPointer>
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
class QToolBar;
class QVBoxLayout;

namespace ks {

namespace ui {
class DataGrid;
class DateCombo;
class MultiColumnCombo;
class RecordsetModel;
} // namespace ui

class frmAthleteResults : public ResultsBrowser {
    Q_OBJECT
    Q_PROPERTY(bool Locked MEMBER Locked)
    Q_PROPERTY(qint32 theAthlete READ athlete WRITE setAthlete)
    Q_PROPERTY(QString theSex MEMBER theSex)
    Q_PROPERTY(QDate MeetSinceDate MEMBER MeetSinceDate)
    Q_PROPERTY(bool ReturnFocus MEMBER ReturnFocus)
    Q_PROPERTY(QObject* FromForm READ fromForm WRITE setFromForm)
public:
    // A new window, not yet shown: its owner sets the members and shows it.
    explicit frmAthleteResults(QWidget* parent = nullptr);
    ~frmAthleteResults() override;

    // --- public members ------------------------------------------------------------------
    bool Locked = false;
    QString theSex;
    QDate MeetSinceDate;
    bool ReturnFocus = false;
    int StandardAge = 0;
    QString AthLast, AthFirst, AthInitial;

    qint32 athlete() const { return theAthlete_; }
    void setAthlete(qint32 athlete);
    QObject* fromForm() const { return FromForm_.data(); }
    void setFromForm(QObject* form) { FromForm_ = form; }

    // --- controls ------------------------------------------------------------------------
    QMenuBar* menuBar = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuFilters = nullptr;
    QAction* mnuDetails = nullptr;
    QAction* mnuLastEntered = nullptr;
    QAction* mnuLock = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuGraph = nullptr;
    QMenu* mnuPrint = nullptr;
    QAction* mnuAthleteReport = nullptr;
    QAction* mnuPrintPreview = nullptr;
    QAction* mnuHelp = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 12> SSCTool{}; // 2 to 8, 10, 11
    QWidget* vsEFilter = nullptr;
    ui::OptionArray* optTF = nullptr;
    QWidget* SSFInOut = nullptr;
    ui::OptionArray* optInOut = nullptr;
    ui::MultiColumnCombo* CScboMeetKind = nullptr; // CSCboMeetKind
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    QComboBox* cboMeets = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    QComboBox* ComboArray4 = nullptr; // ComboArray(4): the event list
    QLineEdit* txtDist = nullptr;
    ui::MultiColumnCombo* cboStandards = nullptr;
    QCheckBox* chkStandards = nullptr;
    QCheckBox* chkShowSub = nullptr;
    std::array<QCheckBox*, 6> SSCFilter{}; // 0 Best, 1 Chronological, 3 Relay Legs, 4 Since, 5 Goals
    QLineEdit* txtFastest = nullptr;

    // --- state ---------------------------------------------------------------------------
    const AthleteResultsFilters& filters() const { return filters_; }
    QString OrderBy() const { return filters_.orderBy; }
    int SortedCol() const { return sortedCol_; }
    int EventOffset() const { return EventOffsetOf(filters_.trackField); }
    QString InOutCode() const { return filters_.inOut; }
    bool Querying() const { return querying_; }
    bool FirstActivate() const { return firstActivate_; }
    db::Recordset& dataResults() { return list_; }
    bool standardsShown() const;
    QString lastQuery() const { return lastSql_; }

    // --- procedures ----------------------------------------------------------------------
    Q_INVOKABLE void GetResults();
    void DeleteOneResult() override;
    void ShowMeetDetails(bool show);
    void SetHeaderColor(int col);
    void GraphResults();
    void ShowSplits();
    void PrintMultiWithSubEvents();
    void ShowOneAthleteReport();
    void PrintPreviewGrid();
    void Unload() override;

signals:
    void Unloaded();

public slots:
    void Form_Activate() override;
    void SSCTool_Click(int index);
    void TDBGResults_HeadClick(int col);
    void TDBGResults_RowColChange();
    void mnuLastEntered_Click();
    void mnuLock_Click();
    void mnuFilters_Click();
    void optTF_Click(int index);
    void optInOut_Click(int index);
    void cboMeets_Click();
    void cboStandards_Click();
    void chkStandards_Click();
    void SSCFilter_Click(int index);
    void txtFastest_Change();
    void SSDateSince_Change();

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildFilters(QVBoxLayout* outer);
    void buildGrid(QVBoxLayout* outer);
    void connectGrid();
    void connectFilters();
    void buildMenus();
    void formLoad();
    void readFilters();
    void readAthleteNames();
    void requery();
    void updateCommands();

    qint32 theAthlete_ = 0;
    QPointer<QObject> FromForm_;
    bool querying_ = false;
    bool firstActivate_ = true;
    bool loading_ = false;
    bool unloaded_ = false;
    bool startAscending_ = false;
    int sortedCol_ = 0;
    AthleteResultsFilters filters_;
    db::Recordset rsResults_;
    QString lastSql_;
};

// A new athlete-results window for OWNER, not yet shown (the athlete browser sets its members,
// places and shows it).
QWidget* CreateAthleteResults(QWidget* owner);

} // namespace ks
