#pragma once
// "Age Divisions": the BRACKET rows of the open team database edited in their grid's cells. An
// abbreviation typed that another division of the same ages has merges the two: every event,
// record and standard of the edited division moves to the other one. A division that results or
// entries use cannot be deleted; rows left without an abbreviation go when the window closes.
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

class frmDivision : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmDivision(QWidget* parent = nullptr);
    ~frmDivision() override;

    ui::DataGrid* TDBGDivision = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 5> SSCTool{}; // 0 add, 2 delete, 4 exit
    QMenuBar* menuBar = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuHelp = nullptr;
    QLabel* pnlInfo = nullptr;

    db::Recordset& DataDivision() { return list_; }
    int highestId() const { return highestId_; }

    void GetDivisions();
    void ConfigureDivisionGrid();
    bool HasBracketRecords(const QString& table, const QString& eventTable, int id);
    void DeleteOneDivision();
    // Points every event, record and standard of division OLDID at NEWID and removes OLDID's row,
    // in one transaction.
    void MergeDivisions(int oldId, int newId);
    void ShowInfo();

public slots:
    void SSCTool_Click(int index);
    void TDBGDivision_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void TDBGDivision_KeyDown(int& key, Qt::KeyboardModifiers modifiers);

protected:
    void LoadFormStrings() override;
    void done(int result) override;

private:
    void addDivision();
    void selectId(int id);
    void afterMerge();
    void afterAge();

    db::Recordset list_;
    std::unique_ptr<ui::RecordsetModel> model_;
    int highestId_ = 0;
    int mergeFrom_ = 0;
    int mergeInto_ = 0;
    bool mergePending_ = false;
    bool tabKey_ = false;
    bool shiftTabKey_ = false;
    int editedAgeColumn_ = -1;
    bool closed_ = false;
};

} // namespace ks
