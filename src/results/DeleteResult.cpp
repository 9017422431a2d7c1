/*
 * Asks the user, deletes the list's current RESULT row and its SPLITS rows, moves the list on and
 * ranks the rest of the group again. What the later steps need is copied into a DeletedRow first,
 * because the list can't supply it once the row is gone. Each database step runs under the common
 * error handler, whose answer decides whether the next step follows or the window must close.
 */
#include "results/DeleteResult.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "data/DatabaseGlobals.h"
#include "data/RankOne.h"
#include "data/ResultKinds.h"
#include "platform/db/Types.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "results/TeamResultsGrid.h"

namespace ks {

QString DeleteResultPrompt(const DeleteResultText& t)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString tab = QStringLiteral("\t");
    return GetLocalText(1359, "Warning: This action will remove the selected result")
           + GetLocalText(1360, " and any splits associated with it.") + crlf + crlf + GetLocalText(1361, "Event: ") + tab
           + t.distance + QStringLiteral(" ") + t.event + t.leadOff + crlf + GetLocalText(1362, "Score: ") + tab + t.mark + crlf
           + GetLocalText(1363, "Date: ") + tab + t.date + crlf + GetLocalText(1364, "Meet: ") + tab + t.meet + crlf + crlf
           + GetLocalText(1365, "Athlete: ") + tab + t.athleteLine + crlf + crlf
           + GetLocalText(1366, "Do you still want to remove this result?") + crlf;
}

namespace {

// What the re-ranking needs of the deleted row.
struct DeletedRow {
    qint32 result = 0;
    qint32 athlete = 0;
    // Chooses the ranking at the end: a relay is ranked by team, any other kind by athlete.
    QString iR;
    int event = 0;
    qint32 distance = 0;
    QString note;
    QString unit;
    qint32 team = 0;
    int loHi = 0;
    QString sex;
    // Used for relays only; the athlete's ranking takes unit and note instead.
    QString eventUnit;
};

DeletedRow ReadDeletedRow(const db::Recordset& list)
{
    // The list joins several tables, so a column such as Athlete or Event is asked for with its
    // table's name. Numbers arrive as floating point and are rounded to whole keys and codes.
    const ResultRowFields fields(list);
    const ResultRow r(list, fields);
    auto whole = [&](const char* name) { return qint32(RoundHalfEven(r.number(QLatin1String(name)))); };
    DeletedRow d;
    d.result = whole("Result");
    d.athlete = whole("Result.Athlete");
    d.iR = r.text(QStringLiteral("Result.I_R"));
    d.event = whole("Result.Event");
    d.distance = whole("Result.Distance");
    d.note = r.text(QStringLiteral("Result.Ev_Spec"));
    d.unit = r.text(QStringLiteral("Mark_YD"));
    d.team = whole("Result.Team");
    d.loHi = whole("MtEvent.Lo_Hi");
    d.sex = r.text(QStringLiteral("MtEvent.Sex"));
    d.eventUnit = r.text(QStringLiteral("Event_YM"));
    return d;
}

} // namespace

DeleteOutcome DeleteOneResult(db::Recordset& list, const DeleteResultText& text, const QString& source, QWidget* owner)
{
    if (!list.IsOpen() || list.Bof() || list.Eof())
        return DeleteOutcome::Kept;
    const int answer = ui::MsgBox(DeleteResultPrompt(text), ui::vbYesNo, GetLocalText(1367, "Remove Result"), owner);
    if (answer != ui::vbYes)
        return DeleteOutcome::Kept;

    // With this answer RunHandledStep returns false when the window must close and true to go on,
    // which includes a failure the handler let pass. True therefore doesn't prove that the step
    // worked.
    const LookupFailureAnswer onFailure = ReportFailureAs(source);
    DeletedRow row;
    if (!RunHandledStep([&] { row = ReadDeletedRow(list); }, onFailure))
        return DeleteOutcome::Leave;
    bool gone = false;
    if (!RunHandledStep(
            [&] {
                list.Delete();
                // Reached only when Delete didn't throw, so it tells a real deletion from a
                // failure that was let pass.
                gone = true;
            },
            onFailure))
        return DeleteOutcome::Leave;
    if (!RunHandledStep(
            [&] {
                // The key comes from the saved copy, since the list's current row has been
                // deleted.
                gDb.Execute(QStringLiteral("DELETE FROM SPLITS WHERE SplitID=?"), db::dbFailOnError, {db::Variant(row.result)});
            },
            onFailure))
        return DeleteOutcome::Leave;
    if (!RunHandledStep(
            [&] {
                const db::Bookmark next = ui::RowAfterDelete(list);
                // When no row is left there is no valid bookmark, and the list isn't moved.
                if (next.isValid())
                    list.SetBookmark(next);
            },
            onFailure))
        return DeleteOutcome::Leave;
    // The row is still in its group, so there is nothing to renumber.
    if (!gone)
        return DeleteOutcome::Kept;
    // A relay result's group is its team's relays of that kind; the individual ranking would find
    // nothing to renumber and leave a Best relay list without its first place.
    if (row.iR == kKindRelay)
        AddRankForOneRelay(row.team, row.loHi, row.sex, row.event, row.distance, row.eventUnit);
    else
        AddRankForOne(row.athlete, row.event, row.distance, row.unit, row.note);
    return DeleteOutcome::Deleted;
}

} // namespace ks
