// One pane of the data grid and its heading: the pane hands its mouse, key, scroll and drop
// events to the grid.
#include "platform/ui/GridView.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GridDrag.h"
#include "platform/ui/KeyPress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace ks::ui {

// --- heading ---------------------------------------------------------------------------------

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The text is drawn here instead of by the style so that a caption can wrap and the model's
    // colours and font apply. The model may leave any of these roles unanswered, and each then has
    // a fallback.
    if (!rect.isValid() || !model())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    // With no text in the option the style paints just the section's frame and background;
    // otherwise the caption would appear twice.
    opt.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    const QVariant back = model()->headerData(logicalIndex, Qt::Horizontal, Qt::BackgroundRole);
    // Inset by one pixel so the fill leaves the section's border visible.
    if (back.canConvert<QBrush>())
        painter->fillRect(rect.adjusted(1, 1, -1, -1), back.value<QBrush>());
    painter->save();
    const QVariant font = model()->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole);
    if (font.canConvert<QFont>())
        painter->setFont(font.value<QFont>());
    const QVariant fore = model()->headerData(logicalIndex, Qt::Horizontal, Qt::ForegroundRole);
    painter->setPen(fore.canConvert<QBrush>() ? fore.value<QBrush>().color() : palette().color(QPalette::ButtonText));
    const QVariant align = model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole);
    const int flags = (align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextWordWrap;
    painter->drawText(rect.adjusted(3, 1, -3, -1), flags,
                      model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString());
    painter->restore();
}

// --- pane --------------------------------------------------------------------------------------

GridView::GridView(DataGrid* grid, int split) : QTableView(grid), grid_(grid), split_(split)
{
    // Must come before the settings below: it replaces the default header, and whatever had been
    // set on that one would be lost. A header made by hand is also not clickable until told so.
    setHorizontalHeader(new GridHeader(this));
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setMinimumSectionSize(2);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(255));
    verticalHeader()->setMinimumSectionSize(2);
    verticalHeader()->setFixedWidth(14);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The view's own dragging stays off because mouseMoveEvent starts the grid's row drag.
    setDragEnabled(false);
    // Light grey row dividers.
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #c8c8c8; }"));
}

void GridView::mousePressEvent(QMouseEvent* e)
{
    grid_->hideRowPopup();
    // Mouse events arrive in the viewport's coordinates; the program's handlers work in the grid's.
    const QPoint gp = viewport()->mapTo(grid_, e->position().toPoint());
    // Raised before the base class handles the press, so a handler still sees the previous current
    // cell. The pressed index is looked up afterwards and reflects anything the handler scrolled
    // or changed.
    emit grid_->MouseDown(e->button(), e->modifiers(), gp.x(), gp.y());
    pressPos_ = e->position().toPoint();
    pressIndex_ = indexAt(pressPos_);
    QTableView::mousePressEvent(e);
}

void GridView::mouseMoveEvent(QMouseEvent* e)
{
    // A drag needs a valid pressed cell and a move of at least the platform's drag distance,
    // counted as |dx| + |dy|; smaller moves stay ordinary mouse moves.
    if (grid_->dragRows_ && (e->buttons() & Qt::LeftButton) && pressIndex_.isValid()
        && (e->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        const QModelIndex idx = pressIndex_;
        // Cleared before the drag starts, so later moves of the same press cannot start a second
        // one.
        pressIndex_ = QModelIndex();
        grid_->startDrag(this, idx);
        return;
    }
    QTableView::mouseMoveEvent(e);
}

void GridView::mouseReleaseEvent(QMouseEvent* e)
{
    // The row under the release counts, not the one pressed: pressing on row 3 and letting go on
    // row 5 chooses row 5. A release outside the rows chooses nothing.
    const QModelIndex idx = indexAt(e->position().toPoint());
    QTableView::mouseReleaseEvent(e);
    if (grid_->inDropDown_ && idx.isValid() && e->button() == Qt::LeftButton)
        grid_->chooseRow(idx.row());
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    emit grid_->DblClick();
    // A cell that cannot be edited activates its row instead. Check box cells are left to the base
    // class even when read-only, and so is a double click on empty space.
    if (idx.isValid() && !(idx.flags() & Qt::ItemIsEditable)
        && grid_->column(idx.column()).valueItems.presentation != ValuePresentation::CheckBox) {
        emit grid_->RowActivated(idx.row());
        return;
    }
    QTableView::mouseDoubleClickEvent(e);
}

void GridView::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    emit grid_->KeyDown(key, e->modifiers());
    // A key that is 0 once KeyDown has been raised is used up: KeyPress is not raised and neither
    // the view nor its parents see it.
    if (key == 0) {
        e->accept();
        return;
    }
    const KeyPressOutcome typed = RunKeyPress(*e, [this](int& a) { emit grid_->KeyPress(a); });
    // Handling a key can lead to another key event before this one ends, so the previous pointer
    // is kept and put back. It must not stay on the replacement, which is a local of its block.
    const QKeyEvent* outer = grid_->viewKey_;
    if (!typed.changed) {
        grid_->viewKey_ = e;
        handleKey(e, key);
    } else if (typed.text.isEmpty()) {
        // The KeyPress handlers left no text, so the key is swallowed.
        e->accept();
    } else {
        QKeyEvent replacement = ReplacementKey(*e, typed.text);
        grid_->viewKey_ = &replacement;
        handleKey(&replacement, replacement.key());
        // Qt decides from the original event whether the parent gets the key, so the replacement's
        // answer is copied back to it.
        e->setAccepted(replacement.isAccepted());
    }
    grid_->viewKey_ = outer;
}

void GridView::handleKey(QKeyEvent* e, int key)
{
    const QModelIndex cur = currentIndex();
    // These shortcuts apply only while no editor is open; in an open editor, Space and Enter must
    // not toggle a cell or activate a row.
    if (state() != EditingState && cur.isValid()) {
        const GridColumn& c = grid_->column(cur.column());
        if (key == Qt::Key_Space && c.valueItems.presentation == ValuePresentation::CheckBox) {
            grid_->toggleCell(cur.row(), cur.column());
            e->accept();
            return;
        }
        if (c.dropDown && (key == Qt::Key_F4 || (key == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)))) {
            grid_->openDropDown(cur.column());
            e->accept();
            return;
        }
        // Tested before the move-down rule, so Enter on a read-only cell activates the row even in
        // a grid where Enter moves down.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(cur.flags() & Qt::ItemIsEditable)) {
            emit grid_->RowActivated(cur.row());
            e->accept();
            return;
        }
    }
    if (grid_->enterMovesDown_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) && cur.isValid()) {
        // The commit comes before the move, while the current index is still the edited cell.
        if (state() == EditingState)
            commitData(indexWidget(cur) ? indexWidget(cur) : focusWidget());
        // On the last row the key is still accepted but the cell stays, so Tab does not leave the
        // grid from there.
        if (cur.row() + 1 < model()->rowCount())
            setCurrentIndex(model()->index(cur.row() + 1, cur.column()));
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Passes through when there is no cell or an editor is already open, so beginEdit() is not
    // asked again in the middle of an edit.
    if (!index.isValid() || state() == EditingState)
        return QTableView::edit(index, trigger, event);
    // Repeats the view's own conditions for opening an editor, because the view also calls edit()
    // for plain mouse events with no trigger. Without this test beginEdit() would run on clicks
    // that open nothing.
    const bool opens = (index.flags() & Qt::ItemIsEditable)
                       && grid_->column(index.column()).valueItems.presentation != ValuePresentation::CheckBox
                       && (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (!opens)
        return QTableView::edit(index, trigger, event);
    // A refusal is passed on as NoEditTriggers: the delegate still receives the event but no
    // editor opens.
    if (!grid_->beginEdit(index.column()))
        return QTableView::edit(index, NoEditTriggers, event);
    // A click on a cell of the current row opens its editor at once: the view would wait for a
    // possible double click, and every key typed meanwhile would be lost.
    if (trigger == SelectedClicked)
        return QTableView::edit(index, AllEditTriggers, nullptr);
    return QTableView::edit(index, trigger, event);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    QModelIndex idx = QTableView::moveCursor(action, modifiers);
    if (!idx.isValid())
        return idx;
    // The base class may land on a column that does not take the focus, so the move goes on from
    // there in the direction travelled. Moves up and down pass 1 as well.
    const int dir = (action == MoveLeft || action == MovePrevious || action == MoveHome) ? -1 : 1;
    const int col = grid_->nearestFocusColumn(idx.column(), dir);
    // With no column to go to, the cursor stays where it is.
    if (col < 0)
        return currentIndex();
    return model()->index(idx.row(), col);
}

void GridView::scrollContentsBy(int dx, int dy)
{
    // Scrolls first, so that Scroll handlers read the new position.
    QTableView::scrollContentsBy(dx, dy);
    grid_->hideRowPopup();
    emit grid_->Scroll();
}

void GridView::dragEnterEvent(QDragEnterEvent* e)
{
    // The constructor lets every pane accept drops; whether one is really taken depends on the
    // grid's own setting and on the grid's drag format being present.
    if (grid_->acceptDrops() && e->mimeData()->hasFormat(QString::fromLatin1(kDragMime)))
        e->acceptProposedAction();
    else
        e->ignore();
}

void GridView::dragMoveEvent(QDragMoveEvent* e)
{
    // Answered here again because the base class would judge each move by the model's drop rules
    // instead.
    if (grid_->acceptDrops() && e->mimeData()->hasFormat(QString::fromLatin1(kDragMime)))
        e->acceptProposedAction();
    else
        e->ignore();
}

void GridView::dropEvent(QDropEvent* e)
{
    // Data that cannot be read back from the mime data is refused, even though its format was
    // accepted on entry.
    const auto data = DataGrid::dragFromMime(e->mimeData());
    if (!data || !grid_->acceptDrops()) {
        e->ignore();
        return;
    }
    // The position is turned from viewport to grid coordinates, the same ones the MouseDown
    // handlers get.
    grid_->dropAt(viewport()->mapTo(grid_, e->position().toPoint()), *data);
    e->acceptProposedAction();
}

} // namespace ks::ui
