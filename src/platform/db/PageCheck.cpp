#include "platform/db/PageCheck.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/EngineFile.h"
#include "platform/db/Engine.h"
#include "platform/db/EngineError.h"
#include "platform/db/Workspace.h"

#include <sqlite3.h>

#include <QFile>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>
#include <time.h>

namespace ks::db {

namespace {

constexpr int kMaxDepth = 40;
constexpr qint64 kChunkBytes = 4 << 20;
constexpr uchar kBad = 0xFF; // a page that looks like a tree page but whose header is not sound

quint32 be16(const uchar* p) {
    return (quint32(p[0]) << 8) | p[1];
}
quint32 be32(const uchar* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

struct Header {
    quint32 pageSize = 0;
    quint32 usable = 0;
    quint32 pages = 0;
};

bool readHeader(const uchar* h, qint64 fileSize, Header& out) {
    if (fileSize < 100 || memcmp(h, "SQLite format 3\0", 16) != 0) return false;
    const quint32 ps = be16(h + 16);
    out.pageSize = ps == 1 ? 65536 : ps;
    if (out.pageSize < 512 || out.pageSize > 65536 || (out.pageSize & (out.pageSize - 1)) != 0) return false;
    if (h[21] != 64 || h[22] != 32 || h[23] != 32) return false;
    out.usable = out.pageSize - h[20];
    if (out.usable < 480) return false;
    const qint64 onDisk = fileSize / out.pageSize;
    const quint32 inHeader = be32(h + 28);
    // The page count in the header counts only when the file's last writer kept it.
    out.pages = (inHeader != 0 && be32(h + 24) == be32(h + 92)) ? inHeader : static_cast<quint32>(onDisk);
    return out.pages >= 1 && static_cast<qint64>(out.pages) <= onDisk;
}

// What the first pass learns of every page: its kind, and an interior page's children.
struct Pages {
    std::vector<uchar> type;         // by page number: the tree page type, 0 when none, kBad
    std::vector<quint32> childStart; // by page number: where its children begin in `children`
    std::vector<quint32> children;
};

// The header of page PGNO (at P, PAGE bytes): a tree page's cell pointers inside the page, an
// interior page's children inside the file.
void readPage(const uchar* page, quint32 pgno, const Header& h, Pages& out) {
    const quint32 at = pgno == 1 ? 100 : 0;
    const uchar type = page[at];
    out.childStart[pgno] = static_cast<quint32>(out.children.size());
    const bool interior = type == 2 || type == 5;
    if (!interior && type != 10 && type != 13) {
        out.type[pgno] = 0; // an overflow or free page, or damage: told apart by the walk
        return;
    }
    auto bad = [&] {
        out.children.resize(out.childStart[pgno]);
        out.type[pgno] = kBad;
    };
    const quint32 hdrSize = interior ? 12 : 8;
    const quint32 cells = be16(page + at + 3);
    const quint32 start = be16(page + at + 5) == 0 ? 65536 : be16(page + at + 5);
    const quint32 pointers = at + hdrSize;
    const quint64 pointersEnd = pointers + 2ull * cells;
    const quint32 freeblock = be16(page + at + 1);
    if (pointersEnd > h.usable || start < pointersEnd || start > h.usable
        || (freeblock != 0 && (freeblock < pointersEnd || freeblock + 4 > h.usable)))
        return bad();
    out.type[pgno] = type;
    if (!interior) {
        // A leaf's first and last cell pointer: a page of garbage seldom gets both right.
        for (quint32 c : {0u, cells ? cells - 1 : 0u}) {
            if (!cells) break;
            const quint32 cell = be16(page + pointers + 2 * c);
            if (cell < start || cell >= h.usable) return bad();
        }
        return;
    }
    for (quint32 c = 0; c < cells; ++c) {
        const quint32 cell = be16(page + pointers + 2 * c);
        if (cell < start || cell + 4 > h.usable) return bad();
        out.children.push_back(be32(page + cell));
    }
    out.children.push_back(be32(page + at + 8));
}

// Every page of the tree at ROOT a sound tree page of the tree's kind, in no other place of any tree;
// COUNT its pages.
bool treeSound(const Pages& p, quint32 pages, quint32 root, std::vector<char>& seen, quint32& count) {
    struct Item {
        quint32 page;
        int depth;
    };
    std::vector<Item> todo{{root, 0}};
    int family = 0; // 1 table, 2 index
    while (!todo.empty()) {
        const Item it = todo.back();
        todo.pop_back();
        if (it.page < 1 || it.page > pages || it.depth > kMaxDepth || seen[it.page]) return false;
        seen[it.page] = 1;
        ++count;
        const uchar type = p.type[it.page];
        const int kind = (type == 5 || type == 13) ? 1 : (type == 2 || type == 10) ? 2 : 0;
        if (kind == 0 || (family != 0 && kind != family)) return false;
        family = kind;
        for (quint32 c = p.childStart[it.page]; c < p.childStart[it.page + 1]; ++c) todo.push_back({p.children[c], it.depth + 1});
    }
    return true;
}

// The pages of FILE, in large reads into one buffer.
template <typename EachPage>
bool readPages(const EngineFile& file, const Header& h, EachPage each) {
    const quint32 perChunk = std::max<quint32>(1, static_cast<quint32>(kChunkBytes / h.pageSize));
    std::vector<char> chunk(size_t(perChunk) * h.pageSize);
    for (quint32 pgno = 1; pgno <= h.pages; pgno += perChunk) {
        const quint32 n = std::min(perChunk, h.pages - pgno + 1);
        if (!file.read(chunk.data(), qint64(n) * h.pageSize, qint64(pgno - 1) * h.pageSize)) return false;
        const auto* data = reinterpret_cast<const uchar*>(chunk.data());
        for (quint32 i = 0; i < n; ++i) each(data + qint64(i) * h.pageSize, pgno + i);
    }
    return true;
}

// The file's pages sound at their headers; PAGES, by the root of each tree, that tree's pages.
bool fileSound(Connection& c, const std::vector<quint32>& roots, std::unordered_map<quint32, quint32>& pages) {
    const EngineFile file(c);
    const qint64 size = file.size();
    uchar first[100];
    if (size < qint64(sizeof first) || !file.read(first, sizeof first, 0)) return false;
    Header h;
    if (!readHeader(first, size, h)) return false;
    // One pass through the file; the walk then follows what it found.
    Pages p;
    p.type.assign(size_t(h.pages) + 1, 0);
    p.childStart.assign(size_t(h.pages) + 2, 0);
    if (!readPages(file, h, [&](const uchar* page, quint32 pgno) { readPage(page, pgno, h, p); })) return false;
    p.childStart[h.pages + 1] = static_cast<quint32>(p.children.size());
    std::vector<char> seen(size_t(h.pages) + 1, 0);
    for (quint32 r : roots)
        if (!treeSound(p, h.pages, r, seen, pages[r])) return false;
    pages[0] = h.pages;
    return true;
}

// What the file looked like when it was last found sound in this process. A file changed since
// (by anyone) has another size, time or node; one changed within the file system's time
// granularity of the check could keep its time, so such a fresh check is not trusted.
struct Stamp {
    dev_t device = 0;
    ino_t node = 0;
    off_t size = 0;
    qint64 changedNs = 0;
    bool operator==(const Stamp&) const = default;
};

constexpr qint64 kTimeGrainNs = 100'000'000;

qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::optional<Stamp> stampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_size, std::max(nanoseconds(st.st_mtim), nanoseconds(st.st_ctim))};
}

struct SoundFile {
    Stamp stamp;
    qint64 checkedNs = 0;
};

std::mutex gSoundMutex;
std::unordered_map<QString, SoundFile> gSound;

bool knownSound(const QString& path, const Stamp& now) {
    std::lock_guard lock(gSoundMutex);
    auto it = gSound.find(path);
    return it != gSound.end() && it->second.stamp == now && it->second.checkedNs - now.changedNs > kTimeGrainNs;
}

void noteSound(const QString& path, const Stamp& now) {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    std::lock_guard lock(gSoundMutex);
    gSound[path] = SoundFile{now, nanoseconds(t)};
}

// ---- the contents: every row readable, every index holding exactly its table's rows --------

// The order-free sum of a 64-bit hash of each row's arguments (their types and bytes): a table's
// rows and an index's entries give one sum when the index holds exactly the table's values.
void hashStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* sum = static_cast<quint64*>(sqlite3_aggregate_context(ctx, sizeof(quint64)));
    if (!sum) return;
    quint64 h = 1469598103934665603ull;
    auto mix = [&h](const void* data, int n) {
        const auto* b = static_cast<const uchar*>(data);
        for (int i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (int i = 0; i < argc; ++i) {
        const int type = sqlite3_value_type(argv[i]);
        const uchar tag = static_cast<uchar>(type);
        mix(&tag, 1);
        switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_value_int64(argv[i]);
            mix(&v, sizeof v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_value_double(argv[i]);
            mix(&v, sizeof v);
            break;
        }
        case SQLITE_NULL: break;
        default: mix(sqlite3_value_blob(argv[i]), sqlite3_value_bytes(argv[i])); break;
        }
    }
    // Spread the bits before the sum, so rows that differ in one byte do not cancel out.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    *sum += h;
}

void hashFinal(sqlite3_context* ctx) {
    auto* sum = static_cast<quint64*>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_int64(ctx, sum ? static_cast<sqlite3_int64>(*sum) : 0);
}

void registerHash(Connection& c) {
    sqlite3_create_function_v2(c.handle(), "ks_rows_hash", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, hashStep,
                               hashFinal, nullptr);
}

// One read of the contents check: its statement and the tree pages it reads.
struct CheckRead {
    QString sql;
    quint32 pages = 0;
    bool quick = false; // SQLite's quick check: its row is 1 for "ok"
    // An index's read: the read of its table's sums and which of them is the index's.
    size_t table = 0;
    int sum = -1;
};

// What a read found: its one row.
struct ReadRow {
    std::vector<qint64> values;
    bool done = false;
};

void runRead(Connection& c, const CheckRead& r, ReadRow& row) {
    row.values.clear();
    Stmt q = c.prepareOwn(r.sql);
    if (q.step()) {
        if (r.quick)
            row.values.push_back(q.textValue(0) == QLatin1String("ok") ? 1 : 0);
        else
            for (int i = 0; i < q.columnCount(); ++i) row.values.push_back(q.intValue(i));
    }
    row.done = true;
}

// The file's first hundred bytes as connection C reads them: its change counter, size and schema
// cookie among them. Empty when they cannot be read.
QByteArray headerOf(Connection& c) {
    QByteArray h(100, '\0');
    const EngineFile file(c);
    return file.ok() && file.read(h.data(), h.size(), 0) ? h : QByteArray();
}

// Every read of READS, the longest first, on C and beside it on read companions of the file at
// PATH, each on a thread of its own taking the next read not yet begun: the check of a season's
// file is mostly SQLite's own work, one statement to a processor. C's read transaction keeps any
// writer from committing meanwhile, so all of them see the one state of the file. A companion
// that cannot begin to read at once (a writer waits for C's lock to end), or finds another file at
// PATH than C's (one put in its place since), takes no read, and a read that failed on a
// companion is made again on C: only what C finds tells of damage.
std::vector<ReadRow> runReads(Connection& c, const QString& path, const std::vector<CheckRead>& reads) {
    std::vector<ReadRow> rows(reads.size());
    const QByteArray header = headerOf(c);
    std::vector<size_t> order(reads.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return reads[a].pages > reads[b].pages; });
    std::atomic<size_t> next{0};
    std::atomic<bool> damaged{false};
    const auto take = [&](Connection& conn, bool own) {
        for (size_t i = next++; i < order.size(); i = next++) {
            const size_t k = order[i];
            try {
                runRead(conn, reads[k], rows[k]);
            } catch (...) {
                if (own) throw;
                rows[k].done = false;
            }
            // A file SQLite's own check finds damaged needs no more reading.
            if (reads[k].quick && rows[k].done && rows[k].values != std::vector<qint64>{1}) {
                damaged = true;
                next = order.size();
            }
        }
    };
    const bool apart = sqlite3_threadsafe() && !header.isEmpty() && !path.isEmpty() && path != QLatin1String(":memory:");
    const int helpers = apart ? std::min(ReadParts(), int(reads.size())) - 1 : 0;
    std::vector<std::thread> threads;
    for (int n = 0; n < helpers; ++n) {
        try {
            threads.emplace_back([&] {
                Connection companion;
                if (!OpenReadCompanion(companion, path)) return;
                if (!BeginCompanionRead(companion)) return;
                if (headerOf(companion) == header) {
                    registerHash(companion);
                    take(companion, false);
                }
                EndCompanionRead(companion);
            });
        } catch (const std::system_error&) {
            break; // no thread to be had: C reads the rest
        }
    }
    std::exception_ptr error;
    try {
        take(c, true);
    } catch (...) {
        error = std::current_exception();
        next = reads.size();
    }
    for (std::thread& t : threads) t.join();
    if (error) std::rethrow_exception(error);
    if (damaged) return rows;
    for (size_t k = 0; k < reads.size(); ++k)
        if (!rows[k].done) runRead(c, reads[k], rows[k]);
    return rows;
}

} // namespace

// SQLite's own check of every page and row (not of the indexes against their tables), then each
// index against its table by the sums above: a table scan for all of a table's indexes and one
// scan of each index. Linear in the file's size, where the full check sorts.
bool ContentsSound(Connection& c, const QString& path, const std::unordered_map<quint32, quint32>& pages) {
    registerHash(c);
    const auto pagesOf = [&](quint32 root) {
        const auto it = pages.find(root);
        return it == pages.end() ? 0u : it->second;
    };
    struct Tree {
        QString name;
        quint32 root = 0;
        QString columns; // an index's: its columns and the rowid
    };
    std::vector<std::pair<Tree, std::vector<Tree>>> tables;
    {
        Stmt t = c.prepare(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE type = 'table' AND rootpage > 0 "
                                          "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' AND sql NOT LIKE '%WITHOUT ROWID%'"));
        while (t.step()) tables.push_back({{t.textValue(0), quint32(t.intValue(1)), {}}, {}});
    }
    for (auto& [table, indexes] : tables) {
        Stmt ix = c.prepare(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                           "AND (sql IS NULL OR sql NOT LIKE '% WHERE %')"));
        ix.bindText(1, table.name);
        while (ix.step()) {
            const QString name = ix.textValue(0);
            const quint32 root = quint32(ix.intValue(1));
            QString columns;
            bool plain = true;
            Stmt info = c.prepare(QStringLiteral("SELECT cid, name FROM pragma_index_info(?) ORDER BY seqno"));
            info.bindText(1, name);
            while (info.step()) {
                if (info.intValue(0) < 0)
                    plain = false; // an expression
                else
                    columns += QuoteIdentifier(info.textValue(1)) + QStringLiteral(", ");
            }
            if (plain && !columns.isEmpty()) indexes.push_back({name, root, columns + QStringLiteral("rowid")});
        }
    }
    // For each table with indexes, its sums and then each index's sum, to be the same.
    std::vector<CheckRead> reads{{.sql = QStringLiteral("PRAGMA quick_check(1)"), .pages = pagesOf(0), .quick = true}};
    for (const auto& [table, indexes] : tables) {
        if (indexes.empty()) continue;
        QString sums;
        for (const Tree& i : indexes)
            sums += (sums.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("ks_rows_hash(") + i.columns
                    + QLatin1Char(')');
        const size_t sumsRead = reads.size();
        reads.push_back({.sql = QStringLiteral("SELECT %1 FROM %2 NOT INDEXED").arg(sums, QuoteIdentifier(table.name)),
                         .pages = pagesOf(table.root)});
        for (size_t k = 0; k < indexes.size(); ++k)
            reads.push_back({.sql = QStringLiteral("SELECT ks_rows_hash(%1) FROM %2 INDEXED BY %3")
                                        .arg(indexes[k].columns, QuoteIdentifier(table.name), QuoteIdentifier(indexes[k].name)),
                             .pages = pagesOf(indexes[k].root),
                             .table = sumsRead,
                             .sum = int(k)});
    }
    const std::vector<ReadRow> rows = runReads(c, path, reads);
    if (rows[0].values != std::vector<qint64>{1}) return false;
    for (size_t k = 0; k < reads.size(); ++k) {
        const int sum = reads[k].sum;
        if (sum < 0) continue;
        const std::vector<qint64>& sums = rows[reads[k].table].values;
        if (rows[k].values.size() != 1 || size_t(sum) >= sums.size() || rows[k].values[0] != sums[size_t(sum)]) return false;
    }
    return true;
}

bool PageHeadersSound(Connection& c, const QString& path) {
    c.exec(QStringLiteral("BEGIN"));
    bool sound = false;
    try {
        // Reading the schema takes the read lock (and rolls back what a crashed writer left).
        std::vector<quint32> roots{1};
        {
            Stmt s = c.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE rootpage > 0"));
            while (s.step()) roots.push_back(static_cast<quint32>(s.intValue(0)));
        }
        // Checked once while the file stays as it was: a large file is not read whole at every opening.
        const std::optional<Stamp> stamp = stampOf(path);
        std::unordered_map<quint32, quint32> pages;
        sound = (stamp && knownSound(path, *stamp)) || (fileSound(c, roots, pages) && ContentsSound(c, path, pages));
        if (sound && stamp && stampOf(path) == stamp) noteSound(path, *stamp);
    } catch (const EngineError&) {
        sqlite3_exec(c.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    c.exec(QStringLiteral("COMMIT"));
    return sound;
}

} // namespace ks::db
