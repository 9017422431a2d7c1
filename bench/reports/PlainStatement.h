#pragma once
// A report's main statement run by plain SQLite on the same file, beside the program's run: the
// file opened read-only by its own connection, with the page cache the engine's runs are given
// and SQLite's case-insensitive comparison in place of the engine's text collation, nothing else
// registered. Every column of every row is read, as a reader of the rows would.
#include "../BenchTeamDb.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <QString>
#include <sqlite3.h>

namespace ks::bench {

struct PlainRun {
    double ms = 0;
    long long rows = 0;
};

namespace detail {

inline int PlainTextCompare(void*, int n1, const void* a, int n2, const void* b)
{
    const int c = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), n1 < n2 ? n1 : n2);
    return c != 0 ? c : n1 - n2;
}

inline long long StepAll(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "plain SQLite: %s\n", sqlite3_errmsg(db));
        Fail("the plain statement was refused");
    }
    long long rows = 0;
    long long sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sink += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c) : sqlite3_column_int64(st, c);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sink);
    return rows;
}

} // namespace detail

// SQL (SQLite's own) on the file at PATH: run once to warm the cache, then timed.
inline PlainRun RunPlain(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        Fail("plain SQLite did not open the file");
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, detail::PlainTextCompare);
    sqlite3_exec(db, "PRAGMA cache_size=-131072", nullptr, nullptr, nullptr);
    detail::StepAll(db, sql);
    QElapsedTimer t;
    t.start();
    PlainRun run;
    run.rows = detail::StepAll(db, sql);
    run.ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return run;
}

} // namespace ks::bench
