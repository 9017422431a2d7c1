/*
 * Guards a window for the lifetime of one object: the constructor disables widgets and installs an
 * event filter, the destructor undoes both, and in between the filter turns a close into the stop
 * flag that confirmStop reads.
 */
#include "platform/ui/RunningWork.h"

#include "platform/ui/Host.h"

#include <QCloseEvent>

namespace ks::ui {

RunningWork::RunningWork(QWidget* window, QList<QWidget*> disable) : window_(window ? window->window() : nullptr)
{
    for (QWidget* w : disable) {
        // Widgets that were already disabled are not remembered, so the destructor does not enable
        // them.
        if (w && w->isEnabled()) {
            w->setEnabled(false);
            disabled_ << QPointer<QWidget>(w);
        }
    }
    if (window_)
        window_->installEventFilter(this);
}

RunningWork::~RunningWork()
{
    if (window_)
        window_->removeEventFilter(this);
    for (const QPointer<QWidget>& w : disabled_)
        if (w)
            w->setEnabled(true);
}

bool RunningWork::yield()
{
    DoEvents();
    return confirmStop();
}

bool RunningWork::confirmStop()
{
    if (stop_ && !answered_ && ask_) {
        // Set before the question runs, so a yield made while it is open does not ask again. A
        // false answer clears both flags, and a later close asks anew.
        answered_ = true;
        stop_ = ask_();
        answered_ = stop_;
    }
    return stop_;
}

bool RunningWork::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close) {
        // Not now: the work still uses what closing would release. It stops at its next step.
        event->ignore();
        stop_ = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ks::ui
