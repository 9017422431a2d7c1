// The entry writers: seed marks and statuses, the exhibition flag, and heats and lanes that
// never clash within an event.
#include "fixtures/ResultsFixture.h"

#include "core/EntryWriters.h"
#include "data/SharedRecordsets.h"

using namespace ks;

namespace {

// Every test starts from one team, one athlete, one meet and event 77. The keys go into the
// session globals because the score writers take only the event as an argument and get the athlete
// and team from there.
class EntryWritersTest : public ks::test::ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        gCurrentTeam = addTeam();
        // The athlete is added under the team's key, so the team has to exist first.
        gCurrentAthlete = addAthlete(gCurrentTeam);
        gCurrentMeet = addMeet(QDate(2024, 4, 6));
        event = 77;
    }
    // Reads one column of an athlete's entry in the event; athlete 0 stands for gCurrentAthlete.
    // The query does not look at meet or I_R, so a test should keep one entry per athlete and
    // event.
    db::Variant field(const char* name, qint32 athlete = 0)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text, while the two
        // keys are bound.
        return value(QStringLiteral("SELECT %1 FROM ENTRY WHERE ATHLETE=? AND MTEVENT=?").arg(QLatin1String(name)),
                     {athlete ? athlete : gCurrentAthlete, event});
    }
    // An entry of ATHLETE with HEAT and LANE.
    qint32 entry(qint32 athlete, int heat, int lane)
    {
        // Goes straight into the table, past the writers' checks, so a test can set up whatever
        // heat and lane it needs.
        exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent, HEAT, LANE) VALUES (?, ?, 'I', ?, ?, ?, ?)"),
             {gCurrentMeet, athlete, gCurrentTeam, event, heat, lane});
        // The highest key is that of the row just inserted, as long as keys grow.
        return maxKey("ENTRY", "Entry");
    }
    qint32 event = 0;
};

TEST_F(EntryWritersTest, SeedStatusThenMarkAndTheExhibitionFlagStays)
{
    // No entry exists yet, so this call adds one. Mark 0 with status 4 is stored as Score 0 and
    // Misc "N".
    UpdateEntryScore(QString(), event, QStringLiteral("I"), 0, 4, QString(), QString());
    EXPECT_EQ(field("Score").nzLong(), 0);
    EXPECT_EQ(field("Misc").nzString(), QStringLiteral("N"));
    EXPECT_TRUE(field("English").isNull()) << "a new entry with no unit keeps the default";
    EXPECT_EQ(gRsEntry.Value(QStringLiteral("Athlete")).nzLong(), gCurrentAthlete) << "left on the new row";

    // The same athlete and event now find the row of the first call. Status 0 empties Misc again,
    // so the mark replaces the earlier "N".
    UpdateEntryScore(QString(), event, QStringLiteral("I"), 1250, 0, QStringLiteral("X"), QStringLiteral("H"));
    EXPECT_EQ(field("Score").nzLong(), 1250);
    EXPECT_EQ(field("Misc").nzString(), QString());
    EXPECT_EQ(field("Timing").nzString(), QStringLiteral("H"));
    EXPECT_EQ(field("English").nzString(), QStringLiteral("M")) << "an existing entry with no unit is metric";
    EXPECT_EQ(field("Ex").nzString(), QStringLiteral("X"));

    UpdateEntryScore(QStringLiteral("E"), event, QStringLiteral("I"), 1240, 0, QString(), QStringLiteral("A"));
    EXPECT_EQ(field("Ex").nzString(), QStringLiteral("X")) << "never cleared here";
    EXPECT_EQ(field("English").nzString(), QStringLiteral("E"));
    // Three calls have left a single row, so the second and third were updates.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY")), 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EntryWritersTest, MissingKeysAddNothing)
{
    // Key 0 means no team is chosen. UpdateEntryScore reports this in a message, while AddNewEntry
    // tells its caller by returning false.
    gCurrentTeam = 0;
    UpdateEntryScore(QString(), event, QStringLiteral("I"), 1250, 0, QString(), QString());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Can't add Entry")});
    EXPECT_FALSE(AddNewEntry(1250, QString(), event, QStringLiteral("I"), 0, QString(), QString(), QString()));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY")), 0);

    // An entry that is there already is not added twice (older files' indexes are not unique).
    gCurrentTeam = addTeam(QStringLiteral("BBB"));
    ASSERT_TRUE(AddNewEntry(1250, QStringLiteral("M"), event, QStringLiteral("I"), 0, QString(), QString(), QString()));
    // The mark differs from the one stored, so the refusal depends on the entry's keys and not on
    // equal values.
    EXPECT_FALSE(AddNewEntry(1300, QStringLiteral("M"), event, QStringLiteral("I"), 0, QString(), QString(), QString()));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ENTRY")), 1);
    host.acceptUnscripted(); // the messages it checks are its subject
}

// The steps build on each other: "me" goes from heat 2 lane 3 to 1/3, "other" from 1/0 to 1/5, and
// only then does a request by "me" for lane 5 clash.
TEST_F(EntryWritersTest, HeatAndLaneClashOnlyWithAnotherEntryHoldingBoth)
{
    const qint32 me = gCurrentAthlete;
    const qint32 other = addAthlete(gCurrentTeam);
    entry(me, 2, 3);
    entry(other, 1, 0);

    // Finding itself is no clash.
    EXPECT_TRUE(UpdateEntryHeat(event, QStringLiteral("I"), 2, me));
    EXPECT_EQ(field("HEAT").nzLong(), 2);
    // Heat 1 with lane 3: the other entry has heat 1 but no lane.
    EXPECT_TRUE(UpdateEntryHeat(event, QStringLiteral("I"), 1, me));
    EXPECT_TRUE(UpdateEntryLane(event, QStringLiteral("I"), 5, other));
    host.clear();
    // "me" is already in heat 1, so lane 5 would make 1/5, which "other" holds. The call is
    // refused and lane 3 stays stored.
    EXPECT_FALSE(UpdateEntryLane(event, QStringLiteral("I"), 5, me));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Duplicate Heat/Lane combination found.")});
    EXPECT_EQ(field("LANE").nzLong(), 3);

    // 0 clears both, with no check.
    EXPECT_TRUE(UpdateEntryLane(event, QStringLiteral("I"), 0, me));
    EXPECT_EQ(field("HEAT").nzLong(), 0);
    EXPECT_EQ(field("LANE").nzLong(), 0);
    // Not found: true, nothing stored.
    EXPECT_TRUE(UpdateEntryHeat(event, QStringLiteral("I"), 4, 12345));
    // Out of the field's range.
    host.clear();
    // 256 is the first value past the upper limit, so the range message is expected here and not
    // the duplicate one.
    EXPECT_FALSE(UpdateEntryHeat(event, QStringLiteral("I"), 256, me));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Heat and lane must be between 0 and 255.")});

    // "me" was reset to 0/0 above, so "other" is the only holder of 1/5. Passing its own key as
    // the last argument leaves it out of the search, and lane 0 counts as unassigned.
    EXPECT_TRUE(IsDuplicateHeatLane(event, 1, 5));
    EXPECT_FALSE(IsDuplicateHeatLane(event, 1, 5,
                                     qint32(value(QStringLiteral("SELECT Entry FROM ENTRY WHERE ATHLETE=?"), {other}).nzLong())));
    EXPECT_FALSE(IsDuplicateHeatLane(event, 1, 0));
    host.acceptUnscripted(); // the messages it checks are its subject
}

} // namespace
