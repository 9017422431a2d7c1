#include "interchange/ExportFields.h"

#include "interchange/InterchangeLine.h"
#include "platform/db/Recordset.h"

namespace ks {

InterchangeLine CodeLine(const char* code)
{
    InterchangeLine line;
    line.put(1, 2, QString::fromLatin1(code));
    return line;
}

QString Part(const QString& value, int from, int count)
{
    return value.mid(from - 1, count);
}

QString TailPast(const QString& value, int head, int count)
{
    return value.trimmed().size() > head ? Part(value, head + 1, count) : QString();
}

QString TailPastStored(const QString& value, int head, int count)
{
    return value.size() > head ? Part(value, head + 1, count) : QString();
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
