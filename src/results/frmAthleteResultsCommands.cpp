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
#include "reports/frmRptOneSwimmer.h"
#include "results/AthleteResultsGrid.h"
#include "results/DeleteResult.h"
#include "results/MultiEventReport.h"
#include "results/ResultSplits.h"
#include "results/frmGraph.h"

#include <QAction>
#include <QCheckBox>

namespace ks {

QString AthleteReportName(db::Recordset& list)
{
    const ResultRowFields fields(list);
    list.MoveFirst();
    const ResultRow first(list, fields);
    const QString pref = first.text(QStringLiteral("Pref")).trimmed();
    if (!pref.isEmpty())
        return ReportNameCase(first.text(QStringLiteral("Pref")) + QStringLiteral(" ") + first.text(QStringLiteral("Last")));
    QString name = first.text(QStringLiteral("First")).trimmed() + QStringLiteral(" ");
    const QString initial = first.text(QStringLiteral("Initial")).trimmed();
    if (!initial.isEmpty())
        name += initial + QStringLiteral(" ");
    return ReportNameCase(name + first.text(QStringLiteral("Last")).trimmed());
}

int FillAthleteReportTable(db::Recordset& list, int age, bool standards, const MultiEventRowHook& hook)
{
    gRptDb.Execute(QStringLiteral("DELETE * FROM RTT4ONE"), db::dbFailOnError);
    if (!list.IsOpen() || list.RecordCount() == 0)
        return 0;
    const ResultRowFields fields(list);
    list.MoveFirst();
    auto whole = [](const ResultRow& r, const char* field) { return qint32(RoundHalfEven(r.number(QLatin1String(field)))); };
    db::Recordset out = gRptDb.OpenRecordset(QStringLiteral("RTT4ONE"), db::dbOpenTable);
    int written = 0;
    try {
        db::Transaction transaction(gRptDb);
        for (; !list.Eof(); list.MoveNext()) {
            const ResultRow r(list, fields);
            const int event = int(whole(r, "Result.Event"));
            const qint32 distance = whole(r, "Result.Distance");
            const QString iR = r.text(QStringLiteral("Result.I_R"));
            out.AddNew();
            const QDate birth = r.date(QStringLiteral("Birth"));
            if (birth.isValid())
                out.SetValue(QStringLiteral("BIRTH"), db::Variant(birth));
            out.SetValue(QStringLiteral("Age"), db::Variant(age));
            out.SetValue(QStringLiteral("MEET"), db::Variant(ReportCase(r.text(QStringLiteral("MName"))).left(50)));
            // A goal has no meet day of its own.
            const QDate start = r.date(QStringLiteral("Start"));
            if (iR != kKindGoal && start.isValid())
                out.SetValue(QStringLiteral("MEETSTART"), db::Variant(start));
            out.SetValue(QStringLiteral("EX"), db::Variant(r.text(QStringLiteral("Ex")).left(1)));
            out.SetValue(QStringLiteral("F_P"), db::Variant(r.text(QStringLiteral("F_P")).left(1)));
            out.SetValue(QStringLiteral("I_R"), db::Variant(iR == kKindRelayLeg ? QStringLiteral("S") : iR.left(1)));
            out.SetValue(QStringLiteral("EV_SPEC"), db::Variant(r.text(QStringLiteral("Result.Ev_Spec")).left(12)));
            out.SetValue(QStringLiteral("INTEVENT"), db::Variant(event));
            out.SetValue(QStringLiteral("INTDIST"), db::Variant(distance));
            int legs = 4;
            out.SetValue(QStringLiteral("DISTANCE"),
                         db::Variant(EventDistanceText(distance, event, r.text(QStringLiteral("Event_YM")), legs).left(12)));
            const QString eventName = event >= 0 && event < int(gEventNames.size()) ? gEventNames[size_t(event)] : QString();
            out.SetValue(QStringLiteral("EVENT"), db::Variant(eventName.left(12)));
            out.SetValue(QStringLiteral("POINTS"), db::Variant(r.number(QStringLiteral("Points")) / 100.0));
            out.SetValue(QStringLiteral("PLACE"), db::Variant(int(whole(r, "Place"))));
            const MarkTexts marks = MultiEventMarks(r);
            out.SetValue(QStringLiteral("SCORE"), db::Variant(marks.score.left(12)));
            if (marks.hasConverted)
                out.SetValue(QStringLiteral("CONVERTED"), db::Variant(marks.converted.left(12)));
            if (standards && whole(r, "NT") == 0) {
                int flag = 0;
                out.SetValue(QStringLiteral("MISC"),
                             db::Variant(GetStandard(flag, whole(r, "Sort_ID"), r.text(QStringLiteral("Athlete.Sex")), distance,
                                                     event, r.text(QStringLiteral("Ev_Spec")), age, false,
                                                     r.text(QStringLiteral("Event_YM")), int(whole(r, "Bracket")), QString())
                                             .left(4)));
            }
            out.SetValue(QStringLiteral("SPLIT"), db::Variant(whole(r, "Result")));
            if (hook && !hook(r, out)) {
                out.CancelUpdate();
                continue;
            }
            out.Update();
            ++written;
        }
        transaction.commit();
    } catch (...) {
        out.Close();
        list.MoveFirst();
        throw;
    }
    out.Close();
    list.MoveFirst();
    return written;
}

QString FillAthleteMultiTable(db::Recordset& list, int age, bool standards)
{
    if (FillAthleteReportTable(list, age, standards) == 0)
        return QString();
    return GetLocalText(1373, "Multi Event Report for ") + AthleteReportName(list);
}

void frmAthleteResults::mnuLock_Click()
{
    Locked = !Locked;
    mnuLock->setText(Locked ? GetLocalText(1370, "Athlete &Locked") : GetLocalText(1297, "Athlete Un&locked"));
}

void frmAthleteResults::mnuFilters_Click()
{
    mnuFilters->trigger();
}

void frmAthleteResults::DeleteOneResult()
{
    if (!hasRows() || !toCurrentRow())
        return;
    DeleteResultText t;
    t.distance = cell(arDistance);
    t.event = cell(arEvent);
    t.mark = cell(arMark);
    t.date = cell(arStart);
    t.meet = cell(arMeet);
    t.athleteLine = AthLast.trimmed() + QStringLiteral(", ") + AthFirst + QStringLiteral(" ") + AthInitial;
    switch (ks::DeleteOneResult(list_, t, QStringLiteral("frmAthleteResults.DeleteOneResult"), this)) {
    case DeleteOutcome::Leave: Unload(); return;
    case DeleteOutcome::Kept: return;
    case DeleteOutcome::Deleted: break;
    }
    ui::ShowListChanges(TDBGResults, model_.get(), list_);
}

void frmAthleteResults::ShowSplits()
{
    if (!toCurrentRow())
        return;
    SplitEditorRequest r;
    const bool goOn = RunHandledStep(
        [&] {
            const ResultRow row(list_, fields_);
            r.Distance = qint32(RoundHalfEven(row.number(QStringLiteral("Result.Distance"))));
            r.ResultTime = qint32(RoundHalfEven(row.number(QStringLiteral("Score"))));
            r.ResultID = qint32(RoundHalfEven(row.number(QStringLiteral("Result"))));
            r.Title = AthFirst + QStringLiteral(" ") + AthLast + GetLocalText(1380, " - Event: ") + cell(arMeetEvent)
                      + QStringLiteral(" [") + cell(arEventAge) + QStringLiteral(" ") + SexText(cell(arEventGen))
                      + QStringLiteral(" ") + cell(arDistance) + QStringLiteral(" ") + cell(arEvent)
                      + GetLocalText(1382, "] - Time: ") + cell(arMark) + QStringLiteral("  ")
                      + RoundWord(row.text(QStringLiteral("F_P")));
            r.Caption = cell(arStart) + GetLocalText(1383, "   Meet: ") + cell(arMeet);
        },
        ReportFailureAs(QStringLiteral("frmAthleteResults.ShowSplits")));
    if (!goOn) {
        Unload();
        return;
    }
    // Field and combined events have no splits.
    if (r.Distance == 0)
        return;
    ShowSplitEditorFor(r);
}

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
    if (hasRows())
        model_->syncFromRecordset();
}

void frmAthleteResults::ShowOneAthleteReport()
{
    frmRptOneSwimmer::Show(this, StandardAge);
    // The report leaves the list on its first row: the grid shows it from there.
    if (hasRows())
        model_->syncFromRecordset();
}

void frmAthleteResults::GraphResults()
{
    if (!hasRows() || (TDBGResults->row() >= 0 && !toCurrentRow()) || list_.Bof() || list_.Eof())
        return;
    const QString name = AthLast + QStringLiteral(", ") + AthFirst + QStringLiteral(" ") + AthInitial;
    const QString marker = GetLocalText(1374, " Results Graph");
    int count = 0;
    for (QWidget* w : ui::OpenForms::instance().forms()) {
        if (w->objectName().compare(QStringLiteral("frmMDI"), Qt::CaseInsensitive) == 0)
            continue;
        ++count;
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
        ui::MsgBox(GetLocalText(1345, "You are only allowed to show a maximum of 4 windows at a time."), ui::vbOKOnly,
                   QString(), this);
        return;
    }
    auto* graph = new frmGRAPH(nullptr);
    graph->setAttribute(Qt::WA_DeleteOnClose);
    graph->theAthlete = theAthlete_;
    graph->SinceDate = SSCFilter[4]->isChecked() && SSDateSince->isDate() ? SSDateSince->text() : QString();
    graph->AthName = name;
    graph->theEvent = int(list_.Value(QStringLiteral("Result.Event")).nzLong());
    graph->Distance = qint32(list_.Value(QStringLiteral("Result.Distance")).nzLong());
    graph->setFromForm(this);
    graph->setWindowTitle(name + marker);
    graph->Load();
    const QPoint here = mapToGlobal(QPoint(0, 0));
    QWidget* main = gShell.window.data();
    const QRect frame = main ? main->geometry() : QRect(here, size());
    graph->setGeometry(here.x() + SSDateSince->x(), frame.top(), qMax(200, width() - SSDateSince->x()), frame.height());
    graph->show();
    ui::SetTopMost(graph, true);
}

void frmAthleteResults::PrintPreviewGrid()
{
    ui::SetTopMost(this, false);
    ui::GridPrintOptions options;
    options.pageHeader = windowTitle();
    options.repeatHeadings = true;
    options.landscape = true;
    TDBGResults->printPreview(options);
    ui::SetTopMost(this, true);
}

void frmAthleteResults::SSCTool_Click(int index)
{
    switch (index) {
    case 2:
        DeleteOneResult();
        break;
    case 3:
        ui::SetTopMost(this, false);
        if (chkShowSub->isChecked() && optTF->value() == tfMulti)
            PrintMultiWithSubEvents();
        else
            ShowOneAthleteReport();
        ui::SetTopMost(this, true);
        break;
    case 4:
        Unload();
        break;
    case 5:
        if (TDBGResults->row() >= 0)
            ShowSplits();
        break;
    case 6:
        mnuFilters->trigger();
        break;
    case 7:
        GraphResults();
        break;
    case 8:
        frmCalc::Open(this);
        break;
    case 10:
        if (mnuLock->isEnabled())
            mnuLock_Click();
        break;
    case 11:
        PrintPreviewGrid();
        break;
    default:
        break;
    }
}
} // namespace ks
