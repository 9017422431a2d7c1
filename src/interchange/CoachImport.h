#pragma once
// The coaches a file's team lines name: by name alone (the team line and the coach-name lines),
// or in full (a coach line with its second line). A coach is never deleted or renamed here.
#include <QString>

namespace ks {

class ImportLog;
struct ImpCoach;

// Adds the coach NAME ("Last, First" or "First Last") to gCurrentTeam unless the team has a
// coach of that last and first name. A value longer than its column is cut to fit and the cut
// written to LOG. False when the row could not be stored.
bool AddTeamCoach(const QString& name, bool head, ImportLog* log = nullptr);
// Stores COACH for gCurrentTeam: a new coach, or the stored one of that name with its flags
// taken from the file and its empty texts filled.
bool SaveImpCoach(const ImpCoach& coach, ImportLog* log = nullptr);

} // namespace ks
