// The runners a relay's record-match row names, and the relays by divisions that no record is
// compared with.
#include "TopMarksRecordsFixture.h"

#include <gtest/gtest.h>

namespace ks::test {

class TopMarksRelayRecordMatch : public TopMarksRecordsTest {};

// A relay that beats the record is listed under its team with its runners as "J. Ash", in leg
// order: an empty leg and a runner no longer on the roster are passed over, the others kept.
TEST_F(TopMarksRelayRecordMatch, TheRunnersOfANewRecordInLegOrder)
{
    team = addTeam(QStringLiteral("EAG"));
    exec("UPDATE TEAM SET TName='Eagles', Short='Eagles' WHERE Team=?", {team});
    QList<qint32> runners;
    for (const char* last : {"Ash", "Birch", "Cedar", "Dogwood"})
        runners << addRunner(QString::fromLatin1(last), QDate(2008, 3, 1));
    exec("UPDATE ATHLETE SET First='John' WHERE Last='Ash'");
    exec("UPDATE ATHLETE SET First='Cora' WHERE Last='Cedar'");
    exec("DELETE FROM ATHLETE WHERE Last='Birch'");
    addRecordFile(1, "School", "S");
    gCurrentRecordFile = 1;
    addRecord({.event = 19, .distance = 400, .iR = "R", .score = 4300});
    relayMark({runners[0], 0, runners[1], runners[2], runners[3]}, {.score = 4200});
    TopMarksOptions o;
    o.topN = 0;
    o.forRecords = true;
    ASSERT_TRUE(buildRelays(o));
    EXPECT_EQ(column("SELECT * FROM RPTRECS", "NEWTEXT"), QStringList{"Eagles"});
    EXPECT_EQ(column("SELECT * FROM RPTRECS", "NEWRELAYNAMES"), QStringList{"J. Ash, C. Cedar, A. Dogwood"});
}

// By age divisions a relay of an event without a division is compared with no record, not even
// one kept under no division that it beats: the row stays, unflagged, and matches nothing.
TEST_F(TopMarksRelayRecordMatch, ByDivisionsARelayOfNoDivisionIsComparedWithNoRecord)
{
    team = addTeam(QStringLiteral("EAG"));
    const qint32 ash = addRunner(QStringLiteral("Ash"), QDate(2008, 3, 1));
    addRecordFile(1, "School", "S");
    gCurrentRecordFile = 1;
    addRecord({.event = 19, .distance = 400, .iR = "R", .score = 4600, .bracket = 0});
    const qint32 relay = relayMark({ash}, {.score = 4500});
    for (const bool match : {false, true}) {
        SCOPED_TRACE(match ? "record match" : "selected record");
        TopMarksOptions o;
        o.topN = 0;
        o.ageGrouping = QStringLiteral("D");
        o.selectedRecord = !match;
        o.forRecords = match;
        const bool built = buildRelays(o);
        EXPECT_EQ(built, !match);
        if (!match) {
            EXPECT_EQ(relayCell(relay, "SCORE"), "45.00");
            EXPECT_EQ(relayCell(relay, "MISC"), "");
        }
        EXPECT_EQ(rows(QStringLiteral("RPTRECS")), 0);
    }
}

} // namespace ks::test
