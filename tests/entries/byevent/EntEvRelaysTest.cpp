// Relay teams in "Entry by Event": letters, the entered state, seed mark, heat and lane, deletion,
// and their runners put on by drag and drop or a double-click, exchanged and taken off.
#include "EntEvFixture.h"

#include "common/Drive.h"
#include "core/frmLettr.h"
#include "data/TeamDatabaseState.h"
#include "entries/EntryRelays.h"

#include <QListWidget>
#include <QPushButton>

using namespace ks;
using ks::test::click;
using ks::test::doubleClickCell;
using ks::test::dragCell;
using ks::test::EntEvTest;
using ks::test::EntryEventRow;

namespace {

class EntEvRelaysTest : public EntEvTest {
protected:
    void SetUp() override
    {
        EntEvTest::SetUp();
        team = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc Club"));
        rival = addTeam(QStringLiteral("XYZ"), QStringLiteral("Xyz Club"));
        for (const char* last : {"Able", "Baker", "Cole", "Dunn", "Eton", "Ford"})
            runners << addAthlete(team, QString::fromLatin1(last), QStringLiteral("R"));
        meet = makeMeet(QStringLiteral("O"));
    }
    void openRelay(qint32 standard = 0, int perRelay = 0)
    {
        relayEvent = addEntryEvent(
            meet,
            EntryEventRow{
                .mtEv = 1, .event = 19, .distance = 400, .iR = QStringLiteral("R"), .standard = standard, .runners = perRelay});
        addEntryEvent(meet, EntryEventRow{.mtEv = 2});
        ASSERT_TRUE(open(meet));
        forTeam(team);
    }
    QStringList letters()
    {
        QStringList out;
        for (int r = 0; r < window->TDBGRelay->rowCount(); ++r)
            out << window->TDBGRelay->cellText(r, 0);
        return out;
    }
    qint32 relayOf(const QString& letter)
    {
        return qint32(scalar("SELECT RELAY FROM RELAY WHERE LETTER=? AND TEAM=?", {letter, team}).nzLong());
    }
    void exchange(int from, int to) { dragCell(*window->TDBGRSwimmers, from - 1, 1, *window->TDBGRSwimmers, to - 1, 1); }
    qint32 ath(const QString& letter, int position)
    {
        return qint32(
            scalar(QStringLiteral("SELECT [ATH(%1)] FROM RELAY WHERE RELAY=?").arg(position), {relayOf(letter)}).nzLong());
    }
    QString runnerEntry(qint32 athlete)
    {
        db::Recordset rs = gDb.OpenRecordset("SELECT Misc, Ex FROM ENTRY WHERE MEET=? AND MTEVENT=? AND ATHLETE=? AND I_R='E'",
                                             db::dbOpenSnapshot, 0, {meet, relayEvent, athlete});
        const QString s = rs.Eof() ? QStringLiteral("none") : rs.Value(0).nzString() + rs.Value(1).nzString();
        rs.Close();
        return s;
    }
    QString names()
    {
        QStringList out;
        for (int p = 1; p <= 8; ++p)
            out << window->RunnerArray.value(p, 1).toString();
        return out.join('|');
    }

    qint32 team = 0, rival = 0, meet = 0, relayEvent = 0;
    QList<qint32> runners;
};

} // namespace

TEST_F(EntEvRelaysTest, LettersFollowOnAndGapsAreOffered)
{
    openRelay();
    click(*window, "SSCNew");
    EXPECT_EQ(letters(), QStringList{"A"});
    click(*window, "SSCNew");
    click(*window, "SSCNew");
    click(*window, "SSCNew");
    EXPECT_EQ(letters(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE I_R='R' AND MTEVENT=? AND TEAM=?", {relayEvent, team}), 4);
    // A and C: the dialog offers B and D, B first; OK takes B, closing takes D.
    window->DeleteRelay(relayOf("B"));
    window->DeleteRelay(relayOf("D"));
    QStringList offered;
    host.queueModal(QStringLiteral("frmLettr"), [&](QDialog& d) {
        auto& dlg = static_cast<frmLettr&>(d);
        for (int i = 0; i < dlg.lstLetter->count(); ++i)
            offered << dlg.lstLetter->item(i)->text();
        click(dlg, "cmdOk");
    });
    click(*window, "SSCNew");
    EXPECT_EQ(offered, (QStringList{"B", "D"}));
    EXPECT_EQ(letters(), (QStringList{"A", "B", "C"}));
    click(*window, "SSCNew"); // no gap left: D without a dialog
    EXPECT_EQ(letters(), (QStringList{"A", "B", "C", "D"}));
    // After Z there is no letter.
    exec("UPDATE RELAY SET LETTER='Z' WHERE RELAY=?", {relayOf("D")});
    window->LoadRelayGrid();
    host.queueAnswer(ui::vbOK);
    click(*window, "SSCNew");
    EXPECT_EQ(messages(), QStringList{"There is no relay letter after Z."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM RELAY"), 4);
}

TEST_F(EntEvRelaysTest, NoTeamNoRelay)
{
    openRelay();
    window->CSCboTeam[1]->setListIndex(0);
    host.queueAnswer(ui::vbOK);
    click(*window, "SSCNew");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("You must first select a Team for Relays."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM RELAY"), 0);
}

TEST_F(EntEvRelaysTest, QualifyingMarkKeepsANewTeamUnenteredAcrossReloads)
{
    openRelay(4800); // 48.00
    click(*window, "SSCNew");
    const qint32 a = relayOf("A");
    EXPECT_FALSE(window->IsEnteredRelay(a));
    window->LoadRelayGrid();
    EXPECT_FALSE(window->IsEnteredRelay(a));
    // A mark that misses is refused; one that passes enters the team.
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(window->TDBGRelay->setCellValue(0, 3, "49.00"));
    EXPECT_EQ(messages(), QStringList{"Input time does not make the Qualifying Mark."});
    EXPECT_FALSE(window->IsEnteredRelay(a));
    EXPECT_TRUE(window->TDBGRelay->setCellValue(0, 3, "47.5"));
    EXPECT_TRUE(window->IsEnteredRelay(a));
    EXPECT_EQ(count("SELECT Score FROM ENTRY WHERE ATHLETE=? AND I_R='R'", {a}), 4750);
    EXPECT_EQ(window->TDBGRelay->cellText(0, 3), "     47.50");
    // An unentered team does not outlive its event; an entered one does.
    click(*window, "SSCNew");
    const qint32 b = relayOf("B");
    chooseEvent(2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RELAY WHERE RELAY=?", {b}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE ATHLETE=? AND I_R='R'", {b}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RELAY WHERE RELAY=?", {a}), 1);
}

TEST_F(EntEvRelaysTest, HeatIsCopiedToThisTeamsRunnersOnly)
{
    openRelay();
    click(*window, "SSCNew");
    drag(runners[0], 1);
    drag(runners[1], 2);
    // The rival team's team A with a runner of its own.
    const qint32 theirs = addAthlete(rival, QStringLiteral("Zed"), QStringLiteral("Z"));
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R, Misc, Ex) VALUES (?, ?, ?, ?, 'E', 'A', '1')",
         {meet, theirs, relayEvent, rival});
    EXPECT_TRUE(window->TDBGRelay->setCellValue(0, 5, "3"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE MTEVENT=? AND HEAT=3", {relayEvent}), 3); // team and its two runners
    EXPECT_EQ(count("SELECT HEAT FROM ENTRY WHERE ATHLETE=?", {theirs}), 0);
    EXPECT_TRUE(window->TDBGRelay->setCellValue(0, 6, "5"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE MTEVENT=? AND LANE=5", {relayEvent}), 3);
    EXPECT_EQ(window->TDBGRelay->cellText(0, 5), "3");
    // 0 clears the team's heat and lane.
    EXPECT_TRUE(window->TDBGRelay->setCellValue(0, 5, "0"));
    EXPECT_EQ(count("SELECT LANE FROM ENTRY WHERE ATHLETE=? AND I_R='R'", {relayOf("A")}), 0);
    EXPECT_EQ(count("SELECT LANE FROM ENTRY WHERE ATHLETE=? AND I_R='E'", {runners[0]}), 5);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    // The runners' lanes without a heat go when the window closes.
    host.queueAnswer(ui::vbOK);
    window->close();
    EXPECT_EQ(messages(), QStringList{"Removed Heat/Lane values for Entries with Lane values but no Heat values."});
}

TEST_F(EntEvRelaysTest, DropsAlternatesExchangeAndRemoval)
{
    openRelay();
    click(*window, "SSCNew");
    click(*window, "SSCNew");
    selectRelay("A");
    drag(runners[0], 1);
    drag(runners[1], 2);
    drag(runners[2], 5);
    EXPECT_EQ(names(), "Able, R|Baker, R|||Cole, R|||");
    EXPECT_EQ(runnerEntry(runners[0]), "A1");
    EXPECT_EQ(runnerEntry(runners[2]), "AA");
    // An occupied position refuses.
    host.queueAnswer(ui::vbOK);
    drag(runners[3], 1);
    EXPECT_EQ(messages(), QStringList{"You must remove Able, R from that relay position first.\r\rTo remove an athlete from "
                                      "a relay, double-click on their name."});
    // A leg runner of A may only be an alternate on B.
    host.clear();
    selectRelay("B");
    host.queueAnswer(ui::vbOK);
    drag(runners[0], 1);
    EXPECT_EQ(messages(), QStringList{"Able R is on the A relay.\rThey may be ONLY added as an alternate on this relay."});
    drag(runners[0], 5);
    // Cole, only an alternate on A, may run a leg on B.
    drag(runners[2], 2);
    EXPECT_EQ(ath("B", 5), runners[0]);
    EXPECT_EQ(ath("B", 2), runners[2]);
    // One runner entry per athlete and event: the last team written; a reload keeps it.
    EXPECT_EQ(runnerEntry(runners[0]), "BA");
    window->LoadRelayGrid();
    EXPECT_EQ(runnerEntry(runners[0]), "BA");
    // Exchanging B's alternate (Able, a leg on A) onto a leg is refused; two legs always swap.
    host.clear();
    selectRelay("B");
    drag(runners[3], 1);
    host.queueAnswer(ui::vbOK);
    exchange(5, 1);
    EXPECT_EQ(messages(), QStringList{"Able, R is already in a relay.\rThey can only be an Alternate in this relay."});
    exchange(1, 2);
    EXPECT_EQ(ath("B", 1), runners[2]);
    EXPECT_EQ(ath("B", 2), runners[3]);
    EXPECT_EQ(runnerEntry(runners[3]), "B2");
    EXPECT_EQ(runnerEntry(runners[2]), "B1");
    // Taken off B, Able keeps his entry for A, where he still runs; taken off A as well, it goes.
    host.clear();
    host.queueAnswer(ui::vbYes);
    doubleClickCell(*window, "TDBGRSwimmers", 4, 1);
    EXPECT_EQ(messages(), QStringList{"Remove Able, R from the B Relay?"});
    EXPECT_EQ(ath("B", 5), 0);
    EXPECT_EQ(runnerEntry(runners[0]), "A1");
    selectRelay("A");
    host.queueAnswer(ui::vbNo);
    doubleClickCell(*window, "TDBGRSwimmers", 0, 1);
    EXPECT_EQ(ath("A", 1), runners[0]);
    host.queueAnswer(ui::vbYes);
    doubleClickCell(*window, "TDBGRSwimmers", 0, 1);
    EXPECT_EQ(runnerEntry(runners[0]), "none");
    EXPECT_EQ(ath("A", 1), 0);
}

TEST_F(EntEvRelaysTest, DoubleClickPlacesAtTheFirstFreePosition)
{
    openRelay(0, 3);
    host.queueAnswer(ui::vbOK);
    doubleClickCell(*window, "TDBGAthlete", rowOf(runners[0]), 1);
    EXPECT_EQ(messages(), QStringList{"You must add a relay first."});
    click(*window, "SSCNew");
    for (int i = 0; i < 4; ++i) {
        doubleClickCell(*window, "TDBGAthlete", rowOf(runners[i]), 1);
    }
    // Three legs; the fourth is an alternate ("A") under three runners per relay.
    EXPECT_EQ(runnerEntry(runners[2]), "A3");
    EXPECT_EQ(runnerEntry(runners[3]), "AA");
    host.clear();
    host.queueAnswer(ui::vbOK);
    doubleClickCell(*window, "TDBGAthlete", rowOf(runners[0]), 1);
    EXPECT_EQ(messages(), QStringList{"Able R is already in this  relay.\r\rHowever, they may be added as an alternate on a "
                                      "different letter relay."});
    // Clear Runners takes every runner off without a question.
    click(*window, "SSCEnter", 2);
    EXPECT_EQ(names(), "|||||||");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE I_R='E'"), 0);
}

// Eight runners per relay: on a 1,366 x 768 screen the runners box shows every leg whole, with
// its name in sight, beside the relays and the athlete list.
TEST_F(EntEvRelaysTest, EightLegsStayLegibleOnTheScreen)
{
    openRelay(0, 8);
    click(*window, "SSCNew");
    for (int i = 0; i < 6; ++i)
        doubleClickCell(*window, "TDBGAthlete", rowOf(runners[i]), 1);
    window->resize(1366, 700);
    QCoreApplication::processEvents();
    EXPECT_LE(window->minimumSizeHint().height(), 700);
    const ui::DataGrid& legs = *window->TDBGRSwimmers;
    ASSERT_EQ(legs.rowCount(), 8);
    for (int r = 0; r < 8; ++r) {
        const QRect cell = legs.cellRect(r, 1);
        EXPECT_TRUE(legs.rect().contains(cell))
            << "leg " << r + 1 << " at " << cell.y() << "+" << cell.height() << " in " << legs.height();
        if (r < 6)
            EXPECT_GE(cell.width(), legs.fontMetrics().horizontalAdvance(legs.cellText(r, 1))) << "leg " << r + 1;
    }
}

TEST_F(EntEvRelaysTest, EnteredTeamsEntBoxDeletesItWithItsRows)
{
    openRelay();
    click(*window, "SSCNew");
    drag(runners[0], 1);
    const qint32 a = relayOf("A");
    exec("INSERT INTO ESPLITS (SplitID, SplitIndex, Split) VALUES (?, 0, 1200)", {a});
    window->TDBGRelay->toggleCell(0, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RELAY"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ESPLITS"), 0);
}

TEST_F(EntEvRelaysTest, DeletingATeamIsAllOrNothing)
{
    // A team with a runner and a split, deleted while the splits table cannot be written.
    exec("INSERT INTO RELAY (MEET, TEAM, LETTER, [ATH(1)]) VALUES (?, ?, 'A', ?)", {meet, team, runners[0]});
    const qint32 a = relayOf("A");
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R) VALUES (?, ?, 5, ?, 'R')", {meet, a, team});
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R, Misc, Ex) VALUES (?, ?, 5, ?, 'E', 'A', '1')",
         {meet, runners[0], team});
    exec("DROP TABLE ESPLITS");
    EXPECT_THROW(DeleteRelayTeam(meet, 5, a, 4), std::exception);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RELAY"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY"), 2);
    EXPECT_FALSE(DeleteRelayTeam(meet, 5, 987654, 4));
}

// An import run while the window is open closes the athlete table the window looks runners up
// in: the next runner is still put on by name.
TEST_F(EntEvRelaysTest, ARunnerIsPutOnByNameAfterAnImportClosedTheAthleteTable)
{
    openRelay();
    click(*window, "SSCNew");
    doubleClickCell(*window, "TDBGAthlete", rowOf(runners[0]), 1);
    gRsAthlete.Close(); // as the import's closing of its tables does
    doubleClickCell(*window, "TDBGAthlete", rowOf(runners[1]), 1);
    EXPECT_EQ(names(), "Able, R|Baker, R||||||");
    EXPECT_EQ(ath("A", 2), runners[1]);
    EXPECT_EQ(messages(), QStringList());
}
