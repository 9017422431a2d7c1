/*
 * Keeps each row as a top-level tree item, so a row's index is its position in the tree, with the
 * check state and the caller's data both in column 0. The index methods look the item up on each
 * call, and the checked lists are read from the items, with no second record to keep in step.
 */
#include "platform/ui/CheckList.h"

#include <QHeaderView>

namespace ks::ui {

CheckList::CheckList(QWidget* parent, const QString& name, int columns) : QTreeWidget(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setColumnCount(qMax(1, columns));
    // A columns value of 0 or less still gives one column, and a single column shows no header.
    setHeaderHidden(columns <= 1);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    // The check box sits in column 0, so changes to other columns are not passed on as ItemCheck.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int col) {
        if (col == 0)
            emit ItemCheck(indexOfTopLevelItem(it));
    });
}

int CheckList::addItem(const QString& text, const QVariant& data, bool checked)
{
    auto* it = new QTreeWidgetItem(this);
    const QStringList parts = text.split(QLatin1Char(';'));
    // With two columns, "A;B;C" shows A and B and drops C, while "A" leaves the second column
    // empty.
    for (int c = 0; c < columnCount(); ++c)
        it->setText(c, parts.value(c));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    it->setData(0, Qt::UserRole, data);
    return indexOfTopLevelItem(it);
}

bool CheckList::isChecked(int index) const
{
    const QTreeWidgetItem* it = topLevelItem(index);
    return it && it->checkState(0) == Qt::Checked;
}

void CheckList::setChecked(int index, bool on)
{
    // An index outside the list finds no item and changes nothing.
    if (QTreeWidgetItem* it = topLevelItem(index))
        it->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

void CheckList::setAllChecked(bool on)
{
    for (int i = 0; i < itemCount(); ++i)
        setChecked(i, on);
}

QVariant CheckList::itemData(int index) const
{
    const QTreeWidgetItem* it = topLevelItem(index);
    return it ? it->data(0, Qt::UserRole) : QVariant();
}

QString CheckList::itemText(int index, int column) const
{
    const QTreeWidgetItem* it = topLevelItem(index);
    return it ? it->text(column) : QString();
}

QList<int> CheckList::checkedIndexes() const
{
    QList<int> out;
    for (int i = 0; i < itemCount(); ++i)
        if (isChecked(i))
            out << i;
    return out;
}

QList<QVariant> CheckList::checkedData() const
{
    QList<QVariant> out;
    for (int i : checkedIndexes())
        out << itemData(i);
    return out;
}

} // namespace ks::ui
