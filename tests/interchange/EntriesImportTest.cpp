// The entries import: a meet's entries exported and brought into a new database, merged into the
// same one without change and replacing it with the same rows (also as the database shell reads
// them); the seed rules, the event check, divisions, relays and their runners; lines that cannot
// be read; a stop or a failure that leaves every table as it was.
#include "EntriesImportFixture.h"
#include "QueryRows.h"

#include "core/LookupArrays.h"
#include "interchange/EntriesExport.h"
#include "interchange/EntryMeet.h"
#include "interchange/InterchangeFile.h"
#include "interchange/InterchangeWriter.h"
#include "data/DatabasePassword.h"
#include "platform/db/Database.h"

#include <QProcess>

using namespace ks;
using namespace ks::test;

namespace {

class EntriesRoundTripTest : public EntriesImportTest {
protected:
    // A meet with individual, age-division, plain-division, field and relay events, own and "NT"
    // seeds, heats and lanes, and a relay team of four runners, one of them without entries.
    void makeSourceMeet()
    {
        team = addTeam(QStringLiteral("ABC"));
        meet = addMeet(QDate(2026, 4, 18), QString(), QStringLiteral("O"), QStringLiteral("County Open"));
        exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR) "
                            "VALUES (41, 'Elevens', 11, 12, 'Y', 'Y', 'U12')"));
        const qint32 dash = addEntryEvent({.meet = meet, .mtEv = 1});
        const qint32 aged = addEntryEvent({.meet = meet, .mtEv = 2, .distance = 200, .loHi = 1112, .bracket = 41});
        const qint32 varsity = addEntryEvent({.meet = meet, .mtEv = 3, .distance = 400, .division = QStringLiteral("V")});
        const qint32 jump = addEntryEvent({.meet = meet, .mtEv = 4, .event = 11, .distance = 0});
        const qint32 relay = addEntryEvent({.meet = meet, .mtEv = 5, .distance = 400, .iR = QStringLiteral("R"), .runners = 4});
        const qint32 ann = addAthlete(team, QStringLiteral("M"), QStringLiteral("Ames"));
        const qint32 bob = addAthlete(team, QStringLiteral("M"), QStringLiteral("Bolt"));
        const qint32 cal = addAthlete(team, QStringLiteral("M"), QStringLiteral("Cole"));
        const qint32 dan = addAthlete(team, QStringLiteral("M"), QStringLiteral("Dunn"));
        const qint32 eve = addAthlete(team, QStringLiteral("M"), QStringLiteral("Eddy"));
        addEntry({.meet = meet, .athlete = ann, .team = team, .mtEvent = dash, .score = 1250, .heat = 1, .lane = 3});
        addEntry(
            {.meet = meet, .athlete = bob, .team = team, .mtEvent = dash, .misc = QStringLiteral("N"), .heat = 2, .lane = 4});
        addEntry({.meet = meet, .athlete = cal, .team = team, .mtEvent = aged, .score = 2600});
        addEntry(
            {.meet = meet, .athlete = dan, .team = team, .mtEvent = varsity, .ex = QStringLiteral("X"), .heat = 1, .lane = 1});
        addEntry({.meet = meet, .athlete = ann, .team = team, .mtEvent = jump, .score = -550});
        const qint32 relayTeam = addRelay(meet, team, QStringLiteral("A"), {bob, cal, dan, eve});
        exec(QStringLiteral("UPDATE RELAY SET Distance = 400, Event = 1, Sex = 'M', Lo_Hi = 99 WHERE Relay = ?"), {relayTeam});
        // clang-format off
        addEntry({.meet = meet, .athlete = relayTeam, .team = team, .mtEvent = relay, .iR = QStringLiteral("R"), .score = 4500,
                  .heat = 1, .lane = 2});
        // clang-format on
        int leg = 0;
        for (qint32 runner : {bob, cal, dan, eve})
            // clang-format off
            addEntry({.meet = meet, .athlete = runner, .team = team, .mtEvent = relay, .iR = QStringLiteral("E"),
                      .misc = QStringLiteral("A"), .ex = QString::number(++leg)});
        // clang-format on
    }
    // The meet's entries file as the entries export writes it.
    InterchangeFile exportMeet()
    {
        openTables();
        const QString path = homeFile(QStringLiteral("County.tcl"));
        InterchangeWriter writer(path);
        EXPECT_TRUE(writer.open());
        EXPECT_TRUE(WriteEntriesFile(meet, {}, writer).written);
        EXPECT_TRUE(writer.commit());
        InterchangeFile file;
        EXPECT_TRUE(LoadInterchangeFile(file, path, QStringLiteral(".TCL"), true, false).ok());
        return file;
    }
    // The team database closed, with the recordsets open on it.
    void closeDatabase()
    {
        gRsExpAthlete.Close();
        gRsExpAthInfo.Close();
        gRsExpRelay.Close();
        gRsEntry.Close();
        CloseGlobalRecordsets();
        gDb.Close();
    }
    // A new team database in place of the one open.
    void switchToNewDatabase()
    {
        closeDatabase();
        ASSERT_TRUE(open(makeTeam(QStringLiteral("Second.mdb"), NewDatabase::CompletedTeam)));
        for (const char* table : {"TEAM", "MEET", "MTEVENTE", "ENTRY", "ATHLETE", "RELAY", "BRACKET"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        gBrackets.clear(); // the divisions of the database before
    }
    qint32 storedMeet() { return number(QStringLiteral("SELECT Meet FROM MEET WHERE MName = 'County Open'")); }

    qint32 meet = 0;
};

TEST_F(EntriesRoundTripTest, ANewDatabaseGetsTheSameRowsAndAgainMergeChangesNothingReplaceGivesTheSame)
{
    makeSourceMeet();
    const InterchangeFile file = exportMeet();
    const QStringList source = meetRows(meet);
    ASSERT_EQ(source.size(), 5 + 5 + 4 + 1 + 1);

    switchToNewDatabase();
    host.queueAnswer(ui::vbYes); // the team is not stored: bring it in
    host.queueAnswer(ui::vbNo);  // five new athletes: no report
    host.queueAnswer(ui::vbOK);  // what was imported
    ASSERT_TRUE(importFile(file)) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(feedback.athletesShown);
    EXPECT_EQ(messages().last(), QStringLiteral("5 Individual Entries imported.\r1 Relay Entries imported."));
    const qint32 imported = storedMeet();
    EXPECT_EQ(meetRows(imported), source);
    EXPECT_EQ(rows("ATHLETE"), 5);

    // The same file merged: nothing changes, not even a key; its relay event is left alone.
    const QStringList raw = rawRows(imported);
    host.clear();
    host.queueAnswer(ui::vbOK); // the relay event with entries is named
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(file)) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages().first().contains(QStringLiteral("The following Relay Events already have Entries")));
    EXPECT_TRUE(messages().first().contains(QStringLiteral("#   5  Male")));
    EXPECT_EQ(rawRows(imported), raw);

    // Replaced: the same rows again, the relay team kept and its entries back.
    host.clear();
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(file, true)) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("5 Individual Entries imported.\r1 Relay Entries imported.")});
    EXPECT_EQ(meetRows(imported), source);
    EXPECT_EQ(rows("RELAY"), 1);
    EXPECT_EQ(rows("MTEVENTE"), 5);
}

// The database shell, a second process, reads the meet's rows from the closed file: the same
// after a Replace of the same file as before it.
class EntriesShellTest : public EntriesRoundTripTest {
protected:
    QStringList shellMeetRows(const QString& path, qint32 meetKey)
    {
        QStringList out;
        for (const auto& [sql, columns] : meetRowQueries()) {
            QProcess p;
            p.start(QStringLiteral(KESTRUN_KSQL), {QStringLiteral("--password"), DatabasePassword(), path,
                                                   QString(sql).replace(QLatin1Char('?'), QString::number(meetKey))});
            p.closeWriteChannel();
            EXPECT_TRUE(p.waitForFinished(60000));
            const QString text = QString::fromUtf8(p.readAllStandardOutput());
            EXPECT_EQ(p.exitCode(), 0) << text.toStdString();
            QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (lines.isEmpty())
                continue;
            const QString header = lines.takeFirst();
            lines.sort();
            out << header << lines;
        }
        return out;
    }
};

TEST_F(EntriesShellTest, TheShellReadsTheSameMeetRowsBeforeAndAfterAReplace)
{
    makeSourceMeet();
    const InterchangeFile file = exportMeet();
    switchToNewDatabase();
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbNo);
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(file));
    const qint32 imported = storedMeet();
    const QString path = gDbPath;
    closeDatabase();
    const QStringList before = shellMeetRows(path, imported);
    EXPECT_EQ(before.size(), 16 + 5); // the rows, and a header for each statement
    EXPECT_TRUE(before.contains(QStringLiteral("RT\tABC\t400\t1\tM\t99\tA\tBolt\tCole\tDunn\tEddy")));
    EXPECT_TRUE(before.contains(QStringLiteral("I\tDunn\tA\t3\tABC\t0\tX\t1\t1\tM\t")));

    ASSERT_TRUE(open(path));
    host.clear();
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(file, true)) << messages().join(QStringLiteral(" | ")).toStdString();
    closeDatabase();
    EXPECT_EQ(shellMeetRows(path, imported), before);
}

} // namespace

namespace {

// A stored team ABC with athletes Ames and Bolt, and the meet "County Open" with its dash (#1,
// no letter) and a 200 (#2, letter A).
class EntriesMeetTest : public EntriesImportTest {
protected:
    void SetUp() override
    {
        EntriesImportTest::SetUp();
        team = addTeam(QStringLiteral("ABC"));
        meet = addMeet(QDate(2026, 4, 18), QString(), QStringLiteral("O"), QStringLiteral("County Open"));
        dash = addEntryEvent({.meet = meet, .mtEv = 1});
        twoHundred = addEntryEvent({.meet = meet, .mtEv = 2, .distance = 200});
        exec(QStringLiteral("UPDATE MTEVENTE SET MTEVX = 'A' WHERE MtEvent = ?"), {twoHundred});
        ames = addAthlete(team, QStringLiteral("M"), QStringLiteral("Ames"));
        bolt = addAthlete(team, QStringLiteral("M"), QStringLiteral("Bolt"));
    }
    static EntriesFileBuilder fileOf(std::initializer_list<EntriesFileBuilder::Entry> entries, const char* last = "Ames")
    {
        EntriesFileBuilder b;
        b.meetLines().team("ABC", "ABC").athlete("M", last, "A");
        for (const auto& e : entries)
            b.entry(e);
        return b;
    }
    qint32 score(qint32 athlete, qint32 mtEvent)
    {
        return number(QStringLiteral("SELECT Score FROM ENTRY WHERE Athlete = ? AND MtEvent = ?"), {athlete, mtEvent});
    }
    QString eventColumn(int mtEv, const char* column)
    {
        return value(QStringLiteral("SELECT %1 FROM MTEVENTE WHERE Meet = ? AND MTEV = ?").arg(QLatin1String(column)),
                     {meet, mtEv})
            .nzString();
    }

    qint32 meet = 0, dash = 0, twoHundred = 0, ames = 0, bolt = 0;
};

// A merge stores the entry's own seed on a new and a stored row; any other seed in the file (a
// best mark or a standard the exporting program put there) leaves the stored seed alone.
TEST_F(EntriesMeetTest, OwnSeedsAreStoredOtherSeedsLeaveTheStoredOne)
{
    struct Case {
        const char* what;
        qint32 stored; // -1: no entry yet
        const char* seed;
        bool own;
        qint32 expected;
    };
    const Case cases[] = {
        {"own seed, new entry", -1, "12.50", true, 1250},        {"own seed, stored entry", 1300, "12.50", true, 1250},
        {"best mark, stored entry", 1300, "12.00", false, 1300}, {"best mark, new entry", -1, "12.00", false, 0},
        {"no seed, stored entry", 1300, "", false, 1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM ENTRY"));
        if (c.stored >= 0)
            addEntry({.meet = meet, .athlete = ames, .team = team, .mtEvent = dash, .score = c.stored});
        host.clear();
        host.queueAnswer(ui::vbOK);
        ASSERT_TRUE(importFile(fileOf({{.seed = c.seed, .own = c.own}}).file()));
        EXPECT_EQ(rows("ENTRY"), 1);
        EXPECT_EQ(score(ames, dash), c.expected);
    }
}

// A stored entry typed as "NT" (Misc "N", no score): the file's own mark takes its place, and the
// entry no longer reads "NT" in the entries windows and reports; no mark of its own leaves it so.
TEST_F(EntriesMeetTest, AnOwnMarkTakesThePlaceOfAStoredNoTime)
{
    const struct {
        const char* seed;
        bool own;
        const char* row; // Score|Misc
    } cases[] = {
        {"12.50", true, "1250|"},
        {"0.00", true, "0|N"},
        {"12.00", false, "0|N"},
        {"", false, "0|N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.seed) + (c.own ? " own" : ""));
        exec(QStringLiteral("DELETE FROM ENTRY"));
        addEntry({.meet = meet, .athlete = ames, .team = team, .mtEvent = dash, .misc = QStringLiteral("N")});
        host.clear();
        host.queueAnswer(ui::vbOK);
        ASSERT_TRUE(importFile(fileOf({{.seed = c.seed, .own = c.own}}).file()));
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT Nz(Score, 0), Nz(Misc, '') FROM ENTRY")), QStringList{QLatin1String(c.row)});
    }
}

// An entry an earlier import left with its mark and a stored "NT" both (12.50 stored, "NT" still
// shown): the same file imported again clears the "NT", though the mark itself is unchanged.
TEST_F(EntriesMeetTest, TheSameMarkAgainClearsAStoredNoTimeLeftBesideIt)
{
    addEntry({.meet = meet, .athlete = ames, .team = team, .mtEvent = dash, .score = 1250, .misc = QStringLiteral("N")});
    host.clear();
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(fileOf({{.seed = "12.50", .own = true}}).file()));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT Nz(Score, 0), Nz(Misc, '') FROM ENTRY")), QStringList{QStringLiteral("1250|")});
}

// A merge stores the file's exhibition mark (column 20 of the entry's E2 line) on a stored entry
// whatever the stored one was, blank included; the rest of the row as it stands.
TEST_F(EntriesMeetTest, TheFilesExhibitionMarkReplacesTheStoredOne)
{
    const struct {
        const char* stored;
        const char* file;
    } cases[] = {{"X", ""}, {"", "X"}, {"X", "X"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " to " + c.file);
        exec(QStringLiteral("DELETE FROM ENTRY"));
        addEntry({.meet = meet, .athlete = ames, .team = team, .mtEvent = dash, .score = 1300, .ex = QLatin1String(c.stored)});
        host.clear();
        host.queueAnswer(ui::vbOK);
        ASSERT_TRUE(importFile(fileOf({{.ex = c.file}}).file()));
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT Nz(Ex, ''), Score, Nz(Misc, ''), Heat, Lane, English FROM ENTRY")),
                  QStringList{QLatin1String(c.file) + QStringLiteral("|1300||0|0|M")});
    }
    // A stored entry without a seed: its blank seed is no blank mark.
    exec(QStringLiteral("DELETE FROM ENTRY"));
    addEntry({.meet = meet, .athlete = ames, .team = team, .mtEvent = dash, .ex = QStringLiteral("X")});
    exec(QStringLiteral("UPDATE ENTRY SET Score = NULL"));
    host.clear();
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(fileOf({{}}).file()));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT Nz(Ex, ''), Nz(Score, -1) FROM ENTRY")), QStringList{QStringLiteral("|-1")});
}

// The check counts the hand-entered custom times: an own seed above zero; an own seed of zero and
// another program's seed are none.
TEST_F(EntriesMeetTest, TheCheckCountsOwnSeedsAboveZeroAsCustomTimes)
{
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(fileOf({{.seed = "12.50", .own = true},
                                   {.number = "2", .letter = "A", .distance = "200", .seed = "0.00", .own = true},
                                   {.number = "2", .letter = "A", .distance = "200", .seed = "25.00"}})
                               .file()));
    EXPECT_EQ(feedback.customCaption, QStringLiteral("Hand entered Custom Times in file: 1"));
    // A file with none says nothing of them.
    feedback.customCaption.clear();
    host.clear();
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(fileOf({{.seed = "25.00"}}).file()));
    EXPECT_EQ(feedback.customCaption, QString());
}

// The check pass compares each entry's event with the meet's event of its number and letter (else
// of its number without a letter); only sex, event, distance and age range count.
TEST_F(EntriesMeetTest, EntriesInEventsThatDisagreeWithTheMeetsAreNamedAndLeftOut)
{
    struct Case {
        const char* what;
        EntriesFileBuilder::Entry entry;
        bool mismatch;
        const char* eRow = ""; // what the "E" row holds
    };
    // The open range is written as 9999 for the file's event and as stored (99) for the meet's.
    const Case cases[] = {
        {"no letter meets the event without one", {.number = "1"}, false},
        {"an unknown letter meets the event without one",
         {.number = "1", .letter = "B", .distance = "200"},
         true,
         "ImpLO_HI = 9999 AND CurrLO_HI = 99 AND ImpDIST = '200m' AND CurrDIST = '100' AND MtEvX = 'B'"},
        {"number and letter", {.number = "2", .letter = "A", .distance = "200"}, false},
        {"another sex", {.number = "2", .letter = "A", .distance = "200", .sex = "F"}, true, "ImpSEX = 'F' AND CurrSEX = 'M'"},
        {"another age range", {.number = "1", .loHi = "1314"}, true, "ImpLO_HI = 1314 AND CurrLO_HI = 99"},
        {"only the division differs", {.number = "1", .abbr = "V"}, false},
        {"no such event", {.number = "9", .distance = "1600"}, false},
        {"another sex in an event of a division",
         {.number = "3", .distance = "400", .sex = "F", .abbr = "J"},
         true,
         "ImpSEX = 'F' AND CurrSEX = 'M' AND ImpDIV = 'J' AND CurrDIV = 'V'"},
        {"another sex in an event of a division of three letters",
         {.number = "4", .distance = "800", .sex = "F", .abbr = "JVB"},
         true,
         "ImpSEX = 'F' AND CurrSEX = 'M' AND ImpDIV = 'JVB' AND CurrDIV = 'VAR'"},
    };
    addEntryEvent({.meet = meet, .mtEv = 3, .distance = 400, .division = QStringLiteral("V")});
    addEntryEvent({.meet = meet, .mtEv = 4, .distance = 800, .division = QStringLiteral("VAR")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        feedback.mismatchShown = false;
        if (c.mismatch)
            host.queueAnswer(ui::vbNo); // no report
        ASSERT_TRUE(checkFile(fileOf({c.entry}).file()));
        EXPECT_EQ(reasons(), c.mismatch ? (QStringList{"E", "I"}) : QStringList());
        EXPECT_EQ(feedback.mismatchShown, c.mismatch);
        if (c.mismatch) {
            EXPECT_EQ(messages(), QStringList{QStringLiteral("There are 1 Entries in mismatched events in the Entry File.\r"
                                                             "Do you want to view the exception report?")});
            EXPECT_EQ(rptRows("RPTENTIMP", QStringLiteral(" WHERE REASON = 'E' AND ") + QLatin1String(c.eRow)), 1);
        }
    }

    // The import pass names the event again and stores nothing of the entry.
    host.clear();
    host.queueAnswer(ui::vbNo);
    host.queueAnswer(ui::vbNo);
    ASSERT_TRUE(importFile(fileOf({{.number = "2", .letter = "A", .distance = "200", .sex = "F"}, {.number = "1"}}).file()));
    EXPECT_EQ(messages().last(), QStringLiteral("1 Individual Entries imported.\r0 Relay Entries imported.\r"
                                                "1 Entries not Imported.\rDo you want to view the exception report?"));
    EXPECT_EQ(reasons(), (QStringList{"E", "I", "E"}));
    EXPECT_EQ(rows("ENTRY"), 1);
    EXPECT_EQ(score(ames, dash), 0);
}

// A new event takes its age division from the line's abbreviation, else from its age-division
// code; a line without a code keeps its division ("V" varsity) as a plain division.
TEST_F(EntriesMeetTest, NewEventsTakeTheirDivisionOrAgeDivisionFromTheLine)
{
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR) "
                        "VALUES (41, 'Elevens', 11, 12, 'Y', 'Y', 'U12')"));
    exec(QStringLiteral("DELETE FROM CODE WHERE Type = 4"));
    GetGroups(); // the code array as the database now holds it
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(fileOf({{.number = "10", .ageCode = "9999YY", .abbr = "U12", .divisionNo = "41"},
                                   {.number = "11", .ageCode = "1314YL", .abbr = "U14", .divisionNo = "7"},
                                   {.number = "12", .abbr = "V"},
                                   {.number = "13", .abbr = "0"},
                                   {.number = "5", .letter = "2"},
                                   {.number = "14", .distance = "42195"}})
                               .file()))
        << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(eventColumn(10, "Bracket"), QStringLiteral("41")) << "found by its abbreviation";
    const qint32 made = number(QStringLiteral("SELECT Bracket FROM BRACKET WHERE Abbr = 'U14'"));
    EXPECT_GT(made, 41);
    EXPECT_EQ(number(QStringLiteral("SELECT Low_Age * 100 + High_Age FROM BRACKET WHERE Bracket = ?"), {made}), 1314);
    EXPECT_EQ(eventColumn(11, "Bracket"), QString::number(made)) << "made from its code";
    EXPECT_EQ(eventColumn(12, "Division"), QStringLiteral("V"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE WHERE Type = 4 AND Abbr = 'V' AND [Desc] = 'Division'")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE WHERE Type = 4")), 1) << "no blank division code";
    EXPECT_EQ(eventColumn(14, "Nz(Division, '(none)') & '|' & Nz(Bracket, 0)"), QStringLiteral("(none)|0"))
        << "a line without a division sets none";
    EXPECT_EQ(eventColumn(13, "Nz(Division, '') & '|' & Nz(Bracket, 0)"), QStringLiteral("|0"));
    EXPECT_EQ(eventColumn(52, "MTEVX"), QString()) << "a digit suffix joins the number";
    EXPECT_EQ(eventColumn(14, "Distance"), QStringLiteral("42195")) << "a distance past 32,767 is carried whole";
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENTE WHERE Meet = ? AND BetterThan = True"), {meet}), 8);
}

// Lines that cannot be read are left out with their group and listed in IMPERR.LOG, which each
// pass empties first; the rest of the file is imported.
TEST_F(EntriesMeetTest, UnreadableEntriesAreLeftOutAndLogged)
{
    QFile old(ImportLog::Path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("left from an earlier run\r\n");
    old.close();
    const InterchangeFile file = fileOf({{.number = "1", .lane = "256"},
                                         {.number = "", .distance = "200"},
                                         {.number = "2", .letter = "A", .distance = "200", .seed = "1:02.50", .own = true},
                                         {.number = "2", .letter = "A", .distance = "200", .heat = "3", .lane = "255"}})
                                     .file();
    host.queueAnswer(ui::vbYes); // import the rest
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(file)) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("4 lines of this file cannot be read")));
    EXPECT_EQ(rows("ENTRY"), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT Heat * 1000 + Lane FROM ENTRY")), 3255);
    const QString log = logText();
    EXPECT_FALSE(log.contains(QStringLiteral("earlier run")));
    for (const char* piece : {"5: Left out with a line of its group", "6: The heat or lane is above 255.",
                              "7: The entry has no event number.", "8: The field SeedScore holds more than a number"})
        EXPECT_TRUE(log.contains(QLatin1String(piece))) << piece << "\n" << log.toStdString();
}

// The exceptions row of an athlete the file brings new names her as the report prints her: last
// and first name, initial, sex, team code and name, each read back, each at its full width with
// the tail of its second range (the code's fifth letter, the name's last five).
TEST_F(EntriesMeetTest, ANewAthletesExceptionRowNamesHerWhole)
{
    EntriesFileBuilder b;
    b.meetLines();
    b.add(MakeLine("C1", {{3, 6, "ABCD"}, {7, 31, "Abbey Running Club Northa"}, {102, 106, "mpton"}, {112, 112, "E"}}));
    b.add(MakeLine("D1", {{3, 3, "F"},
                          {9, 23, "Quillington-Bar"},
                          {24, 35, "Alexandrina-"},
                          {36, 36, "Q"},
                          {99, 103, "rowes"},
                          {104, 111, "Marigold"}}));
    b.entry({.number = "1", .sex = "F"});
    host.queueAnswer(ui::vbYes); // bring in the team, not stored
    host.queueAnswer(ui::vbNo);  // no report
    ASSERT_TRUE(checkFile(b.file()));
    EXPECT_EQ(reasons(), QStringList{"A"});
    db::Recordset rs =
        gRptDb.OpenRecordset(QStringLiteral("SELECT LN, FN, MI, SEX, TEAMCODE, TEAMNAME FROM RPTENTIMP"), db::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    QStringList row;
    for (int i = 0; i < 6; ++i)
        row << rs.Value(i).nzString();
    rs.Close();
    EXPECT_EQ(row,
              (QStringList{"Quillington-Barrowes", "Alexandrina-Marigold", "Q", "F", "ABCDE", "Abbey Running Club Northampton"}));
}

// Her birth date is the short date of the coach's own language, cut to the report's ten columns:
// a language whose short date is longer still gets her row.
TEST_F(EntriesMeetTest, ANewAthletesBirthDateIsTheShortLocalDateInTenColumns)
{
    struct Case {
        QLocale locale;
        const char* birth;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/31/05"},
        {QLocale(QLocale::Hungarian, QLocale::Hungary), "2005. 12. "},
    };
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        EntriesFileBuilder b;
        b.meetLines().team("ABC", "ABC").athlete("F", "Quill", "Ann", "", "", "12/31-05");
        b.entry({.number = "1", .sex = "F"});
        host.queueAnswer(ui::vbNo); // no report
        const bool checked = checkFile(b.file());
        QLocale::setDefault(before);
        ASSERT_TRUE(checked);
        EXPECT_EQ(reasons(), QStringList{"A"});
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT BIRTH FROM RPTENTIMP"), db::dbOpenSnapshot);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Value(0).nzString(), QLatin1String(c.birth));
        rs.Close();
    }
}

// A team that is not stored: its athletes are all new, whatever another team holds.
TEST_F(EntriesMeetTest, ATeamNotStoredBringsItsAthletesAsNew)
{
    EntriesFileBuilder b;
    b.meetLines().team("ABC", "ABC").athlete("M", "Ames", "A");
    b.entry({.number = "1"});
    b.team("NEW", "New Club").athlete("M", "Ames", "A");
    b.entry({.number = "1"});
    host.queueAnswer(ui::vbYes); // bring in the team
    host.queueAnswer(ui::vbNo);  // no report
    ASSERT_TRUE(checkFile(b.file()));
    EXPECT_EQ(reasons(), QStringList{"A"});
    EXPECT_EQ(rptRows("RPTENTIMP", QStringLiteral(" WHERE TEAMCODE = 'NEW' AND LN = 'Ames'")), 1);
    EXPECT_TRUE(gEntryNewTeamAccepted);
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("There are 1 new Athlete(s) found in the Entry File.")));

    host.clear();
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbNo);
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(b.file()));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY INNER JOIN TEAM ON ENTRY.Team = TEAM.Team WHERE TCode = 'NEW'")),
              1);
    EXPECT_EQ(rows("ATHLETE"), 3);

    // The next file starts without the answer of this one.
    host.clear();
    ASSERT_TRUE(checkFile(fileOf({{.number = "1"}}).file()));
    EXPECT_FALSE(gEntryNewTeamAccepted);
}

// With the team brought in, its new athletes are added as "Add New Athletes" says when the box is
// shown, and always when it is not.
TEST_F(EntriesMeetTest, ABroughtInTeamsAthletesAreAddedByTheAddNewBoxOrWithoutIt)
{
    EntriesFileBuilder b;
    b.meetLines().team("NEW", "New Club").athlete("M", "Ames", "A");
    b.entry({.number = "1"});
    const InterchangeFile file = b.file();
    const struct {
        bool shown, checked;
        int athletes, entries;
    } cases[] = {{true, true, 3, 1}, {true, false, 2, 0}, {false, false, 3, 1}, {false, true, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", checked " << c.checked);
        exec(QStringLiteral("DELETE FROM ENTRY"));
        exec(QStringLiteral("DELETE FROM ATHLETE WHERE Athlete NOT IN (?, ?)"), {ames, bolt});
        exec(QStringLiteral("DELETE FROM TEAM WHERE Team <> ?"), {team});
        feedback.shown = c.shown;
        feedback.addNew = c.checked;
        host.clear();
        host.queueAnswer(ui::vbYes); // bring in the team
        host.queueAnswer(ui::vbNo);  // no report of the new athlete
        host.queueAnswer(c.entries > 0 ? ui::vbOK : ui::vbNo);
        ASSERT_TRUE(importFile(file)) << messages().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(rows("ATHLETE"), c.athletes);
        EXPECT_EQ(rows("ENTRY"), c.entries);
    }
}

// The file's team holds the stored team's code under another name; the coach keeps the stored
// team rather than add one of a modified code: its athlete is found there and entered.
TEST_F(EntriesMeetTest, ATeamOfTheStoredCodeKeptAsTheStoredTeamTakesItsEntries)
{
    EntriesFileBuilder b;
    b.meetLines().team("ABC", "Abbey Club").athlete("M", "Ames", "A");
    b.entry({.number = "1", .seed = "12.40", .own = true});
    host.queueAnswer(ui::vbNo); // use the team already in the database
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(b.file())) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Warning:  Team Abbreviation matches, but Team Name does not !")));
    EXPECT_EQ(messages().last(), QStringLiteral("1 Individual Entries imported.\r0 Relay Entries imported."));
    EXPECT_EQ(rows("TEAM"), 1);
    EXPECT_EQ(rows("ATHLETE"), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT Team * 10000 + Score FROM ENTRY WHERE Athlete = ? AND MtEvent = ?"), {ames, dash}),
              team * 10000 + 1240);
}

// A file of its header line alone: both passes visit nothing, and the import names no entries.
TEST_F(EntriesMeetTest, AFileOfItsHeaderAloneImportsNoEntries)
{
    const InterchangeFile file = EntriesFileBuilder().file();
    ASSERT_EQ(file.size(), 1);
    ASSERT_TRUE(OpenEntryTables());
    EXPECT_TRUE(
        CV3ImportEntries(feedback, QStringLiteral("entries.tcl"), file, EntriesPass{.checkOnly = true, .meetKnown = true}));
    EXPECT_TRUE(messages().isEmpty());
    host.queueAnswer(ui::vbOK);
    EXPECT_TRUE(ImportMeetEntries(feedback, QStringLiteral("entries.tcl"), file, meet, false));
    CloseTables();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("0 Individual Entries imported.\r0 Relay Entries imported.")});
    EXPECT_EQ(rows("ENTRY"), 0);
}

// A team block that ends the file: without its phone line it is not taken; with it, it is.
TEST_F(EntriesMeetTest, ATeamBlockThatEndsTheFileIsTakenOnlyWithItsPhoneLine)
{
    struct Case {
        int lines; // of the last team block: its team line, then its address and phone lines
        bool taken;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.lines);
        exec(QStringLiteral("DELETE FROM TEAM WHERE TCode = 'XYZ'"));
        EntriesFileBuilder b;
        b.meetLines().team("ABC", "ABC").athlete("M", "Ames", "A");
        b.entry({.number = "1"});
        b.team("XYZ", "Last Club");
        if (c.lines > 1)
            b.add(MakeLine("C2", {{3, 32, "1 Main St"}}));
        if (c.lines > 2)
            b.add(MakeLine("C3", {{3, 22, "555-0100"}}));
        host.clear();
        if (c.taken)
            host.queueAnswer(ui::vbYes); // bring in the team
        host.queueAnswer(ui::vbOK);
        ASSERT_TRUE(importFile(b.file())) << messages().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(messages().first().startsWith(QStringLiteral("This file contains a Team")), c.taken);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TEAM WHERE TCode = 'XYZ'")), c.taken ? 1 : 0);
        EXPECT_EQ(messages().last(), QStringLiteral("1 Individual Entries imported.\r0 Relay Entries imported."));
    }
}

// A heat or a lane below 0 is as unreadable as one above 255: the entry is left out and logged.
TEST_F(EntriesMeetTest, AHeatOrLaneBelowZeroLeavesTheEntryOut)
{
    const InterchangeFile file = fileOf({{.number = "1", .heat = "-1", .lane = "1"},
                                         {.number = "2", .letter = "A", .distance = "200", .heat = "1", .lane = "-1"},
                                         {.number = "2", .letter = "A", .distance = "200", .heat = "0", .lane = "0"}})
                                     .file();
    host.queueAnswer(ui::vbYes); // import the rest
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(file)) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("4 lines of this file cannot be read")))
        << messages().first().toStdString();
    EXPECT_EQ(rows("ENTRY"), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT Heat * 1000 + Lane FROM ENTRY")), 0);
    EXPECT_EQ(logText().count(QStringLiteral("The heat or lane is above 255.")), 2) << logText().toStdString();
}

// An entry whose second line is missing takes no heat or lane from the entry before it,
// individual or relay.
TEST_F(EntriesMeetTest, AnEntryWithoutItsSecondLineHasNoHeatOrLane)
{
    const qint32 relay5 = addEntryEvent({.meet = meet, .mtEv = 5, .distance = 400, .iR = QStringLiteral("R"), .runners = 4});
    const qint32 relay6 = addEntryEvent({.meet = meet, .mtEv = 6, .distance = 400, .iR = QStringLiteral("R"), .runners = 4});
    EntriesFileBuilder b;
    b.meetLines().team("ABC", "ABC").athlete("M", "Ames", "A");
    b.entry({.number = "1", .heat = "3", .lane = "5"});
    b.entry({.number = "2", .letter = "A", .distance = "200"});
    b.relayEntry("ABC", "A", "5", "44.00");
    b.add(MakeLine("F2", {{3, 3, "P"}, {23, 24, "2", true}, {25, 27, "7", true}}));
    b.relayEntry("ABC", "B", "6", "45.10");
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(b.file())) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(messages().last(), QStringLiteral("2 Individual Entries imported.\r2 Relay Entries imported."));
    const auto heatLane = [&](qint32 mtEvent, const char* iR) {
        return number(QStringLiteral("SELECT Heat * 1000 + Lane FROM ENTRY WHERE MtEvent = ? AND I_R = ?"),
                      {db::Variant(mtEvent), db::Variant(QString::fromLatin1(iR))});
    };
    EXPECT_EQ(heatLane(dash, "I"), 3005);
    EXPECT_EQ(heatLane(twoHundred, "I"), 0);
    EXPECT_EQ(heatLane(relay5, "R"), 2007);
    EXPECT_EQ(heatLane(relay6, "R"), 0);
}

// A relay whose line names no count of runners, in an event the meet does not hold yet, takes
// four: legs 1 to 4 are running legs, a fifth an alternate.
TEST_F(EntriesMeetTest, ARelayNamingNoRunnersCountTakesFour)
{
    const qint32 cole = addAthlete(team, QStringLiteral("M"), QStringLiteral("Cole"));
    EntriesFileBuilder b;
    b.meetLines().team("ABC", "ABC");
    b.athlete("M", "Ames", "A", "", "11").athlete("M", "Bolt", "A", "", "12").athlete("M", "Cole", "A", "", "13");
    // clang-format off
    b.add(MakeLine("F1", {{3, 6, "ABC"}, {7, 7, "A"}, {15, 15, "M"}, {16, 21, "400", true}, {22, 22, "A"},
                          {23, 26, "0099"}, {45, 52, "45.10", true}, {53, 53, "M"}, {61, 63, "7", true}}));
    // clang-format on
    b.runners({{"11", "Ames ", "F", "1"}, {"12", "Bolt ", "F", "4"}, {"13", "Cole ", "F", "5"}});
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(b.file())) << messages().join(QStringLiteral(" | ")).toStdString();
    const qint32 relay7 = number(QStringLiteral("SELECT MtEvent FROM MTEVENTE WHERE Meet = ? AND MTEV = 7"), {meet});
    ASSERT_NE(relay7, 0);
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT Athlete, Ex FROM ENTRY WHERE MtEvent = ? AND I_R = 'E' ORDER BY Athlete"),
                          db::dbOpenSnapshot, 0, {db::Variant(relay7)});
    QStringList legs;
    for (; !rs.Eof(); rs.MoveNext())
        legs << QStringLiteral("%1 %2").arg(rs.Value(0).nzString(), rs.Value(1).nzString());
    rs.Close();
    EXPECT_EQ(legs, (QStringList{QStringLiteral("%1 1").arg(ames), QStringLiteral("%1 4").arg(bolt),
                                 QStringLiteral("%1 A").arg(cole)}));
}

// Relay entries: a merge leaves a relay event that has entries alone; runners get their entries by
// leg, the relay's letter and unit; a relay team stored under the same key is used again.
TEST_F(EntriesMeetTest, RelaysAndTheirRunners)
{
    const qint32 relay4 = addEntryEvent({.meet = meet, .mtEv = 5, .distance = 400, .iR = QStringLiteral("R"), .runners = 4});
    const qint32 stored = addRelay(meet, team, QStringLiteral("A"));
    addEntry({.meet = meet, .athlete = stored, .team = team, .mtEvent = relay4, .iR = QStringLiteral("R")});
    const qint32 cole = addAthlete(team, QStringLiteral("M"), QStringLiteral("Cole"));
    EntriesFileBuilder b;
    b.meetLines().team("ABC", "ABC");
    b.athlete("M", "Ames", "A", "", "11").athlete("M", "Bolt", "A", "", "12").athlete("M", "Cole", "A", "", "13");
    b.relayEntry("ABC", "B", "5", "44.00").runners({{"11", "Ames ", "F", "1"}});
    b.relayEntry("ABC", "A", "6", "45.10", "2")
        .runners({{"11", "Ames ", "F", "1"}, {"12", "Bolt ", "F", "3"}, {"13", "Cole ", "F", "6"}, {"12", "Bolt ", "P", "2"}});
    host.queueAnswer(ui::vbOK); // event 5 has entries
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(b.file())) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages().first().contains(QStringLiteral("#   5  Male Open 400 ")));
    EXPECT_EQ(messages().last(), QStringLiteral("0 Individual Entries imported.\r1 Relay Entries imported."));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE MtEvent = ?"), {relay4}), 1) << "event 5 left alone";
    const qint32 relay6 = number(QStringLiteral("SELECT MtEvent FROM MTEVENTE WHERE Meet = ? AND MTEV = 6"), {meet});
    const qint32 teamA = number(QStringLiteral("SELECT Athlete FROM ENTRY WHERE MtEvent = ? AND I_R = 'R'"), {relay6});
    EXPECT_EQ(number(QStringLiteral("SELECT Score * 10 + Heat FROM ENTRY WHERE MtEvent = ? AND I_R = 'R'"), {relay6}), 45102);
    EXPECT_EQ(value(QStringLiteral("SELECT Letter FROM RELAY WHERE Relay = ?"), {teamA}).nzString(), QStringLiteral("A"));
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Athlete, Ex, Misc, English FROM ENTRY WHERE MtEvent = ? AND "
                                                        "I_R = 'E' ORDER BY Athlete"),
                                         db::dbOpenSnapshot, 0, {db::Variant(relay6)});
    QStringList runners;
    for (; !rs.Eof(); rs.MoveNext())
        runners << QStringLiteral("%1 %2 %3 %4")
                       .arg(rs.Value(0).nzString(), rs.Value(1).nzString(), rs.Value(2).nzString(), rs.Value(3).nzString());
    rs.Close();
    EXPECT_EQ(runners, (QStringList{QStringLiteral("%1 1 A M").arg(ames), QStringLiteral("%1 3 A M").arg(bolt),
                                    QStringLiteral("%1 A A M").arg(cole)}));
    EXPECT_EQ(number(QStringLiteral("SELECT [ATH(6)] FROM RELAY WHERE Relay = ?"), {teamA}), cole);

    // Replaced: the relay teams are kept, used again, and their runners found again.
    host.clear();
    host.queueAnswer(ui::vbOK);
    const qint32 relayTeams = rows("RELAY");
    ASSERT_TRUE(importFile(b.file(), true));
    EXPECT_EQ(messages().last(), QStringLiteral("0 Individual Entries imported.\r2 Relay Entries imported."));
    EXPECT_EQ(rows("RELAY"), relayTeams + 1) << "team B of event 5 is new; team A of event 6 is used again";
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE MtEvent = ? AND I_R = 'E'"), {relay6}), 3);
}

// A runner line gives its runners to the relay line just before it only: after an athlete line
// between them its runners belong to no relay, the one before or any other stored.
TEST_F(EntriesMeetTest, ARunnerLineAfterAnAthleteLineGivesNoRelayItsRunners)
{
    const qint32 stored = addRelay(meet, team, QStringLiteral("C"));
    addAthlete(team, QStringLiteral("M"), QStringLiteral("Cole"));
    EntriesFileBuilder b;
    b.meetLines().team("ABC", "ABC");
    b.athlete("M", "Ames", "A", "", "11").athlete("M", "Bolt", "A", "", "12");
    b.relayEntry("ABC", "A", "6", "45.10").runners({{"11", "Ames ", "F", "1"}});
    b.athlete("M", "Cole", "A", "", "13");
    b.runners({{"12", "Bolt ", "F", "2"}});
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(b.file())) << messages().join(QStringLiteral(" | ")).toStdString();
    const qint32 relay6 = number(QStringLiteral("SELECT MtEvent FROM MTEVENTE WHERE Meet = ? AND MTEV = 6"), {meet});
    ASSERT_NE(relay6, 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE I_R = 'E' AND Athlete = ?"), {ames}), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE I_R = 'E' AND Athlete = ?"), {bolt}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RELAY WHERE [ATH(2)] <> 0")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RELAY WHERE Relay = ? AND [ATH(1)] <> 0"), {stored}), 0);
}

// A relay's runners on two runner lines, one after the other, are all the relay's: the second
// line is no stray line.
TEST_F(EntriesMeetTest, ARelaysSecondRunnerLineGivesItsRunnersToTheSameRelay)
{
    EntriesFileBuilder b;
    b.meetLines().team("ABC", "ABC");
    b.athlete("M", "Ames", "A", "", "11").athlete("M", "Bolt", "A", "", "12");
    b.relayEntry("ABC", "A", "6", "45.10").runners({{"11", "Ames ", "F", "1"}});
    b.runners({{"12", "Bolt ", "F", "2"}});
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(b.file())) << messages().join(QStringLiteral(" | ")).toStdString();
    const qint32 relay = number(QStringLiteral("SELECT Relay FROM RELAY WHERE Letter = 'A'"));
    ASSERT_NE(relay, 0);
    EXPECT_EQ(number(QStringLiteral("SELECT [ATH(1)] FROM RELAY WHERE Relay = ?"), {relay}), ames);
    EXPECT_EQ(number(QStringLiteral("SELECT [ATH(2)] FROM RELAY WHERE Relay = ?"), {relay}), bolt);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE I_R = 'E'")), 2);
}

// The relay events a merge leaves alone, because they have entries, are named by number and then
// letter (3A, 3B, 7, 12), each with its sex, age range and distance as the coach set them.
TEST_F(EntriesMeetTest, TheRelayEventsWithEntriesAreNamedByNumberThenLetter)
{
    const qint32 relayTeam = addRelay(meet, team, QStringLiteral("A"));
    const struct {
        int number;
        const char* letter;
        const char* sex;
        int loHi;
        qint32 distance;
    } events[] = {{12, "", "F", 1314, 1600}, {7, "", "M", 99, 800}, {3, "B", "F", 99, 400}, {3, "A", "M", 1112, 400}};
    for (const auto& e : events) {
        const qint32 key = addEntryEvent({.meet = meet,
                                          .mtEv = e.number,
                                          .distance = e.distance,
                                          .sex = QLatin1String(e.sex),
                                          .iR = QStringLiteral("R"),
                                          .loHi = e.loHi,
                                          .runners = 4});
        exec(QStringLiteral("UPDATE MTEVENTE SET MTEVX = ? WHERE MtEvent = ?"), {QString::fromLatin1(e.letter), key});
        addEntry({.meet = meet, .athlete = relayTeam, .team = team, .mtEvent = key, .iR = QStringLiteral("R")});
    }
    EntriesFileBuilder b;
    b.meetLines().team("ABC", "ABC");
    b.relayEntry("ABC", "A", "7", "44.00");
    host.queueAnswer(ui::vbOK); // the events with entries
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(b.file())) << messages().join(QStringLiteral(" | ")).toStdString();
    QStringList named;
    for (const QString& line : messages().first().split(QLatin1Char('\r')))
        if (line.startsWith(QLatin1String(" #")))
            named << line;
    EXPECT_EQ(named, (QStringList{" #  3A  Male 11-12 400 Dash Relay", " #  3B  Female Open 400 Dash Relay",
                                  " #   7  Male Open 800 Dash Relay", " #  12  Female 13-14 1600 Dash Relay"}));
}

// The file's meet: the stored one of its name and start date; one of its start date only when the
// user says so; else a new meet with the file's dates, location and type.
TEST_F(EntriesMeetTest, TheFilesMeetIsFoundOrStored)
{
    const auto fileMeet = [](const char* name) {
        EntriesFileBuilder b;
        b.add(MakeLine("B1", {{3, 47, name}, {48, 92, "Lakeside"}, {93, 100, "04/18-26"}, {109, 109, "A"}}));
        b.add(MakeLine("B2", {{97, 98, "IV"}}));
        b.team("ABC", "ABC").athlete("M", "Ames", "A");
        b.entry({.number = "1"});
        return b.file();
    };
    exec(QStringLiteral("DELETE FROM CODE WHERE Type = 3"));
    GetGroups();
    const InterchangeFile spring = fileMeet("Spring Games");
    host.queueAnswer(ui::vbYes); // the same meet
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(spring));
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("There is already an existing meet with start date of: ")));
    EXPECT_TRUE(messages().first().contains(QStringLiteral("  named: County Open")));
    EXPECT_EQ(rows("MEET"), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE Meet = ?"), {meet}), 1);

    host.clear();
    host.queueAnswer(ui::vbNo); // another meet
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(importFile(spring));
    const qint32 made = number(QStringLiteral("SELECT Meet FROM MEET WHERE MName = 'Spring Games'"));
    ASSERT_GT(made, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT [End] FROM MEET WHERE Meet = ?"), {made}).toDate(), QDate(2026, 4, 18))
        << "no end date: it ends on its first day";
    EXPECT_TRUE(value(QStringLiteral("SELECT AgeUp FROM MEET WHERE Meet = ?"), {made}).isNullOrEmpty());
    EXPECT_EQ(
        value(QStringLiteral("SELECT Location & '|' & MType & '|' & AgeGroups FROM MEET WHERE Meet = ?"), {made}).nzString(),
        QStringLiteral("Lakeside|IV|A"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CODE WHERE Type = 3 AND Abbr = 'IV' AND [Desc] = 'Meet'")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE Meet = ?"), {made}), 1);
}

// A stop, or an engine failure, takes back the whole import pass, the Replace's delete included.
TEST_F(EntriesMeetTest, AStopOrAFailureLeavesEveryTableAsItWas)
{
    addEntry({.meet = meet, .athlete = bolt, .team = team, .mtEvent = dash, .score = 1111});
    const InterchangeFile file = fileOf({{.number = "1", .seed = "12.00", .own = true},
                                         {.number = "3", .distance = "800", .lane = "7"},
                                         {.number = "4", .distance = "1600"}},
                                        "Zorn")
                                     .file();
    const QStringList before = rawRows(meet);
    const qint32 athletes = rows("ATHLETE");
    feedback.addNew = true;

    // The engine refuses the entry of lane 7.
    for (const char* when : {"INSERT", "UPDATE"})
        gDb.ExecuteNative(QStringLiteral("CREATE TEMP TRIGGER injected%1 BEFORE %1 ON ENTRY WHEN NEW.Lane = 7 "
                                         "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                              .arg(QLatin1String(when)));
    host.queueAnswer(ui::vbNo); // the new athlete: no report
    host.queueAnswer(ui::vbOK); // the failure
    EXPECT_FALSE(importFile(file, true));
    EXPECT_TRUE(messages().last().contains(QStringLiteral("injected failure"))) << messages().last().toStdString();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("The error is on line: 6")));
    EXPECT_EQ(rawRows(meet), before);
    EXPECT_EQ(rows("ATHLETE"), athletes);
    gDb.ExecuteNative(QStringLiteral("DROP TRIGGER injectedINSERT"));
    gDb.ExecuteNative(QStringLiteral("DROP TRIGGER injectedUPDATE"));

    // A stop half way.
    host.clear();
    beforeImport = [this] {
        feedback.onProgress = [this](int percent) {
            if (percent >= 60)
                feedback.cancel = true;
        };
    };
    host.queueAnswer(ui::vbNo);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(importFile(file, true));
    EXPECT_EQ(messages().last(), QStringLiteral("Import aborted by user.\r\nNothing of this file was imported."));
    EXPECT_EQ(feedback.status, QStringLiteral(" Import Incomplete "));
    EXPECT_EQ(rawRows(meet), before);
    EXPECT_EQ(rows("ATHLETE"), athletes);
}

// The meet of an entries file is read from its lines 1 and 2: a file of those two after its header
// has one, a file that ends at its meet line has none.
TEST(EntryFileMeet, TheMeetOfTheHeaderAndItsTwoLinesAndNotOfOneLineLess)
{
    const QByteArray header = MakeLine("A1", {{3, 4, "02"}}) + "\r\n";
    const QByteArray b1 = MakeLine("B1", {{3, 47, "County Open"}, {93, 100, "04/18-26"}}) + "\r\n";
    const QByteArray b2 = MakeLine("B2", {{3, 47, "Bring spikes"}}) + "\r\n";
    InterchangeFile file;
    file.setData(header + b1 + b2);
    const std::optional<ImpMeet> meet = EntryFileMeet(file);
    ASSERT_TRUE(meet.has_value());
    EXPECT_EQ(meet->MeetName.trimmed(), QStringLiteral("County Open"));
    EXPECT_EQ(meet->StartDate, QDate(2026, 4, 18));
    file.setData(header + b1);
    EXPECT_FALSE(EntryFileMeet(file).has_value());
}

} // namespace
