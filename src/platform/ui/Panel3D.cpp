/*
 * Draws a bevelled panel whose caption can lie over a percentage bar, and builds a progress row
 * from such a panel and an optional Cancel button. Setters store a value and ask for a repaint;
 * paintEvent alone turns the values into a picture. Cancelling stops nothing by itself: it raises
 * a flag and emits a signal, and the running work has to look.
 */
#include "platform/ui/Panel3D.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace ks::ui {

Panel3D::Panel3D(QWidget* parent, const QString& name) : QFrame(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setBevel(Raised);
    setMinimumHeight(fontMetrics().height() + 6);
}

void Panel3D::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void Panel3D::setAlignment(Qt::Alignment a)
{
    align_ = a;
    update();
}

void Panel3D::setBevel(Bevel bevel)
{
    setFrameShape(bevel == None ? QFrame::NoFrame : QFrame::Panel);
    setFrameShadow(bevel == Inset ? QFrame::Sunken : QFrame::Raised);
    setLineWidth(bevel == None ? 0 : 2);
}

void Panel3D::setFloodPercent(int percent)
{
    // Anything below 0 becomes -1 (no bar) and anything above 100 becomes 100, so paintEvent can
    // rely on the range.
    const int flood = percent < 0 ? -1 : qMin(percent, 100);
    // An unchanged percentage neither repaints nor signals, so a loop may report after every row
    // at little cost.
    if (flood == flood_)
        return;
    flood_ = flood;
    update();
    emit floodChanged(flood_);
}

void Panel3D::setFloodShowPercent(bool on)
{
    showPct_ = on;
    update();
}

void Panel3D::setFloodColor(const QColor& color)
{
    floodColor_ = color;
    update();
}

void Panel3D::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect inner = contentsRect().adjusted(1, 1, -1, -1);
    QString text = caption_;
    if (flood_ >= 0) {
        // Whole pixels, rounded down: 45 percent of an inner width of 150 is 67.
        const QRect bar(inner.left(), inner.top(), inner.width() * flood_ / 100, inner.height());
        p.fillRect(bar, floodColor_);
        if (showPct_)
            text = QStringLiteral("%1%").arg(flood_);
        // The text reads in white over the bar and in the panel's colour beyond it.
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(inner.adjusted(3, 0, -3, 0), int(align_) | Qt::TextWordWrap, text);
        // The same text is drawn again at the same place but clipped to the bar, so a letter
        // across the bar's edge changes colour in the middle.
        p.setClipRect(bar);
        p.setPen(Qt::white);
        p.drawText(inner.adjusted(3, 0, -3, 0), int(align_) | Qt::TextWordWrap, text);
        return;
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(inner.adjusted(3, 0, -3, 0), int(align_) | Qt::TextWordWrap, text);
}

ProgressPanel::ProgressPanel(QWidget* parent, const QString& name, bool withCancel) : QWidget(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    panel_ = new Panel3D(this, name.isEmpty() ? QString() : name + QStringLiteral("_flood"));
    panel_->setBevel(Panel3D::Inset);
    // Moves the panel from -1 to 0, so it is in bar mode from the start.
    panel_->setFloodPercent(0);
    lay->addWidget(panel_, 1);
    if (withCancel) {
        cancel_ = new QPushButton(tr("Cancel"), this);
        cancel_->setObjectName(QStringLiteral("cmdCancel"));
        lay->addWidget(cancel_);
        connect(cancel_, &QPushButton::clicked, this, [this] {
            if (confirmCancel && !confirmCancel())
                return;
            // Set before the signal, so handlers already find it true. Nothing here clears it: a
            // panel used for a second run needs setCancelRequested(false) first.
            cancelRequested_ = true;
            emit Cancelled();
        });
    }
}

} // namespace ks::ui
