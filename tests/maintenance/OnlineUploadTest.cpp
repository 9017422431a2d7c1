// The online team upload against an FTP server over TLS and the service's pages on this computer:
// the database goes up under a temporary name, replaces the old file and the service is told; a
// refused step asks or offers the retry, and nothing is sent for a key that could name other files.
#include "common/Drive.h"
#include "common/LabelLog.h"
#include "common/TestClock.h"
#include "common/TestServers.h"
#include "fixtures/ConnectionFixture.h"

#include "maintenance/UpdateSettings.h"
#include "maintenance/frmKS40FTP.h"
#include "platform/net/Http.h"
#include "platform/sys/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace ks::test {
namespace {

const QString kKey = QStringLiteral("K-123_a");
const QString kRename = QStringLiteral(
    "Your upload was successful but the file must be renamed before it can be used.  The rename failed.  This is usually "
    "because someone was using your data during the rename attempt.\r\rWould you like to try again ?");

QByteArray TeamFile()
{
    QByteArray data;
    for (int i = 0; i < 180000; ++i)
        data.append(char((i * 31) % 253));
    return data;
}

class OnlineUploadTest : public ConnectionTest {
protected:
    static void SetUpTestSuite()
    {
        SuiteHttpServer::Start();
        ftp_ = new FtpServer;
        ftpWhy_ = ftp_->start(QStringLiteral("kso"), QStringLiteral("On-line 5"), true);
    }
    static void TearDownTestSuite()
    {
        delete ftp_;
        ftp_ = nullptr;
        SuiteHttpServer::Stop();
    }
    void SetUp() override
    {
        ConnectionTest::SetUp();
        if (!SuiteHttpServer::Why().isEmpty())
            GTEST_SKIP() << SuiteHttpServer::Why().toStdString();
        if (!ftpWhy_.isEmpty())
            GTEST_SKIP() << ftpWhy_.toStdString();
        useServer(*ftp_);
        SaveProtectedSetting(QStringLiteral("OnlineFtpPassword"), QStringLiteral("On-line 5"));
        SaveInternetSetting("OnlineFtpUser", QStringLiteral("kso"));
        SaveInternetSetting("OnlineWebAddress", SuiteHttpServer::Url(QStringLiteral("/reply/kso/")));
        QDir(ftp_->root()).removeRecursively();
        QDir().mkpath(ftp_->root());
        writeFile(homeFile(QStringLiteral("upload/") + kKey + QStringLiteral(".mdb")), TeamFile());
        writeFile(homeFile(QStringLiteral("Upload.tst")), QByteArray(20000, 't'));
        takeRequests();
    }
    static void useServer(const FtpServer& server)
    {
        SaveInternetSetting("OnlineFtpAddress", QStringLiteral("ftp://127.0.0.1:%1").arg(server.port()));
        SaveInternetSetting("CaFile", server.caFile());
    }
    static QString remote(const QString& name) { return ftp_->root() + QLatin1Char('/') + name; }

    // What the pages received since the last call: "path?query" of each POST.
    static QStringList takeRequests()
    {
        QStringList out;
        const QJsonArray all =
            QJsonDocument::fromJson(net::HttpGet(SuiteHttpServer::Url(QStringLiteral("/requests"))).body).array();
        for (const QJsonValue& v : all) {
            const QJsonObject r = v.toObject();
            EXPECT_EQ(r.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
            EXPECT_EQ(r.value(QStringLiteral("contentType")).toString(), QStringLiteral("application/x-www-form-urlencoded"));
            EXPECT_EQ(r.value(QStringLiteral("body")).toString(), QString());
            out << r.value(QStringLiteral("path")).toString() + QLatin1Char('?') + r.value(QStringLiteral("query")).toString();
        }
        return out;
    }

    // Shows the form with KEY; BEFORE runs before it is shown, AFTER while it is open, once the run
    // is over.
    void upload(const QString& key, const std::function<void(frmKS40FTP&)>& after,
                const std::function<void(frmKS40FTP&)>& before = {})
    {
        frmKS40FTP form;
        form.theKey = key;
        form.theName = QStringLiteral("Smith & Sons");
        form.theEmail = QStringLiteral("coach@example.org");
        form.teams = 3;
        percents.clear();
        shownAtTheEnd.clear();
        shownAtTheStart.clear();
        QObject::connect(form.SSPUpload, &QProgressBar::valueChanged, [this, &form](int v) {
            percents << v;
            shownAtTheEnd = form.SSPUpload->text();
            if (percents.size() == 1)
                shownAtTheStart = shownAtTheEnd;
        });
        if (before)
            before(form);
        host.queueModal(QStringLiteral("frmKS40FTP"), [&](QDialog&) { after(form); });
        ui::ShowModal(form);
    }

    QString decode() const { return QStringLiteral("/reply/kso/KSOnline/upload/FTPKSAthleteDecrypt.asp?License=") + kKey; }
    QString notice() const
    {
        return QStringLiteral("/reply/kso/KSOnline/upload/FTPKSInsert.asp?License=") + kKey
               + QStringLiteral("&Name=Smith%20%26%20Sons&EMail=coach%40example.org&LT=3&FTP=True");
    }

    QList<int> percents;
    QString shownAtTheEnd;   // the bar's text after its last move
    QString shownAtTheStart; // and after its first
    static inline FtpServer* ftp_ = nullptr;
    static inline QString ftpWhy_;
};

TEST_F(OnlineUploadTest, TheDatabaseReplacesTheOldFileAndTheServiceIsTold)
{
    for (const bool firstUpload : {false, true}) {
        SCOPED_TRACE(firstUpload ? "first upload" : "an old file on the server");
        host.clear();
        if (!firstUpload)
            writeFile(remote(kKey + QStringLiteral(".mdb")), "last week's team");
        upload(kKey, [&](frmKS40FTP& form) {
            EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Upload Complete"));
            EXPECT_FALSE(form.cmdReTry->isVisibleTo(&form));
            EXPECT_LE(form.frameGeometry().width(), 1366);
            EXPECT_LE(form.frameGeometry().height(), 768);
            EXPECT_EQ(form.txtURL->text(), SuiteHttpServer::Url(QStringLiteral("/reply/kso"))
                                               + QStringLiteral("/KSOnline/index.asp?theTeam=") + kKey
                                               + QStringLiteral("&REMOTE=T"));
            EXPECT_TRUE(click(form, QStringLiteral("cmdClose")));
        });
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(readFile(remote(kKey + QStringLiteral(".mdb"))), TeamFile());
        EXPECT_FALSE(QFileInfo::exists(remote(kKey + QStringLiteral("-up.mdb"))));
        EXPECT_EQ(readFile(remote(QStringLiteral("Upload.tst"))), QByteArray(20000, 't'));
        EXPECT_EQ(takeRequests(), (QStringList{decode(), notice()}));
        ASSERT_FALSE(percents.isEmpty());
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
        EXPECT_EQ(percents.first(), 0);
        EXPECT_EQ(shownAtTheStart, QStringLiteral("0%")); // the bar shows up empty, before anything is sent
        EXPECT_EQ(percents.last(), 100);
        EXPECT_EQ(shownAtTheEnd, QStringLiteral("100%")); // a full bar, as the coach saw it last
        QFile::remove(remote(kKey + QStringLiteral(".mdb")));
    }
}

// The bar follows the database whatever its size: the smallest file there is, one byte, fills it.
TEST_F(OnlineUploadTest, ADatabaseOfOneByteFillsTheBar)
{
    writeFile(homeFile(QStringLiteral("upload/") + kKey + QStringLiteral(".mdb")), "x");
    upload(kKey, [&](frmKS40FTP& form) {
        EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Upload Complete"));
        EXPECT_TRUE(click(form, QStringLiteral("cmdClose")));
    });
    EXPECT_EQ(readFile(remote(kKey + QStringLiteral(".mdb"))), QByteArray("x"));
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.first(), 0);
    EXPECT_EQ(percents.last(), 100);
    EXPECT_EQ(shownAtTheEnd, QStringLiteral("100%"));
}

// The test file and the database may go ten minutes without progress, the page that decodes
// the names two; the old file's removal, the rename and the notice ten again.
TEST_F(OnlineUploadTest, EachRequestWaitsAsLongAsItsStepAllows)
{
    writeFile(remote(kKey + QStringLiteral(".mdb")), "last week's team");
    QStringList limits;
    SetUploadLimitsProbe([&limits](bool web, qint64 timeoutMs, qint64 idleTimeoutMs) {
        limits << QStringLiteral("%1 %2 %3")
                      .arg(web ? QStringLiteral("web") : QStringLiteral("ftp"))
                      .arg(timeoutMs)
                      .arg(idleTimeoutMs);
    });
    upload(kKey, [&](frmKS40FTP& form) {
        EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Upload Complete"));
        EXPECT_TRUE(click(form, QStringLiteral("cmdClose")));
    });
    SetUploadLimitsProbe({});
    // What goes, with its whole limit (0: none) and its limit without progress.
    EXPECT_EQ(limits, (QStringList{QStringLiteral("ftp 0 600000"),         // the speed test's file
                                   QStringLiteral("ftp 0 600000"),         // the database
                                   QStringLiteral("web 120000 120000"),    // the names' decoding
                                   QStringLiteral("ftp 0 600000"),         // the old file's removal
                                   QStringLiteral("ftp 0 600000"),         // the rename
                                   QStringLiteral("web 600000 600000")})); // the notice
}

TEST_F(OnlineUploadTest, ARefusedRenameAsksAndNoSkipsTheNotice)
{
    // A folder where the file should go: the server refuses to rename onto it.
    ASSERT_TRUE(QDir().mkpath(remote(kKey + QStringLiteral(".mdb/kept"))));
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbNo);
    upload(kKey, [&](frmKS40FTP& form) {
        EXPECT_EQ(form.lblElapsed->text(), QStringLiteral("Error renaming temp file."));
        EXPECT_TRUE(click(form, QStringLiteral("cmdClose")));
    });
    EXPECT_EQ(messages(), (QStringList{kRename, kRename}));
    EXPECT_EQ(readFile(remote(kKey + QStringLiteral("-up.mdb"))), TeamFile());
    EXPECT_EQ(takeRequests(), QStringList{decode()});
}

// The retry is offered as the server's refusal is told, not only once the run has ended.
TEST_F(OnlineUploadTest, AFailedUploadOffersTheRetryAndTheServerKeepsItsFile)
{
    writeFile(remote(kKey + QStringLiteral(".mdb")), "last week's team");
    ASSERT_TRUE(QDir().mkpath(remote(kKey + QStringLiteral("-up.mdb/x")))); // the server refuses the upload
    // The upper line when the retry first shows.
    QString offeredWith;
    QTimer watch;
    const auto watchRetry = [&](frmKS40FTP& form) {
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&form, &offeredWith] {
            if (offeredWith.isEmpty() && form.cmdReTry->isVisibleTo(&form))
                offeredWith = form.lblElapsed->text();
        });
        watch.start();
    };
    upload(
        kKey,
        [&](frmKS40FTP& form) {
            watch.stop();
            EXPECT_TRUE(offeredWith.startsWith(QStringLiteral("Error! "))) << offeredWith.toStdString();
            EXPECT_EQ(form.lblElapsed->text(), QStringLiteral("Error uploading to Kestrun Online."));
            EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Be sure you have a connection and try again."));
            EXPECT_TRUE(form.cmdClose->isVisibleTo(&form));
            EXPECT_EQ(readFile(remote(kKey + QStringLiteral(".mdb"))), QByteArray("last week's team"));
            EXPECT_TRUE(takeRequests().isEmpty());
            // The way is clear again: the retry runs the whole upload.
            QDir(remote(kKey + QStringLiteral("-up.mdb"))).removeRecursively();
            EXPECT_TRUE(click(form, QStringLiteral("cmdReTry")));
            EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Upload Complete"));
            EXPECT_TRUE(click(form, QStringLiteral("cmdClose")));
        },
        watchRetry);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(readFile(remote(kKey + QStringLiteral(".mdb"))), TeamFile());
    EXPECT_EQ(takeRequests(), (QStringList{decode(), notice()}));
}

// A click into the link's box selects the whole link, ready to copy; the keys then move and select
// in it as in any box, and coming back into the box selects it all once more.
TEST_F(OnlineUploadTest, ClickingIntoTheLinkSelectsItAndTheKeysThenMoveInIt)
{
    upload(kKey, [&](frmKS40FTP& form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        const QString link = form.txtURL->text();
        ASSERT_FALSE(link.isEmpty());
        // What the box shows once the events of a click or a key have all been handled.
        const auto selected = [&] {
            QTest::qWait(50);
            return form.txtURL->selectedText();
        };
        const auto clickIn = [&] { QTest::mouseClick(form.txtURL, Qt::LeftButton, {}, QPoint(4, form.txtURL->height() / 2)); };
        clickIn();
        ASSERT_TRUE(form.txtURL->hasFocus());
        EXPECT_EQ(selected(), link);
        EXPECT_TRUE(press(form, QStringLiteral("txtURL"), Qt::Key_End));
        EXPECT_EQ(selected(), QString());
        EXPECT_EQ(form.txtURL->cursorPosition(), link.size());
        EXPECT_TRUE(press(form, QStringLiteral("txtURL"), Qt::Key_Left, Qt::ShiftModifier));
        EXPECT_EQ(selected(), QStringLiteral("T"));
        clickIn(); // within the box it already has: the click only moves the cursor
        EXPECT_EQ(selected(), QString());
        EXPECT_TRUE(press(form, QStringLiteral("txtURL"), Qt::Key_Tab));
        ASSERT_FALSE(form.txtURL->hasFocus());
        clickIn();
        EXPECT_EQ(selected(), link);
        EXPECT_TRUE(click(form, QStringLiteral("cmdClose")));
    });
}

// A refused speed test only costs the bar; a page that cannot decode the names only warns: the
// file is still put in place.
TEST_F(OnlineUploadTest, AFailedSpeedTestOrNameDecodingDoesNotStopTheUpload)
{
    ASSERT_TRUE(QDir().mkpath(remote(QStringLiteral("Upload.tst/x"))));                     // the server refuses the test file
    SaveInternetSetting("OnlineWebAddress", SuiteHttpServer::Url(QStringLiteral("/gone"))); // no such pages
    host.queueAnswer(ui::vbOK);
    upload(kKey, [&](frmKS40FTP& form) { EXPECT_TRUE(click(form, QStringLiteral("cmdClose"))); });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Note: the process to unencrypt the Athlete Names failed.")});
    EXPECT_TRUE(percents.isEmpty()); // no bar without a speed test
    EXPECT_EQ(readFile(remote(kKey + QStringLiteral(".mdb"))), TeamFile());
    EXPECT_EQ(takeRequests().size(), 2); // both pages were asked, and answered 404
}

TEST_F(OnlineUploadTest, NothingIsSentForAKeyThatCouldNameOtherFiles)
{
    const QString before = QDir(ftp_->root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(','));
    for (const QString& key : {QStringLiteral("../K"), QStringLiteral("a/b"), QString(), QString(41, QLatin1Char('k'))}) {
        SCOPED_TRACE(key.toStdString());
        host.clear();
        host.queueAnswer(ui::vbOK);
        upload(key, [&](frmKS40FTP& form) {
            EXPECT_EQ(form.txtURL->text(), QString()); // no link is offered for it either
            EXPECT_TRUE(click(form, QStringLiteral("cmdClose")));
        });
        EXPECT_EQ(messages(), QStringList{QStringLiteral(
                                  "The upload key may hold only letters, digits, \"-\" and \"_\" (1 to 40 of them).")});
        EXPECT_TRUE(takeRequests().isEmpty());
        EXPECT_EQ(QDir(ftp_->root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(',')), before);
    }
}

TEST_F(OnlineUploadTest, AServerWithoutTlsIsNotUsed)
{
    FtpServer plain;
    ASSERT_EQ(plain.start(QStringLiteral("kso"), QStringLiteral("On-line 5"), false), QString());
    useServer(plain);
    SaveInternetSetting("CaFile", ftp_->caFile());
    QFile::remove(homeFile(QStringLiteral("Upload.tst")));
    host.queueAnswer(ui::vbOK);
    upload(kKey, [&](frmKS40FTP& form) {
        EXPECT_TRUE(form.cmdReTry->isVisibleTo(&form));
        EXPECT_TRUE(click(form, QStringLiteral("cmdClose")));
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "There is a problem connecting to the internet.\rPlease verify your connection and try again.")});
    EXPECT_TRUE(QDir(plain.root()).isEmpty());
    EXPECT_TRUE(takeRequests().isEmpty());
}

// The pages go out of reach once the names are decoded: the database is already in place, but the
// notice cannot go, and the coach is told of the connection and offered the retry, which tells the
// service once it can be reached again.
TEST_F(OnlineUploadTest, PagesOutOfReachAfterTheUploadSayTheConnectionFailedAndOfferTheRetry)
{
    const QString pages = SuiteHttpServer::Url(QStringLiteral("/reply/kso/"));
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/kso/").arg(FreeLoopbackPort());
    // The first request of the old file's removal, after the decoding: from then on no page answers.
    bool decoded = false, cut = false;
    SetUploadLimitsProbe([&](bool web, qint64, qint64) {
        if (web)
            decoded = true;
        else if (decoded && !cut) {
            cut = true;
            SaveInternetSetting("OnlineWebAddress", unreachable);
        }
    });
    const QString connection =
        QStringLiteral("There is a problem connecting to the internet.\rPlease verify your connection and try again.");
    host.queueAnswer(ui::vbOK);
    upload(kKey, [&](frmKS40FTP& form) {
        ASSERT_TRUE(cut);
        EXPECT_EQ(messages(), QStringList{connection});
        EXPECT_EQ(host.prompts(ui::PromptKind::Message).value(0).buttons, ui::Buttons::OK);
        EXPECT_TRUE(host.prompts(ui::PromptKind::Message).value(0).scripted);
        EXPECT_EQ(readFile(remote(kKey + QStringLiteral(".mdb"))), TeamFile());
        EXPECT_EQ(takeRequests(), QStringList{decode()}); // the notice never arrived
        ASSERT_TRUE(form.cmdReTry->isVisibleTo(&form));
        EXPECT_TRUE(form.cmdClose->isVisibleTo(&form));
        SaveInternetSetting("OnlineWebAddress", pages);
        EXPECT_TRUE(click(form, QStringLiteral("cmdReTry")));
        EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Upload Complete"));
        EXPECT_FALSE(form.cmdReTry->isVisibleTo(&form));
        EXPECT_TRUE(click(form, QStringLiteral("cmdClose")));
    });
    SetUploadLimitsProbe({});
    EXPECT_EQ(messages(), QStringList{connection});
    EXPECT_TRUE(host.drained());
    EXPECT_EQ(readFile(remote(kKey + QStringLiteral(".mdb"))), TeamFile());
    EXPECT_EQ(takeRequests(), (QStringList{decode(), notice()}));
}

// While the database goes up, the upper line shows the estimate from the speed test.
TEST_F(OnlineUploadTest, TheEstimateShowsWhileTheDatabaseGoesUp)
{
    // The bar moves only while the database is sent; the label is read at its first move.
    QStringList during;
    upload(
        kKey, [&](frmKS40FTP& form) { EXPECT_TRUE(click(form, QStringLiteral("cmdClose"))); },
        [&](frmKS40FTP& form) {
            QObject::connect(form.SSPUpload, &QProgressBar::valueChanged, [&during, &form](int percent) {
                if (percent > 0 && during.isEmpty())
                    during << form.lblElapsed->text();
            });
        });
    ASSERT_EQ(during.size(), 1);
    // How long the speed test takes here is up to the machine: the form of the line is pinned, its
    // arithmetic by the table below.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Estimated time: (\\d+) Minutes (\\d+) seconds$")).match(during[0]);
    ASSERT_TRUE(m.hasMatch()) << during[0].toStdString();
    EXPECT_LT(m.captured(2).toInt(), 60);
}

// The lower line through a whole upload, as the person watching sees it: each request's steps,
// nothing while the files are renamed, and "Upload Complete" at the end; while the database goes
// up, it says so.
TEST_F(OnlineUploadTest, TheStatusLineFollowsEachStepOfTheUpload)
{
    LabelLog status;
    QStringList during;
    QString last;
    upload(
        kKey,
        [&](frmKS40FTP& form) {
            last = form.lblStatus->text();
            EXPECT_TRUE(click(form, QStringLiteral("cmdClose")));
        },
        [&](frmKS40FTP& form) {
            status.watch(form.lblStatus);
            QObject::connect(form.SSPUpload, &QProgressBar::valueChanged, [&during, &form](int percent) {
                if (percent > 0 && during.isEmpty())
                    during << form.lblStatus->text();
            });
        });
    status.timer.stop();
    const QString connecting = QStringLiteral("Connecting..."), connected = QStringLiteral("Connected!"),
                  sent = QStringLiteral("Request Sent"), answered = QStringLiteral("Response Completed!"),
                  leaving = QStringLiteral("Disconnecting...");
    // Step by step: the speed test, the database, the names decoded, the renames, the notice.
    const QStringList speedTest{connecting, connected, sent, answered};
    const QStringList database{connecting, connected, QStringLiteral("Uploading..."), QStringLiteral("Upload Complete")};
    const QStringList decoded{connecting, sent, answered};
    const QStringList notice{connecting, sent};
    EXPECT_EQ(status.texts, speedTest + database + decoded + QStringList{leaving} + notice + QStringList{leaving});
    EXPECT_EQ(last, QStringLiteral("Upload Complete"));
    EXPECT_EQ(during, QStringList{QStringLiteral("Uploading...")});
}

// The service's pages answer with a status: 200 to 299 is an answer, 300 is none. An unanswered
// decoding is only noted; an unanswered notice leaves the upload without its "Upload Complete",
// and the line above the status shows the status and the start of what the page said.
TEST_F(OnlineUploadTest, ThePagesAnswerWithAStatusUpTo299)
{
    // The pages answer with their own path, so a refusal says more than the line holds.
    const QString longPage(210, QLatin1Char('w'));
    for (const int status : {200, 299, 300}) {
        SCOPED_TRACE(status);
        host.clear();
        SaveInternetSetting("OnlineWebAddress",
                            SuiteHttpServer::Url(QStringLiteral("/status/%1/").arg(status) + longPage + QStringLiteral("/kso")));
        const bool answered = status <= 299;
        if (!answered)
            host.queueAnswer(ui::vbOK);
        QString last;
        QString said;
        upload(kKey, [&](frmKS40FTP& form) {
            last = form.lblStatus->text();
            said = form.lblElapsed->text();
            EXPECT_TRUE(click(form, QStringLiteral("cmdClose")));
        });
        EXPECT_EQ(messages(), answered ? QStringList()
                                       : QStringList{QStringLiteral("Note: the process to unencrypt the Athlete Names failed.")});
        EXPECT_EQ(last, answered ? QStringLiteral("Upload Complete") : QStringLiteral("Disconnecting..."));
        if (!answered) // the refusal, cut to its first 200 characters
            EXPECT_EQ(said, QStringLiteral("Error! 300: ") + longPage.left(200));
        EXPECT_EQ(readFile(remote(kKey + QStringLiteral(".mdb"))), TeamFile());
        QFile::remove(remote(kKey + QStringLiteral(".mdb")));
    }
}

// The speed test is timed on the program's clock, here moved while the test file goes up: from no
// time at all to the 65,535 ms a timer can take, the estimate follows (180,000 bytes are 4 chunks);
// one more millisecond, or a test across midnight, costs the bar and says so.
TEST_F(OnlineUploadTest, TheSpeedTestTakesUpTo65535Milliseconds)
{
    const QString refused = QStringLiteral("Error testing connection speed.  No status bar will be displayed.");
    const QDateTime tenThirty(QDate(2026, 9, 15), QTime(10, 30));
    const QDateTime beforeMidnight(QDate(2026, 9, 15), QTime(23, 59, 59, 500));
    const struct {
        const char* what;
        QDateTime start;
        qint64 takesMs;
        QString shown; // at the bar's first move, or the refusal
    } cases[] = {
        {"no time", tenThirty, 0, QStringLiteral("Estimated time: 0 Minutes 0 seconds")},
        {"a second and a half", tenThirty, 1500, QStringLiteral("Estimated time: 0 Minutes 4 seconds")},
        {"the longest", tenThirty, 65535, QStringLiteral("Estimated time: 2 Minutes 54 seconds")},
        {"one millisecond more", tenThirty, 65536, refused},
        {"across midnight", beforeMidnight, 1000, refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        takeRequests();
        const ScopedClock clock(c.start);
        QStringList shown;
        QTimer watch;
        upload(
            kKey, [&](frmKS40FTP& form) { EXPECT_TRUE(click(form, QStringLiteral("cmdClose"))); },
            [&](frmKS40FTP& form) {
                // The clock moves once the test file is on its way; the upper line is read as the
                // bar first moves, or when the refusal shows.
                watch.setInterval(0);
                QObject::connect(&watch, &QTimer::timeout, [&form, &c, &shown] {
                    const QString text = form.lblElapsed->text();
                    if (text == QStringLiteral("Testing Connection Speed") && Now() == c.start)
                        SetClockForTest(c.start.addMSecs(c.takesMs));
                    if (text.startsWith(QStringLiteral("Error testing")) && shown.isEmpty())
                        shown << text;
                });
                watch.start();
                QObject::connect(form.SSPUpload, &QProgressBar::valueChanged, [&form, &shown](int percent) {
                    if (percent > 0 && shown.isEmpty())
                        shown << form.lblElapsed->text();
                });
            });
        watch.stop();
        EXPECT_EQ(shown, QStringList{c.shown});
        EXPECT_EQ(readFile(remote(kKey + QStringLiteral(".mdb"))), TeamFile()); // the upload goes on either way
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
        QFile::remove(remote(kKey + QStringLiteral(".mdb")));
    }
}

// The estimate at the bounds of its whole seconds and minutes, and the chunk count at the bounds of
// its rounding (halves to the even count, as the program's other divisions).
TEST(OnlineUploadEstimate, EstimateAndChunksAtTheirBounds)
{
    struct Estimate {
        qint64 intervalMs;
        int chunks;
        const char* shown;
    };
    for (const Estimate& e : {Estimate{1499, 1, "0 Minutes 0 seconds"}, Estimate{1500, 1, "0 Minutes 1 seconds"},
                              Estimate{2999, 1, "0 Minutes 1 seconds"}, Estimate{1500, 59, "0 Minutes 59 seconds"},
                              Estimate{1500, 60, "1 Minutes 0 seconds"}, Estimate{1499, 60, "0 Minutes 59 seconds"},
                              Estimate{65535, 1373, "999 Minutes 46 seconds"}, Estimate{3000, 20, "0 Minutes 40 seconds"},
                              Estimate{20, 3000, "0 Minutes 40 seconds"}})
        EXPECT_EQ(frmKS40FTP::EstimateText(e.intervalMs, e.chunks), QStringLiteral("Estimated time: ") + QLatin1String(e.shown))
            << e.intervalMs << " x " << e.chunks;
    struct Chunks {
        qint64 bytes;
        int count;
    };
    for (const Chunks& c : {Chunks{0, 0}, Chunks{25000, 0}, Chunks{25001, 1}, Chunks{74999, 1}, Chunks{75000, 2},
                            Chunks{75001, 2}, Chunks{124999, 2}, Chunks{125000, 2}, Chunks{125001, 3}})
        EXPECT_EQ(frmKS40FTP::ChunkCountOf(c.bytes), c.count) << c.bytes;
}

TEST(OnlineUploadEstimate, TheSpeedTestsArithmetic)
{
    EXPECT_EQ(frmKS40FTP::ChunkCountOf(1000000), 20);
    EXPECT_EQ(frmKS40FTP::EstimateText(2000, 20), QStringLiteral("Estimated time: 0 Minutes 26 seconds"));
    EXPECT_EQ(frmKS40FTP::ChunkCountOf(24999), 0);
    EXPECT_EQ(frmKS40FTP::EstimateText(2000, 0), QStringLiteral("Estimated time: 0 Minutes 0 seconds"));
    EXPECT_EQ(frmKS40FTP::EstimateText(4500, 30), QStringLiteral("Estimated time: 1 Minutes 30 seconds"));
    for (const char* key : {"K", "k-1_Z", "0123456789012345678901234567890123456789"})
        EXPECT_TRUE(frmKS40FTP::ValidKey(QString::fromLatin1(key))) << key;
    for (const char* key : {"", "a b", "a.b", "a/b", "a\\b", "ä", "01234567890123456789012345678901234567890"})
        EXPECT_FALSE(frmKS40FTP::ValidKey(QString::fromUtf8(key))) << key;
}

} // namespace
} // namespace ks::test
