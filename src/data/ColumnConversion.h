#pragma once
// Changing a column's type while keeping its values (the database upgrade uses it).
#include <QString>

namespace ks::db {
class Database;
}

namespace ks {

// Copies OLDCOLUMN times FACTOR into NEWCOLUMN (which the caller has added), drops OLDCOLUMN and
// renames NEWCOLUMN to FINALNAME. Engine errors reach the caller.
void ConvertColumn(db::Database& db, const QString& table, const QString& oldColumn, const QString& newColumn, int factor,
                   const QString& finalName);

} // namespace ks
