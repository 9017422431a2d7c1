#pragma once
// Results by name: the athletes of the team under a filter panel, and for the athlete on the
// current row every individual result event of the meet that fits the athlete's age and sex, with
// a group of result cells (mark, DQ, wind, place, points) for each of four rounds. What is typed
// goes at once through the result writers; every cell is drawn from the stored result.
#include "core/ResultWriters.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/GridTypes.h"

#include <QDate>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace ks {

namespace ui {
class DataGrid;
class MultiColumnCombo;
class RecordsetModel;
class RibbonToggle;
}

class frmResNa;

// Opens results by name over the meet gCurrentMeet (as the meet browser's "Results by &Name"
// does): the open window comes forward instead when there is one. Nullptr without a meet or
// when the window could not load.
frmResNa* ShowResultsByName(QWidget* owner = nullptr);

class frmResNa : public ui::Form {
    Q_OBJECT
public:
    explicit frmResNa(QWidget* parent = nullptr);
    ~frmResNa() override;

    // Whether the load step ran to its end (a failure there closes the window).
    bool loaded() const { return loaded_; }

    ui::DataGrid* TDBGAthlete = nullptr;
    ui::DataGrid* TDBGMtEvents = nullptr;
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    std::array<ui::MultiColumnCombo*, 2> CSCboTeam{}; // 0 the filter, 1 "Results for Team"
    std::array<QRadioButton*, 3> optSex{};            // Male, Female, Both
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkComp = nullptr;
    std::array<QLineEdit*, 2> txtAge{}; // low, high
    ui::MultiColumnCombo* cboDivision = nullptr;
    QComboBox* cboSession = nullptr;
    QLabel* lblDivision = nullptr;
    QLabel* lblSession = nullptr;
    std::array<QLabel*, 7> lblFilter{};
    std::array<QPushButton*, 26> cmdLetter{};
    std::array<QAction*, 9> SSCTool{}; // 0, 1 and 4 to 8
    std::array<ui::RibbonToggle*, 4> SSRibShow{};
    QWidget* vsEFilter = nullptr;
    QAction* mnuSplits = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuFilters = nullptr;
    QAction* mnuCalc = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuFast = nullptr;
    QAction* mnuSlow = nullptr;
    QMenu* mnuView = nullptr;

    // Window state.
    QString AthleteOrder;
    QString EventOrder;
    int SortedColumn = 0;
    bool SexToggle = true;
    bool BirthAgeToggle = false;
    int AthleteAgeKey = 0;
    QString AthleteSex;
    QDate AgeUpDate;
    QString MeetAgeGroups;
    bool IsOutdoor = false;
    MeetEventInfo CurrentEvent;

    // The meet the window works on, and the team its new results are credited to: the team of
    // "Results for Team", else the current athlete's own team.
    qint32 meet() const { return meet_; }
    qint32 creditedTeam() const;
    qint32 currentAthlete() const;
    // The athlete list and the events list (their current rows are the grids').
    db::Recordset& DataAthlete() { return athletes_; }
    db::Recordset& DataMtEvent() { return events_; }

    void GetAthletes();
    void GetEvents();
    void SetHeaderColor(int col);
    QString ResultValue(const QVariant& bookmark, int kind, const QString& round);
    void ShowSplits(int col);
    void ConfigureAthleteGrid();
    void ConfigureEventGrid();
    void SetCheckBox(int col);
    // Puts the window's meet, credited team and athlete into the current selection.
    void applySelection();

public slots:
    void TDBGAthlete_HeadClick(int col);
    void TDBGAthlete_RowColChange();
    void TDBGMtEvents_RowColChange();
    void TDBGMtEvents_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void TDBGMtEvents_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void CSCboTeam_Click(int index);
    void cmdLetter_Click(int index);
    void SSCTool_Click(int index);
    void SSRibShow_Click(int index);
    void mnuFilters_Click();
    void txtAge_Changed();
    void Form_Activate();

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildControls();
    void formLoadStep();
    void showWindColumns();
    QVariant eventCell(const QVariant& bookmark, int col);
    void cellStyle(const QVariant& bookmark, int col, ui::GridStyle& style);
    void rowStyle(const QVariant& bookmark, ui::GridStyle& style);
    QString formatEventCell(int col, const QVariant& value) const;
    bool toEventRow(const QVariant& bookmark);
    qint32 athleteTeam() const;

    qint32 meet_ = 0;
    qint32 resultsTeam_ = 0; // the team chosen in "Results for Team"; 0 none
    bool loaded_ = false;
    bool closing_ = false;
    db::Recordset athletes_;
    db::Recordset events_;
    db::Recordset athleteFetch_;
    db::Recordset eventFetch_;
    std::unique_ptr<ui::RecordsetModel> athleteModel_;
    std::unique_ptr<ui::RecordsetModel> eventModel_;
    QString meetCaption_;
};

} // namespace ks
