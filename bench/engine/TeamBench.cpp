// A team database of a club's whole history against raw SQLite: a million results added by one
// INSERT ... SELECT, opening that file the way the program opens it, and finding athletes by last
// name in a dynaset of twenty thousand. Prints each figure and ratio.
#include "data/CreateDatabase.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "platform/db/Database.h"
#include "platform/ui/TestHost.h"
#include "../BenchProgram.h"
#include "../BenchSize.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>

using namespace ks;

namespace {

const int kResults = bench::Sized(1000000, 20000);
// Must be a multiple of 500 and no larger than kResults: the last names repeat by N MOD 500,
// BM_EngineFind expects exactly kAthletes / 500 matches, and the athletes are drawn from the same
// SEED rows as the results.
const int kAthletes = bench::Sized(20000, 1000);

// Made on the first call and kept until the process exits, when its destructor removes the folder
// with the databases in it.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// One path for the engine benchmarks: BM_EngineBulkResults leaves its file here, and
// BM_OpenLocalDB and BM_EngineFind open that file later.
QString teamPath() {
    return folder().filePath(QStringLiteral("Team.mdb"));
}

// Best seconds by figure and side, such as "f engine" and "f raw". A key that was not noted reads
// as 0 in main, which then leaves its line out.
QMap<QString, double> gSeconds;

// Keeps the smallest time of a name: 3.1, 2.8 and 3.0 seconds leave 2.8.
void note(const QString& name, double s) {
    gSeconds[name] = gSeconds.contains(name) ? std::min(gSeconds[name], s) : s;
}

double since(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// Numbers 0 .. N-1 in a table SEED of the engine file, made outside the timing.
void seedEngine(int n) {
    gDb.Execute(QStringLiteral("CREATE TABLE SEED (N LONG)"));
    gDb.ExecuteNative(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                                     "INSERT INTO SEED (N) SELECT i FROM s")
                          .arg(n - 1));
}

// Each N gives its own pair of MEET and ATHLETE, so the unique index over meet, athlete and event
// is not violated. N = 45,007 gives meet 3, athlete 5008, team 8, score 1007 and event 8. A change
// to these formulas must be made in kRawInsert too, or the two sides store different rows.
const char* kResultInsert =
    "INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, MTEVENT, DISTANCE, EVENT, RANK, MARK_YD, EV_SPEC, SORT_ID) "
    "SELECT N \\ 20000 + 1, N MOD 20000 + 1, 'I', N MOD 40 + 1, N MOD 9000 + 1000, 'F', N MOD 30 + 1, 100, "
    "N MOD 12 + 1, N MOD 8 + 1, 'M', 'x', N FROM SEED";

// The same table and indexes in plain SQLite, with the engine's journal and sync settings and a
// 128 MB page cache.
const char* kRawResult =
    "CREATE TABLE result (MEET INTEGER, ATHLETE INTEGER, I_R TEXT COLLATE NOCASE, TEAM INTEGER, SCORE INTEGER,"
    " F_P TEXT COLLATE NOCASE, SPLIT INTEGER, EX TEXT COLLATE NOCASE, NT INTEGER, RESULT INTEGER, DISTANCE INTEGER,"
    " EVENT INTEGER, MTEVENT INTEGER, POINTS INTEGER, STATUS TEXT COLLATE NOCASE, TIMING TEXT COLLATE NOCASE,"
    " PLACE INTEGER, RANK INTEGER, TRANK INTEGER, SORT_ID INTEGER, MARK_DAY INTEGER, WIND TEXT COLLATE NOCASE,"
    " MARK_YD TEXT COLLATE NOCASE, EV_SPEC TEXT COLLATE NOCASE, MultiResultID INTEGER);"
    "CREATE UNIQUE INDEX r_zid ON result (RESULT);"
    "CREATE INDEX r_athlete ON result (ATHLETE);"
    "CREATE INDEX r_fast ON result (ATHLETE, I_R, DISTANCE, EVENT, MARK_YD, EV_SPEC, RANK);"
    "CREATE INDEX r_fastfield ON result (ATHLETE, I_R, DISTANCE, EVENT, EV_SPEC, RANK);"
    "CREATE UNIQUE INDEX r_meet ON result (MEET, ATHLETE, I_R, MTEVENT, F_P);";

// The formulas of kResultInsert with / and %; n is an INTEGER column, so / drops the remainder.
// RESULT is supplied here as n + 1, which gives the unique index r_zid distinct values.
const char* kRawInsert = "INSERT INTO result (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, MTEVENT, DISTANCE, EVENT, RANK, MARK_YD, "
                         "EV_SPEC, SORT_ID, RESULT) "
                         "SELECT n / 20000 + 1, n % 20000 + 1, 'I', n % 40 + 1, n % 9000 + 1000, 'F', n % 30 + 1, 100, "
                         "n % 12 + 1, n % 8 + 1, 'M', 'x', n, n + 1 FROM seed";

// Gives an open connection to an empty file in the temporary folder; the caller owns it and closes
// it.
sqlite3* openRaw(const char* name) {
    const QByteArray path = folder().filePath(QString::fromLatin1(name)).toUtf8();
    // The bulk benchmark uses the same name on each run, and its CREATE TABLE would fail on a file
    // that still held the table.
    QFile::remove(QString::fromUtf8(path));
    sqlite3* db = nullptr;
    sqlite3_open(path.constData(), &db);
    // A negative cache_size counts KiB, so 131072 is 128 MB. SQLite does not store it in the file,
    // so each new connection has to set it.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-131072;", nullptr, nullptr,
                 nullptr);
    return db;
}

// Fills the raw table with the same 0 .. n-1 as seedEngine; both callers do this before they start
// their timers.
void rawSeed(sqlite3* db, int n) {
    sqlite3_exec(db, "CREATE TABLE seed (n INTEGER)", nullptr, nullptr, nullptr);
    const QByteArray fill = QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                                           "INSERT INTO seed SELECT i FROM s")
                                .arg(n - 1)
                                .toUtf8();
    sqlite3_exec(db, fill.constData(), nullptr, nullptr, nullptr);
}

// ---- a million results by INSERT ... SELECT --------------------------------------------------

void BM_EngineBulkResults(benchmark::State& s) {
    for (auto _ : s) {
        // The previous run or benchmark may have left a database open, and it has to be closed
        // before its file is removed and made anew.
        CloseCurrentDB();
        QFile::remove(teamPath());
        gSingleUser = true;
        if (!CreateMainDatabase(teamPath())) {
            s.SkipWithError("the team database could not be made");
            // SkipWithError marks the run but does not leave the function, so the return is
            // needed.
            return;
        }
        seedEngine(kResults);
        QElapsedTimer t;
        t.start();
        // The one statement that is timed; making the database, filling SEED and adding the
        // athletes stay outside.
        gDb.Execute(QString::fromLatin1(kResultInsert));
        const double sec = since(t);
        s.SetIterationTime(sec);
        note(QStringLiteral("f engine"), sec);
        // The athletes the find below walks, by twenty thousand.
        gDb.Execute(QStringLiteral("INSERT INTO Athlete (Team, [Last], [First], Sex) "
                                   "SELECT N MOD 40 + 1, 'Last' & (N MOD 500), 'First' & N, 'M' FROM SEED WHERE N < %1")
                        .arg(kAthletes));
        // SEED has served both inserts by now; dropping it leaves the later benchmarks a file
        // without the helper table.
        gDb.Execute(QStringLiteral("DROP TABLE SEED"));
        // Closing leaves the finished file on disk for the benchmarks that open it by path.
        CloseCurrentDB();
    }
}

void BM_RawBulkResults(benchmark::State& s) {
    for (auto _ : s) {
        sqlite3* db = openRaw("raw-results.db");
        // The indexes exist before the insert, so the timed statement pays for keeping five of
        // them up to date.
        sqlite3_exec(db, kRawResult, nullptr, nullptr, nullptr);
        rawSeed(db, kResults);
        QElapsedTimer t;
        t.start();
        // Outside an explicit transaction this statement is its own, so the time includes the
        // commit and its sync to disk.
        sqlite3_exec(db, kRawInsert, nullptr, nullptr, nullptr);
        const double sec = since(t);
        s.SetIterationTime(sec);
        note(QStringLiteral("f raw"), sec);
        sqlite3_close(db);
    }
}

// ---- opening the file as the program does ----------------------------------------------------

void BM_OpenLocalDB(benchmark::State& s) {
    for (auto _ : s) {
        // Closing before the timer starts makes each iteration a real open, not a second call on
        // an open database.
        CloseCurrentDB();
        // OpenLocalDB is given no path, so the globals are set before the call.
        gDbPath = teamPath();
        gSingleUser = true;
        QElapsedTimer t;
        t.start();
        const bool opened = OpenLocalDB(false);
        QString state;
        if (opened) {
            db::Recordset options = gDb.OpenRecordset(QStringLiteral("OPTIONS"));
            // An empty OPTIONS table leaves the string null and still counts as a successful open.
            if (!options.Eof()) state = options.Value(QStringLiteral("State")).toString();
            options.Close();
        }
        const double sec = since(t);
        benchmark::DoNotOptimize(state);
        // Checked before note, so the time of a failed open does not become the best figure.
        if (!opened) {
            s.SkipWithError("OpenLocalDB failed");
            return;
        }
        s.SetIterationTime(sec);
        note(QStringLiteral("g engine"), sec);
    }
    CloseCurrentDB();
}

// ---- finding athletes by last name -----------------------------------------------------------

const char* kCriteria = "[Last] = 'Last17'";

void BM_EngineFind(benchmark::State& s) {
    gDbPath = teamPath();
    gSingleUser = true;
    // Opened once, outside the loop: the fifty iterations measure the find and not the opening of
    // the file.
    if (!OpenLocalDB(false)) {
        s.SkipWithError("OpenLocalDB failed");
        return;
    }
    for (auto _ : s) {
        // A dynaset opened afresh (not timed): the find runs its query, as the first find does.
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT * FROM Athlete"), db::dbOpenDynaset);
        QElapsedTimer t;
        t.start();
        qint64 sum = 0;
        int found = 0;
        // FindFirst starts the search and FindNext goes on from the row found, until NoMatch ends
        // the loop. Two fields are read from each match, so that fetching the row is part of the
        // cost.
        for (rs.FindFirst(QString::fromLatin1(kCriteria)); !rs.NoMatch(); rs.FindNext(QString::fromLatin1(kCriteria))) {
            sum += rs.Value(QStringLiteral("Athlete")).toInt64() + rs.Value(QStringLiteral("First")).toString().size();
            ++found;
        }
        const double sec = since(t);
        benchmark::DoNotOptimize(sum);
        // The names are 'Last' and N MOD 500, so 'Last17' belongs to N = 17, 517, 1017 and so on:
        // 40 rows of 20,000, or 2 of 1,000. A wrong count skips the run before its time is noted.
        if (found != kAthletes / 500) {
            s.SkipWithError("the find missed rows");
            return;
        }
        s.SetIterationTime(sec);
        note(QStringLiteral("h engine"), sec);
        rs.Close();
    }
    CloseCurrentDB();
}

// The counterpart of BM_EngineFind: the same names, searched through a_last, whose first column is
// Last.
void BM_RawFind(benchmark::State& s) {
    sqlite3* db = openRaw("raw-athletes.db");
    sqlite3_exec(db,
                 "CREATE TABLE athlete (Athlete INTEGER, Team INTEGER, \"Group\" TEXT COLLATE NOCASE, SubGr TEXT COLLATE NOCASE,"
                 " Last TEXT COLLATE NOCASE, First TEXT COLLATE NOCASE, Initial TEXT COLLATE NOCASE, Sex TEXT COLLATE NOCASE,"
                 " Birth TEXT, Age INTEGER, Class TEXT COLLATE NOCASE, ID_NO TEXT COLLATE NOCASE, Inactive INTEGER,"
                 " Pref TEXT COLLATE NOCASE, Batch INTEGER, Comp_No INTEGER, REG2 TEXT COLLATE NOCASE, REG3 TEXT COLLATE NOCASE,"
                 " CURR_YR TEXT COLLATE NOCASE, PREV_YR TEXT COLLATE NOCASE, LINK_NO INTEGER, theSort INTEGER,"
                 " DateClubJoined TEXT, DateGroupJoined TEXT);"
                 "CREATE UNIQUE INDEX a_zid ON athlete (Athlete);"
                 "CREATE INDEX a_idno ON athlete (ID_NO);"
                 "CREATE INDEX a_last ON athlete (Last, First, Initial);",
                 nullptr, nullptr, nullptr);
    rawSeed(db, kAthletes);
    // Row n = 17 becomes athlete 18, 'Last17', 'First17'.
    sqlite3_exec(db,
                 "INSERT INTO athlete (Athlete, Team, Last, First, Sex, Inactive) "
                 "SELECT n + 1, n % 40 + 1, 'Last' || (n % 500), 'First' || n, 'M', 0 FROM seed",
                 nullptr, nullptr, nullptr);
    for (auto _ : s) {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        // Prepared inside the timing, since the engine's find also runs its query there.
        sqlite3_prepare_v2(db, "SELECT * FROM athlete WHERE Last = 'Last17'", -1, &st, nullptr);
        qint64 sum = 0;
        int found = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Every column of the row, as the engine reads the row it stands on.
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // NULL columns have neither type tested here and are passed over.
                if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                    // SQLite's text pointer is good only until the next step, so the text is
                    // copied into a QString, a cost that belongs to the comparison.
                    QString v =
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
                    // Column 5 is First and column 0 is Athlete, the two fields that BM_EngineFind
                    // adds to its sum.
                    if (c == 5) sum += v.size();
                    benchmark::DoNotOptimize(v);
                } else if (c == 0) {
                    sum += sqlite3_column_int64(st, c);
                }
            }
            ++found;
        }
        // An unfinalized statement would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(st);
        const double sec = since(t);
        benchmark::DoNotOptimize(sum);
        s.SetIterationTime(sec);
        note(QStringLiteral("h raw"), sec);
    }
    sqlite3_close(db);
}

// The machine is shared: the two bulk runs take turns, and each figure is the best of its runs
// (the finds, each well under a millisecond, of fifty).
BENCHMARK(BM_RawBulkResults)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
// UseManualTime reports the seconds given to SetIterationTime; otherwise the setup inside the loop
// would be counted.
BENCHMARK(BM_EngineBulkResults)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBulkResults)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineBulkResults)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBulkResults)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineBulkResults)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
// This and the engine find come after the bulk runs because they need the team file that the last
// of those leaves.
BENCHMARK(BM_OpenLocalDB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFind)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFind)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    // A missing key gives 0, which the tests below use both to skip a figure that was not measured
    // and to keep the ratio from dividing by zero.
    auto ms = [](const char* k) { return gSeconds.value(QString::fromLatin1(k)) * 1000; };
    std::printf("\nteam database figures:\n");
    if (ms("f engine") > 0 && ms("f raw") > 0)
        std::printf("  %-62s %9.1f ms / %9.1f ms = %.2f (goal <= 1.2)\n",
                    "f 1,000,000 RESULT rows by INSERT ... SELECT (raw: 128 MB cache)", ms("f engine"), ms("f raw"),
                    ms("f engine") / ms("f raw"));
    if (ms("g engine") > 0)
        std::printf("  %-62s %9.1f ms (goal < 200 ms)\n", "g OpenLocalDB of that file and read OPTIONS", ms("g engine"));
    if (ms("h engine") > 0 && ms("h raw") > 0)
        std::printf("  %-62s %9.3f ms / %9.3f ms = %.2f (goal <= 2)\n", "h FindFirst/FindNext by last name, 20,000-row dynaset",
                    ms("h engine"), ms("h raw"), ms("h engine") / ms("h raw"));
    return program.finish();
}
