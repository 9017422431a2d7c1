#pragma once
// "Age Groups for Reports": the AGEGROUPS rows (age ranges the reports that group by age offer,
// each with whether it is in use), edited in their grid's cells.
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

class frmAgeGroups : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmAgeGroups(QWidget* parent = nullptr);
    ~frmAgeGroups() override;

    ui::DataGrid* TDBGAgeGroups = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 5> SSCTool{}; // 0 add, 2 delete, 4 exit
    QMenuBar* menuBar = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuHelp = nullptr;
    QLabel* pnlInfo = nullptr;

    db::Recordset& DataDivision() { return list_; }

    void GetAgeGroups();
    void ConfigureAgeGroupsGrid();
    void ShowInfo();

public slots:
    void SSCTool_Click(int index);
    void TDBGAgeGroups_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);

protected:
    void LoadFormStrings() override;
    void done(int result) override;

private:
    db::Recordset list_;
    std::unique_ptr<ui::RecordsetModel> model_;
};

} // namespace ks
