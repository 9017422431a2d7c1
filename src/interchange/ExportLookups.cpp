/*
 * Keeps three table recordsets open on their key index for seeks by number, and runs short
 * snapshot queries for counts and coach names. The open functions have to run before the seeks,
 * which answer false on a closed table. The recordsets are shared, so a seek moves the current row
 * for all code that reads the same table.
 */
#include "interchange/ExportLookups.h"

#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"

namespace ks {

db::Recordset gRsExpAthlete;
db::Recordset gRsExpAthInfo;
db::Recordset gRsExpRelay;

namespace {

db::Recordset OpenKeyed(const char* table)
{
    // Seek works only on a table-type recordset with an index chosen, so both are set here.
    db::Recordset rs = gDb.OpenRecordset(QString::fromLatin1(table), db::dbOpenTable);
    rs.SetIndex(QStringLiteral("ZID"));
    return rs;
}

// COUNT(*) gives one row even when nothing matches, so the value is read without an Eof test. SQL
// must have its two placeholders in the order meet, athlete.
bool NoRows(const QString& sql, qint32 athlete)
{
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, db::Params{db::Variant(gCurrentMeet), db::Variant(athlete)});
    const bool none = rs.Value(0).nzLong() == 0;
    rs.Close();
    return none;
}

} // namespace

void OpenAthleteTables()
{
    gRsExpAthlete.Close();
    gRsExpAthInfo.Close();
    gRsExpAthlete = OpenKeyed("Athlete");
    gRsExpAthInfo = OpenKeyed("AthInfo");
}

void OpenRelayTable()
{
    gRsExpRelay.Close();
    gRsExpRelay = OpenKeyed("Relay");
}

bool SeekKey(db::Recordset& table, qint32 key)
{
    if (!table.IsOpen())
        return false;
    table.Seek(QStringLiteral("="), db::Variant(key));
    return !table.NoMatch();
}

bool OnKey(db::Recordset& table, const QString& field, qint32 key)
{
    // The order of the tests matters: the field is read only once the table is known to be open
    // and on a row. After a failed seek the current row can't be relied on, so NoMatch forces a
    // new one.
    if (table.IsOpen() && !table.NoMatch() && !table.Eof() && !table.Bof() && table.Value(field).nzLong() == key)
        return true;
    return SeekKey(table, key);
}

bool AthleteLacksEntries(qint32 athlete)
{
    return NoRows(
        QStringLiteral("SELECT COUNT(*) FROM ENTRY WHERE MEET=? AND ATHLETE=? AND I_R='%1' AND TEAM>0").arg(kKindIndividual),
        athlete);
}

bool AthleteLacksResults(qint32 athlete)
{
    return NoRows(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE MEET=? AND ATHLETE=? AND I_R='%1'").arg(kKindIndividual),
                  athlete);
}

QStringList GetExportCoaches(bool exportOnly)
{
    // A set flag is stored as -1, so ascending order puts the primary coaches first.
    const QString sql = QStringLiteral("SELECT cFirstName, cLastName FROM COACHES WHERE TEAM=?")
                        + (exportOnly ? QStringLiteral(" AND EXPORT=TRUE") : QString())
                        + QStringLiteral(" ORDER BY PRIMARYMALE,PRIMARYFEMALE,CLASTNAME,CFIRSTNAME");
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot, 0, db::Params{db::Variant(gCurrentTeam)});
    QStringList names;
    for (; !rs.Eof(); rs.MoveNext())
        names << rs.Value(QStringLiteral("cFirstName")).nzString() + QLatin1Char(' ')
                     + rs.Value(QStringLiteral("cLastName")).nzString();
    rs.Close();
    return names;
}

// Leaves gRsExpAthlete on the athlete's row when the athlete exists, whether or not the filter
// matches.
bool MatchesGroupFilter(const std::array<QString, 3>& chosen, qint32 athlete)
{
    if (!SeekKey(gRsExpAthlete, athlete))
        return false;
    static const char* const kFields[] = {"Group", "SubGr", "Class"};
    for (int i = 0; i < 3; ++i) {
        if (chosen[i].isEmpty())
            continue;
        const db::Variant v = gRsExpAthlete.Value(QString::fromLatin1(kFields[i]));
        // With "A" chosen, an athlete with "B" is out, while one with an empty field stays in.
        if (!v.isNullOrEmpty() && v.toString() != chosen[i])
            return false;
    }
    return true;
}

} // namespace ks
