// The lookups the export writers share: whether a relay runner already has lines of their own
// in the meet, and the results dialog's group filter.
#include "ExportFixture.h"

#include <gtest/gtest.h>

using namespace ks;
using namespace ks::test;

namespace {

class ExportLookupsTest : public ExportTest {};

TEST_F(ExportLookupsTest, RunnersWithoutLinesOfTheirOwn)
{
    addTeamAthleteMeet();
    const qint32 other = addMeet(QDate(2024, 5, 1));
    const qint32 event = addEntryEvent({.meet = meet});
    gCurrentMeet = meet;
    EXPECT_TRUE(AthleteLacksEntries(athlete));
    // Runner rows and entries without a team do not count; an entry of another meet neither.
    addEntry({.meet = meet, .athlete = athlete, .team = team, .mtEvent = event, .iR = QStringLiteral("E")});
    addEntry({.meet = meet, .athlete = athlete, .team = 0, .mtEvent = event});
    addEntry({.meet = other, .athlete = athlete, .team = team, .mtEvent = event});
    EXPECT_TRUE(AthleteLacksEntries(athlete));
    addEntry({.meet = meet, .athlete = athlete, .team = team, .mtEvent = addEntryEvent({.meet = meet, .mtEv = 2})});
    EXPECT_FALSE(AthleteLacksEntries(athlete));

    ResultRow leg;
    leg.meet = meet;
    leg.athlete = athlete;
    leg.iR = QStringLiteral("N");
    addResult(leg);
    EXPECT_TRUE(AthleteLacksResults(athlete)); // a relay leg is no individual result
    leg.iR = QStringLiteral("I");
    addResult(leg);
    EXPECT_FALSE(AthleteLacksResults(athlete));
}

// A keyed table stays on the row of the key asked for, and seeks it when elsewhere or on no row; a
// key that is not stored, and a table that is not open, find nothing.
TEST_F(ExportLookupsTest, AKeyIsFoundOnTheCurrentRowOrSought)
{
    addTeamAthleteMeet();
    const qint32 second = addAthlete(team, QStringLiteral("F"), QStringLiteral("Second"));
    const QString field = QStringLiteral("Athlete");
    db::Recordset closed;
    EXPECT_FALSE(OnKey(closed, field, athlete));
    OpenAthleteTables();
    for (const qint32 key : {athlete, athlete, second, 99999, athlete, 99999, 99999, second}) {
        SCOPED_TRACE(key);
        const bool stored = key != 99999;
        EXPECT_EQ(OnKey(gRsExpAthlete, field, key), stored);
        if (stored)
            EXPECT_EQ(gRsExpAthlete.Value(field).nzLong(), key);
    }
    // Before the first row, as a move back past it leaves the table.
    gRsExpAthlete.MoveFirst();
    gRsExpAthlete.MovePrevious();
    ASSERT_TRUE(gRsExpAthlete.Bof());
    EXPECT_TRUE(OnKey(gRsExpAthlete, field, second));
    gRsExpAthlete.Close();
    EXPECT_FALSE(OnKey(gRsExpAthlete, field, athlete));
    gRsExpAthInfo.Close();
}

TEST_F(ExportLookupsTest, GroupFilter)
{
    team = addTeam();
    const qint32 jv = addAthlete(team, QStringLiteral("M"), QStringLiteral("Jay"), QStringLiteral("JV"));
    const qint32 varsity = addAthlete(team, QStringLiteral("M"), QStringLiteral("Vee"), QStringLiteral("VA"));
    const qint32 none = addAthlete(team);
    exec(QStringLiteral("UPDATE ATHLETE SET [Group]=NULL WHERE Athlete=?"), {db::Variant(none)});
    OpenAthleteTables();
    for (const qint32 a : {jv, varsity, none})
        EXPECT_TRUE(MatchesGroupFilter({}, a));
    EXPECT_FALSE(MatchesGroupFilter({}, none + 100));
    const std::array<QString, 3> chosen{QStringLiteral("JV"), QString(), QString()};
    EXPECT_TRUE(MatchesGroupFilter(chosen, jv));
    EXPECT_FALSE(MatchesGroupFilter(chosen, varsity));
    EXPECT_TRUE(MatchesGroupFilter(chosen, none)); // no group never excludes
}

} // namespace
