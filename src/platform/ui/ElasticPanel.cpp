/*
 * Lines up child widgets in a single box layout and divides the room by their stretch factors.
 */
#include "platform/ui/ElasticPanel.h"

namespace ks::ui {

ElasticPanel::ElasticPanel(QWidget* parent, const QString& name, Qt::Orientation o) : QFrame(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    layout_ = new QBoxLayout(o == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);
}

void ElasticPanel::addChild(QWidget* child, int share)
{
    // A negative share counts as 0.
    layout_->addWidget(child, qMax(0, share));
}

void ElasticPanel::setShare(QWidget* child, int share)
{
    // A widget that is not in this layout is ignored.
    const int i = layout_->indexOf(child);
    if (i >= 0)
        layout_->setStretch(i, qMax(0, share));
}

} // namespace ks::ui
