#pragma once
// "Custom Athlete Report Layout": the designer of custom athlete layouts. The coach picks a
// layout, drags athlete fields onto up to three print lines, sets widths against the page's 95 or
// 125 characters, types headings, right-justifies line-1 columns, sorts by up to three of them,
// previews one sample athlete, test-prints the first 20 athletes, saves and deletes layouts.
// The layout being edited is a CustomLayoutModel; the grids show grid arrays rewritten from it.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/GridArray.h"
#include "reports/CustomLayoutModel.h"

#include <QString>
#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace ks {

namespace ui {
class DataGrid;
struct GridDrop;
class MultiColumnCombo;
class OptionArray;
class RecordsetModel;
} // namespace ui

// The sample team database the preview takes its athlete from, in the program folder.
inline constexpr const char* kLayoutSampleFile = "KSRN4-2LayoutSample.mdb";

class frmCustomReports : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmCustomReports(QWidget* parent = nullptr);
    ~frmCustomReports() override;

    QMenuBar* menuBar = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuPreview = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 5> SSCTool{}; // add, delete, preview, print, exit
    ui::MultiColumnCombo* cboLayout = nullptr;
    ui::OptionArray* optPortrait = nullptr;
    QWidget* SSPLayout = nullptr;
    QLineEdit* txtTitle = nullptr;
    ui::DataGrid* TDBGFields = nullptr;
    ui::DataGrid* TDBGHeaders = nullptr;
    std::array<ui::DataGrid*, 3> TDBGAthlete{};
    ui::DataGrid* TDBGSort = nullptr;
    std::array<QPushButton*, 3> cmdNewColLeft{}, cmdDeleteCol{}, cmdNewColRight{};
    QPushButton* cmdJustify = nullptr;
    std::array<QLabel*, 3> lblLineTotal{};
    QGroupBox* SSFLine2 = nullptr;
    QGroupBox* SSFLine3 = nullptr;
    ui::OptionArray* optShowLine = nullptr;
    std::array<QPushButton*, 2> cmdSave{}; // Save, Close

    // The layout being edited, as the preview and the test print take it.
    const CustomLayoutModel& Layout() const { return layout_; }
    qint32 CurrentLayoutID = 0;
    bool LayoutChanged = false;
    int MaxLineWidth = 125;
    bool LoadingLayout = false;
    bool OverWidth() const { return overWidth_; }

    // What each return to the window does: the sample athlete opened afresh, the sort slots
    // emptied (positions and numbers stay).
    void Activate();
    void Preview();
    void CustomReportTest();
    bool SaveLayout();
    bool DeleteLayout();
    void CheckDirty();

public slots:
    void SSCTool_Click(int index);
    void cboLayout_Change();
    void cmdNewColLeft_Click(int line);
    void cmdNewColRight_Click(int line);
    void cmdDeleteCol_Click(int line);
    void cmdJustify_Click();
    void cmdSave_Click(int index);
    void optPortrait_Click(int index);
    void optShowLine_Click(int index);

protected:
    void LoadFormStrings() override;
    void done(int result) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildWindow();
    void GetFields();
    void GetLayout();
    void LoadOneDefault(int line);
    void ClearColumns();
    void InsertColumn(int line, bool right);
    // The question before a layout closes; Yes saves it. The changes are gone either way.
    void AskSaveBeforeClosing();
    // The grids of LINE (line 1: also the headings) rewritten from the layout.
    void ShowLine(int line);
    void ShowSortGrid();
    void UpdateLineTotals(int line);
    // Preview and print turned off while any line's shown total is over the page's width.
    void UpdatePreviewAndPrint();
    void LineDrop(int line, const ui::GridDrop& drop);
    void SortDrop(const ui::GridDrop& drop);
    void SortGridDoubleClick();
    void LineDoubleClick();
    void closeSample();
    void showWidthMessage();

    CustomLayoutModel layout_;
    std::array<ui::GridArray, 3> LineGridArray;
    ui::GridArray HeaderGridArray;
    ui::GridArray SortGridArray;
    db::Recordset DataFields;
    std::unique_ptr<ui::RecordsetModel> fieldsModel_;
    db::Database sampleDb_;
    db::Recordset sample_;
    bool overWidth_ = false;
    bool closing_ = false;
};

} // namespace ks
