#pragma once
// "Standards": the standards of one standard set, filtered by sex, age group or division, event
// and distance, sorted from the headings, their times typed into the grid; the sets themselves
// are created, renamed, described and removed from its menus. The set chosen here is the
// program's current set. A window inside the main window.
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

// Stores SCORE on the standard of the set in use (gRsStandard) that has the given key: by its
// bracket when BRACKET is above 0, else by its ages; a note that matches nothing is sought again
// as Null. No such standard: one is added with the key sought. True when stored.
bool UpdateStandardScore(qint32 score, qint32 distance, int event, const QString& note, const QString& iR, const QString& sex,
                         const QString& unit, int highAge, int lowAge, int bracket);

class frmStan : public ui::Form, public recordsparts::BrowserControls {
    Q_OBJECT
public:
    explicit frmStan(QWidget* parent = nullptr);
    ~frmStan() override;

    ui::MultiColumnCombo* cboStandards = nullptr;
    ui::DataGrid* TDBGStan = nullptr;
    QAction* mnuDesignators = nullptr;
    QAction* mnuDeleteStan = nullptr;
    QAction* mnuPrint = nullptr;

    db::Recordset& DataStandards() { return list_; }
    QString lastQuery() const { return lastQuery_; }

    void FormLoad();
    void LoadGrid();
    void GetAgeGrouping();
    void LoadAgeGroups();
    void ConfigureStandardsGrid();
    void SetHeaderColor(int col);
    void DeleteOneStandard();
    bool RemoveEntireStandard();
    bool toCurrentRow();
    // Moves the grid to its first row that FITS; false when none does.
    bool moveToRow(const std::function<bool(const db::Recordset&)>& fits);
    void Unload();

signals:
    void Unloaded();

public slots:
    void SSCTool_Click(int index);
    void cboStandards_Change();
    void TDBGStan_HeadClick(int col);
    void TDBGStan_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void mnuCreate_Click();
    void mnuDesignators_Click();
    void mnuFilters_Click();

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QVariant fetch(const QVariant& bookmark, int col);
    void requeryFilters();
    void closeList();
    void openStandardForm(bool forEdit);

    db::Recordset list_;
    db::Recordset StandardClone;
    std::unique_ptr<ui::RecordsetModel> model_;
    QString lastQuery_;
    bool unloaded_ = false;
};

} // namespace ks
