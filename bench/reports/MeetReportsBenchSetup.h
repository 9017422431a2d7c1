#pragma once
// What the meet report benchmarks share: the program made ready for the meet report dialog over
// a generated team database (names, shipped templates, the report database, a preview that
// counts the pages), and the program's run around the benchmarks.
#include "base/ShellLink.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/EventNames.h"
#include "data/OpenDatabase.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestHost.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"
#include "../BenchProgram.h"
#include "../BenchTeamDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace ks::bench {

// Makes the program ready to report on MEET of the open team database; PAGES receives the page
// count of every preview and FIRSTPAGEMS, when given, the milliseconds it took. The preview lays
// out what the viewer shows first: the page count and the first page.
inline void PrepareMeetReports(qint32 meet, int* pages, double* firstPageMs = nullptr)
{
    BuildEventNames();
    BuildRelayNames();
    Ship(QStringLiteral("ksimprul.txt"));
    for (const QString& name : QDir(sys::ResourceFolder() + QStringLiteral("/Reports")).entryList(QDir::Files))
        Ship(QStringLiteral("Reports/") + name);
    if (!CheckReportDatabase(nullptr))
        Fail("the report database was not made");
    gShell.showReportPreview = [pages, firstPageMs](bool) {
        QElapsedTimer t;
        t.start();
        const report::PageModel& m = gRptReport->preview();
        *pages = m.pageCount();
        if (*pages > 0)
            benchmark::DoNotOptimize(m.page(0).items.size());
        if (firstPageMs)
            *firstPageMs = t.nsecsElapsed() / 1e6;
    };
    gTeamCount = GetTeamArray();
    gCurrentMeet = meet;
}

// Runs the benchmarks with the test host in HOST while they run, then closes what they opened.
inline int RunMeetReportsBench(int argc, char** argv, ui::ScopedTestHost*& host)
{
    ProgramBench program(argc, argv);
    host = &program.host();
    program.run(argc, argv);
    gShell.showReportPreview = nullptr;
    gRptReport.reset();
    CloseReportsDB();
    CloseCurrentDB();
    return program.finish();
}

} // namespace ks::bench
