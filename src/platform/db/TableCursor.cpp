// The table cursor: a table walked in the order of its current index (or of insertion), a few
// rows read ahead at a time, and Seek on the index.
#include "platform/db/Coerce.h"
#include "platform/db/Cursor.h"
#include "platform/db/ErrorText.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace ks::db {

namespace {

constexpr int kFirstWindow = 16;
// A full window holds about this many values: many rows of a narrow table, fewer of a wide one.
constexpr int kWindowValues = 16384;
constexpr int kMinMaxWindow = 256;
constexpr int kMaxMaxWindow = 2048;

// Milliseconds on the coarse monotonic clock: cheap enough to read at every step of a walk, and
// fine enough for checking now and then whether other users committed.
qint64 tableCursorClockMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

QString selectList(const TableMeta& t) {
    QString s = QStringLiteral("SELECT rowid");
    for (const auto& f : t.fields) s += QStringLiteral(", ") + QuoteIdentifier(f.name);
    return s + QStringLiteral(" FROM ") + QuoteIdentifier(t.name);
}

} // namespace

TableCursor::TableCursor(const std::shared_ptr<DatabaseImpl>& d, const TableMeta& t) : table_(t) {
    db = d;
    type = dbOpenTable;
    family = NewFamily();
    for (size_t i = 0; i < t.fields.size(); ++i) {
        sql::OutputColumn c;
        c.name = t.fields[i].name;
        c.sourceTable = t.name;
        c.sourceField = t.fields[i].name;
        c.type = t.fields[i].type;
        c.size = t.fields[i].size;
        c.updatable = !d->readOnly;
        c.keyIndex = 0;
        columns.push_back(c);
    }
    updatable = !d->readOnly;
    buildNames();
    QString cols, marks;
    for (const auto& f : t.fields) {
        defaults_.push_back(EvaluateDefault(f.defaultValue, f.type, f.size));
        cols += (cols.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(f.name);
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    select_ = selectList(t);
    maxWindow_ = std::clamp(kWindowValues / static_cast<int>(t.fields.size() + 1), kMinMaxWindow, kMaxMaxWindow);
    insert_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuoteIdentifier(t.name), cols, marks);
}

std::shared_ptr<RecordsetImpl> OpenTableRecordset(const std::shared_ptr<DatabaseImpl>& db, const TableMeta& t) {
    auto r = std::make_shared<TableCursor>(db, t);
    r->requery({});
    return r;
}

std::shared_ptr<RecordsetImpl> TableCursor::clone() const {
    // A clone starts without a current row and without an index, as the original engine's does.
    auto c = std::make_shared<TableCursor>(db, table_);
    c->family = family;
    c->bof = c->eof = false;
    return c;
}

// ---- walking ---------------------------------------------------------------------------------

const IndexMeta* TableCursor::currentIndex() const {
    return indexPos_ >= 0 ? &table_.indexes[static_cast<size_t>(indexPos_)] : nullptr;
}

QString TableCursor::orderBy(bool forward) const {
    if (orderTextIndex_ != indexPos_) {
        orderText_ = {};
        orderTextIndex_ = indexPos_;
    }
    QString& made = orderText_[forward ? 1 : 0];
    if (made.isEmpty()) made = makeOrderBy(forward);
    return made;
}

QString TableCursor::makeOrderBy(bool forward) const {
    QString s = QStringLiteral(" ORDER BY ");
    if (const IndexMeta* ix = currentIndex()) {
        for (size_t i = 0; i < ix->ordinals.size(); ++i) {
            bool desc = ix->def.fields[i].descending != !forward;
            s += QuoteIdentifier(table_.fields[static_cast<size_t>(ix->ordinals[i])].name)
                 + (desc ? QStringLiteral(" DESC, ") : QStringLiteral(", "));
        }
    }
    return s + (forward ? QStringLiteral("rowid") : QStringLiteral("rowid DESC"));
}

// The conditions, in walking order, of the rows that come after (FORWARD) or before the key
// VALS (a prefix of the index fields; with ROWID the full key of a row). INCLUDEEQUAL keeps the
// rows whose prefix equals VALS. Nulls are the lowest value; descending fields walk reversed.
std::vector<TableCursor::Part> TableCursor::keyParts(const std::vector<Variant>& vals, const qint64* rowid, bool forward,
                                                     bool includeEqual) const {
    std::vector<Part> parts;
    const IndexMeta* ix = currentIndex();
    auto col = [&](size_t i) { return QuoteIdentifier(table_.fields[static_cast<size_t>(ix ? ix->ordinals[i] : 0)].name); };
    auto prefix = [&](size_t n, Part& p) {
        for (size_t i = 0; i < n; ++i) {
            if (!p.where.isEmpty()) p.where += QStringLiteral(" AND ");
            p.where += col(i) + QStringLiteral(" IS ?");
            p.binds.push_back(vals[i]);
        }
    };
    size_t k = vals.size();
    if (rowid) {
        Part p;
        prefix(k, p);
        if (!p.where.isEmpty()) p.where += QStringLiteral(" AND ");
        p.where += forward ? QStringLiteral("rowid > ?") : QStringLiteral("rowid < ?");
        p.binds.push_back(Variant(static_cast<qint64>(*rowid)));
        parts.push_back(p);
    } else if (includeEqual) {
        Part p;
        prefix(k, p);
        parts.push_back(p);
    }
    for (size_t j = k; j-- > 0;) {
        bool desc = ix && ix->def.fields[j].descending;
        bool increasing = forward != desc;
        const Variant& v = vals[j];
        auto add = [&](const QString& cond, bool bindValue) {
            Part p;
            prefix(j, p);
            if (!p.where.isEmpty()) p.where += QStringLiteral(" AND ");
            p.where += col(j) + cond;
            if (bindValue) p.binds.push_back(v);
            parts.push_back(p);
        };
        if (increasing) {
            if (v.isNull())
                add(QStringLiteral(" IS NOT NULL"), false);
            else
                add(QStringLiteral(" > ?"), true);
        } else if (!v.isNull()) {
            add(QStringLiteral(" < ?"), true);
            add(QStringLiteral(" IS NULL"), false);
        }
    }
    return parts;
}

QString TableCursor::whereClause(const Part& p) const {
    // An index that ignores Nulls leaves out the rows whose indexed fields are all Null.
    QString ignore;
    const IndexMeta* ix = currentIndex();
    if (ix && ix->def.ignoreNulls) {
        for (int o : ix->ordinals)
            ignore += (ignore.isEmpty() ? QStringLiteral("NOT (") : QStringLiteral(" AND "))
                      + QuoteIdentifier(table_.fields[static_cast<size_t>(o)].name) + QStringLiteral(" IS NULL");
        ignore += QLatin1Char(')');
    }
    if (ignore.isEmpty()) return p.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + p.where;
    return QStringLiteral(" WHERE ")
           + (p.where.isEmpty() ? ignore : QStringLiteral("(") + p.where + QStringLiteral(") AND ") + ignore);
}

// Reads up to LIMIT rows into the window's first slots, over the storage they hold; returns how
// many were read. The window itself is left for the caller to set.
int TableCursor::fetch(const std::vector<Part>& parts, bool forward, int limit) {
    std::vector<TableRow>& rows = window_.rows;
    const QString order = orderBy(forward);
    const size_t n = table_.fields.size();
    int got = 0;
    for (const auto& p : parts) {
        if (got >= limit) break;
        Stmt st = db->conn.prepare(p.sql.isEmpty() ? select_ + whereClause(p) + order + QStringLiteral(" LIMIT ?") : p.sql);
        int i = 1;
        for (const auto& b : p.binds) st.bind(i++, b);
        st.bindInt(i, limit - got);
        while (st.step()) {
            if (static_cast<size_t>(got) == rows.size()) rows.emplace_back();
            TableRow& row = rows[static_cast<size_t>(got++)];
            row.rowid = st.intValue(0);
            row.values.resize(n);
            for (size_t c = 0; c < n; ++c) row.values[c] = st.value(static_cast<int>(c) + 1, table_.fields[c].type);
        }
    }
    return got;
}

std::vector<Variant> TableCursor::keyOf(const TableRow& row) const {
    std::vector<Variant> k;
    if (const IndexMeta* ix = currentIndex())
        for (int o : ix->ordinals) k.push_back(row.values[static_cast<size_t>(o)]);
    return k;
}

void TableCursor::setCurrent(TableRow row) {
    takeCurrent(row);
}

// SLOT becomes the current row; the row it replaces goes to the slot, its storage kept for reuse.
void TableCursor::takeCurrent(TableRow& slot) {
    std::swap(cur_, slot);
    hasCurrent_ = true;
    anchor_ = Anchor::Row;
    bof = eof = false;
}

bool TableCursor::windowUsable(bool forward) {
    if (window_.empty() || windowForward_ != forward || windowEpoch_ != WriteEpoch()) return false;
    const qint64 now = tableCursorClockMs();
    if (now - windowCheckedMs_ < 2) return true;
    // Other connections' commits: check now and then while walking.
    qint64 v = db->othersVersion();
    if (v != db->dataVersion) {
        db->dataVersion = v;
        window_.clear();
        return false;
    }
    windowCheckedMs_ = now;
    return true;
}

// Moves one row forward or back from the anchor; false at the end.
bool TableCursor::step(bool forward) {
    if (windowUsable(forward)) {
        takeCurrent(window_.rows[window_.next++]);
        windowSize_ = std::min(maxWindow_, windowSize_ * 2);
        return true;
    }
    // After a window thrown away unread the next starts small again: a walk that writes as it
    // goes, or turns back, reads few rows it will not use.
    if (window_.wasted) windowSize_ = kFirstWindow;
    window_.clear();
    window_.wasted = false;
    std::vector<Part> parts;
    switch (anchor_) {
    case Anchor::Start:
    case Anchor::End:
        if ((anchor_ == Anchor::Start) == forward) parts.push_back(Part{});
        break;
    case Anchor::Row: parts = keyParts(keyOf(cur_), &cur_.rowid, forward, false); break;
    case Anchor::Deleted: parts = keyParts(anchorKey_, &anchorRowid_, forward, false); break;
    case Anchor::SeekPos: parts = keyParts(anchorKey_, nullptr, forward, forward); break;
    }
    const int got = fetch(parts, forward, windowSize_);
    if (got == 0) return false;
    windowSize_ = std::min(maxWindow_, windowSize_ * 2);
    // The first row becomes current; the rest is kept.
    window_.next = 1;
    window_.end = static_cast<size_t>(got);
    windowForward_ = forward;
    windowEpoch_ = WriteEpoch();
    windowCheckedMs_ = tableCursorClockMs();
    takeCurrent(window_.rows.front());
    return true;
}

void TableCursor::end(bool forward) {
    hasCurrent_ = false;
    window_ = Window{}; // the walk is over: its storage goes back
    // clang-format off
    if (forward) { eof = true; anchor_ = Anchor::End; }
    else { bof = true; anchor_ = Anchor::Start; }
    // clang-format on
}

void TableCursor::first(bool forward, bool raiseWhenEmpty) {
    anchor_ = forward ? Anchor::Start : Anchor::End;
    window_.clear();
    // Only the first row: setting an index or moving to the first row is often followed by a Seek,
    // and a walk that goes on doubles its window from here.
    windowSize_ = 1;
    if (!step(forward)) {
        hasCurrent_ = false;
        bof = eof = true;
        if (raiseWhenEmpty) Raise(errNoCurrentRecord);
    }
}

std::optional<TableRow> TableCursor::rowById(qint64 rowid) {
    Stmt st = db->conn.prepare(select_ + QStringLiteral(" WHERE rowid = ?"));
    st.bindInt(1, rowid);
    if (!st.step()) return std::nullopt;
    TableRow row;
    row.rowid = st.intValue(0);
    for (size_t c = 0; c < table_.fields.size(); ++c)
        row.values.push_back(st.value(static_cast<int>(c) + 1, table_.fields[c].type));
    return row;
}

void TableCursor::moveNext() {
    if (eof && anchor_ != Anchor::SeekPos) Raise(errNoCurrentRecord);
    if (!step(true))
        end(true);
    else
        bof = false;
}

void TableCursor::movePrevious() {
    if (bof && anchor_ != Anchor::SeekPos) Raise(errNoCurrentRecord);
    if (!step(false))
        end(false);
    else
        eof = false;
}

void TableCursor::move(qint64 rows) {
    for (qint64 i = 0; i < std::llabs(rows); ++i) {
        discardEdit();
        // clang-format off
        if (rows > 0) { moveNext(); if (eof) break; }
        else { movePrevious(); if (bof) break; }
        // clang-format on
    }
}

qint64 TableCursor::recordCount() {
    return db->conn.queryInt(QStringLiteral("SELECT count(*) FROM ") + QuoteIdentifier(table_.name));
}

double TableCursor::percentPosition() {
    if (!hasCurrent_) return 0;
    qint64 total = recordCount();
    if (total == 0) return 0;
    qint64 before = 0;
    for (const auto& p : keyParts(keyOf(cur_), &cur_.rowid, false, false)) {
        Stmt st = db->conn.prepare(QStringLiteral("SELECT count(*) FROM ") + QuoteIdentifier(table_.name) + whereClause(p));
        int i = 1;
        for (const auto& b : p.binds) st.bind(i++, b);
        if (st.step()) before += st.intValue(0);
    }
    return (before + 1) * 100.0 / static_cast<double>(total);
}

Bookmark TableCursor::bookmark() const {
    if (!hasCurrent_) Raise(errNoCurrentRecord);
    return Bookmark{family, cur_.rowid};
}

void TableCursor::setBookmark(const Bookmark& b) {
    auto row = rowById(b.key);
    if (!row) Raise(errNotValidBookmark);
    window_.clear();
    setCurrent(std::move(*row));
}

// ---- index and Seek --------------------------------------------------------------------------

QString TableCursor::index() const {
    return indexPos_ >= 0 ? table_.indexes[static_cast<size_t>(indexPos_)].def.name : QString();
}

void TableCursor::setIndex(const QString& name) {
    discardEdit();
    if (name.isEmpty()) {
        indexPos_ = -1;
    } else {
        int found = -1;
        for (size_t i = 0; i < table_.indexes.size(); ++i)
            if (NameKey(table_.indexes[i].def.name) == NameKey(name)) found = static_cast<int>(i);
        if (found < 0) {
            // The catalog may have gained the index since the recordset opened.
            db->refreshCatalog();
            if (const TableMeta* t = db->catalog.tableById(table_.tid)) {
                if (const IndexMeta* ix = t->findIndex(name)) {
                    table_.indexes = t->indexes;
                    for (size_t i = 0; i < table_.indexes.size(); ++i)
                        if (table_.indexes[i].iid == ix->iid) found = static_cast<int>(i);
                }
            }
        }
        if (found < 0) Raise(errNotAnIndex, name);
        indexPos_ = found;
    }
    first(true, false);
}

void TableCursor::seek(const QString& op, const std::vector<Variant>& values) {
    if (indexPos_ < 0) Raise(errNoCurrentIndex);
    discardEdit();
    const IndexMeta& ix = table_.indexes[static_cast<size_t>(indexPos_)];
    if (values.empty() || values.size() > ix.ordinals.size()) Raise(errInvalidArgument);
    const QString o = op.trimmed();
    bool forward, includeEqual;
    // clang-format off
    if (o == QLatin1String("=") || o == QLatin1String(">=")) { forward = true; includeEqual = true; }
    else if (o == QLatin1String(">")) { forward = true; includeEqual = false; }
    else if (o == QLatin1String("<=")) { forward = false; includeEqual = true; }
    else if (o == QLatin1String("<")) { forward = false; includeEqual = false; }
    else Raise(errInvalidArgument, op);
    // clang-format on
    if (fieldLabels_.empty())
        for (const auto& f : table_.fields) fieldLabels_.push_back(table_.name + QLatin1Char('.') + f.name);
    std::vector<Variant> vals;
    for (size_t i = 0; i < values.size(); ++i) {
        const auto& f = table_.fields[static_cast<size_t>(ix.ordinals[i])];
        try {
            vals.push_back(CoerceToField(values[i], f.type, f.size, fieldLabels_[static_cast<size_t>(ix.ordinals[i])]));
        } catch (const EngineError& e) {
            // A text longer than its field finds nothing, as no row can hold it.
            if (e.number() != errFieldTooSmall) throw;
            vals.push_back(values[i]);
        }
        if (f.type == dbBoolean && values[i].isNull()) vals.back() = Variant::null();
    }
    std::vector<Part> parts;
    if (o == QLatin1String("=")) {
        Part p;
        if (seekWhereIndex_ != indexPos_ || seekWhereCount_ != vals.size()) {
            seekWhere_.clear();
            for (size_t i = 0; i < vals.size(); ++i) {
                if (i) seekWhere_ += QStringLiteral(" AND ");
                seekWhere_ += QuoteIdentifier(table_.fields[static_cast<size_t>(ix.ordinals[i])].name) + QStringLiteral(" IS ?");
            }
            seekWhereIndex_ = indexPos_;
            seekWhereCount_ = vals.size();
            Part whole;
            whole.where = seekWhere_;
            seekSql_ = select_ + whereClause(whole) + orderBy(true) + QStringLiteral(" LIMIT ?");
        }
        p.where = seekWhere_;
        p.binds = vals;
        p.sql = seekSql_;
        parts.push_back(p);
    } else {
        parts = keyParts(vals, nullptr, forward, includeEqual);
    }
    window_.clear();
    // A Seek is most often followed by a step or two over rows of the same key: a small first
    // window, doubled as the walk goes on.
    windowSize_ = 2;
    if (fetch(parts, forward, 1) == 0) {
        noMatch = true;
        hasCurrent_ = false;
        anchor_ = Anchor::SeekPos;
        anchorKey_ = vals;
        bof = eof = false;
        return;
    }
    noMatch = false;
    takeCurrent(window_.rows.front());
}

void TableCursor::find(FindFrom, const QString&, const Params&) {
    Raise(errNotSupportedForType);
}
void TableCursor::find(FindFrom, const std::function<bool()>&) {
    Raise(errNotSupportedForType);
}

// ---- writes ----------------------------------------------------------------------------------

std::vector<Variant> TableCursor::newRow() {
    // Over the storage of the row the last add replaced: adding many rows allocates no row.
    std::vector<Variant> row = std::move(spareRow_);
    row.assign(defaults_.begin(), defaults_.end());
    for (size_t i = 0; i < table_.fields.size(); ++i)
        if (table_.fields[i].attributes & dbAutoIncrField) {
            row[i] = Variant::fromLong(db->reserveCounter(table_.tid, table_.fids[i]));
            reserved.emplace_back(static_cast<int>(i), row[i]);
        }
    return row;
}

void TableCursor::checkAssignment(int ordinal, const Variant& v) {
    const auto& f = table_.fields[static_cast<size_t>(ordinal)];
    if ((f.attributes & dbAutoIncrField) && editMode == dbEditInProgress && !v.sameAs(editOrig[static_cast<size_t>(ordinal)]))
        Raise(errFieldCannotBeUpdated, f.name);
}

void TableCursor::writeNew() {
    // A value of its own for an auto-increment field may fall among the reserved ones.
    const bool reservedOnly = keepsReservedValues();
    if (!reservedOnly) db->releaseCounters();
    const std::vector<int>& checks = db->writeChecks(table_);
    for (size_t i = 0; i < editBuf.size(); ++i) {
        const auto& f = table_.fields[i];
        if (!reservedOnly && (f.attributes & dbAutoIncrField) && editBuf[i].isNullOrEmpty())
            editBuf[i] = Variant::fromLong(db->reserveCounter(table_.tid, table_.fids[i]));
        CheckWrittenValue(checks[i], editBuf[i], table_.name, f.name);
    }
    TableRow row;
    if (!insertStmt_.handle()) {
        insertStmt_ = db->conn.prepareOwn(insert_);
        insertBinds_.forget(editBuf.size());
    }
    for (size_t i = 0; i < editBuf.size(); ++i) insertBinds_.bind(insertStmt_.handle(), i, editBuf[i]);
    try {
        insertStmt_.run();
    } catch (const EngineError&) {
        insertStmt_.reset();
        throw;
    }
    insertStmt_.reset();
    row.rowid = db->conn.lastRowid();
    if (!reservedOnly)
        for (size_t i = 0; i < editBuf.size(); ++i)
            if (table_.fields[i].attributes & dbAutoIncrField)
                db->noteCounterValue(table_.tid, table_.fids[i], editBuf[i].toInt64());
    row.values = std::move(editBuf);
    editMode = dbEditNone;
    window_.clear();
    takeCurrent(row);
    spareRow_ = std::move(row.values);
    lastModified = Bookmark{family, cur_.rowid};
}

void TableCursor::releaseStatements() {
    insertStmt_.release();
}

void TableCursor::writeEdit() {
    // Only the fields the caller set are written; without a held lock, the row must still hold
    // what was read at Edit (another user may have changed it).
    QString sets;
    std::vector<Variant> binds;
    const std::vector<int>& checks = db->writeChecks(table_);
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!dirty[i]) continue;
        CheckWrittenValue(checks[i], editBuf[i], table_.name, table_.fields[i].name);
        sets +=
            (sets.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(table_.fields[i].name) + QStringLiteral(" = ?");
        binds.push_back(editBuf[i]);
    }
    if (!lockHeld) {
        Stmt st = db->conn.prepare(select_ + QStringLiteral(" WHERE rowid = ?"));
        st.bindInt(1, cur_.rowid);
        if (!st.step()) Raise(errRecordDeleted);
        for (size_t i = 0; i < table_.fields.size(); ++i)
            if (!st.value(static_cast<int>(i) + 1, table_.fields[i].type).sameAs(editOrig[i])) Raise(errDataChanged);
    }
    if (!sets.isEmpty()) {
        Stmt st = db->conn.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(QuoteIdentifier(table_.name), sets));
        int i = 1;
        for (const auto& b : binds) st.bind(i++, b);
        st.bindInt(i, cur_.rowid);
        st.run();
        if (db->conn.changes() == 0) Raise(errRecordDeleted);
    }
    endLock();
    editMode = dbEditNone;
    auto row = rowById(cur_.rowid);
    window_.clear();
    if (row) setCurrent(std::move(*row));
    lastModified = Bookmark{family, cur_.rowid};
}

void TableCursor::removeCurrent() {
    Stmt st = db->conn.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(QuoteIdentifier(table_.name)));
    st.bindInt(1, cur_.rowid);
    st.run();
    anchorKey_ = keyOf(cur_);
    anchorRowid_ = cur_.rowid;
    anchor_ = Anchor::Deleted;
    hasCurrent_ = false;
    window_.clear();
}

} // namespace ks::db
