// The grid's selection, its two panes and the mouse look-ups.
#include "platform/ui/DataGrid.h"

#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"

#include <QScrollBar>
#include <QSplitter>

namespace ks::ui {

// --- selection -------------------------------------------------------------------------------

void DataGrid::setMultiSelect(bool on)
{
    // Kept as well as passed to the views, since selectRow() consults it before it adds to a
    // selection.
    multiSelect_ = on;
    for (GridView* v : views_)
        v->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> DataGrid::selectedRows() const
{
    // The left pane's selection model answers for the grid. It promises no order, so the rows are
    // sorted to run from top to bottom.
    QList<int> rows;
    for (const QModelIndex& i : views_[0]->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int DataGrid::selectedCount() const
{
    return int(selectedRows().size());
}

QList<QVariant> DataGrid::selectedBookmarks() const
{
    QList<QVariant> out;
    for (int r : selectedRows())
        out << bookmarkAt(r);
    return out;
}

void DataGrid::selectRow(int row, bool add)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    // Adding needs both ADD and multi-select; in every other case the new row replaces the
    // selection. The Rows flag widens the index in column 0 to the whole row.
    auto flags =
        QItemSelectionModel::Rows | (add && multiSelect_ ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    views_[0]->selectionModel()->select(model_->index(row, 0), flags);
}

void DataGrid::clearSelection()
{
    views_[0]->selectionModel()->clearSelection();
}

// --- panes -----------------------------------------------------------------------------------

void DataGrid::setSplitCount(int count)
{
    // Any count is forced to 1 or 2. With two panes the left one gives up its vertical scroll bar.
    splitCount_ = qBound(1, count, 2);
    views_[1]->setVisible(splitCount_ == 2);
    views_[0]->setVerticalScrollBarPolicy(splitCount_ == 2 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    applyColumnVisibility();
    applyWidths();
}

void DataGrid::setFixedColumns(int count)
{
    // Stored before setSplitCount(), which lays out the columns itself. Fixed columns need the
    // second pane, so one is opened for them, but going back to 0 does not close it.
    fixedColumns_ = qMax(0, count);
    // A left pane sized to its fixed columns does not scroll sideways.
    views_[0]->setHorizontalScrollBarPolicy(fixedColumns_ > 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (fixedColumns_ > 0 && splitCount_ < 2)
        setSplitCount(2);
    applyColumnVisibility();
    applyWidths();
}

void DataGrid::setRecordSelectors(int split, bool on)
{
    if (split >= 0 && split < 2)
        views_[split]->verticalHeader()->setVisible(on);
}

QList<int> DataGrid::splitSizes() const
{
    // The list has two widths with two panes and one with a single pane; setSplitSizes() ignores
    // any call that does not bring two widths for two panes.
    return splitCount_ == 2 ? splitter_->sizes() : QList<int>{splitter_->width()};
}

void DataGrid::setSplitSizes(const QList<int>& pixels)
{
    if (splitCount_ == 2 && pixels.size() == 2)
        splitter_->setSizes(pixels);
}

void DataGrid::setSplitScrollColumn(int split, int col)
{
    if (split < 0 || split > 1 || col < 0 || col >= columnCount())
        return;
    GridView* v = views_[split];
    // Laid out first so that the column positions are current. A viewport position plus the scroll
    // offset gives the position in the whole row: a column at -50 with offset 200 starts at 150.
    v->relayout();
    v->horizontalScrollBar()->setValue(v->columnViewportPosition(col) + v->offsetX());
}

int DataGrid::splitScrollColumn(int split) const
{
    if (split < 0 || split > 1)
        return -1;
    // The column at the pane's left edge, or -1 when none lies there.
    return views_[split]->columnAt(0);
}

QTableView* DataGrid::view(int split) const
{
    // Pane 1 is returned even while a single split keeps it hidden.
    return split >= 0 && split < 2 ? views_[split] : nullptr;
}

int DataGrid::splitAt(const QPoint& pos) const
{
    // The pane's geometry is relative to the splitter and POS to the grid, so it is shifted by the
    // splitter's place. Points outside the right pane count as pane 0.
    if (splitCount_ == 2 && views_[1]->geometry().translated(splitter_->pos()).contains(pos))
        return 1;
    return 0;
}

int DataGrid::rowAt(int y) const
{
    GridView* v = views_[0];
    // Only Y matters; the x is just a point inside the viewport's own column range. The left pane
    // decides, so the answer fits both panes only while they are scrolled to the same row.
    const QPoint vp = v->viewport()->mapFrom(this, QPoint(v->viewport()->mapTo(this, QPoint(0, 0)).x(), y));
    return v->rowAt(vp.y());
}

int DataGrid::colContaining(int x) const
{
    // X is turned into each viewport's own coordinate: with an origin at 200, x 250 becomes 50.
    // The first pane that contains it decides, even if columnAt() finds no column there.
    for (int s = splitCount_ - 1; s >= 0; --s) {
        GridView* v = views_[s];
        const QPoint origin = v->viewport()->mapTo(this, QPoint(0, 0));
        const int vx = x - origin.x();
        if (vx >= 0 && vx < v->viewport()->width())
            return v->columnAt(vx);
    }
    return -1;
}

QRect DataGrid::cellRect(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    // The first pane that shows the column gives the rectangle, moved into grid coordinates. A
    // column hidden in all the panes in use gives an empty one.
    for (int s = 0; s < splitCount_; ++s) {
        GridView* v = views_[s];
        if (v->isColumnHidden(col))
            continue;
        const QRect r = v->visualRect(model_->index(row, col));
        if (r.isValid())
            return r.translated(v->viewport()->mapTo(this, QPoint(0, 0)));
    }
    return {};
}

void DataGrid::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The pop-up was placed by the old geometry.
    hideRowPopup();
    // Taller, the grid shows rows whose texts its widths have not been measured on.
    if ((splitCount_ == 2 && fixedColumns_ > 0) || e->size().height() > e->oldSize().height())
        applyWidths();
}

void DataGrid::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    applyWidths(); // the shown rows' texts are known now
}

} // namespace ks::ui
