// The stored and the scratch ranks over a large team database, against plain SQLite doing the
// same work on the same rows in the same run:
//   a  RerankAll when about 10% of the ranks change (after an import or a preferences save)
//   b  RerankAll from every rank 0
//   c  the ranking service's filtered TRANK run (individual mode, a date window, a meet type)
// The team database is made by the program's own creation code and filled by a generator of
// 1,000,000 results (KESTRUN_BENCH_RESULTS changes it): 20,000 athletes, 1,000 meets, races in
// metres and yards, hand times, hurdles and throws with notes, field events in both units,
// combined events, relays by age range, relay legs, statuses, rows without a mark and ties. The
// peak memory of RerankAll is measured in a child process at 250,000 and at the full size.
#include "core/RankingService.h"
#include "core/ResultSortKey.h"
#include "data/CreateDatabase.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "data/RankPasses.h"
#include "platform/db/Types.h"
#include "platform/ui/TestHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

using namespace ks;

namespace {

constexpr int kAthletes = 20000;
constexpr int kMeets = 1000;
constexpr int kTeams = 40;

struct EventKind {
    int code;
    qint32 distance;
    const char* unit;
    const char* note;
    const char* iR;  // "I", "R", or "N" for relay legs (stored under an individual event)
    const char* sex;
    int loHi;
    int entrants;
    double base;     // mean mark: hundredths of a second, centimetres, hundredths of an inch, points
    double spread;
};

// One meet's events; 1,000 results a meet.
const std::vector<EventKind>& MeetEvents()
{
    static const std::vector<EventKind> events = {
        {1, 100, "M", "", "I", "M", 99, 48, 1180, 90},     {1, 200, "M", "", "I", "M", 99, 45, 2420, 180},
        {1, 400, "M", "", "I", "M", 99, 45, 5400, 400},    {1, 100, "E", "", "I", "M", 99, 40, 1080, 80},
        {2, 800, "M", "", "I", "M", 99, 45, 12600, 900},   {2, 1500, "M", "", "I", "M", 99, 45, 26500, 1800},
        {2, 3000, "M", "", "I", "M", 99, 40, 58000, 4000}, {3, 10, "E", "", "I", "M", 99, 40, 29000, 2000},
        {5, 110, "M", "39in", "I", "M", 99, 40, 1600, 120}, {5, 110, "M", "42in", "I", "M", 99, 40, 1650, 120},
        {5, 300, "M", "", "I", "M", 99, 40, 4300, 300},    {9, 0, "M", "", "I", "M", 99, 40, 170, 12},
        {11, 0, "M", "", "I", "M", 99, 45, 580, 50},       {11, 0, "E", "", "I", "M", 99, 40, 22800, 1900},
        {13, 0, "M", "4kg", "I", "M", 99, 45, 1250, 150},  {13, 0, "E", "4kg", "I", "M", 99, 40, 49000, 5800},
        {13, 0, "M", "5kg", "I", "M", 99, 40, 1150, 140},  {14, 0, "M", "", "I", "M", 99, 40, 3800, 500},
        {23, 0, "M", "", "I", "M", 99, 12, 600000, 60000}, {19, 400, "M", "", "R", "M", 99, 40, 4600, 250},
        {19, 400, "M", "", "R", "F", 99, 40, 5200, 280},   {19, 400, "M", "", "R", "M", 1314, 40, 5000, 260},
        {1, 100, "M", "", "N", "M", 99, 35, 1150, 90},
    };
    return events;
}

struct Row {
    qint32 meet, athlete, team, mtEvent;
    char iR;
    int event;
    qint32 distance, score;
    int nt;
    qint32 sortId;
    char unit, timing, stage;
    const char* note;
};

struct Generated {
    std::vector<Row> rows;
    std::vector<std::pair<qint32, QDate>> meets; // key, start
    std::vector<QString> types;
};

QString Type(int meet)
{
    static const char* const types[] = {"DUA", "INV", "CHA", "REL"};
    return QString::fromLatin1(types[meet % 4]);
}

QDate MeetDay(int meet)
{
    return QDate(2020, 1, 4).addDays(meet * 2);
}

// The runs give the engine the page cache the plain-SQLite reference has (128 MB); the engine's
// own default is the engine's matter. The memory child keeps the default.
void UsePageCache()
{
    gDb.ExecuteNative(QStringLiteral("PRAGMA cache_size=-131072"));
}

// The team database: created and opened as the program does, filled in one transaction.
Generated Generate(const QString& path, int results)
{
    QFile::remove(path);
    gSingleUser = true;
    if (!CreateMainDatabase(path))
        std::abort();
    gDb.Close();
    gDb = db::Database();
    gDbPath = path;
    if (!OpenLocalDB(false))
        std::abort();
    UsePageCache();
    GetOptions();
    for (const char* t : {"TEAM", "MEET", "MTEVENT", "RESULT", "ATHLETE"})
        gDb.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));

    Generated g;
    std::mt19937 random(20240406);
    std::normal_distribution<double> normal(0.0, 1.0);
    gDb.BeginTrans();
    for (int t = 1; t <= kTeams; ++t)
        gDb.Execute(QStringLiteral("INSERT INTO TEAM (Team, TCode, TName) VALUES (?, ?, ?)"), db::dbFailOnError,
                    {t, QStringLiteral("T%1").arg(t), QStringLiteral("Team %1").arg(t)});
    for (int a = 1; a <= kAthletes; ++a)
        gDb.Execute(QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex, [Group]) VALUES (?, ?, ?, 'A', ?, ?)"),
                    db::dbFailOnError,
                    {a, 1 + a % kTeams, QStringLiteral("Athlete %1").arg(a), a % 2 ? QStringLiteral("M") : QStringLiteral("F"),
                     QStringLiteral("G%1").arg(a % 5)});
    qint32 mtEvent = 0;
    qint32 relayKey = 1000000;
    const int perMeet = std::max(1, results / kMeets);
    for (int m = 1; m <= kMeets && int(g.rows.size()) < results; ++m) {
        g.meets.emplace_back(m, MeetDay(m));
        gDb.Execute(QStringLiteral("INSERT INTO MEET (Meet, MName, Start, [End], MType, Out_Door) VALUES (?, ?, ?, ?, ?, ?)"),
                    db::dbFailOnError,
                    {m, QStringLiteral("Meet %1").arg(m), MeetDay(m), MeetDay(m), Type(m),
                     m % 3 ? QStringLiteral("O") : QStringLiteral("I")});
        int inMeet = 0;
        int mtEv = 0;
        for (const EventKind& e : MeetEvents()) {
            ++mtEvent;
            gDb.Execute(QStringLiteral("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, LO_HI, DISTANCE, EVENT, SEX, I_R, EV_SPEC, "
                                       "EVENT_YM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        db::dbFailOnError,
                        {mtEvent, m, ++mtEv, e.loHi, e.distance, e.code, QString::fromLatin1(e.sex),
                         QString::fromLatin1(*e.iR == 'R' ? "R" : "I"), QString::fromLatin1(e.note),
                         QString::fromLatin1(e.unit)});
            const int entrants = std::max(1, e.entrants * perMeet / 925);
            for (int k = 0; k < entrants && inMeet < perMeet && int(g.rows.size()) < results; ++k, ++inMeet) {
                Row r{};
                r.meet = m;
                r.mtEvent = mtEvent;
                r.iR = *e.iR;
                r.event = e.code;
                r.distance = e.distance;
                r.unit = *e.unit;
                r.note = e.note;
                r.stage = k % 4 == 3 ? 'P' : 'F';
                if (r.iR == 'R') {
                    r.athlete = ++relayKey;
                    r.team = 1 + k % kTeams;
                } else {
                    r.athlete = 1 + int((qint64(m) * 7919 + qint64(mtEv) * 104729 + qint64(k) * 31) % kAthletes);
                    r.team = 1 + r.athlete % kTeams;
                }
                const bool hand = e.distance > 0 && random() % 10 == 0;
                double mark = e.base + normal(random) * e.spread;
                qint32 score = qint32(std::max(1.0, mark));
                if (hand)
                    score = (score + 9) / 10 * 10; // to the tenth
                if (e.distance == 0)
                    score = -score;
                r.timing = hand ? 'H' : (e.distance > 0 ? 'A' : ' ');
                const int status = int(random() % 100);
                r.score = score;
                r.nt = 0;
                if (status < 1) {
                    r.nt = 1; // DQ: the score is kept
                } else if (status < 2) {
                    r.nt = 4;
                    r.score = 0;
                } else if (status < 3) {
                    r.score = 0; // a row without a mark
                }
                r.sortId = ResultSortKey(score, r.event, r.distance, QString(QChar(r.unit)), QString(QChar(r.timing)));
                g.rows.push_back(r);
            }
        }
    }
    const QString insert = QStringLiteral(
        "INSERT INTO RESULT (MEET, ATHLETE, TEAM, MTEVENT, I_R, EVENT, DISTANCE, SCORE, NT, SORT_ID, MARK_YD, EV_SPEC, F_P, "
        "TIMING, RANK, TRANK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)");
    for (const Row& r : g.rows)
        gDb.Execute(insert, db::dbFailOnError,
                    {r.meet, r.athlete, r.team, r.mtEvent, QString(QChar(r.iR)), r.event, r.distance, r.score, r.nt, r.sortId,
                     QString(QChar(r.unit)), QString::fromLatin1(r.note), QString(QChar(r.stage)),
                     r.timing == ' ' ? QString() : QString(QChar(r.timing))});
    gDb.CommitTrans();
    return g;
}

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

// The filtered TRANK run: every rank reset, then running and field events ranked in the window.
void PlainTRank(sqlite3* db, const QDate& since, const QDate& until, const QString& type)
{
    const QString filter = QStringLiteral("MEET.START>='%1' AND MEET.START<='%2' AND MEET.MTYPE='%3'")
                               .arg(since.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                                    until.toString(QStringLiteral("yyyy-MM-dd 00:00:00")), type);
    const QString from = QStringLiteral("((RESULT JOIN MEET ON RESULT.MEET=MEET.MEET) JOIN ATHLETE ON "
                                        "RESULT.ATHLETE=ATHLETE.ATHLETE) JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT");
    auto run = [&](const QString& partition, const QString& where) {
        const QString sql = QStringLiteral("UPDATE RESULT SET TRANK=r.k FROM (SELECT RESULT.RESULT AS id, RANK() OVER "
                                           "(PARTITION BY %1 ORDER BY SORT_ID) AS k FROM %2 WHERE %3 AND %4 AND "
                                           "RESULT.SCORE<>0) AS r WHERE RESULT.RESULT=r.id")
                                .arg(partition, from, where, filter);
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
        const int results = qEnvironmentVariableIsSet("KESTRUN_BENCH_RESULTS")
                                ? qEnvironmentVariableIntValue("KESTRUN_BENCH_RESULTS")
                                : 1000000;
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

BENCHMARK(BM_RerankTenPercent)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRerankTenPercent)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RerankFromNought)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRerankFromNought)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredTRank)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFilteredTRank)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Child: opens the team database at PATH with every rank 0 and reports its peak memory (max RSS,
// KB) before and after RerankAll.
int MeasureMemory(const QString& path)
{
    gSingleUser = true;
    gDbPath = path;
    if (!OpenLocalDB(false))
        return 1;
    GetOptions();
    gDb.Execute(QStringLiteral("UPDATE RESULT SET RANK=0"));
    struct rusage before {};
    getrusage(RUSAGE_SELF, &before);
    RerankAll(PassProgress());
    struct rusage after {};
    getrusage(RUSAGE_SELF, &after);
    std::printf("%ld %ld\n", before.ru_maxrss, after.ru_maxrss);
    CloseCurrentDB();
    return 0;
}

QString ChildPeak(const QString& path)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), path});
    p.waitForFinished(-1);
    const QStringList kb = QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    return kb.size() == 2 ? QStringLiteral("%1 KB (%2 KB before)").arg(kb[1], kb[0]) : QStringLiteral("not measured");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("KESTRUN_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    ui::ScopedTestHost host; // nothing waits for a person
    if (argc == 3 && qstrcmp(argv[1], "--memory") == 0)
        return MeasureMemory(QString::fromLocal8Bit(argv[2]));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nengine / plain SQLite on the same rows:\n");
    const char* names[] = {"a RerankAll, about 10% of ranks change (goal < 5 s)", "b RerankAll from every rank 0 (goal <= 1.2 x)",
                           "c filtered TRANK run: dates and meet type (goal < 2 s)"};
    for (int i = 0; i < 3; ++i) {
        const std::string k(1, char('a' + i));
        const double e = gSeconds[k + " engine"], p = gSeconds[k + " plain"];
        if (e > 0 && p > 0)
            std::printf("  %-56s %8.2f s / %8.2f s = %.2f\n", names[i], e, p, e / p);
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
    return 0;
}
