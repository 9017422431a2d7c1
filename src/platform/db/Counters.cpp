// Auto-increment numbers: blocks for the program's own transactions (cursor writes), the numbers
// of one translated INSERT (jet_counter), and explicit values that move a counter on.
#include "platform/db/Engine.h"
#include "platform/db/ErrorText.h"

#include <sqlite3.h>

namespace ks::db {

namespace {
constexpr qint64 kCounterBlock = 256;
} // namespace

void DatabaseImpl::releaseCounters() {
    settleStatementCounters();
    releaseCounterBlocks();
}

void DatabaseImpl::settleStatementCounters() {
    if (!statementCounters.empty()) flushStatementCounters();
}

void DatabaseImpl::releaseCounterBlocks() {
    if (counterBlocks.empty()) return;
    auto blocks = std::move(counterBlocks);
    counterBlocks.clear();
    for (const auto& [key, b] : blocks) {
        if (b.next >= b.end) continue;
        // Only when nothing moved the counter since: a row added with a higher value keeps it.
        Stmt u = conn.prepare(QStringLiteral("UPDATE ks_fields SET counter = ? WHERE tid = ? AND fid = ? AND counter = ?"));
        u.bindInt(1, b.next).bindInt(2, key.first).bindInt(3, key.second).bindInt(4, b.end);
        u.run();
    }
}

qint64 DatabaseImpl::reserveCounter(int tid, int fid) {
    checkWritable();
    settleStatementCounters(); // the file's counter must hold what statements gave before
    if (transDepth > 0 && !transLost) {
        // Our own write transaction: no other connection can take numbers meanwhile.
        CounterBlock& b = counterBlocks[{tid, fid}];
        if (b.next < b.end) return b.next++;
        Stmt s = conn.prepare(QStringLiteral("SELECT counter FROM ks_fields WHERE tid = ? AND fid = ?"));
        s.bindInt(1, tid).bindInt(2, fid);
        const qint64 first = s.step() && !s.isNull(0) ? s.intValue(0) : 1;
        s.release();
        Stmt u = conn.prepare(QStringLiteral("UPDATE ks_fields SET counter = ? WHERE tid = ? AND fid = ?"));
        u.bindInt(1, first + kCounterBlock).bindInt(2, tid).bindInt(3, fid);
        u.run();
        b = CounterBlock{first + 1, first + kCounterBlock};
        return first;
    }
    // Two plain statements: RETURNING would build a temporary table on every call.
    Stmt u = conn.prepare(QStringLiteral("UPDATE ks_fields SET counter = counter + 1 WHERE tid = ? AND fid = ?"));
    u.bindInt(1, tid).bindInt(2, fid);
    u.run();
    Stmt s = conn.prepare(QStringLiteral("SELECT counter - 1 FROM ks_fields WHERE tid = ? AND fid = ?"));
    s.bindInt(1, tid).bindInt(2, fid);
    return s.step() ? s.intValue(0) : 1;
}

qint64 DatabaseImpl::statementCounter(int tid, int fid, const qint64* given) {
    StatementCounter* c = nullptr;
    for (auto& x : statementCounters)
        if (x.tid == tid && x.fid == fid) c = &x;
    if (!c) {
        // The statement writes, so it holds the file's write lock: no one else takes numbers until it ends.
        Stmt s = conn.prepare(QStringLiteral("SELECT counter FROM ks_fields WHERE tid = ? AND fid = ?"));
        s.bindInt(1, tid).bindInt(2, fid);
        const qint64 first = s.step() && !s.isNull(0) ? s.intValue(0) : 1;
        statementCounters.push_back(StatementCounter{tid, fid, first});
        c = &statementCounters.back();
    }
    if (given) {
        if (*given >= c->next) c->next = *given + 1;
        return *given;
    }
    return c->next++;
}

void DatabaseImpl::flushStatementCounters() {
    const auto counters = std::move(statementCounters);
    statementCounters.clear();
    for (const auto& c : counters) {
        Stmt u = conn.prepare(QStringLiteral("UPDATE ks_fields SET counter = ? WHERE tid = ? AND fid = ? AND counter < ?"));
        u.bindInt(1, c.next).bindInt(2, c.tid).bindInt(3, c.fid).bindInt(4, c.next);
        u.run();
    }
}

void DatabaseImpl::noteCounterValue(int tid, int fid, qint64 v) {
    settleStatementCounters();
    auto b = counterBlocks.find({tid, fid});
    if (b != counterBlocks.end() && v >= b->second.next) b->second.next = std::min(v + 1, b->second.end);
    Stmt u = conn.prepare(QStringLiteral("UPDATE ks_fields SET counter = ? WHERE tid = ? AND fid = ? AND counter <= ?"));
    u.bindInt(1, v + 1).bindInt(2, tid).bindInt(3, fid).bindInt(4, v);
    u.run();
}

namespace {

QString argText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

struct CounterSlot {
    int tid = 0;
    int fid = 0;
};

void deleteSlot(void* p) {
    delete static_cast<CounterSlot*>(p);
}

// jet_counter('TABLE', 'FIELD'[, value]): the field's next number, or VALUE itself (the counter
// moving past it) when it is not Null.
void jetCounter(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* d = static_cast<DatabaseImpl*>(sqlite3_user_data(ctx));
    CounterSlot slot;
    if (auto* kept = static_cast<CounterSlot*>(sqlite3_get_auxdata(ctx, 0))) {
        slot = *kept;
    } else {
        const TableMeta* t = argc >= 2 ? d->catalog.table(argText(argv[0])) : nullptr;
        const int o = t ? t->fieldIndex(argText(argv[1])) : -1;
        if (o < 0) {
            const QByteArray m = TaggedMessage(errObjectNotFound, argc >= 1 ? argText(argv[0]) : QString());
            sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
            return;
        }
        slot = CounterSlot{t->tid, t->fids[static_cast<size_t>(o)]};
        // Kept for the statement's other rows: the name arguments are constants.
        sqlite3_set_auxdata(ctx, 0, new CounterSlot(slot), deleteSlot);
    }
    try {
        if (argc >= 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
            const qint64 v = sqlite3_value_int64(argv[2]);
            sqlite3_result_int64(ctx, d->statementCounter(slot.tid, slot.fid, &v));
        } else {
            sqlite3_result_int64(ctx, d->statementCounter(slot.tid, slot.fid, nullptr));
        }
    } catch (const EngineError& e) {
        const QByteArray m = TaggedMessage(e.number(), QString());
        sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
    }
}

} // namespace

void RegisterCounters(DatabaseImpl& d) {
    // Not deterministic: every call gives the next number.
    sqlite3_create_function_v2(d.conn.handle(), "jet_counter", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, &d, jetCounter, nullptr,
                               nullptr, nullptr);
}

} // namespace ks::db
