/*
 * Sets, reads and suspends the stay-on-top flag of windows. The flag belongs to the top-level
 * window, so a child widget stands for the window it is in. NotTopMost takes the flag off through
 * the same functions and puts it back when it ends.
 */
#include "platform/ui/Windows.h"

#include <QApplication>

#include <algorithm>
#include <QPointer>
#include <QWidget>

namespace ks::ui {

void SetTopMost(QWidget* window, bool onTop)
{
    if (!window)
        return;
    QWidget* w = window->window();
    // Leaving here spares an unchanged window the re-creation below.
    if (bool(w->windowFlags() & Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool visible = w->isVisible();
    const QRect geo = w->geometry();
    // Changing the flag re-creates the native window and hides it: show it again where it was.
    w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) {
        w->setGeometry(geo);
        w->show();
    }
}

bool IsTopMost(const QWidget* window)
{
    return window && (window->window()->windowFlags() & Qt::WindowStaysOnTopHint);
}

bool PromptNeedsTopMost()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible() && IsTopMost(w); });
}

// window_ must stay declared before was_, which is worked out from it.
NotTopMost::NotTopMost(QWidget* window) : window_(window ? window->window() : nullptr), was_(IsTopMost(window_))
{
    if (was_)
        SetTopMost(window_, false);
}

NotTopMost::~NotTopMost()
{
    // window_ is null if the window was destroyed meanwhile.
    if (was_ && window_)
        SetTopMost(window_, true);
}

} // namespace ks::ui
