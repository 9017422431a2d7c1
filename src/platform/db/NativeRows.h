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

// Whole numbers by whole-number keys, each key once: what ks_keyed(key) gives in a statement
// ExecuteNativeWithKeyed runs. Keys asked for in ascending order (a scan of a table by its row
// ids) are each found next to the one before; keys set at once as a run (setRun) at once.
class KeyedValues {
public:
    void reserve(size_t n);
    // KEY above every key added before.
    void add(qint64 key, qint64 value);
    // In place of every key held: the keys FIRST, FIRST + 1, ... each with its value in VALUES,
    // but for those whose value is NONE, which have none. For keys that lie close together.
    void setRun(qint64 first, std::vector<qint64> values, qint64 none);
    size_t size() const { return run_ ? runCount_ : keys_.size(); }
    // The value of KEY; false when KEY has none.
    bool find(qint64 key, qint64& value) const;

private:
    std::vector<qint64> keys_;   // ascending; empty for a run
    std::vector<qint64> values_; // by key's place in KEYS_, or in the run
    mutable size_t next_ = 0;    // where the search for a key above the last one asked starts
    bool run_ = false;
    qint64 first_ = 0;
    qint64 none_ = 0;
    size_t runCount_ = 0;
};

// Runs SQL (SQLite SQL, "?" markers bound from PARAMS) once, ks_keyed(key) giving the value of
// KEY in VALUES, Null for a key it lacks or one that is not a whole number; with the
// tables' row checks as ExecuteNative runs a statement when CHECKED, else without them as
// ExecuteNativeUnchecked does.
void ExecuteNativeWithKeyed(Database& db, const QString& sql, const Params& params, const KeyedValues& values, bool checked);

} // namespace ks::db
