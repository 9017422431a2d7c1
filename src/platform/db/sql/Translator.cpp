// Entry points of the translator.
#include "platform/db/sql/Translator.h"

#include "platform/db/EngineError.h"

namespace ks::db::sql {

Catalog::~Catalog() = default;

Translation Translate(const QString& jetSql, const Catalog& catalog)
{
    Q_UNUSED(jetSql);
    Q_UNUSED(catalog);
    throw EngineError(errSyntaxInExpression, QStringLiteral("Syntax error in query expression."));
}

QString MakeTableInsertSql(const Translation& makeTable, const QString& schema, bool orIgnore)
{
    Q_UNUSED(makeTable);
    Q_UNUSED(schema);
    Q_UNUSED(orIgnore);
    return {};
}

QString TranslateCriteria(const QString& criteria, const std::vector<OutputColumn>& columns, std::vector<QString>* parameterNames)
{
    Q_UNUSED(criteria);
    Q_UNUSED(columns);
    Q_UNUSED(parameterNames);
    throw EngineError(errSyntaxInCriteria, QStringLiteral("Syntax error in criteria expression."));
}

void RegisterQueryFunctions(sqlite3*) {}

QString DefaultValueSql(const FieldInfo&)
{
    return QStringLiteral("NULL");
}

QVariant DefaultValue(const FieldInfo&)
{
    return {};
}

QString CanonicalDateText(const QString&)
{
    return {};
}

} // namespace ks::db::sql
