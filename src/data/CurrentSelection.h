#pragma once
// The open team database's name and the current selection, shared by every window, the writers
// and the error log.
#include <QString>

namespace ks {

extern QString gDbPath; // full path of the team database
extern QString gDbName; // its file name without folder and extension; empty when none is open

// The current selection (0: none or all).
extern qint32 gCurrentAthlete;
extern qint32 gCurrentTeam;
extern qint32 gCurrentMeet;

} // namespace ks
