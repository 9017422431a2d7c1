// Opening, creating and switching team databases; the demo database; recent entries; deleting the
// open database; importing the background picture.
#include "ShellFilesFixture.h"

#include "app/DatabaseFileCommands.h"
#include "common/Drive.h"
#include "data/GetOptions.h"
#include "platform/ui/MultiColumnCombo.h"
#include "setup/frmSystem.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QSet>

using namespace ks;
using ks::test::click;
using ks::test::ShellFilesTest;

namespace {

// Runs the database file commands against real files in a temporary home folder, with a scripted
// host in place of the person at the dialogs. A test usually opens a first database with start(),
// queues the file names, button answers and dialog handlers the command will ask for, and then
// calls the command. Afterwards it checks the shared globals (gDbOpen, gDbPath, gDemoOpen), the
// menus, the files on disk and the prompts the host recorded. The order matters: whatever a
// command asks for must be queued before it runs, and start() clears the host, so queueing comes
// after it. The picture tests at the end use the same set-up but open no database.
class FileCommandsTest : public ShellFilesTest {
protected:
    void SetUp() override
    {
        ShellFilesTest::SetUp();
        makeDataFolder();
        // Log-ins close by themselves (single-user administrator) unless a test answers them.
        systemDatabase(true);
        gNetLoginDisabled = true;
    }

    // Opens PATH as the start-up would.
    void start(const QString& path)
    {
        // The path goes in first because the set-up dialog opens what gDbPath names. A failed
        // ASSERT leaves this helper but not the test that called it. The final clear() forgets the
        // prompts of this opening, so a test's counts of messages and dialogs begin with its own
        // command.
        gDbPath = path;
        ShowSetupDialog(true);
        ASSERT_TRUE(gDbOpen) << messages().join(" | ").toStdString();
        ASSERT_TRUE(SaveLastDatabase());
        host.clear();
    }

    // The sample database as shipped: a team database under the sample's name.
    void shipDemo() { ASSERT_TRUE(QFile::copy(makeTeam("Sample.mdb"), homeFile(kDemoSourceFile))); }

    // Reads the full path from each entry's data, since the visible text may be shortened. Hidden
    // and empty entries are left out, and a set is returned so that the order of the list plays no
    // part.
    QSet<QString> recentEntries() const
    {
        QSet<QString> out;
        for (const QAction& a : mnuLastFile)
            if (a.isVisible() && !a.data().toString().isEmpty())
                out << a.data().toString();
        return out;
    }

    // Counts in whichever database gDb has open at that moment, which lets the demo test compare
    // two copies with the same call.
    int teamRows()
    {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM TEAM"), db::dbOpenSnapshot);
        return int(rs.Value(0).nzLong());
    }
};

TEST_F(FileCommandsTest, NewNameCreatesOpensAndRemembersTheDatabase)
{
    start(makeTeam());
    const QString fresh = dataFolder() + "/NewTeam.mdb";
    host.queueFile(fresh);

    // Tied to the form's name, so the log-in and start-up dialogs that come before it don't use up
    // this handler.
    host.queueModal(QStringLiteral("frmSystem"), [](QDialog&) {}); // a new database's preferences
    OpenNewDatabase(false);

    EXPECT_TRUE(QFileInfo(fresh).isFile());
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, fresh);
    EXPECT_EQ(gDbName, "NewTeam");
    // The database left behind stays in the list beside the new one.
    EXPECT_EQ(recentEntries(), (QSet<QString>{fresh, homeFile("Team.mdb")}));
    EXPECT_TRUE(mainMenus[0].isEnabled());
    EXPECT_EQ(modalsShown(), (QStringList{"frmLogIn", "frmSetup", "frmSystem"}));
    const ui::Prompt dialog = host.prompts(ui::PromptKind::OpenFile).first();
    EXPECT_EQ(dialog.title, "Open Existing or Create New Database");
    EXPECT_EQ(dialog.filter, "KSRN Database files (*.mdb)|*.mdb");
    EXPECT_EQ(dialog.text, home()) << "starts in the open database's folder";
    EXPECT_EQ(dialog.value, "") << "the folder holds a database: no name is offered";
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// A new database is given its age grouping in the system preferences at once.
TEST_F(FileCommandsTest, ANewDatabaseOpensTheSystemPreferencesForItsAgeGrouping)
{
    start(makeTeam());
    const QString fresh = dataFolder() + "/Grouped.mdb";
    writeFile(homeFile(QStringLiteral("STATEUS.TXT")), "\"AL\",\"Alabama\"\n");
    host.queueFile(fresh);
    // These handlers carry no form name and are taken in turn, so the first two dialogs need an
    // empty one each for the third to reach the preferences.
    host.queueModal([](QDialog&) {}); // the log-in
    host.queueModal([](QDialog&) {}); // the start-up dialog
    host.queueModal([](QDialog& d) {
        // The cast to a reference throws if the third dialog is some other form, so a changed
        // order of dialogs can't pass unnoticed.
        auto& prefs = dynamic_cast<frmSystem&>(d);
        prefs.CSCboCountry->trySetValueText(QStringLiteral("USA")); // a new database has no country
        click(prefs, "SSComSave", 0);                               // no grouping yet: refused
        // The refused save leaves the dialog open, so the same handler can choose and save again.
        // Choice 1 is stored as "A", both in the OPTIONS row and in gOptAgeGrouping.
        prefs.SSOAgeGroup->select(1);
        click(prefs, "SSComSave", 0);
    });
    OpenNewDatabase(false);
    ASSERT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, fresh);
    EXPECT_EQ(modalsShown(), (QStringList{"frmLogIn", "frmSetup", "frmSystem"}));
    ASSERT_EQ(messages().size(), 2) << messages().join(" | ").toStdString();
    EXPECT_EQ(messages()[0], "State Codes set to USA");
    EXPECT_TRUE(messages()[1].startsWith("Please make an Age Grouping choice"));
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT AgeGrouping FROM OPTIONS"), db::dbOpenSnapshot);
    EXPECT_EQ(rs.Value(0).nzString(), "A");
    EXPECT_EQ(gOptAgeGrouping, "A");
    host.acceptUnscripted(); // the messages it checks are its subject
}

// The file on disk is Other.mdb and the name typed is OTHER.MDB. The command has to settle on the
// spelling on disk, or a file system that tells case apart would get a second, empty database.
TEST_F(FileCommandsTest, ExistingFileIsFoundWhateverTheCaseTyped)
{
    start(makeTeam());
    const QString other = makeTeam("Other.mdb");
    host.queueFile(homeFile("OTHER.MDB"));

    OpenNewDatabase(false);

    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, other);
    EXPECT_FALSE(QFileInfo::exists(homeFile("OTHER.MDB"))) << "no second database was made";
}

TEST_F(FileCommandsTest, CancelReopensTheDatabaseOpenBefore)
{
    const QString team = makeTeam();
    start(team);
    // An empty file name stands for Cancel in the file dialog.
    host.queueFile(QString());

    OpenNewDatabase(false);

    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, team);
    // Going back to the earlier database asks for no new log-in and shows no set-up dialog.
    EXPECT_TRUE(modalsShown().isEmpty());
    EXPECT_TRUE(mainMenus[0].isEnabled());
    EXPECT_TRUE(gDb.IsOpen());
}

// start() isn't called here, so there is no earlier path to go back to and the command ends with
// the menus disabled.
TEST_F(FileCommandsTest, CancelWithNoDatabaseBeforeLeavesNoneOpen)
{
    host.queueFile(QString());

    OpenNewDatabase(false);

    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_EQ(caption, "No Database Open");
    EXPECT_FALSE(mainMenus[0].isEnabled());
    EXPECT_EQ(host.prompts(ui::PromptKind::OpenFile).first().value, "MyTeam") << "an empty folder offers a name";
    EXPECT_EQ(host.prompts(ui::PromptKind::OpenFile).first().text, "") << "no folder known yet";
}

TEST_F(FileCommandsTest, WithTheDemoOpenTheDialogStartsInTheDataFolder)
{
    // The start folder has to follow from the open demo: gDataDir is set to the home folder, yet
    // the dialog must begin in dataFolder().
    gDemoOpen = true;
    gDataDir = home();
    host.queueFile(QString());
    EXPECT_EQ(GetKSFileName(), QString());
    EXPECT_EQ(host.prompts(ui::PromptKind::OpenFile).first().text, dataFolder());
}

// One refused choice and what it leads to. An empty answer is a cancel, needed where the dialog
// comes up again after the refusal. An empty message list means that the dialog returns without a
// word.
struct ChoiceCase {
    const char* name;
    QStringList answers;  // file names chosen in turn, relative to the program folder
    QStringList messages; // the messages shown, each as the beginning of its text
    int dialogs;          // how often the dialog was shown
};

// FileCommandsTest already brings in the test base class, so only the parameter part is added
// here; TestWithParam would bring in that base a second time.
class RefusedChoiceTest : public FileCommandsTest, public ::testing::WithParamInterface<ChoiceCase> {};

// A refused choice shows its reason (or the dialog again) and reopens the database open before.
TEST_P(RefusedChoiceTest, ReopensThePreviousDatabase)
{
    const QString team = makeTeam();
    start(team);
    // An empty answer must stay an empty string to count as Cancel; passed through homeFile() it
    // would become a path.
    for (const QString& a : GetParam().answers)
        host.queueFile(a.isEmpty() ? QString() : homeFile(a));
    // Each expected message is a box that waits for its OK.
    for (int i = 0; i < GetParam().messages.size(); ++i)
        host.queueAnswer(ui::vbOK);
    // Taken after start(), so the team database and the files that came with it are already in the
    // list and any addition is the command's doing.
    const QStringList filesBefore = QDir(home()).entryList(QDir::Files);

    OpenNewDatabase(false);

    EXPECT_EQ(host.prompts(ui::PromptKind::OpenFile).size(), GetParam().dialogs);
    const QStringList shown = messages();
    // Stops on a different count, because the loop below uses one index for both lists.
    ASSERT_EQ(shown.size(), GetParam().messages.size()) << shown.join(" | ").toStdString();
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(shown[i].startsWith(GetParam().messages[i])) << shown[i].toStdString();
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, team);
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), filesBefore) << "no database was made";
}

// A wrong ending closes the matter after one dialog, while a bad title brings the dialog back for
// a second answer. The last case has 61 letters before ".mdb", one over the limit of 60; the
// ending doesn't count. The function at the end turns each case's name into the test's name, which
// must be made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Choices, RefusedChoiceTest,
    ::testing::Values(
        ChoiceCase{"OtherExtension", {"Team.mdb.txt"}, {"Not a valid filename: "}, 1},
        ChoiceCase{"TitleBeginningWithDot", {".mdb", ""}, {}, 2},
        ChoiceCase{"ForbiddenCharacter", {"My|Team.mdb", ""}, {"The database name can not be longer than 60 characters"}, 2},
        ChoiceCase{"NameTooLong", {QString(61, 'a') + ".mdb", ""}, {"The database name can not be longer than 60"}, 2}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// On this system another case names another file: the refused path is shown as typed.
TEST_F(FileCommandsTest, RefusedNameIsShownAsTyped)
{
    start(makeTeam());
    host.queueFile(homeFile("Tigers.Txt"));
    host.queueAnswer(ui::vbOK);
    OpenNewDatabase(false);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), "Not a valid filename: " + homeFile("Tigers.Txt"));
}

// A name typed without an ending, the offered "MyTeam" among them, gets the filter's ".mdb" from
// the dialog and becomes a new database in the dialog's folder.
TEST_F(FileCommandsTest, BareNameGetsTheFilterEndingAndIsMade)
{
    // "MyTeamMDB" ends in the right letters but has no dot, so they belong to the title and the
    // file becomes MyTeamMDB.mdb.
    for (const char* typed : {"Tigers", "MyTeam", "MyTeamMDB"}) {
        SCOPED_TRACE(typed);
        start(makeTeam());
        const QString expected = home() + QLatin1Char('/') + QLatin1String(typed) + QStringLiteral(".mdb");
        host.queueFile(QString::fromLatin1(typed));

        host.queueModal(QStringLiteral("frmSystem"), [](QDialog&) {}); // a new database's preferences
        OpenNewDatabase(false);

        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
        EXPECT_TRUE(QFileInfo(expected).isFile());
        EXPECT_TRUE(gDbOpen);
        EXPECT_EQ(gDbPath, expected);
        EXPECT_EQ(gDbName, QLatin1String(typed));
        // Leaves nothing open, so the next name begins with a fresh start().
        CloseCurrentDB();
    }
}

TEST_F(FileCommandsTest, UpperCaseEndingIsAccepted)
{
    start(makeTeam());
    const QString fresh = homeFile("Relays.MDB");
    host.queueFile(fresh);
    host.queueModal(QStringLiteral("frmSystem"), [](QDialog&) {}); // a new database's preferences
    OpenNewDatabase(false);
    EXPECT_TRUE(gDbOpen);
    // The ending is kept as typed: the path isn't rewritten to ".mdb".
    EXPECT_EQ(gDbPath, fresh);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// After a command whose reopening failed (gDbPath still set, nothing open), Open / New lets the
// user go on: it never falls back to the demo database.
TEST_F(FileCommandsTest, OpenNewAfterAFailedReopeningDoesNotOpenTheDemo)
{
    // The sample has to be there, or the checks that no demo was opened would hold for want of a
    // file to copy.
    shipDemo();
    const QString team = makeTeam();
    start(team);
    // Rebuilds the state after a failed reopening by hand: the file is gone and nothing is open,
    // but gDbPath still names it.
    CloseCurrentDB();
    QFile::remove(team);
    gDbPath = team;
    ASSERT_FALSE(gDbOpen);

    host.queueFile(QString());
    host.queueAnswer(ui::vbAbort); // reopening the vanished file: the error box
    OpenNewDatabase(false);
    EXPECT_FALSE(gDbOpen);
    EXPECT_FALSE(gDemoOpen);
    EXPECT_FALSE(QFileInfo::exists(DemoDatabasePath()));
    EXPECT_EQ(caption, "No Database Open");

    // The same command must still work after the failure, this time with a file that exists.
    const QString other = makeTeam("Other.mdb");
    host.queueFile(other);
    OpenNewDatabase(false);
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, other);
    EXPECT_FALSE(gDemoOpen);
}

// Paths are data, never SQL or a command: a folder with quotes and semicolons opens and is
// remembered as written.
TEST_F(FileCommandsTest, FolderNamesWithQuotesAndSemicolons)
{
    // The paths' lengths do not hang on where the temporary folder is: one fixed-length base.
    QTemporaryDir base(QStringLiteral("/tmp/ksfc-XXXXXX"));
    // The base path has 16 characters, so the second case gets 250 - 100 - 10 - 2 - 16 = 122
    // letters b. Its folder is then 16 + 1 + 100 + 1 + 122 = 240 characters long, and "/Meet.mdb"
    // brings the whole path to 249, within the 250 checked below. In the first case the single
    // quote would end an SQL text if the path were pasted into a statement.
    ASSERT_TRUE(base.isValid());
    const struct {
        const char* what;
        QString folder;
    } cases[] = {
        {"quotes and a semicolon", base.path() + "/O'Brien's \"A\"; DROP TABLE Settings; --"},
        // Past the 80 characters older system databases kept, up to the 250 the list takes.
        {"a path of 250 characters",
         base.path() + "/" + QString(100, 'a') + "/" + QString(250 - 100 - 10 - 2 - base.path().size(), 'b')},
    };
    start(makeTeam());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(c.folder));
        const QString fresh = c.folder + "/Meet.mdb";
        ASSERT_LE(fresh.size(), 250);
        host.queueFile(fresh);

        host.queueModal(QStringLiteral("frmSystem"), [](QDialog&) {}); // a new database's preferences
        OpenNewDatabase(false);

        ASSERT_TRUE(gDbOpen) << messages().join(" | ").toStdString();
        EXPECT_EQ(gDbPath, fresh);
        EXPECT_TRUE(recentEntries().contains(fresh));
        // Wipes the paths held in the first two menu entries, so that what is found after loading
        // has come from the system database.
        mnuLastFile[0].setData(QString());
        mnuLastFile[1].setData(QString());
        LoadRecentDatabases();
        EXPECT_TRUE(recentEntries().contains(fresh)) << "read back as written";
        EXPECT_TRUE(QFileInfo(PasswordFilePath(fresh)).isFile());
    }
}

// No sample is shipped here, so the copy stops before any dialog and leaves the demo mark as it
// was.
TEST_F(FileCommandsTest, NoDemoFile)
{
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(CopyDemo());
    EXPECT_EQ(messages(), QStringList{"No Demo File available"});
    EXPECT_FALSE(gDemoOpen);
    EXPECT_TRUE(modalsShown().isEmpty());
}

TEST_F(FileCommandsTest, DemoCopiedTwiceStartsFreshAndGoesAwayWithTheNextDatabase)
{
    shipDemo();
    const QString team = makeTeam();
    start(team);

    host.queueModal(QStringLiteral("frmDemoInfo"), [](QDialog&) {}); // the demo's notice, read and closed
    ASSERT_TRUE(CopyDemo());
    // CopyDemo leaves this mark to its caller, so a test that calls it directly must set it for
    // the next command to treat the database as the demo.
    gDemoOpen = true; // as the File menu sets it
    EXPECT_EQ(gDbPath, DemoDatabasePath());
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(modalsShown(), (QStringList{"frmLogIn", "frmSetup", "frmDemoInfo"}));
    const int shipped = teamRows();
    // The extra row marks this copy as used: the count goes up by one here and must be back at the
    // shipped number after the second copy.
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('ZZZ', 'Changed')"));
    ASSERT_EQ(teamRows(), shipped + 1);
    EXPECT_EQ(passwordLines(team).at(2), "") << "the account left behind is logged off";

    host.queueModal(QStringLiteral("frmDemoInfo"), [](QDialog&) {}); // the demo's notice, read and closed
    ASSERT_TRUE(CopyDemo());
    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(teamRows(), shipped) << "a fresh copy";

    // Drops the earlier prompts, so the notice about unsaved changes must be the one message left.
    host.clear();
    host.queueFile(team);
    host.queueAnswer(ui::vbOK);
    OpenNewDatabase(false);
    EXPECT_EQ(gDbPath, team);
    EXPECT_EQ(messages(), QStringList{"Changes to the Kestrun Demo Database have not been saved."});
    // Leaving the demo for another database removes the copy and takes back the mark.
    EXPECT_FALSE(QFileInfo::exists(DemoDatabasePath()));
    EXPECT_FALSE(gDemoOpen);
}

// Cancelling Open / New while the demo is open reopens the demo: it is kept, not deleted under
// the open database.
TEST_F(FileCommandsTest, CancelWhileTheDemoIsOpenKeepsIt)
{
    shipDemo();
    host.queueModal(QStringLiteral("frmDemoInfo"), [](QDialog&) {}); // the demo's notice, read and closed
    ASSERT_TRUE(CopyDemo());
    gDemoOpen = true;
    // Without this the messages of the demo's opening would count in the check at the end.
    host.clear();
    host.queueFile(QString());

    OpenNewDatabase(false);

    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, DemoDatabasePath());
    EXPECT_TRUE(gDemoOpen);
    EXPECT_TRUE(QFileInfo::exists(DemoDatabasePath()));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(FileCommandsTest, RecentEntryOpensItsDatabase)
{
    // The recent list as a converted installation keeps it, with room for long paths.
    gSysDb.Close();
    ASSERT_TRUE(QFile::remove(homeFile(kSystemDatabaseFile)));
    {
        db::Database d = db::DBEngine().CreateDatabase(homeFile(kSystemDatabaseFile));
        d.Execute(QStringLiteral("CREATE TABLE Settings (FullName TEXT(250), ShortName TEXT(60), StandardFile TEXT(8), "
                                 "Record LONG, [Date] DATETIME)"));
        // Lets the three text columns hold empty strings as well as text.
        for (const char* f : {"FullName", "ShortName", "StandardFile"})
            d.TableDefs().Item(QStringLiteral("Settings")).Fields().Item(QString::fromLatin1(f)).SetAllowZeroLength(true);
        d.Close();
    }
    systemDatabase(true);
    const QString team = makeTeam();
    start(team);
    // A path over 85 characters is shown shortened but opens in full.
    const QString deep = home() + "/" + QString(40, 'd') + "/" + QString(40, 'e');
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString other = deep + "/Other.mdb";
    ASSERT_TRUE(QFile::copy(makeTeam("Other.mdb"), other));
    remember(other);
    // Set before loading and again after it, so that the command below starts with the team
    // database as the current one.
    gDbPath = team;
    LoadRecentDatabases();
    gDbPath = team;
    // The entry shows the short form, while the command must open the full path kept in its data.
    ASSERT_EQ(mnuLastFile[0].text(), RecentMenuText(other));
    ASSERT_NE(mnuLastFile[0].text(), other);

    OpenRecentDatabase(0);

    EXPECT_TRUE(gDbOpen);
    EXPECT_EQ(gDbPath, other);
    EXPECT_TRUE(mnufile[7].isEnabled());
    EXPECT_EQ(passwordLines(team).at(2), "") << "logged off the database left";
}

TEST_F(FileCommandsTest, RecentEntryWhoseFileVanished)
{
    const QString team = makeTeam();
    start(team);
    // Written straight into the menu entry: the list holds a path whose file doesn't exist.
    mnuLastFile[1].setData(homeFile("Gone.mdb"));
    host.queueAnswer(ui::vbOK);

    OpenRecentDatabase(1);

    EXPECT_EQ(messages(), QStringList{"That file no longer exists."});
    // Unlike a cancelled Open / New, this doesn't go back to the database open before: it is
    // closed and its path forgotten.
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_FALSE(gDbOpen);
    EXPECT_FALSE(gDb.IsOpen()) << "the caption says no database: none is left open";
    EXPECT_EQ(caption, gProgramTitle + " - Database: No Database Open");
    EXPECT_TRUE(modalsShown().isEmpty());
    EXPECT_FALSE(mainMenus[0].isEnabled());
}

TEST_F(FileCommandsTest, DeleteCurrentDatabaseRemovesItAndItsPasswordFile)
{
    const QString team = makeTeam();
    start(team);
    ASSERT_TRUE(QFileInfo::exists(PasswordFilePath(team)));

    // The refusal comes first and must leave both file and connection alone. Its prompt stays
    // recorded, which is why the text checked further down is the message at index 1.
    host.queueAnswer(ui::vbNo);
    DeleteCurrentDatabase();
    EXPECT_TRUE(QFileInfo::exists(team));
    EXPECT_TRUE(gDbOpen);

    host.queueAnswer(ui::vbYes);
    // Once the database is deleted the file dialog comes up, and this cancels it, so nothing is
    // open at the end.
    host.queueFile(QString());
    DeleteCurrentDatabase();
    ASSERT_GE(messages().size(), 2);
    EXPECT_EQ(messages().at(1), "Operation is not reversible!  Backup is recommended first.\r\r"
                                "Are you sure you want to permanently delete this database: "
                                    + team + " ?");
    EXPECT_FALSE(QFileInfo::exists(team));
    EXPECT_FALSE(QFileInfo::exists(PasswordFilePath(team)));
    EXPECT_EQ(host.prompts(ui::PromptKind::OpenFile).size(), 1) << "the user may choose another";
    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_FALSE(mnufile[7].isEnabled());
}

class PictureTest : public FileCommandsTest {
protected:
    QString picture() const { return homeFile(kPictureFile); }
    QString old() const { return homeFile(kOldPictureFile); }
};

// The picture in use is set aside the first time. The second import replaces "first" with "second"
// but must not touch the copy set aside, or the shipped picture would be lost. The second file
// also shows that .JPEG in capitals is accepted.
TEST_F(PictureTest, FirstImportKeepsTheShippedPictureOnce)
{
    writeFile(picture(), "shipped");
    writeFile(homeFile("pics/first.jpg"), "first");
    writeFile(homeFile("pics/second.JPEG"), "second");
    int shown = 0;
    // Takes the place of the main window's drawing and counts the calls: one for each successful
    // import.
    gMainWindow.showPicture = [&] { ++shown; };

    host.queueFile(homeFile("pics/first.jpg"));
    LoadNewPicture();
    EXPECT_EQ(readFile(picture()), "first");
    EXPECT_EQ(readFile(old()), "shipped");

    host.queueFile(homeFile("pics/second.JPEG"));
    LoadNewPicture();
    EXPECT_EQ(readFile(picture()), "second");
    EXPECT_EQ(readFile(old()), "shipped");
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(messages().isEmpty());
    const ui::Prompt dialog = host.prompts(ui::PromptKind::OpenFile).first();
    EXPECT_EQ(dialog.title, "Import Backgound Picture");
    EXPECT_EQ(dialog.value, "KSRN4-2.jpg");
    EXPECT_EQ(dialog.text, home());
}

TEST_F(PictureTest, RefusedPicturesLeaveTheOldOne)
{
    writeFile(picture(), "shipped");
    writeFile(homeFile("notes.txt"), "text");
    int shown = 0;
    gMainWindow.showPicture = [&] { ++shown; };
    // Three ways to end without a new picture: a wrong ending, a right ending with no file behind
    // it, and a cancel, which shows no message and so gets no answer queued.
    const struct {
        QString chosen;
        QString message;
    } cases[] = {
        {homeFile("notes.txt"), "Background picture must be a .bmp, .gif, .jpg, or .jpeg file."},
        {homeFile("gone.gif"), "Cannot open " + homeFile("gone.gif")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        host.clear();
        host.queueFile(c.chosen);
        if (!c.message.isEmpty())
            host.queueAnswer(ui::vbOK);
        LoadNewPicture();
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.chosen.toStdString();
    }
    EXPECT_EQ(readFile(picture()), "shipped");
    // Nothing may be set aside until a choice has been accepted, or a refused file would already
    // count as the first import.
    EXPECT_FALSE(QFileInfo::exists(old()));
    EXPECT_EQ(shown, 0);
}

// Source and target are the same file here. Clearing the target before copying would destroy the
// picture, so both the current one and the copy set aside must still hold "shipped".
TEST_F(PictureTest, ChoosingTheCurrentPictureKeepsIt)
{
    writeFile(picture(), "shipped");
    host.queueFile(picture());
    LoadNewPicture();
    EXPECT_EQ(readFile(picture()), "shipped");
    EXPECT_EQ(readFile(old()), "shipped");
}

} // namespace
