#include "platform/ui/Geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ks::ui {

namespace {
double dpiX()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}
double dpiY()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}
} // namespace

int TwipsToPixelsX(int twips) { return qRound(twips * dpiX() / 1440.0); }
int TwipsToPixelsY(int twips) { return qRound(twips * dpiY() / 1440.0); }
int PixelsToTwipsX(int pixels) { return qRound(pixels * 1440.0 / dpiX()); }
int PixelsToTwipsY(int pixels) { return qRound(pixels * 1440.0 / dpiY()); }

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

void CenterOnOwner(QWidget* window, QWidget* owner)
{
    if (!window)
        return;
    QRect area;
    if (owner)
        area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    else if (const QScreen* s = window->screen())
        area = s->availableGeometry();
    if (area.isEmpty())
        return;
    const QSize sz = window->frameGeometry().size();
    window->move(area.center() - QPoint(sz.width() / 2, sz.height() / 2));
}

OkCancelRects LayoutOkCancel(QWidget* dialog, QWidget* okButton, QWidget* cancelButton)
{
    OkCancelRects r;
    if (!dialog)
        return r;
    const int panelH = TwipsToPixelsY(480);
    const int bw = TwipsToPixelsX(1100);
    const int bh = TwipsToPixelsY(360);
    const int w = dialog->width();
    const int h = dialog->height();
    r.panel = QRect(0, h - panelH, w, panelH);
    const int top = r.panel.top() + (panelH - bh) / 2;
    r.ok = QRect(w / 2 - bw, top, bw, bh);
    r.cancel = QRect(w / 2, top, bw, bh);
    if (okButton)
        okButton->setGeometry(r.ok);
    if (cancelButton)
        cancelButton->setGeometry(r.cancel);
    return r;
}

QPoint PlaceBesideRow(const QRect& available, int left, int rowTop, int rowBottom, const QSize& size)
{
    int y = rowBottom;
    if (y + size.height() > available.bottom() && rowTop - size.height() >= available.top())
        y = rowTop - size.height();
    int x = qMin(left, available.right() - size.width());
    x = qMax(x, available.left());
    return {x, y};
}

} // namespace ks::ui
