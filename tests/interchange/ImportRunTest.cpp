// The import of whole files: what is stored, what a second import changes, what is left out and
// logged, and that a stopped or failed store pass leaves the database as it was.
#include "fixtures/ResultsFixture.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportRun.h"
#include "interchange/ImportTables.h"
#include "ImportFileSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ks::test {
namespace {

class ImportRunTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        gImportOptions = {};
        gCurrentTeam = 0;
        ASSERT_TRUE(OpenTables());
        settings.addNew = true;
        settings.choices.addNew = true;
        settings.choices.importRelays = true;
    }
    void TearDown() override
    {
        CloseTables();
        ResultsTest::TearDown();
    }
    bool import(const ImportFileBuilder& b)
    {
        feedback = RunFeedback();
        const InterchangeFile file = b.file();
        return CV3Import(feedback, settings, QStringLiteral("TEST.TCL"), file);
    }
    qint32 count(const char* table) { return number(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)); }
    QString log()
    {
        QFile f(ImportLog::Path());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // A meet, a team with a head coach, two athletes, an individual result with a final and a
    // preliminary, a field result and a relay with its runners.
    ImportFileBuilder meetFile()
    {
        ImportFileBuilder b;
        b.meet("County Open")
            .team("ABC", "Abbey Club", "Smith, Jane")
            .athlete("M", "Baker", "Tom", "", "101")
            .event("A", "100")
            .result("F", "12.34", "", "A", "P", "12.50")
            .athlete("M", "Carter", "Sam", "", "102")
            .event("A", "100")
            .result("F", "12.34")
            .event("L", "0")
            .result("F", "6.55")
            .relay("ABC", "A")
            .relayResult("F", "45.10")
            .runners({{"101", "Baker", "F", "1"}, {"102", "Carte", "F", "2"}});
        return b;
    }

    ImportRunSettings settings;
    RunFeedback feedback;
};

TEST_F(ImportRunTest, AResultsFileStoresItsMeetTeamAthletesResultsAndRelayAndRanks)
{
    ASSERT_TRUE(import(meetFile()));
    EXPECT_EQ(count("MEET"), 1);
    EXPECT_EQ(count("TEAM"), 1);
    EXPECT_EQ(count("ATHLETE"), 2);
    EXPECT_EQ(count("COACHES"), 1);
    EXPECT_EQ(count("RESULT"), 5); // four individual, one relay
    EXPECT_EQ(count("RELAY"), 1);
    EXPECT_EQ(feedback.counts[0], 1);
    EXPECT_EQ(feedback.counts[1], 1);
    EXPECT_EQ(feedback.counts[2], 3); // result lines stored
    EXPECT_EQ(feedback.counts[3], 1);
    EXPECT_EQ(feedback.status, QStringLiteral(" Import Successful "));
    EXPECT_TRUE(feedback.kept.isEmpty());
    EXPECT_EQ(feedback.rankCaptions, (QStringList{QStringLiteral("Updating Rank"), QStringLiteral("Updating Relay Rank")}));

    // The two equal finals rank 1 and 1 in their own athletes' lists; the relay has both runners.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE I_R='I' AND F_P='F' AND SCORE=1234 AND RANK=1")), 2);
    const qint32 baker = number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last='Baker'"));
    const qint32 carter = number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last='Carter'"));
    EXPECT_EQ(number(QStringLiteral("SELECT [ATH(1)] FROM RELAY")), baker);
    EXPECT_EQ(number(QStringLiteral("SELECT [ATH(2)] FROM RELAY")), carter);
    EXPECT_EQ(number(QStringLiteral("SELECT Head FROM COACHES WHERE cLastName='Smith' AND cFirstName='Jane'")), -1);
    EXPECT_EQ(number(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE DISTANCE=0")), -6550);
}

TEST_F(ImportRunTest, TheSameFileAgainAddsNothingAndKeepsOrOverwritesByTheOverlayOption)
{
    ASSERT_TRUE(import(meetFile()));
    const QList<qint32> keys = [&] {
        QList<qint32> k;
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Result FROM RESULT ORDER BY Result"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            k << qint32(rs.Value(0).nzLong());
        return k;
    }();
    ASSERT_TRUE(import(meetFile()));
    for (const char* table : {"MEET", "TEAM", "ATHLETE", "COACHES", "RELAY"})
        EXPECT_EQ(count(table), 1 + (QByteArray(table) == "ATHLETE")) << table;
    EXPECT_EQ(count("RESULT"), keys.size());
    // Every individual result line is reported kept; the relay is kept without a row.
    EXPECT_EQ(feedback.reasons(), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));

    settings.choices.overlayResults = true;
    exec(QStringLiteral("UPDATE RESULT SET SCORE = 999, NT = 3"));
    ASSERT_TRUE(import(meetFile()));
    EXPECT_TRUE(feedback.kept.isEmpty());
    EXPECT_EQ(count("RESULT"), keys.size());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE SCORE = 999 OR NT <> 0")), 0);
    EXPECT_EQ(count("RELAY"), 1);
}

TEST_F(ImportRunTest, ADamagedMarkLeavesOutItsResultOnlyAndIsLogged)
{
    ImportFileBuilder b = meetFile();
    b.athlete("M", "Dunn", "Al").event("A", "200").result("F", "2x.5");
    host.queueAnswer(ui::vbYes);
    ASSERT_TRUE(import(b));
    EXPECT_EQ(count("RESULT"), 5);
    EXPECT_EQ(count("ATHLETE"), 3);
    ASSERT_EQ(host.prompts().size(), 1);
    EXPECT_TRUE(host.last().text.startsWith(QStringLiteral("1 lines of this file cannot be read")));
    const QString written = log();
    EXPECT_TRUE(written.contains(QStringLiteral("%1: ").arg(b.size() - 1))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("2x.5")));
}

TEST_F(ImportRunTest, StoppingAtTheQuestionAboutDamagedLinesStoresNothing)
{
    ImportFileBuilder b = meetFile();
    b.event("A", "200").result("F", "bad");
    host.queueAnswer(ui::vbNo);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(import(b));
    for (const char* table : {"MEET", "TEAM", "ATHLETE", "RESULT", "RELAY", "COACHES"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(feedback.status, QStringLiteral(" Import Incomplete "));
    EXPECT_TRUE(host.last().text.contains(QStringLiteral("Nothing of this file was imported.")));
}

TEST_F(ImportRunTest, CancelOrAnEngineFailureInTheStorePassLeavesEveryTableAsItWas)
{
    const qint32 team = addTeam(QStringLiteral("OLD"));
    // Cancel: the dialog clears the running flag once the walk has begun.
    {
        RunFeedback cancel;
        cancel.onProgress = [](int percent) {
            if (percent > 30)
                gImportRunning = false;
        };
        const InterchangeFile file = meetFile().file();
        host.queueAnswer(ui::vbOK);
        EXPECT_FALSE(CV3Import(cancel, settings, QStringLiteral("TEST.TCL"), file));
        EXPECT_EQ(cancel.status, QStringLiteral(" Import Incomplete "));
        EXPECT_TRUE(host.last().text.startsWith(QStringLiteral("Import aborted by user.")));
    }
    // An engine failure: relay rows cannot be written, their letter's column being gone.
    CloseTables();
    gDb.ExecuteNative(QStringLiteral("ALTER TABLE RELAY RENAME COLUMN LETTER TO LETTER_GONE"));
    ASSERT_TRUE(OpenTables());
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(import(meetFile()));
    EXPECT_TRUE(host.last().text.contains(QStringLiteral("Nothing of this file was imported.")));
    for (const char* table : {"MEET", "ATHLETE", "RESULT", "RELAY", "COACHES"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(count("TEAM"), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT Team FROM TEAM")), team);
}

TEST_F(ImportRunTest, LinesWithoutTheirGroupOrTheirMeetAreLeftOutAndLogged)
{
    ImportFileBuilder b;
    b.team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom")
        .event("A", "100")
        .result("F", "12.00") // before any meet line
        .meet("County Open")
        .result("F", "11.00") // a result line alone
        .athlete("M", "Baker", "Tom")
        .event("A", "100")
        .result("F", "12.34");
    host.queueAnswer(ui::vbYes);
    ASSERT_TRUE(import(b));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT SCORE FROM RESULT")), 1234);
    const QString written = log();
    EXPECT_TRUE(written.contains(QStringLiteral("3: Left out: no meet of the file to store it in.")));
    EXPECT_TRUE(written.contains(QStringLiteral("6: The line is not in a group of its kind.")));
}

TEST_F(ImportRunTest, MeetsAreDecidedOnceBeforeAnythingIsStored)
{
    const qint32 stored = addMeet(QDate(2026, 4, 18), QString(), QStringLiteral("O"), QStringLiteral("Spring Relays"));
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom")
        .event("A", "100")
        .result("F", "12.34")
        .meet("county open ")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom")
        .event("A", "200")
        .result("F", "25.00")
        .meet("", "05/01-26")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom")
        .event("A", "400")
        .result("F", "55.00");
    host.queueAnswer(ui::vbNo); // County Open is not Spring Relays
    host.queueAnswer(ui::vbOK); // the nameless meet's name
    ASSERT_TRUE(import(b));
    EXPECT_EQ(count("MEET"), 3);
    EXPECT_EQ(host.prompts().size(), 2);
    EXPECT_EQ(host.prompts().front().title, QStringLiteral("Same Meet"));
    const qint32 county = number(QStringLiteral("SELECT Meet FROM MEET WHERE MName = 'County Open'"));
    EXPECT_NE(county, stored);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE Meet = ?"), {db::Variant(county)}), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MEET WHERE MName LIKE 'MEET*' AND Start = #05/01/2026#")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE Meet = ?"), {db::Variant(stored)}), 0);
}

TEST_F(ImportRunTest, TeamsAreDecidedOnceBeforeAnythingIsStored)
{
    addTeam(QStringLiteral("ABC")); // named ABC, not the file's Abbey Club
    ImportFileBuilder b;
    for (const char* start : {"04/18-26", "05/02-26"})
        b.meet("Open", start)
            .team("ABC", "Abbey Club")
            .athlete("M", "Baker", "Tom")
            .event("A", "100")
            .result("F", "12.34");
    host.queueAnswer(ui::vbYes);
    ASSERT_TRUE(import(b));
    ASSERT_EQ(host.prompts().size(), 1);
    EXPECT_EQ(host.last().title, QStringLiteral("Same Team"));
    EXPECT_EQ(count("TEAM"), 2);
    const qint32 added = number(QStringLiteral("SELECT Team FROM TEAM WHERE TCode = 'ABC$'"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE Team = ?"), {db::Variant(added)}), 2);
    EXPECT_EQ(count("ATHLETE"), 1);
}

TEST_F(ImportRunTest, ATeamLineEndsTheAthleteBeforeIt)
{
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom")
        .team("XYZ", "Xenia Club")
        .event("A", "100")
        .result("F", "12.34");
    ASSERT_TRUE(import(b));
    EXPECT_EQ(count("RESULT"), 0);
    EXPECT_EQ(feedback.reasons(), QStringList{QStringLiteral("4")});
}

TEST_F(ImportRunTest, TheOneTeamFilterSkipsTheOtherTeamsAthletesAndReportsTheirResults)
{
    settings.choices.oneTeam = QStringLiteral("XYZ");
    ImportFileBuilder b = meetFile();
    b.team("XYZ", "Xenia Club").athlete("F", "Eve", "Ann").event("A", "100", "", "", "F").result("F", "13.00");
    ASSERT_TRUE(import(b));
    EXPECT_EQ(count("TEAM"), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT TCode FROM TEAM")).nzString(), QStringLiteral("XYZ"));
    EXPECT_EQ(count("ATHLETE"), 1);
    EXPECT_EQ(count("RESULT"), 1);
    EXPECT_EQ(count("RELAY"), 0);
    EXPECT_EQ(count("COACHES"), 0);
    EXPECT_EQ(feedback.reasons(), (QStringList{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4")}));
}

TEST_F(ImportRunTest, RelaysNotImportedAreReportedOncePerRelay)
{
    settings.choices.importRelays = false;
    ImportFileBuilder b = meetFile();
    b.relay("ABC", "B").relayResult("F", "46.00").relayResult("P", "47.00");
    ASSERT_TRUE(import(b));
    EXPECT_EQ(count("RELAY"), 0);
    EXPECT_EQ(feedback.reasons(), (QStringList{QStringLiteral("P"), QStringLiteral("P")}));
    EXPECT_TRUE(feedback.kept.back().relay);
    EXPECT_EQ(feedback.rankCaptions, QStringList{QStringLiteral("Updating Rank")});
}

TEST_F(ImportRunTest, ARosterRunCountsItsAthletesAndKeepsNoStaleResultsFilter)
{
    gImportOptions.OneTeam = true;
    gImportOptions.OneTeamCode = QStringLiteral("ZZZ");
    settings.kind = ImportRunKind::Roster;
    ImportFileBuilder b("03");
    b.team("ABC", "Abbey Club").athlete("M", "Baker", "Tom").athlete("F", "Eve", "Ann");
    gImpRosterFile = true;
    for (int run = 0; run < 2; ++run) {
        host.queueAnswer(ui::vbOK);
        ASSERT_TRUE(import(b));
        EXPECT_EQ(count("ATHLETE"), 2);
        EXPECT_EQ(host.last().text, QStringLiteral("2 athletes imported."));
    }
    gImpRosterFile = false;
}

TEST_F(ImportRunTest, APreliminaryAndAFinalOnOneRelayLineAreTwoRelayRowsWithTheirOwnRunners)
{
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom", "", "101")
        .athlete("M", "Carter", "Sam", "", "102")
        .athlete("M", "Lee", "Jo", "", "103")
        .relay("ABC", "A")
        .relayResult("P", "46.00", "F", "45.00")
        .runners({{"101", "Baker", "P", "1"}, {"102", "Carte", "F", "1"}, {"103", "Lee", "F", "2"}, {"104", "Nobod", "F", "9"}})
        .event("A", "100")
        .result("F", "12.00")
        .runners({{"103", "Lee", "F", "3"}}); // not after a relay: it changes no relay
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(import(b));
        EXPECT_EQ(count("RELAY"), 2);
        EXPECT_EQ(count("RESULT"), 3);
    }
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RELAY WHERE [ATH(3)] <> 0")), 0);
    const auto legs = [&](const char* fp) {
        return QList<qint32>{
            number(QStringLiteral("SELECT R.[ATH(1)] FROM RELAY R, RESULT S WHERE S.Athlete = R.Relay AND S.F_P = ?"), {db::Variant(fp)}),
            number(QStringLiteral("SELECT R.[ATH(2)] FROM RELAY R, RESULT S WHERE S.Athlete = R.Relay AND S.F_P = ?"), {db::Variant(fp)})};
    };
    const auto athlete = [&](const char* last) {
        return number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last = ?"), {db::Variant(last)});
    };
    EXPECT_EQ(legs("P"), (QList<qint32>{athlete("Baker"), 0}));
    EXPECT_EQ(legs("F"), (QList<qint32>{athlete("Carter"), athlete("Lee")}));
}

TEST_F(ImportRunTest, CombinedEventComponentsAreLinkedToTheirTotal)
{
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom")
        .event("1", "0")
        .result("F", "7500")
        .add(MakeLine("E3", {{3, 3, "F"}, {4, 11, "11.20", true}, {12, 12, "M"}, {14, 14, "A"}, {54, 59, "100", true},
                             {60, 60, "A"}, {63, 67, "850", true}, {68, 69, "1", true}}))
        .add(MakeLine("E3", {{3, 3, "F"}, {4, 11, "6.90", true}, {12, 12, "M"}, {54, 59, "0", true}, {60, 60, "L"},
                             {68, 69, "2", true}}))
        .add(MakeLine("E3", {{3, 3, "F"}, {4, 11, "6.90", true}, {12, 12, "M"}, {54, 59, "0", true}, {60, 60, "L"},
                             {68, 69, "11", true}}));
    host.queueAnswer(ui::vbYes); // the eleventh component is left out
    ASSERT_TRUE(import(b));
    const qint32 total = number(QStringLiteral("SELECT Result FROM RESULT WHERE Event = 23"));
    ASSERT_NE(total, 0);
    EXPECT_EQ(number(QStringLiteral("SELECT MultiResultID FROM RESULT WHERE Result = ?"), {db::Variant(total)}), total);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE MultiResultID = ? AND Result <> ?"),
                     {db::Variant(total), db::Variant(total)}),
              2);
    EXPECT_EQ(value(QStringLiteral("SELECT MTEVX FROM MTEVENT WHERE Event = 10")).nzString(), QStringLiteral("2"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE MultiEventID = "
                                    "(SELECT MtEvent FROM MTEVENT WHERE Event = 23)")),
              2);
    EXPECT_TRUE(log().contains(QStringLiteral("ComponentNo")));
}

TEST_F(ImportRunTest, HandTimesStatusesAndOverlayOfAStatus)
{
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom")
        .event("A", "100")
        .result("F", "12.34", "", "H")
        .event("A", "200")
        .result("F", "0", "Q")
        .event("7", "0")
        .result("F", "0", "D");
    ASSERT_TRUE(import(b));
    EXPECT_EQ(number(QStringLiteral("SELECT SCORE FROM RESULT WHERE Distance = 100")), 1240);
    EXPECT_EQ(number(QStringLiteral("SELECT SORT_ID FROM RESULT WHERE Distance = 100")), 1264);
    EXPECT_EQ(number(QStringLiteral("SELECT NT FROM RESULT WHERE Distance = 200")), 1);
    // An event without a no-mark word keeps its status too.
    EXPECT_EQ(number(QStringLiteral("SELECT NT FROM RESULT WHERE Event = 29")), 5);
    EXPECT_EQ(number(QStringLiteral("SELECT RANK FROM RESULT WHERE Distance = 200")), 9999);
}

} // namespace
} // namespace ks::test
