/*
 * Copies the current meet's numbered entry events into its result events, row by row and without a
 * transaction, and separately counts an athlete's entries by kind and distance. The copy reports
 * failures through a handled step, while the count lets them reach the caller.
 */
#include "core/EntryEventCopy.h"

#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Types.h"

namespace ks {

qint32 CopyEntryEventsToResults()
{
    // These names are used for both tables, so each must exist in MTEVENTE and MTEVENT. The key
    // MTEVENT is not among them.
    static const char* const kCopied[] = {"MEET",     "MTEV",    "MTEVX",   "LO_HI",       "DISTANCE",
                                          "EVENT",    "SEX",     "I_R",     "BRACKET",     "DIVISION",
                                          "EVENT_YM", "EV_SPEC", "SESSION", "SESSION_LTR", "AthsInRelay"};
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("basUtil.CopyEntryEventsToResults"));
    db::Recordset source;
    db::Recordset target;
    qint32 count = 0;
    if (!RunHandledStep(
            [&] {
                source = gDb.OpenRecordset(QStringLiteral("SELECT * FROM MTEVENTE WHERE Nz(MTEV,0)>0 AND MEET=?"),
                                           db::dbOpenSnapshot, 0, {db::Variant(gCurrentMeet)});
                target = gDb.OpenRecordset(QStringLiteral("SELECT * FROM MTEVENT WHERE MEET=? ORDER BY MtEv"), db::dbOpenDynaset,
                                           0, {db::Variant(gCurrentMeet)});
                // Taken before the loop, so a row refused later is still part of the answer.
                count = qint32(source.RecordCount());
            },
            onFailure))
        return 0;
    for (; count > 0 && !source.Eof(); source.MoveNext()) {
        // A row refused (an event number the meet has already) is reported and passed over.
        const bool go = RunHandledStep(
            [&] {
                target.AddNew();
                for (const char* field : kCopied)
                    target.SetValue(QString::fromLatin1(field), source.Value(QString::fromLatin1(field)));
                target.Update();
            },
            onFailure);
        if (!go) {
            // Drops the row begun by AddNew before leaving; rows stored earlier in the loop
            // remain.
            if (target.EditMode() != db::dbEditNone)
                target.CancelUpdate();
            return 0;
        }
    }
    source.Close();
    target.Close();
    return count;
}

qint32 CountMeetEntries(qint32 athlete, qint32 meet, const QString& kind, bool field)
{
    // A Null distance satisfies neither =0 nor >0, so such an event is counted in neither case.
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ENTRY INNER JOIN MTEVENTE ON ENTRY.MTEVENT=MTEVENTE.MTEVENT "
                                         "WHERE ENTRY.MEET=? AND ENTRY.ATHLETE=? AND ENTRY.I_R=? AND MTEVENTE.DISTANCE")
                              + (field ? QStringLiteral("=0") : QStringLiteral(">0")),
                          db::dbOpenSnapshot, 0, {db::Variant(meet), db::Variant(athlete), db::Variant(kind)});
    // COUNT(*) without grouping gives one row even when nothing matches, so no test for an empty
    // recordset is needed.
    const qint32 n = qint32(rs.Value(0).nzLong());
    rs.Close();
    return n;
}

} // namespace ks
