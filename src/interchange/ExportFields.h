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
struct LineField;

// A fresh line with its record code.
InterchangeLine CodeLine(const char* code);

// Parts of a long value put into FIELD, cut to the field's width before the line turns their line
// breaks into blanks, as the head was cut: characters FROM (1-based) on of VALUE; its
// continuation past HEAD characters, when the trimmed value is longer than HEAD or (Stored) when
// the value as stored is.
void PutPart(InterchangeLine& line, const LineField& field, const QString& value, int from);
void PutTailPast(InterchangeLine& line, const LineField& field, const QString& value, int head);
void PutTailPastStored(InterchangeLine& line, const LineField& field, const QString& value, int head);

// A field of the current row of RS as text (empty when Null) or as a number (0 when Null).
QString RowText(const db::Recordset& rs, const char* name);
qint32 RowNumber(const db::Recordset& rs, const char* name);
// The same by a literal QString: the recordset finds a literal again by its address, without
// hashing, which counts over many rows.
QString RowText(const db::Recordset& rs, const QString& name);
qint32 RowNumber(const db::Recordset& rs, const QString& name);

} // namespace ks
