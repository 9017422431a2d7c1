// The relay top-marks table: mark texts, points, the team's letter and its first four runners,
// runner ages, and the record flags of relays; the relay query's rows read from its own columns.
#include "TopMarksRecordsFixture.h"

#include <gtest/gtest.h>

namespace ks::test {

class TopMarksRelaysTest : public TopMarksRecordsTest {
protected:
    void SetUp() override
    {
        TopMarksRecordsTest::SetUp();
        team = addTeam(QStringLiteral("EAG"));
        exec("UPDATE TEAM SET TName='Eagles', Short='Eagles' WHERE Team=?", {team});
        for (const char* last : {"Ash", "Birch", "Cedar", "Dogwood", "Elm", "Fir"}) {
            const qint32 a = addRunner(QString::fromLatin1(last), QDate(2008, 3, 1));
            runners << a;
        }
        exec("UPDATE ATHLETE SET First='John', Initial='Q' WHERE Last='Ash'");
    }
    QList<qint32> runners;
};

TEST_F(TopMarksRelaysTest, MarkTextsPointsAndStatus)
{
    const qint32 hand = relayMark(runners.mid(0, 4), {.score = 1234, .sortId = 1258, .timing = "H", .points = 2000});
    const qint32 dq = relayMark(runners.mid(0, 4), {.score = 5000, .nt = 1});
    const qint32 ex = relayMark(runners.mid(0, 4), {.score = 4321, .ex = "X"});
    TopMarksOptions o;
    o.topN = 0;
    o.standards = true;
    ASSERT_TRUE(buildRelays(o));
    EXPECT_EQ(relayCell(hand, "SCORE"), "12.3h");
    EXPECT_EQ(relayCell(hand, "CONVERTED"), "12.58");
    EXPECT_EQ(relayCell(hand, "CONVT"), "1258");
    EXPECT_EQ(relayCell(hand, "POINTS"), "20");
    EXPECT_EQ(relayCell(hand, "EVENT"), gRelayNames[1]);
    EXPECT_EQ(relayCell(hand, "TEAM"), "Eagles");
    EXPECT_EQ(relayCell(hand, "LETTER"), "A");
    // A disqualified relay: the status word alone, last in its event, no marker.
    EXPECT_EQ(relayCell(dq, "SCORE"), "DQ");
    EXPECT_EQ(relayCell(dq, "CONVT"), "999999");
    EXPECT_EQ(relayCell(dq, "MISC"), "");
    EXPECT_EQ(relayCell(ex, "SCORE"), "X43.21");
    EXPECT_EQ(relayCell(ex, "CONVERTED"), "");
    EXPECT_EQ(relayCell(ex, "POINTS"), "0");
}

TEST_F(TopMarksRelaysTest, EachRelayCodeNamesItsEvent)
{
    // Codes 19 to 22 are the relay kinds; above them an event's name with " Relay"; 18 is the
    // blank kind, and a code below it or past the event names has no name at all.
    const struct {
        int event;
        QString name;
    } cases[] = {
        {17, QString()},
        {18, gRelayNames[0]},
        {19, gRelayNames[1]},
        {20, gRelayNames[2]},
        {22, gRelayNames[4]},
        {23, gEventNames[23] + QStringLiteral(" Relay")},
        {32, gEventNames[32] + QStringLiteral(" Relay")},
        {33, QString()},
    };
    QList<qint32> relays;
    for (const auto& c : cases)
        relays << relayMark(runners.mid(0, 4), {.score = 4500}, {.event = c.event, .distance = 400});
    TopMarksOptions o;
    o.topN = 0;
    ASSERT_TRUE(buildRelays(o));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(relayCell(relays[qsizetype(i)], "EVENT"), cases[i].name) << "event " << cases[i].event;
}

// Men's relays, women's, or every relay (the mixed ones too), as the sex box chooses.
TEST_F(TopMarksRelaysTest, EachSexChoiceListsItsOwnRelays)
{
    const qint32 men = relayMark(runners.mid(0, 4), {.score = 4500});
    const qint32 women = relayMark(runners.mid(0, 4), {.score = 5000}, {.event = 19, .distance = 400, .sex = "F"});
    const qint32 mixed = relayMark(runners.mid(0, 4), {.score = 4800}, {.event = 19, .distance = 400, .sex = "X"});
    const struct {
        int sex;
        QSet<qint32> relays;
    } cases[] = {{0, {men}}, {1, {women}}, {3, {men, women, mixed}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sex);
        TopMarksOptions o;
        o.topN = 0;
        o.sex = c.sex;
        ASSERT_TRUE(buildRelays(o));
        QSet<qint32> listed;
        for (const QString& key : column("SELECT SPLIT FROM RMEETR", "SPLIT"))
            listed << key.toInt();
        EXPECT_EQ(listed, c.relays);
    }
}

TEST_F(TopMarksRelaysTest, RunnersInTheirSlots)
{
    // Leg 2 empty: runners 1, 3 and 4 keep their slots; six runners list the first four.
    const qint32 gap = relayMark({runners[0], 0, runners[2], runners[3]}, {.score = 4500});
    const qint32 six = relayMark(runners, {.score = 4600});
    TopMarksOptions o;
    o.topN = 0;
    ASSERT_TRUE(buildRelays(o));
    EXPECT_EQ(relayCell(gap, "ANAME1"), "John Q. Ash");
    EXPECT_EQ(relayCell(gap, "ANAME2"), "");
    EXPECT_EQ(relayCell(gap, "ANAME3"), "A Cedar");
    EXPECT_EQ(relayCell(gap, "ANAME4"), "A Dogwood");
    EXPECT_EQ(relayCell(six, "ANAME4"), "A Dogwood");
    EXPECT_EQ(relayCell(six, "ANAME5"), "");
    EXPECT_EQ(relayCell(six, "ASEX1"), "M");
    // Age on the meet's age-up date: none set gives 0.
    EXPECT_EQ(relayCell(six, "AAGE1"), "0");

    o.noRunners = true;
    ASSERT_TRUE(buildRelays(o));
    EXPECT_EQ(relayCell(six, "LETTER"), "A");
    EXPECT_EQ(relayCell(six, "ANAME1"), "");
}

TEST_F(TopMarksRelaysTest, SchoolRunnerWithoutClassShowsZero)
{
    exec("UPDATE TEAM SET TType='SCH' WHERE Team=?", {team});
    exec("UPDATE ATHLETE SET Class='11' WHERE Last='Birch'");
    const qint32 r = relayMark(runners.mid(0, 2), {.score = 4500});
    TopMarksOptions o;
    o.topN = 0;
    ASSERT_TRUE(buildRelays(o));
    EXPECT_EQ(relayCell(r, "AAGE1"), "0");
    EXPECT_EQ(relayCell(r, "AAGE2"), "11");
}

TEST_F(TopMarksRelaysTest, SelectedRecordFlagsAndTheHandOffset)
{
    addRecordFile(1, "School", "S");
    addRecord({.event = 19, .distance = 400, .iR = "R", .score = 4300});
    gCurrentRecordFile = 1;
    const qint32 better = relayMark(runners.mid(0, 4), {.score = 4290});
    const qint32 equal = relayMark(runners.mid(0, 4), {.score = 4300});
    // A hand time is compared with its offset: 42.9h is 43.14, no record.
    const qint32 hand = relayMark(runners.mid(0, 4), {.score = 4290, .sortId = 4314, .timing = "H"});
    const qint32 slower = relayMark(runners.mid(0, 4), {.score = 4400});
    TopMarksOptions o;
    o.topN = 0;
    o.selectedRecord = true;
    ASSERT_TRUE(buildRelays(o));
    EXPECT_EQ(relayCell(better, "MISC"), "REC");
    EXPECT_EQ(relayCell(equal, "MISC"), "REC");
    EXPECT_EQ(relayCell(hand, "MISC"), "");
    EXPECT_EQ(relayCell(slower, "MISC"), "");
}

// An open relay is compared with the open record (ages 0 to 99) alone, not with a record of a
// range that holds the oldest ages or the youngest.
TEST_F(TopMarksRelaysTest, AnOpenRelayIsComparedWithTheOpenRecordAlone)
{
    addRecordFile(1, "School", "S");
    gCurrentRecordFile = 1;
    for (const auto& [low, high] : {std::pair{19, 99}, std::pair{0, 14}, std::pair{0, 99}}) {
        SCOPED_TRACE(testing::Message() << low << "-" << high);
        exec("DELETE FROM RECORDS");
        addRecord({.event = 19, .distance = 400, .iR = "R", .lo = low, .hi = high, .score = 4300});
        exec("DELETE FROM RESULT");
        const qint32 open = relayMark(runners.mid(0, 4), {.score = 4290});
        TopMarksOptions o;
        o.topN = 0;
        o.selectedRecord = true;
        ASSERT_TRUE(buildRelays(o));
        EXPECT_EQ(relayCell(open, "MISC"), high - low == 99 ? "REC" : "");
    }
}

// By age divisions a relay of an age range is compared with its own division's record, then with
// the open record, which that mode looks up under bracket 99; an open relay only with its own; a
// relay in an event without a bracket keeps its row, unflagged.
TEST_F(TopMarksRelaysTest, DivisionModeRecordFlags)
{
    addRecordFile(1, "School", "S");
    gCurrentRecordFile = 1;
    addRecord({.event = 19, .distance = 400, .iR = "R", .score = 4000, .bracket = 3});
    addRecord({.event = 19, .distance = 400, .iR = "R", .score = 4300, .bracket = 99});
    const EventRow division3{.event = 19, .distance = 400, .iR = "R", .bracket = 3};
    const qint32 ranged = relayMark(runners.mid(0, 4), {.score = 4290}, division3, QDate(2024, 5, 4), 1314);
    const qint32 slower = relayMark(runners.mid(0, 4), {.score = 4310}, division3, QDate(2024, 5, 5), 1314);
    const qint32 open = relayMark(runners.mid(0, 4), {.score = 4290}, division3, QDate(2024, 5, 6), 99);
    const qint32 noBracket = relayMark(runners.mid(0, 4), {.score = 4500});
    TopMarksOptions o;
    o.topN = 0;
    o.ageGrouping = QStringLiteral("D");
    o.selectedRecord = true;
    ASSERT_TRUE(buildRelays(o));
    EXPECT_EQ(relayCell(ranged, "MISC"), "REC");
    EXPECT_EQ(relayCell(slower, "MISC"), "");
    EXPECT_EQ(relayCell(open, "MISC"), "");
    EXPECT_EQ(relayCell(noBracket, "SCORE"), "45.00");
    EXPECT_EQ(relayCell(noBracket, "MISC"), "");
}

// The splits option of a relay list: none, cumulative (each split as run, then the final time) or
// subtractive (each leg's own time).
TEST_F(TopMarksRelaysTest, EachSplitsOptionWritesItsKindOfSplits)
{
    const qint32 r = relayMark(runners.mid(0, 4), {.score = 4800});
    addSplits(r, {1100, 2300, 3600});
    expectEachSplitsOption(r, [&](TopMarksOptions o) { return buildRelays(o) && relayCell(r, "SCORE") == "48.00"; },
                           {QStringList{}, {"11.00", "23.00", "36.00", "48.00"}, {"11.00", "12.00", "13.00", "12.00"}});
}

namespace {

// Every field of a query row, in one text.
QString Fields(const TopMarksRow& r)
{
    const auto v = [](const db::Variant& x) { return x.isNull() ? QStringLiteral("<null>") : x.toString(); };
    QStringList f;
    f << QString::number(r.result) << QString::number(r.event) << QString::number(r.distance) << r.evSpec << r.iR
      << QString::number(r.meet) << v(r.score) << QString::number(r.sortId) << QString::number(r.nt) << r.timing << r.markYD
      << r.ex << r.fp << QString::number(r.points) << QString::number(r.place) << r.wind << r.mtEv << r.mtEvX
      << QString::number(r.bracket) << QString::number(r.loHi) << r.division << QString::number(r.athsInRelay)
      << QString::number(r.multiEventId) << QString::number(r.teamId) << r.tcode << r.shortName << r.tname << r.ttype << r.mName
      << v(r.start) << v(r.end) << v(r.ageUp) << r.mType << r.outDoor << QString::number(r.relayKey) << r.relaySex << r.letter
      << r.eventYM << QString::number(r.relayLoHi) << r.meetAgeGroups;
    return f.join(u'|');
}

} // namespace

// The relay query names the columns its rows take: each row as reading every column gave it, with
// an age range of the relay apart from its event's, yards, a division, a status and an exhibition.
TEST_F(TopMarksRelaysTest, TheQueryOfItsOwnColumnsReadsTheRowsOfEveryColumn)
{
    relayMark(runners.mid(0, 4), {.score = 1234, .sortId = 1258, .timing = "H", .wind = "1.2", .points = 2000},
              {.event = 19, .distance = 400, .division = "V"});
    relayMark(runners.mid(2, 4), {.score = 5000, .nt = 1}, {.event = 20, .distance = 880, .unit = "E", .sex = "F"},
              QDate(2024, 5, 5), 1314);
    relayMark(runners.mid(1, 4), {.score = 4321, .ex = "X"}, {.event = 19, .distance = 400, .note = "SMR", .mtEvX = "B"},
              QDate(2024, 5, 6), 1516);
    exec("UPDATE RELAY SET LO_HI=1112 WHERE MEET=(SELECT MAX(MEET) FROM MEET)");
    exec("UPDATE MEET SET AgeGroups='A', MType='D', Out_Door='I'");
    TopMarksOptions o;
    o.relay = true;
    o.topN = 0;
    TopMarksRun run;
    GetTTReportTitles(o, run);
    const TopMarksStatement own = TopMarksSQL(o, run);
    TopMarksStatement every = own;
    every.sql = QStringLiteral("SELECT *") + own.sql.mid(own.sql.indexOf(QStringLiteral(" FROM ")));
    ASSERT_TRUE(own.sql.startsWith(QStringLiteral("SELECT RESULT.RESULT"))) << own.sql.toStdString();
    const auto read = [](const TopMarksStatement& s) {
        TopMarksCursor cursor;
        QStringList rows;
        EXPECT_TRUE(cursor.open(s, true));
        while (cursor.next())
            rows << Fields(cursor.row());
        return rows;
    };
    const QStringList rows = read(own);
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(rows, read(every));
}

} // namespace ks::test
