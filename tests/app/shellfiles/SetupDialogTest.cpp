// The start-up dialog: the first run on a computer, start-up without and with a last database,
// the log-in and its log-on marks, and a last database that cannot be opened.
#include "ShellFilesFixture.h"

#include "common/Drive.h"
#include "data/GetOptions.h"
#include "platform/ui/Panel3D.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>

using namespace ks;
using ks::test::click;
using ks::test::ShellFilesTest;

namespace {

class SetupDialogTest : public ShellFilesTest {};

struct LanguageCase {
    int language;
    QString welcome;
};

class FirstRunTest : public SetupDialogTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(FirstRunTest, MakesTheDataFolderAndWaitsOnTheWelcomePanel)
{
    SetCurrentLanguage(GetParam().language);
    const QString team = makeTeam();
    systemDatabase(true);
    remember(team); // even a remembered database is not opened on the first run
    gSysDb.Close();
    ASSERT_FALSE(QFileInfo::exists(dataFolder()));

    bool welcomeShown = false;
    host.queueModal([&](QDialog& d) {
        auto& setup = dynamic_cast<frmSetup&>(d);
        welcomeShown = setup.SSFKSII->isVisible() && setup.cmdDone[0]->isVisible();
        EXPECT_EQ(setup.SSPanel1->caption(), GetParam().welcome);
        EXPECT_TRUE(setup.isVisible()) << "the welcome panel stays until OK";
        click(setup, "cmdDone", 0);
    });
    ShowSetupDialog(false);

    EXPECT_TRUE(welcomeShown);
    EXPECT_TRUE(QFileInfo(dataFolder()).isDir());
    EXPECT_EQ(gDataDir, dataFolder());
    EXPECT_EQ(modalsShown(), QStringList{"frmSetup"}) << "no log-in";
    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_TRUE(gSingleUser);
    EXPECT_FALSE(mnufile[7].isEnabled()) << "the database items of the File menu are off";
    EXPECT_FALSE(QFileInfo::exists(PasswordFilePath(team)));
    EXPECT_TRUE(gRevisionDate.isValid());
    EXPECT_TRUE(host.drained());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstRunTest,
                         ::testing::Values(LanguageCase{1033, "Welcome to Corvane's T&F Kestrun"},
                                           LanguageCase{1031, "Willkommen bei Kestrun für Leichtathletik von Corvane"}));

TEST_F(SetupDialogTest, EmptyRecentListOpensNothingAndClosesByItself)
{
    makeDataFolder();
    gSingleUser = false;
    ShowSetupDialog(false);

    EXPECT_EQ(modalsShown(), QStringList{"frmSetup"});
    EXPECT_FALSE(host.prompts(ui::PromptKind::Modal).first().scripted);
    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_TRUE(gSingleUser);
    EXPECT_TRUE(gSysDb.IsOpen()) << "the system tables were checked";
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    // No password file is made for a database that is not there.
    EXPECT_TRUE(QDir(home()).entryList({"*pxx"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(QDir::currentPath()).entryList({"pxx"}, QDir::Files).isEmpty());
}

// With the network log-in disabled the log-in closes by itself; the option reads the same in
// every interface language.
class LastDatabaseTest : public SetupDialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(LastDatabaseTest, OpensWithoutAskingWhenNetworkLogInIsDisabled)
{
    SetCurrentLanguage(GetParam());
    makeDataFolder();
    const QString team = makeTeam();
    systemDatabase(true);
    remember(team);
    gOptDashDistance = 0;

    ShowSetupDialog(false);

    EXPECT_EQ(modalsShown(), (QStringList{"frmLogIn", "frmSetup"}));
    EXPECT_FALSE(host.prompts(ui::PromptKind::Modal).first().scripted) << "the log-in answered itself";
    EXPECT_TRUE(gNetLoginDisabled);
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, team);
    EXPECT_TRUE(gSingleUser);
    EXPECT_EQ(gUserRow, 0);
    EXPECT_EQ(gUserLevel, 1);
    EXPECT_EQ(gOptDashDistance, 400) << "the options row was loaded";
    EXPECT_TRUE(caption.endsWith(team));
    EXPECT_EQ(passwordLines(team).at(2), "XHOSTA");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, LastDatabaseTest, ::testing::Values(1033, 1031));

TEST_F(SetupDialogTest, NetworkLoginOptionWithoutReminderRowIsOff)
{
    systemDatabase();
    frmSetup setup;
    EXPECT_FALSE(setup.GetNetworkLoginOption());
    gSysDb.Execute(QStringLiteral("INSERT INTO Reminders (DisableNetworkLogin) VALUES (True)"));
    EXPECT_TRUE(setup.GetNetworkLoginOption());
}

TEST_F(SetupDialogTest, LastDatabaseThatNoLongerExistsIsDroppedWithoutLogIn)
{
    makeDataFolder();
    const QString team = makeTeam();
    systemDatabase(true);
    remember(team);
    QFile::remove(team);

    ShowSetupDialog(false);

    EXPECT_EQ(modalsShown(), QStringList{"frmSetup"});
    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_FALSE(mnuLastFile[0].isVisible());
}

TEST_F(SetupDialogTest, LastDatabaseThatCannotBeOpenedLeavesNobodyLoggedOn)
{
    makeDataFolder();
    const QString broken = homeFile("Broken.mdb");
    writeFile(broken, QByteArray("this is not a database file at all").repeated(50));
    systemDatabase(true);
    remember(broken);
    host.queueAnswer(ui::vbAbort); // the error box of the opening

    ShowSetupDialog(false);

    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_FALSE(messages().isEmpty()) << "the opening tells why";
    // The file is written back, but without a mark for a log-on that came to nothing.
    ASSERT_TRUE(QFileInfo::exists(PasswordFilePath(broken)));
    EXPECT_EQ(passwordLines(broken).at(2), "");
}

TEST_F(SetupDialogTest, Coach3InMultiUserMode)
{
    makeDataFolder();
    const QString team = makeTeam();
    systemDatabase();
    remember(team);
    answerLogIn(3, 1);

    ShowSetupDialog(false);

    ASSERT_TRUE(host.drained());
    EXPECT_TRUE(gDbOpen);
    EXPECT_FALSE(gSingleUser);
    EXPECT_EQ(gUserRow, 3);
    EXPECT_EQ(gUserLevel, 2);
    EXPECT_EQ(gUserName, "Coach 3");
    const QStringList lines = passwordLines(team);
    EXPECT_EQ(lines.at(11), "XHOSTA");
    EXPECT_EQ(lines.at(2), "");
}

struct StaleCase {
    int staleRow;
    bool cleared;
};

class StaleMarkTest : public SetupDialogTest, public ::testing::WithParamInterface<StaleCase> {};

// A mark this computer left on another row is cleared, except the administrator's.
TEST_P(StaleMarkTest, MarkOfThisComputerOnAnotherRow)
{
    makeDataFolder();
    const QString team = makeTeam();
    systemDatabase();
    remember(team);
    QStringList lines = LoadPasswordFile(team).entries;
    lines[3 * GetParam().staleRow + 2] = "XHOSTA";
    ASSERT_TRUE(WritePasswordFile(PasswordFilePath(team), lines));
    answerLogIn(2, 1);

    ShowSetupDialog(false);

    ASSERT_TRUE(gDbOpen);
    const QStringList after = passwordLines(team);
    EXPECT_EQ(after.at(8), "XHOSTA");
    EXPECT_EQ(after.at(3 * GetParam().staleRow + 2), GetParam().cleared ? "" : "XHOSTA");
}

INSTANTIATE_TEST_SUITE_P(Rows, StaleMarkTest, ::testing::Values(StaleCase{4, true}, StaleCase{0, false}));

TEST_F(SetupDialogTest, DoNotOpenLeavesNoDatabaseAndWritesNothing)
{
    makeDataFolder();
    const QString team = makeTeam();
    systemDatabase();
    remember(team);
    LoadPasswordFile(team);
    const QByteArray before = readFile(PasswordFilePath(team));
    ASSERT_FALSE(before.isEmpty());
    answerLogIn(1, 2);
    gSingleUser = false;

    ShowSetupDialog(false);

    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_TRUE(gSingleUser);
    EXPECT_EQ(readFile(PasswordFilePath(team)), before);
}

TEST_F(SetupDialogTest, FromOpenSkipsRevisionDateAndTableChecks)
{
    makeDataFolder();
    const QString team = makeTeam();
    systemDatabase(true);
    gDbPath = team;

    ShowSetupDialog(true);

    EXPECT_FALSE(gRevisionDate.isValid());
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, team) << "the chosen path, not the recent list's";
}

TEST_F(SetupDialogTest, FromOpenWithoutDataFolderTakesTheFirstRunSteps)
{
    const QString team = makeTeam();
    systemDatabase(true);
    gDbPath = team;
    host.queueModal([](QDialog& d) { click(d, "cmdDone", 0); });

    ShowSetupDialog(true);

    EXPECT_TRUE(QFileInfo(dataFolder()).isDir());
    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_EQ(modalsShown(), QStringList{"frmSetup"});
}

} // namespace

namespace {

TEST_F(SetupDialogTest, SystemTablesThatCannotBeMadeAreToldAndTheWorkGoesOn)
{
    makeDataFolder();
    QFile::remove(homeFile("Country.txt"));
    for (int i = 0; i < 3; ++i) // the missing list, the failed load, the failed check
        host.queueAnswer(ui::vbOK);

    ShowSetupDialog(false);

    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().first(), "Required Country.txt file not found.");
    EXPECT_EQ(messages().last(), "Error Checking System Tables");
    EXPECT_EQ(modalsShown(), QStringList{"frmSetup"});
    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_FALSE(gNetLoginDisabled);
}

} // namespace
