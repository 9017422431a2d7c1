#pragma once
// Bringing a converted database up to date: the fields and data corrections of the layouts
// "2.0Ab" to "2.0Dr", each guarded by the version stored before the ladder began (a converted
// file has none, so every step applies), and the later OPTIONS fields.
#include "base/ErrorHandler.h"

#include <optional>

namespace ks {

// The step of the ladder that failed (1 to 17) and its failure.
struct LadderFailure {
    int step = 0;
    PendingError error;
};

// Runs the ladder on gDb. The first failure ends it and is answered; the steps before stay done.
std::optional<LadderFailure> BringDatabaseUpToDate();

} // namespace ks
