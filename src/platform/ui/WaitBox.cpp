/*
 * Builds, fills and shows a small captioned strip that stands over its owner while work runs.
 * Opening one makes the box, sets a text when one is given and shows it, so it is painted before
 * the caller gets it. Painting is immediate because busy code does not return to the event loop.
 */
#include "platform/ui/WaitBox.h"

#include "platform/ml/StringTables.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Host.h"
#include "platform/ui/Panel3D.h"

#include <QVBoxLayout>

namespace ks::ui {

WaitBox::WaitBox(QWidget* owner)
    : QWidget(owner ? owner->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), owner_(owner)
{
    setObjectName(QStringLiteral("frmWait"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto& st = ml::StringTables::instance();
    const QString caption = st.text(428);
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Please Wait") : caption);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    panel_ = new Panel3D(this, QStringLiteral("SSPWait"));
    lay->addWidget(panel_);
    const QString label = st.text(888);
    panel_->setCaption(label.isEmpty() ? QStringLiteral("Please wait...") : label);
    // A twip is 1/1440 inch, so at 96 dpi this is 498 by 34 pixels.
    setFixedSize(TwipsToPixelsX(7470), TwipsToPixelsY(510));
}

void WaitBox::setText(const QString& text)
{
    panel_->setCaption(text);
    panel_->repaint();
}

QString WaitBox::text() const
{
    return panel_->caption();
}

void WaitBox::showNow()
{
    show();
    // owner_ turns null when its widget is destroyed, and the centring then gets no owner.
    CenterOnOwner(this, owner_ ? owner_->window() : nullptr);
    raise();
    repaint();
    DoEvents();
}

std::unique_ptr<WaitBox> WaitBox::open(QWidget* owner, const QString& text)
{
    auto box = std::make_unique<WaitBox>(owner);
    if (!text.isEmpty())
        box->setText(text);
    box->showNow();
    return box;
}

} // namespace ks::ui
