// Relay teams of "Entry by Event": the "For Team" team's relay teams of the selected event, a
// new team with its letter, the entered state, seed mark, exhibition, heat and lane, deletion.
#include "entries/frmEntEv.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/BestMarks.h"
#include "core/EntryWriters.h"
#include "core/MarkParsing.h"
#include "core/frmLettr.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "entries/EntEvShared.h"
#include "entries/EntryRelays.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"

#include <algorithm>

namespace ks {

namespace {

// Key 0 is refused outright: EnteredRelays holds zeros as a placeholder and as blanked slots, so a
// zero found there must not count as a team.
bool EntEvHas(const std::vector<qint32>& keys, qint32 key)
{
    return key != 0 && std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

// The order of the AddColumn calls is a contract: RelayCell and RelayCellTyped address the columns
// by number, from 0 for the letter through 3 for Custom, 5 for heat and 6 for lane. The letter is
// the one column given a field name; the others get their text from RelayCell. A column put in
// between means renumbering both methods, the check box loop, the MarkStyles call and the setCol
// calls.
void frmEntEv::ConfigureRelayGrid()
{
    ui::DataGrid* g = TDBGRelay;
    entev::GridLook(g);
    g->clearColumns();
    using entev::AddColumn;
    const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    AddColumn(g, QStringLiteral(" "), QStringLiteral("Letter"), 240, C);
    AddColumn(g, GetLocalText(1686, "Ent"), QString(), 300, C, C, false);
    AddColumn(g, GetLocalText(267, "Best"), QString(), 850, R, L);
    AddColumn(g, GetLocalText(395, "Custom"), QString(), 850, R, L, false);
    AddColumn(g, QStringLiteral("Ex"), QString(), 300, C, C, false);
    AddColumn(g, QStringLiteral("Ht"), QString(), 350, R, C, false);
    AddColumn(g, QStringLiteral("LN"), QString(), 350, R, C, false);
    AddColumn(g, QString(), QString(), 45, L);
    // Columns 1 (Ent) and 4 (Ex) are drawn as check boxes, which is why RelayCell answers with a
    // bool for them.
    for (int c : {1, 4})
        g->column(c).valueItems = ui::CheckBoxItems();
    g->applyColumns();
    entev::MarkStyles(g, 2);
    g->unboundColumnFetch = [this](const QVariant& bm, int col) { return RelayCell(bm, col); };
    // This hook stores nothing and accepts the value; typed marks, heats and lanes reach the
    // tables through RelayCellTyped.
    g->unboundColumnWrite = [](const QVariant&, int, const QVariant&) { return true; };
    g->fetchRowStyle = [this](const QVariant& bm, ui::GridStyle& style) {
        // The row being painted is looked up in a clone, so painting does not move the current
        // record of relayList_.
        db::Recordset clone;
        if (!positionClone(clone, relayList_, bm))
            return;
        // Yellow marks an entered team. A pending team of an event with a standard stays white
        // until its mark is accepted.
        style.backColor = IsEnteredRelay(qint32(clone.Value(QStringLiteral("Relay.Relay")).nzLong())) ? QColor(255, 255, 0)
                                                                                                      : QColor(255, 255, 255);
    };
}

// Returns 0 when the list is closed, the grid has no rows or the bookmark cannot be found. Callers
// take 0 as "no current team" and stop, so it must not be used as a real key.
qint32 frmEntEv::CurrentRelayKey() const
{
    if (!relayList_.IsOpen() || TDBGRelay->rowCount() == 0)
        return 0;
    db::Recordset clone;
    if (!positionClone(clone, relayList_, TDBGRelay->bookmark()))
        return 0;
    return qint32(clone.Value(QStringLiteral("Relay.Relay")).nzLong());
}

// Takes the same path as CurrentRelayKey, with an empty string when there is no current team.
QString frmEntEv::CurrentRelayLetter() const
{
    if (!relayList_.IsOpen() || TDBGRelay->rowCount() == 0)
        return QString();
    db::Recordset clone;
    if (!positionClone(clone, relayList_, TDBGRelay->bookmark()))
        return QString();
    return clone.Value(QStringLiteral("Letter")).nzString();
}

// Rebuilds everything that depends on the selected event and team: the list, EnteredRelays,
// RelayRunners and the runner grid. It ends on the first row, so a caller that wants to stay on a
// certain team goes through ShowRelay.
void frmEntEv::LoadRelayGrid()
{
    const bool ok = RunHandledStep(
        [this] {
            if (!relayModel_)
                relayModel_ = std::make_unique<ui::RecordsetModel>();
            // The model is given an empty recordset before the old list is closed, so that the
            // grid is not left reading a closed one.
            relayModel_->setRecordset(db::Recordset());
            relayList_.Close();
            // For a relay entry, entry.athlete holds the key of the team, hence the join. Both
            // tables have fields of the same name, such as meet and team, so the key is read back
            // by its full name, Relay.Relay. The parameters follow the order of the question
            // marks: event, team, meet.
            relayList_ = gDb.OpenRecordset(
                QStringLiteral("select * from relay inner join entry on relay.relay=entry.athlete where entry.mtevent=? and "
                               "entry.I_R='%1' and entry.team=? and entry.meet=relay.meet and entry.meet=? order by letter")
                    .arg(kKindRelay),
                db::dbOpenDynaset, 0, db::Params{db::Variant(CurrentEvent.MTEVENT), db::Variant(ForTeam), db::Variant(MeetID)});
            // EnteredRelays is derived anew on each load: a listed team counts as entered unless
            // pendingRelays_ names it. With teams 11 and 12 listed and 12 pending, the result is
            // 11 alone.
            EnteredRelays.clear();
            // Eof and Bof are both true only for an empty recordset, where MoveFirst would fail.
            if (!relayList_.Eof() || !relayList_.Bof()) {
                db::Recordset walk = relayList_.Clone();
                for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
                    const qint32 key = qint32(walk.Value(QStringLiteral("Relay.Relay")).nzLong());
                    if (!EntEvHas(pendingRelays_, key))
                        EnteredRelays.push_back(key);
                }
            }
            // The placeholder keeps the vector from being empty; EntEvHas ignores it.
            if (EnteredRelays.empty())
                EnteredRelays.push_back(0);
            relayModel_->setRecordset(relayList_);
            TDBGRelay->setModel(relayModel_.get());
            TDBGRelay->rebind();
            // RelayRunners starts with one blank entry, so runners from the list begin at index 1.
            // The lookups in it skip athlete 0.
            RelayRunners.assign(1, RelayRunnerEntry{});
            for (int n = 1; n <= 8; ++n)
                RunnerArray.setValue(n, 1, QString());
            if (relayList_.Eof() && relayList_.Bof()) {
                TDBGAthlete->refresh();
                TDBGRSwimmers->rebind();
                // This leaves the lambda, not the method, so the check of ok below still runs.
                return;
            }
            // Opened as a table, because Seek works on an index of a table-type recordset.
            db::Recordset athletes = gDb.OpenRecordset(QStringLiteral("Athlete"), db::dbOpenTable);
            athletes.SetIndex(QStringLiteral("ZID"));
            db::Recordset walk = relayList_.Clone();
            for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
                const QString letter = walk.Value(QStringLiteral("Letter")).nzString();
                for (int n = 1; n <= 8; ++n) {
                    const qint32 a = qint32(walk.Value(QStringLiteral("ATH(%1)").arg(n)).nzLong());
                    // nzLong turns a null position into 0, so null and 0 both mean that nobody
                    // holds it.
                    if (a <= 0)
                        continue;
                    athletes.Seek(QStringLiteral("="), db::Variant(a));
                    // A key without an athlete record gets neither a RelayRunners entry nor a
                    // runner entry.
                    if (athletes.NoMatch())
                        continue;
                    // Positions count from 1 in the table and rows from 0 in the grid: ATH(1)
                    // becomes row 0 and ATH(8) row 7.
                    RelayRunners.push_back({a, letter, n - 1});
                    // With false as the last argument a missing runner entry is created, while an
                    // existing one is left as it is.
                    AddIndRelayEntry(a, letter, n, false);
                }
            }
            athletes.Close();
            // The row must be set before ShowRelaySwimmers, which reads the team at the grid's
            // current bookmark.
            TDBGRelay->setRow(0);
            TDBGAthlete->refresh();
            ShowRelaySwimmers();
        },
        ReportFailureAs(QStringLiteral("frmEntEv.LoadRelayGrid")));
    // After a failure the list, the model and the runner arrays may be half built, so the window
    // is closed rather than left working on them.
    if (!ok)
        close();
}

// Reloads the list and then looks for the team by its key, since the reload puts the grid back on
// row 0. A key that is 0 or no longer listed leaves the grid on that first row.
void frmEntEv::ShowRelay(qint32 relay)
{
    LoadRelayGrid();
    if (!relayList_.IsOpen())
        return;
    db::Recordset clone = relayList_.Clone();
    for (int row = 0; row < TDBGRelay->rowCount(); ++row) {
        clone.SetBookmark(ui::RecordsetModel::toBookmark(TDBGRelay->bookmarkAt(row)));
        if (clone.Value(QStringLiteral("Relay.Relay")).nzLong() == relay) {
            TDBGRelay->setRow(row);
            break;
        }
    }
    // The load has shown the runners of row 0; this call shows those of the row just selected.
    ShowRelaySwimmers();
}

// Works in three stages: choose a letter, write the RELAY record together with its entry, then
// reload and select the new team. The grid lists a team through its entry, so the record alone
// would not appear.
void frmEntEv::AddNewRelay()
{
    SelectWindowMeet();
    if (ForTeam == 0) {
        ui::MsgBox(RelayTeamHint());
        return;
    }
    QString letter = QStringLiteral("A");
    const bool listed = relayList_.IsOpen() && (!relayList_.Eof() || !relayList_.Bof());
    if (listed) {
        // The proposal is the letter after the highest in use; gaps are not filled. With teams A
        // and C, highest is C and the proposal is D; RelayLetterMissing then finds that B is
        // absent, and the dialog opens with D.
        ushort highest = 0;
        db::Recordset walk = relayList_.Clone();
        for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
            const QString l = walk.Value(QStringLiteral("Letter")).nzString().toUpper();
            if (!l.isEmpty())
                highest = std::max<ushort>(highest, l.at(0).unicode());
        }
        if (highest >= 'Z') {
            // A relay letter is one of A to Z.
            ui::MsgBox(GetLocalText(9731, "There is no relay letter after Z."));
            return;
        }
        letter = QString(QChar(ushort(highest + 1)));
        if (RelayLetterMissing()) {
            frmLettr dlg(relayList_, letter, this);
            ui::ShowModal(dlg);
            // What the dialog leaves in LastLetter replaces the proposal.
            letter = dlg.LastLetter;
        }
    }
    // The key doubles as the success flag: it is set back to 0 when the entry is refused.
    qint32 key = 0;
    const bool ok = RunHandledStep(
        [&] {
            db::Recordset relay = gDb.OpenRecordset(QStringLiteral("RELAY"), db::dbOpenTable);
            relay.AddNew();
            // The key is read before Update because a DAO-style recordset does not stay on the
            // added record afterwards.
            key = qint32(relay.Value(QStringLiteral("RELAY")).nzLong());
            relay.SetValue(QStringLiteral("MEET"), MeetID);
            relay.SetValue(QStringLiteral("TEAM"), ForTeam);
            relay.SetValue(QStringLiteral("LETTER"), letter);
            relay.SetValue(QStringLiteral("DISTANCE"), CurrentEvent.DISTANCE);
            relay.SetValue(QStringLiteral("EVENT"), db::Variant::fromInteger(CurrentEvent.EVENT));
            relay.SetValue(QStringLiteral("LO_HI"), db::Variant::fromInteger(CurrentEvent.LO_HI));
            relay.SetValue(QStringLiteral("SEX"), CurrentEvent.SEX);
            relay.Update();
            relay.Close();
            // AddNewEntry has no parameter for the athlete, so the key of the team is passed
            // through the global gCurrentAthlete. The former value is put back for the code that
            // works with the selected athlete.
            const qint32 kept = gCurrentAthlete;
            gCurrentAthlete = key;
            const bool added = AddNewEntry(0, QString(), CurrentEvent.MTEVENT, kKindRelay, 0, QString(), QString(), QString());
            gCurrentAthlete = kept;
            if (!added) {
                // Without its entry the team could not be listed or selected again, so the record
                // just added is taken out.
                gDb.Execute(QStringLiteral("DELETE * FROM RELAY WHERE RELAY=?"), db::dbFailOnError, db::Params{db::Variant(key)});
                key = 0;
            }
        },
        ReportFailureAs(QStringLiteral("frmEntEv.AddNewRelay")));
    if (!ok || key == 0)
        return;
    // In an event with a standard the new team is pending: listed but not entered. This has to
    // come before ShowRelay, because the load reads pendingRelays_ to build EnteredRelays.
    if (EventHasStandard != 0)
        pendingRelays_.push_back(key);
    ShowRelay(key);
    // Column 3 is Custom, where the seed mark is typed.
    TDBGRelay->setCol(3);
}

// Sorts the letters and compares each with the one its place calls for. A, B, C gives false; A, C
// gives true at index 1. A duplicate also gives true: in A, A, B index 1 holds A where B belongs.
bool frmEntEv::RelayLetterMissing() const
{
    if (!relayList_.IsOpen())
        return false;
    QStringList letters;
    db::Recordset walk = relayList_.Clone();
    if (walk.Eof() && walk.Bof())
        return false;
    for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext())
        letters << walk.Value(QStringLiteral("Letter")).nzString().toUpper();
    letters.sort();
    for (int i = 0; i < letters.size(); ++i)
        if (letters[i] != QString(QChar('A' + i)))
            return true;
    return false;
}

// Taking the key out of pendingRelays_ matters as much as adding it here: otherwise the next load
// would leave the team out of EnteredRelays again.
void frmEntEv::AddToEnteredRelays(qint32 relay)
{
    EnteredRelays.push_back(relay);
    pendingRelays_.erase(std::remove(pendingRelays_.begin(), pendingRelays_.end(), relay), pendingRelays_.end());
}

bool frmEntEv::IsEnteredRelay(qint32 relay) const
{
    return EntEvHas(EnteredRelays, relay);
}

// The slot is blanked rather than erased, which leaves the other entries where they are.
void frmEntEv::RemoveAsEnteredRelay(qint32 relay)
{
    auto it = std::find(EnteredRelays.begin(), EnteredRelays.end(), relay);
    if (it != EnteredRelays.end())
        *it = 0;
}

// Returns true when the team is gone. Only then is the list reloaded, which also moves the grid to
// its first row, so bookmarks taken before the call are out of date.
bool frmEntEv::DeleteRelay(qint32 relay)
{
    if (!relayList_.IsOpen() || (relayList_.Eof() && relayList_.Bof()))
        return false;
    bool deleted = false;
    RunHandledStep(
        [&] {
            // The team's own entry names its event: the selected one may already be another.
            db::Recordset e = gDb.OpenRecordset(
                QStringLiteral("SELECT MTEVENT FROM ENTRY WHERE MEET=? AND ATHLETE=? AND I_R='%1'").arg(kKindRelay),
                db::dbOpenSnapshot, 0, db::Params{db::Variant(MeetID), db::Variant(relay)});
            // A team without an entry falls back to the selected event.
            const qint32 mtEvent = e.Eof() ? CurrentEvent.MTEVENT : qint32(e.Value(0).nzLong());
            e.Close();
            deleted = DeleteRelayTeam(MeetID, mtEvent, relay, CurrentEvent.RunnersPerRelay);
        },
        ReportFailureAs(QStringLiteral("frmEntEv.DeleteRelay")));
    pendingRelays_.erase(std::remove(pendingRelays_.begin(), pendingRelays_.end(), relay), pendingRelays_.end());
    if (deleted)
        LoadRelayGrid();
    return deleted;
}

// Entry splits are stored under the key of the team, not of a runner, so this clears the splits of
// the whole team. A failed delete is raised as an error and does not pass silently.
void frmEntEv::DeleteEntryRelaySplits(qint32 relay)
{
    gDb.Execute(QStringLiteral("DELETE * FROM ESPLITS WHERE SPLITID=?"), db::dbFailOnError, db::Params{db::Variant(relay)});
}

// Removes the listed teams that did not become entered, which are those still in pendingRelays_ or
// blanked by RemoveAsEnteredRelay.
void frmEntEv::DropUnenteredRelays()
{
    if (!relayList_.IsOpen() || (relayList_.Eof() && relayList_.Bof()))
        return;
    // Collected first: each deletion reloads the list.
    std::vector<qint32> drop;
    db::Recordset walk = relayList_.Clone();
    for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
        const qint32 key = qint32(walk.Value(QStringLiteral("Relay.Relay")).nzLong());
        if (!IsEnteredRelay(key))
            drop.push_back(key);
    }
    // The clone is closed before the deletions, since they close the list it was made from.
    walk.Close();
    for (qint32 key : drop)
        DeleteRelay(key);
}

// Supplies the columns that have no field of their own. Bound or blank columns fall to the
// default, and a bookmark that cannot be found gives an empty cell.
QVariant frmEntEv::RelayCell(const QVariant& bookmark, int col)
{
    db::Recordset clone;
    if (!positionClone(clone, relayList_, bookmark))
        return {};
    switch (col) {
    case 1: return IsEnteredRelay(qint32(clone.Value(QStringLiteral("Relay.Relay")).nzLong()));
    case 2:
        // A best mark is looked up for the A team alone; B, C and so on show NT. RelayEntClick
        // reads this text back, so a change to the wording here changes its check as well.
        if (clone.Value(QStringLiteral("Letter")).nzString() != QLatin1String("A"))
            return QStringLiteral("NT");
        return GetFastestRelay(EventStandard, ForTeam, CurrentEvent.DISTANCE, CurrentEvent.EVENT, CurrentEvent.EVENT_YM,
                               CurrentEvent.LO_HI, CurrentEvent.SEX, UseMeetSince, MeetSince, QString())
            .MarkText;
    case 3: {
        const qint32 score = qint32(clone.Value(QStringLiteral("Score")).nzLong());
        if (score > 0) {
            QString t = FormatTime(score, true);
            // The hand-time mark overwrites the last character of the formatted text and is not
            // appended, so the text keeps its length.
            if (clone.Value(QStringLiteral("Timing")).nzString() == QLatin1String("H"))
                t[t.size() - 1] = QLatin1Char('h');
            return t;
        }
        // Without a positive score, NT appears when Misc is N, otherwise nothing. An empty text
        // makes RelayEntClick fall back on the Best column.
        return clone.Value(QStringLiteral("Misc")).nzString() == QLatin1String("N") ? QStringLiteral("NT") : QString();
    }
    case 4: return clone.Value(QStringLiteral("Ex")).nzString() == QLatin1String("X");
    case 5:
    case 6: {
        const qint64 v = clone.Value(col == 5 ? QStringLiteral("Heat") : QStringLiteral("Lane")).nzLong();
        // Heat or lane 0 means not assigned and is shown as an empty cell.
        return v != 0 ? QVariant(QString::number(v)) : QVariant(QString());
    }
    default: return {};
    }
}

// Stores a value typed into Custom, Ht or LN for the current team. Returns true once it is stored;
// other columns, refused input and failed updates give false.
bool frmEntEv::RelayCellTyped(int col, const QString& typed)
{
    if (CSCboTeam[1]->currentText().trimmed().isEmpty() && IsRelayEvent) {
        ui::MsgBox(RelayTeamHint());
        CSCboTeam[1]->setFocus();
        return false;
    }
    const qint32 relay = CurrentRelayKey();
    if (relay == 0)
        return false;
    SelectWindowMeet();
    if (col == 3) {
        // ParseMark works on copies of the text and of the unit, so CurrentEvent keeps its own
        // unit whatever the typed mark says.
        QString t = typed;
        qint32 score = 0;
        QString ex, timing;
        quint8 status = 0;
        QString unit = CurrentEvent.EVENT_YM;
        if (!ParseMark(t, score, ex, CurrentEvent.EVENT, CurrentEvent.DISTANCE, status, timing, unit)) {
            ui::MsgBox(GetLocalText(1651, "Invalid Entry"));
            return false;
        }
        // The standard is checked before anything is changed, so a refused mark leaves both the
        // entry and the entered state as they were.
        if (entev::MissesStandard(score, EventStandard)) {
            ui::MsgBox(GetLocalText(1670, "Input time does not make the Qualifying Mark."));
            return false;
        }
        // An accepted mark is also what turns a pending team into an entered one.
        AddToEnteredRelays(relay);
        const qint32 kept = gCurrentAthlete;
        gCurrentAthlete = relay;
        // A score of 0 is stored with status 4 in place of the parsed one, and a non-zero parsed
        // status clears the timing.
        UpdateEntryScore(unit, CurrentEvent.MTEVENT, kKindRelay, score, score == 0 ? quint8(4) : status, ex,
                         status != 0 ? QString() : timing);
        gCurrentAthlete = kept;
        TDBGRelay->refresh();
        return true;
    }
    if (col != 5 && col != 6)
        return false;
    // The sign is dropped, so -3 counts as 3. The cap is applied before the conversion to int,
    // which would be undefined for a double beyond its range.
    const double v = std::abs(ValText(typed.trimmed()));
    const int value = v > 100000 ? 100000 : int(RoundHalfEven(v));
    const bool heat = col == 5;
    if (!(heat ? UpdateEntryHeat(CurrentEvent.MTEVENT, kKindRelay, value, relay)
               : UpdateEntryLane(CurrentEvent.MTEVENT, kKindRelay, value, relay)))
        return false;
    // This team's runners run in its heat and lane; another team's team of that letter does not.
    db::Recordset clone;
    positionClone(clone, relayList_, TDBGRelay->bookmark());
    // Runner entries carry the letter of their team in Misc, and the letter alone is not unique
    // within an event, hence the test on TEAM. The field name is filled in as text because a
    // parameter can stand for a value but not for a column.
    gDb.Execute(QStringLiteral("UPDATE ENTRY SET %1=? WHERE MEET=? AND MTEVENT=? AND I_R='%2' AND MISC=? AND TEAM=?")
                    .arg(heat ? QStringLiteral("HEAT") : QStringLiteral("LANE"))
                    .arg(kKindRelayRunner),
                db::dbFailOnError,
                db::Params{db::Variant::fromByte(value), db::Variant(MeetID), db::Variant(CurrentEvent.MTEVENT),
                           db::Variant(clone.Value(QStringLiteral("Letter")).nzString()),
                           db::Variant(qint32(clone.Value(QStringLiteral("Relay.Team")).nzLong()))});
    TDBGRelay->refresh();
    return true;
}

// Acts as a switch. For an entered team it deletes the whole team, not just the tick; for one not
// entered it checks the mark if the event has a standard and then marks the team as entered.
void frmEntEv::RelayEntClick()
{
    const qint32 relay = CurrentRelayKey();
    if (relay == 0)
        return;
    if (IsEnteredRelay(relay)) {
        RemoveAsEnteredRelay(relay);
        DeleteRelay(relay);
        return;
    }
    if (EventHasStandard != 0) {
        const int r = TDBGRelay->row();
        // The mark tested is the one on screen: Custom if it is filled, otherwise Best. A team
        // with no custom mark and NT under Best is refused before any parsing.
        QString text = TDBGRelay->cellText(r, 3).trimmed();
        auto stop = [this](int id, const char* english) {
            ui::MsgBox(GetLocalText(id, QString::fromLatin1(english)));
            ShowRelaySwimmers();
        };
        if (text.isEmpty()) {
            text = TDBGRelay->cellText(r, 2).trimmed();
            if (text == QLatin1String("NT"))
                return stop(1671, "Input mark does not make the Qualifying Mark.");
        }
        qint32 score = 0;
        QString ex;
        quint8 status = 0;
        if (!ParseEntryMark(text, score, ex, CurrentEvent.EVENT, CurrentEvent.DISTANCE, status, CurrentEvent.EVENT_YM))
            return stop(1651, "Invalid Entry");
        if (entev::MissesStandard(score, EventStandard))
            return stop(1671, "Input mark does not make the Qualifying Mark.");
    }
    AddToEnteredRelays(relay);
    TDBGRelay->setCol(0);
    TDBGRelay->refresh();
    ShowRelaySwimmers();
}

void frmEntEv::RelayExClick()
{
    const qint32 relay = CurrentRelayKey();
    // SeekAthleteEntry leaves the shared gRsEntry on the entry of this team, and the edit below
    // acts on that record. Nothing that moves gRsEntry may come in between.
    if (relay == 0 || !SeekAthleteEntry(relay, kKindRelay))
        return;
    gRsEntry.Edit();
    gRsEntry.SetValue(QStringLiteral("Ex"),
                      gRsEntry.Value(QStringLiteral("Ex")).nzString() == QLatin1String("X") ? QString() : QStringLiteral("X"));
    gRsEntry.Update();
    TDBGRelay->setCol(3);
    TDBGRelay->refresh();
    ShowRelaySwimmers();
}

// Loads the entry splits of the current team in index order. The grid is made visible when there
// are rows; with none its visibility is left unchanged.
void frmEntEv::ShowRelaySplits()
{
    const qint32 relay = CurrentRelayKey();
    if (relay == 0)
        return;
    if (!splitModel_)
        splitModel_ = std::make_unique<ui::RecordsetModel>();
    // Detached before the close for the same reason as in LoadRelayGrid.
    splitModel_->setRecordset(db::Recordset());
    splitList_.Close();
    splitList_ = gDb.OpenRecordset(QStringLiteral("Select * from ESplits where SplitID=? order by SplitIndex"), db::dbOpenDynaset,
                                   0, db::Params{db::Variant(relay)});
    splitModel_->setRecordset(splitList_);
    TDBGSplits->setModel(splitModel_.get());
    TDBGSplits->rebind();
    if (!splitList_.Eof() || !splitList_.Bof())
        TDBGSplits->setVisible(true);
}

} // namespace ks
