#include "platform/db/Salvage.h"

#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"
#include "platform/db/EngineFile.h"
#include "platform/db/ErrorText.h"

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
    const QString read =
        QStringLiteral("SELECT rowid%1 FROM %2 WHERE rowid > ? ORDER BY rowid").arg(cols, QuoteIdentifier(t.name));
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
                for (size_t c = 0; c < t.fields.size(); ++c)
                    w.bind(static_cast<int>(c) + 2, r.value(static_cast<int>(c) + 1, t.fields[c].type));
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
        // clang-format off
        if (i == 8) { v = (v << 8) | b; out = static_cast<qint64>(v); return true; }
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) { out = static_cast<qint64>(v); return true; }
        // clang-format on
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

using Page = std::vector<uchar>;

// The pages of the damaged file, read through its connection's own handle, and the cells of its
// table leaf pages read as records. Only whole pages count: a file cut short ends at its last
// whole page, and what lay past it is missing.
class PageReader {
public:
    explicit PageReader(Connection& c) : file_(c) {
        const qint64 size = file_.size();
        uchar h[100];
        if (size < 100 || !file_.read(h, sizeof h, 0) || memcmp(h, "SQLite format 3\0", 16) != 0) return;
        pageSize_ = be(h + 16, 2) == 1 ? 65536 : be(h + 16, 2);
        if (pageSize_ < 512 || (pageSize_ & (pageSize_ - 1)) != 0) return;
        usable_ = pageSize_ - h[20];
        if (usable_ < 480 || be(h + 56, 4) > 1) return; // text kept as UTF-8 only
        pages_ = static_cast<quint32>(size / pageSize_);
        tail_ = static_cast<quint32>(size % pageSize_);
        const quint32 inHeader = be(h + 28, 4);
        cut_ = size % pageSize_ != 0 || (inHeader > pages_ && be(h + 24, 4) == be(h + 92, 4));
        firstTrunk_ = be(h + 32, 4);
        freeCount_ = be(h + 36, 4);
        ok_ = pages_ >= 1;
    }
    bool ok() const { return ok_; }
    quint32 pages() const { return pages_; }
    // The file ends before the last page it had.
    bool cut() const { return cut_; }
    // The bytes of the page the cut went through, the rest zeros (false when the file ends at a
    // page's end), and how many of them the file still has.
    bool tailPage(Page& out) const {
        out.assign(pageSize_, 0);
        return tail_ > 0 && file_.read(out.data(), tail_, qint64(pages_) * pageSize_);
    }
    quint32 tail() const { return tail_; }

    bool page(quint32 pgno, Page& out) const {
        if (pgno < 1 || pgno > pages_) return false;
        out.resize(pageSize_);
        return file_.read(out.data(), pageSize_, qint64(pgno - 1) * pageSize_);
    }
    static quint32 headerAt(quint32 pgno) { return pgno == 1 ? 100 : 0; }

    // The pages on the free list: what they hold was deleted, and stays so. WHOLE is false when
    // part of the list cannot be read (it lay past the end), so that other pages may be free too.
    std::vector<char> freePages(bool& whole) const {
        std::vector<char> free(size_t(pages_) + 1, 0);
        quint32 trunk = firstTrunk_, counted = 0;
        Page t;
        for (quint32 hops = 0; trunk != 0; ++hops) {
            if (trunk < 2 || trunk > pages_ || hops > pages_ || free[trunk] || !page(trunk, t)) break;
            free[trunk] = 1;
            ++counted;
            const quint32 n = std::min<quint32>(be(t.data() + 4, 4), (usable_ - 8) / 4);
            for (quint32 k = 0; k < n; ++k) {
                const quint32 leaf = be(t.data() + 8 + 4 * k, 4);
                if (leaf >= 2 && leaf <= pages_ && !free[leaf]) {
                    free[leaf] = 1;
                    ++counted;
                }
            }
            trunk = be(t.data(), 4);
        }
        whole = trunk == 0 && counted == freeCount_;
        return free;
    }

    // The pages an interior page (of a table or an index) leads to, in key order; empty for any other page.
    std::vector<quint32> children(const Page& page, quint32 pgno) const {
        const quint32 at = headerAt(pgno);
        std::vector<quint32> out;
        if (page[at] != 5 && page[at] != 2) return out;
        const quint32 cells = be(page.data() + at + 3, 2);
        if (at + 12 + 2ull * cells > usable_) return out;
        for (quint32 k = 0; k < cells; ++k) {
            const quint32 off = be(page.data() + at + 12 + 2 * k, 2);
            if (off >= at + 12 + 2 * cells && off + 4 <= usable_) out.push_back(be(page.data() + off, 4));
        }
        out.push_back(be(page.data() + at + 8, 4));
        return out;
    }

    // Every record of leaf page PGNO with its rowid, of the cells that lie whole in its first
    // LIMIT bytes (0: all of it); false when some cell cannot be read (it is left out).
    bool leafRecords(const Page& page, quint32 pgno, const std::function<void(qint64, const std::vector<RawValue>&)>& take,
                     quint32 limit = 0) const {
        const quint32 at = headerAt(pgno);
        const quint32 end = limit ? std::min(limit, usable_) : usable_;
        if (end < at + 8 || page[at] != 13) return false;
        const quint32 cells = be(page.data() + at + 3, 2);
        if (at + 8 + 2ull * cells > end) return false;
        bool all = true;
        for (quint32 k = 0; k < cells; ++k) {
            const quint32 off = be(page.data() + at + 8 + 2 * k, 2);
            std::vector<RawValue> values;
            qint64 rowid = 0;
            if (off >= at + 8 + 2 * cells && off < end && cell(page.data() + off, page.data() + end, rowid, values))
                take(rowid, values);
            else
                all = false;
        }
        return all;
    }

private:
    bool cell(const uchar* p, const uchar* end, qint64& rowid, std::vector<RawValue>& values) const {
        qint64 payload = 0;
        if (!varint(p, end, payload) || !varint(p, end, rowid) || payload < 0 || payload > (qint64(1) << 30)) return false;
        QByteArray body;
        return payloadOf(p, end, payload, body) && record(body, values);
    }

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
        Page o;
        for (quint32 hops = 0; out.size() < size; ++hops) {
            if (next < 2 || hops > pages_ || !page(next, o)) return false;
            const qint64 take = std::min<qint64>(size - out.size(), usable_ - 4);
            out.append(reinterpret_cast<const char*>(o.data() + 4), take);
            next = be(o.data(), 4);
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

    EngineFile file_;
    bool ok_ = false, cut_ = false;
    quint32 pageSize_ = 0, usable_ = 0, pages_ = 0, tail_ = 0, firstTrunk_ = 0, freeCount_ = 0;
};

// Whether a stored value can be a value of a field of TYPE.
bool fits(const RawValue& v, int type) {
    if (v.type == SQLITE_NULL) return true;
    switch (type) {
    // clang-format off
    case dbBoolean: case dbByte: case dbInteger: case dbLong: return v.type == SQLITE_INTEGER;
    case dbText: case dbMemo: return v.type == SQLITE_TEXT;
    case dbSingle: case dbDouble: case dbCurrency: return v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT;
    // clang-format on
    case dbLongBinary: return v.type == SQLITE_BLOB;
    default: return true;
    }
}

// A table of the salvage as its rows lie in the damaged file: its columns in stored order (each
// the catalog field it holds, or -1), its tree's root page, and its count in the salvage's report.
struct StoredTable {
    const TableMeta* meta = nullptr;
    SalvageCount* count = nullptr;
    std::vector<int> columns;
    quint32 root = 0;

    // Whether VALUES can be a record of this table: EXACT, one value for every column (a record
    // written before the last columns were added has fewer).
    bool holds(const std::vector<RawValue>& values, bool exact) const {
        if (values.size() > columns.size() || (exact && values.size() != columns.size())) return false;
        for (size_t c = 0; c < values.size(); ++c)
            if (columns[c] >= 0 && !fits(values[c], meta->fields[size_t(columns[c])].type)) return false;
        return true;
    }
};

std::vector<StoredTable> storedTables(Connection& src, const std::vector<const TableMeta*>& tables,
                                      std::vector<SalvageCount>& counts) {
    std::vector<StoredTable> out;
    for (const TableMeta* t : tables) {
        StoredTable s{
            t, &*std::find_if(counts.begin(), counts.end(), [&](const SalvageCount& c) { return c.table == t->name; }), {}, 0};
        try {
            Stmt info = src.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
            info.bindText(1, t->name);
            while (info.step()) s.columns.push_back(t->fieldIndex(info.textValue(0)));
            Stmt root = src.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"));
            root.bindText(1, t->name);
            if (root.step()) s.root = static_cast<quint32>(std::max<qint64>(0, root.intValue(0)));
        } catch (const EngineError&) {}
        if (s.columns.empty())
            for (size_t c = 0; c < t->fields.size(); ++c) s.columns.push_back(int(c));
        out.push_back(std::move(s));
    }
    return out;
}

// Writes a record of the damaged file as a row of its table in the new file, with its rowid; a
// rowid the table holds already is a row saved before, and is left as it is.
class RowWriter {
public:
    explicit RowWriter(DatabaseImpl& out) : out_(out) {}
    enum Outcome { Added, Present, Refused };
    Outcome write(const StoredTable& t, qint64 rowid, const std::vector<RawValue>& values) {
        Stmt has =
            out_.conn.prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid = ?").arg(QuoteIdentifier(t.meta->name)));
        has.bindInt(1, rowid);
        if (has.step() && has.intValue(0) > 0) return Present;
        QString cols, marks;
        for (const auto& f : t.meta->fields) {
            cols += QStringLiteral(", ") + QuoteIdentifier(f.name);
            marks += QStringLiteral(", ?");
        }
        Stmt w = out_.conn.prepare(
            QStringLiteral("INSERT INTO %1 (rowid%2) VALUES (?%3)").arg(QuoteIdentifier(t.meta->name), cols, marks));
        w.bindInt(1, rowid);
        for (size_t c = 0; c < values.size(); ++c) {
            if (t.columns[c] < 0) continue;
            const RawValue& v = values[c];
            const int i = t.columns[c] + 2;
            switch (v.type) {
            case SQLITE_INTEGER: sqlite3_bind_int64(w.handle(), i, v.i); break;
            case SQLITE_FLOAT: sqlite3_bind_double(w.handle(), i, v.d); break;
            case SQLITE_TEXT: sqlite3_bind_text(w.handle(), i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
            case SQLITE_BLOB: sqlite3_bind_blob(w.handle(), i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
            default: break;
            }
        }
        try {
            w.run();
            ++t.count->saved;
            return Added;
        } catch (const EngineError&) {
            t.count->losses = true; // a row that breaks its fields' rules
            return Refused;
        }
    }

private:
    DatabaseImpl& out_;
};

// The tables of EMPTY read again from every table leaf page of the file: a record goes to the one
// empty table whose fields it fits, and to none when a table that came back whole fits it too
// (it is that table's row).
void rereadFromPages(const PageReader& reader, const std::vector<StoredTable>& empty, const std::vector<StoredTable>& full,
                     RowWriter& writer) {
    if (empty.empty()) return;
    bool wholeList = false;
    const std::vector<char> free = reader.freePages(wholeList);
    Page page;
    for (quint32 pg = 1; pg <= reader.pages(); ++pg) {
        if (free[pg] || !reader.page(pg, page)) continue;
        reader.leafRecords(page, pg, [&](qint64 rowid, const std::vector<RawValue>& values) {
            const StoredTable* to = nullptr;
            for (const StoredTable& t : empty) {
                if (!t.holds(values, true)) continue;
                if (to) return; // fits two: whose it is cannot be told
                to = &t;
            }
            if (!to) return;
            for (const StoredTable& t : full)
                if (t.holds(values, true)) return;
            writer.write(*to, rowid, values);
        });
    }
}

// A file cut short: each table's tree is walked as far as its pages are there, and every record
// of the leaves it reaches is taken, with those of the cells of a leaf the cut went through that
// lie whole before the cut. A leaf whose interior page was lost is found among the pages
// no tree reached, and goes to the one table that lost pages and holds all its records; such
// pages are only taken when the whole free list could be read, so that no deleted page comes back.
void rereadCutFile(Connection& src, const PageReader& reader, std::vector<StoredTable>& tables, RowWriter& writer) {
    std::vector<char> reached(size_t(reader.pages()) + 1, 0);
    std::vector<const StoredTable*> broken;
    Page page;
    bool tailTaken = false;
    for (StoredTable& t : tables) {
        bool whole = t.root >= 1, refused = false;
        qint64 held = 0;
        const auto take = [&](qint64 rowid, const std::vector<RawValue>& values) {
            ++held;
            if (!t.holds(values, false) || writer.write(t, rowid, values) == RowWriter::Refused) refused = true;
        };
        std::vector<quint32> todo;
        if (whole) todo.push_back(t.root);
        while (!todo.empty()) {
            const quint32 pg = todo.back();
            todo.pop_back();
            if (pg == reader.pages() + 1 && !tailTaken && reader.tailPage(page)) {
                tailTaken = true;
                reader.leafRecords(page, pg, take, reader.tail());
                whole = false;
                continue;
            }
            if (pg < 1 || pg > reader.pages() || reached[pg] || !reader.page(pg, page)) {
                whole = false; // past the end, or a page two trees claim
                continue;
            }
            reached[pg] = 1;
            if (page[PageReader::headerAt(pg)] == 5) {
                const std::vector<quint32> next = reader.children(page, pg);
                if (next.empty()) whole = false;
                todo.insert(todo.end(), next.rbegin(), next.rend());
                continue;
            }
            if (!reader.leafRecords(page, pg, take)) whole = false;
        }
        // Every page of the tree was there and every row was read: nothing of the table is lost.
        if (whole) {
            t.count->losses = refused;
            if (t.count->held < 0) t.count->held = held;
        } else {
            t.count->losses = true;
            broken.push_back(&t);
        }
    }
    if (broken.empty()) return;
    // The pages of every other tree of the file (the catalog's own tables, the indexes): none of
    // them is a lost leaf. When they cannot all be listed, no page is taken on its shape alone.
    std::vector<quint32> others;
    try {
        Stmt roots = src.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE rootpage > 0"));
        while (roots.step()) others.push_back(static_cast<quint32>(roots.intValue(0)));
    } catch (const EngineError&) {
        return;
    }
    for (quint32 root : others) {
        std::vector<quint32> todo{root};
        while (!todo.empty()) {
            const quint32 pg = todo.back();
            todo.pop_back();
            if (pg < 1 || pg > reader.pages() || reached[pg] || !reader.page(pg, page)) continue;
            reached[pg] = 1;
            const std::vector<quint32> next = reader.children(page, pg);
            todo.insert(todo.end(), next.begin(), next.end());
        }
    }
    bool wholeList = false;
    const std::vector<char> free = reader.freePages(wholeList);
    if (!wholeList) return;
    for (quint32 pg = 1; pg <= reader.pages(); ++pg) {
        if (reached[pg] || free[pg] || !reader.page(pg, page) || page[PageReader::headerAt(pg)] != 13) continue;
        std::vector<std::pair<qint64, std::vector<RawValue>>> rows;
        if (!reader.leafRecords(page, pg,
                                [&](qint64 rowid, const std::vector<RawValue>& values) { rows.emplace_back(rowid, values); })
            || rows.empty())
            continue;
        const StoredTable* to = nullptr;
        bool two = false;
        for (const StoredTable* t : broken) {
            if (!std::all_of(rows.begin(), rows.end(), [&](const auto& r) { return t->holds(r.second, false); })) continue;
            two = to != nullptr;
            to = t;
        }
        if (!to || two) continue;
        for (const auto& [rowid, values] : rows) writer.write(*to, rowid, values);
    }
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
            // clang-format off
            out.conn.exec(QStringLiteral("DELETE FROM %1 WHERE rowid NOT IN (SELECT min(rowid) FROM %1 GROUP BY %2)").arg(QuoteIdentifier(t.name), by));
            notes << QStringLiteral("%1: %2 duplicate rows removed for index %3").arg(t.name).arg(out.conn.changes()).arg(ix.def.name);
            // clang-format on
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
    const PageReader reader(src);
    // A file cut short is read by the page reader alone: SQLite would read the page the cut went
    // through as if its missing part were zeros, and make rows of them.
    const bool cut = reader.ok() && reader.cut();
    std::vector<SalvageCount> counts;
    for (const TableMeta* t : catalog.tables()) {
        out.createTable(t->name, t->fields, {});
        counts.push_back(cut ? SalvageCount{t->name} : copyTable(src, *t, out));
    }
    std::vector<StoredTable> tables = storedTables(src, catalog.tables(), counts);
    if (reader.ok()) {
        RowWriter writer(out);
        out.conn.exec(QStringLiteral("BEGIN"));
        if (cut) {
            rereadCutFile(src, reader, tables, writer);
        } else {
            // A table that came back empty while the file says it held rows (or cannot say) may
            // still have readable pages its tree no longer leads to.
            std::vector<StoredTable> empty, full;
            for (const StoredTable& t : tables) (t.count->saved == 0 && t.count->held != 0 ? empty : full).push_back(t);
            rereadFromPages(reader, empty, full, writer);
        }
        out.conn.exec(QStringLiteral("COMMIT"));
    }
    for (const TableMeta* t : catalog.tables()) makeIndexes(*t, out, notes);
    return counts;
}

} // namespace ks::db
