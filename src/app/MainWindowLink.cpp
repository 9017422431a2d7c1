/*
 * Fills and clears the shared link to the main window, and gives the shell callbacks that act on
 * its menu items while those exist.
 */
#include "app/MainWindowLink.h"

#include "base/ShellLink.h"
#include "data/RecentDatabases.h"

namespace ks {

bool gReportsShown = false;
MainWindowLink gMainWindow;

void ShowRecentFilesInMenu(const QStringList& paths)
{
    if (QAction* separator = gMainWindow.mnufile[24]; separator && !paths.isEmpty())
        separator->setVisible(true);
    // With three paths, rows 0 to 2 get text and path, and rows 3 and 4 are hidden.
    for (int i = 0; i < int(gMainWindow.mnuLastFile.size()); ++i) {
        QAction* a = gMainWindow.mnuLastFile[i];
        if (!a)
            continue;
        if (i < paths.size()) {
            a->setText(RecentMenuText(paths[i]));
            a->setData(paths[i]);
        }
        a->setVisible(i < paths.size());
    }
}

void LinkShellToMenus()
{
    gShell.setModeMenuCaption = [](const QString& caption) {
        if (QAction* a = gMainWindow.mnufile[16])
            a->setText(caption);
    };
    gShell.showRecentFiles = ShowRecentFilesInMenu;
}

void UnlinkMainWindow()
{
    gMainWindow = MainWindowLink();
    gShell = ShellLink();
}

} // namespace ks
