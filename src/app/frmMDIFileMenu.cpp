// The work of the main window's File and Help items: opening, the demo, after a backup or a
// restore, repair, updates, the network log-in and mode, leaving, help and the language.
#include "app/frmMDI.h"

#include "app/DatabaseFileCommands.h"
#include "app/InfoDialogs.h"
#include "app/LanguageSelect.h"
#include "app/MainWindowLink.h"
#include "app/MenuOpeners.h"
#include "app/StartOfWork.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "core/SessionGlobals.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "data/PasswordFile.h"
#include "data/RecentDatabases.h"
#include "data/frmLogInPasswords.h"
#include "maintenance/RepairDatabase.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Host.h"

#include <QUrl>

namespace ks {

// Besides its menu row, FileAfterBackup and FileRepair fall back on this. An empty gDbPath
// afterwards means that nothing was opened, and only then is the File menu switched; after a
// successful opening it is left as it is.
void frmMDI::FileOpenNew()
{
    OpenNewDatabase(false);
    if (gDbPath.isEmpty())
        EnableFileMenu(false);
}

void frmMDI::FileOpenDemo()
{
    // One copy of the demo is enough until FileAfterRestore clears gDemoOpen; until then a second
    // request gets a message.
    if (gDemoOpen) {
        ui::MsgBox(Text(2117), ui::vbOKOnly);
        return;
    }
    // The flag is set only when CopyDemo succeeds, so a failed attempt can be repeated.
    if (CopyDemo())
        gDemoOpen = true;
}

void frmMDI::FileAfterBackup()
{
    // The backup closed the database to archive it: open it again.
    const auto wait = ShowWait(Text(2118));
    ui::DoEvents();
    ui::DoEvents();
    if (OpenLocalDB(false))
        LoadSessionGlobals();
    else
        FileOpenNew(); // the user chooses a database, as after a failed repair, never the demo
}

void frmMDI::FileAfterRestore(int backupAnswer)
{
    // This test stands before all other work, so that no database is opened and no flag changes
    // when the program is about to end.
    if (backupAnswer == 14) {
        // An update was installed: it takes over at the next start.
        FileExit();
        return;
    }
    // Set before OpenNewDatabase, so the opening can already read it. The answer 99 gives true,
    // every other answer that gets here gives false.
    gRestoredInPlace = backupAnswer == 99;
    OpenNewDatabase(true);
    // Unlike FileOpenNew, this switches the menu both ways, since the restore may leave a database
    // open or none.
    EnableFileMenu(!gDbPath.isEmpty());
    gDemoOpen = false;
}

void frmMDI::FileRepair()
{
    if (gReportsShown) {
        ui::MsgBox(Text(2129) + QStringLiteral("\r\r") + Text(2130), ui::vbOKOnly);
        return;
    }
    const QString question = Text(2131) + QStringLiteral("\r") + Text(2132) + QStringLiteral("\r");
    if (ui::MsgBox(question, ui::vbYesNo, Text(2133)) != ui::vbYes)
        return;
    if (!RepairDB(false))
        FileOpenNew();
}

void frmMDI::FileInstallUpdate()
{
    const QString text =
        Text(2121) + Text(2122) + Text(2123) + QStringLiteral("\r\r")
        + QStringLiteral("Or use this Install Update menu to install a KSRN4-2Update.zip file that 1) has been ") + Text(2125)
        + QStringLiteral("\r\r") + Text(2126) + QStringLiteral("\r") + Text(2127)
        + QStringLiteral("with the install of a KSRN4-2Update.zip file that has been provided to you on a CD or Zip "
                         "disk or that you have downloaded.");
    // Yes goes through Dispatch with the refusals of that row, No opens the restore dialog
    // directly, and Cancel does nothing.
    switch (ui::MsgBox(text, ui::vbYesNoCancel)) {
    case ui::vbYes: mnuCheckForUpdates_Click(); return;
    case ui::vbNo:
        // The restore of item 5, installing an update archive from a file.
        if (const Opener* restore = FindOpener(QStringLiteral("mnufile(5)")))
            prepare(*restore);
        // OpenRow applies neither refusals nor preparations, so prepare is called by hand just
        // before. The member given here replaces one of the same name in the row.
        OpenRow(QStringLiteral("mnufile(5)"), {{QStringLiteral("backup"), 13}}, true);
        return;
    default: return;
    }
}

void frmMDI::AfterUpdateDownload(QWidget& download)
{
    ui::DoEvents();
    // A window without this property returns an invalid QVariant, which reads as false, so the
    // method ends here for it too.
    if (!download.property("HasNewDownload").toBool())
        return;
    if (ui::MsgBox(Text(2088), ui::vbYesNo) != ui::vbYes) {
        ui::MsgBox(Text(2089), ui::vbOKOnly);
        return;
    }
    // The install asks what Install Update asks of the person first.
    const Opener* install = FindOpener(QStringLiteral("mnufile(13)"));
    // refused shows its own message, so nothing more is said here.
    if (!install || refused(*install))
        return;
    if (const Opener* restore = FindOpener(QStringLiteral("mnufile(5)")))
        prepare(*restore);
    const QString archive = download.property("gDownloadFile").toString();
    // With false as the last argument the row's handler for the results does not run, unlike in
    // FileInstallUpdate.
    OpenRow(QStringLiteral("mnufile(5)"),
            {{QStringLiteral("DownloadPath"), archive}, {QStringLiteral("backup"), 13}, {QStringLiteral("Silent"), true}}, false);
}

void frmMDI::FileToggleNetworkLogin()
{
    if (gDbPath.isEmpty()) {
        ui::MsgBox(Text(2136), ui::vbOKOnly);
        return;
    }
    QAction* item = mnufile(15);
    if (gNetLoginDisabled) {
        gNetLoginDisabled = false;
        if (item)
            item->setText(Text(2138));
    } else {
        gNetLoginDisabled = true;
        if (item)
            item->setText(Text(2139));
        ui::MsgBox(Text(2140), ui::vbOKOnly);
    }
    // The flag has its new value by now, and the statement stores it. Without a WHERE clause it
    // sets the column in every row of REMINDERS.
    RunHandledStep(
        [] {
            gSysDb.Execute(QStringLiteral("UPDATE REMINDERS SET DISABLENETWORKLOGIN = ?"), 0,
                           db::Params{db::Variant(gNetLoginDisabled)});
        },
        ReportFailureOnceAs(QStringLiteral("frmMDI.mnufile_Click")));
}

void frmMDI::FileToggleMode()
{
    if (gDbPath.isEmpty()) {
        ui::MsgBox(Text(2136), ui::vbOKOnly);
        return;
    }
    // In single-user mode any level may switch; otherwise only level 1 may. With gSingleUser
    // false, level 2 is refused; with it true, level 2 passes.
    if (!gSingleUser && gUserLevel != 1) {
        ui::MsgBox(Text(2137), ui::vbOKOnly);
        return;
    }
    ToggleSingleUserMode();
    if (gDbPath.isEmpty()) {
        // The database did not open again in the other mode: nothing is open now.
        gDbOpen = false;
        EnableMainMenus(false);
        EnableFileMenu(false);
        SetMainCaption(Text(2058));
    }
    UpdateBadge();
}

void frmMDI::FileNetworkAdministration()
{
    if (gUserLevel == 1) {
        frmLogInAdminPassWords dialog(this);
        ui::ShowModal(dialog);
    } else {
        frmLogInPasswords dialog(this);
        ui::ShowModal(dialog);
    }
}

void frmMDI::FileExit()
{
    // Saved first, because close() starts the shut-down. The closing can still be cancelled, and
    // the window then stays open.
    SaveLastDatabase();
    close();
}

void frmMDI::OpenOnlineHelpCenter()
{
    const QString site = sys::GetSetting(QString::fromLatin1(kSettingsAppName), QStringLiteral("Web"),
                                         QStringLiteral("HelpCenter"), QStringLiteral("https://support.example.com"));
    QUrl url(site + QStringLiteral("/corvaneswimming/Corvanec_searchresult?products=Kestrun_T_F__c&searchstring="));
    ui::ShellOpen(url); // a refusal of the desktop is not reported
}

void frmMDI::OpenOnlineLessons()
{
    const QString page = sys::GetSetting(QString::fromLatin1(kSettingsAppName), QStringLiteral("Web"),
                                         QStringLiteral("OnlineLessons"), QStringLiteral("https://support.example.com/lessons"));
    ui::ShellOpen(QUrl(page));
}

void frmMDI::ShowHelpFile(const QString& file)
{
    ui::host().showHelp(this, sys::ProgramFile(file), QString());
}

void frmMDI::LanguagePreference()
{
    {
        // The inner block destroys the dialog before the captions and the badge are set for the
        // language chosen in it.
        LanguageSelect dialog(this);
        dialog.ShowDialog(false);
    }
    ui::SetEnglishDesignCaptions(gEnglishUI);
    UpdateBadge();
}

} // namespace ks
