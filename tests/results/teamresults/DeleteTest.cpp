// Deleting a listed result: the question, No, Yes with the athlete's ranks put right, the last
// row, and a relay's group ranked again.
#include "TeamResultsFixture.h"

#include "common/Drive.h"
#include "platform/ui/RecordsetModel.h"

#include <gtest/gtest.h>

namespace ks::test {

class TeamResultsDeleteTest : public TeamResultsTest {
protected:
    // Makes the row of a result current, because the delete works on the grid's current row. A
    // failed assertion leaves only this helper, not the calling test, which would then go on with
    // whichever row was current.
    void pick(frmTeamResults* w, qint32 resultKey)
    {
        const int row = rowOf(w, resultKey);
        ASSERT_GE(row, 0);
        w->TDBGResults->setRow(row);
    }
};

TEST_F(TeamResultsDeleteTest, NoLeavesTheResultAndItsSplits)
{
    const Scenario s = makeScenario();
    // SplitID holds the key of the result, which is how the later counts find the splits belonging
    // to it.
    exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, 1, 500)"), {s.bobAuto});
    frmTeamResults* w = openForTeam(s.teamA);
    pick(w, s.bobAuto);
    // The answer has to be queued before the command, since the question is asked and answered
    // inside that call.
    host.queueAnswer(ui::vbNo);
    // This test goes through the window's tool menu; the other tests call DeleteOneResult
    // directly.
    choose(*w, "SSCTool", 2);
    ASSERT_EQ(host.prompts(ui::PromptKind::Message).size(), 1);
    const ui::Prompt p = host.prompts(ui::PromptKind::Message).first();
    EXPECT_EQ(p.title, QStringLiteral("Remove Result"));
    EXPECT_EQ(p.buttons, ui::Buttons::YesNo);
    // The date is read from the grid cell, so the test requires the message and the list to show
    // the same text without fixing a date format. The blank after the athlete's name is part of
    // the message.
    EXPECT_EQ(p.text, QStringLiteral("Warning: This action will remove the selected result and any splits associated "
                                     "with it.\r\n\r\nEvent: \t100m Dash\r\nScore: \t11.46\r\nDate: \t")
                          + cellOf(w, s.bobAuto, colStart)
                          + QStringLiteral("\r\nMeet: \tSpring Open\r\n\r\nAthlete: \tBrown, Bob \r\n\r\n"
                                           "Do you still want to remove this result?\r\n"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {s.bobAuto}), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM SPLITS WHERE SplitID=?"), {s.bobAuto}), 1);
}

TEST_F(TeamResultsDeleteTest, YesDeletesTheResultItsSplitsAndRanksTheRestAgain)
{
    const Scenario s = makeScenario();
    exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, 1, 500)"), {s.bobAuto});
    frmTeamResults* w = openForTeam(s.teamA);
    // The track list holds the athlete's dashes in order, with bobV directly below bobAuto. The
    // check of the current row further down relies on that.
    w->optTF->select(tfTrack);
    pick(w, s.bobAuto);
    host.queueAnswer(ui::vbYes);
    w->DeleteOneResult();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {s.bobAuto}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM SPLITS WHERE SplitID=?"), {s.bobAuto}), 0);
    // The deleted result stood between bobHand and bobV, so the ranks of the athlete's remaining
    // three must close up to 1, 2, 3 with no gap.
    EXPECT_EQ(ranks({s.bobHand, s.bobV, s.indoorDash}), (QList<qint32>{1, 2, 3}));
    EXPECT_FALSE(listed(w).contains(s.bobAuto));
    // The next row is current.
    EXPECT_EQ(w->TDBGResults->row(), rowOf(w, s.bobV));

    // The last row: the new last row becomes current.
    const QList<qint32> keys = listed(w);
    // There is no next row to move to here, so the current row has to step back to stay inside the
    // shortened list.
    pick(w, keys.last());
    host.queueAnswer(ui::vbYes);
    w->DeleteOneResult();
    EXPECT_EQ(listed(w), keys.mid(0, keys.size() - 1));
    EXPECT_EQ(w->TDBGResults->row(), w->TDBGResults->rowCount() - 1);
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsDeleteTest, ARelayResultRanksItsTeamsRelaysAgain)
{
    const Scenario s = makeScenario();
    // A second, slower relay result of the same kind at the indoor meet.
    exec(QStringLiteral(
             "INSERT INTO RELAY (MEET, TEAM, LETTER, SEX, LO_HI, DISTANCE, EVENT) VALUES (?, ?, 'A', 'M', 1518, 400, 19)"),
         {s.indoor, s.teamA});
    // Reads back the key of the relay just inserted as the highest one in the table, so it must
    // come before any further insert into RELAY.
    const qint32 relay2 = maxKey("RELAY", "RELAY");
    EventRow relayM = ev(19, 400, "M");
    relayM.iR = QStringLiteral("R");
    relayM.loHi = 1518;
    ResultRow r;
    r.iR = QStringLiteral("R");
    r.score = 4700;
    // The rank is stored as 2 by hand, behind the scenario's own relay result. Without that, the
    // later check for rank 1 could not show that the group was ranked again.
    r.rank = 2;
    const qint32 second = result(s.indoor, relay2, s.teamA, relayM, r);
    frmTeamResults* w = openForTeam(s.teamA);
    // The window must list relays before the pick, because rowOf searches the rows on display.
    choose(*w, "mnuRelays");
    pick(w, s.relayResult);
    host.queueAnswer(ui::vbYes);
    w->DeleteOneResult();
    const ui::Prompt p = host.prompts(ui::PromptKind::Message).last();
    EXPECT_TRUE(p.text.contains(QStringLiteral("Athlete: \tAAA A Relay Finals\r\n"))) << p.text.toStdString();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE RESULT=?"), {s.relayResult}), 0);
    // Only the result goes; the RELAY row it pointed to stays.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RELAY WHERE RELAY=?"), {s.relay}), 1);
    EXPECT_EQ(rankOf(second), 1);
    EXPECT_EQ(listed(w), QList<qint32>{second});
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(TeamResultsDeleteTest, AnEmptyListAsksNothing)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamB);
    // An empty list has no current result, so the delete must return before it asks. No answer is
    // queued for that reason.
    w->optSex->select(1); // team B has no women
    ASSERT_TRUE(listed(w).isEmpty());
    w->DeleteOneResult();
    EXPECT_TRUE(host.prompts(ui::PromptKind::Message).isEmpty());
}

} // namespace ks::test
