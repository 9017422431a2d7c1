// The team result browser's controls: the tool bar and letter buttons, the result and athlete
// filter panels as tables, the grid with its drop-down of relay runners, what their events run,
// and the menus.
#include "results/frmTeamResults.h"

#include "base/HandledStep.h"
#include "core/FormHelpers.h"
#include "core/WindowOpeners.h"
#include "data/CurrentSelection.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "results/ResultFilterPanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

// Builds the window's widgets from top to bottom and ties their signals to the class's handlers.
// Most controls come from tables whose entries hold the member to fill, the control's name and its
// first caption; LoadFormStrings later finds controls by the same names. Signals are connected
// after the panels and grids exist, since the connections use the member pointers. Filter changes
// lead to a new query, menu ticks show or hide panels and columns, and grid events go to the row
// and header handlers.
void frmTeamResults::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);
    buildToolBars(outer);
    buildResultFilters(outer);
    buildAthleteFilters(outer);
    buildGrids(outer);
    connectGrid();
    connectFilters();
    // Comes last, when the grid it serves has been made.
    addDeleteKey();
}

// The number in each entry is both the argument passed to SSCTool_Click and the slot in SSCTool.
// Slots 7 and 9 have no entry and stay null, so a loop over the array must test for that.
void frmTeamResults::buildToolBars(QVBoxLayout* outer)
{
    vsETools = ui::MakeToolBar(
        this,
        {{0, "Main", "Exit to Main Form"},
         {1, "Relays", "Show/Hide Relays Only"},
         {2, "Delete", "Delete Current Result"},
         {3, "Splits", "Add/Edit Splits"},
         {4, "Print", "Print"},
         {5, "Exit", "Exit this Form"},
         {6, "Filters", "Show/Hide Filters"},
         {8, "Calc", "Time Calculator"},
         {10, "HTML", "Export to HTML"},
         {11, "Preview", "Print Preview Grid"}},
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    outer->addWidget(vsETools);

    // Fills the 26 places of cmdLetter, and a click passes on the button's index, counted from 0.
    // updateCommands disables the row in the relays view.
    vsELetters = ui::MakeLetterRow(this, cmdLetter, "", 26, false, [this](int i) { cmdLetter_Click(i); });
    outer->addWidget(vsELetters);
}

// Lays the filters out in two rows under a title. The table order is the order on screen, while
// the numbers in the names are array indexes and follow no screen order.
void frmTeamResults::buildResultFilters(QVBoxLayout* outer)
{
    auto* rf = ui::MakePanel<QVBoxLayout>(this, "vsEFilter", &vsEFilter, QMargins(2, 0, 2, 0));
    const ui::BoxControl title[] = {{ui::kCaption, "lblSort(0)", "Result Filters"}};
    ui::MakeControls(this, vsEFilter, rf, title);
    auto* r1 = new QHBoxLayout;
    auto* r2 = new QHBoxLayout;
    rf->addLayout(r1);
    rf->addLayout(r2);
    const ui::BoxControl marksAndMeets[] = {
        {&SSCFilter[0], "SSCFilter(0)", "Best"},
        {&txtFastest, "txtFastest", "", 40},
        {&SSCFilter[4], "SSCFilter(4)", "Use Since Date"},
        {ui::kCaption, "LabelArray(6)", "Since:"},
        {&SSDateSince, "SSDateSince"},
        {ui::kCaption, "LabelArray(5)", "Meet:"},
        {&cboMeets, "cboMeets", "", 220},
        {ui::kCaption, "LabelArray(4)", "Event:"},
        {&ComboArray4, "ComboArray(4)"},
        {ui::kCaption, "LabelArray(1)", "Distance:"},
        {&txtDist, "txtDist", "", 50},
        {ui::Stretch{}},
    };
    ui::MakeControls(this, vsEFilter, r1, marksAndMeets);
    const ui::BoxControl meetKinds[] = {
        {ui::kCaption, "LabelArray(0)", "Meet Type:"},
        {&CSCboMeetType, "CSCboMeetType"},
        {ui::kCaption, "LabelArray(3)", "Meet Kind:"},
        {&CScboMeetKind, "CScboMeetKind", "", 0, 1},
    };
    ui::MakeControls(this, vsEFilter, r2, meetKinds);
    // The indoor/outdoor panel is made by a shared helper, so the second row is built in two
    // tables with the panel added between them.
    SSFInOut = MakeInOutPanel(this, vsEFilter, &optInOut);
    r2->addWidget(SSFInOut);
    const ui::BoxControl eventsAndStandards[] = {
        {&optTF, "optTF", "All|Track|Field|Multi"},     {ui::kCaption, "LabelArray(2)", "Standard:"},
        {&cboStandards, "cboStandards", "", 0, 1},      {&chkStandards, "chkStandards", "Show Standards"},
        {&chkShowSub, "chkShowSub", "Show Sub Events"}, {ui::Stretch{}},
    };
    ui::MakeControls(this, vsEFilter, r2, eventsAndStandards);
    outer->addWidget(vsEFilter);
}

// Builds the athlete filters as a single row. The label numbers follow the control arrays:
// lblFilter 4 and 5 stand before the two ages, 1 to 3 before the groups.
void frmTeamResults::buildAthleteFilters(QVBoxLayout* outer)
{
    auto* af = ui::MakePanel<QHBoxLayout>(this, "vsEFiltAth", &vsEFiltAth, QMargins(2, 0, 2, 0));
    const ui::BoxControl athletes[] = {
        {ui::kCaption, "lblSort(1)", "Athlete Filters"},
        {&optSex, "optSex", "Male|Female|Both"},
        {&chkInactive, "chkInactive", "Include Inactive"},
        {ui::kCaption, "lblFilter(4)", "Low Age"},
        {&txtAge[0], "txtAge(0)", "", 36},
        {ui::kCaption, "lblFilter(5)", "High Age"},
        {&txtAge[1], "txtAge(1)", "", 36},
        {ui::kCaption, "lblFilter(1)", "Group"},
        {&CSCboGroup[0], "CSCboGroup(0)"},
        {ui::kCaption, "lblFilter(2)", "Subgroup"},
        {&CSCboGroup[1], "CSCboGroup(1)"},
        {ui::kCaption, "lblFilter(3)", "School Yr"},
        {&CSCboGroup[2], "CSCboGroup(2)"},
        {&lblTeam, "lblTeam", "Team"},
        {&CSCboTeam0, "CSCboTeam(0)"},
        {&lblDivision, "lblDivision", "Division"},
        {&cboDivision, "cboDivision", "", 0, 1},
        {&chkComp, "chkComp", "Show Comp #"},
        {ui::Stretch{}},
    };
    ui::MakeControls(this, vsEFiltAth, af, athletes);
    // The team list is the meet mode's.
    lblTeam->setVisible(false);
    // ShowTeamResultsForMeet shows the label and combo again once the window is open; in team mode
    // they remain hidden.
    CSCboTeam0->setVisible(false);
    outer->addWidget(vsEFiltAth);
}

// Makes the results grid and the leg list that drops down from it. The leg list starts hidden and
// gets its rows when it is opened.
void frmTeamResults::buildGrids(QVBoxLayout* outer)
{
    auto* bl = ui::MakePanel<QVBoxLayout>(this, "vsEBody");
    QWidget* body = bl->parentWidget();
    TDBGResults = new ui::DataGrid(body, QStringLiteral("TDBGResults"));
    TDBGResults->setReadOnly(true);
    // Lets several rows be marked, which HTMLExport uses to offer the marked rows alone.
    TDBGResults->setMultiSelect(true);
    bl->addWidget(TDBGResults);
    TDBDDRSwimmers = new ui::DataGrid(body, QStringLiteral("TDBDDRSwimmers"));
    TDBDDRSwimmers->hide();
    // The stretch of 1 gives spare height to the grids, while the tool bar and filter panels keep
    // their own.
    outer->addWidget(body, 1);

    // The drop-down's four columns.
    const struct {
        const char* caption;
        int width;
    } legColumns[4] = {{"Leg", 400}, {"Last Name", 1400}, {"First Name", 1200}, {"Time", 1000}};
    // The order must match the array columns written when the list opens: 0 leg, 1 last name, 2
    // first name, 3 time. Each column is locked because the list is for reading.
    for (const auto& c : legColumns) {
        ui::GridColumn col;
        col.caption = QString::fromLatin1(c.caption);
        col.width = c.width;
        col.locked = true;
        TDBDDRSwimmers->addColumn(col);
    }
    TDBDDRSwimmers->applyColumns();
}

// Supplies the results grid with its cell texts and row colours through callbacks, then connects
// its events.
void frmTeamResults::connectGrid()
{
    connectResultsGrid(
        {.rows = &clone_,
         .busy = [this] { return loading_; },
         .kindColumn = colIR,
         .source = QStringLiteral("frmTeamResults.TDBGResultsUnbound"),
         .cell =
             [this](const ResultRow& row, int col) {
                 // The relays flag and the standards tick are read for each cell, so a repaint is
                 // enough to show a change in them.
                 return TeamResultsCell(row, col, TeamResultsCellContext{filters_.relays, chkStandards->isChecked()});
             },
         .rowColor = [](const ResultRow& row) { return TeamResultsRowColor(row); }});
    TDBGResults->formatText = [](int col, const QVariant& value) { return TeamResultsDisplayText(col, value); };
    connect(TDBGResults, &ui::DataGrid::HeadClick, this, &frmTeamResults::TDBGResults_HeadClick);
    // The signal's two arguments are dropped: the handler takes none.
    connect(TDBGResults, &ui::DataGrid::RowColChange, this, [this](int, int) { TDBGResults_RowColChange(); });
    connect(TDBGResults, &ui::DataGrid::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { TDBGResults_MouseDown(b); });
    connect(TDBGResults, &ui::DataGrid::BeforeColUpdate, this, [](int col, const QVariant&, bool& cancel) {
        if (col == colRelayTeam)
            cancel = true; // the runners' list is for reading
    });
    connect(TDBDDRSwimmers, &ui::DataGrid::DropDownOpen, this, &frmTeamResults::TDBDDRSwimmers_DropDownOpen);
}

// Links each filter to what it must refresh. Some requery unless the window is loading, some call
// GetTeamResults directly, and others have handlers with more to do. The choice of signal matters,
// because some are sent for changes made by code and others just for the user's own.
void frmTeamResults::connectFilters()
{
    // currentIndexChanged is also sent when formLoad fills or sets a combo. Without this test,
    // opening the window would run a query for each such change.
    auto requeryUnlessLoading = [this] {
        if (!loading_)
            requery();
    };
    // activated is sent for a user's choice and not for setCurrentIndex, so selecting the window's
    // meet during loading does not run the handler.
    connect(cboMeets, qOverload<int>(&QComboBox::activated), this, [this](int) { cboMeets_Click(); });
    connect(CSCboTeam0, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { CSCboTeam_Click(); });
    for (QComboBox* c :
         std::initializer_list<QComboBox*>{cboDivision, CSCboGroup[0], CSCboGroup[1], CSCboGroup[2], CSCboMeetType, ComboArray4})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, requeryUnlessLoading);
    // clicked is not sent by setChecked, so ticking this box in meet mode during loading starts no
    // query.
    connect(chkInactive, &QCheckBox::clicked, this, requeryUnlessLoading);
    connect(SSCFilter[0], &QCheckBox::clicked, this, requeryUnlessLoading);
    connect(SSCFilter[4], &QCheckBox::clicked, this, requeryUnlessLoading);
    connect(chkShowSub, &QCheckBox::clicked, this, [this] { GetTeamResults(); });
    connect(optSex, &ui::OptionArray::Click, this, [this](int) { GetTeamResults(); });
    connect(optInOut, &ui::OptionArray::Click, this, &frmTeamResults::optInOut_Click);
    connect(optTF, &ui::OptionArray::Click, this, &frmTeamResults::optTF_Click);
    // These fields wait for Enter or for the focus to leave, so typing an age of 17 does not query
    // for 1 first.
    for (QLineEdit* e : {txtAge[0], txtAge[1], txtDist})
        connect(e, &QLineEdit::editingFinished, this, [this] { GetTeamResults(); });
    // Unlike the fields above, this one reacts to each change of the text, including changes made
    // by code.
    connect(txtFastest, &QLineEdit::textChanged, this, [this] { txtFastest_Change(); });
    connect(cboStandards, qOverload<int>(&QComboBox::activated), this, [this](int) { cboStandards_Click(); });
    connect(chkStandards, &QCheckBox::clicked, this, [this] { chkStandards_Click(); });
    // toggled also follows setChecked, so a change made by code updates the column as a click
    // would.
    connect(chkComp, &QCheckBox::toggled, this, [this] { chkComp_Click(); });
}

// Builds the menu bar and connects its items. It runs after buildControls because it needs menuBar
// and its handlers use the filter panels.
void frmTeamResults::buildMenus()
{
    // A null menu puts the item straight on the menu bar. The object name is the key by which the
    // caption table finds the action.
    auto item = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu ? menu->addAction(QString::fromLatin1(text)) : menuBar->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuSplits = item(nullptr, "mnuSplits", "&Splits");
    // Goes through the tool's case, so nothing happens when the grid has no current row.
    connect(mnuSplits, &QAction::triggered, this, [this] { SSCTool_Click(3); });
    mnuView = menuBar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuAthFilters = item(mnuView, "mnuAthFilters", "Show &Athlete Filters");
    mnuResFilters = item(mnuView, "mnuResFilters", "Show &Results Filters");
    mnuDetails = item(mnuView, "mnuDetails", "Show &Meet Details");
    mnuRelays = item(mnuView, "mnuRelays", "Show R&elays");
    mnuLastEntered = item(mnuView, "mnuLastEntered", "&Last Entered First");
    // These four are on/off views. Last Entered First is a plain command and carries no tick.
    for (QAction* a : {mnuAthFilters, mnuResFilters, mnuDetails, mnuRelays})
        a->setCheckable(true);
    // setChecked does not send triggered, so the handlers stay quiet here. The filter panels are
    // already visible, and Form_Activate applies the details tick to the columns. Relays is left
    // unticked to agree with the filter value formLoad sets.
    mnuAthFilters->setChecked(true);
    mnuResFilters->setChecked(true);
    mnuDetails->setChecked(true);
    // Each tick is reversed by the action before its handler runs.
    connect(mnuAthFilters, &QAction::triggered, this, [this] { vsEFiltAth->setVisible(mnuAthFilters->isChecked()); });
    connect(mnuResFilters, &QAction::triggered, this, [this] { vsEFilter->setVisible(mnuResFilters->isChecked()); });
    connect(mnuDetails, &QAction::triggered, this, [this] { ShowMeetDetails(mnuDetails->isChecked()); });
    // The handler runs with the new tick already in place; tool 1 reaches it by triggering this
    // same action.
    connect(mnuRelays, &QAction::triggered, this, [this] { mnuRelays_Click(); });
    connect(mnuLastEntered, &QAction::triggered, this, [this] { mnuLastEntered_Click(); });
    mnuDelete = item(nullptr, "mnuDelete", "&Delete");
    connect(mnuDelete, &QAction::triggered, this, [this] { DeleteOneResult(); });
    mnuPrint = menuBar->addMenu(QStringLiteral("&Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuResultsReports = item(mnuPrint, "mnuResultsReports", "&Meet Results Reports");
    // Tool 4 triggers this item too, unless combined events are listed with their components.
    connect(mnuResultsReports, &QAction::triggered, this, [this] {
        ShowKeepingCurrentMeet(WindowOpener(QStringLiteral("frmRptMeet"), {{QStringLiteral("mode"), QStringLiteral("Results")}}),
                               this);
    });
    mnuPrintPreview = item(mnuPrint, "mnuPrintPreview", "&Print Preview Grid");
    connect(mnuPrintPreview, &QAction::triggered, this, [this] { PrintPreviewGrid(); });
    mnuHTMLExport = item(nullptr, "mnuHTMLExport", "&Export to HTML");
    connect(mnuHTMLExport, &QAction::triggered, this, [this] { HTMLExport(); });
    mnuHelp = item(nullptr, "mnuHelp", "&Help");
    connect(mnuHelp, &QAction::triggered, this, [this] { ui::ShowHelp(this); });
}
} // namespace ks
