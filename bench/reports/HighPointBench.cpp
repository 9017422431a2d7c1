// The high point and meets attended reports over the ranking benchmark's generated database
// (1,000,000 results), with points, places, birth dates and four runners for every relay:
//   a  the high point report, summed points with a quarter of the relay points (goal: under 3 s
//      on 2 cores)
//   b  the meets attended report with the counts and the athletes without meets (goal: under 5 s)
// The counters give the resident memory the run added and the process's peak, which should not grow
// with the results:
// the queries group in the engine and the forms keep one entry per athlete.
#include "../ranking/ResultsGenerator.h"
#include "base/ShellLink.h"
#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"
#include "reportkit/ReportDatabase.h"
#include "reports/frmRptHighPoint.h"
#include "reports/frmRptMeetsAttended.h"
#include "../BenchMemory.h"
#include "../BenchProgram.h"
#include "../BenchSize.h"

#include <QCheckBox>
#include <QTemporaryDir>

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

void BM_HighPointSummedWithRelayShares(benchmark::State& state)
{
    Fixture();
    frmRptHighPoint form;
    form.chkIncRelayPoints[0]->setChecked(true);
    const long before = bench::ProcessStatusKb("VmRSS");
    for (auto _ : state)
        form.SSCPrint_Click(0);
    state.counters["athletes"] = double(ReportRows("RMEETI"));
    state.counters["addedKb"] = double(bench::ProcessStatusKb("VmRSS") - before);
    state.counters["rss_kb_peak"] = double(bench::ProcessStatusKb("VmHWM"));
    if (ReportRows("RMEETI") == 0)
        bench::Fail("no athlete ranked");
}
BENCHMARK(BM_HighPointSummedWithRelayShares)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MeetsAttendedWithCountsAndNoMeets(benchmark::State& state)
{
    Fixture();
    frmRptMeetsAttended form;
    form.chkNoMeets->setChecked(true);
    const long before = bench::ProcessStatusKb("VmRSS");
    for (auto _ : state)
        form.cmdOk_Click();
    state.counters["athletes"] = double(ReportRows("RATHINFO"));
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
