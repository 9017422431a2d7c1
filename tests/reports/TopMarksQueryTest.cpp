// The top-marks query by the rows it selects: kinds of result, ranks, meets, distances with the
// Mile Run, ages by birth date, regions and goals.
#include "TopMarksFixture.h"

#include "base/Clock.h"
#include "core/EventKinds.h"

#include <gtest/gtest.h>

#include <functional>

namespace ks::test {

namespace {

// The event most tests share; fields left out keep EventRow's defaults, so a test that needs
// another event, sex or unit writes its own EventRow.
const EventRow k100{.event = 1, .distance = 100};

// Keeps the order of the rows and any repeated one, so a comparison with it checks the sorting as
// well as the selection.
QList<qint32> Results(const std::vector<TopMarksRow>& rows)
{
    QList<qint32> out;
    for (const TopMarksRow& r : rows)
        out << r.result;
    return out;
}

// Drops order and repeats, for tests that ask only which results are selected; a result listed
// twice would not show here.
QSet<qint32> Set(const std::vector<TopMarksRow>& rows)
{
    QSet<qint32> out;
    for (const TopMarksRow& r : rows)
        out << r.result;
    return out;
}

} // namespace

class TopMarksQueryTest : public TopMarksTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the team is added, whose key the region and goal tests
        // read again from team.
        TopMarksTest::SetUp();
        team = addTeam();
    }
};

TEST_F(TopMarksQueryTest, DefaultsListIndividualMarksOfActiveAthletes)
{
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    const qint32 b = addRunner("Baker", QDate(2008, 1, 1));
    exec("UPDATE ATHLETE SET Inactive=True WHERE Athlete=?", {b});
    const qint32 own = mark(a, k100, {.score = 1200}, QDate(2024, 4, 1));
    // The relay leg and the goal both beat the 1200 of the plain mark, so their absence from the
    // list is due to their kind and not to a slower score.
    mark(a, k100, {.iR = "N", .score = 1190}, QDate(2024, 4, 2));
    mark(a, k100, {.iR = "G", .score = 1100}, QDate(2024, 4, 3));
    mark(b, k100, {.score = 1150}, QDate(2024, 4, 4));
    TopMarksOptions o;
    EXPECT_EQ(Results(query(o)), QList<qint32>{own});
    // Ticking inactive adds only Baker's 1150 to Able's 1200; the leg and the goal stay out, hence
    // two rows.
    o.inactive = true;
    EXPECT_EQ(query(o).size(), 2u);
}

// A result's status orders it after the marks by name and among the marks of its sort key by
// event; a result without a status, whether its field holds 0 or nothing, is a mark, and the
// improvement lists only marks.
TEST_F(TopMarksQueryTest, StatusRowsInEachOrderAndLeftOutOfTheImprovement)
{
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    const qint32 empty = mark(a, k100, {.score = 1250, .sortId = 1250}, QDate(2024, 4, 1));
    // NT is set to NULL after the insert, so this row holds nothing in the field while the 1300
    // row stands for the case of 0.
    exec("UPDATE RESULT SET NT=NULL WHERE Result=?", {empty});
    const qint32 zero = mark(a, k100, {.score = 1300, .sortId = 1300}, QDate(2024, 4, 1));
    const qint32 status = mark(a, k100, {.score = 1100, .nt = 1, .sortId = 1100}, QDate(2024, 4, 1));
    // Shares sort key 1250 with the unmarked row, so by event only the status can decide between
    // them, and the row with status 2 comes second.
    const qint32 tied = mark(a, k100, {.score = 1250, .nt = 2, .sortId = 1250}, QDate(2024, 4, 1));
    struct Case {
        const char* label;
        int sort;
        bool chronological;
        int improve;
        QList<qint32> rows;
    };
    // By event the keys run 1100, 1250, 1250, 1300, so the status row of 1100 leads. By name the
    // marks 1250 and 1300 come first and the statuses 1 and 2 follow. All four share one day, so
    // newest first changes nothing.
    const Case cases[] = {
        {"by name", tmsName, false, -1, {empty, zero, status, tied}},
        {"by name, newest first", tmsName, true, -1, {empty, zero, status, tied}},
        {"by event", tmsEvent, false, -1, {status, empty, tied, zero}},
        {"improvement", tmsName, true, 1, {empty, zero}},
    };
    for (const Case& c : cases) {
        TopMarksOptions o;
        // With a topN of 0 no row is cut by rank, so each case shows the full order.
        o.topN = 0;
        o.sort = c.sort;
        o.chronological = c.chronological;
        o.improve = c.improve;
        EXPECT_EQ(Results(query(o)), c.rows) << c.label;
    }
}

TEST_F(TopMarksQueryTest, OnlyRelayLegsLeaveGoalsOut)
{
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    mark(a, k100, {.score = 1200}, QDate(2024, 4, 1));
    const qint32 leg = mark(a, k100, {.iR = "N", .score = 1190}, QDate(2024, 4, 2));
    mark(a, k100, {.iR = "G", .score = 1100}, QDate(2024, 4, 3));
    TopMarksOptions o;
    o.onlyRelayLegs = true;
    // Goals are asked for as well, yet the leg stands alone: onlyRelayLegs overrides the goals
    // option.
    o.goals = true;
    EXPECT_EQ(Results(query(o)), QList<qint32>{leg});
    o.onlyRelayLegs = false;
    // Goals are still on from above, so own mark, leg and goal make three rows.
    o.relayLegs = true;
    EXPECT_EQ(query(o).size(), 3u);
}

TEST_F(TopMarksQueryTest, TopNByNameUsesTheStoredRankOrTheFilteredRank)
{
    // Each mark gets opposite ranks in the two columns: the first has rank 1 and trank 4, the last
    // rank 4 and trank 1. A top 3 by rank drops the last mark, a top 3 by trank the first, so the
    // rows tell which column was read.
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    QList<qint32> marks;
    for (int i = 0; i < 4; ++i)
        marks << mark(a, k100, {.score = 1200 + i, .rank = i + 1, .trank = 4 - i}, QDate(2024, 4, 1 + i));
    TopMarksOptions o;
    o.sort = tmsName;
    o.topN = 3;
    EXPECT_EQ(Results(query(o)), (QList<qint32>{marks[0], marks[1], marks[2]}));
    // A since date or one venue ranks anew: the filtered rank decides.
    for (auto change : {+[](TopMarksOptions& x) {
                            // This date lies before all four marks, so the filter itself removes
                            // none and only the change of rank column shows.
                            x.since = true;
                            x.sinceBox = QDate(2024, 1, 1);
                        },
                        +[](TopMarksOptions& x) { x.venue = tmvOutdoors; }}) {
        // Each change works on a fresh copy, so the since date does not carry over into the venue
        // case. The plus before each lambda turns it into a function pointer, which gives both
        // entries of the list one type.
        TopMarksOptions f = o;
        change(f);
        EXPECT_EQ(Results(query(f)), (QList<qint32>{marks[1], marks[2], marks[3]}));
    }
    // The event sort leaves the count to the trimming.
    o.sort = tmsEvent;
    // topN is still 3 here, but the query returns all four rows.
    EXPECT_EQ(query(o).size(), 4u);
}

TEST_F(TopMarksQueryTest, OneMeetIgnoresDatesAndSetsTheCurrentMeet)
{
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    const qint32 first = mark(a, k100, {.score = 1200}, QDate(2024, 4, 1));
    mark(a, k100, {.score = 1210}, QDate(2024, 5, 1));
    const qint32 meetOfFirst = number("SELECT Meet FROM RESULT WHERE Result=?", {first});
    TopMarksOptions o;
    o.meetRow = 1;
    o.meetId = meetOfFirst;
    // The since day of 15 April would shut out the chosen meet's mark of 1 April and let in the
    // one of 1 May; the test expects the reverse, as the meet decides.
    o.since = true;
    o.sinceBox = QDate(2024, 4, 15);
    // Rank 1 for both results keeps a rank limit from deciding which of them is listed.
    exec("UPDATE RESULT SET TRANK=1");
    TopMarksRun run;
    TopMarksCursor rows;
    // Calls GetTopTimes itself instead of query, because the run it fills is checked afterwards.
    // The cursor stands before its first row, so next has to succeed before row is read.
    ASSERT_TRUE(GetTopTimes(o, run, rows));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.row().result, first);
    EXPECT_FALSE(rows.next());
    EXPECT_TRUE(run.singleMeet);
    // The choice of meet also reaches the global gCurrentMeet, which code outside the run can
    // read.
    EXPECT_EQ(gCurrentMeet, meetOfFirst);
}

// The meet filters over all meets, each as the statement carries it whatever ranks the results
// hold: the since and until days themselves included, each meet type, each kind of meet.
TEST_F(TopMarksQueryTest, EachMeetFilterListsTheMarksOfItsMeets)
{
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    struct Meet {
        QDate day;
        const char* type;
        const char* kind;
    };
    const Meet meets[] = {{QDate(2024, 3, 1), "D", "T"},
                          {QDate(2024, 4, 1), "I", "C"},
                          {QDate(2024, 5, 1), "D", "R"},
                          {QDate(2024, 6, 1), "I", "T"}};
    QList<qint32> marks;
    for (const Meet& m : meets) {
        // The list's size is read before the new key is appended, so the scores run from 1200 to
        // 1203.
        marks << mark(a, k100, {.score = 1200 + int(marks.size())}, m.day);
        // The type and kind belong to the meet, so the row to change is found through the result
        // just made.
        exec("UPDATE MEET SET MType=?, Meet_Kind=? WHERE Meet=?",
             {QString::fromLatin1(m.type), QString::fromLatin1(m.kind),
              number("SELECT Meet FROM RESULT WHERE Result=?", {marks.last()})});
    }
    exec("UPDATE RESULT SET TRANK=1");
    struct Case {
        const char* what;
        // Applies the case's filter to options that are otherwise the same for all cases.
        std::function<void(TopMarksOptions&)> set;
        QList<int> meets; // from 0
    };
    // The date cases use a meet's own day as the limit, so a strict comparison would lose that
    // meet. Kind rows 1, 2 and 3 are expected to find the Meet_Kind letters T, C and R written
    // above.
    const Case cases[] = {
        {"every meet", [](TopMarksOptions&) {}, {0, 1, 2, 3}},
        {"since the second meet's day",
         [](TopMarksOptions& o) {
             o.since = true;
             o.sinceBox = QDate(2024, 4, 1);
         },
         {1, 2, 3}},
        {"until the third meet's day",
         [](TopMarksOptions& o) {
             o.until = true;
             o.untilBox = QDate(2024, 5, 1);
         },
         {0, 1, 2}},
        {"a since day left unticked", [](TopMarksOptions& o) { o.sinceBox = QDate(2024, 4, 1); }, {0, 1, 2, 3}},
        {"the first meet type",
         [](TopMarksOptions& o) {
             o.meetTypeRow = 1;
             o.meetTypeKey = "D";
         },
         {0, 2}},
        {"the second meet type",
         [](TopMarksOptions& o) {
             o.meetTypeRow = 2;
             o.meetTypeKey = "I";
         },
         {1, 3}},
        {"track and field", [](TopMarksOptions& o) { o.meetKindRow = 1; }, {0, 3}},
        {"cross country", [](TopMarksOptions& o) { o.meetKindRow = 2; }, {1}},
        {"road races", [](TopMarksOptions& o) { o.meetKindRow = 3; }, {2}},
    };
    for (const Case& c : cases) {
        // New options for each case, or a filter set by an earlier one would narrow the later
        // ones.
        TopMarksOptions o;
        o.sort = tmsName;
        o.topN = 0;
        c.set(o);
        QSet<qint32> expected;
        for (int m : c.meets)
            expected << marks[m];
        EXPECT_EQ(Set(query(o)), expected) << c.what;
    }
}

// One meet lists its marks whatever their rank over the season: the records' run of one meet
// keeps its top 5, and an athlete's sixth best mark, made at that meet, is still listed.
TEST_F(TopMarksQueryTest, OneMeetListsItsMarksWhateverTheirRankOverTheSeason)
{
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    QList<qint32> marks;
    // Scores rise from 1200 to 1205, one meet a day, so the last mark is the slowest and ranks
    // sixth.
    for (int i = 0; i < 6; ++i)
        marks << mark(a, k100, {.score = 1200 + i}, QDate(2024, 4, 1 + i));
    TopMarksOptions o;
    o.forRecords = true;
    o.topN = 5;
    o.meetRow = 1;
    o.meetId = number("SELECT Meet FROM RESULT WHERE Result=?", {marks.last()});
    QString line;
    // The ranking stores TRANK and has to run before the query. Even with one meet chosen it ranks
    // over all six marks.
    RunRankingService(TopMarksRankingRequest(o, line));
    // Without a rank beyond the top 5 the next check would prove nothing, so the test stops here
    // if the rank is not 6.
    ASSERT_EQ(trankOf(marks.last()), 6);
    EXPECT_EQ(Results(query(o)), QList<qint32>{marks.last()});
}

TEST_F(TopMarksQueryTest, DistancesMatchMileRunsThroughWholeMiles)
{
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    const qint32 r400 = mark(a, {.event = 2, .distance = 400}, {.score = 6000}, QDate(2024, 4, 1));
    const qint32 r800 = mark(a, {.event = 2, .distance = 800}, {.score = 13000}, QDate(2024, 4, 2));
    const qint32 r1600 = mark(a, {.event = 2, .distance = 1600}, {.score = 30000}, QDate(2024, 4, 3));
    // With unit E the distance counts tenths of a mile: 10 is one mile and 20 is two.
    const qint32 mile = mark(a, {.event = 3, .distance = 10, .unit = "E"}, {.score = 31000}, QDate(2024, 4, 4));
    const qint32 twoMiles = mark(a, {.event = 3, .distance = 20, .unit = "E"}, {.score = 65000}, QDate(2024, 4, 5));
    TopMarksOptions o;
    o.distanceText = "800";
    // Greater includes the limit itself, so the 800 is listed. The miles count as 1600 and 3200
    // metres and pass too, though their stored 10 and 20 are far below 800.
    o.distanceCompare = tmcGreater;
    EXPECT_EQ(Set(query(o)), (QSet<qint32>{r800, r1600, mile, twoMiles}));
    // Two miles are taken as 2 x 1600 = 3200 metres and just fit. At the true length of about 3219
    // metres they would fall out and leave four rows.
    o.distanceText = "3200";
    o.distanceCompare = tmcLess;
    EXPECT_EQ(query(o).size(), 5u);
    // The comparison is still less, again with the limit included. Comparing the stored 10 and 20
    // directly would wrongly let both mile runs in.
    o.distanceText = "800";
    EXPECT_EQ(Set(query(o)), (QSet<qint32>{r400, r800}));
    // The Mile Run chosen: the box holds miles.
    o.eventRow = 3;
    // The 2 now has to match the stored distance of 20, not 2 metres.
    o.distanceText = "2";
    o.distanceCompare = tmcEqual;
    EXPECT_EQ(Results(query(o)), QList<qint32>{twoMiles});
}

// The event box filters from its first event on to its last two, the other field events and then
// the super weight; its empty row 0 filters nothing.
TEST_F(TopMarksQueryTest, TheEventBoxFiltersFromItsFirstEvent)
{
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    const qint32 dash = mark(a, {.event = 1, .distance = 100}, {.score = 1200}, QDate(2024, 4, 1));
    const qint32 run = mark(a, {.event = 2, .distance = 400}, {.score = 6000}, QDate(2024, 4, 2));
    const qint32 other = mark(a, {.event = kEventOther, .distance = 0}, {.score = 2500}, QDate(2024, 4, 3));
    const qint32 weight = mark(a, {.event = kEventSuperWeight, .distance = 0}, {.score = 900}, QDate(2024, 4, 4));
    TopMarksOptions o;
    o.topN = 0;
    // Up to kEventOther the row equals the event number. The row after it stands for
    // kEventSuperWeight, whose number does not follow on, so the row cannot be used as the event
    // there.
    const std::pair<int, QSet<qint32>> cases[] = {
        {0, {dash, run, other, weight}}, {1, {dash}}, {2, {run}}, {kEventOther, {other}}, {kEventOther + 1, {weight}}};
    for (const auto& [row, expected] : cases) {
        o.eventRow = row;
        EXPECT_EQ(Set(query(o)), expected) << row;
    }
}

// Each kind of event the form offers: all, the races, the field events (the other field events
// the last before the relays, and the super weight numbered after the combined events) and the
// combined events from the decathlon on.
TEST_F(TopMarksQueryTest, EachEventKindListsItsOwnMarks)
{
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    const qint32 dash = mark(a, {.event = kEventDash, .distance = 100}, {.score = 1200}, QDate(2024, 4, 1));
    // Field and combined marks are stored negative, so a better mark is the smaller number, just
    // as a faster time is.
    const qint32 jump = mark(a, {.event = kEventLongJump, .distance = 0}, {.score = -600}, QDate(2024, 4, 2));
    const qint32 other = mark(a, {.event = kEventOther, .distance = 0}, {.score = -2500}, QDate(2024, 4, 3));
    const qint32 decathlon = mark(a, {.event = kEventDecathlon, .distance = 0}, {.score = -6500}, QDate(2024, 4, 4));
    const qint32 tetrathlon = mark(a, {.event = kEventTetrathlon, .distance = 0}, {.score = -2100}, QDate(2024, 4, 5));
    const qint32 weight = mark(a, {.event = kEventSuperWeight, .distance = 0}, {.score = -900}, QDate(2024, 4, 6));
    // Kind 2 is no single range of event numbers, since the super weight comes after the combined
    // events; kind 3 in turn must stop short of it.
    const std::pair<int, QSet<qint32>> cases[] = {{0, {dash, jump, other, decathlon, tetrathlon, weight}},
                                                  {1, {dash}},
                                                  {2, {jump, other, weight}},
                                                  {3, {decathlon, tetrathlon}}};
    for (const auto& [kind, expected] : cases) {
        TopMarksOptions o;
        o.topN = 0;
        o.eventClass = kind;
        EXPECT_EQ(Set(query(o)), expected) << kind;
    }
}

TEST_F(TopMarksQueryTest, AgesSelectByBirthDateOnTheRightDay)
{
    // Ages depend on the current day, so the clock is held at noon on 1 June 2024 and the expected
    // ages stay true whenever the test runs.
    SetClockForTest(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    // Born so that on 1 June 2024 they are 11, 12, 14 and 15.
    const QDate births[] = {QDate(2013, 1, 1), QDate(2012, 1, 1), QDate(2010, 1, 1), QDate(2009, 1, 1)};
    QList<qint32> marks;
    for (const QDate& b : births)
        marks << mark(addRunner("R" + b.toString("yyyy"), b), k100, {.score = 1300}, QDate(2024, 5, 1));
    TopMarksOptions o;
    o.ageGrouping = "A";
    o.sort = tmsName;
    o.lowAge = "12";
    o.highAge = "14";
    o.topN = 0;
    // Counted on the clock's day the ages are 11, 12, 14 and 15; the range 12 to 14 includes both
    // ends and takes the middle two.
    gOptAgeupToCurrent = true;
    EXPECT_EQ(Set(query(o)), (QSet<qint32>{marks[1], marks[2]}));
    // On the system age-up date a year later everyone is a year older.
    gOptAgeupToCurrent = false;
    // Now the ages are 12, 13, 15 and 16, so the first two runners fit. The clock still says 2024,
    // which shows it is no longer used.
    gOptSysAgeUp = QDate(2025, 6, 1);
    EXPECT_EQ(Set(query(o)), (QSet<qint32>{marks[0], marks[1]}));
    // One meet: its age-up date.
    const qint32 meetKey = number("SELECT Meet FROM RESULT WHERE Result=?", {marks[0]});
    // The system date of 2025 still stands and would make this runner 12, inside the range; the
    // empty list shows that the meet's date goes before it.
    exec("UPDATE MEET SET AgeUp=? WHERE Meet=?", {QDate(2023, 6, 1), meetKey});
    o.meetRow = 1;
    o.meetId = meetKey;
    EXPECT_TRUE(query(o).empty()); // the 11-year-old was 10 on the meet's age-up date
    o.lowAge = o.highAge = "10";
    EXPECT_EQ(Set(query(o)), QSet<qint32>{marks[0]});
    // A meet without an age-up date: its first day, when he was 11.
    exec("UPDATE MEET SET AgeUp=NULL WHERE Meet=?", {meetKey});
    // The range is still 10 to 10, and on 1 May 2024 he is 11, so he drops out until the range
    // moves to 11.
    EXPECT_TRUE(query(o).empty());
    o.lowAge = o.highAge = "11";
    EXPECT_EQ(Set(query(o)), QSet<qint32>{marks[0]});
    // Takes back the fixed time. The checks above are all EXPECTs, so a failing one does not skip
    // this line.
    SetClockForTest(QDateTime());
}

// Men, women or both, as the sex box chooses.
TEST_F(TopMarksQueryTest, EachSexChoiceListsItsOwnAthletes)
{
    const qint32 man = mark(addRunner("Able", QDate(2008, 1, 1), "M"), k100, {.score = 1200}, QDate(2024, 4, 1));
    // The event carries sex F like the runner, so both agree whichever of them the filter reads.
    const qint32 woman = mark(addRunner("Baker", QDate(2008, 1, 1), "F"), {.event = 1, .distance = 100, .sex = "F"},
                              {.score = 1300}, QDate(2024, 4, 2));
    const struct {
        int sex;
        QSet<qint32> results;
    } cases[] = {{0, {man}}, {1, {woman}}, {3, {man, woman}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sex);
        TopMarksOptions o;
        o.sex = c.sex;
        EXPECT_EQ(Set(query(o)), c.results);
    }
}

TEST_F(TopMarksQueryTest, ARegionWithAQuoteIsAValue)
{
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    const qint32 m = mark(a, k100, {.score = 1200}, QDate(2024, 4, 1));
    // The region is bound as a parameter, so the quote reaches the table as it stands.
    exec("UPDATE TEAM SET Region=? WHERE Team=?", {QString("O'N"), team});
    TopMarksOptions o;
    o.regionRow = 1;
    o.regionKey = "O'N";
    EXPECT_EQ(Results(query(o)), QList<qint32>{m});
    // Pasted into the statement's text, this key would close the literal and make the condition
    // true for every row. As a value it is just a region no team has, so nothing is listed.
    o.regionKey = "X' OR 'a'='a";
    EXPECT_TRUE(query(o).empty());
    // An empty list could also come from a statement that failed, so the test checks that no
    // message was raised.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(TopMarksQueryTest, GoalsComeWithASinceDateWhateverTheirDate)
{
    const qint32 a = addRunner("Able", QDate(2008, 1, 1));
    const qint32 late = mark(a, k100, {.score = 1200}, QDate(2024, 5, 1));
    mark(a, k100, {.score = 1190}, QDate(2024, 3, 1));
    // The goal is put together by hand, so athlete, team and sort key have to be filled in before
    // it is stored.
    ResultRow goalRow{.iR = "G", .score = 1150, .stage = "G"};
    goalRow.athlete = a;
    goalRow.team = team;
    goalRow.sortId = 1150;
    const qint32 goal = addOwnResult(k100, goalRow, QDate(2024, 1, 1), "G");
    TopMarksOptions o;
    o.goals = true;
    o.sort = tmsName;
    o.since = true;
    // From 1 April on, the mark of 1 May stays and the one of 1 March goes; the goal, dated 1
    // January, is listed although it is older than both.
    o.sinceBox = QDate(2024, 4, 1);
    exec("UPDATE RESULT SET TRANK=1");
    o.topN = 0;
    EXPECT_EQ(Set(query(o)), (QSet<qint32>{late, goal}));
}

} // namespace ks::test
