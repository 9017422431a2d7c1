// The relay top marks of every team: the program asks whether only each team's fastest relay is
// listed, and keeps all of them or the fastest as answered; with one team chosen, with one team
// in the database, or in a Record Match, it asks nothing.
#include "TopMarksRecordsFixture.h"

#include "platform/ui/Host.h"

#include <gtest/gtest.h>

namespace ks::test {

class TopMarksFastestRelayTest : public TopMarksRecordsTest {
protected:
    void SetUp() override
    {
        TopMarksRecordsTest::SetUp();
        hawks = addTeam("HAW");
        team = hawks;
        const qint32 hawk = addRunner(QStringLiteral("Hawk"), QDate(2008, 3, 1));
        relayMark({hawk}, {.score = 4500, .rank = 1, .trank = 1});
        eagles = addTeam("EAG");
        team = eagles;
        const qint32 eagle = addRunner(QStringLiteral("Eagle"), QDate(2008, 3, 1));
        relayMark({eagle}, {.score = 4300, .rank = 1, .trank = 1}, {.event = 19, .distance = 400, .iR = "R"}, QDate(2024, 5, 4));
        relayMark({eagle}, {.score = 4400, .rank = 2, .trank = 2}, {.event = 19, .distance = 400, .iR = "R"}, QDate(2024, 5, 11));
        gTeamCount = GetTeamArray();
    }
    // The relays' marks listed after answering ANSWER, best first.
    QStringList listed(int answer)
    {
        TopMarksOptions o;
        o.relay = true;
        o.topN = 0;
        TopMarksRun run;
        host.clear();
        host.queueAnswer(answer);
        PrintTTReport(o, run, {});
        return column("SELECT * FROM RMEETR ORDER BY CONVT", "SCORE");
    }
    qint32 hawks = 0, eagles = 0;
};

TEST_F(TopMarksFastestRelayTest, EveryTeamAsksForTheFastestRelayOfEach)
{
    EXPECT_EQ(listed(ui::vbYes), (QStringList{"43.00", "45.00"}));
    EXPECT_EQ(messages().join(" | ").toStdString(), "Show only Fastest Relay for Each Team?");
    EXPECT_EQ(listed(ui::vbNo), (QStringList{"43.00", "44.00", "45.00"}));
    EXPECT_EQ(messages().join(" | ").toStdString(), "Show only Fastest Relay for Each Team?");
}

// Record Match compares every relay with the records: it asks nothing and keeps each team's.
TEST_F(TopMarksFastestRelayTest, RecordMatchOfEveryTeamAsksNothing)
{
    addRecordFile(1, "School", "S");
    gCurrentRecordFile = 1;
    addRecord({.event = 19, .distance = 400, .iR = "R", .score = 4600, .holder = "Old Relay"});
    TopMarksOptions o;
    o.relay = true;
    o.topN = 0;
    o.forRecords = true;
    TopMarksRun run;
    PrintTTReport(o, run, {});
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(column("SELECT * FROM RMEETR ORDER BY CONVT", "SCORE"), (QStringList{"43.00", "44.00", "45.00"}));
}

TEST_F(TopMarksFastestRelayTest, OneTeamAsksNothing)
{
    gCurrentTeam = eagles;
    TopMarksOptions o;
    o.relay = true;
    o.topN = 0;
    TopMarksRun run;
    PrintTTReport(o, run, {});
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(column("SELECT * FROM RMEETR ORDER BY CONVT", "SCORE"), (QStringList{"43.00", "44.00"}));
}

} // namespace ks::test
