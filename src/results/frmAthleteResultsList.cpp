// The athlete result browser's list: the filters read into the query, the list opened, the
// commands its current row enables, the meet details' columns, its order by a click on a heading
// or the last entered first, and what the filter controls run.
#include "results/frmAthleteResults.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/EventKinds.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/StandardsAccess.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "results/AthleteResultsGrid.h"
#include "results/ResultFilterPanels.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace ks {

// Copies the controls into filters_ just before each query. orderBy and inOut are not read here:
// the heading, last-entered and in/out handlers set them, and they last from one query to the
// next.
void frmAthleteResults::readFilters()
{
    AthleteResultsFilters& f = filters_;
    f.athlete = theAthlete_;
    f.showLegs = SSCFilter[3]->isChecked();
    f.showGoals = SSCFilter[5]->isChecked();
    f.meetRow = cboMeets->currentIndex();
    f.meetKindRow = CScboMeetKind->currentIndex();
    // An option group or list with nothing chosen reports a negative number, which is taken as the
    // first entry, 0.
    f.trackField = qMax(0, optTF->value());
    f.eventRow = qMax(0, ComboArray4->currentIndex());
    f.distance = txtDist->text();
    f.useSince = SSCFilter[4]->isChecked();
    f.since = SSDateSince->date();
    // No choice counts as option 2, the one optInOut_Click turns into an empty code, so neither
    // venue is singled out.
    f.inOutOption = optInOut->value() < 0 ? 2 : optInOut->value();
    f.meetTypeRow = CSCboMeetType->currentIndex();
    f.meetType = CSCboMeetType->value();
    f.showSub = chkShowSub->isChecked();
    f.best = SSCFilter[0]->isChecked();
    f.chronological = SSCFilter[1]->isChecked();
    f.fastest = txtFastest->text();
}

// Builds the query, runs its ranking pass, then swaps the new list into the grid. querying_ is
// true during both steps, so the grid's fetches and RowColChange know that the list is being
// replaced. If either step fails, the flag is cleared and the window closes.
void frmAthleteResults::GetResults()
{
    querying_ = true;
    readFilters();
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("frmAthleteResults.GetResults"));
    TeamResultsQuery query;
    const bool built = RunHandledStep(
        [&] {
            query = BuildAthleteResultsQuery(filters_, Today());
            // The one-athlete combined-event pass codes the current athlete's totals: this
            // window's athlete for the run, the current one back afterwards.
            const qint32 current = gCurrentAthlete;
            gCurrentAthlete = theAthlete_;
            try {
                RunTeamResultsRanking(query, true);
            } catch (...) {
                // The shared athlete is put back before the exception goes on to RunHandledStep;
                // otherwise other windows would carry on with this window's athlete.
                gCurrentAthlete = current;
                throw;
            }
            gCurrentAthlete = current;
        },
        onFailure);
    if (!built) {
        querying_ = false;
        Unload();
        return;
    }
    lastSql_ = query.sql;
    const bool opened = RunHandledStep(
        [&] {
            // The model lets go of the old list before the clone and the list are closed, so the
            // grid never reads from a closed recordset.
            model_->setRecordset(db::Recordset());
            rsResults_.Close();
            list_.Close();
            list_ = gDb.OpenRecordset(query.sql, db::dbOpenDynaset, 0, query.params);
            // The clone has its own position for fetching cells, and fields_ is taken anew because
            // it belongs to the list just opened.
            rsResults_ = list_.Clone();
            fields_ = ResultRowFields(list_);
            model_->setRecordset(list_);
        },
        onFailure);
    // Cleared before the rebind below, or the grid would still be told the list is busy while it
    // fetches its cells.
    querying_ = false;
    if (!opened) {
        Unload();
        return;
    }
    TDBGResults->rebind();
    TDBGResults->refresh();
    updateCommands();
}

void frmAthleteResults::requery()
{
    GetResults();
    TDBGResults->refresh();
}

void frmAthleteResults::updateCommands()
{
    // A graph needs a listed row of an event it can draw (1 to 17).
    bool graph = false;
    // An empty list, or a failure while reading the row, leaves graph false, so the menu item and
    // tool 7 are simply disabled. The print commands stay enabled either way.
    if (hasRows()) {
        RunHandledStep(
            [&] {
                // Without a current grid row the list stands on its first row.
                if (TDBGResults->row() >= 0)
                    toCurrentRow();
                if (!(list_.Bof() || list_.Eof())) {
                    const int event = int(list_.Value(QStringLiteral("Result.Event")).nzLong());
                    graph = event >= kEventDash && event <= kEventWeightThrow;
                }
            },
            GoOnSilently());
    }
    mnuGraph->setEnabled(graph);
    SSCTool[7]->setEnabled(graph);
    SSCTool[3]->setEnabled(true);
    mnuAthleteReport->setEnabled(true);
}

void frmAthleteResults::ShowMeetDetails(bool show)
{
    // Relies on the columns from arStand to arPlace being numbered without gaps. The standards
    // column needs its check box ticked as well as the details shown.
    for (int col = arStand; col <= arPlace; ++col)
        TDBGResults->setColumnVisible(col, show && (col != arStand || chkStandards->isChecked()), 0);
    TDBGResults->setColumnVisible(arAthleteAge, show && gOptShowAges, 0);
    const QString lf = QStringLiteral("\n");
    // The separator decides the heading's shape: "Meet" above "Event" on two lines with details
    // shown, "Meet Event" on one line without.
    const QString sep = show ? lf : QStringLiteral(" ");
    TDBGResults->column(arMeetEvent).caption = GetLocalText(1142, "Meet") + sep + GetLocalText(325, "Event");
    TDBGResults->column(arEventAge).caption = GetLocalText(325, "Event") + sep + GetLocalText(180, "Age");
    TDBGResults->column(arAthleteAge).caption = GetLocalText(1392, "Athlete") + sep + GetLocalText(180, "Age");
    TDBGResults->column(arEventGen).caption = GetLocalText(325, "Event") + sep + GetLocalText(1336, "Gen");
    TDBGResults->applyColumns();
}

void frmAthleteResults::SetHeaderColor(int col)
{
    // The old heading is cleared before the new one is coloured. When the same column is clicked
    // twice both are one heading, and the other order would wipe its colour.
    IgnoreFailure([&] { TDBGResults->setHeadingBackColor(sortedCol_, QColor()); }); // colouring is decoration only
    sortedCol_ = col;
    IgnoreFailure([&] { TDBGResults->setHeadingBackColor(col, QColor(255, 255, 0)); }); // colouring is decoration only
}

// Turns a click on one of four headings into the query's order and runs it; other columns return
// without a query. Chronological is available only with the distance and event orders; ordering by
// date or meet unticks and disables it.
void frmAthleteResults::TDBGResults_HeadClick(int col)
{
    const QString tail = QStringLiteral("Result.Event,Result.Distance,Result.Ev_Spec & ''");
    switch (col) {
    case arDistance:
        filters_.orderBy = QStringLiteral("Result.Distance,Result.Event,Result.Ev_Spec & ''");
        SSCFilter[1]->setEnabled(true);
        break;
    case arEvent:
        filters_.orderBy = tail;
        SSCFilter[1]->setEnabled(true);
        break;
    case arStart:
        // The flag starts false and is reversed before use, so the first click sorts oldest first,
        // the second newest first, and so on.
        startAscending_ = !startAscending_;
        filters_.orderBy = startAscending_ ? QStringLiteral("Start,Result.Event, Result.Distance,Result.Ev_Spec & ''")
                                           : QStringLiteral("Start desc,Result.Event, Result.Distance,Result.Ev_Spec & ''");
        SSCFilter[1]->setChecked(false);
        SSCFilter[1]->setEnabled(false);
        break;
    case arMeet:
        filters_.orderBy = QStringLiteral("Meet.MName,") + tail;
        SSCFilter[1]->setChecked(false);
        SSCFilter[1]->setEnabled(false);
        break;
    default: return;
    }
    SetHeaderColor(col);
    GetResults();
    TDBGResults->refresh();
}

void frmAthleteResults::TDBGResults_RowColChange()
{
    // The split editor belongs to the row where it was opened.
    for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmSplits")))
        w->close();
    // During a query the list may be half replaced; GetResults updates the commands itself once it
    // is done.
    if (!querying_)
        updateCommands();
}

void frmAthleteResults::mnuLastEntered_Click()
{
    SSCFilter[1]->setChecked(false);
    SSCFilter[1]->setEnabled(false);
    // The order no longer belongs to a column, so the yellow heading is cleared. sortedCol_ then
    // goes back to 0, and the next heading click clears column 0, which does no harm.
    IgnoreFailure([&] { TDBGResults->setHeadingBackColor(sortedCol_, QColor()); }); // colouring is decoration only
    sortedCol_ = 0;
    filters_.orderBy = QStringLiteral("result desc");
    GetResults();
    if (hasRows()) {
        list_.MoveFirst();
        model_->syncFromRecordset();
    }
}

void frmAthleteResults::optTF_Click(int index)
{
    // Refilling the event list changes its index, which would start queries of its own. With
    // loading_ set these are held back and a single query runs below.
    loading_ = true;
    FillResultsEventList(ComboArray4, index);
    txtDist->setEnabled(index == tfAll || index == tfTrack);
    loading_ = false;
    GetResults();
    updateCommands();
}

void frmAthleteResults::optInOut_Click(int index)
{
    // Must be set before GetResults, since readFilters leaves it alone. Option 0 gives "O", 1
    // gives "I", anything else no code.
    filters_.inOut = index == 0 ? QStringLiteral("O") : index == 1 ? QStringLiteral("I") : QString();
    GetResults();
}

void frmAthleteResults::cboMeets_Click()
{
    if (loading_)
        return;
    // Row 0 or no row means no particular meet, where the venue choice still matters; picking one
    // meet hides it.
    SSFInOut->setVisible(cboMeets->currentIndex() <= 0);
    requery();
}

void frmAthleteResults::cboStandards_Click()
{
    chkStandards->setEnabled(cboStandards->currentIndex() > 0);
    // The shared standard is set before the tables are opened, because both open calls take no
    // argument. An empty choice opens nothing. The refresh fetches the cells again; the list
    // itself does not change.
    gCurrentStandard = cboStandards->value().trimmed();
    if (gCurrentStandard == QLatin1String("MULT"))
        OpenMultipleStandards();
    else if (!gCurrentStandard.isEmpty())
        OpenStandards();
    TDBGResults->refresh();
}

void frmAthleteResults::chkStandards_Click()
{
    TDBGResults->setColumnVisible(arStand, chkStandards->isChecked(), 0);
    TDBGResults->refresh();
}

void frmAthleteResults::SSCFilter_Click(int index)
{
    if (loading_)
        return;
    // Without a valid date there is nothing to filter by, so no query runs. The box stays ticked,
    // and SSDateSince_Change runs the query as soon as a date is chosen.
    if (index == 4 && SSCFilter[4]->isChecked() && !SSDateSince->isDate()) {
        ui::MsgBox(GetLocalText(1372, "Please select a date"), ui::vbOKOnly, QString(), this);
        return;
    }
    requery();
}

void frmAthleteResults::txtFastest_Change()
{
    // The number only counts together with Best, so typing it with the box unticked leaves the
    // list as it is.
    if (SSCFilter[0]->isChecked())
        GetResults();
}

void frmAthleteResults::SSDateSince_Change()
{
    if (!loading_ && SSCFilter[4]->isChecked() && SSDateSince->isDate())
        GetResults();
}
} // namespace ks
