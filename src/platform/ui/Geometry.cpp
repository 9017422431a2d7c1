#include "platform/ui/Geometry.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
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

int TwipsToPixelsX(int twips)
{
    return qRound(twips * dpiX() / 1440.0);
}
int TwipsToPixelsY(int twips)
{
    return qRound(twips * dpiY() / 1440.0);
}
int PixelsToTwipsX(int pixels)
{
    return qRound(pixels * 1440.0 / dpiX());
}
int PixelsToTwipsY(int pixels)
{
    return qRound(pixels * 1440.0 / dpiY());
}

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

namespace {
QMainWindow* ShownMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible() && !m->isMinimized())
            return m;
    return nullptr;
}

QRect GlobalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Only a shown window has a frame the window manager told us about.
QMargins OwnFrame(const QWidget* window)
{
    if (!window || !window->isVisible())
        return {};
    const QRect g = window->geometry();
    const QRect f = window->frameGeometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// Moves the one range [start, start + length) into [low, high) as far as it fits; a range longer
// than the room starts at LOW.
int Fit(int start, int length, int low, int high)
{
    return qMax(low, qMin(start, high - length));
}
} // namespace

QRect MainWorkArea()
{
    const QMainWindow* main = ShownMainWindow();
    const QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (!main)
        return available;
    QRect area;
    // The area has no height while the main window's picture takes its place: the central
    // widget is then the room below the bars.
    if (const auto* mdi = main->findChild<QMdiArea*>(); mdi && mdi->isVisible() && mdi->height() > 0)
        area = GlobalRect(mdi);
    else if (const QWidget* central = main->centralWidget())
        area = GlobalRect(central);
    else
        area = main->geometry();
    const QRect inside = available.isEmpty() ? area : area.intersected(available);
    return inside.isEmpty() ? available : inside;
}

QMargins FrameMargins(const QWidget* window)
{
    const QMargins own = OwnFrame(window);
    if (!own.isNull())
        return own;
    return OwnFrame(ShownMainWindow());
}

QRect PlaceClient(const QRect& area, const QRect& screen, const QSize& client, const QMargins& frame, Placement how)
{
    const int extraW = frame.left() + frame.right();
    const int extraH = frame.top() + frame.bottom();
    QSize size = client;
    if (how == Placement::Fill) {
        size = size.boundedTo(QSize(area.width() - extraW, area.height() - extraH)).expandedTo(QSize(1, 1));
        return QRect(area.left() + frame.left(), area.top() + frame.top(), size.width(), size.height());
    }
    const int w = size.width() + extraW;
    const int h = size.height() + extraH;
    const QRect room = screen.isEmpty() ? area : screen;
    auto place = [&](int areaStart, int areaLength, int roomStart, int roomLength, int length) {
        if (length <= areaLength)
            return areaStart + (areaLength - length) / 2;
        return Fit(areaStart, length, roomStart, roomStart + roomLength);
    };
    const int left = place(area.left(), area.width(), room.left(), room.width(), w);
    const int top = place(area.top(), area.height(), room.top(), room.height(), h);
    return QRect(left + frame.left(), top + frame.top(), size.width(), size.height());
}

void PlaceInWorkArea(QWidget* window, Placement how)
{
    if (!window || !window->isWindow() || window == ShownMainWindow())
        return;
    // A maximised window (the report preview) fills the screen as it asked.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect area = MainWorkArea();
    if (area.isEmpty())
        return;
    const QScreen* screen = window->screen();
    const QMargins frame = FrameMargins(window);
    QSize client = window->size();
    // A window its own code did not size got Qt's first size, at most two thirds of the screen,
    // which squeezes a wide form's frames: it takes the size its layout asks for instead.
    if (how == Placement::Centre && !window->testAttribute(Qt::WA_Resized))
        client = client.expandedTo(window->sizeHint());
    // A window taller or wider than the area gives up what its layout can spare, so that it need
    // not cover the main window's menu bar.
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    if (how == Placement::Centre && (client.height() > room.height() || client.width() > room.width())) {
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        client = client.boundedTo(room.expandedTo(least)).boundedTo(window->maximumSize());
    }
    const QRect placed = PlaceClient(area, screen ? screen->availableGeometry() : QRect(), client, frame, how);
    // The client rectangle is set, not the frame's corner: the window manager puts its frame
    // around it whatever gravity it honours.
    window->setGeometry(placed);
}

namespace {
class PlaceOnShow : public QObject {
public:
    explicit PlaceOnShow(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            guessed_ = FrameMargins(window_);
            PlaceInWorkArea(window_);
            // The frame was guessed from the main window's (a maximized one has no borders); once
            // the window manager has framed this one, a frame of another size places it again, so
            // that its title bar and bottom border lie inside the area too.
            QTimer::singleShot(kFramedMs, this, [this] {
                if (window_ && window_->isVisible()) {
                    const QMargins own = OwnFrame(window_);
                    if (!own.isNull() && own != guessed_)
                        PlaceInWorkArea(window_);
                }
                deleteLater();
            });
        }
        return false;
    }

private:
    static constexpr int kFramedMs = 150;
    QPointer<QWidget> window_;
    QMargins guessed_;
};
} // namespace

namespace {
class SteadyBottom : public QObject {
public:
    explicit SteadyBottom(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(QStringLiteral("ksSteadyBottom"));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::Show) {
            // The sizes a window takes while it is being shown and placed are its first size.
            ready_ = false;
            QTimer::singleShot(kSettleMs, this, [this] { ready_ = true; });
        } else if (event->type() == QEvent::Hide) {
            ready_ = false;
        } else if (event->type() == QEvent::Resize && ready_ && !event->spontaneous() && window_->isVisible()
                   && window_->windowState() == Qt::WindowNoState) {
            // The window's own layout made it taller (a drag by the person comes from the window
            // system instead): it grows upwards.
            const auto* r = static_cast<QResizeEvent*>(event);
            const int grown = r->size().height() - r->oldSize().height();
            if (grown > 0 && r->oldSize().isValid()) {
                // The client rectangle is set, as where it is placed: a window manager's frame
                // then lies around it whatever gravity it honours.
                const QRect client = window_->geometry();
                const QScreen* screen = window_->screen();
                const int top = client.top() - grown;
                if (!screen || top - FrameMargins(window_).top() >= screen->availableGeometry().top())
                    window_->setGeometry(client.translated(0, -grown));
                else
                    PlaceInWorkArea(window_); // its title bar would leave the screen: it opens afresh
            }
        }
        return false;
    }

private:
    static constexpr int kSettleMs = 500;
    QPointer<QWidget> window_;
    bool ready_ = false;
};
} // namespace

void KeepBottomEdgeWhenGrowing(QWidget* window)
{
    if (window && !window->findChild<QObject*>(QStringLiteral("ksSteadyBottom"), Qt::FindDirectChildrenOnly))
        new SteadyBottom(window);
}

void PlaceInWorkAreaWhenShown(QWidget* window)
{
    static const char* const kWaiting = "ksPlaceOnShow";
    if (!window || window->isVisible() || window->testAttribute(Qt::WA_Moved)
        || window->findChild<QObject*>(QLatin1String(kWaiting), Qt::FindDirectChildrenOnly))
        return;
    (new PlaceOnShow(window))->setObjectName(QLatin1String(kWaiting));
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
