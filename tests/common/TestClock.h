#pragma once
// The program's clock in the tests: every program test runs on one fixed day (ProgramClock.cpp
// sets it before each test), and a test that needs another sets it for a scope.
#include "base/Clock.h"

namespace ks::test {

// The day and time every program test starts on.
inline QDateTime TestNow()
{
    return QDateTime(QDate(2026, 9, 15), QTime(10, 30));
}

// The clock stands at AT while the scope lasts, then goes back to what it was.
class ScopedClock {
public:
    explicit ScopedClock(const QDateTime& at) : previous_(SetClockForTest(at)) {}
    ~ScopedClock() { SetClockForTest(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    QDateTime previous_;
};

} // namespace ks::test
