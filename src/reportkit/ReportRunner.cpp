#include "reportkit/ReportRunner.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "platform/db/EngineError.h"
#include "platform/db/Workspace.h"
#include "platform/report/EngineRowSource.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/sys/Error.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportDatabase.h"

#include <QFileInfo>
#include <optional>

namespace ks {

std::unique_ptr<report::Report> gRptReport;

namespace {

std::function<QPageSize()> gPaperProbe;

QPageSize PrinterPaper()
{
    if (gPaperProbe)
        return gPaperProbe();
    return report::HasPrinter() ? report::DefaultPrinterPaperSize() : QPageSize();
}

void ReopenReportDatabase()
{
    CloseReportsDB();
    // A file that cannot be opened again stays closed: the next report opens it anew.
    IgnoreFailure([] {
        if (gRptPath.isEmpty())
            gRptPath = ReportDatabasePath();
        gRptDb = OpenReportFile(false);
    });
}

// A formula the template lacks is a fault of the template: named, with the template, so that it
// is found, instead of the report silently not showing.
void ReportMissingFormula(const QString& formula, const QString& path)
{
    ui::MsgBox(GetLocalText(3076, "Error setting Report Sort.") + QStringLiteral("\r\n") + formula + QStringLiteral(" (")
                   + QFileInfo(path).fileName() + QLatin1Char(')'),
               ui::vbOKOnly);
}

// The steps that change the template; false when a formula they need is missing (reported).
bool Configure(report::Report& r, const QString& path, const ReportRunOptions& options)
{
    const QString& SortMode = options.sortMode;
    const int EntrySort = options.entrySort;
    // An area the template lacks is an error of the run (ReportError), a missing formula is reported.
    const auto group = [&](const char* formula, const char* area) {
        const QString name = QString::fromLatin1(formula);
        if (r.findFormulaField(name) < 0) {
            ReportMissingFormula(name, path);
            return false;
        }
        r.setGroupFormula(name, QString::fromLatin1(area));
        return true;
    };

    // Templates whose name holds "A4" keep their own paper; the others take the printer's.
    const bool ownPaper = path.contains(QLatin1String("A4"));
    r.setKeepsOwnPaper(ownPaper);
    const QPageSize paper = PrinterPaper();
    if (!ownPaper && paper.isValid())
        r.setPaperSize(paper);

    if (options.forEntry) {
        switch (EntrySort) {
        case 0:
        case 3:
        case 6:
        case 7:
            if (!group("{@namesort}", "GH2"))
                return false;
            break;
        case 2:
            if (!group("{@event}", "GH1") || !group("{@convt}", "GH2"))
                return false;
            break;
        default: break;
        }
    }

    if (SortMode == QLatin1String("Name")) {
        if (!group("{@alphaname}", "GH2"))
            return false;
    } else if (SortMode == QLatin1String("Points")) {
        if (!group("{@pointtotal}", "GH2"))
            return false;
        r.setGroupOrder(QStringLiteral("GH2"), report::SortOrder::Descending);
    } else if (SortMode == QLatin1String("HiPtName")) {
        r.removeSortField(0);
        r.appendSortField(2, 5);
        r.appendSortField(2, 6);
    }

    if (options.onePerPage)
        r.setNewPagePerGroup(options.forEntry && EntrySort == 3 ? QStringLiteral("GH2") : QStringLiteral("GH1"), true);

    for (const QString& field : options.thenBy)
        r.appendSortField(report::ValueRef::parse(field));

    if (options.mfSort) {
        // The template's own age-group formula where it has one; field 21 of table 2 otherwise.
        if (r.findFormulaField(QStringLiteral("{@agegroup}")) >= 0)
            r.setGroupFormula(QStringLiteral("{@agegroup}"), QStringLiteral("GH1"));
        else
            r.setGroupField(QStringLiteral("GH1"), 2, 21);
        if (!group("{@mfsort}", "GH2"))
            return false;
    }
    return true;
}

} // namespace

void SetPrinterPaperProbe(std::function<QPageSize()> probe)
{
    gPaperProbe = std::move(probe);
}

void RunReport(const QString& ReportPath, const ReportRunOptions& options)
{
    const QString path = report::ResolveTemplatePath(ReportPath);
    if (path.isEmpty()) {
        ui::MsgBox(GetLocalText(3072, "Report File: ") + ReportPath + GetLocalText(3073, " not found."), ui::vbOKOnly);
        return;
    }
    if (gRptPath.isEmpty())
        gRptPath = ReportDatabasePath();
    // Every template table is read from the report database, shared, as the runtime sees it: all
    // the rows the loaders wrote. A handle already open stays, shared from now on (the start-up's
    // is exclusive): opened again, the file this program has just written would be read whole for
    // its check of every page and row.
    const bool keepOpen = gRptDb.IsOpen() && !gRptDb.IsReadOnly() && QFileInfo(gRptDb.Name()) == QFileInfo(gRptPath);
    if (keepOpen)
        gRptDb.Share();
    else
        CloseReportsDB();
    std::optional<QString> failure;
    bool show = false;
    try {
        gRptReport = report::Report::open(path);
        show = Configure(*gRptReport, ReportPath, options);
        if (show) {
            if (!keepOpen)
                gRptDb = OpenReportFile(false);
            gRptReport->setRowSource(std::make_shared<report::EngineRowSource>(gRptDb));
        }
    } catch (const report::ReportError& e) {
        failure = e.description();
    } catch (const db::EngineError& e) {
        failure = e.description();
    } catch (const Error& e) {
        failure = e.description();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (failure) {
        ReopenReportDatabase();
        ui::MsgBox(GetLocalText(2285, "Error: ") + *failure, ui::vbOKOnly);
        return;
    }
    if (show && gShell.showReportPreview)
        gShell.showReportPreview(options.forEntry);
    if (!gRptDb.IsOpen())
        ReopenReportDatabase();
}

bool SetGroupFormula(const QString& FormulaName, const QString& AreaName)
{
    if (!gRptReport || FindFormulaField(FormulaName) < 0)
        return false;
    // A group the template refuses leaves its grouping as it was, as a missing formula does.
    return IgnoreFailureOr(false, [&] { return gRptReport->setGroupFormula(FormulaName, AreaName); });
}

int FindFormulaField(const QString& FormulaName)
{
    return gRptReport ? gRptReport->findFormulaField(FormulaName) : -1;
}

} // namespace ks
