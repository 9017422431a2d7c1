#pragma once
// The shared table recordsets of RESULT and ENTRY as the writers and look-ups use them: opened
// when closed (they stay open while the database is), with the index a caller names made current
// before every seek.
#include "platform/db/Recordset.h"

#include <QString>

namespace ks {

// gRsResult on RESULT with INDEX current.
db::Recordset& ResultTable(const QString& index = QStringLiteral("Meet"));
// gRsResultField on RESULT with INDEX current: the best field marks' look-ups, so that those
// of races and of field events taken in turn (a grid's columns) keep each recordset on its index.
db::Recordset& FieldResultTable(const QString& index);
// gRsEntry on ENTRY with INDEX current.
db::Recordset& EntryTable(const QString& index = QStringLiteral("Meet"));

} // namespace ks
