/*
 * Turns a template's tables, formulas, groups and sorts into SQLite SELECTs and keeps the results
 * for the layout to read by row and column. Callers first register values with column() and
 * expression(), which hand out column numbers; run() then reads the rows, and value(), children()
 * and childValue() look them up. The main rows and each child table number their columns
 * separately. slot_ leads from a main column either to rows_, filled by run(), or to a block that
 * value() fetches on demand. A column registered after run() has no slot and reads as Null until
 * run() is called again.
 */
#include "platform/report/ReportQuery.h"

#include "platform/report/ReportError.h"
#include "platform/report/SqlText.h"

#include <algorithm>
#include <cmath>

namespace ks::report {

namespace {

// The accessors return references, so a cell or row list that does not exist needs a lasting
// object to refer to.
const QVariant kNull;
const std::vector<int> kNoRows;

// Rows of table 1 read together when the printed columns come later, and how many such blocks
// are held at once (pages are mostly read in turn; a repeated group header may reach back).
constexpr int kBlockRows = 128;
// Keep this no larger than kBlocksHeld: block() makes room by dropping blocks held before the
// read, so a bigger read would still overrun the limit.
constexpr int kBlocksRead = 16; // at most, in one read
constexpr size_t kBlocksHeld = 32;

// A key that compares as the database compares: text without regard to case, numbers by value.
// Empty when any part is Null: a Null key matches nothing.
QString KeyOf(const std::vector<QVariant>& row, const std::vector<int>& cols)
{
    QString key;
    for (int c : cols) {
        const QVariant& v = row[size_t(c)];
        if (v.isNull() || !v.isValid())
            return QString();
        // The leading letter keeps types apart: the text "3" gives t3 and the number 3 gives n3,
        // so they do not match. It also makes an empty text a non-empty key, distinct from Null.
        if (v.typeId() == QMetaType::QString) {
            key += u't' + v.toString().toCaseFolded();
        } else {
            // A whole number written as one (the shortest form, and the same for 3 and 3.0).
            const double d = v.toDouble();
            key += u'n';
            // Below 2^53 a double holds whole numbers exactly and the cast to qint64 cannot
            // overflow. Larger values, fractions and infinities take the 17-digit form, which
            // tells any two different doubles apart.
            if (d == std::trunc(d) && std::abs(d) < 9007199254740992.0)
                key += QString::number(qint64(d));
            else
                key += QString::number(d, 'g', 17);
        }
        // Ends the part. Without it the pairs "a", "tb" and "at", "b" would both become "tattb"
        // and match each other.
        key += QChar(0x1f);
    }
    return key;
}

// Whether every row of a read names its own row of table 1, so that the row can be read again
// by its rowid alone.
bool OneRowEach(const RowSet& set)
{
    std::vector<qlonglong> ids;
    ids.reserve(set.rows.size());
    for (const auto& row : set.rows) {
        // Only a 64-bit integer can be listed by rowid later; anything else, such as the missing
        // rowid of an empty table 1, rules out reading in blocks.
        if (row.front().typeId() != QMetaType::LongLong)
            return false;
        ids.push_back(row.front().toLongLong());
    }
    // Sorting brings equal ids together, so one pass finds a repeat: 4, 7, 4 becomes 4, 4, 7. The
    // caller's rows keep their order, since only the copied ids are sorted.
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

} // namespace

// The parent keys are registered with the default Need::Breaks, which puts them in rows_ even in
// two phases; run() relies on that when it matches children. A key naming an unknown table or
// field throws ReportError from here. childData_ is keyed by table position from 1, as the CHILD
// arguments are.
ReportQuery::ReportQuery(const Template& tpl, RowSource& source) : tpl_(tpl), source_(source)
{
    // Keys of child tables are known up front, so the main query carries their parent sides.
    for (size_t i = 0; i < tpl_.tables.size(); ++i) {
        const TableSpec& t = tpl_.tables[i];
        if (t.join != JoinKind::Child)
            continue;
        ChildData& cd = childData_[int(i) + 1];
        for (const JoinKey& k : t.on)
            cd.parentKeyCols.push_back(column(ValueRef::parse(k.from)));
    }
}

// Asks the source once per table and keeps the answer. The returned reference stays good while
// other tables are added, because std::map does not move its elements; sqlOf() holds one across a
// further call.
const QStringList& ReportQuery::fieldsOf(int tableIndex)
{
    auto it = fields_.find(tableIndex);
    if (it == fields_.end()) {
        const QString& name = tpl_.tables[size_t(tableIndex)].name;
        QStringList f = source_.tableFields(name);
        if (f.isEmpty())
            throw ReportError(QStringLiteral("The report database has no table %1").arg(name));
        it = fields_.emplace(tableIndex, f).first;
    }
    return it->second;
}

// Matches the field without regard to case but writes the database's own spelling, quoted and
// prefixed with its table, so the same field asked for in two spellings gives the same SQL and
// shares one column in add().
QString ReportQuery::fieldSql(int tableIndex, const QString& field)
{
    const QString& table = tpl_.tables[size_t(tableIndex)].name;
    for (const QString& f : fieldsOf(tableIndex))
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return QuoteIdentifier(table) + u'.' + QuoteIdentifier(f);
    throw ReportError(QStringLiteral("The report table %1 has no field %2").arg(table, field));
}

// Refuses a field whose table is not in the FROM clause run() builds for that context: the main
// SELECT has no child tables, and a child SELECT has just its own table and the single-row ones.
// The table must already be known to the template, as its index is used unchecked.
void ReportQuery::checkContext(const QString& table, int child)
{
    const int idx = tpl_.tableIndex(table);
    const JoinKind kind = tpl_.tables[size_t(idx)].join;
    const bool ok = child == 0 ? kind != JoinKind::Child : (idx + 1 == child || kind == JoinKind::Single);
    if (!ok)
        throw ReportError(
            child == 0
                ? QStringLiteral("The child table %1 is read only in its child band").arg(table)
                : QStringLiteral("A child band of %1 cannot read table %2").arg(tpl_.tables[size_t(child) - 1].name, table));
}

// Expands the formulas inside a formula, depth first. STACK holds the names now being expanded: if
// A uses B and B uses A, the second A is found there and throws instead of recursing forever. The
// name is taken off afterwards, so A may use B twice.
QString ReportQuery::formulaText(const QString& name, QStringList& stack)
{
    if (stack.contains(name))
        throw ReportError(QStringLiteral("The formula %1 refers to itself").arg(name));
    const int pos = tpl_.findFormula(name);
    if (pos < 0)
        throw ReportError(QStringLiteral("The report has no formula %1").arg(name));
    stack << name;
    const QString text =
        ExpandExpression(tpl_.formulas[size_t(pos) - 1].expression, [&](const QString& n) { return formulaText(n, stack); });
    stack.removeLast();
    return text;
}

QString ReportQuery::expand(const QString& expr)
{
    QStringList stack;
    return ExpandExpression(expr, [&](const QString& n) { return formulaText(n, stack); });
}

// The first form present wins: formula, then expression, then table and field numbers (both from
// 1), then names. Formulas and expressions are put in parentheses so that what is added around
// them, such as = or COLLATE, applies to the whole.
QString ReportQuery::sqlOf(const ValueRef& ref, int child)
{
    if (ref.isFormula()) {
        QStringList stack;
        return u'(' + formulaText(ref.formula, stack) + u')';
    }
    if (!ref.expression.isEmpty())
        return u'(' + expand(ref.expression) + u')';
    if (ref.fieldNo > 0 || ref.tableNo > 0) {
        if (ref.tableNo < 1 || ref.tableNo > int(tpl_.tables.size()))
            throw ReportError(QStringLiteral("The report has no database table %1").arg(ref.tableNo));
        const int idx = ref.tableNo - 1;
        const QStringList& f = fieldsOf(idx);
        if (ref.fieldNo < 1 || ref.fieldNo > f.size())
            throw ReportError(
                QStringLiteral("The report table %1 has no field %2").arg(tpl_.tables[size_t(idx)].name).arg(ref.fieldNo));
        checkContext(tpl_.tables[size_t(idx)].name, child);
        return fieldSql(idx, f[ref.fieldNo - 1]);
    }
    if (tpl_.tables.empty())
        throw ReportError(QStringLiteral("The report reads no table, so it has no field %1").arg(ref.describe()));
    // A field without a table belongs to the band's own table: the child table in a child band,
    // otherwise table 1.
    const QString table = !ref.table.isEmpty() ? ref.table
                          : child > 0          ? tpl_.tables[size_t(child) - 1].name
                                               : tpl_.tables.front().name;
    const int idx = tpl_.tableIndex(table);
    if (idx < 0)
        throw ReportError(QStringLiteral("The report does not read table %1 (field %2)").arg(table, ref.field));
    checkContext(table, child);
    return fieldSql(idx, ref.field);
}

// Equal SQL shares one column, so a value used in ten places is read once. A column first wanted
// for printing is promoted when a page break needs it too, and never demoted. Columns are only
// appended, so numbers already handed out stay valid. For child tables NEED changes nothing, as
// run() reads their columns all at once.
int ReportQuery::add(int child, const QString& sql, Need need)
{
    Part& p = child == 0 ? main_ : childParts_[child];
    const bool forBreaks = need == Need::Breaks;
    const auto it = p.bySql.find(sql);
    if (it != p.bySql.end()) {
        if (forBreaks)
            p.forBreaks[size_t(it->second)] = true;
        return it->second;
    }
    const int col = int(p.sql.size());
    p.bySql.emplace(sql, col);
    p.sql << sql;
    p.forBreaks.push_back(forBreaks);
    return col;
}

int ReportQuery::column(const ValueRef& ref, int child, Need need)
{
    return add(child, sqlOf(ref, child), need);
}

int ReportQuery::expression(const QString& expr, int child, Need need)
{
    return add(child, u'(' + expand(expr) + u')', need);
}

// LIMIT 1 keeps a single-row table from multiplying the report's rows, and the LEFT JOIN keeps
// those rows, with Nulls, when it is empty. The alias repeats the table's name so that field
// references work unchanged.
QString ReportQuery::singleJoins() const
{
    QString s;
    for (const TableSpec& t : tpl_.tables)
        if (t.join == JoinKind::Single)
            s += QStringLiteral(" LEFT JOIN (SELECT * FROM %1 ORDER BY rowid LIMIT 1) AS %1 ON 1").arg(QuoteIdentifier(t.name));
    return s;
}

// Builds the statement from the registered columns, reads the main rows, then reads the child
// tables and ties their rows to the main ones. The order matters: matching children needs both
// rows_ and slot_ filled. Results of an earlier run are replaced, so references and child row
// numbers taken from it no longer hold.
void ReportQuery::run(bool twoPhases)
{
    const QString coll = source_.textCollation();
    const auto collate = [&](const QString& sql, bool desc) {
        return sql + QStringLiteral(" COLLATE ") + coll + (desc ? QStringLiteral(" DESC") : QString());
    };

    // Groups come before the record sort so that rows of one group stay together. A group in
    // original order adds no term.
    QStringList order;
    for (const GroupSpec& g : tpl_.groups)
        if (g.order != SortOrder::Original)
            order << collate(sqlOf(g.by), g.order == SortOrder::Descending);
    for (const SortSpec& s : tpl_.sort)
        order << collate(sqlOf(s.by), s.descending);

    // A one-row source that table 1 is left-joined to: even when table 1 is empty, or the template
    // has no tables, one row comes back carrying the single-row tables' values.
    QString from = QStringLiteral(" FROM (SELECT 1) AS \"__one\"");
    QString joins;
    QString rowid = QStringLiteral("NULL");
    QString t1;
    if (!tpl_.tables.empty()) {
        t1 = QuoteIdentifier(tpl_.tables.front().name);
        fieldsOf(0); // a clear message when table 1 is missing
        rowid = t1 + QStringLiteral(".rowid");
        for (size_t i = 1; i < tpl_.tables.size(); ++i) {
            const TableSpec& t = tpl_.tables[i];
            if (t.join != JoinKind::Lookup)
                continue;
            QStringList on;
            for (const JoinKey& k : t.on)
                on << fieldSql(int(i), k.to) + QStringLiteral(" = ") + sqlOf(ValueRef::parse(k.from));
            joins += QStringLiteral(" LEFT JOIN %1 ON %2").arg(QuoteIdentifier(t.name), on.join(QStringLiteral(" AND ")));
        }
        joins += singleJoins();
        from += QStringLiteral(" LEFT JOIN %1 ON 1").arg(t1) + joins;
        // The last term settles ties by rowid, so rows with equal sort values come in a repeatable
        // order.
        order << rowid;
    }
    const QString orderBy = order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    QStringList cols{rowid};
    cols << main_.sql;
    statement_ = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + from + orderBy;

    rows_.clear();
    emptyRow_.clear();
    blocks_.clear();
    nextBlock_ = -1;
    blockRun_ = 1;
    blockSql_.clear();
    twoPhases_ = false;
    const size_t n = size_t(main_.sql.size());
    slot_.assign(n, 0);
    RowSet set;
    // When every column is needed for breaks, a second phase would have nothing to read.
    const bool anyLater = std::find(main_.forBreaks.begin(), main_.forBreaks.end(), false) != main_.forBreaks.end();
    if (twoPhases && !t1.isEmpty() && anyLater) {
        QStringList first{rowid}, later{rowid};
        for (size_t c = 0; c < n; ++c) {
            QStringList& into = main_.forBreaks[c] ? first : later;
            // The sign tells where the value lives, the size its place after the rowid. With
            // columns break, print, break, the slots are 1, -1, 2. Zero is the rowid's own place
            // and is never given to a column.
            slot_[c] = main_.forBreaks[c] ? int(into.size()) : -int(into.size());
            into << main_.sql[c];
        }
        set = source_.select(QStringLiteral("SELECT ") + first.join(QStringLiteral(", ")) + from + orderBy);
        // If a look-up matches twice, a rowid stands for two report rows and a block could not
        // tell them apart; the full statement is then read instead and the slots are set again.
        twoPhases_ = OneRowEach(set);
        if (twoPhases_)
            blockSql_ = QStringLiteral("SELECT ") + later.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t1 + joins
                        + QStringLiteral(" WHERE ") + rowid + QStringLiteral(" IN (");
    }
    if (!twoPhases_) {
        for (size_t c = 0; c < n; ++c)
            slot_[c] = int(c) + 1;
        set = source_.select(statement_);
    }
    // A lone row without a rowid is the one-row source alone, not a report row: rowCount() stays 0
    // and value() reads from emptyRow_.
    if (set.rows.size() == 1 && set.rows.front().front().isNull())
        emptyRow_ = std::move(set.rows.front());
    else
        rows_ = std::move(set.rows);
    if (emptyRow_.empty())
        emptyRow_.assign(size_t(cols.size()), QVariant());

    // Child tables: read once, in insertion order, and hand each main row its own.
    for (auto& [child, cd] : childData_) {
        const TableSpec& t = tpl_.tables[size_t(child) - 1];
        QStringList ccols;
        std::vector<int> keyCols;
        for (const JoinKey& k : t.on) {
            // The key columns are selected ahead of the registered ones. They serve for building
            // byKey and are cut off below, so that a child column number indexes its row directly.
            keyCols.push_back(int(ccols.size()));
            ccols << fieldSql(child - 1, k.to);
        }
        const int offset = int(ccols.size());
        ccols << childParts_[child].sql;
        const QString tn = QuoteIdentifier(t.name);
        const QString sql =
            QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %2.rowid").arg(ccols.join(QStringLiteral(", ")), tn, singleJoins());
        RowSet cs = source_.select(sql);
        cd.rows = std::move(cs.rows);
        cd.byKey.clear();
        // Rows arrive in rowid order, so each list in byKey keeps that order. A row with a Null
        // key part is left out and belongs to no main row.
        for (size_t r = 0; r < cd.rows.size(); ++r) {
            const QString key = KeyOf(cd.rows[r], keyCols);
            if (!key.isEmpty())
                cd.byKey[key].push_back(int(r));
        }
        // Values of a child row are read past its key columns.
        for (auto& row : cd.rows)
            row.erase(row.begin(), row.begin() + offset);
        std::vector<int> parentSlots;
        for (int c : cd.parentKeyCols)
            parentSlots.push_back(slot_[size_t(c)]); // read for the breaks: in every row
        cd.perRow.assign(rows_.size(), {});
        for (size_t r = 0; r < rows_.size() && !cd.byKey.isEmpty(); ++r) {
            const QString key = KeyOf(rows_[r], parentSlots);
            const auto it = cd.byKey.constFind(key);
            if (!key.isEmpty() && it != cd.byKey.constEnd())
                cd.perRow[r] = *it;
        }
    }
}

const QVariant& ReportQuery::value(int row, int col) const
{
    if (col < 0 || size_t(col) >= slot_.size())
        return kNull;
    // A row out of range, such as -1 for a header, falls back to the first row, or to emptyRow_
    // when there are no rows.
    const int at = row >= 0 && row < int(rows_.size()) ? row : rows_.empty() ? -1 : 0;
    const int s = slot_[size_t(col)];
    const std::vector<QVariant>& r = at < 0  ? emptyRow_
                                     : s > 0 ? rows_[size_t(at)]
                                             : block(at / kBlockRows).rows[size_t(at % kBlockRows)];
    const size_t i = size_t(s > 0 ? s : -s);
    return i < r.size() ? r[i] : kNull;
}

// Finds a block among those held or reads it, along with following ones when blocks are asked for
// in turn. Starting at block 0, the reads take block 0, then 1-2, then 3-6, then 7-14. The run
// stops early at the last block or at one already held. The result refers into blocks_, so use it
// before the next call.
const ReportQuery::Block& ReportQuery::block(int index) const
{
    for (const Block& b : blocks_)
        if (b.index == index)
            return b;
    // Pages read in turn (printing, export) take twice the blocks of the read before, up to a
    // limit; a page asked for out of turn reads its own block alone.
    blockRun_ = index == nextBlock_ ? std::min(blockRun_ * 2, kBlocksRead) : 1;
    // Rounds up for a short last block: 300 rows make 3 blocks, the last with 44 rows.
    const int blocks = (int(rows_.size()) + kBlockRows - 1) / kBlockRows;
    int count = 1;
    while (count < blockRun_ && index + count < blocks
           && std::none_of(blocks_.begin(), blocks_.end(), [&](const Block& b) { return b.index == index + count; }))
        ++count;
    const int from = index * kBlockRows;
    const int to = std::min(int(rows_.size()), (index + count) * kBlockRows);
    QString sql = blockSql_;
    // IN returns rows in no promised order, so each rowid's position in the report is remembered
    // and the rows are put back in their places.
    QHash<qlonglong, int> place;
    place.reserve(to - from);
    for (int r = from; r < to; ++r) {
        const qlonglong id = rows_[size_t(r)].front().toLongLong();
        place.insert(id, r - from);
        sql += (r > from ? QStringLiteral(",") : QString()) + QString::number(id);
    }
    sql += u')';
    RowSet set = source_.select(sql);
    std::vector<std::vector<QVariant>> read(size_t(to - from));
    size_t found = 0;
    for (auto& row : set.rows) {
        const auto it = place.constFind(row.front().toLongLong());
        if (it == place.constEnd() || !read[size_t(*it)].empty())
            continue;
        read[size_t(*it)] = std::move(row);
        ++found;
    }
    // A row gone or doubled: the pages would no longer print what was counted.
    if (found != read.size() || set.rows.size() != read.size())
        throw ReportError(QStringLiteral("The rows of the report changed after it was laid out"));
    // Lets go of the blocks read longest ago, however recently they were used.
    while (!blocks_.empty() && blocks_.size() + size_t(count) > kBlocksHeld)
        blocks_.erase(blocks_.begin());
    for (int k = 0; k < count; ++k) {
        Block b;
        b.index = index + k;
        const auto first = read.begin() + k * kBlockRows;
        b.rows.assign(std::make_move_iterator(first), std::make_move_iterator(std::min(first + kBlockRows, read.end())));
        blocks_.push_back(std::move(b));
    }
    nextBlock_ = index + count;
    return blocks_[blocks_.size() - size_t(count)];
}

// The numbers returned are for childValue() with the same CHILD. A main row without matches, or
// one out of range, gives an empty list.
const std::vector<int>& ReportQuery::children(int child, int row) const
{
    const auto it = childData_.find(child);
    if (it == childData_.end() || row < 0 || row >= int(it->second.perRow.size()))
        return kNoRows;
    return it->second.perRow[size_t(row)];
}

// COL is the number column() or expression() gave for this CHILD. A negative one becomes a huge
// size_t and so also reads as Null.
const QVariant& ReportQuery::childValue(int child, int childRow, int col) const
{
    const auto it = childData_.find(child);
    if (it == childData_.end() || childRow < 0 || childRow >= int(it->second.rows.size()))
        return kNull;
    const auto& r = it->second.rows[size_t(childRow)];
    return size_t(col) < r.size() ? r[size_t(col)] : kNull;
}

} // namespace ks::report
