/*
 * Deletes the rows that depend on an athlete or a meet, one statement per table, taking child rows
 * before the rows they are found through.
 */
#include "data/RowDeletions.h"

#include "data/ResultKinds.h"
#include "platform/db/Types.h"

namespace ks {

void DeleteAthleteRows(db::Database& database, qint32 key)
{
    const db::Params k{db::Variant(key)};
    // NULL<>'R' is not true in SQL, so without the IS NULL test rows with no kind would be left
    // behind.
    const QString own = QStringLiteral(" AND (I_R IS NULL OR I_R<>'%1')").arg(kKindRelay);
    database.Execute(QStringLiteral("DELETE * FROM ATHINFO WHERE ATHLETE=?"), db::dbFailOnError, k);
    // Must run before the RESULT rows go, because the subquery finds the splits through them; the
    // same filter spares the splits of relay teams.
    database.Execute(QStringLiteral("DELETE * FROM SPLITS WHERE SplitID IN (SELECT RESULT FROM RESULT WHERE ATHLETE=?") + own
                         + QLatin1Char(')'),
                     db::dbFailOnError, k);
    database.Execute(QStringLiteral("DELETE * FROM RESULT WHERE ATHLETE=?") + own, db::dbFailOnError, k);
    database.Execute(QStringLiteral("DELETE * FROM ENTRY WHERE ATHLETE=?") + own, db::dbFailOnError, k);
    database.Execute(QStringLiteral("DELETE * FROM ATHRECR WHERE ATHLETE=?"), db::dbFailOnError, k);
}

void DeleteMeetRows(db::Database& database, qint32 key)
{
    // Each statement has a single placeholder, so one parameter list serves them all.
    const db::Params k{db::Variant(key)};
    // Relay splits hang on the relay team, so they are found through RELAY before it goes.
    for (const char* sql :
         {"DELETE * FROM SPLITS WHERE SplitID IN (SELECT RESULT FROM RESULT WHERE MEET=?)",
          "DELETE * FROM ESPLITS WHERE SplitID IN (SELECT RELAY FROM RELAY WHERE MEET=?)", "DELETE * FROM ENTRY WHERE MEET=?",
          "DELETE * FROM RESULT WHERE MEET=?", "DELETE * FROM MTEVENT WHERE MEET=?", "DELETE * FROM MTEVENTE WHERE MEET=?",
          "DELETE * FROM RELAY WHERE MEET=?"})
        database.Execute(QString::fromLatin1(sql), db::dbFailOnError, k);
}

} // namespace ks
