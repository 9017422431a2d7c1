#pragma once
// The main window's state that the shell's own procedures share: its menus and tool bar, and
// what it was showing. The floors below reach the window only through base/ShellLink.h.
#include <QAction>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace ks {

extern bool gReportsShown; // a report preview window has closed in this run

struct MainWindowLink {
    // mnuOptions, mnuAthlete, mnuTeams, mnuMeets, mnuStandards, mnuRecords, mnuReports, mnulabels
    std::array<QPointer<QAction>, 8> mainMenus;
    std::array<QPointer<QAction>, 8> cmdRpt;      // the tool-bar buttons
    std::array<QPointer<QAction>, 25> mnufile;    // the File menu items by index
    std::array<QPointer<QAction>, 5> mnuLastFile; // the recent databases (full path in data())
    std::function<void()> showPicture;            // reload KSRN4-2.jpg into the background image
    std::function<void()> updateBadge;            // refresh the release and user badge
    std::function<void()> checkForUpdates;        // the Check for Updates command
};
extern MainWindowLink gMainWindow;

// The recent databases in the File menu: one row per path, the separator above them shown with
// the first, rows beyond the list hidden.
void ShowRecentFilesInMenu(const QStringList& paths);

// Routes the lower floors' menu requests (the mode item, the recent databases) to gMainWindow.
void LinkShellToMenus();
// Forgets the window: gMainWindow and gShell empty.
void UnlinkMainWindow();

} // namespace ks
