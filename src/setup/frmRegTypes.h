#pragma once
// "Registration Types": the names of the twelve athlete registration types (ATHREG) and the twelve
// team registration types (TMREG), edited in two grids; each row is written as its grid leaves it.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenuBar;
class QToolBar;

namespace ks {

namespace ui {
class DataGrid;
class RecordsetModel;
} // namespace ui

class frmRegTypes : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRegTypes(QWidget* parent = nullptr);
    ~frmRegTypes() override;

    ui::DataGrid* TDBGRegType = nullptr;
    ui::DataGrid* TDBGTRegType = nullptr;
    QToolBar* vsETools = nullptr;
    QAction* SSCTool4 = nullptr; // SSCTool(4): exit
    QMenuBar* menuBar = nullptr;
    QAction* mnuHelp = nullptr;
    QLabel* pnlInfo = nullptr;

    db::Recordset& DataRegType() { return athletes_; }
    db::Recordset& DataTRegType() { return teams_; }

    void GetRegTypes();
    void GetTRegTypes();
    void ConfigureRegTypeGrid();
    void ConfigureTRegTypeGrid();
    void ShowInfo();

protected:
    void LoadFormStrings() override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build(ui::DataGrid* grid, int captionId, const std::function<void()>& columns);

    db::Recordset athletes_;
    db::Recordset teams_;
    std::unique_ptr<ui::RecordsetModel> athleteModel_;
    std::unique_ptr<ui::RecordsetModel> teamModel_;
};

} // namespace ks
