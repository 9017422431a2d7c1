#pragma once
// The program's main window: the menus and tool bar that start every command, the background
// picture with the release and user badge, the start of work at its first activation and the
// shut-down of the whole program when it closes.
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionArray.h"

#include <QMainWindow>
#include <QVariantMap>
#include <QPointer>
#include <functional>

class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QToolBar;

namespace ks {

namespace ui {
class ElasticPanel;
class Panel3D;
class PictureBox;
} // namespace ui

struct Opener;

// Resets the report forms' sort-field list (gReportSortFields) to one empty entry when the window
// is built; the meet-list and win/loss report forms bring the list and set this with it. No
// command waits for it: while it is empty nothing is reset.
extern std::function<void()> SeamResetReportSortFields;

// How the window is being closed.
enum UnloadMode : int {
    vbFormControlMenu = 0, // the person closes it from its control box or title bar
    vbFormCode = 1,        // the program unloads it
};

class frmMDI : public ui::FormBase<QMainWindow> {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // The background area with the picture, the badge and the progress panel.
    QMdiArea* mdiArea = nullptr;
    QWidget* PicKSII = nullptr;
    ui::PictureBox* ImgKSII = nullptr;
    ui::Panel3D* SSBadgeMain = nullptr;
    ui::ElasticPanel* vsBadgeMain = nullptr;
    QLabel* vsBadgeText = nullptr;
    ui::Panel3D* SSPProgress = nullptr;

    // The tool bar.
    QToolBar* pnlShortCut = nullptr;
    ui::ControlArray<QAction> cmdRpt;
    QLineEdit* Text1 = nullptr;

    // Menu titles and single items.
    QAction* mnuFiles = nullptr;
    QAction* mnuOptions = nullptr;
    QAction* mnuSystem = nullptr;
    QAction* mnuSystemPref = nullptr;
    QAction* mnuRegPref = nullptr;
    QAction* mnuLanguage = nullptr;
    QAction* mnuCustomLayout = nullptr;
    QAction* mnuDivisions = nullptr;
    QAction* mnuFavorites = nullptr;
    QAction* mnuCodes = nullptr;
    QAction* mnuCustomFields = nullptr;
    QAction* mnuOtherOptions = nullptr;
    QAction* mnuAthlete = nullptr;
    QAction* mnuTeams = nullptr;
    QAction* mnuMeets = nullptr;
    QAction* mnuStandards = nullptr;
    QAction* mnuRecords = nullptr;
    QAction* mnuReports = nullptr;
    QAction* mnuRegistrationReport = nullptr;
    QAction* mnulabels = nullptr;
    QAction* mnuCheckForUpdates = nullptr;
    QAction* mnuHelps = nullptr;
    QAction* mnuOnlineHelpCenter = nullptr;

    // Menu control arrays (indexes that the menus lack are absent).
    ui::ControlArray<QAction> mnufile;
    ui::ControlArray<QAction> mnuPurge;
    ui::ControlArray<QAction> mnuImport;
    ui::ControlArray<QAction> mnuExport;
    ui::ControlArray<QAction> mnuLastFile;
    ui::ControlArray<QAction> mnuRptPref;
    ui::ControlArray<QAction> mnuDirectory;
    ui::ControlArray<QAction> mnuOption;
    ui::ControlArray<QAction> mnuStan;
    ui::ControlArray<QAction> mnuRecord;
    ui::ControlArray<QAction> mnuReport;
    ui::ControlArray<QAction> mnuAdminRpt;
    ui::ControlArray<QAction> mnuPerfRpt;
    ui::ControlArray<QAction> mnuRpt;
    ui::ControlArray<QAction> mnuLabel;
    ui::ControlArray<QAction> mnuHelp;

    // Whether the system has a printer (the report runtime's answer unless a test sets another).
    std::function<bool()> hasPrinter;

    // Runs the command of CONTROL ("mnuRpt(8)") from the openers table: refusals first, then the
    // form or work. False when it was refused, is not in the program yet or has no row.
    bool Dispatch(const QString& control, const QVariantMap& members = QVariantMap());
    // Whether CONTROL's command can be chosen (its form is in the program).
    bool CommandAvailable(const QString& control) const;
    // Opens the dialog of CONTROL's row without its refusals (a command that reuses another's
    // dialog); RUNAFTER runs the row's reading of the results.
    bool OpenRow(const QString& control, const QVariantMap& members, bool runAfter);

    // The browser a command opened and that is still open, by form name (tests and shut-down).
    QWidget* openBrowser(const QString& form) const;
    // Closes the browsers and every other window that lists rows of the open database (the
    // database is about to close).
    void CloseDatabaseWindows();

    // Work of the File menu's items (their rows in the openers table call these).
    void FileOpenNew();
    void FileOpenDemo();
    void FileAfterBackup();
    void FileAfterRestore(int backupAnswer);
    void FileRepair();
    void FileInstallUpdate();
    void AfterUpdateDownload(QWidget& download);
    void FileToggleNetworkLogin();
    void FileToggleMode();
    void FileNetworkAdministration();
    void FileExit();
    void OpenOnlineHelpCenter();
    void OpenOnlineLessons();
    void ShowHelpFile(const QString& file);
    void LanguagePreference();

public slots:
    void MDIForm_Activate();
    void MDIForm_Resize();
    // Answers true when the closing is cancelled.
    bool MDIForm_QueryUnload(int unloadMode);

    void ActivateMainMenu(bool enabled);
    void ShowPicture();
    void UpdateBadge();

    void cmdRpt_Click(int index);
    void mnufile_Click(int index);
    void mnuPurge_Click(int index);
    void mnuImport_Click(int index);
    void mnuExport_Click(int index);
    void mnuLastFile_Click(int index);
    void mnuSystemPref_Click();
    void mnuRptPref_Click(int index);
    void mnuDirectory_Click(int index);
    void mnuRegPref_Click();
    void mnuLanguage_Click();
    void mnuCustomLayout_Click();
    void mnuDivisions_Click();
    void mnuFavorites_Click();
    void mnuCodes_Click();
    void mnuCustomFields_Click();
    void mnuOption_Click(int index);
    void mnuAthlete_Click();
    void mnuTeams_Click();
    void mnuMeets_Click();
    void mnuStan_Click(int index);
    void mnuRecord_Click(int index);
    void mnuReport_Click(int index);
    void mnuAdminRpt_Click(int index);
    void mnuRegistrationReport_Click();
    void mnuPerfRpt_Click(int index);
    void mnuRpt_Click(int index);
    void mnuLabel_Click(int index);
    void mnuCheckForUpdates_Click();
    void mnuOnlineHelpCenter_Click();
    void mnuHelp_Click(int index);

    void ml_RuntimeSupport_LanguageChanged(int languageId) override;

protected:
    void LoadFormStrings() override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A text of the string table in the current language.
    static QString Text(int id);
    void buildMenus();
    void buildToolBar();
    // Buttons 0 to 7 can be clicked exactly when their menu rows can be chosen.
    void syncToolButtons();
    void buildBackground();
    void linkWindow();
    bool refused(const Opener& opener) const;
    void prepare(const Opener& opener);
    void openBrowserOf(const Opener& opener);
    void openDialogOf(const Opener& opener, const QVariantMap& members, bool runAfter);
    bool actionAvailable(QAction* action) const;
    void firstActivation();
    void placeBadge();
    void scheduleBadgeUpdate();
    void shutDown();

    bool firstActivation_ = true;
    bool badgeUpdatePending_ = false;
    bool updateChecked_ = false;
    bool ending_ = false;     // the program is ending; nothing more runs
    bool activating_ = false; // an activation runs (its dialogs activate the window again)
    QList<QPair<QString, QPointer<QWidget>>> browsers_;
};

extern QPointer<frmMDI> gMDI; // the main window while it exists

} // namespace ks
