// Individual entries in "Entry by Event": the Entrd and Exhib boxes, the qualifying test of seed
// marks, heat and lane, the limit warnings, Enter All and Clear All, and whose team an entry is.
#include "EntEvFixture.h"

#include "common/Drive.h"

#include <QPushButton>

using namespace ks;
using ks::test::click;
using ks::test::EntEvTest;
using ks::test::EntryEventRow;

namespace {

class EntEvEntriesTest : public EntEvTest {
protected:
    void SetUp() override
    {
        EntEvTest::SetUp();
        team = addTeam(QStringLiteral("ABC"), QStringLiteral("Abc Club"));
        other = addTeam(QStringLiteral("XYZ"), QStringLiteral("Xyz Club"));
        sam = addAthlete(team, QStringLiteral("Doe"), QStringLiteral("Sam"));
        amy = addAthlete(team, QStringLiteral("Lee"), QStringLiteral("Amy"));
    }
    // The meet with one running event (STANDARD, BETTERTHAN) and, enforcing or not, open.
    void openWith(qint32 standard, bool betterThan, bool enforce, int extraRunEvents = 0)
    {
        meet = makeMeet(QStringLiteral("O"), QDate(2024, 6, 1), enforce, QStringLiteral("Meet %1").arg(++meets));
        ev = addEntryEvent(meet, EntryEventRow{.mtEv = 1, .standard = standard, .betterThan = betterThan});
        for (int i = 0; i < extraRunEvents; ++i)
            extra << addEntryEvent(meet, EntryEventRow{.mtEv = 10 + i, .distance = 200 + 100 * i});
        ASSERT_TRUE(open(meet));
    }
    db::Variant entryField(qint32 athlete, const char* field, qint32 mtEvent = 0, const char* iR = "I")
    {
        return scalar(QStringLiteral("SELECT %1 FROM ENTRY WHERE MEET=? AND MTEVENT=? AND ATHLETE=? AND I_R=?")
                          .arg(QString::fromLatin1(field)),
                      {meet, mtEvent ? mtEvent : ev, athlete, QString::fromLatin1(iR)});
    }
    bool entered(qint32 athlete, qint32 mtEvent = 0) { return !entryField(athlete, "Entry", mtEvent).isNull(); }

    qint32 team = 0, other = 0, sam = 0, amy = 0, meet = 0, ev = 0;
    int meets = 0;
    QList<qint32> extra;
};

} // namespace

TEST_F(EntEvEntriesTest, EntrdAndExhibBoxesEnterWithdrawAndToggle)
{
    openWith(0, true, false);
    clickAthlete(sam, 4);
    ASSERT_TRUE(entered(sam));
    EXPECT_EQ(entryField(sam, "Score").nzLong(), 0);
    EXPECT_EQ(entryField(sam, "Team").nzLong(), team); // no For Team: the athlete's own
    EXPECT_EQ(entryField(sam, "English").nzString(), "M");
    EXPECT_TRUE(window->TDBGAthlete->cellValue(rowOf(sam), 4).toBool());
    EXPECT_EQ(window->TDBGAthlete->cellStyle(rowOf(sam), 1).backColor, QColor(255, 255, 0));
    // Exhib on the entered athlete toggles Ex; on one without an entry it enters him as exhibition.
    clickAthlete(sam, 10);
    EXPECT_EQ(entryField(sam, "Ex").nzString(), "X");
    clickAthlete(sam, 10);
    EXPECT_EQ(entryField(sam, "Ex").nzString(), "");
    clickAthlete(amy, 10);
    EXPECT_EQ(entryField(amy, "Ex").nzString(), "X");
    // Entrd on an entered athlete withdraws him at once.
    clickAthlete(sam, 4);
    EXPECT_FALSE(entered(sam));
    EXPECT_FALSE(window->TDBGAthlete->cellValue(rowOf(sam), 4).toBool());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(EntEvEntriesTest, QualifyingTestTakesTheEventsDirection)
{
    // STANDARD 1:00.00; a time typed into Custom.
    struct Case {
        bool betterThan;
        bool enforce;
        const char* typed;
        bool stored;
    } cases[] = {
        {true, true, "1:05.00", false}, {true, true, "59.00", true},   {true, true, "1:00.00", true},
        {false, true, "1:05.00", true}, {false, true, "59.00", false}, {true, false, "1:05.00", true},
        {false, false, "59.00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.betterThan ? " better" : " worse") + (c.enforce ? " enforced" : ""));
        openWith(6000, c.betterThan, c.enforce);
        host.clear();
        if (!c.stored)
            host.queueAnswer(ui::vbOK);
        typeAthlete(sam, 9, QString::fromLatin1(c.typed));
        EXPECT_EQ(entered(sam), c.stored);
        EXPECT_EQ(messages(), c.stored ? QStringList() : QStringList{"Input time does not make the cut."});
        if (c.stored) {
            EXPECT_EQ(entryField(sam, "Team").nzLong(), team);
        }
        window->close();
        exec("DELETE FROM ENTRY");
    }
}

TEST_F(EntEvEntriesTest, StarredBestIsRefusedAndTheNextActionSkipped)
{
    addResult(sam, 1, 100, 6500); // 1:05.00 misses 1:00.00
    addResult(amy, 1, 100, 5900);
    openWith(6000, true, true);
    EXPECT_TRUE(window->TDBGAthlete->cellText(rowOf(sam), 8).contains('*'));
    EXPECT_FALSE(window->SSCEnter[1]->isEnabled()); // Enter All only without a standard
    host.queueAnswer(ui::vbOK);
    clickAthlete(sam, 4);
    EXPECT_EQ(messages(), QStringList{"Best time did not make the cut.  If you wish to enter this athlete you must enter a "
                                      "Custom Mark."});
    EXPECT_FALSE(entered(sam));
    // The next cell action does nothing; the one after it works.
    clickAthlete(amy, 4);
    EXPECT_FALSE(entered(amy));
    clickAthlete(amy, 4);
    EXPECT_TRUE(entered(amy));
    // A seed mark that passes enters Sam after all, with his timing and units.
    typeAthlete(sam, 9, QStringLiteral("59.5h"));
    ASSERT_TRUE(entered(sam));
    EXPECT_EQ(entryField(sam, "Score").nzLong(), 5950);
    EXPECT_EQ(entryField(sam, "Timing").nzString(), "H");
    EXPECT_EQ(window->TDBGAthlete->cellText(rowOf(sam), 9), "     59.5h");
    // An emptied Custom cell keeps the seed mark.
    EXPECT_FALSE(typeAthlete(sam, 9, QString()));
    EXPECT_EQ(entryField(sam, "Score").nzLong(), 5950);
}

TEST_F(EntEvEntriesTest, HeatAndLaneRefuseDuplicatesAndBytesOutOfRange)
{
    openWith(0, true, false);
    clickAthlete(sam, 4);
    clickAthlete(amy, 4);
    EXPECT_TRUE(typeAthlete(sam, 11, "2"));
    EXPECT_TRUE(typeAthlete(sam, 12, "4"));
    EXPECT_TRUE(typeAthlete(amy, 11, "2"));
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(typeAthlete(amy, 12, "4"));
    EXPECT_EQ(messages(), QStringList{"Duplicate Heat/Lane combination found."});
    EXPECT_EQ(entryField(amy, "LANE").nzLong(), 0);
    host.clear();
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(typeAthlete(amy, 12, "256"));
    EXPECT_EQ(messages(), QStringList{"Heat and lane must be between 0 and 255."});
    EXPECT_TRUE(typeAthlete(amy, 12, "255"));
    EXPECT_EQ(entryField(amy, "LANE").nzLong(), 255);
    // 0 clears both.
    EXPECT_TRUE(typeAthlete(sam, 11, "0"));
    EXPECT_EQ(entryField(sam, "HEAT").nzLong(), 0);
    EXPECT_EQ(entryField(sam, "LANE").nzLong(), 0);
    EXPECT_EQ(window->TDBGAthlete->cellText(rowOf(amy), 12), "255");
}

TEST_F(EntEvEntriesTest, LimitWarningsAtAndOverEachLimit)
{
    openWith(0, true, false, 2);
    window->MeetMaxRunEnt = 2;
    window->MeetMaxEnt = 3;
    clickAthlete(sam, 4); // 1 run
    chooseEvent(10);
    clickAthlete(sam, 4); // 2 runs: at the limit
    EXPECT_TRUE(messages().isEmpty());
    chooseEvent(11);
    host.queueAnswer(ui::vbOK);
    clickAthlete(sam, 4); // 3 runs: over the run limit, at the combined one
    const QString w = QStringLiteral("Warning: This athlete has exceeded their maximum \r");
    EXPECT_EQ(messages(), QStringList{w + "Run Events.\r\r\rAthlete: Sam Doe"});
    EXPECT_TRUE(entered(sam, extra[1]));
    // One more entry of another kind: both warnings in one message.
    exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R) VALUES (?, ?, 777, ?, 'E')", {meet, sam, team});
    exec("INSERT INTO MTEVENTE (MEET, MTEV, EVENT, DISTANCE, SEX, I_R, LO_HI) VALUES (?, 90, 19, 400, 'M', 'R', 99)", {meet});
    exec("UPDATE ENTRY SET MtEvent=(SELECT MAX(MTEVENT) FROM MTEVENTE) WHERE MtEvent=777");
    host.clear();
    host.queueAnswer(ui::vbOK);
    window->CheckMaxEntries(sam, "I");
    EXPECT_EQ(messages(),
              QStringList{w + "Run Events.\r\r" + w + "combined Individual plus Relay entries.\r\r\rAthlete: Sam Doe"});
    EXPECT_EQ(window->AthleteName(987654), "");
}

TEST_F(EntEvEntriesTest, EnterAllAndClearAll)
{
    openWith(0, true, false);
    forTeam(other);
    typeAthlete(sam, 9, "12.34");
    click(*window, "SSCEnter", 1);
    EXPECT_TRUE(entered(amy));
    EXPECT_EQ(entryField(sam, "Score").nzLong(), 1234); // kept
    EXPECT_EQ(entryField(amy, "Score").nzLong(), 0);
    EXPECT_EQ(entryField(amy, "English").nzString(), "M");
    // "For Team" chosen: the entries are that team's.
    EXPECT_EQ(entryField(amy, "Team").nzLong(), other);
    EXPECT_EQ(entryField(sam, "Team").nzLong(), other);
    click(*window, "SSCEnter", 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ENTRY"), 0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}
