// The events grid of results by name: its layout, the result cells drawn from the stored rows,
// the move that records the current event, typing into the round groups, and the splits command.
#include "results/frmResNa.h"

#include "base/LocalText.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/MarkFormatting.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "data/SharedRecordsets.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/RecordsetModel.h"
#include "results/ResultCells.h"
#include "results/SplitEditorLink.h"

namespace ks {

namespace resnacells {

// Finals 10 to 14, Prelims 15 to 18, Semi Finals 19 to 22, Quarter Finals 23 to 26.
constexpr RoundGroup kGroups[4] = {
    {kRoundFinal, 10, 11, 12, 13, 14},
    {kRoundPrelim, 15, 16, 17, 18, -1},
    {kRoundSemi, 19, 20, 21, 22, -1},
    {kRoundQuarter, 23, 24, 25, 26, -1},
};

// Takes the event out of a list row; TDBGMtEvents_RowColChange keeps the result as CurrentEvent
// for the writers and the splits. Fields not set here keep what a new MeetEventInfo starts with.
MeetEventInfo EventOfRow(const db::Recordset& rs)
{
    MeetEventInfo e;
    e.Meet = qint32(rs.Value(QStringLiteral("Meet")).nzLong());
    e.Distance = qint32(rs.Value(QStringLiteral("Distance")).nzLong());
    e.Event = int(rs.Value(QStringLiteral("Event")).nzLong());
    e.MtEvent = qint32(rs.Value(QStringLiteral("MtEvent")).nzLong());
    e.Sex = rs.Value(QStringLiteral("Sex")).nzString();
    e.I_R = rs.Value(QStringLiteral("I_R")).nzString();
    e.Event_YM = rs.Value(QStringLiteral("Event_YM")).nzString();
    e.Ev_Spec = rs.Value(QStringLiteral("Ev_Spec")).nzString();
    e.MultiEventID = qint32(rs.Value(QStringLiteral("MultiEventID")).nzLong());
    return e;
}

} // namespace resnacells

// Places eventFetch_ on the row being drawn. The drawing methods read from it and not from
// events_, which the row change uses to find the current event. False means the list is closed,
// and the cell stays empty.
bool frmResNa::toEventRow(const QVariant& bookmark)
{
    if (!eventFetch_.IsOpen())
        return false;
    eventFetch_.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
    return true;
}

QString frmResNa::ResultValue(const QVariant& bookmark, int kind, const QString& round)
{
    if (!toEventRow(bookmark))
        return {};
    // The ks:: is needed: inside this method the plain name finds the member, which takes other
    // arguments. Meet and athlete come from the globals, so those must be this window's while it
    // draws.
    return ks::ResultValue(gCurrentMeet, gCurrentAthlete, qint32(eventFetch_.Value(QStringLiteral("MtEvent")).nzLong()), round,
                           kind);
}

// Supplies the columns that have no field in the list: session, distance and the round columns.
// For a column outside the groups, such as the narrow last one, RoundCellData gives an empty
// value.
QVariant frmResNa::eventCell(const QVariant& bookmark, int col)
{
    if (col == 0 || col == 7) {
        if (!toEventRow(bookmark))
            return {};
        if (col == 0) {
            // Session 2 with letter A reads 2A; session 0 leaves the cell blank, whatever its
            // letter.
            const qint64 session = eventFetch_.Value(QStringLiteral("Session")).nzLong();
            return session != 0 ? QString::number(session) + eventFetch_.Value(QStringLiteral("Session_Ltr")).nzString()
                                : QString();
        }
        int legs = 4;
        return EventDistanceText(qint32(eventFetch_.Value(QStringLiteral("Distance")).nzLong()),
                                 int(eventFetch_.Value(QStringLiteral("Event")).nzLong()),
                                 eventFetch_.Value(QStringLiteral("Event_YM")).nzString(), legs);
    }
    return RoundCellData(resnacells::kGroups, col,
                         [&](int kind, const QString& round) { return ResultValue(bookmark, kind, round); });
}

void frmResNa::cellStyle(const QVariant& bookmark, int col, ui::GridStyle& style)
{
    StyleDisqualifiedCell(
        resnacells::kGroups, col, [&](int kind, const QString& round) { return ResultValue(bookmark, kind, round); }, style);
}

void frmResNa::rowStyle(const QVariant& bookmark, ui::GridStyle& style)
{
    if (!toEventRow(bookmark))
        return;
    if (eventFetch_.Value(QStringLiteral("MultiEventID")).nzLong() > 0
        && eventFetch_.Value(QStringLiteral("Event")).nzLong() <= kLastRelayEvent)
        style.backColor = kComponentBack;
}

QString frmResNa::formatEventCell(int col, const QVariant& value) const
{
    if (col == 3)
        return AgeGroupText(int(value.toDouble()));
    if (col == 5)
        return BracketAbbr(int(value.toDouble()));
    // These are the place columns of the four rounds, where a stored 0 shows as blank. The points
    // column asks for the same format but falls through to its plain text.
    if (col == 13 || col == 18 || col == 22 || col == 26)
        return PlaceText(value);
    return value.toString();
}

void frmResNa::SetCheckBox(int col)
{
    MakeCheckBoxColumn(TDBGMtEvents->column(col));
}

// The order of cols fixes the column numbers: ten event columns at 0 to 9, seventeen from
// RoundColumnSpecs at 10 to 26, a narrow one at 27. kGroups, eventCell, formatEventCell and the
// numbers below count on it, so a column added or moved means changing them together.
void frmResNa::ConfigureEventGrid()
{
    ui::DataGrid& g = *TDBGMtEvents;
    g.clearColumns();
    g.setHighlightRow(false);
    g.setHeaderHeight(2 * 240);
    g.setAlternatingRows(true);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    std::vector<ColumnSpec> cols = {
        {QStringLiteral("Ses"), "", 495, right, centre},
        {GetLocalText(325, "Event") + QStringLiteral("\r#"), "MtEv", 480, right, centre},
        {QString(), "MtEvx", 195, left, left},
        {GetLocalText(180, "Age"), "Lo_Hi", 900, centre, centre},
        {QStringLiteral("Gen"), "Sex", 375, centre, centre},
        {QStringLiteral("Div"), "Bracket", 495, centre, centre},
        {QStringLiteral("Div"), "Division", 495, centre, centre},
        {GetLocalText(323, "Distance"), "", 800, right, centre},
        {GetLocalText(325, "Event"), "Event", 1000, left, centre},
        {GetLocalText(1386, "Note"), "EV_SPEC", 900, left, centre},
    };
    for (const ColumnSpec& round :
         RoundColumnSpecs({330, 330, 400, 400}, {500, 500, 500, 500}, GetLocalText(2427, "Sem"), GetLocalText(2421, "Semi")))
        cols.push_back(round);
    cols.push_back({QString(), "", 45, left, left});
    for (int i = 0; i < int(cols.size()); ++i) {
        ui::GridColumn c = MakeColumn(cols[size_t(i)], i);
        // Only the round columns can take the focus and be typed into; the event's own columns are
        // for reading.
        const bool result = i >= 10 && i <= 26;
        c.locked = !result;
        c.allowFocus = result;
        const auto cell = RoundCellOf(resnacells::kGroups, i);
        if (i == 3 || i == 5 || (cell && (cell->kind == kCellPlace || cell->kind == kCellPoints)))
            c.numberFormat = QStringLiteral("FormatText Event");
        if (cell && cell->kind == kCellWind)
            c.maxLength = 4;
        SetRoundColumnTraits(c, cell);
        g.addColumn(c);
    }
    // Both columns are headed Div, and at most one shows: 5 for a meet with age groups D, 6 for
    // one with O.
    g.setColumnVisible(5, MeetAgeGroups == QLatin1String("D"));
    g.setColumnVisible(6, MeetAgeGroups == QLatin1String("O"));
    // The mark, DQ and place columns of Semi Finals (19, 20, 22) and Quarter Finals (23, 24, 26)
    // start hidden.
    for (int c : {19, 20, 22, 23, 24, 26})
        g.setColumnVisible(c, false);
    ui::ValueItems events;
    // Codes count from 1, so entry 0 of gEventNames is left out. With translate set, column 8
    // shows the name while its field holds the code.
    for (int code = 1; code < int(gEventNames.size()); ++code)
        events.items.append({QVariant(code), gEventNames[size_t(code)], QString()});
    events.translate = true;
    g.column(8).valueItems = events;
    AddExhibitionStyle(g);
    for (int c : {11, 16, 20, 24})
        SetCheckBox(c);
    g.unboundColumnFetch = [this](const QVariant& bookmark, int col) { return eventCell(bookmark, col); };
    // The writers stored the value in BeforeColUpdate; the cell is drawn again from the row.
    g.unboundColumnWrite = [](const QVariant&, int, const QVariant&) { return true; };
    g.fetchCellStyle = [this](const QVariant& bookmark, int col, ui::GridStyle& style) { cellStyle(bookmark, col, style); };
    g.fetchRowStyle = [this](const QVariant& bookmark, ui::GridStyle& style) { rowStyle(bookmark, style); };
    g.formatText = [this](int col, const QVariant& value) { return formatEventCell(col, value); };
    g.applyColumns();
}

void frmResNa::TDBGMtEvents_RowColChange()
{
    // The split editor belongs to the cell being left, so it closes first, even if no row turns
    // out to be current.
    CloseSplitEditor();
    db::Recordset rs = events_;
    if (!rs.IsOpen() || TDBGMtEvents->rowCount() == 0 || !ui::ToGridRow(*TDBGMtEvents, rs))
        return;
    // CurrentEvent must be set before the cell opens for typing, because the typed value is
    // written to that event.
    CurrentEvent = resnacells::EventOfRow(rs);
    TypeOverRoundCell(resnacells::kGroups, *TDBGMtEvents);
}

// The false lets a refused place or points value pass without a cancel; a refused mark still
// cancels. applySelection is handed over so that it runs just before the write.
void frmResNa::TDBGMtEvents_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel)
{
    CommitTypedRoundCell(
        resnacells::kGroups, col, *TDBGMtEvents, oldValue, CurrentEvent, false, [this] { applySelection(); }, cancel);
}

void frmResNa::TDBGMtEvents_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    SplitsOnRightClick(*TDBGMtEvents, button, x, y, [this](int col) { ShowSplits(col); });
}

void frmResNa::ShowSplits(int col)
{
    // Without a distance there are no splits to show, so nothing happens, not even a message. In
    // an event with a distance, a column other than a mark gets the hint below.
    if (CurrentEvent.Distance == 0)
        return;
    const auto cell = RoundCellOf(resnacells::kGroups, col);
    if (!cell || cell->kind != kCellMark) {
        ui::MsgBox(GetLocalText(2416, "You must be in a Time column to show splits."));
        return;
    }
    // Has to come before the next call, which reads the meet and athlete from the globals.
    applySelection();
    SplitEditorMembers m;
    if (!IndividualSplitMembers(gCurrentMeet, gCurrentAthlete, CurrentEvent.MtEvent, cell->round, m))
        return;
    const int row = TDBGMtEvents->row();
    const int athleteRow = TDBGAthlete->row();
    // The distance and the mark are taken as shown text, since eventCell works them out and no
    // field holds them.
    m.Title = IndividualSplitTitle(TDBGAthlete->cellText(athleteRow, 1), TDBGAthlete->cellText(athleteRow, 0),
                                   TDBGMtEvents->cellValue(row, 1).toString(), TDBGMtEvents->cellValue(row, 2).toString(),
                                   TDBGMtEvents->cellValue(row, 3).toString(), TDBGMtEvents->cellValue(row, 4).toString(),
                                   TDBGMtEvents->cellText(row, 7), TDBGMtEvents->cellValue(row, 8).toString(),
                                   TDBGMtEvents->cellText(row, col), cell->round);
    ShowSplitEditorFor(m);
}

} // namespace ks
