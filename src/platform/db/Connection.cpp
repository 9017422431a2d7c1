/*
 * Runs SQL on one SQLite connection and reuses its compiled statements by text. prepare() lends a
 * statement out as a Stmt; the caller binds, steps and reads it, and Stmt::release() hands it back
 * to the cache or finalizes it if it was private. A step that finishes or fails calls
 * afterStatement(), which drops the write lock of a connection that holds its read lock. The write
 * epoch is separate: one counter for the whole process, shared by all connections.
 */
#include "platform/db/Connection.h"

#include "platform/db/Coerce.h"
#include "platform/db/ErrorText.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace ks::db {

namespace {
// Starts at 1, so the epoch fields in Cursor.h, which start at 0, do not match it before they are
// first set.
std::atomic<quint64> gEpoch{1};
constexpr int kCacheLimit = 400;
} // namespace

// Relaxed order is enough to compare the number itself; it does not publish other data between
// threads.
quint64 WriteEpoch() {
    return gEpoch.load(std::memory_order_relaxed);
}
void BumpWriteEpoch() {
    gEpoch.fetch_add(1, std::memory_order_relaxed);
}

// The statement held so far is given back first. Clearing st_ in the source is what stops its
// destructor from releasing the same statement again.
Stmt& Stmt::operator=(Stmt&& o) noexcept {
    if (this != &o) {
        release();
        conn_ = o.conn_;
        st_ = o.st_;
        entry_ = o.entry_;
        o.st_ = nullptr;
        o.conn_ = nullptr;
    }
    return *this;
}

Stmt& Stmt::bind(int i, const Variant& v) {
    BindVariant(st_, i, v);
    return *this;
}
Stmt& Stmt::bindInt(int i, qint64 v) {
    sqlite3_bind_int64(st_, i, v);
    return *this;
}
Stmt& Stmt::bindNull(int i) {
    sqlite3_bind_null(st_, i);
    return *this;
}
Stmt& Stmt::bindText(int i, const QString& v) {
    // The length is in bytes, two per UTF-16 unit: 3 units give 6. SQLITE_TRANSIENT makes SQLite
    // copy the text, so v may go away before the step.
    sqlite3_bind_text16(st_, i, v.utf16(), static_cast<int>(v.size() * 2), SQLITE_TRANSIENT);
    return *this;
}

bool Stmt::step() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        if (conn_) conn_->afterStatement();
        return false;
    }
    // The error is captured before the reset and before afterStatement(), which may run SQL of its
    // own and replace the connection's last error.
    EngineError e = SqliteError(sqlite3_db_handle(st_), rc);
    sqlite3_reset(st_);
    if (conn_) conn_->afterStatement();
    throw e;
}

int Stmt::columnCount() const {
    return sqlite3_column_count(st_);
}
Variant Stmt::value(int col, int type) const {
    return ColumnVariant(st_, col, type);
}
qint64 Stmt::intValue(int col) const {
    return sqlite3_column_int64(st_, col);
}
bool Stmt::isNull(int col) const {
    return sqlite3_column_type(st_, col) == SQLITE_NULL;
}
QString Stmt::textValue(int col) const {
    // The text is fetched before its byte count, because fetching may convert the value to UTF-8
    // and change the count. NULL gives a null QString.
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st_, col)) : QString();
}
void Stmt::reset() {
    if (st_) sqlite3_reset(st_);
}

void Stmt::release() {
    if (!st_) return;
    sqlite3_reset(st_);
    // A cached statement goes back without values, so its next user cannot inherit an old
    // parameter.
    sqlite3_clear_bindings(st_);
    if (entry_ && conn_)
        conn_->giveBack(entry_);
    else
        sqlite3_finalize(st_);
    st_ = nullptr;
}

Connection::~Connection() {
    close();
}

void Connection::setBusyWait(int milliseconds) {
    busyLimitMs_ = std::max(0, milliseconds);
    if (db_) sqlite3_busy_handler(db_, busyLimitMs_ > 0 ? &Connection::onBusy : nullptr, this);
}

// SQLite calls this while a lock is busy; 0 gives up and 1 tries again. Count 0 marks a new wait
// and restarts the clock.
int Connection::onBusy(void* self, int count) {
    auto* c = static_cast<Connection*>(self);
    const qint64 now = QDeadlineTimer::current().deadline();
    if (count == 0) c->busySince_ = now;
    if (now - c->busySince_ >= c->busyLimitMs_) return 0;
    // 0.1 ms at first, growing to 4 ms, each pause drawn at random within its bound.
    const int bound = std::min(4000, 100 * (1 + count / 8));
    // With count 16 the bound is 300, so the pause is 50 to 349 microseconds; from count 312 on it
    // is 50 to 4049.
    const int pause = 50 + int(QRandomGenerator::global()->bounded(bound));
    std::this_thread::sleep_for(std::chrono::microseconds(pause));
    return 1;
}

int Connection::open(const QString& path, int flags) {
    // No memory statistics: they take a global lock on every allocation. Only possible before
    // SQLite's first use in the process; later it is refused and nothing changes.
    static const bool unCounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    Q_UNUSED(unCounted);
    close();
    QByteArray p = path.toUtf8();
    int rc = sqlite3_open_v2(p.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle, which has to be closed.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return rc;
    }
    sqlite3_extended_result_codes(db_, 1);
    return rc;
}

// Entries in use stay, because their Stmt still points at them. The last_ shortcut goes first, as
// its entry may be erased.
void Connection::clearCache() {
    last_ = nullptr;
    lastText_.clear();
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.inUse) {
            sqlite3_finalize(it->second.st);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void Connection::close() {
    if (!db_) return;
    for (auto& c : cache_) sqlite3_finalize(c.second.st);
    cache_.clear();
    last_ = nullptr;
    lastText_.clear();
    // The v2 close lets private statements still out be finalized later; SQLite frees the
    // connection after the last one.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

Stmt Connection::prepare(const QString& sql) {
    if (last_ && !last_->inUse && sql.constData() == lastText_.constData() && sql.size() == lastText_.size()) {
        last_->inUse = true;
        return Stmt(this, last_->st, last_);
    }
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->second.inUse) {
        it->second.inUse = true;
        last_ = &it->second;
        lastText_ = sql;
        return Stmt(this, it->second.st, last_);
    }
    QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // Only the first statement of the text is compiled; several need execScript().
    int rc = sqlite3_prepare_v3(db_, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail);
    if (rc != SQLITE_OK) {
        EngineError e = SqliteError(db_, rc);
        sqlite3_finalize(st);
        throw e;
    }
    if (it != cache_.end()) return Stmt(this, st, nullptr); // the cached one is busy: a private copy
    // Emptied before the insertion, so the new entry survives. Entries in use can keep the cache
    // above the limit.
    if (cache_.size() >= kCacheLimit) clearCache();
    Cached& c = cache_[sql];
    c = Cached{st, true};
    last_ = &c;
    lastText_ = sql;
    return Stmt(this, st, &c);
}

Stmt Connection::prepareOwn(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(db_, text.constData(), static_cast<int>(text.size()), 0, &st, nullptr);
    if (rc != SQLITE_OK) {
        EngineError e = SqliteError(db_, rc);
        sqlite3_finalize(st);
        throw e;
    }
    return Stmt(this, st, nullptr);
}

void Connection::giveBack(void* entry) {
    static_cast<Cached*>(entry)->inUse = false;
}

void Connection::exec(const QString& sql) {
    prepare(sql).run();
}

void Connection::execScript(const QString& sql) {
    char* err = nullptr;
    // Stops at the first error; statements before it have already run.
    int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) RaiseSqlite(db_, rc);
}

qint64 Connection::queryInt(const QString& sql, qint64 fallback) {
    Stmt s = prepare(sql);
    // No row and a NULL first column both give the fallback.
    if (s.step() && !s.isNull(0)) return s.intValue(0);
    return fallback;
}

qint64 Connection::changes() const {
    return sqlite3_changes64(db_);
}
qint64 Connection::lastRowid() const {
    return sqlite3_last_insert_rowid(db_);
}
bool Connection::autocommit() const {
    return sqlite3_get_autocommit(db_) != 0;
}

void Connection::holdReadLock(bool on) {
    if (!db_ || on == holdReadLock_) return;
    holdReadLock_ = on;
    // The baseline for afterStatement(): only rows changed from here on count as a write.
    changesSeen_ = sqlite3_total_changes64(db_);
    // Given up at the next read when the hold ends.
    sqlite3_exec(db_,
                 on ? "PRAGMA main.locking_mode=EXCLUSIVE"
                    : "PRAGMA main.locking_mode=NORMAL; SELECT count(*) FROM main.sqlite_master",
                 nullptr, nullptr, nullptr);
}

void Connection::afterStatement() {
    // Inside a transaction the count is left alone, so the statement that commits still sees the
    // difference and gives the lock back.
    if (!holdReadLock_ || !sqlite3_get_autocommit(db_)) return;
    const qint64 changes = sqlite3_total_changes64(db_);
    if (changes == changesSeen_) return;
    keepReadLockOnly();
}

void Connection::keepReadLockOnly() {
    // These statements go through sqlite3_exec, not Stmt, so they do not lead back into
    // afterStatement().
    if (!holdReadLock_ || !sqlite3_get_autocommit(db_)) return;
    changesSeen_ = sqlite3_total_changes64(db_);
    // SQLite keeps the write lock of a held connection too: a read in normal mode gives it back,
    // and the next read takes the read lock to hold.
    sqlite3_exec(db_,
                 "PRAGMA main.locking_mode=NORMAL; SELECT count(*) FROM main.sqlite_master; PRAGMA main.locking_mode=EXCLUSIVE",
                 nullptr, nullptr, nullptr);
}

void Connection::setTriggers(bool on) {
    // A change expires the prepared statements, so it is made only when it changes anything.
    int now = -1;
    // The value -1 changes nothing and only reports the present setting in now.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &now);
    if ((now != 0) != on) sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, on ? 1 : 0, nullptr);
}

} // namespace ks::db
