// The download dialog against servers on this computer: the check page's answers, the SFTP
// download with the server's key on record, and the FTP retry over TLS.
#include "common/Drive.h"
#include "common/LabelLog.h"
#include "common/TestServers.h"
#include "fixtures/ConnectionFixture.h"

#include "maintenance/UpdateReply.h"
#include "maintenance/UpdateSettings.h"
#include "maintenance/frmTFFTPDownload.h"
#include "platform/net/Http.h"
#include "platform/sys/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace ks::test {
namespace {

const QString kQuestion = QStringLiteral("\r\rDo you wish to download the latest version ?");
const QString kOffer = QStringLiteral("Version 4.2Cd is ready");
const QString kSuccess = QStringLiteral("download update file was successful. ");

QByteArray Archive()
{
    QByteArray data;
    for (int i = 0; i < 300 * 1024; ++i)
        data.append(char((i * 13) % 251));
    return data;
}

class UpdateDownloadTest : public ConnectionTest {
protected:
    static void SetUpTestSuite()
    {
        SuiteHttpServer::Start();
        sftp_ = new SftpServer;
        sftpWhy_ = sftp_->start();
        if (sftpWhy_.isEmpty()) {
            QDir().mkpath(sftp_->folder() + QStringLiteral("/upload/updates"));
            QFile f(sftp_->folder() + QStringLiteral("/upload/updates/KSRN4-2Update.zip"));
            if (f.open(QIODevice::WriteOnly))
                f.write(Archive());
        }
    }
    static void TearDownTestSuite()
    {
        delete sftp_;
        sftp_ = nullptr;
        SuiteHttpServer::Stop();
    }
    void SetUp() override
    {
        ConnectionTest::SetUp();
        if (!SuiteHttpServer::Why().isEmpty())
            GTEST_SKIP() << SuiteHttpServer::Why().toStdString();
        SaveInternetSetting("WebTimeoutSeconds", QStringLiteral("1"));
        offer(kOffer);
        if (sftpWhy_.isEmpty())
            useTheSftpServer();
        takeRequests();
    }

    // The download server's settings that reach the test's SFTP server.
    static void useTheSftpServer()
    {
        SaveInternetSetting("UpdateServerHost", QStringLiteral("127.0.0.1"));
        SaveInternetSetting("UpdateServerPort", QString::number(sftp_->port()));
        SaveInternetSetting("UpdateServerUser", CurrentUserName());
        SaveInternetSetting("UpdateServerKeyFile", sftp_->privateKey());
        SaveInternetSetting("UpdateServerKnownHosts", sftp_->knownHosts());
        SaveInternetSetting("UpdateRemotePath", QStringLiteral("./upload/updates/KSRN4-2Update.zip"));
    }

    // The check page answers TEXT.
    static void offer(const QString& text)
    {
        SaveInternetSetting("UpdateCheckAddress",
                            SuiteHttpServer::Url(QStringLiteral("/reply/") + QString::fromLatin1(QUrl::toPercentEncoding(text))));
    }
    static QJsonArray takeRequests()
    {
        return QJsonDocument::fromJson(net::HttpGet(SuiteHttpServer::Url(QStringLiteral("/requests"))).body).array();
    }
    QString downloaded() const { return homeFile(QStringLiteral("Download/KSRN4-2Update.zip")); }
    // Starts SERVER over TLS with ARCHIVE to fetch, and points the FTP settings at it with
    // PASSWORD; why it could not start, or nothing.
    static QString useSecureFtp(FtpServer& server, const QByteArray& archive, const QString& password)
    {
        const QString why = server.start(QStringLiteral("ksupdate"), QStringLiteral("Up-date 7"), true);
        if (!why.isEmpty())
            return why;
        writeFile(server.root() + QStringLiteral("/KSRN4-2Update.zip"), archive);
        SaveInternetSetting("UpdateFtpUser", QStringLiteral("ksupdate"));
        SaveProtectedSetting(QStringLiteral("UpdateFtpPassword"), password);
        SaveInternetSetting("CaFile", server.caFile());
        SaveInternetSetting("UpdateFtpHost", QStringLiteral("127.0.0.1:%1").arg(server.port()));
        return QString();
    }
    void needSftp()
    {
        if (!sftpWhy_.isEmpty())
            GTEST_SKIP() << sftpWhy_.toStdString();
    }

    static inline SftpServer* sftp_ = nullptr;
    static inline QString sftpWhy_;
};

TEST_F(UpdateDownloadTest, TheCheckPagesAnswers)
{
    struct Case {
        const char* what;
        QString address;
        QString shown; // the box, or the message above the question
        bool asked;    // the question follows
    };
    const QString reply = SuiteHttpServer::Url(QStringLiteral("/reply/"));
    const QString long600(600, QLatin1Char('x'));
    const Case cases[] = {
        {"current", reply + QStringLiteral("Your%20version%204.2Cc%20is%20current."),
         QStringLiteral("Your version 4.2Cc is current."), false},
        {"empty", reply, QStringLiteral("Error: 200 The update-check page's answer was empty."), false},
        {"no such page", SuiteHttpServer::Url(QStringLiteral("/Updates/TF4-2AutoUpdatesFTP.asp")),
         QStringLiteral("Error: 404 The update-check page did not answer with a page."), false},
        {"status 299", SuiteHttpServer::Url(QStringLiteral("/status/299/Version%204.2Cd%20is%20ready")), kOffer, true},
        {"status 300", SuiteHttpServer::Url(QStringLiteral("/status/300/Version%204.2Cd%20is%20ready")),
         QStringLiteral("Error: 300 The update-check page did not answer with a page."), false},
        {"first colon 12th", reply + QStringLiteral("Version%204.2:120000"), QString(), true},
        {"colon among the first eleven", reply + QStringLiteral("Size:120000"),
         QStringLiteral("Error: 5 Invalid procedure call or argument"), false},
        {"colon first", reply + QStringLiteral(":120000"), QStringLiteral("Error: 5 Invalid procedure call or argument"), false},
        {"colon 11th", reply + QStringLiteral("0123456789:120000"), QStringLiteral("Error: 5 Invalid procedure call or argument"),
         false},
        {"no colon", reply + QStringLiteral("Version%204.2Cd%20is%20ready"), kOffer, true},
        {"message before the size field", reply + QStringLiteral("Get%204.2Cd%20now%20Size%20of%20it:120000"),
         QStringLiteral("Get 4.2Cd now"), true},
        {"cut to 500", reply + long600, long600.left(500), true},
        {"unreadable", reply + QStringLiteral("%01%02bad"),
         QStringLiteral("Error: 200 The update-check page's answer could not be read."), false},
        {"a delete character", reply + QStringLiteral("Get%204.2Cd%7F"),
         QStringLiteral("Error: 200 The update-check page's answer could not be read."), false},
        {"a tab and line breaks", reply + QStringLiteral("Get%094.2Cd%0D%0Anow"), QStringLiteral("Get\t4.2Cd\r\nnow"), true},
        {"silent", SuiteHttpServer::SilentUrl(QStringLiteral("/x")), QStringLiteral("Unable to connect to the Corvane web site."),
         false},
        {"plain http elsewhere", QStringLiteral("http://localhost:1/x"),
         QStringLiteral("Error: 2009 The update-check page must be asked over https."), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        SaveInternetSetting("UpdateCheckAddress", c.address);
        writeFile(downloaded(), "an older download");
        host.queueAnswer(c.asked ? ui::vbNo : ui::vbOK);
        frmTFFTPDownload form;
        ui::ShowModal(form);
        ASSERT_EQ(messages().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(messages().at(0), c.asked ? c.shown + kQuestion : c.shown);
        EXPECT_EQ(host.prompts(ui::PromptKind::Message).at(0).buttons, c.asked ? ui::Buttons::YesNo : ui::Buttons::OK);
        EXPECT_FALSE(form.HasNewDownload);
        EXPECT_TRUE(form.isHidden());                                       // it closed itself
        EXPECT_EQ(readFile(downloaded()), QByteArray("an older download")); // nothing was fetched
    }
    // Each check asked with the build's version and date; the refused address was never asked.
    const QJsonArray asked = takeRequests();
    int checks = 0;
    for (const QJsonValue& r : asked) {
        if (r.toObject().value(QStringLiteral("path")).toString().startsWith(QLatin1String("/reply/"))) {
            ++checks;
            EXPECT_EQ(r.toObject().value(QStringLiteral("query")).toString(),
                      QStringLiteral("DATE=20171213&FULLVERSION=4.2Cc&VERSION=42&SUBVERSION=Cc"));
        }
    }
    EXPECT_EQ(checks, 12);
}

TEST_F(UpdateDownloadTest, SftpDownloadFetchesTheArchiveWithRisingPercentages)
{
    needSftp();
    writeFile(downloaded(), "an older download");
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    frmTFFTPDownload form;
    LabelLog status, stage;
    status.watch(form.lblStatus);
    stage.watch(form.lblElapsed);
    ui::ShowModal(form);
    EXPECT_EQ(messages(), (QStringList{kOffer + kQuestion, kSuccess}));
    EXPECT_TRUE(form.HasNewDownload);
    EXPECT_EQ(form.gDownloadFile, downloaded());
    EXPECT_EQ(readFile(downloaded()), Archive());
    QList<int> percents;
    for (const QString& t : status.texts)
        if (t.endsWith(QLatin1Char('%')))
            percents << t.chopped(1).toInt();
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    // From the first report on, 0% included: the bar says the download has begun.
    EXPECT_EQ(percents.first(), 0);
    EXPECT_EQ(percents.last(), 100);
    EXPECT_TRUE(stage.texts.contains(QStringLiteral("File size: 300 KB")));
    EXPECT_EQ(stage.texts.last(), QStringLiteral("Disconnect."));
    EXPECT_TRUE(form.isHidden());
    EXPECT_FALSE(form.cmdReTry->isVisibleTo(&form));
}

// An archive of a single byte still shows its percentage once it is in.
TEST_F(UpdateDownloadTest, ASingleByteArchiveShowsItsHundredPercent)
{
    needSftp();
    writeFile(sftp_->folder() + QStringLiteral("/upload/updates/OneByte.zip"), "x");
    SaveInternetSetting("UpdateRemotePath", QStringLiteral("./upload/updates/OneByte.zip"));
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    frmTFFTPDownload form;
    ui::ShowModal(form);
    EXPECT_EQ(messages(), (QStringList{kOffer + kQuestion, kSuccess}));
    EXPECT_EQ(readFile(downloaded()), QByteArray("x"));
    EXPECT_EQ(form.lblStatus->text(), QStringLiteral("100%"));
}

// A percentage needs a size: an empty archive is fetched without one ever shown, as the FTP path
// shows no size for it.
TEST_F(UpdateDownloadTest, AnEmptySftpArchiveShowsNoPercentage)
{
    needSftp();
    writeFile(sftp_->folder() + QStringLiteral("/upload/updates/Empty.zip"), QByteArray());
    SaveInternetSetting("UpdateRemotePath", QStringLiteral("./upload/updates/Empty.zip"));
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    frmTFFTPDownload form;
    LabelLog status;
    status.watch(form.lblStatus);
    ui::ShowModal(form);
    EXPECT_EQ(messages(), (QStringList{kOffer + kQuestion, kSuccess}));
    EXPECT_TRUE(form.HasNewDownload);
    EXPECT_TRUE(QFileInfo(downloaded()).isFile());
    EXPECT_EQ(readFile(downloaded()), QByteArray());
    EXPECT_EQ(status.texts.filter(QStringLiteral("%")), QStringList()) << status.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form.lblStatus->text(), QString());
}

// The server has the archive but it cannot be written here (a folder stands where it goes): the
// download says it failed, and no success is claimed.
TEST_F(UpdateDownloadTest, ADownloadThatCannotBeWrittenSaysItFailed)
{
    needSftp();
    ASSERT_TRUE(QDir().mkpath(downloaded() + QStringLiteral("/in the way")));
    host.queueAnswer(ui::vbYes);
    frmTFFTPDownload form;
    LabelLog stage;
    stage.watch(form.lblElapsed);
    ui::ShowModal(form);
    EXPECT_EQ(messages(), QStringList{kOffer + kQuestion});
    EXPECT_TRUE(stage.texts.contains(QStringLiteral("Download  File Failed.")))
        << stage.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stage.texts.last(), QStringLiteral("Disconnect."));
    EXPECT_FALSE(form.HasNewDownload);
}

TEST_F(UpdateDownloadTest, SftpRefusalsFetchNothingAndRemoveTheOlderFile)
{
    needSftp();
    struct Case {
        const char* what;
        const char* key;
        QString value;
        QString stage;     // the failed step's stage text
        QStringList boxes; // after the question
    };
    const QString noKey = QStringLiteral("The update server's key is not on record (the setting Internet/UpdateServerKnownHosts "
                                         "names no known-hosts file), so nothing was downloaded.");
    const Case cases[] = {
        // clang-format off
        {"missing remote file", "UpdateRemotePath", QStringLiteral("./upload/updates/Missing.zip"),
         QStringLiteral("Update file not exists on server."), {QStringLiteral("No update file found.  Please contact Corvane Support.")}},
        {"a key the server does not know", "UpdateServerKeyFile", sftp_->strangerKey(), QStringLiteral("Login failed."), {}},
        {"another server's key on record", "UpdateServerKnownHosts", sftp_->wrongKnownHosts(),
         QStringLiteral("connection failed."), {}},
        // clang-format on
        {"no key on record", "UpdateServerKnownHosts", QString(), QStringLiteral("connection failed."), {noKey}},
        {"a known-hosts file that is gone",
         "UpdateServerKnownHosts",
         homeFile(QStringLiteral("gone/known_hosts")),
         QStringLiteral("connection failed."),
         {noKey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useTheSftpServer();
        host.clear();
        SaveInternetSetting(c.key, c.value);
        writeFile(downloaded(), "an older download");
        host.queueAnswer(ui::vbYes);
        for (qsizetype i = 0; i < c.boxes.size(); ++i)
            host.queueAnswer(ui::vbOK);
        frmTFFTPDownload form;
        LabelLog stage;
        stage.watch(form.lblElapsed);
        ui::ShowModal(form);
        EXPECT_EQ(messages(), QStringList{kOffer + kQuestion} + c.boxes);
        EXPECT_TRUE(stage.texts.contains(c.stage)) << stage.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stage.texts.last(), QStringLiteral("Disconnect."));
        EXPECT_FALSE(form.HasNewDownload);
        EXPECT_FALSE(QFileInfo::exists(downloaded()));
        EXPECT_TRUE(form.isHidden());
    }
}

// The FTP path: no flow of the dialog fails into it (its check and SFTP download close the
// dialog), so the test starts it where its own failure would leave the person: the download
// called once against a server without TLS, which shows the retry command; the person presses it.
// A refused log-on is tried again three times, each said so; the fourth refusal is told in two
// boxes and the retry is offered.
TEST_F(UpdateDownloadTest, ARefusedLogOnIsTriedAgainThreeTimes)
{
    FtpServer secure;
    const QString why = useSecureFtp(secure, Archive(), QStringLiteral("not the password"));
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    frmTFFTPDownload form;
    for (int i = 0; i < 5; ++i)
        host.queueAnswer(ui::vbOK);
    form.DownloadKS4Update();
    const QStringList said = messages();
    const QString refused = QStringLiteral("2004 The server refused the log-in. (Access denied: 530)");
    const QString again = QStringLiteral("Error in logging in: ") + refused + QStringLiteral("\rWill try to log in again.");
    EXPECT_EQ(said, (QStringList{again, again, again, QStringLiteral("Log in Error: ") + refused,
                                 QStringLiteral("Error: ") + refused}));
    EXPECT_TRUE(form.cmdReTry->isVisibleTo(&form));
    EXPECT_FALSE(form.HasNewDownload);
    EXPECT_FALSE(QFileInfo::exists(downloaded()));
}

// The size the status shows is the server's: an empty archive there shows none, not one byte.
// Started as the test above starts the FTP path.
TEST_F(UpdateDownloadTest, AnEmptyArchiveOnTheServerShowsNoSize)
{
    FtpServer secure;
    const QString why = useSecureFtp(secure, QByteArray(), QStringLiteral("Up-date 7"));
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    frmTFFTPDownload form;
    form.DownloadKS4Update();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(form.lblStatus->text(), QString());
}

// What the status shows once the archive is in: its bytes of the server's size, grouped by
// thousands, from a single byte up. Started as the tests above start the FTP path.
TEST_F(UpdateDownloadTest, TheStatusCountsTheBytesInOfTheServersSize)
{
    const struct {
        qsizetype bytes;
        const char* shown;
    } cases[] = {{1, "1 of 1"}, {2, "2 of 2"}, {1234, "1,234 of 1,234"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        FtpServer secure;
        const QString why = useSecureFtp(secure, QByteArray(c.bytes, 'u'), QStringLiteral("Up-date 7"));
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        frmTFFTPDownload form;
        form.DownloadKS4Update();
        EXPECT_EQ(messages(), QStringList());
        EXPECT_TRUE(form.HasNewDownload);
        EXPECT_EQ(form.lblStatus->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(readFile(downloaded()), QByteArray(c.bytes, 'u'));
    }
}

// The size the log-on read stays in the status while the transfer has not told its own yet: after
// a first try finds no archive, the retry goes from the refusal's words straight to the server's
// size, never through a blank status. Started as the tests above start the FTP path.
TEST_F(UpdateDownloadTest, TheRetryShowsTheServersSizeBeforeTheTransferTellsIt)
{
    FtpServer secure;
    const QString why = useSecureFtp(secure, Archive(), QStringLiteral("Up-date 7"));
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QFile::remove(secure.root() + QStringLiteral("/KSRN4-2Update.zip"));
    frmTFFTPDownload form;
    LabelLog status;
    status.watch(form.lblStatus);
    host.queueAnswer(ui::vbOK);
    form.DownloadKS4Update();
    ASSERT_EQ(messages().size(), 1);
    ASSERT_TRUE(form.lblStatus->text().startsWith(QStringLiteral("2005 "))) << form.lblStatus->text().toStdString();
    ASSERT_TRUE(form.cmdReTry->isVisibleTo(&form));
    const QString refused = form.lblStatus->text();

    host.clear();
    writeFile(secure.root() + QStringLiteral("/KSRN4-2Update.zip"), Archive());
    host.queueAnswer(ui::vbYes);
    ASSERT_TRUE(click(form, QStringLiteral("cmdReTry")));
    EXPECT_EQ(messages(), QStringList{kOffer + kQuestion});
    EXPECT_TRUE(form.HasNewDownload);
    EXPECT_EQ(readFile(downloaded()), Archive());
    const qsizetype at = status.texts.lastIndexOf(refused);
    ASSERT_GE(at, 0) << status.texts.join(QLatin1Char('|')).toStdString();
    ASSERT_GT(status.texts.size(), at + 2) << status.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(status.texts.at(at + 1), QStringLiteral("307,200")) << status.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(status.texts.mid(at).contains(QString()));
    EXPECT_EQ(form.lblStatus->text(), QStringLiteral("307,200 of 307,200"));
}

class UpdateHostTest : public ConnectionTest {};

// The update server's "host:port" setting: a port of 1 to 65535; any other after the colon, or no
// host before it, leaves the whole text as the host and the protocol's own port.
TEST_F(UpdateHostTest, APortFromOneTo65535)
{
    const struct {
        const char* setting;
        const char* host;
        int port;
    } cases[] = {
        {"files.example.org:1", "files.example.org", 1},
        {"files.example.org:65535", "files.example.org", 65535},
        {"files.example.org:0", "files.example.org:0", 0},
        {"files.example.org:65536", "files.example.org:65536", 0},
        {"files.example.org", "files.example.org", 0},
        {"files.example.org:x", "files.example.org:x", 0},
        // A colon with no host before it is no "host:port"; a host of one letter is one.
        {":21", ":21", 0},
        {"f:21", "f", 21},
    };
    for (const auto& c : cases) {
        SaveInternetSetting("UpdateFtpHost", QString::fromLatin1(c.setting));
        const net::Server s = UpdateFtpServer();
        EXPECT_EQ(s.host, QString::fromLatin1(c.host)) << c.setting;
        EXPECT_EQ(s.port, c.port) << c.setting;
    }
}

// The download server's port setting: 1 to 65535 as set; 0, one past the top, none or not a number
// give the SFTP port, 22.
TEST_F(UpdateHostTest, TheDownloadServersPortFromOneTo65535)
{
    const struct {
        const char* setting;
        int port;
    } cases[] = {{"1", 1}, {"65535", 65535}, {"2222", 2222}, {"0", 22}, {"65536", 22}, {"-1", 22}, {"", 22}, {"x", 22}};
    for (const auto& c : cases) {
        SaveInternetSetting("UpdateServerPort", QString::fromLatin1(c.setting));
        EXPECT_EQ(UpdateSftpServer().port, c.port) << c.setting;
    }
}

// The web requests wait the set number of seconds, one at the least; 0, a number below it, none or
// not a number give 30. The connection itself is given at most 15 seconds.
TEST_F(UpdateHostTest, TheWebRequestsWaitTheSetSecondsElseThirty)
{
    const struct {
        const char* setting;
        int waitMs;
        int connectMs;
    } cases[] = {{"1", 1000, 1000},    {"45", 45000, 15000}, {"15", 15000, 15000}, {"0", 30000, 15000},
                 {"-5", 30000, 15000}, {"", 30000, 15000},   {"x", 30000, 15000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        SaveInternetSetting("WebTimeoutSeconds", QString::fromLatin1(c.setting));
        const net::HttpOptions o = WebRequestOptions();
        EXPECT_EQ(o.timeoutMs, c.waitMs);
        EXPECT_EQ(o.idleTimeoutMs, c.waitMs);
        EXPECT_EQ(o.connectTimeoutMs, c.connectMs);
    }
}

TEST_F(UpdateDownloadTest, FtpRetryDownloadsOnlyOverTls)
{
    FtpServer secure, plain;
    const QString why = secure.start(QStringLiteral("ksupdate"), QStringLiteral("Up-date 7"), true);
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_EQ(plain.start(QStringLiteral("ksupdate"), QStringLiteral("Up-date 7"), false), QString());
    writeFile(secure.root() + QStringLiteral("/KSRN4-2Update.zip"), Archive());
    writeFile(plain.root() + QStringLiteral("/KSRN4-2Update.zip"), Archive());
    SaveInternetSetting("UpdateFtpUser", QStringLiteral("ksupdate"));
    SaveProtectedSetting(QStringLiteral("UpdateFtpPassword"), QStringLiteral("Up-date 7"));
    SaveInternetSetting("CaFile", secure.caFile());
    SaveInternetSetting("UpdateFtpHost", QStringLiteral("127.0.0.1:%1").arg(plain.port()));

    frmTFFTPDownload form;
    host.queueAnswer(ui::vbOK);
    form.DownloadKS4Update();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().at(0).startsWith(QStringLiteral("Error in logging in: 2012 "))) << messages().at(0).toStdString();
    EXPECT_TRUE(messages().at(0).endsWith(
        QStringLiteral("\rCan't open data connection.\r\rCheck the connection, exit the program, and try again.")));
    EXPECT_FALSE(form.HasNewDownload);
    EXPECT_FALSE(QFileInfo::exists(downloaded()));
    EXPECT_TRUE(form.cmdReTry->isVisibleTo(&form));
    EXPECT_LE(form.sizeHint().width(), 1366); // it fits a low screen
    EXPECT_LE(form.sizeHint().height(), 768);
    EXPECT_TRUE(form.cmdClose->isVisibleTo(&form));

    host.clear();
    SaveInternetSetting("UpdateFtpHost", QStringLiteral("127.0.0.1:%1").arg(secure.port()));
    host.queueAnswer(ui::vbYes);
    ASSERT_TRUE(click(form, QStringLiteral("cmdReTry")));
    EXPECT_EQ(messages(), QStringList{kOffer + kQuestion});
    EXPECT_TRUE(form.HasNewDownload);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(readFile(downloaded()), Archive());
    EXPECT_FALSE(form.cmdReTry->isVisibleTo(&form));
    EXPECT_EQ(form.lblStatus->text(), QStringLiteral("307,200 of 307,200"));

    const QStringList trace = form.txtPITrail->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_FALSE(trace.isEmpty());
    for (const QString& line : trace) {
        EXPECT_TRUE(line.startsWith(QLatin1String("CLIENT: ")) || line.startsWith(QLatin1String("SERVER: "))
                    || line.startsWith(QLatin1String("INFO:   ")))
            << line.toStdString();
        EXPECT_FALSE(line.startsWith(QLatin1String("CLIENT: USER")) || line.startsWith(QLatin1String("CLIENT: PASS")));
        EXPECT_FALSE(line.contains(QLatin1String("ksupdate")) || line.contains(QLatin1String("Up-date 7"))) << line.toStdString();
    }
    EXPECT_TRUE(trace.filter(QStringLiteral("SERVER: 331")).size() == 1);
}

} // namespace
} // namespace ks::test
