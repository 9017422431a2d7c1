// ksreport TEMPLATE DATABASE OUT.pdf: renders a report template over a report database to PDF
// without a display, for authors of templates.
#include "../common/ToolArgs.h"
#include "platform/db/EngineError.h"
#include "platform/db/Workspace.h"
#include "platform/report/EngineRowSource.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/SqliteRowSource.h"

#include <QGuiApplication>
#include <QPageSize>
#include <cstdio>

// Loads a template, gives it a row source suited to the database's format, lays out the pages and
// exports them to PDF. The row source must be set before pages() is asked for, since the layout
// draws on its rows. Wrong usage returns 2, and a failed export or a caught report or engine error
// returns 1 with a message on standard error.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this has to come
    // first. A value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const char* const usage = "usage: ksreport TEMPLATE DATABASE OUT.pdf\n"
                              "Renders the report template TEMPLATE over the rows of DATABASE into OUT.pdf.\n";
    QStringList args = app.arguments();
    if (const auto rc = ks::tools::CheckToolArgs(args.mid(1), "ksreport", usage))
        return *rc;
    args.removeAll(QStringLiteral("--"));
    // The program name is still at index 0, so three operands make four entries and TEMPLATE is at
    // index 1. Any "--" was removed above so that it cannot shift these positions.
    if (args.size() != 4) {
        std::fputs(usage, stderr);
        return 2;
    }
    try {
        auto report = ks::report::Report::open(args.at(1));
        // An engine file is read through the engine; any other SQLite file directly.
        if (ks::db::DetectFormat(args.at(2)).format == ks::db::FileFormat::EngineFile)
            report->setRowSource(
                std::make_shared<ks::report::EngineRowSource>(ks::db::DBEngine().OpenDatabase(args.at(2), false, true)));
        else
            report->setRowSource(std::make_shared<ks::report::SqliteRowSource>(args.at(2)));
        const ks::report::PageModel& pages = report->pages();
        QString why;
        if (!ks::report::ExportPdf(pages, args.at(3), report->title(), &why)) {
            std::fprintf(stderr, "ksreport: %s\n", qPrintable(why));
            return 1;
        }
        // Reached only after a successful export, so a line on standard output means the PDF was
        // written.
        std::printf("%d pages, %d rows, %s\n", pages.pageCount(), pages.rowCount, qPrintable(report->paperSize().name()));
    } catch (const ks::report::ReportError& e) {
        std::fprintf(stderr, "ksreport: %s\n", qPrintable(e.description()));
        return 1;
    } catch (const ks::db::EngineError& e) {
        std::fprintf(stderr, "ksreport: error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
