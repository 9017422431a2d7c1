// The whole update as a person meets it: Check for Updates finds a newer build, downloads its
// archive by SFTP, installs it on the person's leave, and the real program hands over to it at
// the next start. The key and the archive are made with mkupdate, as the maker makes them.
#include "MainWindowFixture.h"
#include "common/Drive.h"
#include "common/TestServers.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace ks::test {
namespace {

// Drives an update from the menu command to the handover between two real processes. The suite
// shares one web server and one SFTP server, while each test makes its own key pair, signs an
// archive with it and points the internet settings at both servers. The tests then queue the
// answers, choose the menu entry and compare the messages in order. One user gets the new build
// staged under the home folder and a separate process started on it; the other is refused after
// the download.
const QString kOffer = QStringLiteral("Version 4.2Cd is ready\r\rDo you wish to download the latest version ?");
const QString kInstallNow = QStringLiteral("Do you want to install the update now ?");
const QByteArray kStaged =
    "#!/bin/sh\nprintf '%s %s' \"$KESTRUN_STAGED\" \"$KESTRUN_RESOURCES\" > \"$KESTRUN_HOME/started.txt\"\n";

// A failed run is recorded with EXPECT, so the caller goes on with whatever output there was. A
// program that can't start also makes waitForFinished return false.
QByteArray RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

class UpdateFlowTest : public MainWindowTest {
protected:
    static void SetUpTestSuite()
    {
        SuiteHttpServer::Start();
        sftp_ = new SftpServer;
        // A reason for not starting is kept, not reported here, so that SetUp can skip each test
        // with it.
        why_ = sftp_->start();
    }
    static void TearDownTestSuite()
    {
        delete sftp_;
        sftp_ = nullptr;
        SuiteHttpServer::Stop();
    }
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (!SuiteHttpServer::Why().isEmpty())
            GTEST_SKIP() << SuiteHttpServer::Why().toStdString();
        if (!why_.isEmpty())
            GTEST_SKIP() << why_.toStdString();
        SetInternetConnectedOverride(true);
        // A key pair and a signed archive of a newer build on the download server.
        const QString key = keys.path() + QStringLiteral("/update.key");
        // The key must be made first: the archive below is signed with the file written here, and
        // the program checks against the public half printed by the tool. trimmed() drops the line
        // end of that output.
        SaveInternetSetting("UpdatePublicKey",
                            QString::fromLatin1(RunTool(QStringLiteral(KESTRUN_MKUPDATE), {"key", key}).trimmed()));
        writeFile(keys.path() + QStringLiteral("/KSRN4-2"), kStaged);
        writeFile(keys.path() + QStringLiteral("/Meet.rpt"), "the new meet template");
        QDir().mkpath(sftp_->folder() + QStringLiteral("/upload/updates"));
        // The server folder outlives a test but the key pair doesn't, so the archive is written to
        // the same path again with the current key.
        RunTool(QStringLiteral(KESTRUN_MKUPDATE),
                {"archive", key, "4.2Cd", "20180301", keys.path() + "/KSRN4-2",
                 sftp_->folder() + "/upload/updates/KSRN4-2Update.zip", "KSRN The spring update", keys.path() + "/Meet.rpt"});
        // The last part of the address is the reply itself: decoded, it is "Version 4.2Cd is
        // ready", the opening of kOffer.
        SaveInternetSetting("UpdateCheckAddress", SuiteHttpServer::Url(QStringLiteral("/reply/Version%204.2Cd%20is%20ready")));
        SaveInternetSetting("UpdateServerHost", QStringLiteral("127.0.0.1"));
        SaveInternetSetting("UpdateServerPort", QString::number(sftp_->port()));
        SaveInternetSetting("UpdateServerUser", CurrentUserName());
        SaveInternetSetting("UpdateServerKeyFile", sftp_->privateKey());
        SaveInternetSetting("UpdateServerKnownHosts", sftp_->knownHosts());
    }

    QString current() const { return QString::fromUtf8(readFile(homeFile(QStringLiteral("Program/current")))).trimmed(); }

    // Belongs to the single test and is removed with it, unlike the static server below.
    QTemporaryDir keys;
    static inline SftpServer* sftp_ = nullptr;
    static inline QString why_;
};

TEST_F(UpdateFlowTest, ACheckDownloadsInstallsAndTheStagedProgramStarts)
{
    openTeam();
    frmMDI& w = loadStarted();
    // One answer for each message expected below, in the same order, queued first because the
    // prompts come up while choose() runs.
    for (int answer : {ui::vbYes, ui::vbOK, ui::vbYes, ui::vbOK})
        host.queueAnswer(answer);
    ASSERT_TRUE(choose(w, QStringLiteral("mnuCheckForUpdates")));
    EXPECT_EQ(messages(), (QStringList{kOffer, QStringLiteral("download update file was successful. "), kInstallNow,
                                       QStringLiteral("Start Kestrun again to use version 4.2Cd.")}));
    EXPECT_EQ(current(), QStringLiteral("4.2Cd"));
    EXPECT_EQ(readFile(homeFile(QStringLiteral("Program/4.2Cd/KSRN4-2"))), kStaged);
    EXPECT_EQ(readFile(homeFile(QStringLiteral("Reports/Meet.rpt"))), QByteArray("the new meet template"));
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("Reports/DIRaruriz.MDB"))));
    window.reset();

    // The installed program, started without a display, hands over to the staged one at once.
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The last two names are removed so that their values in started.txt can come from the
    // handover alone, not from the environment of the test run.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KESTRUN_STAGED", "KESTRUN_RESOURCES"})
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("KESTRUN_HOME"), home());
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KESTRUN_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // The script's "%s %s" gives the staged mark "1", a space and the resources folder inside the
    // version's own folder.
    EXPECT_EQ(QString::fromUtf8(readFile(homeFile(QStringLiteral("started.txt")))),
              QStringLiteral("1 ") + homeFile(QStringLiteral("Program/4.2Cd/resources")));
}

TEST_F(UpdateFlowTest, AReportOnlyUserDownloadsButInstallsNothing)
{
    // Level 3 is the report only user: the first three prompts are the same as for others, and the
    // refusal takes the place of the closing message.
    openTeam(true, 3);
    frmMDI& w = loadStarted();
    for (int answer : {ui::vbYes, ui::vbOK, ui::vbYes, ui::vbOK})
        host.queueAnswer(answer);
    ASSERT_TRUE(choose(w, QStringLiteral("mnuCheckForUpdates")));
    EXPECT_EQ(messages(), (QStringList{kOffer, QStringLiteral("download update file was successful. "), kInstallNow,
                                       QStringLiteral("Access Denied to Report Only Users")}));
    EXPECT_TRUE(QFileInfo::exists(homeFile(QStringLiteral("Download/KSRN4-2Update.zip"))));
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("Program"))));
    EXPECT_EQ(host.prompts(ui::PromptKind::Modal).size(), 1); // the download; no install dialog
}

} // namespace
} // namespace ks::test
