// Relays in results by event: letters per round, the time, DQ, place and points of a relay, its
// runners by drop, exchange and removal, runners taken from the entry relay, and the clean-up
// of untimed relays when the window closes.
#include "ResEntryFixture.h"

#include "common/Drive.h"
#include "common/GridDrag.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"

#include <QLabel>

using namespace ks;
using ks::test::click;
using ks::test::doubleClickCell;
using ks::test::dragCell;
using ks::test::ResEntryTest;

namespace {

class Relays : public ResEntryTest {
protected:
    void SetUp() override
    {
        ResEntryTest::SetUp();
        for (const char* last : {"Able", "Baker", "Cole", "Dunn", "Eve"})
            runners << addAthlete({.team = teamA, .last = QString::fromLatin1(last), .birth = QDate(2008, 1, 1)});
        other = addAthlete({.team = teamB, .last = QStringLiteral("Fox"), .birth = QDate(2008, 1, 1)});
        dash = addEvent({.mtEv = 1, .event = 1, .distance = 100});
        relay = addEvent({.mtEv = 2, .event = 19, .distance = 400, .iR = QStringLiteral("R")});
    }

    // The relays a test leaves untimed are removed when its window closes; that message is all
    // closing may show.
    void TearDown() override
    {
        closeOpened();
        for (const QString& m : messages())
            EXPECT_TRUE(m.endsWith(QLatin1String(" Relay(s) deleted that have no time entered and not DQ."))) << m.toStdString();
        host.acceptUnscripted();
        host.clear();
        ResEntryTest::TearDown();
    }

    // Opens the window, chooses team A for results and moves to the relay event.
    frmResEv* openRelay()
    {
        frmResEv* w = openByEvent();
        EXPECT_NE(w, nullptr);
        w->CSCboTeam[1]->setCurrentIndex(1);
        w->NextEvent();
        EXPECT_TRUE(w->IsRelayEvent);
        return w;
    }
    QStringList letters(frmResEv* w)
    {
        QStringList out;
        for (int r = 0; r < w->TDBGRelay->rowCount(); ++r)
            out << w->TDBGRelay->cellText(r, 0) + w->TDBGRelay->cellText(r, 5).left(1);
        return out;
    }
    int relayRow(frmResEv* w, const QString& letter, const QString& roundWord = QStringLiteral("Final"))
    {
        for (int r = 0; r < w->TDBGRelay->rowCount(); ++r)
            if (w->TDBGRelay->cellText(r, 0) == letter && w->TDBGRelay->cellText(r, 5) == roundWord)
                return r;
        return -1;
    }
    // Edits as a person does: the cell's row becomes current first.
    static bool typeAt(ui::DataGrid& g, int row, int col, const QString& text)
    {
        g.setRow(row);
        return g.setCellValue(row, col, text);
    }
    static bool tickAt(ui::DataGrid& g, int row, int col)
    {
        g.setRow(row);
        return g.toggleCell(row, col);
    }
    qint32 relayKey(const QString& letter, const QString& round = QStringLiteral("F"))
    {
        return number(QStringLiteral("SELECT RELAY.RELAY FROM RELAY INNER JOIN RESULT ON RELAY.RELAY=RESULT.ATHLETE "
                                     "WHERE LETTER=? AND F_P=? AND RESULT.I_R='R'"),
                      db::Params{db::Variant(letter), db::Variant(round)});
    }
    qint32 leg(qint32 relayId, int n)
    {
        return number(QStringLiteral("SELECT [ATH(%1)] FROM RELAY WHERE RELAY=?").arg(n), db::Params{db::Variant(relayId)});
    }
    QStringList legNames(frmResEv* w)
    {
        QStringList out;
        for (int r = 0; r < w->TDBGRSwimmers->rowCount(); ++r)
            out << w->TDBGRSwimmers->cellText(r, 1);
        return out;
    }
    // Drags the athlete on row ATHLETEROW of the athlete grid onto leg LEG.
    void dropAthlete(frmResEv* w, int athleteRow, int legNo)
    {
        dragCell(*w->TDBGAthlete, athleteRow, 0, *w->TDBGRSwimmers, legNo - 1, 1);
    }
    void dropRunner(frmResEv* w, int fromLeg, int toLeg)
    {
        dragCell(*w->TDBGRSwimmers, fromLeg - 1, 1, *w->TDBGRSwimmers, toLeg - 1, 1);
    }
    // An entry relay of team A (letter LETTER) in an entry event of DIVISION with these runners.
    qint32 addEntryRelay(const QString& letter, const QList<qint32>& legs, const QString& division = QString())
    {
        if (entryEvent == 0)
            entryEvent =
                addEvent({.mtEv = 2, .event = 19, .distance = 400, .iR = QStringLiteral("R"), .division = division}, "MTEVENTE");
        exec(QStringLiteral(
                 "INSERT INTO RELAY (MEET, TEAM, LO_HI, LETTER, SEX, DISTANCE, EVENT, [ATH(1)], [ATH(2)], [ATH(3)], [ATH(4)]) "
                 "VALUES (?, ?, 99, ?, 'M', 400, 19, ?, ?, ?, ?)"),
             db::Params{db::Variant(meet), db::Variant(teamA), db::Variant(letter), db::Variant(legs.value(0)),
                        db::Variant(legs.value(1)), db::Variant(legs.value(2)), db::Variant(legs.value(3))});
        const qint32 key = number(QStringLiteral("SELECT MAX(RELAY) FROM RELAY"));
        exec(QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, TEAM, MTEVENT, I_R) VALUES (?, ?, ?, ?, 'R')"),
             db::Params{db::Variant(meet), db::Variant(key), db::Variant(teamA), db::Variant(entryEvent)});
        return key;
    }

    QList<qint32> runners;
    qint32 other = 0, dash = 0, relay = 0, entryEvent = 0;
};

TEST_F(Relays, LettersFollowEachRound)
{
    frmResEv* w = openRelay();
    click(*w, "SSCNew", 0);
    click(*w, "SSCNew", 0);
    click(*w, "SSCNew", 1);
    click(*w, "SSCNew", 3);
    click(*w, "SSCNew", 4);
    EXPECT_EQ(letters(w), (QStringList{QStringLiteral("AF"), QStringLiteral("AP"), QStringLiteral("AS"), QStringLiteral("AQ"),
                                       QStringLiteral("BF")}));
    EXPECT_EQ(results(QStringLiteral("I_R='R' AND SCORE=0 AND TEAM=%1 AND MEET=%2").arg(teamA).arg(meet)), 5);
    // A freed letter stays unused: with A and C the next one is D.
    click(*w, "SSCNew", 0);
    const qint32 b = relayKey(QStringLiteral("B"));
    exec(QStringLiteral("DELETE FROM RESULT WHERE ATHLETE=%1 AND I_R='R'").arg(b));
    exec(QStringLiteral("DELETE FROM RELAY WHERE RELAY=%1").arg(b));
    w->LoadRelayGrid();
    click(*w, "SSCNew", 0);
    EXPECT_NE(relayKey(QStringLiteral("D")), 0);
    // No letter after Z.
    exec(QStringLiteral("UPDATE RELAY SET LETTER='Z' WHERE RELAY=%1").arg(relayKey(QStringLiteral("D"))));
    w->LoadRelayGrid();
    const int before = results();
    click(*w, "SSCNew", 0);
    EXPECT_EQ(results(), before);
    expectMessages({QStringLiteral("This round already has a relay Z; no further relay can be added.")});
}

TEST_F(Relays, NoTeamNoRelay)
{
    frmResEv* w = openByEvent();
    ASSERT_NE(w, nullptr);
    w->NextEvent();
    expectMessages(
        {QStringLiteral("You must first select a Team for Relays.\r\rYou will not have to enter a team every time if you\r"
                        "select a Default Team from the Setup/Favorite Filters Menu.")});
    click(*w, "SSCNew", 0);
    expectMessages(
        {QStringLiteral("You must first select a Team for Relays.\r\rYou will not have to enter a team every time if you\r"
                        "select a Default Team from the Setup/Favorite Filters Menu.")});
    EXPECT_EQ(results(), 0);
}

TEST_F(Relays, TimeDqPlaceAndPoints)
{
    frmResEv* w = openRelay();
    click(*w, "SSCNew", 0);
    click(*w, "SSCNew", 0);
    const qint32 a = relayKey(QStringLiteral("A"));
    const qint32 b = relayKey(QStringLiteral("B"));
    ui::DataGrid& g = *w->TDBGRelay;
    const auto rankOf = [&](qint32 key) {
        return number(QStringLiteral("SELECT RANK FROM RESULT WHERE ATHLETE=%1 AND I_R='R'").arg(key));
    };
    EXPECT_TRUE(typeAt(g, relayRow(w, QStringLiteral("A")), 1, QStringLiteral("45.67")));
    EXPECT_TRUE(typeAt(g, relayRow(w, QStringLiteral("B")), 1, QStringLiteral("46.1h")));
    EXPECT_EQ(field(a, relay, QStringLiteral("F"), QStringLiteral("Score")).toInt(), 4567);
    EXPECT_EQ(field(b, relay, QStringLiteral("F"), QStringLiteral("Timing")), QStringLiteral("H"));
    EXPECT_EQ(rankOf(a), 1);
    EXPECT_EQ(rankOf(b), 2);
    g.refresh();
    EXPECT_EQ(g.cellText(relayRow(w, QStringLiteral("A")), 1), QStringLiteral("45.67"));
    EXPECT_EQ(g.cellText(relayRow(w, QStringLiteral("B")), 1), QStringLiteral("46.1h"));
    // DQ: status 1, rank 9999, the other relay moves up; unticking gives the rank back.
    const int rowA = relayRow(w, QStringLiteral("A"));
    ASSERT_TRUE(tickAt(g, rowA, 2));
    EXPECT_EQ(field(a, relay, QStringLiteral("F"), QStringLiteral("NT")).toInt(), 1);
    EXPECT_EQ(rankOf(a), 9999);
    EXPECT_EQ(rankOf(b), 1);
    g.refresh();
    EXPECT_EQ(g.cellText(rowA, 1), QStringLiteral("DQ"));
    ASSERT_TRUE(tickAt(g, rowA, 2));
    EXPECT_EQ(field(a, relay, QStringLiteral("F"), QStringLiteral("NT")).toInt(), 0);
    EXPECT_EQ(rankOf(a), 1);
    EXPECT_EQ(rankOf(b), 2);
    // Place and points (hundredths); more points than the field holds are refused.
    EXPECT_TRUE(typeAt(g, rowA, 3, QStringLiteral("2")));
    EXPECT_TRUE(typeAt(g, rowA, 4, QStringLiteral("2.5")));
    EXPECT_EQ(field(a, relay, QStringLiteral("F"), QStringLiteral("Place")).toInt(), 2);
    EXPECT_EQ(field(a, relay, QStringLiteral("F"), QStringLiteral("Points")).toInt(), 250);
    g.refresh();
    EXPECT_EQ(g.cellText(rowA, 3), QStringLiteral("2"));
    EXPECT_EQ(g.cellText(rowA, 4), QStringLiteral("2.5"));
    EXPECT_FALSE(typeAt(g, rowA, 4, QStringLiteral("400")));
    EXPECT_EQ(field(a, relay, QStringLiteral("F"), QStringLiteral("Points")).toInt(), 250);
    expectMessages({QStringLiteral("Points must be between -327.68 and 327.67.")});
    // A time is never cleared here.
    EXPECT_FALSE(typeAt(g, rowA, 1, QString()));
    expectMessages({QStringLiteral("Please use the Results Browser to Delete a Meet Result.")});
}

TEST_F(Relays, RunnersByDropExchangeAndRemoval)
{
    frmResEv* w = openRelay();
    click(*w, "SSCNew", 0);
    const qint32 a = relayKey(QStringLiteral("A"));
    ASSERT_EQ(w->TDBGAthlete->rowCount(), 6);
    dropAthlete(w, rowOf(*w->TDBGAthlete, 0, QStringLiteral("Able")), 1);
    dropAthlete(w, rowOf(*w->TDBGAthlete, 0, QStringLiteral("Baker")), 2);
    EXPECT_EQ(leg(a, 1), runners[0]);
    EXPECT_EQ(leg(a, 2), runners[1]);
    EXPECT_EQ(legNames(w).mid(0, 2), (QStringList{QStringLiteral("Able Al"), QStringLiteral("Baker Al")}));
    // An occupied leg refuses a drop; a runner already in a relay of this round cannot be dragged.
    dropAthlete(w, rowOf(*w->TDBGAthlete, 0, QStringLiteral("Cole")), 1);
    expectMessages({QStringLiteral("You must remove the current runner before adding a different one.")});
    dropAthlete(w, rowOf(*w->TDBGAthlete, 0, QStringLiteral("Able")), 3);
    expectMessages({QStringLiteral("Able Al is already in the A relay.")});
    EXPECT_EQ(leg(a, 3), 0);
    // A double click puts the athlete on the first empty leg.
    doubleClickCell(*w, "TDBGAthlete", rowOf(*w->TDBGAthlete, 0, QStringLiteral("Cole")), 0);
    EXPECT_EQ(leg(a, 3), runners[2]);
    // Two runners exchange legs.
    dropRunner(w, 1, 2);
    EXPECT_EQ(leg(a, 1), runners[1]);
    EXPECT_EQ(leg(a, 2), runners[0]);
    EXPECT_EQ(legNames(w).mid(0, 2), (QStringList{QStringLiteral("Baker Al"), QStringLiteral("Able Al")}));
    // A runner is not moved onto an empty leg.
    dropRunner(w, 1, 4);
    EXPECT_EQ(leg(a, 1), runners[1]);
    EXPECT_EQ(leg(a, 4), 0);
    // Removal asks; No keeps him, Yes frees the leg and no other leg moves.
    host.queueAnswer(ui::vbNo);
    doubleClickCell(*w, "TDBGRSwimmers", 1, 1);
    EXPECT_EQ(leg(a, 2), runners[0]);
    host.queueAnswer(ui::vbYes);
    doubleClickCell(*w, "TDBGRSwimmers", 1, 1);
    EXPECT_EQ(leg(a, 2), 0);
    EXPECT_EQ(leg(a, 1), runners[1]);
    EXPECT_EQ(leg(a, 3), runners[2]);
    EXPECT_EQ(host.prompts(ui::PromptKind::Message).last().text, QStringLiteral("Remove Able Al from the A Relay?"));
    host.clear();
    // Freed, he may run again in this round.
    dropAthlete(w, rowOf(*w->TDBGAthlete, 0, QStringLiteral("Able")), 2);
    EXPECT_EQ(leg(a, 2), runners[0]);
    expectMessages({});
}

TEST_F(Relays, FilteredOutRunnerKeepsHisLeg)
{
    frmResEv* w = openRelay();
    click(*w, "SSCNew", 0);
    const qint32 a = relayKey(QStringLiteral("A"));
    dropAthlete(w, rowOf(*w->TDBGAthlete, 0, QStringLiteral("Able")), 1);
    // Only team B's athletes listed now: Able still shows on leg 1 and holds it.
    w->CSCboTeam[0]->setCurrentIndex(2);
    ASSERT_EQ(w->TDBGAthlete->rowCount(), 1);
    w->LoadRelayGrid();
    EXPECT_EQ(legNames(w).first(), QStringLiteral("Able, Al"));
    dropAthlete(w, 0, 1);
    expectMessages({QStringLiteral("You must remove the current runner before adding a different one.")});
    EXPECT_EQ(leg(a, 1), runners[0]);
}

TEST_F(Relays, EntryRunners)
{
    addEntryRelay(QStringLiteral("A"), {runners[0], runners[1], 0, runners[3]});
    frmResEv* w = openRelay();
    // No relay in the grid: nothing happens.
    click(*w, "SSCNew", 2);
    expectMessages({});
    click(*w, "SSCNew", 0);
    const qint32 a = relayKey(QStringLiteral("A"));
    click(*w, "SSCNew", 2);
    EXPECT_EQ(leg(a, 1), runners[0]);
    EXPECT_EQ(leg(a, 2), runners[1]);
    EXPECT_EQ(leg(a, 3), 0);
    EXPECT_EQ(leg(a, 4), runners[3]);
    expectMessages({});
    // Runners already there: the grid must be cleared first.
    click(*w, "SSCNew", 2);
    expectMessages({QStringLiteral("You must clear out all runners before moving runners from Entries.")});
    // Relay B has no entry relay of its letter.
    click(*w, "SSCNew", 0);
    w->TDBGRelay->setRow(relayRow(w, QStringLiteral("B")));
    click(*w, "SSCNew", 2);
    expectMessages({QStringLiteral("No Entry Relay found that matched.")});
    // An entry relay B with a runner already in relay A of this round: he is reported, not copied.
    addEntryRelay(QStringLiteral("B"), {runners[0], runners[4], 0, 0});
    click(*w, "SSCNew", 2);
    const qint32 b = relayKey(QStringLiteral("B"));
    EXPECT_EQ(leg(b, 1), 0);
    EXPECT_EQ(leg(b, 2), runners[4]);
    expectMessages({QStringLiteral("Able, Al is already in the A relay.\r")});
}

TEST_F(Relays, EntryRelayOfAnotherDivisionIsNotFound)
{
    exec(QStringLiteral("UPDATE MTEVENT SET DIVISION='V' WHERE MTEVENT=%1").arg(relay));
    addEntryRelay(QStringLiteral("A"), {runners[0], runners[1], runners[2], runners[3]}, QStringLiteral("J"));
    frmResEv* w = openRelay();
    click(*w, "SSCNew", 0);
    click(*w, "SSCNew", 2);
    expectMessages({QStringLiteral("No Entry Relay found that matched.")});
    EXPECT_EQ(leg(relayKey(QStringLiteral("A")), 1), 0);
}

// A clean-up that fails is taken back whole: after the answer Ignore the window tells of no
// deleted relays, for none were.
TEST_F(Relays, AFailedCleanUpTellsOfNoDeletedRelays)
{
    frmResEv* w = openRelay();
    w->SSCNew[0]->click();
    w->SSCNew[0]->click();
    const qint32 a = relayKey(QStringLiteral("A"));
    const qint32 b = relayKey(QStringLiteral("B"));
    // The second relay's row is refused, after the first one's went.
    gDb.ExecuteNative(QStringLiteral("CREATE TEMP TRIGGER refuse_cleanup BEFORE DELETE ON RELAY WHEN OLD.RELAY = %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(b));
    host.queueAnswer(ui::vbIgnore);
    w->close();
    settle();
    const QList<ui::Prompt> boxes = host.prompts(ui::PromptKind::Message);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Program Error"));
    for (qint32 kept : {a, b}) {
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RELAY WHERE RELAY=%1").arg(kept)), 1) << kept;
        EXPECT_EQ(results(QStringLiteral("ATHLETE=%1 AND I_R='R'").arg(kept)), 1) << kept;
    }
    host.clear();
}

TEST_F(Relays, ClosingRemovesOnlyThisWindowsUntimedRelays)
{
    // A relay imported earlier without a time stays.
    exec(QStringLiteral(
             "INSERT INTO RELAY (MEET, TEAM, LO_HI, LETTER, SEX, DISTANCE, EVENT) VALUES (?, ?, 99, 'K', 'M', 400, 19)"),
         db::Params{db::Variant(meet), db::Variant(teamA)});
    const qint32 imported = number(QStringLiteral("SELECT MAX(RELAY) FROM RELAY"));
    exec(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, F_P, SCORE, NT, EVENT, DISTANCE) "
                        "VALUES (?, ?, ?, ?, 'R', 'P', 0, 0, 19, 400)"),
         db::Params{db::Variant(meet), db::Variant(imported), db::Variant(teamA), db::Variant(relay)});
    frmResEv* w = openRelay();
    click(*w, "SSCNew", 0);
    click(*w, "SSCNew", 0);
    click(*w, "SSCNew", 0);
    const qint32 a = relayKey(QStringLiteral("A"));
    const qint32 b = relayKey(QStringLiteral("B"));
    const qint32 c = relayKey(QStringLiteral("C"));
    ASSERT_TRUE(tickAt(*w->TDBGRelay, relayRow(w, QStringLiteral("B")), 2));
    ASSERT_TRUE(typeAt(*w->TDBGRelay, relayRow(w, QStringLiteral("C")), 1, QStringLiteral("48.00")));
    // Another window moves the current meet meanwhile.
    gCurrentMeet = addMeet(QStringLiteral("Elsewhere"), QDate(2024, 6, 1));
    w->close();
    settle();
    expectMessages({QStringLiteral("1 Relay(s) deleted that have no time entered and not DQ.")});
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RELAY WHERE RELAY=%1").arg(a)), 0);
    EXPECT_EQ(results(QStringLiteral("ATHLETE=%1 AND I_R='R'").arg(a)), 0);
    for (qint32 kept : {b, c, imported}) {
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RELAY WHERE RELAY=%1").arg(kept)), 1) << kept;
        EXPECT_EQ(results(QStringLiteral("ATHLETE=%1 AND I_R='R'").arg(kept)), 1) << kept;
    }
}

TEST_F(Relays, RelayViewHidesTheResultColumns)
{
    frmResEv* w = openRelay();
    for (int c = 6; c <= 22; ++c)
        EXPECT_FALSE(w->TDBGAthlete->columnVisible(c)) << c;
    EXPECT_FALSE(w->SSRibShow[0]->isVisibleTo(w));
    EXPECT_TRUE(w->SSFRelay->isVisibleTo(w));
    EXPECT_EQ(w->TDBGRSwimmers->rowCount(), 4);
    // Typing in the relay view stores nothing.
    EXPECT_TRUE(w->TDBGAthlete->setCellValue(0, 6, QStringLiteral("12.34")) || true);
    EXPECT_EQ(results(QStringLiteral("I_R='I'")), 0);
    w->PreviousEvent();
    EXPECT_FALSE(w->IsRelayEvent);
    EXPECT_TRUE(w->TDBGAthlete->columnVisible(6));
    EXPECT_FALSE(w->SSFRelay->isVisibleTo(w));
    expectMessages({});
}

} // namespace

namespace {

TEST_F(Relays, LegsAreCappedAtEight)
{
    exec(QStringLiteral("UPDATE MTEVENT SET AthsInRelay=12 WHERE MTEVENT=%1").arg(relay));
    frmResEv* w = openRelay();
    EXPECT_EQ(w->TDBGRSwimmers->rowCount(), 8);
    // On a 1,366 x 768 screen every leg stands whole in the runners box.
    w->resize(1366, 700);
    QCoreApplication::processEvents();
    EXPECT_LE(w->minimumSizeHint().height(), 700);
    for (int r = 0; r < 8; ++r)
        EXPECT_TRUE(w->TDBGRSwimmers->rect().contains(w->TDBGRSwimmers->cellRect(r, 1))) << "leg " << r + 1;
    click(*w, "SSCNew", 0);
    dropAthlete(w, rowOf(*w->TDBGAthlete, 0, QStringLiteral("Able")), 8);
    EXPECT_EQ(leg(relayKey(QStringLiteral("A")), 8), runners[0]);
    expectMessages({});
}

} // namespace
