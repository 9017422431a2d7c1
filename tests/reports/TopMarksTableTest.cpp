// The individual top-marks table: the texts of each kind of mark, the athlete and meet columns,
// ages and age groups, the improvement column, splits and cancelling.
#include "TopMarksFixture.h"

#include "base/Clock.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "data/StandardSets.h"
#include "data/StandardsAccess.h"
#include "reports/TopMarksAges.h"
#include "reportkit/ReportRowWriter.h"
#include "reportkit/ReportText.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace ks::test {

class TopMarksTableTest : public TopMarksTest {
protected:
    // A name list since New Year, each mark against the one before it.
    static TopMarksOptions MeetToMeet()
    {
        TopMarksOptions o = ByNameSinceNewYear();
        o.improve = 1;
        return o;
    }
    void SetUp() override
    {
        TopMarksTest::SetUp();
        team = addTeam();
        athlete = addRunner("Able", QDate(2008, 3, 1));
    }
    // The row of a mark of the athlete built on its own.
    QString textOf(EventRow e, ResultRow r, const QString& col, TopMarksOptions o = {})
    {
        exec("DELETE FROM RESULT");
        const qint32 id = mark(athlete, e, r, QDate(2024, 4, 6));
        o.topN = 0;
        EXPECT_TRUE(build(o));
        return cell(id, col);
    }
};

TEST_F(TopMarksTableTest, MarkTextsByKindOfEvent)
{
    const EventRow dash{.event = 1, .distance = 100};
    struct Case {
        const char* what;
        EventRow event;
        ResultRow row;
        QString score, converted, convt, misc;
    };
    const Case cases[] = {
        {"exhibition", dash, {.score = 1025, .ex = "X"}, "X10.25", "", "1025", ""},
        {"hand", dash, {.score = 1020, .sortId = 1044, .timing = "H"}, "10.2h", "10.44", "1044", ""},
        {"hand, rounded up", dash, {.score = 1023, .sortId = 1047, .timing = "V"}, "10.3V", "10.47", "1047", ""},
        {"DQ with a time", dash, {.score = 5510, .nt = 1}, "     55.10", "", "999999", "DQ"},
        {"DQ with the shortest time", dash, {.score = 1, .nt = 1}, "       .01", "", "999999", "DQ"},
        {"DQ without a time", dash, {.score = 0, .nt = 1}, "DQ", "", "999999", ""},
        {"DNF", dash, {.nt = 5}, "DNF", "", "999999", ""},
        {"two miles", {.event = 3, .distance = 20, .unit = "E"}, {.score = 57000}, "9:30.00", "4:45.00", "57000", ""},
        {"decathlon", {.event = 23, .distance = 0}, {.score = -712500, .sortId = -712500}, "7125", "", "-712500", ""},
    };
    for (const Case& c : cases) {
        ResultRow r = c.row;
        EXPECT_EQ(textOf(c.event, r, "SCORE"), c.score) << c.what;
        EXPECT_EQ(cell(number("SELECT MAX(Result) FROM RESULT"), "CONVERTED"), c.converted) << c.what;
        EXPECT_EQ(cell(number("SELECT MAX(Result) FROM RESULT"), "CONVT"), c.convt) << c.what;
        EXPECT_EQ(cell(number("SELECT MAX(Result) FROM RESULT"), "MISC"), c.misc) << c.what;
    }
}

// A result kept without a mark lists no mark and none of what stands beside one: neither its wind
// reading nor the goal word, each asked for.
TEST_F(TopMarksTableTest, AResultWithoutAMarkShowsNoWindNorGoalWord)
{
    const EventRow dash{.event = 1, .distance = 100};
    TopMarksOptions o;
    o.windReading = o.goals = true;
    o.topN = 0;
    const qint32 windy = mark(athlete, dash, {.score = 0, .wind = "+1.5"}, QDate(2024, 4, 6));
    const qint32 goal = mark(athlete, dash, {.score = 0, .stage = "G"}, QDate(2024, 4, 13));
    const qint32 timed = mark(athlete, dash, {.score = 1210, .wind = "+1.5"}, QDate(2024, 4, 20));
    ASSERT_TRUE(build(o));
    EXPECT_EQ(cell(timed, "MISC"), "+1.5");
    for (const qint32 id : {windy, goal}) {
        EXPECT_EQ(cell(id, "SCORE"), "") << id;
        EXPECT_EQ(cell(id, "MISC"), "") << id;
    }
}

// The wind reading stands beside an outdoor mark alone, cut to four characters, and never beside
// a mile run's.
TEST_F(TopMarksTableTest, TheWindReadingOfOutdoorMarksOnly)
{
    const struct {
        const char* what;
        EventRow event;
        const char* venue;
        const char* wind;
        const char* misc;
    } cases[] = {
        {"outdoors", {.event = 1, .distance = 100}, "O", "+1.5", "+1.5"},
        {"cut", {.event = 1, .distance = 200}, "O", "+12.5", "+12."},
        {"indoors", {.event = 1, .distance = 60}, "I", "+1.5", ""},
        {"a mile run", {.event = kEventMileRun, .distance = 10}, "O", "+1.5", ""},
    };
    QList<qint32> ids;
    for (const auto& c : cases)
        ids << mark(athlete, c.event, {.score = 1210, .wind = c.wind}, QDate(2024, 4, 6), QString::fromLatin1(c.venue));
    TopMarksOptions o;
    o.windReading = true;
    o.topN = 0;
    ASSERT_TRUE(build(o));
    for (qsizetype i = 0; i < ids.size(); ++i)
        EXPECT_EQ(cell(ids[i], "MISC"), QString::fromLatin1(cases[i].misc)) << cases[i].what;
}

TEST_F(TopMarksTableTest, ConversionsAndPaces)
{
    gOptShowConversion = true;
    EXPECT_EQ(textOf({.event = 11, .distance = 0}, {.score = -650}, "SCORE"), "6.50m");
    EXPECT_EQ(textOf({.event = 11, .distance = 0}, {.score = -650}, "CONVERTED"), "21-04.00");
    // Discus, hammer and javelin in whole inches; the shot put beside them, as the jumps, in
    // fractions.
    EXPECT_EQ(textOf({.event = 16, .distance = 0}, {.score = -5000}, "CONVERTED"), "164-00");
    EXPECT_EQ(textOf({.event = 14, .distance = 0}, {.score = -4500}, "CONVERTED"), "147-08"); // 1771.65 in
    EXPECT_EQ(textOf({.event = 15, .distance = 0}, {.score = -4500}, "CONVERTED"), "147-08");
    EXPECT_EQ(textOf({.event = 13, .distance = 0}, {.score = -1500}, "CONVERTED"), "49-02.50"); // 590.55 in
    gOptShowAverageKilo = true;
    EXPECT_EQ(textOf({.event = 2, .distance = 5000}, {.score = 90000}, "CONVERTED"), "3:00.00");
    // The pace per kilometre from 3000 m up: none for a shorter run.
    EXPECT_EQ(textOf({.event = 2, .distance = 3000}, {.score = 54000}, "CONVERTED"), "3:00.00");
    EXPECT_EQ(textOf({.event = 2, .distance = 1500}, {.score = 27000}, "CONVERTED"), "");
    // A run's alone: no pace for a steeplechase or a walk of those distances.
    EXPECT_EQ(textOf({.event = 6, .distance = 3000}, {.score = 54000}, "CONVERTED"), "");
    EXPECT_EQ(textOf({.event = 4, .distance = 5000}, {.score = 90000}, "CONVERTED"), "");
    gOptShowAverageKilo = false;
    TopMarksOptions cc;
    cc.meetKindText = "CC";
    // At a cross-country meet the pace per mile only over 3000 m: none at 3000, one a metre past.
    EXPECT_EQ(textOf({.event = 2, .distance = 3000}, {.score = 60000}, "CONVERTED", cc), "");
    EXPECT_EQ(textOf({.event = 2, .distance = 3001}, {.score = 60000}, "CONVERTED", cc), "5:21.76");
    EXPECT_EQ(textOf({.event = 2, .distance = 5000}, {.score = 96500}, "CONVERTED", cc), "5:10.60");
    EXPECT_EQ(textOf({.event = 4, .distance = 5000}, {.score = 96500}, "CONVERTED", cc), "");
}

TEST_F(TopMarksTableTest, AthleteMeetAndEventColumns)
{
    exec("UPDATE ATHLETE SET Pref='Al', Initial='Q' WHERE Athlete=?", {athlete});
    const qint32 goal = mark(athlete, {.event = 1, .distance = 100}, {.iR = "G", .score = 1150, .stage = "G"}, QDate(2024, 1, 1));
    const qint32 leg = mark(athlete, {.event = 1, .distance = 100}, {.iR = "N", .score = 1190}, QDate(2024, 2, 1));
    const qint32 part =
        mark(athlete, {.event = 1, .distance = 100, .multiEvent = 7}, {.score = 1180, .points = 1250}, QDate(2024, 3, 1));
    exec("UPDATE RESULT SET POINTS=-3 WHERE Result=?", {leg});
    TopMarksOptions o;
    o.goals = o.relayLegs = o.points = true;
    o.sort = tmsName;
    o.topN = 0;
    ASSERT_TRUE(build(o));
    EXPECT_EQ(cell(goal, "MEET"), "GOAL");
    EXPECT_EQ(cell(goal, "MEETSTART"), "");
    EXPECT_EQ(cell(goal, "MISC"), "Goal");
    EXPECT_EQ(cell(leg, "I_R"), "S");
    EXPECT_EQ(cell(part, "F_P"), "M");
    EXPECT_EQ(cell(part, "FIRST"), "Al");
    EXPECT_EQ(cell(part, "INITIAL"), "");
    EXPECT_EQ(cell(part, "POINTS"), "12.5");
    EXPECT_EQ(cell(leg, "POINTS"), "3");
    EXPECT_EQ(cell(part, "TEAM"), "AAA");
}

// The meet event's number on every row, made once for each number and suffix and read back on
// each athlete's rows in turn: right-aligned in three places with the suffix after, none without
// a number, a number and suffix never taken for the same two the other way round; and birth years in place of ages only when asked, while an athlete without a birth
// date keeps the column's 0 either way.
TEST_F(TopMarksTableTest, EventNumbersAndBirthYearsOnEveryRowOfTheirAthletes)
{
    const qint32 baker = addRunner("Baker", QDate(1999, 7, 4));
    const qint32 unborn = addRunner("Cole", QDate(2010, 1, 1));
    exec("UPDATE ATHLETE SET Birth=NULL WHERE Athlete=?", {unborn});
    struct Numbered {
        int mtEv;
        const char* mtEvX;
        const char* printed;
    };
    // The last two are parts of two combined events, whose suffixes are digits: the number and
    // suffix of one are the suffix and number of the other.
    const Numbered numbers[] = {{12, "", " 12 "}, {12, "A", " 12A"}, {3, "", "  3 "}, {105, "", "105 "},
                                {7, "b", "  7b"}, {1, "2", " 12 "},  {2, "1", " 21 "}};
    struct Written {
        qint32 result;
        qint32 athlete;
        QString printed;
    };
    std::vector<Written> rows;
    int day = 0;
    for (const qint32 a : {athlete, baker, unborn}) {
        for (const Numbered& n : numbers) {
            const qint32 id = mark(
                a,
                {.event = 1, .distance = 100 + 100 * int(rows.size() % 3), .mtEv = n.mtEv, .mtEvX = QString::fromLatin1(n.mtEvX)},
                {.score = 1200 + int(rows.size())}, QDate(2024, 2, 1).addDays(day++));
            rows.push_back({id, a, QString::fromLatin1(n.printed)});
        }
        // A meet event without a number, and one numbered with a blank inside.
        const qint32 none = mark(a, {.event = 1, .distance = 400}, {.score = 5000}, QDate(2024, 2, 1).addDays(day++));
        exec("UPDATE MTEVENT SET MTEV=NULL WHERE MTEVENT=(SELECT MTEVENT FROM RESULT WHERE Result=?)", {none});
        rows.push_back({none, a, QString()});
    }
    const QHash<qint32, QString> years{{athlete, "8"}, {baker, "99"}};
    for (const bool birthYears : {false, true}) {
        SCOPED_TRACE(birthYears ? "birth years" : "ages");
        gOptShowBirthYear = birthYears;
        ASSERT_TRUE(build(ByNameSinceNewYear()));
        EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI"), "SPLIT").size(), qsizetype(rows.size()));
        for (const Written& w : rows) {
            EXPECT_EQ(cell(w.result, "MTEV"), w.printed) << w.result;
            const QString age = cell(w.result, "AGE");
            if (w.athlete == unborn)
                EXPECT_EQ(age, "0") << w.result;
            else if (birthYears)
                EXPECT_EQ(age, years.value(w.athlete)) << w.result;
            else
                EXPECT_NE(age, years.value(w.athlete)) << w.result;
        }
    }
}

// Rows one after another of one event number and two suffixes, as two sections of a race: each
// row prints its own suffix.
TEST_F(TopMarksTableTest, OneNumberWithTwoSuffixesOnRowsOneAfterAnother)
{
    QList<qint32> rows;
    for (const char* suffix : {"A", "B", "B", "A"})
        rows << mark(athlete, {.event = 1, .distance = 100, .mtEv = 12, .mtEvX = QString::fromLatin1(suffix)},
                     {.score = 1200 + int(rows.size())}, QDate(2024, 2, 1).addDays(int(rows.size())));
    ASSERT_TRUE(build(ByNameSinceNewYear()));
    EXPECT_EQ((QStringList{cell(rows[0], "MTEV"), cell(rows[1], "MTEV"), cell(rows[2], "MTEV"), cell(rows[3], "MTEV")}),
              (QStringList{" 12A", " 12B", " 12B", " 12A"}));
}

TEST_F(TopMarksTableTest, AgeGroupsAndDivisions)
{
    FillAgeGroupArray({{10, 12}, {13, 14}});
    const QDate meetDay(2024, 4, 6);
    const qint32 age11 = mark(addRunner("Eleven", QDate(2013, 1, 1)), {.event = 1, .distance = 100}, {.score = 1300}, meetDay);
    const qint32 age13 = mark(addRunner("Thirteen", QDate(2011, 1, 1)), {.event = 1, .distance = 100}, {.score = 1250}, meetDay);
    const qint32 age9 = mark(addRunner("Nine", QDate(2015, 1, 1)), {.event = 1, .distance = 100}, {.score = 1400}, meetDay);
    TopMarksOptions o;
    o.ageGrouping = "A";
    o.topN = 0;
    ASSERT_TRUE(build(o));
    EXPECT_EQ(cell(age11, "LO_HI"), "1012");
    EXPECT_EQ(cell(age13, "AGE"), "13");
    EXPECT_EQ(cell(age9, "SCORE"), ""); // no group holds 9
    o.lowAge = "12";
    o.highAge = "14";
    ASSERT_TRUE(build(o));
    EXPECT_EQ(rows("RMEETI"), 1);
    // Open by division: the code's number; no birth date outside schools sorts after them.
    exec("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('ZQ', 'Zone Q', 4)");
    const int code = number("SELECT Code FROM CODE WHERE Abbr='ZQ' AND Type=4");
    EXPECT_EQ(GetDivisionIndex(" zq "), code);
    EXPECT_EQ(GetDivisionIndex("ZZ"), 0);
    // A code of another type only gives its own number; beside a division, the division's wins.
    exec("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('QG', 'Group Q', 0)");
    EXPECT_EQ(GetDivisionIndex("QG"), number("SELECT Code FROM CODE WHERE Abbr='QG'"));
    exec("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('ZQ', 'Subgroup ZQ', 1)");
    EXPECT_EQ(GetDivisionIndex("ZQ"), code);
    exec("UPDATE MTEVENT SET DIVISION='ZQ'");
    exec("UPDATE ATHLETE SET Birth=Null WHERE Last='Nine'");
    TopMarksOptions open;
    open.topN = 0;
    ASSERT_TRUE(build(open));
    EXPECT_EQ(cell(age11, "LO_HI"), QString::number(code));
    EXPECT_EQ(cell(age11, "AGEGROUP"), "ZQ");
    EXPECT_EQ(cell(age9, "LO_HI"), QString::number(code + 15));
    EXPECT_TRUE(HasOpenDivisions());
    open.sort = tmsEventCurrentAge;
    ASSERT_TRUE(build(open));
    EXPECT_EQ(cell(age11, "LO_HI"), "9999");
    open.sort = tmsName;
    ASSERT_TRUE(build(open));
    // The name sorts take ages on today or the system age-up date.
    EXPECT_EQ(cell(age11, "AGE"), QString::number(AgeOnDate(QDate(2013, 1, 1), gOptAgeupToCurrent ? Today() : gOptSysAgeUp)));
    EXPECT_EQ(cell(age11, "AGEGROUP"), "");
    FillAgeGroupArray({});
}

// Under age divisions a mark's age follows its division's own rule (Bantam by the year of birth),
// and a mark of no division (bracket 0) takes its age on the meet's age-up day and the division of
// that age.
TEST_F(TopMarksTableTest, AgesUnderDivisionsByEachDivisionsRule)
{
    exec("DELETE FROM BRACKET");
    exec("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
         "VALUES (1, 'Bantam', 'B', 12, 12, 'Y', 'Y')");
    exec("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
         "VALUES (2, 'Midget', 'M', 13, 14, 'D', 'D')");
    LoadBracketArray();
    TopMarksOptions o;
    o.ageGrouping = "D";
    o.sort = tmsEvent;
    TopMarksRow row;
    row.birth = db::Variant(QDate(2011, 12, 31));
    row.start = row.end = row.ageUp = db::Variant(QDate(2024, 5, 1));
    const struct {
        int bracket;
        int age;
        const char* group;
    } cases[] = {
        {1, 13, "Bantam"}, // 2024 - 2011, though twelve on the day
        {2, 12, "Midget"}, // on the day
        {0, 12, "Bantam"}, // on the age-up day, in the division of twelve
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bracket);
        row.bracket = c.bracket;
        const TopMarksRowAges a = TopMarksAgesOf(o, row, AgeGroupText(99));
        EXPECT_FALSE(a.dropped);
        EXPECT_EQ(a.age, c.age);
        EXPECT_EQ(a.ageGroup, QLatin1String(c.group));
    }
}

// A mark of an athlete without a birth date, in an event of a division: only the open grouping
// sorted by event lists it under that division (a school's by the code's number, any other team's
// after the schools); under age groups or age divisions, or by current age, it stands in the open
// age group.
TEST_F(TopMarksTableTest, WithoutABirthDateOnlyTheOpenGroupingTakesTheEventsDivision)
{
    exec("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('ZQ', 'Zone Q', 4)");
    const int code = number("SELECT Code FROM CODE WHERE Abbr='ZQ' AND Type=4");
    const QString open = AgeGroupText(99);
    struct Case {
        const char* grouping;
        int sort;
        const char* ttype;
        int loHi;
        QString ageGroup;
    };
    const Case cases[] = {
        {"O", tmsEvent, "", code + 15, "ZQ"}, {"O", tmsEvent, "SCH", code, "ZQ"}, {"A", tmsEvent, "", 9999, open},
        {"A", tmsEvent, "SCH", 9999, open},   {"D", tmsEvent, "", 9999, open},    {"O", tmsEventCurrentAge, "", 9999, open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grouping) + " " + std::to_string(c.sort) + " " + c.ttype);
        TopMarksOptions o;
        o.ageGrouping = QLatin1String(c.grouping);
        o.sort = c.sort;
        TopMarksRow row;
        row.division = QStringLiteral("ZQ");
        row.ttype = QLatin1String(c.ttype);
        row.start = row.end = row.ageUp = db::Variant(QDate(2024, 5, 1));
        const TopMarksRowAges a = TopMarksAgesOf(o, row, open);
        EXPECT_FALSE(a.dropped);
        EXPECT_FALSE(a.hasAge);
        EXPECT_EQ(a.loHi, c.loHi);
        EXPECT_EQ(a.ageGroup, c.ageGroup);
        EXPECT_EQ(a.lookupAge, 99);
    }
}

// Two divisions whose abbreviations differ only by blanks or letter case read as one: the first
// stored of them gives the number, and a division comes before a code of any other kind.
TEST_F(TopMarksTableTest, OfTwoDivisionsOfOneAbbreviationTheFirstGivesTheNumber)
{
    exec("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('ZQ', 'Group Q', 0)");
    exec("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('ZQ', 'Zone Q', 4)");
    exec("INSERT INTO CODE (Abbr, [Desc], Type) VALUES (' zq', 'Zone Q again', 4)");
    exec("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('ZQ', 'Region Q', 5)");
    EXPECT_EQ(GetDivisionIndex("zq"), number("SELECT Code FROM CODE WHERE Abbr='ZQ' AND Type=4"));
}

// A typed age range keeps its low and high ages and drops one past each; ages are counted on the
// meet day, so a birthday on that day already counts.
TEST_F(TopMarksTableTest, TypedAgeRangeAtItsBoundsAndOnBirthdays)
{
    FillAgeGroupArray({{8, 18}});
    const QDate meetDay(2024, 4, 6);
    const EventRow dash{.event = 1, .distance = 100};
    struct Runner {
        const char* name;
        QDate birth;
        int age;
        qint32 mark = 0;
    };
    Runner runners[] = {
        {"Eleven", QDate(2012, 4, 7), 11},                                        // twelve the day after the meet
        {"Twelve", QDate(2012, 4, 6), 12},                                        // twelve on the meet day
        {"Thirteen", QDate(2011, 1, 1), 13}, {"Fourteen", QDate(2009, 4, 7), 14}, // fifteen the day after
        {"Fifteen", QDate(2009, 4, 6), 15},                                       // fifteen on the meet day
    };
    int score = 1200;
    for (Runner& r : runners)
        r.mark = mark(addRunner(r.name, r.birth), dash, {.score = score++}, meetDay);
    struct Case {
        const char* low;
        const char* high;
        QStringList kept;
    };
    const Case cases[] = {
        {"12", "14", {"Twelve", "Thirteen", "Fourteen"}},
        {"12", "", {"Twelve", "Thirteen", "Fourteen", "Fifteen"}},
        {"", "14", {"Eleven", "Twelve", "Thirteen", "Fourteen"}},
        {"13", "13", {"Thirteen"}},
        {"", "", {"Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ages " << c.low << " to " << c.high);
        TopMarksOptions o;
        o.ageGrouping = "A";
        o.topN = 0;
        o.lowAge = c.low;
        o.highAge = c.high;
        ASSERT_TRUE(build(o));
        for (const Runner& r : runners) {
            const bool kept = c.kept.contains(QLatin1String(r.name));
            EXPECT_EQ(cell(r.mark, "AGE"), kept ? QString::number(r.age) : QString()) << r.name;
        }
    }
    FillAgeGroupArray({});
}

// A low age of 0 sets no low bound: with no age groups kept, a runner whose birth date was typed
// after the meet day (an age under 0) is still listed, and a low age of 1 drops him.
TEST_F(TopMarksTableTest, ALowAgeOfZeroKeepsARunnerBornAfterTheMeet)
{
    const std::vector<AgeGroupEntry> kept = gAgeGroups;
    gAgeGroups.clear();
    const qint32 late =
        mark(addRunner("Late", QDate(2025, 1, 1)), {.event = 1, .distance = 100}, {.score = 1200}, QDate(2024, 4, 6));
    const struct {
        const char* low;
        QString age;
    } cases[] = {{"0", "-1"}, {"", "-1"}, {"1", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        TopMarksOptions o;
        o.ageGrouping = "A";
        o.topN = 0;
        o.lowAge = c.low;
        o.highAge = "14";
        ASSERT_TRUE(build(o));
        EXPECT_EQ(cell(late, "AGE"), c.age);
    }
    gAgeGroups = kept;
}

// A standard is looked up by the athlete's age; one of no age (no birth date, or of a school team,
// whose age is not counted) takes the open age 99, the top of an open standard's range.
TEST_F(TopMarksTableTest, AnAthleteOfNoAgeIsMeasuredAsOpen)
{
    ASSERT_TRUE(CreateStandardsTable(QStringLiteral("ST")));
    exec("INSERT INTO STDNAME (StdFile, Descript, AgeGroups, BetterThan) VALUES ('ST', 'Set', 'O', True)");
    exec("INSERT INTO ST (Lo_Age, Hi_Age, Score, Distance, Event, Sex, I_R, ENGLISH, BRACKET, DIVISION) "
         "VALUES (16, 99, 1300, 100, 1, 'M', 'I', 'M', 0, '')");
    gCurrentStandard = QStringLiteral("ST");
    OpenStandards();
    const qint32 school = addTeam(QStringLiteral("SCH"));
    exec("UPDATE TEAM SET TType='SCH' WHERE Team=?", {school});
    const QDate day(2024, 4, 6);
    const EventRow dash{.event = 1, .distance = 100};
    const struct {
        const char* name;
        qint32 result;
        const char* misc;
    } cases[] = {
        {"sixteen on the day", mark(athlete, dash, {.score = 1250}, day), "ST"},
        {"twelve on the day", mark(addRunner("Young", QDate(2012, 1, 1)), dash, {.score = 1250}, day), ""},
        {"no birth date", mark(addAthlete(team, "M", "Nodate"), dash, {.score = 1250}, day), "ST"},
        {"of a school team", mark(addAthlete(school, "M", "Pupil"), dash, {.score = 1250}, day), "ST"},
    };
    exec("UPDATE RESULT SET TEAM=? WHERE ATHLETE=(SELECT ATHLETE FROM ATHLETE WHERE Last='Pupil')", {school});
    TopMarksOptions o;
    o.topN = 0;
    o.standards = true;
    ASSERT_TRUE(build(o));
    for (const auto& c : cases)
        EXPECT_EQ(cell(c.result, "MISC").toStdString(), c.misc) << c.name;
    gCurrentStandard.clear();
    OpenStandards();
}

TEST_F(TopMarksTableTest, ImprovementMeetToMeetAndSeasonal)
{
    const EventRow lap{.event = 2, .distance = 400};
    QList<qint32> r;
    const int times[] = {6000, 5900, 5850};
    for (int i = 0; i < 3; ++i)
        r << mark(athlete, lap, {.score = times[i]}, QDate(2024, 4, 1 + 7 * i));
    TopMarksOptions o = MeetToMeet();
    ASSERT_TRUE(build(o));
    EXPECT_EQ(cell(r[0], "IMPROV"), "");
    EXPECT_EQ(cell(r[1], "IMPROV"), "-1.00");
    EXPECT_EQ(cell(r[2], "IMPROV"), "-.50");
    o.improve = 0;
    o.baseLine = 1;
    ASSERT_TRUE(build(o));
    EXPECT_EQ(cell(r[2], "IMPROV"), "-1.50");
    // Against the best mark before the since date: none, so nothing.
    o.baseLine = 0;
    ASSERT_TRUE(build(o));
    EXPECT_EQ(cell(r[2], "IMPROV"), "");
}

// Against a best mark from the database, the first mark of the period is measured as the later
// ones are, a faster time a minus and a slower one a plus: against the best before the since date
// (60.50 in 2023), which stays the base of every mark whichever kind of improvement is asked for,
// or the best since it (58.50), after which each mark is measured against the one before it.
TEST_F(TopMarksTableTest, ImprovementAgainstTheBestBeforeOrSinceTheDate)
{
    const EventRow lap{.event = 2, .distance = 400};
    mark(athlete, lap, {.score = 6050}, QDate(2023, 6, 1));
    QList<qint32> r;
    const int times[] = {6000, 5900, 5850};
    for (int i = 0; i < 3; ++i)
        r << mark(athlete, lap, {.score = times[i]}, QDate(2024, 4, 1 + 7 * i));
    const struct {
        const char* what;
        int improve, baseLine;
        QStringList texts;
    } cases[] = {
        {"best before", 0, 0, {"-.50", "-1.50", "-2.00"}},
        // "Seasonal (Best)" picks the best before as its baseline: the base stays put as well.
        {"seasonal best against the best before", 2, 0, {"-.50", "-1.50", "-2.00"}},
        {"best since", 2, 1, {"1.50", ".50", "-.50"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TopMarksOptions o = MeetToMeet();
        o.improve = c.improve;
        o.baseLine = c.baseLine;
        ASSERT_TRUE(build(o));
        EXPECT_EQ((QStringList{cell(r[0], "IMPROV"), cell(r[1], "IMPROV"), cell(r[2], "IMPROV")}), c.texts);
    }
}

TEST_F(TopMarksTableTest, ImprovementOfFieldMarksAndAcrossAStatusRow)
{
    const EventRow jump{.event = 11, .distance = 0};
    const qint32 first = mark(athlete, jump, {.score = -600}, QDate(2024, 4, 1));
    const qint32 second = mark(athlete, jump, {.score = -630}, QDate(2024, 4, 8));
    TopMarksOptions o = MeetToMeet();
    o.percent = true;
    ASSERT_TRUE(build(o));
    EXPECT_EQ(cell(first, "IMPROV"), "");
    EXPECT_EQ(cell(second, "IMPROV"), "5.00");
    o.percent = false;
    const EventRow shot{.event = 13, .distance = 0};
    const qint32 s1 = mark(athlete, shot, {.score = -1200}, QDate(2024, 4, 1));
    const qint32 s2 = mark(athlete, shot, {.score = -1150}, QDate(2024, 4, 8));
    // A DQ between two marks: improvement lists marks only, so the DQ is not there to part them.
    const qint32 s3 = mark(athlete, shot, {.nt = 1}, QDate(2024, 4, 15));
    const qint32 s4 = mark(athlete, shot, {.score = -1250}, QDate(2024, 4, 22));
    ASSERT_TRUE(build(o));
    EXPECT_EQ(cell(s1, "IMPROV"), "");
    EXPECT_EQ(cell(s2, "IMPROV"), "-0.5");
    EXPECT_EQ(cell(s3, "SCORE"), "");
    EXPECT_EQ(cell(s4, "IMPROV"), "1");
    // The jump beside the shot keeps its own marks to measure against.
    EXPECT_EQ(cell(first, "IMPROV"), "");
    EXPECT_EQ(cell(second, "IMPROV"), "0.3");
}

// A result kept without a mark (score 0) between two marks is not listed, and the next mark is
// measured against the one before it.
TEST_F(TopMarksTableTest, ImprovementBesideAResultWithoutAMark)
{
    const EventRow lap{.event = 2, .distance = 400};
    const qint32 r1 = mark(athlete, lap, {.score = 6000}, QDate(2024, 4, 1));
    const qint32 r2 = mark(athlete, lap, {.score = 0}, QDate(2024, 4, 8));
    const qint32 r3 = mark(athlete, lap, {.score = 5900}, QDate(2024, 4, 15));
    for (const bool percent : {false, true}) {
        TopMarksOptions o = MeetToMeet();
        o.percent = percent;
        ASSERT_TRUE(build(o));
        EXPECT_EQ(cell(r1, "IMPROV"), "");
        EXPECT_TRUE(column(QStringLiteral("SELECT * FROM RMEETI WHERE SPLIT=") + QString::number(r2), "SCORE").isEmpty());
        EXPECT_EQ(cell(r3, "IMPROV"), percent ? "1.67" : "-1.00");
    }
}

// Two distances of one event are two groups: the 200 m's first mark has nothing to measure
// against, though the athlete's 100 m marks stand beside it.
TEST_F(TopMarksTableTest, ImprovementKeepsEachDistanceApart)
{
    const EventRow dash{.event = 1, .distance = 100};
    const EventRow furlong{.event = 1, .distance = 200};
    const qint32 d1 = mark(athlete, dash, {.score = 1250}, QDate(2024, 4, 1));
    const qint32 d2 = mark(athlete, dash, {.score = 1230}, QDate(2024, 4, 8));
    const qint32 f1 = mark(athlete, furlong, {.score = 2600}, QDate(2024, 4, 1));
    const qint32 f2 = mark(athlete, furlong, {.score = 2500}, QDate(2024, 4, 15));
    ASSERT_TRUE(build(MeetToMeet()));
    EXPECT_EQ(cell(d1, "IMPROV"), "");
    EXPECT_EQ(cell(d2, "IMPROV"), "-.20");
    EXPECT_EQ(cell(f1, "IMPROV"), "");
    EXPECT_EQ(cell(f2, "IMPROV"), "-1.00");
}

// A faster time is a minus at every race distance, the shortest one kept (a tenth of a mile) too.
TEST_F(TopMarksTableTest, AFasterTimeIsAMinusDownToTheShortestDistance)
{
    for (const qint32 distance : {1, 10}) {
        SCOPED_TRACE(distance);
        exec("DELETE FROM RESULT");
        const EventRow mile{.event = 3, .distance = distance};
        const qint32 slow = mark(athlete, mile, {.score = 6000}, QDate(2024, 4, 1));
        const qint32 fast = mark(athlete, mile, {.score = 5900}, QDate(2024, 4, 8));
        ASSERT_TRUE(build(MeetToMeet()));
        EXPECT_EQ(cell(slow, "IMPROV"), "");
        EXPECT_EQ(cell(fast, "IMPROV"), "-1.00");
    }
}

TEST_F(TopMarksTableTest, SplitsAndCustomOrder)
{
    const qint32 run = mark(athlete, {.event = 2, .distance = 400}, {.score = 6000}, QDate(2024, 4, 1));
    const qint32 dash = mark(athlete, {.event = 1, .distance = 60}, {.score = 800}, QDate(2024, 4, 2));
    for (qint32 key : {run, dash})
        exec("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, 1, 3000)", {key});
    TopMarksOptions o;
    o.topN = 0;
    o.splits = 1;
    ASSERT_TRUE(build(o));
    EXPECT_EQ(column("SELECT * FROM RSPLITS", "SPLITID"), QStringList{QString::number(run)});
    o.customOrder = 1;
    exec("INSERT INTO REPORTORDER (EventNum, Event, Distance) VALUES (5, 2, 400)");
    ASSERT_TRUE(build(o));
    EXPECT_EQ(column("SELECT * FROM RMEETI", "SPLIT"), QStringList{QString::number(run)});
    EXPECT_EQ(cell(run, "SORTORDER"), "5");
}

// The splits option of an individual list: none, cumulative or subtractive.
TEST_F(TopMarksTableTest, EachSplitsOptionWritesItsKindOfSplits)
{
    const qint32 run = mark(athlete, {.event = 2, .distance = 400}, {.score = 6250}, QDate(2024, 4, 1));
    addSplits(run, {1500, 3050, 4650});
    expectEachSplitsOption(run, [&](const TopMarksOptions& o) { return build(o) && cell(run, "SCORE") == "1:02.50"; },
                           {QStringList{}, {"15.00", "30.50", "46.50", "1:02.50"}, {"15.00", "15.50", "16.00", "16.00"}});
}

TEST_F(TopMarksTableTest, CancelAfterTheThirdRowKeepsWhatWasSaved)
{
    for (int i = 0; i < 6; ++i)
        mark(athlete, {.event = 1, .distance = 100}, {.score = 1200 + i}, QDate(2024, 4, 1 + i));
    TopMarksOptions o;
    o.topN = 0;
    TopMarksRun run;
    TopMarksCursor rowsRead;
    ASSERT_TRUE(GetTopTimes(o, run, rowsRead));
    bool cancel = false;
    EXPECT_FALSE(LoadReportTableTopTimes(o, run, rowsRead, CancelAfterRow(3, cancel)));
    EXPECT_EQ(rows("RMEETI"), 3);
    EXPECT_FALSE(cancel);
}

// A report table gone before the walk starts: the coach gets one error message and no list, and
// nothing half-opened is committed afterwards.
TEST_F(TopMarksTableTest, AReportTableGoneEndsTheRunWithOneMessage)
{
    mark(athlete, {.event = 1, .distance = 100}, {.score = 1200}, QDate(2024, 4, 1));
    gRptDb.Execute(QStringLiteral("DROP TABLE RSPLITS"));
    host.queueAnswer(ui::vbOK);
    TopMarksOptions o;
    o.topN = 0;
    bool built = true;
    EXPECT_NO_THROW(built = build(o));
    EXPECT_FALSE(built);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("Could not find the table 'RSPLITS'.")) << messages()[0].toStdString();
    EXPECT_EQ(rows("RMEETI"), 0);
}

// The name report since a date with its rows walked once as the table takes them and written
// through the appender's one INSERT (a value that repeats from row to row read and bound once) is
// the table of the rows read into memory first and written one by one through a table recordset:
// every column of every row of RMEETI, with its type, in the order written. On athletes sharing a
// name and told apart by an initial, a preferred name or only their key; accented names beside
// the plain ones; a last name in other case with a trailing blank; Null first names, initials,
// notes, registrations and birth dates; marks tied across meets of one day; hand times, yards,
// field marks, wind, a status with a time, a row without a mark, a relay leg and a goal; and with
// every optional column, the improvement read ahead, and the order by mark.
// A row's fields that it shares with the row written before it (the athlete's, the team's, the
// meet's, and the meet's name and start beside a goal of the same meet) kept as they were are the
// fields set in every row: every field of every row of RMEETI, by name and by event, with goals.
TEST_F(TopMarksTableTest, FieldsKeptFromTheRowBeforeAreTheFieldsSetInEveryRow)
{
    const qint32 home = team;
    const qint32 away = addTeam("OTH");
    const qint32 baker = addRunner("Baker", QDate(2008, 2, 2));
    int n = 0;
    for (const QDate& day : {QDate(2024, 2, 3), QDate(2024, 3, 2)}) {
        const qint32 m = addMeet(day);
        for (const qint32 a : {athlete, baker})
            for (const int distance : {100, 200, 400}) {
                const qint32 e = addEvent({.meet = m, .distance = distance});
                const qint32 mark = distance * 12 + n++;
                addResult({.meet = m,
                           .athlete = a,
                           .team = n % 3 == 0 ? away : home,
                           .mtEvent = e,
                           .distance = distance,
                           .score = mark,
                           .sortId = mark});
            }
        // A goal of the meet's own, beside the marks.
        const qint32 e = addEvent({.meet = m, .distance = 100, .iR = "G"});
        addResult(
            {.meet = m, .athlete = athlete, .team = home, .mtEvent = e, .iR = "G", .score = 1150, .sortId = 1150, .stage = "G"});
    }
    const auto table = [&](const TopMarksOptions& o, TopMarksTableFields fields) {
        EXPECT_TRUE(build(o, false, fields));
        return rowsAsWritten(QStringLiteral("RMEETI"));
    };
    for (const int sort : {tmsName, tmsEvent})
        for (const bool goals : {false, true}) {
            // Over all meets: no ranks asked for, which a goal has none of.
            TopMarksOptions o = ByNameSinceNewYear();
            o.since = false;
            o.sort = sort;
            o.chronological = sort == tmsName;
            o.goals = goals;
            const std::string label = std::to_string(sort) + (goals ? " goals" : "");
            const QStringList every = table(o, TopMarksTableFields::Every);
            EXPECT_GE(every.size(), goals ? 14 : 12) << label;
            expectSameRows(table(o, TopMarksTableFields::ForTheLayout), every, label.c_str());
        }
}

// In the name list an athlete's rows come event by event, each event's meet after meet, so a meet
// comes back after others: every row names its own meet, its dates, type and venue, as the rows
// read into memory first and written one by one name them.
TEST_F(TopMarksTableTest, EachRowOfTheNameListShowsItsOwnMeet)
{
    struct Meet {
        const char* name;
        QDate start, end;
        const char* type;
        const char* venue;
        qint32 id = 0;
    };
    Meet meets[] = {{"County Relays", QDate(2024, 2, 3), QDate(2024, 2, 4), "C", "I"},
                    {"Spring Open", QDate(2024, 3, 9), QDate(2024, 3, 9), "", "O"},
                    {"Valley Finals", QDate(2024, 5, 18), QDate(2024, 5, 19), "F", "O"}};
    for (Meet& m : meets) {
        m.id = addMeet(m.start, QString::fromLatin1(m.type), QString::fromLatin1(m.venue), QString::fromLatin1(m.name));
        exec("UPDATE MEET SET [End]=? WHERE Meet=?", {db::Variant(m.end), db::Variant(m.id)});
    }
    const qint32 baker = addRunner("Baker", QDate(2008, 6, 1));
    // Each result and the meet it was run at.
    QList<std::pair<qint32, const Meet*>> results;
    int n = 0;
    for (const qint32 a : {athlete, baker})
        for (const int distance : {100, 200, 400})
            for (const Meet& m : meets) {
                // Baker ran the 200 at the middle meet only: a meet's rows lie apart in his list too.
                if (a == baker && distance == 200 && m.id != meets[1].id)
                    continue;
                const qint32 e = addEvent({.meet = m.id, .distance = distance});
                const qint32 score = distance * 12 + n++;
                results.append({addResult({.meet = m.id,
                                           .athlete = a,
                                           .team = team,
                                           .mtEvent = e,
                                           .distance = distance,
                                           .score = score,
                                           .sortId = score}),
                                &m});
            }
    const auto table = [&](bool walked) {
        EXPECT_TRUE(build(ByNameSinceNewYear(), !walked));
        return rowsAsWritten(QStringLiteral("RMEETI"));
    };
    const QStringList held = table(false);
    const QStringList walked = table(true);
    EXPECT_EQ(walked.size(), results.size());
    expectSameRows(walked, held, "walked");
    for (const auto& [result, m] : results) {
        EXPECT_EQ(cell(result, "MEET"), QString::fromLatin1(m->name)) << result;
        EXPECT_EQ(cell(result, "MEETTYPE"), QString::fromLatin1(m->type)) << result;
        EXPECT_EQ(cell(result, "IN_OUT"), QString::fromLatin1(m->venue)) << result;
        EXPECT_EQ(cell(result, "MEETID"), QString::number(m->id)) << result;
    }
}

TEST_F(TopMarksTableTest, ByNameRowsWalkedAndAppendedAreTheRowsHeldAndWrittenOneByOne)
{
    // Names with their initials and preferred names, which tell the athletes named alike apart.
    struct ShownNames {
        ShownNames() { gOptRptShowMI = gOptRptShowPref = gOptShowMI = true; }
        ~ShownNames() { gOptRptShowMI = gOptRptShowPref = gOptShowMI = false; }
    } shown;
    const auto athleteAs = [&](const char* last, const char* first, const QDate& birth, const char* sex) {
        const qint32 a = addRunner(QString::fromUtf8(last), birth, QString::fromLatin1(sex));
        exec("UPDATE ATHLETE SET First=? WHERE Athlete=?",
             {first ? db::Variant(QString::fromUtf8(first)) : db::Variant::null(), db::Variant(a)});
        return a;
    };
    const qint32 ann = athleteAs("Smith", "Ann", QDate(2009, 5, 1), "F");
    exec("UPDATE ATHLETE SET Initial='B', ID_NO='S-1', Comp_No=7 WHERE Athlete=?", {ann});
    const qint32 annie = athleteAs("Smith", "Ann", QDate(2010, 6, 2), "F");
    exec("UPDATE ATHLETE SET Pref='Annie' WHERE Athlete=?", {annie});
    const qint32 unborn = athleteAs("Smith", "Ann", QDate(2010, 6, 2), "F");
    exec("UPDATE ATHLETE SET Birth=NULL, Initial=NULL, ID_NO=NULL, Comp_No=NULL WHERE Athlete=?", {unborn});
    const qint32 jurgen = athleteAs("Müller", "Jürgen", QDate(2008, 1, 9), "M");
    const qint32 plain = athleteAs("Muller", "Jurgen", QDate(2008, 1, 9), "M");
    const qint32 lower = athleteAs("muller ", "jurgen", QDate(2007, 12, 31), "M");
    const qint32 nameless = athleteAs("Zoë", nullptr, QDate(2009, 2, 28), "F");
    const QList<qint32> everyone{athlete, ann, annie, unborn, jurgen, plain, lower, nameless};
    const QDate days[] = {QDate(2023, 12, 30), QDate(2024, 2, 3), QDate(2024, 3, 2), QDate(2024, 3, 2), QDate(2024, 4, 6)};
    int n = 0;
    for (const qint32 a : everyone) {
        const QString sex = a == ann || a == annie || a == unborn || a == nameless ? QStringLiteral("F") : QStringLiteral("M");
        for (const QDate& day : days) {
            const int k = n++ % 5;
            // The same time at both meets of 2 March: tied on every key of the order.
            mark(a, {.event = 1, .distance = 100, .sex = sex}, {.score = 1250 + (day == days[2] || day == days[3] ? 0 : k)}, day);
            mark(a, {.event = 1, .distance = 200, .sex = sex},
                 {.score = 2540 + k, .sortId = 2564 + k, .timing = k % 2 ? "H" : "A", .wind = k == 1 ? "+1.2" : ""}, day,
                 k == 3 ? "I" : "O");
            mark(a, {.event = 1, .distance = 100, .unit = "E", .sex = sex}, {.score = 1140 + k}, day);
            mark(a, {.event = kEventLongJump, .distance = 0, .sex = sex, .note = k == 2 ? "wind" : ""},
                 {.score = -(520 + k), .wind = "-0.4"}, day);
        }
        mark(a, {.event = 1, .distance = 400, .sex = sex}, {.score = 6100, .nt = 1}, days[4]);
        mark(a, {.event = 1, .distance = 800, .sex = sex}, {}, days[4]);
        mark(a, {.event = 1, .distance = 100, .sex = sex}, {.iR = "N", .score = 1230}, days[3]);
        mark(a, {.event = 1, .distance = 100, .sex = sex}, {.iR = "G", .score = 1200, .stage = "G"}, days[1]);
    }
    exec("UPDATE RESULT SET EV_SPEC=NULL WHERE EVENT=? AND EV_SPEC=''", {kEventLongJump});
    exec("UPDATE TEAM SET Short='Able Club' WHERE Team=?", {team});

    // RMEETI as written for O, the rows read as WALKED says.
    const auto table = [&](const TopMarksOptions& o, bool walked) {
        gReportRowsPath = walked ? db::TableAppender::Path::Insert : db::TableAppender::Path::Recordset;
        EXPECT_TRUE(build(o, !walked));
        gReportRowsPath = db::TableAppender::Path::Insert;
        return rowsAsWritten(QStringLiteral("RMEETI"));
    };
    struct Case {
        const char* label;
        std::function<void(TopMarksOptions&)> set;
    };
    const Case cases[] = {
        {"by name since a date", [](TopMarksOptions&) {}},
        // clang-format off
        {"every optional column", [](TopMarksOptions& o) {
            o.birthdate = o.registration = o.compNo = o.points = o.relayLegs = o.goals = o.windReading = true; }},
        {"meet to meet", [](TopMarksOptions& o) { o.improve = 1; o.relayLegs = true; }},
        {"by mark, a page an athlete", [](TopMarksOptions& o) { o.chronological = false; o.sort = tmsNamePerPage; }},
        // clang-format on
    };
    for (const Case& c : cases) {
        TopMarksOptions o = ByNameSinceNewYear();
        c.set(o);
        const QStringList held = table(o, false);
        const QStringList walked = table(o, true);
        EXPECT_GE(walked.size(), 100) << c.label;
        expectSameRows(walked, held, c.label);
    }
    // Each row names its own athlete, however alike the athletes before it.
    TopMarksOptions every = ByNameSinceNewYear();
    cases[1].set(every);
    table(every, true);
    QHash<qint32, QString> names;
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT Athlete, Last, First, Initial, Pref FROM ATHLETE"), db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        names.insert(qint32(rs.Value(0).nzLong()),
                     FormatAthleteName(rs.Value(1).nzString().trimmed(), rs.Value(2).nzString().trimmed(),
                                       rs.Value(3).nzString().trimmed(), rs.Value(4).nzString().trimmed()));
    rs.Close();
    QSet<qint32> named;
    db::Recordset written = gRptDb.OpenRecordset(QStringLiteral("SELECT ATHLETE, NAME FROM RMEETI"), db::dbOpenSnapshot);
    for (; !written.Eof(); written.MoveNext()) {
        const qint32 a = qint32(written.Value(0).nzLong());
        EXPECT_EQ(written.Value(1).nzString().toStdString(), names.value(a).toStdString()) << a;
        named.insert(a);
    }
    written.Close();
    EXPECT_EQ(named.size(), everyone.size());
}

} // namespace ks::test
