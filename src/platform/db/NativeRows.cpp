#include "platform/db/NativeRows.h"

#include "platform/db/Engine.h"
#include "platform/db/EngineError.h"
#include "platform/db/ErrorText.h"

#include <sqlite3.h>

namespace ks::db {

void ExecuteNativeForRows(Database& db, const QString& sql, const std::vector<qint64>& values, int columns) {
    if (!db.impl() || db.impl()->closed) Raise(errObjectInvalid);
    DatabaseImpl& x = *db.impl();
    x.checkUsable();
    x.recordsAffected = 0;
    x.releaseCounters();
    if (columns <= 0) return;
    try {
        Stmt st = x.conn.prepare(sql);
        BumpWriteEpoch();
        const qint64 before = sqlite3_total_changes64(x.conn.handle());
        for (size_t at = 0; at + size_t(columns) <= values.size(); at += size_t(columns)) {
            for (int c = 0; c < columns; ++c) st.bindInt(c + 1, values[at + size_t(c)]);
            st.run();
            st.reset();
        }
        x.recordsAffected = sqlite3_total_changes64(x.conn.handle()) - before;
    } catch (const EngineError&) {
        x.noteFailure();
        throw;
    }
}

} // namespace ks::db
