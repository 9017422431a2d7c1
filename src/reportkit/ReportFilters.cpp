#include "reportkit/ReportFilters.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/IndexesAside.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"

#include <QStringList>
#include <limits>

namespace ks {

namespace {

// The walks order by the mark's sort key with the rows without one last.
#define KS_MARK_ORDER "Nz(CONVT,2147483647)"

// The fields of a row that make its run or group key, compared exactly (letter case counts);
// the unit character (the last of DISTANCE) counts only when the run's INTDIST is not 0, unless
// ALWAYSUNIT.
struct KeyRule {
    QStringList fields;
    bool alwaysUnit = false;
};

struct RowKey {
    QStringList values;
    qint64 intDist = 0;
    QString unit;
};

RowKey KeyOf(const db::Recordset& rs, const KeyRule& rule)
{
    RowKey k;
    // Texts as they are, numbers as numbers (an empty one is 0).
    for (const QString& f : rule.fields) {
        const bool text = f == QLatin1String("EV_SPEC") || f == QLatin1String("SEX");
        const db::Variant v = rs.Value(f);
        k.values << (text ? v.nzString() : QString::number(v.nzLong()));
    }
    k.intDist = rs.Value(QStringLiteral("INTDIST")).nzLong();
    k.unit = rs.Value(QStringLiteral("DISTANCE")).nzString().right(1);
    return k;
}

bool SameKey(const RowKey& current, const RowKey& row, const KeyRule& rule)
{
    if (current.values != row.values || current.intDist != row.intDist)
        return false;
    return (!rule.alwaysUnit && current.intDist == 0) || current.unit == row.unit;
}

// A row without a mark (no CONVT) comes after every mark, as in the order of the walks below.
qint64 Convt(const db::Recordset& rs)
{
    const db::Variant v = rs.Value(QStringLiteral("CONVT"));
    return v.isNull() ? kNoMarkConvt : v.nzLong();
}

// Walks SQL's rows in order as one updatable recordset; VISIT answers whether the row is deleted.
// False when there are no rows or the walk was left; true at the end of the rows.
bool Walk(const QString& sql, const QString& source, const std::function<bool(const db::Recordset&)>& visit,
          const std::function<void(int)>& progress = {})
{
    const LookupFailureAnswer onFailure = ReportFailureAs(source);
    db::Recordset rs;
    if (!RunHandledStep([&] { rs = gRptDb.OpenRecordset(sql, db::dbOpenDynaset); }, onFailure) || !rs.IsOpen())
        return false;
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    // One transaction for speed; what was deleted before a failure stays deleted.
    db::Transaction transaction(gRptDb);
    const qint64 total = qMax<qint64>(1, rs.RecordCount());
    qint64 seen = 0;
    int shown = -1;
    bool finished = true;
    while (!rs.Eof()) {
        if (!RunHandledStep(
                [&] {
                    if (visit(rs))
                        rs.Delete();
                },
                onFailure)
            || !RunHandledStep([&] { rs.MoveNext(); }, onFailure)) {
            finished = false;
            break;
        }
        const int percent = int(++seen * 100 / total);
        if (progress && percent != shown)
            progress(shown = percent);
    }
    rs.Close();
    transaction.commit();
    return finished;
}

// The best-mark pass: the first row of each run stays, the others go.
bool KeepFirstOfEachRun(const QString& sql, const KeyRule& rule, const QString& source)
{
    bool started = false;
    RowKey current;
    return Walk(sql, source, [&](const db::Recordset& rs) {
        const RowKey k = KeyOf(rs, rule);
        if (started && SameKey(current, k, rule))
            return true;
        current = k;
        started = true;
        return false;
    });
}

void Flood(ReportProgress* progress, int percent)
{
    if (progress)
        progress->flood(percent);
}

const QString kEventOrder = QStringLiteral("INTEvent,INTDIST,EV_SPEC,SEX,CONVT");

// Stores TABLE again in the order of ORDERBY, in one transaction through a scratch copy on this
// connection: the table keeps its own definition, numbers and indexes, and a failure leaves it as
// it was. The rows are the table's own, checked when they were written and held as its fields hold
// them, so they go out and back as SQLite holds them, with no check or conversion row by row; the
// table's plain indexes are built once from the rows in their new order, not kept up row by row.
void StoreOrdered(const QString& table, const QString& orderBy)
{
    const QString scratch =
        QStringLiteral("temp.") + db::QuoteIdentifier(QStringLiteral("ks_") + table + QStringLiteral("_ordered"));
    const db::FieldCollection fields = gRptDb.TableDefs().Item(table).Fields();
    QString columns;
    for (int i = 0; i < fields.Count(); ++i)
        columns += (i ? QStringLiteral(", ") : QString()) + db::QuoteIdentifier(fields.Item(i).Name());
    db::Transaction transaction(gRptDb);
    // The program's own ORDER BY, with its text order and nulls, as the statement reads it.
    gRptDb.ExecuteNativeUnchecked(QStringLiteral("CREATE TABLE %1 AS ").arg(scratch)
                                  + gRptDb.Translate(QStringLiteral("SELECT * FROM %1 ORDER BY ").arg(table) + orderBy));
    {
        db::IndexesAside aside(gRptDb, table);
        gRptDb.Execute(QStringLiteral("DELETE * FROM ") + table, db::dbFailOnError);
        gRptDb.ExecuteNativeUnchecked(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                                          .arg(db::QuoteIdentifier(table), columns, scratch));
        aside.restore();
    }
    gRptDb.ExecuteNativeUnchecked(QStringLiteral("DROP TABLE ") + scratch);
    transaction.commit();
}

const QString kSwimmerSource = QStringLiteral("basReport.RemoveAllButOneForEachSwimmer");

bool HoldsIndividualRows()
{
    bool found = false;
    IgnoreFailure([&] {
        db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM RMEETR WHERE I_R='%1'").arg(kKindIndividual));
        found = !rs.Eof();
        rs.Close();
    });
    return found;
}

} // namespace

bool RemoveAllButOneForEachSwimmer(bool ForRelays)
{
    if (ForRelays) {
        // The relays of one team of both sexes are different relays: SEX is part of the key.
        const bool relays =
            KeepFirstOfEachRun(QStringLiteral("SELECT * FROM RMEETR WHERE I_R<>'%1' OR I_R IS NULL ORDER BY "
                                              "INTEvent,INTDIST,right(Distance,1),TEAMID,LO_HI,SEX," KS_MARK_ORDER ",MeetStart")
                                   .arg(kKindIndividual),
                               {{"INTEVENT", "INTDIST", "TEAMID", "LO_HI", "SEX"}, true}, kSwimmerSource);
        // Individual rows written beside the relays (a report of both) are kept per athlete.
        const bool individuals =
            KeepFirstOfEachRun(QStringLiteral("SELECT * FROM RMEETR WHERE I_R='%1' ORDER BY INTEvent,INTDIST,"
                                              "right(Distance,1),EV_SPEC,ATHLETE," KS_MARK_ORDER ",MeetStart")
                                   .arg(kKindIndividual),
                               {{"INTEVENT", "INTDIST", "EV_SPEC", "ATHLETE"}}, kSwimmerSource);
        return relays || individuals;
    }
    return KeepFirstOfEachRun(QStringLiteral("SELECT * FROM RMEETI ORDER BY INTEvent,INTDIST,right(Distance,1),EV_SPEC,"
                                             "ATHLETE," KS_MARK_ORDER ",MeetStart"),
                              {{"INTEVENT", "INTDIST", "EV_SPEC", "ATHLETE"}}, kSwimmerSource);
}

bool RemoveAllButOneForEachSwimmerPerAgeGroup()
{
    return KeepFirstOfEachRun(QStringLiteral("SELECT * FROM RMEETI ORDER BY INTEvent,INTDIST,RIGHT(DISTANCE,1),EV_SPEC,"
                                             "LO_HI,ATHLETE," KS_MARK_ORDER ""),
                              {{"INTEVENT", "INTDIST", "EV_SPEC", "LO_HI", "ATHLETE"}},
                              QStringLiteral("basReport.RemoveAllButOneForEachSwimmerPerAgeGroup"));
}

bool RemoveExtraTimes(ReportProgress* progress, ReportMarkTable table, bool BestMarkOnly, int TopCount, bool PerAgeGroup)
{
    const bool ForRelays = table == ReportMarkTable::RMEETR;
    const QString source = QStringLiteral("basReport.RemoveExtraTimes");
    Flood(progress, 0);
    if (progress)
        progress->status(GetLocalText(3094, "Filtering Marks.  Please Wait..."));

    bool rowsLeft = true;
    if (BestMarkOnly) {
        if (ForRelays)
            rowsLeft = RemoveAllButOneForEachSwimmer(true);
        else if (PerAgeGroup)
            rowsLeft = RemoveAllButOneForEachSwimmerPerAgeGroup();
        else
            rowsLeft = RemoveAllButOneForEachSwimmer(false);
    }

    if (rowsLeft && TopCount >= 0) {
        // Both orders sort by every key field, EV_SPEC included, so a group's rows stand together.
        const QString sql = ForRelays ? QStringLiteral("SELECT * FROM RMEETR ORDER BY INTEvent,INTDIST,right(Distance,1),"
                                                       "EV_SPEC,SEX,LO_HI," KS_MARK_ORDER ",MeetStart")
                                      : QStringLiteral("SELECT * FROM RMEETI ORDER BY INTEvent,INTDIST,right(Distance,1),"
                                                       "EV_SPEC,SEX,LO_HI," KS_MARK_ORDER ",MeetStart");
        const KeyRule rule{{"INTEVENT", "INTDIST", "EV_SPEC", "SEX", "LO_HI"}};
        // A count of 0 sets no limit.
        const qint64 limit = TopCount == 0 ? std::numeric_limits<qint64>::max() : TopCount;
        bool started = false;
        RowKey group;
        qint64 kept = 0;
        qint64 cut = 0;
        Walk(
            sql, source,
            [&](const db::Recordset& rs) {
                const RowKey k = KeyOf(rs, rule);
                if (!started || !SameKey(group, k, rule)) {
                    group = k;
                    started = true;
                    kept = 0;
                }
                if (kept < limit) {
                    ++kept;
                    cut = Convt(rs);
                    return false;
                }
                return Convt(rs) != cut;
            },
            [&](int percent) { Flood(progress, percent); });
    }

    Flood(progress, 100);
    ui::DoEvents();

    if (BestMarkOnly && !ForRelays) {
        StoreInEventOrder(kEventOrder, source);
    } else if (BestMarkOnly && HoldsIndividualRows()) {
        // Relays alone keep the order they were written in; individual rows beside them are
        // brought back to event order with them.
        RunHandledStep([] { StoreOrdered(QStringLiteral("RMEETR"), kEventOrder); }, ReportFailureOnceAs(source));
    }
    return false;
}

bool StoreInEventOrder(const QString& orderBy, const QString& source)
{
    return RunHandledStep([&] { StoreOrdered(QStringLiteral("RMEETI"), orderBy); }, ReportFailureOnceAs(source));
}

void DropReportRecordIndexes()
{
    const db::TableDef individual = gRptDb.TableDefs().Item(QStringLiteral("RMEETI"));
    // An index that is not there is as good as one dropped.
    IgnoreFailure([&] { individual.Indexes().Delete(QStringLiteral("RECORDS")); });
    IgnoreFailure([] { gRptDb.TableDefs().Item(QStringLiteral("RMEETR")).Indexes().Delete(QStringLiteral("RECORDS")); });
}

} // namespace ks
