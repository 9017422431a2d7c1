#pragma once
// "Event Ordering for Reports": the REPORTORDER rows (an order number per event and distance) that
// custom-ordered reports print their events by. The order numbers are typed into the grid; rows
// are added through the add dialog, deleted one by one or all at once, and a click on a heading
// sorts the grid by that column.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <QString>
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

class frmReportOrder : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmReportOrder(QWidget* parent = nullptr);
    ~frmReportOrder() override;

    ui::DataGrid* TDBGRptOrder = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 6> SSCTool{}; // 0 add, 2 delete, 4 exit, 5 delete all
    QMenuBar* menuBar = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuDeleteAll = nullptr;
    QAction* mnuHelp = nullptr;
    QLabel* pnlBottext = nullptr;

    // The rows the grid shows; the add dialog looks for a pair there and refreshes it.
    db::Recordset& DataRptOrder() { return list_; }
    // Re-reads the rows in the order of the sort column.
    void GetReportOrder();
    int SortColumn() const { return sortCol_; }

public slots:
    void SSCTool_Click(int index);
    void TDBGRptOrder_HeadClick(int col);
    void TDBGRptOrder_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);

protected:
    void LoadFormStrings() override;
    void done(int result) override;

private:
    void ConfigureOrderGrid();
    void SetHeaderColor(int col);
    void DeleteOneReportOrder();
    void DeleteAllGroups();
    void OpenAdd();

    db::Recordset list_;
    std::unique_ptr<ui::RecordsetModel> model_;
    int sortCol_ = -1;
    QString order_ = QStringLiteral("EventNum");
};

} // namespace ks
