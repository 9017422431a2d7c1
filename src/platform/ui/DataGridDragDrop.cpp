// The grid's row drag and drop: what a drag carries, as MIME data, and what a drop reports.
#include "platform/ui/DataGrid.h"

#include "platform/ui/GridDrag.h"
#include "platform/ui/GridView.h"

#include <QDataStream>
#include <QDrag>
#include <QIODevice>
#include <QMimeData>

namespace ks::ui {

// --- drag and drop ---------------------------------------------------------------------------

void DataGrid::setDropRows(bool on)
{
    setAcceptDrops(on);
}

GridDragData DataGrid::dragData(int row, int col, int split) const
{
    GridDragData d;
    d.source = const_cast<DataGrid*>(this);
    d.bookmark = bookmarkAt(row);
    d.row = row;
    d.col = col;
    d.split = split;
    return d;
}

namespace {

// A row's bookmark may be a value of any kind (a recordset's bookmark has no stream form), and a
// drag never leaves this process: the drag keeps its bookmark here and its data names it by number.
struct HeldBookmark {
    quint64 serial = 0;
    QVariant bookmark;
};

HeldBookmark& heldBookmark()
{
    static HeldBookmark held;
    return held;
}

} // namespace

QMimeData* DataGrid::mimeFor(const GridDragData& data)
{
    auto* mime = new QMimeData;
    HeldBookmark& held = heldBookmark();
    held.serial += 1;
    held.bookmark = data.bookmark;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint64(reinterpret_cast<quintptr>(data.source.data())) << held.serial << qint32(data.row) << qint32(data.col)
        << qint32(data.split);
    mime->setData(QString::fromLatin1(kDragMime), bytes);
    return mime;
}

std::optional<GridDragData> DataGrid::dragFromMime(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(kDragMime)))
        return std::nullopt;
    QDataStream in(mime->data(QString::fromLatin1(kDragMime)));
    quint64 ptr = 0;
    quint64 serial = 0;
    GridDragData d;
    qint32 r = -1, c = -1, s = 0;
    in >> ptr >> serial >> r >> c >> s;
    if (in.status() != QDataStream::Ok || serial != heldBookmark().serial)
        return std::nullopt;
    d.bookmark = heldBookmark().bookmark;
    // Only a grid of this process that still exists.
    auto* g = reinterpret_cast<const DataGrid*>(quintptr(ptr));
    if (!liveGrids().contains(g))
        return std::nullopt;
    d.source = const_cast<DataGrid*>(g);
    d.row = r;
    d.col = c;
    d.split = s;
    return d;
}

void DataGrid::startDrag(GridView* view, const QModelIndex& index)
{
    emit DragCell(view->split(), index.row(), index.column());
    auto* drag = new QDrag(view);
    drag->setMimeData(mimeFor(dragData(index.row(), index.column(), view->split())));
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

GridDrop DataGrid::dropAt(const QPoint& pos, const GridDragData& data)
{
    GridDrop d;
    d.drag = data;
    d.split = splitAt(pos);
    d.row = rowAt(pos.y());
    d.col = colContaining(pos.x());
    emit DropRow(d);
    return d;
}

} // namespace ks::ui
