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
    return QStringLiteral("INSERT%1 INTO %2.%3 (%4) %5")
        .arg(orIgnore ? QStringLiteral(" OR IGNORE") : QString(), QuoteIdentifier(schema), QuoteIdentifier(makeTable.targetTable),
             cols.join(QStringLiteral(", ")), makeTable.selectSql);
}

QString TranslateCriteria(const QString& criteria, const std::vector<OutputColumn>& columns, std::vector<QString>* parameterNames)
{
    const ExprPtr e = ParseCriteria(criteria);
    return EmitCriteria(*e, columns, parameterNames);
}

} // namespace ks::db::sql
