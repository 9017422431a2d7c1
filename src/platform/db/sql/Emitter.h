#pragma once
// Name resolution, typing and SQLite text of a parsed statement.
#include "platform/db/sql/Ast.h"
#include "platform/db/sql/Translator.h"

namespace ks::db::sql {

Translation EmitStatement(const Statement& statement, const Catalog& catalog);

QString EmitCriteria(const Expr& criteria, const std::vector<OutputColumn>& columns, std::vector<QString>* parameterNames);

} // namespace ks::db::sql
