// The high point and meets attended reports over the ranking benchmark's generated database
// (1,000,000 results), with points, places, birth dates and four runners for every relay:
//   a  the high point report, summed points with a quarter of the relay points, up to its first
//      page as the viewer shows it (goal: 1 s on 2 cores); the first page is timed apart, and
//      plain SQLite's run of the grouped points statement and of the relay statement beside it
//   b  the meets attended report with the counts and the athletes without meets (goal: under 5 s)
// The counters give the resident memory the run added and the process's peak, which should not grow
// with the results:
// the queries group in the engine and the forms keep one entry per athlete.
#include "../ranking/ResultsGenerator.h"
#include "base/ShellLink.h"
#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"
#include "reports/frmRptHighPoint.h"
#include "reports/frmRptMeetsAttended.h"
#include "../BenchMemory.h"
#include "../BenchProgram.h"
#include "../BenchSize.h"
#include "PlainStatement.h"
#include "ReportBenchMain.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <utility>

using namespace ks;

namespace {

struct PointsBenchFixture {
    QTemporaryDir dir;
    bool ready = false;

    void prepare()
    {
        if (ready)
            return;
        ready = true;
        bench::Generate(dir.filePath(QStringLiteral("Team.mdb")), bench::ResultCount(1000000, 20000));
        gDb.BeginTrans();
        for (int a = 1; a <= bench::kAthletes; ++a)
            gDb.Execute(QStringLiteral("UPDATE ATHLETE SET Birth=?, Inactive=False WHERE Athlete=?"), db::dbFailOnError,
                        {QDate(2008, 6, 30).addDays(-(a % 3000)), a});
        gDb.Execute(QStringLiteral("UPDATE RESULT SET POINTS=(RESULT Mod 11) * 100, PLACE=(RESULT Mod 9)"), db::dbFailOnError);
        gDb.Execute(QStringLiteral("INSERT INTO RELAY (RELAY, MEET, TEAM, SEX, [ATH(1)], [ATH(2)], [ATH(3)], [ATH(4)]) "
                                   "SELECT DISTINCT ATHLETE, MEET, TEAM, 'M', (ATHLETE Mod 20000) + 1, "
                                   "((ATHLETE + 5) Mod 20000) + 1, ((ATHLETE + 11) Mod 20000) + 1, "
                                   "((ATHLETE + 17) Mod 20000) + 1 FROM RESULT WHERE I_R='R'"),
                    db::dbFailOnError);
        gDb.CommitTrans();
        if (!CheckReportDatabase(nullptr))
            bench::Fail("the report database did not open");
        gShell.showReportPreview = [](bool) {};
    }
};

PointsBenchFixture& Fixture()
{
    static PointsBenchFixture f;
    f.prepare();
    return f;
}

qint64 ReportRows(const char* table)
{
    return gRptDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table), db::dbOpenSnapshot)
        .Value(0)
        .nzLong();
}

// Plain SQLite's statements of the summed points (the grouped query on the athletes, the meets and
// the results, as the form's filters leave it) and of the relay points.
const char* const kPlainPoints =
    "SELECT sum(RESULT.POINTS) AS PTS, min(RESULT.ATHLETE) AS ATH FROM Athlete INNER JOIN RESULT ON "
    "Athlete.Athlete = RESULT.ATHLETE INNER JOIN MEET ON MEET.MEET = RESULT.MEET WHERE RESULT.I_R = 'I' AND "
    "RESULT.POINTS > 0 AND NOT Athlete.Inactive GROUP BY Athlete.Athlete";
const char* const kPlainRelays =
    "SELECT RELAY.\"ATH(1)\", RELAY.\"ATH(2)\", RELAY.\"ATH(3)\", RELAY.\"ATH(4)\", RESULT.POINTS FROM RELAY INNER JOIN "
    "RESULT ON RELAY.RELAY = RESULT.ATHLETE INNER JOIN MEET ON MEET.MEET = RESULT.MEET INNER JOIN MTEVENT ON "
    "RESULT.MTEVENT = MTEVENT.MTEVENT WHERE RESULT.I_R = 'R' AND RESULT.POINTS > 0";

void BM_HighPointSummedWithRelayShares(benchmark::State& state)
{
    PointsBenchFixture& f = Fixture();
    frmRptHighPoint form;
    form.chkIncRelayPoints[0]->setChecked(true);
    // The preview the coach waits for: the page count and the first page.
    double firstPageMs = 0;
    int pages = 0;
    gShell.showReportPreview = [&](bool) {
        QElapsedTimer t;
        t.start();
        const report::PageModel& m = gRptReport->preview();
        pages = m.pageCount();
        if (pages > 0)
            benchmark::DoNotOptimize(m.page(0).items.size());
        firstPageMs = t.nsecsElapsed() / 1e6;
    };
    const long before = bench::ProcessStatusKb("VmRSS");
    bool first = true;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        form.SSCPrint_Click(0);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        state.counters["first_page_ms"] = firstPageMs;
        // The first click's wait, which the mean of the runs hides.
        if (std::exchange(first, false))
            state.counters["first_run_ms"] = t.nsecsElapsed() / 1e6;
    }
    gShell.showReportPreview = [](bool) {};
    state.counters["pages"] = pages;
    state.counters["athletes"] = double(ReportRows("RMEETI"));
    const QString file = f.dir.filePath(QStringLiteral("Team.mdb"));
    const bench::PlainRun points = bench::RunPlain(file, QString::fromLatin1(kPlainPoints));
    const bench::PlainRun relays = bench::RunPlain(file, QString::fromLatin1(kPlainRelays));
    state.counters["plain_points_ms"] = points.ms;
    state.counters["plain_points_rows"] = double(points.rows);
    state.counters["plain_relays_ms"] = relays.ms;
    state.counters["addedKb"] = double(bench::ProcessStatusKb("VmRSS") - before);
    state.counters["rss_kb_peak"] = double(bench::ProcessStatusKb("VmHWM"));
    if (ReportRows("RMEETI") == 0)
        bench::Fail("no athlete ranked");
}
BENCHMARK(BM_HighPointSummedWithRelayShares)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Plain SQLite's statement of the meets attended: one row for each athlete and meet.
const char* const kPlainAttended =
    "SELECT ATHLETE.LAST, ATHLETE.FIRST, ATHLETE.ATHLETE, TEAM.TCODE, MEET.START, ATTENDED.MEET, ATTENDED.NT FROM "
    "ATHLETE INNER JOIN (SELECT MEET, ATHLETE, min(NT) AS NT, min(I_R) AS I_R FROM RESULT WHERE coalesce(NT, 0) <> 2 AND "
    "I_R <> 'R' GROUP BY MEET, ATHLETE) AS ATTENDED ON ATHLETE.ATHLETE = ATTENDED.ATHLETE INNER JOIN TEAM ON "
    "ATHLETE.TEAM = TEAM.TEAM INNER JOIN MEET ON ATTENDED.MEET = MEET.MEET WHERE ATHLETE.ATHLETE > 0";

void BM_MeetsAttendedWithCountsAndNoMeets(benchmark::State& state)
{
    Fixture();
    frmRptMeetsAttended form;
    form.chkNoMeets->setChecked(true);
    double firstPageMs = 0;
    gShell.showReportPreview = [&](bool) {
        QElapsedTimer t;
        t.start();
        const report::PageModel& m = gRptReport->preview();
        if (m.pageCount() > 0)
            benchmark::DoNotOptimize(m.page(0).items.size());
        firstPageMs = t.nsecsElapsed() / 1e6;
    };
    const long before = bench::ProcessStatusKb("VmRSS");
    bool first = true;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        form.cmdOk_Click();
        state.counters["first_page_ms"] = firstPageMs;
        // The first click's wait, which the mean of the runs hides.
        if (std::exchange(first, false))
            state.counters["first_run_ms"] = t.nsecsElapsed() / 1e6;
    }
    gShell.showReportPreview = [](bool) {};
    state.counters["athletes"] = double(ReportRows("RATHINFO"));
    state.counters["athlete_meets"] = double(ReportRows("ATHMEETS"));
    // Plain SQLite beside it: the grouping of the results by meet and athlete that ATHMEETS holds,
    // read whole, and the write of ATHMEETS's rows.
    state.counters["plain_grouping_ms"] =
        bench::RunPlain(Fixture().dir.filePath(QStringLiteral("Team.mdb")), QString::fromLatin1(kPlainAttended)).ms;
    state.counters["plain_write_ms"] = bench::PlainCopyMs(gRptDb, QStringLiteral("ATHMEETS"));
    state.counters["addedKb"] = double(bench::ProcessStatusKb("VmRSS") - before);
    state.counters["rss_kb_peak"] = double(bench::ProcessStatusKb("VmHWM"));
    if (ReportRows("RATHINFO") == 0)
        bench::Fail("no athlete listed");
}
BENCHMARK(BM_MeetsAttendedWithCountsAndNoMeets)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}
