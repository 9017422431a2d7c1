// The record flags of individual top marks by age divisions: an open mark against its own record
// alone.
#include "TopMarksRecordsFixture.h"

#include <gtest/gtest.h>

namespace ks::test {

class TopMarksRecordFlagsTest : public TopMarksRecordsTest {
protected:
    void SetUp() override
    {
        TopMarksRecordsTest::SetUp();
        team = addTeam(QStringLiteral("EAG"));
        addRecordFile(1, "School", "S");
        gCurrentRecordFile = 1;
    }
};

// By age divisions an athlete whose age falls in no division keeps the event's own age range.
// A mark of an open event is then compared with the record of its own division alone, not also
// with the open record that a mark of an age range is compared with afterwards.
TEST_F(TopMarksRecordFlagsTest, ByAgeDivisionsAnOpenMarkIsComparedWithItsOwnRecordAlone)
{
    addRecord({.score = 1250, .bracket = 99});
    const qint32 ash = addRunner("Ash", QDate(2008, 3, 1));
    const qint32 open = mark(ash, {.loHi = 99}, {.score = 1200}, QDate(2024, 5, 6));
    TopMarksOptions o;
    o.topN = 0;
    o.ageGrouping = QStringLiteral("D");
    o.selectedRecord = true;
    ASSERT_TRUE(build(o));
    EXPECT_EQ(cell(open, "SCORE"), "12.00");
    EXPECT_EQ(cell(open, "MISC"), "");
    // With a record of its own bracket it is flagged.
    addRecord({.score = 1250, .bracket = 0});
    ASSERT_TRUE(build(o));
    EXPECT_EQ(cell(open, "MISC"), "REC");
}

} // namespace ks::test
