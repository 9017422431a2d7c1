// The team result browser's commands: the tool bar, the view menu's filter panels, deleting a
// result, the split editor, the relay runners' drop-down, printing and the HTML export.
#include "results/frmTeamResults.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/MarkFormatting.h"
#include "core/frmCalc.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "reportkit/frmExportFile.h"
#include "results/DeleteResult.h"
#include "results/MultiEventReport.h"
#include "results/ResultSplits.h"

#include <QComboBox>

namespace ks {

// Carries out the browser's commands on the current result or on the whole grid. Tool buttons,
// some menu items and the right mouse button meet in SSCTool_Click, which calls the matching
// method or triggers the menu action so that its tick stays in step. Database work runs through
// RunHandledStep, and for some steps a failure closes the window. The methods share list_, whose
// current row is the grid's, and filters_, which tells relays from individual results.
void frmTeamResults::DeleteOneResult()
{
    deleteCurrentResult(
        {colDistance, colEvent, colMark, colStart, colMeet}, QStringLiteral("frmTeamResults.DeleteOneResult"),
        [this](DeleteResultText& t) {
            // The I_R value selects the wording. An individual reads like "Smith, Ann B"; a
            // lead-off sets just the leadOff text; any other kind is described as a relay by team,
            // letter and round.
            const QString iR = list_.Value(QStringLiteral("RESULT.I_R")).nzString();
            if (iR == kKindIndividual) {
                t.athleteLine =
                    cell(colName1).trimmed() + QStringLiteral(", ") + cell(colName2) + QStringLiteral(" ") + cell(colMI);
            } else if (iR == kKindLeadOff) {
                t.leadOff = GetLocalText(2835, " Relay Lead Off");
            } else {
                t.athleteLine = cell(colRelayTeam) + QStringLiteral(" ") + cell(colLetter) + GetLocalText(1728, " Relay")
                                + (cell(colFP) == kRoundPrelim ? GetLocalText(2836, " Prelim") : GetLocalText(2837, " Finals"));
            }
        });
}

// The request is built inside the callback, so it is read from the row that is current when
// showSplits asks for it.
void frmTeamResults::ShowSplits()
{
    showSplits(QStringLiteral("frmTeamResults.ShowSplits"),
               [this] { return SplitEditorRequestFor(list_, filters_.relays, [this](int col) { return cell(col); }); });
}

// Fills the four-row leg list for the current relay: leg number, last name, first name and time.
// The distance and split length give the splits per leg, from which LegTimes works out the times.
// The runners are then looked up one by one.
void frmTeamResults::TDBDDRSwimmers_DropDownOpen()
{
    if (!toCurrentRow())
        return;
    const LookupFailureAnswer onFailure = ReportFailureAs(QStringLiteral("frmTeamResults.TDBDDRSwimmers_DropDownOpen"));
    const ResultRow row(list_, fields_);
    std::optional<int> perLeg;
    qint32 result = 0;
    // Without the result id and the leg layout nothing can be listed, so a failure here closes the
    // window. The two later steps ignore the outcome and show what could be read.
    if (!RunHandledStep(
            [&] {
                result = qint32(RoundHalfEven(row.number(QStringLiteral("Result"))));
                perLeg = SplitsPerLeg(qint32(RoundHalfEven(row.number(QStringLiteral("Result.Distance")))),
                                      qint32(RoundHalfEven(row.number(QStringLiteral("Split")))));
            },
            onFailure)) {
        Unload();
        return;
    }
    if (!perLeg)
        return; // the list keeps what it showed
    // Both bounds are inclusive, giving 4 rows by 4 columns in the order of the drop-down's
    // columns.
    legs_.redim(0, 3, 0, 3);
    for (int k = 0; k < 4; ++k)
        legs_.setValue(k, 0, k + 1);
    TDBDDRSwimmers->setArray(&legs_);
    std::vector<qint32> splits;
    RunHandledStep([&] { splits = StoredSplits(result); }, onFailure);
    const std::array<qint32, 4> times = LegTimes(*perLeg, splits);
    for (int k = 0; k < 4; ++k)
        legs_.setValue(k, 3, FormatTime(times[size_t(k)], true));
    RunHandledStep(
        [&] {
            db::Recordset ath = gDb.OpenRecordset(QStringLiteral("ATHLETE"), db::dbOpenTable);
            // Seek works on a table recordset through its current index, so the index is set
            // before the loop.
            ath.SetIndex(QStringLiteral("ZID"));
            for (int k = 0; k < 4; ++k) {
                // Rows count from 0 but the fields from 1: row 0 takes its runner from ATH(1), row
                // 3 from ATH(4). A key with no match leaves that row's names unfilled while its
                // time still shows.
                const qint32 key = qint32(RoundHalfEven(row.number(QStringLiteral("ATH(%1)").arg(k + 1))));
                ath.Seek(QStringLiteral("="), db::Variant(key));
                if (!ath.NoMatch()) {
                    legs_.setValue(k, 1, ath.Value(QStringLiteral("Last")).nzString());
                    legs_.setValue(k, 2, ath.Value(QStringLiteral("First")).nzString());
                }
            }
            ath.Close();
        },
        onFailure);
    // The array was attached before its names and times were written, so the grid has to read it
    // again.
    TDBDDRSwimmers->rebind();
    TDBDDRSwimmers->refresh();
}

// Goes through tool 3 to keep its check for a current row.
void frmTeamResults::TDBGResults_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        SSCTool_Click(3);
}

// trigger() flips the tick and then runs the connected handler, just as a user's click does.
// Calling ShowMeetDetails directly would leave the tick behind.
void frmTeamResults::mnuDetails_Click()
{
    mnuDetails->trigger();
}

void frmTeamResults::mnuAthFilters_Click()
{
    mnuAthFilters->trigger();
}

void frmTeamResults::mnuResFilters_Click()
{
    mnuResFilters->trigger();
}

void frmTeamResults::SSCTool_Click(int index)
{
    switch (index) {
    case 0:
        // Closes the team and meet browsers first and this window last, which leaves the main
        // form.
        for (const char* browser : {"frmTeam", "frmMeets"})
            for (QWidget* w : ui::OpenForms::instance().named(QString::fromLatin1(browser)))
                ui::CloseForm(w); // with its frame: no empty frame is left in the main window
        Unload();
        break;
    case 1: mnuRelays->trigger(); break;
    case 2: DeleteOneResult(); break;
    case 3:
        if (TDBGResults->row() >= 0)
            ShowSplits();
        break;
    case 4:
        // Combined events listed with their components have their own report; other listings use
        // the menu's report item.
        if (filters_.multiWithSub())
            PrintMultiWithSubEvents();
        else
            mnuResultsReports->trigger();
        break;
    case 5: Unload(); break;
    case 6: mnuResFilters->trigger(); break;
    case 8: frmCalc::Open(this); break;
    case 10: HTMLExport(); break;
    case 11: PrintPreviewGrid(); break;
    default: break;
    }
}

void frmTeamResults::PrintMultiWithSubEvents()
{
    // The ks:: prefix is required: inside the class the plain name finds this method instead of
    // the free function.
    const bool goOn = RunHandledStep([&] { ks::PrintMultiWithSubEvents(list_, filters_.sortByEvent); },
                                     ReportFailureAs(QStringLiteral("frmTeamResults.PrintMultiWithSubEvents")));
    if (!goOn) {
        Unload();
        return;
    }
    // Brings the grid back in line with the recordset's current row, which the report may have
    // moved.
    if (hasRows())
        model_->syncFromRecordset();
}

void frmTeamResults::PrintPreviewGrid()
{
    ui::GridPrintOptions options;
    // Row 0 or no selection gives the general title; a chosen meet gives its name.
    options.pageHeader = cboMeets->currentIndex() <= 0 ? GetLocalText(6253, "Team Results") : cboMeets->currentText();
    options.repeatHeadings = true;
    options.landscape = true; // the wide grid prints across the page
    TDBGResults->printPreview(options);
}

void frmTeamResults::HTMLExport()
{
    try {
        const QString base = GetLocalText(6251, "Results for ") + cboMeets->currentText();
        // A single marked row does not count as a selection; two or more do.
        bool selected = TDBGResults->selectedCount() > 1;
        const QString path = frmExportFile::Choose(this, base, selected);
        if (path.isEmpty())
            return;
        {
            // The inner block ends the busy cursor before the message box appears.
            ui::BusyCursor busy;
            TDBGResults->exportHtml(path, selected, windowTitle());
        }
        ui::MsgBox(path + QStringLiteral(" ") + GetLocalText(6239, "created."), ui::vbOKOnly, QString(), this);
    } catch (const std::exception& e) {
        ui::MsgBox(GetLocalText(6252, "Problem exporting ot HTML: ") + QString::fromUtf8(e.what()), ui::vbOKOnly, QString(),
                   this);
    }
}
} // namespace ks
