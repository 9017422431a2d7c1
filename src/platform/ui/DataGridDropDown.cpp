// The grid's drop-down grids and the pop-up shown beside a row.
#include "platform/ui/DataGrid.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/GridView.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>

namespace ks::ui {

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A click outside closes the pop-up: the drop-down goes back to being hidden.
    if (openDropDown_ && watched == openDropDown_.data() && event->type() == QEvent::Hide && openDropDown_->inDropDown_) {
        // Closing waits for the next turn of the event loop, since closeDropDown() changes the
        // window flags of the very widget whose hide event is still being handled.
        QPointer<DataGrid> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->closeDropDown();
        });
    }
    return QWidget::eventFilter(watched, event);
}

// --- drop-down and pop-ups -------------------------------------------------------------------

bool DataGrid::openDropDown(int col)
{
    // A negative column means the current one.
    if (col < 0)
        col = this->col();
    // A current row is required as well, because the chosen value is written back into it.
    if (col < 0 || col >= columnCount() || !columns_[col].dropDown || row() < 0)
        return false;
    DataGrid* dd = columns_[col].dropDown;
    closeDropDown();
    // The program may refill it first; when it does not, it shows what it showed before.
    emit dd->DropDownOpen();
    // Shown as a pop-up window of its own; it stays its form's child, so its form keeps owning it.
    dd->setWindowFlags(Qt::Popup);
    dd->inDropDown_ = true;
    dd->setReadOnly(true);
    dd->installEventFilter(this);
    openDropDown_ = dd;
    dropDownCol_ = col;
    // The grid serves as drop-down again and again, so the connection of the last opening goes
    // first; otherwise one choice would run several handlers.
    disconnect(dd, &DataGrid::DropDownChosen, this, nullptr);
    connect(dd, &DataGrid::DropDownChosen, this, [this, dd](int r) {
        const int c = dropDownCol_;
        const QString field = c >= 0 ? columns_[c].dropDownField : QString();
        // With no field named, or a negative index for it, column 0 supplies the value.
        const int ddc = field.isEmpty() ? 0 : qMax(0, dd->columnIndex(field));
        const QVariant v = dd->cellValue(r, ddc);
        // Value and target row are read before the drop-down closes, and the cell is set after it.
        const int myRow = row();
        closeDropDown();
        if (c >= 0)
            setCellValue(myRow, c, v);
    });
    int w = 0;
    for (int i = 0; i < dd->columnCount(); ++i)
        if (dd->columnVisible(i))
            w += TwipsToPixelsX(dd->column(i).width);
    const QRect cell = cellRect(row(), col);
    w = qMax(w + 24, cell.width());
    // Between one and eight rows show: an empty grid still gets the height of one, and 30 rows get
    // that of eight.
    const int rows = qBound(1, dd->rowCount(), 8);
    const int h =
        dd->views_[0]->horizontalHeader()->sizeHint().height() + rows * dd->views_[0]->verticalHeader()->defaultSectionSize() + 8;
    dd->resize(w, h);
    dd->move(mapToGlobal(cell.bottomLeft()));
    dd->show();
    return true;
}

void DataGrid::closeDropDown()
{
    // The pointer is cleared and the filter removed before hide(), so this hide does not come back
    // through eventFilter() as a click outside.
    DataGrid* dd = openDropDown_;
    openDropDown_ = nullptr;
    if (!dd)
        return;
    dd->removeEventFilter(this);
    dd->inDropDown_ = false;
    dd->hide();
    dd->setWindowFlags(Qt::Widget);
    // The explicit hide after the flag change keeps the grid, now a plain child again, from
    // appearing when its parent is shown.
    dd->hide();
}

void DataGrid::chooseRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // The row becomes current before listeners hear of it.
    setRow(row);
    emit DropDownChosen(row);
}

void DataGrid::showPopupBesideRow(QWidget* popup)
{
    if (!popup)
        return;
    hideRowPopup();
    const int r = row();
    int top = 0, bottom = 0;
    if (r >= 0) {
        const QList<int> cols = visibleColumnsInOrder();
        const QRect cell = cellRect(r, cols.value(0, 0));
        top = mapToGlobal(cell.topLeft()).y();
        // bottomLeft() lies inside the cell, hence the 1: a cell 20 high at y 100 ends at 119, and
        // the row's lower edge is 120.
        bottom = mapToGlobal(cell.bottomLeft()).y() + 1;
    } else {
        top = bottom = mapToGlobal(QPoint(0, 0)).y();
    }
    QRect avail = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Sized first, because the placement depends on the pop-up's size.
    popup->adjustSize();
    const QPoint pos = PlaceBesideRow(avail, mapToGlobal(QPoint(0, 0)).x(), top, bottom, popup->size());
    popup->move(pos);
    popup->show();
    rowPopup_ = popup;
}

void DataGrid::hideRowPopup()
{
    // Only hides and forgets the pop-up; it is not deleted here.
    if (rowPopup_) {
        rowPopup_->hide();
        rowPopup_ = nullptr;
    }
}

} // namespace ks::ui
