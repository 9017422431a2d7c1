// Part of every test executable of the program's own code: the clock stands at the tests' fixed
// day from the start (suite set-ups read it too) and is put back there before each test, so no
// test depends on the day it runs, nor on the clock an earlier test left.
#include "common/TestClock.h"

#include <gtest/gtest.h>

namespace {

class FixedDayForEachTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { ks::SetClockForTest(ks::test::TestNow()); }
};

[[maybe_unused]] const bool kFixedDayInstalled = [] {
    ks::SetClockForTest(ks::test::TestNow());
    ::testing::UnitTest::GetInstance()->listeners().Append(new FixedDayForEachTest);
    return true;
}();

} // namespace
