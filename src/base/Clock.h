#pragma once
// The program's one clock: every "today" and "now" the program means (a meet in the past, an age
// on today, the day a backup or an update check was made, a log line's time) is read here, so a
// test can set the day it runs on.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace ks {

// The local date and time: the wall clock's, or the one a test set.
QDateTime Now();
QDate Today();
QTime TimeOfDay();

// For tests: the clock stands at AT until it is set again (an invalid AT: the wall clock again).
// Returns the setting it replaces (invalid for the wall clock), so a scope can restore it.
QDateTime SetClockForTest(const QDateTime& at);

} // namespace ks
