// Record Match, the top marks spreadsheet and the flat listing of relays, over the generated
// 1,000,000 results (KESTRUN_BENCH_RESULTS changes it), goals on 2 cores, not asserted:
//   a  Record Match with "Update Records" over the marks of the last 250 meets (about
//      100,000; the counter gives them), top 5 per athlete: the ranking run, query, table with
//      the record comparison and update, and the first page, under 5 s in all
//   b  the top marks spreadsheet of the 20,000 athletes (best outdoor track mark per event):
//      query, table, spreadsheet rows and the first page, under 2 s; the ranking run is timed apart,
//      its first run and a repeat apart (a repeat over a file unchanged since finds its ranks in place)
//   c  a flat HTML listing of 10,000 lines: relays with their four runners and splits, written
//      and saved, under 1 s
//   d  top marks by name since a date as the form first offers it, not in date order (each
//      athlete's marks in event order): ranking, query, table and the first page, under 2 s
#include "../ranking/ResultsGenerator.h"

#include "core/ComboLoaders.h"
#include "core/LookupArrays.h"
#include "core/RankingService.h"
#include "data/CreateTable.h"
#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "data/ResultKinds.h"
#include "data/RecentDatabases.h"
#include "data/TeamDatabaseState.h"
#include "platform/db/Recordset.h"
#include "platform/report/EngineRowSource.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportFilters.h"
#include "reportkit/ReportHeader.h"
#include "reportkit/ReportHeaderLines.h"
#include "reportkit/ReportSettings.h"
#include "reports/AllRecords.h"
#include "reports/TopMarksHtml.h"
#include "reports/TopMarksPrint.h"
#include "reports/TopMarksQuery.h"
#include "reports/TopMarksSpreadsheet.h"
#include "reports/TopMarksTable.h"
#include "reports/TopMarksTitles.h"
#include "../BenchMemory.h"
#include "../BenchProgram.h"
#include "PlainStatement.h"
#include "TopMarksBenchOptions.h"
#include "ReportBenchMain.h"
#include "../BenchSize.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace ks;

namespace {

constexpr qint32 kRecordFile = 1;

struct Fixture {
    QTemporaryDir dir;
    size_t results = 0;
};

// The record file's rows as they were before a run updated them: one open record per
// individual event, course, note, sex and venue, set near the best marks the generator makes, so
// that a few marks set or equal it.
void ResetRecords()
{
    gDb.BeginTrans();
    // The record file's own rows, as an edit of the file removes them. SQLite empties a table
    // deleted whole without telling which table lost rows, and the ranking run would then take it
    // for a change of the results.
    bench::Exec(QStringLiteral("DELETE FROM RECORDS WHERE RECORD=?"), {kRecordFile});
    for (const bench::EventKind& e : bench::MeetEvents()) {
        if (*e.iR != 'I')
            continue;
        const qint32 best = qint32(e.base - 2.5 * e.spread);
        const qint32 score = e.distance == 0 ? -qint32(e.base + 2.5 * e.spread) : best;
        for (const char* sex : {"M", "F"})
            for (const char* venue : {"O", "I"})
                bench::Exec(
                    QStringLiteral("INSERT INTO RECORDS (RECORD, EVENT, DISTANCE, SEX, I_R, LO_AGE, HI_AGE, SCORE, MARK_YM, "
                                   "TIMING, EV_SPEC, OUT_DOOR, BRACKET, DIVISION, RECTEXT, REC_MONTH, REC_DAY, REC_YEAR, "
                                   "AFFILIATION) VALUES (?, ?, ?, ?, 'I', 0, 99, ?, ?, '', ?, ?, 0, '', 'Old Holder', '4', "
                                   "'15', '2005', 'Club')"),
                    {kRecordFile, e.code, e.distance, QString::fromLatin1(sex), score, QString::fromLatin1(e.unit),
                     QString::fromLatin1(e.note), QString::fromLatin1(venue)});
    }
    gDb.CommitTrans();
}

void AddRecordFile()
{
    if (!gDb.TableDefs().Contains(QStringLiteral("RECORDS")) && !CreateRecordTable())
        bench::Fail("the record table was not made");
    if (!gDb.TableDefs().Contains(QStringLiteral("RECNAME")) && !CreateRecNameTable())
        bench::Fail("the record file table was not made");
    // clang-format off
    bench::Exec(QStringLiteral("INSERT INTO RECNAME (Record, Descript, AgeGroups, OUTDOOR, Flag) VALUES (?, 'Club', 'A', 'O', 'C')"),
                {kRecordFile});
    gRecordFiles = {{.Record = kRecordFile, .Descript = QStringLiteral("Club"), .AgeGroups = QStringLiteral("A"),
                     .Flag = QStringLiteral("C"), .OutDoor = QStringLiteral("O")}};
    // clang-format on
    gCurrentRecordFile = kRecordFile;
}

// The database, its look-up arrays, the record file and the report database, made on the first
// call.
Fixture& TheFixture()
{
    static Fixture f;
    if (f.results == 0) {
        f.results = bench::GenerateRanked(f.dir.filePath(QStringLiteral("Team.mdb")), 1000000, 20000);
        AddRecordFile();
        BuildEventNames();
        GetGroups();
        gTeamCount = GetTeamArray();
        CheckReportDatabase(nullptr);
    }
    return f;
}

qint64 RowsOf(const char* table)
{
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table), db::dbOpenSnapshot);
    const qint64 n = rs.Value(0).nzLong();
    rs.Close();
    return n;
}

// The milliseconds of each step of one run.
struct Steps {
    double ranking = 0, query = 0, table = 0, order = 0, sheet = 0, header = 0, pages = 0;
    qint64 marks = 0;
};

void Lap(QElapsedTimer& t, double& into)
{
    into = double(t.nsecsElapsed()) / 1e6;
    t.restart();
}

// The run of the print flow for O without the form: ranking, query, table, the steps before the
// spreadsheet (sort index, trim, team copy, stored order), spreadsheet rows, the record index and
// header, and the first page of the template as the viewer shows it; false when a step found nothing.
bool Run(const TopMarksOptions& o, Steps& steps)
{
    TopMarksRun run;
    gRptSettings.Sortby = o.sort;
    if (!GetTTReportTitles(o, run))
        bench::Fail("the template was not found");
    QElapsedTimer t;
    t.start();
    QString line;
    RunRankingService(TopMarksRankingRequest(o, line), bench::TheDialogsPanel());
    Lap(t, steps.ranking);
    TopMarksCursor cursor;
    if (!GetTopTimes(o, run, cursor))
        return false;
    steps.marks = cursor.count();
    Lap(t, steps.query);
    const bool loaded = LoadReportTableTopTimes(o, run, cursor, {});
    Lap(t, steps.table);
    if (!loaded)
        return false;
    // What the print flow does between the table and the template, in its order.
    AddIndexToReportTable(gRptSettings.Sortby, o.chronological, o.forSpreadSheet);
    if (run.groupByEvent && !o.forRecords)
        RemoveExtraTimes(nullptr, ReportMarkTable::RMEETI, run.bestOnly, run.topN,
                         o.sort == tmsEvent && o.ageGrouping != QLatin1String("O"));
    CopyTeamToReport();
    Lap(t, steps.order);
    if (o.forSpreadSheet && !LoadReportTableSpreadSheet(o, {}))
        return false;
    Lap(t, steps.sheet);
    if (o.allRecords || o.recordHeaders)
        AddMultiRecordIndexToReportTable(QString(kKindIndividual));
    WriteReportHeader(run.reportTitle, TopMarksOptionString(o, run), QString(), QString(), GetMiscLine(run.topN, o.meetTypeKey),
                      QString());
    Lap(t, steps.header);
    std::unique_ptr<report::Report> r = report::Report::open(run.reportPath);
    if (!r)
        bench::Fail("the template did not open");
    for (const QString& field : EventOrderWithinAthlete(o) ? TopMarksEventOrderFields() : QStringList())
        r->appendSortField(report::ValueRef::parse(field));
    r->setRowSource(std::make_shared<report::EngineRowSource>(gRptDb));
    // The first page as the viewer shows it, with the page count.
    const report::PageModel& m = r->preview();
    if (m.pageCount() > 0)
        benchmark::DoNotOptimize(m.page(0).items.size());
    Lap(t, steps.pages);
    return true;
}

// RUN counts from 0: the first run's ranking follows other ranks (another benchmark's or the
// generator's), a repeat's its own, with nothing written since unless the benchmark writes.
void Report(benchmark::State& state, int run, const Steps& steps, double seconds, long before)
{
    state.SetIterationTime(seconds);
    state.counters[run == 0 ? "ranking_first_ms" : "ranking_repeat_ms"] = steps.ranking;
    state.counters["query_ms"] = steps.query;
    state.counters["table_ms"] = steps.table;
    state.counters["order_ms"] = steps.order;
    state.counters["sheet_ms"] = steps.sheet;
    state.counters["header_ms"] = steps.header;
    state.counters["pages_ms"] = steps.pages;
    state.counters["marks"] = double(steps.marks);
    state.counters["rss_kb_before"] = double(before);
    state.counters["rss_kb_peak"] = double(bench::ProcessStatusKb("VmHWM"));
}

// Plain SQLite beside the run of O: its main statement read in place, RMEETI's rows written, and
// the ranking run's TRANK over the meets MEETFILTER lets through.
void Plain(benchmark::State& state, const TopMarksOptions& o, const QString& meetFilter)
{
    TopMarksRun run;
    const TopMarksStatement statement = TopMarksSQL(o, run);
    state.counters["plain_query_ms"] = bench::PlainSelectMs(gDb, statement.sql, statement.params);
    state.counters["plain_write_ms"] = bench::PlainCopyMs(gRptDb, QStringLiteral("RMEETI"), QStringLiteral("SPLIT"));
    state.counters["plain_ranking_ms"] = bench::PlainTRankMs(gDb, meetFilter);
}

void BM_RecordMatchUpdatingRecords(benchmark::State& state)
{
    TheFixture();
    TopMarksOptions o;
    o.forRecords = true;
    o.topN = 5;
    o.since = true;
    o.sinceBox = bench::MeetDay(bench::kMeets - 249);
    o.selectedRecord = true; // "Show Ties with Current Record"
    o.updateRecords = true;
    int run = 0;
    for (auto _ : state) {
        // Every run starts from the same record file.
        state.PauseTiming();
        ResetRecords();
        state.ResumeTiming();
        const long before = bench::ProcessStatusKb("VmRSS");
        QElapsedTimer t;
        t.start();
        Steps steps;
        if (!Run(o, steps))
            bench::Fail("no mark matched a record");
        Report(state, run++, steps, double(t.nsecsElapsed()) / 1e9, before);
        state.counters["matches"] = double(RowsOf("RPTRECS"));
    }
    // After the runs, so that its pages count in no run's peak memory.
    Plain(state, o, QStringLiteral("MEET.START>=") + bench::PlainDay(o.sinceBox));
}

void BM_SpreadsheetOfAllAthletes(benchmark::State& state)
{
    TheFixture();
    TopMarksOptions o;
    o.forSpreadSheet = true;
    o.sort = tmsName;
    o.topN = 1;
    o.eventClass = 1;
    o.venue = tmvOutdoors;
    int run = 0;
    for (auto _ : state) {
        const long before = bench::ProcessStatusKb("VmRSS");
        Steps steps;
        if (!Run(o, steps))
            bench::Fail("the spreadsheet found no marks");
        // The ranking run is the re-rank dialog's, with its panel, before the report's own work: the time is the
        // report's, the counters give the ranking and the coach's whole wait.
        const double report = steps.query + steps.table + steps.order + steps.sheet + steps.header + steps.pages;
        state.counters[run == 0 ? "with_ranking_first_ms" : "with_ranking_repeat_ms"] = steps.ranking + report;
        Report(state, run++, steps, report / 1e3, before);
        state.counters["athletes"] = double(RowsOf("RSPREAD"));
    }
    // After the runs, so that its pages count in no run's peak memory.
    Plain(state, o, QStringLiteral("MEET.OUT_DOOR='O'"));
}

void BM_ByNameSinceADateNotInDateOrder(benchmark::State& state)
{
    TheFixture();
    const TopMarksOptions o = bench::ByNameSinceADate(false);
    int run = 0;
    for (auto _ : state) {
        const long before = bench::ProcessStatusKb("VmRSS");
        Steps steps;
        if (!Run(o, steps))
            bench::Fail("no marks since the date");
        const double report = steps.query + steps.table + steps.order + steps.header + steps.pages;
        state.counters[run == 0 ? "with_ranking_first_ms" : "with_ranking_repeat_ms"] = steps.ranking + report;
        Report(state, run++, steps, report / 1e3, before);
    }
    Plain(state, o, QStringLiteral("MEET.START>=") + bench::PlainDay(o.sinceBox));
}

// RMEETR and RSPLITS as the relay table leaves them: RELAYS relays of twenty groups, four
// runners and twelve splits each.
void FillRelayListing(int relays)
{
    gRptDb.Execute(QStringLiteral("DELETE FROM RMEETR"));
    gRptDb.Execute(QStringLiteral("DELETE FROM RSPLITS"));
    gRptDb.BeginTrans();
    for (int n = 0; n < relays; ++n) {
        const int group = n % 20;
        const qint32 mark = 4400 + n / 20 * 3;
        gRptDb.Execute(
            QStringLiteral("INSERT INTO RMEETR (MEET, MEETSTART, EVENT, DISTANCE, TEAMCODE, TEAM, AGEGROUP, SCORE, F_P, "
                           "SPLIT, LO_HI, LETTER, ANAME1, ANAME2, ANAME3, ANAME4, CONVT, SEX, INTEVENT, INTDIST, I_R) "
                           "VALUES (?, ?, 'Relay', ?, ?, ?, 'Open', ?, 'F', ?, ?, ?, ?, ?, ?, ?, ?, ?, 19, ?, 'R')"),
            0,
            {db::Variant(QStringLiteral("Meet %1").arg(n % 50)), db::Variant(QDate(2024, 5, 1 + n % 28)),
             db::Variant(QStringLiteral("%1m").arg(400 * (1 + group / 4))), db::Variant(QStringLiteral("T%1").arg(n % 40)),
             db::Variant(QStringLiteral("Team %1 & Sons").arg(n % 40)), db::Variant(QString::number(mark / 100.0, 'f', 2)),
             db::Variant(n + 1), db::Variant(group % 2 ? 99 : 1314), db::Variant(QString(QChar(u'A' + n % 3))),
             db::Variant(QStringLiteral("First <%1> Runner").arg(n)), db::Variant(QStringLiteral("Second Runner %1").arg(n)),
             db::Variant(QStringLiteral("Third Runner %1").arg(n)), db::Variant(QStringLiteral("Fourth Runner %1").arg(n)),
             db::Variant(mark), db::Variant(QString::fromLatin1(group / 2 % 2 ? "F" : "M")), db::Variant(400 * (1 + group / 4))});
        db::Params splits{db::Variant(n + 1)};
        QString columns, marks;
        for (int s = 0; s < 12; ++s) {
            columns += QStringLiteral(", [F(%1)]").arg(s);
            marks += QStringLiteral(", ?");
            splits.add(QString::number((mark / 12.0 * (s + 1)) / 100.0, 'f', 2));
        }
        gRptDb.Execute(QStringLiteral("INSERT INTO RSPLITS (SPLITID") + columns + QStringLiteral(") VALUES (?") + marks
                           + QStringLiteral(")"),
                       0, splits);
    }
    gRptDb.CommitTrans();
}

void BM_FlatHtmlOfRelaysWithRunnersAndSplits(benchmark::State& state)
{
    TheFixture();
    // Five lines a relay: the mark, two of runners, two of splits.
    FillRelayListing(bench::Sized(1960, 40));
    WriteReportHeader(QStringLiteral("Top Marks"), QString(), QString(), QString(), QString(), QString());
    TopMarksOptions o;
    o.relay = true;
    o.topN = 3;
    o.splits = 1;
    o.column = 3;
    QTemporaryDir out;
    qint64 written = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const FixedWidthHtmlPage page = TopMarksListing(o);
        if (!page.save(out.filePath(QStringLiteral("TopMarks.htm"))))
            bench::Fail("the page was not saved");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        written = page.lines().size();
    }
    state.counters["lines"] = double(written);
}

BENCHMARK(BM_RecordMatchUpdatingRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SpreadsheetOfAllAthletes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ByNameSinceADateNotInDateOrder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FlatHtmlOfRelaysWithRunnersAndSplits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return ks::bench::RunReportBenchmarks(argc, argv, [] { return std::size_t(TheFixture().results); });
}
