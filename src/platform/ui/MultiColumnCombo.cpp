/*
 * Keeps rows of semicolon-separated cells in an item model and shows them through a table view as
 * the combo's popup. Adding a wider row raises columns_, which the look-up and width code use as
 * the column count. Width settings are stored and turned into pixels by applyWidths, and showPopup
 * then widens the columns to fit their contents. Values are found by text in valueCol_, while the
 * closed box shows the display column.
 */
#include "platform/ui/MultiColumnCombo.h"

#include "platform/sys/Error.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

namespace ks::ui {

MultiColumnCombo::MultiColumnCombo(QWidget* parent, const QString& name) : QComboBox(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    model_ = new QStandardItemModel(this);
    setModel(model_);
    list_ = new QTableView(this);
    list_->horizontalHeader()->hide();
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setShowGrid(false);
    list_->setWordWrap(false);
    list_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setView(list_);
    setMaxVisibleItems(12);
}

void MultiColumnCombo::addRow(const QString& row)
{
    const QStringList parts = row.split(QLatin1Char(';'));
    if (parts.size() > columns_) {
        columns_ = int(parts.size());
        model_->setColumnCount(columns_);
        // A display column asked for before the rows had it is shown now.
        if (modelColumn() != qBound(0, displayCol_, columns_ - 1)) {
            // With display column 2 asked for and two columns present, column 1 is shown; the
            // first three-cell row brings column 2 in. The index is saved and set again so that
            // the chosen row stays the same.
            const int keep = currentIndex();
            setModelColumn(qBound(0, displayCol_, columns_ - 1));
            setCurrentIndex(keep);
        }
    }
    // A short row is filled up with empty cells: "A; B" in three columns stores "A", "B" and "".
    QList<QStandardItem*> items;
    for (int c = 0; c < columns_; ++c)
        items << new QStandardItem(parts.value(c).trimmed());
    // Read before the append, because a combo selects the first row put into an empty list by
    // itself. Setting -1 undoes that, so nothing is chosen until someone chooses.
    const bool first = model_->rowCount() == 0;
    model_->appendRow(items);
    if (first)
        setCurrentIndex(-1);
    applyWidths();
}

void MultiColumnCombo::setRows(const QStringList& rows)
{
    clearRows();
    for (const QString& r : rows)
        addRow(r);
}

void MultiColumnCombo::clearRows()
{
    // clear() also drops the model's column count, so it is set again from columns_, which keeps
    // its value.
    model_->clear();
    model_->setColumnCount(columns_);
}

QString MultiColumnCombo::row(int index) const
{
    if (index < 0 || index >= model_->rowCount())
        return {};
    QStringList parts;
    // A row added before a wider one has no cells in the later columns: they read as empty.
    for (int c = 0; c < columns_; ++c)
        parts << (model_->item(index, c) ? model_->item(index, c)->text() : QString());
    // Not always the string passed to addRow: cells were trimmed and padded, so "A; B" in three
    // columns reads back as "A;B;".
    return parts.join(QLatin1Char(';'));
}

void MultiColumnCombo::setColWidths(const QString& widths)
{
    colWidths_ = widths;
    applyWidths();
}

void MultiColumnCombo::setListBoxWidth(int letters)
{
    listBoxWidth_ = letters;
    applyWidths();
}

void MultiColumnCombo::setDisplayCol(int col)
{
    // Stored as asked, not clamped, so that addRow can honour it once enough columns exist.
    displayCol_ = col;
    const int keep = currentIndex();
    setModelColumn(qBound(0, col, columns_ - 1));
    setCurrentIndex(keep);
}

void MultiColumnCombo::applyWidths()
{
    const int x = fontMetrics().horizontalAdvance(QLatin1Char('X'));
    const QStringList w = colWidths_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    int total = 0;
    for (int c = 0; c < columns_; ++c) {
        // With no width list each column gets 10 letters. With a list, columns past its end get 0
        // and are hidden, as are entries that are not numbers.
        const int letters = c < w.size() ? w[c].trimmed().toInt() : (w.isEmpty() ? 10 : 0);
        list_->setColumnHidden(c, letters == 0);
        if (letters > 0) {
            list_->setColumnWidth(c, letters * x + 6);
            total += letters * x + 6;
        }
    }
    // With X 8 pixels wide and widths "0;20", the second column takes 20 * 8 + 6 = 166 and the
    // list 190. A list box width of 30 letters gives 240 instead.
    const int width = listBoxWidth_ > 0 ? listBoxWidth_ * x : total + 24;
    list_->setMinimumWidth(qMax(width, this->width()));
}

void MultiColumnCombo::showPopup()
{
    // The widths in letters are a least width: a longer name ("North Carolina") is never cut off.
    // Measured at opening, so filling a long list stays cheap.
    applyWidths();
    // Starting from applyWidths at each opening discards the widening of the previous one, so the
    // list can become narrower again.
    const QFontMetrics fm = list_->fontMetrics();
    const int margin = fm.horizontalAdvance(QLatin1Char('X')) + 6;
    int total = 0;
    for (int c = 0; c < columns_; ++c) {
        if (list_->isColumnHidden(c))
            continue;
        // Columns only grow here: one set to 166 whose longest text is 200 pixels, with a margin
        // of 14, becomes 214.
        int widest = list_->columnWidth(c);
        for (int r = 0; r < model_->rowCount(); ++r)
            if (const QStandardItem* cell = model_->item(r, c))
                widest = qMax(widest, fm.horizontalAdvance(cell->text()) + margin);
        list_->setColumnWidth(c, widest);
        total += widest;
    }
    total += list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth();
    int width = qMax(list_->minimumWidth(), total);
    // The screen limit comes last, so it overrides both the contents and the minimum width.
    if (const QScreen* screen = this->screen())
        width = qMin(width, screen->availableGeometry().width());
    list_->setMinimumWidth(width);
    // The popup counts its rows' heights in the box's column: a hidden key column has none, and
    // the list would open one row high. Counted in the first shown column instead.
    const int shownCol = modelColumn();
    if (list_->isColumnHidden(shownCol)) {
        int firstShown = 0;
        // Stops at the last column even if that one is hidden too, so the index stays valid.
        while (firstShown < columns_ - 1 && list_->isColumnHidden(firstShown))
            ++firstShown;
        const int keep = currentIndex();
        // Blocks the combo's signals until the return, so listeners hear of neither the temporary
        // column switch nor its reversal.
        const QSignalBlocker quiet(this);
        setModelColumn(firstShown);
        setCurrentIndex(keep);
        QComboBox::showPopup();
        setModelColumn(shownCol);
        setCurrentIndex(keep);
        return;
    }
    QComboBox::showPopup();
}

QString MultiColumnCombo::column(int col, int row) const
{
    // A negative row means the current one; if nothing is selected either, the result is empty.
    const int r = row < 0 ? currentIndex() : row;
    if (r < 0 || r >= model_->rowCount() || col < 0 || col >= columns_)
        return {};
    const QStandardItem* cell = model_->item(r, col);
    return cell ? cell->text() : QString();
}

int MultiColumnCombo::findValue(const QString& code) const
{
    // Stored cells are trimmed, so the code is too: " nc " finds "NC". With duplicates the first
    // row wins.
    const QString want = code.trimmed();
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->item(r, valueCol_) && model_->item(r, valueCol_)->text().compare(want, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

void MultiColumnCombo::setValueText(const QString& code)
{
    const int r = findValue(code);
    // Thrown before the index is touched, so a failed call keeps the old selection.
    if (r < 0)
        throw Error(errInvalidPropertyValue, QStringLiteral("Invalid property value"));
    setCurrentIndex(r);
}

bool MultiColumnCombo::trySetValueText(const QString& code)
{
    // The same look-up as setValueText, for callers that expect unknown codes: the selection stays
    // and false is returned.
    const int r = findValue(code);
    if (r < 0)
        return false;
    setCurrentIndex(r);
    return true;
}

} // namespace ks::ui
