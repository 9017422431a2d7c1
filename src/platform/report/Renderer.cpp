/*
 * Paints the items of one page in their stored order, so later ones cover earlier ones.
 * Coordinates are in points and the painter's scale turns them into device units, while font sizes
 * need a correction of their own. Special fields get their text from the model at painting time.
 * The painter's state is saved and restored, so a caller can paint page after page with one
 * painter.
 */
#include "platform/report/Renderer.h"

#include "platform/report/Fonts.h"

#include <QPaintDevice>
#include <QPainter>

namespace ks::report {

void PaintPage(QPainter& painter, const PageModel& model, int page, double scale)
{
    if (page < 0 || page >= model.pageCount())
        return;
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Fonts are sized in points of the device; after the scale above one unit is one point,
    // so the device's own resolution is taken out of the font size.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    // On a 600 dpi device the factor is 0.12: a 10 point font is set to 1.2 points, which is 10
    // units, and a scale of 600 / 72 brings it to 83.3 dots, 10 points again.
    const double fontFactor = 72.0 / (dpi > 0 ? dpi : 72.0);

    for (const PlacedItem& it : model.page(page).items) {
        switch (it.kind) {
        case ItemKind::Line: {
            painter.setPen(QPen(Qt::black, it.lineWidth));
            painter.drawLine(QLineF(it.rect.topLeft(), it.rect.bottomRight()));
            break;
        }
        case ItemKind::Box:
            painter.setPen(QPen(Qt::black, it.lineWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(it.rect);
            break;
        default: {
            QFont f = FontFor(it.font);
            f.setPointSizeF(it.font.size * fontFactor);
            painter.setFont(f);
            painter.setPen(Qt::black);
            int flags = int(it.align) | Qt::AlignTop;
            flags |= it.wrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
            if (!it.clip)
                flags |= Qt::TextDontClip;
            painter.drawText(it.rect, flags, model.textOf(it, page));
            if (it.border) {
                painter.setPen(QPen(Qt::black, it.lineWidth));
                painter.drawRect(it.rect);
            }
            break;
        }
        }
    }
    painter.restore();
}

} // namespace ks::report
