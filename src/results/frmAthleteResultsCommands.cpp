// The athlete result browser's commands: the tool bar, the lock and the filter panel, deleting
// a result, the split editor, the results graph, and printing (the combined-event report with its
// components filled from the list, the grid's print preview).
#include "results/frmAthleteResults.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/ShellLink.h"
#include "core/FormHelpers.h"
#include "core/MarkFormatting.h"
#include "core/StandardsLookup.h"
#include "core/WindowOpeners.h"
#include "core/frmCalc.h"
#include "data/DatabaseGlobals.h"
#include "data/ResultKinds.h"
#include "platform/db/Transaction.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/Host.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/WindowKit.h"
#include "platform/ui/Windows.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportRunner.h"
#include "reportkit/ReportText.h"
#include "results/AthleteResultsGrid.h"
#include "results/DeleteResult.h"
#include "results/MultiEventReport.h"
#include "results/ResultSplits.h"
#include "results/frmGraph.h"

#include <QAction>
#include <QCheckBox>

namespace ks {

bool frmAthleteResults::standardsShown() const
{
    return chkStandards->isChecked();
}

// Flips the lock for both the menu item and tool 10. The caption names the state now in force, not
// the one a click would bring, and the list is not queried again.
void frmAthleteResults::mnuLock_Click()
{
    Locked = !Locked;
    mnuLock->setText(Locked ? GetLocalText(1370, "Athlete &Locked") : GetLocalText(1297, "Athlete Un&locked"));
}

void frmAthleteResults::mnuFilters_Click()
{
    // trigger() first reverses the tick of this checkable action and then runs the handler from
    // buildMenus, which shows or hides the panel to match the tick. Calling setVisible here
    // instead would leave the tick out of step with the panel.
    mnuFilters->trigger();
}

void frmAthleteResults::DeleteOneResult()
{
    deleteCurrentResult({arDistance, arEvent, arMark, arStart, arMeet}, QStringLiteral("frmAthleteResults.DeleteOneResult"),
                        [this](DeleteResultText& t) {
                            // The name comes from this window's members, not from the listed row.
                            // With AthLast "Smith ", AthFirst "Ann" and AthInitial "B" the line
                            // reads "Smith, Ann B"; only the last name is trimmed.
                            t.athleteLine =
                                AthLast.trimmed() + QStringLiteral(", ") + AthFirst + QStringLiteral(" ") + AthInitial;
                        });
}

void frmAthleteResults::ShowSplits()
{
    // The request is built from the row where list_ stands. An empty answer tells the shared
    // routine that there is nothing to edit.
    showSplits(QStringLiteral("frmAthleteResults.ShowSplits"), [this]() -> std::optional<SplitEditorRequest> {
        const ResultRow row(list_, fields_);
        SplitEditorRequest r;
        r.Distance = qint32(RoundHalfEven(row.number(QStringLiteral("Result.Distance"))));
        r.ResultTime = qint32(RoundHalfEven(row.number(QStringLiteral("Score"))));
        r.ResultID = qint32(RoundHalfEven(row.number(QStringLiteral("Result"))));
        r.Title = AthFirst + QStringLiteral(" ") + AthLast + GetLocalText(1380, " - Event: ") + cell(arMeetEvent)
                  + QStringLiteral(" [") + cell(arEventAge) + QStringLiteral(" ") + SexText(cell(arEventGen))
                  + QStringLiteral(" ") + cell(arDistance) + QStringLiteral(" ") + cell(arEvent)
                  + GetLocalText(1382, "] - Time: ") + cell(arMark) + QStringLiteral("  ")
                  + RoundWord(row.text(QStringLiteral("F_P")));
        r.Caption = cell(arStart) + GetLocalText(1383, "   Meet: ") + cell(arMeet);
        // Field and combined events have no splits.
        if (r.Distance == 0)
            return std::nullopt;
        return r;
    });
}

// Fills the report's table from the list, then writes the header and runs the report. An empty
// title ends the step early without an exception, so the window stays open; a step that fails
// closes the window.
void frmAthleteResults::PrintMultiWithSubEvents()
{
    QString title;
    const bool goOn = RunHandledStep(
        [&] {
            title = FillAthleteMultiTable(list_, StandardAge, chkStandards->isChecked());
            if (title.isEmpty())
                return; // nothing listed: no report
            WriteReportHeader(title, QString(), QString(), QString(), QString(), QString());
            RunReport(sys::ProgramFolder() + QStringLiteral("/Reports/TFITT1SwimmerMulti.rpt"), {.title = title});
        },
        ReportFailureAs(QStringLiteral("frmAthleteResults.PrintMultiWithSubEvents")));
    if (!goOn) {
        Unload();
        return;
    }
    // The filling step was handed list_ itself, the recordset the grid shows, so the grid is
    // brought back in step with wherever that left it.
    if (hasRows())
        model_->syncFromRecordset();
}

void frmAthleteResults::ShowOneAthleteReport()
{
    OpenWindow(QStringLiteral("frmRptOneSwimmer"), this, {{QStringLiteral("age"), StandardAge}});
    // The report leaves the list on its first row: the grid shows it from there.
    if (hasRows())
        model_->syncFromRecordset();
}

void frmAthleteResults::GraphResults()
{
    // A current grid row must be reached in list_ first; with no grid row the list's own position
    // counts. Either way list_ has to stand on a record, because the event and distance are read
    // from it below.
    if (!hasRows() || (TDBGResults->row() >= 0 && !toCurrentRow()) || list_.Bof() || list_.Eof())
        return;
    const QString name = AthLast + QStringLiteral(", ") + AthFirst + QStringLiteral(" ") + AthInitial;
    const QString marker = GetLocalText(1374, " Results Graph");
    // Counts the open forms apart from frmMDI. A results graph found on the way is reused at once,
    // so the limit of four applies only when a new window would be needed.
    int count = 0;
    for (QWidget* w : ui::OpenForms::instance().forms()) {
        if (w->objectName().compare(QStringLiteral("frmMDI"), Qt::CaseInsensitive) == 0)
            continue;
        ++count;
        // Both the class and the marker in the title must match, so a frmGRAPH showing something
        // else is left alone. The reused window is given a new title, calling form and athlete
        // here; event, distance and since date are set only for a new one.
        if (auto* graph = qobject_cast<frmGRAPH*>(w); graph && w->windowTitle().contains(marker)) {
            graph->setWindowTitle(name + marker);
            graph->setFromForm(this);
            graph->theAthlete = theAthlete_;
            graph->GraphResults();
            graph->show();
            return;
        }
    }
    if (count >= 4) {
        ui::MsgBox(GetLocalText(1345, "You are only allowed to show a maximum of 4 windows at a time."), ui::vbOKOnly, QString(),
                   this);
        return;
    }
    auto* graph = new frmGRAPH(nullptr);
    // The window has no parent to delete it, so it must delete itself when closed.
    graph->setAttribute(Qt::WA_DeleteOnClose);
    graph->theAthlete = theAthlete_;
    // An unticked box or an invalid date gives an empty text, meaning no date limit is passed on.
    graph->SinceDate = SSCFilter[4]->isChecked() && SSDateSince->isDate() ? SSDateSince->text() : QString();
    graph->AthName = name;
    graph->theEvent = int(list_.Value(QStringLiteral("Result.Event")).nzLong());
    graph->Distance = qint32(list_.Value(QStringLiteral("Result.Distance")).nzLong());
    graph->setFromForm(this);
    // The marker has to be in the title, since the search above recognises the window by it on the
    // next call.
    graph->setWindowTitle(name + marker);
    // Load comes after the members are set, so that it finds the athlete, event and distance in
    // place.
    graph->Load();
    const QPoint here = mapToGlobal(QPoint(0, 0));
    QWidget* main = gShell.window.data();
    const QRect frame = main ? main->geometry() : QRect(here, size());
    // The graph starts level with the since-date box and takes the rest of this window's width, at
    // least 200. In a window 900 wide, a box at 300 gives 600, while a box at 750 would leave 150
    // and so gives 200. Top and height follow the main window, or this one if there is no main
    // window.
    graph->setGeometry(here.x() + SSDateSince->x(), frame.top(), qMax(200, width() - SSDateSince->x()), frame.height());
    graph->show();
    ui::SetTopMost(graph, true);
}

void frmAthleteResults::PrintPreviewGrid()
{
    // This window is normally kept above the others and could cover the preview, so it gives that
    // up until printPreview returns.
    ui::SetTopMost(this, false);
    ui::GridPrintOptions options;
    options.pageHeader = windowTitle();
    options.repeatHeadings = true;
    options.landscape = true;
    TDBGResults->printPreview(options);
    ui::SetTopMost(this, true);
}

// One entry point for the tool bar, the report menu item and the grid's right click; numbers
// without a case do nothing.
void frmAthleteResults::SSCTool_Click(int index)
{
    switch (index) {
    case 2: DeleteOneResult(); break;
    case 3:
        ui::SetTopMost(this, false);
        // The combined-event report needs both the sub-event box and the Multi choice. With only
        // one of them set, the single-athlete report runs.
        if (chkShowSub->isChecked() && optTF->value() == tfMulti)
            PrintMultiWithSubEvents();
        else
            ShowOneAthleteReport();
        ui::SetTopMost(this, true);
        break;
    case 4: Unload(); break;
    case 5:
        if (TDBGResults->row() >= 0)
            ShowSplits();
        break;
    case 6: mnuFilters->trigger(); break;
    case 7: GraphResults(); break;
    case 8: frmCalc::Open(this); break;
    case 10:
        // The tool obeys the menu item's enabled state, so disabling mnuLock blocks both ways of
        // changing the lock.
        if (mnuLock->isEnabled())
            mnuLock_Click();
        break;
    case 11: PrintPreviewGrid(); break;
    default: break;
    }
}
} // namespace ks
