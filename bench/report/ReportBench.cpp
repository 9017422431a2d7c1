// Laying out and exporting a report of 10,000 detail rows in two group levels (goal: the first
// page shows and the PDF is written well within a few seconds).
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/SqliteRowSource.h"
#include "../BenchSize.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

const int kRows = ks::bench::Sized(10000, 200);

QTemporaryDir& Folder()
{
    // Made on first use and deleted with its contents at exit. Source() finishes building it
    // before its own static, so the row source is destroyed before the folder goes.
    static QTemporaryDir dir;
    return dir;
}

std::shared_ptr<ks::report::SqliteRowSource> Source()
{
    // Built once and shared by both benchmarks; Open() reaches it before the timed loops, so
    // filling the tables is not measured.
    static std::shared_ptr<ks::report::SqliteRowSource> source = [] {
        const QString path = Folder().filePath(QStringLiteral("bench.db"));
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        // Row 75 becomes Name00075, Event 3, F, score 35.75, SPLIT 75. As 24 is even, an event's
        // rows all have one sex. SPLIT is i % 500 while SPLITID runs from 1 to 500, so every 500th
        // row has SPLIT 0 and matches no split.
        const char* sql = R"sql(
            CREATE TABLE RMEETI (LAST TEXT, FIRST TEXT, EVENT TEXT, INTEVENT INTEGER, SEX TEXT, SCORE TEXT,
              CONVT INTEGER, POINTS REAL, SPLIT INTEGER, "GROUP" TEXT);
            CREATE TABLE RSPLITS (SPLITID INTEGER, "F(0)" TEXT, "F(1)" TEXT, "F(2)" TEXT, "F(3)" TEXT, "F(4)" TEXT);
            CREATE TABLE RPTWINKS (Title TEXT, header1 TEXT, MeetLine TEXT, GirlSex TEXT, BoySex TEXT, SortBy TEXT);
            INSERT INTO RPTWINKS VALUES ('Top marks', 'Lakeside Track Club', 'All meets', 'Girls', 'Boys', 'NST      ');
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
            INSERT INTO RMEETI SELECT printf('Name%05d', i), 'Pat', 'Event ' || (i % 24), i % 24,
              iif(i % 2, 'F', 'M'), printf('%d.%02d', 10 + i % 50, i % 100), i, i % 10, i % 500, 'A' FROM n;
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
            INSERT INTO RSPLITS (SPLITID, "F(0)") SELECT i, printf('%d.%d', i % 30, i % 10) FROM n;
        )sql";
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        // Closed before the row source is given the path, so the finished file is all they share.
        sqlite3_close(db);
        return std::make_shared<ks::report::SqliteRowSource>(path);
    }();
    return source;
}

std::unique_ptr<ks::report::Report> Open()
{
    auto r = ks::report::Report::open(QStringLiteral(KESTRUN_TEST_DATA "/reports/MeetByEvent.rpt"));
    r->setRowSource(Source());
    return r;
}

void BM_LayOut10000Rows(benchmark::State& state)
{
    auto r = Open();
    int pages = 0;
    for (auto _ : state) {
        // Invalidated on each pass so that the time covers a new layout, not pages kept from the
        // last one.
        r->invalidate();
        pages = r->pages().pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_LayOut10000Rows)->Unit(benchmark::kMillisecond);

void BM_ExportPdf10000Rows(benchmark::State& state)
{
    auto r = Open();
    const QString out = Folder().filePath(QStringLiteral("bench.pdf"));
    for (auto _ : state) {
        // The layout is redone here too, so this time is layout plus PDF writing, each pass to the
        // same path.
        r->invalidate();
        ks::report::ExportPdf(r->pages(), out, r->title());
    }
    state.counters["pages"] = r->pages().pageCount();
}
BENCHMARK(BM_ExportPdf10000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which picks its platform plugin when constructed. A value
    // already set wins; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
