#pragma once
// Window helpers: keeping a window on top, and the busy pointer.
#include <QPointer>
#include <QWidget>

namespace ks::ui {

// Keeps WINDOW above the others (or stops). Where the window system refuses (some Wayland
// compositors), the window stays a normal one; this never fails.
void SetTopMost(QWidget* window, bool onTop);
bool IsTopMost(const QWidget* window);

// True when a message or dialog shown now must be kept on top to be seen: some visible window of
// the program is kept on top, and a box behind it would block every click unseen.
bool PromptNeedsTopMost();

// While alive, WINDOW is not kept on top (a preview or dialog of its own goes over it); put back after.
class NotTopMost {
public:
    explicit NotTopMost(QWidget* window);
    ~NotTopMost();
    NotTopMost(const NotTopMost&) = delete;
    NotTopMost& operator=(const NotTopMost&) = delete;

private:
    QPointer<QWidget> window_;
    bool was_;
};

} // namespace ks::ui
