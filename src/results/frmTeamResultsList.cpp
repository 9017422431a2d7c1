// The team result browser's list: the filters read into the query, the list opened and its row
// kept, its order by a click on a heading or the last entered first, the relays view, the letter
// buttons, and what the filter controls run.
#include "results/frmTeamResults.h"

#include "base/Clock.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/ComboLoaders.h"
#include "core/EventKinds.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/StandardsAccess.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "results/ResultFilterPanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <span>

namespace ks {

namespace {

// The relay kinds of the relays view's event list: none, Relay, Sprint Medley, Distance Medley,
// Shuttle Hurdle.
std::array<QString, 5> TeamResultsRelayKinds()
{
    // The order counts: readFilters hands on the row number of the chosen entry and not its text,
    // so moving an entry here changes which relays a choice stands for.
    return {QString(), GetLocalText(358, "Relay"), GetLocalText(2067, "Sprint Medley Relay"),
            GetLocalText(2068, "Distance Medley Relay"), GetLocalText(361, "Shuttle Hurdle Relay")};
}

ComboChoice ChoiceOf(const ui::MultiColumnCombo* combo)
{
    ComboChoice c;
    c.listIndex = combo->currentIndex();
    c.value = combo->value();
    return c;
}

} // namespace

// Copies the state of the controls into filters_. The relays flag and the sort orders are not read
// here: the menu and heading handlers set them, and they must survive this call.
void frmTeamResults::readFilters()
{
    TeamResultsFilters& f = filters_;
    f.ageLow = txtAge[0]->text();
    f.ageHigh = txtAge[1]->text();
    f.groups = GroupChoices{ChoiceOf(CSCboGroup[0]), ChoiceOf(CSCboGroup[1]), ChoiceOf(CSCboGroup[2])};
    f.includeInactive = chkInactive->isChecked();
    // An option group with nothing chosen answers a negative value, which is taken as option 0;
    // the track/field choice and the event row below are treated the same way.
    f.sexOption = qMax(0, optSex->value());
    f.teamRow = CSCboTeam0->currentIndex();
    // A hidden division list counts as row 0, so a choice left in it does not filter.
    // QWidget::isVisible is also false while the window itself is not shown yet; meet mode reads
    // the row regardless.
    f.divisionRow = cboDivision->isVisible() || meetMode() ? cboDivision->currentIndex() : 0;
    f.divisionCode = cboDivision->value().trimmed();
    f.divisionBracket = int(RoundHalfEven(ValText(cboDivision->value())));
    f.useAgeDivisions = useAgeDivisions_;
    f.meetRow = cboMeets->currentIndex();
    // No choice (-1) becomes option 2, and option 2 leaves inOut empty; 0 gives "O" and 1 gives
    // "I".
    f.inOutOption = optInOut->value() < 0 ? 2 : optInOut->value();
    f.inOut = f.inOutOption == 0 ? QStringLiteral("O") : f.inOutOption == 1 ? QStringLiteral("I") : QString();
    f.meetKindRow = CScboMeetKind->currentIndex();
    f.trackField = qMax(0, optTF->value());
    f.eventRow = qMax(0, ComboArray4->currentIndex());
    // Text stays in the box when optTF_Click disables it, so a disabled box has to be read as
    // empty.
    f.distance = txtDist->isEnabled() ? txtDist->text() : QString();
    f.useSince = SSCFilter[4]->isChecked();
    f.since = SSDateSince->date();
    f.meetTypeRow = CSCboMeetType->currentIndex();
    f.meetType = CSCboMeetType->value();
    f.showSub = chkShowSub->isChecked();
    f.best = SSCFilter[0]->isChecked();
    f.fastest = txtFastest->text();
}

// Rebuilds the whole list from the controls: current meet and team, filters, query, ranking,
// recordset, then the row that was current. A failure up to the opening of the list unloads the
// window; a failure to find the old row again is passed over, as the list is usable without it.
void frmTeamResults::GetTeamResults()
{
    ui::DoEvents();
    // The window keeps its own meet and team: another window may have moved the current ones.
    if (meetMode()) {
        gCurrentMeet = meet_;
        // Row 0 of the team list is no team, so row r stands for gTeams[r - 1]: row 3 is
        // gTeams[2]. Row 0, no row (-1) and a row past the array all give team 0.
        const int r = CSCboTeam0->currentIndex();
        gCurrentTeam = r > 0 && r - 1 < int(gTeams.size()) ? gTeams[size_t(r - 1)].Team : 0;
    } else {
        gCurrentMeet = 0;
        gCurrentTeam = team_;
    }
    readFilters();
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("frmTeamResults.GetTeamResults"));
    TeamResultsQuery query;
    if (!RunHandledStep([&] { query = BuildTeamResultsQuery(filters_, Today()); }, onFailure)) {
        Unload();
        return;
    }
    chkInactive->setVisible(gCurrentMeet == 0);
    SSFInOut->setVisible(gCurrentMeet == 0);
    if (!RunHandledStep([&] { RunTeamResultsRanking(query, true); }, onFailure)) {
        Unload();
        return;
    }
    lastSql_ = query.sql;
    // The flag is put back rather than cleared, because mnuRelays_Click calls this with loading_
    // already set and needs it to stay set. While it is set, TDBGResults_RowColChange does not
    // overwrite currentResultId_ as the rows are exchanged.
    const bool wasLoading = loading_;
    loading_ = true;
    const bool opened = RunHandledStep(
        [&] {
            // The model is given an empty recordset first, so that the grid no longer reads from
            // list_ when it is closed.
            model_->setRecordset(db::Recordset());
            clone_.Close();
            list_.Close();
            list_ = gDb.OpenRecordset(query.sql, db::dbOpenDynaset, 0, query.params);
            clone_ = list_.Clone();
            fields_ = ResultRowFields(list_);
            model_->setRecordset(list_);
        },
        onFailure);
    loading_ = wasLoading;
    if (!opened) {
        Unload();
        return;
    }
    TDBGResults->rebind();
    if (currentResultId_ > 0 && hasRows()) {
        RunHandledStep(
            [&] {
                // The row is looked up by its result number, since its position shifts with a new
                // order or filter. If the filters now leave it out, the first row becomes current.
                list_.FindFirst(QStringLiteral("Result=?"), {db::Variant(currentResultId_)});
                if (list_.NoMatch())
                    list_.MoveFirst();
                // FindFirst and MoveFirst move only the recordset's cursor; this brings the grid
                // to the same row.
                model_->syncFromRecordset();
            },
            GoOnSilently());
    }
    if (chkStandards->isChecked() && gCurrentStandard == QLatin1String("MULT")) {
        ui::DoEvents();
        repaintGrid();
    }
    updateCommands();
}

void frmTeamResults::requery()
{
    GetTeamResults();
    repaintGrid();
}

void frmTeamResults::repaintGrid()
{
    TDBGResults->refresh();
}

void frmTeamResults::SetHeaderColor(int col)
{
    // The old heading loses its colour before sortedCol is overwritten, as that field is the only
    // record of which heading is coloured. An invalid QColor stands for no colour of its own.
    IgnoreFailure([&] { TDBGResults->setHeadingBackColor(sort_.sortedCol, QColor()); }); // colouring is decoration only
    sort_.sortedCol = col;
    IgnoreFailure([&] { TDBGResults->setHeadingBackColor(col, QColor(255, 255, 0)); }); // colouring is decoration only
}

void frmTeamResults::TDBGResults_HeadClick(int col)
{
    const int marked = sort_.sortedCol;
    // No answer means the click changes no order, so the list is not read again.
    const std::optional<int> mark = ApplyHeaderSort(col, filters_, sort_);
    if (!mark)
        return;
    // SetHeaderColor clears the heading named by sortedCol. Should ApplyHeaderSort have moved it,
    // the old value must come back first, or the previous heading would stay yellow.
    sort_.sortedCol = marked;
    SetHeaderColor(*mark);
    // With no result remembered, GetTeamResults skips its search and the newly ordered list opens
    // at its top.
    currentResultId_ = 0;
    GetTeamResults();
    repaintGrid();
}

void frmTeamResults::TDBGResults_RowColChange()
{
    // The split editor belongs to the row where it was opened.
    for (QWidget* w : ui::OpenForms::instance().named(QStringLiteral("frmSplits")))
        w->close();
    if (loading_ || !hasRows())
        return;
    RunHandledStep(
        [&] {
            // When the cursor cannot be brought to the grid's row, the result remembered before is
            // kept.
            if (toCurrentRow())
                currentResultId_ = qint32(list_.Value(QStringLiteral("Result")).nzLong());
        },
        GoOnSilently());
}

void frmTeamResults::mnuRelays_Click()
{
    // The action reversed its tick already: the new tick is the view.
    const bool relays = mnuRelays->isChecked();
    for (int col : {colRelayTeam, colLetter})
        TDBGResults->setColumnVisible(col, relays, 0);
    for (int col : {colTeam, colName1, colName2, colMI, colGen, colAge})
        TDBGResults->setColumnVisible(col, !relays, 0);
    filters_.relays = relays;
    // The column finds its data by field name, and the relays query delivers the division under a
    // different one.
    TDBGResults->column(colDiv).dataField = relays ? QStringLiteral("MTEvent.Division") : QStringLiteral("Division");
    TDBGResults->applyColumns();
    // Stays set until the end, through GetTeamResults as well, so that handlers which test it do
    // not run while the event list and the columns change.
    loading_ = true;
    ComboArray4->clear();
    if (relays) {
        const std::array<QString, 5> kinds = TeamResultsRelayKinds();
        FillComboFromArray(ComboArray4, std::span<const QString>(kinds.data(), kinds.size()), 0, 4);
    } else {
        FillComboFromArray(ComboArray4, std::span<const QString>(gEventNames.data(), gEventNames.size()), 0, kEventOther);
    }
    ComboArray4->setCurrentIndex(0);
    // The list now holds the All list (or the relay kinds): the track/field choice follows it, so
    // that no kind or offset of another list filters the rows.
    ui::ShowOption(optTF, tfAll);
    txtDist->setEnabled(true);
    // A freshly made filter set supplies the opening orders, so a heading sort chosen in one view
    // is not carried into the other.
    const TeamResultsFilters opening;
    filters_.sortOrder = opening.sortOrder;
    filters_.relaySortOrder = opening.relaySortOrder;
    filters_.sortTail = opening.sortTail;
    GetTeamResults();
    RunHandledStep(
        [&] {
            // The order is back to the opening one, so the heading clicked earlier must not stay
            // marked.
            TDBGResults->setHeadingBackColor(sort_.sortedCol, QColor());
            TDBGResults->rebind();
            repaintGrid();
        },
        GoOnSilently());
    loading_ = false;
    updateCommands();
}

void frmTeamResults::mnuLastEntered_Click()
{
    // Must come before sortedCol is reset, or the colour would be taken off column 0 instead.
    TDBGResults->setHeadingBackColor(sort_.sortedCol, QColor());
    sort_.sortedCol = 0;
    filters_.sortOrder = QStringLiteral("result desc");
    GetTeamResults();
    // GetTeamResults has gone back to the remembered result, so the list is moved to its top,
    // where the highest result number stands.
    if (hasRows()) {
        list_.MoveFirst();
        model_->syncFromRecordset();
    }
}

void frmTeamResults::cmdLetter_Click(int index)
{
    // Indexes 0 to 25 are the letters A to Z, so 2 gives C. The relays view has no letter search.
    if (filters_.relays || !hasRows() || index < 0 || index > 25)
        return;
    const QString letter(QChar(u'A' + index));
    RunHandledStep(
        [&] {
            // Finds the first row from the top whose last name is not before the letter: in a list
            // ordered by name, Q lands on the first R when no name begins with Q. Without a match
            // the grid stays where it is.
            list_.FindFirst(QStringLiteral("Last >= ?"), {db::Variant(letter)});
            if (!list_.NoMatch())
                model_->syncFromRecordset();
        },
        GoOnSilently());
}

void frmTeamResults::optTF_Click(int index)
{
    loading_ = true;
    FillResultsEventList(ComboArray4, index);
    txtDist->setEnabled(index == tfAll || index == tfTrack);
    // Cleared before the list is read, so that only the refilling of the event list runs under the
    // flag.
    loading_ = false;
    GetTeamResults();
}

void frmTeamResults::optInOut_Click(int)
{
    GetTeamResults();
}

void frmTeamResults::cboStandards_Click()
{
    gCurrentStandard = cboStandards->value().trimmed();
    if (gCurrentStandard == QLatin1String("MULT"))
        OpenMultipleStandards();
    else if (!gCurrentStandard.isEmpty())
        OpenStandards();
    chkStandards->setEnabled(!gCurrentStandard.isEmpty());
    // The choice of a standard changes how rows are painted and not which rows are listed, so no
    // new query is needed.
    repaintGrid();
}

void frmTeamResults::chkStandards_Click()
{
    if (loading_)
        return;
    // The standards column sits in split 1, while the columns switched by the other handlers sit
    // in split 0.
    TDBGResults->setColumnVisible(colStan, chkStandards->isChecked(), 1);
    TDBGResults->setSplitScrollColumn(1, colIR);
    repaintGrid();
}

void frmTeamResults::chkComp_Click()
{
    TDBGResults->setColumnVisible(colCompNo, chkComp->isChecked(), 0);
}

void frmTeamResults::cboMeets_Click()
{
    if (loading_)
        return;
    ShowFastestCheckBox();
    requery();
}

void frmTeamResults::CSCboTeam_Click()
{
    if (loading_)
        return;
    const int r = CSCboTeam0->currentIndex();
    // This matters in meet mode; otherwise GetTeamResults sets the current team back to the
    // window's own team_.
    gCurrentTeam = r > 0 && r - 1 < int(gTeams.size()) ? gTeams[size_t(r - 1)].Team : 0;
    requery();
}

void frmTeamResults::txtFastest_Change()
{
    // Each change of the text reads the list again, but only while the box is ticked. Otherwise
    // the text waits for the next readFilters.
    if (SSCFilter[0]->isChecked())
        GetTeamResults();
}
} // namespace ks
