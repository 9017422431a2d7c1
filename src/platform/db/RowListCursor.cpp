// Query recordsets by position: the rows of a keyset or static copy, their moves and bookmarks,
// Sort and Filter, and the Find operations.
#include "platform/db/Coerce.h"
#include "platform/db/Cursor.h"
#include "platform/db/ErrorText.h"
#include "platform/db/sql/CriteriaText.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

namespace ks::db {

// ---- the rows ----------------------------------------------------------------------------------

void Keyset::markChanged(qint64 p) {
    // Grown when first needed, and again after rows were added; the new entries start as
    // unchanged.
    if (changed.size() < deleted.size()) changed.resize(deleted.size(), 0);
    changed[static_cast<size_t>(p)] = 1;
}

// Gives the position of the row with these ids, or -1. A row marked deleted is found as well. The
// lookup is built as needed: positioned is how many rows have been taken in so far, so a later
// call only handles the rows added since.
qint64 Keyset::positionOf(const qint64* rowKeys) {
    const qint64 n = rowCount();
    if (nkeys == 1) {
        // Rows added since keep the order only when their ids are higher still.
        for (; ascending && positioned < n; ++positioned)
            if (positioned > 0 && keys[static_cast<size_t>(positioned - 1)] >= keys[static_cast<size_t>(positioned)])
                ascending = false;
        // With ids 3, 7, 9 a binary search is enough, and still is after 12 is added. Adding 5
        // after that ends the ascending order for good, and the hash below takes over.
        if (ascending) {
            auto it = std::lower_bound(keys.begin(), keys.end(), rowKeys[0]);
            return it != keys.end() && *it == rowKeys[0] ? static_cast<qint64>(it - keys.begin()) : -1;
        }
        // Until now positioned counted rows whose order was checked, not rows in the hash, so the
        // hash is filled from the first row.
        if (positions.empty()) positioned = 0;
        positions.reserve(static_cast<size_t>(n));
        // emplace keeps the entry that is already there, so of rows with the same id the first
        // position counts.
        for (; positioned < n; ++positioned) positions.emplace(keys[static_cast<size_t>(positioned)], positioned);
        auto it = positions.find(rowKeys[0]);
        return it == positions.end() ? -1 : it->second;
    }
    // Several ids are looked up as one string of their raw bytes: two ids make 16 bytes.
    const size_t width = static_cast<size_t>(nkeys) * sizeof(qint64);
    for (; positioned < n; ++positioned)
        tuplePositions.emplace(std::string(reinterpret_cast<const char*>(keysOf(positioned)), width), positioned);
    auto it = tuplePositions.find(std::string(reinterpret_cast<const char*>(rowKeys), width));
    return it == tuplePositions.end() ? -1 : it->second;
}

namespace {

// Puts the rows of KS in the order of SORTCOLUMNS; rows that sort alike keep their order.
void sortRows(const std::vector<RowListCursor::SortColumn>& sortColumns, Keyset& ks,
              const std::vector<std::vector<Variant>>& sortValues) {
    // Sorts row numbers rather than rows, because the ids of a row lie in one flat list.
    // sortValues[i] has to belong to row i as the query returned it.
    std::vector<size_t> order(sortValues.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < sortColumns.size(); ++k) {
            int c = Variant::compare(sortValues[a][k], sortValues[b][k]);
            // The first column that differs decides. Sorted descending, 12, 15, 12 becomes 15,
            // then the first 12, then the second.
            if (c != 0) return sortColumns[k].descending ? c > 0 : c < 0;
        }
        // Rows that sort alike must give false both ways round, or the comparison would not be a
        // valid order for stable_sort.
        return false;
    });
    // Each row's ids move as a group: with two ids a row, row 2 owns entries 4 and 5.
    if (ks.nkeys > 0) {
        const size_t n = static_cast<size_t>(ks.nkeys);
        std::vector<qint64> keys;
        keys.reserve(ks.keys.size());
        for (size_t i : order)
            keys.insert(keys.end(), ks.keys.begin() + static_cast<std::ptrdiff_t>(i * n),
                        ks.keys.begin() + static_cast<std::ptrdiff_t>((i + 1) * n));
        ks.keys = std::move(keys);
    } else {
        std::vector<std::vector<Variant>> values;
        values.reserve(ks.values.size());
        for (size_t i : order) values.push_back(std::move(ks.values[i]));
        ks.values = std::move(values);
    }
}

// The query's row ids alone, in the query's order: its WIDTH columns are renamed by place, as
// the names of a query opened from another may not be the engine's own; the outer select has no
// order or join of its own, so SQLite keeps the inner order when it merges the two.
QString keysOnlySql(const sql::Translation& q, int width) {
    // For WIDTH 3 and one key in column 2 this gives: WITH "ks_keys"("c0", "c1", "c2") AS (query)
    // SELECT "c2" FROM "ks_keys". WIDTH must be the query's real column count, as SQLite refuses a
    // name list of another length.
    QString sql = QStringLiteral("WITH \"ks_keys\"(");
    for (int c = 0; c < width; ++c) {
        if (c) sql += QLatin1String(", ");
        sql += QLatin1String("\"c") + QString::number(c) + QLatin1Char('"');
    }
    sql += QLatin1String(") AS (") + q.sql + QLatin1String(") SELECT ");
    for (size_t k = 0; k < q.keys.size(); ++k) {
        if (k) sql += QLatin1String(", ");
        sql += QLatin1String("\"c") + QString::number(q.keys[k].columnIndex) + QLatin1Char('"');
    }
    return sql + QLatin1String(" FROM \"ks_keys\"");
}

} // namespace

// Runs the query and replaces the whole row list. The rows are gathered aside and put into ks only
// after the last one is read, so an exception on the way leaves the old rows and position. Clones
// that share the old list keep it.
void RowListCursor::runQuery() {
    const auto& q = *tr;
    auto rows = std::make_shared<Keyset>();
    // The new family number tells these rows from the earlier ones; find uses it to drop matches
    // kept for the old list.
    rows->family = NewFamily();
    auto* keyset = dynamic_cast<KeysetCursor*>(this);
    // nkeys 0 marks a static copy, whose rows lie in values instead of keys; sortRows chooses by
    // it.
    rows->nkeys = keyset ? static_cast<int>(q.keys.size()) : 0;
    // A keyset without sort values of its own reads its row ids only: SQLite then sorts the ids
    // alone and looks up no column that the rows' later fetches read anyway.
    const bool keysOnly = keyset && sortColumns.empty();
    Stmt st = db->conn.prepare(keysOnly ? keysOnlySql(q, sourceWidth()) : q.sql);
    DatabaseImpl::bindParams(st, q.parameterNames, params);
    const size_t ncol = columns.size();
    qint64 count = 0;
    // A sorted recordset: each row's sort values, ordered after the query has run.
    std::vector<std::vector<Variant>> sortValues;
    // A sort column beyond the visible ones has no declared type and is read as SQLite stored it.
    // openDerived puts its sort terms there.
    auto readSortValues = [&] {
        if (sortColumns.empty()) return;
        std::vector<Variant> v;
        v.reserve(sortColumns.size());
        for (const auto& sc : sortColumns)
            v.push_back(sc.column < static_cast<int>(ncol) ? st.value(sc.column, columns[static_cast<size_t>(sc.column)].type)
                                                           : st.value(sc.column));
        sortValues.push_back(std::move(v));
    };
    if (keyset) {
        std::vector<int> cols;
        // In the ids-only query the keys are columns 0, 1 and so on; in the full query they stand
        // at their own places.
        for (size_t k = 0; k < q.keys.size(); ++k) cols.push_back(keysOnly ? static_cast<int>(k) : q.keys[k].columnIndex);
        sqlite3_stmt* h = st.handle();
        rows->keys.reserve(1024 * cols.size());
        bool ascending = cols.size() == 1;
        while (st.step()) {
            // A Null id, as an outer join gives for a side without a row, is stored as kNullKey,
            // so that each row still takes up nkeys entries.
            for (int c : cols)
                rows->keys.push_back(sqlite3_column_type(h, c) == SQLITE_NULL ? kNullKey : sqlite3_column_int64(h, c));
            // The row count can serve as an index into keys here because ascending stays true only
            // with one id a row.
            if (ascending && count > 0)
                ascending = rows->keys[static_cast<size_t>(count - 1)] < rows->keys[static_cast<size_t>(count)];
            readSortValues();
            ++count;
        }
        // Rows in row id order (a table read without a sort) are found by a binary search.
        if (ascending && sortColumns.empty()) {
            // Setting positioned to the full count spares positionOf from checking the same rows
            // again.
            rows->ascending = true;
            rows->positioned = count;
        }
    } else {
        while (st.step()) {
            std::vector<Variant> row;
            row.reserve(ncol);
            // A static copy converts all its column values now, so later reads need no query.
            for (size_t c = 0; c < ncol; ++c) row.push_back(st.value(static_cast<int>(c), columns[c].type));
            rows->values.push_back(std::move(row));
            readSortValues();
            ++count;
        }
    }
    // Has to come before the deletion marks are made: sortRows reorders only keys or values, not
    // the marks.
    if (!sortColumns.empty()) sortRows(sortColumns, *rows, sortValues);
    rows->deleted.assign(static_cast<size_t>(count), 0);
    rows->live = rows->queried = rows->rowCount();
    ks = rows;
    family = rows->family;
    pos = -1;
    rowsChanged();
    // With no rows both ends are set, so moveNext and movePrevious alike raise errNoCurrentRecord.
    if (ks->live == 0)
        bof = eof = true;
    else
        setPos(nextLive(0, 1));
}

std::shared_ptr<RecordsetImpl> OpenQueryRecordset(const std::shared_ptr<DatabaseImpl>& db,
                                                  std::shared_ptr<const sql::Translation> tr, const QString& source, int type,
                                                  const Params& params, std::vector<RowListCursor::SortColumn> sortColumns) {
    // A dynaset needs a query that is updatable, has row ids and can fetch a single row. Otherwise
    // it becomes a static copy that still reports the type asked for, with none of its columns
    // updatable.
    const bool keyset = type == dbOpenDynaset && tr->updatable && !tr->keys.empty() && !tr->fetchSql.isEmpty();
    std::shared_ptr<RowListCursor> r;
    // clang-format off
    if (keyset) r = std::make_shared<KeysetCursor>();
    else if (type == dbOpenForwardOnly) r = std::make_shared<ForwardOnlyCursor>();
    else r = std::make_shared<StaticCursor>();
    // clang-format on
    r->db = db;
    r->type = type;
    r->sortColumns = std::move(sortColumns);
    r->tr = std::move(tr);
    r->source = source;
    r->params = params;
    r->columns = r->tr->columns;
    r->updatable = keyset && !db->readOnly;
    if (!r->updatable)
        for (auto& c : r->columns) c.updatable = false;
    r->buildNames();
    // Comes last, since it reads the translation, parameters, columns and sort columns set above.
    r->runQuery();
    return r;
}

std::shared_ptr<RecordsetImpl> OpenNativeRecordset(const std::shared_ptr<DatabaseImpl>& db, const QString& sqlText,
                                                   const Params& params) {
    // tr stays empty for native SQL, which is why requery and openDerived raise
    // errInvalidOperation on such a recordset.
    auto r = std::make_shared<StaticCursor>();
    r->db = db;
    r->type = dbOpenSnapshot;
    r->updatable = false;
    r->params = params;
    auto rows = std::make_shared<Keyset>();
    rows->family = NewFamily();
    Stmt st = db->conn.prepare(sqlText);
    // One empty name for each parameter SQLite counts in the statement.
    std::vector<QString> names(static_cast<size_t>(sqlite3_bind_parameter_count(st.handle())));
    DatabaseImpl::bindParams(st, names, params);
    const int n = st.columnCount();
    for (int c = 0; c < n; ++c) {
        sql::OutputColumn col;
        col.name = QString::fromUtf8(sqlite3_column_name(st.handle(), c));
        r->columns.push_back(col);
    }
    while (st.step()) {
        std::vector<Variant> row;
        for (int c = 0; c < n; ++c) row.push_back(st.value(c));
        rows->values.push_back(std::move(row));
        rows->deleted.push_back(0);
    }
    rows->live = rows->queried = rows->rowCount();
    r->ks = rows;
    r->family = rows->family;
    r->buildNames();
    if (rows->live == 0)
        r->bof = r->eof = true;
    else
        r->setPos(0);
    return r;
}

// The clone shares the row list itself, so rows added or deleted through one are seen by the
// other, and the same family and positions let bookmarks pass between them. It starts without a
// current row and moves on its own.
void RowListCursor::copyTo(RowListCursor& c) const {
    c.db = db;
    c.type = type;
    c.updatable = updatable;
    c.family = family;
    c.columns = columns;
    c.buildNames();
    c.tr = tr;
    c.source = source;
    c.params = params;
    c.sortColumns = sortColumns;
    c.derivedDepth = derivedDepth;
    c.ks = ks;
    c.pos = -1;
    c.bof = c.eof = false;
}

void RowListCursor::requery(const Params& newParams) {
    if (!tr) Raise(errInvalidOperation);
    // Empty parameters mean that the earlier ones are used again.
    if (!newParams.empty()) params = newParams;
    runQuery();
}

bool RowListCursor::readsTable(int tid, const TableMeta* t) const {
    // A recordset without a translation, such as one from native SQL, answers false for any table.
    if (!tr || !t) return false;
    Q_UNUSED(tid);
    for (const auto& k : tr->keys)
        if (NameKey(k.table) == NameKey(t->name)) return true;
    for (const auto& c : tr->columns)
        if (!c.sourceTable.isEmpty() && NameKey(c.sourceTable) == NameKey(t->name)) return true;
    return false;
}

// ---- positions ---------------------------------------------------------------------------------

bool RowListCursor::hasRow() const {
    // While a row is being added it counts as the current one, wherever pos stands.
    if (editMode == dbEditAdd) return true;
    // Deleting the current row leaves pos on it: there is no current row then, but moveNext and
    // movePrevious still go on from that place.
    return pos >= 0 && pos < ks->rowCount() && !ks->deleted[static_cast<size_t>(pos)];
}

// Landing on a row goes through here. Clearing rowRead_ makes the row's values be read again, as
// those held belong to the row before.
void RowListCursor::setPos(qint64 p) {
    pos = p;
    rowRead_ = false;
    bof = eof = false;
}

// Starts at FROM itself and steps by DIR, 1 or -1, past deleted rows; gives the row count or -1
// when none is left. With rows 1 and 2 of four deleted, going up from 1 gives 3 and going down
// from 2 gives 0. FROM may lie outside the list.
qint64 RowListCursor::nextLive(qint64 from, int dir) const {
    const qint64 n = ks->rowCount();
    for (qint64 i = from; i >= 0 && i < n; i += dir)
        if (!ks->deleted[static_cast<size_t>(i)]) return i;
    return dir > 0 ? n : -1;
}

void RowListCursor::moveFirst() {
    const qint64 p = nextLive(0, 1);
    // Raised before anything is changed, so the position stays as it was.
    if (p >= ks->rowCount()) Raise(errNoCurrentRecord);
    setPos(p);
}

void RowListCursor::moveLast() {
    const qint64 p = nextLive(ks->rowCount() - 1, -1);
    if (p < 0) Raise(errNoCurrentRecord);
    setPos(p);
}

void RowListCursor::moveNext() {
    if (eof) Raise(errNoCurrentRecord);
    // Before the first row pos is -1, so the search begins at row 0.
    const qint64 p = nextLive(pos + 1, 1);
    if (p >= ks->rowCount()) {
        pos = ks->rowCount();
        rowRead_ = false;
        eof = true;
        return;
    }
    setPos(p);
}

void RowListCursor::movePrevious() {
    if (bof) Raise(errNoCurrentRecord);
    // After the last row pos equals the row count: with five rows the search begins at row 4.
    const qint64 p = nextLive(std::min(pos, ks->rowCount()) - 1, -1);
    if (p < 0) {
        pos = -1;
        rowRead_ = false;
        bof = true;
        return;
    }
    setPos(p);
}

// Moves by live rows only: with row 2 of 0 to 4 deleted, two rows on from row 1 is row 4. Going
// past an end sets bof or eof and raises nothing. Moving by 0 stays in place but has the row read
// again.
void RowListCursor::move(qint64 rows) {
    discardEdit();
    requireRow();
    qint64 p = pos;
    const int dir = rows > 0 ? 1 : -1;
    for (qint64 i = 0; i < std::llabs(rows); ++i) {
        p = nextLive(p + dir, dir);
        if (p < 0 || p >= ks->rowCount()) break;
    }
    // clang-format off
    if (p < 0) { pos = -1; bof = true; rowRead_ = false; return; }
    if (p >= ks->rowCount()) { pos = ks->rowCount(); eof = true; rowRead_ = false; return; }
    // clang-format on
    setPos(p);
}

// Counts the live rows before the current one, from zero: at position 3 with row 0 deleted it
// gives 2. It walks the list, so the cost grows with the position.
qint64 RowListCursor::absolutePosition() const {
    if (!hasRow() || editMode == dbEditAdd) return -1;
    qint64 n = 0;
    for (qint64 i = 0; i < pos; ++i) n += ks->deleted[static_cast<size_t>(i)] ? 0 : 1;
    return n;
}

// The reverse of absolutePosition. A negative target, or one not below the number of live rows,
// raises errInvalidArgument and leaves the position alone.
void RowListCursor::setAbsolutePosition(qint64 target) {
    discardEdit();
    qint64 n = 0;
    for (qint64 i = 0; i < ks->rowCount(); ++i) {
        if (ks->deleted[static_cast<size_t>(i)]) continue;
        if (n == target) {
            setPos(i);
            return;
        }
        ++n;
    }
    Raise(errInvalidArgument);
}

double RowListCursor::percentPosition() {
    const qint64 total = ks->live;
    if (total == 0) return 0;
    const qint64 a = absolutePosition();
    // The first of four live rows gives 25 and the last 100; without a current row it is 0.
    return a < 0 ? 0 : (a + 1) * 100.0 / static_cast<double>(total);
}

Bookmark RowListCursor::bookmark() const {
    // A deleted current row gets an error of its own, ahead of the general one for having no row.
    if (pos >= 0 && pos < ks->rowCount() && ks->deleted[static_cast<size_t>(pos)]) Raise(errNotValidBookmark);
    requireRow();
    // The key is the position in the list. It stays good because a deleted row is marked and keeps
    // its place.
    return Bookmark{family, pos};
}

void RowListCursor::setBookmark(const Bookmark& b) {
    // An unset bookmark has key -1 and is refused here; the range is tested before the key is used
    // as an index.
    if (b.key < 0 || b.key >= ks->rowCount() || ks->deleted[static_cast<size_t>(b.key)]) Raise(errNotValidBookmark);
    setPos(b.key);
}

void ForwardOnlyCursor::moveFirst() {
    // The first row may be asked for again while the cursor has not gone beyond it.
    if (pos > 0) Raise(errInvalidOperation);
    StaticCursor::moveFirst();
}

std::shared_ptr<RecordsetImpl> StaticCursor::clone() const {
    auto c = std::make_shared<StaticCursor>();
    copyTo(*c);
    return c;
}

std::shared_ptr<RecordsetImpl> ForwardOnlyCursor::clone() const {
    // Makes its own class rather than a StaticCursor, so the clone keeps the limit on moveFirst.
    auto c = std::make_shared<ForwardOnlyCursor>();
    copyTo(*c);
    return c;
}

// ---- Find ----------------------------------------------------------------------------------

bool RowListCursor::evaluate(const QString& expr, const std::vector<QString>& names, const Params& findParams,
                             const std::vector<Variant>& row) {
    // The criteria's own parameters are ?1..?P; the row's values follow as ?P+1...
    const int p = static_cast<int>(names.size());
    // Lets SQLite judge one row given as bound values. With one criteria parameter and two columns
    // the text is SELECT (expr) FROM (SELECT ?2 AS "c0", ?3 AS "c1"), and expr refers to the
    // columns by those names.
    QString sqlText = QStringLiteral("SELECT (") + expr + QStringLiteral(") FROM (SELECT ");
    for (size_t c = 0; c < columns.size(); ++c)
        sqlText +=
            QStringLiteral("%1?%2 AS \"c%3\"").arg(c ? QStringLiteral(", ") : QString()).arg(p + 1 + static_cast<int>(c)).arg(c);
    // Without columns the inner SELECT would be empty, which is not valid SQL.
    if (columns.empty()) sqlText += QStringLiteral("NULL");
    sqlText += QLatin1Char(')');
    Stmt st = db->conn.prepare(sqlText);
    DatabaseImpl::bindParams(st, names, findParams, 1);
    for (size_t c = 0; c < columns.size(); ++c) st.bind(p + 1 + static_cast<int>(c), row[c]);
    if (!st.step()) return false;
    // A Null result, as from comparing with a Null field, counts as no match.
    return !st.isNull(0) && st.value(0).toDouble() != 0;
}

namespace {

// The types must agree as well as the values, since SQLite can treat the text 5 and the number 5
// differently. The same named parameters in another order count as different, which only costs a
// new query.
bool sameParams(const Params& a, const Params& b) {
    if (a.positional.size() != b.positional.size() || a.named.size() != b.named.size()) return false;
    for (size_t i = 0; i < a.positional.size(); ++i)
        if (a.positional[i].type() != b.positional[i].type() || !a.positional[i].sameAs(b.positional[i])) return false;
    for (size_t i = 0; i < a.named.size(); ++i)
        if (a.named[i].first != b.named[i].first || a.named[i].second.type() != b.named[i].second.type()
            || !a.named[i].second.sameAs(b.named[i].second))
            return false;
    return true;
}

} // namespace

void RowListCursor::find(FindFrom from, const QString& criteria, const Params& findParams) {
    discardEdit();
    // The rows the criteria holds for are found by one query, kept while nothing is written.
    const qint64 version = db->othersVersion();
    // The kept matches serve again only if the criteria, the parameters and the row list are the
    // same and neither this program's write count nor the version seen from other connections has
    // moved. A null criteria means nothing is kept yet.
    if (found_.criteria != criteria || !sameParams(found_.params, findParams) || found_.epoch != WriteEpoch()
        || found_.dataVersion != version || found_.family != ks->family || found_.rows != ks->rowCount()
        || found_.criteria.isNull()) {
        // Done before the fields that describe the matches are set, so if it raises, the old
        // matches keep their old description.
        found_.positions = matches(criteria, findParams);
        found_.criteria = criteria;
        found_.params = findParams;
        found_.epoch = WriteEpoch();
        found_.dataVersion = version;
        found_.family = ks->family;
        found_.rows = ks->rowCount();
    }
    const qint64 n = ks->rowCount();
    const auto& m = found_.positions;
    qint64 hit = -1;
    switch (from) {
    case FindFrom::First:
    case FindFrom::Next: {
        // Next starts after the current row, at 0 from before the first row, and at the end
        // otherwise, where nothing is found.
        const qint64 start = from == FindFrom::First ? 0 : hasRow() ? pos + 1 : (pos < 0 ? 0 : n);
        // The positions are in ascending order, which the binary search needs. For matches 2, 5, 9
        // and row 5 current, the start is 6 and the hit 9. Rows marked deleted are passed over.
        for (auto it = std::lower_bound(m.begin(), m.end(), start); it != m.end() && hit < 0; ++it)
            if (!ks->deleted[static_cast<size_t>(*it)]) hit = *it;
        break;
    }
    case FindFrom::Last:
    case FindFrom::Previous: {
        const qint64 start = from == FindFrom::Last ? n - 1 : hasRow() ? pos - 1 : std::min(pos, n) - 1;
        // upper_bound gives the first match beyond the start, so the loop steps back before it
        // looks. For matches 2, 5, 9 and row 5 current, the start is 4 and the hit 2.
        for (auto it = std::upper_bound(m.begin(), m.end(), start); it != m.begin() && hit < 0;) {
            --it;
            if (!ks->deleted[static_cast<size_t>(*it)]) hit = *it;
        }
        break;
    }
    }
    // Without a hit the position stays where it was and only noMatch tells the caller.
    if (hit < 0) {
        rowRead_ = false;
        noMatch = true;
        return;
    }
    setPos(hit);
    noMatch = false;
    found(hit);
}

void RowListCursor::find(FindFrom from, const std::function<bool()>& test) {
    discardEdit();
    const qint64 n = ks->rowCount();
    qint64 start;
    int dir;
    switch (from) {
    // clang-format off
    case FindFrom::First: start = 0; dir = 1; break;
    case FindFrom::Last: start = n - 1; dir = -1; break;
    case FindFrom::Next: start = hasRow() ? pos + 1 : (pos < 0 ? 0 : n); dir = 1; break;
    default: start = hasRow() ? pos - 1 : std::min(pos, n) - 1; dir = -1; break;
        // clang-format on
    }
    // The test sees a candidate by its being the current row, so the cursor really moves during
    // the search. setPos also clears bof and eof, so these are saved along with the position.
    const qint64 saved = pos;
    const bool savedBof = bof, savedEof = eof;
    auto restore = [&] {
        pos = saved;
        rowRead_ = false;
        bof = savedBof;
        eof = savedEof;
    };
    for (qint64 i = start; i >= 0 && i < n; i += dir) {
        if (ks->deleted[static_cast<size_t>(i)]) continue;
        setPos(i);
        bool ok;
        try {
            ok = test();
        } catch (const EngineError& e) {
            if (e.number() == errRecordDeleted) continue; // deleted by another user: skipped
            // Any other error leaves the recordset where the search began before it is passed on.
            restore();
            throw;
        }
        if (ok) {
            noMatch = false;
            return;
        }
    }
    restore();
    noMatch = true;
}

// A static copy is searched in its own values, a few hundred rows a statement.
std::vector<qint64> StaticCursor::matches(const QString& criteria, const Params& findParams) {
    std::vector<QString> names;
    const QString expr = sql::TranslateCriteria(criteria, columns, &names);
    std::vector<qint64> out;
    const int ncol = static_cast<int>(columns.size());
    const int p = static_cast<int>(names.size());
    const qint64 n = ks->rowCount();
    // A row takes one parameter for each column and one for its position. With 99 columns and no
    // criteria parameters, 30000 / 100 gives 300 rows a statement; with 9 columns 3000 would fit
    // and the cap of 500 applies. At least one row is always taken.
    const qint64 batch = std::max<qint64>(1, std::min<qint64>(500, (30000 - p) / (ncol + 1)));
    QString cols = QStringLiteral("\"p\"");
    for (int c = 0; c < ncol; ++c) cols += QStringLiteral(", \"c%1\"").arg(c);
    for (qint64 from = 0; from < n; from += batch) {
        const qint64 rows = std::min(batch, n - from);
        QString values;
        // The rows' markers are numbered on from the criteria's own: with one of those and two
        // columns the first row is (?2, ?3, ?4) and the second starts at ?5.
        int mark = p;
        for (qint64 r = 0; r < rows; ++r) {
            values += r ? QStringLiteral(", (") : QStringLiteral("(");
            for (int c = 0; c <= ncol; ++c)
                values += QStringLiteral("%1?%2").arg(c ? QStringLiteral(", ") : QString()).arg(++mark);
            values += QLatin1Char(')');
        }
        // "p" carries each row's position through the query. Sorting by it, with the batches taken
        // in order, gives the ascending list that find searches.
        Stmt st = db->conn.prepare(
            QStringLiteral("WITH \"ks_v\"(%1) AS (VALUES %2) SELECT \"p\" FROM \"ks_v\" WHERE (%3) ORDER BY \"p\"")
                .arg(cols, values, expr));
        DatabaseImpl::bindParams(st, names, findParams, 1);
        int at = p;
        // Must bind in the order the markers were written: position first, then the row's values.
        // Deleted rows take part as well and are skipped in find.
        for (qint64 r = from; r < from + rows; ++r) {
            st.bindInt(++at, r);
            for (const auto& v : ks->values[static_cast<size_t>(r)]) st.bind(++at, v);
        }
        while (st.step()) out.push_back(st.intValue(0));
    }
    return out;
}

// ---- Sort and Filter ---------------------------------------------------------------------------

void RowListCursor::requireSortable() const {
    if (!tr) Raise(errInvalidOperation);
}

// The text is only stored; it is translated in openDerived, so a mistake in it shows up there.
void RowListCursor::setSort(const QString& text) {
    sortText_ = text;
}
void RowListCursor::setFilter(const QString& criteria) {
    filterText_ = criteria;
}

// Counts all columns the source query returns, hidden key columns included, so it can exceed
// columns.size(). The statement is prepared for this once; a negative width_ means not counted
// yet.
int RowListCursor::sourceWidth() {
    if (width_ < 0) {
        Stmt st = db->conn.prepare(tr->sql);
        width_ = st.columnCount();
    }
    return width_;
}

std::shared_ptr<RecordsetImpl> RowListCursor::openDerived(int newTypeAsked) {
    requireSortable();
    const int newType = newTypeAsked == 0 ? type : newTypeAsked;
    if (newType != dbOpenDynaset && newType != dbOpenSnapshot && newType != dbOpenForwardOnly) Raise(errInvalidArgument);
    db->checkUsable();
    // The source query becomes a named subquery whose columns are "c0", "c1", ... as the
    // criteria translation refers to them; the hidden key columns keep their positions.
    const int width = sourceWidth();
    // Works on a copy, since this recordset and its clones go on using the original translation.
    auto derived = std::make_shared<sql::Translation>(*tr);
    // Starts with the source query's names and is passed to both translations, so one list serves
    // the whole derived statement.
    std::vector<QString> names = tr->parameterNames;
    const QString where = filterText_.trimmed().isEmpty() ? QString() : sql::TranslateCriteria(filterText_, columns, &names);
    std::vector<SortColumn> order;
    QStringList extra;
    if (!sortText_.trimmed().isEmpty()) {
        for (const sql::SortTerm& t : sql::TranslateSort(sortText_, columns, &names)) {
            extra << t.sql;
            // Each sort term becomes an extra column after the source's own: with width 4, two
            // terms are read from columns 4 and 5.
            order.push_back({width + static_cast<int>(order.size()), t.descending});
        }
    }
    // The order this recordset already has decides between rows that sort alike.
    for (const auto& sc : sortColumns) order.push_back(sc);
    // The depth is part of the subquery's name, so a recordset derived from a derived one does not
    // use the same name twice.
    derived->sql = sql::DerivedQuery(tr->sql, width, QStringLiteral("ks_q%1").arg(derivedDepth), extra, where);
    derived->sqlOrIgnore.clear();
    derived->parameterNames = names;
    auto n = OpenQueryRecordset(db, derived, source, newType, params, std::move(order));
    // The cast holds because OpenQueryRecordset creates nothing but kinds of RowListCursor.
    static_cast<RowListCursor&>(*n).derivedDepth = derivedDepth + 1;
    return n;
}

} // namespace ks::db
