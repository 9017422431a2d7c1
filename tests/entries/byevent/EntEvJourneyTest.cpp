// One sitting with "Entry by Event", opened from the meet browser: seed marks, heat and lane and
// their refusals in a running event; relays A and B built by drag and drop; Find Best Relay and the
// best-relay report; a new team of an event with a qualifying mark dropped when the window closes.
#include "EntEvFixture.h"

#include "common/Drive.h"

#include <QPushButton>

using namespace ks;
using ks::test::click;
using ks::test::EntEvReportTest;
using ks::test::EntryEventRow;

TEST_F(EntEvReportTest, ASittingFromSeedMarksToTheBestRelayReport)
{
    const qint32 team = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc Club"));
    const qint32 meet = makeMeet(QStringLiteral("O"), QDate(2024, 6, 1), true);
    const qint32 dash = addEntryEvent(meet, EntryEventRow{.mtEv = 1, .standard = 1300});
    const qint32 sprint = addEntryEvent(meet, EntryEventRow{.mtEv = 2, .event = 19, .distance = 400, .iR = QStringLiteral("R")});
    const qint32 long4 = addEntryEvent(meet, EntryEventRow{.mtEv = 3, .event = 19, .distance = 1600, .iR = QStringLiteral("R")});
    addEntryEvent(meet, EntryEventRow{.mtEv = 4, .event = 19, .distance = 3200, .iR = QStringLiteral("R"), .standard = 90000});
    QList<qint32> a;
    for (int i = 0; i < 9; ++i) {
        a << addAthlete(team, QStringLiteral("Runner%1").arg(QChar('A' + i)), QStringLiteral("R"), QDate(2008, 3, 1));
        addResult(a[i], 1, 400, 5000 + 100 * ((i * 5) % 9)); // the 400 Dash, in a shuffled order
    }
    ASSERT_TRUE(open(meet));
    forTeam(team);

    // Seed marks under the enforced 13.00, heat and lane.
    chooseEvent(1);
    EXPECT_TRUE(typeAthlete(a[0], 9, QStringLiteral("12.10")));
    host.queueAnswer(ui::vbOK);
    typeAthlete(a[1], 9, QStringLiteral("13.50"));
    EXPECT_EQ(messages(), QStringList{"Input time does not make the cut."});
    EXPECT_TRUE(typeAthlete(a[1], 9, QStringLiteral("12.90")));
    EXPECT_TRUE(typeAthlete(a[0], 11, QStringLiteral("1")));
    EXPECT_TRUE(typeAthlete(a[0], 12, QStringLiteral("3")));
    EXPECT_TRUE(typeAthlete(a[1], 11, QStringLiteral("1")));
    host.clear();
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(typeAthlete(a[1], 12, QStringLiteral("3")));
    EXPECT_EQ(messages(), QStringList{"Duplicate Heat/Lane combination found."});
    EXPECT_TRUE(typeAthlete(a[1], 12, QStringLiteral("4")));
    host.clear();

    // Relays A and B of the 4 x 100 by drag and drop.
    chooseEvent(2);
    click(*window, "SSCNew");
    click(*window, "SSCNew");
    selectRelay(QStringLiteral("A"));
    for (int p = 1; p <= 4; ++p)
        drag(a[p - 1], p);
    selectRelay(QStringLiteral("B"));
    for (int p = 1; p <= 4; ++p)
        drag(a[p + 3], p);

    // The 4 x 400: Find Best Relay on team A, then the report of the whole list.
    chooseEvent(3);
    click(*window, "SSCNew");
    click(*window, "SSCBest", 0);
    click(*window, "SSCBest", 1);
    EXPECT_EQ(shown, 1);
    for (const char* t : {"Relay A", "Relay B", "3:26.00", "3:42.00"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t << "\n" << texts.join(" | ").toStdString();

    // A team of the 4 x 800 that has no mark under the qualifying one goes when the window closes.
    chooseEvent(4);
    click(*window, "SSCNew");
    EXPECT_EQ(count("SELECT COUNT(*) FROM RELAY WHERE MEET=? AND DISTANCE=3200", {meet}), 1);
    window->close();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM RELAY WHERE MEET=? AND DISTANCE=3200", {meet}), 0);

    // What the entry files hold: the individual entries with their heat and lane; the relay
    // teams; each runner's team letter in Misc and leg in Ex; the 4 x 400 team's legs 0 to 3.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM ENTRY WHERE MEET=? AND MTEVENT=? AND I_R='I' AND HEAT=1 AND LANE IN (3, 4)", {meet, dash}),
        2);
    EXPECT_EQ(count("SELECT SCORE FROM ENTRY WHERE MTEVENT=? AND ATHLETE=?", {dash, a[1]}), 1290);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE MEET=? AND I_R='R'", {meet}), 3);
    for (int i = 0; i < 8; ++i) {
        db::Recordset rs = gDb.OpenRecordset("SELECT Misc, Ex FROM ENTRY WHERE MTEVENT=? AND ATHLETE=? AND I_R='E'",
                                             db::dbOpenSnapshot, 0, {sprint, a[i]});
        ASSERT_FALSE(rs.Eof()) << i;
        EXPECT_EQ(rs.Value(0).nzString() + rs.Value(1).nzString(),
                  QString(QChar(i < 4 ? 'A' : 'B')) + QString::number(i % 4 + 1));
        rs.Close();
    }
    // 50.00 (A), 51.00 (C), 52.00 (E), 53.00 (G) on legs 1 to 4.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY WHERE MTEVENT=? AND I_R='E' AND MISC='A'", {long4}), 4);
    EXPECT_EQ(count("SELECT Ex FROM ENTRY WHERE MTEVENT=? AND ATHLETE=? AND I_R='E'", {long4, a[6]}), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ESPLITS INNER JOIN RELAY ON ESPLITS.SplitID=RELAY.RELAY WHERE RELAY.MEET=? "
                    "AND RELAY.DISTANCE=1600 AND SplitIndex BETWEEN 0 AND 3",
                    {meet}),
              4);
    EXPECT_EQ(count("SELECT SCORE FROM ENTRY WHERE MTEVENT=? AND I_R='R'", {long4}), 5000 + 5100 + 5200 + 5300);
}

// Print in the window: the meet entries report of the window's meet, chosen and printed in the
// options it opens, seeds in order.
TEST_F(EntEvReportTest, PrintShowsTheEntriesOfTheWindowsMeet)
{
    const QString rel = QStringLiteral("Reports/DUVEntriesEvent.rpt");
    QFile::remove(homeFile(rel));
    ASSERT_TRUE(QFile::copy(sys::ResourceFolder() + QLatin1Char('/') + rel, homeFile(rel)));
    const qint32 team = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc Club"));
    const qint32 meet = makeMeet(QStringLiteral("O"), QDate(2024, 6, 1));
    addEntryEvent(meet, EntryEventRow{.mtEv = 1});
    const qint32 slow = addAthlete(team, QStringLiteral("Slow"), QStringLiteral("Sam"), QDate(2008, 3, 1));
    const qint32 fast = addAthlete(team, QStringLiteral("Fast"), QStringLiteral("Fay"), QDate(2008, 4, 1));
    ASSERT_TRUE(open(meet));
    forTeam(team);
    chooseEvent(1);
    EXPECT_TRUE(typeAthlete(slow, 9, QStringLiteral("12.90")));
    EXPECT_TRUE(typeAthlete(fast, 9, QStringLiteral("12.10")));
    host.queueModal(QStringLiteral("frmRptMeet"), [](QDialog& d) {
        click(d, "optSort", 0);
        click(d, "SSCPrint", 0);
        click(d, "SSCPrint", 1);
    });
    window->mnuPrint->trigger();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    ASSERT_EQ(shown, 1);
    const QString all = texts.join(QLatin1Char(' '));
    EXPECT_TRUE(all.contains(QStringLiteral("Individual Meet Entries Report"))) << all.toStdString();
    EXPECT_LT(all.indexOf(QStringLiteral("12.10")), all.indexOf(QStringLiteral("12.90"))) << all.toStdString();
    EXPECT_GE(all.indexOf(QStringLiteral("12.10")), 0) << all.toStdString();
    EXPECT_LT(all.indexOf(QStringLiteral("Fast")), all.indexOf(QStringLiteral("Slow"))) << all.toStdString();
}
