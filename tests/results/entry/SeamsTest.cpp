// What the windows hand the split editor, and the meet report dialog that Print opens on the
// window's meet, kept by the window for its next opening.
#include "ResEntryFixture.h"

#include "reports/frmRptMeet.h"
#include "results/ResultCells.h"
#include "results/SplitEditorLink.h"

#include <QAction>

using namespace ks;
using ks::test::ResEntryTest;

namespace {

// Checks what the two results windows pass on to the split editor and to the meet report dialog.
// Two of the tests call the link's functions directly, on a RESULT row and on plain strings; the
// other two open windows on the fixture's meet and use their menu actions. Opening a window needs
// gCurrentMeet, whereas an open window prints on the meet it was opened with, so setting the
// global to 0 tells the two apart.
class Seams : public ResEntryTest {};

TEST_F(Seams, IndividualMembersComeFromTheResult)
{
    const qint32 able = addAthlete({.team = teamA, .last = QStringLiteral("Able"), .birth = QDate(2008, 1, 1)});
    const qint32 dash = addEvent({.mtEv = 1, .distance = 400});
    // The score is in hundredths, so 5432 is 54.32 seconds, and F_P 'Q' makes this a
    // quarter-final, the one result the athlete has in the event.
    exec(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, F_P, SCORE, NT, EVENT, DISTANCE) "
                        "VALUES (?, ?, ?, ?, 'I', 'Q', 5432, 0, 1, 400)"),
         db::Params{db::Variant(meet), db::Variant(able), db::Variant(teamA), db::Variant(dash)});
    SplitEditorMembers m;
    ASSERT_TRUE(IndividualSplitMembers(meet, able, dash, QStringLiteral("Q"), m));
    EXPECT_EQ(m.Distance, 400);
    EXPECT_EQ(m.ResultTime, 5432);
    EXPECT_EQ(m.ResultID, number(QStringLiteral("SELECT RESULT FROM RESULT WHERE ATHLETE=%1").arg(able)));
    EXPECT_FALSE(m.IsRelay);
    // The lookup goes by round as well: without a finals row it answers false and does not fall
    // back to the quarter-final.
    EXPECT_FALSE(IndividualSplitMembers(meet, able, dash, QStringLiteral("F"), m));
}

TEST_F(Seams, RoundWordsOfTheTitles)
{
    EXPECT_EQ(IndividualRoundTitle(QStringLiteral("F")), QStringLiteral("Finals"));
    EXPECT_EQ(IndividualRoundTitle(QStringLiteral("P")), QStringLiteral("Prelims"));
    EXPECT_EQ(IndividualRoundTitle(QStringLiteral("S")), QStringLiteral("Semi-Final"));
    EXPECT_EQ(IndividualRoundTitle(QStringLiteral("Q")), QStringLiteral("Quarter Finals"));
    EXPECT_EQ(IndividualRoundTitle(QStringLiteral("T")), QString());
    EXPECT_EQ(RelayRoundTitle(QStringLiteral("I")), QStringLiteral("Semi-Final"));
    EXPECT_EQ(RelayRoundTitle(QStringLiteral("T")), QStringLiteral("Time Trial"));
    const QString t = IndividualSplitTitle(QStringLiteral("Al"), QStringLiteral("Able"), QStringLiteral("3"), QStringLiteral("A"),
                                           QStringLiteral("Open"), QStringLiteral("M"), QStringLiteral("400"),
                                           QStringLiteral("Dash"), QStringLiteral("54.32"), QStringLiteral("Q"));
    EXPECT_TRUE(t.startsWith(QStringLiteral("Al Able - Event: 3A [Open "))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral(" 400 Dash] - Time: 54.32  Quarter Finals"))) << t.toStdString();
    EXPECT_EQ(RelaySplitTitle(QStringLiteral("#2 Relay"), QStringLiteral("45.67"), QStringLiteral("F")),
              QStringLiteral("#2 Relay - Time: 45.67  Finals"));
}

TEST_F(Seams, SplitsAndPrintAreThere)
{
    addAthlete({.team = teamA, .last = QStringLiteral("Able"), .birth = QDate(2008, 1, 1)});
    addEvent({.mtEv = 1});
    frmResNa* byName = openByName();
    ASSERT_NE(byName, nullptr);
    EXPECT_TRUE(byName->mnuSplits->isEnabled());
    EXPECT_TRUE(byName->mnuPrint->isEnabled());
    frmResEv* byEvent = openByEvent();
    ASSERT_NE(byEvent, nullptr);
    EXPECT_TRUE(byEvent->mnuSplits->isEnabled());
    EXPECT_TRUE(byEvent->mnuPrint->isEnabled());
    // Either opener brings its open window forward instead of a second one.
    EXPECT_EQ(ShowResultsByName(), byName);
    EXPECT_EQ(ShowResultsByEvent(), byEvent);
    // No meet chosen: nothing opens.
    byName->close();
    // An open window would be brought forward, so it must be gone before nullptr can prove that a
    // missing meet stops the opening.
    settle();
    gCurrentMeet = 0;
    EXPECT_EQ(ShowResultsByName(), nullptr);
    expectMessages({});
}

TEST_F(Seams, PrintShowsTheKeptReportDialogOnTheWindowsMeet)
{
    std::vector<std::pair<QWidget*, qint32>> shown;
    std::vector<QDialog*> forms;
    // Runs while the dialog is up and so records the meet that Print has set for it. The reference
    // cast throws if another kind of dialog opens.
    const auto look = [&](QDialog& d) {
        auto& form = dynamic_cast<frmRptMeet&>(d);
        EXPECT_FALSE(form.forEntry);
        EXPECT_FALSE(form.forEligibility);
        shown.emplace_back(form.parentWidget(), gCurrentMeet);
        forms.push_back(&form);
        click(form, "SSCPrint", 1);
    };
    // Each of the two prints uses up one handler, queued ahead because the dialog is modal.
    host.queueModal(look);
    host.queueModal(look);
    addAthlete({.team = teamA, .last = QStringLiteral("Able"), .birth = QDate(2008, 1, 1)});
    addEvent({.mtEv = 1});
    frmResNa* byName = openByName();
    ASSERT_NE(byName, nullptr);
    ASSERT_TRUE(byName->mnuPrint->isEnabled());
    gCurrentMeet = 0; // another window moved on; Print still reports this window's meet
    byName->mnuPrint->trigger();
    EXPECT_EQ(gCurrentMeet, 0);
    // Set again because a failed EXPECT does not end the test: the second print starts from 0
    // either way.
    gCurrentMeet = 0;
    byName->mnuPrint->trigger();
    EXPECT_EQ(shown, (std::vector<std::pair<QWidget*, qint32>>{{byName, meet}, {byName, meet}}));
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0], forms[1]);
    EXPECT_EQ(gCurrentMeet, 0);
}

} // namespace
