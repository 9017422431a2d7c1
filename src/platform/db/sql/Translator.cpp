// Entry points of the translator.
#include "platform/db/sql/Translator.h"

#include "platform/db/EngineError.h"
#include "platform/db/sql/Ast.h"
#include "platform/db/sql/Emitter.h"

namespace ks::db::sql {

Catalog::~Catalog() = default;

Translation Translate(const QString& jetSql, const Catalog& catalog)
{
    const Statement st = ParseStatement(jetSql);
    return EmitStatement(st, catalog);
}

QString MakeTableInsertSql(const Translation& makeTable, const QString& schema, bool orIgnore)
{
    QStringList cols;
    for (const FieldInfo& f : makeTable.makeTableFields)
        cols << QuoteIdentifier(f.name);
    // One arg() call fills all five places in a single pass, so a %1 inside a field name or the
    // SELECT text stays as it is. Rows are matched to the column list by position, so selectSql
    // must give its columns in the order of makeTableFields.
    return QStringLiteral("INSERT%1 INTO %2.%3 (%4) %5")
        .arg(orIgnore ? QStringLiteral(" OR IGNORE") : QString(), QuoteIdentifier(schema), QuoteIdentifier(makeTable.targetTable),
             cols.join(QStringLiteral(", ")), makeTable.selectSql);
}

int FindOutputColumn(const std::vector<OutputColumn>& columns, const QString& name)
{
    auto same = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0 || a.toCaseFolded() == b.toCaseFolded();
    };
    for (size_t i = 0; i < columns.size(); ++i)
        if (same(columns[i].name, name))
            return int(i);
    // Only the first dot splits: A.B.C is table A, field B.C. A dot at position 0 leaves no table
    // part, so that name counts as bare.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString table = name.left(dot);
        const QString field = name.mid(dot + 1);
        int hit = -1, hits = 0;
        for (size_t i = 0; i < columns.size(); ++i)
            if (same(columns[i].name, field) && same(columns[i].sourceTable, table)) {
                hit = int(i);
                ++hits;
            }
        if (hits == 1)
            return hit;
        // No single column fits both parts, so the table is ignored and the field must be unique
        // by itself: X.Meet finds a lone Meet, but gives -1 when two columns have that name.
        hit = -1;
        hits = 0;
        for (size_t i = 0; i < columns.size(); ++i)
            if (same(columns[i].name, field)) {
                hit = int(i);
                ++hits;
            }
        return hits == 1 ? hit : -1;
    }
    // With columns A.ID and B.ID, a bare ID has no exact match and stops at the first of them with
    // -2.
    for (const OutputColumn& c : columns) {
        const qsizetype d = c.name.indexOf(QLatin1Char('.'));
        if (d > 0 && same(c.name.mid(d + 1), name))
            return -2;
    }
    return -1;
}

QString TranslateCriteria(const QString& criteria, const std::vector<OutputColumn>& columns, std::vector<QString>* parameterNames)
{
    const ExprPtr e = ParseCriteria(criteria);
    return EmitCriteria(*e, columns, parameterNames);
}

} // namespace ks::db::sql
