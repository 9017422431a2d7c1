/*
 * Switches the main window's menu items, fills the shared message texts and shows the help file.
 * Null actions are passed over. EnableFileMenu also reads gDemoOpen and gDbOpen, so both must be
 * current when it is called, and the message texts stay empty until InitMessages has run.
 */
#include "app/StartOfWork.h"

#include "app/MainWindowLink.h"
#include "app/Version.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "core/FormHelpers.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"

namespace ks {

QString gMsgAdminSingleUser;
QString gMsgMultiCut;
QString gMsgReportOnly;
QString gMsgRelayTeam;
QString gMsgNotReversible;

void EnableMainMenus(bool enabled)
{
    for (QAction* a : gMainWindow.mainMenus)
        if (a)
            a->setEnabled(enabled);
    for (QAction* a : gMainWindow.cmdRpt)
        if (a)
            a->setEnabled(enabled);
}

void EnableFileMenu(bool enabled)
{
    auto set = [](int index, bool on) {
        if (QAction* a = gMainWindow.mnufile[index])
            a->setEnabled(on);
    };
    // The skipped indexes keep their state. Items 4 to 6 are set again after the loop, where 5 and
    // 6 follow the demo flag alone, whatever ENABLED says.
    for (int i = 4; i <= 19; ++i)
        if (i != 9 && i != 12 && i != 14 && i != 15 && i != 18)
            set(i, enabled);
    set(4, enabled && !gDemoOpen);
    set(5, !gDemoOpen);
    set(6, !gDemoOpen);
    // Comes last to override the loop: without an open database item 13 is enabled even when
    // ENABLED is false.
    if (!gDbOpen)
        set(13, true);
}

void InitMessages()
{
    gMsgAdminSingleUser = GetLocalText(3385, "Must be Admin User in Single-User Mode ");
    gMsgMultiCut =
        GetLocalText(3386, "This meet has multiple cuts.  You must edit the Meet to select one of the multi-cut course options.");
    gMsgReportOnly = GetLocalText(3387, "Access Denied to Report Only Users");
    gProgramTitle = QStringLiteral("Kestrun 4.2 for Track and Field");
    gMsgRelayTeam = RelayTeamHint();
    gMsgNotReversible = GetLocalText(3392, "Operation is not reversible!  Backup is recommended first.");
}

void ShowHelp(QWidget* form)
{
    ui::host().showHelp(form, sys::ProgramFile(QString::fromLatin1(kHelpFile)), QString());
}

} // namespace ks
