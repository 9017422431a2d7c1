// Individual entries of "Entry by Event": entering and withdrawing an athlete, the exhibition
// flag, the seed mark, heat and lane, Enter All and Clear All, and the entry-limit warning.
#include "entries/frmEntEv.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/FormHelpers.h"
#include "core/EntryWriters.h"
#include "core/MarkParsing.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "entries/EntEvShared.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"

#include <QKeyEvent>

namespace ks {

namespace {

// The athlete's entries of I_R in the meet, in running events (DISTANCE > 0) or field events.
qint64 EntEvMeetEntries(qint32 athlete, qint32 meet, const QString& iR, bool field)
{
    // The placeholders are bound in the order meet, athlete, I_R; the distance test is fixed text
    // added after them. The join is needed because the distance belongs to the event and not to
    // the entry.
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM ENTRY INNER JOIN MTEVENTE ON ENTRY.MTEVENT=MTEVENTE.MTEVENT WHERE ENTRY.MEET=? "
                       "AND ENTRY.ATHLETE=? AND ENTRY.I_R=? AND ")
            + (field ? QStringLiteral("MTEVENTE.DISTANCE=0") : QStringLiteral("MTEVENTE.DISTANCE>0")),
        db::dbOpenSnapshot, 0, db::Params{db::Variant(meet), db::Variant(athlete), db::Variant(iR)});
    // COUNT(*) without grouping returns exactly one row, so the value can be read without testing
    // for an empty result.
    return rs.Value(0).nzLong();
}

const QString kEntEvWarning = QStringLiteral("Warning: This athlete has exceeded their maximum ");

} // namespace

// Looks up one entry by meet, event, athlete and kind, in the order of the index fields. Beyond
// the yes or no it leaves the entry table on the record found, and callers go on to delete or edit
// gRsEntry at that position. Nothing that moves the table may come between this call and such a
// change.
bool frmEntEv::SeekAthleteEntry(qint32 athlete, const QString& iR) const
{
    db::Recordset& rs = EntryTable(QStringLiteral("meet"));
    rs.Seek(QStringLiteral("="), {db::Variant(MeetID), db::Variant(CurrentEvent.MTEVENT), db::Variant(athlete), db::Variant(iR)});
    return !rs.NoMatch();
}

void frmEntEv::connectGrids()
{
    ui::DataGrid* g = TDBGAthlete;
    // The signal also reports moves between columns. Comparing rows keeps a move within one
    // athlete's row from counting as a change of athlete.
    connect(g, &ui::DataGrid::RowColChange, this, [this](int lastRow, int) {
        if (TDBGAthlete->row() != lastRow)
            AthleteRowChange();
    });
    connect(g, &ui::DataGrid::HeadClick, this, &frmEntEv::TDBGAthlete_HeadClick);
    // Cell changes are treated as commands. The handlers write to the ENTRY table themselves, and
    // cancel tells the grid to drop its own change. In a relay event just columns 4 and 5 do
    // something; otherwise 4 and 10 toggle, 9 takes a mark, and 11 and 12 take heat and lane.
    connect(g, &ui::DataGrid::BeforeColUpdate, this, [this](int col, const QVariant& old, bool& cancel) {
        const QString typed = TDBGAthlete->pendingValue().toString();
        if (IsRelayEvent) {
            if (col == 5) {
                gCurrentAthlete = athleteAt(TDBGAthlete->bookmark());
                UpdateForBest(old.toBool());
                // The queued call runs once control is back in the event loop, after the grid has
                // finished the update this handler was called from. A direct refresh would run in
                // the middle of that update.
                QMetaObject::invokeMethod(
                    TDBGAthlete, [this] { TDBGAthlete->refresh(); }, Qt::QueuedConnection);
            } else {
                cancel = true;
                if (col == 4) {
                    const qint32 a = athleteAt(TDBGAthlete->bookmark());
                    int index = 0;
                    bool alternate = false;
                    // IsInRelay fills index with the runner's place in RelayRunners, which gives
                    // the relay letter for the message. A runner already placed is not removed
                    // from here; the user is sent to the runner grid. An athlete not yet placed is
                    // handled like a double click.
                    if (IsInRelay(a, index, alternate, false)) {
                        const QString l2 = RelayRunners[size_t(index)].letter;
                        ui::MsgBox(GetLocalText(1642, "To Remove this Runner from the ") + l2 + GetLocalText(1643, " relay,")
                                   + QStringLiteral("\r") + GetLocalText(1644, "Select the ") + l2
                                   + GetLocalText(1645, " Relay from the Relay Grid then") + QStringLiteral("\r")
                                   + GetLocalText(1646, "double click on the runner in the Runner Grid."));
                    } else {
                        TDBGAthlete_DblClick();
                    }
                }
            }
            return;
        }
        switch (col) {
        case 4:
        case 10:
            cancel = true; // the box shows what ENTRY holds after the refresh
            AthleteCellAction(col);
            break;
        // The typed handlers return whether the value was stored, so a refused mark, heat or lane
        // cancels the cell change.
        case 9: cancel = !SeedMarkTyped(typed); break;
        case 11:
        case 12: cancel = !HeatLaneTyped(col, typed); break;
        default: cancel = true; break;
        }
        QMetaObject::invokeMethod(
            TDBGAthlete, [this] { TDBGAthlete->refresh(); }, Qt::QueuedConnection);
    });
    connect(g, &ui::DataGrid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        // These flags record how the user last moved: an arrow key sets ArrowPressed, any other
        // key clears it, and a mouse press clears both it and TabPressed.
        ArrowPressed = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
            SkipAthleteRowChange = true;
    });
    // Character code 9 is the tab.
    connect(g, &ui::DataGrid::KeyPress, this, [this](int& ascii) { TabPressed = ascii == 9; });
    connect(g, &ui::DataGrid::MouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        ArrowPressed = false;
        TabPressed = false;
    });
    connect(g, &ui::DataGrid::DblClick, this, &frmEntEv::TDBGAthlete_DblClick);
    connect(g, &ui::DataGrid::DragCell, this, [this](int, int row, int) { TDBGAthlete_DragCell(row); });

    connect(TDBGRelay, &ui::DataGrid::RowColChange, this, [this](int lastRow, int) {
        if (TDBGRelay->row() != lastRow)
            ShowRelaySwimmers();
    });
    connect(TDBGRelay, &ui::DataGrid::BeforeColUpdate, this, [this](int col, const QVariant&, bool& cancel) {
        // Cancel is the default because columns 1 and 4 are toggles whose handlers do the work.
        // Just the other columns can keep what was typed, when RelayCellTyped accepts it.
        cancel = true;
        if (col == 1)
            RelayEntClick();
        else if (col == 4)
            RelayExClick();
        else
            cancel = !RelayCellTyped(col, TDBGRelay->pendingValue().toString());
        QMetaObject::invokeMethod(
            TDBGRelay, [this] { TDBGRelay->refresh(); }, Qt::QueuedConnection);
    });
    connect(TDBGRelay, &ui::DataGrid::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        if (b == Qt::RightButton)
            ShowRelaySplits();
    });
    connect(TDBGRSwimmers, &ui::DataGrid::DropRow, this, &frmEntEv::TDBGRSwimmers_DropRow);
    connect(TDBGRSwimmers, &ui::DataGrid::DragCell, this, [this](int, int row, int) { TDBGRSwimmers_DragCell(row); });
    connect(TDBGRSwimmers, &ui::DataGrid::DblClick, this, &frmEntEv::TDBGRSwimmers_DblClick);
}

// Takes the row the user moved to as the current athlete and lets an open results window follow.
// The order of the tests matters: a skipped change leaves gCurrentAthlete alone, while a jump by
// letter still updates it but does not touch the results window. Both flags are used up by one row
// change.
void frmEntEv::AthleteRowChange()
{
    if (!athleteList_.IsOpen() || TDBGAthlete->rowCount() == 0)
        return;
    if (SkipAthleteRowChange) {
        SkipAthleteRowChange = false;
        return;
    }
    gCurrentAthlete = athleteAt(TDBGAthlete->bookmark());
    if (LetterJumped) {
        LetterJumped = false;
        return;
    }
    if (IsRelayEvent)
        return;
    if (AthleteResultsOpen()) {
        // When AthleteResultsUnloaded is set, the row change closes the results window and clears
        // the flag; otherwise the results are shown again for the athlete now current.
        if (AthleteResultsUnloaded) {
            CloseAthleteResults();
            AthleteResultsUnloaded = false;
        } else {
            mnuResults_Click();
        }
    }
}

// One click in column 4 or 10, decided by what the entry table holds. Without an entry, either
// column enters the athlete, column 10 with the exhibition flag. With an entry, column 4 deletes
// it and column 10 flips the flag. Two clicks in column 10 on a new athlete therefore first enter
// with "X" and then clear the "X", leaving the entry in place.
void frmEntEv::AthleteCellAction(int col)
{
    CellActionDone = false;
    if (!athleteList_.IsOpen() || TDBGAthlete->rowCount() == 0)
        return;
    const qint32 a = athleteAt(TDBGAthlete->bookmark());
    gCurrentAthlete = a;
    if (IsRelayEvent)
        return;
    if (CellActionRefused) {
        // The action right after a refusal is the refused click's echo: it does nothing.
        CellActionRefused = false;
        return;
    }
    SelectWindowMeet();
    // Set a second time after SelectWindowMeet, so the writes below concern this row's athlete
    // whatever that call leaves in the global.
    gCurrentAthlete = a;
    if (!SeekAthleteEntry(a)) {
        EnterAthlete(col);
    } else if (col == 4) {
        gRsEntry.Delete();
    } else if (col == 10) {
        // Works on the record SeekAthleteEntry has just found. The new value has to stand between
        // Edit and Update; without Update it would be lost.
        gRsEntry.Edit();
        gRsEntry.SetValue(QStringLiteral("Ex"), gRsEntry.Value(QStringLiteral("Ex")).nzString() == QLatin1String("X")
                                                    ? QString()
                                                    : QStringLiteral("X"));
        gRsEntry.Update();
    }
    TDBGAthlete->refresh();
    CellActionDone = true;
}

// Adds an individual entry for the athlete on the current row, with the mark in column 9 as the
// seed if there is one. Every refusal returns before gCurrentTeam is changed and before anything
// is written. The two refusals for a missed standard also set CellActionRefused, which makes
// AthleteCellAction ignore the next action.
void frmEntEv::EnterAthlete(int col)
{
    db::Recordset row;
    if (!positionClone(row, athleteList_, TDBGAthlete->bookmark()))
        return;
    const qint32 a = qint32(row.Value(QStringLiteral("athlete.Athlete")).nzLong());
    QString t = TDBGAthlete->cellText(TDBGAthlete->row(), 9).trimmed();
    // A unit typed with the mark wins; without one the event's own EVENT_YM applies. The same unit
    // goes on to the parser and into the entry.
    const QString u = ReadTypedUnit(t).UnitOr(CurrentEvent.EVENT_YM);
    qint32 score = 0;
    if (!t.isEmpty()) {
        QString ex;
        quint8 status = 0;
        if (!ParseEntryMark(t, score, ex, CurrentEvent.EVENT, CurrentEvent.DISTANCE, status, u)) {
            ui::MsgBox(GetLocalText(1651, "Invalid Entry"));
            return;
        }
        if (MeetEnforceQualifying && entev::MissesStandard(score, EventStandard)) {
            ui::MsgBox(GetLocalText(1647, "Input time does not make the cut."));
            CellActionDone = CellActionRefused = true;
            return;
        }
    } else if (MeetEnforceQualifying) {
        // With no mark typed, the athlete's best has to meet the standard. It is judged by the
        // signs in its display text: "*" is the one the filter panel explains as a mark that
        // missed the cutoff, and "%" is refused the same way. A change to what BestText returns
        // therefore changes who can be entered.
        const QString best = BestText(a);
        if (best.contains(QLatin1Char('*')) || best.contains(QLatin1Char('%'))) {
            ui::MsgBox(GetLocalText(1652, "Best time did not make the cut.  If you wish to enter this athlete you must "
                                          "enter a Custom Mark."));
            CellActionDone = CellActionRefused = true;
            return;
        }
    }
    // gCurrentTeam holds the athlete's entry team just for the write and goes back to ForTeam at
    // the end, whether or not the entry could be added.
    gCurrentTeam = EntryTeam(qint32(row.Value(QStringLiteral("athlete.Team")).nzLong()));
    if (!AddNewEntry(score, u, CurrentEvent.MTEVENT, kKindIndividual, 0, QString(), col == 10 ? QStringLiteral("X") : QString(),
                     QString()))
        ui::MsgBox(GetLocalText(1653, "Could not add Entry."));
    else
        CheckMaxEntries(a, kKindIndividual);
    gCurrentTeam = ForTeam;
}

// Stores a mark typed in column 9 and returns whether it was kept; on false the caller cancels the
// cell change. Text that does not parse is refused without a message, a mark that misses an
// enforced standard with one.
bool frmEntEv::SeedMarkTyped(const QString& typed)
{
    db::Recordset row;
    if (!positionClone(row, athleteList_, TDBGAthlete->bookmark()))
        return false;
    const qint32 a = qint32(row.Value(QStringLiteral("athlete.Athlete")).nzLong());
    QString t = typed;
    QString u = ReadTypedUnit(t).UnitOr(CurrentEvent.EVENT_YM);
    qint32 score = 0;
    QString ex, timing;
    quint8 status = 0;
    if (!ParseMark(t, score, ex, CurrentEvent.EVENT, CurrentEvent.DISTANCE, status, timing, u))
        return false;
    if (MeetEnforceQualifying && entev::MissesStandard(score, EventStandard)) {
        ui::MsgBox(GetLocalText(1647, "Input time does not make the cut."));
        return false;
    }
    SelectWindowMeet();
    gCurrentAthlete = a;
    // An athlete who has no entry in this event gets the entry team for the write. For one already
    // entered gCurrentTeam is left as it is.
    if (!SeekAthleteEntry(a))
        gCurrentTeam = EntryTeam(qint32(row.Value(QStringLiteral("athlete.Team")).nzLong()));
    UpdateEntryScore(u, CurrentEvent.MTEVENT, kKindIndividual, score, status, ex, timing);
    gCurrentTeam = ForTeam;
    return true;
}

bool frmEntEv::HeatLaneTyped(int col, const QString& typed)
{
    const qint32 a = athleteAt(TDBGAthlete->bookmark());
    // The sign is dropped and the size capped before the conversion, since turning a double beyond
    // the range of int into an int is undefined. "-3" gives 3, "2.5" rounds to the even 2, and
    // 250000 becomes 100000.
    const double v = std::abs(ValText(typed.trimmed()));
    const int value = v > 100000 ? 100000 : int(RoundHalfEven(v));
    SelectWindowMeet();
    gCurrentAthlete = a;
    return col == 11 ? UpdateEntryHeat(CurrentEvent.MTEVENT, kKindIndividual, value, a)
                     : UpdateEntryLane(CurrentEvent.MTEVENT, kKindIndividual, value, a);
}

// Index 0 deletes the listed athletes' entries in this event, 1 enters those not yet entered, and
// 2 clears the relay runners. 0 and 1 work on the list as it is filtered now, so athletes filtered
// out are not touched.
void frmEntEv::SSCEnter_Click(int index)
{
    if (index == 2) {
        ClearRunners();
        return;
    }
    if (!athleteList_.IsOpen())
        return;
    SelectWindowMeet();
    // The walk uses a clone, which has its own position, so the list behind the grid stays on its
    // current record.
    db::Recordset walk = athleteList_.Clone();
    if (!walk.Eof() || !walk.Bof()) {
        for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
            const qint32 a = qint32(walk.Value(QStringLiteral("athlete.Athlete")).nzLong());
            gCurrentAthlete = a;
            const bool entered = SeekAthleteEntry(a);
            if (index == 0) {
                if (entered)
                    gRsEntry.Delete();
                continue;
            }
            // Athletes already entered are passed over, so pressing Enter All twice does not enter
            // anyone twice and keeps the marks they have.
            if (entered)
                continue;
            gCurrentTeam = EntryTeam(qint32(walk.Value(QStringLiteral("athlete.Team")).nzLong()));
            // No mark is checked against a standard here. EventChange enables this button just for
            // events where EventHasStandard is 0.
            if (!AddNewEntry(0, QStringLiteral("M"), CurrentEvent.MTEVENT, kKindIndividual, 0, QString(), QString(), QString()))
                ui::MsgBox(GetLocalText(1653, "Could not add Entry."));
        }
    }
    walk.Close();
    gCurrentTeam = ForTeam;
    TDBGAthlete->refresh();
}

// Warns but does not block, as EnterAthlete calls it once the entry has been added. A limit is the
// highest number allowed: with MeetMaxRunEnt at 3, the third running event passes and the fourth
// warns. The run and field limits are tested for individual entries alone, the combined one for
// any kind. All warnings that apply appear in one message.
void frmEntEv::CheckMaxEntries(qint32 athlete, const QString& kind)
{
    const qint64 run = EntEvMeetEntries(athlete, MeetID, kKindIndividual, false);
    const qint64 field = EntEvMeetEntries(athlete, MeetID, kKindIndividual, true);
    const qint64 legs = EntEvMeetEntries(athlete, MeetID, kKindRelayRunner, false);
    const QString cr = QStringLiteral("\r");
    QString text;
    if (kind == kKindIndividual && run > MeetMaxRunEnt)
        text += kEntEvWarning + cr + GetLocalText(1705, "Run Events.") + cr + cr;
    if (kind == kKindIndividual && field > MeetMaxFldEnt)
        text += kEntEvWarning + cr + GetLocalText(1706, "Field Events.") + cr + cr;
    if (run + field + legs > MeetMaxEnt)
        text += kEntEvWarning + cr + GetLocalText(1708, "combined Individual plus Relay entries.") + cr + cr;
    if (!text.isEmpty())
        ui::MsgBox(text + cr + GetLocalText(1365, "Athlete: ") + AthleteName(athlete));
}

// Builds the display name, preferring Pref to First and leaving out an empty initial with its
// space. Pref "Bo", Initial "J" and Last "Lee" give "Bo J Lee", or "Bo Lee" without the initial.
// An unknown athlete gives an empty string. The lookup moves the shared athlete table to that
// record.
QString frmEntEv::AthleteName(qint32 athlete) const
{
    athleteTable().Seek(QStringLiteral("="), db::Variant(athlete));
    if (gRsAthlete.NoMatch())
        return QString();
    const QString pref = gRsAthlete.Value(QStringLiteral("Pref")).nzString().trimmed();
    const QString given = pref.isEmpty() ? gRsAthlete.Value(QStringLiteral("First")).nzString().trimmed() : pref;
    const QString initial = gRsAthlete.Value(QStringLiteral("Initial")).nzString().trimmed();
    return given + QLatin1Char(' ') + (initial.isEmpty() ? QString() : initial + QLatin1Char(' '))
           + gRsAthlete.Value(QStringLiteral("Last")).nzString().trimmed();
}

} // namespace ks
