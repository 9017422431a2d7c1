#pragma once
// One native statement run for many rows of whole numbers: prepared once, each row's values bound
// in turn and the statement stepped, on the connection as ExecuteNativeUnchecked runs a statement
// (no row checks). For the engine's own scratch rows, many at a time.
#include "platform/db/Database.h"

#include <vector>

namespace ks::db {

// Runs SQL (SQLite SQL with COLUMNS markers ?1..) once for each row of VALUES, which holds the
// rows one after another, COLUMNS values each. RecordsAffected gives the rows all the runs
// changed. An engine error ends the runs and is thrown; the rows run before it stay run.
void ExecuteNativeForRows(Database& db, const QString& sql, const std::vector<qint64>& values, int columns);

} // namespace ks::db
