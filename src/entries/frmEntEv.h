#pragma once
// "Entry by Event": the team's athletes and relay teams entered in the entry events of one meet,
// one event at a time. The event list on top; for the chosen event the athletes who may enter it
// with their best marks, and for relay events the relay teams, their runners and leg splits.
// Every change is stored at once; the window has no save step.
#include "core/FormHelpers.h"
#include "core/MarkFormatting.h"
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/GridArray.h"

#include <QDate>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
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
class MultiColumnCombo;
class Panel3D;
class RecordsetModel;
class UpDown;
struct GridDrop;
} // namespace ui

class frmEntEv;

// Opens "Entry by Event" over the meet gCurrentMeet names, as the meet browser's
// "Entry by E&vent" does; the one already open is brought to the front instead. nullptr when
// there is no such meet or it has no entry event numbered above 0.
frmEntEv* OpenEntryByEvent(QWidget* parent = nullptr);

// The selected entry event.
struct EntEvEvent {
    qint32 DISTANCE = 0;
    int EVENT = 0;
    QString SEX;
    int LO_HI = 0;
    qint32 MTEVENT = 0;
    QString I_R;
    int BRACKET = 0;
    QString EVENT_YM;
    QString EV_SPEC;
    int RunnersPerRelay = 4;
};

// One listed athlete's 4Bst tick.
struct ForBestEntry {
    qint32 Athlete = 0;
    bool ForBest = false;
};

// One runner of the listed relay teams: the athlete, the team's letter and the row (position - 1).
struct RelayRunnerEntry {
    qint32 athlete = 0;
    QString letter;
    int row = 0;
};

// One of the four fastest legs the builder keeps.
struct LegSlot {
    qint32 time = 9999999;
    qint32 athlete = 0;
    bool fromRelayLeg = false;
};

// The distance and event code a runner's best mark is looked up by.
struct BestMarkLookup {
    qint32 distance = 0;
    int event = 0;
};

class frmEntEv : public ui::Form {
    Q_OBJECT
    // Set by the athlete-results window it opened, when that closes.
    Q_PROPERTY(bool AthleteResultsUnloaded MEMBER AthleteResultsUnloaded)
public:
    explicit frmEntEv(QWidget* parent = nullptr);
    ~frmEntEv() override;

    // --- controls ---------------------------------------------------------------------------
    QMenuBar* menuBar = nullptr;
    QAction* mnuCalc = nullptr;
    QAction* mnuResults = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuFilters = nullptr;
    QAction* mnuRelays = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuHelp = nullptr;
    QWidget* vsEMtEvent = nullptr;
    QWidget* vsETools = nullptr;
    QWidget* vsEFilter = nullptr;
    QWidget* vsELetters = nullptr;
    QWidget* vsEBody = nullptr;
    QToolBar* toolBar = nullptr;
    std::array<QAction*, 9> SSCTool{}; // 0, 1, 3, 5, 6, 7, 8 (no 2 and 4)
    ui::DataGrid* TDBGMtEvent = nullptr;
    ui::DataGrid* TDBGAthlete = nullptr;
    ui::DataGrid* TDBGRelay = nullptr;
    ui::DataGrid* TDBGRSwimmers = nullptr;
    ui::DataGrid* TDBGSplits = nullptr;
    QLineEdit* txtEvent = nullptr;
    ui::UpDown* CSSpin1 = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;
    ui::MultiColumnCombo* cboSession = nullptr;
    std::array<ui::MultiColumnCombo*, 2> CSCboTeam{};  // 0 the team filter, 1 "For Team"
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{}; // group, subgroup, school year
    QCheckBox* ChkInMeet = nullptr;
    QCheckBox* chkShowYounger = nullptr;
    QCheckBox* chkComp = nullptr;
    QCheckBox* chkUseSplits = nullptr;
    std::array<QPushButton*, 3> SSCEnter{}; // Clear All, Enter All, Clear Runners
    std::array<QPushButton*, 2> SSCBest{};  // Find Best Relay, Best Relay Report
    QPushButton* SSCNew = nullptr;
    QPushButton* cmdCancelPrint = nullptr;
    std::array<QPushButton*, 26> cmdLetter{};
    QGroupBox* SSFRelay = nullptr;
    ui::Panel3D* pnlBest = nullptr;
    QLabel* lblSession = nullptr;
    std::array<QLabel*, 8> lblFilter{};
    QLabel* lblSort = nullptr;    // lblSort(1)
    QLabel* LabelArray = nullptr; // LabelArray(1)
    QLabel* Label2 = nullptr;     // Label2(3)

    // --- window state -----------------------------------------------------------------------
    qint32 MeetID = 0;
    QString MeetName;
    QDate MeetStart;
    QString MeetAgeGroups;
    qint32 MeetMaxEnt = 99;
    qint32 MeetMaxRunEnt = 99;
    qint32 MeetMaxFldEnt = 99;
    QDate MeetAgeUp;
    QDate MeetSince;
    bool UseMeetSince = false;
    bool MeetEnforceQualifying = false;
    qint32 ForTeam = 0; // the window's credited team ("For Team"; 0 none)

    EntEvEvent CurrentEvent;
    StandardPair EventStandard;
    int EventHasStandard = 0;
    bool IsRelayEvent = false;

    bool LoadingAthletes = false;
    bool SkipAthleteRowChange = false;
    QString AthleteSort = QStringLiteral("Last,First");
    int AthleteSortColumn = 0;
    bool AthleteSortDescending = false;
    std::vector<ForBestEntry> ForBestList;
    std::vector<qint32> EnteredRelays;
    ui::GridArray RunnerArray;
    std::vector<RelayRunnerEntry> RelayRunners;
    int RunnerIndex = 0;
    bool TabPressed = false, ArrowPressed = false, LetterJumped = false;
    bool CellActionDone = false, CellActionRefused = false;
    qint32 DragRunnerAthlete = 0;
    QString DragRunnerName;
    bool DragAlternateOnly = false;
    QString DragAlternateOnlyText;
    bool DragRefused = false; // the last drag from the athlete grid was refused as it started
    bool AthleteResultsUnloaded = false;
    QString NotEnoughTimesText;
    bool CancelPrint = false;

    // The lists behind the grids; their current rows are the selected event, athlete, relay team.
    db::Recordset& DataMTEvent() { return eventList_; }
    db::Recordset& DataAthlete() { return athleteList_; }
    db::Recordset& DataRelay() { return relayList_; }
    db::Recordset& DataSplits() { return splitList_; }

    // --- the window (frmEntEv.cpp) ---------------------------------------------------------
    // Reads the meet and fills the lists; false when the window could not open (it is closed).
    bool Form_Load();
    void Form_Activate();
    void AdjustDisplayForRelays();
    void Unload();
    // The "For Team" team, or the athlete's own when none is chosen: who an entry is credited to.
    qint32 EntryTeam(qint32 athleteTeam) const;
    // Puts the window's meet, team and athlete into the current selection.
    void SelectWindowMeet();

    // --- events (EntEvEvents.cpp) ----------------------------------------------------------
    void GetMeetEvents();
    void GetEventInfo();
    void ConfigureEventGrid();
    void EventChange();
    void txtEvent_LostFocus();
    void MoveEvent(int step);

    // --- athletes (EntEvAthletes.cpp) ------------------------------------------------------
    void ConfigureAthleteGrid();
    void GetAthletes();
    QString AgeWindowSQL() const;
    void OrderByBestTime(const QString& sql);
    // The event and distance the Best column, its sort and the builder look a runner up by.
    BestMarkLookup BestMarkKey() const;
    QString BestText(qint32 athlete) const;
    void SetHeaderColorAthlete(int col);
    void TDBGAthlete_HeadClick(int col);
    void cmdLetter_Click(int index);
    void CSCboGroup_Click(int index);
    void CSCboTeam_Click(int index);
    QVariant AthleteCell(const QVariant& bookmark, int col);

    // --- individual entries (EntEvEntries.cpp) ---------------------------------------------
    void AthleteRowChange();
    void AthleteCellAction(int col);
    void EnterAthlete(int col);
    bool SeedMarkTyped(const QString& typed);
    bool HeatLaneTyped(int col, const QString& typed);
    void SSCEnter_Click(int index);
    void CheckMaxEntries(qint32 athlete, const QString& kind);
    QString AthleteName(qint32 athlete) const;
    // The athlete's individual entry of the selected event, gRsEntry on it; false when none.
    bool SeekAthleteEntry(qint32 athlete, const QString& iR = kKindIndividual) const;

    // --- relay teams (EntEvRelays.cpp) -----------------------------------------------------
    void ConfigureRelayGrid();
    void LoadRelayGrid();
    void AddNewRelay();
    bool RelayLetterMissing() const;
    void AddToEnteredRelays(qint32 relay);
    bool IsEnteredRelay(qint32 relay) const;
    void RemoveAsEnteredRelay(qint32 relay);
    bool DeleteRelay(qint32 relay);
    void DeleteEntryRelaySplits(qint32 relay);
    void DropUnenteredRelays();
    QVariant RelayCell(const QVariant& bookmark, int col);
    bool RelayCellTyped(int col, const QString& typed);
    void RelayEntClick();
    void RelayExClick();
    void ShowRelaySplits();
    qint32 CurrentRelayKey() const;
    QString CurrentRelayLetter() const;
    // Requeries the relay list and stands on RELAY (or the first row).
    void ShowRelay(qint32 relay);

    // --- runners (EntEvRunners.cpp) --------------------------------------------------------
    void SetupXArray();
    void ShowRelaySwimmers();
    void AddToRelaySwimmerGrid(qint32 athlete, const QString& letter, int position);
    void AddIndRelayEntry(qint32 athlete, const QString& letter, int position, bool reletter = true);
    bool RemoveRelaySwimmer(qint32& relay);
    // ASK false: no question (Clear Runners).
    bool RemoveRelaySwimmer(qint32& relay, bool ask);
    bool IsInRelay(qint32 athlete, int& index, bool& onlyAlternate, bool skipCurrent);
    bool IsInRelay(qint32 athlete);
    bool IsInThisRelay(qint32 athlete, int& row, const QString& letter) const;
    int GetAthleteIndex(qint32 athlete, const QString& letter) const;
    void TDBGRSwimmers_DropRow(const ui::GridDrop& drop);
    void TDBGRSwimmers_DragCell(int row);
    void TDBGRSwimmers_DblClick();
    void TDBGAthlete_DblClick();
    void TDBGAthlete_DragCell(int row);
    void UpdateForBest(bool oldValue);
    bool IsForBest(qint32 athlete) const;
    void ClearRunners();

    // --- splits (EntEvSplits.cpp) ----------------------------------------------------------
    void ConfigureSplitGrid();
    void AddRelayEntrySplit(qint32 relay, int leg, qint32 time, bool fromRelayLeg);

    // --- best relay (BestRelay.cpp) --------------------------------------------------------
    void SSCBest_Click(int index);
    void GetBestRelay(bool report);
    // The four fastest legs of the listed runners, fastest first; none when there are too few
    // runners or the handler's answer was to leave.
    std::optional<std::array<LegSlot, 4>> GetBestLeg(qint32 legDistance, bool report);
    bool SetupReport();
    void cmdCancelPrint_Click();
    QString BestRelayTemplate;

signals:
    void Unloaded();

public slots:
    void SSCTool_Click(int index);
    void mnuFilters_Click();
    void mnuRelays_Click();
    void mnuResults_Click();
    void mnuPrint_Click();

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls (EntEvControls.cpp).
    void buildControls();
    void buildMenus(QVBoxLayout* outer);
    void buildToolBar(QVBoxLayout* outer);
    void buildFilters(QVBoxLayout* outer);
    void buildBody(QVBoxLayout* outer);
    void connectControls();

    void connectGrids();
    void closeLists();
    // The athlete table, on its key: an import run since the window opened closes it.
    static db::Recordset& athleteTable();
    bool positionClone(db::Recordset& clone, const db::Recordset& list, const QVariant& bookmark) const;
    qint32 athleteAt(const QVariant& bookmark) const;
    void refreshAthletes();
    qint32 teamOfRow(int comboRow) const;
    QString forTeamCode() const;

    // The best-relay builder's steps (BestRelay.cpp).
    struct BestRelayRun;
    bool bestRelayAllowed(const QString& letterNow);
    bool openBestRelayReport(BestRelayRun& run);
    void putBestRelayOnTeam(const std::array<LegSlot, 4>& legs, qint32 total, const QString& letter);
    bool writeBestRelayRows(BestRelayRun& run, const std::array<LegSlot, 4>& legs, qint32 total);
    void finishBestRelayReport(BestRelayRun& run);

    db::Recordset eventList_, athleteList_, relayList_, splitList_, splitsTable_;
    std::unique_ptr<ui::RecordsetModel> eventModel_, athleteModel_, relayModel_, splitModel_;
    QList<qint32> bestRunners_; // athletes placed in the report run's relays
    bool loaded_ = false;
    bool closing_ = false;
    bool activating_ = false;
    bool settingEvents_ = false;    // the event list is being replaced: its row changes are ours
    bool relayLayoutShown_ = false; // the body shows the relay layout
    // Relay teams added here in an event with a qualifying mark that no mark has passed yet: they
    // stay not entered across reloads.
    std::vector<qint32> pendingRelays_;
};

} // namespace ks
