#pragma once
// "Athletes": the athletes of the open team database under the team, group, age, sex and
// inactive filters, sorted from the headings, found by letter or name; the current row is the
// program's current athlete. From here athletes are added, edited, deleted and merged (a row
// dragged onto another), their results windows opened, their recruiting sheets kept, and the grid
// printed, exported to HTML and its column layout saved. A window inside the main window.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace ks {

namespace ui {
class DataGrid;
class MultiColumnCombo;
class RecordsetModel;
struct GridDrop;
} // namespace ui

class frmAthlete : public ui::Form {
    Q_OBJECT
    // Read by the athlete-results window it opens: with no athletes listed it queries nothing.
    Q_PROPERTY(bool listEmpty READ listEmpty)
public:
    explicit frmAthlete(QWidget* parent = nullptr);
    ~frmAthlete() override;

    std::array<QPushButton*, 26> cmdLetter{};
    ui::MultiColumnCombo* CSCboTeam = nullptr; // CSCboTeam(0)
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    std::array<QLineEdit*, 2> txtAge{};
    ui::OptionArray* optSex = nullptr; // 0 Male, 1 Female, 2 Both
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkComp = nullptr;
    QWidget* vsEFilter = nullptr;
    QWidget* vsELetters = nullptr;
    QWidget* vsEBody = nullptr;
    ui::DataGrid* TDBGAthlete = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 12> SSCTool{};
    QMenuBar* menuBar = nullptr;
    QMenu* mnuLayout = nullptr;
    QAction* mnuSaveLayout = nullptr;
    QAction* mnuRestoreLayout = nullptr;
    QAction* mnuRestoreOriginal = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuFilters = nullptr;
    QAction* mnuLastEntered = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuResults = nullptr;
    QMenu* mnuGoals = nullptr;
    std::array<QAction*, 2> mnuGoal{};
    QAction* mnuRecruit = nullptr;
    QMenu* mnuPrint = nullptr;
    QAction* mnuAthleteReports = nullptr;
    QAction* mnuPrintPreview = nullptr;
    QAction* mnuHTMLExport = nullptr;
    QAction* mnuHelp = nullptr;

    // The list the grid shows (DataAthlete); its current record is the current athlete.
    db::Recordset& DataAthlete() { return list_; }
    bool listEmpty() const;
    QString athleteOrder() const { return athleteOrder_; }
    int headerColumn() const { return headerColumn_; }
    // The grid column showing the last name (0, or 1 when first names stand first).
    int lastNameColumn() const;

    void GetAthletes();
    QString GetTeamToDisplay(qint32 team);
    void ConfigureAthleteGrid();
    void SetHeaderColor(int col);
    void DeleteOneAthlete();
    void AthleteResults();
    // Moves the list to the grid's current row; false when the list has none.
    bool toCurrentRow();
    // The list stands on the row of the athlete KEY ("Athlete.Athlete=" KEY), else on its first row.
    void findAthlete(qint32 key);
    // The editor's step: the list moves one row on (FORWARD) or back and the grid follows; false
    // with one row or none, or at either end (the list then stands on its first or last row).
    bool stepRow(bool forward);
    // Writes the grid as an HTML table to PATH (every row, or only the selected ones) and says so.
    void ExportGridHtml(const QString& path, bool selectedOnly);
    // The layouts file of the grid (Layouts.grx in the program folder).
    static QString layoutsFile();
    void Unload();

signals:
    void Unloaded();

public slots:
    void SSCTool_Click(int index);
    void cmdLetter_Click(int index);
    void CSCboTeam_Click();
    void CSCboGroup_Click(int index);
    void txtAge_LostFocus(int index);
    void optSex_Click(int index);
    void chkInactive_Click();
    void chkComp_Click();
    void mnuFilters_Click();
    void mnuLastEntered_Click();
    void mnuDelete_Click();
    void mnuResults_Click();
    void mnuGoal_Click(int index);
    void mnuRecruit_Click();
    void mnuPrintPreview_Click();
    void mnuHTMLExport_Click();
    void mnuSaveLayout_Click();
    void mnuRestoreLayout_Click();
    void mnuRestoreOriginal_Click();
    void TDBGAthlete_HeadClick(int col);
    void TDBGAthlete_RowColChange();
    void TDBGAthlete_DblClick();
    void TDBGAthlete_DragCell(int split, int row, int col);
    void TDBGAthlete_DragDrop(int row);
    void Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void openEditor(bool forEdit);
    void showNoAthletes();
    // Binds a new list; the grid keeps its columns.
    void bindList(db::Recordset rs);

    db::Recordset list_;
    db::Recordset clone_; // AthletesClone: the computed cells read through it
    db::Recordset team_;  // the browser's own TEAM cursor on "ZID" for the team column
    std::unique_ptr<ui::RecordsetModel> model_;
    QString athleteOrder_ = QStringLiteral("Last,First");
    QString noAthletes_;
    bool sexDescending_ = true;
    bool birthAscending_ = false;
    int headerColumn_ = 0;
    bool isLoading_ = true;
    bool unloaded_ = false;
    qint32 dragAthlete_ = 0;
    QString dragAthleteLabel_;
    QString dragAthleteSex_;
};

} // namespace ks
