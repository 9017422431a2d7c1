// The meet results query and the rows the individual and relay loaders write for the results
// reports and the labels.
#include "MeetReportsFixture.h"

#include "core/EventKinds.h"
#include "base/LocalText.h"
#include "core/LookupArrays.h"
#include "reportkit/ReportRowWriter.h"
#include "reports/MeetReportRows.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::AthleteRow;
using ks::test::MeetEventRow;
using ks::test::MeetReportsTest;
using ks::test::MeetResultRow;
using ks::test::MeetRow;

namespace {

// Fixture for tests of the results query and the loaded rows. It starts every test with one team,
// one meet and one athlete, and lets a test describe only what matters to it: the helpers fill in
// the keys that tie a result to its event, meet, team and athlete.
class MeetResults : public MeetReportsTest {
protected:
    // The base class is set up first, because the rows below are added on top of what it prepares.
    // The team comes before the athlete, who needs its key.
    void SetUp() override
    {
        MeetReportsTest::SetUp();
        club = addTeam(QStringLiteral("AAA"));
        meet = addMeet({});
        ann = addAthlete({.team = club});
    }
    // One result of ANN in a new event of the meet.
    qint32 result(MeetEventRow e, MeetResultRow r) { return resultAt(meet, e, r); }
    // The same at meet AT.
    qint32 resultAt(qint32 at, MeetEventRow e, MeetResultRow r)
    {
        // The meet given in E is overwritten, so callers can leave it out. The same holds for the
        // meet and team of R.
        e.meet = at;
        // The counter rises before use, so events are numbered from 1 in the order a test adds
        // them. Tests that check the printed event number or add events beside this helper rely on
        // that count.
        e.mtEv = ++events;
        r.meet = at;
        r.team = club;
        // Athlete 0 stands for no choice and falls back to ANN. A test that names an athlete keeps
        // that one, but the result still belongs to CLUB.
        r.athlete = r.athlete ? r.athlete : ann;
        // The result repeats the event's code, distance and unit, so the two rows agree. A caller
        // sets these in the event row; values put into the result row are lost here.
        r.event = e.event;
        r.distance = e.distance;
        r.unit = e.unit;
        // The event is stored first because its new key must be in the result before that is
        // stored.
        r.mtEvent = addEvent(e);
        return addResult(r);
    }
    // The options of the relay results of meet AT.
    MeetReportOptions relayResults(qint32 at) const
    {
        // Relay results need both settings: the mode and the kind of event. Tests that want labels
        // for relays start from here or set the same two by hand.
        MeetReportOptions o = results(at);
        o.relayMode = true;
        o.eventKind = MeetEventKind::Relay;
        return o;
    }
    // COLUMN of the first RMEETI row.
    QString first(const char* col) { return column(QStringLiteral("SELECT * FROM RMEETI"), QString::fromLatin1(col)).value(0); }

    // Keys of the rows that SetUp adds; they stay 0 until it has run.
    qint32 club = 0;
    qint32 meet = 0;
    qint32 ann = 0;
    // Number of the last event added through the helpers. The lambdas in the tests that add events
    // themselves raise it too, so numbers do not repeat between them.
    int events = 0;
};

// A team is chosen only by a team number: none (0) keeps every team. Individual results mark a
// chosen team for the report's header; relays filter on it alone.
TEST_F(MeetResults, OnlyATeamNumberChoosesATeam)
{
    // The four combinations of mode and team. Only individual results with a team set
    // teamSelected, while the team condition appears in the SQL in both modes as soon as a team
    // number is given.
    for (const bool relays : {false, true}) {
        for (const qint32 team : {0, club}) {
            SCOPED_TRACE(testing::Message() << relays << " " << team);
            MeetReportOptions o = results(1);
            o.relayMode = relays;
            o.team = team;
            const MeetResultsQuery q = GetMeetResultsSQL(o);
            EXPECT_EQ(q.teamSelected, !relays && team > 0);
            // The search is for the key of CLUB in the text, so with team 0 it also shows that no
            // condition on that team slipped in.
            EXPECT_EQ(q.sql.contains(QStringLiteral(".TEAM=") + QString::number(club)), team > 0) << q.sql.toStdString();
        }
    }
}

// Each case changes a few options and looks for a piece of SQL that must appear, one that must
// not, or both. The text is matched exactly, with its case and blanks, so rewording a condition in
// the query means changing it here too.
TEST_F(MeetResults, QueryPiecesFollowTheOptions)
{
    // HAS is the piece that must appear and LACKS the one that must not. Either may be null, which
    // leaves that check out. SET changes options that start from the results of meet 1.
    struct Case {
        const char* label;
        std::function<void(MeetReportOptions&)> set;
        const char* has;
        const char* lacks;
    };
    // List positions are not event codes. Individual position 19 becomes code 31 while 18 stays
    // 18; relay positions are shifted by 18, so 1 becomes 19 and 2 becomes 20. The Mile is stored
    // in tenths, so a typed 1 is searched as 10, but a relay distance goes in as typed. A range
    // end of 0 or left blank adds no condition. The division row decides whether a division counts
    // at all: row 0 is the blank one. In the list of several meets, entry 0 is not a meet.
    const Case cases[] = {
        {"event position 19 is Super Weight", [](MeetReportOptions& o) { o.eventPosition = 19; }, " AND Result.Event=31",
         nullptr},
        {"event position 18 is its own event", [](MeetReportOptions& o) { o.eventPosition = 18; }, " AND Result.Event=18",
         nullptr},
        {"event position 1", [](MeetReportOptions& o) { o.eventPosition = 1; }, " AND Result.Event=1", nullptr},
        {"no event chosen", [](MeetReportOptions& o) { o.eventPosition = 0; }, nullptr, "Result.Event="},
        // clang-format off
        {"relay position 1", [](MeetReportOptions& o) { o.relayMode = true; o.eventPosition = 1; }, " AND RESULT.EVENT=19", nullptr},
        {"event range 2-5, labels", [](MeetReportOptions& o) { o.forLabels = true; o.eventFrom = QStringLiteral("2"); o.eventTo = QStringLiteral("5"); },
         " AND VAL(MTEV & '') >=2 AND VAL(MTEV & '') <=5", nullptr},
        {"event range from 1, labels", [](MeetReportOptions& o) { o.forLabels = true; o.eventFrom = QStringLiteral("1"); },
         " AND VAL(MTEV & '') >=1", "<="},
        {"relay position 2", [](MeetReportOptions& o) { o.relayMode = true; o.eventPosition = 2; }, " AND RESULT.EVENT=20", "ATHLETE.TEAM"},
        {"Mile Run in whole miles", [](MeetReportOptions& o) { o.eventPosition = 3; o.distance = QStringLiteral("1"); },
         " and Result.Distance=10", nullptr},
        {"relay distance as typed", [](MeetReportOptions& o) { o.relayMode = true; o.eventPosition = 3; o.distance = QStringLiteral("1"); },
         " and Result.Distance=1", nullptr},
        {"event range 0-5, labels", [](MeetReportOptions& o) { o.forLabels = true; o.eventTo = QStringLiteral("5"); },
         // clang-format on
         " AND VAL(MTEV & '') <=5", ">="},
        {"event range outside labels", [](MeetReportOptions& o) { o.eventFrom = QStringLiteral("2"); }, nullptr, "VAL(MTEV"},
        {"award places 0", [](MeetReportOptions& o) { o.forLabels = true; }, " AND RESULT.PLACE>0", nullptr},
        // clang-format off
        {"award places 0, participation", [](MeetReportOptions& o) { o.forLabels = true; o.participant = true; }, nullptr, "PLACE"},
        {"places 3, not placed", [](MeetReportOptions& o) { o.forLabels = true; o.places = 3; o.participant = true; o.notPlacedOnly = true; },
         " AND (RESULT.PLACE>3 OR VAL(RESULT.PLACE &'')=0)", nullptr},
        {"places 3", [](MeetReportOptions& o) { o.forLabels = true; o.places = 3; }, " AND RESULT.PLACE<=3 AND RESULT.PLACE<>0", nullptr},
        {"award labels are finals", [](MeetReportOptions& o) { o.forLabels = true; }, " AND RESULT.F_P='F'", nullptr},
        {"improvement labels any round", [](MeetReportOptions& o) { o.forLabels = true; o.forImprove = true; }, nullptr, "F_P='F'"},
        // clang-format on
        {"personal bests", [](MeetReportOptions& o) { o.bestOnly = true; }, " AND TRANK=1", nullptr},
        {"since date alone ranks without a condition", [](MeetReportOptions& o) { o.useSince = true; }, nullptr, "TRANK"},
        // clang-format off
        {"labels by event", [](MeetReportOptions& o) { o.forLabels = true; o.sort = 0; }, " Order by MTEV,MTEVX,NT", nullptr},
        {"results by name", [](MeetReportOptions& o) { o.sort = 0; }, " Order by Last,First,NT", nullptr},
        {"labels by name", [](MeetReportOptions& o) { o.forLabels = true; o.sort = 2; }, " Order by Last,First,NT", nullptr},
        {"relays by event whatever the sort", [](MeetReportOptions& o) { o.relayMode = true; o.sort = 2; }, " Order by MTEV,MTEVX,NT", nullptr},
        {"division of an open meet, quoted", [](MeetReportOptions& o) { o.meetAgeGroups = QStringLiteral("O"); o.divisionRow = 1; o.division = QStringLiteral("J'V"); },
         " AND MTEVENT.Division='J''V'", nullptr},
        {"bracket of a division meet", [](MeetReportOptions& o) { o.meetAgeGroups = QStringLiteral("D"); o.divisionRow = 2; o.division = QStringLiteral("7"); },
         " AND MTEVENT.BRACKET=7", nullptr},
        {"the blank first division row of a division meet", [](MeetReportOptions& o) { o.meetAgeGroups = QStringLiteral("D"); o.divisionRow = 0; o.division = QStringLiteral("0"); },
         nullptr, " AND MTEVENT.BRACKET="},
        {"the blank first division row of an open meet", [](MeetReportOptions& o) { o.meetAgeGroups = QStringLiteral("O"); o.divisionRow = 0; o.division = QStringLiteral(" "); },
         nullptr, " AND MTEVENT.Division="},
        {"a division row left in a meet by age groups", [](MeetReportOptions& o) { o.meetAgeGroups = QStringLiteral("A"); o.divisionRow = 1; o.division = QStringLiteral("JV"); },
         // clang-format on
         nullptr, " AND MTEVENT."},
        {"all sexes", [](MeetReportOptions& o) { o.sex = 3; }, " and (MtEvent.Sex='X' or MtEvent.Sex=Athlete.sex)", nullptr},
        // clang-format off
        {"several meets", [](MeetReportOptions& o) { o.hasMulti = true; o.multiMeets = {0, 4, 9}; }, " AND (RESULT.MEET=4 OR RESULT.MEET=9)",
         "RESULT.MEET=1 "},
        // clang-format on
    };
    for (const Case& c : cases) {
        // Options are built anew for each case, so no setting carries over into the next.
        MeetReportOptions o = results(1);
        c.set(o);
        const MeetResultsQuery q = GetMeetResultsSQL(o);
        if (c.has) {
            EXPECT_TRUE(q.sql.contains(QLatin1String(c.has))) << c.label << "\n" << q.sql.toStdString();
        }
        // A null LACKS must not reach the search: it would act as an empty text, which every
        // string contains, and the case would fail.
        if (c.lacks) {
            EXPECT_FALSE(q.sql.contains(QLatin1String(c.lacks))) << c.label << "\n" << q.sql.toStdString();
        }
        // This condition belongs to the query whatever the options, so it is checked in all cases.
        // Joining the column with '' turns a missing value into an empty text, which VAL reads as
        // 0, so rows without a MULTIRESULTID stay in.
        EXPECT_TRUE(q.sql.contains(QLatin1String(" AND (VAL(RESULT.MULTIRESULTID & '')=0 OR RESULT.EVENT>22)"))) << c.label;
    }
}

// A meet event's number as the meet reports print it: four characters, the numbers lined up in
// three with the letter after (a longer number keeps its last digits), then a blank and the
// division.
TEST(MeetReportRows, TheMeetEventNumberInFourThenItsDivision)
{
    // An empty number gives an empty text even when a letter and a division are there. Otherwise
    // the letter's place is kept: 7 without a letter becomes two blanks, the 7 and a blank. Blanks
    // around the division are dropped, and 1000 is cut to 000.
    const struct {
        const char *mtev, *mtevx, *division, *text;
    } cases[] = {
        {"", "A", "JV", ""},
        {"7", "", "", "  7 "},
        {" 12", "A", " JV ", " 12A JV"},
        {"999", "A", "JVB", "999A JVB"},
        {"1000", "", "JVB", "000  JVB"},
        {"1000", "A", "JVB", "000A JVB"},
    };
    // The three inputs are printed on a failure, since the expected texts differ mostly in blanks
    // and would not tell the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(MtevText(QString::fromLatin1(c.mtev), QString::fromLatin1(c.mtevx), QString::fromLatin1(c.division)),
                  QString::fromLatin1(c.text))
            << c.mtev << c.mtevx << c.division;
}

// With meet 0 in the options the query falls back on the row chosen in the meet list and looks its
// key up in gMeetIds.
TEST_F(MeetResults, WithoutACurrentMeetTheListsMeetIsTaken)
{
    const qint32 other = addMeet({.start = QDate(2024, 6, 1), .name = QStringLiteral("Summer")});
    // Entry 0 is not a list row, so row n of the list is entry n + 1: row 1 finds entry 2, which
    // is MEET. The later meet stands first, so the order of the list decides and not the order in
    // which the meets were added.
    gMeetIds = {0, other, meet, 0};
    MeetReportOptions o = results(0);
    o.meetListRow = 1; // the list's second row shows the second meet
    EXPECT_TRUE(GetMeetResultsSQL(o).sql.contains(QStringLiteral(" AND Result.Meet=%1").arg(meet)));
}

// Runs the query against real tables: first for one meet, then for two. Both meets hold a result
// of the same athlete, so only the condition on the meet can tell the rows apart.
TEST_F(MeetResults, QueryRunsAndKeepsTheChosenMeets)
{
    const qint32 second = addMeet({.start = QDate(2024, 6, 1), .name = QStringLiteral("Summer")});
    result({}, {.score = 1290, .place = 1});
    // Event and result are added directly here, because result() would put them into MEET.
    const qint32 e = addEvent({.meet = second, .mtEv = 1});
    addResult({.meet = second, .athlete = ann, .team = club, .mtEvent = e, .score = 1250});
    MeetReportOptions o = results(meet);
    ASSERT_TRUE(load(o));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 1);
    // The list of meets takes the place of the single meet in the options. Its entry 0 is a
    // filler, so the keys start at entry 1.
    o.hasMulti = true;
    o.multiMeets = {0, meet, second};
    ASSERT_TRUE(load(o));
    // CONVT orders by the mark, so the 12.50 run at Summer comes before the 12.90 at Spring Open.
    // The order also shows that each row carries the name of its own meet.
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI ORDER BY CONVT"), QStringLiteral("MEET")),
              (QStringList{QStringLiteral("Summer"), QStringLiteral("Spring Open")}));
}

// One result per case goes through the loader, and the four columns that depend on the mark are
// checked: the mark, its converted form, the remark beside it and the value to sort by.
TEST_F(MeetResults, MarksOfIndividualRows)
{
    // OPTIONS changes global settings before the load and may be empty. MISC is UTF-8, because one
    // status word has a letter outside ASCII.
    struct Case {
        const char* label;
        MeetEventRow event;
        MeetResultRow row;
        std::function<void()> options;
        const char* score;
        const char* converted;
        const char* misc;
        qint64 convt;
        // The last member has a default, so only the case that unticks the option has to name it.
        bool windReading = true; // "Wind Reading" ticked
    };
    // Times are in hundredths. A status sorts as 999999, behind real marks; with a mark the status
    // moves to MISC and the mark is padded to ten characters. A hand time of 12.34 shows 12.3h for
    // H but is rounded up to 12.4 for V, with 12.58 as its converted time. Paces share the time
    // out over the distance: 16:40.00 over 5000 m is 1000 s / 5 = 3:20.00 a kilometre, or 1000 s x
    // 1609.344 / 5000 = 5:21.87 a mile. By the kilometre 3000 m still gets a pace and 2999 m does
    // not.
    const Case cases[] = {
        {"DQ with a time, padded", {}, {.score = 1234, .nt = 1}, {}, "     12.34", "", "DQ", 999999},
        {"scratch without a mark", {}, {.score = 0, .nt = 3}, {}, "SCR", "", "", 999999},
        // clang-format off
        {"a German foul with a mark keeps four letters of its word", {.event = 11, .distance = 0}, {.score = 650, .nt = 2},
         [] { SwitchLanguage(1031, LanguageName(1031)); }, "      6.50", "", "UNGÜ", 999999},
        // clang-format on
        {"hand time", {}, {.score = 1234, .sortId = 1258, .timing = QStringLiteral("H")}, {}, "12.3h", "12.58", "", 1258},
        // clang-format off
        {"hand time rounded up", {}, {.score = 1234, .sortId = 1258, .timing = QStringLiteral("V")}, {}, "12.4V", "12.58", "", 1258},
        {"two-mile pace without h", {.event = 3, .distance = 20}, {.score = 60000, .timing = QStringLiteral("H")}, {}, "10:00.00",
         "5:00.00", "", 60000},
        {"5000 m by the kilometre", {.event = 2, .distance = 5000}, {.score = 100000}, [] { gOptShowAverageKilo = true; },
         "16:40.00", "3:20.00", "", 100000},
        {"5000 m in cross country by the mile", {.event = 2, .distance = 5000}, {.score = 100000}, {}, "16:40.00", "5:21.87", "", 100000},
        {"3000 m, the shortest by the kilometre", {.event = 2, .distance = 3000}, {.score = 60000}, [] { gOptShowAverageKilo = true; },
         "10:00.00", "3:20.00", "", 60000},
        {"2999 m, no pace", {.event = 2, .distance = 2999}, {.score = 60000}, [] { gOptShowAverageKilo = true; }, "10:00.00", "", "",
         60000},
        {"3000 m in cross country, no pace", {.event = 2, .distance = 3000}, {.score = 60000}, {}, "10:00.00", "", "", 60000},
        // clang-format on
        {"wind outdoors", {}, {.score = 1200, .wind = QStringLiteral("+1.2")}, {}, "12.00", "", "+1.2", 1200},
        // clang-format off
        {"wind outdoors, Wind Reading unticked", {}, {.score = 1200, .wind = QStringLiteral("+1.2")}, {}, "12.00", "", "", 1200,
         false},
        {"a wind of five characters keeps its first four", {}, {.score = 1200, .wind = QStringLiteral("-10.5")}, {}, "12.00", "",
         "-10.", 1200},
        {"the Mile outdoors carries no wind", {.event = 3, .distance = 10}, {.score = 30000, .wind = QStringLiteral("+1.2")}, {},
         "5:00.00", "", "", 30000},
        // clang-format on
    };
    for (const Case& c : cases) {
        // The pace option and the language are global and some cases change them, so both are put
        // back before each case. Otherwise the German status word would carry over into the cases
        // after it.
        gOptShowAverageKilo = false;
        SwitchLanguage(1033, LanguageName(1033));
        // Most cases have no options to set, and calling an empty std::function throws.
        if (c.options)
            c.options();
        // Only the results are cleared; events and athlete stay. With a single result left, the
        // first row of RMEETI is the row of this case.
        exec(QStringLiteral("DELETE FROM RESULT"));
        result(c.event, c.row);
        MeetReportOptions o = results(meet);
        o.windReading = c.windReading;
        // These cases are about the mark alone, so no improvement over earlier marks is worked
        // out.
        o.noImprove = true;
        // The label is part of the case: one that contains "cross" makes the meet cross country,
        // any other makes it track. Rewording a label can therefore change the pace that is
        // expected.
        o.meetKind = QString::fromLatin1(c.label).contains(QLatin1String("cross")) ? QStringLiteral("C") : QStringLiteral("T");
        ASSERT_TRUE(load(o)) << c.label;
        EXPECT_EQ(first("SCORE"), QString::fromLatin1(c.score)) << c.label;
        EXPECT_EQ(first("CONVERTED"), QString::fromLatin1(c.converted)) << c.label;
        // Read as UTF-8, unlike the plain ASCII columns around it: as Latin-1 the umlaut would
        // become two characters and the comparison would fail.
        EXPECT_EQ(first("MISC"), QString::fromUtf8(c.misc)) << c.label;
        EXPECT_EQ(first("CONVT").toLongLong(), c.convt) << c.label;
    }
    // The language outlives the test, so English is put back for those that run after it.
    SwitchLanguage(1033, LanguageName(1033));
}

// Three athletes with rising marks, so sorting by CONVT gives a fixed order: Ann with 12.00, Young
// with 13.00 and Pupil of the school team with 14.00. The expected lists below follow that order.
TEST_F(MeetResults, PointsAgesAndEventNumbers)
{
    const qint32 school = addTeam(QStringLiteral("SCH"), QStringLiteral("SCH"));
    const qint32 pupil = addAthlete({.team = school, .last = QStringLiteral("Pupil"), .birth = QDate(2009, 1, 1)});
    const qint32 young = addAthlete({.team = club, .last = QStringLiteral("Young"), .birth = QDate(2015, 1, 1)});
    result({.mtEvX = QStringLiteral("A"), .division = QStringLiteral("B")}, {.score = 1200, .points = 250});
    result({}, {.athlete = young, .score = 1300, .points = -7});
    // Pupil's result is put together by hand, because the helper would enter it for CLUB, and the
    // school team is what this row is about.
    MeetResultRow p{.athlete = pupil, .score = 1400};
    MeetEventRow e{.meet = meet, .mtEv = 9};
    p.meet = meet;
    p.team = school;
    p.mtEvent = addEvent(e);
    addResult(p);
    MeetReportOptions o = results(meet);
    ASSERT_TRUE(load(o));
    const QString sql = QStringLiteral("SELECT * FROM RMEETI ORDER BY CONVT");
    // Stored points above zero are hundredths, so 250 prints as 2.5. A negative value prints
    // without its sign and undivided, so -7 gives 7.
    EXPECT_EQ(column(sql, QStringLiteral("POINTS")), (QStringList{"2.5", "7", "0"}));
    // Young, born on the first day of 2015, is 9 at the meet. The athlete of the school team gets
    // 0 instead of an age.
    EXPECT_EQ(column(sql, QStringLiteral("AGE")), (QStringList{"14", "9", "0"}));
    // The first two numbers come from the fixture's counter; the 9 was set by hand above. The
    // letter follows the number directly and the division comes after a blank.
    EXPECT_EQ(column(sql, QStringLiteral("MTEV")), (QStringList{"  1A B", "  2 ", "  9 "}));
    // The age boxes of a meet by age groups; the school's athlete passes with age 0.
    o.ageLow = QStringLiteral("10");
    o.ageHigh = QStringLiteral("12");
    ASSERT_TRUE(load(o));
    // Ages 10 to 12 leave out Ann at 14 and Young at 9. Pupil stays in because age 0 is let
    // through, not because it lies in the range.
    EXPECT_EQ(column(sql, QStringLiteral("LAST")), (QStringList{"Pupil"}));
    // The limits are emptied again so that all three rows are back for the check of the birth
    // years.
    o.ageLow.clear();
    o.ageHigh.clear();
    gOptShowBirthYear = true;
    ASSERT_TRUE(load(o));
    // With this option AGE holds the last two digits of the birth year: 2015 gives 15. The school
    // team's row keeps its 0.
    EXPECT_EQ(column(sql, QStringLiteral("AGE")), (QStringList{"10", "15", "0"}));
}

// A result whose stored event code lies outside the event names (a file damaged elsewhere) keeps
// its row, with no event name; each end of the names gives its own.
TEST_F(MeetResults, AnEventCodeOutsideTheNamesGivesNoName)
{
    // Codes just outside both ends and exactly on them: -1 and 33 have no name, 0 and 32 do.
    const struct {
        int event;
        QString name;
    } cases[] = {{-1, QString()}, {0, gEventNames[0]}, {32, gEventNames[32]}, {33, QString()}};
    // The cases count on 33 names. If the list grows, 33 becomes a valid code, and this check says
    // so before the cases fail for a less clear reason.
    ASSERT_EQ(gEventNames.size(), 33u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        exec(QStringLiteral("DELETE FROM RESULT"));
        result({.event = c.event, .distance = 0}, {.score = -500});
        MeetReportOptions o = results(meet);
        o.noImprove = true;
        ASSERT_TRUE(load(o));
        // The whole column is compared, not just its first value, so the row itself has to be
        // there: an empty table would give an empty list, not a list with one empty name.
        EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI"), QStringLiteral("EVENT")), QStringList{c.name});
    }
}

// Each case stores one earlier mark and one at the meet and checks the text of the difference.
// Times and field marks both improve downwards, since field marks are stored negative: a jump of
// 5.50 m is -550.
TEST_F(MeetResults, ImprovementOverTheBestEarlierMark)
{
    const qint32 earlier = addMeet({.start = QDate(2024, 4, 1), .name = QStringLiteral("Early")});
    // Adds a result of ANN at the earlier meet, in an event of its own. It copies code, distance
    // and unit from the event, so that the mark counts as one in the same event as the later one.
    auto before = [&](MeetEventRow e, MeetResultRow r) {
        e.meet = earlier;
        e.mtEv = ++events;
        r.meet = earlier;
        r.team = club;
        r.athlete = ann;
        r.event = e.event;
        r.distance = e.distance;
        r.unit = e.unit;
        r.mtEvent = addEvent(e);
        addResult(r);
    };
    // BEST is the stored mark at the earlier meet and NOW the one at the meet reported on. PERCENT
    // asks for the change as a share of the earlier mark.
    struct Case {
        const char* label;
        MeetEventRow event;
        qint32 best;
        qint32 now;
        bool percent;
        const char* improv;
        const char* timing = "A"; // of the mark now; the earlier one is automatic
    };
    // 10.20 after 10.50 gives -.30, or 30 / 1050 = 2.86 percent. A longer metric jump shows a
    // minus, but a longer jump in feet and inches shows none, and a shorter one does. English
    // marks count 1000 a foot and 100 an inch, so 20600 against 20000 is 6 inches. Hand times get
    // an allowance first: at 400 m 55.50 counts as 55.64, which is .36 below 56.00, while at 1500
    // m nothing is added.
    const Case cases[] = {
        {"faster time", {}, 1050, 1020, false, "-.30"},
        {"faster time in percent", {}, 1050, 1020, true, "-2.86%"},
        {"longer metric jump", {.event = 11, .distance = 0}, -500, -550, false, "-0.50"},
        {"longer metric jump in percent", {.event = 11, .distance = 0}, -500, -550, true, "-10.00%"},
        // clang-format off
        {"English jump 6 inches longer", {.event = 11, .distance = 0, .unit = QStringLiteral("E")}, -20000, -20600, false, "0-06.00"},
        {"English jump 6 inches shorter", {.event = 11, .distance = 0, .unit = QStringLiteral("E")}, -20000, -19400, false, "-0-06.00"},
        {"English jump of the same length", {.event = 11, .distance = 0, .unit = QStringLiteral("E")}, -20000, -20000, false, "0-00.00"},
        // clang-format on
        {"the same time", {}, 1050, 1050, false, ".00"},
        // A hand time is compared with its adjustment, which follows the distance's band.
        {"hand time at 400 m", {.distance = 400}, 5600, 5550, false, "-.36", "H"},
        {"hand time at 1500 m", {.distance = 1500}, 27000, 26800, false, "-2.00", "H"},
    };
    for (const Case& c : cases) {
        // The marks of the case before must go, or they would count as earlier bests of the same
        // athlete.
        exec(QStringLiteral("DELETE FROM RESULT"));
        before(c.event, {.score = c.best});
        result(c.event, {.score = c.now, .timing = QString::fromLatin1(c.timing)});
        MeetReportOptions o = results(meet);
        o.percent = c.percent;
        ASSERT_TRUE(load(o)) << c.label;
        EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI WHERE MEET='Spring Open'"), QStringLiteral("IMPROV")).value(0),
                  QString::fromLatin1(c.improv))
            << c.label;
    }
}

// Four situations at one meet: Better ran faster than before, Slower did not, First has no earlier
// mark, and Slower also has a disqualification without a time. Only a real improvement earns a
// label, unless first marks are asked for.
TEST_F(MeetResults, ImprovementLabelsKeepMarksThatImproved)
{
    const qint32 earlier = addMeet({.start = QDate(2024, 4, 1), .name = QStringLiteral("Early")});
    const qint32 bea = addAthlete({.team = club, .last = QStringLiteral("Better")});
    const qint32 cal = addAthlete({.team = club, .last = QStringLiteral("Slower")});
    const qint32 dee = addAthlete({.team = club, .last = QStringLiteral("First")});
    const qint32 e0 = addEvent({.meet = earlier, .mtEv = 1});
    addResult({.meet = earlier, .athlete = bea, .team = club, .mtEvent = e0, .score = 1300});
    addResult({.meet = earlier, .athlete = cal, .team = club, .mtEvent = e0, .score = 1200});
    const qint32 e1 = addEvent({.meet = meet, .mtEv = 1});
    addResult({.meet = meet, .athlete = bea, .team = club, .mtEvent = e1, .score = 1250});
    addResult({.meet = meet, .athlete = cal, .team = club, .mtEvent = e1, .score = 1260});
    addResult({.meet = meet, .athlete = dee, .team = club, .mtEvent = e1, .score = 1270});
    // A second event for the result without a mark. It has an earlier mark to be compared with,
    // but no time to improve on it.
    const qint32 e2 = addEvent({.meet = meet, .mtEv = 2});
    addResult({.meet = meet, .athlete = cal, .team = club, .mtEvent = e2, .score = 0, .nt = 1});
    MeetReportOptions o = results(meet);
    o.forLabels = o.forImprove = true;
    ASSERT_TRUE(load(o));
    // Better went from 13.00 to 12.50. Slower's 12.60 is behind the earlier 12.00, and First is
    // left out because there is nothing to compare with.
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI"), QStringLiteral("LAST")), (QStringList{"Better"}));
    // First marks now count as well: First joins with 12.70, while Slower still gets no label.
    o.firstSwims = true;
    ASSERT_TRUE(load(o));
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI ORDER BY CONVT"), QStringLiteral("LAST")),
              (QStringList{"Better", "First"}));
}

// Participation labels for athletes without an award, then for everyone, then the personal bests,
// all from the same three results: Ann fourth, Placed second, and Placed disqualified in another
// event.
TEST_F(MeetResults, PersonalBestsAndParticipation)
{
    const qint32 bea = addAthlete({.team = club, .last = QStringLiteral("Placed")});
    const qint32 e = addEvent({.meet = meet, .mtEv = 1});
    addResult({.meet = meet, .athlete = ann, .team = club, .mtEvent = e, .score = 1300, .place = 4});
    addResult({.meet = meet, .athlete = bea, .team = club, .mtEvent = e, .score = 1200, .place = 2});
    const qint32 e2 = addEvent({.meet = meet, .mtEv = 2});
    addResult({.meet = meet, .athlete = bea, .team = club, .mtEvent = e2, .score = 0, .nt = 1});
    MeetReportOptions o = results(meet);
    o.forLabels = true;
    o.participant = true;
    // With three award places, fourth counts as not placed.
    o.places = 3;
    o.notPlacedOnly = true;
    ASSERT_TRUE(load(o));
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI"), QStringLiteral("LAST")), (QStringList{"Runner"}));
    // The label of an athlete beyond the award places shows 0, although the stored place is 4.
    EXPECT_EQ(first("PLACE"), QStringLiteral("0"));
    // The disqualified result has no place, so the condition for the unplaced lets it through as
    // soon as such results are included. That makes two rows: Ann's and the disqualification.
    o.includeDQ = true;
    ASSERT_TRUE(load(o));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 2);
    // Every participant: the placed athlete's label too.
    o.notPlacedOnly = false;
    ASSERT_TRUE(load(o));
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI ORDER BY LAST, CONVT"), QStringLiteral("LAST")),
              (QStringList{"Placed", "Placed", "Runner"}));
    // Personal bests: a first mark goes unless first marks are asked for.
    MeetReportOptions best = results(meet);
    best.bestOnly = true;
    best.meetStart = QDate(2024, 5, 4);
    ASSERT_TRUE(load(best));
    // Ann has a single result in the dash, so hers is a first mark and is left out. Placed has two
    // results there and keeps one row, the 12.00.
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI"), QStringLiteral("LAST")), (QStringList{"Placed"}));
    best.firstSwims = true;
    ASSERT_TRUE(load(best));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 2);
}

// Four relays in one event, told apart by their letter: A with a time, a place and runners, B
// disqualified with a time, C without mark or status, and D timed by hand. The same data is then
// loaded as labels.
TEST_F(MeetResults, RelayRowsAndLabels)
{
    const qint32 a = addAthlete({.team = club, .last = QStringLiteral("Alpha")});
    const qint32 b = addAthlete({.team = club, .last = QStringLiteral("Bravo")});
    const qint32 d = addAthlete({.team = club, .last = QStringLiteral("Delta")});
    // Leg 3 is left open on purpose. The later checks show that Delta stays on leg 4 and does not
    // move up into the gap.
    const qint32 relay = addRelay(meet, club, QStringLiteral("A"), {{1, a}, {2, b}, {4, d}});
    // The relays other than A have no runners, so they give rows in the results but none among the
    // labels.
    const qint32 second = addRelay(meet, club, QStringLiteral("B"), {});
    const qint32 third = addRelay(meet, club, QStringLiteral("C"), {});
    const qint32 e = addEvent({.meet = meet, .event = 19, .distance = 400, .iR = QStringLiteral("R"), .mtEv = 5});
    // clang-format off
    addResult({.meet = meet, .athlete = relay, .team = club, .mtEvent = e, .iR = QStringLiteral("R"), .event = 19, .distance = 400,
               .score = 5012, .place = 1, .points = 250});
    addResult({.meet = meet, .athlete = second, .team = club, .mtEvent = e, .iR = QStringLiteral("R"), .event = 19, .distance = 400,
               .score = 5100, .nt = 1});
    addResult({.meet = meet, .athlete = third, .team = club, .mtEvent = e, .iR = QStringLiteral("R"), .event = 19, .distance = 400,
               .score = 0});
    const qint32 hand = addRelay(meet, club, QStringLiteral("D"), {});
    addResult({.meet = meet, .athlete = hand, .team = club, .mtEvent = e, .iR = QStringLiteral("R"), .event = 19, .distance = 400,
               .score = 5020, .sortId = 5044, .timing = QStringLiteral("H")});
    // clang-format on
    MeetReportOptions o = relayResults(meet);
    ASSERT_TRUE(load(o));
    const QString sql = QStringLiteral("SELECT * FROM RMEETR WHERE LETTER IN ('A', 'B') ORDER BY CONVT");
    // On the results a disqualified relay shows only its status, although 51.00 is stored, and it
    // sorts as 999999, behind the real times. The labels treat such a relay differently.
    EXPECT_EQ(column(sql, QStringLiteral("SCORE")), (QStringList{"50.12", "DQ"}));
    EXPECT_EQ(column(sql, QStringLiteral("CONVT")), (QStringList{"5012", "999999"}));
    EXPECT_EQ(column(sql, QStringLiteral("LETTER")), (QStringList{"A", "B"}));
    EXPECT_EQ(column(sql, QStringLiteral("POINTS")), (QStringList{"2.5", "0"}));
    EXPECT_EQ(column(sql, QStringLiteral("ANAME3")).value(0), QString());
    EXPECT_TRUE(column(sql, QStringLiteral("ANAME4")).value(0).contains(QLatin1String("Delta")));
    // Relay events start at code 19, and the name of 19 is entry 1 of the relay names.
    EXPECT_EQ(column(sql, QStringLiteral("EVENT")).value(0), gRelayNames[1]);
    // A relay with neither a mark nor a status: no mark texts, and 0 in the improvement column.
    const QString markless = QStringLiteral("SELECT * FROM RMEETR WHERE LETTER='C'");
    // Comparing with a list of one empty text also checks that relay C has exactly one row; a
    // missing row would give an empty list.
    EXPECT_EQ(column(markless, QStringLiteral("SCORE")), QStringList{""});
    EXPECT_EQ(column(markless, QStringLiteral("CONVT")), QStringList{""});
    EXPECT_EQ(column(markless, QStringLiteral("IMPROV")), QStringList{"0"});
    // A hand time: its tenths and "h", and the time it counts as beside it.
    const QString handTimed = QStringLiteral("SELECT * FROM RMEETR WHERE LETTER='D'");
    EXPECT_EQ(column(handTimed, QStringLiteral("SCORE")), QStringList{"50.2h"});
    // 50.20 by hand counts as 50.44. The converted time is the stored SORT_ID of 5044 and is also
    // what CONVT sorts by.
    EXPECT_EQ(column(handTimed, QStringLiteral("CONVERTED")), QStringList{"50.44"});
    EXPECT_EQ(column(handTimed, QStringLiteral("CONVT")), QStringList{"5044"});
    // Labels: a row per runner of each relay found.
    o.forLabels = true;
    o.placesVisible = false;
    ASSERT_TRUE(load(o));
    // Labels for relays are written to RMEETI, the table of the individual rows, and not to
    // RMEETR. Only relay A has runners, and its open leg gives no label.
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI"), QStringLiteral("LAST")), (QStringList{"Alpha", "Bravo", "Delta"}));
}

// Each runner's label carries the relay's time, and beside a time the relay's status; a relay
// without a time shows its status as its mark. The shortest time there is, .01, is a time too.
TEST_F(MeetResults, RelayLabelsCarryTheRelaysTimeAndStatus)
{
    const qint32 a = addAthlete({.team = club, .last = QStringLiteral("Alpha")});
    const qint32 b = addAthlete({.team = club, .last = QStringLiteral("Bravo")});
    const qint32 c = addAthlete({.team = club, .last = QStringLiteral("Charlie")});
    const qint32 d = addAthlete({.team = club, .last = QStringLiteral("Delta")});
    const qint32 e = addAthlete({.team = club, .last = QStringLiteral("Echo")});
    // This relay has two runners, which shows that both get the same mark. The others have one
    // each, on different legs, so each status can be read from one label.
    const qint32 first = addRelay(meet, club, QStringLiteral("A"), {{1, a}, {2, b}});
    const qint32 disqualified = addRelay(meet, club, QStringLiteral("B"), {{1, c}});
    const qint32 scratched = addRelay(meet, club, QStringLiteral("C"), {{3, e}});
    const qint32 shortest = addRelay(meet, club, QStringLiteral("D"), {{2, d}});
    const qint32 ev = addEvent({.meet = meet, .event = 19, .distance = 400, .iR = QStringLiteral("R"), .mtEv = 5});
    // All relays run in the same event; only mark, status and place differ. Status 1 comes out as
    // DQ and 3 as SCR.
    const auto relayResult = [&](qint32 relay, qint32 score, int nt, int place) {
        addResult({.meet = meet,
                   .athlete = relay,
                   .team = club,
                   .mtEvent = ev,
                   .iR = QStringLiteral("R"),
                   .event = 19,
                   .distance = 400,
                   .score = score,
                   .nt = nt,
                   .place = place});
    };
    relayResult(first, 5012, 0, 1);
    relayResult(disqualified, 5100, 1, 0);
    relayResult(scratched, 0, 3, 0);
    relayResult(shortest, 1, 1, 0);
    MeetReportOptions o = results(meet);
    o.relayMode = true;
    o.eventKind = MeetEventKind::Relay;
    o.forLabels = true;
    o.placesVisible = false;
    ASSERT_TRUE(load(o));
    QStringList rows;
    // Read with a recordset of its own because several fields of a row are checked together.
    // Sorting by the last name makes the order of the runners fixed.
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT * FROM RMEETI ORDER BY LAST"), db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (const char* f : {"LAST", "LETTER", "SCORE", "MISC", "PLACE", "CONVT"})
            row << rs.Value(QString::fromLatin1(f)).nzString();
        rows << row.join(QLatin1Char('|'));
    }
    rs.Close();
    // Times are padded to ten characters. A disqualified relay keeps its time with DQ beside it,
    // and CONVT stays the time: 5100 and not 999999. The scratched relay has no time, so SCR
    // stands as the mark, MISC stays empty and CONVT is 0.
    EXPECT_EQ(rows, (QStringList{"Alpha|A|     50.12||1|5012", "Bravo|A|     50.12||1|5012", "Charlie|B|     51.00|DQ|0|5100",
                                 "Delta|D|       .01|DQ|0|1", "Echo|C|SCR||0|0"}))
        << rows.join(QLatin1Char('\n')).toStdString();
}

// A relay runner's age on the results is the age on the meet's age-up day: a runner born on that
// day's date has had the birthday, one born a day later not yet; a school team shows the class.
TEST_F(MeetResults, RelayRunnersAgesOnTheAgeUpDay)
{
    // The age-up day is given for this meet only, so the ages below depend on it and not on the
    // day of the meet.
    const qint32 at = addMeet({.name = QStringLiteral("Summer Relays"), .ageUp = QDate(2024, 6, 1)});
    const qint32 school = addTeam(QStringLiteral("SCH"), QStringLiteral("SCH"));
    const qint32 a = addAthlete({.team = club, .last = QStringLiteral("Alpha"), .birth = QDate(2010, 6, 1)});
    const qint32 b = addAthlete({.team = club, .last = QStringLiteral("Bravo"), .birth = QDate(2010, 6, 2)});
    // Charlie has the same birth date as Alpha. An age would come out as 14, so the 10 expected
    // below can only be the class.
    const qint32 c = addAthlete({.team = school, .last = QStringLiteral("Charlie"), .birth = QDate(2010, 6, 1)});
    // The class is written straight into the table, after the athlete has been added.
    exec(QStringLiteral("UPDATE ATHLETE SET Class='10' WHERE Athlete=?"), {db::Variant(c)});
    const qint32 e = addEvent({.meet = at, .event = 19, .distance = 400, .iR = QStringLiteral("R"), .mtEv = 5});
    // Enters a relay with the same time in the one event, so the two rows differ only in team,
    // letter and runners.
    const auto enter = [&](qint32 team, qint32 relay) {
        // clang-format off
        addResult({.meet = at, .athlete = relay, .team = team, .mtEvent = e, .iR = QStringLiteral("R"), .event = 19,
                   .distance = 400, .score = 5012});
        // clang-format on
    };
    enter(club, addRelay(at, club, QStringLiteral("A"), {{1, a}, {2, b}}));
    enter(school, addRelay(at, school, QStringLiteral("B"), {{1, c}}));
    ASSERT_TRUE(load(relayResults(at)));
    const QString sql = QStringLiteral("SELECT * FROM RMEETR ORDER BY LETTER");
    EXPECT_EQ(column(sql, QStringLiteral("LETTER")), (QStringList{"A", "B"}));
    // Alpha turns 14 on the age-up day itself and gets the full 14. Charlie's value is the class,
    // because the team is a school.
    EXPECT_EQ(column(sql, QStringLiteral("AAGE1")), (QStringList{"14", "10"}));
    // Bravo is born a day after Alpha and is still 13 on that day. Row 0 is relay A, the only one
    // with a second runner.
    EXPECT_EQ(column(sql, QStringLiteral("AAGE2")).value(0), QStringLiteral("13"));
}

TEST_F(MeetResults, BestOverIndividualsAndRelaysKeepsEachAthletesBest)
{
    const qint32 bea = addAthlete({.team = club, .last = QStringLiteral("Second")});
    const qint32 e = addEvent({.meet = meet, .mtEv = 1});
    addResult({.meet = meet, .athlete = ann, .team = club, .mtEvent = e, .score = 1300, .fp = QStringLiteral("P")});
    addResult({.meet = meet, .athlete = ann, .team = club, .mtEvent = e, .score = 1250});
    addResult({.meet = meet, .athlete = bea, .team = club, .mtEvent = e, .score = 1280});
    MeetReportOptions o = results(meet);
    o.eventKind = MeetEventKind::Both;
    o.bestRoundOnly = true;
    ASSERT_TRUE(load(o));
    // For individuals together with relays the individual rows are written to RMEETR too, one for
    // each athlete. RMEETI stays empty, as the next check shows.
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETR ORDER BY CONVT"), QStringLiteral("CONVT")),
              (QStringList{"1250", "1280"}));
    EXPECT_EQ(rows(QStringLiteral("RMEETI")), 0);
}

// The rows written from the columns the loaders read, with the earlier best marks read a batch at
// a time and through the appender, are the rows of every column, a query a row and a table
// recordset: every field of every row of
// RMEETI, RMEETR and RSPLITS, for results, percentages since a date, individuals with relays,
// award and improvement labels, several meets and the best round; on marks tied on SORT_ID (in one
// unit and across units), notes in other case and with trailing blanks, a note stored as none,
// statuses, relay legs, marks in yards, a missing SORT_ID and unit, and meets before and after.
TEST_F(MeetResults, MarksReadAtOnceGiveTheRowsOfAQueryARow)
{
    // Three meets around the one reported on: two before it, which can hold earlier bests, and one
    // after it, which must not.
    const qint32 early = addMeet({.start = QDate(2024, 3, 2), .name = QStringLiteral("Early")});
    const qint32 middle = addMeet({.start = QDate(2024, 4, 6), .name = QStringLiteral("Middle")});
    const qint32 later = addMeet({.start = QDate(2024, 6, 1), .name = QStringLiteral("Later")});
    const qint32 bea = addAthlete({.team = club, .last = QStringLiteral("Bell"), .first = QStringLiteral("Bea")});
    const qint32 cal =
        addAthlete({.team = club, .last = QStringLiteral("Cole"), .first = QStringLiteral("Cal"), .sex = QStringLiteral("M")});
    const qint32 dee = addAthlete({.team = club, .last = QStringLiteral("Dunn"), .first = QStringLiteral("Dee")});
    // One result in an event of its own at AT; NOTE nullptr stores none.
    const auto mark = [&](qint32 at, qint32 athlete, MeetEventRow e, MeetResultRow r, const char* note = "") {
        e.sex = athlete == cal ? QStringLiteral("M") : QStringLiteral("F");
        r.athlete = athlete;
        const qint32 key = resultAt(at, e, r);
        exec(QStringLiteral("UPDATE RESULT SET EV_SPEC=? WHERE RESULT=?"),
             {note ? db::Variant(QString::fromLatin1(note)) : db::Variant::null(), db::Variant(key)});
        return key;
    };
    const MeetEventRow dash{}, yards{.unit = QStringLiteral("E")}, jump{.event = kEventLongJump, .distance = 0},
        shot{.event = kEventShotPut, .distance = 0}, two{.distance = 200}, four{.distance = 400};
    // Ann's dash: tied on SORT_ID 1274 by an automatic and a hand time; a better DQ, relay leg and
    // later mark do not count.
    mark(early, ann, dash, {.score = 1300, .place = 2});
    mark(early, ann, dash, {.score = 1274});
    // Timed by hand at 12.50 but sorted as 12.74, which ties it with the automatic time at the
    // earlier meet.
    mark(middle, ann, dash, {.score = 1250, .sortId = 1274, .timing = QStringLiteral("H"), .place = 1});
    mark(middle, ann, dash, {.score = 1200, .nt = 1});
    mark(middle, ann, dash, {.iR = QStringLiteral("N"), .score = 1190});
    // Faster than everything before, but run after the meet reported on, so it must not be taken
    // as an earlier best.
    mark(later, ann, dash, {.score = 1180});
    mark(meet, ann, dash, {.score = 1260, .place = 1, .points = 10});
    // In yards, one of them stored as "e".
    mark(early, ann, yards, {.score = 1150});
    // The same unit in lower case, to show whether both ways of loading treat it alike.
    mark(middle, ann, {.unit = QStringLiteral("e")}, {.score = 1140});
    mark(meet, ann, yards, {.score = 1120, .place = 1});
    // The long jump: tied across units on SORT_ID -550, and Bea's best in metres over yards.
    mark(early, ann, jump, {.score = -550});
    // In feet and inches, but with the same SORT_ID as the metric jump before it, so SORT_ID alone
    // cannot decide between the two.
    mark(middle, ann, {.event = kEventLongJump, .distance = 0, .unit = QStringLiteral("E")}, {.score = -21075, .sortId = -550});
    mark(meet, ann, jump, {.score = -560, .place = 2});
    mark(early, bea, {.event = kEventLongJump, .distance = 0, .unit = QStringLiteral("E")}, {.score = -19000, .sortId = -480});
    mark(middle, bea, jump, {.score = -490});
    mark(meet, bea, {.event = kEventLongJump, .distance = 0, .unit = QStringLiteral("E")},
         {.score = -20050, .sortId = -505, .place = 1});
    // Bea's shot put: "4kg" as "4KG " and a note stored as none, which is the empty one.
    mark(early, bea, shot, {.score = -1200}, "4kg");
    mark(middle, bea, shot, {.score = -1210}, "4KG ");
    // The longest of the earlier puts, but without a note. It must not count as the best for the
    // marks with the 4 kg note, only for the put without one.
    mark(middle, bea, shot, {.score = -1300}, nullptr);
    mark(meet, bea, shot, {.score = -1250, .place = 1}, "4Kg");
    mark(meet, bea, shot, {.score = -1280, .place = 2});
    // Bea's dash tied on the same mark twice; her 200 without a finish.
    mark(early, bea, dash, {.score = 1280});
    mark(middle, bea, dash, {.score = 1280});
    mark(meet, bea, dash, {.score = 1270, .place = 2});
    mark(meet, bea, two, {.score = 0, .nt = 2});
    // Cal's 200 behind a row without SORT_ID; his 400 has only a mark without unit and none.
    const qint32 unsorted = mark(early, cal, two, {.score = 2500});
    // SORT_ID is removed after storing, so that an earlier mark exists that has no value to be
    // ranked by.
    exec(QStringLiteral("UPDATE RESULT SET SORT_ID=NULL WHERE RESULT=?"), {db::Variant(unsorted)});
    mark(middle, cal, two, {.score = 2450});
    mark(meet, cal, two, {.score = 2400, .place = 1});
    const qint32 unitless = mark(early, cal, four, {.score = 5400});
    exec(QStringLiteral("UPDATE RESULT SET MARK_YD=NULL WHERE RESULT=?"), {db::Variant(unitless)});
    // A result with neither a mark nor a status; it must not pass as a best of 0.
    mark(middle, cal, four, {.score = 0});
    mark(meet, cal, four, {.score = 5500, .place = 1});
    // Dee's first dash, and Ann's 800 disqualified with a time.
    mark(meet, dee, dash, {.score = 1320, .place = 3});
    mark(meet, ann, {.distance = 800}, {.score = 15000, .nt = 1});
    // Run at an earlier meet although it is added last, so the 13.20 at the meet does have a mark
    // to be compared with. The order of adding plays no part.
    mark(middle, dee, dash, {.score = 1330, .fp = QStringLiteral("P")});
    // A relay with three runners and one disqualified.
    const qint32 relay = addRelay(meet, club, QStringLiteral("A"), {{1, ann}, {2, bea}, {3, dee}});
    const qint32 second = addRelay(meet, club, QStringLiteral("B"), {{1, cal}});
    // The number comes from the same counter as the events of the individual marks, so the relay
    // event does not share a number with one of them.
    const qint32 r4 = addEvent({.meet = meet, .event = 19, .distance = 400, .iR = QStringLiteral("R"), .mtEv = ++events});
    // clang-format off
    addResult({.meet = meet, .athlete = relay, .team = club, .mtEvent = r4, .iR = QStringLiteral("R"), .event = 19, .distance = 400,
               .score = 5012, .place = 1, .points = 20});
    addResult({.meet = meet, .athlete = second, .team = club, .mtEvent = r4, .iR = QStringLiteral("R"), .event = 19, .distance = 400,
               .score = 5100, .nt = 1});
    // clang-format on

    struct Case {
        // SET changes the options of one kind of report. It is a std::function because one case
        // captures the keys of the meets.
        const char* label;
        std::function<void(MeetReportOptions&)> set;
    };
    const Case cases[] = {
        {"results", [](MeetReportOptions&) {}},
        // clang-format off
        {"percentages since a date", [](MeetReportOptions& o) { o.percent = true; o.useSince = true; o.since = QDate(2024, 3, 15); }},
        {"individuals and relays", [](MeetReportOptions& o) { o.eventKind = MeetEventKind::Both; }},
        {"award labels", [](MeetReportOptions& o) { o.forLabels = true; o.places = 3; }},
        {"improvement labels", [](MeetReportOptions& o) { o.forLabels = o.forImprove = o.firstSwims = true; }},
        {"several meets", [&](MeetReportOptions& o) { o.hasMulti = true; o.multiMeets = {0, middle, meet}; }},
        {"best round", [](MeetReportOptions& o) { o.eventKind = MeetEventKind::Both; o.bestRoundOnly = true; }},
        // clang-format on
        {"no improvement", [](MeetReportOptions& o) { o.noImprove = true; }},
    };
    // Loads the tables in one of two ways and returns their rows as text. ATONCE switches three
    // global settings together: how the earlier marks are read, which columns the query takes and
    // how the rows are written. The settings are put back before returning, so the later loads and
    // tests run with the usual ones.
    const auto tables = [&](const Case& c, bool atOnce) {
        gMeetMarksReadAtOnce = atOnce;
        gMeetResultsEveryColumn = !atOnce;
        gReportRowsPath = atOnce ? db::TableAppender::Path::Insert : db::TableAppender::Path::Recordset;
        MeetReportOptions o = results(meet);
        c.set(o);
        // EXPECT and not ASSERT: an ASSERT would return without a value, which a lambda that
        // returns rows cannot do, and it would skip putting the settings back.
        EXPECT_TRUE(load(o)) << c.label;
        // Individuals with relays take two loads, the second one in relay mode. The tables are
        // read only after both.
        if (o.eventKind == MeetEventKind::Both) {
            o.relayMode = true;
            EXPECT_TRUE(load(o)) << c.label;
        }
        gMeetMarksReadAtOnce = true;
        gMeetResultsEveryColumn = false;
        gReportRowsPath = db::TableAppender::Path::Insert;
        return rowsAsWritten(QStringLiteral("RMEETI")) + rowsAsWritten(QStringLiteral("RMEETR"))
               + rowsAsWritten(QStringLiteral("RSPLITS"));
    };
    for (const Case& c : cases) {
        const QStringList before = tables(c, false);
        const QStringList now = tables(c, true);
        // Guards the comparison: two empty results would be equal and show nothing.
        EXPECT_GE(before.size(), 3) << c.label;
        expectSameRows(now, before, c.label);
    }
    // What the results show: the note compared as the engine compares it, a note stored as none
    // counting as the empty one, the best of the metres over the yards, a first mark's blank.
    tables(cases[0], true);
    // Finds the row by athlete, event code and printed mark, so the mark has to be written as the
    // report prints it, with the m for metres.
    const auto improvement = [&](qint32 athlete, int event, const char* score) {
        return scalar(gRptDb, QStringLiteral("SELECT IMPROV FROM RMEETI WHERE ATHLETE=? AND INTEVENT=? AND SCORE=?"),
                      {db::Variant(athlete), db::Variant(event), db::Variant(QString::fromLatin1(score))})
            .nzString();
    };
    // 12.50 m is compared with the 12.10 m noted as "4KG ", not with the longer 13.00 m that has
    // no note. The gain of 0.40 shows as a minus.
    EXPECT_EQ(improvement(bea, kEventShotPut, "12.50m"), QStringLiteral("-0.40"));
    // This put has an empty note, so the 13.00 m with none stored is its earlier best, and 12.80 m
    // is 0.20 short of it.
    EXPECT_EQ(improvement(bea, kEventShotPut, "12.80m"), QStringLiteral("0.20"));
    // Compared with the 12.74 on which two earlier marks are tied. The disqualified 12.00, the
    // 11.90 from a relay leg and the later 11.80 are all passed over.
    EXPECT_EQ(improvement(ann, 1, "12.60"), QStringLiteral("-.14"));
    // Two equal earlier marks of 12.80 count once, and 12.70 is .10 below them.
    EXPECT_EQ(improvement(bea, 1, "12.70"), QStringLiteral("-.10"));
    // The earlier 24.50 does not give a difference here: with a mark without SORT_ID among the
    // earlier ones, the column stays empty.
    EXPECT_EQ(improvement(cal, 1, "24.00"), QString());
    // The only earlier time has no unit and the other result has no mark, so neither gives a
    // difference.
    EXPECT_EQ(improvement(cal, 1, "55.00"), QString());
    EXPECT_EQ(improvement(dee, 1, "13.20"), QStringLiteral("-.10"));
}

} // namespace

namespace {

// At a meet by age divisions a result carries its event's division and that division's ages; an
// event whose division is no longer kept carries neither, and the ages of its own age group none.
TEST_F(MeetResults, AtADivisionMeetEachRowCarriesItsDivisionAndItsAges)
{
    // The meet is stored as one by divisions, and the options further down say the same.
    exec(QStringLiteral("UPDATE MEET SET AgeGroups='D' WHERE MEET=?"), {db::Variant(meet)});
    // The table is emptied first, so that 7 is the only division kept and 99 is sure to be
    // missing.
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (7, 'Bantam', 'B', 11, 12, 'Y', 'Y')"));
    // Both events carry the age group 13 to 14 as 1314. Neither row may show it, because the ages
    // come from the division at this meet.
    const qint32 kept = result({.division = QStringLiteral("B"), .bracket = 7, .loHi = 1314}, {.score = 1250});
    const qint32 gone = result({.division = QStringLiteral("X"), .bracket = 99, .loHi = 1314}, {.score = 1260});
    MeetReportOptions o = results(meet);
    o.meetAgeGroups = QStringLiteral("D");
    o.noImprove = true;
    ASSERT_TRUE(load(o));
    // Looks a row up by the key of its result, which RMEETI holds in SPLIT. That way the check
    // does not depend on the order of the rows.
    const auto cell = [this](qint32 result, const char* col) {
        return column(QStringLiteral("SELECT * FROM RMEETI WHERE SPLIT=") + QString::number(result), QLatin1String(col)).value(0);
    };
    EXPECT_EQ(cell(kept, "AGEGROUP"), QStringLiteral("Bantam"));
    // Ages 11 and 12 of the division are packed as 11 x 100 + 12 = 1112.
    EXPECT_EQ(cell(kept, "LO_HI"), QStringLiteral("1112"));
    EXPECT_EQ(cell(gone, "AGEGROUP"), QString());
    // Division 99 is not in the table, so the ages are 0 and do not fall back on the event's own
    // 1314.
    EXPECT_EQ(cell(gone, "LO_HI"), QStringLiteral("0"));
}

} // namespace
