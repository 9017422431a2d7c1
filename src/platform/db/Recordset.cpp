#include "platform/db/Recordset.h"

#include "platform/db/Coerce.h"
#include "platform/db/Engine.h"
#include "platform/db/ErrorText.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <atomic>

namespace ks::db {

std::shared_ptr<FieldState> MakeRecordsetField(const std::shared_ptr<RecordsetImpl>& rs, int ordinal); // TableDef.cpp

quint64 NewFamily() {
    static std::atomic<quint64> next{1};
    return next.fetch_add(1);
}

namespace {

constexpr int kMaxWindow = 256;

QString label(const sql::OutputColumn& c) {
    return c.sourceTable.isEmpty() ? c.name : c.sourceTable + QLatin1Char('.') + c.sourceField;
}

} // namespace

// ---- common ----------------------------------------------------------------------------------

void RecordsetImpl::ensureOpen() const {
    if (closed || !db || db->closed) Raise(errObjectInvalid);
}

bool RecordsetImpl::hasRow() const {
    if (editMode == dbEditAdd) return true;
    if (kind == RsKind::Table) return hasCurrent;
    return pos >= 0 && pos < ks->rowCount() && !ks->deleted[static_cast<size_t>(pos)];
}

void RecordsetImpl::requireRow() const {
    if (!hasRow()) Raise(errNoCurrentRecord);
}

void RecordsetImpl::discardEdit() {
    if (editMode == dbEditNone) return;
    editMode = dbEditNone;
    editBuf.clear();
    dirty.clear();
    editOrig.clear();
    reserved.clear();
    if (lockHeld && db && !db->closed) {
        lockHeld = false;
        try {
            if (db->transDepth > 0) db->conn.execScript(QStringLiteral("ROLLBACK TO ks_edit; RELEASE ks_edit"));
            else db->conn.exec(QStringLiteral("ROLLBACK"));
        } catch (const EngineError&) {
        }
    }
}

void RecordsetImpl::buildNames() {
    byName.clear();
    byExact.clear();
    for (size_t i = 0; i < columns.size(); ++i) byExact.insert(columns[i].name, byExact.contains(columns[i].name) ? -2 : static_cast<int>(i));
    for (size_t i = 0; i < columns.size(); ++i) {
        QString k = NameKey(columns[i].name);
        byName.insert(k, byName.contains(k) ? -2 : static_cast<int>(i));
    }
}

int RecordsetImpl::ordinalOf(const QString& name) const {
    auto exact = byExact.constFind(name);
    if (exact != byExact.constEnd() && exact.value() >= 0) return exact.value();
    QString k = NameKey(name);
    auto it = byName.constFind(k);
    if (it != byName.constEnd() && it.value() >= 0) return it.value();
    if (it == byName.constEnd()) {
        int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > 0) {
            // "Table.Field" finds the field of that source when its bare name is unique.
            QString src = NameKey(name.left(dot)), fld = NameKey(name.mid(dot + 1));
            int found = -1;
            for (size_t i = 0; i < columns.size(); ++i) {
                const auto& c = columns[i];
                if (NameKey(c.sourceField) != fld && NameKey(c.name) != fld) continue;
                bool srcMatch = NameKey(c.sourceTable) == src;
                if (!srcMatch && tr && c.keyIndex >= 0 && c.keyIndex < static_cast<int>(tr->keys.size()))
                    srcMatch = NameKey(tr->keys[static_cast<size_t>(c.keyIndex)].source) == src;
                if (srcMatch && NameKey(c.name) == fld) { found = static_cast<int>(i); break; }
            }
            if (found >= 0) return found;
        }
    }
    Raise(errItemNotFound, name);
}

namespace {

void loadKeysetRow(RecordsetImpl& r);

} // namespace

Variant RecordsetImpl::value(int ordinal) {
    ensureOpen();
    if (ordinal < 0 || ordinal >= static_cast<int>(columns.size())) Raise(errItemNotFound, QString::number(ordinal));
    if (editMode != dbEditNone) return editBuf[static_cast<size_t>(ordinal)];
    requireRow();
    if (kind == RsKind::Table) return cur.values[static_cast<size_t>(ordinal)];
    if (kind == RsKind::Static) return ks->values[static_cast<size_t>(pos)][static_cast<size_t>(ordinal)];
    loadKeysetRow(*this);
    return rowValues[static_cast<size_t>(ordinal)];
}

void RecordsetImpl::setValue(int ordinal, const Variant& v) {
    ensureOpen();
    if (ordinal < 0 || ordinal >= static_cast<int>(columns.size())) Raise(errItemNotFound, QString::number(ordinal));
    if (editMode == dbEditNone) {
        if (!updatable) Raise(errReadOnly);
        Raise(errUpdateWithoutAddNew);
    }
    const auto& c = columns[static_cast<size_t>(ordinal)];
    if (!c.updatable) Raise(errFieldCannotBeUpdated, c.name);
    if (kind == RsKind::Table) {
        const auto& f = table.fields[static_cast<size_t>(ordinal)];
        if ((f.attributes & dbAutoIncrField) && editMode == dbEditInProgress &&
            !v.sameAs(editOrig[static_cast<size_t>(ordinal)]))
            Raise(errFieldCannotBeUpdated, f.name);
    }
    editBuf[static_cast<size_t>(ordinal)] = CoerceToField(v, c.type, c.size, label(c));
    dirty[static_cast<size_t>(ordinal)] = 1;
}

// ---- table type ------------------------------------------------------------------------------

namespace {

struct Part {
    QString where;
    std::vector<Variant> binds;
};

QString selectList(const TableMeta& t) {
    QString s = QStringLiteral("SELECT rowid");
    for (const auto& f : t.fields) s += QStringLiteral(", ") + QuoteIdentifier(f.name);
    return s + QStringLiteral(" FROM ") + QuoteIdentifier(t.name);
}

const IndexMeta* currentIndex(const RecordsetImpl& r) {
    return r.indexPos >= 0 ? &r.table.indexes[static_cast<size_t>(r.indexPos)] : nullptr;
}

QString orderBy(const RecordsetImpl& r, bool forward) {
    QString s = QStringLiteral(" ORDER BY ");
    if (const IndexMeta* ix = currentIndex(r)) {
        for (size_t i = 0; i < ix->ordinals.size(); ++i) {
            bool desc = ix->def.fields[i].descending != !forward;
            s += QuoteIdentifier(r.table.fields[static_cast<size_t>(ix->ordinals[i])].name) +
                 (desc ? QStringLiteral(" DESC, ") : QStringLiteral(", "));
        }
    }
    return s + (forward ? QStringLiteral("rowid") : QStringLiteral("rowid DESC"));
}

// The conditions, in walking order, of the rows that come after (FORWARD) or before the key
// VALS (a prefix of the index fields; with ROWID the full key of a row). INCLUDEEQUAL keeps the
// rows whose prefix equals VALS. Nulls are the lowest value; descending fields walk reversed.
std::vector<Part> keyParts(const RecordsetImpl& r, const std::vector<Variant>& vals, const qint64* rowid, bool forward,
                           bool includeEqual) {
    std::vector<Part> parts;
    const IndexMeta* ix = currentIndex(r);
    auto col = [&](size_t i) {
        return QuoteIdentifier(r.table.fields[static_cast<size_t>(ix ? ix->ordinals[i] : 0)].name);
    };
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
            if (v.isNull()) add(QStringLiteral(" IS NOT NULL"), false);
            else add(QStringLiteral(" > ?"), true);
        } else if (!v.isNull()) {
            add(QStringLiteral(" < ?"), true);
            add(QStringLiteral(" IS NULL"), false);
        }
    }
    return parts;
}

// An index that ignores Nulls leaves out the rows whose indexed fields are all Null.
QString ignoredNulls(const RecordsetImpl& r) {
    const IndexMeta* ix = currentIndex(r);
    if (!ix || !ix->def.ignoreNulls) return QString();
    QString s;
    for (int o : ix->ordinals)
        s += (s.isEmpty() ? QStringLiteral("NOT (") : QStringLiteral(" AND ")) + QuoteIdentifier(r.table.fields[static_cast<size_t>(o)].name) + QStringLiteral(" IS NULL");
    return s + QLatin1Char(')');
}

QString whereClause(const RecordsetImpl& r, const Part& p) {
    const QString ignore = ignoredNulls(r);
    if (ignore.isEmpty()) return p.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + p.where;
    return QStringLiteral(" WHERE ") + (p.where.isEmpty() ? ignore : QStringLiteral("(") + p.where + QStringLiteral(") AND ") + ignore);
}

std::vector<TableRow> fetchParts(RecordsetImpl& r, const std::vector<Part>& parts, bool forward, int limit) {
    std::vector<TableRow> out;
    QString base = selectList(r.table);
    QString order = orderBy(r, forward);
    for (const auto& p : parts) {
        if (static_cast<int>(out.size()) >= limit) break;
        QString sqlText = base + whereClause(r, p) + order + QStringLiteral(" LIMIT ?");
        Stmt st = r.db->conn.prepare(sqlText);
        int i = 1;
        for (const auto& b : p.binds) st.bind(i++, b);
        st.bindInt(i, limit - static_cast<int>(out.size()));
        const size_t n = r.table.fields.size();
        while (st.step()) {
            TableRow row;
            row.rowid = st.intValue(0);
            row.values.reserve(n);
            for (size_t c = 0; c < n; ++c) row.values.push_back(st.value(static_cast<int>(c) + 1, r.table.fields[c].type));
            out.push_back(std::move(row));
        }
    }
    return out;
}

std::vector<Variant> keyOf(const RecordsetImpl& r, const TableRow& row) {
    std::vector<Variant> k;
    if (const IndexMeta* ix = currentIndex(r))
        for (int o : ix->ordinals) k.push_back(row.values[static_cast<size_t>(o)]);
    return k;
}

void setCurrent(RecordsetImpl& r, TableRow row) {
    r.cur = std::move(row);
    r.hasCurrent = true;
    r.anchor = RecordsetImpl::Anchor::Row;
    r.bof = r.eof = false;
}

bool windowUsable(RecordsetImpl& r, bool forward) {
    if (r.window.empty() || r.windowForward != forward || r.windowEpoch != WriteEpoch()) return false;
    if (r.windowTimer.isValid() && r.windowTimer.elapsed() < 2) return true;
    // Other connections' commits: check now and then while walking.
    qint64 v = r.db->conn.queryInt(QStringLiteral("PRAGMA data_version"), 0);
    if (v != r.db->dataVersion) {
        r.db->dataVersion = v;
        r.window.clear();
        return false;
    }
    r.windowTimer.restart();
    return true;
}

void takeWindow(RecordsetImpl& r, std::vector<TableRow> rows, bool forward) {
    // rows[0] becomes current; the rest is kept, nearest first (stored reversed for pop_back).
    TableRow first = std::move(rows.front());
    r.window.clear();
    for (size_t i = rows.size(); i-- > 1;) r.window.push_back(std::move(rows[i]));
    r.windowForward = forward;
    r.windowEpoch = WriteEpoch();
    r.windowTimer.restart();
    setCurrent(r, std::move(first));
}

// Moves one row forward or back from the anchor; false at the end.
bool step(RecordsetImpl& r, bool forward) {
    if (windowUsable(r, forward)) {
        TableRow row = std::move(r.window.back());
        r.window.pop_back();
        setCurrent(r, std::move(row));
        r.windowSize = std::min(kMaxWindow, r.windowSize * 2);
        return true;
    }
    r.window.clear();
    std::vector<Part> parts;
    using A = RecordsetImpl::Anchor;
    switch (r.anchor) {
    case A::Start: case A::End:
        if ((r.anchor == A::Start) == forward) parts.push_back(Part{});
        break;
    case A::Row: {
        std::vector<Variant> k = keyOf(r, r.cur);
        parts = keyParts(r, k, &r.cur.rowid, forward, false);
        break;
    }
    case A::Deleted:
        parts = keyParts(r, r.anchorKey, &r.anchorRowid, forward, false);
        break;
    case A::SeekPos:
        parts = keyParts(r, r.anchorKey, nullptr, forward, forward);
        break;
    }
    std::vector<TableRow> rows = fetchParts(r, parts, forward, r.windowSize);
    if (rows.empty()) return false;
    r.windowSize = std::min(kMaxWindow, r.windowSize * 2);
    takeWindow(r, std::move(rows), forward);
    return true;
}

void tableEnd(RecordsetImpl& r, bool forward) {
    r.hasCurrent = false;
    r.window.clear();
    if (forward) { r.eof = true; r.anchor = RecordsetImpl::Anchor::End; }
    else { r.bof = true; r.anchor = RecordsetImpl::Anchor::Start; }
}

void tableFirst(RecordsetImpl& r, bool forward, bool raiseWhenEmpty) {
    r.anchor = forward ? RecordsetImpl::Anchor::Start : RecordsetImpl::Anchor::End;
    r.window.clear();
    r.windowSize = 16;
    if (!step(r, forward)) {
        r.hasCurrent = false;
        r.bof = r.eof = true;
        if (raiseWhenEmpty) Raise(errNoCurrentRecord);
    }
}

std::optional<TableRow> tableRowById(RecordsetImpl& r, qint64 rowid) {
    Stmt st = r.db->conn.prepare(selectList(r.table) + QStringLiteral(" WHERE rowid = ?"));
    st.bindInt(1, rowid);
    if (!st.step()) return std::nullopt;
    TableRow row;
    row.rowid = st.intValue(0);
    for (size_t c = 0; c < r.table.fields.size(); ++c) row.values.push_back(st.value(static_cast<int>(c) + 1, r.table.fields[c].type));
    return row;
}

// ---- keyset and static -----------------------------------------------------------------------

void loadKeysetRow(RecordsetImpl& r) {
    // Writes of this process since the row was read show at once.
    if (r.rowRead && r.rowEpoch == WriteEpoch()) return;
    const auto& tr = *r.tr;
    Stmt st = r.db->conn.prepare(tr.fetchSql);
    DatabaseImpl::bindParams(st, tr.fetchParameterNames, r.params);
    int first = static_cast<int>(tr.fetchParameterNames.size()) + 1;
    const qint64* keys = &r.ks->keys[static_cast<size_t>(r.pos) * static_cast<size_t>(r.ks->nkeys)];
    for (int k = 0; k < r.ks->nkeys; ++k) {
        if (keys[k] == kNullKey) st.bindNull(first + k);
        else st.bindInt(first + k, keys[k]);
    }
    if (!st.step()) Raise(errRecordDeleted);
    r.rowValues.clear();
    for (size_t c = 0; c < r.columns.size(); ++c) r.rowValues.push_back(st.value(static_cast<int>(c), r.columns[c].type));
    r.rowRead = true;
    r.rowEpoch = WriteEpoch();
}

void setPos(RecordsetImpl& r, qint64 p) {
    r.pos = p;
    r.rowRead = false;
    r.bof = r.eof = false;
}

qint64 nextLive(const RecordsetImpl& r, qint64 from, int dir) {
    qint64 n = r.ks->rowCount();
    for (qint64 i = from; i >= 0 && i < n; i += dir)
        if (!r.ks->deleted[static_cast<size_t>(i)]) return i;
    return dir > 0 ? n : -1;
}

// Puts the rows of KS in the order of R's sort columns; rows that sort alike keep their order.
void sortRows(const RecordsetImpl& r, Keyset& ks, const std::vector<std::vector<Variant>>& sortValues) {
    std::vector<size_t> order(sortValues.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < r.sortColumns.size(); ++k) {
            int c = Variant::compare(sortValues[a][k], sortValues[b][k]);
            if (c != 0) return r.sortColumns[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
    if (ks.nkeys > 0) {
        const size_t n = static_cast<size_t>(ks.nkeys);
        std::vector<qint64> keys;
        keys.reserve(ks.keys.size());
        for (size_t i : order) keys.insert(keys.end(), ks.keys.begin() + static_cast<std::ptrdiff_t>(i * n),
                                           ks.keys.begin() + static_cast<std::ptrdiff_t>((i + 1) * n));
        ks.keys = std::move(keys);
    } else {
        std::vector<std::vector<Variant>> values;
        values.reserve(ks.values.size());
        for (size_t i : order) values.push_back(std::move(ks.values[i]));
        ks.values = std::move(values);
    }
}

void runQuery(RecordsetImpl& r) {
    const auto& tr = *r.tr;
    auto ks = std::make_shared<Keyset>();
    ks->family = NewFamily();
    ks->nkeys = r.kind == RsKind::Keyset ? static_cast<int>(tr.keys.size()) : 0;
    Stmt st = r.db->conn.prepare(tr.sql);
    DatabaseImpl::bindParams(st, tr.parameterNames, r.params);
    const size_t ncol = r.columns.size();
    qint64 rows = 0;
    // A sorted recordset: each row's sort values, ordered after the query has run.
    std::vector<std::vector<Variant>> sortValues;
    auto readSortValues = [&] {
        if (r.sortColumns.empty()) return;
        std::vector<Variant> v;
        v.reserve(r.sortColumns.size());
        for (const auto& sc : r.sortColumns)
            v.push_back(sc.column < static_cast<int>(ncol) ? st.value(sc.column, r.columns[static_cast<size_t>(sc.column)].type)
                                                            : st.value(sc.column));
        sortValues.push_back(std::move(v));
    };
    if (r.kind == RsKind::Keyset) {
        std::vector<int> cols;
        for (const auto& k : tr.keys) cols.push_back(k.columnIndex);
        sqlite3_stmt* h = st.handle();
        ks->keys.reserve(1024 * cols.size());
        while (st.step()) {
            for (int c : cols) ks->keys.push_back(sqlite3_column_type(h, c) == SQLITE_NULL ? kNullKey : sqlite3_column_int64(h, c));
            readSortValues();
            ++rows;
        }
    } else {
        while (st.step()) {
            std::vector<Variant> row;
            row.reserve(ncol);
            for (size_t c = 0; c < ncol; ++c) row.push_back(st.value(static_cast<int>(c), r.columns[c].type));
            ks->values.push_back(std::move(row));
            readSortValues();
            ++rows;
        }
    }
    if (!r.sortColumns.empty()) sortRows(r, *ks, sortValues);
    ks->deleted.assign(static_cast<size_t>(rows), 0);
    ks->live = ks->rowCount();
    r.ks = ks;
    r.family = ks->family;
    r.pos = -1;
    r.rowRead = false;
    if (ks->live == 0) { r.bof = r.eof = true; }
    else setPos(r, nextLive(r, 0, 1));
}

} // namespace

std::shared_ptr<RecordsetImpl> OpenTableRecordset(const std::shared_ptr<DatabaseImpl>& db, const TableMeta& t) {
    auto r = std::make_shared<RecordsetImpl>();
    r->db = db;
    r->type = dbOpenTable;
    r->kind = RsKind::Table;
    r->table = t;
    r->family = NewFamily();
    for (size_t i = 0; i < t.fields.size(); ++i) {
        sql::OutputColumn c;
        c.name = t.fields[i].name;
        c.sourceTable = t.name;
        c.sourceField = t.fields[i].name;
        c.type = t.fields[i].type;
        c.size = t.fields[i].size;
        c.updatable = !db->readOnly;
        c.keyIndex = 0;
        r->columns.push_back(c);
    }
    r->updatable = !db->readOnly;
    r->buildNames();
    QString cols, marks;
    for (const auto& f : t.fields) {
        r->defaults.push_back(EvaluateDefault(f.defaultValue, f.type, f.size));
        cols += (cols.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(f.name);
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    r->insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuoteIdentifier(t.name), cols, marks);
    tableFirst(*r, true, false);
    return r;
}

std::shared_ptr<RecordsetImpl> OpenQueryRecordset(const std::shared_ptr<DatabaseImpl>& db,
                                                  std::shared_ptr<const sql::Translation> tr, const QString& source,
                                                  int type, const Params& params,
                                                  std::vector<RecordsetImpl::SortColumn> sortColumns) {
    auto r = std::make_shared<RecordsetImpl>();
    r->db = db;
    r->type = type;
    r->sortColumns = std::move(sortColumns);
    r->tr = std::move(tr);
    r->source = source;
    r->params = params;
    r->columns = r->tr->columns;
    bool keyset = type == dbOpenDynaset && r->tr->updatable && !r->tr->keys.empty() && !r->tr->fetchSql.isEmpty();
    r->kind = keyset ? RsKind::Keyset : RsKind::Static;
    r->updatable = keyset && !db->readOnly;
    r->forwardOnly = type == dbOpenForwardOnly;
    if (!r->updatable)
        for (auto& c : r->columns) c.updatable = false;
    r->buildNames();
    runQuery(*r);
    return r;
}

std::shared_ptr<RecordsetImpl> OpenNativeRecordset(const std::shared_ptr<DatabaseImpl>& db, const QString& sqlText,
                                                   const Params& params) {
    auto r = std::make_shared<RecordsetImpl>();
    r->db = db;
    r->type = dbOpenSnapshot;
    r->kind = RsKind::Static;
    r->updatable = false;
    r->params = params;
    auto ks = std::make_shared<Keyset>();
    ks->family = NewFamily();
    Stmt st = db->conn.prepare(sqlText);
    std::vector<QString> names(static_cast<size_t>(sqlite3_bind_parameter_count(st.handle())));
    DatabaseImpl::bindParams(st, names, params);
    int n = st.columnCount();
    for (int c = 0; c < n; ++c) {
        sql::OutputColumn col;
        col.name = QString::fromUtf8(sqlite3_column_name(st.handle(), c));
        r->columns.push_back(col);
    }
    while (st.step()) {
        std::vector<Variant> row;
        for (int c = 0; c < n; ++c) row.push_back(st.value(c));
        ks->values.push_back(std::move(row));
        ks->deleted.push_back(0);
    }
    ks->live = ks->rowCount();
    r->ks = ks;
    r->family = ks->family;
    r->buildNames();
    if (ks->live == 0) r->bof = r->eof = true;
    else setPos(*r, 0);
    return r;
}

// ---- handle ------------------------------------------------------------------------------

RecordsetImpl& Recordset::d() const {
    if (!d_) Raise(errObjectInvalid);
    d_->ensureOpen();
    return *d_;
}

int Recordset::Type() const { return d().type; }
bool Recordset::IsOpen() const { return d_ && !d_->closed && d_->db && !d_->db->closed; }

void Recordset::Close() {
    if (!d_ || d_->closed) return;
    d_->discardEdit();
    d_->closed = true;
    d_->window.clear();
}

bool Recordset::Bof() const { return d().bof; }
bool Recordset::Eof() const { return d().eof; }
bool Recordset::NoMatch() const { return d().noMatch; }

void Recordset::MoveFirst() {
    RecordsetImpl& r = d();
    r.discardEdit();
    if (r.kind == RsKind::Table) { tableFirst(r, true, true); return; }
    if (r.forwardOnly && r.pos > 0) Raise(errInvalidOperation);
    qint64 p = nextLive(r, 0, 1);
    if (p >= r.ks->rowCount()) Raise(errNoCurrentRecord);
    setPos(r, p);
}

void Recordset::MoveLast() {
    RecordsetImpl& r = d();
    r.discardEdit();
    if (r.kind == RsKind::Table) { tableFirst(r, false, true); return; }
    if (r.forwardOnly) Raise(errInvalidOperation);
    qint64 p = nextLive(r, r.ks->rowCount() - 1, -1);
    if (p < 0) Raise(errNoCurrentRecord);
    setPos(r, p);
}

void Recordset::MoveNext() {
    RecordsetImpl& r = d();
    r.discardEdit();
    if (r.kind == RsKind::Table) {
        if (r.eof && r.anchor != RecordsetImpl::Anchor::SeekPos) Raise(errNoCurrentRecord);
        if (!step(r, true)) tableEnd(r, true);
        else r.bof = false;
        return;
    }
    if (r.eof) Raise(errNoCurrentRecord);
    qint64 p = nextLive(r, r.pos + 1, 1);
    if (p >= r.ks->rowCount()) {
        r.pos = r.ks->rowCount();
        r.rowRead = false;
        r.eof = true;
        return;
    }
    setPos(r, p);
}

void Recordset::MovePrevious() {
    RecordsetImpl& r = d();
    r.discardEdit();
    if (r.forwardOnly) Raise(errInvalidOperation);
    if (r.kind == RsKind::Table) {
        if (r.bof && r.anchor != RecordsetImpl::Anchor::SeekPos) Raise(errNoCurrentRecord);
        if (!step(r, false)) tableEnd(r, false);
        else r.eof = false;
        return;
    }
    if (r.bof) Raise(errNoCurrentRecord);
    qint64 p = nextLive(r, std::min(r.pos, r.ks->rowCount()) - 1, -1);
    if (p < 0) {
        r.pos = -1;
        r.rowRead = false;
        r.bof = true;
        return;
    }
    setPos(r, p);
}

void Recordset::Move(qint64 rows) {
    if (rows == 0) {
        d().requireRow();
        return;
    }
    RecordsetImpl& r = d();
    if (r.kind == RsKind::Table) {
        for (qint64 i = 0; i < std::llabs(rows); ++i) {
            if (rows > 0) { MoveNext(); if (r.eof) break; }
            else { MovePrevious(); if (r.bof) break; }
        }
        return;
    }
    r.discardEdit();
    r.requireRow();
    qint64 p = r.pos;
    int dir = rows > 0 ? 1 : -1;
    for (qint64 i = 0; i < std::llabs(rows); ++i) {
        p = nextLive(r, p + dir, dir);
        if (p < 0 || p >= r.ks->rowCount()) break;
    }
    if (p < 0) { r.pos = -1; r.bof = true; r.rowRead = false; return; }
    if (p >= r.ks->rowCount()) { r.pos = r.ks->rowCount(); r.eof = true; r.rowRead = false; return; }
    setPos(r, p);
}

void Recordset::Move(qint64 rows, const Bookmark& from) {
    SetBookmark(from);
    Move(rows);
}

qint64 Recordset::RecordCount() const {
    RecordsetImpl& r = d();
    if (r.kind == RsKind::Table)
        return r.db->conn.queryInt(QStringLiteral("SELECT count(*) FROM ") + QuoteIdentifier(r.table.name));
    if (r.forwardOnly) return std::min(r.pos + 1, r.ks->rowCount());
    return r.ks->live;
}

qint64 Recordset::AbsolutePosition() const {
    RecordsetImpl& r = d();
    if (r.kind == RsKind::Table) Raise(errNotSupportedForType);
    if (!r.hasRow() || r.editMode == dbEditAdd) return -1;
    qint64 n = 0;
    for (qint64 i = 0; i < r.pos; ++i) n += r.ks->deleted[static_cast<size_t>(i)] ? 0 : 1;
    return n;
}

void Recordset::SetAbsolutePosition(qint64 target) {
    RecordsetImpl& r = d();
    if (r.kind == RsKind::Table) Raise(errNotSupportedForType);
    r.discardEdit();
    qint64 n = 0;
    for (qint64 i = 0; i < r.ks->rowCount(); ++i) {
        if (r.ks->deleted[static_cast<size_t>(i)]) continue;
        if (n == target) { setPos(r, i); return; }
        ++n;
    }
    Raise(errInvalidArgument);
}

double Recordset::PercentPosition() const {
    RecordsetImpl& r = d();
    if (r.kind == RsKind::Table) {
        if (!r.hasCurrent) return 0;
        qint64 total = RecordCount();
        if (total == 0) return 0;
        std::vector<Variant> k = keyOf(r, r.cur);
        qint64 before = 0;
        for (const auto& p : keyParts(r, k, &r.cur.rowid, false, false)) {
            Stmt st = r.db->conn.prepare(QStringLiteral("SELECT count(*) FROM ") + QuoteIdentifier(r.table.name) + whereClause(r, p));
            int i = 1;
            for (const auto& b : p.binds) st.bind(i++, b);
            if (st.step()) before += st.intValue(0);
        }
        return (before + 1) * 100.0 / static_cast<double>(total);
    }
    qint64 total = r.ks->live;
    if (total == 0) return 0;
    qint64 a = AbsolutePosition();
    return a < 0 ? 0 : (a + 1) * 100.0 / static_cast<double>(total);
}

Bookmark Recordset::GetBookmark() const {
    RecordsetImpl& r = d();
    if (r.editMode == dbEditAdd) Raise(errNoCurrentRecord);
    if (r.kind == RsKind::Table) {
        if (!r.hasCurrent) Raise(errNoCurrentRecord);
        return Bookmark{r.family, r.cur.rowid};
    }
    if (r.pos >= 0 && r.pos < r.ks->rowCount() && r.ks->deleted[static_cast<size_t>(r.pos)]) Raise(errNotValidBookmark);
    r.requireRow();
    return Bookmark{r.family, r.pos};
}

void Recordset::SetBookmark(const Bookmark& b) {
    RecordsetImpl& r = d();
    r.discardEdit();
    if (b.family != r.family) Raise(errNotValidBookmark);
    if (r.kind == RsKind::Table) {
        auto row = tableRowById(r, b.key);
        if (!row) Raise(errNotValidBookmark);
        r.window.clear();
        setCurrent(r, std::move(*row));
        return;
    }
    if (b.key < 0 || b.key >= r.ks->rowCount() || r.ks->deleted[static_cast<size_t>(b.key)]) Raise(errNotValidBookmark);
    setPos(r, b.key);
}

Bookmark Recordset::LastModified() const {
    RecordsetImpl& r = d();
    if (!r.lastModified.isValid()) Raise(errNoCurrentRecord);
    return r.lastModified;
}

QString Recordset::Index() const {
    RecordsetImpl& r = d();
    if (r.kind != RsKind::Table) Raise(errNotSupportedForType);
    return r.indexPos >= 0 ? r.table.indexes[static_cast<size_t>(r.indexPos)].def.name : QString();
}

void Recordset::SetIndex(const QString& name) {
    RecordsetImpl& r = d();
    if (r.kind != RsKind::Table) Raise(errNotSupportedForType);
    r.discardEdit();
    if (name.isEmpty()) {
        r.indexPos = -1;
    } else {
        int found = -1;
        for (size_t i = 0; i < r.table.indexes.size(); ++i)
            if (NameKey(r.table.indexes[i].def.name) == NameKey(name)) found = static_cast<int>(i);
        if (found < 0) {
            // The catalog may have gained the index since the recordset opened.
            r.db->refreshCatalog();
            if (const TableMeta* t = r.db->catalog.tableById(r.table.tid)) {
                if (const IndexMeta* ix = t->findIndex(name)) {
                    r.table.indexes = t->indexes;
                    for (size_t i = 0; i < r.table.indexes.size(); ++i)
                        if (r.table.indexes[i].iid == ix->iid) found = static_cast<int>(i);
                }
            }
        }
        if (found < 0) Raise(errNotAnIndex, name);
        r.indexPos = found;
    }
    tableFirst(r, true, false);
}

void Recordset::Seek(const QString& op, const std::vector<Variant>& values) {
    RecordsetImpl& r = d();
    if (r.kind != RsKind::Table) Raise(errNotSupportedForType);
    if (r.indexPos < 0) Raise(errNoCurrentIndex);
    r.discardEdit();
    const IndexMeta& ix = r.table.indexes[static_cast<size_t>(r.indexPos)];
    if (values.empty() || values.size() > ix.ordinals.size()) Raise(errInvalidArgument);
    QString o = op.trimmed();
    bool forward, includeEqual;
    if (o == QLatin1String("=") || o == QLatin1String(">=")) { forward = true; includeEqual = true; }
    else if (o == QLatin1String(">")) { forward = true; includeEqual = false; }
    else if (o == QLatin1String("<=")) { forward = false; includeEqual = true; }
    else if (o == QLatin1String("<")) { forward = false; includeEqual = false; }
    else Raise(errInvalidArgument, op);
    std::vector<Variant> vals;
    for (size_t i = 0; i < values.size(); ++i) {
        const auto& f = r.table.fields[static_cast<size_t>(ix.ordinals[i])];
        try {
            vals.push_back(CoerceToField(values[i], f.type, f.size, r.table.name + QLatin1Char('.') + f.name));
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
        for (size_t i = 0; i < vals.size(); ++i) {
            if (i) p.where += QStringLiteral(" AND ");
            p.where += QuoteIdentifier(r.table.fields[static_cast<size_t>(ix.ordinals[i])].name) + QStringLiteral(" IS ?");
            p.binds.push_back(vals[i]);
        }
        parts.push_back(p);
    } else {
        parts = keyParts(r, vals, nullptr, forward, includeEqual);
    }
    r.window.clear();
    r.windowSize = 16;
    std::vector<TableRow> rows = fetchParts(r, parts, forward, 1);
    if (rows.empty()) {
        r.noMatch = true;
        r.hasCurrent = false;
        r.anchor = RecordsetImpl::Anchor::SeekPos;
        r.anchorKey = vals;
        r.bof = r.eof = false;
        return;
    }
    r.noMatch = false;
    setCurrent(r, std::move(rows.front()));
}

// ---- Find --------------------------------------------------------------------------------

namespace {

bool evaluate(RecordsetImpl& r, const QString& expr, const std::vector<QString>& names, const Params& params) {
    // The criteria's own parameters are ?1..?P; the row's values follow as ?P+1...
    const int p = static_cast<int>(names.size());
    QString sqlText = QStringLiteral("SELECT (") + expr + QStringLiteral(") FROM (SELECT ");
    for (size_t c = 0; c < r.columns.size(); ++c)
        sqlText += QStringLiteral("%1?%2 AS \"c%3\"").arg(c ? QStringLiteral(", ") : QString()).arg(p + 1 + static_cast<int>(c)).arg(c);
    if (r.columns.empty()) sqlText += QStringLiteral("NULL");
    sqlText += QLatin1Char(')');
    Stmt st = r.db->conn.prepare(sqlText);
    const std::vector<Variant>* row;
    if (r.kind == RsKind::Static) row = &r.ks->values[static_cast<size_t>(r.pos)];
    else { loadKeysetRow(r); row = &r.rowValues; }
    DatabaseImpl::bindParams(st, names, params, 1);
    for (size_t c = 0; c < r.columns.size(); ++c) st.bind(p + 1 + static_cast<int>(c), (*row)[c]);
    if (!st.step()) return false;
    return !st.isNull(0) && st.value(0).toDouble() != 0;
}

enum class FindFrom { First, Last, Next, Previous };

void find(RecordsetImpl& r, FindFrom from, const std::function<bool()>& test) {
    if (r.kind == RsKind::Table) Raise(errNotSupportedForType);
    r.discardEdit();
    qint64 n = r.ks->rowCount();
    qint64 start;
    int dir;
    switch (from) {
    case FindFrom::First: start = 0; dir = 1; break;
    case FindFrom::Last: start = n - 1; dir = -1; break;
    case FindFrom::Next: start = r.hasRow() ? r.pos + 1 : (r.pos < 0 ? 0 : n); dir = 1; break;
    default: start = r.hasRow() ? r.pos - 1 : std::min(r.pos, n) - 1; dir = -1; break;
    }
    qint64 saved = r.pos;
    bool savedBof = r.bof, savedEof = r.eof;
    for (qint64 i = start; i >= 0 && i < n; i += dir) {
        if (r.ks->deleted[static_cast<size_t>(i)]) continue;
        setPos(r, i);
        bool ok;
        try {
            ok = test();
        } catch (const EngineError& e) {
            if (e.number() == errRecordDeleted) continue; // deleted by another user: skipped
            setPos(r, saved);
            r.bof = savedBof;
            r.eof = savedEof;
            throw;
        }
        if (ok) { r.noMatch = false; return; }
    }
    r.pos = saved;
    r.rowRead = false;
    r.bof = savedBof;
    r.eof = savedEof;
    r.noMatch = true;
}

void findCriteria(RecordsetImpl& r, FindFrom from, const QString& criteria, const Params& params) {
    if (r.kind == RsKind::Table) Raise(errNotSupportedForType);
    std::vector<QString> names;
    QString expr = sql::TranslateCriteria(criteria, r.columns, &names);
    find(r, from, [&] { return evaluate(r, expr, names, params); });
}

} // namespace

void Recordset::FindFirst(const QString& c, const Params& p) { findCriteria(d(), FindFrom::First, c, p); }
void Recordset::FindLast(const QString& c, const Params& p) { findCriteria(d(), FindFrom::Last, c, p); }
void Recordset::FindNext(const QString& c, const Params& p) { findCriteria(d(), FindFrom::Next, c, p); }
void Recordset::FindPrevious(const QString& c, const Params& p) { findCriteria(d(), FindFrom::Previous, c, p); }
void Recordset::FindFirst(const RowPredicate& pred) {
    RecordsetImpl& r = d();
    find(r, FindFrom::First, [&] { return pred(*this); });
}
void Recordset::FindNext(const RowPredicate& pred) {
    RecordsetImpl& r = d();
    find(r, FindFrom::Next, [&] { return pred(*this); });
}

void Recordset::Requery(const Params& params) {
    RecordsetImpl& r = d();
    r.discardEdit();
    if (r.kind == RsKind::Table) { tableFirst(r, true, false); return; }
    if (!r.tr) Raise(errInvalidOperation);
    if (!params.empty()) r.params = params;
    runQuery(r);
}

Recordset Recordset::Clone() const {
    RecordsetImpl& r = d();
    auto c = std::make_shared<RecordsetImpl>();
    c->db = r.db;
    c->type = r.type;
    c->kind = r.kind;
    c->updatable = r.updatable;
    c->forwardOnly = r.forwardOnly;
    c->family = r.family;
    c->columns = r.columns;
    c->byName = r.byName;
    c->table = r.table;
    c->tr = r.tr;
    c->source = r.source;
    c->params = r.params;
    c->sortColumns = r.sortColumns;
    c->derivedDepth = r.derivedDepth;
    c->ks = r.ks;
    c->pos = -1;
    c->bof = c->eof = false;
    c->hasCurrent = false;
    c->anchor = RecordsetImpl::Anchor::Start;
    r.db->recordsets.push_back(c);
    return Recordset(c);
}

// ---- Sort and Filter ---------------------------------------------------------------------

namespace {

void requireQueryRecordset(const RecordsetImpl& r) {
    if (r.kind == RsKind::Table || r.forwardOnly) Raise(errNotSupportedForType);
}

struct SortItem {
    QString expression;
    bool descending = false;
};

// "a, [b c] DESC, x & y ASC": the items split at commas outside brackets, quotes and parentheses.
std::vector<SortItem> splitSort(const QString& text) {
    std::vector<SortItem> items;
    QString part;
    int depth = 0;
    QChar quote;
    auto flush = [&] {
        QString t = part.trimmed();
        part.clear();
        if (t.isEmpty()) Raise(errSyntaxInCriteria, text);
        SortItem it;
        const int blank = t.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
        const QString last = blank > 0 ? t.mid(blank + 1) : QString();
        if (last.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ||
            last.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0) {
            it.descending = last.size() == 4;
            t = t.left(blank).trimmed();
        }
        it.expression = t;
        items.push_back(it);
    };
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            flush();
            continue;
        }
        part += c;
    }
    flush();
    return items;
}

} // namespace

QString Recordset::Sort() const { return d().sortText; }
void Recordset::SetSort(const QString& sort) {
    RecordsetImpl& r = d();
    requireQueryRecordset(r);
    r.sortText = sort;
}
QString Recordset::Filter() const { return d().filterText; }
void Recordset::SetFilter(const QString& criteria) {
    RecordsetImpl& r = d();
    requireQueryRecordset(r);
    r.filterText = criteria;
}

Recordset Recordset::OpenRecordset(int type) const {
    RecordsetImpl& r = d();
    requireQueryRecordset(r);
    if (!r.tr) Raise(errInvalidOperation);
    const int newType = type == 0 ? r.type : type;
    if (newType != dbOpenDynaset && newType != dbOpenSnapshot && newType != dbOpenForwardOnly) Raise(errInvalidArgument);
    r.db->checkUsable();
    // The source query becomes a named subquery whose columns are "c0", "c1", ... as the
    // criteria translation refers to them; the hidden key columns keep their positions.
    int width;
    {
        Stmt st = r.db->conn.prepare(r.tr->sql);
        width = st.columnCount();
    }
    auto tr = std::make_shared<sql::Translation>(*r.tr);
    std::vector<QString> names = r.tr->parameterNames;
    const QString filter = r.filterText.trimmed().isEmpty() ? QString() : sql::TranslateCriteria(r.filterText, r.columns, &names);
    std::vector<RecordsetImpl::SortColumn> sortColumns;
    QString extra;
    if (!r.sortText.trimmed().isEmpty()) {
        for (const SortItem& it : splitSort(r.sortText)) {
            extra += QStringLiteral(", (") + sql::TranslateCriteria(it.expression, r.columns, &names) + QLatin1Char(')');
            sortColumns.push_back({width + static_cast<int>(sortColumns.size()), it.descending});
        }
    }
    // The order this recordset already has decides between rows that sort alike.
    for (const auto& sc : r.sortColumns) sortColumns.push_back(sc);
    const QString cte = QStringLiteral("\"ks_q%1\"").arg(r.derivedDepth);
    QString cols;
    for (int c = 0; c < width; ++c) cols += (c ? QStringLiteral(", \"c") : QStringLiteral("\"c")) + QString::number(c) + QLatin1Char('"');
    tr->sql = QStringLiteral("WITH %1(%2) AS (%3) SELECT *%4 FROM %1").arg(cte, cols, r.tr->sql, extra);
    if (!filter.isEmpty()) tr->sql += QStringLiteral(" WHERE (") + filter + QLatin1Char(')');
    tr->sqlOrIgnore.clear();
    tr->parameterNames = names;
    auto n = OpenQueryRecordset(r.db, tr, r.source, newType, r.params, std::move(sortColumns));
    n->derivedDepth = r.derivedDepth + 1;
    r.db->recordsets.push_back(n);
    return Recordset(n);
}

// ---- changes -----------------------------------------------------------------------------

namespace {

void beginLock(RecordsetImpl& r) {
    if (!r.lockEdits) return;
    if (r.db->transDepth > 0) r.db->conn.exec(QStringLiteral("SAVEPOINT ks_edit"));
    else r.db->conn.exec(QStringLiteral("BEGIN IMMEDIATE"));
    r.lockHeld = true;
}

void endLock(RecordsetImpl& r) {
    if (!r.lockHeld) return;
    r.lockHeld = false;
    if (r.db->transDepth > 0) r.db->conn.exec(QStringLiteral("RELEASE ks_edit"));
    else r.db->conn.exec(QStringLiteral("COMMIT"));
}

void checkEditable(RecordsetImpl& r) {
    if (!r.updatable) Raise(errReadOnly);
    r.db->checkUsable();
    r.db->checkWritable();
}

const TableMeta* baseTable(RecordsetImpl& r, const QString& name) {
    return r.db->catalog.table(name);
}

// Inserts one row of table T: VALUES by field ordinal (missing ones: the field's default).
qint64 insertRow(RecordsetImpl& r, const TableMeta& t, const std::vector<std::optional<Variant>>& values) {
    QString cols, marks;
    std::vector<Variant> binds;
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const auto& f = t.fields[i];
        Variant v;
        if (values[i]) v = *values[i];
        else if (f.attributes & dbAutoIncrField) continue;
        else v = EvaluateDefault(f.defaultValue, f.type, f.size);
        if (!cols.isEmpty()) { cols += QStringLiteral(", "); marks += QStringLiteral(", "); }
        cols += QuoteIdentifier(f.name);
        marks += QLatin1Char('?');
        binds.push_back(v);
    }
    QString sqlText = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteIdentifier(t.name))
                                     : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuoteIdentifier(t.name), cols, marks);
    Stmt st = r.db->conn.prepare(sqlText);
    for (size_t i = 0; i < binds.size(); ++i) st.bind(static_cast<int>(i) + 1, binds[i]);
    st.run();
    return r.db->conn.lastRowid();
}

void updateRow(RecordsetImpl& r, const TableMeta& t, qint64 rowid, const std::vector<std::pair<int, Variant>>& sets,
               const std::vector<std::pair<int, Variant>>& expected) {
    // Optimistic check: the row must still hold what was read at Edit.
    if (!expected.empty()) {
        QString sel;
        for (const auto& [o, v] : expected) sel += (sel.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(t.fields[static_cast<size_t>(o)].name);
        Stmt st = r.db->conn.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(sel, QuoteIdentifier(t.name)));
        st.bindInt(1, rowid);
        if (!st.step()) Raise(errRecordDeleted);
        for (size_t i = 0; i < expected.size(); ++i) {
            Variant now = st.value(static_cast<int>(i), t.fields[static_cast<size_t>(expected[i].first)].type);
            if (!now.sameAs(expected[i].second)) Raise(errDataChanged);
        }
    }
    if (sets.empty()) return;
    QString s;
    for (const auto& [o, v] : sets) s += (s.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(t.fields[static_cast<size_t>(o)].name) + QStringLiteral(" = ?");
    Stmt st = r.db->conn.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(QuoteIdentifier(t.name), s));
    int i = 1;
    for (const auto& [o, v] : sets) st.bind(i++, v);
    st.bindInt(i, rowid);
    st.run();
    if (r.db->conn.changes() == 0) Raise(errRecordDeleted);
}

bool uniqueOn(const TableMeta& t, const QString& field) {
    int o = t.fieldIndex(field);
    if (o < 0) return false;
    if (t.fields[static_cast<size_t>(o)].attributes & dbAutoIncrField) return true;
    for (const auto& ix : t.indexes)
        if (ix.def.unique && ix.ordinals.size() == 1 && ix.ordinals[0] == o) return true;
    return false;
}

// The table of a keyset row whose rows Delete and AddNew write first: the side of each join
// that is not unique on its join field.
int manySide(RecordsetImpl& r) {
    const auto& tr = *r.tr;
    if (tr.keys.size() == 1) return 0;
    std::vector<char> one(tr.keys.size(), 0);
    for (const auto& l : tr.joinLinks) {
        const TableMeta* a = baseTable(r, tr.keys[static_cast<size_t>(l.leftKey)].table);
        const TableMeta* b = baseTable(r, tr.keys[static_cast<size_t>(l.rightKey)].table);
        if (a && uniqueOn(*a, l.leftField)) one[static_cast<size_t>(l.leftKey)] = 1;
        if (b && uniqueOn(*b, l.rightField)) one[static_cast<size_t>(l.rightKey)] = 1;
    }
    int candidate = -1;
    for (size_t k = 0; k < one.size(); ++k)
        if (!one[k]) {
            if (candidate >= 0) return -1;
            candidate = static_cast<int>(k);
        }
    return candidate;
}

} // namespace

void Recordset::AddNew() {
    RecordsetImpl& r = d();
    r.discardEdit();
    checkEditable(r);
    r.db->refreshCatalog();
    r.hadCurrentBeforeAdd = r.hasRow();
    const size_t n = r.columns.size();
    r.dirty.assign(n, 0);
    r.reserved.clear();
    if (r.kind == RsKind::Table) {
        r.editBuf = r.defaults;
        for (size_t i = 0; i < r.table.fields.size(); ++i)
            if (r.table.fields[i].attributes & dbAutoIncrField)
                r.editBuf[i] = Variant::fromLong(r.db->reserveCounter(r.table.tid, r.table.fids[i]));
    } else {
        r.editBuf.assign(n, Variant::null());
        for (size_t i = 0; i < n; ++i) {
            const auto& c = r.columns[i];
            if (c.sourceTable.isEmpty()) continue;
            const TableMeta* t = baseTable(r, c.sourceTable);
            int o = t ? t->fieldIndex(c.sourceField) : -1;
            if (o < 0) continue;
            const auto& f = t->fields[static_cast<size_t>(o)];
            r.editBuf[i] = (f.attributes & dbAutoIncrField) ? Variant::fromLong(r.db->reserveCounter(t->tid, t->fids[static_cast<size_t>(o)]))
                                                            : EvaluateDefault(f.defaultValue, f.type, f.size);
        }
    }
    r.editMode = dbEditAdd;
}

void Recordset::Edit() {
    RecordsetImpl& r = d();
    r.discardEdit();
    checkEditable(r);
    r.requireRow();
    std::vector<Variant> values;
    if (r.kind == RsKind::Table) values = r.cur.values;
    else {
        r.rowRead = false; // read the row as it stands now
        loadKeysetRow(r);
        values = r.rowValues;
    }
    beginLock(r);
    r.editBuf = values;
    r.editOrig = values;
    r.dirty.assign(r.columns.size(), 0);
    r.editMode = dbEditInProgress;
}

void Recordset::CancelUpdate() {
    RecordsetImpl& r = d();
    if (r.editMode == dbEditNone) Raise(errUpdateWithoutAddNew);
    r.discardEdit();
}

void Recordset::Update() {
    RecordsetImpl& r = d();
    if (r.editMode == dbEditNone) Raise(errUpdateWithoutAddNew);
    r.db->checkUsable();
    DatabaseImpl& db = *r.db;
    BumpWriteEpoch();
    try {
        if (r.kind == RsKind::Table) {
            if (r.editMode == dbEditAdd) {
                qint64 rowid;
                {
                    Stmt st = db.conn.prepare(r.insertSql);
                    for (size_t i = 0; i < r.editBuf.size(); ++i) st.bind(static_cast<int>(i) + 1, r.editBuf[i]);
                    st.run();
                    rowid = db.conn.lastRowid();
                }
                TableRow row;
                row.rowid = rowid;
                row.values = std::move(r.editBuf);
                r.editMode = dbEditNone;
                r.window.clear();
                setCurrent(r, std::move(row));
            } else {
                std::vector<std::pair<int, Variant>> sets, expected;
                for (size_t i = 0; i < r.columns.size(); ++i) {
                    expected.emplace_back(static_cast<int>(i), r.editOrig[i]);
                    if (r.dirty[i]) sets.emplace_back(static_cast<int>(i), r.editBuf[i]);
                }
                updateRow(r, r.table, r.cur.rowid, sets, r.lockHeld ? std::vector<std::pair<int, Variant>>{} : expected);
                endLock(r);
                r.editMode = dbEditNone;
                auto row = tableRowById(r, r.cur.rowid);
                r.window.clear();
                if (row) setCurrent(r, std::move(*row));
            }
            r.lastModified = Bookmark{r.family, r.cur.rowid};
            r.editBuf.clear();
            BumpWriteEpoch();
            return;
        }
        const auto& tr = *r.tr;
        if (r.editMode == dbEditInProgress) {
            StatementGroup g(db);
            std::vector<std::vector<std::pair<int, Variant>>> sets(tr.keys.size()), expected(tr.keys.size());
            for (size_t i = 0; i < r.columns.size(); ++i) {
                const auto& c = r.columns[i];
                if (c.keyIndex < 0 || c.sourceField.isEmpty()) continue;
                const TableMeta* t = baseTable(r, c.sourceTable);
                int o = t ? t->fieldIndex(c.sourceField) : -1;
                if (o < 0) continue;
                expected[static_cast<size_t>(c.keyIndex)].emplace_back(o, r.editOrig[i]);
                if (r.dirty[i]) sets[static_cast<size_t>(c.keyIndex)].emplace_back(o, r.editBuf[i]);
            }
            const qint64* keys = &r.ks->keys[static_cast<size_t>(r.pos) * static_cast<size_t>(r.ks->nkeys)];
            for (size_t k = 0; k < tr.keys.size(); ++k) {
                if (sets[k].empty()) continue;
                const TableMeta* t = baseTable(r, tr.keys[k].table);
                if (!t || keys[k] == kNullKey) Raise(errFieldCannotBeUpdated, tr.keys[k].table);
                updateRow(r, *t, keys[k], sets[k], r.lockHeld ? std::vector<std::pair<int, Variant>>{} : expected[k]);
            }
            g.commit();
            endLock(r);
            r.lastModified = Bookmark{r.family, r.pos};
        } else {
            StatementGroup g(db);
            const size_t nk = tr.keys.size();
            std::vector<char> touched(nk, 0);
            for (size_t i = 0; i < r.columns.size(); ++i)
                if (r.dirty[i] && r.columns[i].keyIndex >= 0) touched[static_cast<size_t>(r.columns[i].keyIndex)] = 1;
            if (nk == 1) touched[0] = 1;
            // Per key table, the values the caller set (by field ordinal).
            std::vector<const TableMeta*> tables(nk, nullptr);
            std::vector<std::vector<std::optional<Variant>>> vals(nk);
            std::vector<std::vector<char>> explicitSet(nk);
            for (size_t k = 0; k < nk; ++k) {
                tables[k] = baseTable(r, tr.keys[k].table);
                if (!tables[k]) Raise(errObjectNotFound, tr.keys[k].table);
                vals[k].assign(tables[k]->fields.size(), std::nullopt);
                explicitSet[k].assign(tables[k]->fields.size(), 0);
            }
            for (size_t i = 0; i < r.columns.size(); ++i) {
                const auto& c = r.columns[i];
                if (c.keyIndex < 0 || c.sourceField.isEmpty()) continue;
                size_t k = static_cast<size_t>(c.keyIndex);
                int o = tables[k]->fieldIndex(c.sourceField);
                if (o < 0) continue;
                vals[k][static_cast<size_t>(o)] = r.editBuf[i];
                if (r.dirty[i]) explicitSet[k][static_cast<size_t>(o)] = 1;
            }
            // The one sides first, then the many side with its join columns set to the new keys.
            int many = manySide(r);
            std::vector<size_t> order;
            for (size_t k = 0; k < nk; ++k)
                if (touched[k] && static_cast<int>(k) != many) order.push_back(k);
            if (many >= 0 && touched[static_cast<size_t>(many)]) order.push_back(static_cast<size_t>(many));
            std::vector<qint64> newKeys(nk, kNullKey);
            std::vector<char> inserted(nk, 0);
            auto fieldValue = [&](size_t k, const QString& field) -> Variant {
                int o = tables[k]->fieldIndex(field);
                if (o < 0) return Variant::null();
                if (vals[k][static_cast<size_t>(o)]) return *vals[k][static_cast<size_t>(o)];
                Stmt st = db.conn.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(QuoteIdentifier(tables[k]->fields[static_cast<size_t>(o)].name), QuoteIdentifier(tables[k]->name)));
                st.bindInt(1, newKeys[k]);
                return st.step() ? st.value(0, tables[k]->fields[static_cast<size_t>(o)].type) : Variant::null();
            };
            for (size_t k : order) {
                for (const auto& l : tr.joinLinks) {
                    size_t other;
                    QString mine, theirs;
                    if (static_cast<size_t>(l.rightKey) == k) { other = static_cast<size_t>(l.leftKey); mine = l.rightField; theirs = l.leftField; }
                    else if (static_cast<size_t>(l.leftKey) == k) { other = static_cast<size_t>(l.rightKey); mine = l.leftField; theirs = l.rightField; }
                    else continue;
                    if (!inserted[other]) continue;
                    int o = tables[k]->fieldIndex(mine);
                    if (o < 0) continue;
                    Variant key = fieldValue(other, theirs);
                    if (explicitSet[k][static_cast<size_t>(o)] && vals[k][static_cast<size_t>(o)] &&
                        !vals[k][static_cast<size_t>(o)]->isNull() && !vals[k][static_cast<size_t>(o)]->sameAs(key))
                        Raise(errInvalidArgument, tables[k]->fields[static_cast<size_t>(o)].name);
                    const auto& f = tables[k]->fields[static_cast<size_t>(o)];
                    vals[k][static_cast<size_t>(o)] = CoerceToField(key, f.type, f.size, tables[k]->name + QLatin1Char('.') + f.name);
                }
                newKeys[k] = insertRow(r, *tables[k], vals[k]);
                inserted[k] = 1;
            }
            // Key tables not written: the row the join links point at, when there is one.
            for (size_t k = 0; k < nk; ++k) {
                if (inserted[k]) continue;
                for (const auto& l : tr.joinLinks) {
                    size_t other;
                    QString mine, theirs;
                    if (static_cast<size_t>(l.rightKey) == k) { other = static_cast<size_t>(l.leftKey); mine = l.rightField; theirs = l.leftField; }
                    else if (static_cast<size_t>(l.leftKey) == k) { other = static_cast<size_t>(l.rightKey); mine = l.leftField; theirs = l.rightField; }
                    else continue;
                    if (!inserted[other]) continue;
                    Variant v = fieldValue(other, theirs);
                    Stmt st = db.conn.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1").arg(QuoteIdentifier(tables[k]->name), QuoteIdentifier(mine)));
                    st.bind(1, v);
                    if (st.step()) { newKeys[k] = st.intValue(0); break; }
                }
            }
            g.commit();
            auto& ks = *r.ks;
            for (size_t k = 0; k < nk; ++k) ks.keys.push_back(newKeys[k]);
            ks.deleted.push_back(0);
            ++ks.live;
            setPos(r, ks.rowCount() - 1);
            r.lastModified = Bookmark{r.family, r.pos};
        }
        r.editMode = dbEditNone;
        r.editBuf.clear();
        r.rowRead = false;
        BumpWriteEpoch();
    } catch (const EngineError&) {
        db.noteFailure();
        throw;
    }
}

void Recordset::Delete() {
    RecordsetImpl& r = d();
    r.discardEdit();
    checkEditable(r);
    r.requireRow();
    BumpWriteEpoch();
    try {
        if (r.kind == RsKind::Table) {
            Stmt st = r.db->conn.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(QuoteIdentifier(r.table.name)));
            st.bindInt(1, r.cur.rowid);
            st.run();
            r.anchorKey = keyOf(r, r.cur);
            r.anchorRowid = r.cur.rowid;
            r.anchor = RecordsetImpl::Anchor::Deleted;
            r.hasCurrent = false;
            r.window.clear();
        } else {
            int k = manySide(r);
            if (k < 0) Raise(errCannotDeleteFromTables);
            qint64 rowid = r.ks->keys[static_cast<size_t>(r.pos) * static_cast<size_t>(r.ks->nkeys) + static_cast<size_t>(k)];
            if (rowid == kNullKey) Raise(errCannotDeleteFromTables);
            const TableMeta* t = baseTable(r, r.tr->keys[static_cast<size_t>(k)].table);
            if (!t) Raise(errObjectNotFound, r.tr->keys[static_cast<size_t>(k)].table);
            Stmt st = r.db->conn.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(QuoteIdentifier(t->name)));
            st.bindInt(1, rowid);
            st.run();
            if (r.db->conn.changes() == 0) Raise(errRecordDeleted);
            r.ks->deleted[static_cast<size_t>(r.pos)] = 1;
            --r.ks->live;
            r.rowRead = false;
        }
    } catch (const EngineError&) {
        r.db->noteFailure();
        throw;
    }
    BumpWriteEpoch();
}

int Recordset::EditMode() const { return d().editMode; }
bool Recordset::LockEdits() const { return d().lockEdits; }
void Recordset::SetLockEdits(bool pessimistic) { d().lockEdits = pessimistic; }
bool Recordset::Updatable() const { return d().updatable; }

int Recordset::FieldCount() const { return static_cast<int>(d().columns.size()); }
Field Recordset::Fields(int ordinal) const {
    RecordsetImpl& r = d();
    if (ordinal < 0 || ordinal >= static_cast<int>(r.columns.size())) Raise(errItemNotFound, QString::number(ordinal));
    return Field(MakeRecordsetField(d_, ordinal));
}
Field Recordset::Fields(const QString& name) const { return Field(MakeRecordsetField(d_, d().ordinalOf(name))); }
Variant Recordset::Value(const QString& name) const { RecordsetImpl& r = d(); return r.value(r.ordinalOf(name)); }
Variant Recordset::Value(int ordinal) const { return d().value(ordinal); }
void Recordset::SetValue(const QString& name, const Variant& v) { RecordsetImpl& r = d(); r.setValue(r.ordinalOf(name), v); }
void Recordset::SetValue(int ordinal, const Variant& v) { d().setValue(ordinal, v); }

} // namespace ks::db
