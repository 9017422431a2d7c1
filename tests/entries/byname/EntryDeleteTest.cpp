// Deleting entries from the entries browser: an individual entry, a relay entry with its splits,
// runners and team row, and a failing step that leaves every row in place.
#include "EntriesFixture.h"

#include "common/Drive.h"

#include <QAction>
#include <QKeyEvent>

using namespace ks;
using ks::test::choose;
using ks::test::EntriesTest;
using ks::test::EntryEventRow;
using ks::test::EntryRow;

namespace {

// Drives the browser's delete command as a user would, then compares what the host was asked, what
// the tables hold and what the grid shows. SetUp stocks a meet with two teams, an individual and a
// relay event and three athletes. The tests add entries or relays, open the browser, pick a row
// and queue their answers before triggering the command, since the questions come up inside that
// call.
class EntryDeleteTest : public EntriesTest {
protected:
    // The base fixture comes up before any row is added, and the meet and teams come before the
    // events and athletes, which need their keys.
    void SetUp() override
    {
        EntriesTest::SetUp();
        meet = makeMeet();
        abc = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc Club"));
        xyz = addTeam(QStringLiteral("XYZ"), QStringLiteral("Xyz Club"));
        dash = addEntryEvent(meet, EntryEventRow{.mtEv = 1});
        relayEv = addEntryEvent(meet, EntryEventRow{.mtEv = 5, .event = 19, .distance = 400, .iR = "R", .runners = 4});
        doe = addAthlete(abc, QStringLiteral("Doe"), QStringLiteral("Sam"));
        ames = addAthlete(abc, QStringLiteral("Ames"), QStringLiteral("Ann"));
        zed = addAthlete(xyz, QStringLiteral("Zed"), QStringLiteral("Zoe"));
    }
    // The table name and condition are pasted into the SQL text; the values are bound to the
    // question marks in the order of p.
    qint64 rows(const char* table, const char* where, const db::Params& p)
    {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QString::fromLatin1(table), QString::fromLatin1(where)), p);
    }
    // sendEvent delivers on the spot and leaves the event with the caller, so a stack object will
    // do and the delete is over when this returns.
    void pressDelete()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(browser.data(), &press);
    }
    qint32 meet = 0, abc = 0, xyz = 0, dash = 0, relayEv = 0, doe = 0, ames = 0, zed = 0;
};

} // namespace

TEST_F(EntryDeleteTest, AnIndividualEntryGoesAfterYes)
{
    addEntry(meet, dash, ames, abc);
    const qint32 sam = addEntry(meet, dash, doe, abc);
    ASSERT_TRUE(openBrowser(meet));
    browser->TDBGEntry->setRow(1);
    // No must leave the row in place. The current row stays where it is, so the toolbar's Yes
    // further down deletes the same entry without a new setRow.
    host.queueAnswer(ui::vbNo);
    choose(*browser, "mnuDelete");
    EXPECT_EQ(rows("ENTRY", "ENTRY=?", {sam}), 1);
    const QStringList asked = messages();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), "Warning: This action will remove the selected Entry.\r\n\r\nEvent #: \t1\r\nEvent: \t100 1"
                             "\r\nAthlete: \tDoe, Sam \r\n\r\nDo you still want to remove this entry?");
    EXPECT_EQ(host.prompts(ui::PromptKind::Message).first().title, "Remove Entry");
    host.clear();
    host.queueAnswer(ui::vbYes);
    choose(*browser, "SSCTool", 2);
    EXPECT_EQ(rows("ENTRY", "ENTRY=?", {sam}), 0);
    EXPECT_EQ(lastNames(), QStringList{"Ames"});
    // The last row gone made the new last row current; the only row gone leaves an empty list.
    EXPECT_EQ(browser->TDBGEntry->row(), 0);
    host.clear();
    host.queueAnswer(ui::vbYes);
    pressDelete();
    EXPECT_EQ(browser->TDBGEntry->rowCount(), 0);
    // An empty list: the key, the menu row and the tool do nothing.
    host.clear();
    // No answer is queued for these three, as none of them may reach the question.
    pressDelete();
    choose(*browser, "mnuDelete");
    choose(*browser, "SSCTool", 2);
    EXPECT_TRUE(host.prompts(ui::PromptKind::Message).isEmpty());
}

TEST_F(EntryDeleteTest, ARelayEntryTakesItsSplitsRunnersAndTeamRow)
{
    const qint32 relayA = addRelay(meet, relayEv, abc, "A", {doe, ames});
    const qint32 otherA = addRelay(meet, relayEv, xyz, "A", {zed}); // another team's same letter
    const qint32 relayB = addRelay(meet, relayEv, abc, "B", {});
    // Ames runs on B too: he keeps an entry for that team.
    exec("UPDATE RELAY SET [ATH(1)]=? WHERE RELAY=?", {ames, relayB});
    // Each relay of letter A gets a split under its own key; the later counts, 0 for relayA and 1
    // for otherA, show that the delete goes by key and not by letter.
    exec("INSERT INTO ESPLITS (SplitID, SplitIndex, Split) VALUES (?, 1, 1234)", {relayA});
    exec("INSERT INTO ESPLITS (SplitID, SplitIndex, Split) VALUES (?, 1, 1300)", {otherA});
    ASSERT_TRUE(openBrowser(meet));
    choose(*browser, "mnuRelays");
    ASSERT_EQ(column(0), (QStringList{"ABC", "ABC", "XYZ"}));
    browser->TDBGEntry->setRow(0);
    host.queueAnswer(ui::vbYes);
    choose(*browser, "mnuDelete");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains("Event: \t400 19 Relay\r\n\r\nDo you still")) << messages().first().toStdString();
    EXPECT_FALSE(messages().first().contains("Athlete:"));
    EXPECT_EQ(rows("ESPLITS", "SPLITID=?", {relayA}), 0);
    EXPECT_EQ(rows("RELAY", "RELAY=?", {relayA}), 0);
    // ENTRY keeps relay keys and athlete keys in one column, ATHLETE, told apart by I_R: R for the
    // team row, E for a runner. Without I_R in the condition, an equal number of the other kind
    // could be counted.
    EXPECT_EQ(rows("ENTRY", "I_R='R' AND ATHLETE=?", {relayA}), 0);
    EXPECT_EQ(rows("ENTRY", "I_R='E' AND ATHLETE=?", {doe}), 0);
    EXPECT_EQ(rows("ENTRY", "I_R='E' AND ATHLETE=? AND MISC='B'", {ames}), 1);
    EXPECT_EQ(rows("ENTRY", "I_R='E' AND ATHLETE=? AND MISC='A'", {zed}), 1);
    EXPECT_EQ(rows("ESPLITS", "SPLITID=?", {otherA}), 1);
    EXPECT_EQ(rows("RELAY", "RELAY=?", {otherA}), 1);
    EXPECT_EQ(column(0), (QStringList{"ABC", "XYZ"}));
}

TEST_F(EntryDeleteTest, AFailingStepLeavesEveryRow)
{
    const qint32 relayA = addRelay(meet, relayEv, abc, "A", {doe});
    ASSERT_TRUE(openBrowser(meet));
    choose(*browser, "mnuRelays");
    ASSERT_EQ(browser->TDBGEntry->rowCount(), 1);
    // The splits table gone: the last step of the delete fails.
    exec("DROP TABLE ESPLITS");
    // Answers are used in the order queued: Yes for the question, then Abort for the error box,
    // hence the two messages expected.
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbAbort); // the error handler's box: leave
    choose(*browser, "mnuDelete");
    ASSERT_EQ(messages().size(), 2);
    // Relay, team row and runner must still count 1, so no delete made ahead of the failing step
    // may outlive it.
    EXPECT_EQ(rows("RELAY", "RELAY=?", {relayA}), 1);
    EXPECT_EQ(rows("ENTRY", "I_R='R' AND ATHLETE=?", {relayA}), 1);
    EXPECT_EQ(rows("ENTRY", "I_R='E' AND ATHLETE=?", {doe}), 1);
    EXPECT_EQ(browser->TDBGEntry->rowCount(), 1);
}
