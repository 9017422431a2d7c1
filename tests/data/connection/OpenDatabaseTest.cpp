// Opening and closing team databases: the password, files of other kinds and formats,
// exclusive against shared use, completion of missing tables and the replacement of the open file.
#include "fixtures/ConnectionFixture.h"

#include "platform/db/EngineError.h"
#include "platform/db/FileLock.h"

#include <QFileInfo>

using namespace ks;
using ks::test::ConnectionTest;

namespace {

// The tests open files through the fixture's open(), which asks for exclusive use unless told
// otherwise, and then check the result, the messages and the shared globals: the database, its
// open flag, path and short name, and the main caption. An opening that fails must return false
// and leave the open flag off. Locks held directly by a test stand in for other computers.
class OpenTest : public ConnectionTest {
protected:
    // An engine file protected by CONNECT (empty: none) with one table TABLE(FIELD).
    QString makeOther(const QString& name, const QString& connect, const QString& table, const QString& field)
    {
        const QString path = homeFile(name);
        // CONNECT is appended as it stands, so it must bring its own leading semicolon. For
        // example, ";pwd=elsewhere" gives a string ending in "COUNTRY=0;pwd=elsewhere", and an
        // empty one leaves the file unprotected.
        db::Database d = db::DBEngine().CreateDatabase(path, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0") + connect);
        d.Execute(QStringLiteral("CREATE TABLE [%1] ([%2] LONG)").arg(table, field));
        // Closed before the path is handed out, so that the opening under test does not meet a
        // handle held by this helper.
        d.Close();
        return path;
    }
};

TEST_F(OpenTest, RightPasswordOpensAndNamesTheFile)
{
    const QString path = makeTeam(QStringLiteral("My.Team.mdb"));
    ASSERT_TRUE(open(path));
    EXPECT_TRUE(gDbOpen);
    EXPECT_TRUE(gDb.IsOpen());
    EXPECT_TRUE(gDb.IsExclusive());
    // Only the last extension is cut off, so the inner dot of the name survives.
    EXPECT_EQ(gDbName, QStringLiteral("My.Team"));
    EXPECT_EQ(gDataDir, home());
    EXPECT_EQ(gMainCaption, gProgramTitle + QStringLiteral(" - Database:") + path);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QStringLiteral(" | ")).toStdString();
}

// The file is classified, completed and kept on one opening, whatever the format tests try.
TEST_F(OpenTest, TeamDatabaseIsOpenedOnce)
{
    const QString path = makeTeam();
    db::Workspace& ws = db::DBEngine();
    // The counter keeps running for the whole workspace, so it is read after the file has been
    // made, and only the difference is compared. Creating files goes through the same engine.
    qint64 before = ws.OpenCount();
    ASSERT_TRUE(open(path));
    EXPECT_EQ(ws.OpenCount() - before, 1);
    // A mode switch opens it again, once.
    before = ws.OpenCount();
    // Opening the same path again with the other mode has to replace the exclusive handle by a
    // shared one.
    ASSERT_TRUE(open(path, false));
    EXPECT_EQ(ws.OpenCount() - before, 1);
    EXPECT_FALSE(gDb.IsExclusive());
    // A refused file too: every password is tried on the one opening.
    const QString locked = makeOther(QStringLiteral("Locked.mdb"), QStringLiteral(";pwd=elsewhere"), QStringLiteral("TEAM"),
                                     QStringLiteral("ZU2000"));
    before = ws.OpenCount();
    host.queueAnswer(ui::vbOK); // not a database of ours
    EXPECT_FALSE(open(locked));
    EXPECT_EQ(ws.OpenCount() - before, 1);
}

TEST_F(OpenTest, EmptyPathGivesFalseAtOnce)
{
    gDbPath.clear();
    // An empty path has to return before a caption is built or a box is shown, which the empty
    // caption and the empty list of prompts prove.
    EXPECT_FALSE(OpenLocalDB(false));
    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gMainCaption.isEmpty());
    EXPECT_TRUE(host.prompts().isEmpty());
}

TEST_F(OpenTest, MissingTableIsAddedOnOpening)
{
    const QString path = makeTeam();
    ASSERT_TRUE(open(path));
    gDb.Execute(QStringLiteral("DROP TABLE REPORTORDER"));
    // Guards the test itself: if the table had survived the DROP, the last check would pass
    // without the opening having added anything.
    ASSERT_FALSE(gDb.TableDefs().Contains(QStringLiteral("REPORTORDER")));
    // Missing tables are added while a file is being opened, so the file is closed here and opened
    // again.
    CloseCurrentDB();
    ASSERT_TRUE(open(path));
    EXPECT_TRUE(gDb.TableDefs().Contains(QStringLiteral("REPORTORDER")));
}

TEST_F(OpenTest, AnotherPasswordIsRefusedAfterTheAlternatives)
{
    const QString path = makeOther(QStringLiteral("Locked.mdb"), QStringLiteral(";pwd=elsewhere"), QStringLiteral("TEAM"),
                                   QStringLiteral("ZU2000"));
    // Several passwords are tried on the file, but the person sees a single box once they have all
    // failed.
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(open(path));
    EXPECT_FALSE(gDbOpen);
    EXPECT_TRUE(gDbName.isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), QStringLiteral("Invalid Password.  Not a Corvane database or possible database corruption."));
}

TEST_F(OpenTest, MissingFileIsReportedAndGivesFalse)
{
    // A missing file reaches the general error handler instead of a message of the opening code,
    // so Abort is the answer that leaves it.
    host.queueAnswer(ui::vbAbort); // the error handler's box
    EXPECT_FALSE(open(homeFile(QStringLiteral("Nowhere.mdb"))));
    EXPECT_FALSE(gDbOpen);
    EXPECT_FALSE(gDb.IsOpen());
    EXPECT_EQ(messages().size(), 1); // the error handler's box
}

TEST_F(OpenTest, UnprotectedFileOfAnotherProgramIsNotATeamDatabase)
{
    // Without a password the engine can open this file. It is the tables inside that give it away,
    // so the message speaks of an invalid database and not of a password.
    const QString path = makeOther(QStringLiteral("Other.mdb"), QString(), QStringLiteral("Invoices"), QStringLiteral("Amount"));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(open(path));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Not a valid Kestrun Database.")});
    EXPECT_EQ(gMainCaption, gProgramTitle + QStringLiteral(" - Database: No Database Open"));
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_FALSE(gDbOpen);
}

TEST_F(OpenTest, FileThatIsNoDatabaseAtAllGivesFalse)
{
    const QString path = homeFile(QStringLiteral("Notes.mdb"));
    writeFile(path, "just some text, not a database\n");
    host.queueAnswer(ui::vbAbort); // the error handler's box
    EXPECT_FALSE(open(path));
    EXPECT_FALSE(gDbOpen);
    // The refused file must keep its bytes: trying to open a foreign file may not repair, complete
    // or overwrite it.
    EXPECT_EQ(readFile(path), QByteArray("just some text, not a database\n"));
}

TEST_F(OpenTest, EngineFilesOfTheOlderLayoutsAreRefused)
{
    // The older layouts come only as Windows files, which the converter reads; an engine file
    // without the current layout, with or without one of the older passwords, is no team database.
    const QString oldest = makeOther(QStringLiteral("Old1.mdb"), QString(), QStringLiteral("TEAM"), QStringLiteral("ZU2000"));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(open(oldest));
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Not a valid Kestrun Database.")});

    // Drops the first message, so that the list compared below holds only the box of the second
    // file.
    host.clear();
    // The password is one of the accepted alternatives, so this file gets past the password check
    // and is refused for its layout, with the same message as the unprotected one.
    const QString second = makeOther(QStringLiteral("Old2.mdb"), QStringLiteral(";pwd=") + AlternativePasswords().at(2),
                                     QStringLiteral("TEAM"), QStringLiteral("ZU2000"));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(open(second));
    EXPECT_FALSE(gDbOpen);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Not a valid Kestrun Database.")});
}

TEST_F(OpenTest, ExclusiveElsewhereRefusesTheOpening)
{
    const QString path = makeTeam();
    // Kept in a named variable because the lock lasts as long as this object; it has to be held
    // while open() runs. Even the shared opening below must then fail.
    auto other = db::FileLock::acquireDetached(path, true);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(open(path, false));
    EXPECT_EQ(messages(), QStringList{path + QStringLiteral(" Database already opened exclusively by another user.")});
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_FALSE(gDbOpen);
}

TEST_F(OpenTest, SingleUserNeedsEveryoneElseOut)
{
    const QString path = makeTeam();
    {
        // A shared lock elsewhere is enough to refuse single-user mode, and the message is the
        // same as for an exclusive one. The inner block releases the lock before the file is
        // opened again below.
        auto shared = db::FileLock::acquireDetached(path, false);
        host.queueAnswer(ui::vbOK);
        EXPECT_FALSE(open(path, true));
        EXPECT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().first().endsWith(QStringLiteral(" Database already opened exclusively by another user.")));
    }
    host.clear();
    ASSERT_TRUE(open(path, false)); // shared here: another computer may share it, not take it
    EXPECT_FALSE(gDb.IsExclusive());
    // The returned lock is not kept, so it is gone at the end of the statement and cannot be the
    // reason why the exclusive attempt below fails.
    EXPECT_NO_THROW(db::FileLock::acquireDetached(path, false));
    try {
        db::FileLock::acquireDetached(path, true);
        ADD_FAILURE() << "an exclusive lock was granted while the file is shared";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.number() == db::errFileInUse || e.number() == db::errOpenedExclusively);
    }
}

TEST_F(OpenTest, OpeningAnotherFileClosesTheFirstAfterwards)
{
    const QString a = makeTeam(QStringLiteral("A.mdb"));
    const QString b = makeTeam(QStringLiteral("B.mdb"));
    ASSERT_TRUE(open(a));
    // Gives the globals values that belong to A, including an open recordset. Opening B without
    // closing A first must clear them, or later code would use A's team number and records against
    // B.
    gCurrentTeam = 4;
    gFavorite = QStringLiteral("FAV");
    gRsTeam = gDb.OpenRecordset(QStringLiteral("TEAM"));
    ASSERT_TRUE(open(b));
    EXPECT_EQ(QFileInfo(gDb.Name()).fileName(), QStringLiteral("B.mdb"));
    EXPECT_FALSE(gRsTeam.IsOpen());
    EXPECT_EQ(gCurrentTeam, 0);
    EXPECT_TRUE(gFavorite.isEmpty());
    EXPECT_EQ(gMainCaption, gProgramTitle + QStringLiteral(" - Database:") + b);
    // A is free again: another computer could take it exclusively.
    EXPECT_NO_THROW(db::FileLock::acquireDetached(a, true));
}

TEST_F(OpenTest, CloseCurrentDbWithNothingOpenDoesNothing)
{
    gMainCaption = QStringLiteral("unchanged");
    // With nothing open, the caption must not be rewritten to its "no database" text; the marker
    // text set above would show it.
    CloseCurrentDB();
    EXPECT_EQ(gMainCaption, QStringLiteral("unchanged"));
    EXPECT_TRUE(CloseGlobalRecordsets());
}

// Both kinds of slash separate folders, and the last one is cut off with what follows it. A path
// without a separator is returned whole as its own parent and has an empty short name, as has a
// file without an extension. "/data/club/My.Team.mdb" gives "/data/club" and "My.Team".
TEST_F(OpenTest, PathPieces)
{
    const struct {
        const char* path;
        const char* parent;
        const char* shortName;
    } cases[] = {
        {"C:\\Team.mdb", "C:", "Team"},        {"Team.mdb", "Team.mdb", ""},
        {"D:\\Club\\", "D:\\Club", ""},        {"/data/club/My.Team.mdb", "/data/club", "My.Team"},
        {"/data/club/Team", "/data/club", ""},
    };
    for (const auto& c : cases) {
        // DatabaseShortName takes no argument and reads this global, so it is set anew for each
        // case.
        gDbPath = QString::fromLatin1(c.path);
        EXPECT_EQ(ParentFolder(gDbPath), QString::fromLatin1(c.parent)) << c.path;
        EXPECT_EQ(DatabaseShortName(), QString::fromLatin1(c.shortName)) << c.path;
    }
}

} // namespace
