#pragma once
// Which stored team receives a file's team lines: the team of the same code and name, one of a
// modified code the user accepts, or a new team. The team settled on becomes gCurrentTeam; a team
// left out (one-team filter, or missing and not to be added) sets gImpSkipTeam.
#include <QString>

namespace ks {

// The code a second team of CODE is stored under, fitting TCode: ABC$ for ABC, ABC$ for ABCD,
// ABCD$ for ABCDE; TRY 1 to 9 puts that digit in the last place instead.
QString ModifiedTeamCode(const QString& code, int attempt = 0);

// Finds or adds the team of gImpTeam. False when a database step failed and the run must stop.
bool ProcessTeamRec();
// Writes the parsed region and contact into the current team (a blank one clears the stored
// value), adding the region as a code.
void UpdateTeamRegionContact();

} // namespace ks
