// The athlete results window over the generated 1,000,000 results (KESTRUN_BENCH_RESULTS changes
// it), on an athlete given 500 of them (KESTRUN_BENCH_ATHLETE_RESULTS changes that): the re-query
// of one keystroke in the Best box, with the list repainted,
//   since=0  on the stored rank (goal 100 ms)
//   since=1  with a since date: a ranking run for that one athlete, then the list (goal 300 ms)
// Beside each time the process's resident memory before and after.
#include "../ranking/ResultsGenerator.h"

#include "core/FormHelpers.h"
#include "core/LookupArrays.h"
#include "data/EventNames.h"
#include "data/RankPasses.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/TestHost.h"
#include "platform/ui/Windows.h"
#include "results/frmAthleteResults.h"
#include "../BenchProgram.h"
#include "../BenchMemory.h"
#include "../BenchSize.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace ks;

namespace {

struct AthBenchFixture {
    QTemporaryDir dir;
    qint32 athlete = 1;
    QString sex;
    size_t results = 0;
    int athleteResults = 0;
};

int AthBenchEnvInt(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

AthBenchFixture& TheAthBenchFixture()
{
    static AthBenchFixture f;
    static bool made = false;
    if (!made) {
        made = true;
        const int results = bench::ResultCount(1000000, 20000);
        const int wanted = AthBenchEnvInt("KESTRUN_BENCH_ATHLETE_RESULTS", bench::Sized(500, 50));
        f.results = bench::Generate(f.dir.filePath(QStringLiteral("Team.mdb")), results).rows.size();
        // The generator spreads about 50 results over each athlete: the benched athlete takes
        // individual results of others, spread over the meets and events, until it has WANTED.
        db::Recordset own =
            gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE ATHLETE=?"), db::dbOpenSnapshot, 0, {f.athlete});
        const int have = int(own.Value(0).nzLong());
        own.Close();
        const int take = std::max(0, wanted - have);
        if (take > 0) {
            // One result a meet event and round per athlete: the taken rows skip the athlete's own.
            std::set<std::pair<qint32, QString>> held;
            db::Recordset mineBefore =
                gDb.OpenRecordset(QStringLiteral("SELECT MTEVENT, F_P FROM RESULT WHERE ATHLETE=? AND I_R='I'"),
                                  db::dbOpenSnapshot, 0, {f.athlete});
            for (; !mineBefore.Eof(); mineBefore.MoveNext())
                held.emplace(qint32(mineBefore.Value(0).nzLong()), mineBefore.Value(1).nzString());
            mineBefore.Close();
            db::Recordset others = gDb.OpenRecordset(
                QStringLiteral("SELECT RESULT, MTEVENT, F_P FROM RESULT WHERE I_R='I' AND ATHLETE<>? ORDER BY RESULT"),
                db::dbOpenSnapshot, 0, {f.athlete});
            std::vector<std::pair<qint32, std::pair<qint32, QString>>> rows;
            for (; !others.Eof(); others.MoveNext())
                rows.push_back(
                    {qint32(others.Value(0).nzLong()), {qint32(others.Value(1).nzLong()), others.Value(2).nzString()}});
            others.Close();
            const size_t step = std::max<size_t>(1, rows.size() / size_t(take) / 2);
            gDb.BeginTrans();
            int n = 0;
            for (size_t i = 0; i < rows.size() && n < take; i += step) {
                if (!held.insert(rows[i].second).second)
                    continue;
                gDb.Execute(QStringLiteral("UPDATE RESULT SET ATHLETE=?, TEAM=? WHERE RESULT=?"), db::dbFailOnError,
                            {f.athlete, 1 + f.athlete % bench::kTeams, rows[i].first});
                ++n;
            }
            gDb.CommitTrans();
        }
        db::Recordset mine =
            gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM RESULT WHERE ATHLETE=?"), db::dbOpenSnapshot, 0, {f.athlete});
        f.athleteResults = int(mine.Value(0).nzLong());
        mine.Close();
        db::Recordset sex =
            gDb.OpenRecordset(QStringLiteral("SELECT Sex FROM ATHLETE WHERE Athlete=?"), db::dbOpenSnapshot, 0, {f.athlete});
        f.sex = sex.Eof() ? QString() : sex.Value(0).nzString();
        sex.Close();
        // Stored ranks as the writers keep them.
        RerankAll(PassProgress());
        BuildEventNames();
        GetGroups();
        gTeamCount = GetTeamArray();
    }
    return f;
}

// The window as the athlete browser opens it: its members set, shown on top, the others tiled.
frmAthleteResults* OpenAthBenchWindow(const AthBenchFixture& f)
{
    auto* w = static_cast<frmAthleteResults*>(CreateAthleteResults(nullptr));
    w->setWindowTitle(QStringLiteral("A Athlete 1 Individual Results"));
    w->setProperty("theAthlete", f.athlete);
    w->setProperty("theSex", f.sex);
    w->setProperty("MeetSinceDate", gNoDate);
    w->setProperty("ReturnFocus", false);
    w->resize(w->width(), 600);
    w->show();
    ui::SetTopMost(w, true);
    TileAthleteResults(nullptr);
    w->GetResults();
    return w;
}

void CloseAthBenchWindow(frmAthleteResults* w)
{
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_BestKeystroke(benchmark::State& state)
{
    AthBenchFixture& f = TheAthBenchFixture();
    const bool since = state.range(0) != 0;
    frmAthleteResults* w = OpenAthBenchWindow(f);
    if (since) {
        w->SSDateSince->setDate(QDate(2020, 6, 1));
        w->SSCFilter[4]->click();
    }
    w->txtFastest->setText(QStringLiteral("3"));
    w->SSCFilter[0]->click();
    w->TDBGResults->grab();
    // Each keystroke types one digit after the "3" or takes it away again.
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        const QString text = longer ? QStringLiteral("30") : QStringLiteral("3");
        const long before = bench::ProcessStatusKb("VmRSS");
        QElapsedTimer t;
        t.start();
        w->txtFastest->setText(text);
        w->TDBGResults->grab();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        state.counters["rows"] = w->TDBGResults->rowCount();
        state.counters["rss_kb_before"] = double(before);
        state.counters["rss_kb_after"] = double(bench::ProcessStatusKb("VmRSS"));
    }
    CloseAthBenchWindow(w);
}

BENCHMARK(BM_BestKeystroke)->Arg(0)->ArgName("since")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BestKeystroke)->Arg(1)->ArgName("since")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    std::printf("%zu results; athlete %d with %d\n", TheAthBenchFixture().results, TheAthBenchFixture().athlete,
                TheAthBenchFixture().athleteResults);
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}
