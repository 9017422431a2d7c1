#pragma once
// "Team Browser": every team of the open database in a two-pane grid with a letter bar and
// sortable headings. Its current row is the current team of the program (gCurrentTeam follows it);
// from here teams are added, edited, deleted with everything that hangs on them, merged by dragging
// one onto another, their coaches opened, and the athletes' mass updates run. A window inside the
// main window.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "roster/frmCoaches.h" // coachesWindow() reads the pointer

#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace ks {

namespace ui {
class DataGrid;
class RecordsetModel;
struct GridDrop;
} // namespace ui

class frmTeam : public ui::Form {
    Q_OBJECT
public:
    explicit frmTeam(QWidget* parent = nullptr);
    ~frmTeam() override;

    ui::DataGrid* TDBGTeams = nullptr;
    QToolBar* vsETools = nullptr;
    // 0 add, 1 edit, 2 delete, 3 results, 4 print, 5 exit, 6 coaches
    std::array<QAction*, 7> SSCTool{};
    std::array<QPushButton*, 26> cmdLetter{}; // "&A" to "&Z"
    QMenuBar* menuBar = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuResults = nullptr;
    QAction* mnuCoaches = nullptr;
    QMenu* mnuMaintenance = nullptr;
    QAction* mnuMaint1 = nullptr; // mnuMaint(1)
    QAction* mnuSchoolYear = nullptr;
    QAction* mnuMoveAthletes = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuHelp = nullptr;

    // The list the grid shows; its current row is the current team, with every TEAM field.
    db::Recordset& DataTeams() { return list_; }
    // A field of the current row's team, Null when there is none; its key and code (0 and empty).
    db::Variant CurrentTeamField(const QString& field);
    qint32 CurrentTeamId();
    QString CurrentTeamCode();
    bool listEmpty() const;
    QString sortField() const { return sortField_; }
    int highlightedColumn() const { return highlighted_; }
    // The coaches window this browser opened last, while it is open.
    frmCoaches* coachesWindow() const { return coaches_.data(); }

    void GetTeams();
    void ConfigureTeamsGrid();
    void SetHeaderColor(int col);
    void DeleteOneTeam();
    // Puts the list's current record on the grid's current row; false when there is none.
    bool toCurrentRow();
    // Makes the first row of team TEAM current, or the first row when it is not listed.
    void goToTeam(qint32 team);
    // Closes the window (inside the main window: its frame).
    void Unload();

signals:
    // The window goes: the main window shows its picture again and enables its menus.
    void Unloaded();
    // A coaches window was opened from here (the main window flags it open).
    void CoachesOpened(ks::frmCoaches* coaches);

public slots:
    void SSCTool_Click(int index);
    void cmdLetter_Click(int index);
    void TDBGTeams_HeadClick(int col);
    void TDBGTeams_RowColChange();
    void TDBGTeams_DragCell(int split, int row, int col);
    void TDBGTeams_DropRow(const ks::ui::GridDrop& drop);
    void mnuMaint_Click(int index);
    void mnuSchoolYear_Click();
    void mnuMoveAthletes_Click();

protected:
    void LoadFormStrings() override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void openMaintenance(bool forEdit);
    void openCoaches();

    db::Recordset list_;
    std::unique_ptr<ui::RecordsetModel> model_;
    QString sortField_ = QStringLiteral("TCode");
    int highlighted_ = 0;
    qint32 draggedTeam_ = 0;
    QString draggedName_;
    QPointer<frmCoaches> coaches_;
    bool unloaded_ = false;
};

// The team browser while it is open, else nullptr.
frmTeam* OpenTeamBrowser();

} // namespace ks
