// The top-marks report over the generated 1,000,000 results (KESTRUN_BENCH_RESULTS changes it):
//   a  by event, all meets, top 3: the query, the table, its sort index, the trim and the first
//      page as the viewer shows it (goal 1 s); the time is the coach's wait, every page laid out
//      is timed beside it, and plain SQLite's run of the statement that reads the candidates
//   b  by name since a date, chronological: the same steps after the ranking run, which is timed
//      apart (the goal leaves it out)
//   c  by event, top 3, every row written first and the trim alone cutting (how the table was
//      built before the cut moved into the writing), for comparison: its rows must equal a's
// Beside each time the process's resident memory before and after and its peak, which should
// grow with the rows of the report table, not with the rows of the query.
#include "../ranking/ResultsGenerator.h"

#include "core/LookupArrays.h"
#include "core/RankingService.h"
#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "data/RankPasses.h"
#include "data/TeamDatabaseState.h"
#include "platform/report/EngineRowSource.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportSettings.h"
#include "reports/TopMarksPrint.h"
#include "reports/TopMarksQuery.h"
#include "reports/TopMarksTable.h"
#include "reports/TopMarksTitles.h"
#include "../BenchMemory.h"
#include "../BenchProgram.h"
#include "ReportBenchMain.h"
#include "../BenchSize.h"
#include "PlainStatement.h"
#include "TopMarksBenchOptions.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace ks;

namespace {

struct Fixture {
    QTemporaryDir dir;
    size_t results = 0;
};

// The database, its look-up arrays and the report database, made on the first call.
Fixture& TheFixture()
{
    static Fixture f;
    if (f.results == 0) {
        f.results = bench::GenerateRanked(f.dir.filePath(QStringLiteral("Team.mdb")), 1000000, 20000);
        BuildEventNames();
        GetGroups();
        gTeamCount = GetTeamArray();
        CheckReportDatabase(nullptr);
    }
    return f;
}

// The milliseconds of each step of one build.
struct Steps {
    double query = 0, table = 0, index = 0, trim = 0, pages = 0, allPages = 0;
    int pageCount = 0;
    long peakFirstPage = 0; // kB, when the first page is shown
};

// Query, table, trim (to CUT when given, else to the query's top N) and the pages of the
// template; the rows of RMEETI.
qint64 Build(const TopMarksOptions& o, Steps& steps, int cut = -1)
{
    TopMarksRun run;
    gRptSettings.Sortby = o.sort;
    GetTTReportTitles(o, run);
    TopMarksCursor cursor;
    DropReportRecordIndexes();
    QElapsedTimer t;
    t.start();
    auto lap = [&t](double& into) {
        into = t.nsecsElapsed() / 1e6;
        t.restart();
    };
    if (!GetTopTimes(o, run, cursor, true))
        return 0;
    lap(steps.query);
    if (!LoadReportTableTopTimes(o, run, cursor, {}))
        return 0;
    lap(steps.table);
    // As the print flow does: the sort index over the written rows.
    AddIndexToReportTable(gRptSettings.Sortby, o.chronological, o.forSpreadSheet);
    lap(steps.index);
    if (run.groupByEvent)
        RemoveExtraTimes({}, ReportMarkTable::RMEETI, false, cut >= 0 ? cut : run.topN, false);
    lap(steps.trim);
    // The first page as the viewer shows it (the page count known), then every other page as
    // printing or export lays them out, timed apart.
    std::unique_ptr<report::Report> r = report::Report::open(run.reportPath);
    if (r) {
        r->setRowSource(std::make_shared<report::EngineRowSource>(gRptDb));
        const report::PageModel& m = r->preview();
        steps.pageCount = m.pageCount();
        if (m.pageCount() > 0)
            benchmark::DoNotOptimize(m.page(0).items.size());
    }
    lap(steps.pages);
    steps.peakFirstPage = bench::ProcessStatusKb("VmHWM");
    if (r)
        r->pages();
    lap(steps.allPages);
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM RMEETI"), db::dbOpenSnapshot);
    const qint64 n = rs.Value(0).nzLong();
    rs.Close();
    return n;
}

void Report(benchmark::State& state, double seconds, long before, qint64 rows, const Steps& steps)
{
    state.SetIterationTime(seconds);
    state.counters["query_ms"] = steps.query;
    state.counters["table_ms"] = steps.table;
    state.counters["index_ms"] = steps.index;
    state.counters["trim_ms"] = steps.trim;
    state.counters["first_page_ms"] = steps.pages;
    state.counters["all_pages_ms"] = steps.allPages;
    state.counters["page_count"] = steps.pageCount;
    state.counters["rows"] = double(rows);
    state.counters["rss_kb_before"] = double(before);
    state.counters["rss_kb_after"] = double(bench::ProcessStatusKb("VmRSS"));
    state.counters["rss_kb_peak_first_page"] = double(steps.peakFirstPage);
    state.counters["rss_kb_peak"] = double(bench::ProcessStatusKb("VmHWM"));
}

// By event, all meets: the query's top N of O, the trim to CUT (the query's when -1).
void ByEvent(benchmark::State& state, int topN, int cut)
{
    TheFixture();
    TopMarksOptions o;
    o.topN = topN;
    for (auto _ : state) {
        const long before = bench::ProcessStatusKb("VmRSS");
        QElapsedTimer t;
        t.start();
        Steps steps;
        const qint64 n = Build(o, steps, cut);
        Report(state, (t.nsecsElapsed() / 1e6 - steps.allPages) / 1e3, before, n, steps);
    }
    // Plain SQLite's run of the statement the cut reads the candidates with.
    TopMarksRun run;
    gRptSettings.Sortby = o.sort;
    GetTTReportTitles(o, run);
    const QString keep = TopMarksSQL(o, run).keepSql;
    if (!keep.isEmpty()) {
        const QString file = TheFixture().dir.filePath(QStringLiteral("Team.mdb"));
        const bench::PlainRun plain = bench::RunPlain(file, keep);
        state.counters["plain_keep_ms"] = plain.ms;
        state.counters["plain_keep_rows"] = double(plain.rows);
        // The same joined straight to the tables of the file, without the scratch copies.
        QString joined = keep.mid(keep.indexOf(QStringLiteral(") SELECT ")) + 2);
        for (const char* table : {"Athlete", "MTEVENT", "TEAM"})
            joined.replace(QStringLiteral("\"ks_keep_%1\" AS ").arg(QLatin1String(table)), QString());
        state.counters["plain_keep_joined_ms"] = bench::RunPlain(file, joined).ms;
    }
}

void BM_ByEventAllMeetsTop3(benchmark::State& state)
{
    ByEvent(state, 3, -1);
}

void BM_ByEventEveryRowThenTrim(benchmark::State& state)
{
    ByEvent(state, 0, 3);
}

void BM_ByNameSinceADate(benchmark::State& state)
{
    TheFixture();
    const TopMarksOptions o = bench::ByNameSinceADate(true);
    for (auto _ : state) {
        QString line;
        QElapsedTimer ranking;
        ranking.start();
        RunRankingService(TopMarksRankingRequest(o, line), bench::TheDialogsPanel());
        state.counters["ranking_ms"] = ranking.nsecsElapsed() / 1e6;
        const long before = bench::ProcessStatusKb("VmRSS");
        QElapsedTimer t;
        t.start();
        Steps steps;
        const qint64 n = Build(o, steps);
        Report(state, (t.nsecsElapsed() / 1e6 - steps.allPages) / 1e3, before, n, steps);
    }
    // Plain SQLite beside it, after the runs (its pages count in no run's peak memory): the main
    // statement read in place (in the report's order, as the run asks for it), and the table's
    // rows written.
    TopMarksRun run;
    GetTTReportTitles(o, run);
    const TopMarksStatement statement = TopMarksSQL(o, run);
    state.counters["plain_query_ms"] = bench::PlainSelectMs(gDb, statement.sql, statement.params);
    state.counters["plain_write_ms"] = bench::PlainCopyMs(gRptDb, QStringLiteral("RMEETI"), QStringLiteral("SPLIT"));
    // ... and the ranking run's TRANK.
    state.counters["plain_ranking_ms"] = bench::PlainTRankMs(gDb, QStringLiteral("MEET.START>=") + bench::PlainDay(o.sinceBox));
}

BENCHMARK(BM_ByEventAllMeetsTop3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ByNameSinceADate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ByEventEveryRowThenTrim)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return ks::bench::RunReportBenchmarks(argc, argv, [] { return std::size_t(TheFixture().results); });
}
