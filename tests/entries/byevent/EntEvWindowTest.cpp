// Opening "Entry by Event" over a meet and the event list.
#include "EntEvFixture.h"

using namespace ks;
using ks::test::EntEvTest;
using ks::test::MtEventRow;

TEST_F(EntEvTest, OpensOverTheCurrentMeet)
{
    const qint32 meet = makeMeet();
    const qint32 team = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc Club"));
    addEntryEvent(meet, MtEventRow{});
    addAthlete(team, QStringLiteral("Doe"), QStringLiteral("Sam"));
    ASSERT_TRUE(open(meet));
    EXPECT_EQ(window->MeetID, meet);
    EXPECT_EQ(window->TDBGMtEvent->rowCount(), 1);
    EXPECT_EQ(window->TDBGAthlete->rowCount(), 1);
}
