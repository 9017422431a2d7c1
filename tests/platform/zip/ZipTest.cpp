/*
 * Drives the zip functions on real archives in a temporary folder: files are written, packed with
 * MakeZip, inspected with ReadZip, TestZip or ReadMember and unpacked with ExtractZip, then judged
 * by result codes, skip lists and what is on disk. Archives with odd names, links or false sizes
 * are built by libzip or WriteZipDeclaring instead, and one test uses the system's zip tool.
 * Folder listings recur because a failed or cancelled run must leave no partial file. Two tests
 * touch process-wide state, a file size limit and a forked child, and depend on their order of
 * steps.
 */
#include "platform/zip/ExtractZip.h"
#include "platform/zip/MakeZip.h"
#include "platform/zip/ReadZip.h"
#include "common/HostileZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

using namespace ks::zipfile;

namespace {

// The test framework builds a new fixture for each test, so tmp_ is a fresh folder every time,
// removed at the end; names such as src and out can be reused between tests.
class ZipTest : public ::testing::Test {
protected:
    QString path(const QString& rel) const { return tmp_.path() + QLatin1Char('/') + rel; }

    // Creates missing parent folders and replaces an existing file. A failed ASSERT leaves this
    // helper alone, not the test that called it.
    static void write(const QString& file, const QByteArray& data)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    // A file that cannot be opened reads as empty, so compare the result with data known not to be
    // empty.
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The fixed seed gives the same bytes on every run. Random bytes hardly compress, so an
    // archive of them stays about as large as its input; the tests that cut, damage or limit
    // archives count on that.
    static QByteArray noise(int size)
    {
        QByteArray data(size, Qt::Uninitialized);
        QRandomGenerator gen(42);
        for (char& c : data)
            c = char(gen.bounded(256));
        return data;
    }
    // Files under FOLDER, relative, sorted: to see that nothing stray (a temporary file) is left.
    static QStringList listing(const QString& folder)
    {
        // Looks at one level: a folder such as docs appears by name, without its contents. Hidden
        // and system entries are asked for so that a dot-named work file would show. A folder that
        // does not exist gives an empty list, just like an empty one.
        QStringList names;
        QDir dir(folder);
        for (const QFileInfo& fi :
             dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name))
            names << fi.fileName();
        return names;
    }
    // An archive written by libzip itself, with any names (also those our writer refuses).
    void rawZip(const QString& file, const QList<QPair<QByteArray, QByteArray>>& members, const QByteArray& linkName = {})
    {
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        keep_.clear();
        for (const auto& m : members) {
            // libzip does not copy the buffer (the last argument, 0, also leaves freeing to us)
            // and reads it in zip_close, so the bytes are held in keep_ until then.
            keep_.append(m.second);
            zip_source_t* src = zip_source_buffer(za, keep_.last().constData(), zip_uint64_t(keep_.last().size()), 0);
            const zip_int64_t index = zip_file_add(za, m.first.constData(), src, ZIP_FL_ENC_RAW);
            ASSERT_GE(index, 0) << m.first.constData();
            // The upper 16 bits of the external attributes hold the Unix mode. S_IFLNK there makes
            // the member a symbolic link, and its data becomes the link's target.
            if (m.first == linkName)
                zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
        }
        ASSERT_EQ(zip_close(za), 0);
    }

    QTemporaryDir tmp_;
    QList<QByteArray> keep_;
};

// Builds a comment of exactly 160 characters: the four-letter mark, up to 150 characters of text,
// then blanks. Each replace puts in as many characters as it takes out, so the length holds; 35
// characters of text leave 121 blanks, and longer text is cut at 150.
QString Comment160(const QString& text)
{
    QString c(160, QLatin1Char(' '));
    c.replace(0, 4, QStringLiteral("KSRN"));
    c.replace(4, qMin<qsizetype>(text.size(), 150), text.left(150));
    return c;
}

} // namespace

TEST_F(ZipTest, RoundTripKeepsNamesSizesDatesAndComment)
{
    write(path("src/MyTrackTeam.mdb"), noise(300000));
    // 220 + 2 = 222 bytes, the size expected of the second entry below.
    write(path("src/cvbackup.txt"), QByteArray(220, 'x') + "\r\n");
    write(path("src/notes.txt"), "Zürich relay notes\n");
    write(path("src/empty.dat"), QByteArray());
    const QString comment = Comment160(QStringLiteral("Before the county meet\r\nsecond line"));

    ASSERT_TRUE(QDir().mkpath(path("out")));
    QList<int> percents;
    QStringList seen;
    // An empty second field stores the file under its own name without its folder; the notes file
    // is given another name with a folder in front. Names and order here decide the lists expected
    // below.
    const ZipResult made = MakeZip(path("out/KSRN4-2BkupMyTrackTeam-01.zip"),
                                   {{path("src/MyTrackTeam.mdb"), {}},
                                    {path("src/cvbackup.txt"), {}},
                                    {path("src/KSRNError.Log"), {}}, // often missing: skipped, archive still made
                                    {path("src/notes.txt"), QStringLiteral("docs/Zürich notes.txt")},
                                    {path("src/empty.dat"), {}}},
                                   comment, [&](const ZipProgress& p) {
                                       percents << p.percent;
                                       // Progress may come several times for one file, so a name
                                       // is noted at its first report, which keeps the order of
                                       // packing.
                                       if (!seen.contains(p.file))
                                           seen << p.file;
                                       return true;
                                   });
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    EXPECT_EQ(made.files, (QStringList{"MyTrackTeam.mdb", "cvbackup.txt", "docs/Zürich notes.txt", "empty.dat"}));
    ASSERT_EQ(made.skipped.size(), 1);
    EXPECT_EQ(made.skipped[0].name, QStringLiteral("KSRNError.Log"));
    EXPECT_EQ(made.skipped[0].code, zipFileNotFound);
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.last(), 100);
    // This holds because the percentage covers the whole run; one counted per file would drop back
    // when the second file began.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(seen, (QStringList{"MyTrackTeam.mdb", "cvbackup.txt", "docs/Zürich notes.txt", "empty.dat"}));

    const ZipContents contents = ReadZip(path("out/KSRN4-2BkupMyTrackTeam-01.zip"));
    ASSERT_TRUE(contents.ok()) << contents.message.toStdString();
    EXPECT_EQ(contents.comment, comment);
    // Five files were asked for: the missing log is skipped, and docs/ gets no entry of its own.
    ASSERT_EQ(contents.entries.size(), 4);
    EXPECT_EQ(contents.entries[0].name, QStringLiteral("MyTrackTeam.mdb"));
    EXPECT_EQ(contents.entries[0].size, 300000);
    EXPECT_GT(contents.entries[0].compressedSize, 0);
    EXPECT_EQ(contents.entries[1].size, 222);
    // Zip's basic time field counts in steps of two seconds, hence the tolerance.
    EXPECT_LE(std::abs(contents.entries[0].modified.secsTo(QFileInfo(path("src/MyTrackTeam.mdb")).lastModified())), 2);
    EXPECT_FALSE(contents.entries[2].isFolder);
    EXPECT_TRUE(TestZip(path("out/KSRN4-2BkupMyTrackTeam-01.zip")).ok());

    const ZipResult out = ExtractZip(path("out/KSRN4-2BkupMyTrackTeam-01.zip"), path("restore"));
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    EXPECT_EQ(out.files.size(), 4);
    EXPECT_EQ(read(path("restore/MyTrackTeam.mdb")), read(path("src/MyTrackTeam.mdb")));
    EXPECT_EQ(read(path("restore/docs/Zürich notes.txt")), QByteArray("Zürich relay notes\n"));
    EXPECT_TRUE(QFileInfo::exists(path("restore/empty.dat")));
    // The folder docs comes from the stored name docs/Zürich notes.txt; extraction has to create
    // it.
    EXPECT_EQ(listing(path("restore")), (QStringList{"MyTrackTeam.mdb", "cvbackup.txt", "docs", "empty.dat"}));

    // A second opinion from an independent reader, taken where the tool is installed and passed
    // over in silence elsewhere.
    if (QFileInfo::exists(QStringLiteral("/usr/bin/unzip"))) {
        QProcess unzip;
        unzip.start(QStringLiteral("/usr/bin/unzip"), {"-t", path("out/KSRN4-2BkupMyTrackTeam-01.zip")});
        ASSERT_TRUE(unzip.waitForFinished(20000));
        EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();
    }
}

TEST_F(ZipTest, MakeRefusesBadNamesAndAnEmptyList)
{
    write(path("a.txt"), "a");
    // The source file exists, so the stored name is the sole reason to refuse. The names climb,
    // start at the root, climb after going down (a/../../x ends one level above the start), carry
    // a drive letter, or have an empty part.
    for (const QString& bad : {QStringLiteral("../x"), QStringLiteral("/etc/x"), QStringLiteral("a/../../x"),
                               QStringLiteral("C:\\x"), QStringLiteral("a//b")}) {
        const ZipResult r = MakeZip(path("bad.zip"), {{path("a.txt"), bad}});
        EXPECT_EQ(r.code, zipBadStoredName) << bad.toStdString();
    }
    // Unlike a bad name, a missing file is merely skipped; with nothing left to store the run
    // fails and creates no archive.
    const ZipResult none = MakeZip(path("none.zip"), {{path("missing.txt"), {}}});
    EXPECT_EQ(none.code, zipNothingToZip);
    EXPECT_FALSE(QFileInfo::exists(path("none.zip")));
}

TEST_F(ZipTest, MaskMatching)
{
    // clang-format off
    struct Case { const char* name; const char* mask; bool match; } cases[] = {
        {"a.tcl", "*.tcl", true},      {"A.TCL", "*.tcl", true},     {"a.tcl.bak", "*.tcl", false},
        {"TFMeet.rpt", "*.RPT", true}, {"noext", "*.*", true},       {"sub/x.rpt", "*.rpt", true},
        {"sub/x.rpt", "sub/*.rpt", true}, {"other/x.rpt", "sub/*.rpt", false},
        {"cvbackup.txt", "cvbackup.txt", true}, {"cvbackup.txt2", "cvbackup.txt", false},
        {"zdane.bmt", "zdane.?mt", true}, {"zdane.mt", "zdane.?mt", false}, {"abc", "a*c", true},
        {"abxbc", "a*bc", true},  {"ab", "a*bc", false},
        // clang-format on
    };
    // The pair abxbc and a*bc needs a second try: the first b is followed by x, so the star has to
    // stretch to "bx" before "bc" fits.
    for (const auto& c : cases)
        EXPECT_EQ(MatchesMask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.match) << c.name << " " << c.mask;
}

TEST_F(ZipTest, ExtractsOneMemberOrTheMembersOfAMask)
{
    // Every file holds its own name as content, so the read below proves that the right member
    // came out under that name.
    for (const char* name : {"a.tcl", "b.TCL", "TFMeet.rpt", "TFRoster.RPT", "cvbackup.txt", "KSRN4-2.ex_"})
        write(path(QStringLiteral("src/") + QLatin1String(name)), QByteArray(name));
    ASSERT_TRUE(MakeZip(path("u.zip"), FilesMatching(path("src"), QStringLiteral("*.*"))).ok());
    EXPECT_EQ(FilesMatching(path("src"), QStringLiteral("*.rpt")).size(), 2);

    struct Case {
        QStringList members;
        QStringList expected;
    } cases[] = {
        {{"*.tcl"}, {"a.tcl", "b.TCL"}},
        {{"*.rpt"}, {"TFMeet.rpt", "TFRoster.RPT"}},
        {{"cvbackup.txt"}, {"cvbackup.txt"}},
        {{"*.tcl", "*.ex_"}, {"KSRN4-2.ex_", "a.tcl", "b.TCL"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new folder for each case keeps files of earlier cases out of the listing and avoids
        // clashes with existing files.
        const QString dest = path(QStringLiteral("dest%1").arg(++n));
        ExtractOptions opt;
        opt.members = c.members;
        const ZipResult r = ExtractZip(path("u.zip"), dest, opt);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        QStringList got = listing(dest);
        // Both lists are sorted the same way, so neither the order of extraction nor that of the
        // table matters.
        got.sort(Qt::CaseSensitive);
        QStringList want = c.expected;
        want.sort(Qt::CaseSensitive);
        EXPECT_EQ(got, want) << c.members.join(',').toStdString();
        EXPECT_EQ(read(dest + QLatin1Char('/') + c.expected.first()), c.expected.first().toUtf8());
    }
    ExtractOptions nothing;
    nothing.members = {QStringLiteral("*.mdb")};
    // A mask that fits no member is an error with its own code, not a success with zero files.
    EXPECT_EQ(ExtractZip(path("u.zip"), path("none"), nothing).code, zipNoMatch);
}

TEST_F(ZipTest, ExistingFilesAreKeptUnlessOverwriteIsAsked)
{
    write(path("src/TFMeet.rpt"), "new meet");
    write(path("src/TFRoster.rpt"), "new roster");
    ASSERT_TRUE(MakeZip(path("r.zip"), FilesMatching(path("src"), QStringLiteral("*.rpt"))).ok());
    // One of the two targets exists beforehand, so the run meets a clash and a free name in the
    // same archive.
    write(path("Reports/TFMeet.rpt"), "old meet");

    const ZipResult kept = ExtractZip(path("r.zip"), path("Reports"));
    // The result carries the error although the other member was written; callers learn which file
    // was kept from skipped.
    EXPECT_EQ(kept.code, zipFileExists);
    ASSERT_EQ(kept.skipped.size(), 1);
    EXPECT_EQ(kept.skipped[0].name, QStringLiteral("TFMeet.rpt"));
    EXPECT_EQ(read(path("Reports/TFMeet.rpt")), QByteArray("old meet"));
    EXPECT_EQ(read(path("Reports/TFRoster.rpt")), QByteArray("new roster")); // the others still come out
    EXPECT_FALSE(ZipErrorText(kept.code).isEmpty());

    ExtractOptions replace;
    replace.overwrite = true;
    const ZipResult replaced = ExtractZip(path("r.zip"), path("Reports"), replace);
    ASSERT_TRUE(replaced.ok()) << replaced.message.toStdString();
    EXPECT_EQ(read(path("Reports/TFMeet.rpt")), QByteArray("new meet"));
    EXPECT_EQ(listing(path("Reports")), (QStringList{"TFMeet.rpt", "TFRoster.rpt"}));
}

TEST_F(ZipTest, NotAZipDamagedAndTruncatedArchivesAreToldApart)
{
    write(path("src/data.mdb"), noise(200000));
    write(path("src/readme.txt"), QByteArray(5000, 'r'));
    // The order matters for the damage below: 5000 equal bytes shrink to almost nothing, so the
    // middle of the archive, near byte 100000, lies in data.mdb.
    ASSERT_TRUE(MakeZip(path("good.zip"), {{path("src/readme.txt"), {}}, {path("src/data.mdb"), {}}}).ok());
    const QByteArray good = read(path("good.zip"));

    write(path("text.zip"), "<html>Not found</html>");
    write(path("empty.zip"), QByteArray());
    // A zip's directory stands at its end, so half a file has lost it while its start still looks
    // like a zip; that must read as damaged, not as no zip.
    write(path("truncated.zip"), good.left(good.size() / 2));
    QByteArray damaged = good;
    // Inverting all bits changes each of the 64 bytes for certain and leaves the length as it was.
    for (int i = 0; i < 64; ++i) // inside the compressed data of the large second member
        damaged[damaged.size() / 2 + i] = char(~damaged[damaged.size() / 2 + i]);
    write(path("damaged.zip"), damaged);

    EXPECT_EQ(ReadZip(path("text.zip")).code, zipNotAZip);
    EXPECT_EQ(ReadZip(path("empty.zip")).code, zipNotAZip);
    EXPECT_EQ(ReadZip(path("missing.zip")).code, zipFileNotFound);
    const ZipContents cut = ReadZip(path("truncated.zip"));
    EXPECT_EQ(cut.code, zipDamaged);
    EXPECT_TRUE(cut.message.contains(QStringLiteral("damaged"))) << cut.message.toStdString();
    EXPECT_EQ(ExtractZip(path("truncated.zip"), path("t")).code, zipDamaged);

    ASSERT_TRUE(ReadZip(path("damaged.zip")).ok()); // its directory is intact
    // ReadZip succeeded on the same file, so this damage comes to light when the member's data is
    // unpacked and checked.
    const ZipResult tested = TestZip(path("damaged.zip"));
    EXPECT_EQ(tested.code, zipDamaged);
    EXPECT_TRUE(tested.message.contains(QStringLiteral("data.mdb"))) << tested.message.toStdString();
    const ZipResult out = ExtractZip(path("damaged.zip"), path("d"));
    EXPECT_EQ(out.code, zipDamaged);
    // The sound member came out; of the damaged one nothing, not even a temporary file, is left.
    EXPECT_EQ(listing(path("d")), QStringList{"readme.txt"});
}

TEST_F(ZipTest, MembersThatWouldLeaveTheTargetAreRefused)
{
    rawZip(path("evil.zip"),
           {{"../x", "up"},
            {"sub/../../y", "up2"},
            {"/tmp/ks-abs-member", "abs"},
            {"C:\\Windows\\z.txt", "drive"},
            {"..\\w", "back"},
            {"link", "/etc"},
            {"ok.txt", "fine"},
            {"./dir/./fine.txt", "fine too"}},
           "link");
    ASSERT_TRUE(QDir().mkpath(path("target")));
    const ZipResult r = ExtractZip(path("evil.zip"), path("target"));
    EXPECT_EQ(r.code, zipUnsafeMember);
    QStringList refused;
    for (const ZipSkip& s : r.skipped) {
        EXPECT_EQ(s.code, zipUnsafeMember);
        refused << s.name;
    }
    // Names are reported as stored, in archive order, and a refusal does not stop the members
    // after it.
    EXPECT_EQ(refused, (QStringList{"../x", "sub/../../y", "/tmp/ks-abs-member", "C:\\Windows\\z.txt", "..\\w", "link"}));
    EXPECT_EQ(read(path("target/ok.txt")), QByteArray("fine"));
    EXPECT_EQ(read(path("target/dir/fine.txt")), QByteArray("fine too"));
    // x, y and w would land here, one level above target, if the climbing parts were followed.
    EXPECT_FALSE(QFileInfo::exists(path("x")));
    EXPECT_FALSE(QFileInfo::exists(path("y")));
    EXPECT_FALSE(QFileInfo::exists(path("w")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/ks-abs-member")));
    EXPECT_EQ(listing(path("target")), (QStringList{"dir", "ok.txt"}));

    // A link already inside the target folder does not lead a member out of it either.
    ASSERT_TRUE(QDir().mkpath(path("outside")));
    // away/z.txt has no climbing part, so the name alone gives no ground for refusal; the link on
    // disk has to be noticed.
    ASSERT_TRUE(QFile::link(path("outside"), path("target/away")));
    rawZip(path("via-link.zip"), {{"away/z.txt", "escaped"}});
    const ZipResult v = ExtractZip(path("via-link.zip"), path("target"));
    EXPECT_EQ(v.code, zipUnsafeMember);
    EXPECT_TRUE(listing(path("outside")).isEmpty());
}

TEST_F(ZipTest, CancelStopsWithoutLeavingHalfFiles)
{
    write(path("src/big.mdb"), noise(3 * 1024 * 1024));
    write(path("old.zip"), "the archive that was here before");
    int calls = 0;
    // Two calls pass; from the third on, the first one with a percentage above 0 cancels. The run
    // is thus stopped when it is under way and not before it has begun.
    const ZipResult cancelled = MakeZip(path("old.zip"), {{path("src/big.mdb"), {}}}, QString(),
                                        [&](const ZipProgress& p) { return ++calls < 3 || p.percent == 0; });
    EXPECT_EQ(cancelled.code, zipCancelled);
    // The old archive can survive only if the new one is not written over it before it is
    // complete.
    EXPECT_EQ(read(path("old.zip")), QByteArray("the archive that was here before"));
    EXPECT_EQ(listing(tmp_.path()), (QStringList{"old.zip", "src"}));

    ASSERT_TRUE(MakeZip(path("big.zip"), {{path("src/big.mdb"), {}}}).ok());
    ExtractOptions opt;
    int seen = 0;
    opt.progress = [&](const ZipProgress& p) {
        EXPECT_EQ(p.file, QStringLiteral("big.mdb"));
        // Three calls pass and the fourth stops the run, in the middle of the sole member.
        return ++seen < 4;
    };
    const ZipResult stopped = ExtractZip(path("big.zip"), path("out"), opt);
    EXPECT_EQ(stopped.code, zipCancelled);
    EXPECT_TRUE(listing(path("out")).isEmpty());

    // -1 is no percentage, so a callback that is never called would show as a failure below.
    int last = -1;
    opt.progress = [&](const ZipProgress& p) {
        last = p.percent;
        return true;
    };
    ASSERT_TRUE(ExtractZip(path("big.zip"), path("out"), opt).ok());
    EXPECT_EQ(last, 100);
    int tested = -1;
    EXPECT_TRUE(TestZip(path("big.zip"), [&](const ZipProgress& p) {
                    tested = p.percent;
                    return true;
                }).ok());
    EXPECT_EQ(tested, 100);
}

TEST_F(ZipTest, ArchivesOfTheStandardZipToolOpen)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/zip")))
        GTEST_SKIP() << "/usr/bin/zip is not installed (scripts/install-deps adds it)";
    write(path("src/KSRN4-2Update/zdane.bmt"), "4.2Cd 12/13/2017 check");
    write(path("src/KSRN4-2Update/Reports/TFMeet.rpt"), noise(40000));
    QProcess zip;
    zip.setWorkingDirectory(path("src"));
    // With -z, zip reads the archive comment from standard input up to a line holding a single
    // dot, which is why text is written to the process; -r takes in the whole folder.
    zip.start(QStringLiteral("/usr/bin/zip"), {"-q", "-r", "-z", path("std.zip"), "KSRN4-2Update"});
    ASSERT_TRUE(zip.waitForStarted(5000));
    zip.write("KSRN update comment\n.\n");
    zip.closeWriteChannel();
    ASSERT_TRUE(zip.waitForFinished(20000));
    ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();

    const ZipContents c = ReadZip(path("std.zip"));
    ASSERT_TRUE(c.ok()) << c.message.toStdString();
    EXPECT_TRUE(c.comment.startsWith(QStringLiteral("KSRN update comment")));
    // The tool stores entries for the folders themselves, and the reader has to tell them from
    // files.
    EXPECT_TRUE(std::any_of(c.entries.begin(), c.entries.end(), [](const ZipEntry& e) { return e.isFolder; }));
    EXPECT_TRUE(TestZip(path("std.zip")).ok());

    ExtractOptions flat;
    flat.members = {QStringLiteral("zdane.bmt")};
    // The member is stored as KSRN4-2Update/zdane.bmt but lands directly in KSRNTemp. The second
    // extraction, without this option, keeps the folders.
    flat.dropFolderNames = true;
    ASSERT_TRUE(ExtractZip(path("std.zip"), path("KSRNTemp"), flat).ok());
    EXPECT_EQ(read(path("KSRNTemp/zdane.bmt")), QByteArray("4.2Cd 12/13/2017 check"));
    ASSERT_TRUE(ExtractZip(path("std.zip"), path("all")).ok());
    EXPECT_EQ(read(path("all/KSRN4-2Update/Reports/TFMeet.rpt")), read(path("src/KSRN4-2Update/Reports/TFMeet.rpt")));
}

namespace {

// Lets this process write files of at most BYTES, as a full disk would: writes past it fail with
// EFBIG (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    // Saves the old limit, then ignores the signal before lowering the limit, so no write in
    // between can end the process. The soft limit alone is lowered, which lets the destructor
    // raise it again without special rights. The limit holds for the whole process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = saved_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    // Reverse order: the limit is lifted before the old signal handling returns.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace

TEST_F(ZipTest, AFullDiskIsReportedAndLeavesNothingHalfWritten)
{
    // 600000 random bytes stay far above the limit of 100000 packed or unpacked, so making and
    // extracting both hit it; small.txt fits easily.
    write(path("src/big.mdb"), noise(600000));
    write(path("src/small.txt"), "small");
    ASSERT_TRUE(MakeZip(path("big.zip"), {{path("src/small.txt"), {}}, {path("src/big.mdb"), {}}}).ok());
    ASSERT_TRUE(QDir().mkpath(path("out")));
    ZipResult made;
    ZipResult out;
    {
        // The block confines the limit to the two calls. The results are declared outside it, so
        // they are checked with the limit lifted.
        FileSizeLimit limit(100000);
        made = MakeZip(path("out/again.zip"), {{path("src/big.mdb"), {}}});
        out = ExtractZip(path("big.zip"), path("restore"));
    }
    EXPECT_EQ(made.code, zipDiskFull);
    EXPECT_TRUE(made.message.startsWith(ZipErrorText(zipDiskFull))) << made.message.toStdString();
    EXPECT_TRUE(listing(path("out")).isEmpty());
    EXPECT_EQ(out.code, zipDiskFull);
    EXPECT_TRUE(out.message.contains(QStringLiteral("big.mdb"))) << out.message.toStdString();
    // Members finished before the disk filled up are kept; the one being written is removed.
    EXPECT_EQ(listing(path("restore")), QStringList{"small.txt"});
}

// An archive that unpacks past the caller's bound stops there, whatever size its directory
// declares, and leaves nothing of the run behind; at exactly the bound it unpacks.
TEST_F(ZipTest, UnpackingStopsAtTheCallersBoundAndKeepsNothing)
{
    const QByteArray big(3 * 1024 * 1024, '\0');
    const QByteArray small("roster line\r\n");
    struct Case {
        const char* what;
        QByteArray lying; // the member whose declared size is a lie
        qint64 bound;
        int code;
    };
    // 3145728 + 13 = 3145741 bytes, both members together, so the bound applies to the run and not
    // to one member.
    const qint64 whole = big.size() + small.size();
    // In the second row the directory promises 1000 + 13 bytes, well within 1048576; the excess
    // shows only when bytes are counted as they are unpacked.
    const Case cases[] = {
        {"honest sizes, bound below them", {}, 1024 * 1024, zipTooLarge},
        {"declares 1,000 bytes, inflates 3 MB", "zeros.dat", 1024 * 1024, zipTooLarge},
        {"bound one byte short", {}, whole - 1, zipTooLarge},
        {"bound exactly the whole", {}, whole, zipOk},
        {"no bound", {}, -1, zipOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString zip = path("hostile.zip");
        ASSERT_TRUE(ks::test::WriteZipDeclaring(zip, {{"a-notes.txt", small}, {"zeros.dat", big}}, c.lying, 1000));
        const QString out = path("out");
        // The archive and target names repeat in every case, and files left by the last one would
        // count as already existing.
        QDir(out).removeRecursively();
        ExtractOptions options;
        options.maxBytes = c.bound;
        const ZipResult r = ExtractZip(zip, out, options);
        EXPECT_EQ(r.code, c.code) << r.message.toStdString();
        if (c.code == zipOk) {
            EXPECT_EQ(listing(out), (QStringList{"a-notes.txt", "zeros.dat"}));
        } else {
            // Even a-notes.txt, which comes first and fits within the bound, has to be taken away
            // again, and files must not name it.
            EXPECT_TRUE(listing(out).isEmpty()) << listing(out).join(',').toStdString();
            EXPECT_TRUE(r.files.isEmpty());
        }
    }
}

TEST_F(ZipTest, AMemberReadInMemoryStopsAtItsBound)
{
    const QString zip = path("update.zip");
    // The second member declares 64 bytes but holds 5 MiB, so its declared size cannot be used to
    // judge it.
    ASSERT_TRUE(ks::test::WriteZipDeclaring(zip, {{"KSRNUPD.LST", "4.3\r\n"}, {"KSRNUPD.SIG", QByteArray(5 * 1024 * 1024, 'A')}},
                                            "KSRNUPD.SIG", 64));
    // Asked for in lower case though stored in capitals: the lookup ignores case.
    const MemberData list = ReadMember(zip, QStringLiteral("ksrnupd.lst"), kSmallMemberBound);
    EXPECT_TRUE(list.ok());
    EXPECT_EQ(list.data, QByteArray("4.3\r\n"));
    const MemberData bomb = ReadMember(zip, QStringLiteral("KSRNUPD.SIG"), kSmallMemberBound);
    EXPECT_EQ(bomb.code, zipTooLarge);
    // Past the bound no data is returned, not a piece cut off at the bound.
    EXPECT_TRUE(bomb.data.isEmpty());
    // A bound equal to the real size is enough, and the declared 64 does not shorten the result.
    EXPECT_EQ(ReadMember(zip, QStringLiteral("KSRNUPD.SIG"), 5 * 1024 * 1024).data.size(), 5 * 1024 * 1024);
    EXPECT_EQ(ReadMember(zip, QStringLiteral("missing.txt"), kSmallMemberBound).code, zipNoMatch);
}

// A run killed while it wrote its archive leaves its work file, named with its process id: the
// next run making the same archive removes it, and leaves a live run's alone. Members are
// stored readable by their user only.
TEST_F(ZipTest, ADeadRunsWorkFileGoesWithTheNextRunAndMembersAreTheUsersAlone)
{
    // A process that has ended: its id names no process now.
    const pid_t deadPid = ::fork();
    // _exit ends the child at once. A normal return would run the rest of the test twice and clean
    // up the temporary folder the parent still uses.
    if (deadPid == 0)
        ::_exit(0);
    // A failed fork gives -1, which waitpid would take as any child. The wait is needed because an
    // ended child keeps its process id until it is collected.
    ASSERT_GT(deadPid, 0);
    ::waitpid(deadPid, nullptr, 0);
    write(path("src/Team.mdb"), noise(5000));
    const QString zip = path("out/KSRN4-2BkupTeam-01.zip.ksnew");
    // This process's own id is surely alive, so the two work files differ in the one thing that
    // decides: whether the process in the name still runs.
    const QString live = zip + QStringLiteral(".kszip-%1.Xy34Zw").arg(::getpid());
    const QString deadName = zip + QStringLiteral(".kszip-%1.Ab12Cd").arg(deadPid);
    write(deadName, "left by a killed run");
    write(live, "another run at work");
    const ZipResult made = MakeZip(zip, {{path("src/Team.mdb"), {}}}, QString());
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(deadName));
    EXPECT_TRUE(QFileInfo::exists(live));
    // The archive's name is the beginning of the work file's name and so sorts before it.
    EXPECT_EQ(listing(path("out")), (QStringList{QFileInfo(zip).fileName(), QFileInfo(live).fileName()}));

    zip_t* za = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, nullptr);
    ASSERT_NE(za, nullptr);
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    ASSERT_EQ(zip_file_get_external_attributes(za, 0, 0, &opsys, &attributes), 0);
    // Closes the archive without writing anything back.
    zip_discard(za);
    // Checked first because the upper half of the attributes is a Unix mode under this system
    // code.
    EXPECT_EQ(opsys, ZIP_OPSYS_UNIX);
    // The shift brings the mode down and the mask drops the file type bits; 0600 is read and write
    // for the owner and nothing for others.
    EXPECT_EQ((attributes >> 16) & 0777, 0600u);
}
