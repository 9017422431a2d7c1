// The menu commands driven through the window: who is refused what, and the File items that the
// window runs itself.
#include "MainWindowFixture.h"

#include "app/MainWindowLink.h"
#include "app/MenuOpeners.h"
#include "app/StartOfWork.h"
#include "common/Drive.h"
#include "common/TestServers.h"
#include "data/DatabaseGlobals.h"
#include "data/frmLogInPasswords.h"
#include "platform/ui/MultiColumnCombo.h"
#include "setup/frmSystem.h"
#include "platform/db/Recordset.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::MainWindowTest;

namespace {

// A command as a person chooses it: its menu row or its tool button.
struct Command {
    const char* label;
    std::function<void(frmMDI&)> choose;
};

// Everything the report-only user may not do: the three browsers, standards, records, imports,
// exports, purges, every File item but Open / New and Exit, and four set-up items.
const Command kReportOnlyRefused[] = {
    {"Athletes", [](frmMDI& w) { choose(w, "mnuAthlete"); }},
    {"Teams", [](frmMDI& w) { choose(w, "mnuTeams"); }},
    {"Meets", [](frmMDI& w) { choose(w, "mnuMeets"); }},
    {"Add/Edit Standards", [](frmMDI& w) { choose(w, "mnuStan", 0); }},
    {"Select Multiple Standards", [](frmMDI& w) { choose(w, "mnuStan", 3); }},
    {"Delete Current Database", [](frmMDI& w) { choose(w, "mnuPurge", 3); }},
    {"System Preferences", [](frmMDI& w) { choose(w, "mnuSystemPref"); }},
    {"Favorite Filters", [](frmMDI& w) { choose(w, "mnuFavorites"); }},
    {"Codes", [](frmMDI& w) { choose(w, "mnuCodes"); }},
    {"Import Background Picture", [](frmMDI& w) { choose(w, "mnuOption", 0); }},
    {"Demo Database", [](frmMDI& w) { choose(w, "mnufile", 1); }},
    {"Repair", [](frmMDI& w) { choose(w, "mnufile", 7); }},
    {"Network Login", [](frmMDI& w) { choose(w, "mnufile", 15); }},
    {"Mode", [](frmMDI& w) { choose(w, "mnufile", 16); }},
    {"Network Administration", [](frmMDI& w) { choose(w, "mnufile", 17); }},
    {"Journal", [](frmMDI& w) { choose(w, "mnufile", 19); }},
    {"Import Meet Results", [](frmMDI& w) { choose(w, "mnuImport", 0); }},
    {"Import Roster from Swimming", [](frmMDI& w) { choose(w, "mnuImport", 5); }},
    {"Import Meet Entries", [](frmMDI& w) { choose(w, "mnuImport", 4); }},
    {"Import Results button", [](frmMDI& w) { choose(w.cmdRpt(1)); }},
    {"Export Athlete Fields", [](frmMDI& w) { choose(w, "mnuExport", 7); }},
    {"Export Athlete Email", [](frmMDI& w) { choose(w, "mnuExport", 8); }},
    {"Import Records", [](frmMDI& w) { choose(w, "mnuRecord", 1); }},
    {"Purge Meets", [](frmMDI& w) { choose(w, "mnuPurge", 2); }},
    {"Backup", [](frmMDI& w) { choose(w, "mnufile", 4); }},
    {"Restore", [](frmMDI& w) { choose(w, "mnufile", 5); }},
    {"Unzip", [](frmMDI& w) { choose(w, "mnufile", 6); }},
    {"Install Update", [](frmMDI& w) { choose(w, "mnufile", 13); }},
    {"Backup button", [](frmMDI& w) { choose(w.cmdRpt(7)); }},
};

TEST_F(MainWindowTest, ReportOnlyUserIsRefusedWithOneMessage)
{
    openTeam(true, 3);
    frmMDI& w = loadStarted();
    for (const Command& c : kReportOnlyRefused) {
        host.clear();
        host.queueAnswer(ui::vbOK);
        c.choose(w);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Access Denied to Report Only Users")}) << c.label;
        EXPECT_EQ(host.prompts(ui::PromptKind::Modal).size(), 0) << c.label;
    }
}

// Reports, labels, help and the set-up items without a condition are the report-only user's too.
TEST_F(MainWindowTest, ReportOnlyUserKeepsReportsLabelsHelpAndPlainSetUp)
{
    openTeam(true, 3);
    frmMDI& w = loadStarted();
    const Command allowed[] = {
        {"Report preferences", [](frmMDI& w) { choose(w, "mnuRptPref", 0); }},
        {"Release notes", [](frmMDI& w) { choose(w, "mnuHelp", 1); }},
        {"Meet Results report", [](frmMDI& w) { choose(w, "mnuRpt", 8); }},
        {"Award labels", [](frmMDI& w) { choose(w, "mnuLabel", 0); }},
        {"Team report", [](frmMDI& w) { choose(w, "mnuAdminRpt", 1); }},
        {"Custom layouts", [](frmMDI& w) { choose(w, "mnuCustomLayout"); }},
        {"Check for Updates",
         [this](frmMDI& w) {
             // Nobody listens on that port of this computer: the check fails with its box.
             sys::SaveSetting(QString::fromLatin1(kSettingsAppName), QStringLiteral("Internet"),
                              QStringLiteral("UpdateCheckAddress"),
                              QStringLiteral("http://127.0.0.1:%1/").arg(ks::test::FreeLoopbackPort()));
             host.queueAnswer(ui::vbOK);
             choose(w, "mnuCheckForUpdates");
         }},
        {"Top Marks button", [](frmMDI& w) { choose(w.cmdRpt(3)); }},
    };
    for (const Command& c : allowed) {
        host.clear();
        host.queueModal(QStringLiteral("frmReptPref"), [](QDialog&) {});                    // the report preferences, closed
        host.queueModal(QStringLiteral("frmRptMeet"), [](QDialog& d) { d.close(); });       // the meet reports, closed
        host.queueModal(QStringLiteral("frmRptTopTimes"), [](QDialog&) {});                 // the top marks options, closed
        host.queueModal(QStringLiteral("frmRptTeams"), [](QDialog& d) { d.close(); });      // the team report, closed
        host.queueModal(QStringLiteral("frmCustomReports"), [](QDialog& d) { d.close(); }); // the layout designer, closed
        c.choose(w);
        EXPECT_FALSE(messages().contains(QStringLiteral("Access Denied to Report Only Users"))) << c.label;
        // The meet reports open, and say that the new database has no meet yet.
        if (messages() == QStringList{QStringLiteral("No meets available to report.")})
            host.acceptUnscripted();
    }
    host.clear();
    choose(w, "mnuHelp", 1);
    ASSERT_EQ(host.prompts(ui::PromptKind::Help).size(), 1);
    EXPECT_TRUE(host.last().text.endsWith(QStringLiteral("KSRN4-2releasenotes.chm")));
}

TEST_F(MainWindowTest, SharedModeRefusesRepairRestoreUpdateAndPurges)
{
    openTeam(false, 1);
    frmMDI& w = loadStarted();
    const QString repairTail = QStringLiteral("Must be Admin User in Single-User Mode for Repair, Restores and Updates.");
    const QString purgeTail = QStringLiteral("Must be Admin User in Single-User Mode for Purging or to Delete a Database.");
    const std::pair<Command, QString> cases[] = {
        {{"Repair", [](frmMDI& w) { choose(w, "mnufile", 7); }}, repairTail},
        {{"Delete Current Database", [](frmMDI& w) { choose(w, "mnuPurge", 3); }}, purgeTail},
        {{"Restore", [](frmMDI& w) { choose(w, "mnufile", 5); }}, repairTail},
        {{"Install Update", [](frmMDI& w) { choose(w, "mnufile", 13); }}, repairTail},
        {{"Purge Athletes", [](frmMDI& w) { choose(w, "mnuPurge", 1); }}, purgeTail},
        {{"Purge Meets", [](frmMDI& w) { choose(w, "mnuPurge", 2); }}, purgeTail},
    };
    for (const auto& [c, text] : cases) {
        host.clear();
        host.queueAnswer(ui::vbOK);
        c.choose(w);
        EXPECT_EQ(messages(), QStringList{text}) << c.label;
    }
    EXPECT_TRUE(gDbOpen);
}

TEST_F(MainWindowTest, AthletesNeedATeamFirst)
{
    openTeam();
    gTeamCount = 0;
    frmMDI& w = loadStarted();
    host.queueAnswer(ui::vbOK);
    choose(w, "mnuAthlete");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("You must add at least one team before you can add athletes.")});
}

TEST_F(MainWindowTest, NetworkLoginSwitchTwiceRestoresCaptionAndStoredValue)
{
    auto stored = [] {
        db::Recordset rs = gSysDb.OpenRecordset(QStringLiteral("select * from reminders"), db::dbOpenSnapshot);
        const bool v = rs.Value(QStringLiteral("DisableNetworkLogin")).toBool();
        rs.Close();
        return v;
    };
    frmMDI& w = startWith(makeTeam());
    EXPECT_EQ(w.mnufile(15)->text(), QStringLiteral("Disable Network Login"));

    host.clear();
    host.queueAnswer(ui::vbOK);
    choose(w, "mnufile", 15);
    EXPECT_TRUE(gNetLoginDisabled);
    EXPECT_TRUE(stored());
    EXPECT_EQ(w.mnufile(15)->text(), QStringLiteral("Enable Network Login"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("The Network Login form will not be shown unless there are already "
                                                     "users logged into the selected database.")});

    host.clear();
    choose(w, "mnufile", 15);
    EXPECT_FALSE(gNetLoginDisabled);
    EXPECT_FALSE(stored());
    EXPECT_EQ(w.mnufile(15)->text(), QStringLiteral("Disable Network Login"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MainWindowTest, NetworkItemsWithoutDatabaseSayNoDatabaseOpen)
{
    frmMDI& w = loadStarted();
    for (int index : {15, 16}) {
        host.clear();
        host.queueAnswer(ui::vbOK);
        if (index == 15)
            choose(w, "mnufile", 15);
        else
            w.mnufile_Click(16); // disabled without a database: the call checks the command's own guard
        EXPECT_EQ(messages(), QStringList{QStringLiteral("No database open.")}) << index;
    }
    EXPECT_FALSE(gNetLoginDisabled);
}

TEST_F(MainWindowTest, OnlyTheAdministratorSwitchesASharedDatabaseToSingleUser)
{
    openTeam(false, 2);
    frmMDI& w = loadStarted();
    host.queueAnswer(ui::vbOK);
    choose(w, "mnufile", 16);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Only Admin has the permission level to open a database in Single-User mode.")});
    EXPECT_FALSE(gSingleUser);
}

TEST_F(MainWindowTest, AModeSwitchThatCannotReopenLeavesNoDatabaseOpen)
{
    const QString team = openTeam(true, 1);
    frmMDI& w = loadStarted();
    ASSERT_TRUE(w.mnuOptions->isEnabled());
    // The file goes away while it is closed for the switch.
    ASSERT_TRUE(QFile::rename(team, team + QStringLiteral(".gone")));
    host.clear();
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbAbort); // the file is not found: the error box, and the switch is given up
    choose(w, "mnufile", 16);
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_FALSE(gDbOpen);
    EXPECT_FALSE(w.mnuOptions->isEnabled());
    EXPECT_FALSE(w.mnufile(16)->isEnabled());
    EXPECT_FALSE(w.cmdRpt(0)->isEnabled());
}

TEST_F(MainWindowTest, NetworkAdministrationShowsTheDialogOfTheUsersLevel)
{
    const std::pair<int, const char*> cases[] = {{1, "frmLogInAdminPassWords"}, {2, "frmLogInPasswords"}};
    for (const auto& [level, form] : cases) {
        openTeam(true, level);
        frmMDI& w = loadStarted();
        host.clear();
        QString shown;
        host.queueModal([&shown](QDialog& d) { shown = d.objectName(); });
        host.queueAnswer(ui::vbOK); // no password file: the dialog says so and closes
        choose(w, "mnufile", 17);
        EXPECT_EQ(shown, QString::fromLatin1(form));
        window.reset();
        CloseGlobalRecordsets();
    }
}

TEST_F(MainWindowTest, RepairAfterAReportPreviewIsRefused)
{
    openTeam();
    gReportsShown = true;
    frmMDI& w = loadStarted();
    host.queueAnswer(ui::vbOK);
    choose(w, "mnufile", 7);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Repair / Compact requires that no reports be run beforehand.\r\r"
                                                     "Exit Kestrun and then open Kestrun again.  Then run the "
                                                     "Repair/Compact before you run any reports.")});
    EXPECT_TRUE(gDbOpen);
}

TEST_F(MainWindowTest, RepairAsksFirstAndNoLeavesTheDatabaseAlone)
{
    openTeam();
    frmMDI& w = loadStarted();
    host.queueAnswer(ui::vbNo);
    choose(w, "mnufile", 7);
    ASSERT_EQ(host.prompts(ui::PromptKind::Message).size(), 1);
    EXPECT_EQ(host.last().title, QStringLiteral("Repair/Optimize Database"));
    EXPECT_EQ(host.last().text, QStringLiteral("You should do a backup before the optimize/repair operation.\r"
                                               "Do you still want to optimize/repair?\r"));
    EXPECT_TRUE(gDbOpen);
}

TEST_F(MainWindowTest, JournalOpensModallyOverTheWindow)
{
    openTeam();
    frmMDI& w = loadStarted();
    QString shown;
    host.queueModal([&shown](QDialog& d) { shown = d.objectName(); });
    choose(w, "mnufile", 19);
    EXPECT_EQ(shown, QStringLiteral("frmJourn"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MainWindowTest, DirectoryPreferencesOpenTheirDialog)
{
    openTeam();
    frmMDI& w = loadStarted();
    QString shown;
    host.queueModal([&shown](QDialog& d) { shown = d.objectName(); });
    choose(w, "mnuDirectory", 3);
    EXPECT_EQ(shown, QStringLiteral("frmDirectories"));
}

TEST_F(MainWindowTest, OnlineHelpAndLessonsOpenTheirPagesFromTheSettings)
{
    frmMDI& w = loadStarted();
    choose(w, "mnuOnlineHelpCenter");
    choose(w, "cmdRpt", 8);
    const QList<ui::Prompt> opened = host.prompts(ui::PromptKind::ShellOpen);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(
        opened[0].text.contains(QStringLiteral("/corvaneswimming/Corvanec_searchresult?products=Kestrun_T_F__c&searchstring=")))
        << opened[0].text.toStdString();
    EXPECT_FALSE(opened[1].text.isEmpty());
}

} // namespace

namespace ks::test {
namespace {

// A data folder and a system database without network log-in: the demo opens without a log-in.
void readyForTheDemo()
{
    ASSERT_TRUE(QDir().mkpath(QDir::homePath() + QStringLiteral("/KSRN3Data")));
    ASSERT_TRUE(OpenNewSystemDatabase());
    gSysDb.Execute(QStringLiteral("DELETE FROM Reminders"));
    gSysDb.Execute(QStringLiteral("INSERT INTO Reminders (DisableNetworkLogin) VALUES (True)"));
}

// The shipped demo team opens from the File menu, its working copy is named in the caption, and a
// second choice of the command only says that it is open.
TEST_F(MainWindowTest, DemoDatabaseOpensFromTheFileMenuAndIsNamedInTheCaption)
{
    ASSERT_NO_FATAL_FAILURE(readyForTheDemo());
    frmMDI& w = loadStarted();
    host.queueModal(QStringLiteral("frmDemoInfo"), [](QDialog&) {}); // its notice, read and closed
    choose(w, "mnufile", 1);
    EXPECT_TRUE(gDemoOpen);
    EXPECT_TRUE(gDbOpen);
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("DEMO.MDB"), Qt::CaseInsensitive)) << w.windowTitle().toStdString();
    EXPECT_GT(gTeamCount, 0);
    // The demo is not backed up: neither its menu row nor its tool button can be chosen.
    EXPECT_FALSE(w.mnufile(4)->isEnabled());
    EXPECT_FALSE(w.cmdRpt(7)->isEnabled());
    EXPECT_TRUE(w.cmdRpt(3)->isEnabled() == w.mnuPerfRpt(0)->isEnabled());
    host.queueAnswer(ui::vbOK);
    choose(w, "mnufile", 1);
    EXPECT_EQ(messages().last(), QStringLiteral("Demo Database is already opened."));
}

// The demo is a set-up database: its System Preferences, opened from the Set-up menu, show its
// age grouping and country, and Cancel closes them without a word.
TEST_F(MainWindowTest, TheDemosSystemPreferencesCloseOnCancel)
{
    ASSERT_NO_FATAL_FAILURE(readyForTheDemo());
    frmMDI& w = loadStarted();
    host.queueModal(QStringLiteral("frmDemoInfo"), [](QDialog&) {}); // its notice, read and closed
    choose(w, "mnufile", 1);
    ASSERT_TRUE(gDemoOpen);
    const qsizetype before = messages().size();
    bool shown = false;
    bool closed = false;
    host.queueModal(QStringLiteral("frmSystem"), [&](QDialog& d) {
        auto& form = static_cast<frmSystem&>(d);
        shown = true;
        EXPECT_EQ(form.SSOAgeGroup->value(), 0); // "Open", as for a high school
        EXPECT_EQ(form.CSCboCountry->value().trimmed(), QStringLiteral("USA"));
        click(form, "SSComSave", 1);
        QCoreApplication::processEvents();
        closed = !d.isVisible();
    });
    choose(w, "mnuSystemPref");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed);
    EXPECT_EQ(messages().size(), before) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(host.prompts(ui::PromptKind::Modal).last().answer, QDialog::Rejected);
}

// The badge names the open database's mode and user after every open and close, a new database
// included; the window writes it when the command has returned to the event loop.
TEST_F(MainWindowTest, TheBadgeFollowsEveryOpenAndClose)
{
    ASSERT_NO_FATAL_FAILURE(readyForTheDemo());
    frmMDI& w = load();
    w.MDIForm_Activate();
    auto badge = [&w] {
        QCoreApplication::processEvents();
        return w.vsBadgeText->text();
    };
    const QString none = QStringLiteral("- Release 4.2Cc -\nNo database open");
    const QString single = QStringLiteral("- Release 4.2Cc -\nSingle-User - ");
    EXPECT_EQ(badge(), none);

    host.queueModal(QStringLiteral("frmDemoInfo"), [](QDialog&) {}); // its notice, read and closed
    choose(w, "mnufile", 1);                                         // the demo database
    ASSERT_TRUE(gDbOpen);
    EXPECT_EQ(badge(), single + gUserName);

    // Open / New with a bare name: the demo's copy goes, the new database opens.
    host.queueFile(QStringLiteral("Tigers"));
    host.queueAnswer(ui::vbOK);                                    // the demo's changes are not kept
    host.queueModal(QStringLiteral("frmSystem"), [](QDialog&) {}); // a new database's preferences
    choose(w, "mnufile", 0);
    ASSERT_TRUE(gDbOpen) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(gDbPath.endsWith(QStringLiteral("/Tigers.mdb"))) << gDbPath.toStdString();
    EXPECT_EQ(badge(), single + gUserName);

    CloseCurrentDB();
    EXPECT_EQ(badge(), none);
}

// The demo's rows go with the demo: a browser open on it closes when another database opens, and
// the Athletes menu opens the new database's browser in front.
TEST_F(MainWindowTest, ABrowserOfTheDemoClosesWhenAnotherDatabaseOpens)
{
    ASSERT_NO_FATAL_FAILURE(readyForTheDemo());
    frmMDI& w = loadStarted();
    host.queueModal(QStringLiteral("frmDemoInfo"), [](QDialog&) {}); // its notice, read and closed
    choose(w, "mnufile", 1);
    ASSERT_TRUE(gDemoOpen);
    choose(w, "mnuAthlete");
    ASSERT_NE(w.openBrowser(QStringLiteral("frmAthlete")), nullptr);
    QPointer<QWidget> demoBrowser = w.openBrowser(QStringLiteral("frmAthlete"));

    host.queueFile(QStringLiteral("Tigers"));
    host.queueAnswer(ui::vbOK);                                    // the demo's changes are not kept
    host.queueModal(QStringLiteral("frmSystem"), [](QDialog&) {}); // a new database's preferences
    choose(w, "mnufile", 0);
    ASSERT_TRUE(gDbOpen) << messages().join(QStringLiteral(" | ")).toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(demoBrowser.isNull() || !demoBrowser->isVisible());
    EXPECT_EQ(w.openBrowser(QStringLiteral("frmAthlete")), nullptr);
    EXPECT_TRUE(w.mdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(w.PicKSII->isVisibleTo(&w));
}

// Every way out of a browser leaves the main window usable: the team results' "Exit to Main Form"
// takes the team and meet browsers with their frames, and the Athletes menu brings its browser
// to the front.
TEST_F(MainWindowTest, ExitToMainLeavesNoEmptyFrameAndTheMenusBringTheirBrowsersForward)
{
    ASSERT_NO_FATAL_FAILURE(readyForTheDemo());
    frmMDI& w = loadStarted();
    host.queueModal(QStringLiteral("frmDemoInfo"), [](QDialog&) {}); // its notice, read and closed
    choose(w, "mnufile", 1);
    ASSERT_TRUE(gDemoOpen);
    choose(w, "mnuAthlete");
    choose(w, "mnuMeets");
    choose(w, "mnuTeams");
    QWidget* teams = w.openBrowser(QStringLiteral("frmTeam"));
    ASSERT_NE(teams, nullptr);
    choose(*teams, "SSCTool", 3); // the team's results
    QWidget* results = nullptr;
    for (QMdiSubWindow* frame : w.mdiArea->subWindowList())
        if (frame->widget() && frame->widget()->objectName() == QStringLiteral("frmTeamResults"))
            results = frame->widget();
    ASSERT_NE(results, nullptr);
    choose(*results, "SSCTool", 0); // Exit to Main Form
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList frames;
    for (QMdiSubWindow* frame : w.mdiArea->subWindowList())
        frames << (frame->widget() && frame->widget()->isVisibleTo(frame) ? frame->widget()->objectName()
                                                                          : QStringLiteral("(empty)"));
    EXPECT_EQ(frames, QStringList{QStringLiteral("frmAthlete")});
    // The browser left open is seen at once, not hidden under the main window's picture.
    EXPECT_FALSE(w.PicKSII->isVisibleTo(&w));
    EXPECT_TRUE(w.mdiArea->isVisibleTo(&w));
    EXPECT_GT(w.mdiArea->height(), 0);

    choose(w, "mnuMeets");
    choose(w, "mnuAthlete");
    QWidget* athletes = w.openBrowser(QStringLiteral("frmAthlete"));
    ASSERT_NE(athletes, nullptr);
    ASSERT_NE(w.mdiArea->activeSubWindow(), nullptr);
    EXPECT_EQ(w.mdiArea->activeSubWindow()->widget(), athletes);
    EXPECT_TRUE(athletes->isVisibleTo(&w));

    // With the last browser gone the picture comes back, whichever window closed it.
    for (QWidget* open : {w.openBrowser(QStringLiteral("frmMeets")), athletes})
        if (open)
            choose(*open, "SSCTool", open == athletes ? 6 : 5); // "Exit this Form"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.mdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(w.PicKSII->isVisibleTo(&w));
}

// The main window closed while a browser is left open and another has just gone: the frame that
// goes last still finds the whole window (its going brings the picture back).
TEST_F(MainWindowTest, ClosingWithABrowserLeftAndOneJustGoneEndsCleanly)
{
    ASSERT_NO_FATAL_FAILURE(readyForTheDemo());
    frmMDI& w = loadStarted();
    host.queueModal(QStringLiteral("frmDemoInfo"), [](QDialog&) {});
    choose(w, "mnufile", 1);
    ASSERT_TRUE(gDemoOpen);
    choose(w, "mnuAthlete");
    choose(w, "mnuTeams");
    QWidget* teams = w.openBrowser(QStringLiteral("frmTeam"));
    ASSERT_NE(teams, nullptr);
    QPointer<QWidget> athletes = w.openBrowser(QStringLiteral("frmAthlete"));
    ASSERT_FALSE(athletes.isNull());
    choose(*teams, "SSCTool", 5); // "Exit this Form": its frame waits for deletion
    EXPECT_FALSE(w.PicKSII->isVisibleTo(&w)) << "the athlete browser is still open";
    window.reset();
    EXPECT_TRUE(athletes.isNull());
}

// A backup closes the database to archive it; when it cannot be opened again the person chooses a
// database, as after a failed repair, and is never put into the demo database.
TEST_F(MainWindowTest, FailedReopeningAfterABackupAsksForADatabaseInsteadOfOpeningTheDemo)
{
    ASSERT_TRUE(QFileInfo::exists(sys::ProgramFile(QStringLiteral("KSRN4-2-Util.qvx"))));
    frmMDI& w = load();
    gDbPath = home() + QStringLiteral("/gone.mdb"); // the archived database has vanished
    host.queueAnswer(ui::vbAbort);                  // the error box: not found
    host.queueFile(QString());                      // and the Open / New dialog is cancelled
    w.FileAfterBackup();
    EXPECT_FALSE(gDemoOpen);
    EXPECT_FALSE(QFileInfo::exists(sys::ProgramFile(QStringLiteral("DEMO.MDB"))));
    EXPECT_FALSE(host.prompts(ui::PromptKind::OpenFile).isEmpty()) << "the Open / New dialog was offered";
    EXPECT_FALSE(gDbOpen);
}

// File > Backup: the open database goes into the next archive of the chosen folder and is open
// again afterwards.
TEST_F(MainWindowTest, BackupFromTheFileMenuArchivesAndReopensTheDatabase)
{
    const QString team = openTeam();
    frmMDI& w = loadStarted();
    const QString folder = home() + QStringLiteral("/backups");
    ASSERT_TRUE(QDir().mkpath(folder));
    host.queueModal(QStringLiteral("frmBackup"), [&](QDialog& d) {
        EXPECT_TRUE(typeInto(d, QStringLiteral("KSDir"), folder));
        EXPECT_TRUE(click(d, QStringLiteral("cmdDoBackup"), 0));
    });
    host.queueAnswer(ui::vbYes); // "Backup Team to: ..."
    host.queueAnswer(ui::vbOK);  // "Backup Completed Successfully..."
    ASSERT_TRUE(choose(w.mnufile(4)));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/KSRN4-2BkupTeam-01.zip")));
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, team);
}

} // namespace
} // namespace ks::test
