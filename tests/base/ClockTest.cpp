// The program's one clock: where a test sets it, what the program and the platform read follows.
#include "base/Clock.h"
#include "common/TestClock.h"
#include "platform/sys/Clock.h"

#include <gtest/gtest.h>

using namespace ks;

namespace {

TEST(Clock, StandsWhereItIsSetAndThePlatformReadsTheSame)
{
    // The program's tests start on their fixed day.
    EXPECT_EQ(Now(), test::TestNow());
    {
        const QDateTime at(QDate(2031, 2, 28), QTime(23, 59, 58));
        test::ScopedClock clock(at);
        EXPECT_EQ(Now(), at);
        EXPECT_EQ(Today(), QDate(2031, 2, 28));
        EXPECT_EQ(TimeOfDay(), QTime(23, 59, 58));
        EXPECT_EQ(sys::ProgramNow(), at); // a calendar's today, a report's printed date
        {
            test::ScopedClock inner(at.addDays(1));
            EXPECT_EQ(Today(), QDate(2031, 3, 1));
        }
        EXPECT_EQ(Now(), at); // a scope puts back what it found
    }
    EXPECT_EQ(Now(), test::TestNow());
}

TEST(Clock, AnInvalidSettingIsTheWallClockAgain)
{
    test::ScopedClock wall{QDateTime()};
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = Now();
    const QDateTime platform = sys::ProgramNow();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_LE(before, now);
    EXPECT_LE(now, platform);
    EXPECT_LE(platform, after);
}

} // namespace
