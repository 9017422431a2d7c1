// The databases the program's first start makes beside it: the system database with its country
// and state lists, and the report database with its tables and import reasons. Each run starts
// without either file, in a program folder on the disk the benchmark's home is on, so that what
// the disk must confirm counts (goal: the main window answers within half a second).
#include "data/DatabaseGlobals.h"
#include "data/SystemDatabase.h"
#include "data/TeamDatabaseState.h"
#include "platform/sys/ProgramFolder.h"
#include "reportkit/ReportDatabase.h"
#include "../BenchProgram.h"
#include "../BenchTeamDb.h"

#include <QElapsedTimer>
#include <QFile>

using namespace ks;

namespace {

void BM_FirstStartDatabases(benchmark::State& state)
{
    double systemMs = 0, reportMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gSysDb.Close();
        gSysDb = db::Database();
        CloseReportsDB();
        QFile::remove(sys::ProgramFile(QString::fromLatin1(kSystemDatabaseFile)));
        QFile::remove(ReportDatabasePath());
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (!OpenSystemDatabase())
            bench::Fail("the system database was not made");
        systemMs = t.nsecsElapsed() / 1e6;
        t.restart();
        if (!CheckReportDatabase(nullptr))
            bench::Fail("the report database was not made");
        reportMs = t.nsecsElapsed() / 1e6;
    }
    state.counters["system_ms"] = systemMs;
    state.counters["report_ms"] = reportMs;
}
BENCHMARK(BM_FirstStartDatabases)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    CloseReportsDB();
    gSysDb.Close();
    return program.finish();
}
