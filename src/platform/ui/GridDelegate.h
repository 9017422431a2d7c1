#pragma once
// Draws and edits the grid's cells: check pictures, cell buttons, value lists, masks and limits.
#include <QStyledItemDelegate>

namespace ks::ui {

class DataGrid;

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Esc in an open cell editor gives the cell back its value; the window's own Esc (close) waits
    // for the next press.
    bool eventFilter(QObject* editor, QEvent* event) override;

    // The button area at the right of a cell with a button or a drop-down.
    static QRect buttonRect(const QRect& cell);

private:
    QWidget* makeEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    DataGrid* grid_;
};

// The picture of a check cell from the program folder (whatever the case of its name); null when missing.
QPixmap CheckPicture(const QString& name);

// "###" (digits) style masks as an input mask for a line edit.
QString QtInputMask(const QString& editMask);

} // namespace ks::ui
