// The record lines of a top-marks group under each age grouping: a meet by divisions reads the
// records of the group's division number, an open meet those of the group's division when it has
// one, and otherwise the records of the group's age (the open records for the open group).
#include "TopMarksRecordsFixture.h"

#include <gtest/gtest.h>

namespace ks::test {

class AllRecordsByGroupingTest : public TopMarksRecordsTest {
protected:
    void SetUp() override
    {
        TopMarksRecordsTest::SetUp();
        // One record file a record, so that the flags name the records found, best first.
        addRecordFile(1, "Open", "a");
        addRecordFile(2, "Ages", "b");
        addRecordFile(3, "Division", "c");
        addRecordFile(4, "Bracket", "d");
        addRecord({.file = 1, .lo = 0, .hi = 99, .score = 1230});
        addRecord({.file = 2, .lo = 13, .hi = 14, .score = 1250});
        addRecord({.file = 3, .lo = 15, .hi = 16, .score = 1240, .division = "JV"});
        addRecord({.file = 4, .lo = 0, .hi = 99, .score = 1220, .bracket = 7});
    }
};

TEST_F(AllRecordsByGroupingTest, EachGroupingReadsItsOwnRecords)
{
    struct Case {
        const char* grouping;
        int age;
        int bracket;
        const char* division;
        const char* flags;
    };
    const Case cases[] = {
        {"A", 99, 0, "", "da"},  {"A", 13, 0, "", "dab"}, {"O", 99, 0, "JV", "c"}, {"O", 99, 0, "", "da"},
        {"O", 14, 0, "", "dab"}, {"D", 99, 7, "", "d"},   {"D", 99, 3, "", ""},
    };
    for (const Case& c : cases) {
        gRptDb.Execute("DELETE * FROM RPTMULTIRECS");
        const RecordGroup g{.event = 1,
                            .distance = 100,
                            .sex = "M",
                            .iR = "I",
                            .age = c.age,
                            .bracket = c.bracket,
                            .unit = "M",
                            .division = QString::fromLatin1(c.division),
                            .venue = "O",
                            .ageGroup = "Group"};
        EXPECT_EQ(LoadMultipleRecords(g, QString::fromLatin1(c.grouping)).toStdString(), c.flags)
            << c.grouping << " age " << c.age << " bracket " << c.bracket << " division " << c.division;
    }
}

} // namespace ks::test
