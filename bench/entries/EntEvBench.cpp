// "Entry by Event" over a large team database (goals, not asserted, on 2 cores):
//   a  the athlete list of a relay event sorted by Best (the best 100 Dash of each athlete), under 1.5 s
//   b  the best-relay report over 200 ticked athletes with relay-leg times, under 2 s
// The team database is made by the program's own creation code and filled with 2,000 athletes of
// ten teams and 200,000 results (KESTRUN_BENCH_RESULTS changes it) over 500 meets: dashes, runs,
// hurdles and relay legs. The window is opened through its opener as the meet browser opens it.
#include "base/ShellLink.h"
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "entries/frmEntEv.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiColumnCombo.h"
#include "platform/ui/TestHost.h"
#include "reportkit/ReportDatabase.h"
#include "reportkit/ReportRunner.h"
#include "../BenchProgram.h"
#include "../BenchTeamDb.h"
#include "../BenchSize.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>

using namespace ks;

namespace {

constexpr int kTeams = 10;
// Has to divide evenly by kTeams: 2000 / 10 gives 200 athletes a team, and the team formulas below
// rely on that quotient to stay within 1 to 10.
constexpr int kAthletes = 2000;
constexpr int kMeets = 500;

// One sort of result: base is the mean of its scores and spread their standard deviation. Each
// event code used in the table below needs a name in gEventNames, which TheFixture sets.
struct Kind {
    int event;
    qint32 distance;
    const char* iR;
    double base, spread;
};

// The results of an athlete cycle through these.
const Kind kKinds[] = {{1, 100, "I", 1250, 90},   {1, 200, "I", 2550, 180}, {1, 400, "I", 5800, 400},
                       {2, 800, "I", 13000, 900}, {5, 110, "I", 1700, 120}, {1, 100, "N", 1200, 90}};

void Exec(const QString& sql, const db::Params& params = {})
{
    gDb.Execute(sql, db::dbFailOnError, params);
}

// The state the benchmarks and main share. The window is held by a QPointer, which turns null if
// the window is deleted elsewhere; pages is written by the preview callback.
struct Fixture {
    QTemporaryDir dir;
    qint32 meet = 0;
    QPointer<frmEntEv> window;
    int pages = 0;
};

void Generate(Fixture& f, int results)
{
    bench::NewTeamDatabase(f.dir.filePath(QStringLiteral("Team.mdb")),
                           {"CODE", "AGEGROUPS", "BRACKET", "TEAM", "MEET", "MTEVENT", "MTEVENTE", "RESULT", "ATHLETE", "ENTRY",
                            "RELAY", "ESPLITS"});

    // The fixed seed repeats the same scores from run to run, so timings are taken over the same
    // data.
    std::mt19937 random(20240601);
    std::normal_distribution<double> normal(0.0, 1.0);
    // One transaction holds the whole fill; without it each of the many thousand inserts would be
    // committed separately.
    gDb.BeginTrans();
    for (int t = 1; t <= kTeams; ++t)
        Exec(QStringLiteral("INSERT INTO TEAM (Team, TCode, TName) VALUES (?, ?, ?)"),
             {t, QStringLiteral("T%1").arg(t), QStringLiteral("Team %1").arg(t)});
    // Athletes 1 to 200 are in team 1 and 201 to 400 in team 2. The four-digit names make name
    // order the same as number order.
    for (int a = 1; a <= kAthletes; ++a)
        Exec(QStringLiteral(
                 "INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex, Birth, Inactive) VALUES (?, ?, ?, 'A', 'M', ?, False)"),
             {a, 1 + (a - 1) / (kAthletes / kTeams), QStringLiteral("Athlete %1").arg(a, 4, 10, QLatin1Char('0')),
              QDate(2006, 1, 1).addDays(a % 1500)});
    // The meets are three days apart and end in February 2024, before the entry meet of June 2024.
    for (int m = 1; m <= kMeets; ++m)
        Exec(QStringLiteral("INSERT INTO MEET (Meet, MName, Start, [End], MEET_KIND, AGEGROUPS) VALUES (?, ?, ?, ?, 'T', 'O')"),
             {m, QStringLiteral("Meet %1").arg(m), QDate(2020, 1, 4).addDays(m * 3), QDate(2020, 1, 4).addDays(m * 3)});
    // Each round of 2,000 results gives every athlete one result of the same kind. n = 4500 is
    // round 2 and athlete 501: a 400 at meet 1 + (14 + 501) % 500 = 16.
    for (int n = 0; n < results; ++n) {
        const qint32 athlete = 1 + n % kAthletes;
        const Kind& k = kKinds[(n / kAthletes) % std::size(kKinds)];
        // 7 shares no factor with 500, so an athlete does not return to a meet until 500 rounds
        // have passed.
        const qint32 meet = 1 + (n / kAthletes * 7 + athlete) % kMeets;
        // A draw far below the mean is raised to 1, so no score is zero or negative.
        const qint32 score = qint32(std::max(1.0, k.base + normal(random) * k.spread));
        Exec(
            QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, MARK_YD, "
                           "EV_SPEC, F_P, TIMING) VALUES (?, ?, ?, 0, ?, ?, ?, ?, 0, ?, 'M', '', 'F', 'A')"),
            {meet, athlete, 1 + (athlete - 1) / (kAthletes / kTeams), QString::fromLatin1(k.iR), k.event, k.distance, score,
             score});
    }
    // The number after the last filled meet, so the entry meet has no results of its own. Its
    // Since date lies before all the stored results.
    f.meet = kMeets + 1;
    Exec(
        QStringLiteral("INSERT INTO MEET (Meet, MName, Start, [End], MEET_KIND, AGEGROUPS, Since) VALUES (?, 'Entry meet', ?, ?, "
                       "'T', 'O', ?)"),
        {f.meet, QDate(2024, 6, 1), QDate(2024, 6, 1), QDate(2000, 1, 1)});
    // The single event of the entry meet: a 400 relay with four athletes, which both benchmarks
    // work on.
    Exec(QStringLiteral(
             "INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, EVENT, DISTANCE, SEX, I_R, LO_HI, STANDARD, BETTERTHAN, EVENT_YM, "
             "AthsInRelay, SESSION, DIVISION, BRACKET) VALUES (?, 1, '', 19, 400, 'M', 'R', 99, 0, True, 'M', 4, 0, '', 0)"),
         {f.meet});
    gDb.CommitTrans();
}

// Built on the first call and shared from then on, so the fill and the window's opening are paid
// once and outside the timed parts.
Fixture& TheFixture()
{
    static Fixture* f = [] {
        auto* made = new Fixture;
        const int results = bench::ResultCount(200000, 5000);
        Generate(*made, results);
        gEventNames[1] = QStringLiteral("Dash");
        gEventNames[2] = QStringLiteral("Run");
        gEventNames[5] = QStringLiteral("Hurdles");
        gEventNames[19] = QStringLiteral("Relay");
        gOptDashDistance = 400;
        bench::Ship(QStringLiteral("ksimprul.txt"));
        bench::Ship(QStringLiteral("Reports/TFBestRelay.rpt"));
        if (!CheckReportDatabase(nullptr))
            bench::Fail("the report database was not made");
        // Takes the place of the preview: it records the page count of the finished report in the
        // fixture. It holds a pointer to the fixture, and main clears it at the end.
        gShell.showReportPreview = [made](bool) { made->pages = gRptReport->pages().pageCount(); };
        gTeamCount = GetTeamArray();
        // OpenEntryByEvent takes no argument, so the current meet is set before the call.
        gCurrentMeet = made->meet;
        made->window = OpenEntryByEvent();
        if (!made->window)
            bench::Fail("the window did not open");
        return made;
    }();
    return *f;
}

// The combo row of TEAM in COMBO (the team list's rows follow gTeams after the blank row).
void ChooseTeam(ui::MultiColumnCombo* combo, qint32 team)
{
    for (int i = 0; i < int(gTeams.size()) - 1; ++i)
        if (gTeams[size_t(i)].Team == team)
            combo->setListIndex(i + 1);
}

void BM_BestSortOf2000(benchmark::State& state)
{
    Fixture& f = TheFixture();
    ChooseTeam(f.window->CSCboTeam[0], 0);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The handler is called directly, so the sort runs within the timed lines and does not
        // wait for an event loop.
        f.window->TDBGAthlete_HeadClick(8);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    // Reported so that a reader can see how many rows the time belongs to.
    state.counters["listed"] = f.window->TDBGAthlete->rowCount();
}

void BM_BestRelayReportOf200(benchmark::State& state)
{
    Fixture& f = TheFixture();
    // The window is shared and the sort benchmark last clicked head 8, so another head is clicked
    // before the list is changed.
    f.window->TDBGAthlete_HeadClick(1);
    f.window->CSCboTeam[0]->setListIndex(1); // the list: the first team's 200 athletes
    ChooseTeam(f.window->CSCboTeam[1], 1);
    f.window->chkUseSplits->setChecked(true);
    for (auto _ : state) {
        // Cleared on each pass, so the counter shows the last report's pages and not a count left
        // by an earlier one.
        f.pages = 0;
        QElapsedTimer clock;
        clock.start();
        // click() runs the connected slot before it returns, so the report is made inside the
        // timing.
        f.window->SSCBest[1]->click();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["listed"] = f.window->TDBGAthlete->rowCount();
    state.counters["pages"] = f.pages;
}

BENCHMARK(BM_BestSortOf2000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestRelayReportOf200)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    // Returns the fixture the benchmarks used; if a filter ran none of them, it is built here
    // first.
    Fixture& f = TheFixture();
    f.window->close();
    // If close() has already deleted the window, the QPointer is null and the delete does nothing.
    delete f.window.data();
    gShell.showReportPreview = nullptr;
    gRptReport.reset();
    CloseReportsDB();
    // The shared athlete recordset is closed before the database it reads from.
    gRsAthlete.Close();
    CloseCurrentDB();
    return program.finish();
}
