#pragma once
// A list with a check box on every row, in one or more columns (the several-meets chooser,
// the multiple-standards choice, the purge list).
#include <QTreeWidget>

namespace ks::ui {

class CheckList : public QTreeWidget {
    Q_OBJECT
public:
    explicit CheckList(QWidget* parent = nullptr, const QString& name = QString(), int columns = 1);
    // Adds a row; columns of TEXT are separated by ";". Returns its index.
    int addItem(const QString& text, const QVariant& data = QVariant(), bool checked = false);
    void clearItems() { clear(); }
    int itemCount() const { return topLevelItemCount(); }
    bool isChecked(int index) const;
    void setChecked(int index, bool on);
    void setAllChecked(bool on);
    QVariant itemData(int index) const;
    QString itemText(int index, int column = 0) const;
    QList<int> checkedIndexes() const;
    QList<QVariant> checkedData() const;

signals:
    void ItemCheck(int index);
};

} // namespace ks::ui
