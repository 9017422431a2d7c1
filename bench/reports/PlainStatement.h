#pragma once
// A report's main statement run by plain SQLite on the same file, beside the program's run: the
// file opened read-only by its own connection, with the page cache the engine's runs are given
// and SQLite's case-insensitive comparison in place of the engine's text collation, nothing else
// registered. Every column of every row is read, as a reader of the rows would.
#include "../BenchTeamDb.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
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

namespace detail {

inline void PlainExec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "plain SQLite: %s\n", error);
        Fail("the plain statement was refused");
    }
}

} // namespace detail

// Plain SQLite's run of the individual mode's TRANK over the results of the meets MEETFILTER
// (SQLite SQL on MEET) lets through, on a copy of PROGRAM's file by its own connection: every TRANK back
// to 0, the running events ranked by one window statement and the field events by another (a
// place for a mark without a status, ties sharing it), written by row id, in one transaction
// with the page cache the engine's runs are given, the collation as RunPlain's and no trigger
// (the engine's row checks). Timed from every TRANK 0, as the first run of a report's ranking
// follows the generator's, after a read of the rows to warm the cache; a difference from the
// program's ranks is told.
inline double PlainTRankMs(db::Database& program, const QString& meetFilter)
{
    // A copy of the file, which the program's connection holds.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.db"));
    program.BackupTo(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        Fail("plain SQLite did not open the file");
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, detail::PlainTextCompare);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_busy_timeout(db, 10000);
    detail::PlainExec(db, QStringLiteral("PRAGMA cache_size=-131072"));
    const QString from =
        QStringLiteral("RESULT JOIN MEET ON RESULT.MEET=MEET.MEET JOIN ATHLETE ON RESULT.ATHLETE=ATHLETE.ATHLETE "
                       "JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT");
    const QString where =
        QStringLiteral("ifnull(RESULT.NT,0)=0 AND RESULT.I_R='I' AND ifnull(RESULT.SCORE,0)<>0 AND (%1)").arg(meetFilter);
    detail::StepAll(db, QStringLiteral("SELECT RESULT.rowid, RESULT.TRANK, MTEVENT.EVENT_YM FROM %1 WHERE %2").arg(from, where));
    // The program's ranks, to compare with plain SQLite's.
    const auto ranks = [db] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT total(rowid * TRANK), total(TRANK * TRANK), count(*) FROM RESULT WHERE TRANK<>0", -1, &st,
                           nullptr);
        QString out;
        if (sqlite3_step(st) == SQLITE_ROW)
            out = QStringLiteral("%1 %2 %3")
                      .arg(sqlite3_column_double(st, 0), 0, 'f', 0)
                      .arg(sqlite3_column_double(st, 1), 0, 'f', 0)
                      .arg(sqlite3_column_int64(st, 2));
        sqlite3_finalize(st);
        return out;
    };
    const QString programs = ranks();
    detail::PlainExec(db, QStringLiteral("UPDATE RESULT SET TRANK=0 WHERE TRANK<>0"));
    const auto rank = [&](const QString& partition, const QString& pass) {
        detail::PlainExec(db,
                          QStringLiteral("UPDATE RESULT SET TRANK=r.k FROM (SELECT RESULT.rowid AS id, RANK() OVER (PARTITION "
                                         "BY %1 ORDER BY ifnull(RESULT.SORT_ID,0)) AS k FROM %2 WHERE %3 AND %4) AS r WHERE "
                                         "RESULT.rowid=r.id")
                              .arg(partition, from, where, pass));
    };
    QElapsedTimer t;
    t.start();
    detail::PlainExec(db, QStringLiteral("BEGIN"));
    detail::PlainExec(db, QStringLiteral("UPDATE RESULT SET TRANK=0 WHERE TRANK<>0"));
    rank(QStringLiteral("RESULT.ATHLETE, RESULT.DISTANCE, RESULT.EVENT, ifnull(MTEVENT.EVENT_YM,''), ifnull(RESULT.EV_SPEC,'')"),
         QStringLiteral("RESULT.DISTANCE>0"));
    rank(QStringLiteral("RESULT.ATHLETE, RESULT.EVENT, ifnull(RESULT.EV_SPEC,'')"), QStringLiteral("RESULT.DISTANCE=0"));
    detail::PlainExec(db, QStringLiteral("COMMIT"));
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (ranks() != programs)
        std::fprintf(stderr, "plain SQLite's ranks are not the program's\n");
    sqlite3_close(db);
    return ms;
}

// SQLite's text of DAY as the engine stores a date.
inline QString PlainDay(const QDate& day)
{
    return QLatin1Char('\'') + day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) + QLatin1Char('\'');
}

} // namespace ks::bench
