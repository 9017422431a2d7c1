// The eligibility grid, the entry spreadsheet and the report by athlete over a small meet: ages
// and age groups, cells with best marks and their star, entries with hand times, exhibitions and
// relay legs, heat and lane, the change to 22 columns and what does not fit there.
#include "EligibilityFixture.h"

#include "core/Ages.h"
#include "core/BestMarks.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "data/GetOptions.h"
#include "platform/ui/Host.h"
#include "reports/EligibilityByAthlete.h"
#include "reports/EligibilityGrid.h"
#include "reportkit/ReportRowWriter.h"
#include "reportkit/ReportText.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace ks;
using ks::test::EligibilityTest;
using ks::test::EntryEvent;

namespace {

class EligibilityGridTest : public EligibilityTest {
protected:
    void TearDown() override
    {
        gOptShowBirthYear = false;
        EligibilityTest::TearDown();
    }
    // The fixture's meet on 8 June 2024 with the divisions LoadBracketArray(FLAG) loads; the meet's
    // days and the division arrays come back when it goes.
    struct DivisionsLoaded {
        DivisionsLoaded(qint32 meet, std::optional<bool> flag)
            : start(gMeetStart), end(gMeetEnd), brackets(gBrackets), names(gBracketNames)
        {
            gCurrentMeet = meet;
            gMeetStart = gMeetEnd = QDate(2024, 6, 8);
            LoadBracketArray(flag);
        }
        ~DivisionsLoaded()
        {
            gMeetStart = start;
            gMeetEnd = end;
            gBrackets = brackets;
            gBracketNames = names;
        }
        QDate start, end;
        decltype(gBrackets) brackets;
        decltype(gBracketNames) names;
    };
    QString cell(const QString& table, const QString& last, int n)
    {
        return scalar(gRptDb, QStringLiteral("SELECT [F(%1)] FROM %2 WHERE LAST=?").arg(n).arg(table), {db::Variant(last)})
            .nzString();
    }
};

// Group 1518 on 1 June 2024 holds the athletes born after 1 June 2005 and on or before 1 June 2009.
TEST_F(EligibilityGridTest, AgeGroupByBirthDatesWithMarksAndStars)
{
    const qint32 dash = addEntryEvent({.mtEv = 1, .standard = 1250});
    // clang-format off
    addEntryEvent({.mtEv = 2, .mtEvX = QStringLiteral("A"), .event = 13, .distance = 0, .sex = QStringLiteral("X"),
                   // clang-format on
                   .division = QStringLiteral("JV")});
    addEntryEvent({.mtEv = 3, .event = 3, .distance = 15});
    addEntryEvent({.mtEv = 4, .distance = 200, .loHi = 99});
    (void)dash;
    const qint32 fast = athlete(QStringLiteral("Fast"), {2009, 6, 1});
    const qint32 slow = athlete(QStringLiteral("Slow"), {2005, 6, 2});
    athlete(QStringLiteral("Young"), {2009, 6, 2});
    athlete(QStringLiteral("Old"), {2005, 6, 1});
    athlete(QStringLiteral("Nomark"), {2007, 1, 1});
    addBest(fast, 1, 100, 1210);
    addBest(slow, 1, 100, 1290, QStringLiteral("H"));
    EligibilityHost h = meetHost();
    QStringList captions;
    h.caption = [&](const QString& c) { captions << c; };
    ASSERT_TRUE(NewEligibilityReport(h));
    EXPECT_EQ(cells(QStringLiteral("RELIGIBL"), QStringLiteral("LAST")),
              (QStringList{QStringLiteral("Fast"), QStringLiteral("Slow")}));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Fast"), 2).trimmed(), QStringLiteral("12.10"));
    // Missing the standard gives the star; a hand time ends in h.
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Slow"), 2).trimmed(), QStringLiteral("*12.9h"));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Fast"), 0), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Fast"), 50), FormatTime(1250, false));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Fast"), 3), QStringLiteral("2A Mix JV"));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Fast"), 7), QStringLiteral("1.5"));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Fast"), 5), QString()); // no mark, no cell
    EXPECT_EQ(scalar(gRptDb, QStringLiteral("SELECT LO_HI FROM RELIGIBL WHERE LAST='Fast'")).nzLong(), 1518);
    EXPECT_EQ(scalar(gRptDb, QStringLiteral("SELECT AGE FROM RELIGIBL WHERE LAST='Fast'")).nzLong(), 15);
    EXPECT_TRUE(captions.contains(QStringLiteral("Processing Female 15 - 18 Age Group"))) << captions.join('|').toStdString();
    // The open group: no birth condition, 9999, its own caption.
    EXPECT_TRUE(captions.contains(QStringLiteral("Processing Female Open Age Group"))) << captions.join('|').toStdString();
    EXPECT_EQ(scalar(gRptDb, QStringLiteral("SELECT COUNT(*) FROM RELIGIBL WHERE LO_HI=9999")).nzLong(), 0);
}

// A mark that fills its whole width keeps every character behind its star: a 20 km time of
// hours, minutes and seconds missing its standard.
TEST_F(EligibilityGridTest, ALongTimeBehindItsStarIsPrintedWhole)
{
    addEntryEvent({.distance = 20000, .standard = 540000});
    const qint32 walker = athlete(QStringLiteral("Walker"), {2007, 1, 1});
    const qint32 quick = athlete(QStringLiteral("Quick"), {2007, 1, 2});
    addBest(walker, 1, 20000, 553025);
    addBest(quick, 1, 20000, 531500);
    EligibilityHost h = meetHost();
    ASSERT_TRUE(NewEligibilityReport(h));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Walker"), 2), QStringLiteral("*1:32:10.25"));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Quick"), 2).trimmed(), QStringLiteral("1:28:35.00"));
}

// The printed grid orders its groups by LO_HI: the open group (99) is written 9999 to come last;
// a group up to 98 and one from 15 up keep their own codes. Each row names its group as printed.
TEST_F(EligibilityGridTest, TheOpenGroupIsWrittenToComeLast)
{
    const struct {
        int loHi;
        qint32 distance;
        const char* last;
    } cases[] = {{99, 200, "Open"}, {98, 400, "Under"}, {1599, 800, "Over"}, {1518, 100, "Range"}};
    // Each athlete, 15 on the day, has a mark only in the event of one group.
    for (const auto& c : cases) {
        addEntryEvent({.mtEv = c.loHi, .distance = c.distance, .loHi = c.loHi});
        addBest(athlete(QString::fromLatin1(c.last), {2009, 6, 1}), 1, c.distance, 3000);
    }
    EligibilityHost h = meetHost();
    QStringList captions;
    h.caption = [&](const QString& c) { captions << c; };
    ASSERT_TRUE(NewEligibilityReport(h));
    // Each group's caption names it: the group up to 98 is not the open one.
    const QString said = captions.join(QLatin1Char('|'));
    for (const char* group : {"98 and Under", "15 - 18", "15 and Over", "Open"})
        EXPECT_TRUE(said.contains(QStringLiteral(" %1 Age Group").arg(QLatin1String(group))))
            << group << " in " << said.toStdString();
    const QString rows = QStringLiteral("SELECT * FROM RELIGIBL ORDER BY LO_HI");
    EXPECT_EQ(column(rows, QStringLiteral("LO_HI")),
              (QStringList{QStringLiteral("98"), QStringLiteral("1518"), QStringLiteral("1599"), QStringLiteral("9999")}));
    EXPECT_EQ(column(rows, QStringLiteral("LAST")),
              (QStringList{QStringLiteral("Under"), QStringLiteral("Range"), QStringLiteral("Over"), QStringLiteral("Open")}));
    EXPECT_EQ(column(rows, QStringLiteral("AGEGROUP")),
              (QStringList{AgeGroupText(98), AgeGroupText(1518), AgeGroupText(1599), AgeGroupText(99)}));
}

// By age division, each division's rows carry its own ages, the first division's too.
TEST_F(EligibilityGridTest, EachDivisionCarriesItsAges)
{
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (3, 'Bantam', 'B', 11, 12, 'Y', 'Y')"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (7, 'Midget', 'M', 13, 14, 'Y', 'Y')"));
    addEntryEvent({.mtEv = 1, .bracket = 3});
    addEntryEvent({.mtEv = 2, .bracket = 7});
    const DivisionsLoaded divisions(meet, false);
    ASSERT_EQ(gBrackets.size(), 2u);
    EXPECT_EQ(gBrackets[0].bracket, 3); // the division the plain index test would pass over
    for (const auto& [bracket, last, score] : {std::tuple{3, "Young", 1300}, std::tuple{7, "Elder", 1250}}) {
        QDate earliest, latest;
        ASSERT_TRUE(BracketBirthLimits(bracket, earliest, latest)) << bracket;
        addBest(athlete(QString::fromLatin1(last), latest), 1, 100, score);
    }
    EligibilityHost h = meetHost();
    h.ageGroups = QStringLiteral("D");
    ASSERT_TRUE(NewEligibilityReport(h));
    EXPECT_EQ(cells(QStringLiteral("RELIGIBL"), QStringLiteral("LAST")),
              (QStringList{QStringLiteral("Elder"), QStringLiteral("Young")}));
    EXPECT_EQ(cells(QStringLiteral("RELIGIBL"), QStringLiteral("LO_HI")),
              (QStringList{QStringLiteral("1314"), QStringLiteral("1112")}));
}

// A grid by age groups takes no division's birth dates, even with every division loaded and one
// holding the first key.
TEST_F(EligibilityGridTest, AnAgeGroupGridTakesNoDivisionsBirthDates)
{
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (1, 'Bantam', 'B', 11, 12, 'Y', 'Y')"));
    addEntryEvent({.mtEv = 1});
    const auto restore = keepMeetDatesAndDivisions();
    gCurrentMeet = meet;
    gMeetStart = gMeetEnd = QDate(2024, 6, 8);
    LoadBracketArray();                                                   // every division, as at the start of work
    addBest(athlete(QStringLiteral("Fast"), {2009, 6, 1}), 1, 100, 1210); // 15, no Bantam
    QDate earliest, latest;
    ASSERT_TRUE(BracketBirthLimits(1, earliest, latest) && earliest.isValid());
    EligibilityHost h = meetHost();
    ASSERT_TRUE(NewEligibilityReport(h));
    EXPECT_EQ(cells(QStringLiteral("RELIGIBL"), QStringLiteral("LAST")), (QStringList{QStringLiteral("Fast")}));
}

TEST_F(EligibilityGridTest, OptionSets)
{
    addEntryEvent({.mtEv = 1, .standard = 1250});
    addEntryEvent({.mtEv = 2, .sex = QStringLiteral("M")});
    const qint32 fast = athlete(QStringLiteral("Fast"), {2008, 1, 1});
    const qint32 slow = athlete(QStringLiteral("Slow"), {2008, 1, 1});
    athlete(QStringLiteral("Nomark"), {2008, 1, 1});
    const qint32 man = athlete(QStringLiteral("Man"), {2008, 1, 1}, QStringLiteral("M"));
    addBest(fast, 1, 100, 1210);
    addBest(slow, 1, 100, 1290);
    addBest(man, 1, 100, 1190);
    struct Case {
        const char* name;
        int sex;
        bool onlyEligible, noTimes, signup, birthYear;
        QStringList lasts;
        QString fastCell;
        long long fastAge;
    };
    const Case cases[] = {
        {"all", 3, false, false, false, false, {"Fast", "Man", "Slow"}, "12.10", 16},
        {"female", 1, false, false, false, false, {"Fast", "Slow"}, "12.10", 16},
        {"male", 0, false, false, false, false, {"Man"}, "", 16},
        {"only eligible", 3, true, false, false, false, {"Fast", "Man"}, "12.10", 16},
        {"no marks too", 3, false, true, false, false, {"Fast", "Man", "Nomark", "Slow"}, "12.10", 16},
        {"only eligible, no marks too: no mark is not eligible", 3, true, true, false, false, {"Fast", "Man"}, "12.10", 16},
        {"sign-up", 3, false, false, true, true, {"Fast", "Man", "Slow"}, "", 8},
    };
    for (const Case& c : cases) {
        EligibilityHost h = meetHost();
        h.options.sex = c.sex;
        h.onlyEligible = c.onlyEligible;
        h.noTimes = c.noTimes;
        h.signup = c.signup;
        gOptShowBirthYear = c.birthYear;
        const bool stored = NewEligibilityReport(h);
        EXPECT_EQ(stored, !c.lasts.isEmpty()) << c.name;
        QStringList lasts = cells(QStringLiteral("RELIGIBL"), QStringLiteral("LAST"));
        lasts.removeDuplicates();
        EXPECT_EQ(lasts, c.lasts) << c.name;
        if (c.lasts.contains(QStringLiteral("Fast"))) {
            EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Fast"), 2).trimmed(), c.fastCell) << c.name;
            EXPECT_EQ(scalar(gRptDb, QStringLiteral("SELECT AGE FROM RELIGIBL WHERE LAST='Fast'")).nzLong(), c.fastAge) << c.name;
        }
    }
}

TEST_F(EligibilityGridTest, SixteenEventsMoveTheWholeReportToTwentyTwoColumns)
{
    for (int i = 1; i <= 15; ++i)
        addEntryEvent({.mtEv = i, .loHi = 1112});
    const qint32 kid = athlete(QStringLiteral("Kid"), {2012, 12, 1});
    addBest(kid, 1, 100, 1400);
    EligibilityHost h = meetHost();
    ASSERT_TRUE(NewEligibilityReport(h));
    EXPECT_TRUE(h.reportFile.endsWith(QStringLiteral("TFEligibleAge.rpt")));
    EXPECT_EQ(rows(QStringLiteral("RENTRYSS")), 0);
    // A 16th event in another group hands every group over.
    for (int i = 1; i <= 24; ++i)
        addEntryEvent({.mtEv = 100 + i});
    const qint32 teen = athlete(QStringLiteral("Teen"), {2007, 1, 1});
    addBest(teen, 1, 100, 1300);
    h = meetHost();
    ASSERT_TRUE(NewEligibilityReport(h));
    EXPECT_EQ(h.reportFile, QStringLiteral("/p/Reports/TFEntrySS.rpt"));
    EXPECT_EQ(cells(QStringLiteral("RENTRYSS"), QStringLiteral("LAST")),
              (QStringList{QStringLiteral("Kid"), QStringLiteral("Teen")}));
    EXPECT_EQ(cell(QStringLiteral("RENTRYSS"), QStringLiteral("Kid"), 4).trimmed(), QStringLiteral("14.00"));
    EXPECT_EQ(cell(QStringLiteral("RENTRYSS"), QStringLiteral("Teen"), 5 * 21), QStringLiteral("122"));
    EXPECT_EQ(cell(QStringLiteral("RENTRYSS"), QStringLiteral("Teen"), 5 * 21 + 2), gEventNames[1]);
    // Events 23 and 24 of that group are named once, not dropped in silence.
    EXPECT_EQ(h.leftOut.size(), 2) << h.leftOut.join('|').toStdString();
    EXPECT_TRUE(h.leftOut.value(0).contains(QStringLiteral("123"))) << h.leftOut.join('|').toStdString();
}

TEST_F(EligibilityGridTest, CancelAfterTheThirdAthleteKeepsItsRows)
{
    addEntryEvent({.mtEv = 1});
    for (const char* last : {"A1", "A2", "A3", "A4", "A5"})
        addBest(athlete(QString::fromLatin1(last), {2008, 1, 1}), 1, 100, 1300);
    EligibilityHost h = meetHost();
    int asked = 0;
    h.progress.cancelled = [&] { return ++asked == 3; };
    EXPECT_FALSE(NewEligibilityReport(h));
    EXPECT_EQ(rows(QStringLiteral("RELIGIBL")), 3);
}

// A distance no event has, or a sex whose events the meet lacks (the other sex's events are
// not its own): "No Events".
TEST_F(EligibilityGridTest, FiltersThatLeaveNoEventSayNoEvents)
{
    const struct {
        const char* name;
        const char* eventSex;
        int sex;
        const char* distance;
    } cases[] = {
        {"a distance of none", "F", 3, "200"},
        {"women's, of men's events", "M", 1, ""},
        {"men's, of women's events", "F", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM MTEVENTE"));
        addEntryEvent({.mtEv = 1, .sex = QString::fromLatin1(c.eventSex)});
        athlete(QStringLiteral("Fast"), {2008, 1, 1}, QString::fromLatin1(c.eventSex));
        EligibilityHost h = meetHost();
        h.options.sex = c.sex;
        h.options.distance = QString::fromLatin1(c.distance);
        h.noTimes = true;
        host.queueAnswer(ui::vbOK);
        EXPECT_FALSE(NewEligibilityReport(h));
        EXPECT_EQ(messages().filter(QStringLiteral("No Events")).size(), 1) << messages().join('|').toStdString();
        host.clear();
    }
}

// The division chosen narrows the events: the entry spreadsheet's at an open meet, whose events
// carry their divisions, while at a meet by age groups it leaves them; the eligibility grid's at
// a meet by age groups too.
TEST_F(EligibilityGridTest, TheDivisionChosenNarrowsTheEvents)
{
    const qint32 jv = addEntryEvent({.mtEv = 1, .division = QStringLiteral("JV")});
    const qint32 v = addEntryEvent({.mtEv = 2, .division = QStringLiteral("V")});
    const qint32 adams = athlete(QStringLiteral("Adams"), {2008, 1, 1});
    addEntry({.athlete = adams, .mtEvent = jv, .score = 1234});
    addEntry({.athlete = adams, .mtEvent = v, .score = 1250});
    addBest(adams, 1, 100, 1210);
    const struct {
        bool entries;
        const char* ageGroups;
        int row;
        const char* division;
        QStringList events;
    } cases[] = {
        {true, "O", 0, "", {"1 JV", "2 V"}},   {true, "O", 1, "JV", {"1 JV", ""}},   {true, "O", 2, "V", {"2 V", ""}},
        {true, "A", 1, "JV", {"1 JV", "2 V"}}, {false, "A", 0, "", {"1 JV", "2 V"}}, {false, "A", 1, "JV", {"1 JV", ""}},
        {false, "A", 2, "V", {"2 V", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.entries ? "entries " : "eligibility ") << c.ageGroups << " row " << c.row);
        EligibilityHost h = meetHost();
        h.ageGroups = QLatin1String(c.ageGroups);
        h.options.divisionRow = c.row;
        h.options.division = QLatin1String(c.division);
        ASSERT_TRUE(c.entries ? NewEntrySpreadSheet(h) : NewEligibilityReport(h));
        EXPECT_EQ((QStringList{cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), 0),
                               cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), 3)}),
                  c.events);
    }
}

TEST_F(EligibilityGridTest, EntryCellsHeatAndLaneInBothLayouts)
{
    const qint32 dash = addEntryEvent({.mtEv = 1});
    const qint32 shot = addEntryEvent({.mtEv = 2, .event = 13, .distance = 0});
    const qint32 relay = addEntryEvent({.mtEv = 3, .event = 19, .distance = 400, .iR = QStringLiteral("R")});
    const qint32 mile = addEntryEvent({.mtEv = 4, .event = 3, .distance = 15});
    const qint32 hand = athlete(QStringLiteral("Hand"), {2008, 1, 1});
    const qint32 ex = athlete(QStringLiteral("Exhib"), {2008, 1, 1});
    const qint32 leg = athlete(QStringLiteral("Leg"), {2008, 1, 1});
    const qint32 alt = athlete(QStringLiteral("Alt"), {2008, 1, 1});
    athlete(QStringLiteral("None"), {2008, 1, 1});
    addEntry({.athlete = hand, .mtEvent = dash, .score = 1234, .timing = QStringLiteral("H"), .heat = 2, .lane = 5});
    addEntry({.athlete = ex, .mtEvent = shot, .score = -1245, .ex = QStringLiteral("X")});
    addEntry({.athlete = leg, .mtEvent = shot, .score = -48050, .english = QStringLiteral("E")}); // 40 feet 1/2 inch
    addEntry({.athlete = ex, .mtEvent = mile});
    addEntry(
        {.athlete = leg, .mtEvent = relay, .iR = QStringLiteral("E"), .ex = QStringLiteral("2"), .misc = QStringLiteral("A")});
    addEntry(
        {.athlete = alt, .mtEvent = relay, .iR = QStringLiteral("E"), .ex = QStringLiteral("A"), .misc = QStringLiteral("A")});
    for (const bool wide : {false, true}) {
        if (wide)
            for (int i = 10; i < 22; ++i)
                addEntryEvent({.mtEv = i});
        EligibilityHost h = meetHost();
        h.relays = true;
        h.heatLane = true;
        ASSERT_TRUE(NewEntrySpreadSheet(h)) << wide;
        const QString t = wide ? QStringLiteral("RENTRYSS") : QStringLiteral("RELIGIBL");
        const int stride = wide ? 5 : 3, at = wide ? 4 : 2;
        EXPECT_EQ(cells(t, QStringLiteral("LAST")),
                  (QStringList{QStringLiteral("Alt"), QStringLiteral("Exhib"), QStringLiteral("Hand"), QStringLiteral("Leg")}));
        EXPECT_EQ(cell(t, QStringLiteral("Hand"), at), QStringLiteral("12.3h")) << wide;
        EXPECT_EQ(cell(t, QStringLiteral("Exhib"), stride + at), QStringLiteral("X") + FormatMetric(-1245)) << wide;
        EXPECT_EQ(cell(t, QStringLiteral("Leg"), stride + at), QStringLiteral("40-00.50")) << wide;
        EXPECT_EQ(cell(t, QStringLiteral("Exhib"), 3 * stride + at), QStringLiteral("NT")) << wide;
        EXPECT_EQ(cell(t, QStringLiteral("Exhib"), 3 * stride + 1), QStringLiteral("1.5")) << wide;
        EXPECT_EQ(cell(t, QStringLiteral("Leg"), 2 * stride + at), QStringLiteral("A 2").leftJustified(12)) << wide;
        EXPECT_EQ(cell(t, QStringLiteral("Alt"), 2 * stride + at), QStringLiteral("A Alt").leftJustified(12)) << wide;
        EXPECT_EQ(cell(t, QStringLiteral("Hand"), stride + at), QString()) << wide; // not entered
        // Heat 2 lane 5 beside the columns, clear of every column's own fields.
        EXPECT_EQ(cell(t, QStringLiteral("Hand"), wide ? 120 : 101), QStringLiteral("2/5")) << wide;
        EXPECT_EQ(cell(t, QStringLiteral("Hand"), 0), QStringLiteral("1")) << wide;
        EXPECT_EQ(h.reportFile.endsWith(QStringLiteral("TFEntrySS.rpt")), wide);
    }
}

// Heat and lane show beside an entry only when both are set and asked for: a heat or a lane of 0
// leaves the place empty, 1 and 1 already show.
TEST_F(EligibilityGridTest, HeatAndLaneShowOnlyWhenBothAreSet)
{
    const qint32 dash = addEntryEvent({.mtEv = 1});
    const struct {
        const char* last;
        int heat, lane;
        const char* shown;
    } cases[] = {
        {"Both", 2, 5, "2/5"}, {"Ones", 1, 1, "1/1"}, {"NoHeat", 0, 5, ""}, {"NoLane", 2, 0, ""}, {"Neither", 0, 0, ""},
    };
    for (const auto& c : cases)
        addEntry({.athlete = athlete(QLatin1String(c.last), {2008, 1, 1}), .mtEvent = dash, .heat = c.heat, .lane = c.lane});
    for (const bool asked : {true, false}) {
        EligibilityHost h = meetHost();
        h.heatLane = asked;
        ASSERT_TRUE(NewEntrySpreadSheet(h)) << asked;
        for (const auto& c : cases) {
            EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QLatin1String(c.last), 101), asked ? QLatin1String(c.shown) : QString())
                << c.last << ' ' << asked;
            EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QLatin1String(c.last), 2), QStringLiteral("NT")) << c.last;
        }
    }
}

// A biathlon, tetrathlon or octathlon total is a best mark as any other combined event's: its
// points show in the grid, read at once or sought with a since day, and stand in the entry
// spreadsheet for an entry without a mark. An athlete without a total has no cell in the grid; in
// the entry spreadsheet a decathlon says its no-mark word "NP", and the three, having none, "NT".
TEST_F(EligibilityGridTest, EveryCombinedEventsTotalIsABestMark)
{
    const struct {
        int event;
        qint32 score;
        const char* points;
        const char* entered; // the entry spreadsheet's cell of an athlete without a total
    } totals[] = {
        {kEventDecathlon, -712300, "7123", "NP"},
        {kEventBiathlon, -350000, "3500", "NT"},
        {kEventTetrathlon, -281000, "2810", "NT"},
        {kEventOctathlon, -540100, "5401", "NT"},
    };
    const qint32 multi = athlete(QStringLiteral("Multi"), {2008, 1, 1});
    const qint32 none = athlete(QStringLiteral("None"), {2008, 1, 1});
    int mtEv = 0;
    for (const auto& t : totals) {
        const qint32 event = addEntryEvent({.mtEv = ++mtEv, .event = t.event, .distance = 0});
        // A total of stored rank 1, each of a meet event of its own.
        addResult({.meet = meet,
                   .athlete = multi,
                   .team = club,
                   .mtEvent = 900 + mtEv,
                   .event = t.event,
                   .distance = 0,
                   .score = t.score});
        exec(QStringLiteral("UPDATE RESULT SET RANK=1 WHERE RESULT=?"), {db::Variant(maxKey("RESULT", "RESULT"))});
        addEntry({.athlete = multi, .mtEvent = event});
        addEntry({.athlete = none, .mtEvent = event});
    }
    for (const QDate& since : {gNoDate, QDate(2000, 1, 1)}) {
        EligibilityHost h = meetHost();
        h.since = since;
        ASSERT_TRUE(NewEligibilityReport(h)) << since.toString().toStdString();
        for (int k = 0; k < int(std::size(totals)); ++k) {
            EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Multi"), 3 * k + 2).trimmed(),
                      QLatin1String(totals[k].points))
                << totals[k].event << ' ' << since.toString().toStdString();
            EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("None"), 3 * k + 2), QString()) << totals[k].event;
        }
    }
    EligibilityHost entries = meetHost();
    ASSERT_TRUE(NewEntrySpreadSheet(entries));
    for (int k = 0; k < int(std::size(totals)); ++k) {
        EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Multi"), 3 * k + 2).trimmed(), QLatin1String(totals[k].points))
            << totals[k].event;
        EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("None"), 3 * k + 2), QLatin1String(totals[k].entered))
            << totals[k].event;
    }
}

// Every athlete field of a row, in the eligibility grid and the entry spreadsheet, as the whole
// athlete row (the grid's query once read every field of the athlete and the team) gives it:
// initials, preferred names, registration ids, classes, and an athlete with no birth date.
TEST_F(EligibilityGridTest, AthleteFieldsAsTheWholeAthleteRowGivesThem)
{
    const qint32 dash = addEntryEvent({.mtEv = 1});
    addEntryEvent({.mtEv = 2, .distance = 200, .loHi = 99});
    struct Details {
        const char* last;
        QDate birth;
        const char* initial;
        const char* pref;
        const char* idNo;
        const char* cls;
    };
    const Details athletes[] = {
        {"Adams", {2008, 1, 1}, "Q", "", "reg-17", "SR"},
        {"Baker", {2007, 6, 2}, "", "Bea", "", "JR"},
        {"Cole", {2009, 6, 1}, "R", "Cece", "AB 5", ""},
        {"Dunn", {}, "", "", "x9", "FR"},
    };
    for (const Details& d : athletes) {
        const qint32 a = athlete(QString::fromLatin1(d.last), d.birth);
        exec(QStringLiteral("UPDATE ATHLETE SET Initial=?, Pref=?, ID_NO=?, Class=? WHERE Athlete=?"),
             {db::Variant(QString::fromLatin1(d.initial)), db::Variant(QString::fromLatin1(d.pref)),
              db::Variant(QString::fromLatin1(d.idNo)), db::Variant(QString::fromLatin1(d.cls)), db::Variant(a)});
        addEntry({.athlete = a, .mtEvent = dash, .score = 1300});
        addBest(a, 1, 100, 1280);
    }
    db::Recordset whole = gDb.OpenRecordset(
        QStringLiteral("SELECT * FROM ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM ORDER BY LAST"), db::dbOpenSnapshot);
    struct Expected {
        QString last, first, name, sex, idNo, cls;
        bool inactive;
    };
    std::map<QString, Expected> expected;
    for (; !whole.Eof(); whole.MoveNext()) {
        const auto text = [&](const char* f) { return whole.Value(QString::fromLatin1(f)).nzString(); };
        expected[text("Last")] = {
            text("Last"),
            text("First"),
            FormatAthleteName(text("Last").trimmed(), text("First").trimmed(), text("Initial").trimmed(), text("Pref").trimmed()),
            text("Sex"),
            ReportCase(text("id_no")),
            text("Class"),
            whole.Value(QStringLiteral("Inactive")).nzBool()};
    }
    whole.Close();
    ASSERT_EQ(expected.size(), std::size(athletes));
    for (const bool entries : {false, true}) {
        EligibilityHost h = meetHost();
        h.noTimes = true;
        h.options.registrationId = true;
        ASSERT_TRUE(entries ? NewEntrySpreadSheet(h) : NewEligibilityReport(h)) << entries;
        db::Recordset rows = gRptDb.OpenRecordset(QStringLiteral("SELECT * FROM RELIGIBL"), db::dbOpenSnapshot);
        std::set<QString> seen;
        int count = 0;
        for (; !rows.Eof(); rows.MoveNext(), ++count) {
            const auto text = [&](const char* f) { return rows.Value(QString::fromLatin1(f)).nzString(); };
            const auto found = expected.find(text("LAST"));
            ASSERT_NE(found, expected.end()) << text("LAST").toStdString();
            const Expected& e = found->second;
            seen.insert(e.last);
            EXPECT_EQ(text("FIRST"), e.first) << e.last.toStdString();
            EXPECT_EQ(text("NAME"), e.name) << e.last.toStdString();
            EXPECT_EQ(text("SEX"), e.sex) << e.last.toStdString();
            EXPECT_EQ(text("ID_NO"), e.idNo) << e.last.toStdString();
            EXPECT_EQ(text("CLASS"), e.cls) << e.last.toStdString();
            EXPECT_EQ(rows.Value(QStringLiteral("INACTIVE")).nzBool(), e.inactive) << e.last.toStdString();
        }
        rows.Close();
        // The grid: Adams, Baker and Cole in both groups, Dunn (no birth date) in the open one
        // only. The entry spreadsheet: the four entered in the dash of the 15 - 18 group.
        EXPECT_EQ(count, entries ? 4 : 7) << entries;
        EXPECT_EQ(seen.size(), expected.size()) << entries;
    }
}

// The grid reads a pass's best marks in one go; its table is the one the seek per cell gives, on
// every row and column: notes (the event's, then none; an empty one apart from none; case and
// trailing blanks), field events across both units, races within theirs, ties of rank 1 (the
// first stored), status rows, a race stored without a unit, athletes without marks, both sexes.
TEST_F(EligibilityGridTest, MarksReadAtOnceGiveTheTableTheSeekGives)
{
    const qint32 dash = addEntryEvent({.mtEv = 1, .standard = 1250});
    const qint32 wind = addEntryEvent({.mtEv = 2, .distance = 200});
    addEntryEvent({.mtEv = 3, .event = kEventLongJump, .distance = 0, .unit = QStringLiteral("E")});
    const qint32 shot = addEntryEvent({.mtEv = 4, .event = kEventShotPut, .distance = 0, .standard = -1150, .betterThan = false});
    addEntryEvent({.mtEv = 5, .unit = QStringLiteral("E")});
    addEntryEvent({.mtEv = 6, .distance = 400, .loHi = 99});
    addEntryEvent({.mtEv = 7, .sex = QStringLiteral("M")});
    exec(QStringLiteral("UPDATE MTEVENTE SET EV_SPEC='Wind' WHERE MTEVENT=?"), {db::Variant(wind)});
    exec(QStringLiteral("UPDATE MTEVENTE SET EV_SPEC='4kg' WHERE MTEVENT=?"), {db::Variant(shot)});
    (void)dash;
    // A result of stored rank RANK with the note NOTE (nullptr: none stored), each in an event of
    // its own of the meet.
    qint32 resultEvent = 1000;
    const auto mark = [&](qint32 a, int event, qint32 distance, qint32 score, const char* unit, const char* note, int rank = 1,
                          int nt = 0, const char* timing = "A") {
        // clang-format off
        addResult({.meet = meet, .athlete = a, .team = club, .mtEvent = ++resultEvent, .event = event, .distance = distance, .score = score, .nt = nt,
                   .unit = QString::fromLatin1(unit), .timing = QString::fromLatin1(timing)});
        // clang-format on
        const qint32 key = maxKey("RESULT", "RESULT");
        exec(QStringLiteral("UPDATE RESULT SET RANK=?, EV_SPEC=? WHERE RESULT=?"),
             {db::Variant(rank), note ? db::Variant(QString::fromLatin1(note)) : db::Variant::null(), db::Variant(key)});
        if (unit == nullptr)
            exec(QStringLiteral("UPDATE RESULT SET MARK_YD=NULL WHERE RESULT=?"), {db::Variant(key)});
    };
    const qint32 ada = athlete(QStringLiteral("Ada"), {2008, 1, 1});
    mark(ada, 1, 100, 1220, "M", "");
    mark(ada, 1, 100, 1210, "M", ""); // the tie stored second
    mark(ada, 1, 200, 2500, "M", nullptr);
    mark(ada, 1, 200, 2450, "m", "WIND");
    mark(ada, kEventLongJump, 0, -550, "M", "");
    mark(ada, kEventLongJump, 0, -560, "E", "");
    mark(ada, kEventShotPut, 0, -1200, "M", "4KG");
    mark(ada, 1, 100, 1150, "E", "", 1, 0, "H");
    mark(ada, 1, 400, 5600, "M", "", 2);
    const qint32 bea = athlete(QStringLiteral("Bea"), {2007, 3, 4});
    mark(bea, 1, 200, 2470, "M", "");
    mark(bea, 1, 200, 2480, "M", nullptr);
    mark(bea, 1, 100, 1300, "M", nullptr);
    mark(bea, 1, 100, 1295, "M", "");
    mark(bea, kEventShotPut, 0, -1100, "M", nullptr);
    mark(bea, kEventLongJump, 0, -500, "E", "Wind");
    mark(bea, 1, 400, 5900, "M", "");
    const qint32 cy = athlete(QStringLiteral("Cy"), {2006, 9, 9});
    mark(cy, 1, 100, 0, "M", "", 1, 2);
    mark(cy, kEventLongJump, 0, 0, "M", "", 1, 1);
    mark(cy, 1, 400, 0, "M", "", 9999, 3);
    athlete(QStringLiteral("Dee"), {2008, 5, 5});
    const qint32 eve = athlete(QStringLiteral("Eve"), {2009, 1, 2});
    mark(eve, 1, 100, 1190, nullptr, "");
    mark(eve, 1, 200, 2420, "M", "wind ");
    mark(eve, 1, 100, 1170, "e", "");
    const qint32 finn = athlete(QStringLiteral("Finn"), {2008, 2, 2}, QStringLiteral("M"));
    mark(finn, 1, 100, 1100, "M", "");
    mark(finn, 1, 100, 1120, "M", "", 0);

    // Every row and column, whatever the writing order.
    const auto table = [&](const std::function<QString(qint32, const db::Recordset&)>& lookUp) {
        EligibilityHost h = meetHost();
        h.noTimes = true;
        h.eventTime = lookUp;
        EXPECT_TRUE(NewEligibilityReport(h));
        QStringList rows;
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT * FROM RELIGIBL"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int c = 0; c < rs.FieldCount(); ++c)
                values << rs.Fields(c).Name() + QLatin1Char('=') + rs.Value(c).nzString();
            rows << values.join(QLatin1Char('|'));
        }
        rs.Close();
        rows.sort();
        return rows;
    };
    const auto seek = [](qint32 a, const db::Recordset& events) { return EligibleTime(a, events, gNoDate, QString()); };
    const QStringList bySeek = table(seek);
    // Read through the athletes' index and by one walk of every result, as the run chooses.
    QStringList readAtOnce;
    for (const auto walk : {StoredBestMarks::Walk::ByAthlete, StoredBestMarks::Walk::AllResults}) {
        const StoredBestMarks::Walk was = SetBestMarksWalkForTest(walk);
        readAtOnce = table({});
        SetBestMarksWalkForTest(was);
        ASSERT_EQ(readAtOnce.size(), bySeek.size()) << int(walk);
        for (qsizetype r = 0; r < bySeek.size(); ++r)
            EXPECT_EQ(readAtOnce[r].toStdString(), bySeek[r].toStdString()) << int(walk);
    }
    // The fixture's marks show in the cells: the tie's first row, the note before none, the field
    // event across units; and Dee's row without a mark.
    EXPECT_EQ(bySeek.size(), 11);
    const auto cellOf = [&](const char* last, int n) {
        return scalar(gRptDb, QStringLiteral("SELECT [F(%1)] FROM RELIGIBL WHERE LAST=? AND LO_HI=1518").arg(n),
                      {db::Variant(QString::fromLatin1(last))})
            .nzString();
    };
    table({});
    EXPECT_EQ(cellOf("Ada", 2), QStringLiteral("12.20"));
    EXPECT_EQ(cellOf("Ada", 5), QStringLiteral("24.50"));
    EXPECT_EQ(cellOf("Bea", 5), QStringLiteral("24.80"));
    EXPECT_EQ(cellOf("Bea", 2), QStringLiteral("*12.95"));
    EXPECT_EQ(cellOf("Eve", 5), QStringLiteral("24.20"));
    EXPECT_EQ(cellOf("Eve", 2), QString());
    EXPECT_EQ(cellOf("Eve", 14), QStringLiteral("11.70"));
    EXPECT_TRUE(readAtOnce.join(QLatin1Char('\n')).contains(QStringLiteral("LAST=Dee")));
    // One look-up answered otherwise shows in the table.
    const QStringList oneOff = table([&](qint32 a, const db::Recordset& events) {
        return a == bea && EligibleNumber(events, "Distance") == 200 ? QStringLiteral("     24.70") : seek(a, events);
    });
    EXPECT_NE(oneOff, bySeek);
}

class EligibilityByAthleteTest : public EligibilityGridTest {};

TEST_F(EligibilityByAthleteTest, EventsOfTheAthletesSexAndAge)
{
    exec(QStringLiteral("UPDATE MEET SET AgeUp=? WHERE MEET=?"), {db::Variant(QDate(2020, 3, 9)), db::Variant(meet)});
    addEntryEvent({.mtEv = 1, .loHi = 1314});
    addEntryEvent({.mtEv = 2, .loHi = 1112});
    addEntryEvent({.mtEv = 3, .loHi = 99, .standard = 1300});
    addEntryEvent({.mtEv = 4, .event = 3, .distance = 15, .loHi = 99});
    addEntryEvent({.mtEv = 5, .sex = QStringLiteral("M"), .loHi = 99});
    const qint32 ann = athlete(QStringLiteral("Adams"), {2006, 3, 10});
    athlete(QStringLiteral("Nobirth"), QDate());
    addBest(ann, 1, 100, 1310);
    EligibilityHost h = meetHost();
    h.ageUpDate = QDate(2020, 3, 9);
    h.noTimes = true;
    ASSERT_TRUE(EligibilityReport(h));
    EXPECT_EQ(cells(QStringLiteral("RELIGIBL"), QStringLiteral("LAST")),
              (QStringList{QStringLiteral("Adams"), QStringLiteral("Nobirth")}));
    const QStringList adams = {cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), 0),
                               cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), 3),
                               cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), 6),
                               cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), 9)};
    EXPECT_EQ(adams, (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QString()}));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), 2), QStringLiteral("13.10"));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), 5), QStringLiteral("*13.10"));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), 8), QStringLiteral("______"));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), 7), QStringLiteral("1.5 ") + gEventNames[3]);
    EXPECT_EQ(scalar(gRptDb, QStringLiteral("SELECT AGE FROM RELIGIBL WHERE LAST='Adams'")).nzLong(), 13);
    // Without a birth date only the open events, and age 0.
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Nobirth"), 0), QStringLiteral("3"));
    EXPECT_EQ(scalar(gRptDb, QStringLiteral("SELECT AGE FROM RELIGIBL WHERE LAST='Nobirth'")).nzLong(), 0);
    // Only eligible: the starred mark and the blanks go, and so does an athlete left with none.
    h.onlyEligible = true;
    ASSERT_TRUE(EligibilityReport(h));
    EXPECT_EQ(cells(QStringLiteral("RELIGIBL"), QStringLiteral("LAST")), QStringList{QStringLiteral("Adams")});
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), 3), QString());
}

// An athlete's events in the meet's order: by event number, then by the number's suffix, whatever
// the suffixes of other numbers.
TEST_F(EligibilityByAthleteTest, EventsByNumberThenSuffix)
{
    addEntryEvent({.mtEv = 2, .mtEvX = QStringLiteral("A"), .loHi = 99});
    addEntryEvent({.mtEv = 1, .mtEvX = QStringLiteral("B"), .loHi = 99});
    addEntryEvent({.mtEv = 1, .mtEvX = QStringLiteral("A"), .loHi = 99});
    athlete(QStringLiteral("Adams"), {2006, 3, 10});
    EligibilityHost h = meetHost();
    h.noTimes = true;
    ASSERT_TRUE(EligibilityReport(h));
    QStringList events;
    for (int n = 0; n <= 9; n += 3)
        events << cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), n) + QLatin1Char('|')
                      + cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), n + 1);
    const QString dash = QStringLiteral("|100 ") + gEventNames[1];
    EXPECT_EQ(events, (QStringList{"1A" + dash, "1B" + dash, "2A" + dash, "|"}));
}

// By divisions: an athlete born in a division's window gets that division's events; one born in no
// division's window gets every event of the sex, with no age condition.
TEST_F(EligibilityByAthleteTest, ByDivisionsAnAthleteInNoDivisionMeetsEveryEvent)
{
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (3, 'Bantam', 'B', 11, 12, 'Y', 'Y')"));
    addEntryEvent({.mtEv = 1, .loHi = 1112, .bracket = 3});
    addEntryEvent({.mtEv = 2, .loHi = 1314, .bracket = 7});
    addEntryEvent({.mtEv = 3, .loHi = 99});
    const DivisionsLoaded divisions(meet, false);
    QDate earliest, latest;
    ASSERT_TRUE(BracketBirthLimits(3, earliest, latest));
    athlete(QStringLiteral("Bantam"), latest);
    athlete(QStringLiteral("Adult"), {1990, 1, 1});
    EligibilityHost h = meetHost();
    h.ageGroups = QStringLiteral("D");
    h.noTimes = true;
    ASSERT_TRUE(EligibilityReport(h));
    const auto events = [&](const char* last) {
        QStringList out;
        for (int n = 0; n <= 9; n += 3)
            out << cell(QStringLiteral("RELIGIBL"), QString::fromLatin1(last), n);
        return out;
    };
    EXPECT_EQ(events("Bantam"), (QStringList{"1", "", "", ""}));
    EXPECT_EQ(events("Adult"), (QStringList{"1", "2", "3", ""}));
}

// The division box narrows an athlete's events to the division chosen, its first row as much as
// any other; its blank row 0 leaves every event.
TEST_F(EligibilityByAthleteTest, TheDivisionChosenNarrowsTheEvents)
{
    addEntryEvent({.mtEv = 1, .loHi = 99, .division = QStringLiteral("JV")});
    addEntryEvent({.mtEv = 2, .loHi = 99, .division = QStringLiteral("V")});
    addEntryEvent({.mtEv = 3, .loHi = 99, .division = QStringLiteral("JV")});
    athlete(QStringLiteral("Adams"), {2008, 1, 1});
    const struct {
        int row;
        const char* division;
        QStringList events;
    } cases[] = {
        {0, "", {"1", "2", "3"}},
        {1, "JV", {"1", "3", ""}},
        {2, "V", {"2", "", ""}},
    };
    for (const auto& c : cases) {
        EligibilityHost h = meetHost();
        h.noTimes = true;
        h.options.divisionRow = c.row;
        h.options.division = QString::fromLatin1(c.division);
        ASSERT_TRUE(EligibilityReport(h)) << c.row;
        QStringList events;
        for (int n = 0; n <= 6; n += 3)
            events << cell(QStringLiteral("RELIGIBL"), QStringLiteral("Adams"), n);
        EXPECT_EQ(events, c.events) << "division row " << c.row;
    }
}

// The report by athlete fills its bar athlete by athlete and ends it full.
TEST_F(EligibilityByAthleteTest, TheBarRisesAthleteByAthlete)
{
    addEntryEvent({.mtEv = 1, .loHi = 99});
    for (const char* last : {"Adams", "Baker", "Clark", "Dunn"})
        athlete(QLatin1String(last), {2008, 1, 1});
    EligibilityHost h = meetHost();
    h.noTimes = true;
    QList<int> shown;
    h.progress.flood = [&](int percent) { shown << percent; };
    ASSERT_TRUE(EligibilityReport(h));
    EXPECT_EQ(shown, (QList<int>{25, 50, 75, 100}));
}

TEST_F(EligibilityByAthleteTest, ThirtyEventsExaminedOfThirtyFive)
{
    for (int i = 1; i <= 35; ++i)
        addEntryEvent({.mtEv = i, .loHi = 99});
    athlete(QStringLiteral("Many"), {2008, 1, 1});
    EligibilityHost h = meetHost();
    h.noTimes = true;
    ASSERT_TRUE(EligibilityReport(h));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Many"), 87), QStringLiteral("30"));
    EXPECT_EQ(cell(QStringLiteral("RELIGIBL"), QStringLiteral("Many"), 90), QString());
}

TEST_F(EligibilityByAthleteTest, NobodyChosenSaysNoEligibleAthletes)
{
    addEntryEvent({.mtEv = 1});
    EligibilityHost h = meetHost();
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(EligibilityReport(h));
    EXPECT_TRUE(messages().join('|').contains(QStringLiteral("No Eligible Athletes"))) << messages().join('|').toStdString();
}

} // namespace

namespace {

// A row the grid's table refuses ends the grid whatever the answer to the error box: one box
// naming the grid, false, the rows before it kept.
TEST_F(EligibilityGridTest, ARefusedRowEndsTheGridWhateverTheAnswer)
{
    addEntryEvent({.mtEv = 1});
    addBest(athlete(QStringLiteral("Fast"), {2009, 6, 1}), 1, 100, 1210);
    for (const int answer : {ui::vbRetry, ui::vbIgnore, ui::vbAbort}) {
        SCOPED_TRACE(answer);
        gRptDb.ExecuteNative(QStringLiteral("CREATE TEMP TRIGGER refuse_row BEFORE INSERT ON RELIGIBL "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        host.clear();
        host.queueAnswer(answer);
        EligibilityHost h = meetHost();
        EXPECT_FALSE(NewEligibilityReport(h));
        const QList<ui::Prompt> boxes = host.prompts(ui::PromptKind::Message);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, "Program Error");
        EXPECT_TRUE(boxes[0].text.contains("frmRptMeet.NewEligibilityReport")) << boxes[0].text.toStdString();
        EXPECT_EQ(scalar(gRptDb, QStringLiteral("SELECT COUNT(*) FROM RELIGIBL")).nzLong(), 0);
        gRptDb.ExecuteNative(QStringLiteral("DROP TRIGGER refuse_row"));
    }
}

} // namespace

namespace {

// The grid's rows written through the appender's one INSERT are the rows a table recordset
// wrote: every field of every row in the order written, for the grid and the entry spreadsheet,
// narrow and in 22 columns.
TEST_F(EligibilityGridTest, RowsWrittenAtOnceAreTheRowsOfTheRecordset)
{
    const qint32 dash = addEntryEvent({.mtEv = 1, .standard = 1250});
    addEntryEvent({.mtEv = 2,
                   .mtEvX = QStringLiteral("A"),
                   .event = 13,
                   .distance = 0,
                   .sex = QStringLiteral("X"),
                   .division = QStringLiteral("JV")});
    addEntryEvent({.mtEv = 3, .event = 3, .distance = 15});
    addEntryEvent({.mtEv = 4, .distance = 200, .loHi = 99});
    const qint32 fast = athlete(QStringLiteral("Fast"), {2009, 6, 1});
    const qint32 slow = athlete(QStringLiteral("Slow"), {2005, 6, 2});
    const qint32 mid = athlete(QStringLiteral("Middleton-Worthingtn"), {2007, 1, 1});
    athlete(QStringLiteral("Nomark"), {2007, 1, 1});
    addBest(fast, 1, 100, 1210);
    addBest(slow, 1, 100, 1290, QStringLiteral("H"));
    addBest(mid, 1, 200, 2600);
    addEntry({.athlete = fast, .mtEvent = dash, .score = 1234, .timing = QStringLiteral("H"), .heat = 2, .lane = 5});
    addEntry({.athlete = slow, .mtEvent = dash});
    const auto table = [&](db::TableAppender::Path path, const QString& name, bool entries) {
        gReportRowsPath = path;
        EligibilityHost h = meetHost();
        h.noTimes = true;
        h.heatLane = true;
        EXPECT_TRUE(entries ? NewEntrySpreadSheet(h) : NewEligibilityReport(h));
        gReportRowsPath = db::TableAppender::Path::Insert;
        return rowsAsWritten(name);
    };
    for (const bool wide : {false, true}) {
        if (wide)
            for (int i = 10; i < 26; ++i)
                addEntryEvent({.mtEv = i});
        const QString name = wide ? QStringLiteral("RENTRYSS") : QStringLiteral("RELIGIBL");
        for (const bool entries : {false, true}) {
            const QStringList before = table(db::TableAppender::Path::Recordset, name, entries);
            const QStringList now = table(db::TableAppender::Path::Insert, name, entries);
            EXPECT_GE(before.size(), 2) << wide << entries;
            EXPECT_EQ(now, before) << wide << entries;
        }
    }
}

} // namespace
