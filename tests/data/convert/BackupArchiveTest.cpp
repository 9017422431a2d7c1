// The writer's half of the backup archive: the 160-character comment, the 220-character marker
// line with its fixed columns, and archives with flat member names.
#include "base/Clock.h"
#include "base/ShellLink.h"
#include "common/TestHome.h"
#include "data/BackupArchive.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"
#include "platform/zip/ReadZip.h"

#include <QDate>
#include <QFile>

using namespace ks;

namespace {

// Pins the exact layout of what a backup carries: the fixed-width archive comment, the marker line
// written to cvbackup.txt, and the members of the zip. The comment is built from its argument
// alone, while the marker line also draws on gDbPath, gOrgLine, gRevisionDate and the size of the
// database file. The last test writes a real archive and reads it back, which ties the stored
// comment to BuildArchiveComment.
TEST(ArchiveComment, KsrnThenTheTextPaddedTo160)
{
    // 60 + 2 + 38 = 100 characters, with a line break inside that must come through unchanged.
    const QString hundred = QString(60, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(38, QLatin1Char('b'));
    const struct {
        QString text;
        QString body; // columns 5 to 154
    } rows[] = {
        {QStringLiteral("Old KS Format"), QStringLiteral("Old KS Format")},
        {QString(), QString()},
        {hundred, hundred},
        {QString(170, QLatin1Char('x')), QString(150, QLatin1Char('x'))},
    };
    for (const auto& r : rows) {
        const QString c = BuildArchiveComment(r.text);
        EXPECT_EQ(c.size(), 160);
        EXPECT_TRUE(c.startsWith(QStringLiteral("KSRN")));
        EXPECT_EQ(c.mid(4, 150).trimmed(), r.body.trimmed());
        // Everything after the text is blank: 156 - 13 = 143 spaces for the first row, and 6 for
        // the text cut to 150.
        EXPECT_EQ(c.mid(4 + r.body.size()), QString(156 - r.body.size(), QLatin1Char(' ')));
    }
}

// Clears the globals that feed the marker line, so that one test's values don't reach the next.
class MarkerTest : public test::ProgramFolderTest {
protected:
    void TearDown() override
    {
        gDbPath.clear();
        gOrgLine.clear();
        gRevisionDate = QDateTime();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(MarkerTest, ColumnsOfTheMarkerLine)
{
    const QString folder = homeFile(QString(100, QLatin1Char('d')));
    gDbPath = folder + QStringLiteral("/Boys.mdb"); // longer than 100 characters
    writeFile(gDbPath, QByteArray(12345, 'x'));
    // Ten characters more than the column holds; the line must keep 50 and not push later columns
    // along.
    gOrgLine = QString(60, QLatin1Char('O'));
    // The third of December tells month-first from day-first in the expected 12/03/2017.
    gRevisionDate = QDateTime(QDate(2017, 12, 3), QTime(10, 0));

    const QString path = WriteBackupMarker();
    EXPECT_EQ(path, homeFile(QStringLiteral("cvbackup.txt")));
    const QByteArray bytes = readFile(path);
    // 220 columns and the two bytes of the line end.
    ASSERT_EQ(bytes.size(), 222);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QString line = QString::fromLatin1(bytes.left(220));
    EXPECT_EQ(line.mid(0, 8), "WIN-KSRN");
    EXPECT_EQ(line.mid(8, 10), "4.2Cc     ");
    EXPECT_EQ(line.mid(18, 10), "12/03/2017");
    EXPECT_EQ(line.mid(28, 50), QString(50, QLatin1Char('O')));
    EXPECT_EQ(line.mid(78, 10), Today().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_FALSE(line.mid(88, 12).trimmed().isEmpty());
    // A long path loses its beginning, so the file name at its end survives.
    EXPECT_EQ(line.mid(100, 100), gDbPath.right(100));
    EXPECT_EQ(line.mid(200, 20), QStringLiteral("12345").leftJustified(20));

    // No organisation and a short path leave blanks.
    gOrgLine.clear();
    gDbPath = homeFile(QStringLiteral("Boys.mdb"));
    const QString shortLine = BuildBackupMarkerLine();
    EXPECT_EQ(shortLine.size(), 220);
    EXPECT_EQ(shortLine.mid(28, 50), QString(50, QLatin1Char(' ')));
    // Trimming gives back the whole path because it fits in the 100 columns.
    EXPECT_EQ(shortLine.mid(100, 100).trimmed(), gDbPath);
}

TEST_F(MarkerTest, ArchiveStoresBareNamesAndSkipsMissingFiles)
{
    writeFile(homeFile(QStringLiteral("sub/Team.mdb")), "database");
    writeFile(homeFile(QStringLiteral("cvbackup.txt")), "marker");
    // The log file was not created; it is left out and the result is still ok. The other two keep
    // the order given.
    const zipfile::ZipResult r =
        WriteBackupArchive(homeFile(QStringLiteral("a.zip")),
                           {homeFile(QStringLiteral("sub/Team.mdb")), homeFile(QStringLiteral("cvbackup.txt")),
                            homeFile(QStringLiteral("KSRNError.Log"))},
                           QStringLiteral("Silent Backup"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const zipfile::ZipContents c = zipfile::ReadZip(homeFile(QStringLiteral("a.zip")));
    ASSERT_EQ(c.entries.size(), 2);
    EXPECT_EQ(c.entries[0].name, "Team.mdb");
    EXPECT_EQ(c.entries[1].name, "cvbackup.txt");
    EXPECT_EQ(c.comment, BuildArchiveComment(QStringLiteral("Silent Backup")));
}

} // namespace
