#pragma once
// One pane of the data grid: a table view that hands its mouse, key, scroll and drop events to
// the grid, and a heading that paints each section's own colour and font.
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace ks::ui {

class DataGrid;

class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class GridView : public QTableView {
public:
    GridView(DataGrid* grid, int split);
    int split() const { return split_; }
    using QTableView::edit;
    bool isEditing() const { return state() == EditingState; }
    int offsetX() const { return horizontalOffset(); }
    void relayout() { updateGeometries(); }
    // Commits and closes an open editor.
    void finishEdit()
    {
        if (state() != EditingState)
            return;
        if (QWidget* e = editor_.data()) {
            commitData(e);
            closeEditor(e, QAbstractItemDelegate::NoHint);
        }
    }
    QPointer<QWidget> editor_; // the open editor, set by the delegate
    // The view's own protected look-ups, for the grid.
    QModelIndex moveFrom(CursorAction action, Qt::KeyboardModifiers modifiers) { return moveCursor(action, modifiers); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void handleKey(QKeyEvent* e, int key);

    DataGrid* grid_;
    int split_;
    QPoint pressPos_;
    QPersistentModelIndex pressIndex_;
};

} // namespace ks::ui
