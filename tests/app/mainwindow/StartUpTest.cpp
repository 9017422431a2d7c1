// The program's start as a whole: program folder, language, main window and its first activation.
#include "MainWindowFixture.h"

#include "app/StartUp.h"
#include "data/GetOptions.h"
#include "platform/net/FileTransfer.h"
#include "platform/net/Http.h"
#include "platform/report/Printing.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace ks;
using ks::test::MainWindowTest;

namespace {

QStringList StartMessages()
{
    return net::SftpAvailable() ? QStringList() : QStringList{QString::fromLatin1(kNoSftpMessage)};
}

TEST_F(MainWindowTest, StartWithoutProgramFolderMakesItAndShowsTheWindow)
{
    const QString folder = homeFile(QStringLiteral("fresh/Kestrun"));
    qputenv("KESTRUN_HOME", folder.toUtf8());
    sys::ResetProgramFolderCache();
    ASSERT_FALSE(QFileInfo::exists(folder));

    for (int i = 0; i < StartMessages().size(); ++i)
        host.queueAnswer(ui::vbOK);
    answerLanguage();
    window = Main();
    ASSERT_TRUE(window);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Country.txt")));
    EXPECT_TRUE(window->isVisible());
    // The language dialog shows at the first start, before the window.
    ASSERT_FALSE(host.prompts(ui::PromptKind::Modal).isEmpty());
    EXPECT_EQ(host.prompts(ui::PromptKind::Modal).first().text, QStringLiteral("LanguageSelect"));
    EXPECT_EQ(messages(), StartMessages());

    window->hasPrinter = [] { return true; };
    answerWelcome();
    window->MDIForm_Activate();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("No Database Open"));
    EXPECT_FALSE(window->mnuOptions->isEnabled());
    EXPECT_TRUE(window->mnuFiles->isEnabled());
    window.reset();
    qputenv("KESTRUN_HOME", home().toUtf8());
    sys::ResetProgramFolderCache();
}

// The organisation line is an installation setting, read once at the start: empty when unset.
TEST_F(MainWindowTest, StartReadsTheOrganisationLineOnce)
{
    const QString app = QString::fromLatin1(kSettingsAppName);
    sys::SaveSetting(app, QStringLiteral("Program"), QStringLiteral("Organisation"), QStringLiteral("Riverside Track Club"));
    for (int i = 0; i < StartMessages().size(); ++i)
        host.queueAnswer(ui::vbOK);
    answerLanguage();
    window = Main();
    ASSERT_TRUE(window);
    EXPECT_EQ(gOrgLine, QStringLiteral("Riverside Track Club"));
    sys::SaveSetting(app, QStringLiteral("Program"), QStringLiteral("Organisation"), QStringLiteral("Changed later"));
    EXPECT_EQ(gOrgLine, QStringLiteral("Riverside Track Club"));
    window.reset();

    sys::DeleteSetting(app, QStringLiteral("Program"), QStringLiteral("Organisation"));
    ReadOrgLine();
    EXPECT_TRUE(gOrgLine.isEmpty());
}

// The platform knows the program only from what the start hands it.
TEST_F(MainWindowTest, StartHandsThePlatformTheProgramsConstants)
{
    InstallProgramConstants();
    EXPECT_EQ(ui::ProgramTitle(), QStringLiteral("KSRN 4.2"));
    EXPECT_EQ(ui::HelpFile(), QStringLiteral("TFkestrun4-2.chm"));
    EXPECT_EQ(net::UserAgent(), QStringLiteral("Kestrun/4.2"));
    EXPECT_EQ(report::PdfCreator(), QStringLiteral("Kestrun"));
}

// Nothing but the window itself activates it on a display without a window manager (and in a
// scripted run): the start of work (welcome text, printer check) runs once it is shown, no click.
TEST_F(MainWindowTest, StartOfWorkRunsWhenTheWindowIsFirstShown)
{
    for (int i = 0; i < StartMessages().size(); ++i)
        host.queueAnswer(ui::vbOK);
    answerLanguage();
    answerWelcome();            // a first run: the welcome text
    host.queueAnswer(ui::vbOK); // and the printer check
    window = Main();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), gProgramTitle) << "nothing ran before the window was shown";
    window->hasPrinter = [] { return false; };
    for (int i = 0; i < 5 && window->windowTitle() != QStringLiteral("No Database Open"); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(window->isActiveWindow());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("No Database Open"));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("KSRN requires that you have a printer set up")))
        << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(window->mnuFiles->isEnabled());
    EXPECT_TRUE(host.drained()) << "the welcome text was shown";
}

} // namespace

namespace {

TEST_F(MainWindowTest, StartWithALastDatabaseThatOpens)
{
    const QString team = makeTeam();
    rememberForStart(team, 1, 1);
    frmMDI& w = load();
    w.MDIForm_Activate();
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, team);
    EXPECT_EQ(gUserLevel, 2);
    EXPECT_FALSE(gSingleUser);
    EXPECT_TRUE(w.windowTitle().endsWith(team)) << w.windowTitle().toStdString();
    EXPECT_EQ(w.vsBadgeText->text(), QStringLiteral("- Release 4.2Cc -\nMulti-User - ") + gUserName);
    EXPECT_TRUE(w.mnuOptions->isEnabled());
    EXPECT_TRUE(w.mnufile(17)->isEnabled());
    EXPECT_FALSE(gEventNames[1].isEmpty()); // the options row named the sprint events
}

TEST_F(MainWindowTest, StartWithALastDatabaseThatNoLongerExists)
{
    const QString team = makeTeam();
    rememberForStart(team, 0, 0, false);
    QFile::remove(team);
    frmMDI& w = load();
    w.MDIForm_Activate();
    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("No Database Open"));
    EXPECT_EQ(w.vsBadgeText->text(), QStringLiteral("- Release 4.2Cc -\nNo database open"));
    EXPECT_FALSE(w.mnuOptions->isEnabled());
    ASSERT_NE(gMainWindow.mnuLastFile[0], nullptr);
    EXPECT_FALSE(gMainWindow.mnuLastFile[0]->isVisible()); // the vanished entry left the recent list
}

} // namespace
