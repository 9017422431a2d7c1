// A large read split by rowid ranges, each range on a connection and thread of its own: SQLite
// runs one statement on one processor, and a scan of a large table is mostly SQLite's own work.
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"

#include <sqlite3.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>

namespace ks::db {

namespace {

constexpr int kMostParts = 4;
int gReadParts = 0;
qint64 gRowsPerPart = 100000;

int ProcessorsOfThisProcess() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

Params WithRange(const Params& params, qint64 first, qint64 last) {
    Params p = params;
    p.add(Variant::fromLong(first)).add(Variant::fromLong(last));
    return p;
}

// One part beside the caller's: its statement and what stopped it.
struct Part {
    Connection* conn = nullptr;
    Stmt st;
    std::exception_ptr error;
};

} // namespace

bool EndsInOneWhereTerm(const QString& sql) {
    const qsizetype where = sql.lastIndexOf(QStringLiteral(" WHERE ("));
    if (where < 0 || !sql.endsWith(QLatin1Char(')'))) return false;
    int depth = 0;
    QChar quote; // inside a text or a name: its quote
    for (qsizetype i = where + 7; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull())
            quote = c == quote ? QChar() : quote;
        else if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return i == sql.size() - 1;
    }
    return false;
}

void SetReadParts(int parts, qint64 rowsPerPart) {
    gReadParts = std::max(0, parts);
    gRowsPerPart = std::max<qint64>(1, rowsPerPart);
}

int ReadParts() {
    return gReadParts > 0 ? gReadParts : std::min(kMostParts, ProcessorsOfThisProcess());
}

int Database::ForEachRowInPlaceInParts(const QString& sql, const Params& params, const QString& table,
                                       const std::function<bool(int part, const NativeRow&)>& onRow) {
    DatabaseImpl& x = d();
    x.checkUsable();
    x.releaseCounters();
    qint64 low = 0, high = -1;
    {
        // Each bound by itself, which SQLite finds at an end of the table; the two in one would be a scan.
        const QString t = QuoteIdentifier(table);
        Stmt range = x.conn.prepare(QStringLiteral("SELECT (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)").arg(t));
        if (range.step() && !range.isNull(0)) {
            low = range.intValue(0);
            high = range.intValue(1);
        }
    }
    const int wanted = ReadParts();
    const qint64 span = high - low + 1;
    int parts = static_cast<int>(std::min<qint64>(wanted, std::max<qint64>(1, span / gRowsPerPart)));
    // Another connection sees only what is committed; this one's open transaction it would miss.
    if (parts < 2 || !sqlite3_threadsafe() || !x.conn.autocommit() || x.path.isEmpty() || x.path == QLatin1String(":memory:"))
        parts = 1;
    auto first = [&](int n) { return low + span * n / parts; };

    std::vector<std::unique_ptr<Part>> others;
    if (parts > 1) x.conn.keepReadLockOnly();
    for (int n = 1; n < parts; ++n) {
        if (x.readCompanions.size() < size_t(n)) {
            auto c = std::make_unique<Connection>();
            if (!OpenReadCompanion(*c, x.path)) break;
            x.readCompanions.push_back(std::move(c));
        }
        auto p = std::make_unique<Part>();
        p->conn = x.readCompanions[size_t(n) - 1].get();
        if (!BeginCompanionRead(*p->conn)) break;
        try {
            p->st = p->conn->prepareOwn(sql);
            DatabaseImpl::bindParams(p->st, std::vector<QString>(size_t(sqlite3_bind_parameter_count(p->st.handle()))),
                                     WithRange(params, first(n), first(n + 1) - 1));
        } catch (const EngineError&) {
            // A statement this connection alone can run (its temporary tables, its own functions).
            p->st.release();
            EndCompanionRead(*p->conn);
            break;
        }
        others.push_back(std::move(p));
    }
    if (int(others.size()) != parts - 1) {
        for (const auto& p : others) {
            p->st.release();
            EndCompanionRead(*p->conn);
        }
        others.clear();
        parts = 1;
    }
    if (parts == 1) {
        ForEachRowInPlace(sql, WithRange(params, low, high), [&](const NativeRow& row) { return onRow(0, row); });
        return 1;
    }

    const qint64 before = x.othersVersion();
    std::atomic<bool> stop{false};
    const auto readPart = [&](size_t i) {
        Part& p = *others[i];
        try {
            const NativeRow row(p.st.handle());
            while (!stop.load(std::memory_order_relaxed) && p.st.step())
                if (!onRow(int(i) + 1, row)) break;
        } catch (...) {
            p.error = std::current_exception();
        }
        // Its read ends with its part: a writer waiting for it may go on (and is seen below).
        p.st.release();
        EndCompanionRead(*p.conn);
    };
    std::vector<std::thread> threads;
    threads.reserve(others.size());
    for (size_t i = 0; i < others.size(); ++i) {
        try {
            threads.emplace_back(readPart, i);
        } catch (const std::system_error&) {
            break; // no thread to be had: the parts left are read here, after the first
        }
    }
    std::exception_ptr error;
    try {
        ForEachRowInPlace(sql, WithRange(params, first(0), first(1) - 1), [&](const NativeRow& row) { return onRow(0, row); });
    } catch (...) {
        error = std::current_exception();
        stop = true;
    }
    for (std::thread& t : threads) t.join();
    for (size_t i = threads.size(); i < others.size(); ++i) readPart(i);
    // Each part's read ended with its thread.
    for (const auto& p : others)
        if (!error && p->error) error = p->error;
    others.clear();
    if (error) std::rethrow_exception(error);
    return x.othersVersion() == before ? parts : 0;
}

} // namespace ks::db
