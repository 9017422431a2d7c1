#pragma once
// "Codes": the user codes (groups, subgroups, school years, meet types, event divisions, regions)
// of the open team database, shown by type, sorted from the headings, added and changed through
// the code maintenance dialog and deleted with every use cleared. A window inside the main window.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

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

// The name of code type TYPE ("Group" ... "Region").
QString CodeTypeName(int type);

class frmCodes : public ui::Form {
    Q_OBJECT
public:
    explicit frmCodes(QWidget* parent = nullptr);
    ~frmCodes() override;

    ui::DataGrid* TDBGCodes = nullptr;
    ui::OptionArray* optType = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 5> SSCTool{}; // 0 add, 1 edit, 2 delete, 3 print, 4 exit
    QLabel* lblInfo = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuHelp = nullptr;

    // The list the grid shows; its current row is the current code.
    db::Recordset& DataCodes() { return list_; }
    int typeFilter() const { return typeFilter_; }
    QString sortOrder() const { return sortOrder_; }
    int sortColumn() const { return sortColumn_; }

    void GetCodes();
    void ShowInfo();
    void ConfigureCodeGrid();
    void SetHeaderColor(int col);
    void DeleteOneCode();
    // Puts the list's current record on the grid's current row; false when there is none.
    bool toCurrentRow();
    // The grid shows the list's rows again, on the list's current record.
    void showListChanges();
    // Closes the window (inside the main window: its frame).
    void Unload();

signals:
    // The window goes: the main window shows its picture again.
    void Unloaded();

public slots:
    void SSCTool_Click(int index);
    void optType_Click(int index);
    void TDBGCodes_HeadClick(int col);

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void openMaintenance(bool forEdit);

    db::Recordset list_;
    std::unique_ptr<ui::RecordsetModel> model_;
    int typeFilter_ = 6;
    QString sortOrder_ = QStringLiteral("TYPE,ABBR");
    int sortColumn_ = 0;
    bool unloaded_ = false;
};

} // namespace ks
