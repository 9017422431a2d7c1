// What the restore reads from a backup archive before it changes anything: the marker line field
// by field or the product it names, the database member, its size, the name it proposes.
#include "maintenance/BackupArchiveReader.h"

#include <gtest/gtest.h>

using namespace ks;

namespace {

QByteArray MarkerLine(const QString& code, const QString& path = QStringLiteral("/home/coach/Team.mdb"),
                      const QString& length = QStringLiteral("1234567"),
                      const QString& createdBy = QStringLiteral("Riverside High"))
{
    QString line = code.leftJustified(8, QLatin1Char(' '));
    line += QStringLiteral("4.2Cc").leftJustified(10, QLatin1Char(' '));
    line += QStringLiteral("11/30/2026");
    line += createdBy.leftJustified(50, QLatin1Char(' '));
    line += QStringLiteral("12/17/2026");
    line += QStringLiteral("3:45:12 PM").leftJustified(12, QLatin1Char(' '));
    line += path.leftJustified(100, QLatin1Char(' '));
    line += length.leftJustified(20, QLatin1Char(' '));
    return (line + QStringLiteral("\r\n")).toLatin1();
}

TEST(BackupArchiveReaderTest, MarkerFieldsOrTheProductNamed)
{
    const BackupMarker ours = ParseBackupMarker(MarkerLine(QStringLiteral("WIN-KSRN")));
    EXPECT_TRUE(ours.accepted);
    EXPECT_EQ(ours.createdBy, QStringLiteral("Riverside High"));
    EXPECT_EQ(ours.date, QDate(2026, 12, 17));
    EXPECT_EQ(ours.time, QStringLiteral("3:45:12 PM"));
    EXPECT_EQ(ours.path, QStringLiteral("/home/coach/Team.mdb"));
    EXPECT_EQ(ours.length, QStringLiteral("1234567"));
    EXPECT_EQ(ours.version, QStringLiteral("4.2Cc"));
    // A creator, a path and a length that fill their columns end where the next begins.
    const QString path = QStringLiteral("/home/") + QString(93, QLatin1Char('p')) + QLatin1Char('Z');
    const QString creator = QStringLiteral("Riverside ") + QString(39, QLatin1Char('h')) + QLatin1Char('Z');
    const BackupMarker full =
        ParseBackupMarker(MarkerLine(QStringLiteral("WIN-KSRN"), path, QStringLiteral("98765432109876543210"), creator));
    EXPECT_EQ(full.createdBy, creator);
    EXPECT_EQ(full.date, QDate(2026, 12, 17));
    EXPECT_EQ(full.path, path);
    EXPECT_EQ(full.length, QStringLiteral("98765432109876543210"));
    // So does a time of twelve characters, as a locale's long time fills them, before the path.
    QByteArray longTime = MarkerLine(QStringLiteral("WIN-KSRN"));
    longTime.replace(88, 12, "11:45:12 p.m");
    const BackupMarker late = ParseBackupMarker(longTime);
    EXPECT_EQ(late.time, QStringLiteral("11:45:12 p.m"));
    EXPECT_EQ(late.path, QStringLiteral("/home/coach/Team.mdb"));
    // The version is read from the first five of its ten columns.
    QByteArray longVersion = MarkerLine(QStringLiteral("WIN-KSRN"));
    longVersion.replace(13, 5, "QRSTU");
    EXPECT_EQ(ParseBackupMarker(longVersion).version, QStringLiteral("4.2Cc"));

    const struct {
        const char* code;
        const char* name;
    } foreign[] = {
        {"SWDV", "Swimming Dorvale"},          {"win-dv", "Swimming Dorvale"}, // the code is read in capitals
        {"KSRN", "Track & Field DOS Kestrun"}, {"ABCD", "an unknown program"}, {"", "an unknown program"},
    };
    for (const auto& f : foreign) {
        const BackupMarker m = ParseBackupMarker(MarkerLine(QString::fromLatin1(f.code)));
        EXPECT_FALSE(m.accepted) << f.code;
        EXPECT_EQ(m.productName, QString::fromLatin1(f.name)) << f.code;
    }
    // A short marker of ours is still ours: its fields never refuse it.
    EXPECT_TRUE(ParseBackupMarker("WIN-KSRN4.2\r\n").accepted);
}

// The backup's date fills its ten columns as mm?dd?yyyy; anything shorter is no date, however the
// time after it begins.
TEST(BackupArchiveReaderTest, TheDateIsReadFromItsTenColumnsOnly)
{
    const struct {
        const char* field;
        QDate date;
    } cases[] = {
        {"12/17/2026", QDate(2026, 12, 17)},
        {"01-02-2027", QDate(2027, 1, 2)},
        {"12/17/26  ", QDate()},
        {"1/2/2027  ", QDate()},
        {"          ", QDate()},
        // One field that is no number, the others good.
        {"ab/17/2026", QDate()},
        {"12/ab/2026", QDate()},
        {"12/17/20ab", QDate()},
        {"00/17/2026", QDate()},
    };
    for (const auto& c : cases) {
        QByteArray line = MarkerLine(QStringLiteral("WIN-KSRN"));
        line.replace(78, 10, c.field);
        const BackupMarker m = ParseBackupMarker(line);
        EXPECT_EQ(m.date, c.date) << c.field;
        EXPECT_EQ(m.time, QStringLiteral("3:45:12 PM")) << c.field;
    }
}

zipfile::ZipEntry Entry(const QString& name, qint64 size = 10)
{
    zipfile::ZipEntry e;
    e.name = name;
    e.size = size;
    return e;
}

// A member stored as a symbolic link, or as a folder, under NAME.
zipfile::ZipEntry NoFile(const QString& name, bool link)
{
    zipfile::ZipEntry e = Entry(name);
    (link ? e.isLink : e.isFolder) = true;
    return e;
}

TEST(BackupArchiveReaderTest, ContentsFindTheDatabaseMember)
{
    const QString comment = QStringLiteral("KSRN") + QStringLiteral("Before & after").leftJustified(156, QLatin1Char(' '));
    const struct {
        const char* what;
        QString comment;
        QList<zipfile::ZipEntry> entries;
        bool ours;
        bool hasDatabase;
        QString member;
        QString dbName;
        QString shown; // the comment beside "Comments:", blanks cut
    } cases[] = {
        {"first", comment, {Entry("Team.mdb"), Entry("cvbackup.txt")}, true, true, "Team.mdb", "Team", "Before && after"},
        {"second", comment, {Entry("cvbackup.txt"), Entry("Team.MDB")}, true, true, "Team.MDB", "Team", "Before && after"},
        {"two points", comment, {Entry("My.Team.mdb")}, true, true, "My.Team.mdb", "My", "Before && after"},
        // A link or a folder of a database's name is passed over for the file after it.
        {"link first", comment, {NoFile("Link.mdb", true), Entry("Team.mdb")}, true, true, "Team.mdb", "Team", "Before && after"},
        {"folder first",
         comment,
         {NoFile("Old.mdb", false), Entry("Team.mdb")},
         true,
         true,
         "Team.mdb",
         "Team",
         "Before && after"},
        {"text only", comment, {Entry("cvbackup.txt"), Entry("KSRNError.Log")}, true, false, "", "", "Before && after"},
        {"in a folder", comment, {Entry("sub/x.mdb")}, true, false, "", "", "Before && after"},
        {"climbing", comment, {Entry("../x.mdb")}, true, false, "", "", "Before && after"},
        {"in a folder named the other way", comment, {Entry("sub\\x.mdb")}, true, false, "", "", "Before && after"},
        {"on a drive", comment, {Entry("C:x.mdb")}, true, false, "", "", "Before && after"},
        // An archive of no members is ours by its comment, which is then not shown.
        {"no members", comment, {}, true, false, "", "", ""},
        {"lower case comment", QStringLiteral("ksrn") + comment.mid(4), {Entry("Team.mdb")}, false, false, "", "", ""},
        {"no comment", QString(), {Entry("Team.mdb")}, false, false, "", "", ""},
    };
    for (const auto& c : cases) {
        zipfile::ZipContents zip;
        zip.comment = c.comment;
        zip.entries = c.entries;
        const BackupContents r = ReadBackupContents(zip);
        EXPECT_EQ(r.ours, c.ours) << c.what;
        EXPECT_EQ(r.hasDatabase, c.hasDatabase) << c.what;
        EXPECT_EQ(r.member, c.member) << c.what;
        EXPECT_EQ(r.dbName, c.dbName) << c.what;
        EXPECT_EQ(r.comment.trimmed(), c.shown) << c.what;
    }
}

// The comment shown is columns 5 to 154 of the archive's, the writer's text: the prefix before it
// and the last six columns after it are not shown, and a shorter comment is shown to its end.
TEST(BackupArchiveReaderTest, TheCommentShownIsColumnsFiveTo154)
{
    const QString text = QLatin1Char('A') + QString(148, QLatin1Char('m')) + QLatin1Char('Z');
    ASSERT_EQ(text.size(), 150);
    const struct {
        const char* what;
        QString comment;
        QString shown;
    } cases[] = {
        {"160 columns", QStringLiteral("KSRN") + text + QStringLiteral("TAIL99"), text},
        {"short", QStringLiteral("KSRNSpring meet"), QStringLiteral("Spring meet")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zipfile::ZipContents zip;
        zip.comment = c.comment;
        zip.entries = {Entry("Team.mdb")};
        EXPECT_EQ(ReadBackupContents(zip).comment.toStdString(), c.shown.toStdString());
    }
}
TEST(BackupArchiveReaderTest, SizesAndShortenedPaths)
{
    EXPECT_EQ(MegabytesText(500000), QStringLiteral(".5"));
    EXPECT_EQ(MegabytesText(12345678), QStringLiteral("12.35"));
    EXPECT_EQ(MegabytesText(3000000), QStringLiteral("3."));
    // Whole megabytes start at a hundred hundredths, rounded: just under shows none.
    EXPECT_EQ(MegabytesText(994999), QStringLiteral(".99"));
    EXPECT_EQ(MegabytesText(995000), QStringLiteral("1."));
    EXPECT_EQ(MegabytesText(1000000), QStringLiteral("1."));
    EXPECT_EQ(MegabytesText(1010000), QStringLiteral("1.01"));
    const QString p60 = QString(60, QLatin1Char('a'));
    EXPECT_EQ(ShortPathText(p60, 60), p60);
    const QString p61 = QStringLiteral("/ab") + QString(58, QLatin1Char('c'));
    EXPECT_EQ(ShortPathText(p61, 60), QStringLiteral("/ab...") + p61.right(60));
}

} // namespace
