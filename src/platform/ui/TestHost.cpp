#include "platform/ui/TestHost.h"

#include <QCoreApplication>
#include <QDialog>

namespace ks::ui {

QList<Prompt> TestHost::prompts(PromptKind kind) const
{
    QList<Prompt> out;
    for (const Prompt& p : prompts_)
        if (p.kind == kind)
            out << p;
    return out;
}

int TestHost::unscripted() const
{
    int n = 0;
    for (const Prompt& p : prompts_)
        if (!p.scripted && p.kind != PromptKind::Beep && p.kind != PromptKind::ShellOpen && p.kind != PromptKind::Help)
            ++n;
    return n;
}

bool TestHost::drained() const
{
    return answers_.isEmpty() && inputs_.isEmpty() && modals_.isEmpty() && files_.isEmpty() && folders_.isEmpty()
           && printers_.isEmpty();
}

void TestHost::clear()
{
    prompts_.clear();
    answers_.clear();
    inputs_.clear();
    modals_.clear();
    files_.clear();
    folders_.clear();
    printers_.clear();
}

int TestHost::messageBox(const MessageRequest& r)
{
    Prompt p;
    p.kind = PromptKind::Message;
    p.title = r.title.isEmpty() ? ProgramTitle() : r.title;
    p.text = r.text;
    p.buttons = r.buttons;
    p.icon = r.icon;
    int answer = r.defaultAnswer();
    if (!answers_.isEmpty()) {
        answer = answers_.dequeue();
        p.scripted = true;
    }
    p.answer = answer;
    prompts_ << p;
    return answer;
}

std::optional<QString> TestHost::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                          QWidget*)
{
    Prompt p;
    p.kind = PromptKind::Input;
    p.title = title;
    p.text = prompt;
    p.value = defaultText;
    std::optional<QString> answer;
    if (!inputs_.isEmpty()) {
        answer = inputs_.dequeue();
        p.scripted = true;
    }
    p.answer = answer ? QVariant(*answer) : QVariant();
    prompts_ << p;
    return answer;
}

int TestHost::showModal(QDialog& dialog)
{
    Prompt p;
    p.kind = PromptKind::Modal;
    p.title = dialog.windowTitle();
    p.text = dialog.objectName();
    dialog.setResult(QDialog::Rejected);
    // Shown without an event loop of its own, so its show-time code runs and the handler can
    // drive it as a person would.
    dialog.show();
    if (!modals_.isEmpty()) {
        p.scripted = true;
        auto handler = modals_.dequeue();
        handler(dialog);
    }
    if (dialog.isVisible())
        dialog.hide();
    p.answer = dialog.result();
    prompts_ << p;
    return dialog.result();
}

FileDialogResult TestHost::fileDialog(PromptKind kind, const FileDialogRequest& r)
{
    Prompt p;
    p.kind = kind;
    p.title = r.title;
    p.text = r.folder;
    p.value = r.fileName;
    p.filter = r.filter;
    FileDialogResult res;
    res.filterIndex = r.filterIndex;
    if (!files_.isEmpty()) {
        p.scripted = true;
        const QString path = files_.dequeue();
        res.cancelled = path.isEmpty();
        res.path = path;
    }
    p.answer = res.path;
    prompts_ << p;
    return res;
}

FileDialogResult TestHost::openFile(const FileDialogRequest& r)
{
    return fileDialog(PromptKind::OpenFile, r);
}

FileDialogResult TestHost::saveFile(const FileDialogRequest& r)
{
    return fileDialog(PromptKind::SaveFile, r);
}

std::optional<QString> TestHost::chooseFolder(const QString& title, const QString& startFolder, QWidget*)
{
    Prompt p;
    p.kind = PromptKind::Folder;
    p.title = title;
    p.value = startFolder;
    std::optional<QString> answer;
    if (!folders_.isEmpty()) {
        p.scripted = true;
        answer = folders_.dequeue();
    }
    p.answer = answer ? QVariant(*answer) : QVariant();
    prompts_ << p;
    return answer;
}

bool TestHost::choosePrinter(QPrinter&, QWidget*)
{
    Prompt p;
    p.kind = PromptKind::Printer;
    bool ok = false;
    if (!printers_.isEmpty()) {
        p.scripted = true;
        ok = printers_.dequeue();
    }
    p.answer = ok;
    prompts_ << p;
    return ok;
}

bool TestHost::shellOpen(const QUrl& url)
{
    Prompt p;
    p.kind = PromptKind::ShellOpen;
    p.text = url.toString();
    p.answer = shellOk_;
    p.scripted = true;
    prompts_ << p;
    return shellOk_;
}

void TestHost::showHelp(QWidget* owner, const QString& helpFile, const QString& topic)
{
    Prompt p;
    p.kind = PromptKind::Help;
    p.title = owner ? owner->objectName() : QString();
    p.text = helpFile;
    p.value = topic;
    p.scripted = true;
    prompts_ << p;
}

void TestHost::beep()
{
    Prompt p;
    p.kind = PromptKind::Beep;
    p.scripted = true;
    prompts_ << p;
}

void TestHost::doEvents()
{
    QCoreApplication::processEvents();
}

} // namespace ks::ui
