#include "setup/HandTimesAndDashes.h"

#include "core/ResultSortKey.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/ResultKinds.h"
#include "data/SchemaBuilding.h"
#include "platform/db/Types.h"

namespace ks {

namespace {

// The offsets the band function reads, swapped in for one recalculation and put back after it.
class OffsetsInEffect {
public:
    OffsetsInEffect(qint32 under200, qint32 over200, qint32 over400)
        : saved_{gOptFATUnder200, gOptFATOver200, gOptFATOver400}
    {
        gOptFATUnder200 = under200;
        gOptFATOver200 = over200;
        gOptFATOver400 = over400;
    }
    ~OffsetsInEffect()
    {
        gOptFATUnder200 = saved_[0];
        gOptFATOver200 = saved_[1];
        gOptFATOver400 = saved_[2];
    }
    OffsetsInEffect(const OffsetsInEffect&) = delete;
    OffsetsInEffect& operator=(const OffsetsInEffect&) = delete;

private:
    qint32 saved_[3];
};

} // namespace

void RecalcHandTimes(qint32 under200, qint32 over200, qint32 over400)
{
    const OffsetsInEffect offsets(under200, over200, over400);
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT SCORE, DISTANCE, EVENT, MARK_YD, SORT_ID FROM RESULT "
                       "WHERE TIMING='H' AND DISTANCE>0 AND SCORE IS NOT NULL"),
        db::dbOpenDynaset);
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 score = rs.Value(QStringLiteral("SCORE")).toLong();
        const qint32 key = ResultSortKey(score, int(rs.Value(QStringLiteral("EVENT")).nzLong()),
                                         rs.Value(QStringLiteral("DISTANCE")).toLong(),
                                         rs.Value(QStringLiteral("MARK_YD")).nzString(), QStringLiteral("H"));
        const db::Variant stored = rs.Value(QStringLiteral("SORT_ID"));
        if (!stored.isNullOrEmpty() && stored.toLong() == key)
            continue;
        rs.Edit();
        rs.SetValue(QStringLiteral("SORT_ID"), db::Variant(key));
        rs.Update();
    }
    rs.Close();
}

QStringList StandardSetTables()
{
    QStringList tables;
    db::Recordset sets = gDb.OpenRecordset(QStringLiteral("SELECT StdFile FROM STDNAME"), db::dbOpenSnapshot);
    for (; !sets.Eof(); sets.MoveNext()) {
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
    const QString toDash = QStringLiteral(" SET EVENT=1 WHERE DISTANCE<=? AND EVENT=2 AND DISTANCE>0");
    const QString toRun = QStringLiteral(" SET EVENT=2 WHERE DISTANCE>? AND EVENT=1");
    const QStringList eventTables = {QStringLiteral("MTEVENT"), QStringLiteral("MTEVENTE"), QStringLiteral("RECORDS")};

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
