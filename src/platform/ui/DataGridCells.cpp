// The grid's position and values, editing, and the current row kept in step with the source.
#include "platform/ui/DataGrid.h"

#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"

#include <QTimer>

namespace ks::ui {

// --- position --------------------------------------------------------------------------------

int DataGrid::row() const
{
    // The panes share one selection model, so pane 0 knows the current cell even when its column
    // shows only in pane 1.
    const QModelIndex i = views_[0]->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DataGrid::setRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    int c = col();
    // With no current cell yet, the first column that takes focus is used, or column 0 when none
    // does.
    if (c < 0)
        c = qMax(0, nearestFocusColumn(0, 1));
    views_[0]->setCurrentIndex(model_->index(row, c));
    // Scrolling pane 0 is enough for the row, since the linked scroll bars carry pane 1 along.
    views_[0]->scrollTo(model_->index(row, c));
}

int DataGrid::col() const
{
    const QModelIndex i = views_[0]->currentIndex();
    return i.isValid() ? i.column() : -1;
}

void DataGrid::setCol(int col)
{
    if (col < 0 || col >= columnCount())
        return;
    // With no current row, row 0 is taken; in an empty grid the test below then fails and nothing
    // happens.
    const int r = qMax(0, row());
    if (r < rowCount())
        views_[0]->setCurrentIndex(model_->index(r, col));
}

QVariant DataGrid::bookmark() const
{
    return bookmarkAt(row());
}

bool DataGrid::setBookmark(const QVariant& bm)
{
    const int r = rowOfBookmark(bm);
    if (r < 0)
        return false;
    setRow(r);
    return true;
}

QVariant DataGrid::bookmarkAt(int row) const
{
    return model_->bookmark(row);
}

int DataGrid::rowOfBookmark(const QVariant& bookmark) const
{
    return model_->rowOfBookmark(bookmark);
}

QVariant DataGrid::cellValue(int row, int col) const
{
    // A row of -1 is an ordinary case here: value() passes row() on, and with no current cell the
    // answer is an invalid QVariant.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    return model_->rawValue(row, col);
}

QString DataGrid::cellText(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    return model_->displayText(row, col);
}

GridStyle DataGrid::cellStyle(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    return model_->cellStyle(row, col);
}

bool DataGrid::canEdit(int col) const
{
    if (readOnly_ || col < 0 || col >= columnCount() || columns_[col].locked)
        return false;
    // An array's columns map by position, so they can be stored without a callback. With any other
    // source an unbound column is editable only when unboundColumnWrite is set.
    if (columns_[col].unbound() && !array_)
        return bool(unboundColumnWrite);
    return true;
}

bool DataGrid::beginEdit(int col)
{
    bool cancel = false;
    // The handler answers through the reference, which works because directly connected slots
    // finish before emit returns.
    emit BeforeColEdit(col, cancel);
    return !cancel;
}

// setCellValue and toggleCell both store through here, so they obey the same locks and raise the
// same events as an edit.
bool DataGrid::commitCell(int row, int col, const QVariant& value)
{
    if (!canEdit(col))
        return false;
    const QVariant old = model_->rawValue(row, col);
    bool cancel = false;
    pendingValue_ = value;
    emit BeforeColUpdate(col, old, cancel);
    // The pending value is valid only while BeforeColUpdate runs; afterwards pendingValue() is
    // invalid again.
    pendingValue_ = QVariant();
    if (cancel) {
        // Refused: nothing stored, the old value stays, and the cell stays current.
        model_->invalidateRow(row);
        // The return to the cell waits for the event loop, so that a move already under way
        // finishes first and can't undo it. The row is checked again because rows may have gone by
        // then.
        QPointer<DataGrid> self(this);
        QTimer::singleShot(0, this, [self, row, col] {
            if (self && row < self->rowCount())
                self->views_[0]->setCurrentIndex(self->model_->index(row, col));
        });
        return false;
    }
    if (!model_->storeValue(row, col, value))
        return false;
    // The mark is set before AfterColUpdate, so that a handler which moves to another row already
    // has the edit submitted by onCurrentChanged.
    editedRow_ = row;
    emit AfterColUpdate(col);
    return true;
}

bool DataGrid::setCellValue(int row, int col, const QVariant& value)
{
    if (row < 0 || row >= rowCount())
        return false;
    return commitCell(row, col, value);
}

bool DataGrid::toggleCell(int row, int col)
{
    if (col < 0 || col >= columnCount() || !canEdit(col))
        return false;
    const ValueItems& vi = columns_[col].valueItems;
    // An empty list would make the modulo below divide by zero.
    if (vi.isEmpty())
        return false;
    const int cur = vi.find(cellValue(row, col));
    // The last value wraps to the first: with three items, position 2 gives (2 + 1) % 3 = 0. A
    // position of -1 also gives 0, the first item.
    const QVariant next = vi.items[(cur + 1) % vi.items.size()].value;
    return commitCell(row, col, next);
}

void DataGrid::setReadOnly(bool readOnly)
{
    // The triggers below only keep the panes from opening editors; this flag, read by canEdit,
    // also makes setCellValue and toggleCell refuse.
    readOnly_ = readOnly;
    for (GridView* v : views_)
        v->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    model_->invalidate();
}

bool DataGrid::editActive() const
{
    for (GridView* v : views_)
        if (v->isEditing())
            return true;
    return false;
}

void DataGrid::setEditActive(bool active)
{
    const QModelIndex cur = views_[0]->currentIndex();
    if (!cur.isValid())
        return;
    // The current index is shared, but the editor must open in the pane that shows the column.
    // With two panes and one fixed column, a current column 2 is hidden on the left and is edited
    // in pane 1.
    GridView* v = views_[splitCount_ == 2 && views_[0]->isColumnHidden(cur.column()) ? 1 : 0];
    if (active && !editActive())
        v->edit(cur);
    else if (!active)
        for (GridView* gv : views_)
            gv->finishEdit();
}

void DataGrid::postMessage(std::function<void()> f)
{
    // The grid is the timer's context object, so the call is dropped if the grid is destroyed
    // first.
    QTimer::singleShot(0, this, std::move(f));
}

int DataGrid::nearestFocusColumn(int col, int direction) const
{
    const int n = columnCount();
    auto focusable = [this](int c) {
        return columns_[c].allowFocus && (!views_[0]->isColumnHidden(c) || (splitCount_ == 2 && !views_[1]->isColumnHidden(c)));
    };
    const int dir = direction < 0 ? -1 : 1;
    // The start column itself is tried first. With four columns of which only 1 takes focus,
    // starting at 2 to the right tries 2 and 3, then turns back and finds 1. If none takes focus,
    // the result is -1.
    for (int c = col; c >= 0 && c < n; c += dir)
        if (focusable(c))
            return c;
    // Nothing that way: the other way.
    for (int c = col - dir; c >= 0 && c < n; c -= dir)
        if (focusable(c))
            return c;
    return -1;
}

void DataGrid::onCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The correction below calls this slot again from inside itself. That inner call is ignored,
    // and the outer one reports the final cell once.
    if (adjustingCurrent_)
        return;
    if (current.isValid() && current.column() < columnCount() && !columns_[current.column()].allowFocus) {
        // The skip continues the way the person was going: from column 3 onto a column 2 without
        // focus, the search goes left to 1.
        const int dir = previous.isValid() && previous.column() > current.column() ? -1 : 1;
        const int c = nearestFocusColumn(current.column(), dir);
        if (c >= 0 && c != current.column()) {
            adjustingCurrent_ = true;
            // NoUpdate moves the current cell and leaves the selected rows as they are.
            views_[0]->selectionModel()->setCurrentIndex(model_->index(current.row(), c), QItemSelectionModel::NoUpdate);
            adjustingCurrent_ = false;
        }
    }
    // The position is read again because the skip may have moved on from the index passed in. If
    // the skip led back to the cell just left, nothing changed and no event is raised.
    const int r = row(), c = col();
    if (r == lastRow_ && c == lastCol_)
        return;
    hideRowPopup();
    const int oldRow = lastRow_, oldCol = lastCol_;
    // The new position is stored before the source and the handlers are called, since they may
    // move the cell and enter this method again; the old one lives on in locals for the signal.
    lastRow_ = r;
    lastCol_ = c;
    if (oldRow != r) {
        if (editedRow_ >= 0 && sourceModel()) {
            sourceModel()->submit(); // the row is committed as the cursor leaves it
            editedRow_ = -1;
        }
        if (highlightRow_
            || std::any_of(columns_.begin(), columns_.end(), [](const GridColumn& gc) { return gc.button || gc.dropDown; })) {
            model_->invalidateRow(oldRow);
            model_->invalidateRow(r);
        }
        // The source moves only after submit, so the edits are handed over while it still stands
        // on the row being left.
        syncSourceCurrentRow(r);
    }
    emit RowColChange(oldRow, oldCol);
}

void DataGrid::syncSourceCurrentRow(int row)
{
    QAbstractItemModel* m = sourceModel();
    if (!m || row < 0)
        return;
    // The method is found by name, so a source without an invokable setCurrentRow(int) is left
    // alone. The direct call means the source has moved before RowColChange goes out.
    if (m->metaObject()->indexOfMethod("setCurrentRow(int)") >= 0)
        QMetaObject::invokeMethod(m, "setCurrentRow", Qt::DirectConnection, Q_ARG(int, row));
}

void DataGrid::onSourceCurrentRow(int row)
{
    // This test ends the circle: the grid moves the source, the source reports the row back, and
    // the grid already stands there.
    if (row != this->row())
        setRow(row);
}

} // namespace ks::ui
