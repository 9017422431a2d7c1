// The stored and the scratch ranks over a large team database, against plain SQLite doing the
// same work on the same rows in the same run:
//   a  RerankAll when about 10% of the ranks change (after an import or a preferences save)
//   b  RerankAll from every rank 0
//   c  the ranking service's filtered TRANK run (individual mode, a date window, a meet type)
//   d  opening the file as the program does, beside a new file and plain SQLite's opening
//   e  the filtered runs the reports wait for (since a date, outdoor meets, since a date with
//      divisions apart, combined events), each three times: after another filter's ranks (#1),
//      at once again (#2: the file unchanged since, the run finds its ranks in place), and again
//      after a write elsewhere in the file (#3: the whole run over its own ranks)
// The team database is made by the program's own creation code and filled by a generator of
// 1,000,000 results (KESTRUN_BENCH_RESULTS changes it): 20,000 athletes, 1,000 meets, races in
// metres and yards, hand times, hurdles and throws with notes, field events in both units,
// combined events, relays by age range, relay legs, statuses, rows without a mark and ties. The
// peak memory of RerankAll is measured in a child process at 250,000 and at the full size.
#include "ResultsGenerator.h"
#include "core/RankingService.h"
#include "core/ResultSortKey.h"
#include "data/CreateDatabase.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/RankPasses.h"
#include "reports/MultiEventQuery.h"
#include "platform/db/Types.h"
#include "platform/ui/TestHost.h"
#include "../BenchProgram.h"
#include "../BenchMemory.h"
#include "../BenchSize.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <vector>

using namespace ks;

namespace {

using namespace ks::bench;

// ---- plain SQLite on the same rows ----

sqlite3* OpenPlain(const QString& path, const Generated& g)
{
    QFile::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    auto exec = [db](const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "plain SQLite: %s\n", err);
            std::abort();
        }
    };
    exec("PRAGMA cache_size=-131072");
    exec("CREATE TABLE MEET (MEET INTEGER PRIMARY KEY, START TEXT, MTYPE TEXT COLLATE NOCASE, OUT_DOOR TEXT)");
    exec("CREATE TABLE ATHLETE (ATHLETE INTEGER PRIMARY KEY, TEAM INTEGER, SEX TEXT, GRP TEXT)");
    exec("CREATE TABLE MTEVENT (MTEVENT INTEGER PRIMARY KEY, MEET INTEGER, LO_HI INTEGER, SEX TEXT, EVENT_YM TEXT COLLATE "
         "NOCASE, BRACKET INTEGER, DIVISION TEXT)");
    exec("CREATE TABLE RESULT (RESULT INTEGER, MEET INTEGER, ATHLETE INTEGER, TEAM INTEGER, MTEVENT INTEGER, I_R TEXT "
         "COLLATE NOCASE, EVENT INTEGER, DISTANCE INTEGER, SCORE INTEGER, NT INTEGER, SORT_ID INTEGER, MARK_YD TEXT COLLATE "
         "NOCASE, EV_SPEC TEXT COLLATE NOCASE, F_P TEXT, TIMING TEXT, WIND TEXT, MultiResultID INTEGER, RANK INTEGER, "
         "TRANK INTEGER)");
    exec("BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO MEET VALUES (?, ?, ?, ?)", -1, &st, nullptr);
    for (const auto& [m, day] : g.meets) {
        sqlite3_bind_int(st, 1, m);
        const QByteArray d = day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
        sqlite3_bind_text(st, 2, d.constData(), -1, SQLITE_TRANSIENT);
        const QByteArray t = Type(m).toLatin1();
        sqlite3_bind_text(st, 3, t.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, m % 3 ? "O" : "I", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO ATHLETE VALUES (?, ?, ?, ?)", -1, &st, nullptr);
    for (int a = 1; a <= kAthletes; ++a) {
        sqlite3_bind_int(st, 1, a);
        sqlite3_bind_int(st, 2, 1 + a % kTeams);
        sqlite3_bind_text(st, 3, a % 2 ? "M" : "F", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, "G", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO MTEVENT VALUES (?, ?, ?, ?, ?, 0, '')", -1, &st, nullptr);
    std::map<qint32, const Row*> events;
    for (const Row& r : g.rows)
        events.emplace(r.mtEvent, &r);
    for (const auto& [key, r] : events) {
        const EventKind& e = MeetEvents()[size_t((key - 1) % qint32(MeetEvents().size()))];
        sqlite3_bind_int(st, 1, key);
        sqlite3_bind_int(st, 2, r->meet);
        sqlite3_bind_int(st, 3, e.loHi);
        sqlite3_bind_text(st, 4, e.sex, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, e.unit, -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO RESULT VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, 0, 0, 0)", -1, &st,
                       nullptr);
    int key = 0;
    for (const Row& r : g.rows) {
        const char iR[2] = {r.iR, 0}, unit[2] = {r.unit, 0}, stage[2] = {r.stage, 0}, timing[2] = {r.timing, 0};
        sqlite3_bind_int(st, 1, ++key);
        sqlite3_bind_int(st, 2, r.meet);
        sqlite3_bind_int(st, 3, r.athlete);
        sqlite3_bind_int(st, 4, r.team);
        sqlite3_bind_int(st, 5, r.mtEvent);
        sqlite3_bind_text(st, 6, iR, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 7, r.event);
        sqlite3_bind_int(st, 8, r.distance);
        sqlite3_bind_int(st, 9, r.score);
        sqlite3_bind_int(st, 10, r.nt);
        sqlite3_bind_int(st, 11, r.sortId);
        sqlite3_bind_text(st, 12, unit, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 13, r.note, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 14, stage, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 15, timing, -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // RESULT with its five indexes, as the program's schema has them.
    exec("CREATE UNIQUE INDEX R_ZID ON RESULT (RESULT)");
    exec("CREATE INDEX R_Athlete ON RESULT (ATHLETE)");
    exec("CREATE INDEX R_Fast ON RESULT (ATHLETE, I_R, DISTANCE, EVENT, MARK_YD, EV_SPEC, RANK)");
    exec("CREATE INDEX R_FastField ON RESULT (ATHLETE, I_R, DISTANCE, EVENT, EV_SPEC, RANK)");
    exec("CREATE UNIQUE INDEX R_Meet ON RESULT (MEET, ATHLETE, I_R, MTEVENT, F_P)");
    exec("COMMIT");
    return db;
}

void PlainExec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "plain SQLite: %s\n", err);
        std::abort();
    }
}

// Every stored rank in window statements: running events by unit, field events across units,
// relays; no place without a mark or with a status. CHANGEDONLY writes only ranks that change.
void PlainRerank(sqlite3* db, bool changedOnly)
{
    const QString only = changedOnly ? QStringLiteral(" AND RESULT.RANK IS NOT r.k") : QString();
    const QString rank = QStringLiteral("CASE WHEN NT>0 THEN 9999 ELSE RANK() OVER (PARTITION BY %1 ORDER BY NT, SORT_ID) END");
    auto run = [&](const QString& partition, const QString& from, const QString& where) {
        const QString sql = QStringLiteral("UPDATE RESULT SET RANK=r.k FROM (SELECT RESULT.RESULT AS id, %1 AS k FROM %2 "
                                           "WHERE %3) AS r WHERE RESULT.RESULT=r.id%4")
                                .arg(rank.arg(partition), from, where, only);
        PlainExec(db, sql.toUtf8().constData());
    };
    PlainExec(db, "BEGIN");
    run(QStringLiteral("RESULT.ATHLETE, RESULT.DISTANCE, RESULT.EVENT, MTEVENT.EVENT_YM, RESULT.EV_SPEC"),
        QStringLiteral("RESULT JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT"),
        QStringLiteral("RESULT.I_R='I' AND RESULT.SCORE<>0 AND RESULT.DISTANCE<>0"));
    run(QStringLiteral("RESULT.ATHLETE, RESULT.EVENT, RESULT.EV_SPEC"), QStringLiteral("RESULT"),
        QStringLiteral("RESULT.I_R='I' AND RESULT.SCORE<>0 AND RESULT.DISTANCE=0"));
    run(QStringLiteral("RESULT.TEAM, MTEVENT.SEX, RESULT.DISTANCE, RESULT.EVENT, MTEVENT.LO_HI, MTEVENT.EVENT_YM"),
        QStringLiteral("RESULT JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT"),
        QStringLiteral("RESULT.I_R='R' AND RESULT.SCORE<>0"));
    PlainExec(db, changedOnly ? "UPDATE RESULT SET RANK=9999 WHERE SCORE=0 AND RANK IS NOT 9999"
                              : "UPDATE RESULT SET RANK=9999 WHERE SCORE=0");
    PlainExec(db, "COMMIT");
}

// The filtered TRANK run: every rank reset, then running and field events ranked in the window,
// under FILTER (conditions on MEET), DIVISION ranking each event division apart.
void PlainTRank(sqlite3* db, const QString& filter, bool division = false)
{
    const QString from = QStringLiteral("((RESULT JOIN MEET ON RESULT.MEET=MEET.MEET) JOIN ATHLETE ON "
                                        "RESULT.ATHLETE=ATHLETE.ATHLETE) JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT");
    const QString apart = division ? QStringLiteral(", MTEVENT.DIVISION") : QString();
    auto run = [&](const QString& partition, const QString& where) {
        const QString sql = QStringLiteral("UPDATE RESULT SET TRANK=r.k FROM (SELECT RESULT.RESULT AS id, RANK() OVER "
                                           "(PARTITION BY %1%5 ORDER BY SORT_ID) AS k FROM %2 WHERE %3 AND %4 AND "
                                           "RESULT.SCORE<>0) AS r WHERE RESULT.RESULT=r.id")
                                .arg(partition, from, where, filter, apart);
        PlainExec(db, sql.toUtf8().constData());
    };
    PlainExec(db, "BEGIN");
    PlainExec(db, "UPDATE RESULT SET TRANK=0 WHERE TRANK<>0");
    run(QStringLiteral("RESULT.ATHLETE, RESULT.DISTANCE, RESULT.EVENT, MTEVENT.EVENT_YM, RESULT.EV_SPEC"),
        QStringLiteral("RESULT.NT=0 AND RESULT.DISTANCE>0 AND RESULT.I_R='I'"));
    run(QStringLiteral("RESULT.ATHLETE, RESULT.EVENT, RESULT.EV_SPEC"),
        QStringLiteral("RESULT.NT=0 AND RESULT.DISTANCE=0 AND RESULT.I_R='I'"));
    PlainExec(db, "COMMIT");
}

QString PlainDay(const QDate& d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) + QLatin1Char('\'');
}

void PlainTRank(sqlite3* db, const QDate& since, const QDate& until, const QString& type)
{
    PlainTRank(
        db, QStringLiteral("MEET.START>=%1 AND MEET.START<=%2 AND MEET.MTYPE='%3'").arg(PlainDay(since), PlainDay(until), type));
}

// ---- the runs ----

struct Fixture {
    QTemporaryDir dir;
    Generated generated;
    sqlite3* plain = nullptr;
    QString path;
};

Fixture& TheFixture()
{
    static Fixture f;
    static bool made = false;
    if (!made) {
        made = true;
        const int results = bench::ResultCount(1000000, 20000);
        f.path = f.dir.filePath(QStringLiteral("Team.mdb"));
        QElapsedTimer t;
        t.start();
        f.generated = Generate(f.path, results);
        std::printf("generated %zu results in %.1f s\n", f.generated.rows.size(), t.elapsed() / 1000.0);
        f.plain = OpenPlain(f.dir.filePath(QStringLiteral("plain.db")), f.generated);
        // Both start from correct ranks.
        RerankAll(PassProgress());
        PlainRerank(f.plain, false);
    }
    return f;
}

std::map<std::string, double> gSeconds;

template <class F>
double Seconds(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// About one rank in ten made wrong, in both databases.
void SpoilTenPercent(Fixture& f)
{
    gDb.Execute(QStringLiteral("UPDATE RESULT SET RANK=0 WHERE RESULT MOD 10 = 3"));
    PlainExec(f.plain, "UPDATE RESULT SET RANK=0 WHERE RESULT % 10 = 3");
}

void Report(benchmark::State& state, const std::string& name, double seconds)
{
    state.SetIterationTime(seconds);
    gSeconds[name] = seconds;
}

void BM_RerankTenPercent(benchmark::State& state)
{
    Fixture& f = TheFixture();
    for (auto _ : state) {
        SpoilTenPercent(f);
        Report(state, "a engine", Seconds([] { RerankAll(PassProgress()); }));
    }
}

void BM_PlainRerankTenPercent(benchmark::State& state)
{
    Fixture& f = TheFixture();
    for (auto _ : state) {
        SpoilTenPercent(f);
        Report(state, "a plain", Seconds([&] { PlainRerank(f.plain, true); }));
    }
}

void BM_RerankFromNought(benchmark::State& state)
{
    TheFixture();
    for (auto _ : state) {
        gDb.Execute(QStringLiteral("UPDATE RESULT SET RANK=0"));
        Report(state, "b engine", Seconds([] { RerankAll(PassProgress()); }));
    }
}

void BM_PlainRerankFromNought(benchmark::State& state)
{
    Fixture& f = TheFixture();
    for (auto _ : state) {
        PlainExec(f.plain, "UPDATE RESULT SET RANK=0");
        Report(state, "b plain", Seconds([&] { PlainRerank(f.plain, false); }));
    }
}

const QDate kSince(2021, 3, 1);
const QDate kUntil(2022, 9, 30);

void BM_FilteredTRank(benchmark::State& state)
{
    TheFixture();
    for (auto _ : state) {
        RankingRequest r;
        r.SinceDate = kSince;
        r.UntilDate = kUntil;
        r.MeetType = QStringLiteral("INV");
        Report(state, "c engine", Seconds([&] { RunRankingService(r); }));
    }
}

void BM_PlainFilteredTRank(benchmark::State& state)
{
    Fixture& f = TheFixture();
    for (auto _ : state)
        Report(state, "c plain", Seconds([&] { PlainTRank(f.plain, kSince, kUntil, QStringLiteral("INV")); }));
}

// ---- the ranking runs the reports wait for, each three times: the first after another filter's ----

struct ReportRun {
    const char* name;
    std::function<RankingRequest()> request;
    QString plainFilter; // empty: no plain statement beside it
    bool plainDivision = false;
};

const std::vector<ReportRun>& ReportRuns()
{
    static const std::vector<ReportRun> runs = [] {
        std::vector<ReportRun> v;
        const QDate byName(2023, 1, 1);
        v.push_back({"e1 top marks by name since a date",
                     [byName] {
                         RankingRequest r;
                         r.SinceDate = byName;
                         return r;
                     },
                     QStringLiteral("MEET.START>=%1").arg(PlainDay(byName))});
        v.push_back({"e2 spreadsheet, outdoor meets",
                     [] {
                         RankingRequest r;
                         r.InOut = QStringLiteral("O");
                         return r;
                     },
                     QStringLiteral("MEET.OUT_DOOR='O'")});
        const QDate records = MeetDay(kMeets - 249);
        v.push_back({"e3 Record Match since a date, divisions apart",
                     [records] {
                         RankingRequest r;
                         r.SinceDate = records;
                         r.forRecords = true;
                         return r;
                     },
                     QStringLiteral("MEET.START>=%1").arg(PlainDay(records)), true});
        v.push_back({"e4 multi-event, all meets",
                     [] {
                         MultiEventChoices c;
                         c.topN = 0;
                         return MultiEventRanking(c);
                     },
                     QString()});
        return v;
    }();
    return runs;
}

void BM_ReportRanking(benchmark::State& state)
{
    Fixture& f = TheFixture();
    const ReportRun& run = ReportRuns()[size_t(state.range(0))];
    int n = 0;
    for (auto _ : state) {
        // The first run follows another filter's ranks, the second its own at once, the third its
        // own after a write that changes no rank.
        if (n == 0) {
            RankingRequest other;
            other.MeetType = QStringLiteral("INV");
            RunRankingService(other);
        } else if (n == 2) {
            gDb.Execute(QStringLiteral("UPDATE MEET SET MNAME=MNAME WHERE MEET=1"));
        }
        static const char* const kRuns[] = {" #1", " #2", " #3"};
        const std::string k = std::string(run.name) + kRuns[std::min(n++, 2)];
        Report(state, k + " engine", Seconds([&] { RunRankingService(run.request()); }));
        if (!run.plainFilter.isEmpty())
            gSeconds[k + " plain"] = Seconds([&] { PlainTRank(f.plain, run.plainFilter, run.plainDivision); });
    }
}

// ---- opening the large file, a new one, and the large one by plain SQLite ----

// Opens the team database at PATH as the program does and reads OPTIONS.
double OpenAsTheProgram(const QString& path)
{
    if (gDb.IsOpen())
        CloseCurrentDB();
    gDbPath = path;
    gSingleUser = true;
    QElapsedTimer t;
    t.start();
    if (!OpenLocalDB(false))
        Fail("the team database did not open");
    db::Recordset options = gDb.OpenRecordset(QStringLiteral("OPTIONS"));
    QString state = options.Eof() ? QString() : options.Value(QStringLiteral("State")).toString();
    options.Close();
    benchmark::DoNotOptimize(state);
    return t.nsecsElapsed() / 1e9;
}

void BM_OpenLargeFile(benchmark::State& state)
{
    Fixture& f = TheFixture();
    int n = 0;
    for (auto _ : state) {
        const double s = OpenAsTheProgram(f.path);
        // The first opening of the process checks the file whole; the later ones find it unchanged.
        Report(state, n++ == 0 ? "d engine first" : "d engine", s);
    }
}

void BM_OpenNewFile(benchmark::State& state)
{
    Fixture& f = TheFixture();
    const QString fresh = f.dir.filePath(QStringLiteral("New.mdb"));
    if (!QFile::exists(fresh)) {
        if (gDb.IsOpen())
            CloseCurrentDB();
        gSingleUser = true;
        if (!CreateMainDatabase(fresh))
            Fail("the new team database was not created");
        CloseCurrentDB();
    }
    for (auto _ : state)
        Report(state, "d new", OpenAsTheProgram(fresh));
    OpenAsTheProgram(f.path);
}

void BM_PlainOpen(benchmark::State& state)
{
    Fixture& f = TheFixture();
    const QByteArray path = f.path.toUtf8();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            Fail("plain SQLite did not open the file");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM OPTIONS", -1, &st, nullptr);
        benchmark::DoNotOptimize(sqlite3_step(st));
        sqlite3_finalize(st);
        sqlite3_close(db);
        Report(state, "d plain", t.nsecsElapsed() / 1e9);
    }
}

BENCHMARK(BM_RerankTenPercent)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRerankTenPercent)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RerankFromNought)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRerankFromNought)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredTRank)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFilteredTRank)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportRanking)->DenseRange(0, 3)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargeFile)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNewFile)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOpen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Child: opens the team database at PATH with every rank 0 and reports its own peak memory (KB)
// before and after RerankAll. Its own: getrusage would give at least the size of the parent that
// forked it.
int MeasureMemory(const QString& path)
{
    gSingleUser = true;
    gDbPath = path;
    if (!OpenLocalDB(false))
        return 1;
    GetOptions();
    gDb.Execute(QStringLiteral("UPDATE RESULT SET RANK=0"));
    const long before = ProcessStatusKb("VmHWM");
    RerankAll(PassProgress());
    const long after = ProcessStatusKb("VmHWM");
    std::printf("%ld %ld\n", before, after);
    CloseCurrentDB();
    return before > 0 && after > 0 ? 0 : 1;
}

QString ChildPeak(const QString& path)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), path});
    p.waitForFinished(-1);
    const QStringList kb = QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || kb.size() != 2)
        Fail("the memory of RerankAll was not measured");
    return QStringLiteral("%1 KB (%2 KB before)").arg(kb[1], kb[0]);
}

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--memory") == 0)
        return MeasureMemory(QString::fromLocal8Bit(argv[2]));

    program.run(argc, argv);
    std::printf("\nengine / plain SQLite on the same rows:\n");
    const char* names[] = {"a RerankAll, about 10% of ranks change (goal < 5 s)", "b RerankAll from every rank 0 (goal <= 1.0 x)",
                           "c filtered TRANK run: dates and meet type (goal < 2 s)"};
    for (int i = 0; i < 3; ++i) {
        const std::string k(1, char('a' + i));
        const double e = gSeconds[k + " engine"], p = gSeconds[k + " plain"];
        if (e > 0 && p > 0)
            std::printf("  %-56s %8.2f s / %8.2f s = %.2f\n", names[i], e, p, e / p);
    }
    for (const ReportRun& run : ReportRuns()) {
        for (const char* n : {" #1", " #2", " #3"}) {
            const std::string k = std::string(run.name) + n;
            if (!gSeconds.count(k + " engine"))
                continue;
            if (gSeconds.count(k + " plain"))
                std::printf("  %-56s %8.2f s / %8.2f s = %.2f\n", k.c_str(), gSeconds[k + " engine"], gSeconds[k + " plain"],
                            gSeconds[k + " engine"] / gSeconds[k + " plain"]);
            else
                std::printf("  %-56s %8.2f s\n", k.c_str(), gSeconds[k + " engine"]);
        }
    }
    if (gSeconds.count("d plain")) {
        std::printf("  %-56s %8.1f ms, first %.1f ms; a new file %.1f ms; plain SQLite and one statement %.1f ms\n",
                    "d open the file as the program does (goal < 60 ms)", gSeconds["d engine"] * 1000,
                    gSeconds["d engine first"] * 1000, gSeconds["d new"] * 1000, gSeconds["d plain"] * 1000);
    }
    if (!qEnvironmentVariableIsSet("KESTRUN_BENCH_NO_MEMORY")) {
        // The full database as the runs left it, and one of a quarter of its size.
        Fixture& f = TheFixture();
        const size_t full = f.generated.rows.size();
        CloseCurrentDB();
        const QString fullPeak = ChildPeak(f.path);
        const QString quarterPath = f.dir.filePath(QStringLiteral("Quarter.mdb"));
        Generate(quarterPath, int(full / 4));
        CloseCurrentDB();
        const QString quarterPeak = ChildPeak(quarterPath);
        std::printf("peak memory of a process that opens the database and runs RerankAll: %zu results %s; %zu results %s\n",
                    full / 4, qPrintable(quarterPeak), full, qPrintable(fullPeak));
    }
    if (TheFixture().plain)
        sqlite3_close(TheFixture().plain);
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}
