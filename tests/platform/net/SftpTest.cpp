/*
 * Downloads a known file from a local SFTP server and checks the result code, the saved bytes and
 * what is left in the target folder. The suite starts one server, puts the file in its upload
 * folder and keeps the same bytes in memory for comparison. Each test takes a fresh set of
 * connection settings and changes the one part it wants to fail, such as the known hosts, the key
 * pair or the port. Failed and cancelled downloads must leave the local folder empty.
 */
#include "common/TestServers.h"
#include "platform/net/FileTransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ks::net;

namespace {

class SftpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = new ks::test::SftpServer;
        why_ = server_->start();
        if (why_.isEmpty()) {
            QDir().mkpath(server_->folder() + QStringLiteral("/upload/updates"));
            QFile f(server_->folder() + QStringLiteral("/upload/updates/KSRN4-2Update.zip"));
            if (f.open(QIODevice::WriteOnly)) {
                // The 409600 bytes repeat every 251, as 7 and 251 share no factor. 251 is an odd
                // prime, so a block of 32768 bytes lost or sent twice shifts the pattern and the
                // comparison fails.
                for (int i = 0; i < 400 * 1024; ++i)
                    update_.append(char((i * 7) % 251));
                f.write(update_);
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        if (!why_.isEmpty())
            GTEST_SKIP() << why_.toStdString();
    }
    // Returns a new value on each call, so a test may change its copy without affecting the next
    // one.
    static Server server()
    {
        Server s;
        s.protocol = Protocol::Sftp;
        s.host = QStringLiteral("127.0.0.1");
        s.port = server_->port();
        s.user = ks::test::CurrentUserName();
        s.privateKeyFile = server_->privateKey();
        s.publicKeyFile = server_->publicKey();
        s.knownHostsFile = server_->knownHosts();
        return s;
    }
    QString local(const QString& name) const { return local_.path() + QLatin1Char('/') + name; }
    // Hidden entries are listed too, so a partial file under a hidden name would also be noticed.
    QStringList listing() const
    {
        return QDir(local_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, which never equals the non-empty update.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static inline ks::test::SftpServer* server_ = nullptr;
    static inline QString why_;
    static inline QByteArray update_;
    // GoogleTest builds a new fixture object for each test, so this folder starts empty every
    // time, while the static members above are shared by the suite.
    QTemporaryDir local_;
};

} // namespace

TEST(Sftp, TheLibcurlInUseSpeaksSftp)
{
    EXPECT_TRUE(SftpAvailable());
}

TEST_F(SftpTest, DownloadWithProgressFromTheAccountsFolder)
{
    QList<int> percents;
    qint64 total = 0;
    NetOptions o;
    o.progress = [&](const TransferProgress& p) {
        // Calls without a known total are passed over, as their percentage has nothing to be
        // measured against.
        if (p.total > 0) {
            percents << p.percent;
            total = p.total;
        }
        return true;
    };
    const TransferResult r =
        Download(server(), QStringLiteral("./upload/updates/KSRN4-2Update.zip"), local("KSRN4-2Update.zip"), o);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.size, update_.size());
    EXPECT_EQ(total, update_.size());
    EXPECT_EQ(read(local("KSRN4-2Update.zip")), update_);
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.last(), 100);
    // Equal neighbours are allowed: several calls may report the same whole percentage, but it
    // must not go back.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));

    // The download named the file relative to the account's folder; this call names the same file
    // by its full path.
    const TransferResult size = RemoteFileSize(server(), server_->folder() + QStringLiteral("/upload/updates/KSRN4-2Update.zip"));
    ASSERT_TRUE(size.ok()) << size.message.toStdString();
    EXPECT_EQ(size.size, update_.size());
}

TEST_F(SftpTest, MissingFileWrongKeysAndCancel)
{
    const TransferResult missing = Download(server(), QStringLiteral("./upload/updates/nothing.zip"), local("n.zip"));
    EXPECT_EQ(missing.code, netRemoteFileNotFound) << missing.message.toStdString();

    Server impostor = server();
    impostor.knownHostsFile = server_->wrongKnownHosts();
    const TransferResult rejected = Download(impostor, QStringLiteral("./upload/updates/KSRN4-2Update.zip"), local("i.zip"));
    EXPECT_EQ(rejected.code, netHostKeyRejected) << rejected.message.toStdString();

    Server stranger = server();
    // Both halves of the pair are replaced so that they still match each other, and the login
    // fails because the account does not accept the key.
    stranger.privateKeyFile = server_->strangerKey();
    stranger.publicKeyFile = server_->strangerKey() + QStringLiteral(".pub");
    const TransferResult denied = Download(stranger, QStringLiteral("./upload/updates/KSRN4-2Update.zip"), local("s.zip"));
    EXPECT_EQ(denied.code, netLoginDenied) << denied.message.toStdString();

    NetOptions o;
    // Goes on while nothing has arrived and refuses at the first bytes, so the transfer is
    // cancelled after data has begun to come in.
    o.progress = [](const TransferProgress& p) { return p.bytes == 0; };
    const TransferResult cancelled = Download(server(), QStringLiteral("./upload/updates/KSRN4-2Update.zip"), local("c.zip"), o);
    EXPECT_EQ(cancelled.code, netCancelled) << cancelled.message.toStdString();
    // Covers all four downloads above: neither the three refused ones nor the cancelled one may
    // leave a file.
    EXPECT_TRUE(listing().isEmpty());

    EXPECT_EQ(Upload(server(), local("c.zip"), QStringLiteral("x")).code, netBadRequest); // uploads are FTP only
}

TEST_F(SftpTest, AServerThatNeverAnswersTimesOut)
{
    ks::test::ServerProcess silent;
    QString why;
    ASSERT_TRUE(silent.start(ks::test::PythonProgram(), {ks::test::NetScript(QStringLiteral("http_server.py"))}, 2, why))
        << why.toStdString();
    Server s = server();
    // Only the port changes. The connection is accepted there but no SFTP greeting follows, so one
    // of the two one-second limits below has to end the wait.
    s.port = silent.lines().at(1).toInt();
    NetOptions o;
    o.connectTimeoutMs = 1000;
    o.idleTimeoutMs = 1000;
    const TransferResult r = Download(s, QStringLiteral("./upload/updates/KSRN4-2Update.zip"), local("u.zip"), o);
    EXPECT_EQ(r.code, netTimedOut) << r.message.toStdString();
    EXPECT_TRUE(listing().isEmpty());
}
