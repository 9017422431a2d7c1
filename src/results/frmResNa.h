#pragma once
// Results by name: the athletes of the team under a filter panel, and for the athlete on the
// current row every individual result event of the meet that fits the athlete's age and sex, with
// a group of result cells (mark, DQ, wind, place, points) for each of four rounds. What is typed
// goes at once through the result writers; every cell is drawn from the stored result.
#include "platform/ui/FormBase.h"
#include "platform/ui/GridTypes.h"
#include "results/ResultCells.h"

class QLineEdit;
class QRadioButton;

namespace ks {

class frmResNa;

// Opens results by name over the meet gCurrentMeet (as the meet browser's "Results by &Name"
// does): the open window comes forward instead when there is one. Nullptr without a meet or
// when the window could not load.
frmResNa* ShowResultsByName(QWidget* owner = nullptr);

class frmResNa : public ui::Form, public ResultsWindowParts {
    Q_OBJECT
public:
    explicit frmResNa(QWidget* parent = nullptr);
    ~frmResNa() override;

    // Its own controls (beside the shared ones; SSCTool 0, 1 and 4 to 8 are in use).
    ui::DataGrid* TDBGMtEvents = nullptr;
    std::array<QRadioButton*, 3> optSex{}; // Male, Female, Both
    std::array<QLineEdit*, 2> txtAge{};    // low, high
    QWidget* vsEFilter = nullptr;
    QAction* mnuFilters = nullptr;
    QAction* mnuFast = nullptr;
    QAction* mnuSlow = nullptr;

    // Window state.
    QString EventOrder;
    bool SexToggle = true;
    bool BirthAgeToggle = false;
    int AthleteAgeKey = 0;
    QString AthleteSex;

    // The team the window's new results are credited to: the team of "Results for Team", else
    // the current athlete's own team.
    qint32 creditedTeam() const;
    qint32 currentAthlete() const;
    // The athlete list and the events list (their current rows are the grids').
    db::Recordset& DataAthlete() { return athletes_; }
    db::Recordset& DataMtEvent() { return events_; }

    void GetAthletes();
    void GetEvents();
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

    db::Recordset athleteFetch_;
    db::Recordset eventFetch_;
};

} // namespace ks
