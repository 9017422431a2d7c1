// The controls of "Entry by Event": the menus, the event grid, the tool bar with the event,
// division and "For Team" choice, the filter panel as a table, the letter buttons, the athlete
// grid beside the relay frame, and what they run.
#include "entries/frmEntEv.h"

#include "entries/EntriesLists.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/SpinControls.h"
#include "platform/ui/WindowKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

// The parts are added from top to bottom, so the order of these calls is the order on screen.
// connectControls has to stay last, because it uses the buttons, combos and check boxes that
// buildToolBar, buildFilters and buildBody create.
void frmEntEv::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    buildMenus(outer);

    auto* evl = ui::MakePanel<QVBoxLayout>(this, "vsEMtEvent", &vsEMtEvent);
    TDBGMtEvent = new ui::DataGrid(vsEMtEvent, QStringLiteral("TDBGMtEvent"));
    TDBGMtEvent->setReadOnly(true);
    evl->addWidget(TDBGMtEvent);
    // The stretch of 1 here against 4 for vsEBody in buildBody shares the spare height one to
    // four: 500 spare pixels give the event grid about 100. The rows between them take no stretch.
    outer->addWidget(vsEMtEvent, 1);

    buildToolBar(outer);
    buildFilters(outer);
    vsELetters = ui::MakeLetterRow(this, cmdLetter, "", 26, true, [this](int i) { cmdLetter_Click(i); });
    outer->addWidget(vsELetters);
    buildBody(outer);
    connectControls();
}

void frmEntEv::buildMenus(QVBoxLayout* outer)
{
    menuBar = new QMenuBar(this);
    // Runs the same handler as the tool bar's Calc button, which carries id 8.
    mnuCalc = ui::AddMenuItem(menuBar, "mnuCalc", "&Time Calc", [this] { SSCTool_Click(8); });
    mnuResults = ui::AddMenuItem(menuBar, "mnuResults", "&Athlete Results", [this] { mnuResults_Click(); });
    mnuView = menuBar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuFilters = mnuView->addAction(QStringLiteral("Show &Filters"));
    mnuFilters->setObjectName(QStringLiteral("mnuFilters"));
    mnuFilters->setCheckable(true);
    mnuFilters->setChecked(true);
    // Qt has already flipped a checkable action when triggered arrives. The handler flips it back,
    // so mnuFilters_Click starts from the state before the click: a ticked item is cleared by Qt
    // and ticked again here. Without this the click handler would see the tick inverted.
    connect(mnuFilters, &QAction::triggered, this, [this] {
        mnuFilters->setChecked(!mnuFilters->isChecked());
        mnuFilters_Click();
    });
    mnuRelays = mnuView->addAction(QStringLiteral("Show &Relays Only"));
    mnuRelays->setObjectName(QStringLiteral("mnuRelays"));
    mnuRelays->setCheckable(true);
    // Undoes Qt's own flip, as for mnuFilters. The tick matters beyond the menu, since
    // GetMeetEvents reads it to decide whether to list relay events alone.
    connect(mnuRelays, &QAction::triggered, this, [this] {
        mnuRelays->setChecked(!mnuRelays->isChecked());
        mnuRelays_Click();
    });
    mnuPrint = ui::AddMenuItem(menuBar, "mnuPrint", "&Print", [this] { mnuPrint_Click(); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);
}

void frmEntEv::buildToolBar(QVBoxLayout* outer)
{
    // SSCTool is filled by tool id and not by position in the table. Ids 2 and 4 have no row
    // there, so nothing here sets those two slots; check for that before using SSCTool with a new
    // index.
    auto* tl = ui::MakePanel<QHBoxLayout>(this, "vsETools", &vsETools);
    // clang-format off
    toolBar = ui::MakeToolBar(this,
                                 {{0, "Relays", "Show/Hide Relays"}, {1, "Main", "Exit to Main Form"}, {3, "Results", "Results"},
                                  {5, "Print", "Print"}, {6, "Exit", "Exit this Form"}, {7, "Filters", "Show/Hide Filters"},
                                  {8, "Calc", "Time Calculator"}},
                                 [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    // clang-format on
    tl->addWidget(toolBar);
    // Each row holds the address of a member pointer, and MakeControls creates the widget and
    // stores it there. The pointers are usable only after that call, which is why the event filter
    // and the key binding follow it. lblFilter and CSCboTeam are shared with the filter panel,
    // which uses other indexes of the same arrays.
    const ui::BoxControl eventChoice[] = {
        {&LabelArray, "LabelArray(1)", "Event "},
        {&txtEvent, "txtEvent", "", 60},
        {&CSSpin1, "CSSpin1"},
        {&Label2, "Label2(3)", "Division"},
        {&cboDivision, "cboDivision"},
        {&lblFilter[5], "lblFilter(5)", "For Team"},
        {&CSCboTeam[1], "CSCboTeam(1)"},
        {ui::Stretch{}},
    };
    ui::MakeControls(this, vsETools, tl, eventChoice);
    txtEvent->installEventFilter(this);
    CSSpin1->bindKeys(this);
    outer->addWidget(vsETools);
}

void frmEntEv::buildFilters(QVBoxLayout* outer)
{
    auto* fl = ui::MakePanel<QGridLayout>(this, "vsEFilter", &vsEFilter);
    // GroupFilterRows supplies the sort, team and group controls, and the rows added below carry
    // on from column 5. The two numbers are row and column: chkShowYounger at 1, 6 sits right
    // under ChkInMeet at 0, 6.
    std::vector<ui::GridControl> filters = GroupFilterRows(&lblSort, lblFilter.data(), &CSCboTeam[0], CSCboGroup.data());
    filters.insert(filters.end(), {
                                      {&lblSession, "lblSession", "Session", 0, 5},
                                      {&cboSession, "cboSession", "", 1, 5},
                                      {&ChkInMeet, "ChkInMeet", "Only Athletes Already in Meet", 0, 6},
                                      {&chkShowYounger, "chkShowYounger", "Show Younger Athletes", 1, 6},
                                      {&chkComp, "chkComp", "Show Comp #", 0, 7},
                                      {&SSCEnter[0], "SSCEnter(0)", "Clear All", 0, 8},
                                      {&SSCEnter[1], "SSCEnter(1)", "Enter All", 1, 8},
                                      {&lblFilter[7], "lblFilter(7)", "*", 1, 9},
                                      {&lblFilter[6], "lblFilter(6)", "indicates a mark did not make the cuttoff.", 1, 10},
                                  });
    ui::MakeControls(this, vsEFilter, fl, filters);
    // Column 11 lies one past the last column in use and takes the spare width, which keeps the
    // controls together at the left. A control added at column 11 or beyond means moving this
    // stretch too.
    fl->setColumnStretch(11, 1);
    outer->addWidget(vsEFilter);
}

void frmEntEv::buildBody(QVBoxLayout* outer)
{
    auto* bl = ui::MakePanel<QHBoxLayout>(this, "vsEBody", &vsEBody);
    TDBGAthlete = new ui::DataGrid(vsEBody, QStringLiteral("TDBGAthlete"));
    TDBGAthlete->setDragRows(true);
    bl->addWidget(TDBGAthlete, 44);
    SSFRelay = new QGroupBox(QStringLiteral("Frame1"), vsEBody);
    SSFRelay->setObjectName(QStringLiteral("SSFRelay"));
    auto* rl = new QGridLayout(SSFRelay);
    TDBGRelay = new ui::DataGrid(SSFRelay, QStringLiteral("TDBGRelay"));
    rl->addWidget(TDBGRelay, 0, 0, 1, 3);
    TDBGRSwimmers = new ui::DataGrid(SSFRelay, QStringLiteral("TDBGRSwimmers"));
    // The runner grid is both a source and a target of dragged rows, while the athlete grid is set
    // up as a source alone.
    TDBGRSwimmers->setDragRows(true);
    TDBGRSwimmers->setDropRows(true);
    // The heading and eight legs of 255 twips stay legible however the window shares its height.
    TDBGRSwimmers->setMinimumHeight(ui::TwipsToPixelsY(255 * 10 + 180));
    rl->addWidget(TDBGRSwimmers, 1, 0, 1, 2);
    TDBGSplits = new ui::DataGrid(SSFRelay, QStringLiteral("TDBGSplits"));
    TDBGSplits->setReadOnly(true);
    rl->addWidget(TDBGSplits, 1, 2);
    // Row and column come first, then an optional row and column span: chkUseSplits starts at row
    // 4, column 0 and covers one row and three columns.
    const ui::GridControl relayCommands[] = {
        {&SSCNew, "SSCNew", "New Relay", 2, 0},
        {&SSCBest[0], "SSCBest(0)", "Find Best Relay", 3, 0},
        {&SSCBest[1], "SSCBest(1)", "Best Relay Report", 3, 1},
        {&SSCEnter[2], "SSCEnter(2)", "Clear Runners", 2, 1},
        {&chkUseSplits, "chkUseSplits", "Include Relay Legs for Best Relay", 4, 0, 1, 3},
    };
    ui::MakeControls(this, SSFRelay, rl, relayCommands);
    // The wait panel and the Cancel button share row 5, in columns 0 to 1 and column 2. Both start
    // hidden.
    pnlBest = new ui::Panel3D(SSFRelay, QStringLiteral("pnlBest"));
    pnlBest->setCaption(QStringLiteral("Computing Best Relay Combination.  Please Wait..."));
    pnlBest->setVisible(false);
    rl->addWidget(pnlBest, 5, 0, 1, 2);
    const ui::GridControl cancel[] = {{&cmdCancelPrint, "cmdCancelPrint", "Cancel", 5, 2}};
    ui::MakeControls(this, SSFRelay, rl, cancel);
    cmdCancelPrint->setVisible(false);
    bl->addWidget(SSFRelay, 56);
    SSFRelay->setVisible(false);
    outer->addWidget(vsEBody, 4);
}

void frmEntEv::connectControls()
{
    connect(SSCEnter[0], &QPushButton::clicked, this, [this] { SSCEnter_Click(0); });
    connect(SSCEnter[1], &QPushButton::clicked, this, [this] { SSCEnter_Click(1); });
    connect(SSCEnter[2], &QPushButton::clicked, this, [this] { SSCEnter_Click(2); });
    connect(SSCBest[0], &QPushButton::clicked, this, [this] { SSCBest_Click(0); });
    connect(SSCBest[1], &QPushButton::clicked, this, [this] { SSCBest_Click(1); });
    // A new relay in a relay event needs a team, so an empty "For Team" choice brings up the hint
    // and puts the focus on that combo instead of adding anything.
    connect(SSCNew, &QPushButton::clicked, this, [this] {
        if (CSCboTeam[1]->currentText().trimmed().isEmpty() && IsRelayEvent) {
            ui::MsgBox(RelayTeamHint());
            CSCboTeam[1]->setFocus();
            return;
        }
        AddNewRelay();
    });
    connect(cmdCancelPrint, &QPushButton::clicked, this, &frmEntEv::cmdCancelPrint_Click);
    // Up moves one row further down the event list, to the next event, and down moves one row
    // back.
    connect(CSSpin1, &ui::UpDown::SpinUp, this, [this] { MoveEvent(1); });
    connect(CSSpin1, &ui::UpDown::SpinDown, this, [this] { MoveEvent(-1); });
    connect(ChkInMeet, &QCheckBox::clicked, this, [this] {
        // Reloading the list can move the grid's row. The flag makes AthleteRowChange ignore one
        // such move, so it is not taken for the user choosing another athlete.
        SkipAthleteRowChange = true;
        GetAthletes();
    });
    connect(chkShowYounger, &QCheckBox::clicked, this, [this](bool on) {
        GetAthletes();
        if (on && IsRelayEvent)
            LoadRelayGrid();
    });
    // Comp # is just shown or hidden here; the athletes are not read again.
    connect(chkComp, &QCheckBox::clicked, this, [this](bool on) { TDBGAthlete->setColumnVisible(6, on); });
    // The index is captured by value because the loop variable is gone by the time the signal
    // fires. currentIndexChanged also fires when code sets the index, not just on a user's choice.
    for (int i = 0; i < 3; ++i)
        connect(CSCboGroup[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { CSCboGroup_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(CSCboTeam[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { CSCboTeam_Click(i); });
    auto filterChanged = [this] {
        // GetMeetEvents resets these combos itself when a filter leaves no events, with
        // LoadingAthletes set. Without this test that reset would call GetMeetEvents again from
        // inside its own loop.
        if (!loaded_ || LoadingAthletes)
            return;
        GetMeetEvents();
        // GetMeetEvents selects its first row with the grid's change handler held off, so the new
        // event has to be taken up explicitly.
        EventChange();
    };
    connect(cboDivision, &QComboBox::currentIndexChanged, this, filterChanged);
    connect(cboSession, &QComboBox::currentIndexChanged, this, filterChanged);
}

} // namespace ks
