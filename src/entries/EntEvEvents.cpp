// The meet's entry events of "Entry by Event": the list under its filters, the selected event,
// the event-number box and the change of event.
#include "entries/frmEntEv.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/Ages.h"
#include "core/EventKinds.h"
#include "core/FilterSQL.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "entries/EntEvShared.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>

#include <cmath>

namespace ks {

namespace {

int EntEvLeadingInt(const db::Variant& v)
{
    return int(RoundHalfEven(ValText(v.nzString())));
}

} // namespace

// Opens the event list under the chosen filters and makes its first event current. If nothing
// matches, it drops one filter, tells the user and tries again: relays only first, then division,
// then session. Each pass removes one filter, so the loop ends after at most four queries. With no
// filter left to drop it returns with an empty list, which GetEventInfo and EventChange test for.
void frmEntEv::GetMeetEvents()
{
    for (;;) {
        QString sql = QStringLiteral("select * from mteventE where mtev>0 and meet=?");
        db::Params params{db::Variant(MeetID != 0 ? MeetID : gCurrentMeet)};
        // Entry 0 of each combo means no filter, which is also what the resets below choose. Under
        // age grouping "D" the division is matched as a number against Bracket, otherwise as text
        // against Division.
        if (cboDivision->listIndex() > 0) {
            if (MeetAgeGroups == QLatin1String("D")) {
                sql += QStringLiteral(" and Bracket=?");
                params.add(db::Variant(int(ValText(cboDivision->value()))));
            } else {
                sql += QStringLiteral(" and Division=?");
                params.add(db::Variant(cboDivision->value().trimmed()));
            }
        }
        if (cboSession->listIndex() > 0)
            sql += SessionFilter(cboSession->currentText());
        if (mnuRelays->isChecked())
            sql += QStringLiteral(" and I_R='%1'").arg(kKindRelay);
        sql += QStringLiteral(" ORDER BY MTEV,MTEVX");
        // While this is set, the grid's RowColChange handler does nothing. Swapping the model and
        // selecting row 0 would otherwise run EventChange before CurrentEvent has been filled
        // below.
        settingEvents_ = true;
        // The model lets go of the old recordset before that is closed, so the grid has no closed
        // list to read from in between.
        if (eventModel_)
            eventModel_->setRecordset(db::Recordset());
        eventList_.Close();
        eventList_ = gDb.OpenRecordset(sql, db::dbOpenDynaset, 0, params);
        if (!eventModel_)
            eventModel_ = std::make_unique<ui::RecordsetModel>();
        eventModel_->setRecordset(eventList_);
        TDBGMtEvent->setModel(eventModel_.get());
        TDBGMtEvent->rebind();
        if (TDBGMtEvent->rowCount() > 0)
            TDBGMtEvent->setRow(0);
        settingEvents_ = false;
        if (!eventList_.Eof() || !eventList_.Bof())
            break;
        // Nothing listed: relax one filter and try again.
        const bool wasLoading = LoadingAthletes;
        LoadingAthletes = true; // the combos' own change handling must not reload meanwhile
        if (mnuRelays->isChecked()) {
            ui::MsgBox(GetLocalText(1656, "No Relay Events are setup for this meet."));
            mnuRelays->setChecked(false);
        } else if (cboDivision->listIndex() > 0) {
            ui::MsgBox(GetLocalText(1657, "No Events for Selected Division.  Resetting Division selection."));
            cboDivision->setListIndex(0);
        } else if (cboSession->listIndex() > 0) {
            ui::MsgBox(GetLocalText(1658, "No Events for Selected Session"));
            cboSession->setListIndex(0);
        } else {
            LoadingAthletes = wasLoading;
            return;
        }
        LoadingAthletes = wasLoading;
    }
    eventList_.MoveFirst();
    // Just part of CurrentEvent is set here. The unit, the note, the runners per relay and the
    // standard come from GetEventInfo, which EventChange calls.
    CurrentEvent.DISTANCE = qint32(eventList_.Value(QStringLiteral("Distance")).nzLong());
    CurrentEvent.EVENT = int(eventList_.Value(QStringLiteral("Event")).nzLong());
    CurrentEvent.SEX = eventList_.Value(QStringLiteral("Sex")).nzString();
    CurrentEvent.LO_HI = int(eventList_.Value(QStringLiteral("Lo_Hi")).nzLong());
    CurrentEvent.MTEVENT = qint32(eventList_.Value(QStringLiteral("MtEvent")).nzLong());
    CurrentEvent.I_R = eventList_.Value(QStringLiteral("I_R")).nzString();
    CurrentEvent.BRACKET = EntEvLeadingInt(eventList_.Value(QStringLiteral("Bracket")));
    IsRelayEvent = CurrentEvent.I_R == kKindRelay;
}

// Copies the event on the grid's current row into CurrentEvent and EventStandard. ToGridRow first
// puts eventList_ on that row; if there is no list or the row cannot be reached, the previous
// event's values stay.
void frmEntEv::GetEventInfo()
{
    if (!eventList_.IsOpen() || (eventList_.Eof() && eventList_.Bof()))
        return;
    if (!ui::ToGridRow(*TDBGMtEvent, eventList_))
        return;
    const db::Recordset& rs = eventList_;
    CurrentEvent.DISTANCE = qint32(rs.Value(QStringLiteral("Distance")).nzLong());
    CurrentEvent.EVENT = int(rs.Value(QStringLiteral("Event")).nzLong());
    CurrentEvent.SEX = rs.Value(QStringLiteral("Sex")).nzString();
    CurrentEvent.LO_HI = int(rs.Value(QStringLiteral("Lo_Hi")).nzLong());
    CurrentEvent.MTEVENT = qint32(rs.Value(QStringLiteral("MtEvent")).nzLong());
    CurrentEvent.I_R = rs.Value(QStringLiteral("I_R")).nzString();
    CurrentEvent.BRACKET = EntEvLeadingInt(rs.Value(QStringLiteral("Bracket")));
    CurrentEvent.EVENT_YM = rs.Value(QStringLiteral("Event_YM")).nzString();
    CurrentEvent.EV_SPEC = rs.Value(QStringLiteral("Ev_Spec")).nzString();
    if (CurrentEvent.I_R == kKindRelay) {
        const int runners = EntEvLeadingInt(rs.Value(QStringLiteral("AthsInRelay")));
        // A relay event without a runner count is taken as having four. Individual events do not
        // touch this field, so it is meaningful just while I_R says relay.
        CurrentEvent.RunnersPerRelay = runners == 0 ? 4 : runners;
    }
    EventStandard.Standard = qint32(ValText(rs.Value(QStringLiteral("Standard")).nzString()));
    EventStandard.BetterThan = rs.Value(QStringLiteral("BetterThan")).nzBool();
    EventHasStandard = StandardCount(EventStandard.Standard);
}

// Brings the whole form over to the event on the grid's current row: title, number box, layout,
// then athletes and relays. GetEventInfo has to run before the rest, which works from CurrentEvent
// and EventHasStandard. An empty list stops it after the edit is ended and unentered relays are
// dropped.
void frmEntEv::EventChange()
{
    if (TDBGAthlete->editActive())
        TDBGAthlete->setEditActive(false);
    // Relay teams made for the event being left but never entered do not outlive it.
    if (relayLayoutShown_)
        DropUnenteredRelays();
    if (!eventList_.IsOpen() || (eventList_.Eof() && eventList_.Bof()))
        return;
    GetEventInfo();
    SSCEnter[1]->setEnabled(EventHasStandard == 0);
    const int r = TDBGMtEvent->row();
    const QString sex = TDBGMtEvent->cellText(r, 4);
    // Title and number box are put together from grid cells by column index, so the column order
    // in ConfigureEventGrid matters here. Columns 2 and 3 are the number and its suffix: 12 and
    // "A" show as "12A".
    QString title = GetLocalText(1666, "Event: [") + TDBGMtEvent->cellText(r, 2) + TDBGMtEvent->cellText(r, 3)
                    + QStringLiteral("]  ") + TDBGMtEvent->cellText(r, 9);
    if (sex.startsWith(QLatin1Char('F')))
        title += GetLocalText(1668, "  Female  ");
    else if (sex.startsWith(QLatin1Char('M')))
        title += GetLocalText(1669, "  Male  ");
    title += QLatin1Char(' ') + TDBGMtEvent->cellText(r, 5) + QStringLiteral("  ") + TDBGMtEvent->cellText(r, 6);
    TDBGAthlete->setCaption(title);
    txtEvent->setText(TDBGMtEvent->cellText(r, 2) + TDBGMtEvent->cellText(r, 3));
    IsRelayEvent = CurrentEvent.I_R == kKindRelay;
    // relayLayoutShown_ remembers which layout is on screen, so going from one relay event to
    // another does not rearrange the form.
    if (IsRelayEvent != relayLayoutShown_) {
        relayLayoutShown_ = IsRelayEvent;
        AdjustDisplayForRelays();
        TDBGAthlete->setColumnVisible(7, !IsRelayEvent);
    }
    if (!IsRelayEvent) {
        if (relayModel_)
            relayModel_->setRecordset(db::Recordset());
        relayList_.Close();
        // Both lists are cut to one blank element and not emptied, so index 0 still exists after
        // leaving a relay event.
        EnteredRelays.assign(1, 0);
        RelayRunners.assign(1, RelayRunnerEntry{});
    }
    SSCBest[0]->setEnabled(IsRelayEvent);
    SSCBest[1]->setEnabled(IsRelayEvent);
    TDBGAthlete->setColumnVisible(0, IsRelayEvent);
    TDBGAthlete->setColumnVisible(9, !IsRelayEvent);
    SSCEnter[0]->setVisible(!IsRelayEvent);
    SSCEnter[1]->setVisible(!IsRelayEvent);
    chkShowYounger->setVisible(MeetAgeGroups == QLatin1String("A") || MeetAgeGroups == QLatin1String("D"));
    // Loading the athletes moves the grid's row. The first flag keeps that move from being taken
    // as a choice of athlete, and LoadingAthletes holds off the division and session combos until
    // the lists are complete.
    SkipAthleteRowChange = true;
    LoadingAthletes = true;
    GetAthletes();
    if (IsRelayEvent)
        LoadRelayGrid();
    LoadingAthletes = false;
    TDBGAthlete->refresh();
    // The team is asked for once the form is loaded, not while it is still opening.
    if (loaded_ && IsRelayEvent && CSCboTeam[1]->currentText().trimmed().isEmpty()) {
        ui::MsgBox(RelayTeamHint());
        CSCboTeam[1]->setFocus();
    }
}

// Selects the event whose number was typed. Zero, a negative number or text without a number is
// ignored. 12 picks the first row numbered 12, whatever its suffix, and 12.5 matches nothing
// because just whole numbers are looked up. Moving the row is enough to change the event, as the
// grid's RowColChange handler calls EventChange.
void frmEntEv::txtEvent_LostFocus()
{
    if (!eventList_.IsOpen() || (eventList_.Eof() && eventList_.Bof()))
        return;
    const qint32 current = CurrentEvent.MTEVENT;
    const double n = ValText(txtEvent->text().trimmed());
    if (!(n > 0))
        return;
    int found = -1;
    for (int row = 0; row < TDBGMtEvent->rowCount() && found < 0 && n == std::floor(n); ++row)
        if (TDBGMtEvent->cellValue(row, 2).toInt() == int(n))
            found = row;
    if (found < 0) {
        // Back to the event that was current.
        db::Recordset clone = eventList_.Clone();
        // The row is found by MtEvent and not by the displayed number, which several rows can
        // share with different suffixes. The clone keeps eventList_ on its own record during the
        // search.
        for (int row = 0; row < TDBGMtEvent->rowCount(); ++row) {
            clone.SetBookmark(ui::RecordsetModel::toBookmark(TDBGMtEvent->bookmarkAt(row)));
            if (clone.Value(QStringLiteral("MtEvent")).nzLong() == current) {
                found = row;
                break;
            }
        }
    }
    if (found >= 0 && found != TDBGMtEvent->row())
        TDBGMtEvent->setRow(found);
}

// Steps through the event list and stops at its ends: from row 4 of 5, a step of 1 is held at 4
// and nothing is reloaded. An open edit is ended first, while the athlete grid still shows the
// event it belongs to.
void frmEntEv::MoveEvent(int step)
{
    if (TDBGAthlete->editActive())
        TDBGAthlete->setEditActive(false);
    const int n = TDBGMtEvent->rowCount();
    if (n == 0)
        return;
    const int to = qBound(0, TDBGMtEvent->row() + step, n - 1);
    if (to != TDBGMtEvent->row())
        TDBGMtEvent->setRow(to);
}

// Sets up the event grid's columns and how their cells get their text. Other methods address these
// columns by position, among them EventChange and txtEvent_LostFocus, so inserting or moving one
// means changing those indexes and the case labels below. Columns 0, 5 and 11 have no field and
// are computed in unboundColumnFetch.
void frmEntEv::ConfigureEventGrid()
{
    ui::DataGrid* g = TDBGMtEvent;
    entev::GridLook(g);
    g->setHighlightRow(true);
    g->clearColumns();
    using entev::AddColumn;
    AddColumn(g, QStringLiteral("Ses"), QString(), 495, Qt::AlignRight);
    AddColumn(g, QStringLiteral("Div"), QStringLiteral("Division"), 495, Qt::AlignHCenter);
    AddColumn(g, QStringLiteral("Ev #"), QStringLiteral("MtEv"), 500, Qt::AlignRight);
    AddColumn(g, QString(), QStringLiteral("MtEvx"), 195, Qt::AlignLeft);
    AddColumn(g, QStringLiteral("Gen"), QStringLiteral("Sex"), 375, Qt::AlignHCenter);
    AddColumn(g, GetLocalText(323, "Distance"), QString(), 800, Qt::AlignRight);
    AddColumn(g, GetLocalText(325, "Event"), QStringLiteral("Event"), 1000, Qt::AlignLeft);
    AddColumn(g, GetLocalText(1386, "Note"), QStringLiteral("EV_SPEC"), 900, Qt::AlignLeft);
    AddColumn(g, QStringLiteral("Div"), QStringLiteral("Bracket"), 500, Qt::AlignLeft);
    AddColumn(g, GetLocalText(180, "Age"), QStringLiteral("Lo_Hi"), 900, Qt::AlignHCenter);
    AddColumn(g, QStringLiteral("I/R"), QStringLiteral("I_R"), 330, Qt::AlignHCenter);
    AddColumn(g, GetLocalText(1692, "Qualify"), QString(), 1000, Qt::AlignRight);
    AddColumn(g, QString(), QString(), 45, Qt::AlignLeft);
    // These columns hold codes, which formatText below turns into an event name, a bracket
    // abbreviation and an age group.
    for (int c : {6, 8, 9})
        g->column(c).numberFormat = QStringLiteral("FormatText Event");
    g->applyColumns();
    g->unboundColumnFetch = [this](const QVariant& bm, int col) -> QVariant {
        db::Recordset clone;
        // Each computed cell finds its record through a clone, so painting the grid does not move
        // eventList_ off the current event.
        if (!positionClone(clone, eventList_, bm))
            return {};
        switch (col) {
        case 0: {
            // Session 2 with letter "A" shows as "2A"; session 0 shows nothing, even if a letter
            // is stored.
            if (EntEvLeadingInt(clone.Value(QStringLiteral("Session"))) == 0)
                return QString();
            return clone.Value(QStringLiteral("Session")).nzString() + clone.Value(QStringLiteral("Session_Ltr")).nzString();
        }
        case 5: {
            int legs = EntEvLeadingInt(clone.Value(QStringLiteral("AthsInRelay")));
            return EventDistanceText(qint32(clone.Value(QStringLiteral("Distance")).nzLong()),
                                     int(clone.Value(QStringLiteral("Event")).nzLong()),
                                     clone.Value(QStringLiteral("Event_YM")).nzString(), legs);
        }
        case 11: {
            const qint32 standard = qint32(ValText(clone.Value(QStringLiteral("Standard")).nzString()));
            if (standard == 0)
                return {};
            const int event = int(clone.Value(QStringLiteral("Event")).nzLong());
            const qint32 distance = qint32(clone.Value(QStringLiteral("Distance")).nzLong());
            // The order of the tests picks the format. Events marked in points come first,
            // whatever their distance; then distance 0 means a field event, shown in English or
            // metric by its unit; the rest are times.
            if (IsMarkedInPoints(event))
                return MarkToText(standard);
            if (distance == 0)
                return clone.Value(QStringLiteral("Event_YM")).nzString() == QLatin1String("E") ? FormatEnglish(standard, false)
                                                                                                : FormatMetric(standard);
            return FormatTime(standard, false);
        }
        default: return {};
        }
    };
    g->formatText = [](int col, const QVariant& value) -> QString {
        if (value.isNull() || !value.isValid())
            return QString();
        switch (col) {
        case 6: {
            const int e = value.toInt();
            // An event code outside the table of names gives an empty cell instead of reading past
            // its end.
            return e >= 0 && e < int(gEventNames.size()) ? gEventNames[size_t(e)] : QString();
        }
        case 8: return BracketAbbr(value.toInt());
        case 9: return AgeGroupText(value.toInt());
        default: return value.toString();
        }
    };
    connect(g, &ui::DataGrid::RowColChange, this, [this](int lastRow, int) {
        // Three kinds of signal are passed over: those raised while GetMeetEvents swaps the list,
        // moves within the same row, and moves that leave no row selected.
        if (!settingEvents_ && TDBGMtEvent->row() != lastRow && TDBGMtEvent->row() >= 0)
            EventChange();
    });
}

// Gives the caller a recordset of its own on the bookmarked row and leaves list where it was. The
// caller may read clone only when the result is true.
bool frmEntEv::positionClone(db::Recordset& clone, const db::Recordset& list, const QVariant& bookmark) const
{
    if (!list.IsOpen())
        return false;
    // A bookmark no longer valid: the cell stays empty.
    return IgnoreFailure([&] {
        clone = list.Clone();
        clone.SetBookmark(ui::RecordsetModel::toBookmark(bookmark));
    });
}

} // namespace ks
