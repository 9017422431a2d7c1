#pragma once
// Long work that lets window messages run between its steps: while it runs, the commands that
// would start it again are disabled, and closing its window becomes a stop request instead of
// closing the tables the work is using.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace ks::ui {

class RunningWork : public QObject {
public:
    // DISABLE: the buttons and menu items that would re-enter the work.
    explicit RunningWork(QWidget* window, QList<QWidget*> disable = {});
    ~RunningWork() override;
    RunningWork(const RunningWork&) = delete;
    RunningWork& operator=(const RunningWork&) = delete;

    // A close was asked for while the work ran (or the program asked it to stop).
    bool stopRequested() const { return stop_; }
    void requestStop() { stop_ = true; }
    // Lets pending window messages run (the work's yield); true when the work should stop.
    bool yield();
    // A close request is put to ASK once at the work's next yield: false drops the request and
    // the work goes on (the Cancel button's own question, for a close by any other way).
    void setStopQuestion(std::function<bool()> ask) { ask_ = std::move(ask); }
    // Whether the work should stop, asking the question of a pending request first.
    bool confirmStop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QList<QPointer<QWidget>> disabled_;
    bool stop_ = false;
    bool answered_ = false;
    std::function<bool()> ask_;
};

} // namespace ks::ui
