#pragma once
// The date and time the platform's widgets and reports call "now" (a calendar's today, a
// report's printed date). The program installs its own clock here, so a test that sets the
// program's clock sets theirs too; until then, and for the platform on its own, it is the wall
// clock. The engine's Date() and Now() and the names of damaged copies keep the wall clock.
#include <QDateTime>

namespace ks::sys {

using ClockSource = QDateTime (*)();

// The installed clock's time, or the wall clock's local time when none is installed.
QDateTime ProgramNow();

// Installs SOURCE (nullptr: the wall clock again).
void SetClockSource(ClockSource source);

} // namespace ks::sys
