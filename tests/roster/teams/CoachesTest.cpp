// The coaches window of a team and coach maintenance: the list's texts and colours, the export
// check, deletes, and the rule of one primary head coach per team and group.
#include "TeamsFixture.h"

#include "common/Drive.h"
#include "platform/ui/RecordsetModel.h"
#include "roster/frmCoachMt.h"
#include "roster/frmCoaches.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::TeamsTest;

namespace {

// Works the coaches window and its maintenance dialog as a person would, then checks the grid, the
// recorded messages and the COACHES table. A dialog runs modally inside the tool click that opens
// it, so its steps and any message answers are queued first and the click comes last. Tests that
// insert or change coaches by SQL do so before the window is built, or call GetCoaches afterwards,
// since the grid shows what was last read. The fixture's club is the team most tests open.
class CoachesTest : public TeamsTest {
protected:
    void SetUp() override
    {
        TeamsTest::SetUp();
        club = team(QStringLiteral("CLB"), QStringLiteral("The Club"));
    }
    // The next coach maintenance dialog gets WORK, then Cancel when it is still open.
    void withDialog(std::function<void(frmCoachMt&)> work)
    {
        // Work is captured by copy because the step runs later, when a tool is chosen and this
        // call has returned.
        host.queueModal([work](QDialog& d) {
            // A cast to a reference throws for another kind of dialog, so a wrong window cannot
            // pass unnoticed.
            auto& mt = dynamic_cast<frmCoachMt&>(d);
            work(mt);
            // Without this, a refused save would leave the modal dialog open and the tool click
            // would not return.
            if (mt.isVisible())
                click(mt, "SSComSave", 1);
        });
    }
    // Adds a coach through the dialog: LAST, primary option PRIMARY, coaches-for option GENDER.
    void addThroughDialog(frmCoaches& w, const QString& last, int primary, int gender = 0, const QString& title = QString())
    {
        // Primary options are 0 women and men, 1 women only, 2 men only and 3 not primary; for
        // gender, 0 is women and men and 2 is men only.
        withDialog([=](frmCoachMt& mt) {
            mt.txtLastName->setText(last);
            mt.txtTitle->setText(title);
            mt.optHeadCoach->select(primary);
            mt.optGender->select(gender);
            click(mt, "SSComSave", 0);
        });
        choose(w, "SSCTool", 0);
    }
    QString coachText(const char* field, const QString& last)
    {
        // A column name cannot be a bound parameter, so it is put into the text; the last name is
        // bound. The search spans all teams, so tests use a different last name for each coach
        // they look up.
        return text(QStringLiteral("SELECT %1 FROM COACHES WHERE cLastName=?").arg(QLatin1String(field)), {last});
    }
    bool coachFlag(const char* field, const QString& last)
    {
        return value(QStringLiteral("SELECT %1 FROM COACHES WHERE cLastName=?").arg(QLatin1String(field)), {last}).nzBool();
    }
    QStringList column(frmCoaches& w, int col)
    {
        QStringList out;
        for (int r = 0; r < w.TDBGCoaches->rowCount(); ++r)
            out << w.TDBGCoaches->cellText(r, col);
        return out;
    }
    qint32 club = 0;
};

TEST_F(CoachesTest, TheListShowsWhoIsPrimaryAndForWhomWithGreenRowsForPrimaries)
{
    // The two flags are primary for men, then primary for women: Baker with false, true shows
    // "Women Only" in column 3.
    const qint32 both = coachOf(club, QStringLiteral("Able"), true, true);
    coachOf(club, QStringLiteral("Baker"), false, true);
    coachOf(club, QStringLiteral("Cole"));
    // Both coaches-for flags together mean the same as neither: Able's column 4 stays blank, and
    // only Cole, with MaleOnly alone, shows "Men Only".
    exec(QStringLiteral("UPDATE COACHES SET MaleOnly=True, FemaleOnly=True WHERE Coaches=?"), {both});
    exec(QStringLiteral("UPDATE COACHES SET MaleOnly=True WHERE cLastName='Cole'"));
    // A coach of another team, who must not appear in the club's list.
    coachOf(team(QStringLiteral("OTH")), QStringLiteral("Elsewhere"));
    frmCoaches w(club);
    EXPECT_EQ(column(w, 0), (QStringList{"Able", "Baker", "Cole"}));
    EXPECT_EQ(column(w, 3), (QStringList{"Women and Men", "Women Only", " "}));
    EXPECT_EQ(column(w, 4), (QStringList{" ", " ", "Men Only"}));
    EXPECT_EQ(column(w, 5), (QStringList{"CLB", "CLB", "CLB"}));
    // Row 0 is current (white on blue); the others show their own colour.
    EXPECT_EQ(w.TDBGCoaches->cellStyle(1, 0).backColor, QColor(192, 255, 192));
    EXPECT_EQ(w.TDBGCoaches->cellStyle(2, 0).backColor, QColor(255, 255, 255));

    // The export column is the one the person switches in the grid; it is stored at once.
    const bool before = coachFlag("Export", QStringLiteral("Cole"));
    ASSERT_TRUE(w.TDBGCoaches->toggleCell(2, 6));
    EXPECT_NE(coachFlag("Export", QStringLiteral("Cole")), before);
    EXPECT_EQ(w.TDBGCoaches->column(6).valueItems.items.size(), 2);
    EXPECT_FALSE(w.TDBGCoaches->toggleCell(2, 0)); // every other column is read-only
    w.close();
}

// Print of both browsers opens the team report, not labels, over the browser.
TEST_F(CoachesTest, PrintOfTheTeamAndCoachBrowsersShowsTheTeamReport)
{
    // One entry for each report opened: the window it lies over and whether it was set up for
    // labels.
    std::vector<std::pair<QWidget*, bool>> shown;
    const auto expectReport = [&] {
        // Queued without a name, so it takes whichever dialog comes next and checks the name
        // itself.
        host.queueModal([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmRptTeams"));
            shown.emplace_back(d.parentWidget(), d.property("forLabels").toBool());
            click(d, "cmdCancel");
        });
    };
    frmTeam teams;
    frmCoaches coaches(club);
    ASSERT_TRUE(teams.SSCTool[4]->isEnabled());
    ASSERT_TRUE(teams.mnuPrint->isEnabled());
    ASSERT_TRUE(coaches.SSCTool[3]->isEnabled());
    ASSERT_TRUE(coaches.mnuPrint->isEnabled());
    // Toolbar button and menu entry of each browser, the team browser first; the expected list
    // below follows this order.
    for (QAction* a : {teams.SSCTool[4], teams.mnuPrint, coaches.SSCTool[3], coaches.mnuPrint}) {
        expectReport();
        a->trigger();
    }
    EXPECT_EQ(shown,
              (std::vector<std::pair<QWidget*, bool>>{{&teams, false}, {&teams, false}, {&coaches, false}, {&coaches, false}}));
}

TEST_F(CoachesTest, AnEmptyListRefusesEditAndDeleteButAddsAndDeletesOnlyTheCoach)
{
    frmCoaches w(club);
    for (int tool : {1, 2}) {
        host.clear();
        // Answers the refusal message, one for each round.
        ok();
        choose(w, "SSCTool", tool);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("No Coaches have been added yet.")}) << tool;
    }
    host.clear();
    // On an empty list the Delete key does nothing at all, while the Delete tool explains itself.
    QTest::keyClick(&w, Qt::Key_Delete);
    EXPECT_TRUE(host.prompts().isEmpty());
    EXPECT_TRUE(w.SSCTool[3]->isEnabled()); // the team report needs no coach

    coachOf(club, QStringLiteral("Able"));
    coachOf(club, QStringLiteral("Baker"));
    // An empty CName is why the warning expected below ends in "remove:  ?" with nothing between
    // the spaces.
    exec(QStringLiteral("UPDATE COACHES SET CName='' WHERE cLastName='Baker'"));
    // The rows were added behind the open window, so the grid has to read them again before row 1
    // can be Baker.
    w.GetCoaches();
    w.TDBGCoaches->setRow(1);
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 2);
    ASSERT_EQ(host.prompts().size(), 1);
    EXPECT_EQ(host.last().title, QStringLiteral("Remove Coach"));
    EXPECT_EQ(host.last().text,
              QStringLiteral("Warning: This action will remove the selected Coach.\r  Do you still want to remove:  ?"));
    EXPECT_EQ(column(w, 0), QStringList{QStringLiteral("Able")});
    // Deleting a coach leaves the team itself in place.
    EXPECT_EQ(count(QStringLiteral("TEAM")), 1);
    host.clear();
    host.queueAnswer(ui::vbYes);
    // The key goes to the grid's view this time, and a queued Yes again confirms the delete.
    QTest::keyClick(w.TDBGCoaches->view(0), Qt::Key_Delete);
    EXPECT_EQ(w.TDBGCoaches->rowCount(), 0);
    w.close();
}

TEST_F(CoachesTest, OnePrimaryHeadCoachPerGroupWithDefaultTitles)
{
    frmCoaches w(club);
    // Option 1 with no title typed: the dialog supplies "Head Women's" itself.
    addThroughDialog(w, QStringLiteral("Wells"), 1);
    EXPECT_EQ(coachText("CTitle", QStringLiteral("Wells")), QStringLiteral("Head Women's"));
    EXPECT_TRUE(coachFlag("PrimaryFemale", QStringLiteral("Wells")));
    EXPECT_FALSE(coachFlag("PrimaryMale", QStringLiteral("Wells")));
    EXPECT_FALSE(coachFlag("Export", QStringLiteral("Wells"))); // unless the box is ticked
    EXPECT_EQ(number(QStringLiteral("SELECT Team FROM COACHES WHERE cLastName='Wells'")), club);

    // A second women-only primary is refused and nothing is written.
    bool stayed = false;
    ok();
    withDialog([&](frmCoachMt& mt) {
        mt.txtLastName->setText(QStringLiteral("Second"));
        mt.optHeadCoach->select(1);
        click(mt, "SSComSave", 0);
        // Read inside the step, before withDialog cancels the dialog that the refusal left open.
        stayed = mt.isVisible();
    });
    choose(w, "SSCTool", 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("There is already one other person designated as the Primary Head "
                                                     "Coach for Women Only")});
    EXPECT_EQ(count(QStringLiteral("COACHES")), 1);

    // Beside her, a primary for women and men and one for men only are accepted, titles typed or not.
    addThroughDialog(w, QStringLiteral("Hall"), 0);
    addThroughDialog(w, QStringLiteral("Mann"), 2, 2, QStringLiteral("Sprints"));
    EXPECT_EQ(coachText("CTitle", QStringLiteral("Hall")), QStringLiteral("Head Coach"));
    EXPECT_EQ(coachText("CTitle", QStringLiteral("Mann")), QStringLiteral("Sprints"));
    EXPECT_TRUE(coachFlag("MaleOnly", QStringLiteral("Mann")));
    EXPECT_FALSE(coachFlag("FemaleOnly", QStringLiteral("Mann")));
    EXPECT_EQ(count(QStringLiteral("COACHES")), 3);

    // Another team may have its own women-only primary.
    frmCoaches other(team(QStringLiteral("OTH")));
    addThroughDialog(other, QStringLiteral("Elsewhere"), 1);
    EXPECT_TRUE(coachFlag("PrimaryFemale", QStringLiteral("Elsewhere")));
    other.close();
    w.close();
}

TEST_F(CoachesTest, EditingKeepsAnUnchangedPrimaryAndFillsTheFormFromTheRow)
{
    // True, false makes him primary for men only, which the form shows as option 2.
    const qint32 men = coachOf(club, QStringLiteral("Mann"), true, false);
    exec(QStringLiteral("UPDATE COACHES SET CTitle='Boss', Cert2='Level 2' WHERE Coaches=?"), {men});
    frmCoaches w(club);
    withDialog([](frmCoachMt& mt) {
        EXPECT_EQ(mt.txtLastName->text(), QStringLiteral("Mann"));
        EXPECT_EQ(mt.txtCert[1]->text(), QStringLiteral("Level 2"));
        EXPECT_EQ(mt.lblTeam->text(), QStringLiteral("CLB"));
        EXPECT_EQ(mt.optHeadCoach->value(), 2);
        EXPECT_EQ(mt.optGender->value(), 0); // both flags false: women and men
        // Saving unchanged must not count him as his own rival for the men's group.
        click(mt, "SSComSave", 0);
        EXPECT_FALSE(mt.isVisible());
    });
    choose(w, "SSCTool", 1);
    EXPECT_TRUE(host.prompts(ui::PromptKind::Message).isEmpty());
    // The form read two false flags as option 0, and saving option 0 writes both as true; the
    // meaning stays women and men.
    EXPECT_TRUE(coachFlag("MaleOnly", QStringLiteral("Mann")));
    EXPECT_TRUE(coachFlag("FemaleOnly", QStringLiteral("Mann")));
    EXPECT_EQ(coachText("CTitle", QStringLiteral("Mann")), QStringLiteral("Boss"));

    // Not primary clears both flags and keeps the title; a blank last name is refused.
    ok();
    withDialog([](frmCoachMt& mt) {
        // Spaces alone count as blank. The refusal keeps the dialog open, so the same step goes on
        // to correct the name and save.
        mt.txtLastName->setText(QStringLiteral("   "));
        click(mt, "SSComSave", 0);
        mt.txtLastName->setText(QStringLiteral("Mann"));
        mt.optHeadCoach->select(3);
        click(mt, "SSComSave", 0);
    });
    choose(w, "SSCTool", 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Coach Last Name is required.")});
    EXPECT_FALSE(coachFlag("PrimaryMale", QStringLiteral("Mann")));
    EXPECT_EQ(coachText("CTitle", QStringLiteral("Mann")), QStringLiteral("Boss"));

    // Cancel writes nothing.
    withDialog([](frmCoachMt& mt) { mt.txtTitle->setText(QStringLiteral("Changed")); });
    choose(w, "SSCTool", 1);
    EXPECT_EQ(coachText("CTitle", QStringLiteral("Mann")), QStringLiteral("Boss"));
    w.close();
}

TEST_F(CoachesTest, TheTeamBrowserOpensTheCoachesOfItsCurrentTeamAndTheyOutliveIt)
{
    const qint32 other = team(QStringLiteral("ZZZ"), QStringLiteral("Last Club"));
    coachOf(other, QStringLiteral("Zed"));
    // A QPointer turns null when its window is destroyed, which lets the test see the lifetime
    // without touching a dead object.
    QPointer<frmCoaches> coaches;
    {
        frmTeam teams;
        ASSERT_TRUE(pick(teams, QStringLiteral("ZZZ")));
        choose(teams, "SSCTool", 6);
        coaches = teams.coachesWindow();
        ASSERT_TRUE(coaches);
        EXPECT_EQ(coaches->theTeam, other);
        EXPECT_EQ(coaches->TDBGCoaches->rowCount(), 1);
        // A second use replaces the window.
        ASSERT_TRUE(pick(teams, QStringLiteral("CLB")));
        choose(teams, "SSCTool", 6);
        // Windows closed with deferred deletion go only when that event is handled; no event loop
        // runs here, so it is sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(coaches);
        coaches = teams.coachesWindow();
        ASSERT_TRUE(coaches);
        EXPECT_EQ(coaches->theTeam, club);
        teams.close();
    }
    // The team browser is gone: the coach still joins the coaches window's own team.
    gCurrentTeam = other;
    addThroughDialog(*coaches, QStringLiteral("Late"), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT Team FROM COACHES WHERE cLastName='Late'")), club);
    EXPECT_EQ(coaches->TDBGCoaches->rowCount(), 1);
    // Tool 4 closes the window; its deletion is deferred as well, hence the flush before the
    // check.
    choose(*coaches, "SSCTool", 4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(coaches);
}

} // namespace
