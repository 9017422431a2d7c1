// The flags beside a mark when every record file is shown: the flag of each file whose record the
// mark breaks, in the order of the event's record lines, and no more than the four the column holds.
#include "TopMarksRecordsFixture.h"

#include <gtest/gtest.h>

namespace ks::test {

namespace {

class TopMarksAllRecordsFlagsTest : public TopMarksRecordsTest {
protected:
    void SetUp() override
    {
        TopMarksRecordsTest::SetUp();
        team = addTeam(QStringLiteral("EAG"));
        // Five files, each with its own record of the 100m: the record lines list them fastest first.
        const struct {
            const char *name, *flag;
            qint32 score;
        } files[] = {
            {"County", "C", 1240}, {"School", "S", 1230}, {"Nation", "N", 1260}, {"Town", "T", 1250}, {"World", "W", 1270}};
        qint32 file = 0;
        for (const auto& f : files) {
            addRecordFile(++file, QString::fromLatin1(f.name), QString::fromLatin1(f.flag));
            addRecord({.file = file, .score = f.score, .holder = QString::fromLatin1(f.name) + QStringLiteral(" Holder")});
        }
        gCurrentRecordFile = 1;
    }
};

TEST_F(TopMarksAllRecordsFlagsTest, EachBrokenFilesFlagUpToFour)
{
    const struct {
        qint32 score;
        const char* misc;
    } cases[] = {
        {1200, "SCTN"}, // all five broken: the fifth flag has no room
        {1245, "TNW"},  // the three slower records
        {1265, "W"},    // the slowest alone
        {1300, ""},     // none
    };
    QList<qint32> marks;
    for (const auto& c : cases) {
        const qint32 runner = addRunner(QStringLiteral("Runner%1").arg(c.score), QDate(2008, 3, 1));
        marks << mark(runner, {.event = 1, .distance = 100}, {.score = c.score}, QDate(2024, 5, 4));
    }
    TopMarksOptions o;
    o.topN = 0;
    o.allRecords = true;
    ASSERT_TRUE(build(o));
    for (qsizetype i = 0; i < marks.size(); ++i)
        EXPECT_EQ(cell(marks[i], "MISC"), QString::fromLatin1(cases[i].misc)) << cases[i].score;
}

} // namespace

} // namespace ks::test
