// The runners of the current relay in results by event: put on legs by a drop or a double click,
// exchanged, removed, or taken over from the matching entry relay; and the closing of the window,
// which removes the relays it added that were left without a time or a DQ.
#include "results/frmResEv.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/db/Types.h"
#include "platform/sys/Error.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"
#include "results/ResultCells.h"
#include "results/SplitEditorLink.h"

#include <QCloseEvent>

namespace ks {

// Adds the columns once and hands the grid RunnerArray on each call. The array counts legs from 1
// and the grid counts rows from 0, so leg 3 is grid row 2; the methods below convert with + 1 and
// - 1.
void frmResEv::bindRunnerGrid()
{
    ui::DataGrid& g = *TDBGRSwimmers;
    if (g.columnCount() == 0) {
        g.setDropRows(true);
        g.setDragRows(true);
        ui::GridColumn leg;
        leg.caption = QStringLiteral("#");
        leg.width = 300;
        leg.locked = true;
        leg.alignment = Qt::AlignRight | Qt::AlignVCenter;
        g.addColumn(leg);
        ui::GridColumn name;
        name.caption = GetLocalText(495, "Athletes");
        name.width = 2400;
        name.locked = true;
        g.addColumn(name);
    }
    g.setArray(&RunnerArray);
    g.rebind();
}

// Reads the athlete from the relay row's field for the leg, such as ATH(3) for leg 3. A leg
// outside 1 to 8, or no relay row, gives 0, which the callers take as no runner.
qint32 frmResEv::relayRunner(int leg)
{
    db::Recordset rs = relays_;
    if (leg < 1 || leg > 8 || !relayRow(rs))
        return 0;
    return qint32(rs.Value(QStringLiteral("ATH(%1)").arg(leg)).nzLong());
}

// Stores an athlete on a leg; RemoveRelaySwimmer passes 0 to empty it. False means nothing was
// written. A database error is not caught here, so callers run it inside a try or a guarded step.
bool frmResEv::setRelayRunner(int leg, qint32 athlete)
{
    db::Recordset rs = relays_;
    if (leg < 1 || leg > 8 || !relayRow(rs))
        return false;
    rs.Edit();
    rs.SetValue(QStringLiteral("ATH(%1)").arg(leg), db::Variant(athlete));
    rs.Update();
    return true;
}

void frmResEv::AddToRelaySwimmerGrid(qint32 athlete, const QString& letter, int leg, const QString& name)
{
    if (leg < 1 || leg > legCount())
        return;
    // The relay row first: the grid and the runner list change only once it holds the runner.
    try {
        if (!setRelayRunner(leg, athlete))
            return;
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()));
        return;
    }
    // The entry carries the round because ClearSwimmerFromArray matches on athlete and round
    // together. It holds no leg, so a later swap of two legs leaves the list as it is.
    RelayRunners.push_back({athlete, letter, CurrentRound});
    RunnerArray.setValue(leg, 1, name);
    TDBGRSwimmers->refresh();
    TDBGRSwimmers->setRow(leg - 1);
    TDBGRelay->refresh();
}

// True also covers a leg that had no runner. False means no relay row, an answer other than Yes,
// or a failed write. The relay row and RunnerArray are cleared here, but RelayRunners is left to
// the caller, which follows up with ClearSwimmerFromArray.
bool frmResEv::RemoveRelaySwimmer()
{
    const int leg = TDBGRSwimmers->row() + 1;
    const QString name = RunnerArray.value(leg, 1).toString();
    if (name.isEmpty())
        return true;
    db::Recordset rs = relays_;
    if (!relayRow(rs))
        return false;
    const QString prompt = GetLocalText(1693, "Remove ") + name + GetLocalText(1694, " from the ")
                           + rs.Value(QStringLiteral("Letter")).nzString() + GetLocalText(1695, " Relay?");
    if (ui::MsgBox(prompt, ui::vbYesNo, GetLocalText(1696, "Remove Athlete from Relay"), this) != ui::vbYes)
        return false;
    if (!guarded("RemoveRelaySwimmer", [&] { setRelayRunner(leg, 0); }))
        return false;
    RunnerArray.setValue(leg, 1, QString());
    return true;
}

// Blanks the first matching entry instead of erasing it, so the entries after it keep their index.
// The same athlete in another round stays listed, and athlete 0 never matches.
void frmResEv::ClearSwimmerFromArray(qint32 athlete)
{
    for (RelayRunnerSlot& slot : RelayRunners) {
        if (slot.Athlete == athlete && slot.Round == CurrentRound && athlete != 0) {
            slot = RelayRunnerSlot{};
            return;
        }
    }
}

void frmResEv::TDBGRSwimmers_DblClick()
{
    const int leg = TDBGRSwimmers->row() + 1;
    if (!IsRelayEvent || leg < 1 || RunnerArray.value(leg, 1).toString().trimmed().isEmpty())
        return;
    // The athlete is read before the removal: afterwards the leg's field holds 0 and the entry in
    // RelayRunners could no longer be found.
    const qint32 athlete = relayRunner(leg);
    if (!RemoveRelaySwimmer())
        return;
    ClearSwimmerFromArray(athlete);
    TDBGRSwimmers->refresh();
    TDBGRelay->refresh();
}

void frmResEv::TDBGRSwimmers_DragCell(int, int row, int)
{
    // Both are emptied first, so a drag that starts on an empty leg carries no runner and the drop
    // does nothing.
    DragAth = 0;
    DragName.clear();
    if (row < 0 || row >= TDBGRSwimmers->rowCount())
        return;
    // The drop takes the leg the runner came from out of the grid's current row, so the dragged
    // row has to become current here.
    TDBGRSwimmers->setRow(row);
    const QString name = RunnerArray.value(row + 1, 1).toString().trimmed();
    if (name.isEmpty())
        return;
    DragAth = relayRunner(row + 1);
    DragName = name;
}

void frmResEv::TDBGRSwimmers_DragDrop(const ui::GridDrop& drop)
{
    if (drop.row < 0 || drop.row >= TDBGRSwimmers->rowCount() || !drop.drag.source)
        return;
    const int target = drop.row + 1;
    const QString targetName = RunnerArray.value(target, 1).toString().trimmed();
    if (drop.drag.source == TDBGAthlete) {
        if (DragName.isEmpty())
            return; // the drag was refused as it started
        if (!targetName.isEmpty()) {
            ui::MsgBox(GetLocalText(2423, "You must remove the current runner before adding a different one."));
            return;
        }
        db::Recordset rs = relays_;
        if (!relayRow(rs))
            return;
        AddToRelaySwimmerGrid(currentAthlete(), rs.Value(QStringLiteral("Letter")).nzString(), target, DragName);
        TDBGAthlete->refresh();
    } else if (drop.drag.source == TDBGRSwimmers) {
        const int from = TDBGRSwimmers->row() + 1;
        if (targetName.isEmpty() || from == target || DragAth == 0)
            return; // a runner is not moved onto an empty leg
        // The target's runner is read now, before the edit below overwrites that field.
        const qint32 other = relayRunner(target);
        const bool ok = guarded("TDBGRSwimmers_DragDrop", [&] {
            db::Recordset rs = relays_;
            if (!relayRow(rs))
                return;
            // Both legs change in one update, so the stored row never has one athlete on both.
            // Dragging athlete 12 from leg 1 onto athlete 40 on leg 3 writes 12 to ATH(3) and 40
            // to ATH(1).
            rs.Edit();
            rs.SetValue(QStringLiteral("ATH(%1)").arg(target), db::Variant(DragAth));
            rs.SetValue(QStringLiteral("ATH(%1)").arg(from), db::Variant(other));
            rs.Update();
        });
        if (!ok)
            return;
        const QString fromName = RunnerArray.value(from, 1).toString();
        RunnerArray.setValue(from, 1, RunnerArray.value(target, 1));
        RunnerArray.setValue(target, 1, fromName);
        TDBGRSwimmers->setRow(target - 1);
    } else {
        return;
    }
    TDBGRSwimmers->refresh();
}

void frmResEv::SSCNew_Click(int index)
{
    if (CSCboTeam[1]->currentIndex() <= 0 || CSCboTeam[1]->currentText().trimmed().isEmpty()) {
        ui::MsgBox(RelayTeamHint());
        CSCboTeam[1]->setFocus();
        return;
    }
    switch (index) {
    case 0: AddNewRelay(kRoundFinal); break;
    case 1: AddNewRelay(kRoundPrelim); break;
    // Index 2 adds no relay: it fills the current relay's legs from its entry, and does nothing
    // when there is no relay row.
    case 2: {
        db::Recordset rs = relays_;
        if (relayRow(rs))
            GetEntryRelaySwimmers(rs.Value(QStringLiteral("Letter")).nzString());
        break;
    }
    case 3: AddNewRelay(kRoundSemi); break;
    case 4: AddNewRelay(kRoundQuarter); break;
    default: break;
    }
}

void frmResEv::GetEntryRelaySwimmers(const QString& letter)
{
    const int legs = legCount();
    // All legs must be empty before anything is fetched, so a runner is never overwritten. The
    // loop further down relies on this when it skips a leg without clearing it.
    for (int leg = 1; leg <= legs; ++leg) {
        if (!RunnerArray.value(leg, 1).toString().isEmpty()) {
            ui::MsgBox(GetLocalText(2413, "You must clear out all runners before moving runners from Entries."));
            return;
        }
    }
    // A relay entry keeps the relay's number in ENTRY.ATHLETE, hence the join. The question marks
    // are filled by position, so the parameters must stay in the order of the text.
    QString sql = QStringLiteral("SELECT * FROM (RELAY INNER JOIN ENTRY ON RELAY.RELAY = ENTRY.ATHLETE) INNER JOIN MTEVENTE ON "
                                 "ENTRY.MTEVENT=MTEVENTE.MTEVENT WHERE RELAY.MEET=? AND RELAY.LO_HI=? AND ENTRY.I_R='%1' AND "
                                 "RELAY.SEX=? AND RELAY.DISTANCE=? AND RELAY.EVENT=? AND RELAY.TEAM=? AND RELAY.LETTER=?")
                      .arg(kKindRelay);
    // clang-format off
    db::Params params{db::Variant(CurrentEvent.Meet), db::Variant::fromInteger(CurrentEvent.Lo_Hi), db::Variant(CurrentEvent.Sex),
                      db::Variant(CurrentEvent.Distance), db::Variant::fromInteger(CurrentEvent.Event), db::Variant(resultsTeam_),
                      // clang-format on
                      db::Variant(letter)};
    // The condition goes last in both the text and the parameters. An event without a division
    // matches entries of whatever division.
    if (!CurrentEvent.Division.isEmpty()) {
        sql += QStringLiteral(" AND MTEVENTE.DIVISION=?");
        params.add(db::Variant(CurrentEvent.Division));
    }
    db::Recordset entry;
    if (!guarded("GetEntryRelaySwimmers", [&] { entry = gDb.OpenRecordset(sql, db::dbOpenDynaset, 0, params); }))
        return;
    if (entry.Eof()) {
        entry.Close();
        ui::MsgBox(GetLocalText(2414, "No Entry Relay found that matched."));
        return;
    }
    QString notice;
    for (int leg = 1; leg <= legs; ++leg) {
        const qint32 runner = qint32(entry.Value(QStringLiteral("ATH(%1)").arg(leg)).nzLong());
        if (runner <= 0) {
            RunnerArray.setValue(leg, 1, QString());
            continue;
        }
        // Only athletes the list holds are taken over.
        db::Recordset listed = AthletesClone;
        bool onList = false;
        if (listed.IsOpen() && TDBGAthlete->rowCount() > 0) {
            listed.FindFirst(QStringLiteral("Ath=%1").arg(runner));
            onList = !listed.NoMatch();
        }
        if (!onList) {
            RunnerArray.setValue(leg, 1, QString());
            continue;
        }
        const QString name = listed.Value(QStringLiteral("Last")).nzString() + QStringLiteral(", ")
                             + listed.Value(QStringLiteral("First")).nzString();
        int index = 0;
        // A runner already in a relay is skipped and noted, so the loop carries on and the user
        // gets one message at the end instead of one for each leg.
        if (IsInRelay(runner, index)) {
            notice += name + GetLocalText(1664, " is already in the ") + RelayRunners[size_t(index)].Letter
                      + GetLocalText(1662, " relay.") + QLatin1Char('\r');
            continue;
        }
        AddToRelaySwimmerGrid(runner, letter, leg, name);
    }
    if (!notice.isEmpty())
        ui::MsgBox(notice);
    entry.Close();
    TDBGRSwimmers->refresh();
}

int frmResEv::cleanUpRelays()
{
    if (addedRelays_.isEmpty() || !gDb.IsOpen())
        return 0;
    int deleted = 0;
    // Only this window's relays, and only those still without a time or a DQ: all or none.
    const bool ok = guarded("Form_QueryUnload", [&] {
        int removed = 0;
        db::Transaction transaction(gDb);
        for (qint32 relay : addedRelays_) {
            const db::Params key{db::Variant(meet_), db::Variant(relay)};
            // Joining '' to a null gives an empty text, so VAL yields 0 for a null SCORE or NT as
            // well as for a stored 0. A relay without a result row counts 0 and is kept.
            db::Recordset rs =
                gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE MEET=? AND ATHLETE=? AND I_R='%1' AND "
                                                 "VAL(SCORE & '')=0 AND VAL(NT & '')=0")
                                      .arg(kKindRelay),
                                  db::dbOpenSnapshot, 0, key);
            const bool empty = !rs.Eof() && rs.Value(0).nzLong() > 0;
            rs.Close();
            if (!empty)
                continue;
            gDb.Execute(QStringLiteral("DELETE FROM RESULT WHERE MEET=? AND ATHLETE=? AND I_R='%1'").arg(kKindRelay),
                        db::dbFailOnError, key);
            gDb.Execute(QStringLiteral("DELETE FROM RELAY WHERE RELAY=?"), db::dbFailOnError, db::Params{db::Variant(relay)});
            ++removed;
        }
        transaction.commit();
        deleted = removed; // a cleanup taken back deleted nothing, whatever the answer to its failure
    });
    // Emptied whether or not the cleanup worked, so a second call finds nothing to do and returns
    // 0.
    addedRelays_.clear();
    return ok ? deleted : 0;
}

void frmResEv::closeEvent(QCloseEvent* e)
{
    // The flag is set before the cleanup and its message, so another close event, even one that
    // arrives while the message is open, goes straight to the base class.
    if (!closing_) {
        closing_ = true;
        const int deleted = cleanUpRelays();
        if (deleted > 0)
            ui::MsgBox(QString::number(deleted) + GetLocalText(2412, " Relay(s) deleted that have no time entered and not DQ."));
        // The grids let go of their models before the recordsets close, so they cannot draw from a
        // closed list. TDBGRSwimmers is absent because it draws from RunnerArray.
        for (ui::DataGrid* g : {TDBGMtEvent, TDBGAthlete, TDBGRelay})
            g->setModel(nullptr);
        for (db::Recordset* rs : {&athletes_, &events_, &relays_, &RelaysClone, &AthletesClone, &EventsClone, &athleteTable_}) {
            IgnoreFailure([&] { rs->Close(); }); // closing ignores failures: each list goes with the window
        }
        CloseSplitEditor();
    }
    ui::Form::closeEvent(e);
}

} // namespace ks
