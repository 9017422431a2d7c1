#pragma once
// Calls the upgrade and the opening of a team database make into procedures that are not in this
// build yet. Each seam does nothing until its procedure is wired in; none of them pretends to
// have done its work.
#include <QString>

namespace ks {

// The whole-database pass that recomputes RESULT.RANK of individual results with a mark
// (AddRank, shown on the main window's progress panel). Does nothing yet.
void UpgradeSeamAddRank();
// The same pass for individual results without a distance (AddRankFieldEvents). Does nothing yet.
void UpgradeSeamAddRankFieldEvents();
// The same pass for relay-team results (AddRankRelay). Does nothing yet.
void UpgradeSeamAddRankRelay();

// Sets the current record file (gCurrentRecordFile) to none and adds a record file
// (AddRecordDefinition) with DESCRIPTION, AGEGROUPS, FLAG and VENUE; answers its number. Until the
// records writer is wired in it adds nothing and answers 0, which callers read as "no file made".
long UpgradeSeamAddRecordDefinition(const QString& description, const QString& ageGroups, const QString& flag,
                                    const QString& venue);

} // namespace ks
