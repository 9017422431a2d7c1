#pragma once
// "Entries Browser": the entries of the meet that is current in the meet browser, one row per
// individual entry or, in the relays view, per relay entry; filtered, sorted, found by letter or
// name, a relay's runners in a pop-up list, deleting an entry with what hangs on it, print
// preview and HTML export of the grid.
#include "platform/db/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/GridArray.h"

#include <QDate>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QVBoxLayout;

namespace ks {

namespace ui {
class DataGrid;
class MultiColumnCombo;
class RecordsetModel;
} // namespace ui

class frmEntry;

// Opens the Entries Browser over the meet gCurrentMeet names, as the meet browser's
// "&Entry Browser" does; the one already open is brought to the front instead. nullptr when no
// meet is current or the window could not open.
frmEntry* OpenEntryBrowser(QWidget* parent = nullptr);

// The mark cell of an entry row (the entries browser's "Entry Mark"): the entered mark with its
// hand-time sign, the status word of an entry stored without a mark, else the athlete's best
// mark or, for relay "A", the team's fastest relay.
struct EntryMarkInput {
    bool relay = false;
    QString misc, english, timing, letter, unit, note, sex;
    qint32 score = 0, distance = 0, standard = 0, athlete = 0, team = 0;
    int event = 0, loHi = 0;
    bool betterThan = false;
    bool hasSince = false;
    QDate since;
    QString meetType;
};
QString EntryMarkText(const EntryMarkInput& in);

class frmEntry : public ui::Form {
    Q_OBJECT
public:
    explicit frmEntry(QWidget* parent = nullptr);
    ~frmEntry() override;

    // --- controls ---------------------------------------------------------------------------
    QMenuBar* menuBar = nullptr;
    QAction* mnuExport = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuFilters = nullptr;
    QAction* mnuRelays = nullptr;
    QAction* mnuLastEntered = nullptr;
    QAction* mnuDelete = nullptr;
    QMenu* mnuPrint = nullptr;
    QAction* mnuEntryReport = nullptr;
    QAction* mnuPrintPreview = nullptr;
    QAction* mnuHTMLExport = nullptr;
    QAction* mnuHelp = nullptr;
    QToolBar* toolBar = nullptr;
    std::array<QAction*, 12> SSCTool{}; // 0, 1, 2, 4, 5, 6, 7, 10, 11
    QWidget* vsETools = nullptr;
    QWidget* vsEFilter = nullptr;
    QWidget* vsELetters = nullptr;
    QWidget* vsEBody = nullptr;
    ui::DataGrid* TDBGEntry = nullptr;
    ui::DataGrid* TDBGRSwimmers = nullptr;
    std::array<QPushButton*, 26> cmdLetter{};
    ui::MultiColumnCombo* CSCboTeam = nullptr; // CSCboTeam(0)
    std::array<ui::MultiColumnCombo*, 3> CSCboGroup{};
    std::array<QLineEdit*, 2> txtAge{};
    std::array<QRadioButton*, 3> optSex{};
    ui::MultiColumnCombo* cboDivision = nullptr;
    ui::MultiColumnCombo* cboSession = nullptr;
    QLabel* lblSession = nullptr;
    QCheckBox* chkComp = nullptr;
    std::array<QLabel*, 6> lblFilter{};
    QLabel* lblSort = nullptr; // lblSort(1)
    QLabel* Label2 = nullptr;  // Label2(3)

    // --- window state -----------------------------------------------------------------------
    QString EntryOrder = QStringLiteral("Last,First");
    int SortedColumn = 0;
    bool EventSexToggle = true;
    bool EventAgeToggle = false;
    bool RelaysView = false;
    qint32 MeetKey = 0; // the meet whose settings below were read
    QString MeetAgeGroups;
    bool HasSinceDate = false;
    QDate BestSinceDate;
    QDate AgeUpDate;
    QString BestMeetType;
    ui::GridArray RunnerArray;
    QString LastStatement; // the entries statement as last opened

    db::Recordset& DataEntry() { return entryList_; }

    // --- the window (frmEntry.cpp) --------------------------------------------------------------
    bool Form_Load();
    void Form_Activate();

    // --- the list (frmEntryList.cpp) -----------------------------------------------------------
    void GetEntries();
    void ShowRelays();
    void SetHeaderColor(int col);
    void TDBGEntry_HeadClick(int col);
    void cmdLetter_Click(int index);
    void FindName();
    void mnuLastEntered_Click();
    void CSCboTeam_Click();

    // --- the grids (frmEntryGrid.cpp) ----------------------------------------------------------
    void ShowRelaySwimmers();
    void ConfigureEntryGrid();
    void ConfigureRSwimmerGrid();
    QVariant EntryCell(const QVariant& bookmark, int col);

    // --- commands (frmEntryCommands.cpp) -------------------------------------------------------
    void mnuFilters_Click();
    void PrintPreviewGrid();
    void ExportHtml();

    // --- deleting (EntryDelete.cpp) -------------------------------------------------------------
    void DeleteOneEntry();
    QString DeleteConfirmText() const;

public slots:
    void SSCTool_Click(int index);

protected:
    void LoadFormStrings() override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The controls (frmEntryControls.cpp).
    void buildControls();
    void buildMenus(QVBoxLayout* outer);
    void buildToolBar(QVBoxLayout* outer);
    void buildFilters(QVBoxLayout* outer);
    void buildGrids(QVBoxLayout* outer);
    void connectControls();

    void readMeetSettings(qint32 meet);
    void closeLists();
    void hideRunnerList();
    void findFirst(const QString& last);
    QString baseOrder() const;
    qint32 browserMeet() const;
    bool positionClone(const QVariant& bookmark);
    QString headerCaption(int col) const;

    db::Recordset entryList_, entriesClone_;
    std::unique_ptr<ui::RecordsetModel> entryModel_;
    bool loaded_ = false;
    bool closing_ = false;
    bool activating_ = false;
    bool wasActive_ = false;
    bool loadingFilters_ = false;
    QString meetCaption_;
};

} // namespace ks
