#pragma once
// "Records": the records of one record file, filtered by sex, age group or age division, event
// and distance, sorted from the headings, with marks and dates typed into the grid; the record
// files themselves are created, described and removed from its menus. A window inside the main
// window.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"
#include "records/RecordsWindowParts.h"

#include <memory>

class QAction;

namespace ks {

namespace ui {
class DataGrid;
class MultiColumnCombo;
class RecordsetModel;
} // namespace ui

class frmRec : public ui::Form, public recordsparts::BrowserControls {
    Q_OBJECT
public:
    explicit frmRec(QWidget* parent = nullptr);
    ~frmRec() override;

    ui::MultiColumnCombo* cboRecords = nullptr;
    ui::DataGrid* TDBGRec = nullptr;
    QAction* mnuEditSet = nullptr;
    QAction* mnuDeleteSet = nullptr;
    QAction* mnuRecordsReport = nullptr;
    QAction* mnuPrintPreview = nullptr;

    QString RecAgeGroups;
    QString RecOutDoor;
    QString AgeSortFields = QStringLiteral("Hi_Age,Lo_Age");
    bool SexDescending = false;

    // The grid's rows (the data control's recordset); its current row is the current record.
    db::Recordset& DataRecords() { return list_; }
    // The last statement GetRecords ran.
    QString lastQuery() const { return lastQuery_; }

    void FormLoad();
    void GetRecords();
    void GetAgeGrouping();
    void ShowInfoByAgeGrouping();
    void LoadAgeGroupCombos();
    void LoadAgeGroups();
    void ConfigureRecordGrid();
    void SetHeaderColor(int col);
    void DeleteOneRecord();
    void RemoveEntireRecordSet();
    // Puts the recordset on the grid's current row; false when there is none.
    bool toCurrentRow();
    // The data control re-reads its rows, staying on its current record.
    void RefreshData();
    // The chosen row's key of the division filter; 0 for none.
    int chosenDivision() const;
    void Unload();

signals:
    void Unloaded();

public slots:
    void SSCTool_Click(int index);
    void cboRecords_Change();
    void TDBGRec_HeadClick(int col);
    void TDBGRec_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void mnuCreate_Click();
    void mnuEditSet_Click();
    void mnuRecordsReport_Click();
    void mnuFilters_Click();
    void mnuPrintPreview_Click();

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;

private:
    QVariant fetch(const QVariant& bookmark, int col);
    void applySortForGrouping();
    void requeryFilters();

    db::Recordset list_;
    db::Recordset RecordClone;
    std::unique_ptr<ui::RecordsetModel> model_;
    QString lastQuery_;
    bool unloaded_ = false;
};

} // namespace ks
