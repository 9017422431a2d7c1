#pragma once
// Drags a grid's cell onto a cell of the same or another grid as a person's drag reaches them:
// the drag starting on the cell with the data the grid gives a drag, then that data entering,
// moving over and dropped on the pane under the centre of the target cell. The target grid's
// window is shown: a grid not shown has no cell to drop on.
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>

namespace ks::test {

// The data of cell (ROW, COL) of FROM entering, moving over and dropped at AT on PANE of ONTO.
inline bool dropOnPane(ui::DataGrid& from, int row, int col, ui::DataGrid& onto, QWidget* pane, const QPoint& at)
{
    const std::unique_ptr<QMimeData> mime(ui::DataGrid::mimeFor(from.dragData(row, col)));
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &enter);
    QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &move);
    if (!move.isAccepted()) {
        ADD_FAILURE() << "the pane of " << onto.objectName().toStdString() << " refuses the drag";
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &drop);
    if (!drop.isAccepted()) {
        ADD_FAILURE() << "the pane of " << onto.objectName().toStdString() << " refuses the drop";
        return false;
    }
    return true;
}

// Drags cell (ROW, COL) of FROM onto cell (ONROW, ONCOL) of ONTO; false, failing the test, when
// that cell is not shown or its pane refuses the drop.
inline bool dragCell(ui::DataGrid& from, int row, int col, ui::DataGrid& onto, int onRow, int onCol)
{
    emit from.DragCell(0, row, col);
    // A person drags over the grid's scroll area until the cell comes into sight, then drops on it.
    QWidget* pane = nullptr;
    QPoint at;
    for (QTableView* view : onto.findChildren<QTableView*>()) {
        if (!view->model() || view->isColumnHidden(onCol) || !view->isVisible())
            continue;
        const QModelIndex index = view->model()->index(onRow, onCol);
        QApplication::processEvents(); // the pane's scroll range follows its rows
        view->scrollTo(index);
        // And on with the scroll bar, a row at a time, as far as it goes.
        QScrollBar* bar = view->verticalScrollBar();
        while (!view->viewport()->rect().contains(view->visualRect(index)) && bar->value() < bar->maximum())
            bar->setValue(bar->value() + 1);
        const QRect cell = view->visualRect(index);
        if (cell.isEmpty() || !view->viewport()->rect().intersects(cell))
            continue;
        pane = view->viewport();
        at = cell.center();
        break;
    }
    if (!pane) {
        ADD_FAILURE() << "cell (" << onRow << ", " << onCol << ") of " << onto.objectName().toStdString() << " is not shown";
        return false;
    }
    return dropOnPane(from, row, col, onto, pane, at);
}

// Drags cell (ROW, COL) of FROM onto ONTO's first shown pane just right of its last column, on
// the first row, where no column is; false, failing the test, when the pane has no room there.
inline bool dragCellPastTheColumns(ui::DataGrid& from, int row, int col, ui::DataGrid& onto)
{
    emit from.DragCell(0, row, col);
    for (QTableView* view : onto.findChildren<QTableView*>()) {
        if (!view->model() || !view->isVisible() || view->model()->columnCount() == 0)
            continue;
        QApplication::processEvents();
        const int last = view->model()->columnCount() - 1;
        const QRect cell = view->visualRect(view->model()->index(0, last));
        const QPoint at(cell.right() + 4, cell.center().y());
        if (cell.isEmpty() || !view->viewport()->rect().contains(at))
            continue;
        return dropOnPane(from, row, col, onto, view->viewport(), at);
    }
    ADD_FAILURE() << "no room past the columns of " << onto.objectName().toStdString();
    return false;
}

} // namespace ks::test
