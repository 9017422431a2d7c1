// The combined-event report over the combined events of the generated 1,000,000 results
// (KESTRUN_BENCH_RESULTS changes it), by event, all meets, every total: the ranking run (timed
// apart), the query, the report table and the laid-out pages (goal for all four: 1 s on 2 cores).
// Beside each time the process's resident memory before and after and its peak, and plain
// SQLite's run of the statement.
#include "../ranking/ResultsGenerator.h"

#include "core/Ages.h"
#include "core/LookupArrays.h"
#include "core/RankingService.h"
#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "platform/report/EngineRowSource.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "reports/MultiEventBuilder.h"
#include "reports/MultiEventQuery.h"
#include "reportkit/ReportDatabase.h"
#include "../BenchMemory.h"
#include "../BenchProgram.h"
#include "ReportBenchMain.h"
#include "../BenchSize.h"
#include "PlainStatement.h"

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

Fixture& TheFixture()
{
    static Fixture f;
    if (f.results == 0) {
        f.results = bench::GenerateRanked(f.dir.filePath(QStringLiteral("Team.mdb")), 1000000, 20000);
        BuildEventNames();
        GetGroups();
        gTeamCount = GetTeamArray();
        LoadAgeGroupArray();
        CheckReportDatabase(nullptr);
    }
    return f;
}

void BM_MultiEventByEvent(benchmark::State& state)
{
    TheFixture();
    MultiEventChoices c;
    c.topN = 0;
    for (auto _ : state) {
        QElapsedTimer ranking;
        ranking.start();
        RunRankingService(MultiEventRanking(c), bench::TheDialogsPanel());
        const double rankingMs = ranking.nsecsElapsed() / 1e6;
        const long before = bench::ProcessStatusKb("VmRSS");
        QElapsedTimer t;
        t.start();
        const MultiEventStatement s = MultiEventSql(c);
        db::Recordset list = gDb.OpenRecordset(s.sql, db::dbOpenDynaset, 0, s.params);
        const double queryMs = t.nsecsElapsed() / 1e6;
        const int rows = FillMultiEventTable(list, MultiEventColumns({}));
        const double tableMs = t.nsecsElapsed() / 1e6 - queryMs;
        list.Close();
        std::unique_ptr<report::Report> r = report::Report::open(MultiEventTemplate(true));
        if (r) {
            r->setRowSource(std::make_shared<report::EngineRowSource>(gRptDb));
            benchmark::DoNotOptimize(r->pages().pageCount());
        }
        const double seconds = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds + rankingMs / 1e3);
        state.counters["ranking_ms"] = rankingMs;
        state.counters["query_ms"] = queryMs;
        state.counters["table_ms"] = tableMs;
        state.counters["pages_ms"] = seconds * 1e3 - queryMs - tableMs;
        state.counters["rows"] = double(rows);
        state.counters["rss_kb_before"] = double(before);
        state.counters["rss_kb_after"] = double(bench::ProcessStatusKb("VmRSS"));
        state.counters["rss_kb_peak"] = double(bench::ProcessStatusKb("VmHWM"));
    }
    // Plain SQLite's run of the statement's own joins and tests (the multi-result link's test as
    // SQLite's own cast, the engine's functions being the engine's).
    const MultiEventStatement s = MultiEventSql(c);
    QString plain = gDb.Translate(s.sql);
    plain.replace(QStringLiteral("jet_val(jet_concat(\"RESULT\".\"MultiResultID\", ''))"),
                  QStringLiteral("CAST(ifnull(\"RESULT\".\"MultiResultID\", 0) AS REAL)"));
    if (!plain.contains(QLatin1String("jet_")))
        state.counters["plain_query_ms"] = bench::RunPlain(TheFixture().dir.filePath(QStringLiteral("Team.mdb")), plain).ms;
}

BENCHMARK(BM_MultiEventByEvent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return ks::bench::RunReportBenchmarks(argc, argv, [] { return std::size_t(TheFixture().results); });
}
