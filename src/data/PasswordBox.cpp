#include "data/PasswordBox.h"

#include <QKeyEvent>

namespace ks {

PasswordBox::PasswordBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(16);
    setContextMenuPolicy(Qt::NoContextMenu); // no pasting around the key rules
}

void PasswordBox::clearTyped()
{
    typed_.clear();
    clear();
}

void PasswordBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (onLeave)
        onLeave();
}

void PasswordBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (onEnter)
            onEnter();
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (acceptsKeys && !acceptsKeys())
        return;
    if (key == Qt::Key_Backspace) {
        if (!typed_.isEmpty()) {
            typed_.chop(1);
            setText(QString(typed_.size(), QLatin1Char('*')));
        }
        return;
    }
    const QString t = event->text();
    if (t.size() == 1 && t.at(0).unicode() < 128 && t.at(0).isLetterOrNumber() && typed_.size() < maxLength()) {
        typed_ += t.toUpper();
        setText(QString(typed_.size(), QLatin1Char('*')));
    }
}

} // namespace ks
