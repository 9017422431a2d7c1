#pragma once
// "Memorized Reports": the memorized reports of the team database, filtered by type and sorted by
// name or type, renamed in the list and deleted; running one puts its options into gRptSettings
// and opens its report form in the memorized report's mode.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPushButton;

namespace ks {

namespace ui {
class DataGrid;
class OptionArray;
class RecordsetModel;
} // namespace ui

class frmRptCustom : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRptCustom(QWidget* owner = nullptr);
    ~frmRptCustom() override;

    ui::OptionArray* optType = nullptr; // 0, 2 to 9 one type; 99 all
    ui::DataGrid* TDBGRpt = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::array<QAction*, 5> SSCTool{};
    QLabel* pnlBottext = nullptr;

    // QUIET: an empty list closes nothing and says nothing (the caller says why it is empty).
    void GetReports(bool quiet = false);
    void ConfigureReportGrid();
    void SetReportInfo();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();
    void SSCTool_Click(int index);
    void optType_Click(int index);

protected:
    void LoadFormStrings() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Activate();
    void DeleteReport();
    void HeadClick(int col);
    void BeforeColUpdate(int col, bool& cancel);
    // A name typed into a row not yet left is written, as the grid writes it on leaving the row,
    // before the list moves, is read again or closes: each of those would drop it.
    void KeepTypedName();
    int currentType();

    QString sort_ = QStringLiteral("Type");
    int filter_ = 99;
    bool descending_ = false;
    bool shown_ = false;
    db::Recordset list_;
    std::unique_ptr<ui::RecordsetModel> model_;
};

} // namespace ks
