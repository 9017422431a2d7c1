// The athletes "Entry by Event" lists for an event: the age window, divisions, athletes already
// in the meet, and the order by best mark.
#include "EntEvFixture.h"

#include "common/Drive.h"
#include "core/Ages.h"

#include <QCheckBox>

using namespace ks;
using ks::test::click;
using ks::test::clickHeading;
using ks::test::EntEvTest;
using ks::test::EntryEventRow;

TEST_F(EntEvTest, AgeWindowAroundTheAgeUpDate)
{
    // 11-12 with the age-up date 06/01/2024.
    const qint32 meet = makeMeet(QStringLiteral("A"), QDate(2024, 6, 1));
    const qint32 team = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc"));
    addEntryEvent(meet, EntryEventRow{.loHi = 1112});
    struct Case {
        QDate birth;
        bool listed;
        bool younger; // listed with "Show Younger Athletes"
    } cases[] = {
        {QDate(2013, 6, 1), true, true},   // turns 11 that day: the low age is reached
        {QDate(2013, 6, 2), false, true},  // still 10
        {QDate(2011, 6, 2), true, true},   // still 12
        {QDate(2011, 6, 1), false, false}, // turns 13 that day
        {QDate(2016, 3, 1), false, true},
    };
    QList<qint32> ids;
    for (const Case& c : cases)
        ids << addAthlete(team, QStringLiteral("Kid"), c.birth.toString(Qt::ISODate), c.birth);
    ASSERT_TRUE(open(meet));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(rowOf(ids[i]) >= 0, cases[i].listed) << cases[i].birth.toString().toStdString();
    click(*window, "chkShowYounger");
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(rowOf(ids[i]) >= 0, cases[i].younger) << cases[i].birth.toString().toStdString();
    // The Age cell of the first one shows the low age.
    EXPECT_EQ(window->TDBGAthlete->cellValue(rowOf(ids[0]), 14).toInt(), 11);
}

TEST_F(EntEvTest, DivisionLimitsAndAthletesInTheMeet)
{
    const qint32 meet = makeMeet(QStringLiteral("D"), QDate());
    exec("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
         "VALUES (7, 'Bantam', 'B', 11, 12, 'Y', 'Y')");
    const int bracket = 7;
    const qint32 team = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc"));
    const qint32 ev = addEntryEvent(meet, EntryEventRow{.loHi = 1112, .bracket = bracket});
    // Ages by the calendar year 2024: born 2012 or 2013, both years included.
    const qint32 in1 = addAthlete(team, QStringLiteral("A"), QStringLiteral("a"), QDate(2012, 1, 1));
    const qint32 in2 = addAthlete(team, QStringLiteral("B"), QStringLiteral("b"), QDate(2013, 12, 31));
    const qint32 out1 = addAthlete(team, QStringLiteral("C"), QStringLiteral("c"), QDate(2011, 12, 31));
    const qint32 out2 = addAthlete(team, QStringLiteral("D"), QStringLiteral("d"), QDate(2014, 1, 1));
    ASSERT_TRUE(open(meet));
    EXPECT_EQ(listed(), (QList<qint32>{in1, in2}));
    EXPECT_EQ(window->TDBGMtEvent->cellText(0, 8), "B");
    (void)out1;
    (void)out2;
    // Only athletes already in the meet: any entry row of the meet counts.
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R) VALUES (?, ?, 12345, ?, 'E')", {meet, in2, team});
    (void)ev;
    click(*window, "ChkInMeet");
    EXPECT_EQ(listed(), QList<qint32>{in2});
}

TEST_F(EntEvTest, BestOrderUsesOneLegKeyPerRelayKind)
{
    const qint32 meet = makeMeet(QStringLiteral("O"));
    const qint32 team = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc"));
    addEntryEvent(meet, EntryEventRow{.mtEv = 1, .event = 19, .distance = 400, .iR = QStringLiteral("R")});
    addEntryEvent(meet, EntryEventRow{.mtEv = 2, .event = 19, .distance = 3200, .iR = QStringLiteral("R")});
    addEntryEvent(meet, EntryEventRow{.mtEv = 3, .event = 22, .distance = 440, .iR = QStringLiteral("R")});
    const qint32 a = addAthlete(team, QStringLiteral("Able"), QStringLiteral("A"));
    const qint32 b = addAthlete(team, QStringLiteral("Baker"), QStringLiteral("B"));
    const qint32 c = addAthlete(team, QStringLiteral("Cole"), QStringLiteral("C"));
    // 100 Dash: c, a; b none. 800 Run: b, c, a. 110 Hurdles: a, b; c's flat time does not count.
    addResult(a, 1, 100, 1250);
    addResult(c, 1, 100, 1150);
    addResult(b, 2, 800, 12000);
    addResult(c, 2, 800, 13000);
    addResult(a, 2, 800, 14000);
    addResult(a, 5, 110, 1500);
    addResult(b, 5, 110, 1600);
    addResult(c, 1, 110, 1300);
    ASSERT_TRUE(open(meet));
    forTeam(team);
    clickHeading(*window, "TDBGAthlete", 8);
    EXPECT_EQ(listed(), (QList<qint32>{c, a, b}));
    EXPECT_EQ(window->TDBGAthlete->cellText(rowOf(c), 8).trimmed(), "11.50");
    EXPECT_EQ(window->TDBGAthlete->cellText(rowOf(b), 8).trimmed(), "NT");
    chooseEvent(2);
    EXPECT_EQ(listed(), (QList<qint32>{b, c, a}));
    chooseEvent(3);
    EXPECT_EQ(listed(), (QList<qint32>{a, b, c}));
    // The sort never writes the shared athlete rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATHLETE WHERE Nz(theSort,0)<>0"), 0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}
