/*
 * Paints and edits the cells of a DataGrid: the grid gives the column settings and the current
 * row, and the index gives the value. Editing runs createEditor, setEditorData, then setModelData,
 * which hands the result to the model's setData. Check cells never open an editor; a mouse release
 * in them toggles the value through the grid. Cell buttons are drawn and answer clicks on the
 * grid's current row only, and painting and hit testing share buttonRect so that the two agree.
 */
#include "platform/ui/GridDelegate.h"

#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/KeyPress.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace ks::ui {

QPixmap CheckPicture(const QString& name)
{
    QPixmap pm;
    const QString key = QStringLiteral("ks-grid-check:") + name;
    if (QPixmapCache::find(key, &pm))
        return pm;
    const QString path = sys::ProgramFile(name);
    // Only a picture that loaded goes into the cache. A missing or unreadable file gives a null
    // pixmap and is looked for again on the next call; paint then draws a plain check box.
    if (QFileInfo(path).isFile() && pm.load(path))
        QPixmapCache::insert(key, pm);
    return pm;
}

// Builds a regular expression with one optional item per mask character, so half-typed text stays
// acceptable while the person is still typing. "##-A" becomes two optional digits, an optional
// hyphen and an optional letter or digit, which admits "1", "12-" and "12-B". The result carries
// no anchors; makeEditor adds them.
QString QtInputMask(const QString& editMask)
{
    QString re;
    for (const QChar c : editMask) {
        switch (c.unicode()) {
        // clang-format off
        case '#': case '9': case '0': re += QStringLiteral("[0-9]?"); break;
        case 'A': case 'a': re += QStringLiteral("[A-Za-z0-9]?"); break;
        case '?': re += QStringLiteral("[A-Za-z]?"); break;
        case '&': case 'C': re += QStringLiteral(".?"); break;
        // clang-format on
        default: re += QRegularExpression::escape(QString(c)) + QLatin1Char('?'); break;
        }
    }
    return re;
}

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid)
{}

QRect GridDelegate::buttonRect(const QRect& cell)
{
    // The button is as wide as the cell is high, up to 18 pixels. QRect::right() is left + width -
    // 1, hence the + 1 below: a cell from x 100, 80 wide and 20 high, has right() 179, and its
    // button covers 162 to 179.
    const int w = qMin(cell.height(), 18);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn& c = grid_->column(index.column());
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // The grid's styles win over the selection colour only for the highlight row, drawn as its style says.
    const bool styled = index.data(Qt::BackgroundRole).isValid();
    if (styled && grid_->highlightRow() && index.row() == grid_->row()) {
        opt.state &= ~QStyle::State_Selected;
    }
    if (c.valueItems.presentation == ValuePresentation::CheckBox) {
        // The style still draws the background, selection and focus of a check cell; with the text
        // cleared, nothing lies under the picture drawn on top afterwards.
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        // The raw value picks the picture, since the display text of a check cell is empty. A
        // value outside the list gives -1 and ends as an unchecked drawn box.
        const int i = c.valueItems.find(index.data(RawValueRole));
        const QString pic = i >= 0 ? c.valueItems.items[i].picture : QString();
        const QPixmap pm = pic.isEmpty() ? QPixmap() : CheckPicture(pic);
        if (!pm.isNull()) {
            const QRect r = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, pm.size(), option.rect);
            p->drawPixmap(r, pm);
        } else {
            // No bitmaps beside the program: a drawn check box in their place.
            QStyleOptionButton cb;
            cb.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(13, 13), option.rect);
            const bool on = i >= 0 && c.valueItems.items[i].value.toBool();
            cb.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &cb, p, opt.widget);
        }
        return;
    }
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
    // This row test must match the one in editorEvent, or a button could be seen that does not
    // answer, or answer without being seen.
    const bool current = index.row() == grid_->row();
    if ((c.button || c.dropDown) && current) {
        QStyleOptionButton b;
        b.rect = buttonRect(option.rect);
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButtonBevel, &b, p, opt.widget);
        if (c.dropDown) {
            QStyleOption a;
            a.rect = b.rect.adjusted(4, 5, -4, -5);
            a.state = QStyle::State_Enabled;
            a.palette = opt.palette;
            style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &a, p, opt.widget);
        } else {
            p->drawText(b.rect, Qt::AlignCenter, QStringLiteral("..."));
        }
    }
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* e = makeEditor(parent, option, index);
    if (e) {
        // Typing in the editor raises the grid's KeyPress, except for the key that opened it,
        // which the pane has already reported.
        auto* hook = new KeyPressHook(e);
        const DataGrid* grid = grid_;
        hook->skip = [grid](const QKeyEvent* k) { return k == grid->viewKey_; };
        connect(hook, &KeyPressHook::KeyPress, grid_, &DataGrid::KeyPress);
    }
    // The view keeps a pointer to its open editor. A check column gives a null editor here, which
    // clears that pointer too.
    if (auto* view = dynamic_cast<GridView*>(const_cast<QWidget*>(option.widget)))
        view->editor_ = e;
    return e;
}

bool GridDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Claimed here, the key reaches the editor as a key press and cancels the edit there.
            event->accept();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

QWidget* GridDelegate::makeEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridColumn& c = grid_->column(index.column());
    if (c.valueItems.presentation == ValuePresentation::CheckBox)
        return nullptr;
    // A combo column without value items falls through to the line edit, as an empty list would
    // leave nothing to choose.
    if (c.valueItems.presentation == ValuePresentation::ComboBox && !c.valueItems.isEmpty()) {
        auto* cb = new QComboBox(parent);
        // Items go in unfiltered and in list order, because setEditorData and setModelData use the
        // combo's index directly as an index into valueItems.
        for (const ValueItem& it : c.valueItems.items)
            cb->addItem(it.display.isEmpty() ? it.value.toString() : it.display, it.value);
        return cb;
    }
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    if (c.maxLength > 0)
        e->setMaxLength(c.maxLength);
    // The validator belongs to the editor and goes with it. It limits what can be typed, while
    // text put in by setText is not checked.
    if (!c.editMask.isEmpty())
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^") + QtInputMask(c.editMask) + QStringLiteral("$")), e));
    e->setAlignment(c.alignment);
    return e;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const GridColumn& c = grid_->column(index.column());
    const QVariant v = index.data(RawValueRole);
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        // A value that is not in the list gives -1, so the combo opens with nothing chosen;
        // setModelData then leaves the cell alone unless the person picks an item.
        cb->setCurrentIndex(c.valueItems.find(v));
        return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        // The text as shown for formatted values the person types again (dates, currency), else the value.
        e->setText(c.numberFormat.isEmpty() ? v.toString() : index.data(Qt::DisplayRole).toString());
        // The whole text selected on entry, so typing replaces it; again once a click has placed the
        // cursor, unless the key that opened the editor (or any typed since) already changed it.
        QTimer::singleShot(0, e, [e] {
            if (!e->isModified())
                e->selectAll();
        });
        e->selectAll();
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const GridColumn& c = grid_->column(index.column());
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        const int i = cb->currentIndex();
        if (i >= 0)
            model->setData(index, c.valueItems.items[i].value, Qt::EditRole);
        return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        const QVariant old = index.data(RawValueRole);
        // Must be worked out exactly as in setEditorData, or an untouched editor would look
        // changed. With the format "Fixed", 1.239 is shown as "1.24"; without this test, merely
        // leaving the cell would store 1.24.
        const QString shown = c.numberFormat.isEmpty() ? old.toString() : index.data(Qt::DisplayRole).toString();
        if (e->text() == shown)
            return; // unchanged: nothing to update
        QVariant v = e->text();
        // A typed display text is turned back into the value it stands for. Text that matches no
        // item is passed on as typed.
        if (!c.valueItems.isEmpty() && c.valueItems.translate) {
            const int i = c.valueItems.findDisplay(e->text());
            if (i >= 0)
                v = c.valueItems.items[i].value;
        }
        model->setData(index, v, Qt::EditRole);
    }
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        const GridColumn& c = grid_->column(index.column());
        // A press on the button is consumed here and goes no further. A press elsewhere in the
        // cell, or in another row, takes the base class's normal path.
        if ((c.button || c.dropDown) && index.row() == grid_->row()
            && buttonRect(option.rect).contains(me->position().toPoint())) {
            if (c.dropDown)
                grid_->openDropDown(index.column());
            else
                emit grid_->ButtonClick(index.column());
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const GridColumn& c = grid_->column(index.column());
        // The whole cell counts as the check box, not just the picture in its middle. The toggle
        // waits for the release, and the release must still lie inside the cell.
        if (me->button() == Qt::LeftButton && c.valueItems.presentation == ValuePresentation::CheckBox
            && option.rect.contains(me->position().toPoint())) {
            grid_->toggleCell(index.row(), index.column());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace ks::ui
