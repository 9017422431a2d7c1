// The athlete result browser's controls: the tool bar, the filter panel as tables, the grid and
// what its events run, the filter controls' signals, and the menus.
#include "results/frmAthleteResults.h"

#include "base/HandledStep.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "results/AthleteResultsGrid.h"
#include "results/ResultFilterPanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

// Builds the window from top to bottom. The filter panel and grid must exist before connectGrid
// and connectFilters run, because those use the control pointers directly.
void frmAthleteResults::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);
    // The numbers are both the button ids passed to SSCTool_Click and the places in SSCTool. Ids
    // 0, 1 and 9 have no button, so those places stay null and must not be used without a check.
    vsETools = ui::MakeToolBar(
        this,
        {{2, "Delete", "Delete Current Result"},
         {3, "Print", "Print"},
         {4, "Exit", "Exit this Form"},
         {5, "Splits", "Add/Edit Splits"},
         {6, "Filters", "Show/Hide Filters"},
         {7, "Graph", "Graph Results"},
         {8, "Calc", "Time Calculator"},
         {10, "Lock", "Athlete Un&locked"},
         {11, "Preview", "Print Preview Grid"}},
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    outer->addWidget(vsETools);
    buildFilters(outer);
    buildGrid(outer);
    connectGrid();
    connectFilters();
    addDeleteKey();
}

// Lays the filters out in three rows from tables. Each entry holds the address of a member
// pointer, which MakeControls fills, so a member can be used only after the call for its table.
void frmAthleteResults::buildFilters(QVBoxLayout* outer)
{
    auto* rf = ui::MakePanel<QVBoxLayout>(this, "vsEFilter", &vsEFilter, QMargins(2, 0, 2, 0));
    auto* r1 = new QHBoxLayout;
    auto* r2 = new QHBoxLayout;
    auto* r3 = new QHBoxLayout;
    rf->addLayout(r1);
    rf->addLayout(r2);
    rf->addLayout(r3);
    const ui::BoxControl kinds[] = {{&optTF, "optTF", "All|Track|Field|Multi"}};
    ui::MakeControls(this, vsEFilter, r1, kinds);
    // The indoor and outdoor choice sits in a panel of its own, so cboMeets_Click can hide it as
    // one piece.
    SSFInOut = MakeInOutPanel(this, vsEFilter, &optInOut);
    r1->addWidget(SSFInOut);
    const ui::BoxControl events[] = {
        {ui::kCaption, "LabelArray(4)", "Event:"},      {&ComboArray4, "ComboArray(4)"},
        {ui::kCaption, "LabelArray(1)", "Distance:"},   {&txtDist, "txtDist", "", 50},
        {&chkShowSub, "chkShowSub", "Show Sub Events"}, {ui::Stretch{}},
    };
    ui::MakeControls(this, vsEFilter, r1, events);
    // Only digits can be typed, so signs and decimal points are refused. The pattern also accepts
    // an empty box, so clearing the distance still counts as a finished edit and runs the query
    // again.
    txtDist->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtDist));
    const ui::BoxControl meets[] = {
        {ui::kCaption, "LabelArray(5)", "Meet:"},          {&cboMeets, "cboMeets", "", 220},
        {ui::kCaption, "LabelArray(2)", "Meet Kind:"},     {&CScboMeetKind, "CScboMeetKind", "", 0, 1},
        {ui::kCaption, "LabelArray(0)", "Meet Type:"},     {&CSCboMeetType, "CSCboMeetType"},
        {ui::kCaption, "LabelArray(3)", "Standard:"},      {&cboStandards, "cboStandards", "", 0, 1},
        {&chkStandards, "chkStandards", "Show Standards"}, {ui::Stretch{}},
    };
    ui::MakeControls(this, vsEFilter, r2, meets);
    // The row follows the screen order, not the index order. No control is made for SSCFilter[2],
    // which stays null; code that goes through the array has to leave it out, as the loop in
    // connectFilters does.
    const ui::BoxControl marks[] = {
        {&SSCFilter[0], "SSCFilter(0)", "Best"},
        {&txtFastest, "txtFastest", "", 40},
        {&SSCFilter[1], "SSCFilter(1)", "Chronological"},
        {&SSCFilter[3], "SSCFilter(3)", "Show Relay Legs"},
        {&SSCFilter[5], "SSCFilter(5)", "Show Goals"},
        {&SSCFilter[4], "SSCFilter(4)", "Use Since Date"},
        {ui::kCaption, "LabelArray(6)", "Since:"},
        {&SSDateSince, "SSDateSince"},
        {ui::Stretch{}},
    };
    ui::MakeControls(this, vsEFilter, r3, marks);
    outer->addWidget(vsEFilter);
}

void frmAthleteResults::buildGrid(QVBoxLayout* outer)
{
    auto* bl = ui::MakePanel<QVBoxLayout>(this, "vsEBody");
    QWidget* body = bl->parentWidget();
    TDBGResults = new ui::DataGrid(body, QStringLiteral("TDBGResults"));
    TDBGResults->setReadOnly(true);
    bl->addWidget(TDBGResults);
    // The stretch of 1 gives the grid the spare height, while the tool bar and the filter panel
    // keep their own.
    outer->addWidget(body, 1);
}

void frmAthleteResults::connectGrid()
{
    // Cells are fetched through the clone rsResults_, so painting a row does not move list_ away
    // from the current result. The cell function reads chkStandards and StandardAge on each call,
    // which is why a change of standards needs only a refresh and no new query.
    connectResultsGrid({.rows = &rsResults_,
                        .busy = [this] { return querying_; },
                        .kindColumn = arIR,
                        .source = QStringLiteral("frmAthleteResults.TDBGResults_UnboundColumnFetch"),
                        .cell = [this](const ResultRow& row,
                                       int col) { return AthleteResultsCell(row, col, chkStandards->isChecked(), StandardAge); },
                        .rowColor = [](const ResultRow& row) { return AthleteResultsRowColor(row); }});
    TDBGResults->formatText = [](int col, const QVariant& value) { return AthleteResultsDisplayText(col, value); };
    connect(TDBGResults, &ui::DataGrid::HeadClick, this, &frmAthleteResults::TDBGResults_HeadClick);
    connect(TDBGResults, &ui::DataGrid::RowColChange, this, [this](int, int) { TDBGResults_RowColChange(); });
    // A right click does the same as the Splits tool, including its check for a current row.
    connect(TDBGResults, &ui::DataGrid::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        if (b == Qt::RightButton)
            SSCTool_Click(5);
    });
}

void frmAthleteResults::connectFilters()
{
    // currentIndexChanged also fires when code refills a list. The loading_ check keeps
    // optTF_Click from starting a query while the event list is only half filled.
    auto requeryUnlessLoading = [this] {
        if (!loading_)
            requery();
    };
    // activated fires only when the user picks an entry, so setting the meet from code starts no
    // query.
    connect(cboMeets, qOverload<int>(&QComboBox::activated), this, [this](int) { cboMeets_Click(); });
    for (QComboBox* c : std::initializer_list<QComboBox*>{CScboMeetKind, CSCboMeetType, ComboArray4})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, requeryUnlessLoading);
    // clicked is not sent by setChecked. A heading click can therefore untick Chronological
    // without causing a second query through SSCFilter_Click.
    for (int i : {0, 1, 3, 4, 5})
        connect(SSCFilter[size_t(i)], &QCheckBox::clicked, this, [this, i] { SSCFilter_Click(i); });
    connect(chkShowSub, &QCheckBox::clicked, this, requeryUnlessLoading);
    connect(optInOut, &ui::OptionArray::Click, this, &frmAthleteResults::optInOut_Click);
    connect(optTF, &ui::OptionArray::Click, this, &frmAthleteResults::optTF_Click);
    // Runs on Enter or when the box loses focus, not on each key. txtFastest below reacts to each
    // change of its text instead.
    connect(txtDist, &QLineEdit::editingFinished, this, [this] { GetResults(); });
    connect(txtFastest, &QLineEdit::textChanged, this, [this] { txtFastest_Change(); });
    connect(cboStandards, qOverload<int>(&QComboBox::activated), this, [this](int) { cboStandards_Click(); });
    connect(chkStandards, &QCheckBox::clicked, this, [this] { chkStandards_Click(); });
    connect(SSDateSince, &ui::DateCombo::Change, this, [this] { SSDateSince_Change(); });
}

void frmAthleteResults::buildMenus()
{
    // With a menu given, the item goes into it; with a null menu it goes straight onto the menu
    // bar, as Lock, Delete, Graph and Help do.
    auto item = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu ? menu->addAction(QString::fromLatin1(text)) : menuBar->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuView = menuBar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuFilters = item(mnuView, "mnuFilters", "Show &Filters");
    mnuDetails = item(mnuView, "mnuDetails", "&Meet Details");
    mnuLastEntered = item(mnuView, "mnuLastEntered", "&Last Entered First");
    mnuFilters->setCheckable(true);
    mnuDetails->setCheckable(true);
    // setChecked does not send triggered, so these starting ticks run no handler. The panel and
    // the columns have to agree with them from the start.
    mnuFilters->setChecked(true);
    mnuDetails->setChecked(true);
    // Each tick is reversed by the action before its handler runs.
    connect(mnuFilters, &QAction::triggered, this, [this] { vsEFilter->setVisible(mnuFilters->isChecked()); });
    connect(mnuDetails, &QAction::triggered, this, [this] { ShowMeetDetails(mnuDetails->isChecked()); });
    connect(mnuLastEntered, &QAction::triggered, this, [this] { mnuLastEntered_Click(); });
    // The starting text matches Locked being false; from then on mnuLock_Click changes it.
    mnuLock = item(nullptr, "mnuLock", "Athlete Un&locked");
    connect(mnuLock, &QAction::triggered, this, [this] { mnuLock_Click(); });
    mnuDelete = item(nullptr, "mnuDelete", "&Delete");
    connect(mnuDelete, &QAction::triggered, this, [this] { DeleteOneResult(); });
    mnuGraph = item(nullptr, "mnuGraph", "&Graph");
    connect(mnuGraph, &QAction::triggered, this, [this] { GraphResults(); });
    mnuPrint = menuBar->addMenu(QStringLiteral("&Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuAthleteReport = item(mnuPrint, "mnuAthleteReport", "Single Athlete Report");
    // Goes through the tool's case rather than calling a report directly, so the menu makes the
    // same choice between the two reports and also lowers the window while the report runs.
    connect(mnuAthleteReport, &QAction::triggered, this, [this] { SSCTool_Click(3); });
    mnuPrintPreview = item(mnuPrint, "mnuPrintPreview", "&Print Preview Grid");
    connect(mnuPrintPreview, &QAction::triggered, this, [this] { PrintPreviewGrid(); });
    mnuHelp = item(nullptr, "mnuHelp", "&Help");
    connect(mnuHelp, &QAction::triggered, this, [this] { ui::ShowHelp(this); });
}
} // namespace ks
