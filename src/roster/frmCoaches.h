#pragma once
// "Coaches": the coaches of one team, with who each is primary head coach and coach for; coaches
// are added and edited through coach maintenance, deleted here, and the export flag switched in
// the grid. A window inside the main window, opened by the team browser.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <array>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

namespace ks {

namespace ui {
class DataGrid;
class RecordsetModel;
} // namespace ui

class frmCoaches : public ui::Form {
    Q_OBJECT
public:
    // TEAM: the team whose coaches are listed; it never changes while the window is open.
    explicit frmCoaches(qint32 team, QWidget* parent = nullptr);
    ~frmCoaches() override;

    const qint32 theTeam;

    ui::DataGrid* TDBGCoaches = nullptr;
    QToolBar* vsETools = nullptr;
    // 0 add, 1 edit, 2 delete, 3 print, 4 exit, 5 exit to the main window
    std::array<QAction*, 6> SSCTool{};
    QMenuBar* menuBar = nullptr;
    QMenu* mnuCoaches = nullptr;
    std::array<QAction*, 3> mnuCoach{}; // add, edit, delete
    QAction* mnuExit = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuHelp = nullptr;

    // The list the grid shows; its current row is the current coach.
    db::Recordset& DataCoaches() { return list_; }
    bool listEmpty() const;
    // The current coach's key (0 when the list is empty).
    qint32 CurrentCoachId();
    bool busy() const { return busy_; }

    void GetCoaches();
    void ConfigureCoachGrid();
    void DeleteOneCoach();
    // Closes the window (inside the main window: its frame).
    void Unload();

    // The texts of the unbound columns for a coach's flags.
    static QString PrimaryForText(bool male, bool female);
    static QString CoachForText(bool maleOnly, bool femaleOnly);

signals:
    void Unloaded();

public slots:
    void SSCTool_Click(int index);
    void mnuPrint_Click();

protected:
    void LoadFormStrings() override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool positionClone(const QVariant& bookmark);
    void openMaintenance(bool forEdit);

    db::Recordset list_;
    db::Recordset clone_;
    std::unique_ptr<ui::RecordsetModel> model_;
    bool busy_ = false;
    bool unloaded_ = false;
};

} // namespace ks
