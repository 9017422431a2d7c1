/*
 * Shows the athletes in a grid fed by one query, and lets the toolbar, menus, keys and row drags
 * act on the grid's row. A change of filter or sort order ends in GetAthletes, which builds the
 * SQL and hands the result to bindList. Two recordsets cover the same rows: list_ carries the
 * position and the deletes, clone_ serves the computed cells so that painting never moves list_.
 * Code that reads list_ for the selected row calls toCurrentRow first. gCurrentAthlete holds the
 * selection across queries and for other windows, and isLoading_ mutes the events fired while
 * boxes and list are being filled.
 */
#include "roster/frmAthlete.h"

#include "core/WindowOpeners.h"
#include "reportkit/frmExportFile.h"

#include "base/Clock.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/ShellLink.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/FavoriteFilters.h"
#include "core/FilterSQL.h"
#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "core/Merges.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/PasswordFile.h"
#include "data/ResultKinds.h"
#include "data/RowDeletions.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/WindowKit.h"
#include "platform/ui/Windows.h"
#include "roster/frmAthMt.h"
#include "roster/frmRecr.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace {

// These are positions in the cols table of ConfigureAthleteGrid. Moving a column there means
// changing them, the 5 and 12 in unboundColumnFetch and the cases in TDBGAthlete_HeadClick.
constexpr int kAthInactiveCol = 10;
constexpr int kAthCompCol = 16;

// The Age column and the age filter both take their day from here, so the filter is reckoned on
// the same date as the ages on screen.
QDate AthleteAgeDate()
{
    return gOptAgeupToCurrent ? Today() : gOptSysAgeUp;
}

} // namespace

// The order counts: controls, then the combos' rows, then model_, then the first query, the
// columns and the sort. GetAthletes reads the filter boxes and writes to model_, so both must
// exist before it runs.
frmAthlete::frmAthlete(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Athletes"));
    resize(900, 560);
    buildControls();
    formLoad(QStringLiteral("frmAthlete"));
    noAthletes_ = GetLocalText(3401, QStringLiteral("No Athletes have been added yet."));
    std::unique_ptr<ui::WaitBox> wait =
        ui::WaitBox::open(gShell.window, GetLocalText(1318, QStringLiteral("Opening Athletes...")));
    athleteOrder_ = QStringLiteral("Last,First");
    // Filling the combos changes their index, and their handlers would call GetAthletes while
    // model_ is still null. The flag holds them back.
    isLoading_ = true;
    RunHandledStep(
        [this] {
            team_ = gDb.OpenRecordset(QStringLiteral("TEAM"), db::dbOpenTable);
            // GetTeamToDisplay seeks by team number through this index.
            team_.SetIndex(QStringLiteral("ZID"));
        },
        ReportFailureAs(QStringLiteral("frmAthlete.Form_Load")));
    RunHandledStep(
        [this] {
            LoadGroupCombos(this);
            if (gTeamCount > 0)
                LoadTeamCombo(this, 0);
            if (!gFavorite.isEmpty())
                ApplyFavoriteGroups(this, true, false);
        },
        ReportFailureAs(QStringLiteral("frmAthlete.Form_Load")));
    // The Sex heading flips this flag before using it, so starting at true makes the first click
    // sort ascending.
    sexDescending_ = true;
    headerColumn_ = 0;
    // setChecked does not emit clicked, so chkComp_Click does not run here; the column takes its
    // visibility from the same option in ConfigureAthleteGrid.
    chkComp->setChecked(gOptShowCompNumber);
    model_ = std::make_unique<ui::RecordsetModel>();
    GetAthletes();
    ConfigureAthleteGrid();
    isLoading_ = true; // the computed cells wait for the sorted list
    // Marks the last-name heading and runs the query again, since every heading click ends in
    // GetAthletes. That call puts isLoading_ back to the true it found.
    TDBGAthlete_HeadClick(0);
    isLoading_ = false;
    // With the flag down, this repaint fetches the ages and team codes that were left blank during
    // loading.
    TDBGAthlete->refresh();
    wait.reset();
    // Without a layouts file the grid as built is stored under "AthletesDefault", a name apart
    // from the "Athletes" that the Layout menu saves and restores.
    if (QFile::exists(layoutsFile())) {
        mnuRestoreLayout_Click();
    } else {
        // No layouts file can be written: the grid keeps its built layout.
        IgnoreFailure([&] { TDBGAthlete->saveLayout(layoutsFile(), QStringLiteral("AthletesDefault")); });
    }
}

// The grid must let go of the model first. Members are destroyed before the child widgets, so the
// grid outlives model_ and would otherwise point to a dead model over closed recordsets.
frmAthlete::~frmAthlete()
{
    TDBGAthlete->setModel(nullptr);
    ui::ReleaseList(model_.get(), list_);
    clone_.Close();
    team_.Close();
}

// Builds the menus, letter buttons, filter bar, grid and toolbar. Object names matter here:
// LoadFormStrings finds the controls by them to replace the English captions.
void frmAthlete::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnuLayout = ui::AddMenu(menuBar, "mnuLayout", "&Layout");
    mnuSaveLayout = ui::AddMenuItem(mnuLayout, "mnuSaveLayout", "&Save Column Layout", [this] { mnuSaveLayout_Click(); });
    mnuRestoreLayout =
        ui::AddMenuItem(mnuLayout, "mnuRestoreLayout", "&Restore Saved Layout", [this] { mnuRestoreLayout_Click(); });
    mnuRestoreOriginal =
        ui::AddMenuItem(mnuLayout, "mnuRestoreOriginal", "Restore &Original Layout", [this] { mnuRestoreOriginal_Click(); });
    mnuAdd = ui::AddMenuItem(menuBar, "mnuAdd", "&Add", [this] { SSCTool_Click(0); });
    mnuEdit = ui::AddMenuItem(menuBar, "mnuEdit", "&Edit", [this] { SSCTool_Click(1); });
    mnuView = ui::AddMenu(menuBar, "mnuView", "&View");
    mnuFilters = ui::AddMenuItem(mnuView, "mnuFilters", "Show &Filters", [this] { mnuFilters_Click(); });
    mnuFilters->setCheckable(true);
    mnuFilters->setChecked(true);
    mnuLastEntered = ui::AddMenuItem(mnuView, "mnuLastEntered", "&Last Entered First", [this] { mnuLastEntered_Click(); });
    mnuDelete = ui::AddMenuItem(menuBar, "mnuDelete", "&Delete", [this] { mnuDelete_Click(); });
    mnuResults = ui::AddMenuItem(menuBar, "mnuResults", "&Results", [this] { mnuResults_Click(); });
    mnuGoals = ui::AddMenu(menuBar, "mnuGoals", "&Goals");
    mnuGoal[0] = ui::AddMenuItem(mnuGoals, "mnuGoal(0)", "&Indoors", [this] { mnuGoal_Click(0); });
    mnuGoal[1] = ui::AddMenuItem(mnuGoals, "mnuGoal(1)", "&Outdoors", [this] { mnuGoal_Click(1); });
    mnuRecruit = ui::AddMenuItem(menuBar, "mnuRecruit", "Re&cruit", [this] { mnuRecruit_Click(); });
    mnuPrint = ui::AddMenu(menuBar, "mnuPrint", "&Print");
    mnuAthleteReports = ui::AddMenuItem(mnuPrint, "mnuAthleteReports", "&Athlete Reports", [this] { SSCTool_Click(5); });
    mnuPrintPreview = ui::AddMenuItem(mnuPrint, "mnuPrintPreview", "&Print Preview Grid", [this] { mnuPrintPreview_Click(); });
    mnuHTMLExport = ui::AddMenuItem(menuBar, "mnuHTMLExport", "&Export to HTML", [this] { mnuHTMLExport_Click(); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);

    vsELetters = new QWidget(this);
    vsELetters->setObjectName(QStringLiteral("vsELetters"));
    auto* letters = new QHBoxLayout(vsELetters);
    letters->setSpacing(1);
    letters->setContentsMargins(0, 0, 0, 0);
    // The index gives both the caption and the argument of cmdLetter_Click: 0 is A, 2 is C, 25 is
    // Z.
    for (int i = 0; i < 26; ++i) {
        cmdLetter[size_t(i)] = ui::MakeButton(vsELetters, ui::ArrayName(QStringLiteral("cmdLetter"), i), "");
        cmdLetter[size_t(i)]->setText(QString(QChar(u'A' + i)));
        cmdLetter[size_t(i)]->setMaximumWidth(28);
        connect(cmdLetter[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdLetter_Click(i); });
        letters->addWidget(cmdLetter[size_t(i)]);
    }
    outer->addWidget(vsELetters);

    vsEFilter = new QWidget(this);
    vsEFilter->setObjectName(QStringLiteral("vsEFilter"));
    auto* fl = new QGridLayout(vsEFilter);
    auto* filterBy = new QLabel(QStringLiteral("Filter by:"), vsEFilter);
    filterBy->setObjectName(QStringLiteral("lblSort(1)"));
    fl->addWidget(filterBy, 0, 0, 2, 1);
    const char* const labels[6] = {"Team", "Group", "Subgroup", "School Yr", "Low Age", "High Age"};
    // Label i stands in grid column i + 1, above its box: team in 1, the three group combos in 2
    // to 4, the two ages in 5 and 6. "School Yr" is thus the label of CSCboGroup[2].
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(QString::fromLatin1(labels[i]), vsEFilter);
        l->setObjectName(ui::ArrayName(QStringLiteral("lblFilter"), i));
        fl->addWidget(l, 0, i + 1);
    }
    CSCboTeam = new ui::MultiColumnCombo(vsEFilter, QStringLiteral("CSCboTeam(0)"));
    fl->addWidget(CSCboTeam, 1, 1);
    // currentIndexChanged also fires when code changes the selection, which is why the handler
    // looks at isLoading_.
    connect(CSCboTeam, &QComboBox::currentIndexChanged, this, [this] { CSCboTeam_Click(); });
    for (int i = 0; i < 3; ++i) {
        CSCboGroup[size_t(i)] = new ui::MultiColumnCombo(vsEFilter, ui::ArrayName(QStringLiteral("CSCboGroup"), i));
        fl->addWidget(CSCboGroup[size_t(i)], 1, i + 2);
        connect(CSCboGroup[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { CSCboGroup_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        txtAge[size_t(i)] = ui::MakeLine(vsEFilter, ui::ArrayName(QStringLiteral("txtAge"), i), 3);
        fl->addWidget(txtAge[size_t(i)], 1, i + 5);
        // editingFinished comes on Enter as well as on leaving the box, so either one applies the
        // age filter.
        connect(txtAge[size_t(i)], &QLineEdit::editingFinished, this, [this, i] { txtAge_LostFocus(i); });
    }
    auto* sexes = new QHBoxLayout;
    optSex = ui::MakeOptions(this, QStringLiteral("optSex"), {"Male", "Female", "Both"}, sexes);
    // Selected before the signal is connected: optSex_Click has no loading check and would query
    // before model_ exists.
    optSex->select(2);
    connect(optSex, &ui::OptionArray::Click, this, &frmAthlete::optSex_Click);
    fl->addLayout(sexes, 1, 7);
    chkInactive = ui::MakeCheck(vsEFilter, "chkInactive", "Include Inactive");
    connect(chkInactive, &QCheckBox::clicked, this, &frmAthlete::chkInactive_Click);
    fl->addWidget(chkInactive, 0, 8);
    chkComp = ui::MakeCheck(vsEFilter, "chkComp", "Show Comp #");
    connect(chkComp, &QCheckBox::clicked, this, &frmAthlete::chkComp_Click);
    fl->addWidget(chkComp, 1, 8);
    outer->addWidget(vsEFilter);

    vsEBody = new QWidget(this);
    vsEBody->setObjectName(QStringLiteral("vsEBody"));
    auto* body = new QVBoxLayout(vsEBody);
    body->setContentsMargins(0, 0, 0, 0);
    TDBGAthlete = new ui::DataGrid(vsEBody, QStringLiteral("TDBGAthlete"));
    body->addWidget(TDBGAthlete);
    connect(TDBGAthlete, &ui::DataGrid::HeadClick, this, &frmAthlete::TDBGAthlete_HeadClick);
    connect(TDBGAthlete, &ui::DataGrid::RowColChange, this, [this](int, int) { TDBGAthlete_RowColChange(); });
    connect(TDBGAthlete, &ui::DataGrid::DblClick, this, &frmAthlete::TDBGAthlete_DblClick);
    connect(TDBGAthlete, &ui::DataGrid::DragCell, this, &frmAthlete::TDBGAthlete_DragCell);
    connect(TDBGAthlete, &ui::DataGrid::DropRow, this, [this](const ui::GridDrop& drop) { TDBGAthlete_DragDrop(drop.row); });
    // Columns 0 and 1 hold the two names whichever comes first, so both get name casing; other
    // columns show their text unchanged.
    TDBGAthlete->formatText = [](int col, const QVariant& value) {
        return col <= 1 ? ProperCaseName(value.toString()) : value.toString();
    };
    // Computes the two cells that have no field of their own, age in column 5 and team code in
    // column 12. It moves clone_ to the wanted row, because moving list_ would change the current
    // athlete during painting. An age of 0 shows as an empty cell.
    TDBGAthlete->unboundColumnFetch = [this](const QVariant& bookmark, int col) -> QVariant {
        if (isLoading_ || (col != 5 && col != 12) || !clone_.IsOpen())
            return {};
        clone_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
        if (col == 5) {
            const int age = AgeOnDate(clone_.Value(QStringLiteral("Birth")).toQVariant(), QVariant(AthleteAgeDate()));
            return age == 0 ? QVariant() : QVariant(age);
        }
        // The join brings a Team field from both tables, so the name carries the table.
        return GetTeamToDisplay(qint32(clone_.Value(QStringLiteral("ATHLETE.Team")).nzLong()));
    };
    outer->addWidget(vsEBody, 1);

    // The numbers are the ones SSCTool_Click switches on. The first callback handles a click, the
    // second keeps each button's action under the same number.
    vsETools = ui::MakeToolBar(
        this,
        {{0, "Add", "Add New Athlete"},
         {1, "Edit", "Edit Current Athlete"},
         {2, "Delete", "Delete Current Athlete"},
         {3, "Results", "Results"},
         {4, "Find", "Find"},
         {5, "Print", "Print"},
         {6, "Exit", "Exit this Form"},
         {7, "Filters", "Show/Hide Filters"},
         {8, "Goals", "Goals"},
         {9, "Layouts", "Grid Layouts"},
         {10, "HTML", "Export to HTML"},
         {11, "Preview", "Print Layout"}},
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    // Built last but inserted at position 0, so the toolbar stands above the letters.
    outer->insertWidget(0, vsETools);

    // The Delete key is the window's wherever the focus is.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frmAthlete::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Pairs controls with text numbers. An empty name means the window itself, -1 a control that
    // is not in an array, and any other index an array element. Text 495, for example, is the
    // "Athletes" that also heads the printed grid.
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 495},
        {QStringLiteral("chkComp"), -1, P::Caption, 512},
        {QStringLiteral("chkInactive"), -1, P::Caption, 276},
        {QStringLiteral("lblFilter"), 0, P::Caption, 138},
        {QStringLiteral("lblFilter"), 1, P::Caption, 144},
        {QStringLiteral("lblFilter"), 2, P::Caption, 143},
        {QStringLiteral("lblFilter"), 3, P::Caption, 142},
        {QStringLiteral("lblFilter"), 4, P::Caption, 141},
        {QStringLiteral("lblFilter"), 5, P::Caption, 140},
        {QStringLiteral("lblSort"), 1, P::Caption, 139},
        {QStringLiteral("optSex"), 0, P::Caption, 135},
        {QStringLiteral("optSex"), 1, P::Caption, 134},
        {QStringLiteral("optSex"), 2, P::Caption, 133},
        {QStringLiteral("mnuAdd"), -1, P::Caption, 302},
        {QStringLiteral("mnuEdit"), -1, P::Caption, 303},
        {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
        {QStringLiteral("mnuResults"), -1, P::Caption, 305},
        {QStringLiteral("mnuView"), -1, P::Caption, 158},
        {QStringLiteral("mnuFilters"), -1, P::Caption, 159},
        {QStringLiteral("mnuLastEntered"), -1, P::Caption, 285},
        {QStringLiteral("mnuLayout"), -1, P::Caption, 6196},
        {QStringLiteral("mnuSaveLayout"), -1, P::Caption, 6197},
        {QStringLiteral("mnuRestoreLayout"), -1, P::Caption, 6198},
        {QStringLiteral("mnuRestoreOriginal"), -1, P::Caption, 6199},
        {QStringLiteral("mnuGoals"), -1, P::Caption, 502},
        {QStringLiteral("mnuGoal"), 0, P::Caption, 503},
        {QStringLiteral("mnuGoal"), 1, P::Caption, 504},
        {QStringLiteral("mnuRecruit"), -1, P::Caption, 505},
        {QStringLiteral("mnuHTMLExport"), -1, P::Caption, 6200},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
        {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
        {QStringLiteral("mnuAthleteReports"), -1, P::Caption, 506},
        {QStringLiteral("mnuPrintPreview"), -1, P::Caption, 507},
        {QStringLiteral("SSCTool"), 0, P::ToolTip, 496},
        {QStringLiteral("SSCTool"), 1, P::ToolTip, 497},
        {QStringLiteral("SSCTool"), 2, P::ToolTip, 498},
        {QStringLiteral("SSCTool"), 3, P::ToolTip, 297},
        {QStringLiteral("SSCTool"), 4, P::ToolTip, 147},
        {QStringLiteral("SSCTool"), 5, P::ToolTip, 145},
        {QStringLiteral("SSCTool"), 6, P::ToolTip, 146},
        {QStringLiteral("SSCTool"), 7, P::ToolTip, 148},
        {QStringLiteral("SSCTool"), 8, P::ToolTip, 499},
        {QStringLiteral("SSCTool"), 9, P::ToolTip, 6195},
        {QStringLiteral("SSCTool"), 10, P::ToolTip, 6190},
        {QStringLiteral("SSCTool"), 11, P::ToolTip, 500},
    };
    ui::ApplyCaptions(this, table);
}

bool frmAthlete::listEmpty() const
{
    // Bof and Eof are both true only when there are no rows; one alone just means a move ran past
    // an end.
    return !list_.IsOpen() || (list_.Bof() && list_.Eof());
}

// The last name is in column 1 when first names come first, otherwise in column 0.
int frmAthlete::lastNameColumn() const
{
    return gOptShowFirstFirst ? 1 : 0;
}

QString frmAthlete::layoutsFile()
{
    return sys::ProgramFolder() + QStringLiteral("/Layouts.grx");
}

// Swaps the list behind the grid. The model drops the old recordset before that is closed, so the
// grid cannot read from a closed one.
void frmAthlete::bindList(db::Recordset rs)
{
    model_->setRecordset(db::Recordset());
    clone_.Close();
    list_.Close();
    list_ = std::move(rs);
    // Bookmarks are shared only between a recordset and its clones, so each new list needs a new
    // clone, or the computed cells could not be found by bookmark.
    clone_ = list_.Clone();
    model_->setRecordset(list_);
    // The grid keeps the same model across queries and gets it just once; later calls only rebind.
    if (!TDBGAthlete->sourceModel())
        TDBGAthlete->setModel(model_.get());
    TDBGAthlete->rebind();
}

// Builds the query from the filter boxes and athleteOrder_, runs it and returns to the current
// athlete. The fixed condition Athlete<>0 provides the where clause, so each filter can simply
// start with "and".
void frmAthlete::GetAthletes()
{
    // Names and codes go in as values, the birth-date limits as dates.
    QString sql = QStringLiteral("select * from athlete inner join team on athlete.team = team.team where ATHLETE.Athlete<>0");
    // The question marks are filled by position, so each clause must add its value at the moment
    // it is appended.
    db::Params params;
    static const char* const fields[3] = {"[Group]", "SubGr", "[Class]"};
    for (int i = 0; i < 3; ++i) {
        // Row 0 means no choice and adds no condition.
        if (CSCboGroup[size_t(i)]->listIndex() > 0) {
            sql += QStringLiteral(" and ATHLETE.%1=?").arg(QLatin1String(fields[i]));
            params.add(db::Variant(CSCboGroup[size_t(i)]->value()));
        }
    }
    // The combo only tells whether to filter; the team number is the one CSCboTeam_Click left in
    // gCurrentTeam.
    if (CSCboTeam->listIndex() > 0)
        sql += TeamFilter(gCurrentTeam);
    const QString low = txtAge[0]->text();
    const QString high = txtAge[1]->text();
    // The ages are turned into limits on the birth date, because age is not a stored field. One of
    // the two may be missing, so each condition is added only when its date is valid.
    if (ValText(low) > 0 || ValText(high) > 0) {
        const BirthBounds bounds = BirthDateBounds(low, high, AthleteAgeDate());
        if (bounds.onOrBefore.isValid()) {
            sql += QStringLiteral(" AND (ATHLETE.Birth <= ?)");
            params.add(db::Variant(bounds.onOrBefore));
        }
        if (bounds.after.isValid()) {
            sql += QStringLiteral(" AND (ATHLETE.Birth > ?)");
            params.add(db::Variant(bounds.after));
        }
    }
    // Option 2, Both, adds no condition.
    if (optSex->value() == 0)
        sql += QStringLiteral(" and Sex='M'");
    else if (optSex->value() == 1)
        sql += QStringLiteral(" and Sex='F'");
    if (!chkInactive->isChecked())
        sql += QStringLiteral(" and not Inactive");
    sql += QStringLiteral(" order by ") + athleteOrder_;

    const bool goOn = RunHandledStep(
        [&] {
            // While the rows are swapped, TDBGAthlete_RowColChange must stay quiet, or it would
            // overwrite gCurrentAthlete before the athlete is found again. The former value is put
            // back, not plain false, because the constructor calls this with loading still on.
            const bool loading = isLoading_;
            isLoading_ = true;
            bindList(gDb.OpenRecordset(sql, db::dbOpenDynaset, 0, params));
            isLoading_ = loading;
        },
        ReportFailureAs(QStringLiteral("frmAthlete.GetAthletes")));
    // Without a list the window has nothing to work on, so it closes.
    if (!goOn) {
        Unload();
        return;
    }
    if (listEmpty()) {
        gCurrentAthlete = 0;
    } else {
        // An athlete that the filters now leave out is not found, and findAthlete then falls back
        // to the first row.
        if (gCurrentAthlete > 0) {
            findAthlete(gCurrentAthlete);
        } else {
            list_.MoveFirst();
            model_->syncFromRecordset();
        }
        // The list's row is the current athlete, also when the grid's row number stayed.
        gCurrentAthlete = qint32(list_.Value(QStringLiteral("Athlete")).nzLong());
    }
    // Cells painted during the swap had no age or team code; they are fetched now.
    TDBGAthlete->refresh();
}

// Moves list_ to the athlete, or to the first row when it is not listed, then lets the grid
// follow. It does not set gCurrentAthlete; GetAthletes reads that from the row afterwards.
void frmAthlete::findAthlete(qint32 key)
{
    if (listEmpty())
        return;
    list_.FindFirst(QStringLiteral("Athlete=") + QString::number(key));
    if (list_.NoMatch())
        list_.MoveFirst();
    model_->syncFromRecordset();
}

// Moves one row on or back from the grid's row and tells whether it moved. With a list of one row
// or none it returns false at once.
bool frmAthlete::stepRow(bool forward)
{
    if (listEmpty() || TDBGAthlete->rowCount() <= 1 || !toCurrentRow())
        return false;
    bool moved = true;
    if (forward) {
        list_.MoveNext();
        // Past the end there is no record to read, so list_ steps back onto the last row. On row 3
        // of 3, a step forward stays on row 3 and returns false.
        if (list_.Eof()) {
            list_.MoveLast();
            moved = false;
        }
    } else {
        list_.MovePrevious();
        if (list_.Bof()) {
            list_.MoveFirst();
            moved = false;
        }
    }
    model_->syncFromRecordset();
    return moved;
}

// Brings list_ to the row selected in the grid, since the two can drift apart. It returns false
// when the list is empty or ToGridRow does not succeed; fields of the selected row should be read
// only after it has run.
bool frmAthlete::toCurrentRow()
{
    return !listEmpty() && ui::ToGridRow(*TDBGAthlete, list_);
}

// Gives an empty text for team 0, for an unknown number and when the TEAM table could not be
// opened.
QString frmAthlete::GetTeamToDisplay(qint32 team)
{
    if (team <= 0 || !team_.IsOpen())
        return QString();
    team_.Seek(QStringLiteral("="), db::Variant(team));
    return team_.NoMatch() ? QString() : team_.Value(QStringLiteral("TCode")).nzString();
}

// Rebuilds the columns from nothing, so it serves both the first setup and Restore Original
// Layout.
void frmAthlete::ConfigureAthleteGrid()
{
    TDBGAthlete->setSplitCount(1);
    TDBGAthlete->clearColumns();
    ui::SetGridLook(TDBGAthlete);
    TDBGAthlete->setMultiSelect(true);
    // Dragging one row onto another is how two athletes are merged; see TDBGAthlete_DragDrop.
    TDBGAthlete->setDragRows(true);
    TDBGAthlete->setDropRows(true);
    TDBGAthlete->setGridFont(QFont(QStringLiteral("Arial"), 8));
    // An empty field name marks a column without stored data: 5 and 12 are filled by
    // unboundColumnFetch, and the last one is a narrow blank.
    struct Col {
        QString caption;
        const char* field;
        int width;
        Qt::Alignment align;
        bool shown;
        QString format;
    };
    const auto L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    const Col last{GetLocalText(182, QStringLiteral("Last Name")), "Last", 1544, L, true, QStringLiteral("FormatText Event")};
    const Col first{GetLocalText(183, QStringLiteral("First Name")), "First", 1200, L, true, QStringLiteral("FormatText Event")};
    // The order is fixed by the column numbers used elsewhere. A hidden column keeps its place, so
    // the numbers hold whatever the options show.
    const Col cols[18] = {
        gOptShowFirstFirst ? first : last,
        gOptShowFirstFirst ? last : first,
        {GetLocalText(526, QStringLiteral("Mid")), "Initial", 400, C, gOptShowMI, {}},
        {QStringLiteral("Gen"), "Sex", 400, C, true, {}},
        {GetLocalText(1337, QStringLiteral("Birth")), "Birth", 975, R, gOptShowBirth, QStringLiteral("Medium Date")},
        {GetLocalText(180, QStringLiteral("Age")), "", 765, R, gOptShowAges, {}},
        {QStringLiteral("Gr"), "Group", 450, R, true, {}},
        {QStringLiteral("Gr Joined"), "DateGroupJoined", 975, R, true, QStringLiteral("Medium Date")},
        {QStringLiteral("Sub"), "SubGr", 450, R, true, {}},
        {GetLocalText(1340, QStringLiteral("Yr")), "Class", 450, C, gOptShowClass, {}},
        {QStringLiteral("Inact"), "Inactive", 500, C, false, {}},
        {GetLocalText(184, QStringLiteral("Preferred Name")), "Pref", 1545, L, true, {}},
        {GetLocalText(138, QStringLiteral("Team")), "", 900, L, true, {}},
        {QStringLiteral("Joined"), "DateClubJoined", 975, R, true, QStringLiteral("Medium Date")},
        {gOptReg1, "ID_NO", 1500, L, gOptUseReg1, {}},
        {gOptReg2, "REG2", 1500, L, gOptUseReg2, {}},
        {QStringLiteral("Comp #"), "COMP_NO", 800, L, gOptShowCompNumber, {}},
        {QString(), "", 45, L, true, {}},
    };
    for (int i = 0; i < 18; ++i) {
        ui::GridColumn c;
        c.caption = cols[i].caption;
        c.dataField = QString::fromLatin1(cols[i].field);
        c.width = cols[i].width;
        c.alignment = cols[i].align | Qt::AlignVCenter;
        c.headAlignment = (i <= 1 ? L : C) | Qt::AlignVCenter;
        // Only the Inactive box can be changed in the grid; other data is edited in the athlete
        // editor.
        c.locked = i != kAthInactiveCol;
        c.numberFormat = cols[i].format;
        c.visible[0] = c.visible[1] = cols[i].shown;
        if (i == kAthInactiveCol)
            c.valueItems = ui::CheckBoxItems();
        TDBGAthlete->addColumn(c);
    }
    TDBGAthlete->applyColumns();
    // The names pane: the two names, the middle initial when shown, and the sex.
    // A pane setting that fails leaves the rest of the layout.
    IgnoreFailure([&] {
        TDBGAthlete->setSplitCount(2);
        TDBGAthlete->setFixedColumns(gOptShowMI ? 4 : 3);
        TDBGAthlete->setRecordSelectors(0, true);
        TDBGAthlete->setRecordSelectors(1, false);
    });
    // The first query normally attaches the model; this covers a query that failed before bindList
    // got there.
    if (!TDBGAthlete->sourceModel())
        TDBGAthlete->setModel(model_.get());
}

void frmAthlete::SetHeaderColor(int col)
{
    // Colouring is decoration only.
    IgnoreFailure([&] {
        // The old heading is reset while headerColumn_ still names it. An invalid QColor stands
        // for no colour of its own.
        TDBGAthlete->setHeadingBackColor(headerColumn_, QColor());
        headerColumn_ = col;
        TDBGAthlete->setHeadingBackColor(col, QColor(255, 255, 0));
    });
}

// Sets the order, marks the heading and queries again. A column without a case, such as Age or
// Inactive, keeps the present order and mark.
void frmAthlete::TDBGAthlete_HeadClick(int col)
{
    switch (col) {
    case 0:
        athleteOrder_ = QStringLiteral("Last,First");
        SetHeaderColor(lastNameColumn());
        break;
    case 1:
        athleteOrder_ = QStringLiteral("First,Last");
        SetHeaderColor(gOptShowFirstFirst ? 0 : 1);
        break;
    case 3:
        // Flipped before use, so each further click reverses the sexes, while the names within a
        // sex stay ascending.
        sexDescending_ = !sexDescending_;
        athleteOrder_ = sexDescending_ ? QStringLiteral("Sex Desc,Last,First") : QStringLiteral("Sex,Last,First");
        SetHeaderColor(col);
        break;
    case 4:
        birthAscending_ = !birthAscending_;
        athleteOrder_ = birthAscending_ ? QStringLiteral("Birth,Last,First") : QStringLiteral("Birth desc,Last,First");
        SetHeaderColor(col);
        break;
    // clang-format off
    case 6: athleteOrder_ = QStringLiteral("trim([Group] & ''),trim(Subgr & ''),Last,First"); SetHeaderColor(col); break;
    case 7: athleteOrder_ = QStringLiteral("DateGroupJoined desc,Last,First"); SetHeaderColor(col); break;
    case 9: athleteOrder_ = QStringLiteral("[Class],Last,First"); SetHeaderColor(col); break;
    // The team cell is computed and cannot be sorted on; TCode comes from the joined TEAM row
    // instead.
    case 12: athleteOrder_ = QStringLiteral("TCode,Last,First"); SetHeaderColor(col); break;
    case 13: athleteOrder_ = QStringLiteral("DateClubJoined desc,Last,First"); SetHeaderColor(col); break;
    case 14: athleteOrder_ = QStringLiteral("ID_NO"); SetHeaderColor(col); break;
    case 16: athleteOrder_ = QStringLiteral("Comp_No"); SetHeaderColor(col); break;
    // clang-format on
    default: break;
    }
    GetAthletes();
}

// Makes the grid's row the current athlete and, when a results window is open, shows that athlete
// there. If reading fails, gCurrentAthlete keeps its value and the results are left alone.
void frmAthlete::TDBGAthlete_RowColChange()
{
    if (isLoading_)
        return;
    bool onRow = false;
    // A row deleted by another user: the current athlete stays.
    const bool read = IgnoreFailure([&] {
        if (!toCurrentRow()) {
            gCurrentAthlete = 0;
            return;
        }
        gCurrentAthlete = qint32(list_.Value(QStringLiteral("Athlete")).nzLong());
        onRow = true;
    });
    if (!read || !onRow)
        return;
    if (AthleteResultsOpen()) {
        AthleteResults();
        // Showing the results can take the focus, so it is brought back and the user can go on
        // through the list.
        activateWindow();
    }
}

void frmAthlete::TDBGAthlete_DblClick()
{
    // A double click on the tick box belongs to the tick. Elsewhere it takes the same way as the
    // Edit button, with that button's checks.
    if (TDBGAthlete->col() != kAthInactiveCol)
        SSCTool_Click(1);
}

void frmAthlete::CSCboTeam_Click()
{
    if (isLoading_)
        return;
    const int k = CSCboTeam->listIndex();
    // Row 0 stands before the teams, so row 3 is gTeams[2]. Row 0, no selection and a row beyond
    // the table all give 0, which is no team.
    gCurrentTeam = k <= 0 || k > int(gTeams.size()) ? 0 : gTeams[size_t(k - 1)].Team;
    GetAthletes();
}

// Which combo changed does not matter, as GetAthletes reads all three again.
void frmAthlete::CSCboGroup_Click(int)
{
    if (!isLoading_)
        GetAthletes();
}

void frmAthlete::txtAge_LostFocus(int)
{
    if (!isLoading_)
        GetAthletes();
}

void frmAthlete::optSex_Click(int)
{
    GetAthletes();
}

// The Inactive column is shown only while inactive athletes are included.
void frmAthlete::chkInactive_Click()
{
    TDBGAthlete->setColumnVisible(kAthInactiveCol, chkInactive->isChecked(), 1);
    if (!chkInactive->isChecked()) {
        // A ticked flag of the current row is stored before the list leaves it.
        model_->submit();
        // The current athlete may be one of those now leaving the list, so the selection starts
        // again at the first row.
        gCurrentAthlete = 0;
    }
    GetAthletes();
}

void frmAthlete::chkComp_Click()
{
    // The query already delivers the number, so showing or hiding the column needs no new one.
    if (!isLoading_)
        TDBGAthlete->setColumnVisible(kAthCompCol, chkComp->isChecked(), 1);
}

void frmAthlete::mnuFilters_Click()
{
    // The menu item is the only record of the state. A menu click has already changed its tick;
    // the toolbar button changes it before calling here.
    const bool show = mnuFilters->isChecked();
    vsEFilter->setVisible(show);
    if (show) {
        vsEFilter->raise();
        vsELetters->raise();
        vsEBody->raise();
    }
}

// Sorts by athlete number, highest first. No heading stands for this order, so the coloured one is
// reset.
void frmAthlete::mnuLastEntered_Click()
{
    TDBGAthlete->setHeadingBackColor(headerColumn_, QColor());
    headerColumn_ = 0;
    athleteOrder_ = QStringLiteral("ATHLETE DESC");
    GetAthletes();
    if (!listEmpty()) {
        // GetAthletes went back to the athlete that was current; this goes to the top, where the
        // highest number is.
        list_.MoveFirst();
        model_->syncFromRecordset();
    }
}

// Goes to the first row, in the present order, whose last name is at or after the letter. In a
// list sorted by last name, Q without any Q names lands on the first R. If nothing matches, the
// grid stays where it is.
void frmAthlete::cmdLetter_Click(int index)
{
    if (listEmpty())
        return;
    list_.FindFirst(QStringLiteral("Last >= ?"), db::Params{db::Variant(QString(QChar(u'A' + index)))});
    if (!list_.NoMatch())
        model_->syncFromRecordset();
}

void frmAthlete::showNoAthletes()
{
    ui::MsgBox(noAthletes_, ui::vbOKOnly, QString(), this);
}

// Runs the editor as a modal dialog, then queries again, as its changes can alter both the rows
// and their order.
void frmAthlete::openEditor(bool forEdit)
{
    if (forEdit)
        toCurrentRow();
    {
        // The inner block destroys the editor before the list is queried again.
        frmAthMt editor(this, forEdit, this);
        ui::ShowModal(editor);
    }
    GetAthletes();
    // Returns to the edited athlete, or to the first row when the edit moved it out of the
    // filters.
    if (forEdit)
        findAthlete(gCurrentAthlete);
}

// Carries out the toolbar buttons; several menu items come here too, so both obey the same checks.
void frmAthlete::SSCTool_Click(int index)
{
    // Only Add (0) and Exit (6) make sense without athletes.
    if (index != 0 && index != 6 && listEmpty()) {
        showNoAthletes();
        return;
    }
    // While a results window is open, Exit is the only button that acts.
    if (index != 6 && AthleteResultsOpen())
        return;
    switch (index) {
    case 0: openEditor(false); break;
    case 1: openEditor(true); break;
    case 2: DeleteOneAthlete(); break;
    case 3: mnuResults_Click(); break;
    case 4: {
        const QString name =
            ui::InputBox(GetLocalText(1323, QStringLiteral("Enter the Name to look for: ")), ui::ProgramTitle(), QString(), this);
        // The same search as the letter buttons: a name that is not there leads to the next one
        // after it.
        list_.FindFirst(QStringLiteral("Last >= ?"), db::Params{db::Variant(name)});
        if (!list_.NoMatch())
            model_->syncFromRecordset();
        break;
    }
    case 5: {
        OpenWindow(QStringLiteral("frmRptAthletes"), this);
        break;
    }
    case 6: Unload(); break;
    case 7:
        // The button has no state of its own, so it turns the menu's tick over and applies it.
        mnuFilters->setChecked(!mnuFilters->isChecked());
        mnuFilters_Click();
        break;
    case 8: mnuGoals->popup(QCursor::pos()); break;
    case 9: mnuLayout->popup(QCursor::pos()); break;
    case 10: mnuHTMLExport_Click(); break;
    case 11: mnuPrintPreview_Click(); break;
    default: break;
    }
}

void frmAthlete::mnuDelete_Click()
{
    if (listEmpty())
        showNoAthletes();
    else
        DeleteOneAthlete();
}

void frmAthlete::mnuResults_Click()
{
    if (listEmpty())
        showNoAthletes();
    else
        AthleteResults();
}

void frmAthlete::mnuGoal_Click(int index)
{
    // Goals belong to an athlete, so nothing opens without a current one.
    if (gCurrentAthlete == 0)
        return;
    OpenWindow(QStringLiteral("frmGoals"), this, {{QStringLiteral("indoors"), index == 0}});
}

void frmAthlete::mnuRecruit_Click()
{
    if (listEmpty()) {
        showNoAthletes();
        return;
    }
    frmRecr sheet(this);
    ui::ShowModal(sheet);
}

void frmAthlete::mnuPrintPreview_Click()
{
    ui::GridPrintOptions options;
    options.pageHeader = GetLocalText(495, QStringLiteral("Athletes"));
    options.repeatHeadings = true;
    TDBGAthlete->printPreview(options);
}

void frmAthlete::mnuHTMLExport_Click()
{
    // A single selected row does not count as a selection; it takes two or more.
    bool selected = TDBGAthlete->selectedCount() > 1;
    const QString path = frmExportFile::Choose(this, QStringLiteral("Athletes"), selected);
    if (!path.isEmpty())
        ExportGridHtml(path, selected);
}

// Failures are caught here and shown as a message, so the window stays open, unlike after a failed
// query.
void frmAthlete::ExportGridHtml(const QString& path, bool selectedOnly)
{
    try {
        TDBGAthlete->exportHtml(path, selectedOnly, GetLocalText(495, QStringLiteral("Athletes")));
        ui::MsgBox(path + QLatin1Char(' ') + GetLocalText(6239, QStringLiteral("created.")), ui::vbOKOnly, QString(), this);
    } catch (const Error& e) {
        ui::MsgBox(GetLocalText(6240, QStringLiteral("Error exporting to HTML: ")) + e.description(), ui::vbOKOnly, QString(),
                   this);
    } catch (const std::exception& e) {
        ui::MsgBox(GetLocalText(6240, QStringLiteral("Error exporting to HTML: ")) + QString::fromLocal8Bit(e.what()),
                   ui::vbOKOnly, QString(), this);
    }
}

void frmAthlete::mnuSaveLayout_Click()
{
    // The grid stays as it is; nothing was saved.
    IgnoreFailure([&] { TDBGAthlete->saveLayout(layoutsFile(), QStringLiteral("Athletes")); });
}

void frmAthlete::mnuRestoreLayout_Click()
{
    // Any failure but a missing layout leaves the grid as it was.
    IgnoreFailure([this] {
        try {
            TDBGAthlete->loadLayout(layoutsFile(), QStringLiteral("Athletes"));
        } catch (const Error& e) {
            // When the file has no "Athletes" layout, the present one is saved under that name, so
            // the next restore finds it.
            if (e.number() == ui::errGridLayoutNotFound)
                mnuSaveLayout_Click();
        }
    });
}

// The saved layout in the file is not touched and can still be restored.
void frmAthlete::mnuRestoreOriginal_Click()
{
    ConfigureAthleteGrid();
    TDBGAthlete->rebind();
}

// Checks the rights, asks, deletes in one transaction and then selects a neighbouring row.
void frmAthlete::DeleteOneAthlete()
{
    // Deleting is the administrator's, on a database no one else has open.
    if (!gSingleUser || gUserLevel != 1) {
        ui::MsgBox(GetLocalText(3385, QStringLiteral("Must be Admin User in Single-User Mode "))
                       + GetLocalText(1322, QStringLiteral(" to Delete Athletes.")),
                   ui::vbOKOnly, QString(), this);
        return;
    }
    // The question takes the name from list_, so list_ must be on the selected row or another
    // athlete would be named.
    if (!toCurrentRow())
        return;
    const QString question = GetLocalText(1324, QStringLiteral("Warning: This action will remove the selected athlete"))
                             + GetLocalText(1325, QStringLiteral(" and ALL of their results and splits."))
                             + QStringLiteral("\r\n\r\n") + GetLocalText(1326, QStringLiteral("Do you still want to remove: "))
                             + list_.Value(QStringLiteral("Last")).nzString().trimmed() + QStringLiteral(", ")
                             + list_.Value(QStringLiteral("First")).nzString() + QLatin1Char(' ')
                             + list_.Value(QStringLiteral("Initial")).nzString() + QLatin1Char('?');
    if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(1330, QStringLiteral("Remove Athlete")), this) != ui::vbYes)
        return;
    // The key is copied now, because the dependent rows are deleted by it while list_ may still
    // move.
    const qint32 k = qint32(list_.Value(QStringLiteral("Athlete")).nzLong());
    // The athlete and every row hanging on it go together, or nothing does.
    bool deleted = false;
    const bool goOn = RunHandledStep(
        [&] {
            db::Transaction transaction(gDb);
            // The dependent rows go first and the athlete's own row last. list_ is placed again
            // just before Delete, which removes whatever row it stands on.
            DeleteAthleteRows(gDb, k);
            toCurrentRow();
            list_.Delete();
            transaction.commit();
            // Set only after the commit. A handled step can report a failure and still say to go
            // on, so goOn alone does not prove that the athlete is gone.
            deleted = true;
        },
        ReportFailureAs(QStringLiteral("frmAthlete.DeleteOneAthlete")));
    if (!goOn) {
        Unload();
        return;
    }
    if (!deleted)
        return;
    // Taken before the model refreshes, while list_ is still at the place of the deleted row.
    const db::Bookmark next = ui::RowAfterDelete(list_);
    model_->refresh();
    TDBGAthlete->rebind();
    clone_.Close();
    // The computed cells need a clone of the list as it stands after the delete.
    clone_ = list_.Clone();
    // No valid bookmark means no row is left to select.
    if (next.isValid()) {
        list_.SetBookmark(next);
        model_->syncFromRecordset();
        gCurrentAthlete = qint32(list_.Value(QStringLiteral("Athlete")).nzLong());
    } else {
        gCurrentAthlete = 0;
    }
}

// Remembers the dragged athlete when the drag starts. Key, label and sex are copied because list_
// will be on the target row by the time of the drop.
void frmAthlete::TDBGAthlete_DragCell(int, int row, int col)
{
    TDBGAthlete->setCol(col);
    TDBGAthlete->setRow(row);
    if (!toCurrentRow())
        return;
    dragAthlete_ = qint32(list_.Value(QStringLiteral("Athlete")).nzLong());
    dragAthleteLabel_ = list_.Value(QStringLiteral("First")).nzString().trimmed() + QLatin1Char(' ')
                        + list_.Value(QStringLiteral("Initial")).nzString().trimmed() + QLatin1Char(' ')
                        + list_.Value(QStringLiteral("Last")).nzString().trimmed() + QStringLiteral("  ")
                        + list_.Value(QStringLiteral("ID_NO")).nzString().trimmed();
    dragAthleteSex_ = list_.Value(QStringLiteral("Sex")).nzString();
}

// Merges the dragged athlete into the one it is dropped on, after checking that they are two
// athletes of the same sex and asking the user.
void frmAthlete::TDBGAthlete_DragDrop(int row)
{
    // A drop outside the rows has no target.
    if (row < 0 || row >= TDBGAthlete->rowCount())
        return;
    // A failed drop ends without a message: the merge itself reports its own failures.
    IgnoreFailure([&] {
        // Selecting the drop row lets toCurrentRow bring list_ onto the target.
        TDBGAthlete->setRow(row);
        if (!toCurrentRow())
            return;
        const qint32 target = qint32(list_.Value(QStringLiteral("Athlete")).nzLong());
        if (target == dragAthlete_)
            return;
        if (list_.Value(QStringLiteral("Sex")).nzString() != dragAthleteSex_) {
            ui::MsgBox(GetLocalText(1331, QStringLiteral("Can't merge with Athlete of a different sex.")), ui::vbOKOnly,
                       QString(), this);
            return;
        }
        const QString cr(QChar(13));
        const QString question =
            GetLocalText(3392, QStringLiteral("Operation is not reversible!  Backup is recommended first.")) + cr + cr
            + GetLocalText(1332, QStringLiteral("Merge all Athlete info, results and entries for : ")) + cr + dragAthleteLabel_
            + cr + GetLocalText(1333, QStringLiteral("into : ")) + cr + list_.Value(QStringLiteral("First")).nzString().trimmed()
            + QLatin1Char(' ') + list_.Value(QStringLiteral("Initial")).nzString().trimmed() + QLatin1Char(' ')
            + list_.Value(QStringLiteral("Last")).nzString().trimmed() + QStringLiteral("  ")
            + list_.Value(QStringLiteral("ID_NO")).nzString().trimmed() + QLatin1Char('?');
        if (ui::MsgBox(question, ui::vbYesNo, ui::ProgramTitle(), this) != ui::vbYes)
            return;
        // The target is the one that remains, so it becomes the current athlete and is selected
        // again after the query.
        gCurrentAthlete = target;
        if (MergeAthlete(dragAthlete_, target)) {
            GetAthletes();
            findAthlete(gCurrentAthlete);
        } else {
            ui::MsgBox(GetLocalText(1335, QStringLiteral("Merge Failed.")), ui::vbOKOnly, QString(), this);
        }
    });
}

// Shows the current athlete's results in an unlocked results window if there is one, otherwise in
// a new window within the limit.
void frmAthlete::AthleteResults()
{
    if (listEmpty()) {
        showNoAthletes();
        return;
    }
    toCurrentRow();
    const QString pref = list_.Value(QStringLiteral("Pref")).nzString();
    // The preferred name replaces the first name when there is one: First "Robert", Pref "Bob" and
    // Last "Lee" give "Bob Lee Individual Results".
    const QString caption = (pref.isEmpty() ? list_.Value(QStringLiteral("First")).nzString() : pref) + QLatin1Char(' ')
                            + list_.Value(QStringLiteral("Last")).nzString()
                            + GetLocalText(1344, QStringLiteral(" Individual Results"));
    const QString sex = list_.Value(QStringLiteral("Sex")).nzString();
    // The window is known here only as a QWidget, so the values are passed as named properties.
    // They must be set before GetResults is called on a reused window.
    auto setMembers = [&](QWidget* w) {
        w->setWindowTitle(caption);
        w->setProperty("theAthlete", gCurrentAthlete);
        w->setProperty("theSex", sex);
        w->setProperty("MeetSinceDate", gNoDate);
        w->setProperty("ReturnFocus", true);
        w->setProperty("FromForm", QVariant::fromValue<QObject*>(this));
    };
    // Every loaded window but the main window counts toward the limit; an unlocked results
    // window is taken for this athlete whatever the count.
    int loaded = 0;
    for (QWidget* w : ui::OpenForms::instance().forms()) {
        if (w->objectName().compare(QStringLiteral("frmMDI"), Qt::CaseInsensitive) == 0)
            continue;
        ++loaded;
        if (w->objectName().compare(QString::fromLatin1(kAthleteResultsForm), Qt::CaseInsensitive) == 0
            && !w->property("Locked").toBool()) {
            setMembers(w);
            // Called by name for the same reason; a reused window still holds the previous
            // athlete's results.
            QMetaObject::invokeMethod(w, "GetResults");
            w->show();
            return;
        }
    }
    // With three windows counted a new one may open; with four it may not. This is reached only
    // when no unlocked results window was found.
    if (loaded >= 4) {
        ui::MsgBox(GetLocalText(1345, QStringLiteral("You are only allowed to show a maximum of 4 windows at a time.")),
                   ui::vbOKOnly, QString(), this);
        return;
    }
    QWidget* w = WindowOf(OpenWindow(QStringLiteral("frmAthleteResults"), this));
    if (!w)
        return;
    setMembers(w);
    const QPoint here = mapToGlobal(QPoint(0, 0));
    // Half the list's height, starting at the top of the grid, leaves the lower part of the list
    // in view below the results.
    w->move(here.x() + CSCboGroup[1]->x(), here.y() + vsEBody->y());
    w->resize(w->width(), height() / 2);
    w->show();
    ui::SetTopMost(w, true);
    TileAthleteResults(nullptr);
}

void frmAthlete::Form_KeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Delete && !listEmpty())
        DeleteOneAthlete();
}

// Sees the keys of the child widgets that existed at the end of buildControls, which is why the
// filters are installed there last. Returning true ends the key press here, so the focused control
// does not handle Delete as well.
bool frmAthlete::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        Form_KeyDown(Qt::Key_Delete, static_cast<QKeyEvent*>(event)->modifiers());
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void frmAthlete::Unload()
{
    ui::CloseForm(this);
}

// The clean-up runs through CloseOnce with unloaded_, so a repeated close does not repeat it. The
// results windows close with the list because they refer back to it through FromForm.
void frmAthlete::closeEvent(QCloseEvent* e)
{
    ui::CloseOnce(e, unloaded_, [this] {
        CloseAthleteResults();
        emit Unloaded();
    });
}

} // namespace ks
