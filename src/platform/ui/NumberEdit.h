#pragma once
// Number and currency boxes.
#include <QLineEdit>

namespace ks::ui {

// The number a text begins with ("12.5 m" -> 12.5, "abc" -> 0), the way old-style Val reads it:
// leading blanks skipped, a sign, digits with one decimal point (always "."), an exponent.
double LeadingNumber(const QString& text);

class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr, const QString& name = QString());
    // Text that does not begin with a number reads 0.
    double value() const { return LeadingNumber(text()); }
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
