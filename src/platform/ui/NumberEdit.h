#pragma once
// Number and currency boxes.
#include "platform/db/NumberRules.h"

#include <QLineEdit>

namespace ks::ui {

class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr, const QString& name = QString());
    // The number the text begins with, as Val reads it ("12.5 m" 12.5); 0 when it begins with none.
    double value() const { return db::Val(text()); }
    void setValue(double v, int decimals = -1);
};

// Shows the system's currency format; while it has the focus the plain amount is edited.
class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr, const QString& name = QString());
    // Rounded to cents.
    double value() const;
    void setValue(double v);
    // The amount typed or shown, whichever the box holds now.
    static double parseAmount(const QString& text);

signals:
    void ValueChanged(double value);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showFormatted();
    double value_ = 0;
};

} // namespace ks::ui
