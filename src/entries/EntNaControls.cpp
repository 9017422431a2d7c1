// The controls of "Entries by Name": the menus, the filter panel as tables, the letter buttons,
// the athlete grid, the entry limits under it, the tool bar with the credited team, session and
// division, the events grid, and what they run.
#include "entries/frmEntNa.h"

#include "entries/EntriesLists.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

// Builds the window from top to bottom and then connects it. Each builder adds its own panel to
// the outer layout, so the order of the calls is the order on the screen. Menu items and tool
// buttons meet in SSCTool_Click through shared numbers, while filter changes lead to GetAthletes
// and clicks in the events grid to EntryStep or CustomMarkTyped. The connections come last because
// they need the finished controls, and many of them test loaded_ and loading_ so that filling a
// list does not start a reload.
void frmEntNa::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    buildMenus(outer);
    // Has to run before buildToolBar, which places the second team list created here.
    buildFilters(outer);
    vsELetters = ui::MakeLetterRow(this, cmdLetter, "&", 30, true, [this](int i) { cmdLetter_Click(i); });
    outer->addWidget(vsELetters);

    TDBGAthlete = new ui::DataGrid(this, QStringLiteral("TDBGAthlete"));
    TDBGAthlete->setReadOnly(true);
    // The stretch of 2 here and 3 for the events panel shares out the spare height: of 100 spare
    // pixels about 40 go to the athletes and 60 to the events.
    outer->addWidget(TDBGAthlete, 2);
    buildLimits(outer);
    buildToolBar(outer);

    auto* bl = ui::MakePanel<QVBoxLayout>(this, "vsEBody", &vsEBody);
    TDBGEntry = new ui::DataGrid(vsEBody, QStringLiteral("TDBGEntry"));
    bl->addWidget(TDBGEntry);
    outer->addWidget(vsEBody, 3);
    connectControls();
}

void frmEntNa::buildMenus(QVBoxLayout* outer)
{
    menuBar = new QMenuBar(this);
    // The number is the tool button's: 4 is Find, 5 Print and 8 Calc in buildToolBar too, so a
    // changed number must change in both places.
    mnuFind = ui::AddMenuItem(menuBar, "mnuFind", "&Find", [this] { SSCTool_Click(4); });
    mnuCalc = ui::AddMenuItem(menuBar, "mnuCalc", "&Time Calc", [this] { SSCTool_Click(8); });
    mnuResults = ui::AddMenuItem(menuBar, "mnuResults", "&Athlete Results", [this] { AthleteResults(); });
    mnuView = menuBar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuFilters = mnuView->addAction(QStringLiteral("Show &Filters"));
    mnuFilters->setObjectName(QStringLiteral("mnuFilters"));
    mnuFilters->setCheckable(true);
    mnuFilters->setChecked(true);
    // Qt has already flipped the check mark when triggered arrives. From checked, the click makes
    // it unchecked, the line below restores checked, and the handler then ends at unchecked.
    // Restoring it raises no second triggered signal, as setChecked does not emit that one.
    connect(mnuFilters, &QAction::triggered, this, [this] {
        mnuFilters->setChecked(!mnuFilters->isChecked()); // the handler inverts it
        mnuFilters_Click();
    });
    mnuPrint = ui::AddMenuItem(menuBar, "mnuPrint", "&Print", [this] { SSCTool_Click(5); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);
}

void frmEntNa::buildFilters(QVBoxLayout* outer)
{
    auto* fl = ui::MakePanel<QGridLayout>(this, "vsEFilter", &vsEFilter);
    // Each row gives the member to fill, the object name, the caption and the grid row and column;
    // headings stand in row 0 with their lists below in row 1. The lblFilter array is spread over
    // three panels: 6 and 8 belong to the limits and 10 to the tool bar.
    const ui::GridControl groups[] = {
        {&lblSort, "lblSort(1)", "Filter by:", 0, 0}, {&lblFilter[1], "lblFilter(1)", "Group", 0, 1},
        {&CSCboGroup[0], "CSCboGroup(0)", "", 1, 1},  {&lblFilter[2], "lblFilter(2)", "Subgroup", 0, 2},
        {&CSCboGroup[1], "CSCboGroup(1)", "", 1, 2},  {&lblFilter[3], "lblFilter(3)", "School Yr", 0, 3},
        {&CSCboGroup[2], "CSCboGroup(2)", "", 1, 3},  {&lblFilter[11], "lblFilter(11)", "Team", 0, 4},
    };
    ui::MakeControls(this, vsEFilter, fl, groups);
    // The two team lists: the filter's here, the credited team's on the tool bar.
    for (int i = 0; i < 2; ++i) {
        CSCboTeam[size_t(i)] = new ui::MultiColumnCombo(this, ui::ArrayName(QStringLiteral("CSCboTeam"), i));
        CSCboTeam[size_t(i)]->setObjectName(ui::ArrayName(QStringLiteral("CSCboTeam"), i));
    }
    // Only the filter's list is placed here, under its "Team" heading in column 4; the other has
    // no layout until the tool bar is built.
    fl->addWidget(CSCboTeam[0], 1, 4);
    const ui::GridControl agesAndSexes[] = {
        {&lblFilter[4], "lblFilter(4)", "Low Age", 0, 5},  {&txtAge[0], "txtAge(0)", "", 1, 5, 1, 1, 40},
        {&lblFilter[5], "lblFilter(5)", "High Age", 0, 6}, {&txtAge[1], "txtAge(1)", "", 1, 6, 1, 1, 40},
        {&optSex[0], "optSex(0)", "Male", 0, 7},           {&optSex[1], "optSex(1)", "Female", 1, 7},
        {&optSex[2], "optSex(2)", "Both", 2, 7},           {&chkComp, "chkComp", "Show Comp #", 0, 8},
        {&SSCEnter[0], "SSCEnter(0)", "Clear All", 0, 9},  {&SSCEnter[1], "SSCEnter(1)", "Enter All", 1, 9},
    };
    ui::MakeControls(this, vsEFilter, fl, agesAndSexes);
    // Set before anything is connected, so the default starts no query. "Both" leaves the sex
    // condition out of GetAthletes.
    optSex[2]->setChecked(true);
    // Column 10 is empty and takes the spare width, which keeps the filters together on the left.
    fl->setColumnStretch(10, 1);
    outer->addWidget(vsEFilter);
}

// Makes five pairs of caption and value whose index is their meaning elsewhere: AthleteChange and
// CountEntries write the run count to lblMax[1] and the field count to lblMax[2], so the order of
// the captions must not change.
void frmEntNa::buildLimits(QVBoxLayout* outer)
{
    auto* el = ui::MakePanel<QHBoxLayout>(this, "vsEEFilter", &vsEEFilter);
    const char* const limits[5] = {"Max Entries", "Current Run Entries", "Current Field Entries", "Max Run Entries",
                                   "Max Field Entries"};
    for (int i = 0; i < 5; ++i) {
        lblEnt[size_t(i)] = EntriesLabel(vsEEFilter, ui::ArrayName(QStringLiteral("lblEnt"), i), QString::fromLatin1(limits[i]));
        lblMax[size_t(i)] = EntriesLabel(vsEEFilter, ui::ArrayName(QStringLiteral("lblMax"), i), QStringLiteral("0"));
        // The same dark red that CountEntries sets when neither the run nor the field limit is
        // exceeded.
        lblMax[size_t(i)]->setStyleSheet(QStringLiteral("color: rgb(128,0,0)"));
        el->addWidget(lblEnt[size_t(i)]);
        el->addWidget(lblMax[size_t(i)]);
    }
    // The limits start hidden; only the two current counts show at first.
    for (int i : {0, 3, 4}) {
        lblEnt[size_t(i)]->setVisible(false);
        lblMax[size_t(i)]->setVisible(false);
    }
    lblFilter[8] = EntriesLabel(vsEEFilter, QStringLiteral("lblFilter(8)"), QStringLiteral("*"));
    lblFilter[6] = EntriesLabel(vsEEFilter, QStringLiteral("lblFilter(6)"), QStringLiteral("= time did not make the cuttoff."));
    el->addWidget(lblFilter[8]);
    el->addWidget(lblFilter[6]);
    chkShowRelayEntries = new QCheckBox(QStringLiteral("Show Relay Entries"), vsEEFilter);
    chkShowRelayEntries->setObjectName(QStringLiteral("chkShowRelayEntries"));
    el->addWidget(chkShowRelayEntries);
    el->addStretch(1);
    outer->addWidget(vsEEFilter);
}

// Controls appear from left to right in the order they are added: the buttons, the credited team
// with its heading, then session and division. The button numbers also index SSCTool, and 1 and 2
// are not given out here.
void frmEntNa::buildToolBar(QVBoxLayout* outer)
{
    auto* tl = ui::MakePanel<QHBoxLayout>(this, "vsETools", &vsETools);
    // clang-format off
    toolBar = ui::MakeToolBar(this,
                                 {{0, "Main", "Exit to Main Form"}, {3, "Results", "Results"}, {4, "Find", "Find"},
                                  {5, "Print", "Print"}, {6, "Exit", "Exit this Form"}, {7, "Filters", "Show/Hide Filters"},
                                  {8, "Calc", "Time Calculator"}},
                                 [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    // clang-format on
    tl->addWidget(toolBar);
    const ui::BoxControl team[] = {{&lblFilter[10], "lblFilter(10)", "Entries for Team"}};
    ui::MakeControls(this, vsETools, tl, team);
    tl->addWidget(CSCboTeam[1]);
    // The session and division lists stay hidden until a meet has sessions or divisions.
    const ui::BoxControl sessionAndDivision[] = {
        {&lblSession, "lblSession", "Session"},
        {&cboSession, "cboSession"},
        {&lblDivision, "lblDivision", "Division"},
        {&cboDivision, "cboDivision"},
        {ui::Stretch{}},
    };
    ui::MakeControls(this, vsETools, tl, sessionAndDivision);
    for (QWidget* w : std::initializer_list<QWidget*>{lblSession, cboSession, lblDivision, cboDivision})
        w->setVisible(false);
    outer->addWidget(vsETools);
}

// Connects the controls to their handlers. loaded_ holds back reloads until the window is ready,
// and loading_ holds them back while lists are being filled.
void frmEntNa::connectControls()
{
    ConnectAgeAndSexFilters(this, txtAge, optSex, [this] {
        if (loaded_)
            GetAthletes();
    });
    for (int i = 0; i < 2; ++i)
        connect(SSCEnter[size_t(i)], &QPushButton::clicked, this, [this, i] { SSCEnter_Click(i); });
    // This column 12 is the athlete grid's competitor number, not the custom mark of the events
    // grid. The count is tested because the box can change before the columns exist.
    connect(chkComp, &QCheckBox::toggled, this, [this](bool on) {
        if (TDBGAthlete->columnCount() > 12)
            TDBGAthlete->setColumnVisible(12, on);
    });
    for (ui::MultiColumnCombo* c : {CSCboGroup[0], CSCboGroup[1], CSCboGroup[2], CSCboTeam[0]})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (loaded_ && !loading_)
                GetAthletes();
        });
    // The credited team does not filter the list, so a change only selects the team for later
    // entries and reloads nothing.
    connect(CSCboTeam[1], &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            SelectEntryTeam();
    });
    for (ui::MultiColumnCombo* c : {cboSession, cboDivision})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (loaded_ && !loading_)
                GetEntries();
        });
    // Uses clicked, not toggled, so setting the box from code does not reload the entries.
    connect(chkShowRelayEntries, &QCheckBox::clicked, this, [this] {
        if (loaded_)
            GetEntries();
    });
    connect(TDBGAthlete, &ui::DataGrid::HeadClick, this, [this](int col) { TDBGAthlete_HeadClick(col); });
    connect(TDBGAthlete, &ui::DataGrid::RowColChange, this, [this](int, int) {
        if (loaded_ && !loading_)
            AthleteChange();
    });
    // Moving in the events grid writes nothing: a check box is clicked (or toggled with the
    // space bar), and that click alone runs the entry step.
    connect(TDBGEntry, &ui::DataGrid::RowColChange, this, [this](int, int) { SkipEntryRowChange = false; });
    // Only column 12 opens an editor. For the others the edit is cancelled and the click becomes
    // an entry step; EntryStepDone must be cleared first, or EntryStep would return at once after
    // an earlier counted step.
    connect(TDBGEntry, &ui::DataGrid::BeforeColEdit, this, [this](int col, bool& cancel) {
        if (col < 12 || col == 13) {
            cancel = true;
            EntryStepDone = false;
            EntryStep(col);
        }
    });
    connect(TDBGEntry, &ui::DataGrid::BeforeColUpdate, this, [this](int col, const QVariant&, bool& cancel) {
        if (col == 12) {
            // CustomMarkTyped checks and writes the entry itself. On false the update is
            // cancelled, so a mark that cannot be read or misses the cut is not taken over by the
            // grid.
            cancel = !CustomMarkTyped(TDBGEntry->pendingValue().toString());
        } else if (col == 10 || col == 13) {
            // A click on a check box: the entry step writes, the grid stores nothing itself.
            cancel = true;
            EntryStepDone = false;
            EntryStep(col);
        }
    });
    connect(TDBGEntry, &ui::DataGrid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        // Assigned on each key press, so any key other than an arrow clears it again and an old
        // arrow press cannot swallow a later click after other typing.
        ArrowPressed = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
            SkipEntryRowChange = true;
    });
    // Key 9 is the tab character. Any other character clears the flag, which EntryStep reads when
    // it reaches the exhibition box of an existing entry.
    connect(TDBGEntry, &ui::DataGrid::KeyPress, this, [this](int& key) { TabPressed = key == 9; });
}

} // namespace ks
