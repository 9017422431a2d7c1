#pragma once
// The host: everything that waits for a person goes through here. The Qt host shows real
// dialogs; the test host answers from a script and records every prompt, so no test blocks.
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace ks::ui {

// Message-box style values as the program's procedures write them: a button set, plus an
// icon, plus a default button.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The answers a message box gives.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };

struct MessageRequest {
    QString text;
    QString title; // empty: the program's title
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    int defaultButton = 0; // index into answers()
    QWidget* owner = nullptr;

    // Decodes a style value (buttons + icon + default button).
    static MessageRequest fromStyle(const QString& text, int style, const QString& title = QString());

    // The answers of the box's buttons, left to right.
    QList<int> answers() const;
    int defaultAnswer() const;
    // What Esc or the close box answers: Cancel where the set has it, No in a Yes/No box, OK in an
    // OK box; 0 where the box cannot be dismissed without a choice (Abort/Retry/Ignore).
    int escapeAnswer() const;
};

// A filter list is "Text|pattern;pattern|Text|pattern"; filterIndex counts from 1.
struct FileDialogRequest {
    QString title;
    QString folder;
    QString filter;
    int filterIndex = 1;
    QString fileName;   // the proposed name
    QString defaultExt; // added to a typed name that has none (without the dot); empty: the filter's
    bool fileMustExist = true;
    bool pathMustExist = true;
    bool overwritePrompt = false;
    QWidget* owner = nullptr;

    // What a typed name without a suffix gets when filter entry INDEX is chosen: defaultExt,
    // else that entry's own suffix ("KSRN Database files|*.mdb" gives "mdb").
    QString defaultSuffix(int index) const;
};

struct FileDialogResult {
    bool cancelled = true;
    QString path;
    int filterIndex = 1;
    explicit operator bool() const { return !cancelled; }
};

enum class PromptKind { Message, Input, Modal, OpenFile, SaveFile, Folder, Printer, ShellOpen, Help, Beep };

// One recorded prompt (the test host keeps them all).
struct Prompt {
    PromptKind kind = PromptKind::Message;
    QString title;
    QString text; // message text, input prompt, dialog object name, URL, help file
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    QString value;             // input default, proposed file name or folder, help topic
    QString filter;            // file dialogs
    QVariant answer;           // what the prompt answered
    bool scripted = false;     // false: the test host answered with the box's default
    bool closedItself = false; // a dialog that closed as it was shown: nobody was asked
    bool onTop = false;        // shown kept on top, above a window that is kept on top
};

class Host {
public:
    virtual ~Host() = default;

    virtual int messageBox(const MessageRequest& request) = 0;
    // nullopt when the person cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                            QWidget* owner) = 0;
    // Shows DIALOG modally and returns its result (QDialog::Accepted / Rejected or done()'s value).
    virtual int showModal(QDialog& dialog) = 0;
    virtual FileDialogResult openFile(const FileDialogRequest& request) = 0;
    virtual FileDialogResult saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startFolder, QWidget* owner) = 0;
    virtual bool choosePrinter(QPrinter& printer, QWidget* owner) = 0;
    // Asks the desktop to open URL; false when it refused.
    virtual bool shellOpen(const QUrl& url) = 0;
    // Opens the help file (a ".chm" name is looked up as HTML beside it) at TOPIC, or its contents.
    virtual void showHelp(QWidget* owner, const QString& helpFile, const QString& topic) = 0;
    virtual void beep() = 0;
    // Lets pending window messages run.
    virtual void doEvents() = 0;

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardImage(const QImage& image) = 0;
    virtual QImage clipboardImage() = 0;

    // The busy (hourglass) pointer, nested.
    virtual void setBusy(bool busy) = 0;
};

// The host in use: the one installed, else the Qt host.
Host& host();
// Installs HOST (the caller keeps ownership; nullptr returns to the Qt host); answers the one
// installed before.
Host* setHost(Host* host);

// What the program tells the host at start-up: the title boxes without one of their own carry,
// and the help file F1 and the help commands open. Both empty until set.
QString ProgramTitle();
void SetProgramTitle(const QString& title);
QString HelpFile();
void SetHelpFile(const QString& helpFile);

// The calls as the program's procedures write them.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString(), QWidget* owner = nullptr);
int MsgBox(const QString& prompt, Buttons buttons, Icon icon, const QString& title = QString(), QWidget* owner = nullptr,
           int defaultButton = 0);
// Empty on Cancel, like the original: callers cannot tell Cancel from an empty answer.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString(),
                 QWidget* owner = nullptr);
int ShowModal(QDialog& dialog);
void DoEvents();
void Beep();
bool ShellOpen(const QUrl& url);
bool ShellOpen(const QString& address);
// An empty HELPFILE is the program's (HelpFile()).
void ShowHelp(QWidget* owner, const QString& helpFile = QString(), const QString& topic = QString());

// Holds the busy pointer for its lifetime.
class BusyCursor {
public:
    BusyCursor() { host().setBusy(true); }
    ~BusyCursor() { host().setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace ks::ui
