#pragma once
// The opening of a browser that is open at most once: the open one comes forward; otherwise a new
// one is made, loaded, shown and placed in the main window's area.
#include "core/FormHelpers.h"
#include "platform/ui/OpenForms.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace ks {

template <class W>
struct OpenOnceSteps {
    std::function<bool()> ready = {};         // asked before a new one is made; false: none is
    std::function<bool(W&)> load = {};        // the new one's load step; false: it is not shown
    std::function<void(W&)> cameForward = {}; // the open one, after it came forward
    std::function<void(W&)> shown = {};       // the new one, after it was shown and placed
};

// The browser W named NAME: the open one, raised and activated, or a new one over PARENT (released
// when it closes). Null when READY or the load step refused.
template <class W>
W* OpenOnce(const QString& name, QWidget* parent, const OpenOnceSteps<W>& steps)
{
    for (QWidget* w : ui::OpenForms::instance().named(name)) {
        w->raise();
        w->activateWindow();
        auto* open = qobject_cast<W*>(w);
        if (open && steps.cameForward)
            steps.cameForward(*open);
        return open;
    }
    if (steps.ready && !steps.ready())
        return nullptr;
    auto* form = new W(parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (steps.load && !steps.load(*form))
        return nullptr;
    form->show();
    PlaceInMainWindowArea(form);
    if (steps.shown)
        steps.shown(*form);
    return form;
}

} // namespace ks
