#pragma once
// The texts a recordset takes besides its source: the Sort property and the queries over the
// source's own rows that Sort, Filter and the Find operations run. Sort text is tokenized like
// any statement, and each of its expressions is translated as criteria.
#include "platform/db/sql/Translator.h"

#include <QStringList>

namespace ks::db::sql {

struct SortTerm {
    QString sql; // the expression in SQLite text, over the columns "c0", "c1", ...
    bool descending = false;
};

// "Last, [First Name] DESC, Team & Last ASC": the items at the commas outside parentheses, each
// with its direction, translated as criteria over COLUMNS (placeholders numbered after the
// entries PARAMETERNAMES holds, as TranslateCriteria does). 3077 for an empty item or a syntax
// error, 3070 for an unknown field.
std::vector<SortTerm> TranslateSort(const QString& sort, const std::vector<OutputColumn>& columns,
                                    std::vector<QString>* parameterNames);

// A query over the rows of SOURCESQL, whose WIDTH result columns are named "c0", "c1", ... inside
// it (NAME tells nested queries apart): every column of the source, then the EXTRA expressions,
// of the rows for which WHERE holds (all rows when it is empty).
QString DerivedQuery(const QString& sourceSql, int width, const QString& name, const QStringList& extra = {},
                     const QString& where = QString());

} // namespace ks::db::sql
