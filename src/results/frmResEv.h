#pragma once
// Results by event: the meet's result events under an event filter, and for the event on the
// current row its athletes with a group of result cells for each of four rounds. A relay event
// shows instead, beside a narrower athlete list, the relays of the team chosen in "Results for
// Team" (their times, DQs, places and points) and the runners of the current relay, put on legs
// by drag and drop, by a double click or from the matching entry relay.
#include "platform/ui/FormBase.h"
#include "platform/ui/GridArray.h"
#include "platform/ui/GridTypes.h"
#include "results/ResultCells.h"

#include <QStringList>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace ks {

namespace ui {
class UpDown;
struct GridDrop;
} // namespace ui

class frmResEv;

// Opens results by event over the meet gCurrentMeet (as the meet browser's "Results by &Event"
// does): the open window comes forward instead when there is one. Nullptr without a meet or
// when the window could not load.
frmResEv* ShowResultsByEvent(QWidget* owner = nullptr);

// One runner of a relay of the current team and event (RelayRunners): the athlete, the relay's
// letter and round. A removed runner's slot keeps its place, blanked.
struct RelayRunnerSlot {
    qint32 Athlete = 0;
    QString Letter;
    QString Round;
};

class frmResEv : public ui::Form, public ResultsWindowParts {
    Q_OBJECT
public:
    explicit frmResEv(QWidget* parent = nullptr);
    ~frmResEv() override;

    // Its own controls (beside the shared ones; SSCTool 0, 1, 2, 4, 5, 6 and 8 are in use).
    ui::DataGrid* TDBGMtEvent = nullptr;
    ui::DataGrid* TDBGRelay = nullptr;
    ui::DataGrid* TDBGRSwimmers = nullptr;
    QGroupBox* SSFRelay = nullptr;
    QLabel* lblEvent = nullptr;
    QLineEdit* txtEvent = nullptr;
    ui::UpDown* CSSpin1 = nullptr;
    ui::MultiColumnCombo* cboAgeGroup = nullptr;
    QLabel* lblAgeGroups = nullptr;
    std::array<QRadioButton*, 4> SSOFilter{};
    QCheckBox* chkID = nullptr;
    std::array<QPushButton*, 5> SSCNew{};
    QAction* mnuRelays = nullptr;

    // Window state (synonyms elsewhere: bLoading, bNotActivated, bRelayEvent, SortOrder,
    // SortColumn, AthleteCursor, EventCursor, RelayCursor, SwimmerXArray, SwimmerArray, RelayF_P).
    bool IsLoading = false;
    bool IsActivating = false;
    bool IsRelayEvent = false;
    QStringList AgeGroupRanges;
    ui::GridArray RunnerArray;                 // rows 1 to AthsInRelay: leg number, runner's name
    std::vector<RelayRunnerSlot> RelayRunners; // element 0 is never used
    QString CurrentRound;
    qint32 DragAth = 0;
    QString DragName;

    // The team of "Results for Team"; 0 none.
    qint32 resultsTeam() const { return resultsTeam_; }
    // The relays this window added, by RELAY key.
    const QList<qint32>& addedRelays() const { return addedRelays_; }
    db::Recordset& DataMTEvent() { return events_; }
    db::Recordset& DataAthlete() { return athletes_; }
    db::Recordset& DataRelay() { return relays_; }

    void GetMeetEvents();
    void SetupXArray();
    void ShowOtherColumns();
    void GetAthletes();
    void LoadAgeGroups();
    void ConfigureAthleteGrid();
    void ConfigureEventGrid();
    void ConfigureRelayGrid();
    QString ResultValue(const QVariant& bookmark, int kind, const QString& round);
    void AdjustDisplayForRelays();
    void LoadRelayGrid();
    void ShowRelaySwimmers();
    bool IsInRelay(qint32 athlete, int& index) const;
    void AddToRelaySwimmerGrid(qint32 athlete, const QString& letter, int leg, const QString& name);
    bool RemoveRelaySwimmer();
    void ClearSwimmerFromArray(qint32 athlete);
    void AddNewRelay(const QString& round);
    void GetEntryRelaySwimmers(const QString& letter);
    void ShowSplits(int col);
    void ShowRelaySplits();
    // The current athlete row's key (Ath); 0 for none.
    qint32 currentAthlete() const;
    // Puts the window's meet, the row athlete and his own team into the current selection.
    void applySelection();

public slots:
    void TDBGMtEvent_RowColChange();
    void TDBGAthlete_RowColChange();
    void TDBGAthlete_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void TDBGAthlete_BeforeColEdit(int col, bool& cancel);
    void TDBGAthlete_HeadClick(int col);
    void TDBGAthlete_DblClick();
    void TDBGAthlete_DragCell(int split, int row, int col);
    void TDBGAthlete_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void TDBGRelay_RowColChange();
    void TDBGRelay_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void TDBGRSwimmers_DblClick();
    void TDBGRSwimmers_DragCell(int split, int row, int col);
    void TDBGRSwimmers_DragDrop(const ks::ui::GridDrop& drop);
    void SSCNew_Click(int index);
    void SSCTool_Click(int index);
    void SSRibShow_Click(int index);
    void CSCboTeam_Click(int index);
    void cmdLetter_Click(int index);
    void PreviousEvent();
    void NextEvent();
    void txtEvent_LostFocus();
    void mnuRelays_Click();
    void Form_Activate();

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs STEP of PROC under the common error handler; false when its answer was to leave.
    bool guarded(const char* proc, const std::function<void()>& step);
    void buildControls();
    void formLoadStep();
    void readEventRow(const db::Recordset& rs);
    void stepEvent(int direction);
    void bindRunnerGrid();
    QString eventLine() const;
    // The athlete's last name, first name and team, read from ATHLETE by key.
    struct AthleteName {
        bool found = false;
        QString last;
        QString first;
        qint32 team = 0;
    };
    AthleteName athleteByKey(qint32 athlete);
    // Whether ATHLETE may go into the current relay (A his name): a relay is there and he runs in
    // no relay of its round; else the reason is shown.
    bool mayJoinRelay(qint32 athlete, AthleteName& a);
    QVariant athleteCell(const QVariant& bookmark, int col);
    QVariant relayCell(const QVariant& bookmark, int col);
    QString formatEventCell(int col, const QVariant& value) const;
    QVariant eventCell(const QVariant& bookmark, int col);
    bool relayRow(db::Recordset& rs) const; // the relay list on the relay grid's current row
    qint32 relayRunner(int leg);            // ATH(leg) of the current relay
    bool setRelayRunner(int leg, qint32 athlete);
    void rerankRelays();
    int cleanUpRelays();
    int legCount() const;

    db::Recordset relays_;
    db::Recordset EventsClone;
    db::Recordset AthletesClone;
    db::Recordset RelaysClone;
    db::Recordset athleteTable_;
    std::unique_ptr<ui::RecordsetModel> relayModel_;
    QList<qint32> addedRelays_;
};

} // namespace ks
