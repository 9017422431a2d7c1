#pragma once
// What the lower floors may ask of the main window: the owner of their dialogs, the caption,
// the progress panel, the mode item of the File menu, the list of recent databases and the report
// preview. The main
// window installs it when it loads; entries that are not set are skipped, so the floors below
// run the same without a window (tests, tools).
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace ks {

// "Kestrun 4.2 for Track and Field": the head of the caption and of the program's message boxes.
extern QString gProgramTitle;
// Date and time of the program file, set at start-up; the About box and the backup marker show it.
extern QDateTime gRevisionDate;

struct ShellLink {
    QPointer<QWidget> window;                       // owner of the dialogs
    std::function<void(const QString&)> setCaption; // the window's caption
    // The progress panel: shown with the text and, from 0 to 100, its flood percentage; hidden when
    // the text is empty and the percentage below 0.
    std::function<void(const QString& text, int percent)> showProgress;
    std::function<void(const QString&)> setModeMenuCaption; // the File menu's mode item
    // The recent databases, newest first (full paths; at most five are shown).
    std::function<void(const QStringList&)> showRecentFiles;
    // The release and user badge follows the open database: asked for with every caption, it may
    // write the badge later (once the caller has set the state it shows).
    std::function<void()> updateBadge;
    // The report preview over the report the runner prepared, shown modally (FORENTRY: an entry report).
    std::function<void(bool forEntry)> showReportPreview;
    // Closes every window that lists rows of the open database, before it closes.
    std::function<void()> closeDatabaseWindows;
};
extern ShellLink gShell;

// The caption last written (also kept when no window is linked).
extern QString gMainCaption;
void SetMainCaption(const QString& caption);
void SetModeMenuCaption(const QString& caption);

} // namespace ks
