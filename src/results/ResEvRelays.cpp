// The relay grid of results by event: the relays of the team in "Results for Team" for the
// current event, all rounds, with their time, DQ, place and points; new relays lettered per
// round; and the split editor's members for an individual result or a relay.
#include "results/frmResEv.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/RankOne.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "results/ResultCells.h"
#include "results/SplitEditorLink.h"

#include <QLabel>
#include <QTableView>
#include <cmath>

namespace ks {

namespace resevrelays {

// Turns a stored round code into its word. A code that matches none of the four rounds is shown as
// it is.
QString RoundWord(const QString& round)
{
    if (round == kRoundPrelim)
        return GetLocalText(2419, "Prelim");
    if (round == kRoundFinal)
        return GetLocalText(2420, "Final");
    if (round == kRoundSemi)
        return GetLocalText(2421, "Semi");
    if (round == kRoundQuarter)
        return GetLocalText(2422, "Quart");
    return round;
}

// A relay cell's number as typed: its leading number, 0 for none.
double TypedNumber(const QVariant& v)
{
    // Takes the longest start made up of digits and points, with a minus allowed in first place:
    // "4th" gives 4 and "-2.5 x" gives -2.5. Text that does not start with a number, or a run such
    // as "1.2.3", fails to convert and gives 0.
    const QString t = v.toString().trimmed();
    int end = 0;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.') || (end == 0 && t[end] == QLatin1Char('-'))))
        ++end;
    return t.left(end).toDouble();
}

} // namespace resevrelays

// Moves RS to the row selected in the relay grid. On false, RS is not on a usable row and its
// fields must not be read.
bool frmResEv::relayRow(db::Recordset& rs) const
{
    return rs.IsOpen() && TDBGRelay->rowCount() > 0 && ui::ToGridRow(*TDBGRelay, rs);
}

// Column numbers tie this layout to the other methods: relayCell supplies columns 1 to 4 and
// TDBGRelay_BeforeColUpdate stores them, while the letter and the round come from fields of the
// recordset.
void frmResEv::ConfigureRelayGrid()
{
    ui::DataGrid& g = *TDBGRelay;
    g.clearColumns();
    g.setHighlightRow(true);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    const ColumnSpec cols[7] = {
        {GetLocalText(358, "Relay"), "Letter", 495, right, centre},
        {GetLocalText(2431, "Time"), "", 1000, right, right},
        {QStringLiteral("DQ"), "", 330, centre, centre},
        {QStringLiteral("Pl"), "", 400, right, centre},
        {QStringLiteral("Pts"), "", 400, right, centre},
        {QStringLiteral("P/F"), "F_P", 600, left, centre},
        {QString(), "", 45, left, left},
    };
    for (int i = 0; i < 7; ++i) {
        ui::GridColumn c = MakeColumn(cols[i], i);
        // Leaves columns 1 to 4 open for typing, the same four that TDBGRelay_BeforeColUpdate has
        // cases for.
        c.locked = i == 0 || i >= 5;
        if (i >= 2 && i <= 5)
            c.numberFormat = QStringLiteral("FormatText Event");
        if (i == 2) {
            MakeCheckBoxColumn(c);
            // Asks for a style per cell in the DQ column, which is the one column fetchCellStyle
            // below colours.
            c.fetchStyle = true;
        }
        g.addColumn(c);
    }
    g.unboundColumnFetch = [this](const QVariant& bookmark, int col) { return relayCell(bookmark, col); };
    // Accepts without storing, as TDBGRelay_BeforeColUpdate has written the value to the row by
    // then.
    g.unboundColumnWrite = [](const QVariant&, int, const QVariant&) { return true; };
    g.formatText = [](int col, const QVariant& value) -> QString {
        // The cell holds the stored round code, and just its display is changed to the word.
        if (col == 5)
            return resevrelays::RoundWord(value.toString());
        return value.toString();
    };
    g.fetchCellStyle = [this](const QVariant& bookmark, int col, ui::GridStyle& style) {
        if (col != 2 || !RelaysClone.IsOpen())
            return;
        RelaysClone.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
        if (RelaysClone.Value(QStringLiteral("NT")).nzLong() > 0)
            style.backColor = kDisqualifiedBack;
    };
    g.applyColumns();
}

// Supplies the columns that have no field of their own. It works on the clone, so drawing a row
// does not move the recordset that the editing methods use.
QVariant frmResEv::relayCell(const QVariant& bookmark, int col)
{
    if (!RelaysClone.IsOpen())
        return {};
    RelaysClone.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
    const int status = int(RelaysClone.Value(QStringLiteral("NT")).nzLong());
    switch (col) {
    case 1: {
        // Event and Distance exist in both joined tables, so the fields read for the mark below
        // carry the table name to pick the result's copy.
        const qint32 score = qint32(RelaysClone.Value(QStringLiteral("Score")).nzLong());
        // A status shows its word whatever score the row kept (12.203).
        if (status == 0 && score == 0)
            return RelaysClone.Value(QStringLiteral("Ex")).nzString();
        // A positive status passes 0 in place of the score, so a time kept from before a
        // disqualification is not drawn.
        return StoredMarkText(status > 0 ? 0 : score, status, int(RelaysClone.Value(QStringLiteral("Result.Event")).nzLong()),
                              qint32(RelaysClone.Value(QStringLiteral("Result.Distance")).nzLong()), QString(),
                              RelaysClone.Value(QStringLiteral("Timing")).nzString(),
                              RelaysClone.Value(QStringLiteral("Ex")).nzString());
    }
    case 2: return status > 0;
    case 3: return PlaceText(RelaysClone.Value(QStringLiteral("Place")).nzString());
    case 4: {
        const QString points = RelaysClone.Value(QStringLiteral("Points")).nzString();
        // Zero points are shown as a blank cell.
        return points.trimmed().toDouble() == 0 ? QString() : FormatPoints(points);
    }
    default: return {};
    }
}

// Reloads the relays of the team and event, rebuilds the list of runners already placed, and then
// shows the first relay. The order matters: the clone has to belong to the new recordset before
// the model is handed to the grid, because relayCell reads the clone.
void frmResEv::LoadRelayGrid()
{
    const bool ok = guarded("LoadRelayGrid", [this] {
        // A relay's result row holds the relay's key in its athlete field, which is what the join
        // rests on. The ordering by letter is also what AddNewRelay relies on to find the last
        // letter of a round.
        relays_ =
            gDb.OpenRecordset(QStringLiteral("select * from relay inner join result on relay.relay=result.athlete"
                                             " where result.mtevent= %1 and result.i_r='%2' and result.team=%3 order by letter")
                                  .arg(CurrentEvent.MtEvent)
                                  .arg(kKindRelay)
                                  .arg(resultsTeam_),
                              db::dbOpenDynaset);
    });
    if (!ok)
        return;
    // Starts again with one blank slot, so real runners begin at index 1.
    RelayRunners.assign(1, RelayRunnerSlot{});
    // Names are cleared here because ShowRelaySwimmers leaves them alone when there is no relay
    // row; otherwise a team without relays would show the runners of the one before.
    for (int leg = 1; leg <= legCount(); ++leg)
        RunnerArray.setValue(leg, 1, QString());
    // Every runner holds his leg, whether or not the athlete filters list him.
    db::Recordset walk = relays_.Clone();
    // The count is tested before moving, as an empty recordset has no first row to move to.
    if (walk.RecordCount() > 0)
        walk.MoveFirst();
    for (; walk.RecordCount() > 0 && !walk.Eof(); walk.MoveNext()) {
        for (int leg = 1; leg <= legCount(); ++leg) {
            const qint32 runner = qint32(walk.Value(QStringLiteral("ATH(%1)").arg(leg)).nzLong());
            // Legs without a runner are not listed. Letter and round are kept with the runner so
            // that a duplicate can be detected per round and named in the message.
            if (runner > 0)
                RelayRunners.push_back(
                    {runner, walk.Value(QStringLiteral("Letter")).nzString(), walk.Value(QStringLiteral("F_P")).nzString()});
        }
    }
    RelaysClone = relays_.Clone();
    // The model is created once and kept; later loads give it the new recordset.
    if (!relayModel_)
        relayModel_ = std::make_unique<ui::RecordsetModel>();
    relayModel_->setRecordset(relays_);
    TDBGRelay->setModel(relayModel_.get());
    TDBGAthlete->refresh();
    if (TDBGRelay->rowCount() > 0)
        TDBGRelay->setRow(0);
    ShowRelaySwimmers();
}

// Shows the runners of the selected relay and makes its round the current one, which IsInRelay
// compares against. It therefore has to run whenever another relay is selected.
void frmResEv::ShowRelaySwimmers()
{
    db::Recordset rs = relays_;
    if (!relayRow(rs)) {
        TDBGRSwimmers->refresh();
        return;
    }
    CurrentRound = rs.Value(QStringLiteral("F_P")).nzString();
    for (int leg = 1; leg <= legCount(); ++leg) {
        const qint32 runner = qint32(rs.Value(QStringLiteral("ATH(%1)").arg(leg)).nzLong());
        const AthleteName a = athleteByKey(runner);
        // A leg with no runner, or with a key not in the athlete table, gets a blank name, which a
        // double-click in the athlete list takes as a free leg.
        RunnerArray.setValue(leg, 1,
                             a.found ? ProperCaseName(a.last) + QStringLiteral(", ") + ProperCaseName(a.first) : QString());
    }
    TDBGRSwimmers->refresh();
}

void frmResEv::TDBGRelay_RowColChange()
{
    CloseSplitEditor();
    if (!IsRelayEvent || TDBGRelay->rowCount() == 0)
        return;
    ShowRelaySwimmers();
    const int col = TDBGRelay->col();
    // Goes straight into editing for time, place and points, the columns that are typed into. The
    // focus test keeps a row change made by code, such as the one after a reload, from opening an
    // editor.
    if ((col == 1 || col == 3 || col == 4) && TDBGRelay->view()->hasFocus())
        TDBGRelay->setEditActive(true);
}

// Ranks by the current event's own values, so it has to run while CurrentEvent is still the event
// that was edited.
void frmResEv::rerankRelays()
{
    AddRankForOneRelay(resultsTeam_, CurrentEvent.Lo_Hi, CurrentEvent.Sex, CurrentEvent.Event, CurrentEvent.Distance,
                       CurrentEvent.Event_YM);
}

// Stores a typed relay cell before the grid accepts it. Setting CANCEL refuses the entry, which
// happens when there is no row, the text cannot be used, or the write fails.
void frmResEv::TDBGRelay_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel)
{
    db::Recordset rs = relays_;
    if (!relayRow(rs)) {
        cancel = true;
        return;
    }
    const QVariant typed = TDBGRelay->pendingValue();
    const int row = TDBGRelay->row();
    // Wraps one change in Edit and Update under the handler and returns false if it failed, so the
    // cases below can refuse the entry.
    const auto editRow = [&](const std::function<void()>& fill) {
        return guarded("TDBGRelay_BeforeColUpdate", [&] {
            rs.Edit();
            fill();
            rs.Update();
        });
    };
    switch (col) {
    case 1: {
        QString text = typed.toString().trimmed();
        // Emptying the cell does not delete a result. The message appears just when there was a
        // time to remove; leaving an empty cell empty is cancelled without a word.
        if (text.isEmpty()) {
            if (!oldValue.toString().trimmed().isEmpty())
                ui::MsgBox(GetLocalText(2415, "Please use the Results Browser to Delete a Meet Result."));
            cancel = true;
            return;
        }
        QString units = CurrentEvent.Event_YM;
        qint32 score = 0;
        QString exhibition;
        QString timing;
        quint8 status = 0;
        // The text is read by the event and distance stored with this result, and the units start
        // out as those of the event.
        if (!ParseMark(text, score, exhibition, int(rs.Value(QStringLiteral("Result.Event")).nzLong()),
                       qint32(rs.Value(QStringLiteral("Result.Distance")).nzLong()), status, timing, units)) {
            cancel = true;
            return;
        }
        // UpdateResultScore is given no key for the relay, so the current selection must name this
        // relay before the call.
        ApplyWindowSelection(meet_, resultsTeam_, qint32(rs.Value(QStringLiteral("Relay.Relay")).nzLong()));
        if (!UpdateResultScore(score, status, exhibition, rs.Value(QStringLiteral("F_P")).nzString(), CurrentEvent, kKindRelay,
                               units, timing))
            cancel = true;
        break;
    }
    case 2: {
        // The tick can arrive as a true boolean or as text, where -1 or a single space stands for
        // ticked.
        const bool ticked = typed.typeId() == QMetaType::Bool
                                ? typed.toBool()
                                : (typed.toString() == QLatin1String("-1") || typed.toString() == QLatin1String(" "));
        if (!editRow([&] {
                // Clearing the box resets the status alone; the unit and rank are written just
                // when it is ticked.
                rs.SetValue(QStringLiteral("NT"), db::Variant::fromByte(ticked ? 1 : 0));
                if (ticked) {
                    rs.SetValue(QStringLiteral("Mark_YD"), db::Variant(CurrentEvent.Event_YM));
                    rs.SetValue(QStringLiteral("Rank"), db::Variant::fromInteger(9999));
                }
            })) {
            cancel = true;
            return;
        }
        // A cleared DQ takes its rank back among the team's relays.
        rerankRelays();
        break;
    }
    case 3: {
        // Rounds to the nearest whole place, halves away from zero, so 2.5 becomes 3.
        const int place = int(std::lround(resevrelays::TypedNumber(typed)));
        if (!editRow([&] { rs.SetValue(QStringLiteral("Place"), db::Variant::fromInteger(place)); }))
            cancel = true;
        break;
    }
    case 4: {
        // Points are stored as hundredths: 7.5 becomes 750. Rounding matters because 0.29 times
        // 100 comes out just under 29 and would be cut to 28.
        const double hundredths = std::nearbyint(resevrelays::TypedNumber(typed) * 100.0);
        // The stored integer has 16 bits, so the range is checked before the conversion: 327.67
        // gives 32767 and passes, 327.68 gives 32768 and is refused.
        if (hundredths > 32767.0 || hundredths < -32768.0) {
            ui::MsgBox(GetLocalText(9191, "Points must be between -327.68 and 327.67."));
            cancel = true;
            return;
        }
        if (!editRow([&] { rs.SetValue(QStringLiteral("Points"), db::Variant::fromInteger(int(hundredths))); }))
            cancel = true;
        break;
    }
    default: return;
    }
    // Draws the edited row again from what is stored. The row number was taken before the write,
    // so it still means the edited row if the selection moves.
    TDBGRelay->refetchRow(row);
}

// Adds a relay in two parts, its own row and a result row without a time, and then selects it in
// the reloaded grid. The two belong together, since LoadRelayGrid joins them and would not list
// one without the other.
void frmResEv::AddNewRelay(const QString& round)
{
    if (resultsTeam_ == 0) {
        ui::MsgBox(GetLocalText(2434, "You must select a team to assign this result to."));
        return;
    }
    // The next letter after the round's last; letters freed by deleted relays stay unused.
    QString letter = QStringLiteral("A");
    if (relays_.IsOpen() && TDBGRelay->rowCount() > 0) {
        db::Recordset walk = relays_.Clone();
        // The rows are ordered by letter, so walking back from the end meets the round's highest
        // letter first. With A, B and C in the preliminary and A in the final, a new final relay
        // becomes B.
        walk.MoveLast();
        for (; !walk.Bof(); walk.MovePrevious()) {
            if (walk.Value(QStringLiteral("F_P")).nzString() == round) {
                const QString last = walk.Value(QStringLiteral("Letter")).nzString().toUpper();
                if (last >= QLatin1String("Z")) {
                    ui::MsgBox(GetLocalText(9361, "This round already has a relay Z; no further relay can be added."));
                    return;
                }
                // A last relay without a letter starts the round at A again; otherwise the letter
                // is the next character, which the test above keeps from going past Z.
                letter = QString(QChar(last.isEmpty() ? u'A' : char16_t(last[0].unicode() + 1)));
                break;
            }
        }
    }
    qint32 relay = 0;
    const bool ok = guarded("AddNewRelay", [&] {
        // The condition on key 0 is there to open the table for adding without loading the
        // existing relays.
        db::Recordset add = gDb.OpenRecordset(QStringLiteral("SELECT * FROM RELAY WHERE RELAY=0"), db::dbOpenDynaset);
        add.AddNew();
        // The new key is read between AddNew and Update, while the new row is the one being
        // edited. The result row, the clean-up and the final search below depend on it.
        relay = qint32(add.Value(QStringLiteral("Relay")).nzLong());
        add.SetValue(QStringLiteral("Letter"), db::Variant(letter));
        add.SetValue(QStringLiteral("Meet"), db::Variant(meet_));
        add.SetValue(QStringLiteral("Team"), db::Variant(resultsTeam_));
        add.SetValue(QStringLiteral("Lo_Hi"), db::Variant::fromInteger(CurrentEvent.Lo_Hi));
        add.SetValue(QStringLiteral("Sex"), db::Variant(CurrentEvent.Sex));
        add.SetValue(QStringLiteral("Distance"), db::Variant(CurrentEvent.Distance));
        add.SetValue(QStringLiteral("Event"), db::Variant::fromInteger(CurrentEvent.Event));
        add.Update();
        add.Close();
    });
    if (!ok || relay == 0)
        return;
    // The relay's result row, without a time, through the result writer.
    ApplyWindowSelection(meet_, resultsTeam_, relay);
    // If the result row is refused, the relay row just added is deleted again, so that no relay is
    // left without a result.
    if (!UpdateResultScore(0, 0, QString(), round, CurrentEvent, kKindRelay, CurrentEvent.Event_YM, QStringLiteral("A"))) {
        gDb.Execute(QStringLiteral("DELETE FROM RELAY WHERE RELAY=?"), db::dbFailOnError, db::Params{db::Variant(relay)});
        return;
    }
    addedRelays_ << relay;
    LoadRelayGrid();
    db::Recordset find = relays_.Clone();
    // The reload selects the first row, while the new relay can be further down the letter order,
    // so it is looked up by its key.
    find.FindFirst(QStringLiteral("Relay.Relay=%1").arg(relay));
    if (!find.NoMatch())
        TDBGRelay->setBookmark(QVariant::fromValue(find.GetBookmark()));
    // Run again because the reload showed the runners of the first relay, and the round must now
    // follow the new one.
    ShowRelaySwimmers();
}

// Opens the split editor for the time cell that was clicked. An event without a distance has no
// splits, so the click is ignored there.
void frmResEv::ShowSplits(int col)
{
    if (CurrentEvent.Distance == 0)
        return;
    // These are the first columns of the four groups in the athlete grid and must change together
    // with kGroups. The rounds below stand in the same order, so column 15 is entry 2, the
    // semi-final.
    static constexpr int kMarks[4] = {6, 11, 15, 19};
    static constexpr QLatin1StringView kRounds[4] = {kRoundFinal, kRoundPrelim, kRoundSemi, kRoundQuarter};
    int group = -1;
    for (int g = 0; g < 4; ++g)
        if (kMarks[g] == col)
            group = g;
    if (group < 0) {
        ui::MsgBox(GetLocalText(2416, "You must be in a Time column to show splits."));
        return;
    }
    const QString round = kRounds[group];
    // Comes before the lookup, which reads the current meet and athlete.
    applySelection();
    SplitEditorMembers m;
    if (!IndividualSplitMembers(gCurrentMeet, gCurrentAthlete, CurrentEvent.MtEvent, round, m))
        return;
    const int er = TDBGMtEvent->row();
    const int ar = TDBGAthlete->row();
    m.Title =
        IndividualSplitTitle(TDBGAthlete->cellText(ar, 1), TDBGAthlete->cellText(ar, 0), TDBGMtEvent->cellText(er, 2),
                             TDBGMtEvent->cellText(er, 3), TDBGMtEvent->cellText(er, 9), TDBGMtEvent->cellText(er, 4),
                             TDBGMtEvent->cellText(er, 5), TDBGMtEvent->cellText(er, 6), TDBGAthlete->cellText(ar, col), round);
    ShowSplitEditorFor(m);
}

// Opens the split editor for the selected relay. A relay without a time is turned away with a
// message, since its splits add up to that time.
void frmResEv::ShowRelaySplits()
{
    db::Recordset rs = relays_;
    if (!relayRow(rs))
        return;
    if (rs.Value(QStringLiteral("Score")).nzLong() == 0) {
        ui::MsgBox(GetLocalText(2435, "Must have a time for the relay before adding splits."));
        return;
    }
    SplitEditorMembers m;
    m.AthsInRelay = legCount();
    m.Distance = qint32(rs.Value(QStringLiteral("Result.Distance")).nzLong());
    m.ResultID = qint32(rs.Value(QStringLiteral("Result")).nzLong());
    m.ResultTime = qint32(rs.Value(QStringLiteral("Score")).nzLong());
    m.IsRelay = true;
    // Reads the runner fields in blocks of four or eight: a relay of 3 legs reads four, one of 5
    // reads eight. Legs count from 1 in the field names and from 0 in the array.
    const int legs = m.AthsInRelay > 4 ? 8 : 4;
    for (int leg = 1; leg <= legs; ++leg)
        m.Ath[size_t(leg - 1)] = qint32(rs.Value(QStringLiteral("ATH(%1)").arg(leg)).nzLong());
    m.Title =
        RelaySplitTitle(lblEvent->text(), TDBGRelay->cellText(TDBGRelay->row(), 1), rs.Value(QStringLiteral("F_P")).nzString());
    ShowSplitEditorFor(m);
}

} // namespace ks
