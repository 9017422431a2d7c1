// SELECT: the column list and its names, the clauses, DISTINCT and DISTINCTROW, the keyset of an
// updatable select, TOP with ties, and unions.
#include "platform/db/EngineError.h"
#include "platform/db/sql/Emitter.h"

namespace ks::db::sql::emitter {

namespace {

constexpr int errDistinctOrderBy = 3093;

void collectOnExprs(const FromItem& item, std::vector<const Expr*>& out)
{
    if (item.kind == FromItem::Kind::Join) {
        collectOnExprs(*item.left, out);
        collectOnExprs(*item.right, out);
        out.push_back(item.on.get());
    }
}

} // namespace

// What one SELECT is made of while its text is put together.
struct Emitter::SelectParts {
    struct Item {
        Frag frag;
        QString alias;
        QString written; // source as written, for Source.Field names
        bool direct = false;
    };
    struct Order {
        QString term; // with collation
        QString plain;
        bool desc;
        Frag frag;
    };

    SelectResult r;
    Scope scope;
    QString from;
    QString extraWhere; // ON conditions of a table list's repeated joins
    std::vector<Item> items;
    std::vector<OutputRef> outputs;
    QString where;
    QStringList group;
    QString having;
    bool aggregate = false;
    std::vector<Order> order;
    bool distinct = false;
    bool distinctRowGroup = false;
    quint64 rowSources = 0; // DISTINCTROW: the tables whose rows are made distinct
    int nsrc = 0;
    QStringList hidden;  // the keyset's rowid columns
    QStringList visible; // the columns' text, DISTINCT texts collated

    QString whereAll() const
    {
        if (extraWhere.isEmpty())
            return where;
        return where.isEmpty() ? extraWhere : QStringLiteral("(%1) AND %2").arg(where, extraWhere);
    }
};

namespace {

using Parts = Emitter::SelectParts;

QString orderText(const std::vector<Parts::Order>& terms)
{
    QStringList l;
    for (const Parts::Order& o : terms)
        l << o.term + (o.desc ? QStringLiteral(" DESC") : QString());
    return l.join(QStringLiteral(", "));
}

// SELECT [DISTINCT] COLS FROM ... WHERE ... GROUP BY ... HAVING ...
QString body(const Parts& p, const QStringList& cols)
{
    QString sql =
        QStringLiteral("SELECT ") + (p.distinct ? QStringLiteral("DISTINCT ") : QString()) + cols.join(QStringLiteral(", "));
    if (!p.from.isEmpty())
        sql += QStringLiteral(" FROM ") + p.from;
    const QString where = p.whereAll();
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (p.distinctRowGroup) {
        QStringList keys;
        for (int i = 0; i < p.nsrc; ++i)
            if (p.rowSources & (quint64(1) << i))
                keys << p.scope.sources[size_t(i)].ref + QStringLiteral(".rowid");
        sql += QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", "));
    } else if (!p.group.isEmpty()) {
        sql += QStringLiteral(" GROUP BY ") + p.group.join(QStringLiteral(", "));
    }
    if (!p.having.isEmpty())
        sql += QStringLiteral(" HAVING ") + p.having;
    return sql;
}

// The visible columns "text AS name", wrapped by WRAP when APPLYWRAP.
QStringList named(const Parts& p, const ColumnWrap& wrap, bool applyWrap)
{
    QStringList cols;
    for (int i = 0; i < p.visible.size(); ++i) {
        QString c = p.visible[i];
        if (applyWrap && wrap) {
            // A function result has no collation: DISTINCT must still compare texts as the engine does.
            c = wrap(i, p.r.frags[size_t(i)].sql);
            if (p.distinct && p.r.frags[size_t(i)].type == VType::Text)
                c += kCollate;
        }
        cols << c + QStringLiteral(" AS ") + QuoteIdentifier(p.r.columns[size_t(i)].name);
    }
    return cols;
}

// The outer select's columns by name, wrapped, then EXTRA.
QStringList outerColumns(const std::vector<OutputColumn>& columns, const ColumnWrap& wrap, const QStringList& extra)
{
    QStringList cols;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString ref = QuoteIdentifier(columns[i].name);
        cols << (wrap ? wrap(int(i), ref) + QStringLiteral(" AS ") + ref : ref);
    }
    cols << extra;
    return cols;
}

} // namespace

SelectResult Emitter::select(const SelectStmt& s, Scope* parent, bool topLevel, const ColumnWrap& wrap,
                             const QStringList& extraColumns, bool partOnly)
{
    if (s.unionNext && !partOnly)
        return unionSelect(s, parent, wrap, extraColumns);
    SelectParts p;
    p.scope.parent = parent;
    p.from = fromClause(s.from, p.scope, &p.extraWhere);
    selectColumns(s, p);
    selectClauses(s, p, partOnly);
    distinctRows(s, p);
    keyset(s, p, topLevel);
    p.r.sql = selectText(s, p, wrap, extraColumns, partOnly);
    p.r.singleTable = p.nsrc == 1;
    if (p.r.updatable)
        p.r.fetchSql = fetchText(p);
    return std::move(p.r);
}

// A union: read-only; its columns are named by its first part.
SelectResult Emitter::unionSelect(const SelectStmt& s, Scope* parent, const ColumnWrap& wrap, const QStringList& extraColumns)
{
    SelectResult r;
    QStringList parts;
    const SelectStmt* part = &s;
    SelectResult first;
    bool isFirst = true;
    while (part) {
        SelectResult pr = select(*part, parent, false, {}, {}, true);
        if (isFirst)
            first = pr;
        else if (pr.columns.size() != first.columns.size())
            syntax(error_, QStringLiteral("the parts of a UNION give different numbers of columns"));
        parts << pr.sql;
        const bool all = part->unionAll;
        part = part->unionNext.get();
        if (part)
            parts << (all ? QStringLiteral("UNION ALL") : QStringLiteral("UNION"));
        isFirst = false;
    }
    QString sql = parts.join(QLatin1Char(' '));
    QStringList order;
    for (const OrderItem& o : s.orderBy) {
        QString term;
        if (o.expr->kind == ExprKind::Integer) {
            term = QString::number(o.expr->text.toLongLong());
        } else if (o.expr->kind == ExprKind::Name) {
            const QString full = o.expr->qualifier.isEmpty() ? o.expr->text : o.expr->qualifier + QLatin1Char('.') + o.expr->text;
            for (size_t i = 0; i < first.columns.size() && term.isEmpty(); ++i)
                if (same(first.columns[i].name, full) || same(first.columns[i].sourceField, o.expr->text))
                    term = QString::number(i + 1);
        }
        if (term.isEmpty())
            syntax(error_, QStringLiteral("ORDER BY of a UNION must name one of its columns"));
        order << term + (o.descending ? QStringLiteral(" DESC") : QString());
    }
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    r.columns = first.columns;
    for (auto& c : r.columns)
        c.updatable = false, c.keyIndex = -1;
    r.frags = first.frags;
    if (wrap || !extraColumns.isEmpty()) {
        QStringList cols;
        for (size_t i = 0; i < r.columns.size(); ++i) {
            const QString ref = QuoteIdentifier(r.columns[i].name);
            cols << (wrap ? wrap(int(i), ref) : ref);
        }
        cols << extraColumns;
        sql = QStringLiteral("SELECT %1 FROM (%2)").arg(cols.join(QStringLiteral(", ")), sql);
    }
    r.sql = sql;
    return r;
}

// The items, with * expanded from the catalog, and the names of the result's columns: an alias
// as written; a field's name, or Source.Field when several columns share it; else Expr1000...
void Emitter::selectColumns(const SelectStmt& s, SelectParts& p)
{
    Scope& scope = p.scope;
    for (const SelectItem& si : s.items) {
        if (si.expr->kind == ExprKind::Star) {
            bool any = false;
            for (size_t i = 0; i < scope.sources.size(); ++i) {
                const Source& src = scope.sources[i];
                if (!si.expr->qualifier.isEmpty() && !same(src.written, si.expr->qualifier)
                    && !(src.table && src.alias.isEmpty() && same(src.table->name, si.expr->qualifier)))
                    continue;
                any = true;
                for (const FieldInfo& fi : src.fieldList())
                    p.items.push_back(SelectParts::Item{column(src, int(i), fi, scope, scope), QString(), src.written, true});
            }
            if (!any)
                syntax(error_, si.expr->qualifier.isEmpty()
                                   ? QStringLiteral("SELECT * without a table")
                                   : QStringLiteral("'%1.*' names no table of the FROM clause").arg(si.expr->qualifier));
            continue;
        }
        SelectParts::Item it;
        it.frag = translate(*si.expr, scope);
        it.alias = si.alias;
        it.direct = it.frag.column && it.frag.scope == &scope;
        if (it.direct)
            it.written = scope.sources[size_t(it.frag.source)].written;
        p.items.push_back(it);
    }
    if (p.items.empty())
        syntax(error_, QStringLiteral("SELECT without columns"));

    QHash<QString, int> counts;
    for (const auto& it : p.items)
        counts[lower(it.alias.isEmpty() ? (it.direct ? it.frag.field : QString()) : it.alias)]++;
    for (const auto& it : p.items) {
        QString nm;
        if (!it.alias.isEmpty())
            nm = it.alias;
        else if (it.direct)
            nm = counts.value(lower(it.frag.field)) > 1 ? it.written + QLatin1Char('.') + it.frag.field : it.frag.field;
        else
            nm = QStringLiteral("Expr%1").arg(1000 + exprCounter_++);
        OutputColumn oc;
        oc.name = nm;
        const Source* src = it.direct ? &scope.sources[size_t(it.frag.source)] : nullptr;
        if (src && src->table) {
            oc.sourceTable = src->table->name;
            oc.sourceField = it.frag.field;
        }
        if (it.frag.info) {
            oc.type = it.frag.info->type;
            oc.size = it.frag.info->size;
        } else {
            describeType(it.frag.type, &oc.type, &oc.size);
            if (src) // a column of a subquery keeps the type that subquery gave it
                for (const FieldInfo& fi : src->fields)
                    if (same(fi.name, it.frag.field)) {
                        oc.type = fi.type;
                        oc.size = fi.size;
                    }
        }
        p.r.columns.push_back(oc);
        p.r.frags.push_back(it.frag);
        p.outputs.push_back(OutputRef{nm, it.frag});
    }
}

// WHERE, GROUP BY, HAVING and ORDER BY (which may name the output columns).
void Emitter::selectClauses(const SelectStmt& s, SelectParts& p, bool partOnly)
{
    if (s.where)
        p.where = rowValue(*s.where, p.scope, "WHERE");
    for (const auto& g : s.groupBy)
        p.group << collatedTerm(translate(*g, p.scope));
    p.having = s.having ? translate(*s.having, p.scope).sql : QString();

    p.aggregate = !s.groupBy.empty() || s.having;
    for (const Frag& f : p.r.frags)
        p.aggregate = p.aggregate || f.aggregate;

    p.scope.outputs = &p.outputs;
    for (const OrderItem& o : s.orderBy) {
        if (partOnly)
            break;
        const Frag f = translate(*o.expr, p.scope);
        p.order.push_back(SelectParts::Order{collatedTerm(f), f.sql, o.descending, f});
    }
    p.scope.outputs = nullptr;
}

// DISTINCT, and DISTINCTROW over a join: the rows of the tables the columns read, made distinct
// by their rowids, when those are not all the tables.
void Emitter::distinctRows(const SelectStmt& s, SelectParts& p)
{
    p.distinct = s.distinct == SelectStmt::Distinct::Distinct;
    p.nsrc = int(p.scope.sources.size());
    const quint64 allSources = p.nsrc >= 64 ? ~quint64(0) : ((quint64(1) << p.nsrc) - 1);
    if (s.distinct == SelectStmt::Distinct::DistinctRow && p.nsrc > 1 && !p.aggregate) {
        for (const Frag& f : p.r.frags)
            p.rowSources |= f.sourcesUsed;
        bool allBase = true;
        for (const Source& src : p.scope.sources)
            allBase = allBase && src.table;
        if (p.rowSources != 0 && p.rowSources != allSources && allBase)
            p.distinctRowGroup = true;
    }
    for (size_t i = 0; i < p.r.columns.size(); ++i) {
        QString sql = p.r.frags[i].sql;
        if (p.distinct && p.r.frags[i].type == VType::Text && !p.r.frags[i].collated)
            sql += kCollate;
        p.visible << sql;
    }
}

// Updatable: plain selects of base tables, which carry a hidden rowid per table for the keyset.
void Emitter::keyset(const SelectStmt& s, SelectParts& p, bool topLevel)
{
    bool updatable = topLevel && !p.distinct && !p.aggregate && p.nsrc > 0 && !(s.top && !s.orderBy.empty());
    for (const Source& src : p.scope.sources)
        updatable = updatable && src.table;
    if (!updatable)
        return;
    for (int i = 0; i < p.nsrc; ++i) {
        if (p.distinctRowGroup && !(p.rowSources & (quint64(1) << i)))
            continue;
        Source& src = p.scope.sources[size_t(i)];
        src.key = int(p.r.keys.size());
        KeyColumn k;
        k.table = src.table->name;
        k.source = src.written;
        k.columnIndex = int(p.r.columns.size() + p.r.keys.size());
        p.r.keys.push_back(k);
        p.hidden << QStringLiteral("%1.rowid AS \"$k%2\"").arg(src.ref, QString::number(src.key));
    }
    for (size_t i = 0; i < p.r.columns.size(); ++i) {
        const Frag& f = p.r.frags[i];
        if (f.column && f.scope == &p.scope && p.scope.sources[size_t(f.source)].key >= 0) {
            p.r.columns[i].updatable = true;
            p.r.columns[i].keyIndex = p.scope.sources[size_t(f.source)].key;
        }
    }
    for (const auto& it : s.from) {
        std::vector<const Expr*> ons;
        collectOnExprs(*it, ons);
        for (const Expr* on : ons)
            collectLinks(*on, p.scope, p.r.links);
    }
    p.r.updatable = true;
}

QString Emitter::selectText(const SelectStmt& s, SelectParts& p, const ColumnWrap& wrap, const QStringList& extraColumns,
                            bool partOnly)
{
    if (s.top && !p.order.empty())
        return topWithTies(s, p, wrap, extraColumns);
    QStringList cols = named(p, wrap, true);
    cols << p.hidden;
    cols << extraColumns;
    QString sql = body(p, cols);
    if (!p.order.empty()) {
        sql += QStringLiteral(" ORDER BY ") + orderText(p.order);
    } else if (p.nsrc == 1 && p.scope.sources[0].table && !p.aggregate && !p.distinct && !partOnly) {
        // A table read without a sort comes back in insertion order.
        sql += QStringLiteral(" ORDER BY ") + p.scope.sources[0].ref + QStringLiteral(".rowid");
    }
    if (s.top)
        sql += QStringLiteral(" LIMIT ") + QString::number(*s.top);
    return sql;
}

// TOP n with ORDER BY keeps the rows tied with the n-th one.
QString Emitter::topWithTies(const SelectStmt& s, SelectParts& p, const ColumnWrap& wrap, const QStringList& extraColumns)
{
    p.r.updatable = false;
    const QStringList cols = outerColumns(p.r.columns, wrap, extraColumns);
    std::vector<SelectParts::Order> outer;
    if (p.distinct) {
        // The sort must be by columns of the result, which the outer select names.
        for (const auto& o : p.order) {
            int match = -1;
            for (int i = 0; i < p.visible.size() && match < 0; ++i)
                if (p.r.frags[size_t(i)].sql == o.plain || QuoteIdentifier(p.r.columns[size_t(i)].name) == o.plain)
                    match = i;
            if (match < 0)
                throw EngineError(errDistinctOrderBy, QStringLiteral("ORDER BY clause conflicts with DISTINCT."));
            const QString ref = QuoteIdentifier(p.r.columns[size_t(match)].name);
            const bool text = p.r.frags[size_t(match)].type == VType::Text;
            outer.push_back(SelectParts::Order{text ? ref + kCollate : ref, ref, o.desc, o.frag});
        }
        return QStringLiteral(
                   "SELECT %1 FROM (SELECT *, rank() OVER (ORDER BY %2) AS \"$r\" FROM (%3)) WHERE \"$r\" <= %4 ORDER BY %5")
            .arg(cols.join(QStringLiteral(", ")), orderText(outer), body(p, named(p, wrap, false)), QString::number(*s.top),
                 orderText(outer));
    }
    QStringList inner = named(p, wrap, false);
    for (size_t i = 0; i < p.order.size(); ++i) {
        const QString ref = QStringLiteral("\"$o%1\"").arg(i);
        inner << p.order[i].term + QStringLiteral(" AS ") + ref;
        outer.push_back(SelectParts::Order{p.order[i].frag.type == VType::Text ? ref + kCollate : ref, ref, p.order[i].desc,
                                           p.order[i].frag});
    }
    inner << QStringLiteral("rank() OVER (ORDER BY %1) AS \"$r\"").arg(orderText(p.order));
    return QStringLiteral("SELECT %1 FROM (%2) WHERE \"$r\" <= %3 ORDER BY %4")
        .arg(cols.join(QStringLiteral(", ")), body(p, inner), QString::number(*s.top), orderText(outer));
}

// The row of one keyset entry: the columns of the select, by the rowids of its tables.
QString Emitter::fetchText(SelectParts& p)
{
    QStringList cols;
    for (int i = 0; i < p.visible.size(); ++i)
        cols << p.visible[i] + QStringLiteral(" AS ") + QuoteIdentifier(p.r.columns[size_t(i)].name);
    QStringList conds;
    const int base = int(params.size());
    for (size_t k = 0; k < p.r.keys.size(); ++k) {
        for (const Source& src : p.scope.sources)
            if (src.key == int(k))
                conds << QStringLiteral("%1.rowid IS ?%2").arg(src.ref, QString::number(base + int(k) + 1));
    }
    if (!p.extraWhere.isEmpty())
        conds << p.extraWhere;
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
        .arg(cols.join(QStringLiteral(", ")), p.from, conds.join(QStringLiteral(" AND ")),
             p.distinctRowGroup ? QStringLiteral(" LIMIT 1") : QString());
}

} // namespace ks::db::sql::emitter
