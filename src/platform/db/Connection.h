#pragma once
// One SQLite connection with its cache of prepared statements. A statement is always reset when
// its Stmt goes out of scope, so no read stays open between calls (other writers are never held up).
#include "platform/db/Variant.h"

#include <QHash>
#include <QString>

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace ks::db {

class Connection;

class Stmt {
public:
    Stmt() = default;
    // ENTRY: the connection's cache entry the statement goes back to, or null for a private one.
    Stmt(Connection* c, sqlite3_stmt* st, void* entry) : conn_(c), st_(st), entry_(entry) {}
    Stmt(Stmt&& o) noexcept { *this = std::move(o); }
    Stmt& operator=(Stmt&& o) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt() { release(); }

    sqlite3_stmt* handle() const { return st_; }
    Stmt& bind(int i, const Variant& v); // 1-based
    Stmt& bindInt(int i, qint64 v);
    Stmt& bindText(int i, const QString& v);
    Stmt& bindNull(int i);
    // Steps once: true for a row, false when done; an error throws the engine's error.
    bool step();
    // Runs to completion.
    void run() {
        while (step()) {}
    }
    int columnCount() const;
    Variant value(int col, int type = 0) const;
    qint64 intValue(int col) const;
    QString textValue(int col) const;
    bool isNull(int col) const;
    void reset();
    void release();

private:
    Connection* conn_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    void* entry_ = nullptr;
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens PATH with FLAGS (sqlite3_open_v2). Returns the SQLite result code.
    int open(const QString& path, int flags);
    void close();
    sqlite3* handle() const { return db_; }
    bool isOpen() const { return db_ != nullptr; }

    // A prepared statement from the cache (or a fresh one when the cached one is in use).
    Stmt prepare(const QString& sql);
    // A statement of the caller's own, outside the cache (finalized when its Stmt goes).
    Stmt prepareOwn(const QString& sql);
    // Runs one statement with no result rows.
    void exec(const QString& sql);
    // Runs a script of several statements (the engine's own text only).
    void execScript(const QString& sql);
    qint64 queryInt(const QString& sql, qint64 fallback = 0);
    qint64 changes() const;
    qint64 lastRowid() const;
    bool autocommit() const;
    void clearCache();
    // Whether the tables' triggers run. The engine's own writes make the triggers' checks
    // themselves and run with them off; SQLite's own statements (native SQL) run with them on.
    void setTriggers(bool on);
    // Whether SQLite's read lock stays with the connection from statement to statement, sparing
    // every statement the taking and dropping of locks and the look for a hot journal. A write
    // gives its write lock back once it has committed, so readers that may read now still can.
    void holdReadLock(bool on);
    bool holdsReadLock() const { return holdReadLock_; }
    // A held connection gives back a write lock it may still hold, keeping its read lock, so that
    // another connection of the process may read beside it.
    void keepReadLockOnly();
    // How long a statement waits for another connection's lock before SQLITE_BUSY. The wait
    // looks again every fraction of a millisecond at first and backs off to a few milliseconds,
    // with a little chance in each pause, so a lock given back between a busy writer's groups is
    // seen and taken (a fixed long sleep would miss every gap of a writer in a tight loop).
    void setBusyWait(int milliseconds);

private:
    friend class Stmt;
    void giveBack(void* entry);
    struct Cached {
        sqlite3_stmt* st = nullptr;
        bool inUse = false;
    };
    sqlite3* db_ = nullptr;
    // By statement text; the entries stay where they are, so a Stmt keeps its own entry.
    std::unordered_map<QString, Cached> cache_;
    // The entry found last, by the text's own buffer: a loop that prepares one text again and
    // again finds it without hashing. The copy keeps the buffer alive, so an equal address is
    // the same text.
    QString lastText_;
    Cached* last_ = nullptr;
    bool holdReadLock_ = false;
    int busyLimitMs_ = 0;
    qint64 busySince_ = 0; // the monotonic clock's milliseconds when the current wait began
    static int onBusy(void* self, int count);
    qint64 changesSeen_ = 0; // SQLite's count of changed rows when the write lock was last given back
    void afterStatement();
};

// Bumped by every write of the engine in this process (statements, recordset writes, DDL,
// rollbacks): row windows read ahead are valid only while it stands still.
quint64 WriteEpoch();
void BumpWriteEpoch();

} // namespace ks::db
