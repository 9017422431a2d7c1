/*
 * Builds record lines from pieces of longer values and reads query fields with Null turned into
 * empty text or 0. The Put functions take their cut length from the target field, so a layout's
 * width decides how much of a value is written.
 */
#include "interchange/ExportFields.h"

#include "interchange/InterchangeLine.h"
#include "interchange/RecordLayouts.h"
#include "platform/db/Recordset.h"

namespace ks {

InterchangeLine CodeLine(const char* code)
{
    InterchangeLine line;
    line.put(1, 2, QString::fromLatin1(code));
    return line;
}

namespace {

QString Part(const QString& value, int from, int count)
{
    return value.mid(from - 1, count);
}

// The trimmed length decides whether there is a tail, but the cut is made in the untrimmed value:
// with HEAD 30, 28 letters and 5 blanks give nothing, 33 letters give characters 31 to 33.
QString TailPast(const QString& value, int head, int count)
{
    return value.trimmed().size() > head ? Part(value, head + 1, count) : QString();
}

} // namespace

void PutPart(InterchangeLine& line, const LineField& field, const QString& value, int from)
{
    line.put(field, Part(value, from, field.width()));
}

void PutTailPast(InterchangeLine& line, const LineField& field, const QString& value, int head)
{
    line.put(field, TailPast(value, head, field.width()));
}

void PutTailPastStored(InterchangeLine& line, const LineField& field, const QString& value, int head)
{
    // Past the value's end a part is empty anyway.
    line.put(field, Part(value, head + 1, field.width()));
}

QString RowText(const db::Recordset& rs, const char* name)
{
    return RowText(rs, QString::fromLatin1(name));
}

qint32 RowNumber(const db::Recordset& rs, const char* name)
{
    return RowNumber(rs, QString::fromLatin1(name));
}

QString RowText(const db::Recordset& rs, const QString& name)
{
    return rs.Value(name).nzString();
}

qint32 RowNumber(const db::Recordset& rs, const QString& name)
{
    return qint32(rs.Value(name).nzLong());
}

} // namespace ks
