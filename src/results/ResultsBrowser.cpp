/*
 * Carries the behaviour common to the results browser windows: feeding the grid, deleting a row,
 * opening the split editor and letting go of data on closing. The grid calls back for values and
 * colours by bookmark, and each callback moves the recordset to that row before reading it.
 * Actions on the current row first bring list_ to the grid's row. Steps run through RunHandledStep
 * can end in Unload, which the derived window supplies.
 */
#include "results/ResultsBrowser.h"

#include "base/HandledStep.h"
#include "data/DatabaseGlobals.h"
#include "data/StandardsAccess.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"

#include <QEvent>
#include <QKeySequence>
#include <QMetaObject>
#include <QShortcut>

namespace ks {

ResultsBrowser::~ResultsBrowser() = default;

// The derived window's activation code runs before the base class handles the same event.
bool ResultsBrowser::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return ui::Form::event(e);
}

void ResultsBrowser::addDeleteKey()
{
    auto* del = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    // This context lets the key work while the focus is in a child such as the grid, but not from
    // other windows.
    del->setContext(Qt::WidgetWithChildrenShortcut);
    connect(del, &QShortcut::activated, this, [this] {
        if (hasRows())
            DeleteOneResult();
    });
}

QString ResultsBrowser::cell(int col) const
{
    return TDBGResults->cellText(TDBGResults->row(), col);
}

bool ResultsBrowser::hasRows() const
{
    // The count is asked for only once the list is known to be open.
    return list_.IsOpen() && list_.RecordCount() > 0;
}

bool ResultsBrowser::toCurrentRow()
{
    return ui::ToGridRow(*TDBGResults, list_);
}

void ResultsBrowser::connectResultsGrid(const GridReads& reads)
{
    db::Recordset* rows = reads.rows;
    auto idle = [rows, busy = reads.busy] { return !busy() && rows->IsOpen(); };
    // The callbacks hold a copy of READS, but its rows member is a plain pointer, so that
    // recordset must outlive them. Every read moves its current row, so code that needs a
    // particular row has to position it again.
    TDBGResults->unboundColumnFetch = [this, reads, idle](const QVariant& bookmark, int col) -> QVariant {
        if (!idle())
            return QVariant();
        QVariant v;
        const bool goOn = RunHandledStep(
            [&] {
                reads.rows->SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
                v = reads.cell(ResultRow(*reads.rows, fields_), col);
            },
            ReportFailureAs(reads.source));
        if (!goOn)
            QMetaObject::invokeMethod(
                this, [this] { Unload(); }, Qt::QueuedConnection);
        return v;
    };
    TDBGResults->fetchRowStyle = [this, reads, idle](const QVariant& bookmark, ui::GridStyle& style) {
        if (!idle())
            return;
        reads.rows->SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
        if (const auto color = reads.rowColor(ResultRow(*reads.rows, fields_)))
            style.backColor = *color;
    };
    TDBGResults->fetchCellStyle = [this, reads, idle](const QVariant& bookmark, int col, ui::GridStyle& style) {
        if (col != reads.kindColumn || !idle())
            return;
        reads.rows->SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
        if (IsRelayLegRow(ResultRow(*reads.rows, fields_))) {
            style.backColor = kLightRed;
            style.foreColor = QColor(0, 0, 0);
        }
    };
}

void ResultsBrowser::deleteCurrentResult(const DeleteColumns& cols, const QString& source,
                                         const std::function<void(DeleteResultText&)>& who)
{
    if (!hasRows() || !toCurrentRow())
        return;
    DeleteResultText t;
    t.distance = cell(cols.distance);
    t.event = cell(cols.event);
    t.mark = cell(cols.mark);
    t.date = cell(cols.start);
    t.meet = cell(cols.meet);
    who(t);
    // The ks:: prefix selects the free function; without it the name would find this class's own
    // DeleteOneResult, which takes no arguments. Only a real deletion reaches the grid refresh
    // below.
    switch (ks::DeleteOneResult(list_, t, source, this)) {
    case DeleteOutcome::Leave: Unload(); return;
    case DeleteOutcome::Kept: return;
    case DeleteOutcome::Deleted: break;
    }
    ui::ShowListChanges(TDBGResults, model_.get(), list_);
}

void ResultsBrowser::releaseResults(db::Recordset& rows)
{
    RunHandledStep(
        [&] {
            // The grid drops the model and the model drops its recordset before the recordsets
            // close, so no repaint can read from a closed one.
            TDBGResults->setModel(nullptr);
            model_->setRecordset(db::Recordset());
            rows.Close();
            list_.Close();
        },
        GoOnSilently());
    for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmSplits")))
        w->close();
}

void ResultsBrowser::releaseMultipleStandards()
{
    if (gCurrentStandard == QLatin1String("MULT"))
        RunHandledStep([] { CloseMultipleStandards(); }, GoOnSilently());
}

void ResultsBrowser::showSplits(const QString& source, const std::function<std::optional<SplitEditorRequest>()>& read)
{
    if (!toCurrentRow())
        return;
    std::optional<SplitEditorRequest> request;
    // A failed read closes the window, whereas a read that succeeds without a request just leaves
    // everything as it was.
    if (!RunHandledStep([&] { request = read(); }, ReportFailureAs(source))) {
        Unload();
        return;
    }
    if (request)
        ShowSplitEditorFor(*request);
}

} // namespace ks
