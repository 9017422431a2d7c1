// The main window's own life: loading its tables, the first activation, the badge, the missing
// printer, a second running copy, and the shut-down from the title bar or File > Exit.
#include "MainWindowFixture.h"

#include "common/Drive.h"
#include "data/EventNames.h"
#include "data/PasswordFile.h"
#include "platform/ml/StringTables.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/PictureBox.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

using namespace ks;
using ks::test::choose;
using ks::test::MainWindowTest;

namespace {

const QString kNoPrinter = QStringLiteral(
    "KSRN requires that you have a printer set up in Windows in order to format reports properly on the screen.  "
    "From your Windows desktop, click on Start then Settings then Printer and Add a printer - then re-start KSRN.");

TEST_F(MainWindowTest, LoadingFillsTheEventAndRelayNamesInGerman)
{
    SetCurrentLanguage(1031);
    load();
    const int ids[] = {0,   427,  412, 2069, 426,  425,  2070, 2071, 403, 423,  422,  421, 420,  416, 419, 418,
                       417, 2072, 413, 358,  2073, 2074, 2075, 411,  410, 2076, 2077, 407, 2078, 398, 397, 2079};
    for (int code = 1; code <= 31; ++code)
        EXPECT_EQ(gEventNames[code], ml::StringTables::instance().text(ids[code], 1031)) << code;
    EXPECT_TRUE(gEventNames[0].isEmpty());
    EXPECT_EQ(gEventNames[13], QStringLiteral("Kugelstoßen"));
    EXPECT_EQ(gEventNames[32], QStringLiteral("Octathlon"));
    EXPECT_TRUE(gRelayNames[0].isEmpty());
    EXPECT_EQ(gRelayNames[1], QStringLiteral("Staffel"));
    EXPECT_EQ(gRelayNames[4], QStringLiteral("Pendel-Hürdenstaffel"));

    // A later language change leaves the tables as they were built.
    SwitchLanguage(1033, LanguageName(1033));
    EXPECT_EQ(gEventNames[13], QStringLiteral("Kugelstoßen"));
}

TEST_F(MainWindowTest, LoadingLinksTheWindowForTheConnectionCode)
{
    frmMDI& w = load();
    EXPECT_EQ(gShell.window, &w);
    EXPECT_EQ(gMainWindow.mnufile[23], w.mnufile(23));
    EXPECT_EQ(gMainWindow.mnuLastFile[4], w.mnuLastFile(4));
    EXPECT_EQ(gMainWindow.mainMenus[0], w.mnuOptions);
    ASSERT_TRUE(gMainWindow.showPicture && gMainWindow.updateBadge && gMainWindow.checkForUpdates);
    SetMainCaption(QStringLiteral("Kestrun - Database: x"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kestrun - Database: x"));
    // Items whose form is in the program are handed over; those whose form is still to come are
    // not, so the connection code cannot enable them.
    EXPECT_EQ(gMainWindow.mnufile[4], w.mnufile(4));
    EXPECT_EQ(gMainWindow.cmdRpt[7], w.cmdRpt(7));
    EXPECT_EQ(gMainWindow.cmdRpt[6], w.cmdRpt(6));
    EXPECT_EQ(gMainWindow.cmdRpt[4], w.cmdRpt(4));
    EXPECT_EQ(gMainWindow.mnufile[13], w.mnufile(13));
    window.reset();
    EXPECT_FALSE(gShell.window);
    EXPECT_FALSE(gShell.setCaption);
}

TEST_F(MainWindowTest, FirstActivationWithoutDatabase)
{
    frmMDI& w = load();
    answerWelcome();
    w.MDIForm_Activate();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("No Database Open"));
    EXPECT_EQ(w.vsBadgeText->text(), QStringLiteral("- Release 4.2Cc -\nNo database open"));
    EXPECT_EQ(gDataDir, QDir::homePath() + QStringLiteral("/KSRN3Data"));
    EXPECT_TRUE(QDir(gDataDir).exists()); // made by the first run
    EXPECT_EQ(gComputerName, GetComputerName());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MainWindowTest, FirstActivationWithDatabaseShowsTheUserAndMode)
{
    const std::pair<bool, QString> cases[] = {
        {true, QStringLiteral("- Release 4.2Cc -\nSingle-User - ")},
        {false, QStringLiteral("- Release 4.2Cc -\nMulti-User - ")},
    };
    for (const auto& [single, badge] : cases) {
        const QString path = makeTeam();
        frmMDI& w = startWith(path, 0, single ? 0 : 1);
        EXPECT_EQ(gSingleUser, single);
        EXPECT_FALSE(gUserName.isEmpty());
        EXPECT_EQ(w.vsBadgeText->text(), badge + gUserName);
        EXPECT_TRUE(w.mnuOptions->isEnabled());
        EXPECT_EQ(gDataDir, ParentFolder(path));
        window.reset();
        CloseGlobalRecordsets();
        gSysDb.Close();
        gSysDb = db::Database();
    }
}

TEST_F(MainWindowTest, LaterActivationsOnlyRefreshTheFileMenu)
{
    frmMDI& w = load();
    answerWelcome();
    w.MDIForm_Activate();
    SetMainCaption(QStringLiteral("kept"));
    w.mnufile(7)->setEnabled(true);
    w.MDIForm_Activate();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("kept"));
    EXPECT_FALSE(w.mnufile(7)->isEnabled()); // EnableFileMenu(false): no database path
}

TEST_F(MainWindowTest, NoPrinterIsToldOnceAndTheProgramGoesOn)
{
    host.queueAnswer(ui::vbOK);
    frmMDI& w = startWith(makeTeam(), 0, 0, false);
    EXPECT_EQ(messages(), QStringList{kNoPrinter});
    // The start of work went on past the printer: menus enabled, File menu refreshed, window alive.
    EXPECT_TRUE(w.mnuOptions->isEnabled());
    EXPECT_TRUE(w.mnufile(17)->isEnabled());
    EXPECT_TRUE(gDbOpen);
    w.MDIForm_Activate();
    EXPECT_EQ(messages().size(), 1);
    // Commands still run.
    host.clear();
    host.queueAnswer(ui::vbNo); // the mode switch asks first
    choose(w, "mnufile", 16);
    EXPECT_FALSE(host.prompts().isEmpty());
}

TEST_F(MainWindowTest, SecondCopyIsToldAndEndsBeforeItsStart)
{
    QLockFile first(InstanceLockPath());
    ASSERT_TRUE(first.tryLock(0));
    frmMDI& w = load();
    host.queueAnswer(ui::vbOK);
    w.MDIForm_Activate();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("KSRN 4 is already running.")});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kestrun 4.2 for Track and Field")); // no start of work
    EXPECT_TRUE(gComputerName == QStringLiteral("HOSTA"));
    // The ending copy runs nothing else, and its closing asks nothing.
    host.clear();
    w.mnufile_Click(15); // a command that reaches the hidden window, as a queued one would
    EXPECT_FALSE(w.MDIForm_QueryUnload(vbFormControlMenu));
    EXPECT_TRUE(host.prompts().isEmpty());
    EXPECT_TRUE(first.isLocked());
}

TEST_F(MainWindowTest, FirstCopyTakesTheLock)
{
    frmMDI& w = load();
    answerWelcome();
    w.MDIForm_Activate();
    QLockFile second(InstanceLockPath());
    EXPECT_FALSE(second.tryLock(0));
}

// The four marks of one user: "X" and the computer while logged on.
QString LogOnMark(const QString& dbPath, int row)
{
    return ReadPasswordFile(PasswordFilePath(dbPath)).value(row * 3 + 2);
}

TEST_F(MainWindowTest, ExitAsksNothingAndShutsDown)
{
    const QString path = openTeam();
    PasswordFile pf = LoadPasswordFile(path);
    pf.entries[2] = QStringLiteral("X") + gComputerName;
    ASSERT_TRUE(WritePasswordFile(pf.path, pf.entries));
    frmMDI& w = loadStarted();
    w.show();
    choose(w, "mnufile", 23);
    EXPECT_TRUE(host.prompts(ui::PromptKind::Message).isEmpty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(gDb.impl());
    EXPECT_TRUE(LogOnMark(path, 0).trimmed().isEmpty());
    // The database heads the recent list for the next start.
    gDbPath.clear();
    LoadRecentDatabases();
    EXPECT_EQ(gDbPath, path);
}

TEST_F(MainWindowTest, TitleBarCloseAsksAndNoKeepsEverythingOpen)
{
    openTeam();
    frmMDI& w = load();
    w.show();
    host.queueAnswer(ui::vbNo);
    EXPECT_TRUE(w.MDIForm_QueryUnload(vbFormControlMenu));
    ASSERT_EQ(host.prompts(ui::PromptKind::Message).size(), 1);
    EXPECT_EQ(host.last().text, QStringLiteral("Exit Kestrun 4.2 for Track and Field?"));
    EXPECT_EQ(host.last().title, QStringLiteral("Kestrun 4.2 for Track and Field"));
    EXPECT_EQ(host.last().buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(gDb.impl());
    EXPECT_TRUE(w.isVisible());

    host.queueAnswer(ui::vbYes);
    EXPECT_FALSE(w.MDIForm_QueryUnload(vbFormControlMenu));
    EXPECT_FALSE(gDb.impl());
}

TEST_F(MainWindowTest, ClosingTheDemoDatabaseDeletesItsCopy)
{
    const QString demo = makeTeam(QStringLiteral("DEMO.MDB"));
    EXPECT_TRUE(open(demo));
    gDemoOpen = true;
    frmMDI& w = load();
    w.show();
    host.queueAnswer(ui::vbOK);
    w.close();
    EXPECT_FALSE(QFile::exists(demo));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Changes to the Kestrun Demo Database have not been saved.")});
}

TEST_F(MainWindowTest, ShutDownUnloadsOpenWindowsButNotAthleteResults)
{
    frmMDI& w = load();
    // A window that a browser opened sets no flag, and still goes before the recordsets close.
    QWidget entries;
    entries.setObjectName(QStringLiteral("frmEntEv"));
    ui::OpenForms::instance().add(&entries);
    entries.show();
    QWidget teams;
    teams.setObjectName(QStringLiteral("frmTeam"));
    ui::OpenForms::instance().add(&teams);
    QWidget results;
    results.setObjectName(QStringLiteral("frmAthleteResults"));
    ui::OpenForms::instance().add(&results);
    teams.show();
    results.show();
    gFormOpen[slotTeam] = 1;
    gFormOpen[slotAthleteResults] = 1;
    w.show();
    w.close();
    EXPECT_FALSE(teams.isVisible());
    EXPECT_FALSE(entries.isVisible());
    EXPECT_TRUE(results.isVisible());
    ui::OpenForms::instance().remove(&entries);
    ui::OpenForms::instance().remove(&teams);
    ui::OpenForms::instance().remove(&results);
}

} // namespace

namespace {

TEST_F(MainWindowTest, BackgroundPictureComesFromTheProgramFolder)
{
    load();
    EXPECT_FALSE(window->ImgKSII->hasPicture());
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(homeFile(QStringLiteral("KSRN4-2.jpg")), "JPG"));
    // The import of a new picture asks the window through its link.
    gMainWindow.showPicture();
    ASSERT_TRUE(window->ImgKSII->hasPicture());
    EXPECT_EQ(window->ImgKSII->picture().size(), QSize(40, 20));
    // A file that is no picture leaves the one shown.
    writeFile(homeFile(QStringLiteral("KSRN4-2.jpg")), "not a picture");
    window->ShowPicture();
    EXPECT_EQ(window->ImgKSII->picture().size(), QSize(40, 20));
}

} // namespace
