// The athlete grid of results by event: its layout, the result cells drawn from the stored rows,
// typing into the round groups, and in the relay view the list runners are taken from.
#include "results/frmResEv.h"

#include "base/LocalText.h"
#include "base/TextHelpers.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"
#include "data/SharedRecordsets.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "platform/ui/RecordsetModel.h"
#include "results/ResultCells.h"
#include "results/SplitEditorLink.h"

#include <QGroupBox>

namespace ks {

namespace resevathletes {

// Final 6 to 10, Prelim 11 to 14, Semi-final 15 to 18, Quarter-final 19 to 22.
constexpr RoundGroup kGroups[4] = {
    {kRoundFinal, 6, 7, 8, 9, 10},
    {kRoundPrelim, 11, 12, 13, 14, -1},
    {kRoundSemi, 15, 16, 17, 18, -1},
    {kRoundQuarter, 19, 20, 21, 22, -1},
};

} // namespace resevathletes

// Looks up one athlete by key. The table is opened on first use and stays open on its key index,
// so later calls just seek. A key of 0 or below, or one that is not in the table, gives a result
// with found false and the names blank.
frmResEv::AthleteName frmResEv::athleteByKey(qint32 athlete)
{
    AthleteName out;
    if (athlete <= 0)
        return out;
    if (!athleteTable_.IsOpen()) {
        athleteTable_ = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable);
        athleteTable_.SetIndex(QStringLiteral("ZID"));
    }
    athleteTable_.Seek(QStringLiteral("="), db::Variant(athlete));
    if (athleteTable_.NoMatch())
        return out;
    out.found = true;
    out.last = athleteTable_.Value(QStringLiteral("Last")).nzString();
    out.first = athleteTable_.Value(QStringLiteral("First")).nzString();
    out.team = qint32(athleteTable_.Value(QStringLiteral("Team")).nzLong());
    return out;
}

// Returns 0 when the list is closed or empty or has no usable row, a key that athleteByKey answers
// with found false. The row count is tested before the recordset is moved to the grid's row.
qint32 frmResEv::currentAthlete() const
{
    db::Recordset rs = athletes_;
    if (!rs.IsOpen() || TDBGAthlete->rowCount() == 0 || !ui::ToGridRow(*TDBGAthlete, rs))
        return 0;
    return qint32(rs.Value(QStringLiteral("Ath")).nzLong());
}

void frmResEv::applySelection()
{
    // An individual result is credited to the athlete's own team.
    const qint32 athlete = currentAthlete();
    const AthleteName a = athleteByKey(athlete);
    // Without a known athlete the selection falls back to the team chosen in the window.
    ApplyWindowSelection(meet_, a.found ? a.team : resultsTeam_, athlete);
}

// Reads one round's value for the row being drawn. It positions the clone, so that painting does
// not disturb the row selected in the athlete list itself.
QString frmResEv::ResultValue(const QVariant& bookmark, int kind, const QString& round)
{
    if (!AthletesClone.IsOpen())
        return {};
    AthletesClone.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
    // The namespace must be written out, because inside the class the plain name finds this method
    // and hides the free function.
    return ks::ResultValue(meet_, qint32(AthletesClone.Value(QStringLiteral("Ath")).nzLong()), CurrentEvent.MtEvent, round, kind);
}

QVariant frmResEv::athleteCell(const QVariant& bookmark, int col)
{
    // While the window loads, cells stay empty and no lookups are made.
    if (IsLoading || TDBGAthlete->rowCount() == 0)
        return {};
    return RoundCellData(resevathletes::kGroups, col,
                         [&](int kind, const QString& round) { return ResultValue(bookmark, kind, round); });
}

// The order of the columns is a contract: kGroups refers to the round cells by number, 6 to 22, so
// exactly six columns must stand before them. A column inserted earlier would shift them, and the
// fixed numbers used by the other handlers with them.
void frmResEv::ConfigureAthleteGrid()
{
    ui::DataGrid& g = *TDBGAthlete;
    g.clearColumns();
    g.setHighlightRow(true);
    g.setHeaderHeight(2 * 240);
    g.setDragRows(true);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    const ColumnSpec last{GetLocalText(182, "Last Name"), "Last", 1544, left, left};
    const ColumnSpec first{GetLocalText(183, "First Name"), "First", 1200, left, left};
    // The option swaps the two names between columns 0 and 1, which leaves the numbering of the
    // rest unchanged.
    std::vector<ColumnSpec> cols = {
        gOptShowFirstFirst ? first : last,
        gOptShowFirstFirst ? last : first,
        {GetLocalText(526, "Mid"), "Initial", 350, centre, centre},
        {QStringLiteral("Comp #"), "Comp_No", 800, left, centre},
        {QStringLiteral("ID"), "ID_NO", 1500, left, centre},
        {GetLocalText(138, "Team"), "TCode", 650, left, centre},
    };
    for (const ColumnSpec& round :
         RoundColumnSpecs({330, 400, 500, 400}, {500, 600, 500, 600}, QStringLiteral("Sem"), QStringLiteral("Semi")))
        cols.push_back(round);
    cols.push_back({QString(), "", 45, left, left});
    for (int i = 0; i < int(cols.size()); ++i) {
        ui::GridColumn c = MakeColumn(cols[size_t(i)], i);
        const auto cell = RoundCellOf(resevathletes::kGroups, i);
        // Columns outside the round groups are locked, so typing is confined to results.
        c.locked = !cell;
        if (i < 2)
            c.numberFormat = QStringLiteral("FormatText Event");
        // The two sorts of column given this format are the ones formatText below tells apart:
        // names below column 2, places from there on.
        if (cell && cell->kind == kCellPlace)
            c.numberFormat = QStringLiteral("FormatText Event");
        if (cell && cell->kind == kCellDQ)
            MakeCheckBoxColumn(c);
        SetRoundColumnTraits(c, cell);
        // Underlined headings mark the two columns that TDBGAthlete_HeadClick can sort by.
        if (i == 0 || i == 3)
            c.headStyle.underline = true;
        g.addColumn(c);
    }
    // Hidden instead of left out, so that the columns after it keep their numbers; the same goes
    // for the competitor number below.
    g.setColumnVisible(4, false);
    g.setColumnVisible(3, gOptShowCompNumber);
    AddExhibitionStyle(g);
    g.unboundColumnFetch = [this](const QVariant& bookmark, int col) { return athleteCell(bookmark, col); };
    // Accepts the value without storing it, since TDBGAthlete_BeforeColUpdate has already handed
    // it on to be committed.
    g.unboundColumnWrite = [](const QVariant&, int, const QVariant&) { return true; };
    g.fetchCellStyle = [this](const QVariant& bookmark, int col, ui::GridStyle& style) {
        StyleDisqualifiedCell(
            resevathletes::kGroups, col, [&](int kind, const QString& round) { return ResultValue(bookmark, kind, round); },
            style);
    };
    g.formatText = [this](int col, const QVariant& value) -> QString {
        if (col < 2)
            return ProperCaseName(value.toString());
        return IsRelayEvent ? value.toString() : PlaceText(value);
    };
    // The space bar toggles a DQ box. The key arrives by reference and is set to 0 so that the
    // grid does not also treat it as typed text.
    connect(&g, &ui::DataGrid::KeyPress, this, [this](int& key) {
        const auto cell = RoundCellOf(resevathletes::kGroups, TDBGAthlete->col());
        if (key == ' ' && cell && cell->kind == kCellDQ && !IsRelayEvent) {
            key = 0;
            TDBGAthlete->toggleCell(TDBGAthlete->row(), TDBGAthlete->col());
        }
    });
    g.applyColumns();
}

// Hands typed text in a round cell to the shared commit routine, with applySelection as a callback
// that points the current selection at this row's athlete. In the relay view nothing is stored
// from here.
void frmResEv::TDBGAthlete_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel)
{
    if (IsRelayEvent)
        return;
    CommitTypedRoundCell(
        resevathletes::kGroups, col, *TDBGAthlete, oldValue, CurrentEvent, true, [this] { applySelection(); }, cancel);
}

void frmResEv::TDBGAthlete_BeforeColEdit(int col, bool& cancel)
{
    // The DQ boxes are clicked (or toggled by the space bar), never typed into.
    const auto cell = RoundCellOf(resevathletes::kGroups, col);
    // In the relay view this grid is a list to pick runners from, so editing is refused in every
    // column.
    if (IsRelayEvent || (cell && cell->kind == kCellDQ))
        cancel = true;
}

// A click on another heading keeps the current order and still reloads the list. Column 0 sorts by
// last name even when the option shows first names there.
void frmResEv::TDBGAthlete_HeadClick(int col)
{
    if (col == 0) {
        AthleteOrder = QStringLiteral("Last,First");
        SetHeaderColor(0);
    } else if (col == 3) {
        AthleteOrder = QStringLiteral("comp_no");
        SetHeaderColor(3);
    }
    GetAthletes();
}

// The split editor is closed first, since it belongs to the cell being left. The current athlete
// is updated even while the window is activating or shows relays; just the step into type-over is
// skipped then.
void frmResEv::TDBGAthlete_RowColChange()
{
    CloseSplitEditor();
    gCurrentAthlete = currentAthlete();
    if (IsActivating || IsRelayEvent)
        return;
    TypeOverRoundCell(resevathletes::kGroups, *TDBGAthlete);
}

void frmResEv::TDBGAthlete_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    SplitsOnRightClick(*TDBGAthlete, button, x, y, [this](int col) { ShowSplits(col); });
}

// The round has to match as well, so an athlete in a preliminary relay can still be put in a final
// one. Key 0 is ruled out because LoadRelayGrid puts a blank slot at the front of the list. INDEX
// is left alone when nothing is found.
bool frmResEv::IsInRelay(qint32 athlete, int& index) const
{
    for (size_t i = 0; i < RelayRunners.size(); ++i) {
        if (athlete != 0 && RelayRunners[i].Athlete == athlete && RelayRunners[i].Round == CurrentRound) {
            index = int(i);
            return true;
        }
    }
    return false;
}

// Tells the user why an athlete is refused. Once a relay exists, A is filled in before the
// duplicate test, because the message needs the name and the callers go on to use it.
bool frmResEv::mayJoinRelay(qint32 athlete, AthleteName& a)
{
    if (TDBGRelay->rowCount() == 0) {
        ui::MsgBox(GetLocalText(1648, "You must add a relay first."));
        return false;
    }
    a = athleteByKey(athlete);
    int index = 0;
    if (IsInRelay(athlete, index)) {
        ui::MsgBox(a.last + QLatin1Char(' ') + a.first + GetLocalText(1664, " is already in the ")
                   + RelayRunners[size_t(index)].Letter + GetLocalText(1662, " relay."));
        return false;
    }
    return true;
}

// Puts the athlete in the first leg without a name: with legs 1 and 2 taken, he gets leg 3. When
// the legs are full, nothing happens.
void frmResEv::TDBGAthlete_DblClick()
{
    if (!IsRelayEvent)
        return;
    const qint32 athlete = currentAthlete();
    AthleteName a;
    if (!mayJoinRelay(athlete, a))
        return;
    db::Recordset rs = relays_;
    if (!relayRow(rs))
        return;
    for (int leg = 1; leg <= legCount(); ++leg) {
        if (RunnerArray.value(leg, 1).toString().trimmed().isEmpty()) {
            AddToRelaySwimmerGrid(athlete, rs.Value(QStringLiteral("Letter")).nzString(), leg,
                                  a.last + QLatin1Char(' ') + a.first);
            TDBGRSwimmers->refresh();
            return;
        }
    }
}

void frmResEv::TDBGAthlete_DragCell(int, int row, int)
{
    // Cleared before the checks, so a refused drag cannot leave the name from an earlier one
    // behind.
    DragName.clear();
    if (!IsRelayEvent || row < 0)
        return;
    // The dragged row is made current first, because currentAthlete reads the grid's current row
    // and not the one passed in.
    TDBGAthlete->setRow(row);
    const qint32 athlete = currentAthlete();
    AthleteName a;
    if (!mayJoinRelay(athlete, a))
        return;
    DragName = a.last + QLatin1Char(' ') + a.first;
}

// Switches the window between its individual and relay layouts; without a listed event it stays as
// it is.
void frmResEv::AdjustDisplayForRelays()
{
    if (!events_.IsOpen() || TDBGMtEvent->rowCount() == 0)
        return;
    SSFRelay->setVisible(IsRelayEvent);
    if (IsRelayEvent)
        TDBGAthlete->setCaption(QString());
    ShowOtherColumns();
    for (ui::RibbonToggle* t : SSRibShow)
        t->setVisible(!IsRelayEvent);
}

} // namespace ks
