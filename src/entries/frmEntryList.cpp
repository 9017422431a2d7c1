// The Entries Browser's list: the entries statement under the filters, its order by a click on a
// heading or the last entered first, finding a name or a letter, and the relays view.
#include "entries/frmEntry.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/FilterSQL.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"
#include "entries/EntriesLists.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/RecordsetModel.h"

#include <QLineEdit>
#include <QRadioButton>

namespace ks {

// The order depends on RelaysView, so the view must be set before this is asked. Relay rows have
// no athlete's name to sort by.
QString frmEntry::baseOrder() const
{
    return RelaysView ? QStringLiteral("TCODE,MTEV,MTEVX,Letter") : QStringLiteral("Last,First");
}

// Adds one condition after another to a statement that must already have its where clause. Each
// question mark is matched by position, so a parameter has to be added in the same order as its
// condition.
void frmEntry::GetEntries()
{
    RunHandledStep(
        [&] {
            const qint32 meet = browserMeet();
            // Another meet in the meet browser: its own settings and lists.
            if (meet != MeetKey)
                readMeetSettings(meet);
            TDBGEntry->setCaption(meetCaption_);
            QString sql = RelaysView ? RelayEntriesJoinSQL() : IndividualEntriesSQL(false);
            db::Params params;
            sql += QStringLiteral(" and entry.meet=?");
            params.add(db::Variant(meet));
            // Row 0 of the combo stands for no filter, and so does -1 when nothing is chosen.
            if (cboDivision->listIndex() > 0) {
                // For age group setting O the division is compared as text; for others the choice
                // is read as a bracket number.
                if (MeetAgeGroups == QLatin1String("O")) {
                    sql += QStringLiteral(" and MtEventE.Division=?");
                    params.add(db::Variant(cboDivision->value().trimmed()));
                } else {
                    sql += QStringLiteral(" and Bracket=?");
                    params.add(db::Variant(int(cboDivision->value().trimmed().toInt())));
                }
            }
            if (cboSession->listIndex() > 0)
                sql += SessionFilter(cboSession->currentText());
            // The group and age filters concern an athlete and are left out for relays. The age
            // limits also need the age-up date, from which birth dates are reckoned.
            if (!RelaysView) {
                sql += EntriesGroupFilter(CSCboGroup);
                if (AgeUpDate != gNoDate)
                    sql += BirthDateFilter(txtAge[0]->text().trimmed(), txtAge[1]->text().trimmed(), AgeUpDate);
            }
            if (CSCboTeam->listIndex() > 0) {
                sql += QStringLiteral(" AND ENTRY.TEAM=?");
                // The parameter is the global team, not the combo's text, so CSCboTeam_Click sets
                // it before it calls here.
                params.add(db::Variant(gCurrentTeam));
            }
            if (!optSex[2]->isChecked()) {
                sql += RelaysView ? QStringLiteral(" and relay.sex=?") : QStringLiteral(" and athlete.sex=?");
                params.add(db::Variant(optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F")));
            }
            sql += QStringLiteral(" order by ") + EntryOrder;
            // The text is kept with its question marks; the values are not in it.
            LastStatement = sql;
            ReplaceGridList(TDBGEntry, entryModel_, entryList_, entriesClone_, sql, params);
            if (TDBGEntry->rowCount() > 0)
                TDBGEntry->setRow(0);
        },
        ReportFailureAs(QStringLiteral("frmEntry.GetEntries")));
}

void frmEntry::CSCboTeam_Click()
{
    const int r = CSCboTeam->listIndex();
    // Row 0 is not a team, so row 3 is gTeams[2]. A row outside the list gives team 0.
    gCurrentTeam = (r > 0 && r <= int(gTeams.size())) ? gTeams[size_t(r - 1)].Team : 0;
    GetEntries();
}

// The old heading is cleared before SortedColumn is overwritten, since that is the only note of
// which one was coloured. An invalid colour takes the colouring off.
void frmEntry::SetHeaderColor(int col)
{
    IgnoreFailure([&] { TDBGEntry->setHeadingBackColor(SortedColumn, QColor()); }); // colouring is decoration only
    SortedColumn = col;
    IgnoreFailure([&] { TDBGEntry->highlightHeading(col, QColor(255, 255, 0)); }); // colouring is decoration only
}

// Sets EntryOrder for the heading and runs the query again. ShowRelays also calls this, with
// column 0, to return to the view's base order. A heading without a case keeps the order but still
// reloads.
void frmEntry::TDBGEntry_HeadClick(int col)
{
    const QString P = baseOrder();
    switch (col) {
    case 0:
        EntryOrder = P;
        SetHeaderColor(0);
        break;
    case 2:
    case 3:
        EntryOrder = QStringLiteral("Last,First,MtEv,MtEvx");
        // Both name columns sort by last name, so the last name's heading is coloured whichever
        // was clicked.
        SetHeaderColor(gOptShowFirstFirst ? 3 : 2);
        break;
    case 10:
        EntryOrder = QStringLiteral("mteventE.distance,mteventE.Event,") + P;
        SetHeaderColor(10);
        break;
    case 11:
        EntryOrder = QStringLiteral("mteventE.Event, mteventE.distance,") + P;
        SetHeaderColor(11);
        break;
    case 15:
        EntryOrder = QStringLiteral("MtEv,MtEvX");
        SetHeaderColor(15);
        break;
    case 21:
        // The flag is inverted before it is read, so each click on the heading turns the direction
        // round.
        EventSexToggle = !EventSexToggle;
        EntryOrder = (EventSexToggle ? QStringLiteral("mteventE.Sex Desc,") : QStringLiteral("mteventE.Sex,")) + P
                     + QStringLiteral(",MtEv,MtEvx");
        SetHeaderColor(21);
        break;
    case 22:
        EventAgeToggle = !EventAgeToggle;
        EntryOrder =
            (EventAgeToggle ? QStringLiteral("mteventE.lo_hi,MtEv,MtEvx,") : QStringLiteral("mteventE.lo_hi desc,MtEv,MtEvx,"))
            + P;
        SetHeaderColor(22);
        break;
    default: break;
    }
    GetEntries();
}

// No heading stands for this order, so the coloured one is cleared and none takes its place. The
// highest entry number comes first.
void frmEntry::mnuLastEntered_Click()
{
    TDBGEntry->setHeadingBackColor(SortedColumn, QColor());
    SortedColumn = 0;
    EntryOrder = QStringLiteral("entry desc");
    GetEntries();
}

// Goes to the first row, in the present order, whose last name is at or after the text: M finds
// Moore in a list of Lee, Moore and Nash. Under another order than by name the row found may lie
// anywhere in the alphabet. Without a match the grid stays where it is.
void frmEntry::findFirst(const QString& last)
{
    if (!entryList_.IsOpen() || (entryList_.Eof() && entryList_.Bof()))
        return;
    RunHandledStep(
        [&] {
            // The typed text is a value, never part of the criteria's text.
            entryList_.FindFirst(QStringLiteral("Last >= ?"), db::Params{db::Variant(last)});
            if (!entryList_.NoMatch())
                TDBGEntry->setBookmark(QVariant::fromValue(entryList_.GetBookmark()));
        },
        GoOnSilently());
}

void frmEntry::cmdLetter_Click(int index)
{
    if (RelaysView)
        return; // relay rows carry no athlete's name
    findFirst(QString(QChar('A' + index)));
}

void frmEntry::FindName()
{
    if (RelaysView)
        return;
    const QString typed = ui::InputBox(GetLocalText(1323, "Enter the Name to look for: "));
    findFirst(typed);
}

// Reads the menu's mark, so a caller must set it first. The statement, the order and the computed
// cells all depend on RelaysView, which is why it is set before anything else.
void frmEntry::ShowRelays()
{
    RelaysView = mnuRelays->isChecked();
    ui::DataGrid* g = TDBGEntry;
    g->setColumnVisible(0, RelaysView);
    g->setColumnVisible(1, RelaysView);
    for (int c : {2, 3, 4, 5, 6, 8})
        g->setColumnVisible(c, !RelaysView);
    g->column(10).dataField = RelaysView ? QStringLiteral("MtEventE.Distance") : QStringLiteral("Distance");
    g->column(11).dataField = RelaysView ? QStringLiteral("MtEventE.Event") : QStringLiteral("Event");
    g->setHeaderHeight(RelaysView ? 480 : 240);
    // Columns 0 and 1 are hidden in the individual view, so scrolling starts at column 2 there.
    g->setSplitScrollColumn(0, RelaysView ? 0 : 2);
    // The old order may name fields that the new view's statement lacks, so the order is reset;
    // this also reloads the list.
    TDBGEntry_HeadClick(0);
}
} // namespace ks
