/*
 * Empties RMEETI in the report database and refills it from one query that joins MEET and MTEVENT
 * in the team database. The outer loop walks the events and the inner one writes a row per place,
 * while both recordsets stay open. The database work runs in handled steps that share one failure
 * answer, and a step that answers false ends the run with false. Between events the caller's
 * callbacks are asked about cancelling and told the percentage.
 */
#include "reports/BlankLabels.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "reports/MeetReportRows.h"
#include "reportkit/ReportText.h"

namespace ks {

bool BlankLabels(qint32 meet, bool relays, int places, const MeetReportProgress& progress)
{
    // Only 0 stands for the default of ten. A negative number goes through as it is, and the place
    // loop then writes no rows.
    const int count = places == 0 ? 10 : places;
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("frmRptMeet.BlankLabels"));
    db::Recordset target;
    db::Recordset events;
    if (!RunHandledStep(
            [&] {
                // The old rows go before the events are looked up, so a meet without events leaves
                // the table empty too.
                gRptDb.Execute(QStringLiteral("DELETE * FROM RMEETI"));
                target = gRptDb.OpenRecordset(QStringLiteral("RMEETI"), db::dbOpenTable);
                events = gDb.OpenRecordset(
                    QStringLiteral("SELECT DISTINCTROW MEET.MEET, MEET.MNAME, MEET.START, MTEVENT.MTEV, MTEVENT.MTEVX, "
                                   "MTEVENT.LO_HI, MTEVENT.I_R, MTEVENT.DISTANCE, MTEVENT.EVENT, MTEVENT.SEX "
                                   "FROM MTEVENT INNER JOIN MEET ON MTEVENT.MEET = MEET.MEET WHERE MEET.MEET=? AND MTEVENT.I_R=? "
                                   "ORDER BY MTEVENT.MTEV, MTEVENT.MTEVX;"),
                    db::dbOpenSnapshot, 0,
                    {db::Variant(meet), db::Variant(relays ? QString(kKindRelay) : QString(kKindIndividual))});
            },
            onFailure))
        return false;
    if (events.Eof()) {
        events.Close();
        target.Close();
        ui::MsgBox(GetLocalText(2610, "No Results events setup for selected meet"));
        return false;
    }
    // A recordset of this kind knows its full count only after its last row was visited, hence the
    // trip to the end and back. The minimum of 1 keeps the division below from meeting a zero.
    events.MoveLast();
    const qint64 total = qMax<qint64>(1, events.RecordCount());
    events.MoveFirst();
    qint64 done = 0;
    while (!events.Eof()) {
        const bool went = RunHandledStep(
            [&] {
                const qint32 distance = qint32(events.Value(QStringLiteral("DISTANCE")).nzLong());
                const int event = int(events.Value(QStringLiteral("EVENT")).nzLong());
                const QString mtev = MtevText(events.Value(QStringLiteral("MTEV")).nzString(),
                                              events.Value(QStringLiteral("MTEVX")).nzString(), QString());
                for (int place = 1; place <= count; ++place) {
                    target.AddNew();
                    PutText(target, QStringLiteral("MEET"), ReportCase(events.Value(QStringLiteral("MNAME")).nzString()));
                    const QDate start = VariantDate(events.Value(QStringLiteral("START")));
                    // MEETSTART stays unset when the meet has no valid start date.
                    if (start.isValid())
                        target.SetValue(QStringLiteral("MEETSTART"), db::Variant(start));
                    PutText(target, QStringLiteral("I_R"), events.Value(QStringLiteral("I_R")).nzString());
                    target.SetValue(QStringLiteral("INTDIST"), db::Variant(distance));
                    target.SetValue(QStringLiteral("INTEVENT"), db::Variant(event));
                    // A distance of 0 gives empty text here, while INTDIST above still holds the
                    // 0.
                    PutText(target, QStringLiteral("DISTANCE"), distance == 0 ? QString() : QString::number(distance));
                    // The number indexes gEventNames, so both ends are checked first. One outside
                    // the list writes no EVENT text, though INTEVENT keeps it.
                    if (event >= 0 && event < int(gEventNames.size()))
                        PutText(target, QStringLiteral("EVENT"), gEventNames[size_t(event)]);
                    target.SetValue(QStringLiteral("PLACE"), db::Variant(place));
                    target.SetValue(QStringLiteral("LO_HI"), db::Variant(qint32(events.Value(QStringLiteral("LO_HI")).nzLong())));
                    PutText(target, QStringLiteral("SEX"), events.Value(QStringLiteral("SEX")).nzString());
                    target.SetValue(QStringLiteral("SPLIT"), db::Variant(0));
                    if (!mtev.isEmpty())
                        PutText(target, QStringLiteral("MTEV"), mtev);
                    target.Update();
                }
            },
            onFailure);
        if (!went)
            return false;
        events.MoveNext();
        // Asked after all places of an event are written, so a cancelled run leaves whole events
        // in RMEETI.
        if (progress.cancelled && progress.cancelled()) {
            target.Close();
            events.Close();
            return false;
        }
        // Multiplying before dividing keeps the whole percents: three events report 33, 66 and
        // 100.
        if (progress.flood)
            progress.flood(int(++done * 100 / total));
    }
    target.Close();
    events.Close();
    return true;
}

} // namespace ks
