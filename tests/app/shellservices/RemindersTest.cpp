// The start-up reminders: the automatic backup, the update check and the usage post, the last two
// against a local HTTP server that records what it received.
#include "fixtures/ConnectionFixture.h"

#include "app/MainWindowLink.h"
#include "common/TestServers.h"

#include "base/Clock.h"
#include "app/Reminders.h"
#include "data/SystemDatabase.h"
#include "platform/db/Types.h"
#include "platform/net/Http.h"
#include "platform/sys/Settings.h"
#include "platform/zip/ReadZip.h"

#include <QDir>
#include <QFileInfo>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ks;
using ks::test::ConnectionTest;
using ks::test::SuiteHttpServer;

namespace {

const QString kUpdateTitle = QStringLiteral("T&F Kestrun");
const QString kUpdateText = QStringLiteral("An update is available for Kestrun 4.2.\r\rPlease update at the next prompt.");
// The query as the server records it, without the question mark that VersionQuery() puts in front.
const QString kVersionQuery = QStringLiteral("DATE=20171213&FULLVERSION=4.2Cc&VERSION=42&SUBVERSION=Cc");

// Tests change these settings between calls in one run, so the code under test has to read them
// afresh on each call.
void SaveInternetSetting(const char* key, const QString& value)
{
    sys::SaveSetting(QString::fromLatin1(kSettingsAppName), QStringLiteral("Internet"), QString::fromLatin1(key), value);
}

// Gives each test an open system database, an open team and a local server in place of the real
// addresses. A test points a setting at that server, calls the reminder, then looks at the
// recorded requests, the messages and the Reminders row.
class ReminderTest : public ConnectionTest {
protected:
    // One server serves the whole suite, so its record of requests outlives a single test; SetUp
    // empties it for that reason.
    static void SetUpTestSuite() { SuiteHttpServer::Start(); }
    static void TearDownTestSuite() { SuiteHttpServer::Stop(); }
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // A skip here leaves SetUp at once and the test body does not run, but TearDown still
        // does, so it must cope with a half-made fixture.
        if (!SuiteHttpServer::Why().isEmpty())
            GTEST_SKIP() << SuiteHttpServer::Why().toStdString();
        // Fixes the answer to "connected" whatever the machine's network is; TearDown hands the
        // decision back with nullopt.
        SetInternetConnectedOverride(true);
        // Keeps the silentUrl cases short, since those end only when the wait for a reply runs
        // out.
        SaveInternetSetting("WebTimeoutSeconds", QStringLiteral("1"));
        writeFile(homeFile(QStringLiteral("Country.txt")), "\"USA\",\"United States\"\n");
        writeFile(homeFile(QStringLiteral("States.txt")), "\"AL\",\"Alabama\"\n");
        ASSERT_TRUE(OpenSystemDatabase());
        ASSERT_TRUE(open(makeTeam()));
        // Makes the OPTIONS row. The usage test changes it with UPDATE, which would silently do
        // nothing on an empty table.
        GetOptions();
        // Throws away what earlier tests left on the server, so that a count of 1 later means this
        // test's own request.
        takeRequests();
        // The lambda holds this fixture's address, and gtest makes a new fixture for each test, so
        // TearDown must clear the command again.
        gMainWindow.checkForUpdates = [this] { ++updateCommands; };
    }
    void TearDown() override
    {
        SetInternetConnectedOverride(std::nullopt);
        gMainWindow.checkForUpdates = nullptr;
        gShell.showProgress = nullptr;
        ConnectionTest::TearDown();
    }

    static QString url(const QString& path) { return SuiteHttpServer::Url(path); }
    static QString silentUrl(const QString& path) { return SuiteHttpServer::SilentUrl(path); }
    // What the server received since the last call.
    static QJsonArray takeRequests()
    {
        // Reading also empties the server's list. The request for the list does not show up in it,
        // as the counts of exactly 1 in the tests depend on.
        const net::HttpResponse r = net::HttpGet(url(QStringLiteral("/requests")));
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return QJsonDocument::fromJson(r.body).array();
    }

    // An empty table gives an invalid date, which the tests read as "no reminder was stamped".
    static QDate lastUpdate()
    {
        db::Recordset rs = gSysDb.OpenRecordset(QStringLiteral("Select * from Reminders"));
        const QDate d = rs.Eof() ? QDate() : rs.Value(QStringLiteral("LastUpdate")).toDate();
        rs.Close();
        return d;
    }

    int updateCommands = 0;
};

TEST_F(ReminderTest, UpdateCheckJudgesThePageReply)
{
    struct Case {
        const char* what;
        QString address;
        bool reminded;
    };
    // A port with no listener: the connection is refused at once, unlike silentUrl, where it is
    // accepted by a server that does not reply.
    const int refused = ks::test::FreeLoopbackPort();
    // A reply counts as up to date when it contains "current." in exactly that form, anywhere in
    // the text. So "is current. Thank you" stays quiet, while "CURRENT." and "current" without the
    // period bring the reminder. An empty reply or a failed request proves nothing and stays quiet
    // too.
    const Case cases[] = {
        {"same version", url("/reply/Your%20version%204.2Cc%20is%20current."), false},
        {"current. inside a sentence", url("/reply/We%20checked:%20it%20is%20current.%20Thank%20you"), false},
        {"newer version", url("/reply/Version%204.2Cd%20is%20available"), true},
        {"capitals only", url("/reply/YOUR%20VERSION%20IS%20CURRENT."), true},
        {"no period", url("/reply/current"), true},
        {"empty reply", url("/reply/"), false},
        {"no such page", url("/Updates/TF4-2AutoUpdatesFTP.asp"), false},
        {"no answer", silentUrl("/Updates/TF4-2AutoUpdatesFTP.asp"), false},
        {"nobody listening", QStringLiteral("http://127.0.0.1:%1/x").arg(refused), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the prompts of the pass before, so messages() holds this case's messages only.
        host.clear();
        updateCommands = 0;
        // With the table empty, a valid LastUpdate afterwards can only come from this check.
        gSysDb.Execute(QStringLiteral("DELETE FROM Reminders"));
        SaveInternetSetting("UpdateCheckAddress", c.address);
        if (c.reminded)
            host.queueAnswer(ui::vbOK);

        // The result is true in every case, so it does not tell whether a reminder was shown; the
        // message, the command count and the row do.
        EXPECT_TRUE(CheckUpdateReminder());

        const QStringList shown = messages();
        if (c.reminded) {
            ASSERT_EQ(shown, QStringList{kUpdateText});
            EXPECT_EQ(host.prompts(ui::PromptKind::Message).at(0).title, kUpdateTitle);
            EXPECT_EQ(updateCommands, 1);
            EXPECT_EQ(lastUpdate(), Today()); // a row is added to the empty table
        } else {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(updateCommands, 0);
            EXPECT_FALSE(lastUpdate().isValid());
        }
    }
}

TEST_F(ReminderTest, UpdateCheckSendsTheVersionQueryAndStampsTheReminderRow)
{
    EXPECT_EQ(VersionQuery(), QLatin1Char('?') + kVersionQuery);
    gSysDb.Execute(QStringLiteral("DELETE FROM Reminders"));
    // An old date shows that the stamp moves, and the True flag shows that the row is updated in
    // place rather than replaced by a new one.
    gSysDb.Execute(QStringLiteral("INSERT INTO Reminders (LastUpdate, DisableNetworkLogin) VALUES (#3/4/2015#, True)"));
    SaveInternetSetting("UpdateCheckAddress", url("/reply/Version%204.2Cd%20is%20out"));
    gMainWindow.checkForUpdates = nullptr; // the command may be missing: nothing then
    host.queueAnswer(ui::vbOK);

    EXPECT_TRUE(CheckUpdateReminder());

    const QJsonArray got = takeRequests();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.at(0).toObject().value(QStringLiteral("method")).toString(), QStringLiteral("GET"));
    // The server records the path still percent-encoded and keeps the query apart from it.
    EXPECT_EQ(got.at(0).toObject().value(QStringLiteral("path")).toString(), QStringLiteral("/reply/Version%204.2Cd%20is%20out"));
    EXPECT_EQ(got.at(0).toObject().value(QStringLiteral("query")).toString(), kVersionQuery);
    EXPECT_EQ(messages(), QStringList{kUpdateText});
    db::Recordset rs = gSysDb.OpenRecordset(QStringLiteral("Select * from Reminders"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Value(QStringLiteral("LastUpdate")).toDate(), Today());
    EXPECT_TRUE(rs.Value(QStringLiteral("DisableNetworkLogin")).toBool()); // the rest of the row is kept
    // A second row would mean the stamp was inserted beside the old one.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

TEST_F(ReminderTest, UpdateAddressFromTheServersFileOnlyWhenItsFirstLineIsHttp)
{
    const QString fallback = url("/reply/fallback%20is%20current.");
    SaveInternetSetting("UpdateCheckAddress", fallback);
    EXPECT_EQ(GetAutoUpdateURL(), fallback); // no file
    struct Case {
        const char* what;
        QByteArray firstLines;
        QString expected;
    };
    // Only the first line counts. It is trimmed, then has to start with lower-case http, which
    // lets https through as well. The last case has a good address on its second line and still
    // falls back to the setting.
    const Case cases[] = {
        {"http address with blanks", "  " + url("/reply/file%20is%20current.").toUtf8() + "  \r\nhttp://second/\r\n",
         url("/reply/file%20is%20current.")},
        {"https address", "https://qa.kestrun.example/Updates/Test.asp\n",
         QStringLiteral("https://qa.kestrun.example/Updates/Test.asp")},
        {"ftp address", "ftp://127.0.0.1/Updates/\n", fallback},
        {"capital HTTP", "HTTP://127.0.0.1/Updates/\n", fallback},
        {"empty first line", "\nhttp://127.0.0.1/second\n", fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(homeFile(QStringLiteral("AutoUpdateServers.txt")), c.firstLines);
        EXPECT_EQ(GetAutoUpdateURL(), c.expected);
    }
    EXPECT_TRUE(messages().isEmpty());

    // The request goes where the file says.
    writeFile(homeFile(QStringLiteral("AutoUpdateServers.txt")), url("/reply/from%20the%20file").toUtf8() + "\n");
    // Clears the record so the count below covers this check alone. The reply "from the file"
    // lacks "current.", so the reminder appears and needs the queued answer.
    takeRequests();
    host.queueAnswer(ui::vbOK);
    EXPECT_TRUE(CheckUpdateReminder());
    const QJsonArray got = takeRequests();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.at(0).toObject().value(QStringLiteral("path")).toString(), QStringLiteral("/reply/from%20the%20file"));
    EXPECT_EQ(updateCommands, 1);
}

TEST_F(ReminderTest, UnreadableServersFileIsReportedAndTheSettingUsed)
{
    SaveInternetSetting("UpdateCheckAddress", QStringLiteral("https://www.kestrun.example/Updates/X.asp"));
    // A folder under the file's name exists but cannot be read as a file, which forces the error
    // whatever rights the test runs with.
    ASSERT_TRUE(QDir().mkpath(homeFile(QStringLiteral("AutoUpdateServers.txt"))));
    host.queueAnswer(ui::vbOK);
    EXPECT_EQ(GetAutoUpdateURL(), QStringLiteral("https://www.kestrun.example/Updates/X.asp"));
    ASSERT_EQ(messages().size(), 1);
    // Only the start is compared; the error text that follows is left open.
    EXPECT_TRUE(messages().at(0).startsWith(QStringLiteral("load QA test url err:")));
}

TEST_F(ReminderTest, UsagePostSendsCountryStateOwnerAndVersion)
{
    // The setting ends in a slash, yet the path checked below must start with a single one.
    SaveInternetSetting("UsageServer", url(QString()) + QLatin1Char('/'));
    struct Case {
        const char* what;
        db::Variant citizen, state, organization, line1;
        QString license;
        QString body;
    };
    const db::Variant null = db::Variant::null();
    // The owner is Organization, or Line1 when that is Null, so "Header" is passed over in the
    // first case. It goes into the query as License, cleaned first and percent-encoded after: the
    // ë becomes %C3%AB, its two UTF-8 bytes. A Null country or state is sent as an empty value,
    // with its name kept.
    const Case cases[] = {
        {"school name cleaned", "USA", "CA", "St. Mary's Jr.-Sr. High, Inc.", "Header", QStringLiteral("StMarysJrSrHighInc"),
         QStringLiteral("Citizen=USA&State=CA")},
        {"state Null, header line as owner", "CAN", null, null, "Lincoln High", QStringLiteral("LincolnHigh"),
         QStringLiteral("Citizen=CAN&State=")},
        {"characters left in the name stay inside the value", null, "ON", "A#B=C;Zoë", null,
         QStringLiteral("A%23B%3DC%3BZo%C3%AB"), QStringLiteral("Citizen=&State=ON")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Bound parameters let the apostrophe in "St. Mary's" and the Nulls through without
        // quoting. The post must read the row at each call, as the values change under an open
        // database.
        gDb.Execute(QStringLiteral("UPDATE OPTIONS SET Citizen = ?, State = ?, Organization = ?, Line1 = ?"), 0,
                    db::Params{c.citizen, c.state, c.organization, c.line1});
        SendUsagePost();
        const QJsonArray got = takeRequests();
        ASSERT_EQ(got.size(), 1);
        const QJsonObject r = got.at(0).toObject();
        EXPECT_EQ(r.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
        EXPECT_EQ(r.value(QStringLiteral("path")).toString(), QStringLiteral("/KSNet/KSAnalytics.asp"));
        EXPECT_EQ(r.value(QStringLiteral("query")).toString(),
                  QStringLiteral("Product=KSRN&License=") + c.license + QStringLiteral("&Version=4.2Cc"));
        EXPECT_EQ(r.value(QStringLiteral("contentType")).toString(), QStringLiteral("application/x-www-form-urlencoded"));
        EXPECT_EQ(r.value(QStringLiteral("body")).toString(), c.body);
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ReminderTest, NothingIsSentWithoutAConnectionOrADatabase)
{
    // This reply would bring up the reminder if a request got out, so the empty message list at
    // the end counts for something.
    SaveInternetSetting("UpdateCheckAddress", url("/reply/newer"));
    SaveInternetSetting("UsageServer", url(QString()));
    SetInternetConnectedOverride(false);
    EXPECT_FALSE(IsInternetConnected());
    // Being offline is not a failure: the check still answers true.
    EXPECT_TRUE(CheckUpdateReminder());
    SendUsagePost();
    EXPECT_TRUE(takeRequests().isEmpty());

    SetInternetConnectedOverride(true);
    // The path is copied before closing so that the same team can be opened again below.
    const QString team = gDbPath;
    CloseCurrentDB();
    SendUsagePost();
    EXPECT_TRUE(takeRequests().isEmpty());
    // A usage page that cannot be reached troubles nobody.
    ASSERT_TRUE(open(team));
    // The request now goes out but gets no reply; the post has to give up without a message.
    SaveInternetSetting("UsageServer", silentUrl(QString()));
    SendUsagePost();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(updateCommands, 0);
}

TEST(UsageNameTest, CleanUsageNameKeepsAllButTheSeparators)
{
    EXPECT_EQ(CleanUsageName(QStringLiteral("St. Mary's Jr.-Sr. High")), QStringLiteral("StMarysJrSrHigh"));
    // Each character here is dropped, leaving nothing. Qt treats a null and an empty QString as
    // equal, so either result passes.
    EXPECT_EQ(CleanUsageName(QStringLiteral(". : \\/,'*!%+-&?")), QString());
    // Underscore, hash, parentheses and letters outside ASCII stay; only the space goes.
    EXPECT_EQ(CleanUsageName(QStringLiteral("Über_#1 (Ost)")), QStringLiteral("Über_#1(Ost)"));
    EXPECT_EQ(CleanUsageName(QString()), QString());
}

// These tests need the settings file and its key but no database, hence the lighter base class.
class UpdateServerSettingsTest : public ks::test::ProgramFolderTest {};

TEST_F(UpdateServerSettingsTest, PasswordIsKeptOnlyInItsProtectedForm)
{
    EXPECT_FALSE(UpdateServerHost().isEmpty());
    EXPECT_FALSE(UpdateServerUser().isEmpty());
    EXPECT_EQ(UpdateServerPassword(), QString()); // nothing built in

    SaveUpdateServerPassword(QStringLiteral("Tr4ck & Field!"));
    EXPECT_EQ(UpdateServerPassword(), QStringLiteral("Tr4ck & Field!"));
    const QByteArray ini = readFile(sys::SettingsFilePath());
    EXPECT_TRUE(ini.contains("UpdateServerPassword"));
    EXPECT_FALSE(ini.contains("Tr4ck"));

    // A password written in by hand is used and then kept protected.
    sys::SaveSetting(QString::fromLatin1(kSettingsAppName), QStringLiteral("Internet"), QStringLiteral("UpdateServerPassword"),
                     QStringLiteral("typed-in"));
    // The read itself replaces the plain text with the protected form, so the file is looked at
    // only after it. The second read then takes the protected path and must give the same
    // password.
    EXPECT_EQ(UpdateServerPassword(), QStringLiteral("typed-in"));
    EXPECT_FALSE(readFile(sys::SettingsFilePath()).contains("typed-in"));
    EXPECT_EQ(UpdateServerPassword(), QStringLiteral("typed-in"));

    // Same text, other form each time; an altered value or another installation's key gives nothing.
    const QString a = ScrambleSetting(QStringLiteral("secret"));
    const QString b = ScrambleSetting(QStringLiteral("secret"));
    // A fresh nonce goes into each result, so two stored values cannot be compared to see whether
    // their texts are equal.
    EXPECT_NE(a, b);
    EXPECT_EQ(DescrambleSetting(a), QStringLiteral("secret"));
    QString altered = a;
    // Swapping A and B guarantees a different character. For "secret" the data is 16 + 16 + 6 = 38
    // bytes, so the base64 ends in one "=" and the character before that carries spare bits; the
    // third from the end is all data, and changing it always changes the bytes.
    altered[altered.size() - 3] = altered[altered.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_EQ(DescrambleSetting(altered), QString());
    // Text without the stored form gives nothing here, whereas UpdateServerPassword() accepts such
    // text as typed in by hand.
    EXPECT_EQ(DescrambleSetting(QStringLiteral("secret")), QString());
    // The key file exists by now because the calls above needed it. Once it is gone, what was
    // sealed with it cannot be read back.
    ASSERT_TRUE(QFile::remove(homeFile(QStringLiteral("Settings.key"))));
    EXPECT_EQ(DescrambleSetting(a), QString());
}

// A password saved by an earlier run is read back from its stored form: "p1:" and the base64 of a
// 16-byte nonce, the first 16 bytes of HMAC-SHA256(key, nonce + sealed) and the sealed text (the
// text XORed with SHA-256(key + nonce + block number, 4 bytes big-endian), block after block).
// The values were sealed by hand with the key 1..32 and the nonce 0x40..0x4F; the 40-character
// one takes a second block.
TEST_F(UpdateServerSettingsTest, APasswordStoredEarlierIsReadFromItsStoredForm)
{
    QByteArray key;
    for (int i = 1; i <= 32; ++i)
        key += char(i);
    // The key is 32 raw bytes, not text, and has to lie beside the settings file before the first
    // password is read.
    writeFile(QFileInfo(sys::SettingsFilePath()).dir().filePath(QStringLiteral("Settings.key")), key);
    const struct {
        const char* stored;
        const char* clear;
    } cases[] = {
        {"p1:QEFCQ0RFRkdISUpLTE1OTzE0g3dGSkXpPfzi5IcK/wF0wYgpAk67qrHloC04tA==", "Tr4ck & Field!"},
        {"p1:QEFCQ0RFRkdISUpLTE1OT3fwqZpHaCtc8koJeZ/nj7NBk8wrGh3q5YXo5S46tdyqlWZSoZgjBZDFwnJIZLci3kZPOsH3T943",
         "a password of forty characters, exactly."},
    };
    // The first password, 14 characters, ends inside the first 32-byte block; the second uses 8
    // bytes of block two, so a wrong block number or byte order would spoil only its tail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clear);
        sys::SaveSetting(QString::fromLatin1(kSettingsAppName), QStringLiteral("Internet"),
                         QStringLiteral("UpdateServerPassword"), QString::fromLatin1(c.stored));
        EXPECT_EQ(UpdateServerPassword(), QString::fromLatin1(c.clear));
        // Sealing again takes a new nonce, so this checks the round trip and not the stored text.
        EXPECT_EQ(DescrambleSetting(ScrambleSetting(QString::fromLatin1(c.clear))), QString::fromLatin1(c.clear));
    }
}

// --- the automatic backup -----------------------------------------------------------------------

class BackupReminderTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        ASSERT_TRUE(open(makeTeam()));
        GetOptions(); // the options row, as the start of work makes it
        team = gDbPath;
        // Collects the progress texts in order and ignores the number. It holds this fixture's
        // address, so TearDown clears it.
        gShell.showProgress = [this](const QString& text, int) { progress << text; };
    }
    void TearDown() override
    {
        gShell.showProgress = nullptr;
        ConnectionTest::TearDown();
    }
    void setOptions(const db::Variant& lastBackup, const db::Variant& folder)
    {
        gDb.Execute(QStringLiteral("UPDATE OPTIONS SET LastBackup = ?, BackupDir = ?"), 0, db::Params{lastBackup, folder});
    }
    db::Variant lastBackup()
    {
        // Reads the first row without testing for the end, relying on the row GetOptions() made in
        // SetUp.
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("Select LastBackup from Options"));
        const db::Variant v = rs.Value(0);
        rs.Close();
        return v;
    }

    QString team;
    QStringList progress;
};

TEST_F(BackupReminderTest, ArchiveRunsOnlyWhenDueAndTheDateMovesOnlyWhenItWasMade)
{
    const QDate today = Today();
    // None means no archive is tried, Failed that one is tried and cannot be written.
    enum Archive { None, Made, Failed };
    struct Case {
        const char* what;
        int interval;
        bool demo;
        db::Variant last;
        Archive archive;
        bool answer;
        db::Variant lastAfter;
        QStringList messages;
    };
    const QString complete = QStringLiteral("Automatic Backup Complete");
    const QString zipError = QStringLiteral("There was an error creating silent backup file.  Error: ");
    const QString failed = QStringLiteral("Automatic Backup Failed.  It will be tried again at the next start.");
    const db::Variant longAgo(today.addDays(-30));
    // An archive is due once LastBackup plus the interval reaches today: 6 days ago plus 7 is
    // tomorrow, 7 days ago plus 7 is today. A Null date starts the count by storing today, makes
    // no archive and is the one case answered false. After a failure the old date stays, so the
    // backup remains due.
    const Case cases[] = {
        {"interval 0", 0, false, longAgo, None, true, longAgo, {}},
        {"demo database", 7, true, longAgo, None, true, longAgo, {}},
        {"new database", 7, false, db::Variant::null(), None, false, db::Variant(today), {}},
        {"one day early", 7, false, db::Variant(today.addDays(-6)), None, true, db::Variant(today.addDays(-6)), {}},
        {"exactly due", 7, false, db::Variant(today.addDays(-7)), Made, true, db::Variant(today), {complete}},
        {"archive failed", 7, false, longAgo, Failed, true, longAgo, {zipError, failed}},
    };
    const QString folder = homeFile(QStringLiteral("backups"));
    const QString target = folder + QStringLiteral("/KSRN4-2Archive-Team-01.zip");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        for (int i = 0; i < c.messages.size(); ++i)
            host.queueAnswer(ui::vbOK);
        progress.clear();
        // Removes the last pass's archive, or the folder standing in its place, so that only this
        // pass can account for what is found at target.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        if (c.archive == Failed) {
            ASSERT_TRUE(QDir().mkpath(target)); // a folder where the archive would go
        }
        setOptions(c.last, folder);
        // The interval and the demo flag are set in memory only, while the date and the folder go
        // through the OPTIONS row.
        gOptBackupCheck = quint8(c.interval);
        gDemoOpen = c.demo;

        EXPECT_EQ(CheckBackupReminder(), c.answer);

        QStringList shown = messages();
        // The reason after "Error: " varies, so the text is cut back to its fixed part. The test
        // for empty comes first because first() needs an element.
        if (c.archive == Failed && !shown.isEmpty())
            shown.first() = shown.first().left(zipError.size());
        EXPECT_EQ(shown, c.messages);
        const bool ran = c.archive != None;
        // The closing empty text clears the progress line, and it must come after a failed archive
        // too.
        const QStringList shownProgress =
            ran ? QStringList{QStringLiteral("Performing Automatic Backup.  Please wait..."), QString()} : QStringList();
        EXPECT_EQ(progress, shownProgress);
        // isFile() is false for a folder, so the obstacle made for the failed case does not pass
        // for an archive.
        EXPECT_EQ(QFileInfo(target).isFile(), c.archive == Made);
        if (c.archive == Made) {
            const zipfile::ZipContents zip = zipfile::ReadZip(target);
            ASSERT_TRUE(zip.ok());
            EXPECT_EQ(zip.entries.first().name, QStringLiteral("Team.mdb"));
        }
        // The busy state must be back at zero on every path, the failed one included.
        EXPECT_EQ(host.busyDepth(), 0);
        ASSERT_TRUE(gDbOpen); // open again after the archive
        EXPECT_EQ(gDbPath, team);
        // Both sides are compared as dates, so a time of day in the field would not matter.
        EXPECT_EQ(lastBackup().toDate(), c.lastAfter.toDate());
        gDemoOpen = false;
    }
}

TEST_F(BackupReminderTest, EmptyFolderPutsTheArchiveBesideTheDatabase)
{
    // Eight days against an interval of 7 is overdue, and the Null folder sends the archive to the
    // team's own folder.
    setOptions(db::Variant(Today().addDays(-8)), db::Variant::null());
    gOptBackupCheck = 7;
    host.queueAnswer(ui::vbOK); // "Automatic Backup Complete"
    EXPECT_TRUE(CheckBackupReminder());
    EXPECT_TRUE(QFileInfo::exists(homeFile(QStringLiteral("KSRN4-2Archive-Team-01.zip"))));
    EXPECT_EQ(lastBackup().toDate(), Today());
    // the options were loaded again after reopening
    EXPECT_EQ(gOptBackupCheck, 7);
}

} // namespace
