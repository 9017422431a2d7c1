/*
 * Lays out two auto-repeating arrow buttons and leads their clicks, and the shortcuts bindKeys
 * adds, through stepUp and stepDown to the SpinUp and SpinDown signals. It holds no value; whoever
 * receives the signals does the stepping.
 */
#include "platform/ui/SpinControls.h"

#include <QBoxLayout>
#include <QShortcut>
#include <QToolButton>

namespace ks::ui {

UpDown::UpDown(QWidget* parent, const QString& name, Qt::Orientation o) : QWidget(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    // The up button is added first, so RightToLeft puts it on the right, where its right arrow
    // belongs.
    auto* lay = new QBoxLayout(o == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::RightToLeft, this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(o == Qt::Vertical ? Qt::UpArrow : Qt::RightArrow);
    up_->setAutoRepeat(true);
    down_ = new QToolButton(this);
    down_->setArrowType(o == Qt::Vertical ? Qt::DownArrow : Qt::LeftArrow);
    down_->setAutoRepeat(true);
    lay->addWidget(up_);
    lay->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::bindKeys(QWidget* form, const QKeySequence& up, const QKeySequence& down)
{
    if (!form)
        return;
    // Owned by the window, so the key works wherever the focus is inside it.
    auto* su = new QShortcut(up, form->window());
    connect(su, &QShortcut::activated, this, &UpDown::stepUp);
    auto* sd = new QShortcut(down, form->window());
    connect(sd, &QShortcut::activated, this, &UpDown::stepDown);
}

} // namespace ks::ui
