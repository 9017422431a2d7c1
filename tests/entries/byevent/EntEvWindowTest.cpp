// Opening "Entry by Event" over a meet, the event list under its filters, the event box, the
// layout switch and the closing's clean-ups.
#include "EntEvFixture.h"

#include "common/Drive.h"
#include "data/CurrentSelection.h"
#include "reports/frmRptMeet.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::EntEvTest;
using ks::test::EntryEventRow;
using ks::test::typeInto;

namespace {

// Each test starts with one meet, one team and one athlete, Sam Doe, but no events. A test adds
// the events it needs before it opens the window, as the event list and the first current event
// are checked straight after opening.
class EntEvWindowTest : public EntEvTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the meet, team and athlete below are made with the
        // helpers it prepares.
        EntEvTest::SetUp();
        meet = makeMeet();
        team = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc Club"));
        sam = addAthlete(team, QStringLiteral("Doe"), QStringLiteral("Sam"));
    }
    qint32 meet = 0, team = 0, sam = 0;
};

} // namespace

TEST_F(EntEvWindowTest, OpensOverTheCurrentMeetAndListsItsEvents)
{
    // Event 2 is stored before event 1, so finding 1 in row 0 shows that the list is ordered by
    // event number and not by order of entry.
    addEntryEvent(meet, EntryEventRow{.mtEv = 2});
    addEntryEvent(meet, EntryEventRow{.mtEv = 1, .distance = 200});
    addEntryEvent(meet, EntryEventRow{.mtEv = 0}); // numbered 0: not an entry event
    ASSERT_TRUE(open(meet));
    EXPECT_EQ(window->MeetID, meet);
    ASSERT_EQ(window->TDBGMtEvent->rowCount(), 2);
    EXPECT_EQ(window->TDBGMtEvent->cellText(0, 2), "1");
    EXPECT_EQ(window->TDBGMtEvent->cellText(0, 5), "200m");
    EXPECT_EQ(window->TDBGMtEvent->cellText(0, 6), "Dash");
    // Opening makes row 0 current without any choice by the user: the 200 of event 1 reaches
    // CurrentEvent, and the event box and the athlete list's caption follow it.
    EXPECT_EQ(window->CurrentEvent.DISTANCE, 200);
    EXPECT_EQ(window->TDBGAthlete->rowCount(), 1);
    EXPECT_EQ(window->txtEvent->text(), "1");
    EXPECT_EQ(window->TDBGAthlete->caption(), "Event: [1]  Open  Male   200m  Dash");
    // A second opening brings the same window forward.
    EXPECT_EQ(OpenEntryByEvent(), window.data());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(EntEvWindowTest, NoWindowForAMeetWithoutEntryEvents)
{
    // Two separate cases give no window: a current meet that has no events, and no current meet at
    // all (0).
    gCurrentMeet = meet;
    EXPECT_EQ(OpenEntryByEvent(), nullptr);
    gCurrentMeet = 0;
    EXPECT_EQ(OpenEntryByEvent(), nullptr);
}

TEST_F(EntEvWindowTest, EmptyListsRelaxTheirFiltersInOrder)
{
    exec("UPDATE MEET SET AgeGroups='O' WHERE MEET=?", {meet});
    addCode(4, QStringLiteral("V"), QStringLiteral("Varsity"));
    // JV exists as a division that can be chosen, but both events below are V, so choosing it is
    // certain to match nothing.
    addCode(4, QStringLiteral("JV"), QStringLiteral("Junior varsity"));
    GetGroups();
    addEntryEvent(meet, EntryEventRow{.mtEv = 1, .session = 1, .division = QStringLiteral("V")});
    addEntryEvent(meet, EntryEventRow{.mtEv = 2, .session = 2, .division = QStringLiteral("V")});
    ASSERT_TRUE(open(meet));
    ASSERT_TRUE(window->cboSession->isVisible() || window->cboSession->count() > 0);
    // Relays only in a meet without relays.
    host.queueAnswer(ui::vbOK);
    // The relay filter finds nothing, so it switches itself off again: the menu item ends
    // unchecked and both events stay listed. The answer is queued beforehand because the message
    // waits for it.
    choose(*window, "SSCTool", 0);
    EXPECT_EQ(messages(), QStringList{"No Relay Events are setup for this meet."});
    EXPECT_FALSE(window->mnuRelays->isChecked());
    EXPECT_EQ(window->TDBGMtEvent->rowCount(), 2);

    // Division and session chosen, matching nothing: first the division goes, then the session.
    host.clear();
    window->LoadingAthletes = true; // choose both before the list is asked again
    window->cboDivision->setListIndex(window->cboDivision->findValue(QStringLiteral("JV")));
    window->cboSession->setListIndex(2); // session 2
    window->LoadingAthletes = false;
    exec("UPDATE MTEVENTE SET DIVISION='V'");
    host.queueAnswer(ui::vbOK);
    // JV with session 2 matches no event. Only the division is reset, so the session still filters
    // and one of the two events remains.
    window->GetMeetEvents();
    EXPECT_EQ(messages(), QStringList{"No Events for Selected Division.  Resetting Division selection."});
    EXPECT_EQ(window->cboDivision->listIndex(), 0);
    EXPECT_EQ(window->TDBGMtEvent->rowCount(), 1); // event 2 of session 2
    // Session 2 is still chosen, and now both events are in session 1. The division is already
    // back at index 0, so this time the session gives way and both rows return.
    exec("UPDATE MTEVENTE SET SESSION=1");
    host.clear();
    host.queueAnswer(ui::vbOK);
    window->GetMeetEvents();
    EXPECT_EQ(messages(), QStringList{"No Events for Selected Session"});
    EXPECT_EQ(window->TDBGMtEvent->rowCount(), 2);
}

TEST_F(EntEvWindowTest, TypedEventNumberFindsItsFirstEvent)
{
    addEntryEvent(meet, EntryEventRow{.mtEv = 11});
    addEntryEvent(meet, EntryEventRow{.mtEv = 12, .mtEvX = QStringLiteral("A"), .distance = 400});
    addEntryEvent(meet, EntryEventRow{.mtEv = 12, .mtEvX = QStringLiteral("B"), .distance = 800});
    ASSERT_TRUE(open(meet));
    // Each case pairs the typed text with the distance of the event that should then be current.
    // "12B" gives 400, the first of the two events numbered 12, so the suffix does not pick the
    // 800. Text that is no whole positive number, or a number without an event such as 99, leaves
    // event 11 and its 100.
    struct Case {
        const char* typed;
        qint32 distance;
    } cases[] = {{"12B", 400}, {"11", 100}, {"0", 100}, {"-3", 100}, {"abc", 100}, {"", 100}, {"99", 100}, {"12.5", 100}};
    for (const Case& c : cases) {
        typeInto(*window, "txtEvent", QString::fromLatin1(c.typed));
        EXPECT_EQ(window->CurrentEvent.DISTANCE, c.distance) << c.typed;
        // Back to event 11 before the next case. Otherwise the 400 found by "12B" would still be
        // current, and the refused inputs could not be told by their expected 100.
        window->TDBGMtEvent->setRow(0);
    }
}

TEST_F(EntEvWindowTest, LayoutSwitchesOnceBetweenKinds)
{
    forTeam(team);
    addEntryEvent(meet, EntryEventRow{.mtEv = 1});
    addEntryEvent(meet, EntryEventRow{.mtEv = 2, .event = 19, .distance = 400, .iR = QStringLiteral("R")});
    addEntryEvent(meet, EntryEventRow{.mtEv = 3, .event = 19, .distance = 1600, .iR = QStringLiteral("R")});
    ASSERT_TRUE(open(meet));
    // A team has to be chosen before the relay events, because a relay event without one raises a
    // message and this test ends by expecting none.
    forTeam(team);
    EXPECT_FALSE(window->IsRelayEvent);
    EXPECT_TRUE(window->SSFRelay->isHidden());
    // From individual to relay: the relay panel appears and column 7 of the athlete list goes,
    // while column 5 stays.
    chooseEvent(2);
    EXPECT_TRUE(window->IsRelayEvent);
    EXPECT_FALSE(window->SSFRelay->isHidden());
    EXPECT_FALSE(window->TDBGAthlete->columnVisible(7));
    EXPECT_TRUE(window->TDBGAthlete->columnVisible(5));
    EXPECT_EQ(window->CurrentEvent.RunnersPerRelay, 4);
    // From one relay event to another the kind does not change. The step back to event 1 must then
    // undo the whole relay layout, column 7 included.
    chooseEvent(3);
    EXPECT_TRUE(window->IsRelayEvent);
    chooseEvent(1);
    EXPECT_FALSE(window->IsRelayEvent);
    EXPECT_TRUE(window->SSFRelay->isHidden());
    EXPECT_TRUE(window->TDBGAthlete->columnVisible(7));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(EntEvWindowTest, RelayEventWithoutTeamGivesTheHint)
{
    // An individual event comes first so that the window opens on it without a message; the hint
    // is then due to choosing event 2 alone.
    addEntryEvent(meet, EntryEventRow{.mtEv = 1});
    addEntryEvent(meet, EntryEventRow{.mtEv = 2, .event = 19, .distance = 400, .iR = QStringLiteral("R")});
    ASSERT_TRUE(open(meet));
    host.queueAnswer(ui::vbOK);
    chooseEvent(2);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("You must first select a Team for Relays.\r\r"));
}

TEST_F(EntEvWindowTest, ClosingClearsUnpairedHeatAndLane)
{
    const qint32 ev = addEntryEvent(meet, EntryEventRow{.mtEv = 1});
    const qint32 other = makeMeet(QStringLiteral("A"), QDate(2024, 6, 1), false, QStringLiteral("Other meet"));
    const qint32 amy = addAthlete(team, QStringLiteral("Lee"), QStringLiteral("Amy"));
    // clang-format off
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R, Heat, Lane) VALUES (?, ?, ?, ?, 'I', 3, 0)", {meet, sam, ev, team});
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R, Heat, Lane) VALUES (?, ?, ?, ?, 'I', 0, 5)", {meet, amy, ev, team});
    // Sam's heat without a lane in another meet. It must survive: had the clean-up followed the
    // current meet instead of the window's own, this 4 would be cleared and the meet's own rows
    // left.
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R, Heat, Lane) VALUES (?, ?, 999, ?, 'I', 4, 0)", {other, sam, team});
    // clang-format on
    ASSERT_TRUE(open(meet));
    // The meet browser moves to the other meet meanwhile: the window keeps its own.
    gCurrentMeet = other;
    // One answer for each of the two messages: Sam's heat 3 without a lane is reported first, then
    // Amy's lane 5 without a heat.
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    window->close();
    EXPECT_EQ(messages(), (QStringList{"Removed Heat/Lane values for Entries with Heat values but no Lane values.",
                                       "Removed Heat/Lane values for Entries with Lane values but no Heat values."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE MEET=? AND (HEAT<>0 OR LANE<>0)", {meet}), 0);
    EXPECT_EQ(count("SELECT HEAT FROM ENTRY WHERE MEET=?", {other}), 4);

    // Nothing unpaired: no message.
    host.clear();
    ASSERT_TRUE(open(meet));
    window->close();
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EntEvWindowTest, PrintOpensTheMeetEntriesReportOverTheWindow)
{
    std::vector<QWidget*> shown;
    // Runs inside the modal report each time it opens. It has to end the dialog itself, or the
    // command that opened it would not return to the test.
    const auto closeIt = [&](QDialog& d) {
        auto& form = dynamic_cast<frmRptMeet&>(d);
        EXPECT_TRUE(form.forEligibility && form.forEntry);
        // The parent is kept for the comparison at the end, which shows that each command opened
        // the report once and over this window.
        shown.push_back(form.parentWidget());
        // Choosing another meet in the report moves the current meet; the window puts it back.
        gCurrentMeet = 0;
        click(form, "SSCPrint", 1);
    };
    // One handler for each way in: the Print menu item, then tool button 5.
    host.queueModal(QStringLiteral("frmRptMeet"), closeIt);
    host.queueModal(QStringLiteral("frmRptMeet"), closeIt);
    addEntryEvent(meet, EntryEventRow{.mtEv = 1});
    ASSERT_TRUE(open(meet));
    ASSERT_TRUE(window->mnuPrint->isEnabled());
    ASSERT_TRUE(window->SSCTool[5]->isEnabled());
    window->mnuPrint->trigger();
    // The handler left the current meet at 0, so finding the meet here shows that the window
    // restored it after the report closed.
    EXPECT_EQ(gCurrentMeet, meet);
    choose(*window, "SSCTool", 5);
    EXPECT_EQ(gCurrentMeet, meet);
    EXPECT_EQ(shown, (std::vector<QWidget*>{window.data(), window.data()}));
}

TEST_F(EntEvWindowTest, FiltersPanelAndCommandsWithoutTheirWindows)
{
    addEntryEvent(meet, EntryEventRow{.mtEv = 1});
    ASSERT_TRUE(open(meet));
    // Button 7 is a toggle and the filters start out shown, so the first press hides the panel and
    // the second brings the check mark back.
    choose(*window, "SSCTool", 7);
    EXPECT_FALSE(window->mnuFilters->isChecked());
    EXPECT_TRUE(window->vsEFilter->isHidden());
    choose(*window, "SSCTool", 7);
    EXPECT_TRUE(window->mnuFilters->isChecked());
    // The athlete-results window and the meet report dialog open from here.
    EXPECT_TRUE(window->mnuResults->isEnabled());
    EXPECT_TRUE(window->mnuPrint->isEnabled());
    EXPECT_TRUE(window->SSCTool[3]->isEnabled());
    EXPECT_TRUE(window->SSCTool[5]->isEnabled());
    choose(*window, "SSCTool", 6);
    // Closing may leave the window's destruction to the event loop, so pending events are run
    // before the pointer is tested for null.
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());
}
