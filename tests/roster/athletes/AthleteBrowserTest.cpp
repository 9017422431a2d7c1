// The athlete browser: its filters, sorting, searches, computed cells and grid commands.
#include "AthletesFixture.h"

#include "common/Drive.h"
#include "common/ExportFileDialog.h"
#include "common/GridDrag.h"
#include "results/frmAthleteResults.h"
#include "reports/frmRptAthletes.h"
#include "results/frmGoals.h"

#include "core/FormHelpers.h"
#include "platform/ui/IndexTabs.h"
#include "platform/ui/MultiColumnCombo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <utility>
#include <vector>

using namespace ks;
using ks::test::AthletesTest;
using ks::test::choose;
using ks::test::click;
using ks::test::clickHeading;
using ks::test::doubleClickCell;
using ks::test::dragCell;
using ks::test::ExportFileSeen;
using ks::test::queueExportFile;
using ks::test::typeInto;

namespace {

using AthleteBrowserTest = AthletesTest;

// The athletes are added out of name order, so the order seen comes from the list. Orphan has a
// team key without a team and stays out with the inactive box cleared or ticked, whereas Gone
// returns when it is ticked.
TEST_F(AthleteBrowserTest, ListsActiveAthletesOfKnownTeamsByLastName)
{
    add({.last = QStringLiteral("Zulu")});
    add({.last = QStringLiteral("Alpha"), .team = blue});
    add({.last = QStringLiteral("Gone"), .inactive = true});
    add({.last = QStringLiteral("Orphan"), .team = 9999});
    open();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zulu")}));
    // Column 10 holds the inactive check. It is shown only while inactive athletes are listed.
    EXPECT_FALSE(browser->TDBGAthlete->columnVisible(10, 1));
    click(*browser, "chkInactive");
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Gone"), QStringLiteral("Zulu")}));
    EXPECT_TRUE(browser->TDBGAthlete->columnVisible(10, 1));
}

TEST_F(AthleteBrowserTest, TeamGroupAndSexFiltersNarrowTheList)
{
    // The apostrophe in the group code is deliberate: put raw into an SQL text it would end the
    // literal early, so the group filter must pass it as a value or escape it.
    addCode(0, QStringLiteral("D'X"), QStringLiteral("Distance"));
    addCode(0, QStringLiteral("SPR"), QStringLiteral("Sprints"));
    // The group codes are reloaded before the window opens, so that its group combo can offer the
    // two just added.
    GetGroups();
    add({.last = QStringLiteral("Red1"), .sex = QStringLiteral("M"), .group = QStringLiteral("D'X")});
    add({.last = QStringLiteral("Red2"), .group = QStringLiteral("SPR")});
    add({.last = QStringLiteral("Blue1"), .sex = QStringLiteral("X"), .team = blue, .group = QStringLiteral("D'X")});
    frmAthlete& w = open();
    w.CSCboTeam->setListIndex(2); // RED: the teams stand in code order
    EXPECT_EQ(gCurrentTeam, red);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Red1"), QStringLiteral("Red2")}));
    // The filters add up. RED alone gives Red1 and Red2, and the group D'X then leaves Red1,
    // because Red2 is in SPR.
    w.CSCboGroup[0]->setListIndex(w.CSCboGroup[0]->findValue(QStringLiteral("D'X")));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Red1")});
    // Row 0 lifts the team filter but not the group filter, so Blue1 joins Red1 and Red2 stays
    // out.
    w.CSCboTeam->setListIndex(0);
    EXPECT_EQ(gCurrentTeam, 0);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Blue1"), QStringLiteral("Red1")}));
    w.optSex->select(0);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Red1")});
    // Within D'X there is one M and one X, so this choice matches nobody. An emptied list must
    // also clear the current athlete, or later commands would act on a row that is not shown.
    w.optSex->select(1);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(gCurrentAthlete, 0);
    w.optSex->select(2); // Both also lists other sexes
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Blue1"), QStringLiteral("Red1")}));
}

TEST_F(AthleteBrowserTest, AgeFilterTakesAgesOnTheAgeUpDateAcross29February)
{
    // Ages are taken on the date in gOptSysAgeUp instead of today, so the expected names hold on
    // whatever day the test runs.
    gOptAgeupToCurrent = false;
    gOptSysAgeUp = QDate(2023, 2, 28);
    add({.last = QStringLiteral("Leap"), .birth = QDate(2012, 2, 29)});   // 10 on 28 Feb 2023: the birthday is 1 March
    add({.last = QStringLiteral("Twelve"), .birth = QDate(2011, 2, 28)}); // 12 on its birthday
    add({.last = QStringLiteral("Ten"), .birth = QDate(2012, 6, 1)});     // 10
    add({.last = QStringLiteral("Baby"), .birth = QDate(2023, 2, 28)});   // 1 on 29 Feb 2024
    add({.last = QStringLiteral("Nobirth")});
    frmAthlete& w = open();
    // The limits are typed texts, and both ends are inclusive. On 28 February 2023 a low of 12
    // takes births up to 28 February 2011, so Twelve just gets in. A high of 10 takes births after
    // 28 February 2012, so Leap, born a day later, is still 10. With a limit in force Nobirth
    // drops out. An unreadable low and a high of 0 count as no limit, which lists everyone.
    const struct {
        QDate on;
        const char* low;
        const char* high;
        QStringList names;
    } cases[] = {
        {QDate(2023, 2, 28), "12", "", {QStringLiteral("Twelve")}},
        {QDate(2023, 2, 28), "", "10", {QStringLiteral("Baby"), QStringLiteral("Leap"), QStringLiteral("Ten")}},
        {QDate(2023, 2, 28), "11", "11", {}},
        {QDate(2024, 2, 29), "1", "1", {QStringLiteral("Baby")}}, // 29 February back a year is 28 February
        {QDate(2024, 2, 29), "12", "12", {QStringLiteral("Leap")}},
        // clang-format off
        {QDate(2023, 2, 28), "x", "0",
         {QStringLiteral("Baby"), QStringLiteral("Leap"), QStringLiteral("Nobirth"), QStringLiteral("Ten"), QStringLiteral("Twelve")}},
        // clang-format on
    };
    for (const auto& c : cases) {
        // The date is set before the typing because a change in the age boxes is what refreshes
        // the list. Set afterwards, it would leave the list reckoned on the previous case's date.
        gOptSysAgeUp = c.on;
        typeInto(w, "txtAge", 0, QString::fromLatin1(c.low));
        typeInto(w, "txtAge", 1, QString::fromLatin1(c.high));
        EXPECT_EQ(listed(), c.names) << c.low << "-" << c.high;
    }
    // The age column counts the same way; no birth date leaves it empty.
    ASSERT_TRUE(pick(QStringLiteral("Leap")));
    // The last case left the date at 28 February 2023 and no limit in force, so all the athletes
    // can be picked and Leap counts as 10, not 11.
    EXPECT_EQ(w.TDBGAthlete->cellValue(w.TDBGAthlete->row(), 5).toInt(), 10);
    ASSERT_TRUE(pick(QStringLiteral("Twelve")));
    EXPECT_EQ(w.TDBGAthlete->cellValue(w.TDBGAthlete->row(), 5).toInt(), 12);
    ASSERT_TRUE(pick(QStringLiteral("Nobirth")));
    // An invalid value is expected, not 0, because 0 is a real age: Baby has it on this date.
    EXPECT_FALSE(w.TDBGAthlete->cellValue(w.TDBGAthlete->row(), 5).isValid());
}

TEST_F(AthleteBrowserTest, TeamCellShowsTheCodeAndNamesShowInProperCase)
{
    add({.last = QStringLiteral("MCDONALD"), .team = blue});
    frmAthlete& w = open();
    // The athlete row holds the team's key. The cell turns it into the code.
    EXPECT_EQ(w.TDBGAthlete->cellText(0, 12), QStringLiteral("BLU"));
    EXPECT_EQ(w.TDBGAthlete->cellText(0, 0), QStringLiteral("McDonald"));
    // The proper case is for display only. The stored name must keep its capitals, so the table is
    // read directly.
    EXPECT_EQ(text(QStringLiteral("SELECT Last FROM ATHLETE")), QStringLiteral("MCDONALD"));
}

TEST_F(AthleteBrowserTest, HeadingsSortAndFlipTheirDirection)
{
    add({.last = QStringLiteral("Old"), .sex = QStringLiteral("M"), .birth = QDate(1990, 1, 1)});
    add({.last = QStringLiteral("Young"), .birth = QDate(2010, 1, 1)});
    add({.last = QStringLiteral("Mid"), .sex = QStringLiteral("M"), .birth = QDate(2000, 1, 1)});
    frmAthlete& w = open();
    w.show(); // a heading can be dragged too: only a shown one tells a click from a drag
    EXPECT_EQ(w.headerColumn(), 0);
    // The first click on the sex column sorts it ascending, which puts Young ahead of the two M
    // rows. Those two tie and fall back on the last name, Mid before Old.
    clickHeading(w, "TDBGAthlete", 3);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Young"), QStringLiteral("Mid"), QStringLiteral("Old")}));
    clickHeading(w, "TDBGAthlete", 3);
    // Only the sex changes direction. The last name stays ascending within a tie, so Mid still
    // comes before Old.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Mid"), QStringLiteral("Old"), QStringLiteral("Young")}));
    clickHeading(w, "TDBGAthlete", 4);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Old"), QStringLiteral("Mid"), QStringLiteral("Young")}));
    EXPECT_EQ(w.headerColumn(), 4);
    // Letter search in birth order: the first row whose last name sorts at or after the letter.
    click(w, "cmdLetter", 'N' - 'A');
    // In birth order the rows are Old, Mid, Young. Old and Young both sort after N, and Old is met
    // first. The current athlete must move along with the row.
    EXPECT_EQ(w.DataAthlete().Value(QStringLiteral("Last")).nzString(), QStringLiteral("Old"));
    EXPECT_EQ(gCurrentAthlete, w.DataAthlete().Value(QStringLiteral("Athlete")).nzLong());
    clickHeading(w, "TDBGAthlete", 5); // the age column does not sort
    // Besides leaving the order alone, the ignored click must not disturb the remembered
    // direction: the next click on column 4 still counts as the second one there and turns it to
    // descending.
    EXPECT_EQ(w.athleteOrder(), QStringLiteral("Birth,Last,First"));
    clickHeading(w, "TDBGAthlete", 4);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Young"), QStringLiteral("Mid"), QStringLiteral("Old")}));
    choose(w, "mnuLastEntered");
    // The newest entry comes first, so the rows stand in the reverse of the order in which they
    // were added: Mid, Young, Old.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Mid"), QStringLiteral("Young"), QStringLiteral("Old")}));
    EXPECT_EQ(w.TDBGAthlete->row(), 0);
}

TEST_F(AthleteBrowserTest, FindTakesTheTypedNameAsAValue)
{
    add({.last = QStringLiteral("Adams")});
    add({.last = QStringLiteral("O'Neil")});
    add({.last = QStringLiteral("Young")});
    frmAthlete& w = open();
    // The start of a name is enough to find it, and the apostrophe must reach the search as part
    // of the value.
    host.queueInput(QStringLiteral("O'N"));
    choose(w, "SSCTool", 4);
    EXPECT_EQ(w.DataAthlete().Value(QStringLiteral("Last")).nzString(), QStringLiteral("O'Neil"));
    // An empty optional is a cancelled input box. It does not keep the row: the browser goes from
    // O'Neil to the first athlete, Adams.
    host.queueInput(std::nullopt);
    choose(w, "SSCTool", 4);
    EXPECT_EQ(w.DataAthlete().Value(QStringLiteral("Last")).nzString(), QStringLiteral("Adams"));
    // Both queued inputs must have been used, which shows that each Find really asked for a name.
    EXPECT_TRUE(host.drained());
}

TEST_F(AthleteBrowserTest, TheInactiveCheckIsWrittenThroughTheJoinedList)
{
    const qint32 a = add({.last = QStringLiteral("Keep")});
    add({.last = QStringLiteral("Other")});
    frmAthlete& w = open();
    click(w, "chkInactive");
    ASSERT_TRUE(pick(QStringLiteral("Keep")));
    // The toggle changes the cell in the grid. The table is checked only after the next click,
    // which refreshes the list and would lose the change if it were not stored first.
    ASSERT_TRUE(w.TDBGAthlete->toggleCell(w.TDBGAthlete->row(), 10));
    click(w, "chkInactive"); // clearing the box stores the change first
    // The list joins athletes with teams, so reading ATHLETE directly shows that the edit reached
    // the right table.
    EXPECT_TRUE(value(QStringLiteral("SELECT Inactive FROM ATHLETE WHERE Athlete=?"), {a}).nzBool());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Other")});
    // A double click on the check column (shown while the box is ticked) only ticks; elsewhere it
    // opens the editor.
    click(w, "chkInactive");
    // An editor opening here would leave a prompt on record, so an empty prompt list shows that
    // the double click went no further than the check.
    doubleClickCell(w, "TDBGAthlete", w.TDBGAthlete->row(), 10);
    EXPECT_TRUE(host.prompts().isEmpty());
    QString opened;
    // The handler notes which dialog opened and then closes it, so that the double click can
    // return.
    host.queueModal([&opened](QDialog& d) {
        opened = d.objectName();
        d.reject();
    });
    doubleClickCell(w, "TDBGAthlete", w.TDBGAthlete->row(), 0);
    EXPECT_EQ(opened, QStringLiteral("frmAthMt"));
}

TEST_F(AthleteBrowserTest, AnEmptyListRefusesEveryToolButAddAndExit)
{
    frmAthlete& w = open();
    // Each tool shows one message, so each round queues one answer. Tool 5, the print button, is
    // not in the list because it stays enabled on an empty roster, as the HTML export does.
    for (int tool : {1, 2, 3, 4, 10, 11}) {
        host.queueAnswer(ui::vbOK);
        choose(w, "SSCTool", tool);
    }
    // Six copies of the text, one for each tool tried. A tool that stayed silent or spoke twice
    // would change the length.
    EXPECT_EQ(messages(), QStringList(6, QStringLiteral("No Athletes have been added yet.")));
    EXPECT_FALSE(AthleteResultsOpen());
    EXPECT_TRUE(w.SSCTool[5]->isEnabled());
    EXPECT_TRUE(w.mnuHTMLExport->isEnabled());
}

TEST_F(AthleteBrowserTest, PrintShowsTheAthleteReportsOnTheRosterTab)
{
    add({.last = QStringLiteral("Reed")});
    frmAthlete& w = open();
    ASSERT_TRUE(w.mnuAthleteReports->isEnabled());
    bool shown = false;
    // The handler is queued for this form name. The cast to a reference throws if another kind of
    // dialog comes, instead of handing on a null pointer.
    host.queueModal(QStringLiteral("frmRptAthletes"), [&](QDialog& d) {
        auto& reports = dynamic_cast<frmRptAthletes&>(d);
        EXPECT_EQ(reports.vsTab->currentIndex(), int(frmRptAthletes::RostersTab));
        EXPECT_FALSE(reports.forLabels);
        shown = true;
        // The click has to end the dialog from inside the handler, or choose() would not return
        // and the flag could not be checked.
        click(reports, "SSCPrint", 1);
    });
    choose(w, "SSCTool", 5);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(host.drained());
}

TEST_F(AthleteBrowserTest, DeletingNeedsTheAdministratorAloneOnTheDatabase)
{
    add({.last = QStringLiteral("Stay")});
    const QString refusal = QStringLiteral("Must be Admin User in Single-User Mode  to Delete Athletes.");
    // Each pair fails just one of the two conditions: first level 1 without single-user mode, then
    // single-user mode with level 2. Deleting must be refused in both, so neither condition is
    // enough alone.
    for (const auto& [single, level] : {std::pair{false, 1}, std::pair{true, 2}}) {
        gSingleUser = single;
        gUserLevel = level;
        frmAthlete& w = open();
        // The record is cleared in each round, so that messages() holds only the refusal of this
        // round.
        host.clear();
        host.queueAnswer(ui::vbOK);
        // The key goes to the age box and not to the grid, so the window itself has to catch it.
        QTest::keyClick(w.txtAge[0], Qt::Key_Delete); // the Delete key anywhere in the window
        EXPECT_EQ(messages(), QStringList{refusal});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE")), 1);
    }
}

TEST_F(AthleteBrowserTest, DeletingRemovesTheAthletesRowsButKeepsRelayRowsOfTheSameKey)
{
    const qint32 a = add({.last = QStringLiteral("Gone"), .initial = QStringLiteral("Q")});
    const qint32 b = add({.last = QStringLiteral("Next")});
    meet = addMeet(QDate(2024, 5, 1));
    const qint32 own = resultOf(a);
    resultOf(b);
    // This relay row carries the same number in its athlete field as Gone does. Deleting by that
    // number alone would take it too, so the delete must also look at the individual or relay
    // mark.
    const qint32 relay = resultOf(a, QStringLiteral("R"));
    // The split is tied to the result's key, not to the athlete's, so it can only be found by way
    // of the athlete's results.
    exec(QStringLiteral("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, 1, 600)"), {own});
    // The two entries differ only in their mark, R or I. One of them must survive the delete.
    exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, TEAM, MTEVENT, I_R) VALUES (?, ?, ?, 1, 'R')"), {meet, a, red});
    exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, TEAM, MTEVENT, I_R) VALUES (?, ?, ?, 1, 'I')"), {meet, a, red});
    exec(QStringLiteral("INSERT INTO ATHINFO (Athlete) VALUES (?)"), {a});
    exec(QStringLiteral("INSERT INTO ATHRECR (Athlete) VALUES (?)"), {a});
    frmAthlete& w = open();
    ASSERT_TRUE(pick(QStringLiteral("Gone")));
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 2);
    ASSERT_EQ(messages().size(), 1);
    // The name in the question is built from last name, first name and initial. Ann is the first
    // name the fixture gives when a test sets none.
    EXPECT_EQ(messages()[0], QStringLiteral("Warning: This action will remove the selected athlete and ALL of their results and "
                                            "splits.\r\n\r\nDo you still want to remove: Gone, Ann Q?"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Athlete=?"), {a}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SPLITS")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHINFO")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHRECR")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE Result=?"), {relay}), 1);
    // Three results were made. Gone's own one goes, while Next's result and the relay row stay,
    // which leaves 2.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ENTRY")), 1);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Next")});
    // After a delete the browser must settle on a remaining row and make that athlete the current
    // one.
    EXPECT_EQ(gCurrentAthlete, b);
    // The last one: the list is empty and there is no current athlete.
    host.queueAnswer(ui::vbYes);
    // The menu command takes the same path as tool 2, with the same question to answer.
    choose(w, "mnuDelete");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(gCurrentAthlete, 0);
}

TEST_F(AthleteBrowserTest, DraggingOneAthleteOntoAnotherMergesThemAfterTheWarning)
{
    const qint32 dup = add({.last = QStringLiteral("Dupe"), .first = QStringLiteral("Jo")});
    const qint32 target = add({.last = QStringLiteral("Target"), .first = QStringLiteral("Jo")});
    const qint32 man = add({.last = QStringLiteral("Male"), .sex = QStringLiteral("M")});
    meet = addMeet(QDate(2024, 5, 1));
    resultOf(dup);
    // Sorted by last name, Dupe is row 0, Male row 1 and Target row 2. The row numbers in the
    // drops below rest on this order.
    frmAthlete& w = open(); // Dupe, Male, Target
    // A drag works on cell positions, so the window gets a real size and is shown before the first
    // drop.
    w.resize(900, 500);
    w.show();
    auto dropOn = [&](int from, int on) { dragCell(*w.TDBGAthlete, from, 0, *w.TDBGAthlete, on, 0); };
    host.queueAnswer(ui::vbOK);
    dropOn(0, 1); // onto the other sex
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Can't merge with Athlete of a different sex.")});
    // No answer is queued for this drop, and the message count must stay at 1.
    dropOn(0, 0); // onto itself: nothing
    EXPECT_EQ(messages().size(), 1);
    // Clearing drops the refusal above, so that messages()[0] below is the merge question.
    host.clear();
    host.queueAnswer(ui::vbNo);
    dropOn(0, 2);
    // After No, all three athletes must still be there, because a merge cannot be undone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE")), 3);
    // The text breaks its lines with a lone carriage return, not with a CR and LF pair, and puts
    // two spaces after each part of a name. The comparison is exact, so both matter.
    const QString cr(QChar(13));
    EXPECT_EQ(messages()[0], QStringLiteral("Operation is not reversible!  Backup is recommended first.") + cr + cr
                                 + QStringLiteral("Merge all Athlete info, results and entries for : ") + cr
                                 + QStringLiteral("Jo  Dupe  ") + cr + QStringLiteral("into : ") + cr
                                 + QStringLiteral("Jo  Target  ?"));
    host.queueAnswer(ui::vbYes);
    dropOn(0, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Athlete=?"), {dup}), 0);
    // Target had no result of its own, so the one counted here is Dupe's, moved over to the key
    // that remains.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE ATHLETE=?"), {target}), 1);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Male"), QStringLiteral("Target")}));
    EXPECT_EQ(gCurrentAthlete, target);
    EXPECT_EQ(w.DataAthlete().Value(QStringLiteral("Athlete")).nzLong(), target);
    // The key of the third athlete is not needed, only its row as a drop target. The cast keeps
    // the compiler from warning about an unused variable.
    static_cast<void>(man);
}

// The results windows the browser opened, oldest first.
static std::vector<frmAthleteResults*> OpenResultsWindows()
{
    // The returned vector is a snapshot of pointers it does not own. It has to be fetched again
    // after a command that may open or close a results window.
    std::vector<frmAthleteResults*> out;
    for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(kAthleteResultsForm)))
        if (auto* r = qobject_cast<frmAthleteResults*>(w))
            out.push_back(r);
    return out;
}

TEST_F(AthleteBrowserTest, ResultsWindowsAreReusedUnlessLockedAndLimitedToFourWindows)
{
    add({.last = QStringLiteral("First"), .first = QStringLiteral("Ann")});
    // The update has no WHERE clause and must run before Second is added, so that only First gets
    // a preferred name. The title then shows Annie in place of Ann.
    exec(QStringLiteral("UPDATE ATHLETE SET Pref='Annie'"));
    add({.last = QStringLiteral("Second"), .first = QStringLiteral("Bo"), .sex = QStringLiteral("M")});
    frmAthlete& w = open();
    ASSERT_TRUE(w.mnuResults->isEnabled());
    choose(w, "mnuResults");
    std::vector<frmAthleteResults*> made = OpenResultsWindows();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->windowTitle(), QStringLiteral("Annie First Individual Results"));
    EXPECT_EQ(made[0]->fromForm(), &w);
    // The open window follows the row.
    ASSERT_TRUE(pick(QStringLiteral("Second")));
    made = OpenResultsWindows();
    // The unlocked window is reused: the count stays at 1 while title, sex and last name change to
    // the picked athlete.
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->windowTitle(), QStringLiteral("Bo Second Individual Results"));
    EXPECT_EQ(made[0]->theSex, QStringLiteral("M"));
    EXPECT_EQ(made[0]->AthLast, QStringLiteral("Second"));
    // Locked windows are kept; the browser and three results windows are the limit.
    choose(*made[0], "SSCTool", 10);
    // Locking takes the window out of reuse, so the same command now has to open a second one.
    choose(w, "mnuResults");
    made = OpenResultsWindows();
    ASSERT_EQ(made.size(), 2u);
    choose(*made[1], "SSCTool", 10);
    choose(w, "mnuResults");
    made = OpenResultsWindows();
    ASSERT_EQ(made.size(), 3u);
    choose(*made[2], "SSCTool", 10);
    // Three locked windows and the browser make 4, so this attempt ends in a message that needs an
    // answer, and the count stays at 3.
    host.queueAnswer(ui::vbOK);
    choose(w, "mnuResults");
    EXPECT_EQ(OpenResultsWindows().size(), 3u);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("You are only allowed to show a maximum of 4 windows at a time.")});
    // While a results window is open the tool buttons rest; the menu rows still work.
    host.clear();
    choose(w, "SSCTool", 1);
    EXPECT_TRUE(host.prompts().isEmpty());
    // Unlocking one window makes it available again. The next command fills it instead of running
    // into the limit, so there are still 3.
    choose(made[2]->mnuLock);
    EXPECT_FALSE(made[2]->Locked);
    choose(w, "mnuResults");
    EXPECT_EQ(OpenResultsWindows().size(), 3u);
    EXPECT_EQ(made[2]->windowTitle(), QStringLiteral("Bo Second Individual Results"));
    // Closing the browser closes them all.
    w.Unload();
    // The closed windows are destroyed through deferred events, which have to be delivered by hand
    // before asking whether one is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(AthleteResultsOpen());
}

TEST_F(AthleteBrowserTest, LayoutsAreSavedRestoredAndTheGridExportsToHtml)
{
    add({.last = QStringLiteral("<Tag>")});
    {
        frmAthlete& w = open();
        ASSERT_TRUE(QFile::exists(frmAthlete::layoutsFile())); // AthletesDefault, written at the first opening
        // The width only has to differ from the original 1545. Saving it, going back to the
        // original and restoring then gives 3000, 1545 and 3000, which shows that the saved and
        // the original layout are kept apart.
        w.TDBGAthlete->setColumnWidth(11, 3000);
        choose(w, "mnuSaveLayout");
        choose(w, "mnuRestoreOriginal");
        EXPECT_EQ(w.TDBGAthlete->column(11).width, 1545);
        choose(w, "mnuRestoreLayout");
        EXPECT_EQ(w.TDBGAthlete->column(11).width, 3000);
    }
    // The old browser is destroyed first, so the width found next can only have been read back
    // from the stored layout.
    browser.reset();
    frmAthlete& again = open(); // a later opening restores "Athletes"
    EXPECT_EQ(again.TDBGAthlete->column(11).width, 3000);

    browser.reset();
    frmAthlete& w = open();
    ExportFileSeen seen;
    // No file name is given, so the proposed one is used and the file becomes Athletes.html.
    queueExportFile(host, {.folder = QDir(homeFile(QString())).absolutePath()}, &seen);
    host.queueAnswer(ui::vbOK);
    choose(w, "mnuHTMLExport");
    EXPECT_EQ(seen.proposedName, QStringLiteral("Athletes"));
    EXPECT_FALSE(seen.boxShown); // one row: nothing to choose
    EXPECT_EQ(messages(), QStringList{homeFile(QStringLiteral("Athletes.html")) + QStringLiteral(" created.")});
    QFile f(homeFile(QStringLiteral("Athletes.html")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // The name holds markup characters, which must be written as entities, or a reader of the page
    // would take them for a tag. Case is ignored because the grid may change the capitals of a
    // name.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;tag&gt;"), Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<tag>"), Qt::CaseInsensitive));
}

TEST_F(AthleteBrowserTest, GoalsOpenForTheCurrentAthleteAndThePreviewIsHeadedAthletes)
{
    std::vector<std::pair<QString, bool>> goals;
    QWidget* goalsOwner = nullptr;
    // Each call queues one handler for one opening, so it has to be called before each command
    // that is to open the goals.
    const auto expectGoals = [&] {
        host.queueModal(QStringLiteral("frmGoals"), [&](QDialog& d) {
            auto& g = dynamic_cast<frmGoals&>(d);
            goalsOwner = g.parentWidget();
            goals.emplace_back(g.CurrCourse, g.Indoors);
            d.reject();
        });
    };
    const qint32 a = add({.last = QStringLiteral("Runner")});
    frmAthlete& w = open();
    ASSERT_TRUE(w.mnuGoals->isEnabled());
    EXPECT_EQ(gCurrentAthlete, a);
    expectGoals();
    choose(w, "mnuGoal", 0);
    expectGoals();
    choose(w, "mnuGoal", 1);
    // Menu row 0 opens the indoor goals with course I, row 1 the outdoor goals with course O. The
    // course and the indoor flag must agree.
    EXPECT_EQ(goals, (std::vector<std::pair<QString, bool>>{{QStringLiteral("I"), true}, {QStringLiteral("O"), false}}));
    EXPECT_EQ(goalsOwner, &w);
    // No handler is queued this time. The list of openings has to stay at 2, since goals need an
    // athlete to belong to.
    gCurrentAthlete = 0;
    choose(w, "mnuGoal", 0);
    EXPECT_EQ(goals.size(), 2u); // no current athlete: nothing happens

    QString title;
    // The title is read while the preview is open, because the dialog may be gone once choose()
    // has returned.
    host.queueModal([&](QDialog& d) {
        title = d.windowTitle();
        d.reject();
    });
    choose(w, "SSCTool", 11);
    EXPECT_EQ(title, QStringLiteral("Athletes"));
}

} // namespace
