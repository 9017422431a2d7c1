/*
 * Shows the rows of the Code table in a read-only grid and offers adding, editing, deleting and
 * printing them. Menu, toolbar and grid activation lead to SSCTool_Click, which picks the action
 * by number. The type filter and the sort order are kept as members, and GetCodes builds its query
 * from both whenever one changes. Grid, model and list_ must stay in step: actions on the current
 * code first call toCurrentRow, and changes to list_ are followed by a refresh of the grid.
 * Closing the window reloads the shared code lists before Unloaded is emitted.
 */
#include "setup/frmCodes.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/WindowSteps.h"
#include "core/CodeRenaming.h"
#include "core/FavoriteFilters.h"
#include "core/LookupArrays.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "reports/CodesReport.h"
#include "setup/frmCodMt.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

// The ids follow the numbers stored in the Type column, so type 3 gives text 853. A number outside
// 0 to 5 gives an empty string instead of reading past the table.
QString CodeTypeName(int type)
{
    static const int ids[6] = {144, 1478, 169, 853, 854, 6263};
    return type >= 0 && type < 6 ? GetLocalText(ids[type]) : QString();
}

frmCodes::frmCodes(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Codes"));
    resize(860, 520);
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    // The menu items pass the same numbers as the toolbar buttons below, so both must change
    // together with the switch in SSCTool_Click.
    mnuAdd = ui::AddMenuItem(menuBar, "mnuAdd", "&Add", [this] { SSCTool_Click(0); });
    mnuEdit = ui::AddMenuItem(menuBar, "mnuEdit", "&Edit", [this] { SSCTool_Click(1); });
    mnuDelete = ui::AddMenuItem(menuBar, "mnuDelete", "&Delete", [this] { SSCTool_Click(2); });
    mnuPrint = ui::AddMenuItem(menuBar, "mnuPrint", "&Print", [this] { SSCTool_Click(3); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);

    // clang-format off
    vsETools = ui::MakeToolBar(this,
                                  {{0, "Add", "Add New Code"}, {1, "Edit", "Edit Current Code"}, {2, "Delete", "Delete Current Code"},
                                   {3, "Print", "Print"}, {4, "Exit", "Exit this Form"}},
                                  [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    // clang-format on
    outer->addWidget(vsETools);

    auto* filter = new QWidget(this);
    filter->setObjectName(QStringLiteral("vsEFilter"));
    auto* fl = new QHBoxLayout(filter);
    auto* show = new QLabel(QStringLiteral("Show Types:"), filter);
    show->setObjectName(QStringLiteral("lblSort(1)"));
    fl->addWidget(show);
    optType = new ui::OptionArray(this, QStringLiteral("optType"));
    // The first six positions equal the stored Type values, because optType_Click uses the index
    // directly as the filter; 6 is no type and stands for all of them.
    const char* const types[7] = {"Groups", "Subgroups ", "School Year ", "Meet Type", "Event Division", "Regions", "All"};
    for (int i = 0; i < 7; ++i)
        ui::AddOption(optType, i, types[i], fl);
    connect(optType, &ui::OptionArray::Click, this, &frmCodes::optType_Click);
    outer->addWidget(filter);

    TDBGCodes = new ui::DataGrid(this, QStringLiteral("TDBGCodes"));
    // Changes go through the maintenance dialog, which also carries a renamed code into the rows
    // that use it; typing in a cell would bypass that.
    TDBGCodes->setReadOnly(true);
    connect(TDBGCodes, &ui::DataGrid::HeadClick, this, &frmCodes::TDBGCodes_HeadClick);
    connect(TDBGCodes, &ui::DataGrid::RowActivated, this, [this](int) { SSCTool_Click(1); });
    // Column 2 holds the type as a number and is shown by name: a 4 there becomes CodeTypeName(4),
    // while a 4 in the abbreviation column stays as it is. The column number depends on the order
    // set in ConfigureCodeGrid.
    TDBGCodes->formatText = [](int col, const QVariant& value) {
        return col == 2 && value.isValid() && !value.isNull() ? CodeTypeName(value.toInt()) : value.toString();
    };
    // The help text stands beside the list: under it, it left room for two rows.
    auto* body = new QHBoxLayout;
    body->addWidget(TDBGCodes, 1);
    lblInfo = ui::MakeInfoPanel(this, QStringLiteral("lblInfo"));
    lblInfo->setFixedWidth(240);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->addWidget(lblInfo);
    outer->addLayout(body, 1);

    formLoad(QStringLiteral("frmCodes"));
    ShowInfo();
    // Filter, sort order and model have to be ready before the first GetCodes, which reads the
    // first two and dereferences the model. The model must also exist before ConfigureCodeGrid
    // hands it to the grid.
    typeFilter_ = 6;
    ui::ShowOption(optType, 6);
    model_ = std::make_unique<ui::RecordsetModel>();
    ConfigureCodeGrid();
    sortOrder_ = QStringLiteral("TYPE,ABBR");
    GetCodes();
}

frmCodes::~frmCodes()
{
    // The grid is a child widget and is destroyed only after the members of this class, so it must
    // let go of the model before model_ is destroyed.
    TDBGCodes->setModel(nullptr);
    ui::ReleaseList(model_.get(), list_);
}

void frmCodes::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    static const std::vector<ui::CaptionItem> table = {
        {QString(), -1, P::Caption, 889},
        {QStringLiteral("lblSort"), 1, P::Caption, 896},
        {QStringLiteral("mnuAdd"), -1, P::Caption, 302},
        {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
        {QStringLiteral("mnuEdit"), -1, P::Caption, 303},
        {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
        {QStringLiteral("mnuPrint"), -1, P::Caption, 162},
        {QStringLiteral("optType"), 0, P::Caption, 893},
        {QStringLiteral("optType"), 1, P::Caption, 894},
        {QStringLiteral("optType"), 2, P::Caption, 895},
        {QStringLiteral("optType"), 3, P::Caption, 853},
        {QStringLiteral("optType"), 4, P::Caption, 854},
        {QStringLiteral("optType"), 6, P::Caption, 262},
        {QStringLiteral("SSCTool"), 0, P::ToolTip, 897},
        {QStringLiteral("SSCTool"), 1, P::ToolTip, 899},
        {QStringLiteral("SSCTool"), 2, P::ToolTip, 898},
        {QStringLiteral("SSCTool"), 3, P::ToolTip, 145},
        {QStringLiteral("SSCTool"), 4, P::ToolTip, 146},
        {QStringLiteral("TDBGCodes"), 0, P::Heading, 890},
        {QStringLiteral("TDBGCodes"), 1, P::Heading, 891},
        {QStringLiteral("TDBGCodes"), 2, P::Heading, 892},
    };
    ui::ApplyCaptions(this, table);
}

void frmCodes::ShowInfo()
{
    const QString crlf = QStringLiteral("\r\n");
    lblInfo->setText(GetLocalText(6262) + GetLocalText(1465) + crlf + crlf + GetLocalText(1466) + crlf + GetLocalText(1467) + crlf
                     + GetLocalText(1468) + crlf + GetLocalText(1469) + crlf + QStringLiteral("* Region (XII, 4, Wst)") + crlf
                     + GetLocalText(1470));
}

// The column order is relied on elsewhere: formatText expects the type in column 2, and
// TDBGCodes_HeadClick picks its sort order by column number.
void frmCodes::ConfigureCodeGrid()
{
    const bool ok = RunHandledStep(
        [this] {
            // Starting from no columns keeps a repeated call from adding them twice.
            TDBGCodes->clearColumns();
            ui::SetGridLook(TDBGCodes);
            ui::AddGridColumn(TDBGCodes, GetLocalText(890), QStringLiteral("Abbr"), 645, Qt::AlignHCenter, true);
            ui::AddGridColumn(TDBGCodes, GetLocalText(891), QStringLiteral("Desc"), 2350, Qt::AlignLeft, true);
            const int type = ui::AddGridColumn(TDBGCodes, GetLocalText(892), QStringLiteral("Type"), 1400, Qt::AlignLeft, true);
            TDBGCodes->column(type).numberFormat = QStringLiteral("FormatText Event"); // the type's name
            ui::AddGridColumn(TDBGCodes, QString(), QString(), 45, Qt::AlignLeft, true);
            TDBGCodes->applyColumns();
            TDBGCodes->setModel(model_.get());
        },
        ReportFailureAs(QStringLiteral("frmCodes.ConfigureCodeGrid")));
    (void)ok; // the window stays open whatever the answer
}

// Opens the list anew from typeFilter_ and sortOrder_ and puts the grid on the first row, so the
// previous position is lost. With filter 3 and the starting order, the query selects where type=3
// and orders by TYPE,ABBR.
void frmCodes::GetCodes()
{
    QString sql = QStringLiteral("select * from Code ");
    if (typeFilter_ != 6)
        sql += QStringLiteral(" where type=") + QString::number(typeFilter_);
    sql += QStringLiteral(" order by ") + sortOrder_;
    const bool goOn = RunHandledStep(
        [&] {
            // The model is given an empty recordset first, so that it does not go on reading the
            // list while that is closed and replaced.
            model_->setRecordset(db::Recordset());
            list_.Close();
            // A dynaset is needed because the maintenance dialog and DeleteOneCode change rows
            // through this same recordset; a snapshot would only allow reading.
            list_ = gDb.OpenRecordset(sql, db::dbOpenDynaset);
            model_->setRecordset(list_);
        },
        ReportFailureAs(QStringLiteral("frmCodes.GetCodes")));
    // Without a list the window has nothing to work on, so it closes once the failure is reported.
    if (!goOn) {
        Unload();
        return;
    }
    TDBGCodes->rebind();
    if (TDBGCodes->rowCount() > 0)
        TDBGCodes->setRow(0);
}

void frmCodes::SetHeaderColor(int col)
{
    // Colouring is decoration only.
    IgnoreFailure([&] {
        TDBGCodes->highlightHeading(col, QColor(255, 255, 0));
        // Recorded after the highlight, so sortColumn_ keeps its old value if the colouring fails.
        sortColumn_ = col;
    });
}

void frmCodes::TDBGCodes_HeadClick(int col)
{
    // Abbreviations are padded on the left to three characters so that numbers sort by size: 4
    // becomes two spaces and 4, 12 becomes one space and 12, and 4 comes first. As plain text, 12
    // would come before 4.
    static const QString orders[3] = {QStringLiteral("right('   ' + ABBR,3),CODE.DESC"),
                                      QStringLiteral("CODE.DESC,right('   ' + ABBR,3)"),
                                      QStringLiteral("TYPE,right('   ' + ABBR,3)")};
    // A click on the blank last column keeps the order in force, though the list is still read
    // again.
    if (col >= 0 && col < 3)
        sortOrder_ = orders[col];
    SetHeaderColor(col);
    GetCodes();
}

void frmCodes::optType_Click(int index)
{
    typeFilter_ = index;
    GetCodes();
}

bool frmCodes::toCurrentRow()
{
    return ui::ToGridRow(*TDBGCodes, list_);
}

void frmCodes::showListChanges()
{
    ui::ShowListChanges(TDBGCodes, model_.get(), list_);
}

void frmCodes::openMaintenance(bool forEdit)
{
    if (forEdit && !toCurrentRow())
        return; // nothing to edit in an empty list
    // The dialog's answer is not needed, because SaveCode has already brought the list and grid up
    // to date when it succeeds.
    frmCodMt dialog(this, forEdit, this);
    ui::ShowModal(dialog);
}

// Asks first, then clears the uses of the current code, deletes its row, drops a favorite filter
// that names it and moves the grid to a neighbouring row.
void frmCodes::DeleteOneCode()
{
    if (!toCurrentRow())
        return;
    // These values are read before the deletion because the question, UpdateCodes and the
    // favorites check need them, and the last runs when the row is gone.
    const int type = int(list_.Value(QStringLiteral("Type")).nzLong());
    const QString code = list_.Value(QStringLiteral("Abbr")).nzString();
    const QString desc = list_.Value(QStringLiteral("Desc")).nzString();
    QString table;
    QString favorites;
    if (type <= 2) {
        table = GetLocalText(1392);
        favorites = GetLocalText(1471);
    } else if (type == 3) {
        table = GetLocalText(1142);
        favorites = GetLocalText(1471);
    } else if (type == 4) {
        table = GetLocalText(1472);
    } else {
        table = GetLocalText(138); // regions are kept by the teams
    }
    const QString question = GetLocalText(1473) + GetLocalText(1474) + table + favorites + GetLocalText(1475)
                             + QStringLiteral("\r\n\r\n") + GetLocalText(1326) + code + QStringLiteral(" : ") + desc
                             + QStringLiteral(" ?");
    if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(1477), this) != ui::vbYes)
        return;

    // The uses are cleared and the row deleted together, or nothing changes.
    db::Bookmark next;
    // Tells a failed deletion from a failure in finding the next row: in the second case the code
    // is already gone, so the favorite still has to be cleared although goOn is false.
    bool deleted = false;
    const bool goOn = RunHandledStep(
        [&] {
            InOneTransaction(gDb, [&] {
                // An empty new code clears the uses instead of renaming them.
                UpdateCodes(gDb, quint8(type), code, QString());
                toCurrentRow();
                list_.Delete();
            });
            deleted = true;
            next = ui::RowAfterDelete(list_);
        },
        ReportFailureAs(QStringLiteral("frmCodes.DeleteOneCode")));
    if (deleted && !gFavorite.isEmpty()) {
        // Only types 0 to 3 have a favorite value; event divisions and regions yield a null
        // pointer, which is tested below.
        QString* value = type == 0   ? &gFavGroup
                         : type == 1 ? &gFavSubGr
                         : type == 2 ? &gFavClass
                         : type == 3 ? &gFavMeetType
                                     : nullptr;
        // Letter case is ignored, so deleting vr also clears a favorite kept as VR.
        if (value && value->toUpper() == code.toUpper())
            value->clear();
    }
    if (!goOn) {
        Unload();
        return;
    }
    // The grid is rebuilt from the shortened list before the bookmark is set, and
    // syncFromRecordset then brings the grid to that record. Without a valid bookmark there is no
    // row to go to.
    model_->refresh();
    TDBGCodes->rebind();
    if (next.isValid()) {
        list_.SetBookmark(next);
        model_->syncFromRecordset();
    }
}

void frmCodes::SSCTool_Click(int index)
{
    switch (index) {
    case 0: openMaintenance(false); break;
    case 1: openMaintenance(true); break;
    case 2: DeleteOneCode(); break;
    // The result is dropped on purpose: a report that fails is reported and the window stays open.
    case 3: RunHandledStep([] { CodesReport(); }, ReportFailureOnceAs(QStringLiteral("frmCodes.SSCTool_Click"))); break;
    case 4: Unload(); break;
    default: break;
    }
}

void frmCodes::Unload()
{
    ui::CloseForm(this);
}

void frmCodes::closeEvent(QCloseEvent* e)
{
    ui::CloseOnce(e, unloaded_, [this] {
        // The other windows' code lists follow the changes made here from now on.
        GetGroups();
        emit Unloaded();
    });
}

} // namespace ks
