#include "platform/db/PageCheck.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/EngineFile.h"
#include "platform/db/EngineError.h"

#include <sqlite3.h>

#include <QFile>

#include <mutex>
#include <optional>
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

// Every page of the tree at ROOT a sound tree page of the tree's kind, in no other place of any tree.
bool treeSound(const Pages& p, quint32 pages, quint32 root, std::vector<char>& seen) {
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

bool fileSound(Connection& c, const std::vector<quint32>& roots) {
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
        if (!treeSound(p, h.pages, r, seen)) return false;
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

// SQLite's own check of every page and row (not of the indexes against their tables), then each
// index against its table by the sums above: a table scan for all of a table's indexes and one
// scan of each index. Linear in the file's size, where the full check sorts.
bool contentsSound(Connection& c) {
    {
        Stmt q = c.prepare(QStringLiteral("PRAGMA quick_check(1)"));
        if (!q.step() || q.textValue(0) != QLatin1String("ok")) return false;
    }
    sqlite3_create_function_v2(c.handle(), "ks_rows_hash", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, hashStep,
                               hashFinal, nullptr);
    struct IndexSum {
        QString name;
        QString columns;
    };
    std::vector<std::pair<QString, std::vector<IndexSum>>> tables;
    {
        Stmt t = c.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 0 "
                                          "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' AND sql NOT LIKE '%WITHOUT ROWID%'"));
        while (t.step()) tables.push_back({t.textValue(0), {}});
    }
    for (auto& [table, indexes] : tables) {
        Stmt ix = c.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                           "AND (sql IS NULL OR sql NOT LIKE '% WHERE %')"));
        ix.bindText(1, table);
        while (ix.step()) {
            const QString name = ix.textValue(0);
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
            if (plain && !columns.isEmpty()) indexes.push_back({name, columns + QStringLiteral("rowid")});
        }
    }
    for (const auto& [table, indexes] : tables) {
        if (indexes.empty()) continue;
        QString sums;
        for (const IndexSum& i : indexes)
            sums += (sums.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("ks_rows_hash(") + i.columns
                    + QLatin1Char(')');
        Stmt whole = c.prepare(QStringLiteral("SELECT %1 FROM %2 NOT INDEXED").arg(sums, QuoteIdentifier(table)));
        if (!whole.step()) return false;
        for (size_t k = 0; k < indexes.size(); ++k) {
            Stmt byIndex = c.prepare(QStringLiteral("SELECT ks_rows_hash(%1) FROM %2 INDEXED BY %3")
                                         .arg(indexes[k].columns, QuoteIdentifier(table), QuoteIdentifier(indexes[k].name)));
            if (!byIndex.step() || byIndex.intValue(0) != whole.intValue(static_cast<int>(k))) return false;
        }
    }
    return true;
}

} // namespace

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
        sound = (stamp && knownSound(path, *stamp)) || (fileSound(c, roots) && contentsSound(c));
        if (sound && stamp && stampOf(path) == stamp) noteSound(path, *stamp);
    } catch (const EngineError&) {
        sqlite3_exec(c.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    c.exec(QStringLiteral("COMMIT"));
    return sound;
}

} // namespace ks::db
