#pragma once
// Drags a grid's cell onto a cell of the same or another grid as the grids report it to their
// form: the drag starting on the cell, then the drop at the centre of the target cell. The
// target grid's window is shown: a grid not shown has no cell to drop on.
#include "platform/ui/DataGrid.h"

#include <gtest/gtest.h>

namespace ks::test {

// Drags cell (ROW, COL) of FROM onto cell (ONROW, ONCOL) of ONTO; false, failing the test, when
// that cell is not shown.
inline bool dragCell(ui::DataGrid& from, int row, int col, ui::DataGrid& onto, int onRow, int onCol)
{
    emit from.DragCell(0, row, col);
    const QRect cell = onto.cellRect(onRow, onCol);
    if (cell.isEmpty()) {
        ADD_FAILURE() << "cell (" << onRow << ", " << onCol << ") of " << onto.objectName().toStdString()
                      << " is not shown";
        return false;
    }
    onto.dropAt(cell.center(), from.dragData(row, col));
    return true;
}

} // namespace ks::test
