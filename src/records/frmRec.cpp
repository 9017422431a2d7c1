/*
 * Shows the records of one record file in a grid, where they can be filtered, sorted, edited,
 * deleted and printed. The chosen file's number is kept in gCurrentRecordFile, and 0 means that
 * none is chosen. Filter changes, heading clicks and a change of file lead to GetRecords, which
 * builds the query anew from the controls and SortOrder and reopens list_, the recordset behind
 * the grid's model. The grouping in RecAgeGroups (A ages, D divisions, O open) decides which
 * filters and columns are visible and how rows are sorted at first. IsLoading is held while
 * controls are filled by code, so that their change signals start no query.
 */
#include "records/frmRec.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "base/WindowSteps.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/MarkParsing.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/RecentDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/WindowKit.h"
#include "records/RecordListings.h"
#include "records/RecordsWindowParts.h"
#include "records/frmRecAdd.h"
#include "records/frmRecCr.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace frmrec {

// clang-format off
enum Col { colGen, colAgeDivision, colLow, colHigh, colDivision, colDistance, colEvent, colNote, colLoc, colIR, colMark,
           // The values are grid positions, so their order must stay that of the column list in
           // ConfigureRecordGrid.
           colDate, colSetBy, colAffiliation, colRelayNames, colSpacer };
// clang-format on

} // namespace frmrec

// Builds the menus, tools, filter bar and grid, then loads the data. FormLoad comes last because
// its steps use all the controls and model_.
frmRec::frmRec(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Records"));
    resize(900, 520);
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    QMenu* record = ui::AddMenu(menuBar, "mnuRecord", "&Records");
    mnuCreate = ui::AddMenuItem(record, "mnuCreate", "&Create New Record File", [this] { mnuCreate_Click(); });
    mnuEditSet = ui::AddMenuItem(record, "mnuEditSet", "&Edit Record File Description", [this] { mnuEditSet_Click(); });
    mnuDeleteSet = ui::AddMenuItem(record, "mnuDeleteSet", "&Delete Entire Record File", [this] { RemoveEntireRecordSet(); });
    recordsparts::AddEditMenus(
        *this, [this](int i) { SSCTool_Click(i); }, [this] { mnuFilters_Click(); });
    QMenu* print = ui::AddMenu(menuBar, "mnuPrint", "&Print");
    mnuRecordsReport = ui::AddMenuItem(print, "mnuRecordsReport", "&Records Report", [this] { mnuRecordsReport_Click(); });
    mnuPrintPreview = ui::AddMenuItem(print, "mnuPrintPreview", "&Print Preview Grid", [this] { mnuPrintPreview_Click(); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);

    // clang-format off
    vsETools = ui::MakeToolBar(this,
                                  {{0, "Add", "Add New Record"}, {1, "Edit", "Edit Current Record"},
                                   {2, "Delete", "Delete Current Record"}, {3, "Print", "Print"}, {4, "Exit", "Exit this Form"},
                                   {7, "Filters", "Show/Hide Filters"}, {11, "Preview", "Print Preview Grid"}},
                                  [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[i] = a; });
    // clang-format on
    cboRecords = recordsparts::AddSetChooser(vsETools, "Available Records:", "cboRecords");
    // The hidden value is the RECORD number that cboRecords_Change reads back; the displayed
    // column is the text that the print preview uses as its heading.
    cboRecords->setValueCol(0);
    cboRecords->setDisplayCol(1);
    outer->addWidget(vsETools);
    // Refilling the chooser can change its index too. Without the IsLoading test, a mere refill
    // would reset the filters and run the query again.
    connect(cboRecords, &QComboBox::currentIndexChanged, this, [this] {
        if (!IsLoading)
            cboRecords_Change();
    });

    // The sex, age group, division and event filters go through requeryFilters, which is quiet
    // during loading; a typed distance runs GetRecords directly.
    recordsparts::TakeFilterBar(*this, recordsparts::MakeFilterBar(
                                           this, {"All", "Age Groups:", "Age Divisions:", "Event", false},
                                           [this] { requeryFilters(); }, [this] { GetRecords(); }));
    outer->addWidget(vsEFilter);

    TDBGRec = new ui::DataGrid(this, QStringLiteral("TDBGRec"));
    connect(TDBGRec, &ui::DataGrid::HeadClick, this, &frmRec::TDBGRec_HeadClick);
    connect(TDBGRec, &ui::DataGrid::BeforeColUpdate, this, &frmRec::TDBGRec_BeforeColUpdate);
    // A double click edits the row as tool 1 does. The test keeps a double click on an empty grid
    // from bringing up the message of SSCTool_Click.
    connect(TDBGRec, &ui::DataGrid::DblClick, this, [this] {
        if (TDBGRec->row() >= 0 && TDBGRec->rowCount() > 0)
            SSCTool_Click(1);
    });
    // The cells to the right of I/R, from the mark onward, open for typing as soon as they become
    // current, without a further click.
    connect(TDBGRec, &ui::DataGrid::RowColChange, this, [this](int, int) {
        if (TDBGRec->col() > frmrec::colIR)
            TDBGRec->setEditActive(true);
    });
    // Supplies the columns that ConfigureRecordGrid gives no field name, such as the ages, mark
    // and date.
    TDBGRec->unboundColumnFetch = [this](const QVariant& bookmark, int col) { return fetch(bookmark, col); };
    // The typed mark and date are stored by BeforeColUpdate; the grid keeps no value of its own.
    TDBGRec->unboundColumnWrite = [](const QVariant&, int, const QVariant&) { return true; };
    // Turns stored codes into words for display. A location of "I" reads In, and every other
    // value, an empty one included, reads Out.
    TDBGRec->formatText = [](int col, const QVariant& value) {
        if (col == frmrec::colEvent) {
            return recordsparts::EventName(int(ValText(value.toString())));
        }
        if (col == frmrec::colLoc)
            return value.toString() == QLatin1String("I") ? GetLocalText(2182, "In") : GetLocalText(2181, "Out");
        return value.toString();
    };
    outer->addWidget(TDBGRec, 1);

    // The model must exist before FormLoad, as ConfigureRecordGrid hands it to the grid.
    model_ = ui::MakeListModel(this);
    formLoad(QStringLiteral("frmRec"));
    FormLoad();
}

// The grid lets go of the model first, so that it cannot ask for cells while the clone and the
// list behind them are being closed.
frmRec::~frmRec()
{
    TDBGRec->setModel(nullptr);
    RecordClone.Close();
    ui::ReleaseList(model_.get(), list_);
}

// Brings the window to its starting state; it runs at construction and again after a whole file is
// removed. The order of the steps matters: the grouping is read before the division lists are
// filled, and the query runs before LoadAgeGroupCombos, which takes its entries from the rows of
// list_.
void frmRec::FormLoad()
{
    auto step = [this](const std::function<void()>& work) { LoadStep(this, work); };
    auto wait = ui::WaitBox::open(this, GetLocalText(2327, "Opening Records..."));
    // Held until the choosers are filled, so that selecting "All" for the sex just below and
    // filling the combos do not query half-set filters.
    IsLoading = true;
    IRDescending = false;
    SexDescending = false;
    optSex->select(2);
    step([this] {
        GetAgeGrouping();
        if (RecAgeGroups == QLatin1String("D")) {
            LoadBracketCombo(this, false);
            LoadBracketArray();
        }
    });
    step([this] { recordsparts::FillEventFilter(ComboArray4); });
    step([this] { LoadRecordsCombo(this); });
    IsLoading = false;
    step([this] { ConfigureRecordGrid(); });
    step([this] { ShowInfoByAgeGrouping(); });
    // Runs the first query by way of a heading click. The click flips SexDescending, just set to
    // false, so the opening order is "Sex Desc,Hi_Age,Lo_Age,Event,Distance,Sex".
    step([this] {
        AgeSortFields = QStringLiteral("Hi_Age,Lo_Age");
        TDBGRec_HeadClick(frmrec::colGen);
    });
    step([this] { LoadAgeGroupCombos(); });
}

void frmRec::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // The rows hold text numbers and not translated words, so the table can be built once and
    // applied again at each call.
    static const std::vector<ui::CaptionItem> table = recordsparts::BrowserCaptions({
        {QString(), -1, P::Caption, 457},
        {QStringLiteral("LabelArray"), 4, P::Caption, 325},
        {QStringLiteral("lblAgeGroups"), -1, P::Caption, 459},
        {QStringLiteral("lblCombo"), 0, P::Caption, 439},
        {QStringLiteral("lblDivision"), -1, P::Caption, 458},
        {QStringLiteral("mnuCreate"), -1, P::Caption, 464},
        {QStringLiteral("mnuDeleteSet"), -1, P::Caption, 466},
        {QStringLiteral("mnuEditSet"), -1, P::Caption, 465},
        {QStringLiteral("mnuRecord"), -1, P::Caption, 64},
        {QStringLiteral("optSex"), 2, P::Caption, 262},
        {QStringLiteral("SSCTool"), 0, P::ToolTip, 461},
        {QStringLiteral("SSCTool"), 1, P::ToolTip, 463},
        {QStringLiteral("SSCTool"), 2, P::ToolTip, 462},
    });
    ui::ApplyCaptions(this, table);
}

// Sets up the columns by position, in the order of frmrec::Col. A column with a field name shows
// that field; one with an empty name gets its value from fetch, apart from the spacer, which stays
// blank.
void frmRec::ConfigureRecordGrid()
{
    const QString cr = QStringLiteral("\r");
    const QString age = GetLocalText(180, "Age");
    ui::SetGridColumns(TDBGRec,
                       {
                           {GetLocalText(1336, "Gen"), "Sex", 400, Qt::AlignHCenter, true, 0},
                           {age + cr + GetLocalText(137, "Division"), "", 615, Qt::AlignLeft, true, 0},
                           {GetLocalText(1620, "Low") + cr + age, "", 540, Qt::AlignRight, true, 0},
                           {GetLocalText(1621, "High") + cr + age, "", 540, Qt::AlignRight, true, 0},
                           {GetLocalText(137, "Division"), "Division", 650, Qt::AlignHCenter, false, 3},
                           {GetLocalText(323, "Distance"), "", 800, Qt::AlignRight, true, 0},
                           {GetLocalText(325, "Event"), "Event", 1000, Qt::AlignLeft, true, 0},
                           {GetLocalText(325, "Event") + cr + GetLocalText(1386, "Note"), "Ev_Spec", 600, Qt::AlignLeft, true, 0},
                           {GetLocalText(2340, "Loc"), "OUT_DOOR", 500, Qt::AlignLeft, true, 0},
                           {QStringLiteral("I/R"), "I_R", 300, Qt::AlignHCenter, true, 0},
                           {GetLocalText(1387, "Mark"), "", 900, Qt::AlignRight, false, 9},
                           {GetLocalText(1129, "Date Set"), "", 1000, Qt::AlignRight, false, 10},
                           // The holder, affiliation and runners take at most what their fields hold.
                           {GetLocalText(2341, "Set by"), "RecText", 2500, Qt::AlignLeft, false, 39},
                           {GetLocalText(2342, "Affiliation"), "Affiliation", 1500, Qt::AlignLeft, false, 24},
                           {GetLocalText(2343, "Relay Names"), "RelayNames", 2000, Qt::AlignLeft, false, 60},
                           {QString(), "", 15, Qt::AlignLeft, false, 0},
                       });
    for (int c : {frmrec::colDivision, frmrec::colSetBy, frmrec::colAffiliation, frmrec::colRelayNames})
        TDBGRec->column(c).headAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Both columns carry the same format name; the formatText function set in the constructor
    // tells them apart by column number.
    TDBGRec->column(frmrec::colEvent).numberFormat = QStringLiteral("FormatText Event");
    TDBGRec->column(frmrec::colLoc).numberFormat = QStringLiteral("FormatText Event");
    TDBGRec->applyColumns();
    TDBGRec->setModel(model_.get());
}

// Computes one cell of a column that has no field of its own, from the row that BOOKMARK names.
// For the other columns it returns an invalid value before touching the recordset.
QVariant frmRec::fetch(const QVariant& bookmark, int col)
{
    if (col != frmrec::colAgeDivision && col != frmrec::colLow && col != frmrec::colHigh && col != frmrec::colDistance
        && col != frmrec::colMark && col != frmrec::colDate)
        return QVariant();
    // A fresh clone for each cell: the data control's current row never moves.
    RecordClone.Close();
    RecordClone = list_.Clone();
    // The grid's bookmark is a QVariant and has to be turned into the recordset's own kind before
    // the clone can move to the row.
    RecordClone.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
    const db::Recordset& r = RecordClone;
    auto text = [&r](const char* f) { return r.Value(QLatin1String(f)).nzString(); };
    auto number = [&r](const char* f) { return qint32(ValText(r.Value(QLatin1String(f)).nzString())); };
    const qint32 low = number("Lo_Age");
    const qint32 high = number("Hi_Age");
    switch (col) {
    case frmrec::colAgeDivision: {
        const int bracket = number("Bracket");
        // The row's own AgeGroups field decides here, not RecAgeGroups, and bracket 0 counts as no
        // division.
        return text("AgeGroups") == QLatin1String("D") && bracket != 0 ? BracketAbbr(bracket) : QString();
    }
    case frmrec::colLow:
        // The two age cells are read as a pair: 0 and 99 show "Open" in both, 0 and 12 show a
        // blank and "12", 40 and 99 show "40" and "Over".
        if (low == 0 && high == 99)
            return GetLocalText(605, "Open");
        return low == 0 ? QString() : QString::number(low);
    case frmrec::colHigh:
        if (low == 0 && high == 99)
            return GetLocalText(605, "Open");
        return high == 99 ? GetLocalText(2346, "Over") : QString::number(high);
    case frmrec::colDistance: return FourLegDistanceText(number("Distance"), number("Event"), text("Event_YM"));
    case frmrec::colMark:
        return StoredMarkText(r.Value(QStringLiteral("Score")), number("Event"), number("Distance"), text("Mark_YM"),
                              text("Timing"));
    // A blank year means that no date is set. Clearing the date in the grid blanks all three date
    // fields, so the cell then comes out empty here.
    case frmrec::colDate:
        if (text("Rec_Year").trimmed().isEmpty())
            return QString();
        return DayMonthText(text("Rec_Day"), text("Rec_Month"), text("Rec_Year"));
    default: return QVariant();
    }
}

// Reads the grouping and the indoor or outdoor setting of the chosen file. With no file chosen, or
// no row found for it, both members keep the values they had.
void frmRec::GetAgeGrouping()
{
    if (gCurrentRecordFile == 0)
        return;
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECNAME WHERE RECORD=?"), db::dbOpenSnapshot, 0,
                                         db::Params{db::Variant(gCurrentRecordFile)});
    if (!rs.Eof()) {
        RecAgeGroups = rs.Value(QStringLiteral("AgeGroups")).nzString();
        RecOutDoor = rs.Value(QStringLiteral("OutDoor")).nzString();
    }
    rs.Close();
}

// Age files get the age group filter, division files the division filter and the abbreviation
// column. Open files lose both age columns and show the Division column instead. Call it after
// GetAgeGrouping, as it goes by RecAgeGroups alone.
void frmRec::ShowInfoByAgeGrouping()
{
    const bool ages = RecAgeGroups == QLatin1String("A");
    const bool divisions = RecAgeGroups == QLatin1String("D");
    const bool open = RecAgeGroups == QLatin1String("O");
    cboAgeGroup->setVisible(ages);
    lblAgeGroups->setVisible(ages);
    cboDivision->setVisible(divisions);
    lblDivision->setVisible(divisions);
    TDBGRec->setColumnVisible(frmrec::colAgeDivision, divisions);
    TDBGRec->setColumnVisible(frmrec::colLow, !open);
    TDBGRec->setColumnVisible(frmrec::colHigh, !open);
    TDBGRec->setColumnVisible(frmrec::colDivision, open);
}

// Sets AgeSortFields, the age part of the orders that heading clicks build. SortOrder is left
// alone, so a change here shows at the next heading click. For an age file list_ must already hold
// the file's rows.
void frmRec::LoadAgeGroupCombos()
{
    AgeSortFields = QStringLiteral("Hi_Age,Lo_Age");
    if (RecAgeGroups == QLatin1String("D")) {
        lblDivision->setVisible(true);
        cboDivision->setVisible(true);
        AgeSortFields = QStringLiteral("Bracket");
    } else if (RecAgeGroups == QLatin1String("A")) {
        LoadAgeGroups();
        lblAgeGroups->setVisible(true);
        cboAgeGroup->setVisible(true);
    } else {
        lblDivision->setVisible(false);
        cboDivision->setVisible(false);
    }
}

// Takes the age pairs from the rows now in list_, so the list should be loaded with no filter set;
// otherwise pairs that were filtered out would be lacking as choices. The pair 0 - 0 is kept.
void frmRec::LoadAgeGroups()
{
    RunHandledStep(
        [this] { recordsparts::FillAgeGroupFilter(cboAgeGroup, AgeGroupKeys, IsLoading, list_, gCurrentRecordFile != 0, false); },
        ReportFailureAs(QStringLiteral("frmRec.LoadAgeGroups")));
}

void frmRec::requeryFilters()
{
    if (!IsLoading)
        GetRecords();
}

// Gives 0, meaning no division filter, both when nothing is chosen and for the first entry.
int frmRec::chosenDivision() const
{
    return cboDivision->listIndex() > 0 ? int(ValText(cboDivision->value())) : 0;
}

// Builds the query from the filters and SortOrder and puts its rows in the grid. For file 7 with
// division 3 chosen and the other filters on all, sorted for divisions, it is "Select * from
// RECORDS WHERE RECORD = 7 and Bracket=3 order by Sex,Bracket,Event,Distance". SortOrder must not
// be empty, because "order by" is added in every case.
void frmRec::GetRecords()
{
    if (gCurrentRecordFile == 0)
        return;
    QString sql = QStringLiteral("Select * from RECORDS WHERE RECORD = ") + QString::number(gCurrentRecordFile);
    sql += recordsparts::SexAndAgeClauses(optSex->value(), cboAgeGroup->currentIndex(), AgeGroupKeys);
    if (chosenDivision() != 0)
        sql += QStringLiteral(" and Bracket=") + QString::number(chosenDivision());
    sql += recordsparts::EventAndDistanceClauses(ComboArray4->currentIndex(), txtDist->text());
    sql += QStringLiteral(" order by ") + SortOrder;
    // Kept before the query runs, so it holds the latest text even when opening fails.
    lastQuery_ = sql;
    const bool goOn = RunHandledStep(
        [&] {
            // The model is emptied before the old list closes, so that the grid has no closed
            // recordset to read from while the new one opens.
            model_->setRecordset(db::Recordset());
            RecordClone.Close();
            list_.Close();
            // A dynaset, because marks and dates typed in the grid are written back through clones
            // of this list.
            list_ = gDb.OpenRecordset(sql, db::dbOpenDynaset);
            RecordClone = list_.Clone();
            model_->setRecordset(list_);
        },
        ReportFailureAs(QStringLiteral("frmRec.GetRecords")));
    // The old list is closed by the time the new one is opened, so after such a failure there may
    // be nothing to show, and the window closes.
    if (!goOn) {
        Unload();
        return;
    }
    ui::ShowFromFirstRow(TDBGRec);
}

// Sets the order in which a newly chosen file opens: by sex, then by ages or bracket where the
// file has them, then by event and distance. For a division file it also refills the division
// lists, so the caller must hold IsLoading.
void frmRec::applySortForGrouping()
{
    if (RecAgeGroups == QLatin1String("A")) {
        SortOrder = QStringLiteral("Sex,Lo_Age,Hi_Age,Event,Distance");
    } else if (RecAgeGroups == QLatin1String("D")) {
        SortOrder = QStringLiteral("Sex,Bracket,Event,Distance");
        LoadBracketCombo(this, false);
        LoadBracketArray();
    } else {
        SortOrder = QStringLiteral("Sex,Event,Distance");
    }
}

// Opens the file chosen in cboRecords. The filters are reset before the query because GetRecords
// reads them, the grouping is read before the sort that depends on it, and the age groups are
// loaded last because they come from the rows just fetched.
void frmRec::cboRecords_Change()
{
    gCurrentRecordFile = qint32(ValText(cboRecords->value()));
    if (gCurrentRecordFile != 0) {
        // Another file starts without the filters of the one before.
        IsLoading = true;
        txtDist->clear();
        ComboArray4->setCurrentIndex(0);
        // An empty combo has no entry 0, so it gets -1, Qt's value for no selection.
        cboAgeGroup->setCurrentIndex(cboAgeGroup->count() > 0 ? 0 : -1);
        if (cboDivision->rowCount() > 0)
            cboDivision->setListIndex(0);
        GetAgeGrouping();
        applySortForGrouping();
        // Released only now, so that the resets above lead to the one query below and not to one
        // for each control.
        IsLoading = false;
        GetRecords();
        LoadAgeGroupCombos();
        TDBGRec->setVisible(true);
    } else {
        // With no file the grid is hidden but list_ is left as it was. The tools other than Exit
        // refuse to work because gCurrentRecordFile is 0.
        TDBGRec->setVisible(false);
        cboAgeGroup->clear();
        AgeGroupKeys.clear();
    }
    ShowInfoByAgeGrouping();
}

void frmRec::SetHeaderColor(int col)
{
    ui::HighlightSortHeading(TDBGRec, col, SortColumn);
}

// Sorts by the clicked column, with the others as tie-breakers. Gen and I/R change direction at
// each click; the rest sort ascending each time. In a division file, where AgeSortFields is
// "Bracket", a click on Distance gives "Distance,Event,Sex,Bracket".
void frmRec::TDBGRec_HeadClick(int col)
{
    const QString tail = QStringLiteral(",Event,Distance,Sex");
    switch (col) {
    case frmrec::colGen:
        SexDescending = !SexDescending;
        SortOrder = (SexDescending ? QStringLiteral("Sex Desc,") : QStringLiteral("Sex,")) + AgeSortFields + tail;
        break;
    case frmrec::colAgeDivision: SortOrder = QStringLiteral("Bracket,Event,Distance,Sex"); break;
    case frmrec::colLow: SortOrder = QStringLiteral("Lo_Age,Hi_Age,Event,Distance,Sex"); break;
    case frmrec::colHigh: SortOrder = QStringLiteral("Hi_Age,Lo_Age,Event,Distance,Sex"); break;
    case frmrec::colDistance: SortOrder = QStringLiteral("Distance,Event,Sex,") + AgeSortFields; break;
    case frmrec::colEvent: SortOrder = QStringLiteral("Event,Distance,Sex,") + AgeSortFields; break;
    case frmrec::colIR:
        IRDescending = !IRDescending;
        SortOrder = (IRDescending ? QStringLiteral("I_R Desc,") : QStringLiteral("I_R,")) + AgeSortFields + tail;
        break;
    case frmrec::colDate: SortOrder = QStringLiteral("REC_YEAR,REC_MONTH,REC_DAY,") + AgeSortFields + tail; break;
    // The remaining columns cannot be sorted by: the order, the highlighted heading and the rows
    // stay as they are.
    default: return;
    }
    SetHeaderColor(col);
    GetRecords();
}

// Moves list_ itself to the grid's current row and tells whether that worked. Code that acts on
// the current row of list_ has to call this first.
bool frmRec::toCurrentRow()
{
    return ui::ToGridRow(*TDBGRec, list_);
}

// Reads the rows again and returns to the row that was current. The bookmark is taken before the
// refresh, and stays invalid when there is no row to return to.
void frmRec::RefreshData()
{
    db::Bookmark at;
    // A row that cannot be found again leaves the refreshed list at its first row.
    IgnoreFailure([&] {
        if (toCurrentRow())
            at = list_.GetBookmark();
    });
    model_->refresh();
    TDBGRec->rebind();
    if (at.isValid()) {
        // A row gone meanwhile leaves it there too.
        IgnoreFailure([&] {
            list_.SetBookmark(at);
            model_->syncFromRecordset();
        });
    }
}

// Carries out the tool buttons and the menu items that share their numbers, so the checks here
// hold for both. Without a file only Exit (4) works.
void frmRec::SSCTool_Click(int index)
{
    if (index != 4 && gCurrentRecordFile == 0) {
        ui::MsgBox(GetLocalText(2331, "You must open a record file first."), ui::vbOKOnly, QString(), this);
        return;
    }
    // With a file but no rows in the grid, only Add (0) and Exit (4) go on, as the others are
    // turned away with a message.
    if (index != 0 && index != 4 && TDBGRec->rowCount() == 0) {
        ui::MsgBox(GetLocalText(2332, "No Record has been added yet."), ui::vbOKOnly, QString(), this);
        return;
    }
    switch (index) {
    case 0: {
        frmRecAdd dialog(this, this);
        dialog.InOut = RecOutDoor;
        dialog.AgeGroups = RecAgeGroups;
        dialog.ForEdit = false;
        dialog.FormLoad();
        ui::ShowModal(dialog);
        // Queries again after the dialog, so that a new record appears where the present filters
        // and order place it.
        GetRecords();
        break;
    }
    case 1: {
        // If list_ cannot be moved to the grid's row, the dialog is not opened, as it might
        // otherwise edit a different record from the one selected.
        if (!toCurrentRow())
            return;
        frmRecAdd dialog(this, this);
        dialog.AgeGroups = RecAgeGroups;
        dialog.InOut = RecOutDoor;
        dialog.ForEdit = true;
        dialog.FormLoad();
        ui::ShowModal(dialog);
        break;
    }
    case 2: DeleteOneRecord(); break;
    // The button passes 0, for no particular division; the menu's report passes the division
    // chosen in the filter.
    case 3: RunHandledStep([] { RecordReport(0); }, ReportFailureAs(QStringLiteral("frmRec.SSCTool_Click"))); break;
    case 4: Unload(); break;
    case 7: mnuFilters_Click(); break;
    case 11: mnuPrintPreview_Click(); break;
    default: break;
    }
}

// Asks first, naming the record by the texts of its grid row, and does nothing when no row is
// current.
void frmRec::DeleteOneRecord()
{
    const int row = TDBGRec->row();
    if (row < 0)
        return;
    const QString question = recordsparts::RemoveRowQuestion(
        *TDBGRec, row, {frmrec::colGen, frmrec::colLow, frmrec::colHigh, frmrec::colDistance, frmrec::colEvent},
        GetLocalText(2335, "Remove Record for:"), GetLocalText(2336, "Sex:"), GetLocalText(2337, "Low Age:"),
        QStringLiteral("?"));
    if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(2338, "Remove Record"), this) != ui::vbYes)
        return;
    // The function passed along moves list_ to the grid's row, so that the row removed is the one
    // the question named. A false result closes the window.
    if (!DeleteCurrentRow(QStringLiteral("frmRec.DeleteOneRecord"), TDBGRec, model_.get(), list_, [this] { toCurrentRow(); }))
        Unload();
}

void frmRec::RemoveEntireRecordSet()
{
    if (gCurrentRecordFile == 0)
        return;
    if (ui::MsgBox(GetLocalText(2344, "Warning: This will completely remove the currently displayed Records.")
                       + QStringLiteral("\r") + GetLocalText(2345, "Are you sure you want to delete these Records ?"),
                   ui::vbYesNo, QString(), this)
        != ui::vbYes)
        return;
    const qint32 file = gCurrentRecordFile;
    // The file's row and its records go together, so no record outlives its file.
    bool removed = false;
    const bool goOn = RunHandledStep(
        [&] {
            db::Transaction transaction(gDb);
            gDb.Execute(QStringLiteral("DELETE FROM RECNAME WHERE RECORD=?"), db::dbFailOnError, db::Params{db::Variant(file)});
            gDb.Execute(QStringLiteral("DELETE FROM RECORDS WHERE RECORD=?"), db::dbFailOnError, db::Params{db::Variant(file)});
            transaction.commit();
            removed = true;
        },
        ReportFailureAs(QStringLiteral("frmRec.RemoveEntireRecordSet")));
    // RunHandledStep's result says whether to go on, not whether the work was done, so removed,
    // set after the commit, is tested as well.
    if (!goOn || !removed)
        return;
    // Set to 0 before FormLoad runs, so that its query step returns at once and the grid stays
    // empty.
    gCurrentRecordFile = 0;
    model_->setRecordset(db::Recordset());
    RecordClone.Close();
    list_.Close();
    TDBGRec->rebind();
    // The window comes back with no file chosen.
    cboRecords->clearRows();
    FormLoad();
}

// The number from before the dialog is kept to see whether another file has become current. If
// not, the chooser is merely refilled and the filters and rows stay.
void frmRec::mnuCreate_Click()
{
    const qint32 before = gCurrentRecordFile;
    {
        frmRecCr dialog(this);
        dialog.ForEdit = false;
        dialog.FormLoad();
        ui::ShowModal(dialog);
    }
    IsLoading = true;
    LoadRecordsCombo(this);
    IsLoading = false;
    if (gCurrentRecordFile == before)
        return;
    IsLoading = true;
    // The new file has to be selected in the chooser first, because cboRecords_Change takes the
    // number from there and overwrites gCurrentRecordFile. Selecting it under IsLoading keeps that
    // handler from running twice.
    const int at = cboRecords->findValue(QString::number(gCurrentRecordFile));
    if (at >= 0)
        cboRecords->setListIndex(at);
    IsLoading = false;
    cboRecords_Change();
}

void frmRec::mnuEditSet_Click()
{
    if (gCurrentRecordFile == 0) {
        ui::MsgBox(GetLocalText(2330, "You must open a recordset first."), ui::vbOKOnly, QString(), this);
        return;
    }
    {
        frmRecCr dialog(this);
        dialog.ForEdit = true;
        dialog.FormLoad();
        ui::ShowModal(dialog);
    }
    // Refills the chooser so that it shows a changed description; the rows and filters are not
    // touched.
    IsLoading = true;
    LoadRecordsCombo(this);
    IsLoading = false;
}

void frmRec::mnuRecordsReport_Click()
{
    // The division choice counts only in a division file; for other groupings the report gets 0
    // whatever the hidden chooser holds.
    const int division = RecAgeGroups == QLatin1String("D") ? chosenDivision() : 0;
    if (gCurrentRecordFile != 0)
        RunHandledStep([division] { RecordReport(division); }, ReportFailureAs(QStringLiteral("frmRec.mnuRecordsReport_Click")));
}

void frmRec::mnuFilters_Click()
{
    // The tool button flips the check mark too; the menu's own click has flipped it already.
    recordsparts::ToggleFilterBar(mnuFilters, sender(), vsEFilter, TDBGRec);
}

void frmRec::mnuPrintPreview_Click()
{
    ui::GridPrintOptions options;
    options.pageHeader = QString(10, QLatin1Char(' ')) + cboRecords->currentText();
    TDBGRec->printPreview(options);
}

// Stores a typed mark or date, which have no single field the grid could write itself; other
// columns pass through untouched. It works on its own clone, so the current row of list_ stays
// put. Setting CANCEL refuses the typed value.
void frmRec::TDBGRec_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel)
{
    Q_UNUSED(oldValue);
    if (IsLoading)
        return;
    if (col != frmrec::colMark && col != frmrec::colDate)
        return;
    const QVariant bookmark = TDBGRec->bookmark();
    db::Recordset row = list_.Clone();
    row.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
    QString typed = TDBGRec->pendingValue().toString();
    if (col == frmrec::colMark) {
        const int event = int(row.Value(QStringLiteral("Event")).nzLong());
        const qint32 distance = qint32(row.Value(QStringLiteral("Distance")).nzLong());
        QString unit = row.Value(QStringLiteral("Mark_YM")).nzString();
        // ReadTypedMark may change both typed and unit, so the text as typed is kept here for
        // finding the unit.
        const QString original = typed.trimmed();
        qint32 score = 0;
        QString timing;
        if (!recordsparts::ReadTypedMark(this, typed, event, distance, unit, score, timing)) {
            cancel = true;
            return;
        }
        // A unit typed with the mark wins; without one the record keeps the unit it has, read
        // afresh from the row because unit may have been changed.
        const QString markUnit = ReadTypedUnit(original).UnitOr(row.Value(QStringLiteral("Mark_YM")).nzString());
        const bool saved = RunHandledStep(
            [&] {
                row.Edit();
                row.SetValue(QStringLiteral("Score"), score);
                // Timing belongs to events with a distance; with distance 0 an empty text is
                // stored.
                row.SetValue(QStringLiteral("Timing"), distance > 0 ? timing : QString());
                row.SetValue(QStringLiteral("Mark_YM"), markUnit);
                row.Update();
            },
            ReportFailureAs(QStringLiteral("frmRec.TDBGRec_BeforeColUpdate")));
        // Refusing the value after a failed save keeps the grid from showing a mark that is not in
        // the table.
        if (!saved)
            cancel = true;
    } else {
        // These stay empty when the cell was cleared, and writing them then removes the date from
        // the record.
        QString month;
        QString day;
        QString year;
        if (!typed.trimmed().isEmpty()) {
            const QDate date = DateFromText(typed.trimmed());
            if (!date.isValid()) {
                ui::MsgBox(GetLocalText(2339, "Illegal Date"), ui::vbOKOnly, QString(), this);
                cancel = true;
                return;
            }
            // Stored as plain numbers without leading zeros: the fourth of March gives month "3"
            // and day "4".
            month = QString::number(date.month());
            day = QString::number(date.day());
            year = QString::number(date.year());
        }
        // The accepted date is the record's: its three fields are written.
        const bool saved = RunHandledStep(
            [&] {
                row.Edit();
                row.SetValue(QStringLiteral("Rec_Month"), month);
                row.SetValue(QStringLiteral("Rec_Day"), day);
                row.SetValue(QStringLiteral("Rec_Year"), year);
                row.Update();
            },
            ReportFailureAs(QStringLiteral("frmRec.TDBGRec_BeforeColUpdate")));
        if (!saved)
            cancel = true;
    }
    row.Close();
    // The mark and date cells are computed by fetch and have to be read again after a save. That
    // waits until later because the grid is still in the middle of its update here.
    ui::RefetchCurrentRowLater(TDBGRec);
}

void frmRec::Unload()
{
    ui::CloseForm(this);
}

// A window can get more than one close event; unloaded_ makes sure that the lists are closed here
// and Unloaded is sent just once. The event is accepted in every case, so closing cannot be
// refused.
void frmRec::closeEvent(QCloseEvent* e)
{
    if (!unloaded_) {
        unloaded_ = true;
        // Closing ignores failures: the lists go with the window.
        IgnoreFailure([this] {
            RecordClone.Close();
            list_.Close();
        });
        emit Unloaded();
    }
    e->accept();
}

} // namespace ks
