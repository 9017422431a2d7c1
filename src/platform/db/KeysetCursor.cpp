// The keyset cursor: an updatable query kept as the row ids of its base tables, each row read when
// it becomes current; its writes go to the base tables, the many side of a join last.
#include "platform/db/Coerce.h"
#include "platform/db/Cursor.h"
#include "platform/db/ErrorText.h"
#include "platform/db/sql/CriteriaText.h"

#include <sqlite3.h>

#include <algorithm>

namespace ks::db {

namespace {

// The number of matches whose values a find keeps for found(). Matches past it are known by
// position only and are fetched when they become current, which bounds the memory of a find with
// many hits.
constexpr size_t kFoundRowsKept = 512;

// The find statements of the last few criteria, by the query they search: a dynaset opened again
// on the same query (which the translation cache hands the same translation) and searched by the
// same criteria needs no new translation of the criteria.
struct KeysetFindText {
    // Weak, so the cache does not keep a translation alive. An expired entry locks to null and so
    // cannot pass for a new translation that happens to sit at the same address.
    std::weak_ptr<const sql::Translation> tr;
    QString criteria;
    QString sql;
    std::vector<QString> names; // the criteria's own parameters
};
constexpr size_t kKeysetFindTextsKept = 16;
// One list per thread, so it needs no mutex. A hit does not move its entry: the entry dropped when
// the list is full is the one made first.
thread_local std::vector<KeysetFindText> keysetFindTexts; // the most recent last

// The pointer returned goes into the vector, so it holds only until the next entry is added or
// erased on this thread.
const KeysetFindText* keysetFindText(const std::shared_ptr<const sql::Translation>& tr, const QString& criteria) {
    for (auto it = keysetFindTexts.rbegin(); it != keysetFindTexts.rend(); ++it) {
        if (it->criteria != criteria) continue;
        auto held = it->tr.lock();
        if (held == tr) return &*it;
    }
    return nullptr;
}

// Calls F(other, mine, theirs) for each join link between key table K and a key table OTHER for
// which WRITTEN is set: MINE is K's field of the link, THEIRS the other table's.
template <class F>
void forLinksToWritten(const sql::Translation& tr, size_t k, const std::vector<char>& written, F&& f) {
    // F returns true to end the walk and false to go on to the next link. A link that does not
    // touch K is passed over, and so is one whose other table is not yet marked in WRITTEN.
    for (const auto& l : tr.joinLinks) {
        size_t other;
        QString mine, theirs;
        // clang-format off
        if (static_cast<size_t>(l.rightKey) == k) { other = static_cast<size_t>(l.leftKey); mine = l.rightField; theirs = l.leftField; }
        else if (static_cast<size_t>(l.leftKey) == k) { other = static_cast<size_t>(l.rightKey); mine = l.leftField; theirs = l.rightField; }
        else continue;
        // clang-format on
        if (written[other] && f(other, mine, theirs)) return;
    }
}

// Only an index on this one field counts: a unique index on two fields still lets either of them
// repeat. A counter field is taken as unique without an index.
bool uniqueOn(const TableMeta& t, const QString& field) {
    int o = t.fieldIndex(field);
    if (o < 0) return false;
    if (t.fields[static_cast<size_t>(o)].attributes & dbAutoIncrField) return true;
    for (const auto& ix : t.indexes)
        if (ix.def.unique && ix.ordinals.size() == 1 && ix.ordinals[0] == o) return true;
    return false;
}

} // namespace

std::shared_ptr<RecordsetImpl> KeysetCursor::clone() const {
    auto c = std::make_shared<KeysetCursor>();
    copyTo(*c);
    return c;
}

const TableMeta* KeysetCursor::baseTable(const QString& name) const {
    return db->catalog.table(name);
}

// ---- reading ---------------------------------------------------------------------------------

std::vector<Variant> KeysetCursor::rowAt(qint64 p) {
    Stmt st = db->conn.prepare(tr->fetchSql);
    DatabaseImpl::bindParams(st, tr->fetchParameterNames, params);
    // The query's own parameters take the first places and the row ids follow: with 2 parameters
    // and 2 key tables, the ids bind at 3 and 4. kNullKey marks a key table that has no row here
    // and is bound as NULL.
    const int first = static_cast<int>(tr->fetchParameterNames.size()) + 1;
    const qint64* keys = ks->keysOf(p);
    for (int k = 0; k < ks->nkeys; ++k) {
        if (keys[k] == kNullKey)
            st.bindNull(first + k);
        else
            st.bindInt(first + k, keys[k]);
    }
    // The keyset keeps only ids, so a row that has gone from its tables shows up here first, as a
    // fetch without a result. matches relies on this error number to pass over such rows.
    if (!st.step()) Raise(errRecordDeleted);
    std::vector<Variant> row;
    row.reserve(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) row.push_back(st.value(static_cast<int>(c), columns[c].type));
    return row;
}

// The reference is to the cursor's one row buffer, so the next read of a row overwrites what it
// shows.
const std::vector<Variant>& KeysetCursor::currentRow() {
    // Writes of this process since the row was read show at once.
    if (rowRead_ && rowEpoch_ == WriteEpoch()) return rowValues_;
    rowValues_ = rowAt(pos);
    rowRead_ = true;
    rowEpoch_ = WriteEpoch();
    return rowValues_;
}

// currentRow keeps its copy while the write epoch stands still, and the epoch follows this
// process's writes. Clearing the flag forces a fetch, so an edit also starts from what other
// processes have written.
const std::vector<Variant>& KeysetCursor::rowForEdit() {
    rowRead_ = false;
    return currentRow();
}

// ---- Find ------------------------------------------------------------------------------------

// One query over the recordset's own query finds the rows the criteria holds for; the rows added
// or changed through the recordset, which its query may no longer return, are tested one by one.
std::vector<qint64> KeysetCursor::matches(const QString& criteria, const Params& findParams) {
    const size_t own = tr->parameterNames.size();
    const KeysetFindText* text = keysetFindText(tr, criteria);
    if (!text) {
        // The list starts with the query's own names so that the criteria's parameters are
        // numbered after them. With 2 own names and 1 new one it ends with 3; only the third is
        // stored in the entry, and it is bound from place own + 1 = 3.
        std::vector<QString> names = tr->parameterNames;
        const QString expr = sql::TranslateCriteria(criteria, columns, &names);
        KeysetFindText made;
        made.tr = tr;
        made.criteria = criteria;
        made.sql = sql::DerivedQuery(tr->sql, sourceWidth(), QStringLiteral("ks_find"), {}, expr);
        made.names.assign(names.begin() + static_cast<std::ptrdiff_t>(own), names.end());
        if (keysetFindTexts.size() >= kKeysetFindTextsKept) keysetFindTexts.erase(keysetFindTexts.begin());
        keysetFindTexts.push_back(std::move(made));
        text = &keysetFindTexts.back();
    }
    Stmt st = db->conn.prepare(text->sql);
    DatabaseImpl::bindParams(st, tr->parameterNames, params, 1);
    DatabaseImpl::bindParams(st, text->names, findParams, static_cast<int>(own) + 1);
    sqlite3_stmt* h = st.handle();
    std::vector<qint64> out;
    std::vector<qint64> keys(static_cast<size_t>(ks->nkeys));
    foundRows_.clear();
    // Taken before the first step, so a write made while the rows are read makes found() refuse
    // the kept values.
    foundEpoch_ = WriteEpoch();
    // True for rows added after the keyset was filled and for rows changed through it. The changed
    // list may be shorter than the keyset, and a position past its end counts as unchanged.
    auto outside = [&](qint64 p) {
        return p >= ks->queried || (static_cast<size_t>(p) < ks->changed.size() && ks->changed[static_cast<size_t>(p)]);
    };
    while (st.step()) {
        for (int k = 0; k < ks->nkeys; ++k) {
            const int c = tr->keys[static_cast<size_t>(k)].columnIndex;
            keys[static_cast<size_t>(k)] = sqlite3_column_type(h, c) == SQLITE_NULL ? kNullKey : sqlite3_column_int64(h, c);
        }
        const qint64 p = ks->positionOf(keys.data());
        // A negative position is a row that the query returns now but the keyset does not hold.
        // Rows counted as outside are left to the single tests below, or they could be listed
        // twice.
        if (p < 0 || outside(p)) continue;
        out.push_back(p);
        if (out.size() <= kFoundRowsKept) {
            std::vector<Variant> row;
            row.reserve(columns.size());
            for (size_t c = 0; c < columns.size(); ++c) row.push_back(st.value(static_cast<int>(c), columns[c].type));
            foundRows_.emplace(p, std::move(row));
        }
    }
    st.release();
    std::vector<QString> rowNames;
    QString rowExpr;
    auto test = [&](qint64 p) {
        if (ks->deleted[static_cast<size_t>(p)]) return;
        // Translated on the first row that needs it, so a recordset without added or changed rows
        // skips the work. The name list starts empty here because the expression is evaluated on
        // one row's values, without the query around it.
        if (rowExpr.isNull()) rowExpr = sql::TranslateCriteria(criteria, columns, &rowNames);
        try {
            if (evaluate(rowExpr, rowNames, findParams, rowAt(p))) out.push_back(p);
        } catch (const EngineError& e) {
            if (e.number() != errRecordDeleted) throw; // deleted by another user: not found
        }
    };
    // The rows outside the query's answer: those changed through the recordset, then those added.
    const size_t queried = static_cast<size_t>(std::min(ks->queried, ks->rowCount()));
    // With queried = 100, 103 rows and only row 7 changed, this loop tests 7 and the next tests
    // 100, 101 and 102. The two ranges do not overlap, so no position is tested twice.
    for (size_t p = 0; p < std::min(queried, ks->changed.size()); ++p)
        if (ks->changed[p]) test(static_cast<qint64>(p));
    for (qint64 p = static_cast<qint64>(queried); p < ks->rowCount(); ++p) test(p);
    // The query may return rows in an order other than the keyset's, and the tested rows were put
    // at the end, so the positions are sorted before they are handed out.
    std::sort(out.begin(), out.end());
    return out;
}

void KeysetCursor::found(qint64 p) {
    // The kept values are good only while nothing has been written since the find began. On a
    // mismatch, or for a row past the kept ones, nothing is set and currentRow fetches as usual.
    if (foundEpoch_ != WriteEpoch()) return;
    auto it = foundRows_.find(p);
    if (it == foundRows_.end()) return;
    // Taken, not copied: a later find of the same row reads it afresh.
    rowValues_ = std::move(it->second);
    foundRows_.erase(it);
    rowRead_ = true;
    rowEpoch_ = foundEpoch_;
}

// ---- writes ----------------------------------------------------------------------------------

std::vector<Variant> KeysetCursor::newRow() {
    std::vector<Variant> row(columns.size(), Variant::null());
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto& c = columns[i];
        // A column without a source table, or whose field is not in the catalog, stays Null in the
        // new row.
        if (c.sourceTable.isEmpty()) continue;
        const TableMeta* t = baseTable(c.sourceTable);
        const int o = t ? t->fieldIndex(c.sourceField) : -1;
        if (o < 0) continue;
        const auto& f = t->fields[static_cast<size_t>(o)];
        if (f.attributes & dbAutoIncrField) {
            row[i] = Variant::fromLong(db->reserveCounter(t->tid, t->fids[static_cast<size_t>(o)]));
            // The reserved number is remembered with its column index as well as put into the row.
            reserved.emplace_back(static_cast<int>(i), row[i]);
        } else {
            row[i] = EvaluateDefault(f.defaultValue, f.type, f.size);
        }
    }
    return row;
}

// Inserts one row of table T: VALUES by field ordinal (missing ones: the field's default).
qint64 KeysetCursor::insertRow(const TableMeta& t, const std::vector<std::optional<Variant>>& values) {
    QString cols, marks;
    std::vector<Variant> binds;
    std::vector<std::pair<int, qint64>> ownNumbers; // counters given values of their own
    const bool reservedOnly = keepsReservedValues();
    const std::vector<int>& checks = db->writeChecks(t);
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const auto& f = t.fields[i];
        const bool counter = (f.attributes & dbAutoIncrField) != 0;
        Variant v;
        // An absent value and a Null differ here: an absent one takes the field's default, while a
        // Null is written as Null. For a counter both lead to a newly reserved number.
        if (values[i])
            v = *values[i];
        else if (!counter)
            v = EvaluateDefault(f.defaultValue, f.type, f.size);
        if (counter) {
            if (v.isNullOrEmpty())
                v = Variant::fromLong(db->reserveCounter(t.tid, t.fids[i]));
            else if (!reservedOnly)
                ownNumbers.emplace_back(t.fids[i], v.toInt64());
        }
        CheckWrittenValue(checks[i], v, t.name, f.name);
        if (!cols.isEmpty()) {
            cols += QStringLiteral(", ");
            marks += QStringLiteral(", ");
        }
        cols += QuoteIdentifier(f.name);
        marks += QLatin1Char('?');
        binds.push_back(v);
    }
    // A table without fields gives an empty column list, which SQL does not accept in brackets,
    // hence the DEFAULT VALUES form.
    const QString sqlText = cols.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteIdentifier(t.name))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuoteIdentifier(t.name), cols, marks);
    Stmt st = db->conn.prepare(sqlText);
    for (size_t i = 0; i < binds.size(); ++i) st.bind(static_cast<int>(i) + 1, binds[i]);
    st.run();
    // Read straight after the insert, since a later insert on the same connection would replace
    // it.
    const qint64 rowid = db->conn.lastRowid();
    for (const auto& [fid, v] : ownNumbers) db->noteCounterValue(t.tid, fid, v);
    return rowid;
}

// SETS and EXPECTED pair field ordinals of T with values. An empty EXPECTED skips the check of old
// values, as writeEdit asks for when it holds the lock.
void KeysetCursor::updateRow(const TableMeta& t, qint64 rowid, const std::vector<std::pair<int, Variant>>& sets,
                             const std::vector<std::pair<int, Variant>>& expected) {
    // Optimistic check: the row must still hold what was read at Edit.
    if (!expected.empty()) {
        QString sel;
        for (const auto& [o, v] : expected)
            sel += (sel.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(t.fields[static_cast<size_t>(o)].name);
        Stmt st = db->conn.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(sel, QuoteIdentifier(t.name)));
        st.bindInt(1, rowid);
        if (!st.step()) Raise(errRecordDeleted);
        for (size_t i = 0; i < expected.size(); ++i) {
            Variant now = st.value(static_cast<int>(i), t.fields[static_cast<size_t>(expected[i].first)].type);
            // If a price was read as 10 and is now 12, the write stops with errDataChanged, even
            // when SETS holds only some other field.
            if (!now.sameAs(expected[i].second)) Raise(errDataChanged);
        }
    }
    if (sets.empty()) return;
    const std::vector<int>& checks = db->writeChecks(t);
    // clang-format off
    for (const auto& [o, v] : sets) CheckWrittenValue(checks[static_cast<size_t>(o)], v, t.name, t.fields[static_cast<size_t>(o)].name);
    QString s;
    for (const auto& [o, v] : sets) s += (s.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(t.fields[static_cast<size_t>(o)].name) + QStringLiteral(" = ?");
    // clang-format on
    Stmt st = db->conn.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(QuoteIdentifier(t.name), s));
    // Values bind in the order in which the SET list was built and the rowid comes last: with two
    // fields they take 1 and 2, and the rowid takes 3.
    int i = 1;
    for (const auto& [o, v] : sets) st.bind(i++, v);
    st.bindInt(i, rowid);
    st.run();
    // The row can go between the check and the update, and without EXPECTED there was no check, so
    // an update that hits nothing is reported as a deleted row.
    if (db->conn.changes() == 0) Raise(errRecordDeleted);
}

// The table of a keyset row whose rows Delete and AddNew write first: the side of each join that
// is not unique on its join field.
int KeysetCursor::manySide() const {
    if (tr->keys.size() == 1) return 0;
    std::vector<char> one(tr->keys.size(), 0);
    for (const auto& l : tr->joinLinks) {
        const TableMeta* a = baseTable(tr->keys[static_cast<size_t>(l.leftKey)].table);
        const TableMeta* b = baseTable(tr->keys[static_cast<size_t>(l.rightKey)].table);
        if (a && uniqueOn(*a, l.leftField)) one[static_cast<size_t>(l.leftKey)] = 1;
        if (b && uniqueOn(*b, l.rightField)) one[static_cast<size_t>(l.rightKey)] = 1;
    }
    // Exactly one table may be left without a unique join field; two such tables, or none, give
    // -1. With customers joined by their counter to orders by a plain field, customers are marked
    // and orders are the result. writeNew inserts into this table last, and removeCurrent deletes
    // from it alone.
    int candidate = -1;
    for (size_t k = 0; k < one.size(); ++k)
        if (!one[k]) {
            if (candidate >= 0) return -1;
            candidate = static_cast<int>(k);
        }
    return candidate;
}

void KeysetCursor::writeEdit() {
    StatementGroup g(*db, StatementGroup::Counters::Keep); // no row is added
    const size_t nk = tr->keys.size();
    std::vector<std::vector<std::pair<int, Variant>>> sets(nk), expected(nk);
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto& c = columns[i];
        if (c.keyIndex < 0 || c.sourceField.isEmpty()) continue;
        const TableMeta* t = baseTable(c.sourceTable);
        const int o = t ? t->fieldIndex(c.sourceField) : -1;
        if (o < 0) continue;
        // Recorded for unchanged columns too, so a change by someone else to any field the
        // recordset shows of a written table is noticed.
        expected[static_cast<size_t>(c.keyIndex)].emplace_back(o, editOrig[i]);
        if (!dirty[i]) continue;
        // A number once given stays.
        if ((t->fields[static_cast<size_t>(o)].attributes & dbAutoIncrField) && !editOrig[i].isNullOrEmpty()
            && !editBuf[i].sameAs(editOrig[i]))
            Raise(errFieldCannotBeUpdated, t->name + QLatin1Char('.') + t->fields[static_cast<size_t>(o)].name);
        sets[static_cast<size_t>(c.keyIndex)].emplace_back(o, editBuf[i]);
    }
    const qint64* keys = ks->keysOf(pos);
    for (size_t k = 0; k < nk; ++k) {
        if (sets[k].empty()) continue;
        const TableMeta* t = baseTable(tr->keys[k].table);
        // A key table without a row at this position, as an outer join can give, has nothing to
        // update, so setting its fields is refused.
        if (!t || keys[k] == kNullKey) Raise(errFieldCannotBeUpdated, tr->keys[k].table);
        updateRow(*t, keys[k], sets[k], lockHeld ? std::vector<std::pair<int, Variant>>{} : expected[k]);
    }
    g.commit();
    endLock();
    // From now on matches tests this row on its own, because the query's answer may no longer
    // include it. This comes after the commit, so a write that throws leaves the row unmarked.
    ks->markChanged(pos);
    lastModified = Bookmark{family, pos};
    rowRead_ = false;
}

void KeysetCursor::writeNew() {
    StatementGroup g(*db, keepsReservedValues() ? StatementGroup::Counters::Keep : StatementGroup::Counters::Release);
    const size_t nk = tr->keys.size();
    std::vector<char> touched(nk, 0);
    for (size_t i = 0; i < columns.size(); ++i)
        if (dirty[i] && columns[i].keyIndex >= 0) touched[static_cast<size_t>(columns[i].keyIndex)] = 1;
    // With one table a row is inserted even when no field was set. In a join only the tables with
    // a set field are written, and the others are looked up further down.
    if (nk == 1) touched[0] = 1;
    // Per key table, the values the caller set (by field ordinal).
    std::vector<const TableMeta*> tables(nk, nullptr);
    std::vector<std::vector<std::optional<Variant>>> vals(nk);
    std::vector<std::vector<char>> explicitSet(nk);
    for (size_t k = 0; k < nk; ++k) {
        tables[k] = baseTable(tr->keys[k].table);
        if (!tables[k]) Raise(errObjectNotFound, tr->keys[k].table);
        vals[k].assign(tables[k]->fields.size(), std::nullopt);
        explicitSet[k].assign(tables[k]->fields.size(), 0);
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto& c = columns[i];
        if (c.keyIndex < 0 || c.sourceField.isEmpty()) continue;
        const size_t k = static_cast<size_t>(c.keyIndex);
        const int o = tables[k]->fieldIndex(c.sourceField);
        if (o < 0) continue;
        // Untouched columns pass their buffer value on as well. A field that the recordset does
        // not show stays without a value, and insertRow then fills in its default. The explicit
        // flag is kept apart to tell the caller's own values from these.
        vals[k][static_cast<size_t>(o)] = editBuf[i];
        if (dirty[i]) explicitSet[k][static_cast<size_t>(o)] = 1;
    }
    // The one sides first, then the many side with its join columns set to the new keys.
    const int many = manySide();
    std::vector<size_t> order;
    for (size_t k = 0; k < nk; ++k)
        if (touched[k] && static_cast<int>(k) != many) order.push_back(k);
    // With tables 0 and 1 both touched and many = 0, the order is 1, 0. When manySide gives -1 no
    // table is held back, and they are written in key order.
    if (many >= 0 && touched[static_cast<size_t>(many)]) order.push_back(static_cast<size_t>(many));
    std::vector<qint64> newKeys(nk, kNullKey);
    std::vector<char> inserted(nk, 0);
    auto fieldValue = [&](size_t k, const QString& field) -> Variant {
        const int o = tables[k]->fieldIndex(field);
        if (o < 0) return Variant::null();
        if (vals[k][static_cast<size_t>(o)]) return *vals[k][static_cast<size_t>(o)];
        const auto& f = tables[k]->fields[static_cast<size_t>(o)];
        // The field is not among the values sent, so its value arose in insertRow, as a default or
        // a counter, and is read back from the row just inserted.
        Stmt st = db->conn.prepare(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(QuoteIdentifier(f.name), QuoteIdentifier(tables[k]->name)));
        st.bindInt(1, newKeys[k]);
        return st.step() ? st.value(0, f.type) : Variant::null();
    };
    for (size_t k : order) {
        forLinksToWritten(*tr, k, inserted, [&](size_t other, const QString& mine, const QString& theirs) {
            const int o = tables[k]->fieldIndex(mine);
            if (o < 0) return false;
            const Variant key = fieldValue(other, theirs);
            const auto& set = vals[k][static_cast<size_t>(o)];
            const auto& f = tables[k]->fields[static_cast<size_t>(o)];
            // A join field that the caller set to something other than the new key is refused
            // rather than overwritten. A Null, or a value the caller did not set, gives way to the
            // key.
            if (explicitSet[k][static_cast<size_t>(o)] && set && !set->isNull() && !set->sameAs(key))
                Raise(errInvalidArgument, f.name);
            vals[k][static_cast<size_t>(o)] = CoerceToField(key, f.type, f.size, tables[k]->name + QLatin1Char('.') + f.name);
            return false;
        });
        newKeys[k] = insertRow(*tables[k], vals[k]);
        inserted[k] = 1;
    }
    // Key tables not written: the row the join links point at, when there is one.
    for (size_t k = 0; k < nk; ++k) {
        if (inserted[k]) continue;
        forLinksToWritten(*tr, k, inserted, [&](size_t other, const QString& mine, const QString& theirs) {
            // When an order with customer 5 is added and no customer field is set, this finds the
            // customer row whose join field is 5. The lowest rowid wins among several, and the
            // first link that finds a row ends the search; with none the key stays kNullKey.
            Stmt st = db->conn.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1")
                                           .arg(QuoteIdentifier(tables[k]->name), QuoteIdentifier(mine)));
            st.bind(1, fieldValue(other, theirs));
            if (!st.step()) return false;
            newKeys[k] = st.intValue(0);
            return true;
        });
    }
    g.commit();
    // One key per table, one deleted flag and the live count must grow together, or positions and
    // flags no longer match. The queried mark is left alone, so the new row lies past it and
    // matches tests it singly.
    for (size_t k = 0; k < nk; ++k) ks->keys.push_back(newKeys[k]);
    ks->deleted.push_back(0);
    ++ks->live;
    setPos(ks->rowCount() - 1);
    lastModified = Bookmark{family, pos};
}

void KeysetCursor::removeCurrent() {
    const int k = manySide();
    // Only the many side loses a row, as other rows of the join may share the one side. Without a
    // single many side, or without a row on it, the delete is refused.
    if (k < 0) Raise(errCannotDeleteFromTables);
    const qint64 rowid = ks->keysOf(pos)[k];
    if (rowid == kNullKey) Raise(errCannotDeleteFromTables);
    const TableMeta* t = baseTable(tr->keys[static_cast<size_t>(k)].table);
    if (!t) Raise(errObjectNotFound, tr->keys[static_cast<size_t>(k)].table);
    Stmt st = db->conn.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(QuoteIdentifier(t->name)));
    st.bindInt(1, rowid);
    st.run();
    if (db->conn.changes() == 0) Raise(errRecordDeleted);
    // The row is flagged and its keys stay in place, so the positions of the other rows do not
    // shift and bookmarks that hold a position still fit.
    ks->deleted[static_cast<size_t>(pos)] = 1;
    --ks->live;
    rowRead_ = false;
}

} // namespace ks::db
