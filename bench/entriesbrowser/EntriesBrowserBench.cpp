// The entries browser and entries by name over a large team database (goals, not asserted, on
// 2 cores):
//   a  the browser's first paint (open, query, the visible rows drawn) under 0.5 s
//   b  a full scroll of the browser with every computed cell under 3 s
//   c  an athlete change in entries by name (events, cells, counts) under 100 ms
// The team database is made by the program's own creation code and filled with 5,000 athletes,
// a meet with 5,000 entries of which half have no seed mark (their cells look up best marks),
// and 200,000 results (KESTRUN_BENCH_RESULTS changes it) over 500 meets.
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/SharedRecordsets.h"
#include "entries/frmEntNa.h"
#include "entries/frmEntry.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TestHost.h"
#include "../BenchProgram.h"
#include "../BenchTeamDb.h"
#include "../BenchSize.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>

using namespace ks;

namespace {

// The entry loop below makes 5,000 entries, so with this number each athlete gets exactly one.
constexpr int kBrowserAthletes = 5000;
constexpr int kBrowserMeets = 500;
constexpr int kBrowserEvents = 10;

// The fill's statements go through here, so dbFailOnError is passed with each of them.
void BrowserExec(const QString& sql, const db::Params& params = {})
{
    gDb.Execute(sql, db::dbFailOnError, params);
}

struct BrowserFixture {
    QTemporaryDir dir;
    qint32 meet = 0;
};

void BrowserGenerate(BrowserFixture& f, int results)
{
    bench::NewTeamDatabase(f.dir.filePath(QStringLiteral("Team.mdb")),
                           {"CODE", "AGEGROUPS", "BRACKET", "TEAM", "MEET", "MTEVENT", "MTEVENTE", "RESULT", "ATHLETE", "ENTRY"});
    std::mt19937 random(20240601);
    std::normal_distribution<double> normal(0.0, 1.0);
    // The whole fill is a single transaction, which spares a commit for each row.
    gDb.BeginTrans();
    for (int t = 1; t <= 10; ++t)
        BrowserExec(QStringLiteral("INSERT INTO TEAM (Team, TCode, TName) VALUES (?, ?, ?)"),
                    {t, QStringLiteral("T%1").arg(t), QStringLiteral("Team %1").arg(t)});
    // Neighbours go to different teams: athlete 10 is in team 10 and athlete 11 in team 1 again,
    // 500 to a team.
    for (int a = 1; a <= kBrowserAthletes; ++a)
        BrowserExec(
            QStringLiteral(
                "INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex, Birth, Inactive) VALUES (?, ?, ?, 'A', 'M', ?, False)"),
            {a, 1 + (a - 1) % 10, QStringLiteral("Athlete %1").arg(a, 4, 10, QLatin1Char('0')),
             QDate(2006, 1, 1).addDays(a % 1500)});
    for (int m = 1; m <= kBrowserMeets; ++m) {
        BrowserExec(
            QStringLiteral("INSERT INTO MEET (Meet, MName, Start, [End], MEET_KIND, AGEGROUPS) VALUES (?, ?, ?, ?, 'T', 'A')"),
            {m, QStringLiteral("Meet %1").arg(m), QDate(2020, 1, 4).addDays(m * 3), QDate(2020, 1, 4).addDays(m * 3)});
        // Each past meet has one event whose MtEvent equals the meet's number; the results rely on
        // this and pass meet for both columns.
        BrowserExec(QStringLiteral("INSERT INTO MTEVENT (MtEvent, MEET, MTEV, EVENT, DISTANCE, SEX, I_R, LO_HI, EVENT_YM) "
                                   "VALUES (?, ?, 1, 1, 100, 'M', 'I', 99, 'M')"),
                    {m, m});
    }
    // A round of 5,000 results gives each athlete one result at one distance. n = 12,345 is round
    // 2 and athlete 2346, at meet 1 + (14 + 2346) % 500 = 361 and distance 300.
    for (int n = 0; n < results; ++n) {
        const qint32 athlete = 1 + n % kBrowserAthletes;
        const qint32 meet = 1 + (n / kBrowserAthletes * 7 + athlete) % kBrowserMeets;
        // The distances run from 100 to 1000 and start again after ten rounds, so 200,000 results
        // give each athlete four at each distance.
        const qint32 distance = 100 * (1 + (n / kBrowserAthletes) % kBrowserEvents);
        // The mean is 12.5 for each unit of distance and the deviation equals the distance: 300
        // gives 3750 and 300. The result is kept at 1 or above.
        const qint32 score = qint32(std::max(1.0, distance * 12.5 + normal(random) * distance));
        BrowserExec(
            QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, "
                           "MARK_YD, EV_SPEC, F_P, TIMING, RANK) VALUES (?, ?, ?, ?, 'I', 1, ?, ?, 0, ?, 'M', '', 'F', 'A', 1)"),
            {meet, athlete, 1 + (athlete - 1) % 10, meet, distance, score, score});
    }
    // One past the filled meets, so the entries get a meet without results.
    f.meet = kBrowserMeets + 1;
    BrowserExec(QStringLiteral("INSERT INTO MEET (Meet, MName, Start, [End], MEET_KIND, AGEGROUPS, Since, AgeUp, MaxEnt) "
                               "VALUES (?, 'Entry meet', ?, ?, 'T', 'A', ?, ?, 3)"),
                {f.meet, QDate(2024, 6, 1), QDate(2024, 6, 1), QDate(2000, 1, 1), QDate(2024, 6, 1)});
    // MtEvent e stands for distance 100 * e, the same distances the results use, so a best mark
    // can exist for each event.
    for (int e = 1; e <= kBrowserEvents; ++e)
        BrowserExec(
            QStringLiteral("INSERT INTO MTEVENTE (MtEvent, MEET, MTEV, MTEVX, EVENT, DISTANCE, SEX, I_R, LO_HI, STANDARD, "
                           "BETTERTHAN, EVENT_YM, AthsInRelay, SESSION, DIVISION, BRACKET) "
                           "VALUES (?, ?, ?, '', 1, ?, 'M', 'I', 99, 0, True, 'M', 0, 0, '', 0)"),
            {e, f.meet, e, 100 * e});
    for (int n = 0; n < 5000; ++n) {
        const qint32 athlete = 1 + n % kBrowserAthletes;
        const int event = 1 + n % kBrowserEvents;
        // An even n has no seed. As n and n % 10 are both even or both odd, events 1, 3, 5, 7 and
        // 9 hold the entries without a seed and the other five hold those with one. n = 3 is event
        // 4 with 5000, the mean score at 400.
        const qint32 seed = n % 2 == 0 ? 0 : 1250 * event;
        BrowserExec(QStringLiteral("INSERT INTO ENTRY (MEET, MTEVENT, ATHLETE, TEAM, I_R, SCORE, MISC, ENGLISH, TIMING, EX) "
                                   "VALUES (?, ?, ?, ?, 'I', ?, '', 'M', 'A', '')"),
                    {f.meet, event, athlete, 1 + (athlete - 1) % 10, seed});
    }
    gDb.CommitTrans();
    gEventNames[1] = QStringLiteral("Dash");
    // Called after the commit, when the ten teams are stored.
    gTeamCount = GetTeamArray();
}

// The first benchmark to run pays for the fill, before its timed loop; the later ones find the
// same open database. They read it without adding rows here, so their order does not change the
// data.
BrowserFixture& TheBrowserFixture()
{
    static BrowserFixture* f = [] {
        auto* made = new BrowserFixture;
        const int results = bench::ResultCount(200000, 5000);
        BrowserGenerate(*made, results);
        return made;
    }();
    return *f;
}

void BM_BrowserFirstPaint(benchmark::State& state)
{
    BrowserFixture& f = TheBrowserFixture();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // The opener takes no argument, so the meet is chosen through this global before the call.
        gCurrentMeet = f.meet;
        QPointer<frmEntry> w = OpenEntryBrowser();
        if (!w)
            bench::Fail("the browser did not open");
        w->resize(1200, 800);
        QPixmap pixmap(w->size());
        // render draws the window into the pixmap at once, so the paint is complete when the clock
        // is read and does not depend on a later paint event.
        w->render(&pixmap);
        // The time is taken before the window is closed, so its teardown is not counted.
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        w->close();
        // The QPointer is null if close() has already deleted the window, and deleting null does
        // nothing.
        delete w.data();
    }
}

void BM_BrowserFullScroll(benchmark::State& state)
{
    BrowserFixture& f = TheBrowserFixture();
    gCurrentMeet = f.meet;
    // Opened outside the loop: opening is the first benchmark's figure, and this one measures the
    // cells alone.
    QPointer<frmEntry> w = OpenEntryBrowser();
    if (!w)
        bench::Fail("the browser did not open");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ui::DataGrid* g = w->TDBGEntry;
        qint64 chars = 0;
        // The scroll is a request for the text of each visible column of each row, in display
        // order; nothing is painted. The summed lengths keep the calls from being optimized away.
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c : g->visibleColumnsInOrder())
                chars += g->cellText(r, c).size();
        benchmark::DoNotOptimize(chars);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    w->close();
    delete w.data();
}

void BM_EntNaAthleteChange(benchmark::State& state)
{
    BrowserFixture& f = TheBrowserFixture();
    gCurrentMeet = f.meet;
    QPointer<frmEntNa> w = OpenEntriesByName();
    if (!w)
        bench::Fail("entries by name did not open");
    // Kept across iterations, so that each one moves on from the athlete before.
    int row = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Steps of 37 make each change a jump to a row that is not the neighbour. Twenty
        // iterations reach row 740, and the remainder wraps a shorter list. The list must hold at
        // least one row, or the remainder has no divisor.
        row = (row + 37) % w->TDBGAthlete->rowCount();
        w->TDBGAthlete->setRow(row);
        // The entry grid is read after the row change and inside the timing, so work that is put
        // off until a cell is asked for is counted too.
        for (int r = 0; r < w->TDBGEntry->rowCount(); ++r)
            for (int c : {0, 7, 10, 11, 12, 13, 14})
                benchmark::DoNotOptimize(w->TDBGEntry->cellText(r, c));
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    w->close();
    delete w.data();
}

} // namespace

BENCHMARK(BM_BrowserFirstPaint)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserFullScroll)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
// More iterations than the others, as a single change is short and each one lands on another row.
BENCHMARK(BM_EntNaAthleteChange)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    // The shared recordset is closed ahead of the database it belongs to; the benchmarks have
    // deleted their own windows by then.
    gRsAthlete.Close();
    CloseCurrentDB();
    return program.finish();
}
