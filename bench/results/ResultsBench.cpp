// Results by event over a team database of 200,000 results: an event of 500 athletes, the
// window opened through its opener as the meet browser opens it.
//   a  first paint of the athletes grid: the opener to the grid drawn once
//   b  a typed mark: the time written through the result writer with the event's re-rank
// Goals on 2 cores (not asserted): a under 200 ms, b under 50 ms. KESTRUN_BENCH_RESULTS changes
// the number of results.
#include "core/LookupArrays.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "base/LocalText.h"
#include "platform/db/Types.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/TestHost.h"
#include "results/frmResEv.h"
#include "../BenchProgram.h"
#include "../BenchTeamDb.h"
#include "../BenchSize.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

using namespace ks;

namespace {

constexpr int kAthletes = 5000;
constexpr int kTeams = 20;
constexpr int kEventAthletes = 500; // the event the window shows
constexpr int kEventsPerMeet = 20;

struct Fixture {
    QTemporaryDir dir;
    qint32 meet = 0; // the meet the window opens on
    qint32 dash = 0; // its first event, 500 athletes with results
};

int ResultCount()
{
    return bench::ResultCount(200000, 5000);
}

void Exec(const QString& sql, const db::Params& p = {})
{
    gDb.Execute(sql, db::dbFailOnError, p);
}

// The team database, created and opened as the program does, filled in one transaction: the
// window's meet holds the 500 results of its first event; the other meets hold the rest.
Fixture& TheFixture()
{
    static Fixture* f = [] {
        auto* fx = new Fixture;
        bench::NewTeamDatabase(fx->dir.filePath(QStringLiteral("Results.mdb")),
                               {"TEAM", "MEET", "MTEVENT", "MTEVENTE", "RESULT", "ATHLETE", "ENTRY", "RELAY"});
        std::mt19937 random(20240406);
        std::normal_distribution<double> normal(0.0, 1.0);
        gDb.BeginTrans();
        for (int t = 1; t <= kTeams; ++t)
            Exec(QStringLiteral("INSERT INTO TEAM (Team, TCode, TName) VALUES (?, ?, ?)"),
                 db::Params{db::Variant(qint32(t)), db::Variant(QStringLiteral("T%1").arg(t)),
                            db::Variant(QStringLiteral("Team %1").arg(t))});
        for (int a = 1; a <= kAthletes; ++a)
            // The first 500 are the men the window's event lists as eligible.
            Exec(QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex, Birth) VALUES (?, ?, ?, 'A', ?, ?)"),
                 db::Params{db::Variant(qint32(a)), db::Variant(qint32(1 + a % kTeams)),
                            db::Variant(QStringLiteral("Athlete%1").arg(a, 5, 10, QLatin1Char('0'))),
                            db::Variant(a <= kEventAthletes ? QStringLiteral("M") : QStringLiteral("F")),
                            db::Variant(QDate(2005, 1, 1).addDays(a % 1500))});
        const int results = ResultCount();
        const int perMeet = kEventAthletes * 2;
        const int meets = qMax(1, (results + perMeet - 1) / perMeet);
        qint32 mtEvent = 0;
        int written = 0;
        for (int m = 1; m <= meets; ++m) {
            const QDate day = QDate(2020, 1, 4).addDays(m * 2);
            Exec(QStringLiteral("INSERT INTO MEET (Meet, MName, Start, [End], MEET_KIND, AGEGROUPS, Out_Door, AgeUp) "
                                "VALUES (?, ?, ?, ?, 'T', 'O', 'O', ?)"),
                 db::Params{db::Variant(qint32(m)), db::Variant(QStringLiteral("Meet %1").arg(m)), db::Variant(day),
                            db::Variant(day), db::Variant(day)});
            for (int e = 1; e <= kEventsPerMeet; ++e) {
                ++mtEvent;
                Exec(QStringLiteral("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, LO_HI, DISTANCE, EVENT, SEX, I_R, EVENT_YM) "
                                    "VALUES (?, ?, ?, 99, ?, 1, 'M', 'I', 'M')"),
                     db::Params{db::Variant(mtEvent), db::Variant(qint32(m)), db::Variant(qint32(e)),
                                db::Variant(qint32(100 * e))});
                if (m == 1 && e == 1) {
                    fx->meet = m;
                    fx->dash = mtEvent;
                }
                // The window's event: 500 athletes; the meet's other events and the other meets
                // share the rest, two events of 500 a meet.
                const bool filled = (m == 1) ? e == 1 : e <= 2;
                if (!filled)
                    continue;
                for (int i = 0; i < kEventAthletes && written < results; ++i, ++written) {
                    const qint32 athlete = m == 1 ? qint32(1 + i) : qint32(1 + (i * 7 + m * 13 + e) % kAthletes);
                    const qint32 score = qint32(1180 * e + 90 * normal(random));
                    Exec(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, F_P, SCORE, NT, EVENT, DISTANCE, "
                                        "MARK_YD, SORT_ID) VALUES (?, ?, ?, ?, 'I', 'F', ?, 0, 1, ?, 'M', ?)"),
                         db::Params{db::Variant(qint32(m)), db::Variant(athlete), db::Variant(qint32(1 + athlete % kTeams)),
                                    db::Variant(mtEvent), db::Variant(score), db::Variant(qint32(100 * e)), db::Variant(score)});
                }
            }
        }
        gDb.CommitTrans();
        gEnglishUI = true;
        ui::SetEnglishDesignCaptions(true);
        gTeamCount = GetTeamArray();
        GetGroups();
        return fx;
    }();
    return *f;
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the window on the fixture's meet; "All Eligible" lists the event's 500 athletes.
frmResEv* Open()
{
    gCurrentMeet = TheFixture().meet;
    frmResEv* w = ShowResultsByEvent();
    if (!w)
        std::abort();
    return w;
}

void BM_FirstPaintOfAthleteGrid(benchmark::State& state)
{
    TheFixture();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        frmResEv* w = Open();
        (void)w->TDBGAthlete->view()->viewport()->grab();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.counters["rows"] = w->TDBGAthlete->rowCount();
        w->close(); // the window deletes itself
        Settle();
    }
}

void BM_TypedMarkWithRerank(benchmark::State& state)
{
    TheFixture();
    frmResEv* w = Open();
    Settle();
    int row = 0;
    int n = 0;
    for (auto _ : state) {
        const int r = row++ % qMax(1, w->TDBGAthlete->rowCount());
        w->TDBGAthlete->setRow(r);
        const QString typed = QStringLiteral("%1.%2").arg(10 + n % 5).arg(10 + n % 89);
        ++n;
        QElapsedTimer clock;
        clock.start();
        const bool ok = w->TDBGAthlete->setCellValue(r, 6, typed); // the final's time
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!ok)
            state.SkipWithError("the typed mark was refused");
    }
    w->close();
    Settle();
}

} // namespace

BENCHMARK(BM_FirstPaintOfAthleteGrid)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedMarkWithRerank)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}
