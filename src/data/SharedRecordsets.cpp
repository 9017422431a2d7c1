/*
 * Hands out three shared recordsets through one helper, which opens the table if it is closed and
 * switches the index only when another one is current, so look-ups repeated on the same index skip
 * both steps.
 */
#include "data/SharedRecordsets.h"

#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "platform/db/Types.h"

namespace ks {

namespace {

db::Recordset& Opened(db::Recordset& rs, const QString& table, const QString& index)
{
    if (!rs.IsOpen())
        rs = gDb.OpenRecordset(table, db::dbOpenTable);
    if (rs.Index().compare(index, Qt::CaseInsensitive) != 0)
        rs.SetIndex(index);
    return rs;
}

} // namespace

db::Recordset& ResultTable(const QString& index)
{
    return Opened(gRsResult, QStringLiteral("RESULT"), index);
}

db::Recordset& FieldResultTable(const QString& index)
{
    return Opened(gRsResultField, QStringLiteral("RESULT"), index);
}

db::Recordset& EntryTable(const QString& index)
{
    return Opened(gRsEntry, QStringLiteral("ENTRY"), index);
}

} // namespace ks
