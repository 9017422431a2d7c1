// The team browser: an empty list, the heading sorts, the letter bar, the current team following
// the row, the delete with everything that hangs on the team, and the merge by drag and drop.
#include "TeamsFixture.h"

#include "common/Drive.h"
#include "common/GridDrag.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "platform/ui/OpenForms.h"

#include <QAction>
#include <QDialog>
#include <QTest>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::clickHeading;
using ks::test::dragCell;
using ks::test::TeamsTest;

namespace {

using TeamBrowserTest = TeamsTest;

// Compared below with the whole message list, so a second message or a missing one fails as well.
const QString kNoTeams = QStringLiteral("No teams have been added yet.");

TEST_F(TeamBrowserTest, AnEmptyListRefusesEveryCommandButAddAndExitAndClearsTheFavouriteTeam)
{
    // GONE matches no row in the empty table, so opening the browser has to blank the global
    // instead of leaving a favourite that cannot be found.
    gFavTeam = QStringLiteral("GONE");
    frmTeam w;
    EXPECT_TRUE(gFavTeam.isEmpty());
    EXPECT_EQ(gTeamCount, 0);
    // 0 is Add, tried further down, and 5 is Exit, which would close the window in the middle of
    // the loop.
    for (int tool : {1, 2, 3, 4, 6}) {
        // Without the clear, messages() would still hold the refusal of the previous button and
        // the comparison with a single text would fail.
        host.clear();
        ok();
        choose(w, "SSCTool", tool);
        EXPECT_EQ(messages(), QStringList{kNoTeams}) << tool;
        EXPECT_TRUE(host.prompts(ui::PromptKind::Modal).isEmpty()) << tool;
    }
    host.clear();
    // The letter bar and the Delete key differ from the buttons here: on an empty list they do
    // nothing and show no message.
    click(w, "cmdLetter", 0);
    QTest::keyClick(&w, Qt::Key_Delete);
    EXPECT_TRUE(host.prompts().isEmpty());

    // Add opens team maintenance even so.
    bool added = false;
    // Queued before the button is pressed, because the dialog runs inside choose() and has to be
    // answered there. The flag is set from within, so it can be tested once choose() has returned.
    host.queueModal([&](QDialog& d) {
        added = d.objectName() == QStringLiteral("frmTeamMaint");
        d.reject();
    });
    choose(w, "SSCTool", 0);
    EXPECT_TRUE(added);
    // The refusal is a message and not a greyed control: Results and Print stay enabled even with
    // no team listed.
    EXPECT_TRUE(w.SSCTool[3]->isEnabled());
    EXPECT_TRUE(w.SSCTool[4]->isEnabled());
    EXPECT_TRUE(w.mnuResults->isEnabled());
    EXPECT_TRUE(w.mnuPrint->isEnabled());
}

TEST_F(TeamBrowserTest, ResultsOpenTheTeamResultsOfTheCurrentTeam)
{
    team(QStringLiteral("AA"), QStringLiteral("Alpha"));
    const qint32 b = team(QStringLiteral("BB"), QStringLiteral("Beta"));
    frmTeam w;
    // The list opens in code order, AA then BB, so row 1 is Beta. The key saved in b shows that
    // the results window took the team from the row.
    w.TDBGTeams->setRow(1);
    choose(w, "mnuResults");
    // value(0) yields a null pointer when no such window is open, so the assert below reports it
    // instead of the test reading past an empty list.
    QWidget* results = ui::OpenForms::instance().named(QStringLiteral("frmTeamResults")).value(0);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(gCurrentTeam, b);
    EXPECT_EQ(gCurrentMeet, 0);
    results->close();
}

TEST_F(TeamBrowserTest, HeadingsSortAndTheLetterBarFindsByCodeWhateverTheSort)
{
    // The keys, codes and states come in different orders, so a sort by the wrong one of these
    // fields shows. Name and city agree on CC, MM, AA; for those two it is the highlighted column
    // that tells them apart.
    const qint32 c = team(QStringLiteral("CC"), QStringLiteral("Alpha"));
    const qint32 a = team(QStringLiteral("AA"), QStringLiteral("Gamma"));
    const qint32 m = team(QStringLiteral("MM"), QStringLiteral("Beta"));
    exec(QStringLiteral("UPDATE TEAM SET TCity='Zeta', TState='AL' WHERE Team=?"), {a});
    exec(QStringLiteral("UPDATE TEAM SET TCity='Eta', TState='WY' WHERE Team=?"), {c});
    exec(QStringLiteral("UPDATE TEAM SET TCity='Iota', TState='NY' WHERE Team=?"), {m});
    // Written in lower case on purpose: the favourite has to match the code MM whatever its case,
    // which is row 2 of AA, CC, MM.
    gFavTeam = QStringLiteral("mm");
    frmTeam w;
    w.show(); // a heading can be dragged too: only a shown one tells a click from a drag
    EXPECT_EQ(listed(w), (QStringList{"AA", "CC", "MM"}));
    EXPECT_EQ(w.TDBGTeams->row(), 2); // the favourite team
    EXPECT_EQ(gCurrentTeam, m);
    EXPECT_EQ(gTeamCount, 3);
    EXPECT_EQ(w.highlightedColumn(), 0);

    // Name, city, state and code by column. Column 10 sorts AL, NY, WY and so lists AA, MM, CC;
    // going back to column 0 shows that the opening order can be restored.
    const struct {
        int col;
        QStringList order;
    } sorts[] = {{1, {"CC", "MM", "AA"}}, {9, {"CC", "MM", "AA"}}, {10, {"AA", "MM", "CC"}}, {0, {"AA", "CC", "MM"}}};
    for (const auto& s : sorts) {
        clickHeading(w, "TDBGTeams", s.col);
        EXPECT_EQ(listed(w), s.order) << s.col;
        EXPECT_EQ(w.highlightedColumn(), s.col);
    }
    // Only those four headings sort.
    clickHeading(w, "TDBGTeams", 1);
    // The click on column 3 follows one on column 1, so both the sort field and the highlight must
    // still be those of the name.
    clickHeading(w, "TDBGTeams", 3);
    EXPECT_EQ(w.sortField(), QStringLiteral("TName"));
    EXPECT_EQ(w.highlightedColumn(), 1);

    // By name CC, MM, AA: "B" finds the first code at or after B in that order, CC.
    click(w, "cmdLetter", 1);
    EXPECT_EQ(w.TDBGTeams->cellText(w.TDBGTeams->row(), 0), QStringLiteral("CC"));
    EXPECT_EQ(gCurrentTeam, c);
    // Still in name order: CC sorts before M and is passed over, and MM is the next row that
    // qualifies.
    click(w, "cmdLetter", 12); // M
    EXPECT_EQ(gCurrentTeam, m);
    click(w, "cmdLetter", 25); // Z: no code at or after it, nothing moves
    EXPECT_EQ(gCurrentTeam, m);
    EXPECT_TRUE(host.prompts().isEmpty());
}

TEST_F(TeamBrowserTest, DeleteNeedsTheAdministratorInSingleUserModeByButtonMenuAndKey)
{
    team(QStringLiteral("AA"));
    // The two spaces before "to" belong to the text the browser shows; the comparison is exact, so
    // they have to stay.
    const QString refusal = QStringLiteral("Must be Admin User in Single-User Mode  to Delete Teams.");
    // Level 1 is the administrator. The cases lack single-user mode, then the level, then both, so
    // neither condition can stand in for the other.
    const struct {
        bool single;
        int level;
    } cases[] = {{false, 1}, {true, 2}, {false, 2}};
    for (const auto& c : cases) {
        gSingleUser = c.single;
        gUserLevel = c.level;
        // A new browser for each case, built after the two globals are set, so the refusal is
        // tested whether they are read on opening or on the command.
        frmTeam w;
        for (int how = 0; how < 3; ++how) {
            host.clear();
            ok();
            if (how == 0)
                choose(w, "SSCTool", 2);
            else if (how == 1)
                choose(w, "mnuDelete");
            else
                QTest::keyClick(w.TDBGTeams->view(0), Qt::Key_Delete); // the grid has the focus
            EXPECT_EQ(messages(), QStringList{refusal}) << c.single << c.level << how;
        }
    }
    // Nine refusals, three cases by three ways of asking, and the team is still there.
    EXPECT_EQ(count(QStringLiteral("TEAM")), 1);
}

TEST_F(TeamBrowserTest, DeletingATeamRemovesItsAthletesAndEverythingTheyDidAnywhere)
{
    const qint32 gone = team(QStringLiteral("GON"), QStringLiteral("Gone Club"));
    const qint32 other = team(QStringLiteral("OTH"), QStringLiteral("Other Club"));
    const qint32 a = athleteOf(gone, QStringLiteral("Leaving"));
    const qint32 b = athleteOf(other, QStringLiteral("Staying"));
    detailsOf(a);
    detailsOf(b);
    const qint32 ownResult = resultOf(a, gone);
    // The athlete belongs to GON but this row carries OTH as its team. A delete that went by team
    // alone would leave it behind, so it has to go by athlete too.
    const qint32 guestResult = resultOf(a, other); // run for the other team once
    // A relay result keeps the relay's key in the athlete column and is marked R, so the helper
    // gets relayOf() where an athlete would stand.
    const qint32 relayResult = resultOf(relayOf(gone, a), gone, QStringLiteral("R"));
    const qint32 otherResult = resultOf(b, other);
    const qint32 otherRelay = resultOf(relayOf(other, a), other, QStringLiteral("R")); // a ran a leg for it
    // One split for each of the five results: three belong to rows that go, two to rows that stay.
    for (qint32 r : {ownResult, guestResult, relayResult, otherResult, otherRelay})
        splitOf(r);
    entryOf(a, gone);
    entryOf(a, other);
    entryOf(b, other);
    coachOf(gone, QStringLiteral("Boss"));
    coachOf(other, QStringLiteral("Chief"));

    frmTeam w;
    ASSERT_TRUE(pick(w, QStringLiteral("GON")));
    // No keeps everything, and the selection is cleared all the same.
    host.queueAnswer(ui::vbNo);
    choose(w, "SSCTool", 2);
    EXPECT_EQ(gCurrentTeam, 0);
    EXPECT_EQ(gCurrentAthlete, 0);
    EXPECT_EQ(count(QStringLiteral("ATHLETE")), 2);
    ASSERT_EQ(host.prompts().size(), 1);
    EXPECT_EQ(host.last().title, QStringLiteral("Remove Team"));
    EXPECT_EQ(host.last().text, QStringLiteral("Warning: This action will remove the selected Team, the Athletes on that "
                                               "team, and ALL of their results and splits.\r\n\r\nDo you still want to "
                                               "remove: GON Gone Club?"));

    host.clear();
    // Picked again because answering No has cleared the current team.
    ASSERT_TRUE(pick(w, QStringLiteral("GON")));
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 2);
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("OTH")});
    EXPECT_EQ(gCurrentTeam, 0);
    EXPECT_EQ(gCurrentAthlete, 0);
    EXPECT_EQ(count(QStringLiteral("TEAM"), QStringLiteral("Team=?"), {gone}), 0);
    // Whatever carries the deleted team's key, in the five tables that have a team column.
    for (const char* table : {"RESULT", "ENTRY", "RELAY", "COACHES", "ATHLETE"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("TEAM=?"), {gone}), 0) << table;
    // The athlete's own rows, his details and recruiting sheet among them; those two tables are
    // searched by athlete.
    for (const char* table : {"ATHLETE", "ATHINFO", "ATHRECR"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("Athlete=?"), {a}), 0) << table;
    EXPECT_EQ(count(QStringLiteral("RESULT"), QStringLiteral("ATHLETE=? AND I_R='I'"), {a}), 0);
    EXPECT_EQ(count(QStringLiteral("ENTRY"), QStringLiteral("ATHLETE=?"), {a}), 0);
    // Splits refer to a result by its key alone, so they are looked for by the keys noted before
    // the delete, when the results could still be found.
    EXPECT_EQ(count(QStringLiteral("SPLITS"), QStringLiteral("SplitID IN (?, ?, ?)"), {ownResult, guestResult, relayResult}), 0);
    // The other team keeps all of its own, its relay among them.
    EXPECT_EQ(count(QStringLiteral("RESULT"), QStringLiteral("TEAM=?"), {other}), 2);
    // The splits of the two results kept: the one of the athlete who stays, and the relay's,
    // although the deleted athlete ran in it.
    EXPECT_EQ(count(QStringLiteral("SPLITS")), 2);
    // Three entries were written. The one for GON goes with the team, the deleted athlete's entry
    // for OTH goes with him, and the other athlete's stays.
    EXPECT_EQ(count(QStringLiteral("ENTRY")), 1);
    EXPECT_EQ(count(QStringLiteral("ATHINFO")), 1);
    EXPECT_EQ(count(QStringLiteral("COACHES")), 1);

    // Deleting the only team left empties the list.
    host.clear();
    // No row is picked first and gCurrentTeam is 0 at this point, yet the command has to act on
    // the one team left in the list.
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 2);
    EXPECT_EQ(w.TDBGTeams->rowCount(), 0);
    EXPECT_EQ(count(QStringLiteral("ATHLETE")), 0);
    EXPECT_EQ(gCurrentTeam, 0);
}

TEST_F(TeamBrowserTest, DraggingATeamOntoAnotherMergesEverythingOfItIntoTheTarget)
{
    const qint32 from = team(QStringLiteral("AAA"), QStringLiteral("Old Name"));
    const qint32 into = team(QStringLiteral("BBB"), QStringLiteral("Kept Club"));
    const qint32 a = athleteOf(from, QStringLiteral("Mover"));
    resultOf(a, from);
    // This relay and the one made for the entry below are two separate rows, so RELAY has two rows
    // to hand over.
    resultOf(relayOf(from, a), from, QStringLiteral("R"));
    entryOf(a, from);
    entryOf(relayOf(from, a), from, QStringLiteral("R"));
    coachOf(from, QStringLiteral("Boss"));

    frmTeam w;
    w.resize(900, 400);
    w.show();
    ui::DataGrid* g = w.TDBGTeams;
    // Drags between cells of the name column. AAA is row 0 and BBB row 1, as the list is in code
    // order.
    auto dropOn = [&](int fromRow, int onRow) { dragCell(*g, fromRow, 1, *g, onRow, 1); };
    // Onto its own row: no question, no change.
    dropOn(0, 0);
    EXPECT_TRUE(host.prompts().isEmpty());

    // The answer has to be waiting before the drop, since the question comes up while the drag is
    // being carried out.
    host.queueAnswer(ui::vbYes);
    dropOn(0, 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Operation is not reversible!  Backup is recommended first.\r\rMerge all Team "
                                            "info, coaches, results and entries for : \rOld Name\rinto : \rKept Club?"));
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("BBB")});
    EXPECT_EQ(gCurrentTeam, into);
    EXPECT_EQ(w.CurrentTeamId(), into);
    for (const char* table : {"ATHLETE", "RESULT", "ENTRY", "RELAY", "COACHES"}) {
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("TEAM=?"), {from}), 0) << table;
        // BBB started with no rows in these tables, so whatever is found under its key now has
        // come over from AAA.
        EXPECT_GT(count(QString::fromLatin1(table), QStringLiteral("TEAM=?"), {into}), 0) << table;
    }
    // Relay rows are counted apart from individual ones: the loop above would be satisfied by the
    // athlete's own result and entry.
    EXPECT_EQ(count(QStringLiteral("RESULT"), QStringLiteral("TEAM=? AND I_R='R'"), {into}), 1);
    EXPECT_EQ(count(QStringLiteral("ENTRY"), QStringLiteral("TEAM=? AND I_R='R'"), {into}), 1);
    w.close();
}

TEST_F(TeamBrowserTest, ClosingReloadsTheTeamListsOfTheProgram)
{
    team(QStringLiteral("AA"));
    {
        frmTeam w;
        // Added behind the open browser, which read its list when there was one team. A count of 2
        // can come only from a reload on closing.
        team(QStringLiteral("BB"));
        // Emptied so that entries left from an earlier load cannot satisfy the checks.
        gTeams.clear();
        w.close();
    }
    EXPECT_EQ(gTeamCount, 2);
    // Asserted first because the next line reads index 1. AA comes before BB, so the second entry
    // is the team added late.
    ASSERT_GE(gTeams.size(), 2u);
    EXPECT_EQ(gTeams[1].TCode, QStringLiteral("BB"));
}

} // namespace
