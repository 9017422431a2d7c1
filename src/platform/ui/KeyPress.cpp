/*
 * Offers typed characters to a handler before the widget sees them. The hook filters key presses,
 * RunKeyPress collects the handler's answers, and the hook then either lets the original event
 * through or swallows it and sends a ReplacementKey event. RunKeyPress and ReplacementKey keep no
 * state, so they also work without a hook.
 */
#include "platform/ui/KeyPress.h"

#include <QCoreApplication>
#include <QWidget>

namespace ks::ui {

QString TypedText(const QKeyEvent& e)
{
    // These keys are decided by key code, not text, so Shift+Tab still gives 9.
    switch (e.key()) {
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9));
    case Qt::Key_Return:
    case Qt::Key_Enter: return QString(QChar(13));
    case Qt::Key_Escape: return QString(QChar(27));
    default: break;
    }
    const QString t = e.text();
    // Delete and the like come with a control character of their own that types nothing.
    if (t.size() == 1 && t[0].unicode() == 127)
        return QString();
    return t;
}

KeyPressOutcome RunKeyPress(const QKeyEvent& e, const std::function<void(int&)>& raise)
{
    KeyPressOutcome out;
    const QString typed = TypedText(e);
    if (typed.isEmpty())
        return out;
    out.typed = true;
    // If "a" (97) is changed to 65, the text becomes "A"; if it is set to 0, the text stays empty
    // and changed is true. Codes are UTF-16 units, so a character outside the basic plane raises
    // twice.
    for (const QChar c : typed) {
        int ascii = c.unicode();
        raise(ascii);
        if (ascii != c.unicode())
            out.changed = true;
        if (ascii > 0 && ascii <= 0xFFFF)
            out.text += QChar(char16_t(ascii));
    }
    return out;
}

namespace {
// "a" gives 65, which is Qt::Key_A. Longer text has no single key, and neither does "ÿ", whose
// capital lies above 0xFF.
int keyFor(const QString& text)
{
    if (text.size() != 1)
        return Qt::Key_unknown;
    const char16_t c = text[0].unicode();
    switch (c) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: break;
    }
    if (c < 32)
        return Qt::Key_unknown;
    // Printable Latin-1 keys carry the upper-case character as their code.
    const QChar up = text[0].toUpper();
    return up.unicode() <= 0xFF ? int(up.unicode()) : Qt::Key_unknown;
}
} // namespace

QKeyEvent ReplacementKey(const QKeyEvent& e, const QString& text)
{
    return QKeyEvent(QEvent::KeyPress, keyFor(text), e.modifiers(), text, e.isAutoRepeat());
}

KeyPressHook::KeyPressHook(QWidget* widget) : QObject(widget)
{
    // A compound control (the date combo) takes its keys in the part it hands the focus to.
    QWidget* target = widget;
    // Followed once, at construction: a focus proxy set later is not watched.
    while (target->focusProxy())
        target = target->focusProxy();
    target->installEventFilter(this);
}

bool KeyPressHook::eventFilter(QObject* watched, QEvent* event)
{
    // sendEvent below passes through this filter again; the flag stops the handler from being
    // asked about its own replacement.
    if (replaying_ || event->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (skip && skip(k))
        return false;
    const KeyPressOutcome r = RunKeyPress(*k, [this](int& a) { emit KeyPress(a); });
    if (!r.changed)
        return false;
    // Empty text means that the handler cancelled everything, so nothing is sent, yet the original
    // is still swallowed.
    if (!r.text.isEmpty()) {
        QKeyEvent replacement = ReplacementKey(*k, r.text);
        replaying_ = true;
        QCoreApplication::sendEvent(watched, &replacement);
        replaying_ = false;
    }
    return true; // the original character never reaches the control
}

KeyPressHook* OnKeyPress(QWidget* widget, std::function<void(int&)> handler)
{
    auto* hook = new KeyPressHook(widget);
    // The handler's change to the int must be back before RunKeyPress reads it, which relies on
    // the signal being delivered directly.
    QObject::connect(hook, &KeyPressHook::KeyPress, hook, [h = std::move(handler)](int& a) { h(a); });
    return hook;
}

} // namespace ks::ui
