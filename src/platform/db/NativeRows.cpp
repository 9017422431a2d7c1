/*
 * Runs SQL on an open connection, either one prepared statement stepped for many rows of numbers,
 * or one statement with a lookup of keyed numbers lent to the connection. The lookup holds sorted
 * keys beside their values, or a run of neighbouring keys found by subtraction. Searching sorted
 * keys moves a remembered place even through a const object, so two threads must not search one
 * lookup at once.
 */
#include "platform/db/NativeRows.h"

#include "platform/db/Engine.h"
#include "platform/db/EngineError.h"
#include "platform/db/ErrorText.h"

#include <sqlite3.h>

#include <algorithm>

namespace ks::db {

void ExecuteNativeForRows(Database& db, const QString& sql, const std::vector<qint64>& values, int columns) {
    if (!db.impl() || db.impl()->closed) Raise(errObjectInvalid);
    DatabaseImpl& x = *db.impl();
    x.checkUsable();
    x.recordsAffected = 0;
    x.releaseCounters();
    // With zero columns the loop below would never advance.
    if (columns <= 0) return;
    try {
        Stmt st = x.conn.prepare(sql);
        BumpWriteEpoch();
        const qint64 before = sqlite3_total_changes64(x.conn.handle());
        // Values short of a full row at the end are not run: 7 values in threes give two runs.
        for (size_t at = 0; at + size_t(columns) <= values.size(); at += size_t(columns)) {
            for (int c = 0; c < columns; ++c) st.bindInt(c + 1, values[at + size_t(c)]);
            st.run();
            st.reset();
        }
        // The connection's total keeps growing, so the difference sums all the runs, not just the
        // last.
        x.recordsAffected = sqlite3_total_changes64(x.conn.handle()) - before;
    } catch (const EngineError&) {
        x.noteFailure();
        throw;
    }
}

void KeyedValues::reserve(size_t n) {
    keys_.reserve(n);
    values_.reserve(n);
}

void KeyedValues::add(qint64 key, qint64 value) {
    // Strictly rising keys keep the binary search in find valid and rule out duplicates.
    if (run_ || (!keys_.empty() && key <= keys_.back())) Raise(errInvalidOperation, QStringLiteral("keys out of order"));
    keys_.push_back(key);
    values_.push_back(value);
}

void KeyedValues::setRun(qint64 first, std::vector<qint64> values, qint64 none) {
    keys_ = {};
    values_ = std::move(values);
    next_ = 0;
    run_ = true;
    first_ = first;
    none_ = none;
    // Holes do not count: FIRST 10 with values 5, -1, 7 and NONE -1 holds keys 10 and 12, so two.
    runCount_ = size_t(values_.size() - size_t(std::count(values_.begin(), values_.end(), none)));
}

bool KeyedValues::find(qint64 key, qint64& value) const {
    if (run_) {
        // Counted without overflow from any key to any other.
        const quint64 at = quint64(key) - quint64(first_);
        if (key < first_ || at >= values_.size() || values_[size_t(at)] == none_) return false;
        value = values_[size_t(at)];
        return true;
    }
    const size_t n = keys_.size();
    size_t at = std::min(next_, n);
    // A key below the last one asked is searched from the start.
    if (at > 0 && keys_[at - 1] >= key) at = keys_[at - 1] == key ? at - 1 : 0;
    // A few steps first: in a scan the next key asked is mostly the next one held.
    for (const size_t near = at + 4; at < n && at < near && keys_[at] < key;) ++at;
    // Every key before this place is below the one asked, so only the rest is searched.
    if (at < n && keys_[at] < key) at = size_t(std::lower_bound(keys_.begin() + qsizetype(at), keys_.end(), key) - keys_.begin());
    next_ = at;
    if (at == n || keys_[at] != key) return false;
    next_ = at + 1;
    value = values_[at];
    return true;
}

void ExecuteNativeWithKeyed(Database& db, const QString& sql, const Params& params, const KeyedValues& values, bool checked) {
    if (!db.impl() || db.impl()->closed) Raise(errObjectInvalid);
    DatabaseImpl& x = *db.impl();
    // Lent for this statement only, whatever ends it.
    struct Lent {
        DatabaseImpl& x;
        const KeyedValues* before;
        // Puts back the earlier pointer, so a lookup lent by an outer call is in force again.
        ~Lent() { x.keyed = before; }
    } lent{x, x.keyed};
    x.keyed = &values;
    if (checked)
        db.ExecuteNative(sql, params);
    else
        db.ExecuteNativeUnchecked(sql, params);
}

} // namespace ks::db
