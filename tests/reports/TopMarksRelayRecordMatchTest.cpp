// The runners a relay's record-match row names.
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

} // namespace ks::test
