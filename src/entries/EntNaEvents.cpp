// The events an athlete may enter in "Entries by Name", their cells, and Clear All / Enter All.
#include "entries/frmEntNa.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/BestMarks.h"
#include "core/EntryWriters.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "core/MarkFormatting.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "entries/EntriesLists.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"

#include <QCheckBox>

namespace ks {

namespace {

// The seed mark of an entry as the events grid shows it.
QString EntNaSeedText(const db::Recordset& entry, bool relayRow, int event, qint32 distance)
{
    // Trimmed once here because both tests below compare it: any text on a relay row, exactly "N"
    // on the others.
    const QString misc = entry.Value(QStringLiteral("Misc")).nzString().trimmed();
    if (relayRow && !misc.isEmpty())
        return misc + QStringLiteral(" Relay");
    if (misc == QLatin1String("N"))
        return ResultStatusText(4, event, distance);
    // The sign of Score picks the format: above zero is a time, zero is no mark, below zero is a
    // points or distance mark.
    const qint32 score = qint32(entry.Value(QStringLiteral("Score")).nzLong());
    if (score > 0) {
        QString t = FormatTime(score, true);
        // The last character is overwritten, not appended, so the text keeps its length. This
        // needs FormatTime to return at least one character.
        if (entry.Value(QStringLiteral("Timing")).nzString().trimmed() == QLatin1String("H"))
            t[t.size() - 1] = QLatin1Char('h');
        return t;
    }
    if (score == 0)
        return QString();
    if (IsMarkedInPoints(event))
        return MarkToText(score);
    // The unit comes from the entry's own English field, not from the event, so a seed keeps the
    // unit it was stored with.
    return entry.Value(QStringLiteral("English")).nzString().trimmed() == QLatin1String("E") ? FormatEnglish(score, false)
                                                                                             : FormatMetric(score);
}

// The event's qualifying mark as a mark of the event.
QString EntNaStandardText(qint32 standard, int event, qint32 distance, const QString& unit)
{
    if (standard == 0)
        return QString();
    if (IsMarkedInPoints(event))
        return MarkToText(standard);
    // Unlike a seed, a standard is told apart by the event: distance 0 means a distance mark in
    // the event's unit, any other distance a time.
    if (distance == 0)
        return unit.trimmed() == QLatin1String("E") ? FormatEnglish(standard, false) : FormatMetric(standard);
    return FormatTime(standard, false);
}

} // namespace

// Leaves the shared entry table standing on the row it found. Callers read or delete that row
// straight after a true result, so no other seek may come between.
bool frmEntNa::seekEntry(qint32 mtEvent, const QString& iR) const
{
    db::Recordset& e = EntryTable(QStringLiteral("meet"));
    e.Seek(QStringLiteral("="), {db::Variant(MeetID), db::Variant(mtEvent), db::Variant(gCurrentAthlete), db::Variant(iR)});
    return !e.NoMatch();
}

// Moves only the second cursor, so drawing a cell does not change the current row of eventList_.
bool frmEntNa::positionEventsClone(const QVariant& bookmark)
{
    return PositionListClone(eventsClone_, bookmark);
}

// False on a closed or empty list or off either end, where there is no row to read I_R from.
bool frmEntNa::IsRelayRow() const
{
    return eventList_.IsOpen() && !eventList_.Eof() && !eventList_.Bof()
           && eventList_.Value(QStringLiteral("I_R")).nzString().trimmed() == kKindRelay;
}

// Builds the statement piece by piece and adds each value as its marker is written. The markers
// are positional, so a new condition must add its parameter at the same point in the order.
void frmEntNa::GetEntries()
{
    RunHandledStep(
        [&] {
            QString sql = QStringLiteral("select * from mteventE where meet=?");
            // The window keeps the meet it opened on, whatever the meet browser shows meanwhile.
            db::Params params{db::Variant(MeetID)};
            sql += chkShowRelayEntries->isChecked()
                       ? QStringLiteral(" and (i_r='%1' or i_r='%2')").arg(kKindIndividual, kKindRelay)
                       : QStringLiteral(" and i_r='%1'").arg(kKindIndividual);
            // Row 0, or no selection, means no session condition.
            if (cboSession->listIndex() > 0)
                sql += SessionFilter(cboSession->currentText());
            if (MeetAgeGroups == QLatin1String("D")) {
                // With age groups "D" the key must equal the event's bracket. In the other cases
                // it is compared with an age range, and a key of 0 or less adds no condition.
                sql += QStringLiteral(" and bracket=?");
                params.add(db::Variant(AthleteAgeKey));
            } else if (AthleteAgeKey > 0) {
                // lo_hi packs both limits in one number. For 1112, mod 100 gives 12 and
                // fix(1112/100) gives 11, so key 11 or 12 passes and key 13 fails at 12 >= 13.
                sql += QStringLiteral(" and lo_hi mod 100 >= ? and fix(lo_hi/100) <= ?");
                params.add(db::Variant(AthleteAgeKey));
                params.add(db::Variant(AthleteAgeKey));
            }
            if (MeetAgeGroups == QLatin1String("O") && cboDivision->listIndex() > 0) {
                sql += QStringLiteral(" and division=?");
                params.add(db::Variant(cboDivision->value().trimmed()));
            }
            // Events with sex X are listed whatever the athlete's sex is.
            sql += QStringLiteral(" and (sex=? or sex='X') order by ") + EventOrder;
            params.add(db::Variant(AthleteSex));
            // Keeps the text with its markers; the parameter values are not in it.
            LastEventsStatement = sql;
            SkipEntryRowChange = true;
            // The earlier value is put back afterwards instead of false, so a call made during a
            // load leaves that load's flag set.
            const bool wasLoading = loading_;
            loading_ = true; // binding moves the row: no entry step for it
            ReplaceGridList(TDBGEntry, eventModel_, eventList_, eventsClone_, sql, params);
            loading_ = wasLoading;
        },
        ReportFailureAs(QStringLiteral("frmEntNa.GetEntries")));
}

// Index 0 deletes the athlete's individual entries, any other index adds the ones he lacks. Only
// events in the present list are touched, so entries hidden by the session, age or division filter
// stay as they are.
void frmEntNa::SSCEnter_Click(int index)
{
    // An empty list ends here, since moving to a first row needs one.
    if (!eventList_.IsOpen() || (eventList_.Eof() && eventList_.Bof()))
        return;
    SelectForWrite();
    RunHandledStep(
        [&] {
            // Walks a clone so that the grid's own row stays where the user left it.
            db::Recordset walk = eventList_.Clone();
            for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
                // Relay rows are shown for the athlete's runner entries; they are never written here.
                if (walk.Value(QStringLiteral("I_R")).nzString().trimmed() == kKindRelay)
                    continue;
                const qint32 mtEvent = qint32(walk.Value(QStringLiteral("MtEvent")).nzLong());
                // Decides both branches: Delete acts on the row this seek found, and an event
                // already entered is passed over, so Enter All makes no second entry.
                const bool entered = seekEntry(mtEvent, kKindIndividual);
                if (index == 0) {
                    if (entered)
                        EntryTable(QStringLiteral("meet")).Delete();
                } else if (!entered) {
                    const QString unit = walk.Value(QStringLiteral("Event_YM")).nzString().trimmed();
                    // A refused entry brings a message, and the walk goes on with the next event.
                    if (!AddNewEntry(0, unit, mtEvent, kKindIndividual, 0, QString(), QString(), QString()))
                        ui::MsgBox(GetLocalText(1653, "Could not add Entry."));
                }
            }
            walk.Close();
        },
        ReportFailureAs(QStringLiteral("frmEntNa.SSCEnter_Click")));
    // Both grids are redrawn even when the step failed partway, since some entries may already
    // have changed.
    TDBGEntry->refresh();
    TDBGAthlete->refresh();
}

// Works out one cell on demand. The event's fields come from the clone, while entry columns seek
// the shared entry table for each cell, so a refresh is enough to show changed entries.
QVariant frmEntNa::EventCell(const QVariant& bookmark, int col)
{
    if (!positionEventsClone(bookmark))
        return QVariant();
    const db::Recordset& r = eventsClone_;
    const int event = int(r.Value(QStringLiteral("Event")).nzLong());
    const qint32 distance = qint32(r.Value(QStringLiteral("Distance")).nzLong());
    const QString unit = r.Value(QStringLiteral("Event_YM")).nzString();
    const bool relayRow = r.Value(QStringLiteral("I_R")).nzString().trimmed() == kKindRelay;
    const qint32 mtEvent = qint32(r.Value(QStringLiteral("MtEvent")).nzLong());
    switch (col) {
    case 0: {
        const QString session = r.Value(QStringLiteral("Session")).nzString().trimmed();
        // Session "2" with letter "B" shows "2B". A session that is 0, blank or not a plain number
        // shows nothing.
        return session.toInt() == 0 ? QString() : session + r.Value(QStringLiteral("Session_Ltr")).nzString().trimmed();
    }
    case 7: {
        int legs = 4;
        return EventDistanceText(distance, event, unit, legs);
    }
    // On a relay row the athlete's entry is his runner entry, so that kind is sought instead of
    // the individual one.
    case 10: return seekEntry(mtEvent, relayRow ? kKindRelayRunner : kKindIndividual);
    case 11: {
        if (relayRow)
            return QStringLiteral("Relay Entry");
        const StandardPair standard{qint32(r.Value(QStringLiteral("Standard")).nzString().trimmed().toInt()),
                                    r.Value(QStringLiteral("BetterThan")).nzBool()};
        return BestMarkText(standard, gCurrentAthlete, distance, event, unit, r.Value(QStringLiteral("Ev_Spec")).nzString(),
                            HasSinceDate, MeetSince, QString())
            .MarkText;
    }
    case 12:
        // The seek must come first, because the seed text is read from the row it leaves current.
        if (!seekEntry(mtEvent, relayRow ? kKindRelayRunner : kKindIndividual))
            return QString();
        return EntNaSeedText(EntryTable(QStringLiteral("meet")), relayRow, event, distance);
    case 13:
        // Without an individual entry there is no row to read, so the answer is false and Ex is
        // not looked at.
        if (!seekEntry(mtEvent, kKindIndividual))
            return false;
        return EntryTable(QStringLiteral("meet")).Value(QStringLiteral("Ex")).nzString().trimmed() == QLatin1String("X");
    case 14: return EntNaStandardText(qint32(r.Value(QStringLiteral("Standard")).nzLong()), event, distance, unit);
    default: return QVariant();
    }
}

} // namespace ks
