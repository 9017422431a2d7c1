// The team results window over the generated 1,000,000 results (KESTRUN_BENCH_RESULTS changes
// it), on the team with the most results:
//   a  opening the window to its first painted screen (goal 1.5 s)
//   b  Best 3 on the stored rank (goal 1 s)
//   c  Best 3 with a since date: a ranking run, then the list (goal 10 s)
//   d  one screen scrolled with the standards column shown, "MULT" (goal 30 ms)
// Beside each time the process's resident memory before and after, which should grow with the
// listed keys only.
#include "../ranking/ResultsGenerator.h"

#include "core/LookupArrays.h"
#include "data/EventNames.h"
#include "data/RankPasses.h"
#include "data/StandardsAccess.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/TestHost.h"
#include "results/frmTeamResults.h"
#include "../BenchProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace ks;

namespace {

// One instance lives for the whole process, so the folder is removed with it after main returns;
// main closes the database before that.
struct Fixture {
    QTemporaryDir dir;
    qint32 team = 0;
    size_t results = 0;
};

// Resident memory in kilobytes.
long ResidentKb()
{
    // A line such as "VmRSS:   51234 kB" yields 51234: the six characters of the label are cut
    // off, and stol skips the blanks and stops at the unit. Where this file does not exist the
    // loop never runs and the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// The first caller pays for building the database and later calls return the same object. The
// benchmarks therefore call it before their loops, outside the timed part.
Fixture& TheFixture()
{
    static Fixture f;
    static bool made = false;
    if (!made) {
        made = true;
        const int results = qEnvironmentVariableIsSet("KESTRUN_BENCH_RESULTS")
                                ? qEnvironmentVariableIntValue("KESTRUN_BENCH_RESULTS")
                                : 1000000;
        // Generate leaves gDb open on the new file, which the ranking, the query and the name
        // tables below depend on.
        f.results = bench::Generate(f.dir.filePath(QStringLiteral("Team.mdb")), results).rows.size();
        // Stored ranks as the writers keep them.
        RerankAll(PassProgress());
        db::Recordset rs = gDb.OpenRecordset(
            QStringLiteral("SELECT TEAM, COUNT(*) AS N FROM RESULT WHERE I_R='I' GROUP BY TEAM ORDER BY COUNT(*) DESC"),
            db::dbOpenSnapshot);
        // The rows come largest count first, so the first row is the busiest team among results
        // with I_R 'I'. With no such rows the team falls back to 1.
        f.team = rs.Eof() ? 1 : qint32(rs.Value(0).nzLong());
        rs.Close();
        BuildEventNames();
        GetGroups();
        gTeamCount = GetTeamArray();
    }
    return f;
}

void Paint(frmTeamResults* w)
{
    // grab draws the grid into a pixmap before it returns, so the drawing falls inside the
    // caller's clock without an event loop; the pixmap itself is dropped.
    w->TDBGResults->grab();
}

void Report(benchmark::State& state, double seconds, long before, long after, int rows)
{
    // The benchmarks are registered with UseManualTime, so this value is the one reported. The
    // counters are overwritten on each pass and show the last one.
    state.SetIterationTime(seconds);
    state.counters["rows"] = rows;
    state.counters["rss_kb_before"] = double(before);
    state.counters["rss_kb_after"] = double(after);
}

void BM_OpenToFirstScreen(benchmark::State& state)
{
    Fixture& f = TheFixture();
    for (auto _ : state) {
        const long before = ResidentKb();
        QElapsedTimer t;
        t.start();
        frmTeamResults* w = ShowTeamResultsForTeam(f.team);
        Paint(w);
        const double s = t.nsecsElapsed() / 1e9;
        // The seconds were taken on the line above, so reading the memory adds nothing to the
        // time.
        Report(state, s, before, ResidentKb(), w->TDBGResults->rowCount());
        w->close();
        // No event loop runs between passes, so deferred deletions are sent by hand. Otherwise
        // closed windows would pile up and raise the next memory reading.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_Best3(benchmark::State& state)
{
    Fixture& f = TheFixture();
    const bool since = state.range(0) != 0;
    for (auto _ : state) {
        // Each pass filters a freshly opened window, and opening it stays outside the clock.
        frmTeamResults* w = ShowTeamResultsForTeam(f.team);
        w->txtFastest->setText(QStringLiteral("3"));
        if (since) {
            w->SSDateSince->setDate(QDate(2022, 1, 1));
            // setChecked emits toggled but not clicked; the click on filter 0 below is the step
            // that is timed.
            w->SSCFilter[4]->setChecked(true);
        }
        const long before = ResidentKb();
        QElapsedTimer t;
        t.start();
        w->SSCFilter[0]->click();
        Paint(w);
        const double s = t.nsecsElapsed() / 1e9;
        Report(state, s, before, ResidentKb(), w->TDBGResults->rowCount());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_ScrollOneScreenWithStandards(benchmark::State& state)
{
    Fixture& f = TheFixture();
    frmTeamResults* w = ShowTeamResultsForTeam(f.team);
    w->resize(1200, 800);
    gCurrentStandard = QStringLiteral("MULT");
    OpenMultipleStandards();
    // click does nothing on a disabled button, so the box is enabled first.
    w->chkStandards->setEnabled(true);
    w->chkStandards->click();
    Paint(w);
    QTableView* view = w->TDBGResults->view(0);
    // Rows per screen: a view 700 high with rows of 20 gives 35. Both inner limits keep the
    // divisor and the step at 1 or more.
    const int screen = std::max(1, view->height() / std::max(1, view->verticalHeader()->defaultSectionSize()));
    int top = 0;
    for (auto _ : state) {
        // With 1000 rows and a screen of 35 the modulus is 965: top runs 35, 70 and so on to 945,
        // then wraps to 15, so a full screen always remains below it. A list no longer than one
        // screen gives modulus 1 and stays at row 0.
        top = (top + screen) % std::max(1, w->TDBGResults->rowCount() - screen);
        QElapsedTimer t;
        t.start();
        w->TDBGResults->setRow(top);
        // Making the row current need not bring it to the top, so the view is scrolled explicitly
        // by a whole screen.
        view->scrollTo(view->model()->index(top, 0), QAbstractItemView::PositionAtTop);
        Paint(w);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    state.counters["rows"] = w->TDBGResults->rowCount();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The standards are closed after the window that shows them is gone, and the global is cleared
    // so that later windows do not start with it.
    CloseMultipleStandards();
    gCurrentStandard.clear();
}

BENCHMARK(BM_OpenToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// Arg becomes state.range(0): 0 ranks from the stored ranks, 1 adds the since date. The fixed
// iteration counts keep the library from repeating these long runs to fill its minimum time.
BENCHMARK(BM_Best3)->Arg(0)->ArgName("since")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Best3)->Arg(1)->ArgName("since")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ScrollOneScreenWithStandards)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    // If a filter skipped all the benchmarks, this call is the one that builds the database, so it
    // must come before the close below.
    std::printf("%zu results; team %d\n", TheFixture().results, TheFixture().team);
    if (gDb.IsOpen())
        CloseCurrentDB();
    return 0;
}
