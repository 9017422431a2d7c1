// The engine against raw SQLite doing the same work: adding, seeking, walking in index order,
// a translated UPDATE, and a dynaset over a three-table join. Prints each ratio; each figure is the
// best of its runs.
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "../BenchSize.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>

using namespace ks::db;

namespace {

// rowOf and the seek order depend on this size. Up to 100,000 rows the meets stay within the 10
// that are created, and i * 7919 in the seeks stays within an int.
const int kRows = ks::bench::Sized(100000, 2000);

// Holds engine.kdb and raw.db for the whole process, so the later benchmarks can reopen what the
// adds wrote.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// One row of the bench table without its ZID, shared by both sides so that they store and look up
// the same data.
struct RowValues {
    int meet, event, ath, score;
    QString sex, division, name;
};

// Computes a row from its number alone, so a seek can rebuild the key without keeping the rows.
// Row 12345 is meet 2, event 46, athlete 2346, sex M, division D1. Each meet spans 10,000 rows and
// each of those has its own athlete, so the five-field unique key never repeats.
RowValues rowOf(int i) {
    // clang-format off
    return {i / 10000 + 1, i % 100 + 1, i % 10000 + 1, i, (i % 2) ? QStringLiteral("M") : QStringLiteral("F"),
            QStringLiteral("D%1").arg(i % 5 + 1), QStringLiteral("Name %1").arg(i)};
    // clang-format on
}

// ---- the engine ----

Database openEngine(bool fresh) {
    // With fresh set, the file is deleted and rebuilt with an empty BENCH and filled ATH and MEETS
    // tables. Otherwise the file is opened as the last add left it.
    QString path = folder().filePath(QStringLiteral("engine.kdb"));
    if (fresh) {
        QFile::remove(path);
        Database db = DBEngine().CreateDatabase(path);
        TableDef td = db.CreateTableDef(QStringLiteral("BENCH"));
        // Sets the attributes before the field is appended to the table definition.
        auto add = [&](const char* n, int type, int size = 0, int attr = 0) {
            Field f = td.CreateField(QString::fromLatin1(n), type, size);
            f.SetAttributes(attr);
            td.Fields().Append(f);
        };
        // The order of these calls fixes the column positions: ZID is 0 and Score is 6, which
        // engineSeek and engineWalk read by number. ZID numbers itself, so engineAdd does not set
        // it.
        add("ZID", dbLong, 0, dbAutoIncrField);
        add("Meet", dbLong);
        add("Event", dbInteger);
        add("Sex", dbText, 1);
        add("Division", dbText, 10);
        add("Ath", dbLong);
        add("Score", dbLong);
        add("Name", dbText, 30);
        Index pk = td.CreateIndex(QStringLiteral("ZID"));
        pk.SetPrimary(true);
        pk.AppendField(QStringLiteral("ZID"));
        td.Indexes().Append(pk);
        Index ix = td.CreateIndex(QStringLiteral("Meet"));
        ix.SetUnique(true);
        // engineSeek must give its key values in this same order.
        for (const char* f : {"Meet", "Event", "Sex", "Division", "Ath"}) ix.AppendField(QString::fromLatin1(f));
        td.Indexes().Append(ix);
        db.TableDefs().Append(td);
        db.Execute(QStringLiteral("CREATE TABLE ATH (Ath LONG, Last TEXT(30), CONSTRAINT PK PRIMARY KEY (Ath))"));
        db.Execute(QStringLiteral("CREATE TABLE MEETS (Meet LONG, MName TEXT(30), CONSTRAINT PK PRIMARY KEY (Meet))"));
        // One transaction for all 10,010 inserts. The keys cover what rowOf produces, athletes 1
        // to 10000 and meets 1 to 10, so the joins lose no row of BENCH.
        db.BeginTrans();
        // clang-format off
        for (int a = 1; a <= 10000; ++a) db.Execute(QStringLiteral("INSERT INTO ATH (Ath, Last) VALUES (?, ?)"), 0, Params{a, QStringLiteral("Last %1").arg(a)});
        for (int m = 1; m <= 10; ++m) db.Execute(QStringLiteral("INSERT INTO MEETS (Meet, MName) VALUES (?, ?)"), 0, Params{m, QStringLiteral("Meet %1").arg(m)});
        // clang-format on
        db.CommitTrans();
        return db;
    }
    return DBEngine().OpenDatabase(path);
}

// Adds through a recordset, one AddNew and Update per row, inside a single transaction as rawAdd
// does. The commit is part of the timed work.
void engineAdd(Database& db) {
    db.BeginTrans();
    Recordset rs = db.OpenRecordset(QStringLiteral("BENCH"));
    for (int i = 0; i < kRows; ++i) {
        RowValues v = rowOf(i);
        rs.AddNew();
        rs.SetValue(QStringLiteral("Meet"), v.meet);
        rs.SetValue(QStringLiteral("Event"), v.event);
        rs.SetValue(QStringLiteral("Sex"), v.sex);
        rs.SetValue(QStringLiteral("Division"), v.division);
        rs.SetValue(QStringLiteral("Ath"), v.ath);
        rs.SetValue(QStringLiteral("Score"), v.score);
        rs.SetValue(QStringLiteral("Name"), v.name);
        rs.Update();
    }
    rs.Close();
    db.CommitTrans();
}

// Looks up every row once by its full key and adds up the scores. The sum gives the caller a
// result to keep, so the reads cannot be dropped as unused.
qint64 engineSeek(Database& db) {
    Recordset rs = db.OpenRecordset(QStringLiteral("BENCH"));
    // The index has to be chosen before Seek, which compares its values with that index's fields.
    rs.SetIndex(QStringLiteral("Meet"));
    qint64 sum = 0;
    for (int i = 0; i < kRows; ++i) {
        // Visits the rows in scattered order. 7919 shares no factor with 100000 or 2000, so each
        // row comes up exactly once: with 100,000 rows, i = 13 gives 102947 % 100000 = 2947, that
        // is meet 1, event 48, athlete 2948.
        RowValues v = rowOf((i * 7919) % kRows);
        rs.Seek(QStringLiteral("="), {v.meet, v.event, v.sex, v.division, v.ath});
        if (!rs.NoMatch()) sum += rs.Value(6).toInt64();
    }
    return sum;
}

qint64 engineWalk(Database& db) {
    Recordset rs = db.OpenRecordset(QStringLiteral("BENCH"));
    // Set before MoveFirst, so that the walk follows the five-field key rather than another order.
    rs.SetIndex(QStringLiteral("Meet"));
    qint64 sum = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) sum += rs.Value(6).toInt64();
    return sum;
}

// The condition holds for every row because athletes start at 1. Score is in no index, so only
// table rows change, and a repeated run does the same amount of work again.
void engineUpdate(Database& db) {
    db.Execute(QStringLiteral("UPDATE BENCH SET Score = Score + 1 WHERE Ath > 0"));
}

// The nested parentheses are how Access SQL joins more than two tables; rawJoin has the same join
// in SQLite's form.
const char* kJoin = "SELECT * FROM (BENCH INNER JOIN ATH ON BENCH.Ath = ATH.Ath) INNER JOIN MEETS ON BENCH.Meet = MEETS.Meet";

// MoveLast makes the dynaset run to its end; after that only the row it stands on is read.
qint64 engineJoin(Database& db) {
    Recordset rs = db.OpenRecordset(QString::fromLatin1(kJoin), dbOpenDynaset);
    rs.MoveLast();
    return rs.Value(QStringLiteral("Score")).toInt64();
}

// ---- raw SQLite ----

sqlite3* openRaw(bool fresh) {
    QByteArray path = folder().filePath(QStringLiteral("raw.db")).toUtf8();
    if (fresh) QFile::remove(QString::fromUtf8(path));
    sqlite3* db = nullptr;
    sqlite3_open(path.constData(), &db);
    // The synchronous setting belongs to the connection, not the file, so it is given at every
    // open. Both settings are spelled out so that the disk work being compared does not depend on
    // the library's defaults.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (fresh) {
        // Mirrors the engine's tables. ZID has its own unique index instead of being INTEGER
        // PRIMARY KEY, so SQLite keeps a separate rowid and maintains two indexes for each added
        // row. The recursive queries fill in the same 10,000 athletes and 10 meets.
        sqlite3_exec(
            db,
            "CREATE TABLE bench (ZID INTEGER, Meet INTEGER, Event INTEGER, Sex TEXT COLLATE NOCASE, Division TEXT COLLATE NOCASE,"
            " Ath INTEGER, Score INTEGER, Name TEXT COLLATE NOCASE);"
            "CREATE UNIQUE INDEX bench_zid ON bench(ZID);"
            "CREATE UNIQUE INDEX bench_meet ON bench(Meet, Event, Sex, Division, Ath);"
            "CREATE TABLE ath (Ath INTEGER, Last TEXT COLLATE NOCASE); CREATE UNIQUE INDEX ath_pk ON ath(Ath);"
            "CREATE TABLE meets (Meet INTEGER, MName TEXT COLLATE NOCASE); CREATE UNIQUE INDEX meets_pk ON meets(Meet);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) INSERT INTO ath SELECT i, 'Last ' "
            "|| i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) INSERT INTO meets SELECT i, 'Meet ' || "
            "i FROM n;",
            nullptr, nullptr, nullptr);
    }
    return db;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which it must because the buffer dies when this
// function returns. The length is in UTF-8 bytes, not characters.
void bindText(sqlite3_stmt* st, int i, const QString& s) {
    QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

void rawAdd(sqlite3* db) {
    // Without this, every insert would be a transaction of its own and wait for the disk.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO bench VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
        RowValues v = rowOf(i);
        // Parameters count from 1. ZID is supplied here, running from 1 to kRows.
        sqlite3_bind_int64(st, 1, i + 1);
        sqlite3_bind_int64(st, 2, v.meet);
        sqlite3_bind_int64(st, 3, v.event);
        bindText(st, 4, v.sex);
        bindText(st, 5, v.division);
        sqlite3_bind_int64(st, 6, v.ath);
        sqlite3_bind_int64(st, 7, v.score);
        bindText(st, 8, v.name);
        sqlite3_step(st);
        // A stepped statement must be reset before new values can be bound; the same prepared
        // statement then serves the next row.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Reads every column of the row, as the engine does.
qint64 readRow(sqlite3_stmt* st) {
    qint64 score = 0;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
            const unsigned char* t = sqlite3_column_text(st, c);
            // Building the QString is deliberate work, and DoNotOptimize keeps the compiler from
            // removing it.
            QString s = QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, c));
            benchmark::DoNotOptimize(s);
        } else if (c == 7) {
            // Where the query selects rowid first, as rawSeek and rawWalk do, column 0 is rowid
            // and ZID to Name are 1 to 8, which puts Score at 7.
            score = sqlite3_column_int64(st, c);
        }
    }
    return score;
}

qint64 rawSeek(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rowid, * FROM bench WHERE Meet = ? AND Event = ? AND Sex = ? AND Division = ? AND Ath = ? LIMIT 1",
                       -1, &st, nullptr);
    qint64 sum = 0;
    for (int i = 0; i < kRows; ++i) {
        // The same scattered order as engineSeek, so both sides look up the same rows in the same
        // sequence.
        RowValues v = rowOf((i * 7919) % kRows);
        sqlite3_bind_int64(st, 1, v.meet);
        sqlite3_bind_int64(st, 2, v.event);
        bindText(st, 3, v.sex);
        bindText(st, 4, v.division);
        sqlite3_bind_int64(st, 5, v.ath);
        if (sqlite3_step(st) == SQLITE_ROW) sum += readRow(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return sum;
}

qint64 rawWalk(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    // The order matches the bench_meet index, whose entries end in the rowid, so SQLite can follow
    // the index instead of sorting.
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM bench ORDER BY Meet, Event, Sex, Division, Ath, rowid", -1, &st, nullptr);
    qint64 sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) sum += readRow(st);
    sqlite3_finalize(st);
    return sum;
}

// Runs outside an explicit transaction, so the statement commits by itself and that cost is in the
// time.
void rawUpdate(sqlite3* db) {
    sqlite3_exec(db, "UPDATE bench SET Score = Score + 1 WHERE Ath > 0", nullptr, nullptr, nullptr);
}

// Imitates a dynaset moved to its end: first collect the row keys of the whole join, then fetch
// one row's values through its keys.
qint64 rawJoin(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT *, bench.rowid, ath.rowid, meets.rowid FROM bench JOIN ath ON bench.Ath = ath.Ath JOIN meets ON "
                       "bench.Meet = meets.Meet",
                       -1, &st, nullptr);
    std::vector<qint64> keys;
    qint64 last = 0;
    int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        // The three rowids were selected last, after 8 + 2 + 2 table columns, so with n = 15 they
        // are columns 12 to 14.
        for (int k = n - 3; k < n; ++k) keys.push_back(sqlite3_column_int64(st, k));
    }
    sqlite3_reset(st);
    sqlite3_finalize(st);
    // The last row's values, as the engine reads the row it stands on.
    sqlite3_prepare_v2(db,
                       "SELECT * FROM bench JOIN ath ON bench.Ath = ath.Ath JOIN meets ON bench.Meet = meets.Meet WHERE "
                       "bench.rowid = ? AND ath.rowid = ? AND meets.rowid = ?",
                       -1, &st, nullptr);
    // Takes the last three collected keys and binds them as parameters 1 to 3. With 100,000 joined
    // rows these are entries 299,997 to 299,999. The join must have given at least one row, so the
    // adds have to come first.
    for (int k = 0; k < 3; ++k) sqlite3_bind_int64(st, k + 1, keys[keys.size() - 3 + static_cast<size_t>(k)]);
    if (sqlite3_step(st) == SQLITE_ROW) last = readRow(st);
    sqlite3_finalize(st);
    return last;
}

// ---- runs ----

QMap<QString, double> gSeconds;

// Times each pass by hand and keeps the shortest in gSeconds under a letter and a side, such as "b
// engine", where main looks it up. The contains test matters: a missing entry reads as 0, and the
// minimum would then stay 0.
template <typename Fn>
void timed(benchmark::State& state, const QString& name, Fn fn) {
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        fn();
        double s = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(s);
        gSeconds[name] = gSeconds.contains(name) ? std::min(gSeconds[name], s) : s;
    }
}

// Each add run starts from a fresh file; making the file is not timed.
void BM_EngineAdd(benchmark::State& s) {
    for (auto _ : s) {
        // The rows are the same each time, so adding them to a filled table would break its unique
        // key. This set-up is also why the adds keep their own clock instead of using timed.
        Database db = openEngine(true);
        QElapsedTimer t;
        t.start();
        engineAdd(db);
        double sec = static_cast<double>(t.nsecsElapsed()) / 1e9;
        s.SetIterationTime(sec);
        // The map outlives the separate registrations, so this is the best of all five add runs.
        gSeconds["a engine"] = gSeconds.contains("a engine") ? std::min(gSeconds["a engine"], sec) : sec;
    }
}
void BM_RawAdd(benchmark::State& s) {
    for (auto _ : s) {
        sqlite3* db = openRaw(true);
        QElapsedTimer t;
        t.start();
        rawAdd(db);
        double sec = static_cast<double>(t.nsecsElapsed()) / 1e9;
        s.SetIterationTime(sec);
        gSeconds["a raw"] = gSeconds.contains("a raw") ? std::min(gSeconds["a raw"], sec) : sec;
        // Closed after the time is taken, so closing is not counted.
        sqlite3_close(db);
    }
}
void BM_EngineSeek(benchmark::State& s) {
    // Opened once, outside the timed passes; the reads that follow share this connection.
    Database db = openEngine(false);
    timed(s, "b engine", [&] { benchmark::DoNotOptimize(engineSeek(db)); });
}
void BM_RawSeek(benchmark::State& s) {
    sqlite3* db = openRaw(false);
    timed(s, "b raw", [&] { benchmark::DoNotOptimize(rawSeek(db)); });
    sqlite3_close(db);
}
void BM_EngineWalk(benchmark::State& s) {
    Database db = openEngine(false);
    timed(s, "c engine", [&] { benchmark::DoNotOptimize(engineWalk(db)); });
}
void BM_RawWalk(benchmark::State& s) {
    sqlite3* db = openRaw(false);
    timed(s, "c raw", [&] { benchmark::DoNotOptimize(rawWalk(db)); });
    sqlite3_close(db);
}
void BM_EngineUpdate(benchmark::State& s) {
    // The changes stay in the file, so the join after it reads the raised scores. The raw side
    // gets equally many passes.
    Database db = openEngine(false);
    timed(s, "d engine", [&] { engineUpdate(db); });
}
void BM_RawUpdate(benchmark::State& s) {
    sqlite3* db = openRaw(false);
    timed(s, "d raw", [&] { rawUpdate(db); });
    sqlite3_close(db);
}
void BM_EngineJoin(benchmark::State& s) {
    Database db = openEngine(false);
    timed(s, "e engine", [&] { benchmark::DoNotOptimize(engineJoin(db)); });
}
void BM_RawJoin(benchmark::State& s) {
    sqlite3* db = openRaw(false);
    timed(s, "e raw", [&] { benchmark::DoNotOptimize(rawJoin(db)); });
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv) {
    // The adds take turns, five each: they wait on the disk, whose speed changes on a shared machine.
    for (int i = 0; i < 5; ++i) {
        // Benchmarks run in the order they are registered, so engine and raw alternate and a slow
        // spell of the disk is likelier to touch both.
        benchmark::RegisterBenchmark("BM_EngineAdd", BM_EngineAdd)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_RawAdd", BM_RawAdd)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    // The others read the file the last add made.
    benchmark::RegisterBenchmark("BM_EngineSeek", BM_EngineSeek)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RawSeek", BM_RawSeek)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EngineWalk", BM_EngineWalk)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RawWalk", BM_RawWalk)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EngineUpdate", BM_EngineUpdate)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RawUpdate", BM_RawUpdate)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EngineJoin", BM_EngineJoin)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RawJoin", BM_RawJoin)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* names[] = {"a add 100000 rows (AddNew/Update, one transaction)", "b 100000 Seek \"=\" on a five-field index",
                           "c walk 100000 rows in index order", "d translated UPDATE of 100000 rows",
                           "e dynaset over a three-table join, MoveLast"};
    // Highest wanted ratio for each letter, in the order of the names. They are only printed; a
    // missed goal does not change the exit code.
    const double goals[] = {1.3, 1.2, 1.3, 1.3, 1.2};
    std::printf("\nratio engine / raw SQLite:\n");
    for (int i = 0; i < 5; ++i) {
        // Turns 0 to 4 into a to e, the letters the runs stored their times under.
        QString k(QChar('a' + i));
        double e = gSeconds.value(k + " engine"), r = gSeconds.value(k + " raw");
        // A benchmark left out by a command-line filter has no time and reads as 0. Its line is
        // skipped, which also avoids dividing by zero. As an example, 130 ms against 100 ms prints
        // as 1.30.
        if (e > 0 && r > 0)
            std::printf("  %-55s %8.1f ms / %8.1f ms = %.2f (goal <= %.1f)\n", names[i], e * 1000, r * 1000, e / r, goals[i]);
    }
    return 0;
}
