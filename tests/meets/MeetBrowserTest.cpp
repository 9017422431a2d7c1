// The meet browser and the meet editor: filters and order, past meets shaded, athletes entered,
// the editor's defaults and checks, the fee update, deleting a meet with everything under it,
// and merging two meets by drag and drop.
#include "MeetsFixture.h"

#include "base/Clock.h"
#include "common/Drive.h"
#include "entries/frmEntEv.h"
#include "platform/ui/OpenForms.h"

#include "meets/MeetSeams.h"
#include "meets/frmMeetMaint.h"
#include "reports/frmRptGenericEntry.h"
#include "reports/frmRptMeet.h"
#include "results/frmResNa.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <array>
#include <tuple>
#include <QComboBox>
#include <QLineEdit>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::clickHeading;
using ks::test::leave;
using ks::test::MeetsTest;
using ks::test::pick;

namespace {

// Keeps a copy of the print openers around every browser test. They are reached through pointers,
// so an opener changed during one test would still be changed in the next one unless it is put
// back.
class MeetBrowserTest : public MeetsTest {
protected:
    void SetUp() override
    {
        MeetsTest::SetUp();
        // A row may have no opener, in which case the pointer is null and its slot in the array
        // stays default-constructed. TearDown makes the same null check, so such a slot is not
        // written back.
        for (int row = 0; row < 12; ++row)
            if (MeetReportOpener* opener = MeetPrintOpener(row))
                kept[size_t(row)] = *opener;
    }
    // The openers go back to what the program set: the results row keeps its report.
    void TearDown() override
    {
        MeetsTest::TearDown();
        for (int row = 0; row < 12; ++row)
            if (MeetReportOpener* opener = MeetPrintOpener(row))
                *opener = kept[size_t(row)];
    }
    // Indexed by print row, so its size must match the bound of 12 in both loops.
    std::array<MeetReportOpener, 12> kept;
};

// Dates are set relative to today, because the since filter is measured from the current day. The
// steps build on each other: the sort order chosen by one heading click still holds when the later
// filters are checked.
TEST_F(MeetBrowserTest, ListsNewestFirstUnderItsFiltersAndWithoutGoalMeets)
{
    const QDate today = Today();
    addMeetOf("Old Indoor", today.addDays(-40), "O", "I");
    addMeetOf("Recent", today.addDays(-3));
    addMeetOf("Yesterday", today.addDays(-1));
    addMeetOf("Coming", today.addDays(10));
    const qint32 goal = addMeetOf("Goals", today.addDays(-2));
    // The goal meet starts two days back, so it would stand between Yesterday and Recent if type
    // 'G' were not left out of the list.
    exec("UPDATE MEET SET MType='G' WHERE Meet=?", {goal});
    const qint32 cc = addMeetOf("Cross", today.addDays(-20));
    exec("UPDATE MEET SET Meet_Kind='C' WHERE Meet=?", {cc});

    frmMeets& w = openMeets();
    // Start days relative to today run 10, -1, -3, -20, -40, which is newest first.
    EXPECT_EQ(column(w.TDBGMeets, 0), (QStringList{"Coming", "Yesterday", "Recent", "Cross", "Old Indoor"}));
    EXPECT_EQ(w.meetOrder(), "Start Desc");
    EXPECT_EQ(w.headerColumn(), 1);

    // The date header flips the order; the name header sorts by name; others do nothing.
    clickHeading(w, "TDBGMeets", 1);
    // Column 1 already orders the list, so clicking it turns descending into ascending and the
    // meet of 40 days ago comes first.
    EXPECT_EQ(column(w.TDBGMeets, 0).first(), "Old Indoor");
    clickHeading(w, "TDBGMeets", 4);
    EXPECT_EQ(w.headerColumn(), 1);
    EXPECT_EQ(w.meetOrder(), "Start");
    // The name order chosen here stays in force for the rest of the test, which is why the later
    // lists are alphabetical.
    clickHeading(w, "TDBGMeets", 0);
    EXPECT_EQ(column(w.TDBGMeets, 0), (QStringList{"Coming", "Cross", "Old Indoor", "Recent", "Yesterday"}));

    // Venue and kind.
    w.optInOut->select(2);
    EXPECT_EQ(column(w.TDBGMeets, 0), QStringList{"Old Indoor"});
    w.optInOut->select(0);
    pick(w, "CScboMeetKind", 2);
    EXPECT_EQ(column(w.TDBGMeets, 0), QStringList{"Cross"});
    pick(w, "CScboMeetKind", 0);

    // The since date counts only from two days back; a change while unticked does not re-query.
    w.SSDateSince->setDate(today.addDays(-1));
    // Yesterday is less than two days back, so even with the box ticked the date is ignored and
    // all five meets stay.
    click(w, "chkUseSince"); // ticked
    EXPECT_EQ(w.TDBGMeets->rowCount(), 5);
    // With the box ticked, the new date takes effect at once. The limit is inclusive: Recent
    // starts exactly three days back and stays, while Cross at 20 and Old Indoor at 40 days drop
    // out.
    w.SSDateSince->setDate(today.addDays(-3));
    EXPECT_EQ(column(w.TDBGMeets, 0), (QStringList{"Coming", "Recent", "Yesterday"}));
    click(w, "chkUseSince"); // unticked
    // Had this date been applied, Old Indoor at 40 days back would be gone and the count would be
    // 4. Five rows show that the unticked box keeps the date out of the query.
    w.SSDateSince->setDate(today.addDays(-30));
    EXPECT_EQ(w.TDBGMeets->rowCount(), 5);
}

// Covers how stored codes become cell text, how a past meet is coloured, and how entered athletes
// are counted from the ENTRY rows, including a recount when the window is activated again.
TEST_F(MeetBrowserTest, GridShadesPastMeetsShowsWordsAndCountsEnteredAthletes)
{
    const QDate today = Today();
    const qint32 past = addMeetOf("Past", today.addDays(-1));
    addMeetOf("Today", today);
    // These values exercise the fallbacks: a blank venue reads as "In", and a kind without a word
    // of its own is shown as the stored letter.
    exec("UPDATE MEET SET Out_Door='', Meet_Kind='X', MType='0' WHERE Meet=?", {past});
    const qint32 ev = addEntryEvent(past, 1, 1, 100);
    // The assignment inside the call keeps the new team in the fixture, so that the entries below
    // are stored under the same team as the athlete.
    const qint32 other = addAthlete(team = addTeam());
    const qint32 ev2 = addEntryEvent(past, 2, 2, 800);
    // A second individual event of the same athlete still counts once; relay and other rows do not count.
    for (const auto& [ath, mtev, ir] : std::vector<std::tuple<qint32, qint32, const char*>>{
             {other, ev, "I"}, {other, ev2, "I"}, {777, ev, "R"}, {other, ev, "E"}})
        exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R) VALUES (?, ?, ?, ?, ?)",
             {past, ath, mtev, team, QString(ir)});
    // The second athlete to count. The meet now holds five entry rows but the count is 2: one
    // athlete has two 'I' rows and an 'E' row, 777 has only an 'R' row, and this one has a single
    // 'I' row.
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R) VALUES (?, ?, ?, ?, 'I')",
         {past, athlete = addAthlete(team), ev2, team});

    frmMeets& w = openMeets();
    ASSERT_EQ(column(w.TDBGMeets, 0), (QStringList{"Today", "Past"}));
    // The row of today's meet may have no colour at all or a different one; both are accepted.
    // Only the light green of past meets is ruled out, so a meet held today does not yet count as
    // past.
    EXPECT_FALSE(w.TDBGMeets->cellStyle(0, 0).backColor.has_value()
                 && *w.TDBGMeets->cellStyle(0, 0).backColor == QColor(192, 255, 192));
    // Must be an assertion that stops the test, since the next line reads the optional's value.
    ASSERT_TRUE(w.TDBGMeets->cellStyle(1, 0).backColor.has_value());
    EXPECT_EQ(*w.TDBGMeets->cellStyle(1, 0).backColor, QColor(192, 255, 192));
    EXPECT_EQ(w.TDBGMeets->cellText(1, 2), "In");
    EXPECT_EQ(w.TDBGMeets->cellText(0, 2), "Out");
    EXPECT_EQ(w.TDBGMeets->cellText(1, 3), "X");
    EXPECT_EQ(w.TDBGMeets->cellText(0, 3), "T&F");
    EXPECT_EQ(w.TDBGMeets->cellText(1, 4), "");
    EXPECT_EQ(w.TDBGMeets->cellText(1, 8), "2");
    EXPECT_EQ(w.TDBGMeets->cellText(0, 8), "0");
    EXPECT_EQ(w.GetEnteredAthletes(past), 2);

    // Entries made in another window while the browser is open: back on the browser, they count.
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R) VALUES (?, ?, ?, ?, 'I')", {past, addAthlete(team), ev, team});
    // The event is sent straight to the window, so the test does not depend on the desktop really
    // giving it the focus.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &activate);
    // A third distinct athlete was inserted, so the count goes from 2 to 3 without the browser
    // being reopened.
    EXPECT_EQ(w.TDBGMeets->cellText(1, 8), "3");
}

TEST_F(MeetBrowserTest, TheCurrentMeetOutlivesTheOpeningAndACancelledAdd)
{
    addMeetOf("Newer", QDate(2025, 5, 1));
    const qint32 older = addMeetOf("Older", QDate(2025, 4, 1));
    // Set before the browser opens and pointing at the second row, so a browser that simply stood
    // on its first row would be noticed.
    gCurrentMeet = older;
    frmMeets& w = openMeets();
    EXPECT_EQ(w.DataMeets().Value("Meet").nzLong(), older);
    EXPECT_EQ(gCurrentMeet, older);
    // The handler must be queued before the tool is chosen, because the modal editor holds up the
    // caller until something closes it. Button 1 cancels, so no meet is added.
    host.queueModal([](QDialog& d) { click(d, "SSComSave", 1); });
    choose(w, "SSCTool", 0);
    EXPECT_EQ(gCurrentMeet, older);
    EXPECT_EQ(w.DataMeets().Value("Meet").nzLong(), older);
    // A filter re-query stands on its first row, which is then the current meet.
    w.optInOut->select(1);
    EXPECT_EQ(w.DataMeets().Value("MName").nzString(), "Newer");
    EXPECT_EQ(gCurrentMeet, w.DataMeets().Value("Meet").nzLong());
}

TEST_F(MeetBrowserTest, EmptyListRefusesTheToolsButAddAndClose)
{
    frmMeets& w = openMeets();
    host.queueAnswer(ui::vbOK);
    // Tool 1 works on a selected meet, and there is none, so a message takes the place of the
    // editor.
    choose(w, "SSCTool", 1);
    EXPECT_EQ(messages(), QStringList{"No meets have been setup yet."});
    host.clear();
    // Unlike the tool button, the delete key gives no message here. The host was cleared just
    // before, so any message found now would come from this call.
    w.DeleteKey(); // nothing on an empty list
    EXPECT_TRUE(messages().isEmpty());
}

// Every Print row has its report, which runs over the browser; tool 4 follows row 0, the meet
// list. Rows 1, 2, 3 and 11 have tests of their own.
TEST_F(MeetBrowserTest, EachPrintRowOpensItsOwnReport)
{
    const qint32 meet = addMeetOf("Dual", Today());
    frmMeets& w = openMeets();
    // Rows 5 and 8 are left out of this check, so it says nothing about them.
    for (int row : {0, 1, 2, 3, 4, 6, 7, 9, 10, 11})
        EXPECT_TRUE(w.mnuReport[size_t(row)]->isEnabled()) << row;
    EXPECT_TRUE(w.mnuPrint->menuAction()->isEnabled());
    EXPECT_TRUE(w.SSCTool[4]->isEnabled());

    QStringList titles;
    QList<QWidget*> owners;
    // Two handlers for the same form, because both tool 4 and print row 0 open the meet list
    // report. Each one closes its dialog; otherwise the trigger that opened it would not return.
    for (int i = 0; i < 2; ++i)
        host.queueModal(QStringLiteral("frmRptMeets"), [&](QDialog& d) {
            titles << d.windowTitle();
            owners << d.parentWidget();
            click(d, "cmdCancel");
        });
    for (const char* form : {"frmRptEntFees", "frmRptScoreSheets"})
        host.queueModal(QString::fromLatin1(form), [&](QDialog& d) {
            titles << d.windowTitle();
            owners << d.parentWidget();
            click(d, "SSCPrint", 1);
        });
    // The order of these triggers fixes the order of the titles collected above, so the two have
    // to be changed together.
    w.SSCTool[4]->trigger();
    w.mnuReport[0]->trigger();
    w.mnuReport[4]->trigger();
    w.mnuReport[7]->trigger();
    EXPECT_EQ(titles, (QStringList{"Meet Reports", "Meet Reports", "Meet Entry Fee Report", "Meet Score Sheets"}));
    EXPECT_EQ(owners, (QList<QWidget*>{&w, &w, &w, &w}));
    EXPECT_EQ(gCurrentMeet, meet);
}

// The results row opens the meet results options over the browser, on the browser's meet.
TEST_F(MeetBrowserTest, TheResultsRowOpensTheResultsOptionsOnTheCurrentMeet)
{
    addMeetOf("Older", Today().addDays(-7));
    const qint32 meet = addMeetOf("Dual", Today());
    frmMeets& w = openMeets();
    ASSERT_TRUE(pickMeet("Dual"));
    QString title, shown;
    QWidget* owner = nullptr;
    bool eventFrameShown = false;
    host.queueModal([&](QDialog& d) {
        // A cast to a reference throws when the dialog is of another class, so opening the wrong
        // form cannot pass unnoticed.
        auto& form = dynamic_cast<frmRptMeet&>(d);
        title = form.windowTitle();
        shown = form.cboMeets->currentText();
        owner = form.parentWidget();
        // The form is closed at the end of the handler, so everything to be checked is copied out
        // while it still exists.
        eventFrameShown = !form.SSFEvent->isHidden();
        click(form, "SSCPrint", 1);
    });
    w.mnuReport[9]->trigger();
    EXPECT_EQ(title, "Meet Results");
    EXPECT_TRUE(shown.contains("Dual")) << shown.toStdString();
    EXPECT_EQ(owner, &w);
    EXPECT_TRUE(eventFrameShown);
    EXPECT_EQ(gCurrentMeet, meet);
}

// The eligibility and entry spreadsheet rows open the meet report form in those modes.
TEST_F(MeetBrowserTest, TheEligibilityAndSpreadsheetRowsOpenTheirModes)
{
    addMeetOf("Dual", Today());
    frmMeets& w = openMeets();
    // Both pairs deduce to an int and a const char pointer. The braced list needs one common type,
    // so a row added here must use the same two types.
    for (const auto& [row, caption] : {std::pair{1, "Meet Eligibility"}, std::pair{3, "Meet Entry Spreadsheet"}}) {
        QString title;
        QWidget* owner = nullptr;
        host.queueModal([&](QDialog& d) {
            auto& form = dynamic_cast<frmRptMeet&>(d);
            title = form.windowTitle();
            owner = form.parentWidget();
            click(form, "SSCPrint", 1);
        });
        w.mnuReport[size_t(row)]->trigger();
        EXPECT_EQ(title, QString::fromLatin1(caption)) << row;
        EXPECT_EQ(owner, &w) << row;
    }
    // Nothing may be left queued, which shows that both rows really opened a dialog.
    EXPECT_TRUE(host.drained());
}

// The entry report row opens the meet report options in their entries mode, on the browser's meet.
TEST_F(MeetBrowserTest, TheEntryReportRowOpensTheEntriesOptionsOnTheCurrentMeet)
{
    addMeetOf("Older", Today().addDays(-7));
    const qint32 meet = addMeetOf("Dual", Today());
    frmMeets& w = openMeets();
    ASSERT_TRUE(pickMeet("Dual"));
    QString shown;
    QWidget* owner = nullptr;
    bool entries = false;
    host.queueModal([&](QDialog& d) {
        auto& form = dynamic_cast<frmRptMeet&>(d);
        shown = form.cboMeets->currentText();
        owner = form.parentWidget();
        // The entries mode is a combination of flags: eligibility and entry are both set while
        // labels is clear. Checking the entry flag alone would not tell the modes apart as
        // closely.
        entries = form.forEligibility && form.forEntry && !form.forLabels;
        click(form, "SSCPrint", 1);
    });
    w.mnuReport[2]->trigger();
    EXPECT_TRUE(shown.contains("Dual")) << shown.toStdString();
    EXPECT_EQ(owner, &w);
    EXPECT_TRUE(entries);
    EXPECT_EQ(gCurrentMeet, meet);
}

// The generic entry row opens the blank entry form over the browser, no sex chosen yet.
TEST_F(MeetBrowserTest, TheGenericEntryRowOpensTheBlankEntryForm)
{
    addMeetOf("Dual", Today());
    frmMeets& w = openMeets();
    QWidget* owner = nullptr;
    // Starts at a value the check does not expect, so a handler that never ran cannot be mistaken
    // for a form showing 0.
    int sex = -2;
    host.queueModal([&](QDialog& d) {
        auto& form = dynamic_cast<frmRptGenericEntry&>(d);
        owner = form.parentWidget();
        sex = form.SSOSex->value();
        click(form, "SSCPrint", 1);
    });
    w.mnuReport[6]->trigger();
    EXPECT_EQ(owner, &w);
    EXPECT_EQ(sex, 0);
    EXPECT_TRUE(host.drained());
}

// The win/loss row opens the win/loss report over the browser.
TEST_F(MeetBrowserTest, TheWinLossRowOpensTheWinLossReport)
{
    addMeetOf("Dual", Today());
    frmMeets& w = openMeets();
    QString title;
    QWidget* owner = nullptr;
    host.queueModal([&](QDialog& d) {
        title = d.windowTitle();
        owner = d.parentWidget();
        click(d, "cmdCancel");
    });
    w.mnuReport[10]->trigger();
    EXPECT_EQ(title, "Meet Win/Loss Report");
    EXPECT_EQ(owner, &w);
}

// The meets attended row opens its report over the browser.
TEST_F(MeetBrowserTest, TheMeetsAttendedRowOpensItsReportOverTheBrowser)
{
    addMeetOf("Dual", Today());
    frmMeets& w = openMeets();
    // Collected in a list and compared as a whole, so the check covers the form, its parent and
    // that exactly one dialog came up.
    std::vector<std::pair<QString, QWidget*>> opened;
    host.queueModal([&](QDialog& d) {
        opened.emplace_back(d.objectName(), d.parentWidget());
        d.reject();
    });
    w.mnuReport[11]->trigger();
    EXPECT_EQ(opened, (std::vector<std::pair<QString, QWidget*>>{{"frmRptMeetsAttended", &w}}));
}

TEST_F(MeetBrowserTest, EntriesWindowsOpenOnTheCurrentMeetAndTheReportsWait)
{
    // The browser is opened with no meets stored. The tools are therefore expected to be enabled
    // on an empty list too; a refusal comes only when one is chosen.
    frmMeets& w = openMeets();
    EXPECT_TRUE(w.SSCTool[4]->isEnabled());             // the meet list
    EXPECT_TRUE(w.mnuPrint->menuAction()->isEnabled()); // the results report is
    for (int i : {3, 6, 7, 8, 9})
        EXPECT_TRUE(w.SSCTool[size_t(i)]->isEnabled()) << i;
    for (QAction* a : w.mnuEntry)
        EXPECT_TRUE(a->isEnabled());

    // Each entries window opens on the browser's current meet.
    const qint32 m = addMeetOf("Relays", Today());
    addEntryEvent(m, 1, 19, 400, "M", "R");
    // The meet was written straight to the database after the browser had opened, so the list must
    // be queried again before the browser can stand on it.
    w.GetMeets();
    for (const auto& [tool, form] : {std::pair{7, "frmEntry"}, std::pair{8, "frmEntNa"}, std::pair{9, "frmEntEv"}}) {
        // Cleared in every round, so that finding the meet number afterwards proves that opening
        // the window set it, and not the round before.
        gCurrentMeet = 0;
        choose(w, "SSCTool", tool);
        QWidget* opened = ui::OpenForms::instance().named(QString::fromLatin1(form)).value(0);
        ASSERT_NE(opened, nullptr) << form;
        EXPECT_EQ(gCurrentMeet, m) << form;
        // Only the window of tool 9 is of this class. The static cast checks nothing itself and
        // relies on the window having been looked up by the matching form name.
        if (tool == 9) {
            EXPECT_EQ(static_cast<frmEntEv*>(opened)->MeetID, m);
        }
        opened->close();
    }
}

TEST_F(MeetBrowserTest, EntriesAndResultsNeedEventsAndOfferTheCopy)
{
    const qint32 m = addMeetOf("Dual", Today());
    frmMeets& w = openMeets();
    host.queueAnswer(ui::vbOK);
    // The meet has no events yet, so the entries window is refused with a message instead of being
    // opened.
    choose(w, "mnuEntry", 2);
    EXPECT_EQ(messages(), QStringList{"No events have been setup yet for this meet.\r\n"
                                      "You must have at least one event defined before you can do entries."});

    // No events at all: OK opens the events window on result events.
    host.clear();
    host.queueAnswer(ui::vbOK);
    choose(w, "mnuResult", 1);
    ASSERT_TRUE(w.eventWindow());
    EXPECT_TRUE(w.eventWindow()->forResults);
    w.eventWindow()->Unload();

    // Entry events only: Yes copies them to result events.
    addEntryEvent(m, 1, 1, 100);
    addEntryEvent(m, 2, 13, 0);
    // A row with event number 0 and event 0 is not copied as an event. Three rows stand in
    // MTEVENTE, yet the count after the copy is 2.
    exec("INSERT INTO MTEVENTE (MEET, MTEV, EVENT) VALUES (?, 0, 0)", {m});
    host.clear();
    host.queueAnswer(ui::vbYes);
    choose(w, "mnuResult", 2);
    EXPECT_TRUE(messages().last().contains("There are already events setup for Entries.  Do you want to copy them over?"));
    EXPECT_EQ(rows("MTEVENT WHERE MEET=?", {m}), 2);
}

// The copy goes to the meet the browser stands on, also when another window left the current meet
// elsewhere (all meets: none; or another meet): Results by Name then lists the copied events.
TEST_F(MeetBrowserTest, CopiedEntryEventsAreTheResultEventsResultsByNameLists)
{
    const qint32 other = addMeetOf("Earlier", Today().addDays(-7));
    const qint32 m = addMeetOf("Dual", Today());
    addEntryEvent(m, 1, 1, 100);
    addEntryEvent(m, 2, 1, 400);
    // The girls' event tells the two checks below apart: the copy must bring all three events,
    // while the results window lists only the two for boys.
    addEntryEvent(m, 3, 1, 100, QStringLiteral("F"));
    addAthlete(addTeam(), QStringLiteral("M"), QStringLiteral("Quick"));
    frmMeets& w = openMeets();
    for (const qint32 leftCurrent : {qint32(0), other}) {
        SCOPED_TRACE(leftCurrent);
        // The copy is offered only while the meet has no result events, so those from the previous
        // round have to go first.
        exec("DELETE FROM MTEVENT");
        ASSERT_TRUE(pickMeet("Dual"));
        // Set after the pick, so that picking cannot bring it back in line with the browser. The
        // copy then has to find its meet from the browser's row.
        gCurrentMeet = leftCurrent;
        host.clear();
        host.queueAnswer(ui::vbYes);
        choose(w, "mnuResult", 1);
        EXPECT_TRUE(messages().value(0).contains("Do you want to copy them over?"));
        EXPECT_EQ(rows("MTEVENT WHERE MEET=?", {m}), 3);
        EXPECT_EQ(rows("MTEVENT WHERE MEET=?", {other}), 0);
        auto* byName = qobject_cast<frmResNa*>(ui::OpenForms::instance().named(QStringLiteral("frmResNa")).value(0));
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName->TDBGMtEvents->rowCount(), 2); // the boys' two events
        byName->close();
        // Closing may leave the window waiting for deferred deletion. Carrying that out now keeps
        // the next round from finding the old window under the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MeetBrowserTest, EventsOpenOnResultEventsForAPastMeet)
{
    addMeetOf("Today", Today());
    addMeetOf("Yesterday", Today().addDays(-1));
    frmMeets& w = openMeets();
    // The start date decides which events the window opens on: result events for yesterday's meet,
    // entry events for today's, which can still take entries.
    ASSERT_TRUE(pickMeet("Yesterday"));
    choose(w, "SSCTool", 6);
    ASSERT_TRUE(w.eventWindow());
    EXPECT_TRUE(w.eventWindow()->forResults);
    w.eventWindow()->Unload();
    ASSERT_TRUE(pickMeet("Today"));
    choose(w, "SSCTool", 6);
    ASSERT_TRUE(w.eventWindow());
    EXPECT_FALSE(w.eventWindow()->forResults);
}

// --- the meet editor -----------------------------------------------------------------------

class MeetEditorTest : public MeetsTest {};

TEST_F(MeetEditorTest, AddingTakesTheDefaultsFillsDatesAndStaysOpenForTheNext)
{
    // The program-wide defaults must be set before the editor is opened, as it fills its boxes
    // from them. Grouping "A" shows as list index 0.
    gOptAgeGrouping = QStringLiteral("A");
    gOptMtAgeUp = true;
    gOptMtDate = QDate(2025, 6, 1);
    frmMeets& w = openMeets();
    bool checked = false;
    host.queueModal([&](QDialog& d) {
        auto& mt = dynamic_cast<frmMeetMaint&>(d);
        EXPECT_EQ(mt.cboMeetAge->currentIndex(), 0);
        EXPECT_EQ(mt.SSDateCbo[2]->date(), QDate(2025, 6, 1));
        // A new meet has no stored entry events whose fees could be updated, so the button is off
        // in add mode.
        EXPECT_FALSE(mt.cmdUpdateFee[0]->isEnabled());
        // The spaces around the name are dropped on saving, which the database check at the end
        // and the duplicate check both rely on.
        mt.txtName->setText("  Spring Open ");
        mt.SSDateCbo[0]->setDate(QDate(2025, 4, 12));
        leave(mt, "SSDateCbo", 0); // the date chosen in the calendar, the box left
        // Leaving the start date copies it into date box 1, which was empty. A box that already
        // holds a date is not overwritten.
        EXPECT_EQ(mt.SSDateCbo[1]->date(), QDate(2025, 4, 12));
        EXPECT_EQ(mt.SSDateCbo[2]->date(), QDate(2025, 6, 1)); // it held a date already
        // The maxima by kind and the combined maximum exclude each other.
        mt.txtMaxEntries(3)->setText("8");
        // Entering a maximum by kind empties the combined one in box 3. Without this, a meet could
        // be saved with two limits that contradict each other.
        mt.txtMaxEntries(0)->setText("3");
        EXPECT_TRUE(mt.txtMaxEntries(3)->text().isEmpty());
        mt.txtMaxEntries(0)->clear();
        mt.txtMaxEntries(1)->setText("2");
        mt.txtMaxEntries(1)->clear();
        mt.txtMaxEntries(3)->setText("8");
        EXPECT_TRUE(mt.txtMaxEntries(0)->text().isEmpty());
        EXPECT_EQ(mt.txtMaxEntries(3)->text(), "8");
        mt.MaskEdFee[0]->setValue(4.5);
        click(mt, "SSComSave", 0);
        EXPECT_TRUE(mt.isVisible() || !mt.result()); // add mode stays open
        EXPECT_TRUE(mt.txtName->text().isEmpty());
        // The same name and start date again is refused.
        mt.txtName->setText("Spring Open");
        mt.SSDateCbo[0]->setDate(QDate(2025, 4, 12));
        host.queueAnswer(ui::vbOK);
        click(mt, "SSComSave", 0);
        // Proves that the handler ran to this point. Without the flag, the checks inside it would
        // be skipped silently if the editor had not opened.
        checked = true;
        click(mt, "SSComSave", 1);
    });
    choose(w, "SSCTool", 0);
    ASSERT_TRUE(checked);
    // Exactly one message in the whole test, so the first save went through without any and only
    // the repeated one was refused.
    EXPECT_EQ(messages(), QStringList{"There is already a meet named 'Spring Open' with a start date of Apr 12, 2025\r"
                                      "Duplicates are not allowed so please change the meet name or start date."});
    EXPECT_EQ(text("SELECT MName FROM MEET WHERE Meet=?", {gCurrentMeet}), "Spring Open");
    EXPECT_EQ(text("SELECT AgeGroups FROM MEET WHERE Meet=?", {gCurrentMeet}), "A");
    EXPECT_EQ(number("SELECT MaxEnt FROM MEET WHERE Meet=?", {gCurrentMeet}), 8);
    // The maximum that was typed and then emptied reads as 0 in the stored meet, while the
    // combined maximum of 8 was kept.
    EXPECT_EQ(number("SELECT MaxRunEnt FROM MEET WHERE Meet=?", {gCurrentMeet}), 0);
    EXPECT_EQ(text("SELECT Out_Door FROM MEET WHERE Meet=?", {gCurrentMeet}), "O");
    EXPECT_DOUBLE_EQ(value("SELECT IndCharge FROM MEET WHERE Meet=?", {gCurrentMeet}).toDouble(), 4.5);
    // The browser stands on the new meet.
    EXPECT_EQ(w.DataMeets().Value("MName").nzString(), "Spring Open");
}

// Each case fills in just enough to pass the checks before it and fail the next, so the expected
// message also fixes the order of the checks. A new check belongs at its own place in the table.
TEST_F(MeetEditorTest, ChecksComeInTheirOrder)
{
    struct Case {
        const char* name;
        const char* start;
        const char* deadline;
        const char* place;
        const char* teams;
        const char* message;
    };
    const Case cases[] = {
        {"   ", "", "", "", "", "Meet Name is required."},
        {"A", "", "", "", "", "Start Date is required."},
        {"A", "05/05/2025", "05/06/2025", "", "", "The Entry Deadline date can not be after the Start Date."},
        {"A", "05/05/2025", "", "3", "", "Finish place must be less than or equal to the number of teams."},
    };
    for (const Case& c : cases) {
        // A fresh add-mode form for every case, so nothing typed for one case can affect the next.
        // In the last case, place 3 is refused because no number of teams was given.
        frmMeetMaint mt(false);
        mt.txtName->setText(c.name);
        mt.SSDateCbo[0]->setText(c.start);
        mt.SSDateCbo[4]->setText(c.deadline);
        mt.txtFinish[0]->setText(c.place);
        mt.txtFinish[1]->setText(c.teams);
        host.clear();
        host.queueAnswer(ui::vbOK);
        EXPECT_FALSE(mt.SaveMeet()) << c.message;
        EXPECT_EQ(messages(), QStringList{c.message});
    }
    EXPECT_EQ(rows("MEET"), 0);
}

TEST_F(MeetEditorTest, EditingShowsTheRowAndTheFeeUpdateReachesTheEntryEvents)
{
    // The empty venue matches neither indoor nor outdoor, so the editor shows option value -1,
    // meaning none is chosen.
    const qint32 m = addMeetOf("Relay Fest", QDate(2025, 5, 5), "D", "");
    exec("UPDATE MEET SET Since=#04/01/2025#, Meet_Kind='Q' WHERE Meet=?", {m});
    addEntryEvent(m, 1, 1, 100);
    addEntryEvent(m, 2, 19, 400, "M", "R");
    addEntryEvent(m, 3, 19, 800, "F", "R");
    // The editor finds the meet to edit through this global, so it must be set before the form is
    // constructed.
    gCurrentMeet = m;
    frmMeetMaint mt(true);
    EXPECT_EQ(mt.txtName->text(), "Relay Fest");
    EXPECT_EQ(mt.CSCboMeetKind->listIndex(), 0);
    EXPECT_EQ(mt.OptInOut->value(), -1);
    EXPECT_TRUE(mt.SSChkSince->isChecked());
    EXPECT_EQ(mt.cboMeetAge->currentIndex(), 1);
    mt.MaskEdFee[1]->setValue(12);
    // Two prompts follow one click: a question whether to update, then the message with the number
    // of events changed.
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    click(mt, "cmdUpdateFee", 1);
    EXPECT_EQ(messages().last(), "2 Event Fees updated.");
    // Fee box 1 belongs to relays. Of the three events, only the two marked 'R' get the 12, and
    // the individual event keeps its own fee.
    EXPECT_EQ(number("SELECT COUNT(*) FROM MTEVENTE WHERE MEET=? AND FEE=12", {m}), 2);
    // Cancel leaves the meet's own fee as it was.
    click(mt, "SSComSave", 1);
    // The fee update had already been written to the events, but the amount typed for the meet is
    // saved only with the meet itself, so it still reads 0.
    EXPECT_DOUBLE_EQ(value("SELECT RelCharge FROM MEET WHERE Meet=?", {m}).nzDouble(), 0);
}

// --- deleting and merging ------------------------------------------------------------------

class MeetDeleteTest : public MeetsTest {
protected:
    // A meet with events, an entry with its splits, a relay team and a result with its splits.
    qint32 fullMeet(const QString& name, const QDate& day, const QString& venue = QStringLiteral("O"))
    {
        const qint32 m = addMeetOf(name, day, "O", venue);
        // The team and athlete are created once and shared by all the meets of a test, so the
        // deletes and merges work on several meets with the same athlete.
        if (!team)
            team = addTeam();
        if (!athlete)
            athlete = addAthlete(team);
        const qint32 ee = addEntryEvent(m, 1, 1, 100);
        exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R) VALUES (?, ?, ?, ?, 'I')", {m, athlete, ee, team});
        // Splits refer to their entry by its number, taken here as the highest key. This must stay
        // directly after the entry insert, or the split would hang on another entry.
        exec("INSERT INTO ESPLITS (SplitID, SplitIndex, Split) VALUES (?, 1, 1234)", {maxKey("ENTRY", "Entry")});
        exec("INSERT INTO RELAY (MEET, TEAM, LETTER) VALUES (?, ?, 'A')", {m, team});
        test::EventRow e;
        e.meet = m;
        const qint32 re = addEvent(e);
        test::ResultRow r;
        r.meet = m;
        r.athlete = athlete;
        r.team = team;
        r.mtEvent = re;
        r.score = r.sortId = 1234;
        addResult(r);
        // As with the entry splits, the highest key is the result just added, so nothing may add a
        // result in between.
        exec("INSERT INTO SPLITS (SplitID, SplitIndex, Split) VALUES (?, 1, 600)", {maxKey("RESULT", "RESULT")});
        return m;
    }
};

TEST_F(MeetDeleteTest, ACoachOrMultiUserModeIsRefusedOnEveryPath)
{
    fullMeet("Kept", QDate(2025, 3, 1));
    frmMeets& w = openMeets();
    const QString refusal = "Must be Admin User in Single-User Mode  to Delete Meets.";
    gUserLevel = 2;
    // The button, the menu and the key each have to make the check themselves, so all three are
    // tried with the same refusal expected.
    for (int path = 0; path < 3; ++path) {
        host.clear();
        host.queueAnswer(ui::vbOK);
        if (path == 0)
            choose(w, "SSCTool", 2);
        else if (path == 1)
            choose(w, "mnuDelete");
        else
            w.DeleteKey(); // the Delete key: its shortcut fires only in an active window
        EXPECT_EQ(messages(), QStringList{refusal}) << path;
    }
    // Back to the administrator level, so the refusal that follows can come only from multi-user
    // mode.
    gUserLevel = 1;
    gSingleUser = false;
    host.clear();
    host.queueAnswer(ui::vbOK);
    choose(w, "SSCTool", 2);
    EXPECT_EQ(messages(), QStringList{refusal});
    gSingleUser = true;
    EXPECT_EQ(rows("MEET"), 1);
}

TEST_F(MeetDeleteTest, DeletingLeavesNothingOfTheMeetBehind)
{
    const qint32 gone = fullMeet("Gone", QDate(2025, 3, 1));
    const qint32 kept = fullMeet("Kept", QDate(2025, 3, 8));
    frmMeets& w = openMeets();
    ASSERT_TRUE(pickMeet("Gone"));
    // Answering No must leave both meets in place, which shows that nothing is removed before the
    // question is answered.
    host.queueAnswer(ui::vbNo);
    choose(w, "SSCTool", 2);
    EXPECT_EQ(rows("MEET"), 2);
    host.queueAnswer(ui::vbYes);
    choose(w, "SSCTool", 2);
    EXPECT_TRUE(
        messages().last().startsWith("Warning: This action will remove the selected Meet and ALL of the results and entries."
                                     "\r\n\r\nDo you still want to remove: Gone on "));
    EXPECT_EQ(host.prompts(ui::PromptKind::Message).last().title, "Remove Meet");
    for (const char* table : {"RESULT", "ENTRY", "MTEVENT", "MTEVENTE", "RELAY"})
        EXPECT_EQ(rows(QString(table) + " WHERE MEET=?", {gone}), 0) << table;
    EXPECT_EQ(rows("MEET WHERE Meet=?", {gone}), 0);
    // Split rows carry no meet number, so they are counted over the whole table. Two were stored
    // in each table, one per meet, and the one left belongs to the kept meet.
    EXPECT_EQ(rows("SPLITS"), 1);
    EXPECT_EQ(rows("ESPLITS"), 1);
    EXPECT_EQ(rows("RESULT WHERE MEET=?", {kept}), 1);
    EXPECT_EQ(column(w.TDBGMeets, 0), QStringList{"Kept"});
    EXPECT_EQ(gCurrentMeet, kept);
}

TEST_F(MeetDeleteTest, MergingByDragAndDropNeedsNeighbouringDaysAndOneVenue)
{
    const qint32 may5 = fullMeet("May 5", QDate(2025, 5, 5));
    const qint32 may6 = fullMeet("May 6", QDate(2025, 5, 6));
    fullMeet("May 7", QDate(2025, 5, 7));
    fullMeet("May 6 In", QDate(2025, 5, 6), "I");
    frmMeets& w = openMeets();
    // Looks the row up by name for every drag, because row numbers depend on the sort order and
    // change after a merge. A name that is not listed gives -1.
    auto rowOf = [&](const QString& name) { return int(column(w.TDBGMeets, 0).indexOf(name)); };

    // The drags are the grid's handlers: a real drag runs the platform's drag loop, which blocks.
    // Onto itself: nothing, without a word.
    w.TDBGMeets_DragCell(rowOf("May 5"), 0);
    w.TDBGMeets_DragDrop(rowOf("May 5"));
    EXPECT_TRUE(messages().isEmpty());
    // Two days apart, and another venue.
    host.queueAnswer(ui::vbOK);
    w.TDBGMeets_DragCell(rowOf("May 5"), 0);
    w.TDBGMeets_DragDrop(rowOf("May 7"));
    host.queueAnswer(ui::vbOK);
    w.TDBGMeets_DragCell(rowOf("May 5"), 0);
    // This target is only one day away, so the date check passes and the indoor venue alone causes
    // the refusal.
    w.TDBGMeets_DragDrop(rowOf("May 6 In"));
    EXPECT_EQ(messages(), (QStringList{"You can't merge meets that are more than one day apart.",
                                       "You can't merge meets for different courses."}));
    // One day apart: asked, then merged into the target.
    host.clear();
    host.queueAnswer(ui::vbYes);
    w.TDBGMeets_DragCell(rowOf("May 5"), 0);
    w.TDBGMeets_DragDrop(rowOf("May 6"));
    // Stops the test unless there is exactly one message, since the following checks read the
    // first element.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Operation is not reversible!  Backup is recommended first.\r\r"
                                         "Merge all Meet info, events, results and entries for : \r"));
    EXPECT_TRUE(messages()[0].contains("May 5\rinto : \r"));
    EXPECT_EQ(rows("MEET WHERE Meet=?", {may5}), 0);
    // One result of its own and one taken over from the merged meet make 2, so the source's
    // results were moved and not deleted with it.
    EXPECT_EQ(rows("RESULT WHERE MEET=?", {may6}), 2);
    EXPECT_EQ(gCurrentMeet, may6);
    EXPECT_FALSE(column(w.TDBGMeets, 0).contains("May 5"));
    EXPECT_EQ(w.DataMeets().Value("Meet").nzLong(), may6);
}

} // namespace
