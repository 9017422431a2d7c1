/*
 * Lists the memorized reports of the CUSTOMRPTS table, where they can be filtered by type, sorted,
 * renamed and deleted, and runs the chosen one through its own report dialog. The grid shows list_
 * through model_, and GetReports reopens list_ from filter_ and sort_ after each change. A name
 * being typed is submitted through the model before the list is replaced, used for a report or
 * closed. Running a report sets the mode properties of a new dialog, loads the row into the shared
 * report settings and shows the dialog modally; afterwards Activate clears those settings and
 * reads the list again.
 */
#include "reports/frmRptCustom.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/sys/Error.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/ReportSettings.h"
#include "reports/frmRptEntFees.h"
#include "reports/frmRptMeet.h"
#include "reports/frmRptSaveCustom.h"
#include "reports/frmRptTopTimes.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace {

const QChar kBreak = QLatin1Char('\n');

// One button of the type filter. The table feeds both the buttons made in the constructor and
// their captions in LoadFormStrings, so the two stay in step.
struct TypeOption {
    // Becomes filter_ when clicked and is compared with the Type column, except 99, which means no
    // filter.
    int index;
    // Number of the localized caption that replaces the text below.
    int id;
    const char* text;
};
// clang-format off
const TypeOption kTypeOptions[] = {{0, 936, "Top Marks"},          {2, 7, "Meet Results"},
                                   {3, 8, "Meet Entries"},         {4, 935, "Meet Eligibility"},
                                   {5, 934, "Meet Entry Fees"},    {6, 789, "Tag Labels"},
                                   {7, 933, "Result Labels"},      {8, 932, "Improvement Labels"},
                                   {9, 931, "Meet Entries Spread Sheets"}, {99, 262, "All"}};
// clang-format on

// The report form's mode members for a memorized report of TYPE.
QVariantMap ModeMembers(int type)
{
    // The keys are set as Qt properties by name, so they must match the properties of the form
    // exactly. A misspelt one would raise no error and merely create a dynamic property that the
    // form doesn't read.
    switch (type) {
    case mrTopMarksSpreadsheet: return {{"forSpreadSheet", true}, {"forRecords", false}};
    case mrMeetEntries: return {{"forEligibility", true}, {"forEntry", true}};
    case mrMeetEligibility: return {{"forEligibility", true}, {"forEntry", false}};
    case mrEntryLabels:
        return {
            {"forEntry", true}, {"forEligibility", true}, {"forLabels", true}, {"LabelReportName", QStringLiteral("ZAZudEntry")}};
    case mrResultLabels:
        return {{"forImprove", false},
                {"forEntry", false},
                {"forEligibility", false},
                {"forLabels", true},
                {"LabelReportName", QStringLiteral("ZAZudAward")}};
    case mrImprovementLabels:
        return {{"forEntry", false},
                {"forEligibility", false},
                {"forImprove", true},
                {"forLabels", true},
                {"LabelReportName", QStringLiteral("ZAZudImprove")}};
    case mrEntrySpreadsheet: return {{"forEligibility", true}, {"forEntry", false}, {"forSpreadSheet", true}};
    // An empty map leaves the form with the modes it starts with.
    default: return {};
    }
}

} // namespace

frmRptCustom::frmRptCustom(QWidget* owner) : ui::Dialog(owner)
{
    setWindowTitle(QStringLiteral("Memorized Reports"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(ui::MakeToolBar(
        this, {{2, "Delete", "Delete Current Memorized Report"}, {4, "Exit", "Exit this Form"}},
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; }));
    auto* types = new QGridLayout;
    auto* head = new QLabel(QStringLiteral("Show Types:"), this);
    // LoadFormStrings finds controls by object name and index, so a renamed control would lose its
    // localized caption.
    head->setObjectName(ui::ArrayName(QStringLiteral("lblSort"), 1));
    types->addWidget(head, 0, 0);
    optType = new ui::OptionArray(this, QStringLiteral("optType"));
    auto* holder = new QWidget(this);
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    std::array<QHBoxLayout*, 2> line{new QHBoxLayout, new QHBoxLayout};
    for (QHBoxLayout* l : line)
        rows->addLayout(l);
    int n = 0;
    for (const TypeOption& t : kTypeOptions)
        ui::AddOption(optType, t.index, t.text, line[size_t(n++ / 5)]);
    types->addWidget(holder, 0, 1);
    outer->addLayout(types);
    connect(optType, &ui::OptionArray::Click, this, &frmRptCustom::optType_Click);
    TDBGRpt = new ui::DataGrid(this, QStringLiteral("TDBGRpt"));
    outer->addWidget(TDBGRpt, 1);
    connect(TDBGRpt, &ui::DataGrid::HeadClick, this, [this](int col) { HeadClick(col); });
    connect(TDBGRpt, &ui::DataGrid::BeforeColUpdate, this,
            [this](int col, const QVariant&, bool& cancel) { BeforeColUpdate(col, cancel); });
    connect(TDBGRpt, &ui::DataGrid::RowActivated, this, [this](int) { cmdOk_Click(); });
    auto* buttons = new QHBoxLayout;
    cmdOk = ui::MakeButton(this, QStringLiteral("cmdOk"), "Run Report");
    cmdCancel = ui::MakeButton(this, QStringLiteral("cmdCancel"), "&Cancel");
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &frmRptCustom::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRptCustom::cmdCancel_Click);
    pnlBottext = ui::MakeInfoPanel(this, QStringLiteral("pnlBottext"));
    outer->addWidget(pnlBottext);
    resize(560, 460);
    formLoad(QStringLiteral("frmRptCustom"));
    // Has to exist before ConfigureReportGrid, whose last step hands it to the grid.
    model_ = ui::MakeListModel(this);
    ConfigureReportGrid();
    pnlBottext->setText(GetLocalText(2538) + GetLocalText(2539) + GetLocalText(2540) + GetLocalText(2541));
}

// Does the release of closeEvent again for a dialog destroyed without being closed. The grid is a
// child widget that outlives the members of this class, so it must let go of model_ first.
frmRptCustom::~frmRptCustom()
{
    TDBGRpt->setModel(nullptr);
    ui::ReleaseList(model_.get(), list_);
}

void frmRptCustom::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    std::vector<ui::CaptionItem> table = {{QString(), -1, P::Caption, 930},
                                          {QStringLiteral("cmdCancel"), -1, P::Caption, 165},
                                          {QStringLiteral("cmdOk"), -1, P::Caption, 939},
                                          {QStringLiteral("lblSort"), 1, P::Caption, 896},
                                          {QStringLiteral("SSCTool"), 2, P::ToolTip, 938},
                                          {QStringLiteral("SSCTool"), 4, P::ToolTip, 146}};
    // A new type gets its caption through its row in kTypeOptions, without an entry of its own
    // here.
    for (const TypeOption& t : kTypeOptions)
        table.push_back({QStringLiteral("optType"), t.index, P::Caption, t.id});
    ui::ApplyCaptions(this, table);
}

void frmRptCustom::ConfigureReportGrid()
{
    ui::DataGrid* g = TDBGRpt;
    // Each step has its own try block, so one that fails shows its message and the following steps
    // still run.
    const auto step = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
        }
    };
    step([g] { ui::SetGridLook(g); });
    step([g] { g->clearColumns(); });
    step([g] { ui::AddGridColumn(g, GetLocalText(2530), QStringLiteral("Name"), 2500, Qt::AlignLeft, false, 30); });
    step([g] {
        const int i = ui::AddGridColumn(g, GetLocalText(2531), QStringLiteral("Type"), 2500, Qt::AlignLeft, true);
        ui::ValueItems items;
        items.translate = true;
        // Pairs each type number with its text. The cell's value remains the number, which
        // currentType relies on.
        for (int t = 0; t <= mrEntrySpreadsheet; ++t)
            items.items.push_back({QVariant(QString::number(t)), MemorizedReportTypeText(t), QString()});
        g->column(i).valueItems = items;
    });
    step([g] { g->setHighlightRow(true); });
    step([this, g] {
        g->applyColumns();
        g->setModel(model_.get());
    });
}

void frmRptCustom::showEvent(QShowEvent* e)
{
    ui::Dialog::showEvent(e);
    // Qt also sends show events later, for instance when a window is shown again. Without this
    // flag each of them would throw away the user's filter and sort order.
    if (shown_)
        return;
    shown_ = true;
    Activate();
}

// Runs on first show and again after a report dialog closes, so the list then returns to all types
// sorted by type, and the settings loaded for that report are dropped.
void frmRptCustom::Activate()
{
    sort_ = QStringLiteral("Type");
    filter_ = 99;
    ui::ShowOption(optType, 99);
    ResetReportSettings();
    GetReports();
}

// With quiet set, an empty list brings neither the message nor the closing of the dialog;
// DeleteReport uses this because it handles that case itself.
void frmRptCustom::GetReports(bool quiet)
{
    QString sql = QStringLiteral("SELECT * FROM CUSTOMRPTS");
    db::Params params;
    // Must come first: the typed text belongs to a row of the list that is about to be closed.
    KeepTypedName();
    if (filter_ != 99) {
        sql += QStringLiteral(" WHERE Type=?");
        params.add(db::Variant(filter_));
    }
    // A column name can't be a parameter, so it is joined in as text. That works because Activate
    // and HeadClick assign only fixed strings to sort_.
    sql += QStringLiteral(" ORDER BY ") + sort_;
    // Stays false if the list can't be opened, so a failure is not mistaken for an empty table.
    bool none = false;
    RunHandledStep(
        [&] {
            // The model gets an empty recordset before list_ is closed, so that it never reads
            // from a closed one.
            model_->setRecordset(db::Recordset());
            list_.Close();
            list_ = gDb.OpenRecordset(sql, db::dbOpenDynaset, 0, params);
            // Only an unfiltered list counts as empty. A type without reports just shows an empty
            // grid, and the user can pick another.
            none = filter_ == 99 && list_.Eof();
            model_->setRecordset(list_);
        },
        ReportFailureAs(QStringLiteral("frmRptCustom.GetReports")));
    TDBGRpt->rebind();
    TDBGRpt->refresh();
    TDBGRpt->setRow(0); // an empty list has no row to go to, and stays as it is
    if (!none || quiet)
        return;
    ui::MsgBox(GetLocalText(2526) + kBreak + kBreak + GetLocalText(2527) + kBreak + GetLocalText(2528) + kBreak
                   + GetLocalText(2529),
               ui::vbOKOnly, QString(), this);
    // Queued because this can run inside the first show event, by way of Activate. The dialog
    // closes once control is back in the event loop.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void frmRptCustom::optType_Click(int index)
{
    filter_ = index;
    GetReports();
}

// The name column always sorts ascending, while a click on the type column reverses its last
// direction: "Type" becomes "Type DESC", and the next click turns it back. Sorting by name in
// between leaves that direction as it was.
void frmRptCustom::HeadClick(int col)
{
    if (col == 0) {
        sort_ = QStringLiteral("Name");
    } else {
        descending_ = !descending_;
        sort_ = descending_ ? QStringLiteral("Type DESC") : QStringLiteral("Type");
    }
    TDBGRpt->highlightHeading(col);
    GetReports();
}

// Checks a new name before the grid accepts it; setting cancel refuses the edit. A name must have
// 1 to 30 characters after trimming and be unique within its type, ignoring case. "Relays" and
// "RELAYS" clash under one type but may stand under two different ones.
void frmRptCustom::BeforeColUpdate(int col, bool& cancel)
{
    if (col != 0 || TDBGRpt->rowCount() == 0)
        return;
    const QString name = TDBGRpt->pendingValue().toString().trimmed();
    if (name.isEmpty() || name.size() > 30) {
        ui::MsgBox(GetLocalText(2657), ui::vbOKOnly, QString(), this);
        cancel = true;
        return;
    }
    // Looked for in a copy so the list keeps its place; compared here, whatever the name holds.
    const db::Bookmark self = ui::RecordsetModel::toBookmark(TDBGRpt->bookmark());
    db::Recordset copy = list_.Clone();
    copy.SetBookmark(self);
    const qint64 type = copy.Value(QStringLiteral("Type")).nzLong();
    bool taken = false;
    // The row being edited is skipped by its bookmark, otherwise changing only the case of a name
    // would clash with itself. The search ends at the first match.
    for (copy.MoveFirst(); !copy.Eof() && !taken; copy.MoveNext())
        taken = !(copy.GetBookmark() == self) && copy.Value(QStringLiteral("Type")).nzLong() == type
                && copy.Value(QStringLiteral("Name")).nzString().compare(name, Qt::CaseInsensitive) == 0;
    copy.Close();
    if (!taken)
        return;
    ui::MsgBox(GetLocalText(2543) + kBreak + GetLocalText(2544), ui::vbOKOnly, QString(), this);
    cancel = true;
}

// Submits the pending edit to the recordset. It has to run while the model still holds the list,
// or the typing would be lost.
void frmRptCustom::KeepTypedName()
{
    model_->submit();
}

// Callers check for rows first, since a missing value would turn into 0, which is itself a valid
// type.
int frmRptCustom::currentType()
{
    return int(TDBGRpt->value(1).toLongLong());
}

void frmRptCustom::SSCTool_Click(int index)
{
    if (index == 2)
        DeleteReport();
    else if (index == 4)
        close();
}

void frmRptCustom::DeleteReport()
{
    if (TDBGRpt->rowCount() == 0)
        return;
    KeepTypedName();
    // Remembered because GetReports puts the grid back on row 0.
    const int row = TDBGRpt->row();
    if (ui::MsgBox(GetLocalText(1693) + TDBGRpt->cellText(row, 0) + QStringLiteral("?"), ui::vbYesNo | ui::vbQuestion, QString(),
                   this)
        != ui::vbYes)
        return;
    const bool done = RunHandledStep(
        [&] {
            // The recordset's current row need not be the grid's, so it is moved there first;
            // otherwise another report could be deleted.
            list_.SetBookmark(ui::RecordsetModel::toBookmark(TDBGRpt->bookmark()));
            list_.Delete();
        },
        ReportFailureAs(QStringLiteral("frmRptCustom.DeleteReport")));
    if (!done)
        return;
    GetReports(true);
    if (TDBGRpt->rowCount() == 0) {
        ui::MsgBox(GetLocalText(2542), ui::vbOKOnly, QString(), this);
        close();
        return;
    }
    // Selects the report that moved up into the deleted one's place, or the last one. With five
    // rows, deleting row 4 leaves rows 0 to 3, and min(4, 3) selects row 3.
    TDBGRpt->setRow(std::min(row, TDBGRpt->rowCount() - 1));
}

// Submits the typed name first, so the settings are read from the row as it now stands, and moves
// list_ to the grid's row before loading from it.
void frmRptCustom::SetReportInfo()
{
    KeepTypedName();
    list_.SetBookmark(ui::RecordsetModel::toBookmark(TDBGRpt->bookmark()));
    LoadReportSettings(list_);
}

void frmRptCustom::cmdOk_Click()
{
    if (TDBGRpt->rowCount() == 0)
        return;
    const int type = currentType();
    std::unique_ptr<QDialog> form;
    // Entry fees are tested ahead of the range that follows, so their own form is picked first. A
    // type that fits no branch is reported with its number and nothing is opened.
    if (type == mrTopMarks || type == mrTopMarksSpreadsheet)
        form = std::make_unique<frmRptTopTimes>(this);
    else if (type == mrEntryFees)
        form = std::make_unique<frmRptEntFees>(this);
    else if (type >= mrMeetResults && type <= mrEntrySpreadsheet)
        form = std::make_unique<frmRptMeet>(this);
    else {
        ui::MsgBox(GetLocalText(9943) + QString::number(type), ui::vbOKOnly, QString(), this);
        return;
    }
    const QVariantMap members = ModeMembers(type);
    // Modes, settings and fromCustom are all in place before the form is shown, so its show
    // handling can already use them.
    for (auto it = members.begin(); it != members.end(); ++it)
        form->setProperty(it.key().toLatin1().constData(), it.value());
    SetReportInfo();
    form->setProperty("fromCustom", true);
    ui::ShowModal(*form);
    // Destroyed before Activate resets the shared settings, so nothing the form does while being
    // torn down can come after the reset.
    form.reset();
    Activate();
}

void frmRptCustom::cmdCancel_Click()
{
    gRptSettings.Name.clear();
    close();
}

void frmRptCustom::closeEvent(QCloseEvent* e)
{
    // The typed name is saved while the model still has its list; then the grid lets go of the
    // model, and only then is the list released. The destructor repeats the release, so
    // ReleaseList has to accept a list that is already closed.
    KeepTypedName();
    TDBGRpt->setModel(nullptr);
    ui::ReleaseList(model_.get(), list_);
    ResetReportSettings();
    ui::Dialog::closeEvent(e);
}

} // namespace ks
