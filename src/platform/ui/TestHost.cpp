/*
 * Plays the user's part without waiting for one: a prompt method fills a Prompt, takes the next
 * queued answer or a default, appends the record to prompts_ and returns. The scripted flag
 * separates the two cases. accepted_ and cleared_ keep track of which unscripted prompts a test
 * has still to account for, across clear and across nested hosts, whose records pass to the outer
 * host through adopt.
 */
#include "platform/ui/TestHost.h"

#include "platform/ui/FileFilter.h"
#include "platform/ui/Windows.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>

namespace ks::ui {

QList<Prompt> TestHost::prompts(PromptKind kind) const
{
    QList<Prompt> out;
    for (const Prompt& p : prompts_)
        if (p.kind == kind)
            out << p;
    return out;
}

namespace {

// Beeps, help and web pages wait for nobody; a dialog that closed as it was shown asked nobody.
bool WaitedForAPerson(const Prompt& p)
{
    return !p.scripted && !p.closedItself && p.kind != PromptKind::Beep && p.kind != PromptKind::ShellOpen
           && p.kind != PromptKind::Help;
}

QList<Prompt> Unscripted(const QList<Prompt>& prompts, qsizetype from = 0)
{
    QList<Prompt> out;
    for (qsizetype i = from; i < prompts.size(); ++i)
        if (WaitedForAPerson(prompts[i]))
            out << prompts[i];
    return out;
}

} // namespace

QList<Prompt> TestHost::unscriptedPrompts() const
{
    return Unscripted(prompts_);
}

QList<Prompt> TestHost::uncheckedPrompts() const
{
    // With five prompts and accepted_ at 3, only those at index 3 and 4 are looked at. The ones
    // saved by clear come first, as they are older.
    return cleared_ + Unscripted(prompts_, accepted_);
}

void TestHost::acceptUnscripted()
{
    cleared_.clear();
    // Accepting moves a boundary and removes nothing, so unscriptedPrompts still lists the
    // accepted ones.
    accepted_ = prompts_.size();
}

void TestHost::adopt(const TestHost& inner)
{
    cleared_ += inner.cleared_;
    // Prompts the inner host accepted stay behind: of four with accepted_ at 1, the last three are
    // appended. They land after this host's own boundary, so the unscripted ones among them still
    // have to be accepted here.
    prompts_ += inner.prompts_.mid(inner.accepted_);
}

int TestHost::unscripted() const
{
    return int(unscriptedPrompts().size());
}

bool TestHost::drained() const
{
    // Each queue is tested because showModal leaves empty queues behind under the names it looked
    // up; a non-empty hash does not mean an unused answer.
    for (const auto& queue : namedModals_)
        if (!queue.isEmpty())
            return false;
    return answers_.isEmpty() && inputs_.isEmpty() && modals_.isEmpty() && files_.isEmpty() && folders_.isEmpty()
           && printers_.isEmpty();
}

void TestHost::clear()
{
    // Must run before accepted_ is reset and prompts_ emptied, or the unchecked prompts would be
    // lost. The clipboard, the shell result and the busy depth are not touched.
    cleared_ += Unscripted(prompts_, accepted_);
    accepted_ = 0;
    prompts_.clear();
    answers_.clear();
    inputs_.clear();
    modals_.clear();
    namedModals_.clear();
    files_.clear();
    folders_.clear();
    printers_.clear();
}

int TestHost::messageBox(const MessageRequest& r)
{
    Prompt p;
    p.kind = PromptKind::Message;
    p.onTop = PromptNeedsTopMost();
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

std::optional<QString> TestHost::inputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget*)
{
    Prompt p;
    p.kind = PromptKind::Input;
    p.title = title;
    p.text = prompt;
    p.value = defaultText;
    // No value means cancelled, whether a queued cancel or an empty queue; only scripted tells
    // them apart. A queued empty string is a real answer.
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
    p.onTop = PromptNeedsTopMost();
    // Title and name are taken before the dialog is shown, so a title set by its show-time code is
    // not in the record.
    p.title = dialog.windowTitle();
    p.text = dialog.objectName();
    // A dialog that is merely hidden, or never finished, then counts as cancelled, and a result
    // left from an earlier run is not taken for this one.
    dialog.setResult(QDialog::Rejected);
    // Shown without an event loop of its own, so its show-time code runs and the handler can
    // drive it as a person would.
    dialog.show();
    // Handlers queued for this object name win; the general queue serves only when there are none.
    // The lookup adds an empty queue for a new name.
    QQueue<std::function<void(QDialog&)>>& named = namedModals_[dialog.objectName()];
    QQueue<std::function<void(QDialog&)>>& queue = named.isEmpty() ? modals_ : named;
    if (!queue.isEmpty()) {
        p.scripted = true;
        // Taken off the queue before it runs, so a handler that opens another dialog gets the next
        // entry there. The queue reference must not be used after the call: a nested showModal may
        // add a name to the hash and move its contents.
        auto handler = queue.dequeue();
        handler(dialog);
    } else {
        // One turn of the event loop, as a real modal run gives it: a dialog whose work ends with
        // a queued close closes by itself; one still open waited for a person.
        if (dialog.isVisible())
            QCoreApplication::processEvents();
        p.closedItself = !dialog.isVisible();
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
        QString path = files_.dequeue();
        res.cancelled = path.isEmpty();
        // For a folder "D:/out", a queued "list" becomes "D:/out/list" before the default suffix
        // is applied. An absolute path keeps its own folder, and an empty one stays empty as a
        // cancel.
        if (!res.cancelled) {
            // As typed into the dialog: a bare name lies in its folder and gets its default suffix.
            if (QFileInfo(path).isRelative() && !r.folder.isEmpty())
                path = QDir(r.folder).filePath(path);
            path = WithDefaultExtension(path, r.defaultSuffix(r.filterIndex));
        }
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
    // The answer is the fixed shellOk_ and not a queue entry, so this never counts as unscripted.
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

ScopedTestHost::~ScopedTestHost()
{
    // The previous host is put back first, then given the record; the base part of this object is
    // still alive here, so its lists can be read. The cast gives null when the previous host is no
    // test host, and the record then ends with this object. Nested hosts must end in reverse order
    // of creation, or the wrong host is put back.
    setHost(previous_);
    if (auto* outer = dynamic_cast<TestHost*>(previous_))
        outer->adopt(*this);
}

QString DescribePrompt(const Prompt& p)
{
    // Indexed by the value of PromptKind, so the names must stay in the order of its enumerators,
    // and a new kind needs its name at the matching place.
    static const char* const kinds[] = {"Message", "Input",   "Modal",     "OpenFile", "SaveFile",
                                        "Folder",  "Printer", "ShellOpen", "Help",     "Beep"};
    QString out = QString::fromLatin1(kinds[int(p.kind)]);
    if (!p.title.isEmpty())
        out += QStringLiteral(" [") + p.title + QLatin1Char(']');
    if (!p.text.isEmpty())
        out += QStringLiteral(" \"") + p.text + QLatin1Char('"');
    if (!p.value.isEmpty())
        out += QStringLiteral(" (") + p.value + QLatin1Char(')');
    return out;
}

} // namespace ks::ui
