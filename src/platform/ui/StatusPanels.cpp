/*
 * Builds a status bar from labels whose position in panels_ serves as the panel index: addPanel
 * returns it, the text methods take it, and eventFilter looks it up again to emit PanelClick.
 */
#include "platform/ui/StatusPanels.h"

#include "platform/ui/Geometry.h"

#include <QEvent>
#include <QMouseEvent>

namespace ks::ui {

PanelStatusBar::PanelStatusBar(QWidget* parent, const QString& name) : QStatusBar(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setSizeGripEnabled(false);
}

int PanelStatusBar::addPanel(int widthTwips, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // The size is read before the label is appended, so the first panel of a bar named "bar" is
    // "bar_panel0".
    l->setObjectName(QStringLiteral("%1_panel%2").arg(objectName()).arg(panels_.size()));
    if (widthTwips > 0)
        l->setFixedWidth(TwipsToPixelsX(widthTwips));
    l->installEventFilter(this);
    addPermanentWidget(l, widthTwips > 0 ? 0 : 1);
    panels_ << l;
    return int(panels_.size()) - 1;
}

void PanelStatusBar::setPanelText(int panel, const QString& text)
{
    if (QLabel* l = panels_.value(panel))
        l->setText(text);
}

QString PanelStatusBar::panelText(int panel) const
{
    // An index outside the list gives a null pointer, so an unknown panel reads as empty text.
    QLabel* l = panels_.value(panel);
    return l ? l->text() : QString();
}

bool PanelStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Only pointers are compared, so an object that is no panel gives -1. The event goes on to
        // the base class either way.
        const int i = int(panels_.indexOf(static_cast<QLabel*>(watched)));
        if (i >= 0)
            emit PanelClick(i);
    }
    return QStatusBar::eventFilter(watched, event);
}

} // namespace ks::ui
