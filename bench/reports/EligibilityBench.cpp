// The meet eligibility grid and the entry spreadsheet over the generated results (1,000,000 by
// default, KESTRUN_BENCH_RESULTS changes it), with birth dates given to every athlete and a meet
// of 40 entry events (20 a sex, in the 15 - 18 and open groups) with 1,500 entered athletes added.
// Goals on 2 cores, not asserted: each under 5 s, the best marks found by index seeks. Beside each
// time the process's resident memory before and after and its peak, which should stay flat.
#include "../ranking/ResultsGenerator.h"

#include "data/DatabaseGlobals.h"
#include "data/EventNames.h"
#include "data/GetOptions.h"
#include "platform/db/Types.h"
#include "reports/EligibilityGrid.h"
#include "reportkit/ReportDatabase.h"
#include "../BenchMemory.h"
#include "../BenchProgram.h"
#include "PlainStatement.h"
#include "ReportBenchMain.h"
#include "../BenchSize.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace ks;

namespace {

constexpr qint32 kMeet = 900001;
constexpr int kEntryEvents = 40;

struct Fixture {
    QTemporaryDir dir;
    size_t results = 0;
    int entered = 0;
};

// The meet: 40 events of the generated kinds (races, jumps, throws) for both sexes, half of them
// 15 - 18, half open; athletes 1 to ENTERED entered in three events of their sex each.
void AddMeet(Fixture& f)
{
    const QDate start(2024, 6, 8), ageUp(2024, 6, 1);
    gDb.BeginTrans();
    // Births over seven years, so both groups of the meet have athletes.
    for (int a = 1; a <= bench::kAthletes; ++a)
        gDb.Execute(QStringLiteral("UPDATE ATHLETE SET Birth=? WHERE Athlete=?"), db::dbFailOnError,
                    {QDate(2004, 1, 1).addDays(a % 2500), a});
    gDb.Execute(QStringLiteral("INSERT INTO MEET (Meet, MName, Start, [End], AgeUp, Out_Door, Meet_Kind, AgeGroups) "
                               "VALUES (?, 'Eligibility Open', ?, ?, ?, 'O', 'T', 'A')"),
                db::dbFailOnError, {kMeet, start, start, ageUp});
    const auto& kinds = bench::MeetEvents();
    std::vector<qint32> keys;
    for (int e = 0; e < kEntryEvents; ++e) {
        const bench::EventKind& k = kinds[size_t(e / 2) % kinds.size()];
        const QString sex = e % 2 ? QStringLiteral("M") : QStringLiteral("F");
        gDb.Execute(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, EVENT, DISTANCE, SEX, I_R, LO_HI, STANDARD, "
                                   "BETTERTHAN, EVENT_YM, DIVISION, BRACKET, EV_SPEC, AthsInRelay) "
                                   "VALUES (?, ?, '', ?, ?, ?, 'I', ?, ?, True, ?, '', 0, ?, 4)"),
                    db::dbFailOnError,
                    {kMeet, e + 1, k.code, k.distance, sex, e < kEntryEvents / 2 ? 1518 : 99, qint32(k.base),
                     QString::fromLatin1(k.unit), QString::fromLatin1(k.note)});
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT MAX(MTEVENT) FROM MTEVENTE"), db::dbOpenSnapshot);
        keys.push_back(qint32(rs.Value(0).nzLong()));
        rs.Close();
    }
    f.entered = bench::Sized(1500, 150);
    for (int a = 1; a <= f.entered; ++a)
        for (int n = 0; n < 3; ++n) {
            // Odd athletes are men: the odd events.
            const int e = (a * 7 + n * 13) % (kEntryEvents / 2) * 2 + (a % 2);
            gDb.Execute(
                QStringLiteral("INSERT INTO ENTRY (MEET, ATHLETE, I_R, TEAM, SCORE, EX, MTEVENT, MISC, ENGLISH, HEAT, LANE) "
                               "VALUES (?, ?, 'I', ?, ?, '', ?, '', '', ?, ?)"),
                db::dbFailOnError,
                {kMeet, a, 1 + a % bench::kTeams, n == 0 ? 0 : 1200 + a % 300, keys[size_t(e)], 1 + a % 6, 1 + a % 8});
        }
    gDb.CommitTrans();
}

Fixture& TheFixture()
{
    static Fixture f;
    if (f.results == 0) {
        f.results = bench::GenerateRanked(f.dir.filePath(QStringLiteral("Team.mdb")), 1000000, 20000);
        AddMeet(f);
        BuildEventNames();
        CheckReportDatabase(nullptr);
    }
    return f;
}

EligibilityHost Host()
{
    EligibilityHost h;
    h.meet = kMeet;
    h.ageUpDate = QDate(2024, 6, 1);
    h.meetStart = QDate(2024, 6, 8);
    h.since = gNoDate;
    h.noTimes = true;
    h.heatLane = true;
    h.reportFile = QStringLiteral("/Reports/TFEligibleAge.rpt");
    return h;
}

void Run(benchmark::State& state, bool (*build)(EligibilityHost&), const char* table)
{
    Fixture& f = TheFixture();
    for (auto _ : state) {
        const long before = bench::ProcessStatusKb("VmRSS");
        EligibilityHost h = Host();
        QElapsedTimer t;
        t.start();
        if (!build(h))
            bench::Fail("the builder stored no row");
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        db::Recordset rs =
            gRptDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table), db::dbOpenSnapshot);
        state.counters["rows"] = double(rs.Value(0).nzLong());
        rs.Close();
        state.counters["entered"] = f.entered;
        state.counters["rss_kb_before"] = double(before);
        state.counters["rss_kb_after"] = double(bench::ProcessStatusKb("VmRSS"));
        state.counters["rss_kb_peak"] = double(bench::ProcessStatusKb("VmHWM"));
    }
    // Plain SQLite beside it, after the runs (its pages count in no run's peak memory): the
    // table's rows written.
    state.counters["plain_write_ms"] = bench::PlainCopyMs(gRptDb, QLatin1String(table));
}

// Plain SQLite's read of the grid's best marks: every athlete's rank-1 individual results in the
// meet's events, a thousand athletes a statement, as the grid asks for them.
double PlainBestMarksMs(const QString& file)
{
    QStringList terms, distances, codes;
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT DISTINCT DISTANCE, EVENT FROM MTEVENTE WHERE MEET=%1 AND I_R='I'").arg(kMeet), db::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString d = QString::number(rs.Value(0).nzLong()), e = QString::number(rs.Value(1).nzLong());
        terms << QStringLiteral("(DISTANCE=%1 AND EVENT=%2)").arg(d, e);
        if (!distances.contains(d))
            distances << d;
        if (!codes.contains(e))
            codes << e;
    }
    rs.Close();
    double ms = 0;
    for (int from = 1; from <= bench::kAthletes; from += 1000) {
        QStringList keys;
        for (int a = from; a < from + 1000 && a <= bench::kAthletes; ++a)
            keys << QString::number(a);
        ms += bench::RunPlain(file,
                              QStringLiteral("SELECT rowid, ATHLETE, DISTANCE, EVENT, MARK_YD, EV_SPEC, SCORE, SORT_ID, MEET, "
                                             "TIMING FROM RESULT WHERE ATHLETE IN (%1) AND I_R='I' AND RANK=1 AND DISTANCE "
                                             "IN (%2) AND EVENT IN (%3) AND (%4)")
                                  .arg(keys.join(QLatin1Char(',')), distances.join(QLatin1Char(',')),
                                       codes.join(QLatin1Char(',')), terms.join(QStringLiteral(" OR "))))
                  .ms;
    }
    return ms;
}

void BM_EligibilityGrid(benchmark::State& state)
{
    Run(state, &NewEligibilityReport, "RELIGIBL");
    state.counters["plain_best_marks_ms"] = PlainBestMarksMs(TheFixture().dir.filePath(QStringLiteral("Team.mdb")));
}

void BM_EntrySpreadsheet(benchmark::State& state)
{
    Run(state, &NewEntrySpreadSheet, "RELIGIBL");
}

BENCHMARK(BM_EligibilityGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EntrySpreadsheet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return ks::bench::RunReportBenchmarks(argc, argv, [] { return std::size_t(TheFixture().results); });
}
