// The automatic archive: numbering among the database's own archives, the oldest replaced once
// ten exist, the fallback to the database's folder, a real read-back archive, and a zip failure
// that leaves nothing new.
#include "fixtures/ConnectionFixture.h"

#include "data/BackupArchive.h"
#include "maintenance/AutomaticArchive.h"
#include "maintenance/BackupSource.h"
#include "platform/db/FileLock.h"
#include "platform/db/Types.h"
#include "platform/zip/ExtractZip.h"
#include "platform/zip/ReadZip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace ks;
using ks::test::ConnectionTest;

namespace {

class AutomaticArchiveTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        db = makeTeam();
        folder = homeFile(QStringLiteral("arch"));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    QString archive(int n) const
    {
        return folder + QStringLiteral("/KSRN4-2Archive-Team-") + QString::number(n).rightJustified(2, QLatin1Char('0'))
               + QStringLiteral(".zip");
    }
    // An archive placeholder written at TIME.
    void place(const QString& path, const QDateTime& time)
    {
        writeFile(path, "old");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
    static QByteArray sha(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

    QString db;
    QString folder;
};

TEST_F(AutomaticArchiveTest, NumbersTheNextArchive)
{
    const QDateTime noon(QDate(2026, 3, 1), QTime(12, 0));
    const struct {
        const char* what;
        QList<int> present;
        int expected;
    } cases[] = {
        {"none", {}, 1},
        {"a gap", {1, 2, 4}, 3},
        {"nine", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
        {"numbers past ten fill no gap", {1, 11, 12, 99}, 2},
        {"nine with one past ten", {1, 2, 3, 4, 5, 6, 7, 8, 11}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (int n : c.present)
            place(archive(n), noon.addSecs(n));
        EXPECT_EQ(NextArchiveNumber(ArchivesOf(folder, QStringLiteral("Team"))), c.expected);
    }
}

TEST_F(AutomaticArchiveTest, TenArchivesReplaceTheOldestByFileTime)
{
    const QDate day(2026, 3, 1);
    for (int n = 1; n <= 10; ++n)
        place(archive(n), QDateTime(day, QTime(14, n)));
    // 11:59 is older than 12:30, which is older than 13:00: number 7 is the oldest.
    place(archive(3), QDateTime(day, QTime(12, 30)));
    place(archive(7), QDateTime(day, QTime(11, 59)));
    place(archive(9), QDateTime(day, QTime(13, 0)));
    // Another database whose name begins with this one's is no archive of it.
    place(folder + QStringLiteral("/KSRN4-2Archive-Team-B-01.zip"), QDateTime(day, QTime(1, 0)));
    EXPECT_EQ(ArchivesOf(folder, QStringLiteral("Team")).size(), 10);

    ASSERT_TRUE(SilentBackup(db, folder));
    EXPECT_TRUE(zipfile::ReadZip(archive(7)).ok());
    for (int n = 1; n <= 10; ++n)
        if (n != 7) {
            EXPECT_EQ(readFile(archive(n)), QByteArray("old")) << n;
        }
    EXPECT_EQ(readFile(folder + QStringLiteral("/KSRN4-2Archive-Team-B-01.zip")), QByteArray("old"));
}

// Two archives equally the oldest: the lower number is replaced, the other kept.
TEST_F(AutomaticArchiveTest, OfTwoArchivesEquallyOldTheLowerNumberIsReplaced)
{
    const QDate day(2026, 3, 1);
    for (int n = 1; n <= 10; ++n)
        place(archive(n), QDateTime(day, QTime(14, n)));
    place(archive(3), QDateTime(day, QTime(11, 59)));
    place(archive(7), QDateTime(day, QTime(11, 59)));
    EXPECT_EQ(NextArchiveNumber(ArchivesOf(folder, QStringLiteral("Team"))), 3);
    ASSERT_TRUE(SilentBackup(db, folder));
    EXPECT_TRUE(zipfile::ReadZip(archive(3)).ok());
    EXPECT_EQ(readFile(archive(7)), QByteArray("old"));
}

TEST_F(AutomaticArchiveTest, ArchiveHoldsTheDatabaseByteForByteWithItsMarker)
{
    writeFile(ErrorLogPath(), "an error\r\n");
    const QByteArray before = sha(readFile(db));
    ASSERT_TRUE(SilentBackup(db, folder));
    const zipfile::ZipContents zip = zipfile::ReadZip(archive(1));
    ASSERT_TRUE(zip.ok());
    EXPECT_EQ(zip.comment, BuildArchiveComment(QStringLiteral("Silent Backup")));
    QStringList names;
    for (const auto& e : zip.entries)
        names << e.name;
    EXPECT_EQ(names, (QStringList{"Team.mdb", "KSRNError.Log", "cvbackup.txt"}));
    EXPECT_TRUE(QFileInfo::exists(ErrorLogPath())); // the automatic archive stores the log but keeps it

    const QString out = homeFile(QStringLiteral("out"));
    ASSERT_TRUE(zipfile::ExtractZip(archive(1), out).ok());
    EXPECT_EQ(sha(readFile(out + QStringLiteral("/Team.mdb"))), before);
    const QByteArray marker = readFile(out + QStringLiteral("/cvbackup.txt"));
    EXPECT_EQ(marker.size(), 222);
    EXPECT_EQ(marker.mid(200, 20).trimmed(), QByteArray::number(QFileInfo(db).size()));
}

TEST_F(AutomaticArchiveTest, FolderFallsBackToTheDatabasesOwn)
{
    // A file that may be run is no folder either, though the user may read it and "enter" it.
    const QString program = homeFile(QStringLiteral("program.sh"));
    writeFile(program, "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    for (const QString& fav : {QString(), homeFile(QStringLiteral("missing")), homeFile(QStringLiteral("Team.mdb")), program}) {
        SCOPED_TRACE(fav.toStdString());
        QFile::remove(homeFile(QStringLiteral("KSRN4-2Archive-Team-01.zip")));
        ASSERT_TRUE(SilentBackup(db, fav));
        EXPECT_TRUE(QFileInfo::exists(homeFile(QStringLiteral("KSRN4-2Archive-Team-01.zip"))));
    }
}

// A favourite folder the program may not list, or may not enter, takes no archive: it goes beside
// the database, numbered among the archives there. The tests run as root, who may do both
// anywhere, so the system's answer is stood in for.
TEST_F(AutomaticArchiveTest, AFolderThatCannotBeListedOrEnteredFallsBackToTheDatabasesOwn)
{
    using P = QFileDevice;
    const QString beside = homeFile(QStringLiteral("KSRN4-2Archive-Team-"));
    const struct {
        const char* what;
        QFileDevice::Permissions access;
        bool inFavourite;
    } cases[] = {
        {"listed and entered", P::ReadUser | P::WriteUser | P::ExeUser, true},
        {"not listed", P::WriteUser | P::ExeUser, false},
        {"not entered", P::ReadUser | P::WriteUser, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile::remove(beside + QStringLiteral("02.zip"));
        place(beside + QStringLiteral("01.zip"), QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
        place(archive(1), QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
        QStringList asked;
        SetFolderAccessProbe([&](const QString& f) {
            asked << f;
            return c.access;
        });
        const bool made = SilentBackup(db, folder);
        SetFolderAccessProbe({});
        ASSERT_TRUE(made);
        EXPECT_EQ(asked, QStringList{folder});
        EXPECT_EQ(zipfile::ReadZip(archive(2)).ok(), c.inFavourite);
        EXPECT_EQ(zipfile::ReadZip(beside + QStringLiteral("02.zip")).ok(), !c.inFavourite);
        EXPECT_EQ(readFile(beside + QStringLiteral("01.zip")), QByteArray("old"));
        EXPECT_EQ(readFile(archive(1)), QByteArray("old"));
    }
}

// A favourite folder as the folder chooser or the coach may write it, with closing slashes: the
// archive goes into it, numbered among the archives already there.
TEST_F(AutomaticArchiveTest, AFolderWrittenWithClosingSlashesTakesTheArchiveAmongItsOwn)
{
    place(archive(1), QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    int next = 2;
    for (const QString& fav : {folder + QStringLiteral("/"), folder + QStringLiteral("///")}) {
        SCOPED_TRACE(fav.toStdString());
        ASSERT_TRUE(SilentBackup(db, fav));
        EXPECT_TRUE(zipfile::ReadZip(archive(next++)).ok());
    }
    EXPECT_EQ(readFile(archive(1)), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("KSRN4-2Archive-Team-01.zip"))));
}

// An archive that cannot be written, or one that would hold no database (the file gone before it
// was archived), is told, and nothing new is left in the folder.
TEST_F(AutomaticArchiveTest, ZipFailureIsToldAndLeavesNothingNew)
{
    const struct {
        const char* what;
        bool databaseGone;
    } cases[] = {{"a folder where the archive would go", false}, {"the database gone", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(c.databaseGone ? folder : archive(1)));
        if (c.databaseGone)
            ASSERT_TRUE(QFile::remove(db));
        host.queueAnswer(ui::vbOK);
        EXPECT_FALSE(SilentBackup(db, folder));
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("There was an error creating silent backup file.  Error: ")));
        if (c.databaseGone)
            EXPECT_EQ(messages().first().toStdString(),
                      "There was an error creating silent backup file.  Error: " + std::to_string(zipfile::zipFileNotFound));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    }
}

TEST_F(AutomaticArchiveTest, HeldElsewhereArchivesASnapshotWithoutUncommittedWork)
{
    ASSERT_TRUE(open(db, false));
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCODE, TNAME) VALUES ('AAA', 'Committed')"), db::dbFailOnError);
    gDb.BeginTrans();
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCODE, TNAME) VALUES ('BBB', 'Pending')"), db::dbFailOnError);
    // The pending row belongs to another writer: this process's opening is dropped from the
    // picture by a lock like another process's.
    auto other = db::FileLock::acquireDetached(db, false);
    BackupSource source(db);
    EXPECT_TRUE(source.isSnapshot());
    db::Database copy = db::DBEngine().OpenDatabase(source.file(), false, true, DatabaseConnect());
    db::Recordset rs =
        copy.OpenRecordset(QStringLiteral("SELECT TNAME FROM TEAM WHERE TCODE IN ('AAA','BBB')"), db::dbOpenSnapshot);
    QStringList names;
    for (; !rs.Eof(); rs.MoveNext())
        names << rs.Value(0).nzString();
    rs.Close();
    copy.Close();
    EXPECT_EQ(names, QStringList{QStringLiteral("Committed")});
    gDb.Rollback();
}

} // namespace
