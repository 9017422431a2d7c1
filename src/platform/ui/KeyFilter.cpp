/*
 * Adds typing rules and focus behaviour to existing edit boxes without subclassing them. Typing
 * rules are validators, and a box holds one at a time, so InstallKeyFilter and SetEditMask replace
 * each other's. Focus behaviour uses event filters that return false, so the box still handles the
 * event itself. These helper objects are children of the box and go away with it.
 */
#include "platform/ui/KeyFilter.h"

#include "platform/ui/GridDelegate.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace ks::ui {

namespace {
class FilterValidator : public QValidator {
public:
    FilterValidator(KeyFilters f, QObject* parent) : QValidator(parent), f_(f) {}
    State validate(QString& input, int&) const override
    {
        // Upper-casing comes before the tests and is written back to the box, so a typed "m"
        // becomes "M" and passes the Sex rule.
        if (f_ & (KeyFilter::Upper | KeyFilter::Sex | KeyFilter::LettersAtoL))
            input = input.toUpper();
        // With several flags set, a character must satisfy each of them. Empty text skips the loop
        // and is acceptable, so a box can be cleared.
        for (const QChar c : input) {
            if ((f_ & KeyFilter::Digits) && !c.isDigit())
                return Invalid;
            if ((f_ & KeyFilter::Sex) && c != QLatin1Char('M') && c != QLatin1Char('F'))
                return Invalid;
            if ((f_ & KeyFilter::LettersAtoL) && (c < QLatin1Char('A') || c > QLatin1Char('L')))
                return Invalid;
        }
        return Acceptable;
    }

private:
    KeyFilters f_;
};

// Hands the watched object's events to a function, whose result decides whether the event stops
// here (true) or goes on (false).
class FocusHook : public QObject {
public:
    FocusHook(QObject* parent, std::function<bool(QEvent*)> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};
} // namespace

void InstallKeyFilter(QLineEdit* edit, KeyFilters filters, int maxLength)
{
    if (!edit)
        return;
    // Zero or less leaves the box's present limit as it is.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (filters & (KeyFilter::Upper | KeyFilter::Digits | KeyFilter::Sex | KeyFilter::LettersAtoL))
        edit->setValidator(new FilterValidator(filters, edit));
    if (filters & KeyFilter::SelectOnFocus) {
        QPointer<QLineEdit> e(edit);
        edit->installEventFilter(new FocusHook(edit, [e](QEvent* ev) {
            if (ev->type() == QEvent::FocusIn && e)
                QTimer::singleShot(0, e, [e] {
                    if (e)
                        e->selectAll();
                }); // after the click has placed the cursor
            return false;
        }));
    }
}

void MakePasswordBox(QLineEdit* edit, int maxLength)
{
    if (!edit)
        return;
    edit->setEchoMode(QLineEdit::Password);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
}

void SetEditMask(QLineEdit* edit, const QString& mask)
{
    if (!edit)
        return;
    // An empty mask removes the validator. Otherwise the converted mask is a regular expression,
    // and text that matches only its beginning counts as intermediate, so a value can be typed one
    // character at a time.
    edit->setValidator(mask.isEmpty()
                           ? nullptr
                           : new QRegularExpressionValidator(
                               QRegularExpression(QStringLiteral("^") + QtInputMask(mask) + QStringLiteral("$")), edit));
}

void ValidateOnLeave(QWidget* edit, QList<QWidget*> skip, std::function<void()> check)
{
    if (!edit)
        return;
    // Guarded pointers, because a skipped widget may be destroyed while the box lives on.
    QList<QPointer<QWidget>> skips;
    for (QWidget* w : skip)
        skips << QPointer<QWidget>(w);
    edit->installEventFilter(new FocusHook(edit, [skips, check = std::move(check)](QEvent* ev) {
        if (ev->type() != QEvent::FocusOut)
            return false;
        // By now the focus has moved: the widget that has it says where the person went.
        QWidget* to = QApplication::focusWidget();
        // The ancestor test covers focus landing on a child of a skipped widget. When no widget
        // has the focus, nothing matches and the check runs.
        for (const QPointer<QWidget>& s : skips)
            if (s && to && (to == s || s->isAncestorOf(to)))
                return false;
        check();
        return false;
    }));
}

} // namespace ks::ui
