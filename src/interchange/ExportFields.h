#pragma once
// Small pieces every export line writer uses: a fresh line with its record code, the parts of a
// long value, and the fields of a query row.
#include <QString>
#include <QtGlobal>

namespace ks {

namespace db {
class Recordset;
}
class InterchangeLine;

// A fresh line with its record code.
InterchangeLine CodeLine(const char* code);

// Characters FROM (1-based) on of VALUE, up to COUNT of them.
QString Part(const QString& value, int from, int count);
// The continuation of VALUE past HEAD characters: when the trimmed value is longer than HEAD, or
// (Stored) when the value as stored is.
QString TailPast(const QString& value, int head, int count);
QString TailPastStored(const QString& value, int head, int count);

// A field of the current row of RS as text (empty when Null) or as a number (0 when Null).
QString RowText(const db::Recordset& rs, const char* name);
qint32 RowNumber(const db::Recordset& rs, const char* name);
// The same by a literal QString: the recordset finds a literal again by its address, without
// hashing, which counts over many rows.
QString RowText(const db::Recordset& rs, const QString& name);
qint32 RowNumber(const db::Recordset& rs, const QString& name);

} // namespace ks
