#include "platform/sys/Clock.h"

namespace ks::sys {

namespace {

// Constant-initialised, so a source installed during another file's static start-up stays.
constinit ClockSource gSource = nullptr;

} // namespace

QDateTime ProgramNow()
{
    return gSource ? gSource() : QDateTime::currentDateTime();
}

void SetClockSource(ClockSource source)
{
    gSource = source;
}

} // namespace ks::sys
