// The Export/Import File Report's rows for the bench file of one million lines (one line of every
// record type in turn: a result and a relay every 19 lines): the walk, the readers and the rows
// written into the report database, without rendering. Reports lines per second (goal on 2
// cores: 100,000), the rows written and the process's peak memory.
#include "../BenchMemory.h"
#include "../BenchProgram.h"
#include "../QuietFeedback.h"
#include "InterchangeBenchFile.h"

#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "data/TeamDatabaseState.h"
#include "interchange/FileReport.h"
#include "interchange/ImportFeedback.h"
#include "interchange/ImportOptions.h"
#include "interchange/InterchangeFile.h"
#include "platform/db/Recordset.h"
#include "reportkit/ReportDatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace ks;

using bench::QuietFeedback;

qint64 Rows(const char* table)
{
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table), db::dbOpenSnapshot);
    const qint64 n = rs.Value(0).nzLong();
    rs.Close();
    return n;
}

void BM_FileReportRows(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = bench::WriteFile(dir.path());
    InterchangeFile file;
    if (!LoadInterchangeFile(file, path, QStringLiteral(".TCL"), true, false).ok()) {
        state.SkipWithError("the bench's own file did not load");
        return;
    }
    QuietFeedback feedback;
    qint64 lines = 0;
    for (auto _ : state) {
        const FileReportWalk walk = WriteFileReportRows(feedback, FileReportChoices{}, file);
        if (walk.end != FileReportEnd::Done || !walk.individualRows) {
            state.SkipWithError("the walk stopped before the end of the file");
            break;
        }
        lines += file.size();
    }
    state.SetItemsProcessed(lines);
    state.counters["lines_per_s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    state.counters["individual_rows"] = double(Rows("RPTISDIN"));
    state.counters["relay_rows"] = double(Rows("RPTRSDIN"));
    state.counters["rss_kb_peak"] = double(bench::ProcessStatusKb("VmHWM"));
}
BENCHMARK(BM_FileReportRows)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    BuildEventNames();
    if (!CheckReportDatabase(nullptr)) {
        std::fprintf(stderr, "benchmark: the report database could not be made\n");
        return 1;
    }
    program.run(argc, argv);
    CloseReportsDB();
    return program.finish();
}
