#pragma once
// "Meet Browser": the meets of the open team database under since-date, kind, type and venue
// filters, newest first; its current row is the program's current meet. From it the user adds,
// edits, deletes and merges meets and opens a meet's events, entries, results and reports. A
// window inside the main window.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <QDate>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace ks {

namespace ui {
class DataGrid;
class DateCombo;
class MultiColumnCombo;
class RecordsetModel;
} // namespace ui

class frmEvent;

class frmMeets : public ui::Form {
    Q_OBJECT
public:
    explicit frmMeets(QWidget* parent = nullptr);
    ~frmMeets() override;

    ui::DataGrid* TDBGMeets = nullptr;
    ui::DateCombo* SSDateSince = nullptr;
    QCheckBox* chkUseSince = nullptr;
    ui::MultiColumnCombo* CSCboMeetKind = nullptr; // object name "CScboMeetKind", as its loader finds it
    ui::MultiColumnCombo* CSCboMeetType = nullptr;
    ui::OptionArray* optInOut = nullptr;
    ui::ControlArray<QPushButton> cmdLetter;
    QToolBar* vsETools = nullptr;
    std::array<QAction*, 10> SSCTool{};
    QMenuBar* menuBar = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuEvents = nullptr;
    QMenu* mnuResults = nullptr;
    QMenu* mnuEntries = nullptr;
    QMenu* mnuPrint = nullptr;
    QAction* mnuHelp = nullptr;
    std::array<QAction*, 3> mnuResult{};
    std::array<QAction*, 3> mnuEntry{};
    std::array<QAction*, 12> mnuReport{};

    // Set by the entries browser when it tiles the windows: a row change then brings it up to date.
    bool bWinSplit = false;

    // The list; its current record is the current meet.
    db::Recordset& DataMeets() { return list_; }
    QString meetOrder() const { return meetOrder_; }
    int headerColumn() const { return headerColumn_; }
    // The events window, while it is open.
    frmEvent* eventWindow() const { return events_.data(); }

    void GetMeets();
    // GetMeets, then back on the meet that was current (an add, a merge).
    void RequeryOnCurrentMeet();
    void FindCurrentMeet();
    void ConfigureMeetGrid();
    void SetHeaderColor(int col);
    void DeleteOneMeet();
    void CopyEntryEventsToResults();
    qint32 GetEnteredAthletes(qint32 theMeet);
    // Shows the events window on the current meet (result events when FORRESULTS).
    void ShowEvents(bool forResults);
    // Closes the window (inside the main window: its frame).
    void Unload();
    // The enabled state of the Print rows and tool: each row's while its report has an opener.
    void EnableSeamCommands();

signals:
    // The window goes: the main window shows its picture again.
    void Unloaded();
    // The events window was opened (it has gone when its Unloaded is emitted).
    void EventsOpened(ks::frmEvent* events);

public slots:
    void SSCTool_Click(int index);
    void cmdLetter_Click(int index);
    void chkUseSince_Click();
    void SSDateSince_Change();
    void CSCboMeetKind_Click();
    void CSCboMeetType_Click();
    void optInOut_Click(int index);
    void TDBGMeets_HeadClick(int col);
    void TDBGMeets_RowColChange();
    void TDBGMeets_DblClick();
    // The drag of ROW's meet begins.
    void TDBGMeets_DragCell(int row, int col);
    // The dragged meet is dropped on ROW (-1: below the last row).
    void TDBGMeets_DragDrop(int row);
    void mnuDelete_Click();
    void mnuEntry_Click(int index);
    void mnuResult_Click(int index);
    void mnuReport_Click(int index);
    // The Delete key.
    void DeleteKey();

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool listEmpty() const;
    bool toCurrentRow();
    void openMaintenance(bool forEdit);
    bool mayDeleteMeets();
    void deleteIfSingleUser();
    bool meetHasRows(const QString& table);
    void showEntries(int index);
    void showResults(int index);
    // Runs the report of Print row ROW over the current row's meet, when the row has one.
    void printReport(int row);
    void repaintList();

    db::Recordset list_;
    db::Recordset clone_; // MeetsClone: the per-row events read through it
    std::unique_ptr<ui::RecordsetModel> model_;
    QString meetOrder_ = QStringLiteral("Start");
    bool startAscending_ = true;
    int headerColumn_ = 0;
    qint32 dragMeet_ = 0;
    QString dragMeetLabel_;
    QDate dragMeetStart_;
    QString noMeetsText_;
    QPointer<frmEvent> events_;
    bool loading_ = true;
    bool unloaded_ = false;
};

} // namespace ks
