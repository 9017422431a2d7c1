// The rows one import wrote into the meets it created: never "surely absent" for a row written, in
// any case or spacing the unique index folds together, nor for a meet the run did not create.
#include "interchange/FreshMeetRows.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

ResultRowKey Row(qint32 meet, qint32 athlete, const char* iR, qint32 mtEvent, const char* fp)
{
    return {.meet = meet, .athlete = athlete, .iR = QString::fromLatin1(iR), .mtEvent = mtEvent, .fp = QString::fromLatin1(fp)};
}

TEST(FreshMeetRowsTest, AWrittenRowIsNeverSurelyAbsentAndAStoredMeetIsAlwaysLookedUp)
{
    FreshMeetRows rows(100);
    rows.addMeet(7);
    rows.add(Row(7, 12, "I", 40, "F"));
    rows.add(Row(9, 13, "I", 41, "F")); // meet 9 is not the run's: not kept, still looked up
    struct Case {
        ResultRowKey key;
        bool absent;
    };
    const Case cases[] = {
        {Row(7, 12, "I", 40, "F"), false}, {Row(7, 12, "i", 40, "f"), false}, {Row(7, 12, "I", 40, "F "), false},
        {Row(9, 13, "I", 41, "F"), false}, {Row(9, 99, "I", 41, "F"), false}, {Row(7, 12, "I", 40, "P"), true},
        {Row(7, 12, "R", 40, "F"), true},  {Row(7, 13, "I", 40, "F"), true},  {Row(7, 12, "I", 41, "F"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows.surelyAbsent(c.key), c.absent) << c.key.meet << " " << c.key.athlete << " " << c.key.iR.toStdString()
                                                      << " " << c.key.mtEvent << " '" << c.key.fp.toStdString() << "'";

    // Letters the engine's text order holds equal beyond plain ASCII: the Kelvin sign is a K.
    rows.add(Row(7, 14, "I", 40, "k"));
    ResultRowKey kelvin = Row(7, 14, "I", 40, "");
    kelvin.fp = QString(QChar(0x212A));
    EXPECT_FALSE(rows.surelyAbsent(kelvin));
}

// Meet 0 is no meet (the lines before a file's first meet line): it is never taken as one the run
// created, so a row under it is always looked up.
TEST(FreshMeetRowsTest, MeetZeroIsNeverOneTheRunCreated)
{
    FreshMeetRows rows(100);
    rows.addMeet(0);
    rows.add(Row(0, 12, "I", 40, "F"));
    EXPECT_FALSE(rows.surelyAbsent(Row(0, 12, "I", 40, "F")));
    EXPECT_FALSE(rows.surelyAbsent(Row(0, 13, "I", 41, "P")));
}

// Full bits may only say "perhaps" more often: every one of many written rows stays found.
TEST(FreshMeetRowsTest, ManyMoreRowsThanTheFileSizedForStayFound)
{
    FreshMeetRows rows(64);
    rows.addMeet(1);
    for (qint32 a = 1; a <= 5000; ++a)
        rows.add(Row(1, a, "I", a % 7, a % 2 ? "F" : "P"));
    int absent = 0;
    for (qint32 a = 1; a <= 5000; ++a)
        absent += rows.surelyAbsent(Row(1, a, "I", a % 7, a % 2 ? "F" : "P")) ? 1 : 0;
    EXPECT_EQ(absent, 0);
}

} // namespace
} // namespace ks
