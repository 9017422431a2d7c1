// ks_row_seen(): a statement's rows reported as they pass, for the progress of a long statement.
#include "platform/db/Engine.h"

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

} // namespace

void RegisterRowObserver(DatabaseImpl& d) {
    // Not deterministic: every row calls it.
    sqlite3_create_function_v2(d.conn.handle(), "ks_row_seen", 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, &d, rowSeen, nullptr, nullptr, nullptr);
}

void Database::SetRowObserver(std::function<void()> onRow) { d().rowObserver = std::move(onRow); }

} // namespace ks::db
