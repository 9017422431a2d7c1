#pragma once
// The end every report benchmark over the generated results shares: the benchmarks run, the
// number of results they ran over printed, the report and team databases closed.
#include "../BenchProgram.h"

#include "core/RankingService.h"
#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"

#include <cstdio>

namespace ks::bench {

// What the re-rank dialog gives a ranking run that a report starts: a panel with its percentage,
// which the run counts its rows for before it ranks them. The coach waits for that count too.
inline RankingDisplay TheDialogsPanel()
{
    RankingDisplay shown;
    shown.progress.flood = [](int) {};
    return shown;
}

inline int RunReportBenchmarks(int argc, char** argv, std::size_t (*results)())
{
    ProgramBench program(argc, argv);
    program.run(argc, argv);
    std::printf("%zu results\n", results());
    CloseReportsDB();
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}

} // namespace ks::bench

#include "platform/db/Database.h"

#include <QElapsedTimer>

namespace ks::bench {

// Plain SQLite beside the engine: the milliseconds SQLite itself takes to write the rows TABLE of
// D holds now into a bare table of the same columns (with an index on INDEXED when given), by
// one INSERT ... SELECT in one transaction, with no conversion or check of the engine's.
inline double PlainCopyMs(db::Database& d, const QString& table, const QString& indexed = QString())
{
    const QString from = db::QuoteIdentifier(table);
    d.ExecuteNative(QStringLiteral("DROP TABLE IF EXISTS ks_plain_copy"));
    d.ExecuteNative(QStringLiteral("CREATE TABLE ks_plain_copy AS SELECT * FROM ") + from + QStringLiteral(" WHERE 0"));
    if (!indexed.isEmpty())
        d.ExecuteNative(QStringLiteral("CREATE INDEX ks_plain_copy_ix ON ks_plain_copy (") + db::QuoteIdentifier(indexed)
                        + QStringLiteral(")"));
    QElapsedTimer t;
    t.start();
    d.BeginTrans();
    d.ExecuteNative(QStringLiteral("INSERT INTO ks_plain_copy SELECT * FROM ") + from);
    d.CommitTrans();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    d.ExecuteNative(QStringLiteral("DROP TABLE ks_plain_copy"));
    return ms;
}

// The milliseconds SQLite takes to run SQL (the program's dialect, translated as the engine runs
// it) reading every row where it lies, converting nothing.
inline double PlainSelectMs(db::Database& d, const QString& sql, const db::Params& params)
{
    QElapsedTimer t;
    t.start();
    qint64 rows = 0;
    d.ForEachRowInPlace(d.Translate(sql), params, [&rows](const db::NativeRow&) {
        ++rows;
        return true;
    });
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace ks::bench
