// The Entries Browser's controls: the menus, the tool bar, the filter panel as a table, the
// letter buttons, the entries grid with the runner list floating over it, and what they run.
#include "entries/frmEntry.h"

#include "core/FormHelpers.h"
#include "core/WindowOpeners.h"
#include "entries/EntriesLists.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

// The parts are added to the outer layout from top to bottom, so the order of the calls is the
// order on the screen. connectControls comes last because it connects widgets which the earlier
// steps create.
void frmEntry::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    buildMenus(outer);
    buildToolBar(outer);
    buildFilters(outer);
    // The row has 26 buttons, and each passes its index, 0 to 25, which cmdLetter_Click turns into
    // A to Z.
    vsELetters = ui::MakeLetterRow(this, cmdLetter, "", 26, true, [this](int i) { cmdLetter_Click(i); });
    outer->addWidget(vsELetters);
    buildGrids(outer);
    connectControls();
}

// The menu items run the same methods as the tool buttons, so a command behaves alike from both
// places. Only the two checkable items need care, because Qt inverts their marks before it emits
// triggered.
void frmEntry::buildMenus(QVBoxLayout* outer)
{
    menuBar = new QMenuBar(this);
    mnuExport = ui::AddMenuItem(menuBar, "mnuExport", "&Export Entries",
                                [this] { ShowKeepingCurrentMeet(WindowOpener(QStringLiteral("frmExpEnt")), this); });
    mnuView = menuBar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuFilters = mnuView->addAction(QStringLiteral("Show &Filters"));
    mnuFilters->setObjectName(QStringLiteral("mnuFilters"));
    mnuFilters->setCheckable(true);
    mnuFilters->setChecked(true);
    // With the panel shown the mark is on. A click turns it off, the first line here turns it on
    // again, and the handler turns it off and hides the panel. Without that first line the handler
    // would find the mark off, turn it on and leave the panel showing.
    connect(mnuFilters, &QAction::triggered, this, [this] {
        mnuFilters->setChecked(!mnuFilters->isChecked()); // the handler inverts it
        mnuFilters_Click();
    });
    mnuRelays = mnuView->addAction(QStringLiteral("Show &Relays"));
    mnuRelays->setObjectName(QStringLiteral("mnuRelays"));
    mnuRelays->setCheckable(true);
    connect(mnuRelays, &QAction::triggered, this, [this] { ShowRelays(); }); // the action has inverted its mark
    mnuLastEntered = mnuView->addAction(QStringLiteral("&Last Entered First"));
    mnuLastEntered->setObjectName(QStringLiteral("mnuLastEntered"));
    connect(mnuLastEntered, &QAction::triggered, this, [this] { mnuLastEntered_Click(); });
    mnuDelete = ui::AddMenuItem(menuBar, "mnuDelete", "&Delete", [this] { DeleteOneEntry(); });
    mnuPrint = menuBar->addMenu(QStringLiteral("&Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuEntryReport = mnuPrint->addAction(QStringLiteral("&Entry Report"));
    mnuEntryReport->setObjectName(QStringLiteral("mnuEntryReport"));
    // The report is opened through the tool bar's command 5, so the menu and the button cannot
    // drift apart.
    connect(mnuEntryReport, &QAction::triggered, this, [this] { SSCTool_Click(5); });
    mnuPrintPreview = mnuPrint->addAction(QStringLiteral("&Print Preview Grid"));
    mnuPrintPreview->setObjectName(QStringLiteral("mnuPrintPreview"));
    connect(mnuPrintPreview, &QAction::triggered, this, [this] { PrintPreviewGrid(); });
    mnuHTMLExport = ui::AddMenuItem(menuBar, "mnuHTMLExport", "Export to &HTML", [this] { ExportHtml(); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);
}

// The number that opens each button's entry is both its place in SSCTool and the case it reaches
// in SSCTool_Click, so a number changed here must be changed there too. The numbers have gaps, and
// SSCTool must be large enough for index 11, not just for the count of buttons.
void frmEntry::buildToolBar(QVBoxLayout* outer)
{
    auto* tl = ui::MakePanel<QHBoxLayout>(this, "vsETools", &vsETools);
    // clang-format off
    toolBar = ui::MakeToolBar(this,
                                 {{0, "Relays", "Show/Hide Relays"}, {1, "Main", "Exit to Main Form"},
                                  {2, "Delete", "Delete Current Entry"}, {4, "Find", "Find"}, {5, "Print", "Print"},
                                  {6, "Exit", "Exit this Form"}, {7, "Filters", "Show/Hide Filters"},
                                  {10, "HTML", "Export to HTML"}, {11, "Layout", "Print Layout"}},
                                 [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    // clang-format on
    tl->addWidget(toolBar);
    tl->addStretch(1);
    outer->addWidget(vsETools);
}

// The first columns of the panel come from GroupFilterRows, and the rows added here take columns 5
// to 10. Each entry holds the address of a member pointer, a name, a caption, and the grid row and
// column.
void frmEntry::buildFilters(QVBoxLayout* outer)
{
    auto* fl = ui::MakePanel<QGridLayout>(this, "vsEFilter", &vsEFilter);
    std::vector<ui::GridControl> filters = GroupFilterRows(&lblSort, lblFilter.data(), &CSCboTeam, CSCboGroup.data());
    filters.insert(filters.end(), {
                                      {&lblFilter[4], "lblFilter(4)", "Low Age", 0, 5},
                                      {&lblFilter[5], "lblFilter(5)", "High Age", 0, 6},
                                      {&txtAge[0], "txtAge(0)", "", 1, 5, 1, 1, 40},
                                      {&txtAge[1], "txtAge(1)", "", 1, 6, 1, 1, 40},
                                      {&optSex[0], "optSex(0)", "Male", 0, 7},
                                      {&optSex[1], "optSex(1)", "Female", 1, 7},
                                      {&optSex[2], "optSex(2)", "Both", 2, 7},
                                      {&Label2, "Label2(3)", "Division:", 0, 8},
                                      {&cboDivision, "cboDivision", "", 1, 8},
                                      {&lblSession, "lblSession", "Session", 0, 9},
                                      {&cboSession, "cboSession", "", 1, 9},
                                      {&chkComp, "chkComp", "Show Comp #", 0, 10},
                                  });
    // The member pointers in the table are filled in by this call, so the controls cannot be used
    // before it.
    ui::MakeControls(this, vsEFilter, fl, filters);
    // Both is the starting choice, under which GetEntries adds no condition on sex. It is set
    // before connectControls runs, so no handler answers it.
    optSex[2]->setChecked(true);
    // Column 11 lies past the last control and takes the spare width, which keeps the filters
    // together at the left.
    fl->setColumnStretch(11, 1);
    outer->addWidget(vsEFilter);
}

void frmEntry::buildGrids(QVBoxLayout* outer)
{
    auto* bl = ui::MakePanel<QVBoxLayout>(this, "vsEBody", &vsEBody);
    TDBGEntry = new ui::DataGrid(vsEBody, QStringLiteral("TDBGEntry"));
    bl->addWidget(TDBGEntry);
    outer->addWidget(vsEBody, 1);
    // The runner list floats over the entries grid.
    TDBGRSwimmers = new ui::DataGrid(this, QStringLiteral("TDBGRSwimmers"));
    // The tool window flag makes the list a window of its own without a frame, so it can reach
    // beyond the edges of the grid although the form stays its parent.
    TDBGRSwimmers->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The keyboard focus stays with the entries grid when the list appears.
    TDBGRSwimmers->setAttribute(Qt::WA_ShowWithoutActivating);
    TDBGRSwimmers->setReadOnly(true);
    TDBGRSwimmers->hide();
}

// The filter handlers reload the list only once loaded_ is set. The combo boxes also wait for
// loadingFilters_ to clear, because filling a combo changes its current index and would otherwise
// run the query for each list being filled.
void frmEntry::connectControls()
{
    ConnectAgeAndSexFilters(this, txtAge, optSex, [this] {
        if (loaded_)
            GetEntries();
    });
    // Column 9 shows the competitor number. The count is checked because the box can exist before
    // the grid has been given its columns.
    connect(chkComp, &QCheckBox::toggled, this, [this](bool on) {
        if (TDBGEntry->columnCount() > 9)
            TDBGEntry->setColumnVisible(9, on);
    });
    for (int i = 0; i < 3; ++i)
        connect(CSCboGroup[size_t(i)], &QComboBox::currentIndexChanged, this, [this] {
            if (loaded_ && !loadingFilters_)
                GetEntries();
        });
    // The team has its own handler because gCurrentTeam must be set before GetEntries uses it as a
    // parameter.
    connect(CSCboTeam, &QComboBox::currentIndexChanged, this, [this] {
        if (loaded_ && !loadingFilters_)
            CSCboTeam_Click();
    });
    for (ui::MultiColumnCombo* c : {cboDivision, cboSession})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (loaded_ && !loadingFilters_)
                GetEntries();
        });
    connect(TDBGEntry, &ui::DataGrid::HeadClick, this, [this](int col) { TDBGEntry_HeadClick(col); });
    connect(TDBGEntry, &ui::DataGrid::ButtonClick, this, [this](int col) {
        if (col == 0)
            ShowRelaySwimmers();
    });
    // The old list is hidden before a right click opens one; in the other order the click would
    // hide the list it had just opened.
    connect(TDBGEntry, &ui::DataGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (!RelaysView)
            return;
        hideRunnerList();
        if (button == Qt::RightButton)
            ShowRelaySwimmers();
    });
    // The runner list belongs to one row and stands at a fixed place on the screen, so a change of
    // row or a scroll would leave it beside the wrong entry.
    connect(TDBGEntry, &ui::DataGrid::RowColChange, this, [this](int, int) { hideRunnerList(); });
    connect(TDBGEntry, &ui::DataGrid::Scroll, this, [this] { hideRunnerList(); });
    // Column 0 holds the team code and the button for the runner list, so both the edit and the
    // update of it are cancelled.
    connect(TDBGEntry, &ui::DataGrid::BeforeColEdit, this, [](int col, bool& cancel) {
        if (col == 0)
            cancel = true;
    });
    connect(TDBGEntry, &ui::DataGrid::BeforeColUpdate, this, [](int col, const QVariant&, bool& cancel) {
        if (col == 0)
            cancel = true;
    });
}

} // namespace ks
