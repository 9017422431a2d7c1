#pragma once
// Control arrays (controls reached by index, like "cmdRpt(2)") and option-button arrays whose click
// handler gets the index, whether a person clicks or the program selects.
#include <QAbstractButton>
#include <QMap>
#include <QPointer>
#include <QToolButton>

class QRadioButton;

namespace ks::ui {

template <class T>
class ControlArray {
public:
    void add(int index, T* control) { items_[index] = control; }
    T* operator()(int index) const { return items_.value(index).data(); }
    T* at(int index) const { return items_.value(index).data(); }
    bool contains(int index) const { return items_.contains(index) && items_.value(index); }
    QList<int> indexes() const { return items_.keys(); }
    int lowerBound() const { return items_.isEmpty() ? 0 : items_.firstKey(); }
    int upperBound() const { return items_.isEmpty() ? -1 : items_.lastKey(); }
    int count() const { return int(items_.size()); }

private:
    QMap<int, QPointer<T>> items_;
};

class OptionArray : public QObject {
    Q_OBJECT
public:
    explicit OptionArray(QObject* parent = nullptr, const QString& name = QString());
    // Adds BUTTON as element INDEX (indexes carry meaning: event codes, distances); names it "name(index)".
    void add(int index, QAbstractButton* button);
    QAbstractButton* operator()(int index) const { return buttons_(index); }
    // Selects option INDEX from code: its click handler runs exactly as for a person's click.
    void select(int index);
    // The selected index, -1 when none.
    int value() const;
    const ControlArray<QAbstractButton>& buttons() const { return buttons_; }

signals:
    void Click(int index);

private:
    ControlArray<QAbstractButton> buttons_;
};

// The round ribbon toggle (Finals / Prelims / ...): a checkable button.
class RibbonToggle : public QToolButton {
    Q_OBJECT
public:
    explicit RibbonToggle(const QString& text, QWidget* parent = nullptr, const QString& name = QString());
};

} // namespace ks::ui
