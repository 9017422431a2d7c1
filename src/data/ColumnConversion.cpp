/*
 * Replaces a column by a scaled copy of itself; the values are copied before the old column is
 * dropped, and the drop frees its name for the rename.
 */
#include "data/ColumnConversion.h"

#include "platform/db/Database.h"

namespace ks {

void ConvertColumn(db::Database& db, const QString& table, const QString& oldColumn, const QString& newColumn, int factor,
                   const QString& finalName)
{
    db.Execute(QStringLiteral("UPDATE DISTINCTROW %1 SET %2 = %3 * %4")
                   .arg(db::BracketName(table), db::BracketName(newColumn), db::BracketName(oldColumn), QString::number(factor)));
    db.Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(db::BracketName(table), db::BracketName(oldColumn)));
    // The rename goes through the table definitions, which are refreshed after the SQL changes.
    db.TableDefs().Refresh();
    db.TableDefs().Item(table).Fields().Item(newColumn).SetName(finalName);
}

} // namespace ks
