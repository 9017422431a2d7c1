/*
 * Carries out the program's requests for boxes, dialogs, help, clipboard and cursor with Qt
 * widgets. Requests arrive in the program's own terms, such as answer numbers, filters counted
 * from 1 and texts with Windows line ends, and are translated on the way in and back on the way
 * out. Boxes and file dialogs without an owner take the active window. The modal calls return only
 * when the person has answered, and events of the rest of the program run meanwhile.
 */
#include "platform/ui/QtHost.h"

#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Windows.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ks::ui {

namespace {

QWidget* ownerOr(QWidget* owner)
{
    // Still null when no window of the program is active; the dialog then has no parent.
    return owner ? owner : QApplication::activeWindow();
}

// A box behind a window kept on top would block every click unseen.
Qt::WindowFlags onTopFlag()
{
    return PromptNeedsTopMost() ? Qt::WindowStaysOnTopHint : Qt::WindowFlags();
}

QMessageBox::StandardButton qtButton(int answer)
{
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    // An answer number outside the list gets an OK button.
    return QMessageBox::Ok;
}

QString plain(QString text)
{
    // The pairs go first: replacing lone returns before them would turn each "\r\n" into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Runs the open and the save dialog alike. The result is marked as not cancelled only once a path
// has passed the checks; closing the dialog returns it with the request's own filter index.
FileDialogResult runFileDialog(const FileDialogRequest& r, bool save)
{
    QFileDialog dlg(ownerOr(r.owner), r.title, r.folder);
    // Qt's own dialog, so the case-insensitive patterns below are honoured.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    // The types are shown as the program names them, without the case-blind patterns added below.
    dlg.setOption(QFileDialog::HideNameFilterDetails, true);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dlg.setFileMode(QFileDialog::AnyFile);
    else
        dlg.setFileMode(r.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
    const QStringList filters = QtNameFilters(r.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // The request counts filters from 1 and the list from 0. With three filters, index 0
        // selects the first and index 9 the third.
        dlg.selectNameFilter(filters.value(qBound(1, r.filterIndex, int(filters.size())) - 1));
    }
    // A typed name without a suffix gets the chosen filter's (or the request's own).
    const auto chosenIndex = [&] {
        // A filter not found gives -1 + 1 = 0, and the request's index is used instead.
        const int i = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
        return i < 1 ? r.filterIndex : i;
    };
    dlg.setDefaultSuffix(r.defaultSuffix(chosenIndex()));
    // The suffix belongs to the filter, so it is set anew whenever another type is picked.
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&] { dlg.setDefaultSuffix(r.defaultSuffix(chosenIndex())); });
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    FileDialogResult res;
    res.filterIndex = r.filterIndex;
    // Each pass shows the same dialog again, so a path refused below brings the person back to it
    // with no message.
    for (;;) {
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return res;
        const QString path = WithDefaultExtension(dlg.selectedFiles().first(), r.defaultSuffix(chosenIndex()));
        // Tests the folder, not the file: a new file name in an existing folder passes.
        if (r.pathMustExist && !QFileInfo(QFileInfo(path).absolutePath()).isDir())
            continue;
        res.cancelled = false;
        res.path = path;
        res.filterIndex = chosenIndex();
        return res;
    }
}

// The help viewer deletes itself when closed, so it may be held only through a guarded pointer, as
// showHelp does.
class HelpWindow : public QWidget {
public:
    // Qt::Window makes it a window of its own even with an owner, but it is still destroyed
    // together with that owner.
    explicit HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window)
    {
        setObjectName(QStringLiteral("HelpWindow"));
        setAttribute(Qt::WA_DeleteOnClose);
        auto* lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        browser = new QTextBrowser(this);
        browser->setOpenExternalLinks(true);
        lay->addWidget(browser);
        resize(800, 600);
    }
    QTextBrowser* browser;
};

} // namespace

QString HelpDocument(const QString& helpFile)
{
    // Only the file's name counts, without folder and last suffix: "docs/Guide.hlp" looks for
    // Guide.html, Guide.htm and Help/Guide/index.html in that order, and the first that exists
    // wins.
    const QString base = QFileInfo(helpFile).completeBaseName();
    for (const QString& cand : {base + QStringLiteral(".html"), base + QStringLiteral(".htm"),
                                QStringLiteral("Help/") + base + QStringLiteral("/index.html")}) {
        const QString path = sys::ProgramFile(cand);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// Buttons are added in the order of the request's answers, so a button's position leads straight
// back to its answer number, however the platform arranges them on screen.
int QtHost::messageBox(const MessageRequest& r)
{
    QMessageBox box(ownerOr(r.owner));
    box.setWindowFlags(box.windowFlags() | onTopFlag());
    box.setWindowTitle(r.title.isEmpty() ? ProgramTitle() : r.title);
    box.setText(plain(r.text));
    switch (r.icon) {
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    const QList<int> answers = r.answers();
    QList<QAbstractButton*> buttons;
    for (int a : answers)
        buttons << box.addButton(qtButton(a));
    // value() yields null for a position outside the list, and the box then keeps Qt's own choice
    // of default button.
    if (QAbstractButton* def = buttons.value(r.defaultButton))
        box.setDefaultButton(qobject_cast<QPushButton*>(def));
    const int esc = r.escapeAnswer();
    // An escape answer of 0 means the request names none, and Qt decides what Escape does.
    if (esc)
        box.setEscapeButton(buttons.value(answers.indexOf(esc)));
    // In the main window's work area as the dialogs are, not centred on an owner whose centre may
    // put the box's title bar over the main window's menu bar.
    PlaceInWorkAreaWhenShown(&box);
    box.exec();
    const int idx = int(buttons.indexOf(box.clickedButton()));
    if (idx >= 0)
        return answers[idx];
    // Reached when the box ended without one of these buttons: the escape answer stands in, or the
    // default answer if there is none.
    return esc ? esc : r.defaultAnswer();
}

std::optional<QString> QtHost::inputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget* owner)
{
    bool ok = false;
    const QString text = QInputDialog::getText(ownerOr(owner), title.isEmpty() ? ProgramTitle() : title, plain(prompt),
                                               QLineEdit::Normal, defaultText, &ok, Qt::Dialog | onTopFlag());
    // Cancel gives no value, while OK on an empty line gives an empty string; callers can tell the
    // two apart.
    if (!ok)
        return std::nullopt;
    return text;
}

int QtHost::showModal(QDialog& dialog)
{
    // A dialog whose show-time work already closes it (a log-in with nobody to ask) must not
    // wait in exec(): its close came before the loop existed, so nothing would ever end it.
    bool finished = false;
    // Watches show() alone. It is disconnected straight afterwards, because the lambda holds a
    // reference to a local variable and exec() reports its own end.
    const auto watch = QObject::connect(&dialog, &QDialog::finished, &dialog, [&finished] { finished = true; });
    // Set before show(): a change of modality has no effect on a window already visible.
    dialog.setWindowModality(Qt::ApplicationModal);
    if (onTopFlag())
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog.show();
    QObject::disconnect(watch);
    // The dialog ended during show(), and its result is already final.
    if (finished)
        return dialog.result();
    return dialog.exec();
}

FileDialogResult QtHost::openFile(const FileDialogRequest& r)
{
    return runFileDialog(r, false);
}

FileDialogResult QtHost::saveFile(const FileDialogRequest& r)
{
    return runFileDialog(r, true);
}

std::optional<QString> QtHost::chooseFolder(const QString& title, const QString& startFolder, QWidget* owner)
{
    const QString dir = QFileDialog::getExistingDirectory(ownerOr(owner), title, startFolder,
                                                          QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // Qt reports a cancelled choice as an empty path.
    if (dir.isEmpty())
        return std::nullopt;
    return dir;
}

bool QtHost::choosePrinter(QPrinter& printer, QWidget* owner)
{
    // The dialog works on the caller's printer, so an accepted choice is found in that object.
    QPrintDialog dlg(&printer, ownerOr(owner));
    return dlg.exec() == QDialog::Accepted;
}

bool QtHost::shellOpen(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void QtHost::showHelp(QWidget* owner, const QString& helpFile, const QString& topic)
{
    const QString doc = HelpDocument(helpFile);
    if (doc.isEmpty())
        return; // no converted help shipped: nothing to show, as with a missing help file
    // One window serves all help calls. The pointer turns null when the window is closed or its
    // owner destroyed, and the next call builds a new one; until then it stays with the owner of
    // the call that created it.
    static QPointer<HelpWindow> window;
    if (!window) {
        window = new HelpWindow(owner ? owner->window() : nullptr);
        PlaceInWorkAreaWhenShown(window); // first shown inside the main window's work area, as every window is
    }
    QUrl url = QUrl::fromLocalFile(doc);
    // The topic becomes the address's fragment: "print" opens the document at its anchor "print".
    if (!topic.isEmpty())
        url.setFragment(topic);
    window->browser->setSource(url);
    // Read after setSource, since the title comes from the document just loaded.
    window->setWindowTitle(window->browser->documentTitle().isEmpty() ? ProgramTitle() : window->browser->documentTitle());
    window->show();
    window->raise();
    window->activateWindow();
}

void QtHost::beep()
{
    QApplication::beep();
}

void QtHost::doEvents()
{
    // Clicks, timers and closing windows are handled inside this call, so the caller's own handler
    // may be entered again and its widgets may be gone on return.
    QCoreApplication::processEvents();
}

void QtHost::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtHost::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void QtHost::setClipboardImage(const QImage& image)
{
    QGuiApplication::clipboard()->setImage(image);
}

QImage QtHost::clipboardImage()
{
    return QGuiApplication::clipboard()->image();
}

void QtHost::setBusy(bool busy)
{
    // Override cursors stack: two calls with true need two with false before the normal cursor
    // returns. A false with nothing on the stack is ignored.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace ks::ui
