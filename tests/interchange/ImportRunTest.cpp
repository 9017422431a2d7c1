// The import of whole files: what is stored, what a second import changes, what is left out and
// logged, and that a stopped or failed store pass leaves the database as it was.
#include "base/Clock.h"
#include "core/LookupArrays.h"
#include "data/RankPasses.h"
#include "data/RanksPending.h"
#include "fixtures/ResultsFixture.h"
#include "interchange/AthleteMatching.h"
#include "interchange/ImportGroups.h"
#include "interchange/ImportLog.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportRun.h"
#include "interchange/ImportTables.h"
#include "interchange/MeetMatching.h"
#include "platform/sys/ProgramFolder.h"
#include "ImportFileSupport.h"
#include "QueryRows.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <optional>

namespace ks::test {
namespace {

class ImportRunTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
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
    // A meet, County Open, with team ABC and Baker's 100 m.
    static ImportFileBuilder bakersMeet()
    {
        ImportFileBuilder b;
        b.meet("County Open").team("ABC", "Abbey Club").athlete("M", "Baker", "Tom").event("A", "100").result("F", "12.34");
        return b;
    }
    // Baker's 200 m at Harbor Dual, two weeks after County Open: the team line names HEAD and
    // ASSISTANT, and a region line follows it when REGION is given.
    static ImportFileBuilder bakersLaterMeet(const char* head = "", const char* assistant = "", const char* region = nullptr)
    {
        ImportFileBuilder b;
        b.meet("Harbor Dual", "05/02-26").team("ABC", "Abbey Club", head, assistant);
        if (region)
            b.add(MakeLine("C4", {{93, 94, region}}));
        b.athlete("M", "Baker", "Tom").event("A", "200").result("F", "25.10");
        return b;
    }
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

    // The rows of ATHLETE, RELAY and RESULT after two files, CACHED: with athlete answers kept.
    QStringList storedRowsOfTwoFiles(bool cached);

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
    EXPECT_FALSE(log().contains(QStringLiteral("lines of the file were not stored"))) << log().toStdString();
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

// The first result a new database stores, key 1, is ranked as every other.
TEST_F(ImportRunTest, TheFirstResultOfANewDatabaseIsRanked)
{
    ASSERT_TRUE(import(bakersMeet()));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT Result, Score, Rank FROM RESULT")), QStringList{QStringLiteral("1|1234|1")});
}

// The team's coaches: its head and assistant coach of the team line, and every coach its C4 and
// C5 lines name, each stored once under the team, only the head coach as head; a second import
// adds none again.
TEST_F(ImportRunTest, TheTeamsCoachesOfItsTeamAndCoachLinesAreStoredUnderIt)
{
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club", "Smith, Jane", "Tom Ray")
        .add(MakeLine("C4", {{3, 32, "Ann Lee"}}))
        .add(MakeLine("C5", {{3, 32, "Bo Kim"}, {33, 62, "Cy Fox"}}))
        // Names in 3-62 only, the second to its last column: the tails after them and the contact
        // line name no coach.
        .add(MakeLine("C6", {{3, 32, "Di Orr"},
                             {33, 62, "Gwendolyn Poe-Whitcomb-Abernat"},
                             {63, 67, "Flat2"},
                             {68, 72, "Rear"},
                             {73, 82, "Heights"}}))
        .add(MakeLine("C7", {{3, 32, "Pat Reed"}}))
        .athlete("M", "Baker", "Tom")
        .event("A", "100")
        .result("F", "12.34");
    const QStringList want{"Cy Fox|Fox|Cy|False|ABC",
                           "Bo Kim|Kim|Bo|False|ABC",
                           "Ann Lee|Lee|Ann|False|ABC",
                           "Di Orr|Orr|Di|False|ABC",
                           "Gwendolyn Poe-Whitcomb-Abernat|Poe-Whitcomb-Abernat|Gwendolyn|False|ABC",
                           "Tom Ray|Ray|Tom|False|ABC",
                           "Smith, Jane|Smith|Jane|True|ABC"};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(import(b));
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT cName, cLastName, cFirstName, Head, TCode FROM COACHES INNER JOIN TEAM ON "
                                           "COACHES.Team = TEAM.Team ORDER BY cLastName")),
                  want);
    }
}

// A team's region is stored with or without a contact, and a new region becomes a region code. A
// later file whose team comes without a region or a contact leaves the team's own as they were.
TEST_F(ImportRunTest, ATeamsRegionIsStoredWithoutAContact)
{
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .add(MakeLine("C4", {{93, 94, "NE"}, {95, 114, "North East"}}))
        .athlete("M", "Baker", "Tom")
        .event("A", "100")
        .result("F", "12.34");
    ASSERT_TRUE(import(b));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT TCode, Region FROM TEAM")), QStringList{QStringLiteral("ABC|NE")});
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT Abbr, [Desc] FROM CODE WHERE Type = 5 AND Abbr = 'NE'")),
              QStringList{QStringLiteral("NE|North East")});
    exec(QStringLiteral("UPDATE TEAM SET Contact='Pat Reed'"));
    ASSERT_TRUE(import(bakersLaterMeet()));
    EXPECT_EQ(count("MEET"), 2);
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT TCode, Region, Contact FROM TEAM")),
              QStringList{QStringLiteral("ABC|NE|Pat Reed")});
}

// Without "Add New Teams/Athletes" a team already stored takes neither the file's region nor its
// coaches; its results are still stored.
TEST_F(ImportRunTest, WithoutAddNewATeamKeepsItsRegionAndCoaches)
{
    ASSERT_TRUE(import(bakersMeet()));
    exec(QStringLiteral("UPDATE TEAM SET Region='NE', Contact='Pat Reed'"));
    const qint32 coaches = count("COACHES");
    settings.addNew = settings.choices.addNew = false;
    ASSERT_TRUE(import(bakersLaterMeet("Ray, Pat", "Orr, Di", "SW")));
    EXPECT_EQ(count("RESULT"), 2);
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT TCode, Region, Contact FROM TEAM")),
              QStringList{QStringLiteral("ABC|NE|Pat Reed")});
    EXPECT_EQ(count("COACHES"), coaches);
}

// A team without athletes whose lines end the file (its team line, then its address and phone
// lines, or the address line alone) is stored with them.
TEST_F(ImportRunTest, ATeamWithoutAthletesAtTheEndOfTheFileIsStoredWithItsAddress)
{
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "address and phone" : "address");
        exec(QStringLiteral("DELETE FROM RESULT"));
        exec(QStringLiteral("DELETE FROM ATHLETE"));
        exec(QStringLiteral("DELETE FROM TEAM"));
        ImportFileBuilder b = bakersMeet();
        b.team("XYZ", "Xenia Club").add(MakeLine("C2", {{3, 27, "Pat Ray"}, {28, 52, "1 Main St"}, {53, 72, "Xenia"}}));
        if (phone)
            b.add(MakeLine("C3", {{3, 14, "555-0101"}}));
        ASSERT_TRUE(import(b));
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT TCode, Nz(TAddr, ''), Nz(TCity, ''), Nz(Day, '') FROM TEAM ORDER BY TCode")),
                  (QStringList{"ABC|||", phone ? "XYZ|1 Main St|Xenia|555-0101" : "XYZ|1 Main St|Xenia|"}));
    }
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
    EXPECT_TRUE(written.contains(QStringLiteral("1 lines of the file were not stored, or not whole."))) << written.toStdString();
}

// The check pass leaves out the same lines whether or not its caller keeps the meet and team
// records it read; kept, they are the file's meet and team.
TEST_F(ImportRunTest, TheCheckLeavesOutTheSameLinesWithOrWithoutItsGroupRecords)
{
    ImportFileBuilder b = meetFile();
    b.athlete("M", "Dunn", "Al").event("A", "200").result("F", "2x.5");
    const InterchangeFile file = b.file();
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        ImportLog log;
        ASSERT_TRUE(log.open());
        GroupRecords groups;
        const LeftOutLines out = CheckImportLines(file, ParseOptions(), log, keep ? &groups : nullptr);
        log.close();
        EXPECT_EQ(out.size(), 1);
        EXPECT_TRUE(out.contains(b.size() - 1));
        EXPECT_EQ(groups.meets.size(), keep ? 1u : 0u);
        EXPECT_EQ(groups.teams.size(), keep ? 1u : 0u);
        if (keep) {
            EXPECT_EQ(groups.meets.at(1).MeetName.trimmed(), QStringLiteral("County Open"));
            EXPECT_EQ(groups.teams.at(2).TName, QStringLiteral("Abbey Club"));
        }
        EXPECT_TRUE(this->log().contains(QStringLiteral("2x.5")));
    }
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
    // Cancel: the feedback says to stop once the walk has begun.
    {
        RunFeedback cancel;
        cancel.onProgress = [&cancel](int percent) {
            if (percent > 30)
                cancel.cancel = true;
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
    ImportFileBuilder b = bakersMeet();
    b.meet("county open ")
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

// A meet the run creates is known to be empty, but the file itself may write a row twice: the
// same result line again, or again under a later line of the same meet. Into a new meet and into
// a stored one alike, that stays one row, kept or overwritten as the overlay option says.
TEST_F(ImportRunTest, ARowWrittenTwiceIntoANewMeetIsOneRowKeptOrOverwritten)
{
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom")
        .event("A", "100")
        .result("F", "12.34")
        .event("A", "100")
        .result("F", "12.99")
        .meet("county open ")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom")
        .event("A", "100")
        .result("F", "12.50", "", "A", "P", "12.80");
    struct Case {
        bool overlay;
        bool storedMeet;
        const char* rows; // F_P and SCORE of the rows, by F_P
        int kept;
    };
    const Case cases[] = {{false, false, "F 1234|P 1280", 2},
                          {true, false, "F 1250|P 1280", 0},
                          {false, true, "F 1234|P 1280", 2},
                          {true, true, "F 1250|P 1280", 0}};
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM RESULT"));
        exec(QStringLiteral("DELETE FROM MEET"));
        if (c.storedMeet)
            addMeet(QDate(2026, 4, 18), QString(), QStringLiteral("O"), QStringLiteral("County Open"));
        settings.choices.overlayResults = c.overlay;
        ASSERT_TRUE(import(b)) << c.overlay << c.storedMeet;
        QStringList rows;
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT F_P, SCORE FROM RESULT ORDER BY F_P"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            rows << rs.Value(0).nzString() + QLatin1Char(' ') + QString::number(rs.Value(1).nzLong());
        rs.Close();
        EXPECT_EQ(rows.join(QLatin1Char('|')), QString::fromLatin1(c.rows)) << c.overlay << c.storedMeet;
        EXPECT_EQ(feedback.kept.size(), c.kept) << c.overlay << c.storedMeet;
        EXPECT_EQ(count("MEET"), 1);
    }
}

TEST_F(ImportRunTest, TeamsAreDecidedOnceBeforeAnythingIsStored)
{
    addTeam(QStringLiteral("ABC")); // named ABC, not the file's Abbey Club
    ImportFileBuilder b;
    for (const char* start : {"04/18-26", "05/02-26"})
        b.meet("Open", start).team("ABC", "Abbey Club").athlete("M", "Baker", "Tom").event("A", "100").result("F", "12.34");
    host.queueAnswer(ui::vbYes);
    ASSERT_TRUE(import(b));
    ASSERT_EQ(host.prompts().size(), 1);
    EXPECT_EQ(host.last().title, QStringLiteral("Same Team"));
    EXPECT_EQ(count("TEAM"), 2);
    const qint32 added = number(QStringLiteral("SELECT Team FROM TEAM WHERE TCode = 'ABC$'"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE Team = ?"), {db::Variant(added)}), 2);
    EXPECT_EQ(count("ATHLETE"), 1);
}

// Two teams of one code that only the file adds: the second is asked about once and, taken as a
// team of its own, gets the modified code; each team's later lines find their own team again by
// name, and every athlete stays with the team its line follows.
TEST_F(ImportRunTest, TwoTeamsOfOneCodeInTheFileKeepEachItsOwnAthletes)
{
    ImportFileBuilder b;
    b.meet("County Open");
    const struct {
        const char *name, *last, *mark;
    } lines[] = {{"Abbey Club", "Baker", "12.34"},
                 {"Abbot Harriers", "Carter", "12.50"},
                 {"Abbey Club", "Dunn", "12.60"},
                 {"Abbot Harriers", "Evans", "12.70"}};
    for (const auto& l : lines)
        b.team("ABC", l.name).athlete("M", l.last, "Sam").event("A", "100").result("F", l.mark);
    host.queueAnswer(ui::vbYes);
    ASSERT_TRUE(import(b));
    ASSERT_EQ(host.prompts().size(), 1);
    EXPECT_EQ(host.last().title, QStringLiteral("Same Team"));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT TCode, TName FROM TEAM ORDER BY TCode")),
              (QStringList{"ABC|Abbey Club", "ABC$|Abbot Harriers"}));
    // The athlete's team and the team of her result.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT A.Last, T.TCode, RT.TCode FROM ATHLETE A, TEAM T, RESULT R, TEAM RT "
                                       "WHERE A.Team = T.Team AND R.Athlete = A.Athlete AND R.Team = RT.Team ORDER BY A.Last")),
              (QStringList{"Baker|ABC|ABC", "Carter|ABC$|ABC$", "Dunn|ABC|ABC", "Evans|ABC$|ABC$"}));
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

// A runner slot without an ID or letters names nobody: no line of the file but an athlete's is
// taken for a runner, though an event line's columns stand as blank as the slot's.
TEST_F(ImportRunTest, ARunnerSlotWithoutIdOrLettersLeavesItsLegEmpty)
{
    ImportFileBuilder b = meetFile();
    b.relay("ABC", "B").relayResult("F", "46.00").runners({{"101", "Baker", "F", "1"}, {"", "", "F", "2"}});
    ASSERT_TRUE(import(b));
    EXPECT_EQ(count("ATHLETE"), 2);
    const qint32 baker = number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last = 'Baker'"));
    EXPECT_EQ(number(QStringLiteral("SELECT [ATH(1)] FROM RELAY WHERE Letter = 'B'")), baker);
    EXPECT_EQ(number(QStringLiteral("SELECT [ATH(2)] FROM RELAY WHERE Letter = 'B'")), 0);
}

// A roster overlaying the details, into a database whose custom captions are empty: the captions
// come from the first athlete, and every athlete keeps the values of her own custom fields.
TEST_F(ImportRunTest, EveryAthleteKeepsHerCustomValuesOnceTheFilesCaptionsAreTaken)
{
    exec(QStringLiteral("UPDATE OPTIONS SET CusPrompt1 = '', CusPrompt2 = '', CusPrompt3 = ''"));
    settings.kind = ImportRunKind::Roster;
    settings.overlayDetails = true;
    ImportFileBuilder b("03");
    b.team("ABC", "Abbey Club");
    for (const char* last : {"Baker", "Eve", "Ford"}) {
        b.athlete("F", last, "Ann").add(MakeLine("D2", {{3, 22, "1 Main St"}}));
        b.add(MakeLine("DC", {{3, 22, "Shirt"}, {23, 42, last}}));
    }
    host.queueAnswer(ui::vbOK); // "3 athletes imported."
    ASSERT_TRUE(import(b));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM OPTIONS WHERE CusPrompt1 = 'Shirt'")), 1);
    for (const char* last : {"Baker", "Eve", "Ford"})
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ATHINFO I, ATHLETE A WHERE I.Athlete = A.Athlete "
                                        "AND A.Last = ? AND I.CusValue1 = ?"),
                         {db::Variant(last), db::Variant(last)}),
                  1)
            << last;
}

// Into a database with captions of its own, the file's captions are not taken, and neither are
// the custom values beneath them.
TEST_F(ImportRunTest, TheCustomValuesComeOnlyWithTheFilesCaptions)
{
    exec(QStringLiteral("UPDATE OPTIONS SET CusPrompt1 = 'Size', CusPrompt2 = '', CusPrompt3 = ''"));
    settings.kind = ImportRunKind::Roster;
    settings.overlayDetails = true;
    ImportFileBuilder b("03");
    b.team("ABC", "Abbey Club").athlete("F", "Baker", "Ann").add(MakeLine("D2", {{3, 22, "1 Main St"}}));
    b.add(MakeLine("DC", {{3, 22, "Shirt"}, {23, 42, "Red"}}));
    host.queueAnswer(ui::vbOK); // "1 athletes imported."
    ASSERT_TRUE(import(b));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT CusPrompt1 FROM OPTIONS")), QStringList{QStringLiteral("Size")});
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT Addr, Nz(CusValue1, '') FROM ATHINFO")),
              QStringList{QStringLiteral("1 Main St|")});
}

// A stored address is overlaid by a roster run that asks for it; a results run fills only what is
// empty, whatever its settings say of overlaying.
TEST_F(ImportRunTest, OnlyARosterRunOverlaysTheStoredDetails)
{
    const auto file = [](ImportRunKind kind, const char* address) {
        ImportFileBuilder b(kind == ImportRunKind::Roster ? "03" : "05");
        if (kind == ImportRunKind::Results)
            b.meet("County Open");
        b.team("ABC", "Abbey Club").athlete("M", "Baker", "Tom").add(MakeLine("D2", {{3, 27, address}}));
        return b;
    };
    ASSERT_TRUE(import(file(ImportRunKind::Results, "1 Main St")));
    ASSERT_EQ(QueryRows(QStringLiteral("SELECT Addr FROM ATHINFO")), QStringList{QStringLiteral("1 Main St")});
    const std::pair<ImportRunKind, const char*> cases[] = {{ImportRunKind::Results, "1 Main St"},
                                                           {ImportRunKind::Roster, "2 Side St"}};
    for (const auto& [kind, kept] : cases) {
        SCOPED_TRACE(kept);
        exec(QStringLiteral("UPDATE ATHINFO SET Addr = '1 Main St'"));
        settings.kind = kind;
        settings.overlayDetails = true;
        host.clear();
        if (kind == ImportRunKind::Roster)
            host.queueAnswer(ui::vbOK); // "1 athletes imported."
        ASSERT_TRUE(import(file(kind, "2 Side St")));
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT Addr FROM ATHINFO")), QStringList{QLatin1String(kept)});
    }
}

// The registration date (D4, columns 70-77, month, day and four-digit year) of an athlete with
// details is stored only when it is a date: a blank one or one that is no date leaves the stored
// date as it was.
TEST_F(ImportRunTest, ARegistrationDateIsStoredOnlyWhenItIsADate)
{
    settings.kind = ImportRunKind::Roster;
    settings.overlayDetails = true;
    struct Case {
        const char* last;
        const char* regDate;
        const char* stored; // after the first import, then over a date stored before the second
        const char* kept;
    };
    const Case cases[] = {
        {"Baker", "", "", "2024-01-01"},
        {"Eve", "13012026", "", "2024-01-01"},
        {"Ford", "09152025", "2025-09-15", "2025-09-15"},
    };
    ImportFileBuilder b("03");
    b.team("ABC", "Abbey Club");
    for (const Case& c : cases)
        b.athlete("F", c.last, "Ann").add(MakeLine("D2", {{3, 22, "1 Main St"}})).add(MakeLine("D4", {{70, 77, c.regDate}}));
    const auto regDate = [&](const char* last) {
        const db::Variant v = value(QStringLiteral("SELECT I.RegDate FROM ATHINFO I, ATHLETE A WHERE I.Athlete = A.Athlete "
                                                   "AND A.Last = ?"),
                                    {db::Variant(last)});
        return v.isNullOrEmpty() ? QString() : v.toDate().toString(Qt::ISODate);
    };
    host.queueAnswer(ui::vbOK); // "3 athletes imported."
    ASSERT_TRUE(import(b));
    EXPECT_EQ(count("ATHINFO"), 3);
    for (const Case& c : cases)
        EXPECT_EQ(regDate(c.last), QLatin1String(c.stored)) << c.last;
    exec(QStringLiteral("UPDATE ATHINFO SET RegDate = #2024-01-01#"));
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(import(b));
    EXPECT_EQ(count("ATHLETE"), 3);
    for (const Case& c : cases)
        EXPECT_EQ(regDate(c.last), QLatin1String(c.kept)) << c.last;
}

TEST_F(ImportRunTest, ARosterRunCountsItsAthletesAndKeepsNoStaleResultsFilter)
{
    settings.choices.oneTeam = QStringLiteral("ZZZ"); // left in the results dialog's box
    settings.kind = ImportRunKind::Roster;
    ImportFileBuilder b("03");
    b.team("ABC", "Abbey Club").athlete("M", "Baker", "Tom").athlete("F", "Eve", "Ann");
    for (int run = 0; run < 2; ++run) {
        host.queueAnswer(ui::vbOK);
        ASSERT_TRUE(import(b));
        EXPECT_EQ(count("ATHLETE"), 2);
        EXPECT_EQ(host.last().text, QStringLiteral("2 athletes imported."));
    }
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
            number(QStringLiteral("SELECT R.[ATH(1)] FROM RELAY R, RESULT S WHERE S.Athlete = R.Relay AND S.F_P = ?"),
                   {db::Variant(fp)}),
            number(QStringLiteral("SELECT R.[ATH(2)] FROM RELAY R, RESULT S WHERE S.Athlete = R.Relay AND S.F_P = ?"),
                   {db::Variant(fp)})};
    };
    const auto athlete = [&](const char* last) {
        return number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last = ?"), {db::Variant(last)});
    };
    EXPECT_EQ(legs("P"), (QList<qint32>{athlete("Baker"), 0}));
    EXPECT_EQ(legs("F"), (QList<qint32>{athlete("Carter"), athlete("Lee")}));
}

// The A relay's final, after its preliminary and the B relay's final, is a relay row of A's own:
// B's final stays B's, and the file again adds nothing.
TEST_F(ImportRunTest, ARelaysFinalAfterAnotherLettersFinalIsItsOwn)
{
    ImportFileBuilder b;
    b.meet("County Open").team("ABC", "Abbey Club");
    b.relay("ABC", "A").relayResult("P", "46.00");
    b.relay("ABC", "B").relayResult("F", "47.00");
    b.relay("ABC", "A").relayResult("F", "45.00");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(import(b));
        EXPECT_EQ(count("RELAY"), 3);
        QStringList stored;
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT R.Letter, S.F_P, S.Score FROM RELAY R, RESULT S WHERE "
                                                            "S.Athlete = R.Relay AND S.I_R = 'R' ORDER BY R.Letter, S.F_P"),
                                             db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            stored << rs.Value(0).nzString() + rs.Value(1).nzString() + QString::number(rs.Value(2).nzLong());
        rs.Close();
        EXPECT_EQ(stored, (QStringList{"AF4500", "AP4600", "BF4700"}));
    }
}

// An athlete the file brings twice, new to the database, is added once: the second time the
// import finds the athlete it added the first time.
TEST_F(ImportRunTest, AnAthleteNewToTheDatabaseTwiceInAFileIsAddedOnce)
{
    ImportFileBuilder b;
    b.meet("County Open").team("ABC", "Abbey Club");
    b.athlete("M", "Baker", "Tom").event("A", "100").result("F", "12.34");
    b.athlete("M", "Carter", "Sam").event("A", "100").result("F", "12.50");
    b.athlete("M", "Baker", "Tom").event("A", "200").result("F", "25.10");
    ASSERT_TRUE(import(b));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT Last, First, (SELECT COUNT(*) FROM RESULT WHERE RESULT.Athlete = ATHLETE.Athlete) "
                                       "FROM ATHLETE ORDER BY Last")),
              (QStringList{QStringLiteral("Baker|Tom|2"), QStringLiteral("Carter|Sam|1")}));
}

// A relay's time is a result from one hundredth up, and so is a status without a time; no time
// and no status is none.
TEST_F(ImportRunTest, ARelayTimeFromOneHundredthOrAStatusIsAResult)
{
    ImportFileBuilder b;
    b.meet("County Open").team("ABC", "Abbey Club");
    b.relay("ABC", "A").relayResult("F", "0.01");
    b.relay("ABC", "B").relayResult("F", "0.00");
    b.relay("ABC", "C").add(MakeLine("F2", {{3, 3, "F"}, {4, 11, "0", true}, {12, 12, "M"}, {13, 13, "Q"}, {14, 14, "A"}}));
    ASSERT_TRUE(import(b));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT R.Letter, S.Score, S.NT FROM RELAY R, RESULT S WHERE S.Athlete = R.Relay AND "
                                       "S.I_R = 'R' ORDER BY R.Letter")),
              (QStringList{QStringLiteral("A|1|0"), QStringLiteral("C|0|1")}));
}

// One team's A relays of two divisions in the same numbered event are two relay teams, each with
// its own result, and importing the file again adds neither again.
TEST_F(ImportRunTest, ATeamsRelaysOfTwoDivisionsInOneEventKeepEachItsResult)
{
    const auto relay = [](const char* division) {
        // clang-format off
        return MakeLine("F1", {{3, 6, "ABC"}, {7, 7, "A"}, {15, 15, "M"}, {16, 21, "400", true}, {22, 22, "A"},
                               {23, 26, "0099"}, {61, 63, "5", true}, {84, 86, division}});
        // clang-format on
    };
    ImportFileBuilder b;
    b.meet("County Open").team("ABC", "Abbey Club");
    b.add(relay("JV")).relayResult("F", "46.20");
    b.add(relay("V")).relayResult("F", "45.10");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(import(b));
        EXPECT_EQ(count("RELAY"), 2);
        EXPECT_EQ(count("RESULT"), 2);
        for (const auto& [division, score] : {std::pair{"JV", 4620}, std::pair{"V", 4510}})
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RELAY R, RESULT S WHERE S.Athlete = R.Relay "
                                            "AND R.Division = ? AND S.SCORE = ?"),
                             {db::Variant(division), db::Variant(score)}),
                      1)
                << division;
    }
}

// A runner slot without an athlete line in the file names an athlete of the relay's team by its
// key, and only when the first five letters of her last name agree: a key whose letters differ,
// or of another team's athlete, leaves the leg empty.
TEST_F(ImportRunTest, ARunnerWithoutItsAthleteLineIsTheTeamsAthleteOfItsKeyWhenTheLettersAgree)
{
    ImportFileBuilder roster;
    roster.meet("County Open")
        .team("ABC", "Abbey Club")
        .athlete("M", "Bakerson", "Tom", "", "101")
        .athlete("M", "Carter", "Sam", "", "102")
        .team("XYZ", "Xenia Club")
        .athlete("M", "Dunn", "Al", "", "201");
    ASSERT_TRUE(import(roster));
    const auto key = [&](const char* last) {
        return QByteArray::number(number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last = ?"), {db::Variant(last)}));
    };
    const QByteArray baker = key("Bakerson"), carter = key("Carter"), dunn = key("Dunn");
    ASSERT_FALSE(baker.isEmpty() || carter.isEmpty() || dunn.isEmpty());
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .relay("ABC", "A")
        .relayResult("F", "45.10")
        .runners({{baker.constData(), "Baker", "F", "1"},
                  {carter.constData(), "Smith", "F", "2"},
                  {dunn.constData(), "Dunn", "F", "3"},
                  {"0", "", "F", "4"}});
    ASSERT_TRUE(import(b));
    ASSERT_EQ(count("RELAY"), 1);
    QList<qint32> legs;
    for (int k = 1; k <= 4; ++k)
        legs << number(QStringLiteral("SELECT [ATH(%1)] FROM RELAY").arg(k));
    EXPECT_EQ(legs, (QList<qint32>{baker.toInt(), 0, 0, 0}));
}

// "Include Competitor Numbers": on, an athlete without a number takes the file's (columns 49-53
// of her athlete line), one with a number keeps it, and a new athlete is added with hers; off,
// no number is taken.
TEST_F(ImportRunTest, CompetitorNumbersAreTakenOnlyWhereAskedAndNoneIsOverwritten)
{
    const auto withNumber = [](const char* last, const char* first, const char* number) {
        return MakeLine("D1", {{3, 3, "F"}, {9, 23, last}, {24, 35, first}, {49, 53, number, true}});
    };
    const auto file = [&](bool withCara) {
        ImportFileBuilder b;
        b.meet("County Open").team("ABC", "Abbey Club");
        b.add(withNumber("Adams", "Ann", "41")).event("A", "100", "", "", "F").result("F", "13.10");
        b.add(withNumber("Brown", "Bea", "42")).event("A", "100", "", "", "F").result("F", "13.20");
        if (withCara)
            b.add(withNumber("Cole", "Cara", "43")).event("A", "100", "", "", "F").result("F", "13.30");
        return b;
    };
    const auto numberOf = [&](const char* last) {
        return number(QStringLiteral("SELECT Comp_No FROM ATHLETE WHERE Last = ?"), {db::Variant(last)});
    };
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        exec(QStringLiteral("DELETE FROM RESULT"));
        exec(QStringLiteral("DELETE FROM ATHLETE"));
        settings.includeCompNo = false;
        ASSERT_TRUE(import(file(false)));
        ASSERT_EQ(count("ATHLETE"), 2);
        exec(QStringLiteral("UPDATE ATHLETE SET Comp_No = 7 WHERE Last = 'Brown'"));
        settings.includeCompNo = on;
        ASSERT_TRUE(import(file(true)));
        EXPECT_EQ(numberOf("Adams"), on ? 41 : 0);
        EXPECT_EQ(numberOf("Brown"), 7);
        EXPECT_EQ(numberOf("Cole"), on ? 43 : 0);
    }
}

// A relay listed before its runners' athlete lines: each slot finds its runner's line further on
// (only an athlete line is one; the runner line's first slot and an event line's blank columns
// read like athlete keys), a slot naming nobody stays empty, one without a leg is passed over,
// and a second import adds nobody.
TEST_F(ImportRunTest, ARelayBeforeItsRunnersAthleteLinesTakesThemFromFurtherOn)
{
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .athlete("M", "Ames", "Al", "", "100")
        .event("A", "100")
        .result("F", "12.30")
        .relay("ABC", "A")
        .relayResult("F", "45.10")
        // The third slot names nobody: blank like the columns of the event line above; the
        // fourth has no leg.
        .runners({{"101", "Baker", "F", "1"}, {"102", "Carte", "F", "2"}, {"", "", "F", "3"}, {"102", "Carte", "F", "0"}})
        .athlete("M", "Baker", "Tom", "", "101")
        .event("A", "100")
        .result("F", "12.00")
        .athlete("M", "Carter", "Sam", "", "102")
        .event("A", "100")
        .result("F", "12.10");
    const auto athlete = [&](const char* last) {
        return number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last = ?"), {db::Variant(last)});
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(import(b));
        EXPECT_EQ(count("ATHLETE"), 3);
        EXPECT_EQ(count("RELAY"), 1);
        EXPECT_EQ(number(QStringLiteral("SELECT [ATH(1)] FROM RELAY")), athlete("Baker"));
        EXPECT_EQ(number(QStringLiteral("SELECT [ATH(2)] FROM RELAY")), athlete("Carter"));
        EXPECT_EQ(number(QStringLiteral("SELECT [ATH(3)] FROM RELAY")), 0);
    }
}

// A relay of a file without round letters: its runners' slots have a blank round too, and each
// of the four takes its leg. The line's check digits follow its last slot, and the blank column
// before them reads like a blank round: the first digit, 2 here, is no leg of a slot.
TEST_F(ImportRunTest, ARelayWithoutRoundLettersTakesEachRunnerOfItsLine)
{
    const char* const lasts[] = {"Baker", "Carter", "Lee", "Dunn"};
    ImportFileBuilder b;
    b.meet("County Open").team("ABC", "Abbey Club");
    for (int k = 0; k < 4; ++k)
        b.athlete("M", lasts[k], "Al", "", QByteArray::number(101 + k).constData());
    b.relay("ABC", "A").relayResult(" ", "45.10");
    b.runners({{"101", "Baker", " ", "1"}, {"102", "Carte", " ", "2"}, {"103", "Lee", " ", "3"}, {"104", "Dunn", " ", "4"}});
    const InterchangeFile file = b.file();
    ASSERT_EQ(file.line(b.size() - 1).at(118), '2');
    ASSERT_TRUE(import(b));
    ASSERT_EQ(count("RELAY"), 1);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(number(QStringLiteral("SELECT [ATH(%1)] FROM RELAY").arg(k + 1)),
                  number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last = ?"), {db::Variant(lasts[k])}))
            << lasts[k];
}

// The legs run from 1 to 8: a runner of leg 8 is stored in the relay's last runner field and goes
// unremarked; one of leg 9 is left out and logged, and the line's other runners are stored.
TEST_F(ImportRunTest, ARunnerOfLegEightIsStoredAndOneOfLegNineIsNot)
{
    const auto athlete = [&](const char* last) {
        return number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last = ?"), {db::Variant(last)});
    };
    for (const bool nine : {false, true}) {
        SCOPED_TRACE(nine ? "legs 1, 8 and 9" : "legs 1 and 8");
        exec(QStringLiteral("DELETE FROM RESULT"));
        exec(QStringLiteral("DELETE FROM RELAY"));
        ImportFileBuilder b;
        b.meet("County Open").team("ABC", "Abbey Club");
        for (const char* id : {"101", "102", "103"})
            b.athlete("M", QByteArray("Ames").append(id).constData(), "Al", "", id);
        b.relay("ABC", "A").relayResult("F", "45.10");
        if (nine)
            b.runners({{"101", "Ames1", "F", "1"}, {"102", "Ames1", "F", "8"}, {"103", "Ames1", "F", "9"}});
        else
            b.runners({{"101", "Ames1", "F", "1"}, {"102", "Ames1", "F", "8"}});
        ASSERT_TRUE(import(b));
        ASSERT_EQ(count("RELAY"), 1);
        EXPECT_EQ(number(QStringLiteral("SELECT [ATH(1)] FROM RELAY")), athlete("Ames101"));
        EXPECT_EQ(number(QStringLiteral("SELECT [ATH(8)] FROM RELAY")), athlete("Ames102"));
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RELAY WHERE [ATH(2)] + [ATH(3)] + [ATH(4)] + [ATH(5)] + "
                                        "[ATH(6)] + [ATH(7)] <> 0")),
                  0);
        EXPECT_EQ(log().contains(QStringLiteral("%1: A runner's leg is not 1 to 8: that runner is left out.").arg(b.size() - 1)),
                  nine)
            << log().toStdString();
    }
}

TEST_F(ImportRunTest, CombinedEventComponentsAreLinkedToTheirTotal)
{
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom")
        .event("1", "0")
        .result("F", "7500")
        // clang-format off
        .add(MakeLine("E3", {{3, 3, "F"}, {4, 11, "11.20", true}, {12, 12, "M"}, {14, 14, "A"}, {54, 59, "100", true},
                             {60, 60, "A"}, {63, 67, "850", true}, {68, 69, "1", true}}))
        .add(MakeLine("E3", {{3, 3, "F"}, {4, 11, "6.90", true}, {12, 12, "M"}, {54, 59, "0", true}, {60, 60, "L"},
                             {68, 69, "2", true}}))
        .add(MakeLine("E3", {{3, 3, "F"}, {4, 11, "6.90", true}, {12, 12, "M"}, {54, 59, "0", true}, {60, 60, "L"},
                             {68, 69, "11", true}}));
    // clang-format on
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

    // The same file again adds nothing: the total and its components are found and kept.
    const int rows = count("RESULT");
    host.queueAnswer(ui::vbYes);
    ASSERT_TRUE(import(b));
    EXPECT_EQ(count("RESULT"), rows);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE MultiResultID = ? AND Result <> ?"),
                     {db::Variant(total), db::Variant(total)}),
              2);
}

// The component number is the letter of the component's meet event: the digit for the first
// nine, "O" for the tenth.
TEST_F(ImportRunTest, TheTenthComponentIsLetteredOAndTheNinthByItsDigit)
{
    struct Component {
        const char* distance;
        const char* event;
        const char* no;
        const char* letter;
    };
    const Component components[] = {{"100", "A", "1", "1"}, {"0", "L", "9", "9"}, {"1500", "A", "10", "O"}};
    ImportFileBuilder b;
    b.meet("County Open").team("ABC", "Abbey Club").athlete("M", "Baker", "Tom").event("1", "0").result("F", "7500");
    for (const Component& c : components)
        b.add(MakeLine("E3", {{3, 3, "F"},
                              {4, 11, "11.20", true},
                              {12, 12, "M"},
                              {54, 59, c.distance, true},
                              {60, 60, c.event},
                              {68, 69, c.no, true}}));
    ASSERT_TRUE(import(b));
    const qint32 parent = number(QStringLiteral("SELECT MtEvent FROM MTEVENT WHERE Event = 23"));
    ASSERT_NE(parent, 0);
    for (const Component& c : components) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT MTEVX FROM MTEVENT WHERE MultiEventID = %1 AND Distance = %2 AND Event <> 23")
                                .arg(parent)
                                .arg(QLatin1String(c.distance))),
                  QStringList{QLatin1String(c.letter)});
    }
}

// A component links only to the first result of a combined event just before it: not to a
// combined event's second result, nor to the result of an ordinary event it follows.
TEST_F(ImportRunTest, AComponentLinksOnlyToACombinedEventsFirstResult)
{
    // clang-format off
    const QByteArray shot = MakeLine("E3", {{3, 3, "F"}, {4, 11, "6.90", true}, {12, 12, "M"}, {54, 59, "0", true},
                                            {60, 60, "L"}, {68, 69, "2", true}});
    // clang-format on
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .athlete("M", "Carter", "Sam")
        .event("1", "0")
        .result("", "0", "", "A", "P", "7100") // the first slot empty, the preliminary in the second
        .add(shot)
        .athlete("M", "Baker", "Tom")
        .event("A", "100")
        .result("F", "12.00")
        .add(shot);
    ASSERT_TRUE(import(b));
    const auto resultOf = [&](const char* last, int event) {
        return number(QStringLiteral("SELECT Result FROM RESULT INNER JOIN ATHLETE ON RESULT.Athlete = ATHLETE.Athlete "
                                     "WHERE Last = ? AND Event = ?"),
                      {db::Variant(last), db::Variant(event)});
    };
    const qint32 total = resultOf("Carter", 23);
    const qint32 dash = resultOf("Baker", 1);
    ASSERT_NE(total, 0);
    ASSERT_NE(dash, 0);
    EXPECT_EQ(count("RESULT"), 4) << "both components are stored";
    EXPECT_EQ(number(QStringLiteral("SELECT MultiResultID FROM RESULT WHERE Result = ?"), {db::Variant(total)}), total);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE Nz(MultiResultID, 0) <> 0 AND Result <> ?"),
                     {db::Variant(total)}),
              0);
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

    // Overwritten by a status without a mark, as a typed status overwrites a mark: the row's sort
    // key stays, the score is gone, the timing is the line's.
    settings.choices.overlayResults = true;
    ImportFileBuilder dq;
    dq.meet("County Open").team("ABC", "Abbey Club").athlete("M", "Baker", "Tom").event("A", "100").result("F", "0", "Q");
    ASSERT_TRUE(import(dq));
    EXPECT_EQ(value(QStringLiteral("SELECT SCORE & '|' & NT & '|' & SORT_ID & '|' & TIMING FROM RESULT WHERE Distance = 100"))
                  .nzString(),
              QStringLiteral("0|1|1264|A"));
}

} // namespace
} // namespace ks::test

namespace ks::test {
namespace {

// A line standing where an athlete's or a team's line must stand, of a code the import does not
// read, takes the lines that belong to it: none is stored under the athlete or team before.
TEST_F(ImportRunTest, AnUnreadableAthleteOrTeamLineTakesItsLinesWithIt)
{
    struct Case {
        const char* name;
        std::function<void(ImportFileBuilder&)> damaged; // the lines after Baker's result
        qint32 results;                                  // stored in all
        qint32 bakers;                                   // of them Baker's
        qsizetype leftOut;                               // lines the question counts; 0 no question
    };
    const Case cases[] = {
        {"athlete line with a damaged code",
         [](ImportFileBuilder& b) {
             b.add(MakeLine("D!", {{3, 3, "M"}, {9, 23, "Carter"}, {24, 35, "Sam"}}))
                 // clang-format off
                 .event("A", "200").result("F", "25.00").event("L", "0").result("F", "6.00")
                 .athlete("M", "Dunn", "Al").event("A", "100").result("F", "13.00");
             // clang-format on
         },
         2, 1, 5},
        // Her results after a relay are still hers: stored under no other athlete.
        {"athlete line with a damaged code, a relay between her results",
         [](ImportFileBuilder& b) {
             b.add(MakeLine("D!", {{3, 3, "M"}, {9, 23, "Carter"}, {24, 35, "Sam"}}))
                 // clang-format off
                 .event("A", "200").result("F", "25.00").relay("ABC", "A").relayResult("F", "45.10")
                 .event("L", "0").result("F", "6.00");
             // clang-format on
         },
         2, 1, 3},
        // Nothing ends what it takes before the file does.
        {"athlete line with a damaged code, its lines ending the file",
         [](ImportFileBuilder& b) {
             b.add(MakeLine("D!", {{3, 3, "M"}, {9, 23, "Carter"}, {24, 35, "Sam"}})).event("A", "200").result("F", "25.00");
         },
         1, 1, 3},
        {"team line with a damaged code",
         [](ImportFileBuilder& b) {
             b.add(MakeLine("#1", {{3, 6, "XYZ"}, {7, 31, "Xenia Club"}}))
                 .add(MakeLine("C2", {{3, 27, "1 Main St"}}))
                 // clang-format off
                 .athlete("M", "Eve", "Al").event("A", "100").result("F", "13.00")
                 .team("DEF", "Dale Club").athlete("M", "Dunn", "Al").event("A", "100").result("F", "13.00");
             // clang-format on
         },
         2, 1, 5},
        {"a line of no known code before an athlete line",
         [](ImportFileBuilder& b) {
             b.add(MakeLine("ZZ", {{3, 10, "note"}})).athlete("M", "Dunn", "Al").event("A", "100").result("F", "13.00");
         },
         2, 1, 0},
        {"a line of no known code ending the file",
         [](ImportFileBuilder& b) {
             b.add(MakeLine("ZZ", {{3, 10, "note"}}));
         },
         1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM RESULT"));
        host.clear();
        ImportFileBuilder b;
        b.meet("County Open").team("ABC", "Abbey Club").athlete("M", "Baker", "Tom").event("A", "100").result("F", "12.34");
        const qsizetype damaged = b.size();
        c.damaged(b);
        if (c.leftOut > 0)
            host.queueAnswer(ui::vbYes);
        ASSERT_TRUE(import(b));
        EXPECT_EQ(count("RESULT"), c.results);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT INNER JOIN ATHLETE ON RESULT.Athlete = ATHLETE.Athlete "
                                        "WHERE ATHLETE.Last = 'Baker' AND RESULT.I_R = 'I'")),
                  c.bakers);
        if (c.leftOut > 0) {
            ASSERT_EQ(host.prompts().size(), 1);
            EXPECT_TRUE(host.last().text.startsWith(QStringLiteral("%1 lines of this file cannot be read").arg(c.leftOut)));
        } else {
            EXPECT_TRUE(host.prompts().isEmpty());
        }
        const QString written = log();
        EXPECT_TRUE(written.contains(QStringLiteral("%1: The line's record code is not one the import reads.").arg(damaged)))
            << written.toStdString();
        for (qsizetype k = damaged + 1; k < damaged + c.leftOut; ++k)
            EXPECT_TRUE(
                written.contains(QStringLiteral("%1: Left out: the athlete or team line before it cannot be read.").arg(k)))
                << k;
    }
}

// Every line the run reads well and does not store is logged with its number and reason, and the
// log ends with their count.
TEST_F(ImportRunTest, EveryLineNotStoredIsLoggedAndCounted)
{
    ImportFileBuilder b = meetFile();
    settings.choices.importRelays = false;
    ASSERT_TRUE(import(b));
    QString written = log();
    const qsizetype f1 = b.size() - 3;
    for (qsizetype k = f1; k < b.size(); ++k)
        EXPECT_TRUE(written.contains(QStringLiteral("%1: Not stored: relays are not imported.").arg(k))) << k;
    EXPECT_TRUE(written.contains(QStringLiteral("3 lines of the file were not stored, or not whole."))) << written.toStdString();

    // Again with relays: the results are kept (reason "1"), the relays stored, and a runner under a leg no relay has
    // is left out of a line that is otherwise stored.
    settings.choices.importRelays = true;
    b.relay("ABC", "B").relayResult("F", "46.00").runners({{"101", "Baker", "F", "9"}, {"102", "Carte", "F", "1"}});
    ASSERT_TRUE(import(b));
    written = log();
    EXPECT_TRUE(written.contains(QStringLiteral("5: Not stored: the same result is stored already and was kept.")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("%1: A runner's leg is not 1 to 8: that runner is left out.").arg(b.size() - 1)));
    EXPECT_EQ(number(QStringLiteral("SELECT [ATH(1)] FROM RELAY WHERE Letter = 'B'")),
              number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last = 'Carter'")));
    EXPECT_TRUE(written.contains(QStringLiteral("4 lines of the file were not stored, or not whole."))) << written.toStdString();

    // The one-team filter: the other team's lines.
    settings.choices.oneTeam = QStringLiteral("XYZ");
    ASSERT_TRUE(import(meetFile()));
    written = log();
    EXPECT_TRUE(written.contains(QStringLiteral("2: Not stored: its team is not imported.")));
    EXPECT_TRUE(written.contains(QStringLiteral("3: Not stored: its team is not imported.")));
    EXPECT_TRUE(written.contains(QStringLiteral("5: Not stored: the athlete is not in the database and was not added.")));
}

// A runner slot under a leg no relay has is logged whether it names its runner by key alone or
// by letters alone; a blank slot is no runner.
TEST_F(ImportRunTest, ARunnerUnderNoLegIsLoggedByItsKeyOrItsLettersAlone)
{
    const struct {
        const char* what;
        ImportFileBuilder::Runner slot;
        bool logged;
    } cases[] = {
        {"key alone", {"101", "", "F", "9"}, true},
        {"letters alone", {"", "Baker", "F", "0"}, true},
        {"blank", {"", "", "F", "9"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImportFileBuilder b;
        b.meet("County Open").team("ABC", "Abbey Club").relay("ABC", "A").relayResult("F", "45.10").runners({c.slot});
        ASSERT_TRUE(import(b));
        EXPECT_EQ(log().contains(QStringLiteral("%1: A runner's leg is not 1 to 8: that runner is left out.").arg(b.size() - 1)),
                  c.logged)
            << log().toStdString();
        EXPECT_EQ(count("RELAY"), 1);
    }
}

// What editors and older programs add around the lines is no line of the file.
TEST_F(ImportRunTest, AByteOrderMarkAnEndOfFileMarkAndTrailingBlankLinesAreIgnored)
{
    const QByteArray data = meetFile().data();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + data},
        {"Ctrl-Z", data + "\x1A"},
        {"Ctrl-Z on a line of its own", data + "\x1A\r\n"},
        {"blank lines", data + "\r\n   \r\n\r\n"},
        {"all of them", "\xEF\xBB\xBF" + data + "\r\n  \r\n\x1A"},
        {"no line end before Ctrl-Z", data.chopped(2) + "\x1A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InterchangeFile file;
        const QString path = WriteTestFile(QDir(sys::ProgramFolder()).filePath(QStringLiteral("MARKS.TCL")), c.bytes);
        const LoadOutcome loaded = LoadInterchangeFile(file, path, QStringLiteral(".TCL"), false, false);
        ASSERT_TRUE(loaded.ok()) << loaded.message.toStdString();
        EXPECT_EQ(file.size(), meetFile().size());
        EXPECT_EQ(file.line(0), meetFile().file().line(0));
        feedback = RunFeedback();
        EXPECT_TRUE(CV3Import(feedback, settings, QStringLiteral("MARKS.TCL"), file));
    }
    EXPECT_EQ(count("RESULT"), 5);
    EXPECT_TRUE(host.prompts().isEmpty());
}

// A stored meet of an older file holds no age-group letter: matching it reads nothing Null, and
// a failure while the file is checked stops the run as one in the store pass does.
TEST_F(ImportRunTest, AMeetWithoutAgeGroupsIsMatchedAndACheckFailureStopsTheRun)
{
    const qint32 stored = addMeet(QDate(2026, 4, 18), QString(), QStringLiteral("O"), QStringLiteral("County Open"));
    exec(QStringLiteral("UPDATE MEET SET AgeGroups = NULL WHERE Meet = ?"), {db::Variant(stored)});
    ASSERT_TRUE(import(meetFile()));
    EXPECT_EQ(count("MEET"), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE Meet = ?"), {db::Variant(stored)}), 5);

    // A meet matched on its start date alone, whose name is Null: asked about, without a throw.
    exec(QStringLiteral("UPDATE MEET SET MName = NULL"));
    host.queueAnswer(ui::vbYes);
    ASSERT_TRUE(import(meetFile()));
    EXPECT_EQ(host.last().title, QStringLiteral("Same Meet"));
    EXPECT_EQ(count("MEET"), 1);

    // The meet table gone from under the check pass: its failure ends the run with the line.
    gRsMeet.Close();
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(import(meetFile()));
    ASSERT_EQ(feedback.stops.size(), 1);
    EXPECT_TRUE(
        feedback.stops.front().startsWith(QStringLiteral("File processing error for file: TEST.TCL\rThe error is on line: 1\r")));
    EXPECT_TRUE(feedback.stops.front().endsWith(QStringLiteral("Nothing of this file was imported.")));
    EXPECT_EQ(feedback.status, QStringLiteral(" Import Incomplete "));
}

TEST_F(ImportRunTest, ADivisionCodeARunAddsIsInTheLookupArraysWhenItEnds)
{
    GetGroups();
    const auto holdsDivision = [](const char* abbr) {
        for (const CodeEntry& c : gCodes)
            if (c.Type == 4 && c.Abbr == QLatin1String(abbr))
                return true;
        return false;
    };
    // A new event of division 3 adds the code; the arrays are read again at the run's end.
    ImportFileBuilder b;
    b.meet("County Open")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom", "", "101")
        .add(MakeLine("E1", {{15, 15, "M"}, {16, 21, "100", true}, {22, 22, "A"}, {23, 26, "0099"}, {68, 69, " 3"}}))
        .result("F", "12.34");
    EXPECT_FALSE(holdsDivision("3"));
    ASSERT_TRUE(import(b));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE WHERE Type = 4 AND Abbr = '3'")), 1);
    EXPECT_TRUE(holdsDivision("3"));
}

// The re-rank after an import ranks only the athletes, teams and events the file stored results
// for, and gives them the ranks a pass over the whole database gives.
TEST_F(ImportRunTest, TheRankAfterAnImportEqualsAWholeDatabaseRank)
{
    ASSERT_TRUE(import(meetFile()));
    // A second meet: Baker betters his 100 and adds a jump, a new athlete joins, the relay runs again.
    ImportFileBuilder b;
    b.meet("City Games", "05/02-26")
        .team("ABC", "Abbey Club")
        .athlete("M", "Baker", "Tom", "", "101")
        .event("A", "100")
        .result("F", "12.10", "", "H", "P", "12.34")
        .event("L", "0")
        .result("F", "6.80")
        .athlete("M", "Ford", "Ed", "", "103")
        .event("A", "100")
        .result("F", "12.34", "Q")
        .relay("ABC", "A")
        .relayResult("F", "44.90");
    // A row of another athlete and event whose rank is wrong: the narrow pass must not touch it.
    exec(QStringLiteral("UPDATE RESULT SET RANK = 77 WHERE DISTANCE = 0"));
    ASSERT_TRUE(import(b));
    const auto ranks = [&] {
        QList<QPair<qint32, qint32>> r;
        db::Recordset rs =
            gDb.OpenRecordset(QStringLiteral("SELECT Result, RANK FROM RESULT ORDER BY Result"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << qMakePair(qint32(rs.Value(0).nzLong()), qint32(rs.Value(1).nzLong()));
        return r;
    };
    const qint32 carterJump = number(QStringLiteral("SELECT Result FROM RESULT WHERE DISTANCE = 0 AND MEET = "
                                                    "(SELECT Meet FROM MEET WHERE MName = 'County Open')"));
    EXPECT_EQ(number(QStringLiteral("SELECT RANK FROM RESULT WHERE Result = ?"), {db::Variant(carterJump)}), 77);
    exec(QStringLiteral("UPDATE RESULT SET RANK = 1 WHERE Result = ?"), {db::Variant(carterJump)}); // as it was
    const auto narrow = ranks();
    AddRank({});
    AddRankFieldEvents({});
    AddRankRelay({});
    EXPECT_EQ(narrow, ranks());
    // The better 100 is Baker's first, the one of the first meet his second; the relay's too.
    EXPECT_EQ(number(QStringLiteral("SELECT RANK FROM RESULT WHERE SCORE = 1210")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE I_R = 'R' AND RANK = 2")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT RANK FROM RESULT WHERE NT = 1")), 9999);
}

// A line whose only result is its preliminary one still names its athlete and event to the
// re-rank: the new mark takes its place among the athlete's marks of that event.
TEST_F(ImportRunTest, ALineWithOnlyAPreliminaryResultIsRankedAmongTheAthletesMarks)
{
    ASSERT_TRUE(import(OneDashFile()));
    ASSERT_TRUE(import(OneDashFile("City Games", "05/02-26", "0", "12.10")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT")), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT RANK FROM RESULT WHERE SCORE = 1210 AND F_P = 'P'")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT RANK FROM RESULT WHERE SCORE = 1234")), 2);
}

// A season's file: meets of two teams whose athletes run, jump and score a combined event, ties
// among an athlete's marks, a status without a mark, jumps in metres and in feet, and relays.
ImportFileBuilder SeasonFile(int meets, int athletes)
{
    const char* times[] = {"12.34", "12.10", "12.34", "11.95", "12.50"};
    const char* jumps[] = {"6.55", "6.10", "6.55", "5.90"};
    const char* feet[] = {"21.06", "20.11", "21.06"};
    ImportFileBuilder b;
    for (int m = 0; m < meets; ++m) {
        const QByteArray name = "Meet " + QByteArray::number(m);
        const QByteArray date = QStringLiteral("%1/%2-25")
                                    .arg(1 + m / 28 % 12, 2, 10, QLatin1Char('0'))
                                    .arg(1 + m % 28, 2, 10, QLatin1Char('0'))
                                    .toLatin1();
        b.meet(name.constData(), date.constData());
        for (const char* team : {"ABC", "DEF"}) {
            b.team(team, team);
            for (int a = 0; a < athletes; ++a) {
                const QByteArray last = QByteArray(team) + QByteArray::number(a);
                const QByteArray id = QByteArray::number((team[0] == 'A' ? 100 : 200) + a);
                b.athlete("M", last.constData(), "Tom", "", id.constData())
                    .event("A", "100")
                    .result("F", times[(m + a) % 5], "", a % 3 == 0 ? "H" : "A", "P", times[(m + 2 * a + 1) % 5])
                    .event("A", "200")
                    .result("F", (m + a) % 4 == 0 ? "0" : "25.40", (m + a) % 4 == 0 ? "Q" : "")
                    .event("L", "0");
                if (m % 2 == 0)
                    b.result("F", jumps[(m + a) % 4]);
                else
                    b.add(MakeLine("E2", {{3, 3, "F"}, {4, 11, feet[(m + a) % 3], true}, {12, 12, "E"}}));
                if (a % 4 == 0)
                    b.event("1", "0")
                        .result("F", (m + a) % 3 == 0 ? "7500" : "7420")
                        // clang-format off
                        .add(MakeLine("E3", {{3, 3, "F"}, {4, 11, "11.20", true}, {12, 12, "M"}, {14, 14, "A"},
                                             {54, 59, "100", true}, {60, 60, "A"}, {63, 67, "850", true}, {68, 69, "1", true}}))
                        .add(MakeLine("E3", {{3, 3, "F"}, {4, 11, jumps[m % 4], true}, {12, 12, "M"}, {54, 59, "0", true},
                                             {60, 60, "L"}, {68, 69, "2", true}}));
                // clang-format on
            }
            b.relay(team, "A").relayResult("F", m % 3 == 0 ? "45.10" : "44.80", "P", "45.10");
            b.relay(team, "B").relayResult("F", "46.20");
        }
    }
    return b;
}

// The ranks of a database a large file filled, and those a small file then changed, are the
// ranks a whole-database pass gives, rank for rank and TRANK too: the large file is stored
// without RESULT's plain indexes and ranked before they are built again, as they were.
TEST_F(ImportRunTest, ALargeFileAndASmallOneAfterItRankAsAWholeDatabasePass)
{
    const auto rows = [&](const QString& sql) {
        QStringList out;
        db::Recordset rs = gDb.OpenRecordsetNative(sql);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int c = 0; c < rs.FieldCount(); ++c)
                values << rs.Value(c).toString();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    };
    const auto ranks = [&] { return rows(QStringLiteral("SELECT RESULT, RANK, TRANK FROM RESULT ORDER BY RESULT")); };
    const auto indexes = [&] {
        return rows(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'RESULT' ORDER BY name"));
    };
    const QStringList made = indexes();
    ASSERT_EQ(made.size(), 5);

    const ImportFileBuilder large = SeasonFile(10, 12);
    ASSERT_GE(large.size(), 2000); // a file that takes the way without the indexes
    // A failure on the way takes the indexes back with the rows: relay rows cannot be written.
    CloseTables();
    gDb.ExecuteNative(QStringLiteral("ALTER TABLE RELAY RENAME COLUMN LETTER TO LETTER_GONE"));
    ASSERT_TRUE(OpenTables());
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(import(large));
    EXPECT_EQ(count("RESULT"), 0);
    EXPECT_EQ(indexes(), made);
    CloseTables();
    gDb.ExecuteNative(QStringLiteral("ALTER TABLE RELAY RENAME COLUMN LETTER_GONE TO LETTER"));
    ASSERT_TRUE(OpenTables());

    ASSERT_TRUE(import(large));
    EXPECT_EQ(indexes(), made);
    EXPECT_TRUE(gDb.IsSound()); // the indexes hold every row
    EXPECT_FALSE(RanksPending(gDb));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RANK IS NULL OR RANK = 0")), 0);
    // What the file holds: statuses without a mark, ties, feet and metres, combined events, relays.
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE NT = 1 AND SCORE = 0 AND RANK = 9999 AND TRANK = 0")), 0);
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM RESULT a INNER JOIN RESULT b ON a.ATHLETE = b.ATHLETE AND "
                                    "a.EVENT = b.EVENT AND a.DISTANCE = b.DISTANCE AND a.RANK = b.RANK AND a.RESULT < b.RESULT "
                                    "WHERE a.RANK < 9999")),
              0);
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE DISTANCE = 0 AND MARK_YD = 'E'")), 0);
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE DISTANCE = 0 AND MARK_YD = 'M'")), 0);
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE EVENT = 23")), 0);
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE I_R = 'R' AND RANK BETWEEN 2 AND 9998")), 0);
    const QStringList imported = ranks();
    RerankAll({});
    EXPECT_EQ(ranks(), imported);

    // One more meet, small beside the database, ranked in the groups it touched.
    const ImportFileBuilder small = SeasonFile(11, 3);
    ImportFileBuilder last;
    bool inLast = false;
    for (QByteArray line : small.data().split('\n')) {
        line.chop(line.endsWith('\r') ? 1 : 0);
        inLast = inLast || line.startsWith("B1Meet 10");
        if (inLast && !line.isEmpty())
            last.add(line);
    }
    ASSERT_TRUE(import(last));
    EXPECT_EQ(indexes(), made);
    const QStringList narrow = ranks();
    RerankAll({});
    EXPECT_EQ(ranks(), narrow);
    EXPECT_NE(narrow, imported);
}

// A large file into a team database that held no result ranks the whole table, which is all its
// own: the ranks a whole-database pass gives, a relay with a status and no mark 9999 too. Into one
// that held a result already, it ranks its own groups only: a stored row of another athlete and
// event keeps the rank it had, even one a whole-database pass would change.
TEST_F(ImportRunTest, ALargeFileRanksItsOwnGroupsAndTheWholeTableOnlyWhenItHeldNoResult)
{
    const auto ranks = [&] {
        QStringList out;
        db::Recordset rs = gDb.OpenRecordsetNative(QStringLiteral("SELECT RESULT, RANK FROM RESULT ORDER BY RESULT"));
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(0).toString() + QLatin1Char('|') + rs.Value(1).toString();
        return out;
    };
    ImportFileBuilder large = SeasonFile(10, 12);
    large.relay("DEF", "C").add(MakeLine("F2", {{3, 3, "F"}, {13, 13, "Q"}}));
    ASSERT_GE(large.size(), 2000);

    ASSERT_EQ(count("RESULT"), 0);
    ASSERT_TRUE(import(large));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE I_R = 'R' AND SCORE = 0 AND NT > 0 AND RANK = 9999")), 1);
    const QStringList imported = ranks();
    RerankAll({});
    EXPECT_EQ(ranks(), imported);

    // Another team database: one result of an athlete and event the file does not name, ranked
    // wrong on purpose, then the same file.
    CloseTables();
    for (const char* table : {"TEAM", "MEET", "MTEVENT", "RESULT", "ATHLETE", "RELAY"})
        exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    gCurrentTeam = 0;
    ASSERT_TRUE(OpenTables());
    ImportFileBuilder before;
    before.meet("Winter Open", "12/30-24")
        .team("XYZ", "Xylo")
        .athlete("F", "Quinn", "Ada", "", "900")
        .event("A", "800")
        .result("F", "140.00");
    ASSERT_TRUE(import(before));
    exec(QStringLiteral("UPDATE RESULT SET RANK = 77"));
    ASSERT_TRUE(import(large));
    EXPECT_EQ(number(QStringLiteral("SELECT RANK FROM RESULT WHERE SCORE = 14000")), 77);
    exec(QStringLiteral("UPDATE RESULT SET RANK = 1 WHERE SCORE = 14000")); // as a whole-database pass has it
    const QStringList narrow = ranks();
    RerankAll({});
    EXPECT_EQ(ranks(), narrow);
}

TEST_F(ImportRunTest, TheSameMeetAndSameTeamQuestionsAreTheFeedbacksToAnswer)
{
    addMeet(QDate(2026, 4, 18), QString(), QStringLiteral("O"), QStringLiteral("County Open"));
    exec(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('ABC', 'Acme')"));
    ImportFileBuilder b;
    b.meet("Spring Relays").team("ABC", "Abbey Club").athlete("M", "Baker", "Tom").event("A", "100").result("F", "12.34");
    const InterchangeFile file = b.file();
    const struct {
        bool answer;
        int questions; // the meet is found by name once the first run added it
        int meets, teams;
    } runs[] = {{false, 2, 2, 1}, {true, 1, 2, 2}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.answer);
        RunFeedback answers;
        answers.sameMeetAnswer = answers.newTeamAnswer = run.answer;
        ASSERT_TRUE(CV3Import(answers, settings, QStringLiteral("TEST.TCL"), file));
        ASSERT_EQ(answers.questions.size(), run.questions);
        EXPECT_TRUE(answers.questions.back().contains(QStringLiteral("(ABC$)")));
        EXPECT_EQ(count("MEET"), run.meets);
        EXPECT_EQ(count("TEAM"), run.teams);
    }
    EXPECT_TRUE(feedback.questions.isEmpty());
    EXPECT_TRUE(host.prompts().isEmpty()); // no box of the run's own
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT INNER JOIN MEET ON RESULT.MEET = MEET.MEET "
                                    "WHERE MEET.MNAME = 'Spring Relays'")),
              2);
}

TEST_F(ImportRunTest, RunsOneAfterAnotherTakeEachItsOwnOptions)
{
    ImportFileBuilder b = bakersMeet();
    b.team("XYZ", "Xenia Club").athlete("M", "Young", "Al").event("A", "100").result("F", "12.80");
    const struct {
        const char* oneTeam;
        bool relays, overlay;
        int teams, results;
        QStringList kept;
    } runs[] = {
        {"ABC", false, false, 1, 1, {QStringLiteral("4")}},
        {"XYZ", true, false, 2, 2, {QStringLiteral("4")}},
        {"", false, false, 2, 2, {QStringLiteral("1"), QStringLiteral("1")}},
        {"", true, true, 2, 2, {}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.oneTeam);
        settings.choices.oneTeam = QString::fromLatin1(run.oneTeam);
        settings.choices.importRelays = run.relays;
        settings.choices.overlayResults = run.overlay;
        ASSERT_TRUE(import(b));
        EXPECT_EQ(count("TEAM"), run.teams);
        EXPECT_EQ(count("RESULT"), run.results);
        EXPECT_EQ(feedback.reasons(), run.kept);
        EXPECT_EQ(feedback.rankCaptions.contains(QStringLiteral("Updating Relay Rank")), run.relays);
    }
}

} // namespace
} // namespace ks::test

namespace ks::test {
namespace {

// Every column of every RESULT, ATHLETE and RELAY row a file stores, over rows stored before it,
// against the rows as the store pass first wrote them (kept in a fixture): a faster store writes
// the same rows, with or without the athlete answers a large file's run keeps. The second file
// overlays the first's results, holds one result twice, names stored athletes by name and
// runners by their keys, and has a combined event, status rows and a line it cannot read.
QStringList FixtureRows(const char* name)
{
    QFile expected(QStringLiteral(KESTRUN_TEST_DATA "/interchange/") + QLatin1String(name));
    EXPECT_TRUE(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    return QString::fromUtf8(expected.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(ImportRunTest, TheStoredRowsOfAFileOverRowsStoredBeforeAreTheFixturesRows)
{
    EXPECT_EQ(storedRowsOfTwoFiles(false), FixtureRows("stored_rows.txt"));
}

TEST_F(ImportRunTest, TheStoredRowsAreTheSameWithTheAthleteAnswersALargeFileKeeps)
{
    EXPECT_EQ(storedRowsOfTwoFiles(true), FixtureRows("stored_rows.txt"));
}

QStringList ImportRunTest::storedRowsOfTwoFiles(bool cached)
{
    const QDateTime clock = SetClockForTest(QDateTime(QDate(2026, 5, 2), QTime(10, 0)));
    std::optional<AthleteMatchCache> answers;
    if (cached)
        answers.emplace();
    ImportFileBuilder first;
    first.meet("County Open")
        .team("ABC", "Abbey Club", "Smith, Jane")
        .athlete("M", "Baker", "Tom", "", "101")
        .event("A", "100")
        .result("F", "12.34", "", "A", "P", "12.50")
        .event("L", "0")
        .result("F", "6.55")
        .athlete("M", "Carter", "Sam", "", "102")
        .event("A", "100")
        .result("F", "12.34")
        .athlete("F", "Carter", "Sam", "", "103")
        .event("A", "200")
        .result("F", "26.10")
        .relay("ABC", "A")
        .relayResult("F", "45.10")
        .runners({{"101", "Baker", "F", "1"}, {"102", "Carte", "F", "2"}});
    EXPECT_TRUE(import(first));
    if (cached) {
        answers.reset(); // one of its own for each run, as a run keeps them
        answers.emplace();
    }
    const QByteArray carter =
        QByteArray::number(number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last = 'Carter' AND Sex = 'M'")));

    settings.choices.overlayResults = true;
    ImportFileBuilder second;
    second.meet("County Open")
        .team("ABC", "Abbey Club", "Smith, Jane")
        .athlete("M", "Baker", "Tom") // stored: found by name
        .event("A", "100")
        .result("F", "12.20", "", "H", "P", "12.41") // overlays both rounds, a hand time
        .event("A", "200")
        .result("F", "0", "Q") // a status row
        .event("7", "0")
        .result("F", "0", "D")
        .athlete("M", "Dunn", "Al", "B", "104") // new
        .event("A", "400")
        .result("F", "55.00")
        .event("A", "400")
        .result("F", "54.80") // the same row again in one file
        .event("1", "0")
        .result("F", "6100")
        // clang-format off
        .add(MakeLine("E3", {{3, 3, "F"}, {4, 11, "11.20", true}, {12, 12, "M"}, {14, 14, "A"}, {54, 59, "100", true},
                             {60, 60, "A"}, {63, 67, "850", true}, {68, 69, "1", true}}))
        .add(MakeLine("E3", {{3, 3, "F"}, {4, 11, "6.90", true}, {12, 12, "M"}, {54, 59, "0", true}, {60, 60, "L"},
                             {68, 69, "2", true}}))
        // clang-format on
        .relay("ABC", "A")
        .relayResult("F", "44.90", "P", "45.60") // overlays the final, adds a preliminary
        .runners({{"104", "Dunn", "F", "1"}, {carter.constData(), "Carte", "F", "2"}, {"104", "Dunn", "P", "3"}})
        .relay("ABC", "B", "1600")
        .relayResult("F", "3:30.00")
        .runners({{carter.constData(), "Carte", "F", "4"}});
    host.queueAnswer(ui::vbYes); // the line it cannot read is left out
    EXPECT_TRUE(import(second));
    SetClockForTest(clock);

    QStringList stored;
    for (const char* table : {"ATHLETE", "RELAY", "RESULT"}) {
        stored << QLatin1String(table);
        const QString key = QByteArray(table) == "RESULT" ? QStringLiteral("Result") : QLatin1String(table);
        stored << QueryRows(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(table), key));
    }
    return stored;
}

} // namespace
} // namespace ks::test
