#pragma once
// A host for tests: answers prompts from queues the test fills beforehand and records every prompt.
// A prompt with nothing queued gets the box's default answer (Cancel for dialogs) and is marked
// unscripted, so a test can tell it was not expected.
#include "platform/ui/Host.h"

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
    // Empty text: the person cancels.
    void queueFile(const QString& path) { files_.enqueue(path); }
    void queueFolder(std::optional<QString> folder) { folders_.enqueue(std::move(folder)); }
    void queuePrinter(bool accept) { printers_.enqueue(accept); }
    void setShellOpenResult(bool ok) { shellOk_ = ok; }

    const QList<Prompt>& prompts() const { return prompts_; }
    QList<Prompt> prompts(PromptKind kind) const;
    const Prompt& last() const { return prompts_.last(); }
    int unscripted() const;
    // True when every queued answer was used.
    bool drained() const;
    void clear();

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
    void setClipboardText(const QString& text) override { clipText_ = text; clipImage_ = QImage(); }
    QString clipboardText() override { return clipText_; }
    void setClipboardImage(const QImage& image) override { clipImage_ = image; clipText_.clear(); }
    QImage clipboardImage() override { return clipImage_; }
    void setBusy(bool busy) override { busy_ += busy ? 1 : -1; }
    int busyDepth() const { return busy_; }

private:
    FileDialogResult fileDialog(PromptKind kind, const FileDialogRequest& request);

    QQueue<int> answers_;
    QQueue<std::optional<QString>> inputs_;
    QQueue<std::function<void(QDialog&)>> modals_;
    QQueue<QString> files_;
    QQueue<std::optional<QString>> folders_;
    QQueue<bool> printers_;
    QList<Prompt> prompts_;
    QString clipText_;
    QImage clipImage_;
    bool shellOk_ = true;
    int busy_ = 0;
};

// Installs a test host for its lifetime.
class ScopedTestHost : public TestHost {
public:
    ScopedTestHost() { setHost(this); }
    ~ScopedTestHost() override { setHost(nullptr); }
};

} // namespace ks::ui
