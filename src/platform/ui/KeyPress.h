#pragma once
// The character-level key event: after the key-down, each character a key types is offered to
// the program's KeyPress handler as its character code (KeyAscii: 8 Backspace, 9 Tab, 13 Enter,
// 27 Esc, otherwise the character). The handler may change the code, and the control then
// receives that character instead, or set it to 0, and the control receives nothing.
#include <QKeyEvent>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace ks::ui {

// The characters E types, with Backspace, Tab, Enter and Esc as their control characters even
// where the platform gives no text for them; empty for keys that type nothing (arrows, F keys).
QString TypedText(const QKeyEvent& e);

struct KeyPressOutcome {
    bool typed = false;   // the key typed at least one character, so KeyPress ran
    bool changed = false; // the handler changed or cancelled a character
    QString text;         // what the control is to receive; empty: nothing
};
// Runs RAISE once for each character E types.
KeyPressOutcome RunKeyPress(const QKeyEvent& e, const std::function<void(int& keyAscii)>& raise);

// A key event that types TEXT in place of E (same modifiers; the key code follows the text).
QKeyEvent ReplacementKey(const QKeyEvent& e, const QString& text);

// Raises KeyPress for every character typed into a widget (or into the part it hands its focus
// to), before the widget takes it.
class KeyPressHook : public QObject {
    Q_OBJECT
public:
    explicit KeyPressHook(QWidget* widget);
    // Key events to let through without a KeyPress (the grid's own key passed on to its editor).
    std::function<bool(const QKeyEvent*)> skip;

signals:
    void KeyPress(int& keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool replaying_ = false;
};

// The hook with HANDLER connected; owned by WIDGET.
KeyPressHook* OnKeyPress(QWidget* widget, std::function<void(int& keyAscii)> handler);

} // namespace ks::ui
