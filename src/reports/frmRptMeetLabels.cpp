// The tag and competitor labels of the meet report form: from the meet's entries, from a team's
// roster, or a number of labels for every athlete.
#include "reports/frmRptMeet.h"

#include "base/LocalText.h"
#include "core/ComboLoaders.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OptionArray.h"
#include "reports/AthleteReportLoader.h"
#include "reports/LabelsByNumber.h"
#include "reports/MeetEntriesQueries.h"
#include "reports/MeetEntriesRoster.h"
#include "reports/OptionChoices.h"
#include "reportkit/ReportRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace ks {

void frmRptMeet::ShowAllDivisions()
{
    // Every division of the database, the chosen row kept by its number.
    const int row = cboDivision->listIndex();
    // The row is read before this refill and put back after it. Rows 0 and -1 stand for no
    // division and need no restoring; a row past the end of the new list is dropped.
    LoadBracketCombo(this, false);
    if (row > 0 && row < cboDivision->count())
        cboDivision->setCurrentIndex(row);
}

// Prints a chosen number of labels per athlete, independent of how many events each one has
// entered.
bool frmRptMeet::LoadLabelsByNumber(bool roster)
{
    if (roster)
        ShowAllDivisions();
    const MeetReportOptions o = Options();
    LabelsByNumberChoice c;
    // LoadAthletes writes the rows as "key;Last, First Initial", and the key is taken back out of
    // that text.
    if (chkOneAthlete->isChecked())
        c.oneAthlete = AthleteKeyOfListText(cboAthletes->row(cboAthletes->listIndex()));
    c.fromRoster = roster;
    c.sex = o.sex;
    c.groups = o.groups;
    c.divisionRow = cboDivision->listIndex();
    c.divisionName = cboDivision->column(1);
    // Text that is no number converts to 0, so a blank box still gives one label: "" becomes 1 and
    // "6" stays 6.
    c.perAthlete = qMax(1, cboNumber->currentText().toInt());
    c.meetAgeGroups = MeetAgeGroups;
    if (GetLabelsByNumber(c))
        return true;
    ui::MsgBox(GetLocalText(2584, "No Athletes to report for selected options."));
    return false;
}

// ORDER comes with its own leading space, so " order by" and " COMP_NO" join into valid SQL. The
// same order is handed to the roster loader.
bool frmRptMeet::LoadRosterLabels(const QString& order)
{
    AthleteLoadOptions a;
    a.orderClause = QStringLiteral(" order by") + order;
    if (!GetAthletesForReports(FilterValuesOf(Controls()), a)) {
        ui::MsgBox(GetLocalText(2585, "There are no entries for the selected meet: ") + cboMeets->currentText());
        return false;
    }
    ReportTitle = GetEntryTitles(Options(), true, false, false, false).caption;
    // The divisions are refilled before row and name are read below, so that both describe the
    // same list.
    ShowAllDivisions();
    RosterLabelsLoad in;
    in.order = order;
    in.registrationId = Options().registrationId;
    in.birthDate = Options().birthDate;
    in.meetAgeGroups = MeetAgeGroups;
    in.divisionRow = cboDivision->listIndex();
    in.divisionName = cboDivision->column(1);
    return LoadReportTableEntriesFromRoster(in);
}

// GetMeetEntries leaves its rows in rsMeetEntries, and the individual or the relay loader then
// turns them into label rows.
bool frmRptMeet::LoadEntryLabels()
{
    const MeetReportOptions o = Options();
    const bool relay = Chosen(SSOI_R, 1);
    MeetEntriesChoice c;
    c.relay = relay;
    c.byAgeTag = Chosen(optTag, 1);
    if (!GetMeetEntries(o, c, rsMeetEntries)) {
        ui::MsgBox(GetLocalText(2585, "There are no entries for the selected meet: ") + cboMeets->currentText());
        return false;
    }
    const EntryTitles t = GetEntryTitles(o, !relay, false, false, false);
    ReportTitle = t.caption;
    // Must be set before EntriesLoad, which copies it into the grouping of the load.
    EntryReportKind = t.grouping;
    RelayEntriesLoad in;
    in.entries = EntriesLoad();
    in.relayRunners = txtRelayRunners->text();
    if (!relay)
        return LoadReportTableEntries(in.entries, rsMeetEntries, Progress());
    if (!LoadReportTableRelEntries(in, rsMeetEntries, Progress()))
        return false;
    // Needed after relay rows only; the individual path has returned by now.
    SetMaxRelayEntries();
    return true;
}

// Chooses among three loaders, then writes the header and runs the template already named in
// ReportFile.
void frmRptMeet::PrintEntryLabels()
{
    const bool roster = Chosen(optUseEntries, 1);
    // Row 0 and an empty box both mean no team, and a roster needs one.
    if (roster && CSCboTeam->listIndex() <= 0) {
        ui::MsgBox(GetLocalText(2583, "You must select a team to get the roster."));
        return;
    }
    const QString order = Chosen(optSort, 4) ? QStringLiteral(" COMP_NO") : QStringLiteral(" Last,First,Initial");
    const bool byNumber = chkLabelsByNumber->isChecked();
    // Labels by number come first and take the roster choice as an argument; otherwise roster or
    // entries decides. A loader that answers false ends the run before any header is written.
    if (byNumber ? !LoadLabelsByNumber(roster) : roster ? !LoadRosterLabels(order) : !LoadEntryLabels())
        return;
    WriteHeader(byNumber);
    // The runner applies no entry grouping to labels.
    RunReport(ReportFile, {.title = ReportTitle});
}

} // namespace ks
