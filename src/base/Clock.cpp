#include "base/Clock.h"

#include "platform/sys/Clock.h"

namespace ks {

namespace {

// Function-local, so a test's clock set during static start-up finds it made.
QDateTime& Fixed()
{
    static QDateTime fixed;
    return fixed;
}

// The platform's widgets and reports read this clock too.
[[maybe_unused]] const bool kClockInstalled = (sys::SetClockSource(&Now), true);

} // namespace

QDateTime Now()
{
    const QDateTime& fixed = Fixed();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}

QTime TimeOfDay()
{
    return Now().time();
}

QDateTime SetClockForTest(const QDateTime& at)
{
    QDateTime& fixed = Fixed();
    const QDateTime previous = fixed;
    fixed = at;
    return previous;
}

} // namespace ks
