// ks_row_seen(): a statement's rows reported as they pass, for the progress of a long statement;
// and ks_keyed(key), the values a statement is lent by the engine's caller.
#include "platform/db/Engine.h"
#include "platform/db/NativeRows.h"

#include <sqlite3.h>

namespace ks::db {

namespace {

void rowSeen(sqlite3_context* ctx, int, sqlite3_value**) {
    auto* d = static_cast<DatabaseImpl*>(sqlite3_user_data(ctx));
    try {
        if (d->rowObserver) d->rowObserver();
    } catch (...) {
        // What the caller shows of its progress never stops the statement.
    }
    sqlite3_result_int(ctx, 1);
}

// ks_stream_row(counter): one more row for the stream whose counter is bound; gives Null.
void streamRowSeen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (auto* n = static_cast<qint64*>(sqlite3_value_pointer(argv[0], kStreamCounter))) ++*n;
    sqlite3_result_null(ctx);
}

// ks_keyed(key): the value lent for KEY (ExecuteNativeWithKeyed), Null without one.
void keyedValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* d = static_cast<DatabaseImpl*>(sqlite3_user_data(ctx));
    qint64 value = 0;
    if (d->keyed && sqlite3_value_type(argv[0]) == SQLITE_INTEGER && d->keyed->find(sqlite3_value_int64(argv[0]), value))
        sqlite3_result_int64(ctx, value);
    else
        sqlite3_result_null(ctx);
}

} // namespace

void RegisterRowObserver(DatabaseImpl& d) {
    // Not deterministic: every row calls them.
    sqlite3_create_function_v2(d.conn.handle(), "ks_row_seen", 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, &d, rowSeen, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(d.conn.handle(), "ks_stream_row", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, streamRowSeen,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(d.conn.handle(), "ks_keyed", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, &d, keyedValue, nullptr, nullptr,
                               nullptr);
}

void Database::SetRowObserver(std::function<void()> onRow) {
    d().rowObserver = std::move(onRow);
}

} // namespace ks::db
