// The recent-database list: newest first, five rows, vanished files, long paths and captions.
#include "fixtures/ConnectionFixture.h"
#include "app/MainWindowLink.h"

#include "base/Clock.h"
#include "data/SystemDatabase.h"
#include "platform/db/Types.h"
#include "platform/sys/ProgramFolder.h"

#include <QAction>
#include <QDateTime>

using namespace ks;
using ks::test::ConnectionTest;

namespace {

// Checks how the recent-database list is saved to the Settings table of the system database and
// loaded back into the globals and menu entries. The fixture builds that table empty and hangs its
// own QActions into gMainWindow before LinkShellToMenus runs. The tests save through gDbPath and
// gDbName, read the rows back over a separate connection, and look at what LoadRecentDatabases
// leaves in the globals and the actions.
class RecentTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // The list's table as a converted installation has it (250 and 60 characters).
        db::Database d = db::DBEngine().CreateDatabase(sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile)));
        d.Execute(QStringLiteral("CREATE TABLE Settings (FullName TEXT(250), ShortName TEXT(60), StandardFile TEXT(8), "
                                 "Record LONG, [Date] DATETIME)"));
        // The text columns must take empty strings as well as null, since gCurrentStandard can be
        // empty when a row is saved.
        for (const char* f : {"FullName", "ShortName", "StandardFile"})
            d.TableDefs().Item(QStringLiteral("Settings")).Fields().Item(QString::fromLatin1(f)).SetAllowZeroLength(true);
        d.Close();
        for (int i = 0; i < 25; ++i)
            if (i == 24)
                gMainWindow.mnufile[i] = &separator;
        // All entries start hidden, so a later isVisible() is true only because loading showed
        // them.
        for (int i = 0; i < 5; ++i) {
            entries[i].setVisible(false);
            gMainWindow.mnuLastFile[i] = &entries[i];
        }
        separator.setVisible(false);
        LinkShellToMenus();
    }
    void TearDown() override
    {
        // gMainWindow points at actions owned by this fixture, so the links go before the members
        // are destroyed.
        UnlinkMainWindow();
        ConnectionTest::TearDown();
    }
    db::Database sys() { return db::DBEngine().OpenDatabase(sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile))); }
    // Saves PATH as the program does and dates its row AGE minutes back (saves within one second
    // would otherwise share their time).
    void save(const QString& path, int age)
    {
        gDbPath = path;
        gDbName = DatabaseShortName();
        // A failed ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_TRUE(SaveLastDatabase()) << messages().join(QStringLiteral(" | ")).toStdString();
        db::Database d = sys();
        // The parameters fill the question marks in order, date first. An age of 10 dates the row
        // 600 seconds back.
        d.Execute(QStringLiteral("UPDATE Settings SET [Date] = ? WHERE FullName = ?"), 0,
                  db::Params{Now().addSecs(-60 * age), path});
        d.Close();
    }
    QStringList list()
    {
        db::Database d = sys();
        db::Recordset rs = d.OpenRecordset(QStringLiteral("Select * from Settings order by Date desc"), db::dbOpenSnapshot);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(QStringLiteral("FullName")).toString();
        rs.Close();
        d.Close();
        return out;
    }
    // Loading drops rows whose file is gone, so a test that expects a row to survive needs a real
    // file, if only of one byte.
    QString file(const QString& name)
    {
        const QString p = homeFile(name);
        writeFile(p, "x");
        return p;
    }

    QAction separator;
    QAction entries[5];
};

TEST_F(RecentTest, EmptyListOpensNothing)
{
    // A stale path shows that loading from an empty table clears gDbPath instead of leaving it
    // alone.
    gDbPath = QStringLiteral("left over");
    LoadRecentDatabases();
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_FALSE(gDbOpen);
    EXPECT_FALSE(separator.isVisible());
    EXPECT_FALSE(entries[0].isVisible());
}

TEST_F(RecentTest, NewestFirstAtMostFiveRows)
{
    // When db5 is saved, the five stored rows are 10 to 6 minutes old, so db0 is the one pushed
    // out.
    for (int i = 0; i < 6; ++i)
        save(file(QStringLiteral("db%1.mdb").arg(i)), 10 - i);
    const QStringList rows = list();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.first(), homeFile(QStringLiteral("db5.mdb")));
    EXPECT_FALSE(rows.contains(homeFile(QStringLiteral("db0.mdb")))); // the oldest went

    // Saving one again moves it to the head without a second row, keeping its short name.
    gCurrentStandard = QStringLiteral("AB");
    gCurrentRecordFile = 3;
    save(homeFile(QStringLiteral("db2.mdb")), 0);
    EXPECT_EQ(list().size(), 5);
    EXPECT_EQ(list().first(), homeFile(QStringLiteral("db2.mdb")));

    // Both globals are emptied first, so the values checked below can only come from the stored
    // row.
    gCurrentStandard.clear();
    gCurrentRecordFile = 0;
    LoadRecentDatabases();
    EXPECT_EQ(gDbPath, homeFile(QStringLiteral("db2.mdb")));
    EXPECT_EQ(gCurrentStandard, QStringLiteral("AB"));
    EXPECT_EQ(gCurrentRecordFile, 3);
    EXPECT_TRUE(separator.isVisible());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(entries[i].isVisible()) << i;
    EXPECT_EQ(entries[0].data().toString(), homeFile(QStringLiteral("db2.mdb")));
}

TEST_F(RecentTest, VanishedFilesAreDropped)
{
    const QString a = file(QStringLiteral("a.mdb"));
    const QString b = file(QStringLiteral("b.mdb"));
    save(a, 5);
    save(b, 1);
    // The newest file goes, so loading has to pass over the first row and open the second.
    QFile::remove(b);
    LoadRecentDatabases();
    EXPECT_EQ(gDbPath, a);
    EXPECT_EQ(list(), QStringList{a});
    EXPECT_EQ(entries[0].text(), a);
    EXPECT_FALSE(entries[1].isVisible());

    QFile::remove(a);
    LoadRecentDatabases();
    EXPECT_TRUE(gDbPath.isEmpty());
    EXPECT_TRUE(list().isEmpty());
}

TEST_F(RecentTest, LongPathsAndCaptions)
{
    // 1 + 80 + 4 characters make 85, the longest path shown whole; one more is cut to 20 + 3 + 60
    // = 83.
    const QString p85 = QStringLiteral("/") + QString(80, QLatin1Char('a')) + QStringLiteral(".mdb");
    ASSERT_EQ(p85.size(), 85);
    EXPECT_EQ(RecentMenuText(p85), p85);
    const QString p86 = QStringLiteral("/b") + p85.mid(1);
    EXPECT_EQ(RecentMenuText(p86), p86.left(20) + QStringLiteral("...") + p86.right(60));

    // 251 characters, one more than FullName holds.
    gDbPath = QStringLiteral("/") + QString(250, QLatin1Char('c'));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(SaveLastDatabase());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("The path of you last opened database is too long to save.")});
    EXPECT_TRUE(list().isEmpty());
}

TEST_F(RecentTest, DemoCopyIsNotStored)
{
    gDemoOpen = true;
    gDbPath = homeFile(QStringLiteral("DEMO.MDB"));
    EXPECT_FALSE(SaveLastDatabase());
    gDemoOpen = false;
    // With the flag off, a file of the same name in lower case is stored. Neither file exists on
    // disk, so saving does not depend on that.
    gDbPath = homeFile(QStringLiteral("demo.mdb"));
    EXPECT_TRUE(SaveLastDatabase());
    EXPECT_EQ(list().size(), 1);
    gDbPath.clear();
    EXPECT_FALSE(SaveLastDatabase());
}

} // namespace
