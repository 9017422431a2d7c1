#include "platform/db/PageCheck.h"

#include "platform/db/Connection.h"
#include "platform/db/EngineError.h"

#include <sqlite3.h>

#include <QFile>

#include <vector>

namespace ks::db {

namespace {

constexpr int kMaxDepth = 40;

struct File {
    const uchar* data = nullptr;
    qint64 size = 0;
    quint32 pageSize = 0;
    quint32 usable = 0;
    quint32 pages = 0;

    quint32 be16(qint64 at) const { return (quint32(data[at]) << 8) | data[at + 1]; }
    quint32 be32(qint64 at) const {
        return (quint32(data[at]) << 24) | (quint32(data[at + 1]) << 16) | (quint32(data[at + 2]) << 8) | data[at + 3];
    }
};

bool readHeader(File& f) {
    if (f.size < 100 || memcmp(f.data, "SQLite format 3\0", 16) != 0) return false;
    const quint32 ps = f.be16(16);
    f.pageSize = ps == 1 ? 65536 : ps;
    if (f.pageSize < 512 || f.pageSize > 65536 || (f.pageSize & (f.pageSize - 1)) != 0) return false;
    const quint32 reserved = f.data[20];
    if (f.data[21] != 64 || f.data[22] != 32 || f.data[23] != 32) return false;
    f.usable = f.pageSize - reserved;
    if (f.usable < 480) return false;
    const qint64 onDisk = f.size / f.pageSize;
    const quint32 inHeader = f.be32(28);
    // The page count in the header counts only when the file's last writer kept it.
    f.pages = (inHeader != 0 && f.be32(24) == f.be32(92)) ? inHeader : static_cast<quint32>(onDisk);
    return f.pages >= 1 && static_cast<qint64>(f.pages) <= onDisk;
}

// Walks the tree rooted at ROOT: every page a b-tree page of the tree's kind, its cell pointers
// inside the page, its children inside the file and in no other place of any tree.
bool treeSound(const File& f, quint32 root, std::vector<char>& seen) {
    struct Item { quint32 page; int depth; };
    std::vector<Item> todo{{root, 0}};
    int family = 0; // 1 table, 2 index
    while (!todo.empty()) {
        const Item it = todo.back();
        todo.pop_back();
        if (it.page < 1 || it.page > f.pages || it.depth > kMaxDepth || seen[it.page]) return false;
        seen[it.page] = 1;
        const qint64 base = qint64(it.page - 1) * f.pageSize;
        const qint64 hdr = base + (it.page == 1 ? 100 : 0);
        const uchar type = f.data[hdr];
        const bool interior = type == 2 || type == 5;
        const int kind = (type == 5 || type == 13) ? 1 : (type == 2 || type == 10) ? 2 : 0;
        if (kind == 0 || (family != 0 && kind != family)) return false;
        family = kind;
        const quint32 hdrSize = interior ? 12 : 8;
        const quint32 cells = f.be16(hdr + 3);
        const quint32 start = f.be16(hdr + 5) == 0 ? 65536 : f.be16(hdr + 5);
        const quint32 pointers = quint32(hdr - base) + hdrSize;
        const quint64 pointersEnd = pointers + 2ull * cells;
        if (pointersEnd > f.usable || start < pointersEnd || start > f.usable) return false;
        const quint32 freeblock = f.be16(hdr + 1);
        if (freeblock != 0 && (freeblock < pointersEnd || freeblock + 4 > f.usable)) return false;
        for (quint32 c = 0; c < cells; ++c) {
            const quint32 at = f.be16(base + pointers + 2 * c);
            if (at < start || at + (interior ? 4 : 1) > f.usable) return false;
            if (interior) todo.push_back({f.be32(base + at), it.depth + 1});
        }
        if (interior) todo.push_back({f.be32(hdr + 8), it.depth + 1});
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
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
            File f;
            f.size = file.size();
            f.data = file.map(0, f.size);
            if (f.data && readHeader(f)) {
                std::vector<char> seen(size_t(f.pages) + 1, 0);
                sound = true;
                for (quint32 r : roots)
                    if (!treeSound(f, r, seen)) { sound = false; break; }
            }
            if (f.data) file.unmap(const_cast<uchar*>(f.data));
        }
    } catch (const EngineError&) {
        sqlite3_exec(c.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    c.exec(QStringLiteral("COMMIT"));
    return sound;
}

} // namespace ks::db
