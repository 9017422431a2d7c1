/*
 * Routes message boxes, input boxes, modal dialogs, help and desktop requests to whichever host is
 * current at the moment of the call. The free functions build a request or fill in a default, then
 * call host(), so setHost redirects later calls without their callers changing. The installed
 * host, the program title and the help file are file-level state shared by these functions.
 */
#include "platform/ui/Host.h"

#include "platform/ui/FileFilter.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/QtHost.h"

namespace ks::ui {

MessageRequest MessageRequest::fromStyle(const QString& text, int style, const QString& title)
{
    MessageRequest r;
    r.text = text;
    r.title = title;
    // The style is three numbers packed in separate bits. For 292 (4 + 32 + 256) the low four bits
    // give 4, Yes/No; the next mask gives 32, Question; the last gives 1, the second button, so
    // defaultAnswer() is vbNo.
    switch (style & 0x0F) {
    case vbOKCancel: r.buttons = Buttons::OKCancel; break;
    case vbAbortRetryIgnore: r.buttons = Buttons::AbortRetryIgnore; break;
    case vbYesNoCancel: r.buttons = Buttons::YesNoCancel; break;
    case vbYesNo: r.buttons = Buttons::YesNo; break;
    case vbRetryCancel: r.buttons = Buttons::RetryCancel; break;
    default: r.buttons = Buttons::OK; break;
    }
    // The icon bits are one number, not flags: 48 is Exclamation, although it equals Critical plus
    // Question.
    switch (style & 0x70) {
    case vbCritical: r.icon = Icon::Critical; break;
    case vbQuestion: r.icon = Icon::Question; break;
    case vbExclamation: r.icon = Icon::Exclamation; break;
    case vbInformation: r.icon = Icon::Information; break;
    default: r.icon = Icon::None; break;
    }
    // Needs r.buttons already set, because answers() depends on it. An index past the last button
    // falls back to the first: 512 with Yes/No gives 2, which becomes 0.
    const int def = (style & 0xF00) >> 8;
    r.defaultButton = def < r.answers().size() ? def : 0;
    return r;
}

// The order matters: defaultButton is an index into this list.
QList<int> MessageRequest::answers() const
{
    switch (buttons) {
    case Buttons::OK: return {vbOK};
    case Buttons::OKCancel: return {vbOK, vbCancel};
    case Buttons::AbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case Buttons::YesNoCancel: return {vbYes, vbNo, vbCancel};
    case Buttons::YesNo: return {vbYes, vbNo};
    case Buttons::RetryCancel: return {vbRetry, vbCancel};
    }
    return {vbOK};
}

int MessageRequest::defaultAnswer() const
{
    // Checks the range again because the field is public and the second MsgBox overload stores its
    // argument unchecked.
    const QList<int> a = answers();
    return a.value(defaultButton >= 0 && defaultButton < a.size() ? defaultButton : 0);
}

int MessageRequest::escapeAnswer() const
{
    const QList<int> a = answers();
    if (a.contains(vbCancel))
        return vbCancel;
    if (buttons == Buttons::YesNo)
        return vbNo;
    if (buttons == Buttons::OK)
        return vbOK;
    return 0;
}

QString FileDialogRequest::defaultSuffix(int index) const
{
    // The index counts only when defaultExt is empty. One leading dot is dropped, so ".mdb" gives
    // "mdb".
    if (!defaultExt.isEmpty())
        return defaultExt.startsWith(QLatin1Char('.')) ? defaultExt.mid(1) : defaultExt;
    return FilterDefaultSuffix(filter, index);
}

namespace {
Host* gInstalled = nullptr;
QString gTitle;
QString gHelpFile;
} // namespace

Host& host()
{
    if (gInstalled)
        return *gInstalled;
    // Built on the first call made with nothing installed, so a host installed beforehand keeps
    // the Qt one from being created.
    static QtHost qt;
    return qt;
}

Host* setHost(Host* h)
{
    // The old pointer is returned so that a caller can put it back afterwards. The new one must
    // stay alive until it is replaced.
    Host* const previous = gInstalled;
    gInstalled = h;
    return previous;
}

QString ProgramTitle()
{
    return gTitle;
}

void SetProgramTitle(const QString& title)
{
    gTitle = title;
}

QString HelpFile()
{
    return gHelpFile;
}

void SetHelpFile(const QString& helpFile)
{
    gHelpFile = helpFile;
}

int MsgBox(const QString& prompt, int style, const QString& title, QWidget* owner)
{
    MessageRequest r = MessageRequest::fromStyle(prompt, style, title);
    r.owner = owner;
    return host().messageBox(r);
}

int MsgBox(const QString& prompt, Buttons buttons, Icon icon, const QString& title, QWidget* owner, int defaultButton)
{
    MessageRequest r;
    r.text = prompt;
    r.buttons = buttons;
    r.icon = icon;
    r.title = title;
    r.owner = owner;
    r.defaultButton = defaultButton;
    return host().messageBox(r);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget* owner)
{
    return host().inputBox(prompt, title.isEmpty() ? ProgramTitle() : title, defaultText, owner).value_or(QString());
}

int ShowModal(QDialog& dialog)
{
    // Both helpers are applied first, because showModal returns only with the dialog's result.
    PlaceInWorkAreaWhenShown(&dialog);
    KeepBottomEdgeWhenGrowing(&dialog);
    return host().showModal(dialog);
}

void DoEvents()
{
    host().doEvents();
}

void Beep()
{
    host().beep();
}

bool ShellOpen(const QUrl& url)
{
    return host().shellOpen(url);
}

bool ShellOpen(const QString& address)
{
    return host().shellOpen(QUrl::fromUserInput(address));
}

void ShowHelp(QWidget* owner, const QString& helpFile, const QString& topic)
{
    host().showHelp(owner, helpFile.isEmpty() ? HelpFile() : helpFile, topic);
}

} // namespace ks::ui
