/*
 * Shows one set of standards in a grid and lets the user filter, sort, add, edit and delete its
 * rows, or create, redefine and remove whole sets. gCurrentStandard names the set, which is also
 * its table, and gStdAgeGroups decides which columns and filters apply. Choosing a set leads
 * through cboStandards_Change to OpenStandards and LoadGrid, which builds the query and puts the
 * result in list_ behind the grid's model. Typed marks take another path: they are checked in
 * TDBGStan_BeforeColUpdate and written through gRsStandard by UpdateStandardScore. IsLoading and
 * the "filling" property of the chooser keep changes made by code from starting further queries.
 */
#include "records/frmStan.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/WindowSteps.h"
#include "core/Ages.h"
#include "core/ComboLoaders.h"
#include "core/MarkParsing.h"
#include "core/WindowOpeners.h"
#include "data/DatabaseGlobals.h"
#include "data/StandardsAccess.h"
#include "platform/db/Database.h"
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
#include "records/StandardSetChanges.h"
#include "records/frmStanAdd.h"
#include "records/frmStanDesig.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace frmstan {

// The order must match the column table in ConfigureStandardsGrid, since these values serve as
// column indexes throughout the window.
enum Col { colGen, colAgeDivision, colDiv, colLow, colHigh, colDistance, colEvent, colIR, colNote, colMark, colSpacer };

void CloseQuietly(db::Recordset& rs)
{
    IgnoreFailure([&] { rs.Close(); }); // the list is let go whether or not it closes
}

// Runs WORK under the common handler as SOURCE; false when it gave up.
bool Guarded(const QString& source, const std::function<void()>& work, bool* failed = nullptr)
{
    // The failed flag is separate from the result because a handled error need not stop the step:
    // the work may have failed although RunHandledStep says to go on.
    const LookupFailureAnswer report = ReportFailureAs(source);
    return RunHandledStep(work, [&] {
        if (failed)
            *failed = true;
        return report();
    });
}

} // namespace frmstan

// Stores a score under the given key, changing the row if one matches and adding one if not. Works
// on the shared gRsStandard and leaves its index changed. Returns true only when no error was
// reported, even if the handler chose to go on.
bool UpdateStandardScore(qint32 score, qint32 distance, int event, const QString& note, const QString& iR, const QString& sex,
                         const QString& unit, int highAge, int lowAge, int bracket)
{
    bool failed = false;
    const bool goOn = frmstan::Guarded(
        QStringLiteral("frmStan.UpdateStandardScore"),
        [&] {
            if (!gRsStandard.IsOpen())
                OpenStandards();
            const bool byBracket = bracket > 0;
            // A positive bracket identifies the standard by age division, anything else by its
            // ages. The index has to be chosen before the seek, as it determines which key fields
            // follow.
            gRsStandard.SetIndex(byBracket ? QStringLiteral("Bracket") : QStringLiteral("Hi_Age"));
            auto seekWith = [&](const db::Variant& noteValue) {
                // The values stand in the order of the index fields. With bracket 3 the key ends
                // in 3; with bracket 0 and ages 11 to 12 it ends in 12, 11, the high age first.
                std::vector<db::Variant> key{db::Variant(distance), db::Variant(event), noteValue,
                                             db::Variant(sex),      db::Variant(iR),    db::Variant(unit)};
                if (byBracket) {
                    key.push_back(db::Variant(bracket));
                } else {
                    key.push_back(db::Variant(highAge));
                    key.push_back(db::Variant(lowAge));
                }
                gRsStandard.Seek(QStringLiteral("="), key);
                return !gRsStandard.NoMatch();
            };
            // A note without a value reads as empty text in the grid row but is null in the table,
            // so the seek is repeated with null before a new row is added.
            if (seekWith(db::Variant(note)) || seekWith(db::Variant::null())) {
                gRsStandard.Edit();
                gRsStandard.SetValue(QStringLiteral("Score"), score);
                gRsStandard.Update();
                return;
            }
            // A new standard carries the whole key it was sought by.
            gRsStandard.AddNew();
            gRsStandard.SetValue(QStringLiteral("English"), unit);
            // At distance 0 the new row gets a negative score whichever sign comes in: 1905 and
            // -1905 are both stored as -1905. With a distance the score goes in unchanged.
            gRsStandard.SetValue(QStringLiteral("Score"), distance == 0 ? -std::abs(score) : score);
            gRsStandard.SetValue(QStringLiteral("Event"), event);
            gRsStandard.SetValue(QStringLiteral("Distance"), distance);
            gRsStandard.SetValue(QStringLiteral("I_R"), iR);
            gRsStandard.SetValue(QStringLiteral("Sex"), sex);
            gRsStandard.SetValue(QStringLiteral("Ev_Spec"), note);
            gRsStandard.SetValue(QStringLiteral("Lo_Age"), lowAge);
            gRsStandard.SetValue(QStringLiteral("Hi_Age"), highAge);
            gRsStandard.SetValue(QStringLiteral("Bracket"), bracket);
            gRsStandard.Update();
        },
        &failed);
    // Both are needed: the work can be given up, or it can fail and still be allowed to go on.
    return goOn && !failed;
}

// Wires the widgets first, then makes the model and loads the data, so the window is filled when
// the constructor returns. FormLoad needs the grid, the chooser, the filters and model_ to exist.
frmStan::frmStan(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Standards"));
    resize(800, 520);
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    QMenu* standard = ui::AddMenu(menuBar, "mnuStandard", "&Standards");
    mnuCreate = ui::AddMenuItem(standard, "mnuCreate", "Create &New Standard", [this] { mnuCreate_Click(); });
    mnuDesignators = ui::AddMenuItem(standard, "mnuDesignators", "&Edit Definition ", [this] { mnuDesignators_Click(); });
    mnuDeleteStan = ui::AddMenuItem(standard, "mnuDeleteStan", "&Delete Entire Standard", [this] { RemoveEntireStandard(); });
    recordsparts::AddEditMenus(
        *this, [this](int i) { SSCTool_Click(i); }, [this] { mnuFilters_Click(); });
    // Goes through SSCTool_Click like the toolbar button, so the menu gets the same checks for a
    // chosen set and for rows.
    mnuPrint = ui::AddMenuItem(menuBar, "mnuPrint", "&Print", [this] { SSCTool_Click(3); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);

    // The numbers are the indexes SSCTool_Click switches on, so a button keeps its number even
    // when its place in the bar changes.
    vsETools = ui::MakeToolBar(
        this,
        {{0, "Add", "Add New Standard"},
         {1, "Edit", "Edit Current Standard"},
         {2, "Delete", "Delete Current Standard"},
         {3, "Print", "Print"},
         {4, "Exit", "Exit this Form"},
         {7, "Filters", "Show/Hide Filters"}},
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[i] = a; });
    cboStandards = recordsparts::AddSetChooser(vsETools, "Available Standards:", "cboStandards");
    outer->addWidget(vsETools);
    // Refilling the list changes its index as well. The "filling" property tells those changes
    // from a choice made by the user.
    connect(cboStandards, &QComboBox::currentIndexChanged, this, [this] {
        if (!cboStandards->property("filling").toBool())
            cboStandards_Change();
    });

    // Of the two callbacks, the first goes through requeryFilters and is silent while IsLoading is
    // set; the second queries at once.
    recordsparts::TakeFilterBar(*this, recordsparts::MakeFilterBar(
                                           this, {"Both", "Agegroups", "Age Division", "Event:", true},
                                           [this] { requeryFilters(); }, [this] { LoadGrid(); }));
    outer->addWidget(vsEFilter);
    // Which of these filters applies depends on the grouping of the set, so they stay hidden until
    // GetAgeGrouping knows it.
    lblAgeGroups->setVisible(false);
    cboAgeGroup->setVisible(false);
    lblDivision->setVisible(false);
    cboDivision->setVisible(false);

    TDBGStan = new ui::DataGrid(this, QStringLiteral("TDBGStan"));
    TDBGStan->setCaption(QStringLiteral("Standards"));
    connect(TDBGStan, &ui::DataGrid::HeadClick, this, &frmStan::TDBGStan_HeadClick);
    connect(TDBGStan, &ui::DataGrid::BeforeColUpdate, this, &frmStan::TDBGStan_BeforeColUpdate);
    connect(TDBGStan, &ui::DataGrid::DblClick, this, [this] {
        if (TDBGStan->row() >= 0 && TDBGStan->rowCount() > 0 && !gCurrentStandard.isEmpty())
            openStandardForm(true);
    });
    // Entering the mark column opens the cell for typing right away.
    connect(TDBGStan, &ui::DataGrid::RowColChange, this, [this](int, int) {
        if (TDBGStan->col() == frmstan::colMark)
            TDBGStan->setEditActive(true);
    });
    // Delete removes a row only while no cell is being edited; during editing the key is left to
    // the text. Setting key to 0 marks it as used.
    connect(TDBGStan, &ui::DataGrid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete && !TDBGStan->editActive()) {
            key = 0;
            if (!gCurrentStandard.isEmpty() && TDBGStan->rowCount() > 0)
                DeleteOneStandard();
        }
    });
    TDBGStan->unboundColumnFetch = [this](const QVariant& bookmark, int col) { return fetch(bookmark, col); };
    // A typed time is stored by BeforeColUpdate; the grid keeps no value of its own.
    TDBGStan->unboundColumnWrite = [](const QVariant&, int, const QVariant&) { return true; };
    // Gives the open ends of an age range as words: ages 0 to 10 show as "Under" and 10, ages 11
    // to 99 as 11 and "Over". Event numbers become names. It serves the columns marked "FormatText
    // Event".
    TDBGStan->formatText = [](int col, const QVariant& value) {
        const double v = ValText(value.toString());
        if (col == frmstan::colLow && v == 0)
            return GetLocalText(2754, "Under");
        if (col == frmstan::colHigh && v == 99)
            return GetLocalText(2346, "Over");
        if (col == frmstan::colEvent) {
            return recordsparts::EventName(int(v));
        }
        return value.toString();
    };
    outer->addWidget(TDBGStan, 1);

    model_ = ui::MakeListModel(this);
    formLoad(QStringLiteral("frmStan"));
    FormLoad();
}

// The grid lets go of the model before the model and its list are released, so it cannot ask for
// rows that are gone.
frmStan::~frmStan()
{
    TDBGStan->setModel(nullptr);
    StandardClone.Close();
    ui::ReleaseList(model_.get(), list_);
}

// Also run again by RemoveEntireStandard, so it resets sorting and the sex filter itself instead
// of relying on a fresh window.
void frmStan::FormLoad()
{
    auto step = [this](const std::function<void()>& work) { LoadStep(this, work); };
    // Held in a variable so that the box stays up until this method ends.
    auto wait = ui::WaitBox::open(this, GetLocalText(2743, "Opening Standards..."));
    // Keeps requeryFilters quiet while the steps below set the filters.
    IsLoading = true;
    IRDescending = false;
    optSex->select(2);
    // Sets grouped by division sort by bracket, the others by low and high age. A click on a
    // heading replaces this order later.
    SortOrder = gStdAgeGroups == QLatin1String("D") ? QStringLiteral("Sex,Bracket,Event,Distance")
                                                    : QStringLiteral("Sex,Lo_Age,Hi_Age,Event,Distance,Division");
    step([this] { ConfigureStandardsGrid(); });
    step([this] { recordsparts::FillEventFilter(ComboArray4); });
    step([this] {
        // Several sets at once are not shown here: the window opens with none chosen.
        if (gCurrentStandard == QLatin1String("MULT"))
            gCurrentStandard.clear();
        // Without the property, filling the list would run cboStandards_Change in the middle of
        // the load. It is called once below instead, when the list is complete.
        cboStandards->setProperty("filling", true);
        LoadStandardsCombo(this);
        cboStandards->setProperty("filling", false);
        if (cboStandards->rowCount() > 1)
            cboStandards_Change();
    });
    step([this] { GetAgeGrouping(); });
    IsLoading = false;
    if (!gCurrentStandard.isEmpty())
        step([this] {
            LoadAgeGroups();
            LoadGrid();
        });
}

void frmStan::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    // Static, so the table is put together on the first call and reused afterwards.
    static const std::vector<ui::CaptionItem> table = recordsparts::BrowserCaptions({
        {QString(), -1, P::Caption, 460},
        {QStringLiteral("LabelArray"), 4, P::Caption, 274},
        {QStringLiteral("lblAgeGroups"), -1, P::Caption, 326},
        {QStringLiteral("lblCombo"), 0, P::Caption, 338},
        {QStringLiteral("lblDivision"), -1, P::Caption, 1062},
        {QStringLiteral("mnuCreate"), -1, P::Caption, 1066},
        {QStringLiteral("mnuDeleteStan"), -1, P::Caption, 1068},
        {QStringLiteral("mnuDesignators"), -1, P::Caption, 1067},
        {QStringLiteral("mnuStandard"), -1, P::Caption, 63},
        {QStringLiteral("optSex"), 2, P::Caption, 133},
        {QStringLiteral("SSCTool"), 0, P::ToolTip, 1063},
        {QStringLiteral("SSCTool"), 1, P::ToolTip, 1065},
        {QStringLiteral("SSCTool"), 2, P::ToolTip, 1064},
    });
    ui::ApplyCaptions(this, table);
    // Sets the grid's own caption, which is no part of the table above; an empty text leaves the
    // present one.
    const QString caption = GetLocalText(460, "Standards");
    if (!caption.isEmpty())
        TDBGStan->setCaption(caption);
}

// Has to run again whenever the set changes, since the heading of the mark column depends on
// gStdBetterThan and the visible columns on gStdAgeGroups.
void frmStan::ConfigureStandardsGrid()
{
    const QString cr = QStringLiteral("\r");
    const QString age = GetLocalText(180, "Age");
    const QString mark =
        (gStdBetterThan ? GetLocalText(2755, "Better") : GetLocalText(2757, "Worse")) + cr + GetLocalText(2756, "Than");
    // An empty field name makes a column unbound. Age division, distance and mark are then
    // supplied by fetch; the last column is a spacer without content.
    ui::SetGridColumns(TDBGStan, {
                                     {GetLocalText(1336, "Gen"), "Sex", 375, Qt::AlignHCenter, true, 0},
                                     {age + cr + GetLocalText(137, "Division"), "", 800, Qt::AlignLeft, true, 0},
                                     {GetLocalText(1618, "Div"), "DIVISION", 495, Qt::AlignHCenter, false, 3},
                                     {GetLocalText(1620, "Low") + cr + age, "Lo_Age", 600, Qt::AlignRight, true, 0},
                                     {GetLocalText(1621, "High") + cr + age, "Hi_Age", 500, Qt::AlignRight, true, 0},
                                     {GetLocalText(323, "Distance"), "", 800, Qt::AlignRight, true, 0},
                                     {GetLocalText(325, "Event"), "Event", 1000, Qt::AlignLeft, true, 0},
                                     {QStringLiteral("I/R"), "I_R", 330, Qt::AlignHCenter, true, 0},
                                     {GetLocalText(1386, "Note"), "EV_SPEC", 900, Qt::AlignLeft, false, 12},
                                     {mark, "", 1000, Qt::AlignRight, false, 12},
                                     {QString(), "", 45, Qt::AlignLeft, true, 0},
                                 });
    // This format sends the cell through the formatText function set in the constructor; the
    // stored number stays as it is.
    for (int c : {frmstan::colLow, frmstan::colHigh, frmstan::colEvent})
        TDBGStan->column(c).numberFormat = QStringLiteral("FormatText Event");
    TDBGStan->applyColumns();
    // Only one of the two division columns can show: the bracket for "D", the free division text
    // for "O". Sets grouped by ages show neither.
    TDBGStan->setColumnVisible(frmstan::colAgeDivision, gStdAgeGroups == QLatin1String("D"));
    TDBGStan->setColumnVisible(frmstan::colDiv, gStdAgeGroups == QLatin1String("O"));
    TDBGStan->setModel(model_.get());
    TDBGStan->refresh();
}

// Supplies the unbound cells. The row is read through a clone, so painting the grid does not move
// list_, whose current row the edit and delete steps depend on.
QVariant frmStan::fetch(const QVariant& bookmark, int col)
{
    if (col != frmstan::colAgeDivision && col != frmstan::colDistance && col != frmstan::colMark)
        return QVariant();
    frmstan::CloseQuietly(StandardClone);
    StandardClone = list_.Clone();
    StandardClone.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
    const db::Recordset& r = StandardClone;
    auto number = [&r](const char* f) { return qint32(ValText(r.Value(QLatin1String(f)).nzString())); };
    switch (col) {
    case frmstan::colAgeDivision: {
        const int bracket = number("Bracket");
        // Bracket 0 means that the row has no division, and the cell stays empty.
        return gStdAgeGroups == QLatin1String("D") && bracket != 0 ? BracketAbbr(bracket) : QString();
    }
    case frmstan::colDistance:
        return FourLegDistanceText(number("Distance"), number("Event"), r.Value(QStringLiteral("English")).nzString());
    case frmstan::colMark:
        return StoredMarkText(r.Value(QStringLiteral("Score")), number("Event"), number("Distance"),
                              r.Value(QStringLiteral("English")).nzString());
    default: return QVariant();
    }
}

// Takes over the set chosen in the list. OpenStandards comes first, because the grid layout and
// the query that follow depend on the set being open.
void frmStan::cboStandards_Change()
{
    const QString before = gCurrentStandard;
    gCurrentStandard = cboStandards->value().trimmed();
    if (!gCurrentStandard.isEmpty())
        OpenStandards();
    // Tested again after the open: if the name was emptied meanwhile, the grid is hidden as if
    // nothing had been chosen.
    if (!gCurrentStandard.isEmpty()) {
        // Filters are dropped only for a different set, ignoring letter case, so reloading the
        // same set keeps them.
        if (before.compare(gCurrentStandard, Qt::CaseInsensitive) != 0) {
            // Another set starts without the filters of the one before.
            const bool loading = IsLoading;
            // The old value is put back afterwards instead of false, since this also runs inside
            // FormLoad, where loading is still going on.
            IsLoading = true;
            txtDist->clear();
            ComboArray4->setCurrentIndex(ComboArray4->count() > 0 ? 0 : -1);
            cboAgeGroup->clear();
            AgeGroupKeys.clear();
            cboDivision->clearRows();
            IsLoading = loading;
        }
        ConfigureStandardsGrid();
        LoadGrid();
        // Comes after LoadGrid because the age groups are gathered from list_, which must be open
        // on the new set.
        LoadAgeGroups();
        GetAgeGrouping();
        TDBGStan->setVisible(true);
    } else {
        TDBGStan->setVisible(false);
        cboAgeGroup->clear();
        AgeGroupKeys.clear();
    }
}

// Brings the chooser, the filters and the division columns into line with the grouping of the
// current set. Grouping "A" uses the age group filter, the others share cboDivision.
void frmStan::GetAgeGrouping()
{
    const bool divisions = gStdAgeGroups == QLatin1String("D");
    const bool ages = gStdAgeGroups == QLatin1String("A");
    if (!gCurrentStandard.isEmpty()) {
        const bool loading = IsLoading;
        IsLoading = true;
        const int at = cboStandards->findValue(gCurrentStandard);
        // Selects the current set in the list when something else stands there. The "filling"
        // property stops this from calling cboStandards_Change, which itself calls this method.
        if (at >= 0 && at != cboStandards->listIndex()) {
            cboStandards->setProperty("filling", true);
            cboStandards->setListIndex(at);
            cboStandards->setProperty("filling", false);
        }
        if (divisions) {
            // The same combo holds brackets for "D" and division texts otherwise. LoadGrid reads
            // its value by the same rule, so the two must stay in step.
            LoadBracketCombo(this, false);
            LoadBracketArray();
            lblDivision->setText(GetLocalText(1062, "Age Division"));
        } else if (!ages) {
            LoadDivisionCombo(this);
            lblDivision->setText(GetLocalText(2744, "Divisions"));
        }
        IsLoading = loading;
        // Only the filters of this set's grouping show.
        lblAgeGroups->setVisible(ages);
        cboAgeGroup->setVisible(ages);
        lblDivision->setVisible(!ages);
        cboDivision->setVisible(!ages);
    }
    TDBGStan->setColumnVisible(frmstan::colAgeDivision, divisions);
    TDBGStan->setColumnVisible(frmstan::colDiv, gStdAgeGroups == QLatin1String("O"));
}

void frmStan::LoadAgeGroups()
{
    RunHandledStep([this] { recordsparts::FillAgeGroupFilter(cboAgeGroup, AgeGroupKeys, IsLoading, list_, true, true); },
                   ReportFailureAs(QStringLiteral("frmStan.LoadAgeGroups")));
}

// The filters' way to LoadGrid. Changes made by code while IsLoading is set do not run a query of
// their own.
void frmStan::requeryFilters()
{
    if (!IsLoading)
        LoadGrid();
}

// Frees the table for changes to the whole set. The model gives up its recordset first, so it does
// not read from a list being closed; the rebind then empties the grid.
void frmStan::closeList()
{
    model_->setRecordset(db::Recordset());
    frmstan::CloseQuietly(StandardClone);
    frmstan::CloseQuietly(list_);
    TDBGStan->rebind();
}

// Builds the query from the filters and the sort order and puts the result behind the grid.
// Without a chosen set it does nothing, as there is no table to name.
void frmStan::LoadGrid()
{
    if (gCurrentStandard.isEmpty())
        return;
    // A table name cannot be passed as a parameter, so it goes into the text in brackets. The
    // division or bracket value is passed as one.
    QString sql = QStringLiteral("Select * from ") + db::BracketName(gCurrentStandard) + QStringLiteral(" where std>0");
    db::Params params;
    sql += recordsparts::SexAndAgeClauses(optSex->value(), cboAgeGroup->currentIndex(), AgeGroupKeys);
    // Row 0 of the division filter means no restriction. In a "D" set a chosen value "3" adds "and
    // Bracket=?" with the number 3; otherwise the value is matched as text against DIVISION.
    if (cboDivision->listIndex() > 0) {
        if (gStdAgeGroups == QLatin1String("D")) {
            sql += QStringLiteral(" and Bracket=?");
            params.add(db::Variant(qint32(ValText(cboDivision->value()))));
        } else {
            sql += QStringLiteral(" AND DIVISION=?");
            params.add(db::Variant(cboDivision->value()));
        }
    }
    sql += recordsparts::EventAndDistanceClauses(ComboArray4->currentIndex(), txtDist->text());
    sql += QStringLiteral(" order by ") + SortOrder;
    lastQuery_ = sql;
    const bool goOn = RunHandledStep(
        [&] {
            // The old recordsets are let go from the model inwards before the new list opens; the
            // model is attached again only when list_ and its clone are both open.
            model_->setRecordset(db::Recordset());
            frmstan::CloseQuietly(StandardClone);
            frmstan::CloseQuietly(list_);
            list_ = gDb.OpenRecordset(sql, db::dbOpenDynaset, 0, params);
            StandardClone = list_.Clone();
            model_->setRecordset(list_);
        },
        ReportFailureAs(QStringLiteral("frmStan.LoadGrid")));
    // Without a list the window has nothing to work on, so it closes when the handler gives up.
    if (!goOn) {
        Unload();
        return;
    }
    ui::ShowFromFirstRow(TDBGStan);
}

void frmStan::SetHeaderColor(int col)
{
    ui::HighlightSortHeading(TDBGStan, col, SortColumn);
}

// Each sortable heading has its own order, with further fields to settle ties. The remaining
// columns are ignored and leave order and heading color as they were.
void frmStan::TDBGStan_HeadClick(int col)
{
    switch (col) {
    case frmstan::colGen: SortOrder = QStringLiteral("Sex,Lo_Age,Hi_Age,Event,Distance"); break;
    case frmstan::colLow: SortOrder = QStringLiteral("Lo_Age,Hi_Age,event,Distance,Sex"); break;
    case frmstan::colHigh: SortOrder = QStringLiteral("Hi_Age,Lo_Age,Event,Distance,Sex"); break;
    case frmstan::colDistance: SortOrder = QStringLiteral("Distance,Event,Sex,Lo_Age,Hi_Age"); break;
    case frmstan::colEvent: SortOrder = QStringLiteral("Event,Distance,Sex,Lo_Age,Hi_Age"); break;
    case frmstan::colIR:
        // Turned before use: it starts as false, so the first click sorts descending, the second
        // ascending, and so on.
        IRDescending = !IRDescending;
        SortOrder = IRDescending ? QStringLiteral("I_R Desc,Hi_Age,Lo_Age,Event,Distance,Sex")
                                 : QStringLiteral("I_R,Hi_Age,Lo_Age,Event,Distance,Sex");
        break;
    default: return;
    }
    SetHeaderColor(col);
    LoadGrid();
}

// Puts list_ on the row selected in the grid; false when that is not possible. Steps that read or
// delete through list_ need this first.
bool frmStan::toCurrentRow()
{
    return ui::ToGridRow(*TDBGStan, list_);
}

// Tries the grid rows from the top and stays on the first one that fits, with list_ on the same
// record. If none fits, the grid returns to its first row and the result is false.
bool frmStan::moveToRow(const std::function<bool(const db::Recordset&)>& fits)
{
    for (int r = 0; r < TDBGStan->rowCount(); ++r) {
        TDBGStan->setRow(r);
        if (toCurrentRow() && fits(list_))
            return true;
    }
    if (TDBGStan->rowCount() > 0)
        TDBGStan->setRow(0);
    return false;
}

void frmStan::openStandardForm(bool forEdit)
{
    // An edit needs list_ on the selected record before the dialog loads; if the row cannot be
    // reached, no dialog opens.
    if (forEdit && !toCurrentRow())
        return;
    frmStanAdd dialog(this, this);
    // ForEdit must be set before FormLoad.
    dialog.ForEdit = forEdit;
    dialog.FormLoad();
    ui::ShowModal(dialog);
}

void frmStan::SSCTool_Click(int index)
{
    // Exit works in any state, and Add needs a set but no rows. The other tools need both, so the
    // two checks run in this order before the switch.
    if (gCurrentStandard.isEmpty() && index != 4) {
        ui::MsgBox(GetLocalText(2748, "Please select a standard or create a new standard."), ui::vbOKOnly, QString(), this);
        return;
    }
    if (index != 0 && index != 4 && TDBGStan->rowCount() == 0) {
        ui::MsgBox(GetLocalText(2749, "No Standard has been added yet."), ui::vbOKOnly, QString(), this);
        return;
    }
    switch (index) {
    case 0: openStandardForm(false); break;
    case 1: openStandardForm(true); break;
    case 2: DeleteOneStandard(); break;
    case 3: OpenWindow(QStringLiteral("frmRptStandards"), this); break;
    case 4: Unload(); break;
    case 7: mnuFilters_Click(); break;
    default: break;
    }
}

// The name is cleared before the dialog so that a name found afterwards can only come from the
// dialog. If it is still empty, no set was made and the previous one is restored.
void frmStan::mnuCreate_Click()
{
    const QString kept = gCurrentStandard;
    gStdDescript.clear();
    gCurrentStandard.clear();
    {
        frmStanDesig dialog(this);
        dialog.ForEdit = false;
        dialog.FormLoad();
        ui::ShowModal(dialog);
    }
    if (gCurrentStandard.isEmpty())
        gCurrentStandard = kept;
    try {
        // The set is opened again only when the name has changed; otherwise the one already open
        // is still the right one.
        if (gCurrentStandard != kept)
            OpenStandards();
        LoadGrid();
        cboStandards->setProperty("filling", true);
        LoadStandardsCombo(this);
        cboStandards->setProperty("filling", false);
        if (cboStandards->rowCount() > 1)
            cboStandards_Change();
    } catch (...) {
        const PendingError e = CurrentError();
        ui::MsgBox(QStringLiteral("mnuCreate_Click: ") + e.description + QStringLiteral(" Error Number: ")
                       + QString::number(e.number),
                   ui::vbOKOnly, QString(), this);
    }
}

// The dialog may rename the set, so afterwards the set is opened by its current name and the list
// of sets is read anew.
void frmStan::mnuDesignators_Click()
{
    if (gCurrentStandard.isEmpty())
        return;
    // The dialog renames the table with its row: nothing of this window stays open on it.
    closeList();
    {
        frmStanDesig dialog(this);
        dialog.ForEdit = true;
        dialog.FormLoad();
        ui::ShowModal(dialog);
    }
    frmstan::Guarded(QStringLiteral("frmStan.mnuDesignators"), [this] {
        OpenStandards();
        cboStandards->setProperty("filling", true);
        LoadStandardsCombo(this);
        cboStandards->setProperty("filling", false);
        if (cboStandards->rowCount() > 1)
            cboStandards_Change();
    });
}

// Returns true only when the set was removed; no chosen set, a No and a reported error give false.
bool frmStan::RemoveEntireStandard()
{
    if (gCurrentStandard.isEmpty())
        return false;
    // A copy, because the question and the removal need the name while the global is cleared
    // afterwards.
    const QString name = gCurrentStandard;
    if (ui::MsgBox(GetLocalText(2745, "Warning: This will completely remove the currently displayed standard.")
                       + QStringLiteral("\r") + GetLocalText(2746, "Are you sure you want to delete the [") + name
                       + GetLocalText(2747, "] Time Standard ?"),
                   ui::vbYesNo, QString(), this)
        != ui::vbYes)
        return false;
    // The grid, the clone and the list must let go of the table before it can be removed.
    closeList();
    bool failed = false;
    if (!frmstan::Guarded(
            QStringLiteral("frmStan.RemoveEntireStandard"), [&] { RemoveStandardSet(name); }, &failed)
        || failed)
        return false;
    // Cleared only after a successful removal, so a failure does not lose the choice.
    gCurrentStandard.clear();
    OpenStandards();
    // The window comes back with no set chosen.
    cboStandards->setProperty("filling", true);
    cboStandards->clearRows();
    cboStandards->setProperty("filling", false);
    FormLoad();
    return true;
}

void frmStan::DeleteOneStandard()
{
    if (gCurrentStandard.isEmpty())
        return;
    const int row = TDBGStan->row();
    if (row < 0)
        return;
    const QString question = recordsparts::RemoveRowQuestion(
        *TDBGStan, row, {frmstan::colGen, frmstan::colLow, frmstan::colHigh, frmstan::colDistance, frmstan::colEvent},
        GetLocalText(2751, "Remove Standard for:"), GetLocalText(1750, "Sex: "), GetLocalText(1312, "Low Age: "),
        QStringLiteral(" ?"));
    if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(2752, "Remove Standard"), this) != ui::vbYes)
        return;
    // The row is reached through toCurrentRow, so the record deleted is the one named in the
    // question. When the helper reports that it cannot go on, the window closes.
    if (!DeleteCurrentRow(QStringLiteral("frmStan.DeleteOneStandard"), TDBGStan, model_.get(), list_, [this] { toCurrentRow(); }))
        Unload();
}

void frmStan::mnuFilters_Click()
{
    recordsparts::ToggleFilterBar(mnuFilters, sender(), vsEFilter, TDBGStan);
}

// Checks a typed mark and stores it under the key of its row, bypassing the grid's own writing,
// which keeps nothing for unbound columns.
void frmStan::TDBGStan_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel)
{
    Q_UNUSED(oldValue);
    // Only the mark column is a mark; the note and division cells are written as they are.
    if (col != frmstan::colMark)
        return;
    // A clone placed on the edited row gives the key fields without moving list_.
    db::Recordset row = list_.Clone();
    row.SetBookmark(ui::RecordsetModel::toBookmark(TDBGStan->bookmark()));
    auto text = [&row](const char* f) { return row.Value(QLatin1String(f)).nzString(); };
    auto number = [&row](const char* f) { return qint32(ValText(row.Value(QLatin1String(f)).nzString())); };
    const int event = number("Event");
    const qint32 distance = number("Distance");
    QString unit = text("English");
    QString typed = TDBGStan->pendingValue().toString();
    qint32 score = 0;
    QString timing;
    if (!recordsparts::ReadTypedMark(this, typed, event, distance, unit, score, timing)) {
        // Refuses the entry, and nothing is written.
        cancel = true;
        return;
    }
    const QString iR = text("I_R");
    const QString sex = text("Sex");
    const QString note = text("Ev_Spec");
    // Read from the row again, not taken from the variable handed to ReadTypedMark: the seek must
    // use the unit the standard is stored under.
    const QString stored = text("English");
    const int high = number("Hi_Age");
    const int low = number("Lo_Age");
    const int bracket = number("Bracket");
    row.Close();
    if (!UpdateStandardScore(score, distance, event, note, iR, sex, stored, high, low, bracket))
        ui::MsgBox(GetLocalText(2753, "Could not update standard."), ui::vbOKOnly, QString(), this);
    // The cell is filled by fetch, so the row has to be read again to show the stored mark. This
    // is put off because the grid is still in the middle of its update here.
    ui::RefetchCurrentRowLater(TDBGStan);
}

// Covers Delete when the key arrives at the window and not at the grid. It is used up here even if
// there is no row to delete.
void frmStan::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        if (!gCurrentStandard.isEmpty() && TDBGStan->rowCount() > 0)
            DeleteOneStandard();
        return;
    }
    ui::Form::keyPressEvent(e);
}

void frmStan::Unload()
{
    ui::CloseForm(this);
}

void frmStan::closeEvent(QCloseEvent* e)
{
    // A window can get more than one close event; the flag makes sure that the lists are closed
    // and Unloaded is sent only once.
    if (!unloaded_) {
        unloaded_ = true;
        frmstan::CloseQuietly(StandardClone);
        frmstan::CloseQuietly(list_);
        emit Unloaded();
    }
    e->accept();
}

} // namespace ks
