#include "platform/db/Salvage.h"

#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"
#include "platform/db/ErrorText.h"

#include <QFile>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

namespace ks::db {

namespace {

constexpr qint64 kNone = std::numeric_limits<qint64>::min();
// A jump past an unreadable range doubles each time the read fails again; past this the rest of
// the table is taken as lost.
constexpr qint64 kLongestJump = qint64(1) << 40;

// The rows of table T that SRC can read, into OUT: restarts after a failing read above the
// highest rowid seen so far, never below it, so a damaged page holding rowids out of order
// cannot send it back to where it failed.
SalvageCount copyTable(Connection& src, const TableMeta& t, DatabaseImpl& out) {
    QString cols, marks;
    for (const auto& f : t.fields) {
        cols += QStringLiteral(", ") + QuoteIdentifier(f.name);
        marks += QStringLiteral(", ?");
    }
    const QString read = QStringLiteral("SELECT rowid%1 FROM %2 WHERE rowid > ? ORDER BY rowid").arg(cols, QuoteIdentifier(t.name));
    const QString write = QStringLiteral("INSERT INTO %1 (rowid%2) VALUES (?%3)").arg(QuoteIdentifier(t.name), cols, marks);
    SalvageCount count{t.name};
    try {
        count.held = src.queryInt(QStringLiteral("SELECT count(*) FROM %1").arg(QuoteIdentifier(t.name)), -1);
    } catch (const EngineError&) {
        count.held = -1; // the damage is in the way of the count too
    }
    qint64 from = kNone, highest = kNone, jump = 1;
    out.conn.exec(QStringLiteral("BEGIN"));
    for (;;) {
        try {
            Stmt r = src.prepare(read);
            r.bindInt(1, from);
            while (r.step()) {
                const qint64 rowid = r.intValue(0);
                highest = std::max(highest, rowid);
                Stmt w = out.conn.prepare(write);
                w.bindInt(1, rowid);
                for (size_t c = 0; c < t.fields.size(); ++c) w.bind(static_cast<int>(c) + 2, r.value(static_cast<int>(c) + 1, t.fields[c].type));
                try {
                    w.run();
                    ++count.saved;
                } catch (const EngineError&) {
                    count.losses = true; // a row that breaks its fields' rules, or a rowid seen twice
                }
                jump = 1;
            }
            break;
        } catch (const EngineError&) {
            count.losses = true;
            qint64 base = std::max(from, highest);
            if (base == kNone) base = 0;
            if (jump > kLongestJump || base > std::numeric_limits<qint64>::max() - jump) break;
            from = base + jump;
            jump *= 2;
        }
    }
    out.conn.exec(QStringLiteral("COMMIT"));
    return count;
}

// ---- rows read straight from the pages, for a table whose tree cannot be walked -------------

quint32 be(const uchar* p, int n) {
    quint32 v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// A varint at P (no further than END); false when it runs past END.
bool varint(const uchar*& p, const uchar* end, qint64& out) {
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= end) return false;
        const uchar b = *p++;
        if (i == 8) { v = (v << 8) | b; out = static_cast<qint64>(v); return true; }
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) { out = static_cast<qint64>(v); return true; }
    }
    return false;
}

// One value of a record, as SQLite stores it.
struct RawValue {
    int type = SQLITE_NULL;
    qint64 i = 0;
    double d = 0;
    QByteArray bytes;
};

// The file mapped, and the cells of its table leaf pages read as records.
class PageReader {
public:
    explicit PageReader(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::ReadOnly) || file_.size() < 100) return;
        data_ = file_.map(0, file_.size());
        if (!data_) return;
        size_ = file_.size();
        if (memcmp(data_, "SQLite format 3\0", 16) != 0) { data_ = nullptr; return; }
        pageSize_ = be(data_ + 16, 2) == 1 ? 65536 : be(data_ + 16, 2);
        if (pageSize_ < 512 || (pageSize_ & (pageSize_ - 1)) != 0) { data_ = nullptr; return; }
        usable_ = pageSize_ - data_[20];
        pages_ = static_cast<quint32>(size_ / pageSize_);
    }
    bool ok() const { return data_ != nullptr && usable_ >= 480; }
    quint32 pages() const { return pages_; }

    // The pages on the free list: what they hold was deleted, and stays so.
    std::vector<char> freePages() const {
        std::vector<char> free(pages_ + 1, 0);
        quint32 trunk = be(data_ + 32, 4);
        for (quint32 hops = 0; trunk >= 2 && trunk <= pages_ && hops <= pages_ && !free[trunk]; ++hops) {
            free[trunk] = 1;
            const uchar* t = data_ + qint64(trunk - 1) * pageSize_;
            const quint32 n = std::min<quint32>(be(t + 4, 4), (usable_ - 8) / 4);
            for (quint32 k = 0; k < n; ++k) {
                const quint32 leaf = be(t + 8 + 4 * k, 4);
                if (leaf >= 2 && leaf <= pages_) free[leaf] = 1;
            }
            trunk = be(t, 4);
        }
        return free;
    }

    // Every record of leaf page PGNO with its rowid (cells that cannot be read are left out).
    void leafRecords(quint32 pgno, const std::function<void(qint64, const std::vector<RawValue>&)>& take) const {
        const uchar* page = data_ + qint64(pgno - 1) * pageSize_;
        const quint32 at = pgno == 1 ? 100 : 0;
        if (page[at] != 13) return;
        const quint32 cells = be(page + at + 3, 2);
        if (at + 8 + 2ull * cells > usable_) return;
        for (quint32 k = 0; k < cells; ++k) {
            const quint32 off = be(page + at + 8 + 2 * k, 2);
            if (off < at + 8 + 2 * cells || off >= usable_) continue;
            const uchar* p = page + off;
            const uchar* end = page + usable_;
            qint64 payload = 0, rowid = 0;
            if (!varint(p, end, payload) || !varint(p, end, rowid) || payload < 0 || payload > (qint64(1) << 30)) continue;
            QByteArray body;
            if (!payloadOf(p, end, payload, body)) continue;
            std::vector<RawValue> values;
            if (record(body, values)) take(rowid, values);
        }
    }

private:
    // The payload of a cell that starts at P: its local part, then its overflow pages.
    bool payloadOf(const uchar* p, const uchar* end, qint64 size, QByteArray& out) const {
        const qint64 x = usable_ - 35;
        qint64 local = size;
        if (size > x) {
            const qint64 m = ((qint64(usable_) - 12) * 32 / 255) - 23;
            const qint64 k = m + ((size - m) % (qint64(usable_) - 4));
            local = k <= x ? k : m;
        }
        if (p + local > end) return false;
        out.append(reinterpret_cast<const char*>(p), local);
        if (local == size) return true;
        if (p + local + 4 > end) return false;
        quint32 next = be(p + local, 4);
        for (quint32 hops = 0; out.size() < size; ++hops) {
            if (next < 2 || next > pages_ || hops > pages_) return false;
            const uchar* o = data_ + qint64(next - 1) * pageSize_;
            const qint64 take = std::min<qint64>(size - out.size(), usable_ - 4);
            out.append(reinterpret_cast<const char*>(o + 4), take);
            next = be(o, 4);
        }
        return true;
    }

    static bool record(const QByteArray& body, std::vector<RawValue>& values) {
        const uchar* p = reinterpret_cast<const uchar*>(body.constData());
        const uchar* end = p + body.size();
        const uchar* start = p;
        qint64 headerSize = 0;
        if (!varint(p, end, headerSize) || headerSize < 1 || headerSize > body.size()) return false;
        const uchar* headerEnd = start + headerSize;
        const uchar* v = headerEnd;
        while (p < headerEnd) {
            qint64 t = 0;
            if (!varint(p, headerEnd, t) || t == 10 || t == 11) return false;
            RawValue value;
            static const int kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
            if (t >= 1 && t <= 6) {
                const int n = kIntBytes[t];
                if (v + n > end) return false;
                quint64 u = (v[0] & 0x80) ? ~quint64(0) : 0;
                for (int i = 0; i < n; ++i) u = (u << 8) | v[i];
                value.type = SQLITE_INTEGER;
                value.i = static_cast<qint64>(u);
                v += n;
            } else if (t == 7) {
                if (v + 8 > end) return false;
                quint64 u = 0;
                for (int i = 0; i < 8; ++i) u = (u << 8) | v[i];
                memcpy(&value.d, &u, 8);
                value.type = SQLITE_FLOAT;
                v += 8;
            } else if (t == 8 || t == 9) {
                value.type = SQLITE_INTEGER;
                value.i = t - 8;
            } else if (t >= 12) {
                const qint64 n = (t - 12) / 2;
                if (v + n > end) return false;
                value.type = (t & 1) ? SQLITE_TEXT : SQLITE_BLOB;
                value.bytes = QByteArray(reinterpret_cast<const char*>(v), n);
                v += n;
            }
            values.push_back(std::move(value));
        }
        return v == end;
    }

    QFile file_;
    const uchar* data_ = nullptr;
    qint64 size_ = 0;
    quint32 pageSize_ = 0, usable_ = 0, pages_ = 0;
};

// Whether a stored value can be a value of a field of TYPE.
bool fits(const RawValue& v, int type) {
    if (v.type == SQLITE_NULL) return true;
    switch (type) {
    case dbBoolean: case dbByte: case dbInteger: case dbLong: return v.type == SQLITE_INTEGER;
    case dbText: case dbMemo: return v.type == SQLITE_TEXT;
    case dbSingle: case dbDouble: case dbCurrency: return v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT;
    case dbLongBinary: return v.type == SQLITE_BLOB;
    default: return true;
    }
}

bool shapeOf(const TableMeta& t, const std::vector<RawValue>& values) {
    if (values.size() != t.fields.size()) return false;
    for (size_t c = 0; c < values.size(); ++c)
        if (!fits(values[c], t.fields[c].type)) return false;
    return true;
}

// The tables of EMPTY read again from every table leaf page of the file at PATH: a record goes to
// the one empty table whose fields it fits, and to none when a table that came back whole fits it
// too (it is that table's row).
void rereadFromPages(const QString& path, const std::vector<const TableMeta*>& empty, const std::vector<const TableMeta*>& full,
                     DatabaseImpl& out, std::vector<SalvageCount>& counts) {
    PageReader reader(path);
    if (!reader.ok() || empty.empty()) return;
    const std::vector<char> free = reader.freePages();
    out.conn.exec(QStringLiteral("BEGIN"));
    for (quint32 pg = 1; pg <= reader.pages(); ++pg) {
        if (free[pg]) continue;
        reader.leafRecords(pg, [&](qint64 rowid, const std::vector<RawValue>& values) {
            const TableMeta* to = nullptr;
            for (const TableMeta* t : empty) {
                if (!shapeOf(*t, values)) continue;
                if (to) return; // fits two: whose it is cannot be told
                to = t;
            }
            if (!to) return;
            for (const TableMeta* t : full)
                if (shapeOf(*t, values)) return;
            QString cols, marks;
            for (const auto& f : to->fields) {
                cols += QStringLiteral(", ") + QuoteIdentifier(f.name);
                marks += QStringLiteral(", ?");
            }
            Stmt w = out.conn.prepare(QStringLiteral("INSERT INTO %1 (rowid%2) VALUES (?%3)").arg(QuoteIdentifier(to->name), cols, marks));
            w.bindInt(1, rowid);
            for (size_t c = 0; c < values.size(); ++c) {
                const RawValue& v = values[c];
                const int i = static_cast<int>(c) + 2;
                switch (v.type) {
                case SQLITE_INTEGER: sqlite3_bind_int64(w.handle(), i, v.i); break;
                case SQLITE_FLOAT: sqlite3_bind_double(w.handle(), i, v.d); break;
                case SQLITE_TEXT: sqlite3_bind_text(w.handle(), i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
                case SQLITE_BLOB: sqlite3_bind_blob(w.handle(), i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
                default: sqlite3_bind_null(w.handle(), i); break;
                }
            }
            SalvageCount& count = *std::find_if(counts.begin(), counts.end(), [&](const SalvageCount& c) { return c.table == to->name; });
            try {
                w.run();
                ++count.saved;
            } catch (const EngineError&) {
                count.losses = true; // a row seen twice, or one that breaks its fields' rules
            }
        });
    }
    out.conn.exec(QStringLiteral("COMMIT"));
}

void makeIndexes(const TableMeta& t, DatabaseImpl& out, QStringList& notes) {
    for (const auto& ix : t.indexes) {
        try {
            out.createIndex(t.name, ix.def);
        } catch (const EngineError& e) {
            if (e.number() != errDuplicateKey && e.number() != errNullInIndex) throw;
            // Keep the first row of each duplicate group.
            QString by;
            for (const auto& f : ix.def.fields) by += (by.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(f.name);
            out.conn.exec(QStringLiteral("DELETE FROM %1 WHERE rowid NOT IN (SELECT min(rowid) FROM %1 GROUP BY %2)").arg(QuoteIdentifier(t.name), by));
            notes << QStringLiteral("%1: %2 duplicate rows removed for index %3").arg(t.name).arg(out.conn.changes()).arg(ix.def.name);
            out.createIndex(t.name, ix.def);
        }
    }
}

} // namespace

std::vector<SalvageCount> SalvageRows(Connection& src, const StoredCatalog& catalog, DatabaseImpl& out, QStringList& notes) {
    // Nothing is written to the damaged file.
    src.execScript(QStringLiteral("PRAGMA query_only=ON;"));
    // The rows come as SQLite reads them from a damaged file: the triggers refuse the ones that
    // break the fields' rules, which are then counted as lost.
    out.conn.setTriggers(true);
    std::vector<SalvageCount> counts;
    std::vector<const TableMeta*> empty, full;
    for (const TableMeta* t : catalog.tables()) {
        out.createTable(t->name, t->fields, {});
        counts.push_back(copyTable(src, *t, out));
        // A table that came back empty while the file says it held rows (or cannot say) may
        // still have readable pages its tree no longer leads to.
        const SalvageCount& c = counts.back();
        (c.saved == 0 && c.held != 0 ? empty : full).push_back(t);
    }
    rereadFromPages(QString::fromUtf8(sqlite3_db_filename(src.handle(), "main")), empty, full, out, counts);
    for (const TableMeta* t : catalog.tables())
        makeIndexes(*t, out, notes);
    return counts;
}

} // namespace ks::db
