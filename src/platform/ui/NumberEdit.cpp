/*
 * Keeps an amount apart from the way it is written: the currency box holds it in value_, in whole
 * cents, and rewrites its text from value_ whenever the focus comes or goes. Typing updates value_
 * at once and leaves the text alone until the focus is lost.
 */
#include "platform/ui/NumberEdit.h"

#include <QLocale>
#include <cmath>

namespace ks::ui {

NumberEdit::NumberEdit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
}

void NumberEdit::setValue(double v, int decimals)
{
    // Negative decimals means up to 15 significant digits without padding: 12.5 gives "12.5", but
    // "12.50" with decimals 2.
    setText(decimals < 0 ? QString::number(v, 'g', 15) : QString::number(v, 'f', decimals));
}

CurrencyEdit::CurrencyEdit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    // textEdited comes from typing only, not from setText, so rewriting the box never gets back in
    // here.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        value_ = std::round(parseAmount(t) * 100.0) / 100.0;
        emit ValueChanged(value_);
    });
    showFormatted();
}

double CurrencyEdit::parseAmount(const QString& text)
{
    const QLocale loc;
    QString t = text.trimmed();
    t.remove(loc.currencySymbol());
    t.remove(loc.groupSeparator());
    t = t.trimmed();
    bool ok = false;
    double v = loc.toDouble(t, &ok);
    if (!ok)
        v = db::Val(QString(t).replace(loc.decimalPoint(), QStringLiteral(".")));
    if (text.contains(QLatin1Char('(')) && v > 0)
        v = -v;
    return v;
}

double CurrencyEdit::value() const
{
    return value_;
}

void CurrencyEdit::setValue(double v)
{
    value_ = std::round(v * 100.0) / 100.0;
    if (hasFocus())
        setText(QLocale().toString(value_, 'f', 2));
    else
        showFormatted();
    emit ValueChanged(value_);
}

void CurrencyEdit::showFormatted()
{
    setText(QLocale().toCurrencyString(value_));
}

void CurrencyEdit::focusInEvent(QFocusEvent* e)
{
    setText(QLocale().toString(value_, 'f', 2));
    QLineEdit::focusInEvent(e);
    selectAll();
}

void CurrencyEdit::focusOutEvent(QFocusEvent* e)
{
    // Parsed before showFormatted replaces the text it reads.
    value_ = std::round(parseAmount(text()) * 100.0) / 100.0;
    showFormatted();
    QLineEdit::focusOutEvent(e);
}

} // namespace ks::ui
