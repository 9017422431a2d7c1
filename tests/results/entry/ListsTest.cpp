// What the two windows list: by name, the events of the chosen athlete's age and exact sex; by
// event, the athletes of the event's age window and sex in each of the four modes, the events
// of one age group, and the stepping from event to event.
#include "ResEntryFixture.h"

#include "common/Drive.h"
#include "platform/ui/MultiColumnCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>

using namespace ks;
using ks::test::click;
using ks::test::ResEntryTest;

namespace {

// Seeds a meet with athletes, events, results and entries, opens the results window by name or by
// event, and compares what its grids list with the expected names or event numbers. The fixture
// supplies the meet, the two teams and the window openers; the helpers here add result and entry
// rows, press shortcuts and read grid columns. The rows go in before the window opens, so its
// first listing already shows them. After that the tests move a grid row, a filter, a combo box or
// the current event and read the grid again. Each test ends by expecting that no message was
// shown.
class Lists : public ResEntryTest {
protected:
    // The meet event numbers the events grid of results by name lists.
    static QStringList numbers(const ui::DataGrid& g, int col)
    {
        QStringList out;
        for (int r = 0; r < g.rowCount(); ++r)
            out << g.cellText(r, col).trimmed();
        return out;
    }
    // MTEVENT takes the value addEvent returned, not the event number shown to the user. The
    // score, event and distance are fixed because the lists depend only on the row being there.
    void addResult(qint32 athlete, qint32 mtEvent, qint32 team)
    {
        exec(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, F_P, SCORE, NT, EVENT, DISTANCE) "
                            "VALUES (?, ?, ?, ?, 'I', 'F', 1234, 0, 1, 100)"),
             db::Params{db::Variant(meet), db::Variant(athlete), db::Variant(team), db::Variant(mtEvent)});
    }
    // The entry is always written for team A, so the athlete passed in has to belong to that team.
    // The event must be one added to MTEVENTE, which is separate from the events that results
    // refer to.
    void addEntry(qint32 athlete, qint32 entryEvent)
    {
        exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, TEAM, MTEVENT, I_R) VALUES (?, ?, ?, ?, 'I')"),
             db::Params{db::Variant(meet), db::Variant(athlete), db::Variant(teamA), db::Variant(entryEvent)});
    }
    // Presses KEY in window W, as its shortcut would take it.
    static void press(QWidget* w, Qt::Key key)
    {
        // Emitting the signal directly needs neither keyboard focus nor an active window, so it
        // also works where no real key press could be delivered. The search covers nested
        // children, and a key without a shortcut does nothing.
        for (QShortcut* s : w->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(key))
                emit s->activated();
    }
    // Sorted, so the tests check who is listed and not the order the grid shows them in.
    static QStringList lastNames(const ui::DataGrid& g)
    {
        QStringList out = column(g, 0);
        out.sort();
        return out;
    }
};

TEST_F(Lists, ByNameListsTheEventsOfTheAthletesAgeAndExactSex)
{
    // Twelve on the meet's age-up day 2024-04-06.
    addAthlete({.team = teamA, .last = QStringLiteral("Able"), .birth = QDate(2012, 4, 6)});
    // loHi packs the age window as low * 100 + high: 1112 is 11 to 12, and 99 is 0 to 99. Able,
    // aged 12, fits events 1 and 3. Event 2 starts at 13, events 4 and 5 differ in sex, and event
    // 6 fits by age and sex but is marked R.
    addEvent({.mtEv = 1, .loHi = 1112});
    addEvent({.mtEv = 2, .loHi = 1314});
    addEvent({.mtEv = 3, .loHi = 99});
    addEvent({.mtEv = 4, .sex = QStringLiteral("X"), .loHi = 99});
    addEvent({.mtEv = 5, .sex = QStringLiteral("F"), .loHi = 1112});
    addEvent({.mtEv = 6, .iR = QStringLiteral("R"), .loHi = 99});
    frmResNa* w = openByName();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->TDBGAthlete->rowCount(), 1);
    w->TDBGAthlete->setRow(0);
    // Finds the event number column by content: the leftmost column with a cell reading 1. Event 1
    // must therefore be among the listed events; otherwise the result is -1 and the next assertion
    // stops the test.
    const int numberCol = [&] {
        for (int c = 0; c < w->TDBGMtEvents->columnCount(); ++c)
            for (int r = 0; r < w->TDBGMtEvents->rowCount(); ++r)
                if (w->TDBGMtEvents->cellText(r, c).trimmed() == QLatin1String("1"))
                    return c;
        return -1;
    }();
    ASSERT_GE(numberCol, 0);
    QStringList listed = numbers(*w->TDBGMtEvents, numberCol);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    expectMessages({});
}

TEST_F(Lists, ByEventAgeWindowBoundsAndSex)
{
    // Ages count on 2024-04-06, against a window of 12 to 13. Twelve has his birthday that day and
    // is just in; Fourteen turns 14 that day and is just out; Thirteen, born one day later, is
    // still 13. Girl and Idle are both 13, so only sex and the inactive flag keep them out.
    addAthlete({.team = teamA, .last = QStringLiteral("Twelve"), .birth = QDate(2012, 4, 6)});
    addAthlete({.team = teamA, .last = QStringLiteral("Fourteen"), .birth = QDate(2010, 4, 6)});
    addAthlete({.team = teamA, .last = QStringLiteral("Thirteen"), .birth = QDate(2010, 4, 7)});
    addAthlete({.team = teamA, .last = QStringLiteral("Girl"), .sex = QStringLiteral("F"), .birth = QDate(2011, 1, 1)});
    addAthlete({.team = teamB, .last = QStringLiteral("Idle"), .birth = QDate(2011, 1, 1), .inactive = true});
    addEvent({.mtEv = 1, .loHi = 1213});
    addEvent({.mtEv = 2, .sex = QStringLiteral("X"), .loHi = 1213});
    frmResEv* w = openByEvent();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(lastNames(*w->TDBGAthlete), (QStringList{QStringLiteral("Thirteen"), QStringLiteral("Twelve")}));
    // The inactive athlete is listed when asked for.
    click(*w, "chkInactive");
    EXPECT_EQ(lastNames(*w->TDBGAthlete),
              (QStringList{QStringLiteral("Idle"), QStringLiteral("Thirteen"), QStringLiteral("Twelve")}));
    // Unticked again, or Idle would also appear in the mixed event's list below.
    click(*w, "chkInactive");
    // A mixed event lists both sexes.
    w->NextEvent();
    EXPECT_EQ(lastNames(*w->TDBGAthlete),
              (QStringList{QStringLiteral("Girl"), QStringLiteral("Thirteen"), QStringLiteral("Twelve")}));
    expectMessages({});
}

TEST_F(Lists, ByEventFourModes)
{
    const qint32 withResult = addAthlete({.team = teamA, .last = QStringLiteral("Done"), .birth = QDate(2008, 1, 1)});
    const qint32 entered = addAthlete({.team = teamA, .last = QStringLiteral("Entered"), .birth = QDate(2008, 1, 1)});
    addAthlete({.team = teamB, .last = QStringLiteral("Neither"), .birth = QDate(2008, 1, 1)});
    const qint32 dash = addEvent({.mtEv = 1});
    // The same event number is added a second time in MTEVENTE, because the entry must refer to
    // that row while the result refers to the first one.
    const qint32 entryDash = addEvent({.mtEv = 1}, "MTEVENTE");
    addResult(withResult, dash, teamA);
    addEntry(entered, entryDash);
    frmResEv* w = openByEvent();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(lastNames(*w->TDBGAthlete),
              (QStringList{QStringLiteral("Done"), QStringLiteral("Entered"), QStringLiteral("Neither")}));
    click(*w, "SSOFilter", 1);
    EXPECT_EQ(lastNames(*w->TDBGAthlete), (QStringList{QStringLiteral("Done")}));
    click(*w, "SSOFilter", 2);
    EXPECT_EQ(lastNames(*w->TDBGAthlete), (QStringList{QStringLiteral("Entered")}));
    // Mode 3 lists those without a result, whether entered or not, so Entered appears here as well
    // as in mode 2.
    click(*w, "SSOFilter", 3);
    EXPECT_EQ(lastNames(*w->TDBGAthlete), (QStringList{QStringLiteral("Entered"), QStringLiteral("Neither")}));
    // The filter panel's team narrows every mode.
    w->CSCboTeam[0]->setCurrentIndex(2);
    // Entered belongs to team A and drops out; Neither is the only team B athlete.
    EXPECT_EQ(lastNames(*w->TDBGAthlete), (QStringList{QStringLiteral("Neither")}));
    expectMessages({});
}

TEST_F(Lists, ByEventAgeGroupAndStepping)
{
    addAthlete({.team = teamA, .last = QStringLiteral("Twelve"), .birth = QDate(2012, 4, 6)});
    addEvent({.mtEv = 1, .loHi = 1112});
    addEvent({.mtEv = 2, .loHi = 1213});
    addEvent({.mtEv = 3, .loHi = 1213, .bracket = 0});
    addEvent({.mtEv = 1, .loHi = 1112}, "MTEVENTE");
    addEvent({.mtEv = 2, .loHi = 1213}, "MTEVENTE");
    frmResEv* w = openByEvent();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cboAgeGroup->isVisibleTo(w));
    // Three events give two distinct windows, 11 to 12 and 12 to 13; the third item is the first
    // one, which stands for all events.
    ASSERT_EQ(w->cboAgeGroup->count(), 3);
    EXPECT_EQ(w->cboAgeGroup->itemText(2), QStringLiteral("12 - 13"));
    EXPECT_EQ(w->TDBGMtEvent->rowCount(), 3);
    // F5 steps on, F4 back; stepping stops at both ends.
    EXPECT_EQ(w->CurrentEvent.MtEv, 1);
    press(w, Qt::Key_F4);
    EXPECT_EQ(w->CurrentEvent.MtEv, 1);
    press(w, Qt::Key_F5);
    press(w, Qt::Key_F5);
    EXPECT_EQ(w->CurrentEvent.MtEv, 3);
    EXPECT_EQ(w->txtEvent->text(), QStringLiteral("3"));
    press(w, Qt::Key_F5);
    EXPECT_EQ(w->CurrentEvent.MtEv, 3);
    press(w, Qt::Key_F4);
    EXPECT_EQ(w->CurrentEvent.MtEv, 2);
    // One age group lists its events only.
    w->cboAgeGroup->setCurrentIndex(2);
    // Events 2 and 3 share the window 1213, so both stay, although event 3 was added with bracket
    // 0.
    EXPECT_EQ(w->TDBGMtEvent->rowCount(), 2);
    EXPECT_EQ(w->CurrentEvent.Lo_Hi, 1213);
    w->cboAgeGroup->setCurrentIndex(0);
    EXPECT_EQ(w->TDBGMtEvent->rowCount(), 3);
    expectMessages({});
}

TEST_F(Lists, DivisionsChooseTheEventsAndTheAthletes)
{
    // Birth limits on the meet day, 2024-04-06: 9 to 12, and 13 to 14.
    for (const char* row : {"1, 'Bantam', 9, 12, 'L', 'L', 'BAN'", "2, 'Midget', 13, 14, 'L', 'L', 'MID'"})
        exec(QStringLiteral(
                 "INSERT INTO BRACKET (BRACKET, BRACK_NAME, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT, ABBR) VALUES (%1)")
                 .arg(QString::fromLatin1(row)));
    // Switches the meet to divisions, and has to run before either window is opened. Each event
    // below names its division in bracket, with a loHi that matches the division's ages.
    exec(QStringLiteral("UPDATE MEET SET AGEGROUPS='D' WHERE MEET=%1").arg(meet));
    addAthlete({.team = teamA, .last = QStringLiteral("Twelve"), .birth = QDate(2012, 4, 6)});
    addAthlete({.team = teamA, .last = QStringLiteral("Fourteen"), .birth = QDate(2010, 4, 6)});
    addEvent({.mtEv = 1, .loHi = 912, .bracket = 1});
    addEvent({.mtEv = 2, .loHi = 1314, .bracket = 2});
    frmResNa* byName = openByName();
    ASSERT_NE(byName, nullptr);
    // Moving the athlete row refills the events grid. Twelve and Fourteen each stand at the upper
    // age of their division, 12 and 14, so this also checks that the upper limit is included.
    byName->TDBGAthlete->setRow(rowOf(*byName->TDBGAthlete, 0, QStringLiteral("Twelve")));
    ASSERT_EQ(byName->TDBGMtEvents->rowCount(), 1);
    EXPECT_EQ(byName->TDBGMtEvents->cellText(0, 1).trimmed(), QStringLiteral("1"));
    byName->TDBGAthlete->setRow(rowOf(*byName->TDBGAthlete, 0, QStringLiteral("Fourteen")));
    ASSERT_EQ(byName->TDBGMtEvents->rowCount(), 1);
    EXPECT_EQ(byName->TDBGMtEvents->cellText(0, 1).trimmed(), QStringLiteral("2"));
    frmResEv* byEvent = openByEvent();
    ASSERT_NE(byEvent, nullptr);
    EXPECT_EQ(lastNames(*byEvent->TDBGAthlete), (QStringList{QStringLiteral("Twelve")}));
    byEvent->NextEvent();
    EXPECT_EQ(lastNames(*byEvent->TDBGAthlete), (QStringList{QStringLiteral("Fourteen")}));
    expectMessages({});
}

} // namespace
