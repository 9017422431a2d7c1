// The runners of the current relay team of "Entry by Event": its eight positions (legs, then
// alternates) in the runner grid, put there from the athlete grid by a drag or a double-click,
// exchanged by a drag inside the grid and taken off by a double-click; the 4Bst ticks.
#include "entries/frmEntEv.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/EntryWriters.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "entries/EntEvShared.h"
#include "entries/EntryRelays.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"

namespace ks {

namespace {

// Writes ATHLETE into ATH(POSITION) of relay team RELAY.
void EntEvSetRunner(qint32 relay, int position, qint32 athlete)
{
    // Athlete 0 empties the position. A team key without a record is passed over without a
    // message.
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("RELAY"), db::dbOpenTable);
    rs.SetIndex(QStringLiteral("ZID"));
    rs.Seek(QStringLiteral("="), db::Variant(relay));
    if (rs.NoMatch())
        return;
    rs.Edit();
    rs.SetValue(QStringLiteral("ATH(%1)").arg(position), athlete);
    rs.Update();
}

} // namespace

// Gives the runner grid its fixed shape: array rows 1 to 8, column 0 for the position number and
// column 1 for the name. The grid counts its rows from 0, so grid row 2 is array row 3 and ATH(3);
// the row + 1 and position - 1 in the methods below come from this.
void frmEntEv::SetupXArray()
{
    RunnerArray.redim(1, 8, 0, 1);
    for (int n = 1; n <= 8; ++n) {
        RunnerArray.setValue(n, 0, n);
        RunnerArray.setValue(n, 1, QString());
    }
    ui::DataGrid* g = TDBGRSwimmers;
    g->clearColumns();
    entev::AddColumn(g, QStringLiteral("#"), QString(), 300, Qt::AlignHCenter);
    entev::AddColumn(g, GetLocalText(495, "Athletes"), QString(), 2400, Qt::AlignLeft, Qt::AlignLeft);
    g->applyColumns();
    // Typing is shut off because a name here stands for an athlete key stored elsewhere; runners
    // change by drag and double-click.
    g->setReadOnly(true);
    g->setArray(&RunnerArray);
}

// Turns the eight keys of the current team into names in RunnerArray. With no current team it
// returns and leaves the array as it is, which works after a load because LoadRelayGrid has
// blanked it.
void frmEntEv::ShowRelaySwimmers()
{
    if (!relayList_.IsOpen() || (relayList_.Eof() && relayList_.Bof()) || TDBGRelay->rowCount() == 0)
        return;
    db::Recordset row;
    if (!positionClone(row, relayList_, TDBGRelay->bookmark()))
        return;
    db::Recordset athletes = gDb.OpenRecordset(QStringLiteral("Athlete"), db::dbOpenTable);
    athletes.SetIndex(QStringLiteral("ZID"));
    for (int n = 1; n <= 8; ++n) {
        const qint32 a = qint32(row.Value(QStringLiteral("ATH(%1)").arg(n)).nzLong());
        QString name;
        if (a > 0) {
            athletes.Seek(QStringLiteral("="), db::Variant(a));
            // A key without an athlete record gives an empty name, and the other methods take an
            // empty name as a free position.
            if (!athletes.NoMatch())
                name = athletes.Value(QStringLiteral("Last")).nzString() + GetLocalText(1327, ", ")
                       + athletes.Value(QStringLiteral("First")).nzString();
        }
        RunnerArray.setValue(n, 1, name);
    }
    athletes.Close();
    TDBGRSwimmers->rebind();
}

// Puts an athlete into a position from 1 to 8 in three places: RelayRunners, RunnerArray and the
// ATH field of the team. The runner's own entry is not written here, so callers follow with
// AddIndRelayEntry.
void frmEntEv::AddToRelaySwimmerGrid(qint32 athlete, const QString& letter, int position)
{
    RunHandledStep(
        [&] {
            RelayRunners.push_back({athlete, letter, position - 1});
            TDBGRSwimmers->setRow(position - 1);
            athleteTable().Seek(QStringLiteral("="), db::Variant(athlete));
            // The Seek goes through athleteTable() while the result is read from gRsAthlete, so
            // both must be the same recordset.
            if (!gRsAthlete.NoMatch())
                RunnerArray.setValue(position, 1,
                                     gRsAthlete.Value(QStringLiteral("Last")).nzString() + QStringLiteral(", ")
                                         + gRsAthlete.Value(QStringLiteral("First")).nzString());
            else
                ui::MsgBox(GetLocalText(1704, "Error finding athlete."));
            EntEvSetRunner(CurrentRelayKey(), position, athlete);
        },
        ReportFailureAs(QStringLiteral("frmEntEv.AddToRelaySwimmerGrid")));
}

// Makes sure that the athlete has a runner entry in the event: creates it if missing, and
// otherwise moves it to the given letter when reletter allows it.
void frmEntEv::AddIndRelayEntry(qint32 athlete, const QString& letter, int position, bool reletter)
{
    SelectWindowMeet();
    if (!SeekAthleteEntry(athlete, kKindRelayRunner)) {
        // The athlete for the new entry is handed over in gCurrentAthlete, which is restored
        // straight afterwards.
        const qint32 kept = gCurrentAthlete;
        gCurrentAthlete = athlete;
        AddNewEntry(0, QString(), CurrentEvent.MTEVENT, kKindRelayRunner, 0, letter,
                    RunnerEx(position, CurrentEvent.RunnersPerRelay), QString());
        gCurrentAthlete = kept;
        return;
    }
    // One runner entry per athlete and event: a load never moves it to another team.
    if (!reletter || gRsEntry.Value(QStringLiteral("Misc")).nzString() == letter)
        return;
    gRsEntry.Edit();
    gRsEntry.SetValue(QStringLiteral("Misc"), letter);
    if (position > 0)
        gRsEntry.SetValue(QStringLiteral("Ex"), RunnerEx(position, CurrentEvent.RunnersPerRelay));
    gRsEntry.Update();
}

bool frmEntEv::RemoveRelaySwimmer(qint32& relay)
{
    return RemoveRelaySwimmer(relay, true);
}

// Takes the runner on the grid's current row out of the current team. An empty row and the answer
// No both return true, since nothing went wrong; false means that the removal failed. The relay
// argument is an output, set once a named row is found and before the question is asked.
bool frmEntEv::RemoveRelaySwimmer(qint32& relay, bool ask)
{
    const int r = TDBGRSwimmers->row();
    if (r < 0)
        return true;
    const int p = r + 1;
    const QString name = RunnerArray.value(p, 1).toString();
    if (name.isEmpty())
        return true;
    relay = CurrentRelayKey();
    const QString letter = CurrentRelayLetter();
    if (ask
        && ui::MsgBox(GetLocalText(1693, "Remove ") + name + GetLocalText(1694, " from the ") + letter
                          + GetLocalText(1695, " Relay?"),
                      ui::vbYesNo, GetLocalText(1696, "Remove Athlete from Relay"))
               == ui::vbNo)
        return true;
    const qint32 key = relay;
    return RunHandledStep(
        [&] {
            db::Recordset row;
            positionClone(row, relayList_, TDBGRelay->bookmark());
            // The key must be read before the position is set to 0, or the runner's entry could no
            // longer be found and released.
            const qint32 athlete = qint32(row.Value(QStringLiteral("ATH(%1)").arg(p)).nzLong());
            // The splits go for the whole team, even when one runner is removed.
            DeleteEntryRelaySplits(key);
            EntEvSetRunner(key, p, 0);
            if (athlete > 0)
                ReleaseRunnerEntry(MeetID, CurrentEvent.MTEVENT, athlete, key, CurrentEvent.RunnersPerRelay);
            // RelayRunners still holds the removed runner here. TDBGRSwimmers_DblClick and
            // ClearRunners call ShowRelay afterwards, which rebuilds it.
            RunnerArray.setValue(p, 1, QString());
        },
        ReportFailureAs(QStringLiteral("frmEntEv.RemoveRelaySwimmer")));
}

void frmEntEv::TDBGRSwimmers_DblClick()
{
    if (!IsRelayEvent)
        return;
    const int r = TDBGRSwimmers->row();
    if (r < 0 || RunnerArray.value(r + 1, 1).toString().trimmed().isEmpty())
        return;
    // RemoveRelaySwimmer fills this in before it asks, so the reload below returns to the same
    // team even after the answer No.
    qint32 relay = 0;
    if (!RemoveRelaySwimmer(relay))
        ui::MsgBox(GetLocalText(1659, "Could not remove relay runner."));
    ShowRelay(relay);
}

// Tells whether the athlete runs a leg in a listed team; with skipCurrent the current letter is
// left out. With 4 runners per relay, row 3 is the last leg and counts, while row 4 is an
// alternate and does not. On true, index names that entry and RunnerIndex is set too. On false,
// index may still point to a skipped or alternate entry, and onlyAlternate is true even for an
// athlete in no relay.
bool frmEntEv::IsInRelay(qint32 athlete, int& index, bool& onlyAlternate, bool skipCurrent)
{
    onlyAlternate = true;
    const QString current = skipCurrent ? CurrentRelayLetter() : QString();
    for (size_t i = 0; i < RelayRunners.size(); ++i) {
        const RelayRunnerEntry& e = RelayRunners[i];
        if (e.athlete != athlete || athlete == 0)
            continue;
        index = int(i);
        if (skipCurrent && e.letter == current)
            continue;
        if (e.row < CurrentEvent.RunnersPerRelay) {
            onlyAlternate = false;
            RunnerIndex = index;
            return true;
        }
    }
    return false;
}

bool frmEntEv::IsInRelay(qint32 athlete)
{
    int index = 0;
    bool alternate = false;
    return IsInRelay(athlete, index, alternate, false);
}

// Unlike IsInRelay this counts alternates as well, because an athlete may hold just one position
// in a team. When the result is false, row is not touched.
bool frmEntEv::IsInThisRelay(qint32 athlete, int& row, const QString& letter) const
{
    for (const RelayRunnerEntry& e : RelayRunners)
        if (e.athlete == athlete && athlete != 0 && e.letter == letter) {
            row = e.row;
            return true;
        }
    return false;
}

// Returns -1 when there is no match. Athlete 0 does not match, so the blank first entry of
// RelayRunners is not returned.
int frmEntEv::GetAthleteIndex(qint32 athlete, const QString& letter) const
{
    for (size_t i = 0; i < RelayRunners.size(); ++i)
        if (RelayRunners[i].athlete == athlete && athlete != 0 && RelayRunners[i].letter == letter)
            return int(i);
    return -1;
}

void frmEntEv::TDBGRSwimmers_DragCell(int row)
{
    TDBGRSwimmers->setRow(row);
    // Cleared first, so that a drag from an empty row cannot reuse the runner of an earlier drag.
    // TDBGRSwimmers_DropRow does nothing when this is 0.
    DragRunnerAthlete = 0;
    DragRunnerName = RunnerArray.value(row + 1, 1).toString().trimmed();
    if (DragRunnerName.isEmpty())
        return;
    db::Recordset r;
    if (positionClone(r, relayList_, TDBGRelay->bookmark()))
        DragRunnerAthlete = qint32(r.Value(QStringLiteral("ATH(%1)").arg(row + 1)).nzLong());
}

// Handles two kinds of drop, told apart by the source grid: one from the athlete grid fills a free
// position, one from inside the runner grid exchanges two runners.
void frmEntEv::TDBGRSwimmers_DropRow(const ui::GridDrop& drop)
{
    const int c = drop.row;
    const QString letter = CurrentRelayLetter();
    if (c < 0 || c > 7 || CurrentRelayKey() == 0) {
        TDBGRSwimmers->rebind();
        return;
    }
    const int runners = CurrentEvent.RunnersPerRelay;
    if (drop.drag.source == TDBGAthlete) {
        // TDBGAthlete_DragCell has already decided whether this athlete may be dropped, and has
        // shown the reason where there is one.
        if (DragRefused)
            return;
        const qint32 a = athleteAt(drop.drag.bookmark);
        TDBGRSwimmers->setRow(c);
        const QString there = RunnerArray.value(c + 1, 1).toString().trimmed();
        if (!there.isEmpty()) {
            ui::MsgBox(GetLocalText(1674, "You must remove ") + there + GetLocalText(1675, " from that relay position first.")
                       + QStringLiteral("\r\r")
                       + GetLocalText(1676, "To remove an athlete from a relay, double-click on their name."));
            return;
        }
        // The limit applies to legs alone: with 4 runners per relay, rows 0 to 3 are refused and
        // rows 4 to 7 are open to this athlete.
        if (c < runners && DragAlternateOnly) {
            ui::MsgBox(DragAlternateOnlyText);
            return;
        }
        CheckMaxEntries(a, kKindRelayRunner);
        AddToRelaySwimmerGrid(a, letter, c + 1);
        AddIndRelayEntry(a, letter, c + 1);
        TDBGAthlete->refresh();
    } else if (drop.drag.source == TDBGRSwimmers) {
        const int d = drop.drag.row;
        TDBGRSwimmers->setRow(c);
        const QString targetName = RunnerArray.value(c + 1, 1).toString().trimmed();
        // An exchange needs a runner at both ends, so a drop on an empty position changes nothing.
        if (targetName.isEmpty() || d < 0 || d > 7 || DragRunnerAthlete == 0)
            return;
        db::Recordset r;
        positionClone(r, relayList_, TDBGRelay->bookmark());
        const qint32 t = qint32(r.Value(QStringLiteral("ATH(%1)").arg(c + 1)).nzLong());
        int index = 0;
        bool alternate = false;
        QString who;
        // The check concerns the athlete who moves up from alternate to leg. With 4 runners,
        // dragging row 5 to row 1 moves up the dragged runner, and dragging row 1 to row 5 moves
        // up the one at the target. Either is refused when already running a leg in another team.
        // An exchange of two legs or of two alternates needs no check.
        if (d >= runners && c < runners && IsInRelay(DragRunnerAthlete, index, alternate, true))
            who = DragRunnerName;
        else if (c >= runners && d < runners && IsInRelay(t, index, alternate, true))
            who = targetName;
        if (!who.isEmpty()) {
            ui::MsgBox(who + GetLocalText(1677, " is already in a relay.") + QStringLiteral("\r")
                       + GetLocalText(1678, "They can only be an Alternate in this relay."));
            return;
        }
        // RelayRunners is brought up to date by hand because no reload follows an exchange;
        // IsInRelay would otherwise judge by the old rows.
        const int di = GetAthleteIndex(DragRunnerAthlete, letter);
        const int ti = GetAthleteIndex(t, letter);
        if (di >= 0)
            RelayRunners[size_t(di)].row = c;
        if (ti >= 0)
            RelayRunners[size_t(ti)].row = d;
        const qint32 relay = CurrentRelayKey();
        // Both keys were read before these writes, so the first write cannot lose the runner it
        // replaces.
        EntEvSetRunner(relay, c + 1, DragRunnerAthlete);
        EntEvSetRunner(relay, d + 1, t);
        // The letter stays the same in an exchange, so AddIndRelayEntry would return without
        // touching Ex. The field is written here directly for the new position.
        auto setEx = [&](qint32 athlete, int position) {
            gDb.Execute(QStringLiteral("UPDATE ENTRY SET Ex=? WHERE MEET=? AND MTEVENT=? AND ATHLETE=? AND I_R='%1' AND MISC=?")
                            .arg(kKindRelayRunner),
                        db::dbFailOnError,
                        db::Params{db::Variant(RunnerEx(position, runners)), db::Variant(MeetID),
                                   db::Variant(CurrentEvent.MTEVENT), db::Variant(athlete), db::Variant(letter)});
        };
        setEx(DragRunnerAthlete, c + 1);
        setEx(t, d + 1);
        RunnerArray.setValue(c + 1, 1, DragRunnerName);
        RunnerArray.setValue(d + 1, 1, targetName);
    }
    TDBGRSwimmers->rebind();
}

// Adds the athlete to the first free position of the current team. An athlete already in this
// team, even as an alternate, is refused.
void frmEntEv::TDBGAthlete_DblClick()
{
    if (!IsRelayEvent)
        return;
    if (CurrentRelayKey() == 0) {
        ui::MsgBox(GetLocalText(1648, "You must add a relay first."));
        return;
    }
    if (TDBGAthlete->col() == 5)
        return;
    db::Recordset row;
    if (!positionClone(row, athleteList_, TDBGAthlete->bookmark()))
        return;
    const qint32 a = qint32(row.Value(QStringLiteral("athlete.Athlete")).nzLong());
    const QString letter = CurrentRelayLetter();
    int at = 0;
    if (IsInThisRelay(a, at, letter)) {
        ui::MsgBox(row.Value(QStringLiteral("Last")).nzString() + QLatin1Char(' ') + row.Value(QStringLiteral("First")).nzString()
                   + GetLocalText(1649, " is already in this  relay.") + QStringLiteral("\r\r")
                   + GetLocalText(1650, "However, they may be added as an alternate on a different letter relay."));
        return;
    }
    const int runners = CurrentEvent.RunnersPerRelay;
    int from = 1;
    // Someone who runs a leg in another team may only be an alternate here, so the search starts
    // after the legs: at position 5 with 4 runners. With 8 runners there are no alternate
    // positions, and the search starts at 1.
    if (IsInRelay(a) && runners < 8)
        from = runners + 1;
    int position = 0;
    for (int p = from; p <= 8 && position == 0; ++p)
        if (RunnerArray.value(p, 1).toString().isEmpty())
            position = p;
    // With all the positions open to this athlete taken, nothing is added and no message appears.
    if (position == 0)
        return;
    CheckMaxEntries(a, kKindRelayRunner);
    AddToRelaySwimmerGrid(a, letter, position);
    AddIndRelayEntry(a, letter, position);
    TDBGRSwimmers->rebind();
    TDBGAthlete->refresh();
}

void frmEntEv::TDBGAthlete_DragCell(int row)
{
    // Refusal is the starting state and each early return leaves it so; the flag is cleared on the
    // last line, once the checks have passed.
    DragRefused = true;
    if (!IsRelayEvent)
        return;
    if (CurrentRelayKey() == 0) {
        ui::MsgBox(GetLocalText(1648, "You must add a relay first."));
        return;
    }
    TDBGAthlete->setRow(row);
    // Reset for each drag, or the limit found for one athlete would carry over to the next.
    DragAlternateOnly = false;
    db::Recordset r;
    if (!positionClone(r, athleteList_, TDBGAthlete->bookmarkAt(row)))
        return;
    const qint32 a = qint32(r.Value(QStringLiteral("athlete.Athlete")).nzLong());
    const QString name =
        r.Value(QStringLiteral("Last")).nzString() + QLatin1Char(' ') + r.Value(QStringLiteral("First")).nzString();
    int at = 0;
    if (IsInThisRelay(a, at, CurrentRelayLetter())) {
        ui::MsgBox(name + GetLocalText(1660, " is already in this relay.") + QStringLiteral("\r\r")
                   + GetLocalText(1650, "However, they may be added as an alternate on a different letter relay."));
        return;
    }
    int index = 0;
    bool alternate = false;
    // Members of the current team have already been turned away above, so a hit here is a leg in
    // another team and index gives its letter for the message.
    if (IsInRelay(a, index, alternate, false)) {
        DragAlternateOnly = true;
        DragAlternateOnlyText = name + GetLocalText(1661, " is on the ") + RelayRunners[size_t(index)].letter
                                + GetLocalText(1662, " relay.") + QStringLiteral("\r")
                                + GetLocalText(1663, "They may be ONLY added as an alternate on this relay.");
    }
    DragRefused = false;
}

// Takes the value before the click and stores its opposite for gCurrentAthlete. An athlete not in
// ForBestList is left without an entry.
void frmEntEv::UpdateForBest(bool oldValue)
{
    for (ForBestEntry& e : ForBestList)
        if (e.Athlete == gCurrentAthlete && e.Athlete != 0) {
            e.ForBest = !oldValue;
            return;
        }
}

// An athlete missing from the list counts as ticked.
bool frmEntEv::IsForBest(qint32 athlete) const
{
    for (const ForBestEntry& e : ForBestList)
        if (e.Athlete == athlete && athlete != 0)
            return e.ForBest;
    return true;
}

void frmEntEv::ClearRunners()
{
    // Read here as well, so that ShowRelay returns to this team even when all positions are empty
    // and RemoveRelaySwimmer is not called.
    qint32 relay = CurrentRelayKey();
    for (int p = 1; p <= 8; ++p) {
        if (RunnerArray.value(p, 1).toString().trimmed().isEmpty())
            continue;
        // RemoveRelaySwimmer works on the grid's current row, so the row has to be set before each
        // call.
        TDBGRSwimmers->setRow(p - 1);
        if (!RemoveRelaySwimmer(relay, false))
            ui::MsgBox(GetLocalText(1659, "Could not remove relay runner."));
    }
    // One reload after the loop is enough, and it must not move inside: it rebuilds the grid and
    // RunnerArray that the loop is walking through.
    ShowRelay(relay);
}

} // namespace ks
