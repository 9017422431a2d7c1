#pragma once
// What the connection code needs of the main window, the shell and neighbours that are not in the
// program yet. The main window fills the link when it loads; each Seam function stands in for a
// procedure of another subsystem, does nothing and says what that subsystem puts in its place.
#include <QAction>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

namespace ks {

// --- Shell state (owned by the main window; declared here until the main window exists) -------
extern bool gDemoOpen;   // the working copy DEMO.MDB of the demo database is open
extern bool gReportsShown; // a report preview window has closed in this run
extern bool gRestoredInPlace; // the last restore or update install replaced the open database
// Short names of the event codes 0 to 32; entry 1 follows the options row ("Sprint" or "Dash").
extern std::array<QString, 33> gEventNames;

// The main window as the connection code sees it. Entries that are not set are skipped.
struct MainWindowLink {
    QPointer<QWidget> window;                        // owner of the dialogs
    std::function<void(const QString&)> setCaption;  // the window's caption
    // mnuOptions, mnuAthlete, mnuTeams, mnuMeets, mnuStandards, mnuRecords, mnuReports, mnulabels
    std::array<QPointer<QAction>, 8> mainMenus;
    std::array<QPointer<QAction>, 8> cmdRpt;         // the tool-bar buttons
    std::array<QPointer<QAction>, 25> mnufile;       // the File menu items by index
    std::array<QPointer<QAction>, 5> mnuLastFile;    // the recent databases (full path in data())
    std::function<void()> showPicture;               // reload KSRN4-2.jpg into the background image
    std::function<void()> updateBadge;               // refresh the release and user badge
    std::function<void()> checkForUpdates;           // the Check for Updates command
    // The progress panel SSPProgress: shown with the text, hidden when the text is empty.
    std::function<void(const QString&)> showProgress;
};
extern MainWindowLink gMainWindow;

// The caption last written (also kept when no window is linked).
extern QString gMainCaption;
void SetMainCaption(const QString& caption);
// Caption of the File menu's mode item (mnufile 16).
void SetModeMenuCaption(const QString& caption);

// --- Seams for neighbours not in the program yet ------------------------------------------------

// The converter of the two older file formats (frmConvert of the database upgrade). Until it
// exists nothing is converted, and the opening is given up as when the user cancels: returns
// true ("Canceled"). The upgrade's converter replaces this and may set gDbPath to its new file.
bool SeamShowConverter(bool isKS10, bool isKS20);

// RerankAll of ranking: recomputes every stored rank of the open database. Nothing yet.
void SeamRerankAll(bool unused, QWidget* form);
// RebuildReportDatabase of the report database: recreates Reports/DIRaruriz.MDB with its tables
// through CheckReportDatabase and leaves it open in gRptDb. Nothing yet.
void SeamRebuildReportDatabase();

} // namespace ks
