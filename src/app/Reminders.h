#pragma once
// The start-up reminders of the main window: the automatic backup of the open team database, the
// question to the update-check page whether this build is current, and the usage post; with them
// the connection test they wait on (the update servers' settings are in maintenance/UpdateSettings.h).
#include "maintenance/UpdateSettings.h"

#include <QString>
#include <optional>

namespace ks {

// The automatic backup, when OPTIONS.BackupCheck days have passed since OPTIONS.LastBackup (never
// with the demo database or an interval of 0). The database is closed while the archive is made
// and opened again after it; the person is told whether the archive was made, and LastBackup
// moves to today only when it was, so a failed backup is tried again at the next start. False
// only when LastBackup held no date (it then becomes today and no archive is made).
bool CheckBackupReminder();

// Asks the update-check page whether this build is current; when it is not, stamps
// Reminders.LastUpdate, says so and runs the main window's Check for Updates command. Nothing
// without a connection; an unreachable page counts as current. Always true; a failure of the
// system database reaches the caller as the engine's error.
bool CheckUpdateReminder();

// Sends the country and state of the options row with the program version to the usage page;
// nothing without an open team database or a connection. Failures are passed over in silence.
void SendUsagePost();

// Whether the computer has a way out to the Internet.
bool IsInternetConnected();
// Fixes the answer of IsInternetConnected (nullopt: ask the system again).
void SetInternetConnectedOverride(std::optional<bool> connected);

// TEXT without the characters . : blank \ / , ' * ! % + - & ?
QString CleanUsageName(const QString& text);

} // namespace ks
