/*
 * Lets the user renumber, add and delete ReportOrder rows in a grid. The open recordset list_
 * feeds model_, which feeds the grid, so a re-read detaches the model first and joins it again
 * afterwards. A heading click picks the sort text and leads to GetReportOrder, which also
 * refreshes the grid after a delete or for the add dialog. Before rows are re-sorted, deleted or
 * added, and when the form ends, model_->submit() stores a number still being typed. Menu items
 * and tool buttons share SSCTool_Click, which picks the action by number.
 */
#include "reports/frmReportOrder.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "reports/frmOrderAdd.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

namespace ks {

namespace {

// The values are grid column indexes, so they must follow the order of the AddGridColumn calls in
// ConfigureOrderGrid. They index kOrders as well.
enum OrderColumn { ocOrder, ocDistance, ocEvent };

// A second field settles ties: a click on heading 1 sorts by "Distance,Event", so rows of equal
// distance follow their event code.
const char* const kOrders[] = {"EventNum", "Distance,Event", "Event,Distance"};

} // namespace

frmReportOrder::frmReportOrder(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Event Ordering for Reports"));
    setModal(true);
    resize(420, 520);
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnuAdd = ui::AddMenuItem(menuBar, "mnuAdd", "&Add", [this] { SSCTool_Click(0); });
    mnuDelete = ui::AddMenuItem(menuBar, "mnuDelete", "&Delete", [this] { SSCTool_Click(2); });
    mnuDeleteAll = ui::AddMenuItem(menuBar, "mnuDeleteAll", "Delete A&ll", [this] { SSCTool_Click(5); });
    mnuHelp = ui::AddMenuItem(menuBar, "mnuHelp", "&Help", [this] { ui::ShowHelp(this); });
    outer->setMenuBar(menuBar);
    vsETools = ui::MakeToolBar(
        // clang-format off
        this, {{0, "Add", "Add an Event"}, {2, "Delete", "Delete the Current Event"}, {5, "Delete All", "Delete All Events"},
               {4, "Exit", "Exit this Form"}},
        // clang-format on
        [this](int i) { SSCTool_Click(i); }, [this](int i, QAction* a) { SSCTool[size_t(i)] = a; });
    outer->addWidget(vsETools);
    TDBGRptOrder = new ui::DataGrid(this, QStringLiteral("TDBGRptOrder"));
    connect(TDBGRptOrder, &ui::DataGrid::HeadClick, this, &frmReportOrder::TDBGRptOrder_HeadClick);
    connect(TDBGRptOrder, &ui::DataGrid::BeforeColUpdate, this, &frmReportOrder::TDBGRptOrder_BeforeColUpdate);
    // The order number is what the person types here: its cell opens for typing when reached.
    connect(TDBGRptOrder, &ui::DataGrid::RowColChange, this, [this](int, int) {
        if (TDBGRptOrder->col() == ocOrder && TDBGRptOrder->rowCount() > 0)
            TDBGRptOrder->setEditActive(true);
    });
    outer->addWidget(TDBGRptOrder, 1);
    pnlBottext = ui::MakeInfoPanel(this, QStringLiteral("pnlBottext"));
    outer->addWidget(pnlBottext);

    formLoad(QStringLiteral("frmReportOrder"));
    if (QWidget* main = parentWidget())
        move(main->x() + main->width() / 10, main->y() + (main->height() - height()) / 2);
    // The model has to exist before the next two calls: ConfigureOrderGrid hands it to the grid,
    // and the heading click dereferences it. That click also does the first read of the rows.
    model_ = ui::MakeListModel(this);
    ConfigureOrderGrid();
    TDBGRptOrder_HeadClick(ocOrder);
    pnlBottext->setText(GetLocalText(2395, "You can change the order the events will appear on Custom Ordered Reports by simply")
                        + GetLocalText(2396, " changing the Event Order numbers."));
}

frmReportOrder::~frmReportOrder()
{
    // The grid is a child widget, deleted by the base class after the members are gone, so it must
    // let go of model_ while the model still exists.
    TDBGRptOrder->setModel(nullptr);
    ui::ReleaseList(model_.get(), list_);
}

void frmReportOrder::LoadFormStrings()
{
    using P = ui::CaptionProperty;
    ui::ApplyCaptions(this, {{QString(), -1, P::Caption, 1124},
                             {QStringLiteral("mnuAdd"), -1, P::Caption, 302},
                             {QStringLiteral("mnuDelete"), -1, P::Caption, 286},
                             {QStringLiteral("mnuDeleteAll"), -1, P::Caption, 1127},
                             {QStringLiteral("mnuHelp"), -1, P::Caption, 95},
                             {QStringLiteral("SSCTool"), 4, P::ToolTip, 146}});
}

void frmReportOrder::ConfigureOrderGrid()
{
    ui::DataGrid* g = TDBGRptOrder;
    // A step that fails is shown and the set-up goes on with the next.
    const auto step = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly, QString(), this);
        }
    };
    step([g] {
        g->clearColumns();
        ui::SetGridLook(g);
    });
    step([this, g] {
        ui::AddGridColumn(g, GetLocalText(325, "Event") + QStringLiteral("\r") + GetLocalText(2397, "Order"),
                          QStringLiteral("EventNum"), 500, Qt::AlignHCenter);
        const int distance =
            ui::AddGridColumn(g, GetLocalText(323, "Distance"), QStringLiteral("DISTANCE"), 800, Qt::AlignRight, true);
        const int event = ui::AddGridColumn(g, GetLocalText(325, "Event"), QStringLiteral("EVENT"), 1000, Qt::AlignLeft, true);
        // Both are shown through formatText: a distance of 0 as nothing, the code as its name.
        g->column(distance).numberFormat = g->column(event).numberFormat = QStringLiteral("FormatText Event");
        ui::AddGridColumn(g, QString(), QString(), 45, Qt::AlignLeft, true);
        // An empty value converts to 0, so a missing distance shows as blank too. An event code
        // outside gEventNames gives blank text instead of reading past the end: with 30 names,
        // code 29 shows the last one and code 30 shows nothing.
        g->formatText = [](int col, const QVariant& v) {
            if (col == ocDistance)
                return v.toLongLong() == 0 ? QString() : QString::number(v.toLongLong());
            if (col == ocEvent) {
                const qint64 code = v.toLongLong();
                return code >= 0 && code < qint64(gEventNames.size()) ? gEventNames[size_t(code)] : QString();
            }
            return v.toString();
        };
        g->applyColumns();
        g->setModel(model_.get());
    });
}

void frmReportOrder::SetHeaderColor(int col)
{
    // Colours only mark the sort column: a failure costs nothing but the colour.
    IgnoreFailure([&] {
        if (sortCol_ >= 0)
            TDBGRptOrder->setHeadingBackColor(sortCol_, QApplication::palette().color(QPalette::Button));
        TDBGRptOrder->highlightHeading(col);
    });
    // Set outside the guarded part, so the sort column is recorded even if colouring failed and
    // the next call knows which heading to reset. The first call finds -1 and resets none.
    sortCol_ = col;
}

void frmReportOrder::GetReportOrder()
{
    RunHandledStep(
        [this] {
            // The model gets an empty recordset before list_ is closed, so it does not sit on a
            // closed one. If the new read throws, the model stays empty and the grid shows no
            // rows. order_ holds one of the fixed sort texts, not typed input.
            model_->setRecordset(db::Recordset());
            list_.Close();
            list_ = gDb.OpenRecordset(QStringLiteral("select * from ReportOrder order by ") + order_, db::dbOpenDynaset);
            model_->setRecordset(list_);
        },
        ReportFailureAs(QStringLiteral("frmReportOrder.GetReportOrder")));
    TDBGRptOrder->rebind();
    TDBGRptOrder->setRow(0); // an empty list keeps no row
}

void frmReportOrder::TDBGRptOrder_HeadClick(int col)
{
    // The narrow fourth column has no field and no entry in kOrders, so its heading is ignored.
    if (col < ocOrder || col > ocEvent)
        return;
    model_->submit();
    order_ = QString::fromLatin1(kOrders[col]);
    SetHeaderColor(col);
    GetReportOrder();
}

void frmReportOrder::TDBGRptOrder_BeforeColUpdate(int col, const QVariant&, bool& cancel)
{
    if (col != ocOrder)
        return;
    // The order numbers are whole numbers of the field's size.
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,5}$"));
    const QString typed = TDBGRptOrder->pendingValue().toString().trimmed();
    // Five digits at most keep the conversion from overflowing, and the limit then catches what
    // the pattern lets through: "40000" matches but is refused, while "-5" passes. Empty text and
    // "12.5" fail the pattern.
    cancel = !whole.match(typed).hasMatch() || qAbs(typed.toLongLong()) > 32767;
}

void frmReportOrder::DeleteOneReportOrder()
{
    // An empty grid has no current row either.
    const int row = TDBGRptOrder->row();
    if (row < 0)
        return;
    const QString question = GetLocalText(2398, "Warning: This action will remove the selected Distance, Event")
                             + GetLocalText(2399, " combination from Report Event Order.") + QStringLiteral("\r\n\r\n")
                             + GetLocalText(1326, "Do you still want to remove: ")
                             + TDBGRptOrder->cellValue(row, ocDistance).toString() + QLatin1Char(' ')
                             + TDBGRptOrder->cellValue(row, ocEvent).toString() + QStringLiteral("?");
    if (ui::MsgBox(question, ui::vbYesNo, GetLocalText(2400, "Remove Report Event Order"), this) != ui::vbYes)
        return;
    const bool ok = RunHandledStep(
        [&] {
            model_->submit();
            // The grid row number serves as the record position, which relies on the grid showing
            // the records in the order of list_.
            list_.SetAbsolutePosition(row);
            list_.Delete();
        },
        ReportFailureAs(QStringLiteral("frmReportOrder.DeleteOneReportOrder")));
    if (!ok) {
        reject();
        return;
    }
    GetReportOrder();
    const int rows = TDBGRptOrder->rowCount();
    // Keeps the selection near the deleted row: if row 4 of five rows is deleted, four remain and
    // qMin(4, 3) selects the new last one.
    if (rows > 0)
        TDBGRptOrder->setRow(qMin(row, rows - 1));
}

void frmReportOrder::DeleteAllGroups()
{
    const QString question = GetLocalText(2401, "Warning!  This will remove ALL Report Order Events.") + QStringLiteral("\r")
                             + GetLocalText(2402, "Do you still want to continue?");
    if (ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes)
        return;
    // A failure is reported and the form stays as it was, usable.
    RunHandledStep(
        [this] {
            model_->submit();
            // The open recordset is released before the statement removes the rows beneath it. The
            // heading click at the end reads the table again whether or not the delete worked, and
            // leaves the grid sorted by distance.
            model_->setRecordset(db::Recordset());
            list_.Close();
            gDb.Execute(QStringLiteral("delete * from ReportOrder"), db::dbFailOnError);
        },
        ReportFailureAs(QStringLiteral("frmReportOrder.DeleteAllGroups")));
    TDBGRptOrder_HeadClick(ocDistance);
}

void frmReportOrder::OpenAdd()
{
    model_->submit();
    frmOrderAdd add(*this);
    ui::ShowModal(add);
}

void frmReportOrder::SSCTool_Click(int index)
{
    switch (index) {
    case 0: OpenAdd(); break;
    case 2: DeleteOneReportOrder(); break;
    case 4: reject(); break;
    case 5: DeleteAllGroups(); break;
    default: break;
    }
}

// Qt sends accept() and reject() through done(), so the Exit button and a failed single delete
// pass here as well.
void frmReportOrder::done(int result)
{
    model_->submit(); // an order number still being typed is kept
    ui::Dialog::done(result);
}

} // namespace ks
