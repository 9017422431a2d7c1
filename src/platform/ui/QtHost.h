#pragma once
// The host that shows real Qt dialogs.
#include "platform/ui/Host.h"

namespace ks::ui {

class QtHost : public Host {
public:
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
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    void setClipboardImage(const QImage& image) override;
    QImage clipboardImage() override;
    void setBusy(bool busy) override;
};

// Where the HTML form of a help file lives: "<base>.html", "<base>.htm" or "Help/<base>/index.html"
// in the program folder, whatever the case. Empty when none exists.
QString HelpDocument(const QString& helpFile);

} // namespace ks::ui
