#pragma once
// "Entries by Name": one athlete at a time entered in the events of one meet that the athlete
// may enter, with the meet's entry limits and the athlete's counts, the qualifying rule, custom
// and exhibition marks, Clear All and Enter All. Every change is stored at once.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <QDate>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QVBoxLayout;

namespace ks {

namespace ui {
class DataGrid;
class MultiColumnCombo;
class RecordsetModel;
} // namespace ui

class frmEntNa;

// Opens "Entries by Name" over the meet gCurrentMeet names, as the meet browser's
// "Entries by &Name" does; the one already open is brought to the front instead. nullptr when
// no meet is current, it has no entry event, or the window could not open.
frmEntNa* OpenEntriesByName(QWidget* parent = nullptr);

// The meet's limits as the window applies them.
struct EntryLimits {
    int MaxEntries = 0, MaxRunEntries = 0, MaxFieldEntries = 0;
    bool CombinedLimit = false;
    bool ShowCombined = false, ShowSeparate = false; // which limit labels are shown
};
// The limits rule: all three below 1 gives 99 for running and field events and no label; a
// combined limit above 0 holds alone; otherwise the separate limits are shown.
EntryLimits LimitsRule(int maxEntries, int maxRun, int maxField);

class frmEntNa : public ui::Form {
    Q_OBJECT
public:
    explicit frmEntNa(QWidget* parent = nullptr);
    ~frmEntNa() override;

    // --- controls ---------------------------------------------------------------------------
    QMenuBar* menuBar = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuCalc = nullptr;
    QAction* mnuResults = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuFilters = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuHelp = nullptr;
    QToolBar* toolBar = nullptr;
    std::array<QAction*, 9> SSCTool{}; // 0, 3 to 8
    QWidget* vsEFilter = nullptr;
    QWidget* vsELetters = nullptr;
    QWidget* vsEEFilter = nullptr;
    QWidget* vsETools = nullptr;
    QWidget* vsEBody = nullptr;
    ui::DataGrid* TDBGAthlete = nullptr;
    ui::DataGrid* TDBGEntry = nullptr;
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    std::array<ui::MultiColumnCombo*, 2> CSCboTeam{}; // 0 athlete filter, 1 "Entries for Team"
    std::array<QLineEdit*, 2> txtAge{};
    std::array<QRadioButton*, 3> optSex{};
    QCheckBox* chkComp = nullptr;
    QCheckBox* chkShowRelayEntries = nullptr;
    std::array<QPushButton*, 2> SSCEnter{};
    std::array<QPushButton*, 26> cmdLetter{};
    std::array<QLabel*, 5> lblEnt{};
    std::array<QLabel*, 5> lblMax{};
    std::array<QLabel*, 12> lblFilter{};
    QLabel* lblSort = nullptr;
    QLabel* lblSession = nullptr;
    QLabel* lblDivision = nullptr;
    ui::MultiColumnCombo* cboSession = nullptr;
    ui::MultiColumnCombo* cboDivision = nullptr;

    // --- window state -----------------------------------------------------------------------
    bool AthleteResultsUnloaded = false;
    qint32 MeetID = 0; // the meet the window opened on: its limits, ages and dates
    QDate AgeUpDate, MeetSince, MeetStart;
    bool HasSinceDate = false;
    QString MeetAgeGroups;
    int MaxEntries = 0, MaxRunEntries = 0, MaxFieldEntries = 0;
    bool CombinedLimit = false;
    bool EnforceQualifying = false;
    int AthleteAgeKey = 0;
    QString AthleteSex;
    QString AthleteOrder = QStringLiteral("Last,First");
    QString EventOrder = QStringLiteral("MTEV,MTEVX");
    int SortedColumn = 0;
    bool SexToggle = true;
    bool BirthAgeToggle = false;
    int RelayLegEntries = 0;
    bool SkipEntryRowChange = false;
    bool TabPressed = false, ArrowPressed = false, EntryStepDone = false;
    QString LastEventsStatement;

    db::Recordset& DataAthlete() { return athleteList_; }
    db::Recordset& DataMTEvent() { return eventList_; }

    // --- the window (frmEntNa.cpp) -----------------------------------------------------------
    bool Form_Load();
    void Form_Activate();
    void SetHeaderColor(int col);
    void AthleteResults();
    void SelectEntryTeam();
    void cmdLetter_Click(int index);
    void FindName();
    void mnuFilters_Click();
    void ConfigureAthleteGrid();
    void ConfigureEntryGrid();

    // --- events (EntNaEvents.cpp) ------------------------------------------------------------
    void GetEntries();
    void SSCEnter_Click(int index);
    QVariant EventCell(const QVariant& bookmark, int col);
    // Whether the listed event at BOOKMARK (the events list's current row when invalid) is a
    // relay event: such rows are shown, never written.
    bool IsRelayRow() const;

    // --- athletes and the entry step (EntNaAthletes.cpp) -------------------------------------------
    void GetAthletes();
    void TDBGAthlete_HeadClick(int col);
    void AthleteChange();
    void EntryStep(int col);
    void CountEntries();
    // The custom mark typed for the current event; false when it was refused.
    bool CustomMarkTyped(const QString& typed);
    // Puts the window's meet, the current athlete and the credited team into the current
    // selection, as every write here needs them.
    void SelectForWrite();
    int RunCount() const;
    int FieldCount() const;

public slots:
    void SSCTool_Click(int index);

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The controls (EntNaControls.cpp).
    void buildControls();
    void buildMenus(QVBoxLayout* outer);
    void buildFilters(QVBoxLayout* outer);
    void buildLimits(QVBoxLayout* outer);
    void buildToolBar(QVBoxLayout* outer);
    void connectControls();

    void closeLists();
    void findFirst(const QString& last);
    int ageKeyOf(const db::Variant& birth) const;
    bool seekEntry(qint32 mtEvent, const QString& iR) const;
    bool positionEventsClone(const QVariant& bookmark);
    int countEntries(const QString& iR, bool field) const;

    db::Recordset athleteList_, athletesClone_, eventList_, eventsClone_, enteredAthletes_;
    std::unique_ptr<ui::RecordsetModel> athleteModel_, eventModel_;
    bool loaded_ = false, closing_ = false, activating_ = false, wasActive_ = false, loading_ = false;
};

} // namespace ks
