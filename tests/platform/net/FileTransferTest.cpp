/*
 * Runs downloads, uploads, renames and deletes against servers started as local processes, then
 * compares result codes and the files on both sides. The FtpTest tests share one server and its
 * root folder, so files one test leaves there are still present for the next, and each test first
 * writes the remote files it needs. The local folder is new for each test, which lets a test check
 * its whole listing for leftovers. If the shared server cannot start, these tests are skipped with
 * the reason. The TLS test starts two servers of its own, and the masking test needs none.
 */
#include "common/TestServers.h"
#include "platform/net/CurlInternal.h"
#include "platform/net/FileTransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace ks::net;
using ks::test::ServerProcess;

namespace {

// The fixed seed gives the same bytes on each run, and their irregular content makes a lost,
// repeated or shifted block show in a comparison.
QByteArray Noise(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (char& c : data)
        c = char(gen.bounded(256));
    return data;
}

// Creates missing parent folders and replaces an existing file. A failed ASSERT leaves just this
// helper, not the test that called it. The file is closed on return, so a server can read the full
// content from then on.
void WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// A file that cannot be opened reads as empty, so comparing with non-empty content also proves
// that the file exists.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden entries are included so that a leftover partial file under a hidden name would show up
// too.
QStringList Listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Percentages of a transfer, to see that they only grow and end at 100.
struct ProgressLog {
    QList<int> percents;
    qint64 lastTotal = 0;
    // The returned function keeps a pointer to this log, so the log must outlive the transfer.
    // Returning true lets the transfer go on.
    TransferProgressFn fn()
    {
        return [this](const TransferProgress& p) {
            // Reports without a known total are left out, as they carry no meaningful percentage.
            if (p.total > 0) {
                percents << p.percent;
                lastTotal = p.total;
            }
            return true;
        };
    }
};

// 1,572,864 bytes, far above the 200,000 byte limit that the full disk test sets.
const QByteArray kUpdate = Noise(1536 * 1024);

class FtpTest : public ::testing::Test {
protected:
    // Runs once for the suite. Each early return leaves its reason in why_, which SetUp reads
    // before each test.
    static void SetUpTestSuite()
    {
        root_ = new QTemporaryDir;
        server_ = new ServerProcess;
        const QString python = ks::test::PythonProgram();
        if (python.isEmpty()) {
            why_ = QStringLiteral("python3 is not installed");
            return;
        }
        if (!server_->start(python,
                            {ks::test::NetScript(QStringLiteral("ftp_server.py")), root_->path(), QStringLiteral("ksupload"),
                             QStringLiteral("Pa55word")},
                            1, why_)) {
            if (why_.contains(QStringLiteral("pyftpdlib")))
                why_ = QStringLiteral("python3-pyftpdlib is not installed (scripts/install-deps adds it): ") + why_;
            return;
        }
        // An empty why_ is what lets the tests run.
        why_.clear();
    }
    static void TearDownTestSuite()
    {
        // The server goes first because it serves from the folder that deleting root_ removes.
        delete server_;
        delete root_;
        server_ = nullptr;
        root_ = nullptr;
    }
    void SetUp() override
    {
        // A skip here keeps the test body from running, so server() is not asked for the port of a
        // process that did not start.
        if (!why_.isEmpty())
            GTEST_SKIP() << why_.toStdString();
    }
    // Returns a new value on each call, so a test may change the host, port or password without
    // affecting the others.
    static Server server()
    {
        Server s;
        s.protocol = Protocol::Ftp;
        s.host = QStringLiteral("127.0.0.1");
        s.port = server_->lines().at(0).toInt();
        s.user = QStringLiteral("ksupload");
        s.password = QStringLiteral("Pa55word");
        return s;
    }
    // The temporary folder is the server's root: remote("K123.mdb") on disk is "/K123.mdb" over
    // FTP.
    static QString remote(const QString& rel) { return root_->path() + QLatin1Char('/') + rel; }
    QString local(const QString& rel) const { return local_.path() + QLatin1Char('/') + rel; }

    static inline QTemporaryDir* root_ = nullptr;
    static inline ServerProcess* server_ = nullptr;
    static inline QString why_;
    // Not static: each test has its own fixture object and so starts with an empty folder.
    QTemporaryDir local_;
};

} // namespace

TEST_F(FtpTest, DownloadReportsSizeAndProgress)
{
    WriteFile(remote("KSRN4-2Update.zip"), kUpdate);
    // The same file name with other content, so that fetching from the wrong folder is noticed.
    WriteFile(remote("upload/updates/KSRN4-2Update.zip"), "nested");

    const TransferResult size = RemoteFileSize(server(), QStringLiteral("/KSRN4-2Update.zip"));
    ASSERT_TRUE(size.ok()) << size.message.toStdString();
    EXPECT_EQ(size.size, kUpdate.size());

    ProgressLog log;
    NetOptions o;
    o.progress = log.fn();
    const TransferResult r = Download(server(), QStringLiteral("/KSRN4-2Update.zip"), local("KSRN4-2Update.zip"), o);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.size, kUpdate.size());
    EXPECT_EQ(r.bytes, kUpdate.size());
    EXPECT_EQ(ReadFile(local("KSRN4-2Update.zip")), kUpdate);
    ASSERT_FALSE(log.percents.isEmpty());
    EXPECT_EQ(log.percents.last(), 100);
    // Equal neighbours are allowed; a percentage that drops is not.
    EXPECT_TRUE(std::is_sorted(log.percents.begin(), log.percents.end()));
    EXPECT_EQ(log.lastTotal, kUpdate.size());

    // A path without a leading slash is taken from the account's own folder.
    ASSERT_TRUE(Download(server(), QStringLiteral("./upload/updates/KSRN4-2Update.zip"), local("nested.zip")).ok());
    EXPECT_EQ(ReadFile(local("nested.zip")), QByteArray("nested"));
    // The exact listing also shows that no temporary file stayed behind.
    EXPECT_EQ(Listing(local_.path()), (QStringList{"KSRN4-2Update.zip", "nested.zip"}));
}

TEST_F(FtpTest, FailedOrCancelledDownloadsLeaveNoFile)
{
    WriteFile(remote("KSRN4-2Update.zip"), kUpdate);
    // The target exists beforehand: a download that fails must leave the older file as it was.
    WriteFile(local("kept.zip"), "an older download");

    const TransferResult missing = Download(server(), QStringLiteral("/NoSuchUpdate.zip"), local("kept.zip"));
    EXPECT_EQ(missing.code, netRemoteFileNotFound) << missing.message.toStdString();
    EXPECT_EQ(ReadFile(local("kept.zip")), QByteArray("an older download"));
    EXPECT_EQ(RemoteFileSize(server(), QStringLiteral("/NoSuchUpdate.zip")).code, netRemoteFileNotFound);

    NetOptions o;
    // Returns false as soon as the first bytes are reported, which cancels the transfer partway.
    o.progress = [](const TransferProgress& p) { return p.bytes == 0; };
    const TransferResult cancelled = Download(server(), QStringLiteral("/KSRN4-2Update.zip"), local("new.zip"), o);
    EXPECT_EQ(cancelled.code, netCancelled);
    EXPECT_EQ(Listing(local_.path()), QStringList{"kept.zip"});

    // The local folder "Download" does not exist, and the transfer is expected to report that
    // instead of creating it.
    const TransferResult noFolder = Download(server(), QStringLiteral("/KSRN4-2Update.zip"), local("Download/x.zip"));
    EXPECT_EQ(noFolder.code, netLocalPathNotFound);
}

TEST_F(FtpTest, UploadRenameAndDelete)
{
    const QByteArray team = Noise(300000);
    WriteFile(local("K123.mdb"), team);
    WriteFile(remote("K123.mdb"), "last week's upload");

    ProgressLog log;
    NetOptions o;
    o.progress = log.fn();
    // The new file goes up under a second name, then the old one is deleted and the new one
    // renamed. Last week's upload thus stays on the server until the new file is there in full.
    const TransferResult up = Upload(server(), local("K123.mdb"), QStringLiteral("/K123-up.mdb"), o);
    ASSERT_TRUE(up.ok()) << up.message.toStdString();
    EXPECT_EQ(up.bytes, team.size());
    EXPECT_EQ(ReadFile(remote("K123-up.mdb")), team);
    ASSERT_FALSE(log.percents.isEmpty());
    EXPECT_EQ(log.percents.last(), 100);

    const TransferResult del = DeleteRemoteFile(server(), QStringLiteral("/K123.mdb"));
    ASSERT_TRUE(del.ok()) << del.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(remote("K123.mdb")));
    const TransferResult ren = RenameRemoteFile(server(), QStringLiteral("/K123-up.mdb"), QStringLiteral("/K123.mdb"));
    ASSERT_TRUE(ren.ok()) << ren.message.toStdString();
    EXPECT_EQ(ReadFile(remote("K123.mdb")), team);
    EXPECT_FALSE(QFileInfo::exists(remote("K123-up.mdb")));

    // The rename has just taken this name away, so the server answers 550. A delete reports that
    // as netRemoteRefused, while a download of a missing file gives netRemoteFileNotFound.
    const TransferResult again = DeleteRemoteFile(server(), QStringLiteral("/K123-up.mdb"));
    EXPECT_EQ(again.code, netRemoteRefused);
    EXPECT_EQ(again.serverReply, 550);
    EXPECT_EQ(RenameRemoteFile(server(), QStringLiteral("/gone.mdb"), QStringLiteral("/x.mdb")).code, netRemoteRefused);
    EXPECT_EQ(Upload(server(), local("missing.mdb"), QStringLiteral("/x.mdb")).code, netLocalFileNotFound);
}

TEST_F(FtpTest, CommandsCannotBeSmuggledInPaths)
{
    WriteFile(remote("victim.txt"), "stays");
    // FTP commands end at a line break, so this path would carry a second command that deletes
    // victim.txt. Paths with a line break must be rejected as a bad request.
    EXPECT_EQ(DeleteRemoteFile(server(), QStringLiteral("/nothing\r\nDELE /victim.txt")).code, netBadRequest);
    EXPECT_EQ(Download(server(), QStringLiteral("/a\nDELE victim.txt"), local("a")).code, netBadRequest);
    EXPECT_EQ(ReadFile(remote("victim.txt")), QByteArray("stays"));
    Server bad = server();
    // A slash would end the host part of a URL and turn the rest into a path, so such a host is a
    // bad request as well.
    bad.host = QStringLiteral("127.0.0.1/evil");
    EXPECT_EQ(Download(bad, QStringLiteral("/victim.txt"), local("v")).code, netBadRequest);
}

TEST_F(FtpTest, WrongPasswordIsDeniedAndTheTraceMasksTheAccount)
{
    WriteFile(remote("KSRN4-2Update.zip"), "x");
    // Both a successful and a refused login are run, since the masking has to hold in each.
    for (const QString& password : {QStringLiteral("Pa55word"), QStringLiteral("Wr0ngPass")}) {
        Server s = server();
        s.password = password;
        QStringList trace;
        NetOptions o;
        // Each line is stored with its kind in front: 0 for commands sent, as in "0 USER ******",
        // and 1 for the server's replies, as in "1 220 test server ready".
        o.trace = [&](TraceKind kind, const QString& line) { trace << QString::number(int(kind)) + QLatin1Char(' ') + line; };
        const TransferResult r = Download(s, QStringLiteral("/KSRN4-2Update.zip"), local("u.zip"), o);
        if (password == QStringLiteral("Pa55word"))
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
        else
            EXPECT_EQ(r.code, netLoginDenied) << r.message.toStdString();
        const QString all = trace.join(QLatin1Char('\n'));
        EXPECT_FALSE(all.contains(QStringLiteral("ksupload"))) << all.toStdString();
        EXPECT_FALSE(all.contains(password)) << all.toStdString();
        // The result's message reaches the caller apart from the trace, so it is checked
        // separately.
        EXPECT_FALSE(r.message.contains(password));
        EXPECT_TRUE(all.contains(QStringLiteral("0 USER ******"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("0 PASS ******"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("1 220 test server ready"))) << all.toStdString();
    }
}

TEST_F(FtpTest, AServerThatNeverAnswersTimesOut)
{
    ServerProcess silent;
    QString why;
    ASSERT_TRUE(silent.start(ks::test::PythonProgram(), {ks::test::NetScript(QStringLiteral("http_server.py"))}, 2, why))
        << why.toStdString();
    Server s = server();
    // Points the FTP client at the port on this process's second line, where no FTP greeting
    // comes.
    s.port = silent.lines().at(1).toInt();
    NetOptions o;
    // One second for each limit keeps the test short; running into either must give netTimedOut.
    o.connectTimeoutMs = 1000;
    o.idleTimeoutMs = 1000;
    const TransferResult r = Download(s, QStringLiteral("/KSRN4-2Update.zip"), local("u.zip"), o);
    EXPECT_EQ(r.code, netTimedOut) << r.message.toStdString();
    EXPECT_TRUE(Listing(local_.path()).isEmpty());
}

TEST_F(FtpTest, AFullDiskEndsTheDownloadWithoutAFile)
{
    WriteFile(remote("KSRN4-2Update.zip"), kUpdate);
    // Writes past the limit fail with EFBIG, as on a full disk.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write itself fails and the download can report the error.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = saved;
    // Just the soft limit is lowered, so the process may raise it again afterwards. The remote
    // file is written before this, because the limit would cut that write short too; the server
    // process keeps its own limit.
    lower.rlim_cur = 200000;
    setrlimit(RLIMIT_FSIZE, &lower);
    const TransferResult r = Download(server(), QStringLiteral("/KSRN4-2Update.zip"), local("KSRN4-2Update.zip"));
    // Restored before the checks, so that later writes of the test program are not held to the
    // limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r.code, netDiskFull) << r.message.toStdString();
    EXPECT_EQ(NetErrorText(r.code), QStringLiteral("Disk full"));
    EXPECT_TRUE(Listing(local_.path()).isEmpty());
}

// A transfer that requires TLS: it works with the server's certificate trusted, and refuses a
// server that offers no TLS and one whose certificate is not trusted, sending no password to either.
TEST(FtpTls, TransfersOnlyOverTlsWithATrustedCertificate)
{
    ks::test::FtpServer secure, plain;
    const QString why = secure.start(QStringLiteral("ksupload"), QStringLiteral("Pa55word"), true);
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_EQ(plain.start(QStringLiteral("ksupload"), QStringLiteral("Pa55word"), false), QString());
    WriteFile(secure.root() + QStringLiteral("/KSRN4-2Update.zip"), kUpdate);
    WriteFile(plain.root() + QStringLiteral("/KSRN4-2Update.zip"), kUpdate);
    QTemporaryDir local;
    const QString target = local.path() + QStringLiteral("/KSRN4-2Update.zip");

    Server s;
    s.host = QStringLiteral("127.0.0.1");
    s.user = QStringLiteral("ksupload");
    s.password = QStringLiteral("Pa55word");
    s.requireTls = true;
    NetOptions o;
    // Makes the test server's certificate trusted for the transfers that follow.
    o.caFile = secure.caFile();
    s.port = secure.port();
    const TransferResult r = Download(s, QStringLiteral("/KSRN4-2Update.zip"), target, o);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(ReadFile(target), kUpdate);
    WriteFile(local.path() + QStringLiteral("/team.mdb"), "team");
    ASSERT_TRUE(Upload(s, local.path() + QStringLiteral("/team.mdb"), QStringLiteral("/team.mdb"), o).ok());
    EXPECT_EQ(ReadFile(secure.root() + QStringLiteral("/team.mdb")), QByteArray("team"));
    // Removed so that the later check for the file shows whether a refused download wrote
    // anything.
    QFile::remove(target);

    QStringList trace;
    // Tracing starts after the accepted transfers, which do send a password. From here on both
    // servers are to be refused, and their lines gather in one list.
    o.trace = [&](TraceKind, const QString& line) { trace << line; };
    s.port = plain.port();
    EXPECT_EQ(Download(s, QStringLiteral("/KSRN4-2Update.zip"), target, o).code, netTlsRefused);
    s.port = secure.port();
    o.caFile.clear(); // the system's certificates do not hold the test's
    EXPECT_NE(Download(s, QStringLiteral("/KSRN4-2Update.zip"), target, o).code, netOk);
    EXPECT_FALSE(QFileInfo::exists(target));
    // Masking hides the argument but keeps the command, so a password that was sent would show
    // here as "PASS ******".
    for (const QString& line : trace)
        EXPECT_FALSE(line.startsWith(QLatin1String("PASS"))) << line.toStdString();
}

TEST(NetMasking, CredentialsAndTheirCommandsAreMasked)
{
    // One credential is the start of another: replacing "coach" first would turn "coach2024" into
    // "******2024". The empty third entry must not match anywhere.
    const ks::net::detail::Masker m({QStringLiteral("coach"), QStringLiteral("coach2024"), QString()});
    EXPECT_EQ(m.apply(QStringLiteral("USER anybody")), QStringLiteral("USER ******"));
    // The command is recognised in either case and kept as written; its argument is masked
    // although it is not one of the credentials.
    EXPECT_EQ(m.apply(QStringLiteral("pass whatever")), QStringLiteral("pass ******"));
    EXPECT_EQ(m.apply(QStringLiteral("331 Password required for coach")), QStringLiteral("331 Password required for ******"));
    EXPECT_EQ(m.apply(QStringLiteral("got coach2024 back")), QStringLiteral("got ****** back"));
    // The whole header value goes, including the scheme name.
    EXPECT_EQ(m.apply(QStringLiteral("Authorization: Basic Y29hY2g6")), QStringLiteral("Authorization: ******"));
    // A line without a credential or a login command must come through unchanged.
    EXPECT_EQ(m.apply(QStringLiteral("RETR KSRN4-2Update.zip")), QStringLiteral("RETR KSRN4-2Update.zip"));
}
