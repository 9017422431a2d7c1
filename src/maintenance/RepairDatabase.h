#pragma once
// Repair and compaction of the open team database: orphan rows cleared, the mile events in
// English units, combined-event sort keys refreshed, the file compacted into a work file that is
// checked before it replaces the original, the report database rebuilt and the database
// reopened with its settings.
#include "core/FormHelpers.h"

#include <QString>
#include <functional>

namespace ks {

inline constexpr const char* kRepairWorkFile = "KSNEW.MDB";

// SILENT: no wait box and no re-ranking (the purges). True when the database was compacted,
// reopened and its settings reloaded.
bool RepairDB(bool silent);

// A copy about to replace a team database (the compacted work file, a restored backup): it must
// open with the database password and carry the current layout's mark (OPTIONS.DBVERSION), else
// it raises the engine's 3049.
void CheckWorkFile(const QString& work);

// The space test uses DriveFreeSpace (and tests its probe) of the form helpers.

} // namespace ks
