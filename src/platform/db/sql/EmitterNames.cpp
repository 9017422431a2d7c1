// Names and FROM: fields found through the scopes of a statement, the sources of a FROM clause
// and their joins.
#include "platform/db/EngineError.h"
#include "platform/db/sql/Emitter.h"

#include <QSet>

#include <algorithm>

namespace ks::db::sql::emitter {

namespace {

// Resolves names to columns and writes the FROM clause. For FROM, addSources() registers each
// table or subquery in the scope and in a key map, and only then do joinSql() or joinChain() write
// the text, because ON conditions are resolved against those sources. name() searches the scopes
// from the inside out, then tries a table's own name behind an alias, the select list's aliases
// and the bare Boolean words, and at last makes the name a parameter. Parameters go into the one
// shared list params, whose positions are the numbers in the SQL.
constexpr int errAmbiguousField = 3079;

// Yes, On, No and Off written bare are Boolean constants where they name nothing else.
std::optional<Frag> booleanWord(const Expr& e)
{
    // A qualifier or brackets show that a field is meant, so [Yes] is not a constant.
    if (!e.qualifier.isEmpty() || e.bracketed)
        return std::nullopt;
    for (const char* w : {"YES", "ON", "NO", "OFF"})
        if (same(e.text, QLatin1String(w))) {
            Frag f;
            f.boolLiteral = true;
            // The test reads the upper-case word from the list: Y picks YES, and N in second place
            // picks ON. NO has O there and OFF has F.
            f.boolValue = w[0] == 'Y' || w[1] == 'N';
            f.sql = f.boolValue ? QStringLiteral("-1") : QStringLiteral("0");
            f.type = VType::Bool;
            return f;
        }
    return std::nullopt;
}

// Gathers the leaves of a join tree, tables and subqueries alike, from left to right. That order
// becomes the order of the sources in the scope. The pointers lead into the statement's own tree,
// which must outlive them.
void collectTables(const FromItem& item, std::vector<const FromItem*>& out)
{
    if (item.kind == FromItem::Kind::Join) {
        collectTables(*item.left, out);
        collectTables(*item.right, out);
    } else {
        out.push_back(&item);
    }
}

QString keyOf(const FromItem& t, const Catalog& catalog)
{
    // The prefixes keep an alias apart from a table of the same name: in "FROM A, B AS A" the keys
    // are t:a and a:a.
    if (!t.alias.isEmpty())
        return QStringLiteral("a:") + lower(t.alias);
    // The catalog's spelling is preferred. An unknown table still gets a key from its written
    // name, and table() reports it later.
    const TableInfo* info = catalog.findTable(t.table);
    return QStringLiteral("t:") + lower(info ? info->name : t.table);
}

QString subqueryKey(const FromItem& t)
{
    // The node's address is the key, so two subqueries with the same text stay two sources. It
    // holds only while the FROM tree stays where it is in memory.
    return QStringLiteral("s:%1").arg(quintptr(&t));
}

} // namespace

// Lists the join nodes of a tree, inner ones before the join that contains them. Plain tables and
// subqueries add nothing.
void collectOns(const FromItem& item, std::vector<const FromItem*>& out)
{
    if (item.kind == FromItem::Kind::Join) {
        collectOns(*item.left, out);
        collectOns(*item.right, out);
        out.push_back(&item);
    }
}

QString Emitter::param(const QString& name)
{
    // The size after the push is the number, so the first parameter is ?1. A name used twice takes
    // two entries. As the number is written out, a piece of SQL can be moved or repeated in the
    // statement and still refer to its own value.
    params.push_back(name);
    return QStringLiteral("?%1").arg(params.size());
}

const TableInfo& Emitter::table(const QString& name) const
{
    // The reference points into the catalog and is kept in Source::table, so the catalog entry
    // must stay alive as long as the sources do.
    const TableInfo* t = catalog_.findTable(name);
    if (!t)
        throw EngineError(errObjectNotFound, QStringLiteral("Could not find the table '%1'.").arg(name));
    return *t;
}

Frag Emitter::column(const Source& src, int index, const FieldInfo& fi, const Scope& owner, Scope& current)
{
    Frag f;
    f.sql = src.ref + QLatin1Char('.') + QuoteIdentifier(fi.name);
    f.type = typeOfField(fi.type);
    f.column = true;
    // Only a text field from the catalog counts as collated. For a field of a FROM subquery the
    // mark stays off, and a text comparison adds the collation itself.
    f.collated = src.table && f.type == VType::Text && !current.criteriaColumns;
    f.source = index;
    f.scope = &owner;
    f.field = fi.name;
    f.info = src.table ? &fi : nullptr; // only catalog fields outlive the scope
    // An index has meaning only within its own scope, so a field found in an outer query sets no
    // bit. Source 2 sets the value 4, and the limit of 64 keeps the shift within the width of the
    // type.
    if (&owner == &current && index < 64)
        f.sourcesUsed = quint64(1) << index;
    return f;
}

// Criteria: the recordset's fields, by their names as the recordset names them.
Frag Emitter::criteriaName(const Expr& e, const Scope& scope)
{
    const auto& cols = *scope.criteriaColumns;
    const QString full = e.qualifier.isEmpty() ? e.text : e.qualifier + QLatin1Char('.') + e.text;
    // The qualifier is part of the name looked up, and a negative result means no such column.
    const int hit = FindOutputColumn(cols, full);
    if (hit >= 0) {
        Frag f;
        // The position in the recordset names the column: hit 3 gives "c3". The text therefore
        // fits only a query whose outputs are named c0, c1 and so on.
        f.sql = QStringLiteral("\"c%1\"").arg(hit);
        f.type = typeOfField(cols[size_t(hit)].type);
        f.column = true;
        return f;
    }
    // Tried after the columns, so a recordset field called Yes wins over the constant. A name that
    // fails here too is an error, not a parameter as in name().
    if (const auto word = booleanWord(e))
        return *word;
    throw EngineError(errCriteriaFieldUnknown,
                      QStringLiteral("The field '%1' in the criteria is not a field of the recordset.").arg(full));
}

Frag Emitter::name(const Expr& e, Scope& scope)
{
    if (scope.criteriaColumns)
        return criteriaName(e, scope);

    // The nearest scope wins: a field of the inner query hides one of the same name further out.
    for (Scope* s = &scope; s; s = s->parent) {
        if (!e.qualifier.isEmpty()) {
            int found = -1;
            // A source answers to its written name or its alias, and the first match in FROM order
            // is taken.
            for (size_t i = 0; i < s->sources.size() && found < 0; ++i)
                if (same(s->sources[i].written, e.qualifier)
                    || (!s->sources[i].alias.isEmpty() && same(s->sources[i].alias, e.qualifier)))
                    found = int(i);
            if (found >= 0) {
                const Source& src = s->sources[size_t(found)];
                for (const FieldInfo& fi : src.fieldList())
                    if (same(fi.name, e.text))
                        return column(src, found, fi, *s, scope);
                break; // the source has no such field: a parameter, as the engine reads it
            }
        } else {
            int found = -1;
            const FieldInfo* hit = nullptr;
            int count = 0;
            // The inner break counts a source once, so count is the number of sources that have
            // the field.
            for (size_t i = 0; i < s->sources.size(); ++i)
                for (const FieldInfo& fi : s->sources[i].fieldList())
                    if (same(fi.name, e.text)) {
                        found = int(i);
                        hit = &fi;
                        ++count;
                        break;
                    }
            // Two candidates in one scope are an error at once, even if an outer scope has a
            // single match.
            if (count > 1)
                throw EngineError(
                    errAmbiguousField,
                    QStringLiteral("The specified field '%1' could refer to more than one table listed in the FROM clause.")
                        .arg(e.text));
            if (count == 1)
                return column(s->sources[size_t(found)], found, *hit, *s, scope);
        }
    }
    if (!e.qualifier.isEmpty()) {
        // A table named by its own name although the FROM gave it an alias, when no source
        // anywhere goes by that name (an alias hides its table from correlated subqueries).
        for (Scope* s = &scope; s; s = s->parent) {
            int found = -1, hits = 0;
            for (size_t i = 0; i < s->sources.size(); ++i)
                if (s->sources[i].table && same(s->sources[i].table->name, e.qualifier)) {
                    found = int(i);
                    ++hits;
                }
            // Only a single match will do: with "FROM T AS a, T AS b" the name T fits two sources,
            // so the search goes on outwards.
            if (hits == 1) {
                const Source& src = s->sources[size_t(found)];
                for (const FieldInfo& fi : src.fieldList())
                    if (same(fi.name, e.text))
                        return column(src, found, fi, *s, scope);
                // The table is settled but lacks the field, so outer scopes are not asked.
                break;
            }
        }
    }
    // Real fields were tried first, so an alias equal to a field name means the field.
    if (e.qualifier.isEmpty() && scope.outputs) {
        for (const OutputRef& o : *scope.outputs)
            if (same(o.name, e.text))
                return o.frag; // the expression itself: a select list cannot name its own aliases
    }
    // The last try before a parameter, so a field or an output called On is found first.
    if (const auto word = booleanWord(e))
        return *word;
    // A name that is nothing of the query is a parameter, bound by name.
    Frag f;
    f.sql = param(e.qualifier.isEmpty() ? e.text : e.qualifier + QLatin1Char('.') + e.text);
    return f;
}

// --- FROM ---------------------------------------------------------------------------------

QString Emitter::joinSql(const FromItem& item, Scope& scope, const QHash<QString, int>& byKey)
{
    // A leaf only looks up text that addSources() prepared, so the item must be registered first:
    // the index is used unchecked.
    if (item.kind != FromItem::Kind::Join)
        return scope.sources[size_t(sourceOf(item, byKey))].fromSql;
    const QString l = joinSql(*item.left, scope, byKey);
    QString r = joinSql(*item.right, scope, byKey);
    // SQLite joins from left to right, so a nested join on the left needs no brackets, while on
    // the right "A JOIN (B JOIN C ON ...) ON ..." would otherwise group differently.
    if (item.right->kind == FromItem::Kind::Join)
        r = QLatin1Char('(') + r + QLatin1Char(')');
    const QString on = rowValue(*item.on, scope, "a join condition");
    const char* type = item.joinType == JoinType::Inner  ? "INNER JOIN"
                       : item.joinType == JoinType::Left ? "LEFT JOIN"
                                                         : "RIGHT JOIN";
    return QStringLiteral("%1 %2 %3 ON %4").arg(l, QLatin1String(type), r, on);
}

int Emitter::sourceOf(const FromItem& t, const QHash<QString, int>& byKey) const
{
    // Gives -1 for an item that was not registered under its key.
    const QString key = t.kind == FromItem::Kind::Subquery ? subqueryKey(t) : keyOf(t, catalog_);
    return byKey.value(key, -1);
}

// A subquery of FROM as a source whose fields are the subquery's columns.
Source Emitter::subquerySource(const FromItem& t, const Scope& scope)
{
    Source src;
    // The subquery gets the parent scope and not this one, so it can see the enclosing query but
    // not its neighbours in the same FROM.
    const SelectResult sub = select(*t.select, scope.parent, false);
    src.alias = t.alias;
    // An unnamed subquery is called after its position: as third source it becomes Query3. This
    // relies on the call coming before the source is added.
    if (src.alias.isEmpty())
        src.alias = QStringLiteral("Query%1").arg(scope.sources.size() + 1);
    src.written = src.alias;
    src.ref = QuoteIdentifier(src.alias);
    // The fields are copied because the select result ends with this function. They live only as
    // long as the source, which is why column() leaves info null for them.
    for (size_t i = 0; i < sub.columns.size(); ++i) {
        FieldInfo fi;
        fi.name = sub.columns[i].name;
        fi.type = sub.columns[i].type;
        fi.size = sub.columns[i].size;
        fi.ordinal = int(i);
        src.fields.push_back(fi);
    }
    src.fromSql = QStringLiteral("(%1) AS %2").arg(sub.sql, src.ref);
    return src;
}

void Emitter::addSources(const FromItem& item, Scope& scope, QHash<QString, int>& byKey, bool merge, std::vector<int>* mentioned)
{
    std::vector<const FromItem*> tables;
    collectTables(item, tables);
    for (const FromItem* t : tables) {
        // Read before the source is appended, so it is the place the source will take.
        const int index = int(scope.sources.size());
        if (t->kind == FromItem::Kind::Subquery) {
            Source src = subquerySource(*t, scope);
            byKey.insert(subqueryKey(*t), index);
            if (mentioned)
                mentioned->push_back(index);
            scope.sources.push_back(std::move(src));
            continue;
        }
        const QString key = keyOf(*t, catalog_);
        // Without merging, a repeated key is an error. With it, the item just refers to the
        // instance registered first, and no second source is made.
        if (byKey.contains(key)) {
            if (!merge)
                syntax(error_, QStringLiteral("the table '%1' is named twice in FROM; give it an alias")
                                   .arg(t->alias.isEmpty() ? t->table : t->alias));
            if (mentioned)
                mentioned->push_back(byKey.value(key));
            continue;
        }
        const TableInfo& info = table(t->table);
        Source src;
        src.table = &info;
        src.alias = t->alias;
        // The name as the statement wrote it serves for matching qualifiers, while the SQL
        // reference below uses the catalog's spelling.
        src.written = t->alias.isEmpty() ? t->table : t->alias;
        src.ref = QuoteIdentifier(t->alias.isEmpty() ? info.name : t->alias);
        src.fromSql = t->alias.isEmpty() ? QuoteIdentifier(info.name)
                                         : QuoteIdentifier(info.name) + QStringLiteral(" AS ") + QuoteIdentifier(t->alias);
        byKey.insert(key, index);
        if (mentioned)
            mentioned->push_back(index);
        scope.sources.push_back(std::move(src));
    }
}

// The FROM clause. A list that names the same tables again in join items ("FROM A, B, A INNER
// JOIN B ON ...") means one instance of each table: its join items are chained into one join.
QString Emitter::fromClause(const std::vector<FromPtr>& items, Scope& scope, QString* extraWhere)
{
    QHash<QString, int> byKey;
    if (items.empty())
        return {};
    // Does any table key occur in more than one item?
    bool repeated = false;
    QSet<QString> seen;
    for (const auto& it : items) {
        std::vector<const FromItem*> tables;
        collectTables(*it, tables);
        // One set for each item, so a table repeated inside a single join does not count as shared
        // between items. addSources() rejects it unless another table is shared.
        QSet<QString> mine;
        for (const FromItem* t : tables)
            if (t->kind == FromItem::Kind::Table)
                mine.insert(keyOf(*t, catalog_));
        for (const QString& k : mine) {
            if (seen.contains(k))
                repeated = true;
            seen.insert(k);
        }
    }
    std::vector<std::vector<int>> mentioned(items.size());
    // All items are registered before the text of a join is written, because the lookup needs the
    // complete key map.
    for (size_t i = 0; i < items.size(); ++i)
        addSources(*items[i], scope, byKey, repeated, &mentioned[i]);

    if (!repeated) {
        QStringList parts;
        for (const auto& it : items)
            parts << joinSql(*it, scope, byKey);
        return parts.join(QStringLiteral(", "));
    }
    return joinChain(items, mentioned, scope, byKey, extraWhere);
}

// One join chain: the first join item, then each further item's new table with its ON; the ON
// of an item that brings no new table goes to *EXTRAWHERE.
QString Emitter::joinChain(const std::vector<FromPtr>& items, const std::vector<std::vector<int>>& mentioned, Scope& scope,
                           const QHash<QString, int>& byKey, QString* extraWhere)
{
    QSet<int> present;
    QString chain;
    QStringList extra;
    int first = -1;
    // The chain must start from a join item, wherever it stands. In "A, B, A INNER JOIN B ON ..."
    // this is item 2; it brings both tables, and items 0 and 1 add nothing.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->kind == FromItem::Kind::Join) {
            first = int(i);
            break;
        }
    if (first >= 0) {
        chain = joinSql(*items[size_t(first)], scope, byKey);
        for (int s : mentioned[size_t(first)])
            present.insert(s);
        for (size_t i = 0; i < items.size(); ++i) {
            if (int(i) == first || items[i]->kind != FromItem::Kind::Join)
                continue;
            const FromItem& j = *items[i];
            // The sources of this item that the chain does not have yet, without repeats.
            std::vector<int> fresh;
            for (int s : mentioned[i])
                if (!present.contains(s) && std::find(fresh.begin(), fresh.end(), s) == fresh.end())
                    fresh.push_back(s);
            // With no new table the conditions only filter rows, which for an inner join means the
            // same in WHERE. An outer join also keeps unmatched rows, and a WHERE condition would
            // drop them.
            if (fresh.empty()) {
                std::vector<const FromItem*> joins;
                collectOns(j, joins);
                for (const FromItem* on : joins) {
                    if (on->joinType != JoinType::Inner)
                        syntax(error_, QStringLiteral("an outer join repeated in a table list"));
                    extra << translate(*on->on, scope).sql;
                }
                continue;
            }
            // Past this point the item is a plain join of two leaves, one in the chain and one
            // new.
            if (fresh.size() > 1 || j.left->kind == FromItem::Kind::Join || j.right->kind == FromItem::Kind::Join)
                syntax(error_, QStringLiteral("a nested join that repeats tables of the table list"));
            // The chain always stands on the left, so a new table written on the left swaps sides
            // and the outer join must turn round. "C LEFT JOIN B", with B already present, becomes
            // "... RIGHT JOIN C" and still keeps all rows of C.
            const bool newOnLeft = sourceOf(*j.left, byKey) == fresh[0];
            const char* type = "INNER JOIN";
            if (j.joinType == JoinType::Left)
                type = newOnLeft ? "RIGHT JOIN" : "LEFT JOIN";
            else if (j.joinType == JoinType::Right)
                type = newOnLeft ? "LEFT JOIN" : "RIGHT JOIN";
            const Frag on = translate(*j.on, scope);
            chain += QStringLiteral(" %1 %2 ON %3").arg(QLatin1String(type), scope.sources[size_t(fresh[0])].fromSql, on.sql);
            present.insert(fresh[0]);
        }
    }
    // Items that no join mentions stay cross-joined.
    for (size_t i = 0; i < items.size(); ++i) {
        if (int(i) == first || items[i]->kind == FromItem::Kind::Join)
            continue; // joins are attached above
        for (int s : mentioned[i]) {
            if (present.contains(s))
                continue;
            // The chain is empty when no item is a join: "FROM A, A" starts here with A, and the
            // second mention is skipped as present.
            chain += chain.isEmpty() ? scope.sources[size_t(s)].fromSql : QStringLiteral(", ") + scope.sources[size_t(s)].fromSql;
            present.insert(s);
        }
    }
    // Written only when a condition was moved, so otherwise the caller's string is left as it was.
    if (!extra.isEmpty() && extraWhere)
        *extraWhere = extra.join(QStringLiteral(" AND "));
    return chain;
}

// Walks the AND parts of a join condition and records equalities between two fields of different
// sources. Other conditions are passed over without an error, since this only collects links and
// writes no SQL.
void Emitter::collectLinks(const Expr& on, Scope& scope, std::vector<JoinLink>& links)
{
    if (on.kind == ExprKind::Binary && on.text == QLatin1String("AND")) {
        collectLinks(*on.args[0], scope, links);
        collectLinks(*on.args[1], scope, links);
        return;
    }
    if (on.kind != ExprKind::Binary || on.text != QLatin1String("=") || on.args[0]->kind != ExprKind::Name
        || on.args[1]->kind != ExprKind::Name)
        return;
    // name() adds a parameter for a name it cannot find. The list is put back so that this look
    // ahead does not shift the numbers of later parameters.
    const std::vector<QString> saved = params;
    const Frag a = name(*on.args[0], scope);
    const Frag b = name(*on.args[1], scope);
    params = saved;
    // Both sides must be fields of this very scope; a parameter, an outer query's field or two
    // fields of one source make no link.
    if (!a.column || !b.column || a.scope != &scope || b.scope != &scope || a.source == b.source)
        return;
    const Source& sa = scope.sources[size_t(a.source)];
    const Source& sb = scope.sources[size_t(b.source)];
    // A negative key marks a source that takes no part in links.
    if (sa.key < 0 || sb.key < 0)
        return;
    links.push_back(JoinLink{sa.key, a.field, sb.key, b.field});
}

} // namespace ks::db::sql::emitter
