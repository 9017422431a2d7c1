#pragma once
// A host for tests: answers prompts from queues the test fills beforehand and records every prompt.
// A prompt with nothing queued gets the box's default answer (Cancel for dialogs) and is marked
// unscripted, so a test can tell it was not expected. A file dialog's answer is taken as typed into
// the dialog: a bare name is in the dialog's folder and gets the dialog's default suffix.
#include "platform/ui/Host.h"

#include <QHash>
#include <QQueue>

namespace ks::ui {

class TestHost : public Host {
public:
    // The next answers, per kind, in order.
    void queueAnswer(int vbAnswer) { answers_.enqueue(vbAnswer); }
    void queueInput(std::optional<QString> text) { inputs_.enqueue(std::move(text)); }
    // A handler runs while the dialog is shown (not blocking): it may fill fields and click buttons.
    // The dialog's result when the handler returns is the answer.
    void queueModal(std::function<void(QDialog&)> handler) { modals_.enqueue(std::move(handler)); }
    // The same for the next dialog of that object name only; it goes before the unnamed ones.
    void queueModal(const QString& dialogName, std::function<void(QDialog&)> handler)
    {
        namedModals_[dialogName].enqueue(std::move(handler));
    }
    // A modal dialog with nothing queued is shown and given one turn of the event loop: one that
    // closes by itself (its work ends with a queued close) needs no script.
    // Empty text: the person cancels.
    void queueFile(const QString& path) { files_.enqueue(path); }
    void queueFolder(std::optional<QString> folder) { folders_.enqueue(std::move(folder)); }
    void queuePrinter(bool accept) { printers_.enqueue(accept); }
    void setShellOpenResult(bool ok) { shellOk_ = ok; }

    const QList<Prompt>& prompts() const { return prompts_; }
    QList<Prompt> prompts(PromptKind kind) const;
    const Prompt& last() const { return prompts_.last(); }
    // The prompts answered with their default that waited for a person (beeps, help, web pages and
    // dialogs that closed by themselves as they were shown do not).
    int unscripted() const;
    // The prompts unscripted() counts.
    QList<Prompt> unscriptedPrompts() const;
    // True when every queued answer was used.
    bool drained() const;
    // Forgets the prompts and the queued answers; the unscripted prompts it forgets still count
    // for uncheckedPrompts(), so clearing between cases hides nothing from the end-of-test check.
    void clear();
    // The unscripted prompts so far were what the test meant to show: the end-of-test check
    // passes them.
    void acceptUnscripted();
    // What the end-of-test check fails on: the unscripted prompts, cleared ones included, that
    // were not accepted.
    QList<Prompt> uncheckedPrompts() const;
    // Takes over what a nested test host recorded when it ends.
    void adopt(const TestHost& inner);

    int messageBox(const MessageRequest& request) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    QWidget* owner) override;
    int showModal(QDialog& dialog) override;
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder, QWidget* owner) override;
    bool choosePrinter(QPrinter& printer, QWidget* owner) override;
    bool shellOpen(const QUrl& url) override;
    void showHelp(QWidget* owner, const QString& helpFile, const QString& topic) override;
    void beep() override;
    void doEvents() override;
    // clang-format off
    void setClipboardText(const QString& text) override { clipText_ = text; clipImage_ = QImage(); }
    QString clipboardText() override { return clipText_; }
    void setClipboardImage(const QImage& image) override { clipImage_ = image; clipText_.clear(); }
    // clang-format on
    QImage clipboardImage() override { return clipImage_; }
    void setBusy(bool busy) override { busy_ += busy ? 1 : -1; }
    int busyDepth() const { return busy_; }

private:
    FileDialogResult fileDialog(PromptKind kind, const FileDialogRequest& request);

    QQueue<int> answers_;
    QQueue<std::optional<QString>> inputs_;
    QQueue<std::function<void(QDialog&)>> modals_;
    QHash<QString, QQueue<std::function<void(QDialog&)>>> namedModals_;
    QQueue<QString> files_;
    QQueue<std::optional<QString>> folders_;
    QQueue<bool> printers_;
    QList<Prompt> prompts_;
    qsizetype accepted_ = 0; // prompts_ before this index were accepted
    QList<Prompt> cleared_;  // unchecked prompts clear() forgot
    QString clipText_;
    QImage clipImage_;
    bool shellOk_ = true;
    int busy_ = 0;
};

// Installs a test host for its lifetime; the host installed before comes back after it. A test
// host installed before takes over what this one recorded, so a check of the whole test (the test
// main's) still sees every prompt.
class ScopedTestHost : public TestHost {
public:
    ScopedTestHost() : previous_(setHost(this)) {}
    ~ScopedTestHost() override;
    ScopedTestHost(const ScopedTestHost&) = delete;
    ScopedTestHost& operator=(const ScopedTestHost&) = delete;

private:
    Host* previous_;
};

// A prompt as a test failure names it: its kind, title, text and value.
QString DescribePrompt(const Prompt& prompt);

} // namespace ks::ui
