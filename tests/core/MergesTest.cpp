// Merging athletes, teams and meets: everything moves, collisions keep the target's row and leave
// nothing on the deleted record, and a merge left after a failure changes nothing.
#include "fixtures/ResultsFixture.h"

#include "core/Merges.h"

using namespace ks;
using ks::test::EventRow;
using ks::test::ResultRow;

namespace {

// Builds small sets of rows, runs one merge over them and reads the tables back to see what moved,
// what went and what stayed. SetUp gives each test one team, two athletes of it, and one meet with
// one event; the tests add their own rows through resultOf and plain SQL. Results are tracked by
// the key resultOf returns, so a check can follow one row through a merge. Three tests cover
// merges that succeed, and the last makes one fail halfway.
class MergesTest : public ks::test::ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        team = addTeam();
        a = addAthlete(team, QStringLiteral("M"), QStringLiteral("Dupe"));
        b = addAthlete(team, QStringLiteral("M"), QStringLiteral("Kept"));
        meet = addMeet(QDate(2024, 4, 6));
        EventRow e;
        e.meet = meet;
        event = addEvent(e);
    }
    // A 0 for inMeet or mtEvent means the fixture's own meet or event. With the defaults, two
    // calls that differ only in the athlete make rows that collide once the athletes are merged.
    qint32 resultOf(qint32 who, const QString& iR, const QString& stage = QStringLiteral("F"), qint32 inMeet = 0,
                    qint32 mtEvent = 0)
    {
        ResultRow r;
        r.meet = inMeet ? inMeet : meet;
        r.athlete = who;
        r.team = team;
        r.mtEvent = mtEvent ? mtEvent : event;
        r.iR = iR;
        r.stage = stage;
        // Every result has the same mark, so kind, stage and athlete are what tell the rows of one
        // event apart.
        r.score = r.sortId = 1200;
        return addResult(r);
    }
    qint32 count(const QString& sql, const db::Params& p = {}) { return number(sql, p); }

    qint32 a = 0;
    qint32 b = 0;
    qint32 event = 0;
};

TEST_F(MergesTest, AthleteMergeMovesEveryKindAndDropsTheDuplicateWithItsSplits)
{
    // Stage P, where B has only a stage F row: the same event and kind, yet no collision, so this
    // row must survive with its split.
    const qint32 mine = resultOf(a, QStringLiteral("I"), QStringLiteral("P"));
    // Same meet, event, kind and stage as B's row below, so this is the one result that cannot
    // move.
    const qint32 clash = resultOf(a, QStringLiteral("I"));
    const qint32 kept = resultOf(b, QStringLiteral("I"));
    // Differs from B's row only in its kind, N against I, which is enough for both to be kept.
    const qint32 leg = resultOf(a, QStringLiteral("N"));
    const qint32 goal = resultOf(a, QStringLiteral("G"), QStringLiteral("G"));
    const qint32 relay = resultOf(a, QStringLiteral("R")); // a relay key that happens to equal A's id
    exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, 1, 3000)"), {clash});
    exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, 1, 3100)"), {mine});
    exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (?, ?, 'I', ?, 5)"), {meet, a, team});
    exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (?, ?, 'I', ?, 5)"), {meet, b, team});
    exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (?, ?, 'E', ?, 6)"), {meet, a, team});
    // A stands in three legs of one relay, so a merge that replaced only the first match would
    // fail the check.
    exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER, [ATH(1)], [ATH(3)], [ATH(6)]) VALUES (?, ?, 'A', ?, ?, ?)"),
         {meet, team, a, a, a});
    exec(QStringLiteral("INSERT INTO ATHINFO (Athlete, City) VALUES (?, 'Gone')"), {a});
    exec(QStringLiteral("INSERT INTO ATHINFO (Athlete, City) VALUES (?, 'Home')"), {b});
    exec(QStringLiteral("INSERT INTO ATHRECR (Athlete) VALUES (?)"), {a});

    ASSERT_TRUE(MergeAthlete(a, b));
    EXPECT_EQ(gCurrentAthlete, b);
    for (qint32 r : {mine, leg, goal})
        EXPECT_EQ(count(QStringLiteral("SELECT ATHLETE FROM RESULT WHERE RESULT=?"), {r}), b) << r;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {clash}), 0) << "the duplicate goes";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SPLITS WHERE SplitID=?"), {clash}), 0) << "with its splits";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SPLITS WHERE SplitID=?"), {mine}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ATHLETE FROM RESULT WHERE RESULT=?"), {kept}), b);
    EXPECT_EQ(count(QStringLiteral("SELECT ATHLETE FROM RESULT WHERE RESULT=?"), {relay}), a) << "a relay row holds a relay key";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE ATHLETE=?"), {a}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE ATHLETE=?"), {b}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RELAY WHERE [ATH(1)]=? AND [ATH(3)]=? AND [ATH(6)]=?"), {b, b, b}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Athlete=?"), {a}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHINFO WHERE Athlete=?"), {a}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHRECR WHERE Athlete=?"), {a}), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT City FROM ATHINFO WHERE Athlete=?"), {b}).nzString(), QStringLiteral("Home"));
}

TEST_F(MergesTest, TeamMergeMovesEveryRowOfTheTeam)
{
    const qint32 other = addTeam(QStringLiteral("BBB"));
    const qint32 runner = addAthlete(other);
    ResultRow r;
    r.meet = meet;
    // On a row of kind R this number is a relay key, not an athlete; the test looks only at the
    // row's team.
    r.athlete = 77;
    r.team = other;
    r.mtEvent = event;
    r.iR = QStringLiteral("R");
    addResult(r);
    exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (?, ?, 'I', ?, 5)"), {meet, runner, other});
    exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER) VALUES (?, ?, 'A')"), {meet, other});
    // Both teams have a coach marked PrimaryMale. The count of 2 below expects both rows to
    // survive with the mark still set.
    exec(QStringLiteral("INSERT INTO COACHES (Team, CName, PrimaryMale) VALUES (?, 'One', True)"), {other});
    exec(QStringLiteral("INSERT INTO COACHES (Team, CName, PrimaryMale) VALUES (?, 'Two', True)"), {team});

    ASSERT_TRUE(MergeTeam(other, team));
    EXPECT_EQ(gCurrentTeam, team);
    // The table name is put into the text because an SQL parameter can stand for a value but not
    // for a table.
    for (const char* table : {"ATHLETE", "RESULT", "ENTRY", "RELAY", "COACHES"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TEAM=?").arg(QLatin1String(table)), {other}), 0) << table;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM COACHES WHERE TEAM=? AND PrimaryMale=True"), {team}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEAM WHERE Team=?"), {other}), 0);
}

TEST_F(MergesTest, MeetMergeRenumbersClashingEventsWithTheirComponents)
{
    const qint32 target = addMeet(QDate(2024, 5, 1));
    EventRow e;
    e.meet = target;
    e.mtEv = 1;
    const qint32 targetEvent = addEvent(e);
    // The merged meet (the fixture's) has event 1 already; add a combined event 2 with a component
    // and an event 3, and give the target an event 2 as well.
    e.meet = target;
    e.mtEv = 2;
    addEvent(e);
    e.meet = meet;
    e.mtEv = 2;
    e.event = 23;
    e.distance = 0;
    const qint32 total = addEvent(e);
    e.mtEvX = QStringLiteral("1");
    e.event = 1;
    e.distance = 100;
    const qint32 component = addEvent(e);
    // The same EventRow is reused, so without this clearing event 3 would be added as a component
    // too.
    e.mtEvX.clear();
    e.mtEv = 3;
    const qint32 three = addEvent(e);
    const qint32 moved = resultOf(a, QStringLiteral("I"));
    // Both meets have a row for number 1, so the two would meet on the same number if only the
    // meet were changed; both must remain.
    exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV) VALUES (?, 1)"), {meet});
    exec(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV) VALUES (?, 1)"), {target});
    exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (?, ?, 'I', ?, 5)"), {meet, a, team});

    ASSERT_TRUE(MergeMeet(meet, target));
    EXPECT_EQ(gCurrentMeet, target);
    // Looks an event up by its key, which the merge leaves alone, and returns its number, which
    // may change.
    auto numberOf = [&](qint32 ev) { return count(QStringLiteral("SELECT MTEV FROM MTEVENT WHERE MTEVENT=?"), {ev}); };
    EXPECT_EQ(numberOf(targetEvent), 1);
    EXPECT_EQ(numberOf(three), 3) << "a number the target lacks is kept";
    // The target uses 1 and 2 and the merged meet goes up to 3, so the clashing 1 and 2 become 4
    // and 5.
    EXPECT_EQ(numberOf(event), 4);
    EXPECT_EQ(numberOf(total), 5);
    EXPECT_EQ(numberOf(component), 5) << "a component keeps its total's number";
    // Two events of the target's own plus the four moved: 1, the total, its component and 3.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE MEET=?"), {target}), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MTEVENTE WHERE MEET=?"), {target}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT MEET FROM RESULT WHERE RESULT=?"), {moved}), target);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE MEET=?"), {target}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MEET WHERE Meet=?"), {meet}), 0);
}

TEST_F(MergesTest, LeavingAfterAFailureRollsEverythingBack)
{
    const qint32 r1 = resultOf(a, QStringLiteral("I"));
    exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (?, ?, 'I', ?, 5)"), {meet, a, team});
    // A must be in a leg here: the trigger below fires only for a relay row being updated, and
    // without one the merge would meet no failure.
    exec(QStringLiteral("INSERT INTO RELAY (MEET, TEAM, LETTER, [ATH(2)]) VALUES (?, ?, 'A', ?)"), {meet, team, a});
    // The relay legs cannot be written: the merge fails after results and entries moved.
    gDb.ExecuteNative(QStringLiteral("CREATE TEMP TRIGGER refuse_relay BEFORE UPDATE ON RELAY "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Set beforehand, so that the check after the call shows a failed merge does not switch to B.
    gCurrentAthlete = a;
    // The answer has to be queued before the merge, which asks during the call what to do about
    // the failure.
    host.queueAnswer(ui::vbAbort);
    EXPECT_FALSE(MergeAthlete(a, b));
    EXPECT_EQ(gCurrentAthlete, a);
    EXPECT_EQ(count(QStringLiteral("SELECT ATHLETE FROM RESULT WHERE RESULT=?"), {r1}), a);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE ATHLETE=?"), {a}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Athlete=?"), {a}), 1);
    // The rows alone could look right inside a transaction still open; depth 0 shows that the
    // merge ended its own.
    EXPECT_EQ(gDb.TransactionDepth(), 0);
}

} // namespace
