/*
 * Gives a group of buttons one Click signal carrying the index, whether a person presses a button
 * or select() chooses it. The buttons hold the state themselves: value() asks them which is
 * checked and nothing is stored beside them.
 */
#include "platform/ui/OptionArray.h"

#include "platform/ui/FormBase.h"

#include <QRadioButton>

namespace ks::ui {

OptionArray::OptionArray(QObject* parent, const QString& name) : QObject(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
}

void OptionArray::add(int index, QAbstractButton* button)
{
    if (!button)
        return;
    buttons_.add(index, button);
    if (!objectName().isEmpty())
        button->setObjectName(ArrayName(objectName(), index));
    button->setCheckable(true);
    // Exclusion works among buttons with the same parent, so an array spread over several parents
    // can have several checked.
    button->setAutoExclusive(true);
    connect(button, &QAbstractButton::clicked, this, [this, index] { emit Click(index); });
}

void OptionArray::select(int index)
{
    QAbstractButton* b = buttons_(index);
    if (!b)
        return;
    b->setChecked(true);
    // setChecked does not emit clicked, so the signal is sent here, even when the option was
    // already selected.
    emit Click(index);
}

int OptionArray::value() const
{
    for (int i : buttons_.indexes())
        if (QAbstractButton* b = buttons_(i); b && b->isChecked())
            return i;
    return -1;
}

RibbonToggle::RibbonToggle(const QString& text, QWidget* parent, const QString& name) : QToolButton(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setText(text);
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid #808080; border-radius: 9px; padding: 2px 10px; background: #e8e8e8; }"
                       "QToolButton:checked { background: #3070d0; color: white; }"));
}

} // namespace ks::ui
