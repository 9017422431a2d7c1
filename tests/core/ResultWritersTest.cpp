// The result writers: marks, statuses, the sort key and its hand-time bands, combined events,
// DQ, place, points and wind, each followed by the ranks of what it touched.
#include "fixtures/ResultsFixture.h"

#include "core/MarkFormatting.h"
#include "core/ResultSortKey.h"
#include "core/ResultWriters.h"
#include "data/SharedRecordsets.h"

using namespace ks;
using ks::test::EventRow;

namespace {

// Writes results through the result writers and reads the RESULT rows back by SQL, so the stored
// values are checked and not just the return values. info() inserts a meet event and returns the
// matching MeetEventInfo, which goes to the writers and to field(). The athlete and team are not
// arguments: they come from globals that SetUp fills and some tests change. A row is found by
// event, athlete and stage, so a write and its check must name the same stage. Tests that expect
// messages compare the whole list and end with acceptUnscripted().
class ResultWritersTest : public ks::test::ResultsTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, and the keys can be copied to the globals only
        // after addTeamAthleteMeet() has run.
        ResultsTest::SetUp();
        addTeamAthleteMeet();
        gCurrentMeet = meet;
        gCurrentAthlete = athlete;
        gCurrentTeam = team;
    }
    MeetEventInfo info(int code, qint32 distance, const QString& unit = QStringLiteral("M"), qint32 multi = 0,
                       const QString& iR = QStringLiteral("I"))
    {
        EventRow e;
        e.meet = meet;
        e.event = code;
        e.distance = distance;
        e.unit = unit;
        // A goal event is inserted as an individual one, and only the MeetEventInfo returned below
        // carries the G.
        e.iR = iR == QLatin1String("G") ? QStringLiteral("I") : iR;
        e.multiEvent = multi;
        MeetEventInfo m;
        m.Meet = meet;
        // The key of the new row ties everything together: field() searches by it, and a component
        // event passes its total's key as multi.
        m.MtEvent = addEvent(e);
        m.Event = code;
        m.Distance = distance;
        m.Event_YM = unit;
        m.I_R = iR;
        m.Lo_Hi = 99;
        m.Sex = QStringLiteral("M");
        m.MultiEventID = multi;
        return m;
    }
    // The column name is pasted in because a placeholder can stand only for a value. The athlete
    // is read from the global at the time of the call, so after a test changes gCurrentAthlete
    // this looks at the other athlete's row.
    db::Variant field(const MeetEventInfo& e, const char* name, const QString& stage = QStringLiteral("F"))
    {
        return value(QStringLiteral("SELECT %1 FROM RESULT WHERE MTEVENT=? AND ATHLETE=? AND F_P=?").arg(QLatin1String(name)),
                     {e.MtEvent, gCurrentAthlete, stage});
    }
    // Counts the rows of all events and athletes, so 0 proves that a refused write left nothing
    // behind.
    qint32 count() { return number(QStringLiteral("SELECT COUNT(*) FROM RESULT")); }
};

TEST_F(ResultWritersTest, SortKeyByKindOfEventAndHandTimeBand)
{
    // The distances sit on both sides of the band edges: 299 adds 24 hundredths (1234 becomes
    // 1258), 300 and 400 add 14 (1248), and 401 adds the 0 of its option. A time of 0 must stay 0
    // and not become 24. Field marks are negative, so a longer jump has the smaller key and sorts
    // first, as a faster time does.
    const struct {
        qint32 score;
        int event;
        qint32 distance;
        const char* unit;
        const char* timing;
        qint32 key;
    } cases[] = {
        {1234, 2, 299, "M", "H", 1258},                                     // below 300: gOptFATUnder200
        {1234, 2, 300, "M", "H", 1248},                                     // 300 to 400: gOptFATOver200
        {1234, 1, 400, "M", "H", 1248},     {1234, 2, 401, "M", "H", 1234}, // above 400: gOptFATOver400 (0)
        {1234, 2, 299, "M", "A", 1234},                                     // automatic
        {0, 2, 299, "M", "H", 0},                                           // a hand time of 0
        {-650, 11, 0, "M", "", -6500},                                      // 6.50 m in millimetres
        {-500000, 23, 0, "M", "", -500000}, {500000, 23, 0, "M", "", -500000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultSortKey(c.score, c.event, c.distance, QLatin1String(c.unit), QLatin1String(c.timing)), c.key)
            << c.score << " event " << c.event << " distance " << c.distance;
    // The option is 0 until here, so it needs a value to show. The mile is passed with distance
    // 10, which by number alone would fall below 300 and give 50024; the expected 50005 shows that
    // the event decides.
    gOptFATOver400 = 5;
    EXPECT_EQ(ResultSortKey(50000, 3, 10, QStringLiteral("E"), QStringLiteral("H")), 50005) << "the Mile Run, any distance";
    // The distance comes before the event here, the other way round from ResultSortKey.
    EXPECT_EQ(FatAdjustedTime(1234, 299, 2), QStringLiteral("12.58")) << "the display uses the same bands";
    // An English field mark in millimetres: 20-06.25 is 24625 hundredths of an inch.
    EXPECT_EQ(ResultSortKey(-24625, 11, 0, QStringLiteral("E"), QString()),
              MarkInUnit(-24625, QStringLiteral("E"), QStringLiteral("M"), 11));
}

TEST_F(ResultWritersTest, NewAndEditedMarksAreStoredAndRanked)
{
    const MeetEventInfo dash = info(1, 200);
    ASSERT_TRUE(UpdateResultScore(2450, 0, QString(), QStringLiteral("F"), dash, QStringLiteral("I"), QStringLiteral("M"),
                                  QStringLiteral("H")));
    EXPECT_EQ(field(dash, "SCORE").nzLong(), 2450);
    // 200 m by hand lies in the band below 300, so the key is 2450 + 24 = 2474 while SCORE keeps
    // the time as entered.
    EXPECT_EQ(field(dash, "SORT_ID").nzLong(), 2474);
    EXPECT_EQ(field(dash, "WIND").nzString(), QStringLiteral("NWI")) << "1 to 200 m takes no wind information";
    EXPECT_EQ(field(dash, "RANK").nzLong(), 1);
    EXPECT_EQ(field(dash, "EV_SPEC").nzString(), QString());

    // A slower automatic time in the prelims: the hand time of the final, adjusted, stays ahead.
    ASSERT_TRUE(UpdateResultScore(2500, 0, QString(), QStringLiteral("P"), dash, QStringLiteral("I"), QStringLiteral("M"),
                                  QStringLiteral("A")));
    // Final and prelims are ranked as one set by their keys: 2474 comes before 2500, so the prelim
    // mark is second.
    EXPECT_EQ(field(dash, "RANK", QStringLiteral("P")).nzLong(), 2);
    EXPECT_EQ(field(dash, "RANK").nzLong(), 1);

    // DQ typed over the mark: status 1, score 0, sort key kept, rank 9999.
    ASSERT_TRUE(
        UpdateResultScore(0, 1, QString(), QStringLiteral("P"), dash, QStringLiteral("I"), QStringLiteral("M"), QString()));
    EXPECT_EQ(field(dash, "NT", QStringLiteral("P")).nzLong(), 1);
    EXPECT_EQ(field(dash, "SCORE", QStringLiteral("P")).nzLong(), 0);
    // The key still holds the 2500 of the earlier mark although SCORE is now 0, so SORT_ID cannot
    // always be worked out again from SCORE.
    EXPECT_EQ(field(dash, "SORT_ID", QStringLiteral("P")).nzLong(), 2500);
    EXPECT_EQ(field(dash, "RANK", QStringLiteral("P")).nzLong(), 9999);
    EXPECT_EQ(field(dash, "RANK").nzLong(), 1);

    // A field mark from the parser (-650) on a new row.
    const MeetEventInfo jump = info(11, 0);
    ASSERT_TRUE(UpdateResultScore(-650, 0, QStringLiteral("X"), QStringLiteral("F"), jump, QStringLiteral("I"),
                                  QStringLiteral("M"), QString()));
    EXPECT_EQ(field(jump, "SCORE").nzLong(), -650);
    // The key is in millimetres and the score in centimetres, so -650 becomes -6500.
    EXPECT_EQ(field(jump, "SORT_ID").nzLong(), -6500);
    EXPECT_EQ(field(jump, "EX").nzString(), QStringLiteral("X"));
    EXPECT_EQ(field(jump, "WIND").nzString(), QStringLiteral("NWI"));
}

TEST_F(ResultWritersTest, ComponentNeedsItsTotalAndPointsAtIt)
{
    // The total has to be inserted first, because its key is what marks the 100 m as one of its
    // components.
    const MeetEventInfo total = info(23, 0);
    const MeetEventInfo hundred = info(1, 100, QStringLiteral("M"), total.MtEvent);
    // The total's event exists but the athlete has no result in it yet, and that alone is enough
    // to refuse the component.
    EXPECT_FALSE(UpdateResultScore(1105, 0, QString(), QStringLiteral("F"), hundred, QStringLiteral("I"), QStringLiteral("M"),
                                   QStringLiteral("A")));
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("You must enter the result for the Multi Event that this Sub-Event is tied to.")});
    EXPECT_EQ(count(), 0);

    ASSERT_TRUE(UpdateResultScore(-500000, 0, QString(), QStringLiteral("F"), total, QStringLiteral("I"), QStringLiteral("M"),
                                  QString()));
    // A total points at itself: its MultiResultID is its own RESULT key. Its components carry the
    // same key, so one value finds the whole group.
    const qint64 totalKey = field(total, "RESULT").nzLong();
    EXPECT_EQ(field(total, "MultiResultID").nzLong(), totalKey);
    EXPECT_EQ(field(total, "SORT_ID").nzLong(), -500000);
    // The same call that was refused above now succeeds, as the total's row is there.
    ASSERT_TRUE(UpdateResultScore(1105, 0, QString(), QStringLiteral("F"), hundred, QStringLiteral("I"), QStringLiteral("M"),
                                  QStringLiteral("A")));
    EXPECT_EQ(field(hundred, "MultiResultID").nzLong(), totalKey);
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(ResultWritersTest, NewRowsNeedTheirKeysAndGoalsTakeNoRank)
{
    const MeetEventInfo dash = info(1, 100);
    // Without a team key no row can be added. Both writers below would have to add one, so the
    // same message comes twice.
    gCurrentTeam = 0;
    EXPECT_FALSE(UpdateResultScore(1200, 0, QString(), QStringLiteral("F"), dash, QStringLiteral("I"), QStringLiteral("M"),
                                   QStringLiteral("A")));
    EXPECT_FALSE(UpdateResultDQ(true, QStringLiteral("F"), dash));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Can't add result"), QStringLiteral("Can't add result")}));
    EXPECT_EQ(count(), 0);

    // Put back so that the goal is not refused for the missing team as well.
    gCurrentTeam = team;
    const MeetEventInfo goal = info(1, 400, QStringLiteral("M"), 0, QStringLiteral("G"));
    ASSERT_TRUE(UpdateResultScore(5200, 0, QString(), QStringLiteral("G"), goal, QStringLiteral("G"), QStringLiteral("M"),
                                  QStringLiteral("A")));
    // A goal gets -1 in both rank columns, which keeps it apart from a placed result (1 and up)
    // and from a disqualified one (9999).
    EXPECT_EQ(field(goal, "RANK", QStringLiteral("G")).nzLong(), -1);
    EXPECT_EQ(field(goal, "TRANK", QStringLiteral("G")).nzLong(), -1);
    EXPECT_EQ(field(goal, "I_R", QStringLiteral("G")).nzString(), QStringLiteral("G"));
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(ResultWritersTest, DisqualificationFollowsTheScoreBothWays)
{
    const MeetEventInfo dash = info(1, 100);
    ASSERT_TRUE(UpdateResultScore(1100, 0, QString(), QStringLiteral("F"), dash, QStringLiteral("I"), QStringLiteral("M"),
                                  QStringLiteral("A")));
    ASSERT_TRUE(UpdateResultScore(1150, 0, QString(), QStringLiteral("P"), dash, QStringLiteral("I"), QStringLiteral("M"),
                                  QStringLiteral("A")));
    // With 1100 in the final and 1150 in the prelims the ranks were 1 and 2. Taking out the final
    // must move the prelim mark up to 1.
    ASSERT_TRUE(UpdateResultDQ(true, QStringLiteral("F"), dash));
    EXPECT_EQ(field(dash, "NT").nzLong(), 1);
    EXPECT_EQ(field(dash, "SCORE").nzLong(), 1100) << "the score is kept";
    // The kept score and key let the DQ be cleared later without entering the mark again. A DQ
    // typed through UpdateResultScore differs, as it sets SCORE to 0.
    EXPECT_EQ(field(dash, "SORT_ID").nzLong(), 1100);
    EXPECT_EQ(field(dash, "RANK").nzLong(), 9999);
    EXPECT_EQ(field(dash, "RANK", QStringLiteral("P")).nzLong(), 1) << "the set is ranked again";

    ASSERT_TRUE(UpdateResultDQ(false, QStringLiteral("F"), dash));
    EXPECT_EQ(field(dash, "NT").nzLong(), 0);
    EXPECT_EQ(field(dash, "SORT_ID").nzLong(), 1100);
    EXPECT_EQ(field(dash, "RANK").nzLong(), 1) << "a cleared DQ takes its place again";
    EXPECT_EQ(field(dash, "RANK", QStringLiteral("P")).nzLong(), 2);

    // Ticked for a result that does not exist yet.
    const MeetEventInfo run = info(2, 800);
    // Unlike place and points, a DQ may create the row. It then has 0 for score and key, and the
    // columns no mark has filled stay null.
    ASSERT_TRUE(UpdateResultDQ(true, QStringLiteral("F"), run));
    EXPECT_EQ(field(run, "NT").nzLong(), 1);
    EXPECT_EQ(field(run, "SCORE").nzLong(), 0);
    EXPECT_EQ(field(run, "RANK").nzLong(), 9999);
    EXPECT_EQ(field(run, "SORT_ID").nzLong(), 0);
    EXPECT_TRUE(field(run, "MARK_YD").isNull());
    EXPECT_TRUE(field(run, "WIND").isNull());
}

TEST_F(ResultWritersTest, PlaceAndPointsOnlyOnAResultPointsWithinTheField)
{
    const MeetEventInfo dash = info(1, 100);
    // Neither writer may create a row, so the count below is still 0.
    EXPECT_FALSE(UpdateResultPlace(2, QStringLiteral("F"), dash));
    EXPECT_FALSE(UpdateResultPoints(5, QStringLiteral("F"), dash));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("You must enter a result before assigning a place."),
                                       QStringLiteral("You must enter a result before assigning points.")}));
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(UpdateResultScore(1100, 0, QString(), QStringLiteral("F"), dash, QStringLiteral("I"), QStringLiteral("M"),
                                  QStringLiteral("A")));
    EXPECT_TRUE(UpdateResultPlace(2, QStringLiteral("F"), dash));
    // Points are stored in hundredths, so 12.5 becomes 1250.
    EXPECT_TRUE(UpdateResultPoints(12.5f, QStringLiteral("F"), dash));
    EXPECT_EQ(field(dash, "PLACE").nzLong(), 2);
    EXPECT_EQ(field(dash, "POINTS").nzLong(), 1250);
    // The highest value allowed: 32767 is the largest signed 16-bit number.
    EXPECT_TRUE(UpdateResultPoints(327.67f, QStringLiteral("F"), dash));
    EXPECT_EQ(field(dash, "POINTS").nzLong(), 32767);

    // The two earlier messages would otherwise still be in the list compared below.
    host.clear();
    // In hundredths this is 32768, one past the limit. It is refused before anything is written,
    // so the former 32767 stays.
    EXPECT_FALSE(UpdateResultPoints(327.68f, QStringLiteral("F"), dash));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Points must be between -327.68 and 327.67.")});
    EXPECT_EQ(field(dash, "POINTS").nzLong(), 32767) << "nothing stored";
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(ResultWritersTest, WindTexts)
{
    // Without a point, one digit means whole units (2 is +2.0) and two digits mean units and
    // tenths (15 is +1.5), but 10 is refused and not read as +1.0. A missing sign becomes a plus.
    // -0 is a real reading, while -0.0, -00 and -000 stand for NWI. A second decimal is refused,
    // not rounded: 9.96 does not become 10.0.
    const struct {
        const char* typed;
        const char* stored; // empty: refused
    } cases[] = {
        {"15", "+1.5"},  {"2", "+2.0"},  {"-1", "-1.0"},  {"+.5", "+0.5"}, {"-0", "-0.0"},    {"99", "+9.9"},
        {"-0.0", "NWI"}, {"-00", "NWI"}, {"-000", "NWI"}, {"nwi", "NWI"},  {" 1.2 ", "+1.2"}, {"abc", ""},
        {"10", ""},      {"10.5", ""},   {"123", ""},     {"1a", ""},      {"+", ""},         {"9.96", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindReading(QLatin1String(c.typed)), QLatin1String(c.stored)) << c.typed;
    // A blank text and a refused one both return an empty string, and only this flag tells them
    // apart.
    bool blank = false;
    EXPECT_EQ(WindReading(QStringLiteral("  "), &blank), QString());
    EXPECT_TRUE(blank);
}

TEST_F(ResultWritersTest, WindIsStoredOnTheResultsThatTakeIt)
{
    const MeetEventInfo dash = info(1, 100);
    const MeetEventInfo mile = info(3, 10, QStringLiteral("E"));
    EXPECT_EQ(UpdateResultWind(QStringLiteral("15"), QStringLiteral("F"), dash), QString());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("You must enter a result before assigning Wind.")});
    ASSERT_TRUE(UpdateResultScore(1100, 0, QString(), QStringLiteral("F"), dash, QStringLiteral("I"), QStringLiteral("M"),
                                  QStringLiteral("A")));
    // Drops the message about the missing result, so that the list below holds only the two later
    // refusals.
    host.clear();
    EXPECT_EQ(UpdateResultWind(QStringLiteral("15"), QStringLiteral("F"), dash), QStringLiteral("+1.5"));
    EXPECT_EQ(field(dash, "WIND").nzString(), QStringLiteral("+1.5"));
    // Leaving the field empty is no error: the stored wind stays and no message is added, as the
    // two-entry list below confirms.
    EXPECT_EQ(UpdateResultWind(QString(), QStringLiteral("F"), dash), QString());
    EXPECT_EQ(field(dash, "WIND").nzString(), QStringLiteral("+1.5")) << "an empty text stores nothing";
    EXPECT_EQ(UpdateResultWind(QStringLiteral("abc"), QStringLiteral("F"), dash), QString());
    // The mile has no result either, yet the message is about the kind of event, so that check
    // comes before the search for the row.
    EXPECT_EQ(UpdateResultWind(QStringLiteral("3"), QStringLiteral("F"), mile), QString());
    EXPECT_EQ(messages(), (QStringList{
                              QStringLiteral("Invalid entry for wind reading.\r\nValid wind readings are -9.9 to +9.9"),
                              QStringLiteral("Wind readings can only be entered for running and hurdle events\r\nof 200 "
                                             "meters or less and for the long jump and triple jump."),
                          }));
    EXPECT_EQ(field(dash, "WIND").nzString(), QStringLiteral("+1.5"));
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(ResultWritersTest, RelayMarkRanksTheTeamsRelays)
{
    const MeetEventInfo relay = info(19, 400, QStringLiteral("M"), 0, QStringLiteral("R"));
    // For a relay the athlete global holds the relay's key, so two keys give two rows in the same
    // event.
    gCurrentAthlete = 9001; // the relay's key
    ASSERT_TRUE(UpdateResultScore(4500, 0, QString(), QStringLiteral("F"), relay, QStringLiteral("R"), QStringLiteral("M"),
                                  QStringLiteral("A")));
    gCurrentAthlete = 9002;
    // The faster second relay must push the first one, already stored, from rank 1 to 2.
    ASSERT_TRUE(UpdateResultScore(4400, 0, QString(), QStringLiteral("F"), relay, QStringLiteral("R"), QStringLiteral("M"),
                                  QStringLiteral("A")));
    // Asked for directly, since field() would see only the relay that is current now, 9002.
    EXPECT_EQ(number(QStringLiteral("SELECT RANK FROM RESULT WHERE ATHLETE=9001")), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT RANK FROM RESULT WHERE ATHLETE=9002")), 1);
}

TEST_F(ResultWritersTest, ClosedSharedRecordsetIsOpenedAgainWithItsIndex)
{
    const MeetEventInfo dash = info(1, 100);
    // Closed before the first write, so both marks below depend on the recordset being opened
    // again.
    gRsResult.Close();
    ResultTable(QStringLiteral("Fast"));
    ASSERT_TRUE(UpdateResultScore(1100, 0, QString(), QStringLiteral("F"), dash, QStringLiteral("I"), QStringLiteral("M"),
                                  QStringLiteral("A")));
    // Same athlete, event and stage as before, so the row must be overwritten. If the search
    // missed it, a second row would be added and the count would be 2.
    ASSERT_TRUE(UpdateResultScore(1090, 0, QString(), QStringLiteral("F"), dash, QStringLiteral("I"), QStringLiteral("M"),
                                  QStringLiteral("A")));
    EXPECT_EQ(count(), 1) << "the second mark found the row through the index \"Meet\"";
    EXPECT_EQ(field(dash, "SCORE").nzLong(), 1090);
}

} // namespace
