/*
 * Asks for confirmation and then removes the entry selected in the entries browser. DeleteOneEntry
 * lines the list up with the grid's row, shows DeleteConfirmText for that row, and deletes by the
 * keys it reads there. An individual entry goes by its own key, a relay through
 * DeleteRelayEntries, which tries the whole team first. Afterwards the list is fetched again and a
 * nearby row selected.
 */
#include "entries/EntryDelete.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "entries/EntryRelays.h"
#include "entries/frmEntry.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"

namespace ks {

void DeleteRelayEntries(qint32 meet, qint32 relay, qint32 mtEvent, int runners)
{
    // The team path does its work in its own transaction. The statements below run only when it
    // found no RELAY row, and with it no list of runners to release.
    if (DeleteRelayTeam(meet, mtEvent, relay, runners))
        return;
    db::Transaction transaction(gDb);
    gDb.Execute(QStringLiteral("DELETE * FROM ESPLITS WHERE SPLITID=?"), db::dbFailOnError, db::Params{db::Variant(relay)});
    // A relay's entry holds the relay key in ATHLETE. The I_R condition keeps an athlete who has
    // the same number from losing his entry.
    gDb.Execute(QStringLiteral("DELETE * FROM ENTRY WHERE MEET=? AND MTEVENT=? AND ATHLETE=? AND I_R='%1'").arg(kKindRelay),
                db::dbFailOnError, db::Params{db::Variant(meet), db::Variant(mtEvent), db::Variant(relay)});
    transaction.commit();
}

QString frmEntry::DeleteConfirmText() const
{
    const db::Recordset& r = entryList_;
    auto text = [&](const char* individual, const char* relay) {
        // In the relay view these columns carry a table prefix, so the field name depends on the
        // view.
        return r.Value(QString::fromLatin1(RelaysView ? relay : individual)).nzString();
    };
    const QString crlf = QStringLiteral("\r\n"), tab = QStringLiteral("\t");
    QString msg = GetLocalText(1726, "Warning: This action will remove the selected Entry.") + crlf + crlf;
    msg += GetLocalText(1727, "Event #: ") + tab + r.Value(QStringLiteral("MTEV")).nzString()
           + r.Value(QStringLiteral("MTEVX")).nzString() + crlf;
    // The stored distance and event code, not the texts the grid shows.
    msg += GetLocalText(1361, "Event: ") + tab + text("Distance", "MtEventE.Distance") + GetLocalText(1328, " ")
           + text("Event", "MtEventE.Event");
    if (RelaysView) {
        msg += GetLocalText(1728, " Relay") + crlf;
    } else {
        msg += crlf + GetLocalText(1365, "Athlete: ") + tab + r.Value(QStringLiteral("Last")).nzString().trimmed()
               + GetLocalText(1327, ", ") + r.Value(QStringLiteral("First")).nzString() + GetLocalText(1328, " ")
               + r.Value(QStringLiteral("Initial")).nzString() + crlf;
    }
    msg += crlf + GetLocalText(1729, "Do you still want to remove this entry?");
    return msg;
}

void frmEntry::DeleteOneEntry()
{
    // Covers a list not open, a list without rows and a grid showing none; each ends without a
    // question.
    if (!entryList_.IsOpen() || (entryList_.Eof() && entryList_.Bof()) || TDBGEntry->rowCount() == 0)
        return;
    const int row = qMax(0, TDBGEntry->row());
    // Sets the row again, with -1 taken as 0, so that the question and the deletion both read the
    // row the grid shows.
    TDBGEntry->setRow(row);
    if (entryList_.Eof() || entryList_.Bof())
        return;
    if (ui::MsgBox(DeleteConfirmText(), ui::vbYesNo, GetLocalText(1730, "Remove Entry")) != ui::vbYes)
        return;
    const bool done = RunHandledStep(
        [&] {
            const qint32 meet = qint32(entryList_.Value(QStringLiteral("Entry.Meet")).nzLong());
            const qint32 key = qint32(entryList_.Value(QStringLiteral("Entry.Entry")).nzLong());
            // For a relay entry this is the relay key, and it is passed on as such below.
            const qint32 athlete = qint32(entryList_.Value(QStringLiteral("Entry.Athlete")).nzLong());
            const qint32 mtEvent = qint32(entryList_.Value(QStringLiteral("Entry.MtEvent")).nzLong());
            if (entryList_.Value(QStringLiteral("Entry.I_R")).nzString().trimmed() == kKindRelay) {
                const int runners = int(entryList_.Value(QStringLiteral("AthsInRelay")).nzLong());
                // A missing or zero count of runners is taken as 4.
                DeleteRelayEntries(meet, athlete, mtEvent, runners > 0 ? runners : 4);
            } else {
                gDb.Execute(QStringLiteral("DELETE * FROM ENTRY WHERE ENTRY=?"), db::dbFailOnError, db::Params{db::Variant(key)});
            }
        },
        ReportFailureAs(QStringLiteral("frmEntry.DeleteOneEntry")));
    // The row that followed takes the deleted row's place; past the end, the last row.
    GetEntries();
    if (!done)
        return;
    const int rows = TDBGEntry->rowCount();
    // With five rows and the last one (4) deleted, four remain and min(4, 3) selects row 3.
    // Deleting row 2 selects row 2 again.
    if (rows > 0)
        TDBGEntry->setRow(qMin(row, rows - 1));
}

} // namespace ks
