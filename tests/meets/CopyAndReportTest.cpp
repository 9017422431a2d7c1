// Copying events between meets (each mode, relay entries, a decathlon's links, its texts in the
// chosen language), the events report with its REVENT rows and template, the multi-meet chooser,
// and the Meets row of the main window.
#include "MeetsFixture.h"

#include "app/frmPrint.h"
#include "app/mainwindow/MainWindowFixture.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "common/Drive.h"
#include "meets/frmCopyEvents.h"
#include "meets/frmEvntAdd.h"
#include "meets/frmMultiMeets.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/sys/ProgramFolder.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::MeetsTest;

namespace {

// Drives the copy dialog, the events report, the multi-meet chooser and the Meets menu row through
// their controls, then reads the database, the prompts or the report tables to see what came of
// it. A modal dialog holds up the call that opens it, so the work on it is queued first and runs
// inside the choose() that follows. Answers to message boxes are queued too, in the order the
// boxes come. The report tests swap the preview for a hook in gShell, and the chooser hands its
// result on in the global gMultiMeets.
class CopyEventsTest : public MeetsTest {
protected:
    // Chooses the source meet NAME in the dialog's list.
    static void chooseSource(frmCopyEvents& c, const QString& name)
    {
        // A match on part of the text is enough. With several matches the last one stays chosen;
        // with none the selection is left as it was.
        for (int i = 0; i < c.cboMeets->count(); ++i)
            if (c.cboMeets->itemText(i).contains(name))
                c.cboMeets->setCurrentIndex(i);
    }
    // Call this before the choose() that opens the dialog. The function is copied into the queue,
    // but what it captured by reference is not, so the dialog has to open while the test's locals
    // still live.
    void inCopy(std::function<void(frmCopyEvents&)> work)
    {
        // The cast is to a reference, so it throws if some other dialog comes up instead of
        // quietly passing a null pointer on.
        host.queueModal([work](QDialog& d) { work(dynamic_cast<frmCopyEvents&>(d)); });
    }
};

TEST_F(CopyEventsTest, EntryEventsReplaceTheTargetsAndRelayEntriesBringTheirTeams)
{
    const qint32 source = addMeetOf("Source", QDate(2024, 4, 1));
    const qint32 target = addMeetOf("Target", QDate(2025, 4, 1));
    // Grouping A keeps this meet out of the dialog's list, which is why the list holds two meets
    // below: Source and the target itself.
    addMeetOf("Other grouping", QDate(2025, 1, 1), "A");
    team = addTeam();
    athlete = addAthlete(team);
    const qint32 e100 = addEntryEvent(source, 1, 1, 100);
    const qint32 relayEvent = addEntryEvent(source, 2, 19, 400, "M", "R");
    // A third row for the source, but with number 0. The copy's count below is 2, so this row
    // isn't counted, and the events window doesn't list it either.
    exec("INSERT INTO MTEVENTE (MEET, MTEV, EVENT) VALUES (?, 0, 2)", {source});
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R) VALUES (?, ?, ?, ?, 'I')", {source, athlete, e100, team});
    exec("INSERT INTO RELAY (MEET, TEAM, LETTER, SEX) VALUES (?, ?, 'A', 'M')", {source, team});
    const qint32 relay = maxKey("RELAY", "RELAY");
    // With I_R 'R' the Athlete column holds the key of a RELAY row, not of an athlete. The copy
    // therefore can't take the column over as it stands.
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R) VALUES (?, ?, ?, ?, 'R')", {source, relay, relayEvent, team});
    addEntryEvent(target, 9, 13, 0, "F"); // replaced by the copy

    frmEvent& ev = openEvents("Target");
    inCopy([&](frmCopyEvents& c) {
        EXPECT_EQ(c.cboMeets->count(), 2); // the meets of its own grouping
        chooseSource(c, "Source");
        c.chkIncludeEntries->setChecked(true);
        // The target already has event 9, so the copy asks before it replaces anything; Yes lets
        // it go on.
        host.queueAnswer(ui::vbYes);
        click(c, "cmdDone", 0);
        // The first label counts the entry events copied, the second the entries: one individual
        // and one relay entry.
        EXPECT_EQ(c.lblCopied[0]->text(), "2");
        EXPECT_EQ(c.lblCopied[1]->text(), "2");
        // The second button turns from cancelling into closing once a copy is done; the failed
        // copy further down checks that it doesn't.
        EXPECT_EQ(c.cmdDone[1]->text(), "Close");
        click(c, "cmdDone", 1);
    });
    choose(ev, "SSCTool", 5);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("Every entry event of this meet is replaced"));
    EXPECT_EQ(column(ev.TDBGEvents, 2), (QStringList{"1", "2"}));
    EXPECT_EQ(rows("ENTRY WHERE MEET=?", {target}), 2);
    // The relay entry names a relay team of the target meet, not the source's.
    const qint32 copiedRelay = number("SELECT Athlete FROM ENTRY WHERE MEET=? AND I_R='R'", {target});
    // The copy needs a RELAY row of its own in the target meet, and the source's row has to stay
    // with the source.
    EXPECT_NE(copiedRelay, relay);
    EXPECT_EQ(number("SELECT MEET FROM RELAY WHERE RELAY=?", {copiedRelay}), target);
    EXPECT_EQ(number("SELECT MEET FROM RELAY WHERE RELAY=?", {relay}), source);
    // Copying into itself is refused; a target with entries too.
    host.clear();
    // The target has two entries by now, from the copy above. Choosing it as its own source still
    // gives the message about copying to itself, so that check comes before the one for entries.
    inCopy([&](frmCopyEvents& c) {
        chooseSource(c, "Target");
        host.queueAnswer(ui::vbOK);
        click(c, "cmdDone", 0);
        chooseSource(c, "Source");
        host.queueAnswer(ui::vbOK);
        click(c, "cmdDone", 0);
        click(c, "cmdDone", 1);
    });
    choose(ev, "SSCTool", 5);
    EXPECT_EQ(messages(), (QStringList{"You are trying to copy events from the current meet to itself.",
                                       "This meet already has entries.  You can't copy new events."}));
}

// A copy that fails is taken back whole and reported; the dialog stays on its choices.
TEST_F(CopyEventsTest, AFailedCopyIsReportedAndTheTargetKeepsItsEvents)
{
    const qint32 source = addMeetOf("Source", QDate(2024, 4, 1));
    const qint32 target = addMeetOf("Target", QDate(2025, 4, 1));
    addEntryEvent(source, 1, 1, 100);
    addEntryEvent(source, 2, 2, 200);
    addEntryEvent(target, 9, 13, 0, "F");
    // The second event copied is refused, after the target's own went and the first came.
    gDb.ExecuteNative(QStringLiteral("CREATE TEMP TRIGGER refuse_copy BEFORE INSERT ON MTEVENTE "
                                     "WHEN NEW.EVENT = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    frmEvent& ev = openEvents("Target");
    inCopy([&](frmCopyEvents& c) {
        chooseSource(c, "Source");
        // The answers are used up in the order of the boxes: first the question about replacing,
        // then the error raised by the trigger.
        host.queueAnswer(ui::vbYes);    // replace the target's entry events
        host.queueAnswer(ui::vbIgnore); // the error box
        click(c, "cmdDone", 0);
        EXPECT_NE(c.cmdDone[1]->text(), "Close");
        click(c, "cmdDone", 1);
    });
    choose(ev, "SSCTool", 5);
    const QList<ui::Prompt> boxes = host.prompts(ui::PromptKind::Message);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, "Program Error");
    EXPECT_TRUE(boxes[1].text.contains("Error Source: frmCopyEvents.CopyEvents")) << boxes[1].text.toStdString();
    // RAISE(ABORT) undoes just the statement that failed. The deleted event 13 is back, and event
    // 1 gone again, because the copy as a whole was rolled back.
    EXPECT_EQ(rows("MTEVENTE WHERE MEET=?", {target}), 1);
    EXPECT_EQ(number("SELECT EVENT FROM MTEVENTE WHERE MEET=?", {target}), 13);
}

TEST_F(CopyEventsTest, ADecathlonsComponentsPointAtTheTargetsOwnTotal)
{
    const qint32 source = addMeetOf("Source", QDate(2024, 4, 1));
    const qint32 target = addMeetOf("Target", QDate(2025, 4, 1));
    test::EventRow e;
    e.meet = source;
    e.mtEv = 7;
    e.event = 23;
    e.distance = 0;
    const qint32 deca = addEvent(e);
    // The component list counts from 0 and ComponentLetter from 1, hence i - 1 beside i. The tenth
    // round reads element 9 and gets the letter O.
    for (int i = 1; i <= 10; ++i) {
        test::EventRow c = e;
        c.event = CombinedEventComponents(23, "M", 0)[size_t(i - 1)].event;
        c.distance = CombinedEventComponents(23, "M", 0)[size_t(i - 1)].distance;
        c.mtEvX = ComponentLetter(i);
        // The link is the MTEVENT key of the decathlon's own row, so that row has to be added
        // before its components.
        c.multiEvent = deca;
        addEvent(c);
    }
    test::EventRow relay = e;
    relay.mtEv = 8;
    relay.event = 19;
    relay.iR = "R";
    relay.distance = 400;
    addEvent(relay);
    frmEvent& ev = openEvents("Target", true);
    inCopy([&](frmCopyEvents& c) {
        chooseSource(c, "Source");
        // Option 1 copies result events. Entries belong to entry events, so their check box is
        // disabled here.
        c.SSOEvent->select(1);
        EXPECT_FALSE(c.chkIncludeEntries->isEnabled());
        c.SSOCopy->select(0);
        click(c, "cmdDone", 0);
        // Twelve are the decathlon, its ten components and the relay. The target was empty, so no
        // question about replacing comes and no answer is queued.
        EXPECT_EQ(c.lblCopied[2]->text(), "12");
        click(c, "cmdDone", 1);
    });
    choose(ev, "SSCTool", 5);
    const qint32 copy = number("SELECT MTEVENT FROM MTEVENT WHERE MEET=? AND EVENT=23", {target});
    ASSERT_GT(copy, 0);
    EXPECT_EQ(rows("MTEVENT WHERE MEET=? AND MultiEventID=?", {target, copy}), 10);
    // A link copied unchanged would still hold the source's key. None may be left in the target,
    // while the source keeps its ten.
    EXPECT_EQ(rows("MTEVENT WHERE MEET=? AND MultiEventID=?", {target, deca}), 0);
    EXPECT_EQ(rows("MTEVENT WHERE MEET=? AND MTEVX='O' AND MultiEventID=?", {target, copy}), 1);
    EXPECT_EQ(rows("MTEVENT WHERE MEET=? AND MultiEventID=?", {source, deca}), 10);

    // Relay events only: the target's result events are all replaced by the relay.
    host.clear();
    inCopy([&](frmCopyEvents& c) {
        chooseSource(c, "Source");
        c.SSOEvent->select(1);
        c.SSOCopy->select(2);
        // This time the target holds the twelve events of the first copy, so the question comes
        // and Yes clears them all, individual events included.
        host.queueAnswer(ui::vbYes);
        click(c, "cmdDone", 0);
        click(c, "cmdDone", 1);
    });
    choose(ev, "SSCTool", 5);
    EXPECT_EQ(rows("MTEVENT WHERE MEET=?", {target}), 1);
    EXPECT_EQ(text("SELECT I_R FROM MTEVENT WHERE MEET=?", {target}), "R");
}

TEST_F(CopyEventsTest, BothCopiesEntryEventsThenMakesResultEventsOfThem)
{
    const qint32 source = addMeetOf("Source", QDate(2024, 4, 1));
    const qint32 target = addMeetOf("Target", QDate(2025, 4, 1));
    addEntryEvent(source, 1, 1, 100);
    addEntryEvent(source, 2, 9, 0);
    frmEvent& ev = openEvents("Target");
    inCopy([&](frmCopyEvents& c) {
        chooseSource(c, "Source");
        // Option 2 copies entry events and makes result events as well. The first label counts the
        // entry events, the third the result events.
        c.SSOEvent->select(2);
        click(c, "cmdDone", 0);
        EXPECT_EQ(c.lblCopied[0]->text(), "2");
        EXPECT_EQ(c.lblCopied[2]->text(), "2");
        click(c, "cmdDone", 1);
    });
    choose(ev, "SSCTool", 5);
    EXPECT_EQ(rows("MTEVENTE WHERE MEET=?", {target}), 2);
    EXPECT_EQ(rows("MTEVENT WHERE MEET=?", {target}), 2);
}

// The dialog follows a change of language: its captions relabel and its messages speak it.
TEST_F(CopyEventsTest, CaptionsAndMessagesFollowTheLanguage)
{
    addMeetOf("Source", QDate(2024, 4, 1));
    addMeetOf("Target", QDate(2025, 4, 1));
    frmEvent& ev = openEvents("Target");
    // The language is global to the program. A destructor puts English back even when a failed
    // assertion leaves the test early, so later tests don't run in Spanish.
    struct English {
        ~English() { SwitchLanguage(1033, QStringLiteral("English (United States)")); }
    } restore;
    QStringList titles, options, buttons;
    inCopy([&](frmCopyEvents& c) {
        titles << c.windowTitle();
        // The language changes while the dialog is open, so the captions read next show that an
        // open dialog relabels itself.
        SwitchLanguage(1031, QStringLiteral("German (Germany)"));
        titles << c.windowTitle();
        options << c.SSOCopy->buttons()(1)->text() << c.SSOEvent->buttons()(1)->text() << c.chkIncludeEntries->text();
        buttons << c.cmdDone[0]->text() << c.cmdDone[1]->text();
        // Choosing the target as its own source is a cheap way to a message: the copy is refused
        // before it touches the data.
        chooseSource(c, "Target");
        host.queueAnswer(ui::vbOK);
        click(c, "cmdDone", 0);
        SwitchLanguage(1034, QStringLiteral("Spanish (Spain)"));
        titles << c.windowTitle();
        click(c, "cmdDone", 1);
    });
    choose(ev, "SSCTool", 5);
    EXPECT_EQ(titles, (QStringList{"Copy Events", "Disziplinen kopieren", "Copiar pruebas"}));
    // The blank at the end of the last caption is part of the text and is compared too.
    EXPECT_EQ(options, (QStringList{"Nur Einzeldisziplinen", "Ergebnisdisziplinen", "Auch Meldungen kopieren "}));
    EXPECT_EQ(buttons, (QStringList{"OK", "Abbrechen"}));
    EXPECT_EQ(messages(),
              QStringList{"Sie versuchen, die Disziplinen des aktuellen Wettkampfs in denselben Wettkampf zu kopieren."});
}

TEST_F(CopyEventsTest, TheOnlyMeetOfItsGroupingHasNothingToCopyFrom)
{
    addMeetOf("Alone", QDate(2025, 4, 1), "D");
    frmEvent& ev = openEvents("Alone");
    // The message comes in place of the dialog, so an answer is queued and no work for a modal.
    host.queueAnswer(ui::vbOK);
    choose(ev, "SSCTool", 5);
    EXPECT_EQ(messages(), QStringList{"No meets available that match Event Age Grouping of current meet (Age Divisions)."});
}

// --- the events report ---------------------------------------------------------------------

class EventsReportTest : public MeetsTest {
protected:
    void SetUp() override
    {
        MeetsTest::SetUp();
        ASSERT_TRUE(test::CopyNewReportDatabase()); // as a first start makes it, made once
        ASSERT_TRUE(CheckReportDatabase(nullptr)) << messages().join(" | ").toStdString();
        // The hook stands in for the preview window. It reads the page texts from the finished
        // report and counts its calls, so a test can tell a report that never came from one with
        // wrong contents.
        gShell.showReportPreview = [this](bool) {
            const report::PageModel& m = gRptReport->pages();
            for (int p = 0; p < m.pageCount(); ++p)
                texts << m.texts(p);
            ++shown;
        };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it has to be cleared before the fixture
        // goes. The report is dropped before its database is closed, and the base fixture is taken
        // down last.
        gShell.showReportPreview = nullptr;
        gRptReport.reset();
        CloseReportsDB();
        MeetsTest::TearDown();
    }
    static db::Variant rptValue(const QString& sql)
    {
        // Gives the first column of the first row, or an empty variant when there is no row. The
        // value is taken out before the recordset is closed.
        db::Recordset rs = gRptDb.OpenRecordset(sql, db::dbOpenSnapshot);
        const db::Variant v = rs.Eof() ? db::Variant() : rs.Value(0);
        rs.Close();
        return v;
    }
    QStringList revent(const char* field)
    {
        QStringList out;
        // The query has no ORDER BY, so the lists compared by the tests rest on the order in which
        // the report wrote its rows.
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT * FROM REVENT"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(QLatin1String(field)).nzString();
        rs.Close();
        return out;
    }
    QStringList texts;
    int shown = 0;
};

TEST_F(EventsReportTest, EntryEventsCarryNumberAgesCutAndFee)
{
    const qint32 m = addMeetOf("Spring", QDate(2025, 4, 1), "A");
    // The ages are packed into one number, low age times 100 plus high age: 1012 is 10 to 12. The
    // two events below have 99, ages 0 to 99 and printed as Open, and 8, ages 0 to 8 and printed
    // as 8 & Under.
    addEntryEvent(m, 5, 1, 1600, "F", "I", 1012);
    addEntryEvent(m, 12, 23, 0, "M", "I", 99);
    addEntryEvent(m, 12, 11, 0, "M", "I", 8, "A");
    // Times are kept in hundredths of a second: 31234 is 312.34 seconds, or 5:12.34. Field marks
    // and points are negative hundredths, so -500000 on the next line prints as 5000.
    exec("UPDATE MTEVENTE SET STANDARD=31234, FEE=2.5 WHERE MEET=? AND MTEV=5", {m});
    exec("UPDATE MTEVENTE SET STANDARD=-500000 WHERE MEET=? AND EVENT=23", {m});
    frmEvent& ev = openEvents("Spring");
    choose(ev, "SSCTool", 3);
    ASSERT_EQ(shown, 1) << messages().join(" | ").toStdString();
    // The number is set right in three places and the fourth is for the letter or a blank, so the
    // column lines up and 12 stands before 12A.
    EXPECT_EQ(revent("MtEv"), (QStringList{"  5 ", " 12 ", " 12A"}));
    EXPECT_EQ(revent("Cut"), (QStringList{"5:12.34", "5000", ""}));
    EXPECT_EQ(revent("AGEGROUP"), (QStringList{"10-12", "Open", "8 & Under"}));
    EXPECT_EQ(revent("Distance"), (QStringList{"1600m", "", ""}));
    EXPECT_EQ(revent("Event"), (QStringList{gEventNames[1], gEventNames[23], gEventNames[11]}));
    EXPECT_EQ(revent("Fee").first().toDouble(), 2.5);
    const QString title = rptValue("SELECT Title FROM RPTWINKS").nzString();
    EXPECT_TRUE(title.startsWith("Entry Events for: ")) << title.toStdString();
    EXPECT_TRUE(title.endsWith("Spring"));
    EXPECT_EQ(rptValue("SELECT Sortby FROM RPTWINKS").nzString(), "E");
    EXPECT_TRUE(texts.contains("5:12.34"));
    // The page may carry the number with or without its leading blank; either will do.
    EXPECT_TRUE(texts.contains(" 12A") || texts.contains("12A"));
}

TEST_F(EventsReportTest, ResultEventsLeaveComponentNumbersCutAndFeeEmpty)
{
    const qint32 m = addMeetOf("Multi", QDate(2024, 4, 1));
    test::EventRow e;
    e.meet = m;
    e.mtEv = 3;
    e.event = 23;
    e.distance = 0;
    const qint32 deca = addEvent(e);
    test::EventRow c = e;
    c.event = 1;
    c.distance = 100;
    // The component shares number 3 with its total. The report leaves the component's number
    // empty, so 3 is printed once.
    c.mtEvX = "1";
    c.multiEvent = deca;
    addEvent(c);
    frmEvent& ev = openEvents("Multi", true);
    choose(ev, "SSCTool", 3);
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(revent("MtEv"), (QStringList{"  3 ", ""}));
    EXPECT_EQ(revent("Cut"), (QStringList{"", ""}));
    // Sortby tells the two kinds of report apart: R for result events, E for entry events as in
    // the test above.
    EXPECT_EQ(rptValue("SELECT Sortby FROM RPTWINKS").nzString(), "R");
}

// --- the multi-meet chooser ----------------------------------------------------------------

class MultiMeetsTest : public MeetsTest {};

TEST_F(MultiMeetsTest, TickedMeetsAreHandedBackInListOrder)
{
    addCode(QStringLiteral("INV"), QStringLiteral("Invitational"), 3);
    const qint32 a = addMeetOf("Oldest", QDate(2022, 4, 1));
    const qint32 b = addMeetOf("Middle", QDate(2023, 4, 1));
    const qint32 c = addMeetOf("Newest", QDate(2024, 4, 1));
    exec("UPDATE MEET SET MType='INV' WHERE Meet=?", {b});
    {
        frmMultiMeets w;
        w.GetMeets();
        ASSERT_EQ(w.lstMeets->count(), 3);
        EXPECT_TRUE(w.lstMeets->item(0)->text().endsWith("Newest"));
        // The list runs from the newest meet to the oldest, so the ticks on rows 0 and 2 take
        // Newest and Oldest and pass over Middle.
        w.lstMeets->item(0)->setCheckState(Qt::Checked);
        w.lstMeets->item(2)->setCheckState(Qt::Checked);
        click(w, "cmdConvert");
        EXPECT_TRUE(w.HasMulti);
        // The vector begins with a 0 and the chosen meets follow from index 1, in list order and
        // not in the order of their keys.
        EXPECT_EQ(gMultiMeets, (std::vector<qint32>{0, c, a}));
    }
    {
        // Nothing ticked keeps the earlier choice; a type filters the list.
        frmMultiMeets w;
        // The type is set before GetMeets, which reads it when it fills the list; just the INV
        // meet is left.
        w.CSCboMeetType->setListIndex(w.CSCboMeetType->findValue("INV"));
        w.GetMeets();
        ASSERT_EQ(w.lstMeets->count(), 1);
        click(w, "cmdConvert");
        EXPECT_FALSE(w.HasMulti);
        EXPECT_EQ(gMultiMeets, (std::vector<qint32>{0, c, a}));
    }
    exec("DELETE FROM MEET");
    frmMultiMeets w;
    // With no meets GetMeets itself raises the message, so the answer has to wait in the queue
    // before the call.
    host.queueAnswer(ui::vbOK);
    w.GetMeets();
    EXPECT_EQ(messages().last(), "No Meets found.");
    (void)b;
}

// --- from the main window ------------------------------------------------------------------

class MeetsMenuTest : public ks::test::MainWindowTest {};

TEST_F(MeetsMenuTest, TheMeetsRowOpensTheBrowserFlaggedOpen)
{
    frmMDI& w = startWith(makeTeam());
    // Drops the prompts of the start, so that what the test sees comes from the menu alone.
    host.clear();
    QAction* open = action("mnuMeets");
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isEnabled());
    choose(open);
    auto* meets = w.findChild<frmMeets*>();
    ASSERT_TRUE(meets);
    EXPECT_EQ(gFormOpen[slotMeets], 1);
    // The main window's picture gives way while the browser is open.
    EXPECT_FALSE(w.PicKSII->isVisible());
    choose(*meets, "SSCTool", 0 + 5); // close
    // The flag is read after pending events have run, since closing a window may finish in the
    // event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(gFormOpen[slotMeets], 0);
}

} // namespace
