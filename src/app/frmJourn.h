#pragma once
// The journal: the dated notes of the open team database in a grid, with an entry panel that takes
// the grid's place to add or edit one, deletion with a question, sorting by date or subject from
// the headings, and the grid's print preview.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"

#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace ks {

namespace ui {
class DataGrid;
class DateCombo;
class RecordsetModel;
} // namespace ui

// Shows the journal modally over the main window and releases it when it closes.
void ShowJournal();

class frmJourn : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmJourn(QWidget* parent = nullptr);
    ~frmJourn() override;

    ui::DataGrid* TDBGJournal = nullptr;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 12> SSCTool{}; // 0 add, 1 edit, 2 delete, 5 close, 11 print; the rest unused
    QGroupBox* SSFJournal = nullptr;
    ui::DateCombo* SSDate = nullptr;
    QLineEdit* txtSubject = nullptr;
    QPlainTextEdit* txtJournal = nullptr;
    std::array<QPushButton*, 2> cmdSave{}; // 0 OK, 1 Cancel
    QMenuBar* menuBar = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuPrintPreview = nullptr;
    QAction* mnuHelp = nullptr;

    // The list as it is read: "JDate", "JDate DESC" or "Subject".
    QString sortKey() const { return sortKey_; }
    bool editing() const { return editing_; }
    db::Recordset& DataJournal() { return list_; }

    void GetJournalEntries();
    void ConfigureJournalGrid();
    void HideGrid(bool showList);
    void ClearFields();
    void LoadFields();
    void SetHeaderColor(int col);
    void DeleteOneEntry();

public slots:
    void mnuAdd_Click();
    void mnuEdit_Click();
    void mnuDelete_Click();
    void mnuPrintPreview_Click();
    void mnuHelp_Click();
    void SSCTool_Click(int index);
    void cmdSave_Click(int index);
    void TDBGJournal_HeadClick(int col);
    void TDBGJournal_DblClick();
    void TDBGJournal_KeyDown(int& key, Qt::KeyboardModifiers modifiers);

protected:
    void LoadFormStrings() override;
    void done(int result) override;

private:
    void openPanel(bool edit);
    bool listEmpty() const;
    // Puts the list's current record on the grid's current row; false when there is none.
    bool toCurrentRow();
    void closeList();
    void showFirstRow();

    db::Recordset list_;
    std::unique_ptr<ui::RecordsetModel> model_;
    QString sortKey_ = QStringLiteral("JDate");
    bool dateDescending_ = false;
    int markedColumn_ = 0;
    bool editing_ = false;
    QLabel* lblDate_ = nullptr;
    QLabel* lblSubject_ = nullptr;
};

} // namespace ks
