#pragma once
// Every row a query of the open team database gives, as one text a row, the columns joined by "|".
#include "data/DatabaseGlobals.h"
#include "platform/db/Database.h"

#include <QStringList>

namespace ks::test {

inline QStringList QueryRows(const QString& sql)
{
    QStringList out;
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList cols;
        for (int i = 0; i < rs.FieldCount(); ++i)
            cols << rs.Value(i).nzString();
        out << cols.join(QLatin1Char('|'));
    }
    rs.Close();
    return out;
}

} // namespace ks::test
