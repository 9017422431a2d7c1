/*
 * Builds SQL text and runs it on gDb, so the database does the row work. RecalcHandTimes runs one
 * UPDATE for each band; AdjustDashDistance builds two SET and WHERE tails once and puts them
 * behind different table names, taking the standard set tables from StandardSetTables.
 */
#include "setup/HandTimesAndDashes.h"

#include "core/EventKinds.h"
#include "core/ResultWriters.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "data/SchemaBuilding.h"
#include "data/SortKey.h"
#include "platform/db/Types.h"

#include <utility>

namespace ks {

void RecalcHandTimes(qint32 under200, qint32 over200, qint32 over400)
{
    // One statement a band, the key the result writers store for a hand time of that band.
    const std::pair<HandTimeBand, qint32> bands[] = {
        {HandTimeBand::Short, under200}, {HandTimeBand::Middle, over200}, {HandTimeBand::Long, over400}};
    for (const auto& [band, offset] : bands)
        gDb.Execute(QStringLiteral("UPDATE RESULT SET SORT_ID=") + HandTimeSortKeySql(offset) + QStringLiteral(" WHERE ")
                    + HandTimeBandCondition(band) + QStringLiteral(" AND TIMING='H' AND SCORE IS NOT NULL"));
}

QStringList StandardSetTables()
{
    QStringList tables;
    db::Recordset sets = gDb.OpenRecordset(QStringLiteral("SELECT StdFile FROM STDNAME"), db::dbOpenSnapshot);
    for (; !sets.Eof(); sets.MoveNext()) {
        // The name later becomes part of an UPDATE, where a table cannot be a ? parameter, so
        // blank and invalid names and missing tables are left out; one absent table would
        // otherwise make the whole run throw.
        const QString name = sets.Value(0).nzString();
        if (!name.isEmpty() && db::IsValidName(name) && TableExists(name))
            tables << name;
    }
    sets.Close();
    return tables;
}

void AdjustDashDistance(qint32 dashDistance)
{
    const db::Params d{db::Variant(dashDistance)};
    const QString legs =
        QStringLiteral(" AND (I_R='%1' OR I_R='%2' OR I_R='%3')").arg(kKindIndividual, kKindLeadOff, kKindRelayLeg);
    const QString individual = QStringLiteral(" AND I_R='%1'").arg(kKindIndividual);
    // This condition and the one in toRun never overlap: with 200, a Run of 200 becomes a Dash and
    // a Dash of 201 becomes a Run, so a row moved by one statement is not moved back by the other.
    const QString toDash =
        QStringLiteral(" SET EVENT=%1 WHERE DISTANCE<=? AND EVENT=%2 AND DISTANCE>0").arg(kEventDash).arg(kEventRun);
    const QString toRun = QStringLiteral(" SET EVENT=%1 WHERE DISTANCE>? AND EVENT=%2").arg(kEventRun).arg(kEventDash);
    const QStringList eventTables = {QStringLiteral("MTEVENT"), QStringLiteral("MTEVENTE"), QStringLiteral("RECORDS")};

    // RESULT is matched on the lead-off and relay leg kinds too; the other tables take individual
    // rows alone.
    gDb.Execute(QStringLiteral("UPDATE RESULT") + toDash + legs, 0, d);
    for (const QString& t : eventTables)
        gDb.Execute(QStringLiteral("UPDATE ") + t + toDash + individual, 0, d);
    gDb.Execute(QStringLiteral("UPDATE RESULT") + toRun + legs, 0, d);
    for (const QString& t : eventTables)
        gDb.Execute(QStringLiteral("UPDATE ") + t + toRun + individual, 0, d);
    for (const QString& t : StandardSetTables()) {
        gDb.Execute(QStringLiteral("UPDATE ") + db::BracketName(t) + toDash + individual, 0, d);
        gDb.Execute(QStringLiteral("UPDATE ") + db::BracketName(t) + toRun + individual, 0, d);
    }
}

} // namespace ks
