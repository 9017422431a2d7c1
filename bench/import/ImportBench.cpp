// Importing a large results file into a new team database, then the same file again: the check
// pass, the writers and the re-rank, in lines per second, beside a plain SQLite insert of the
// same RESULT rows in one transaction, and the peak memory the import adds over the file's size.
// Then a small file of a new meet into a team database of a million results: its cost follows
// the file, not the database. The files hold meets, teams, athletes, individual results (finals
// and preliminaries, hand times, field marks, statuses, ties) and relays with their runners.
#include "../BenchMemory.h"
#include "../BenchLines.h"
#include "../BenchProgram.h"
#include "../QuietFeedback.h"
#include "../BenchSize.h"
#include "../BenchTeamDb.h"
#include "core/EventCodes.h"
#include "data/TeamDatabaseState.h"
#include "interchange/ImportFeedback.h"
#include "interchange/ImportRun.h"
#include "interchange/ImportTables.h"
#include "interchange/InterchangeFile.h"
#include "interchange/InterchangeLine.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace {

using namespace ks;

constexpr int kTeams = 40;
constexpr int kAthletesPerTeam = 25;

using bench::QuietFeedback;

// The file: meets of 40 teams of 25 athletes, four result lines each and two relays a team, until
// LINES lines are written; the meets numbered from FIRSTMEET.
QByteArray BenchFile(int lines, int firstMeet = 0)
{
    std::mt19937 random(20260418);
    std::normal_distribution<double> normal(0.0, 1.0);
    QByteArray data = bench::Line("A1", {{3, 4, QStringLiteral("11")}, {55, 56, QStringLiteral("KS")}});
    const struct {
        const char* letter;
        int distance;
        double base, spread;
    } events[] = {{"A", 100, 12.0, 0.9}, {"A", 400, 55.0, 4.0}, {"B", 1500, 270.0, 18.0}, {"L", 0, 5.8, 0.5}};
    int written = 1;
    for (int meet = firstMeet; written < lines; ++meet) {
        // clang-format off
        const QString date = QStringLiteral("%1/%2-25").arg(1 + meet / 28 % 12, 2, 10, QLatin1Char('0')).arg(1 + meet % 28, 2, 10, QLatin1Char('0'));
        data += bench::Line("B1", {{3, 47, QStringLiteral("Meet %1").arg(meet)}, {93, 100, date}, {101, 108, date}, {109, 109, QStringLiteral("O")}});
        // clang-format on
        ++written;
        for (int t = 0; t < kTeams && written < lines; ++t) {
            data += bench::Line("C1", {{3, 6, QStringLiteral("T%1").arg(t)}, {7, 31, QStringLiteral("Team %1").arg(t)}});
            ++written;
            for (int a = 0; a < kAthletesPerTeam && written < lines; ++a) {
                const int id = t * kAthletesPerTeam + a + 1;
                data += bench::Line("D1", {{3, 3, QStringLiteral("M")},
                                           {4, 8, QString::number(id)},
                                           {9, 23, QStringLiteral("Athlete%1").arg(id).leftJustified(15)},
                                           {24, 35, QStringLiteral("Al")}});
                ++written;
                for (const auto& e : events) {
                    const double mark = e.base + e.spread * normal(random);
                    const bool status = random() % 50 == 0;
                    // clang-format off
                    data += bench::Line("E1", {{15, 15, QStringLiteral("M")}, {16, 21, QString::number(e.distance)}, {22, 22, QLatin1String(e.letter)},
                                        {23, 26, QStringLiteral("0099")}});
                    data += bench::Line("E2", {{3, 3, QStringLiteral("F")}, {4, 11, QString::number(mark, 'f', 2)}, {12, 12, QStringLiteral("M")},
                                        {13, 13, status ? QStringLiteral("Q") : QString()},
                                        {14, 14, random() % 10 == 0 ? QStringLiteral("H") : QStringLiteral("A")},
                                        {57, 57, QStringLiteral("P")}, {58, 65, QString::number(mark + 0.3, 'f', 2)}, {66, 66, QStringLiteral("M")}});
                    // clang-format on
                    written += 2;
                }
            }
            for (const char* letter : {"A", "B"}) {
                // clang-format off
                data += bench::Line("F1", {{3, 6, QStringLiteral("T%1").arg(t)}, {7, 7, QLatin1String(letter)}, {15, 15, QStringLiteral("M")},
                                    {16, 21, QStringLiteral("400")}, {22, 22, QStringLiteral("W")}, {23, 26, QStringLiteral("0099")}});
                data += bench::Line("F2", {{3, 3, QStringLiteral("F")}, {4, 11, QString::number(45.0 + 2 * normal(random), 'f', 2)}, {12, 12, QStringLiteral("M")}});
                // clang-format on
                data += bench::RunnerLine(t * kAthletesPerTeam + 1);
                written += 3;
            }
        }
    }
    return data;
}

// Seconds a plain SQLite connection takes to insert every RESULT row of the team database at
// PATH, read from it, into a new file of the same RESULT table and indexes (the engine's text
// collation as SQLite's own), in one transaction with one prepared statement.
double PlainInsertSeconds(const QString& path, const QString& plainPath)
{
    QFile::remove(plainPath);
    sqlite3* plain = nullptr;
    if (sqlite3_open(QFile::encodeName(plainPath).constData(), &plain) != SQLITE_OK)
        bench::Fail("the plain database did not open");
    const auto exec = [plain](const QByteArray& sql) {
        char* error = nullptr;
        if (sqlite3_exec(plain, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.constData(), error);
            bench::Fail("a plain statement failed");
        }
    };
    exec("ATTACH DATABASE '" + QFile::encodeName(path) + "' AS team");
    // The table's columns and key, without the engine's own checks, and its indexes.
    QList<QByteArray> schema;
    {
        QByteArray table = "CREATE TABLE main.RESULT (";
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(plain, "PRAGMA team.table_info(RESULT)", -1, &s, nullptr);
        for (int c = 0; sqlite3_step(s) == SQLITE_ROW; ++c) {
            const QByteArray type = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            table += (c > 0 ? ", \"" : "\"") + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))) + "\" " + type
                     + (type.toUpper().contains("TEXT") ? " COLLATE NOCASE" : "")
                     + (sqlite3_column_int(s, 5) > 0 ? " PRIMARY KEY" : "");
        }
        sqlite3_finalize(s);
        schema << table + ")";
        sqlite3_prepare_v2(plain,
                           "SELECT sql FROM team.sqlite_master WHERE type = 'index' AND tbl_name = 'RESULT' "
                           "AND sql IS NOT NULL",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            schema << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))).replace("JETTEXT", "NOCASE");
        sqlite3_finalize(s);
    }
    for (const QByteArray& sql : schema)
        exec(sql);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(plain, "SELECT * FROM team.RESULT", -1, &read, nullptr);
    const int columns = sqlite3_column_count(read);
    QByteArray insert = "INSERT INTO main.RESULT VALUES (?";
    for (int c = 1; c < columns; ++c)
        insert += ",?";
    insert += ")";
    sqlite3_stmt* write = nullptr;
    if (sqlite3_prepare_v2(plain, insert.constData(), -1, &write, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(plain));
        bench::Fail("the plain insert did not prepare");
    }
    QElapsedTimer timer;
    timer.start();
    exec("BEGIN");
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
        if (const int rc = sqlite3_step(write); rc != SQLITE_DONE) {
            std::fprintf(stderr, "%d %s\n", rc, sqlite3_errmsg(plain));
            bench::Fail("a plain insert failed");
        }
        sqlite3_reset(write);
    }
    exec("COMMIT");
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_close(plain);
    QFile::remove(plainPath);
    return seconds;
}

// Each RESULT row's rowid and RANK (0 for none), in rowid order.
std::vector<std::pair<qint64, qint64>> StoredRanks()
{
    std::vector<std::pair<qint64, qint64>> ranks;
    gDb.ForEachRowNative(QStringLiteral("SELECT rowid, RANK FROM RESULT ORDER BY rowid"), {},
                         [&](const std::vector<db::Variant>& r) {
                             ranks.emplace_back(r[0].nzLong(), r[1].nzLong());
                             return true;
                         });
    return ranks;
}

// What a plain SQLite connection takes to write the ranks an import changed, on the file at PATH
// after the import: each row that was there before (BEFORE, in rowid order) and whose RANK the
// import changed is set back, and then, timed, set to the import's rank again in one transaction
// with one prepared statement, the rows in the order of the indexes that hold the rank (athlete
// and event first), as the re-rank writes them. The triggers stay off and the file's text order
// is registered and the page cache is as large, as in the program's own connection; the write
// back warms the cache with the pages the timed write reads. Gives the rows and the milliseconds.
std::pair<qint64, double> PlainRankWriteMs(const QString& path, const std::vector<std::pair<qint64, qint64>>& before)
{
    sqlite3* plain = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &plain) != SQLITE_OK)
        bench::Fail("the plain database did not open");
    db::RegisterJetText(plain);
    sqlite3_db_config(plain, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    const auto exec = [plain](const char* sql) {
        if (sqlite3_exec(plain, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(plain));
            bench::Fail("a plain statement failed");
        }
    };
    exec("PRAGMA cache_size=-65536"); // the program's own page cache
    struct Changed {
        QByteArray order; // the index's key of the row, less the rank
        qint64 rowid, was, now;
    };
    std::vector<Changed> changed;
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(plain, "SELECT rowid, RANK, ATHLETE, I_R, DISTANCE, EVENT, MARK_YD, EV_SPEC FROM RESULT ORDER BY rowid",
                       -1, &read, nullptr);
    auto at = before.begin();
    while (sqlite3_step(read) == SQLITE_ROW) {
        const qint64 rowid = sqlite3_column_int64(read, 0);
        at = std::lower_bound(at, before.end(), std::make_pair(rowid, std::numeric_limits<qint64>::min()));
        if (at == before.end() || at->first != rowid || at->second == sqlite3_column_int64(read, 1))
            continue;
        QByteArray order;
        for (int c = 2; c < 8; ++c)
            order += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read, c))) + '\x1f';
        changed.push_back({order, rowid, at->second, sqlite3_column_int64(read, 1)});
    }
    sqlite3_finalize(read);
    std::sort(changed.begin(), changed.end(),
              [](const Changed& a, const Changed& b) { return std::tie(a.order, a.now) < std::tie(b.order, b.now); });
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(plain, "UPDATE RESULT SET RANK = ?2 WHERE rowid = ?1", -1, &write, nullptr);
    const auto writeAll = [&](bool now) {
        exec("BEGIN");
        for (const Changed& c : changed) {
            sqlite3_bind_int64(write, 1, c.rowid);
            sqlite3_bind_int64(write, 2, now ? c.now : c.was);
            if (sqlite3_step(write) != SQLITE_DONE)
                bench::Fail("a plain update failed");
            sqlite3_reset(write);
        }
        exec("COMMIT");
    };
    writeAll(false);
    QElapsedTimer timer;
    timer.start();
    writeAll(true);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    sqlite3_finalize(write);
    sqlite3_close(plain);
    return {qint64(changed.size()), ms};
}

// A new team database at PATH, its import tables open; the settings of a run that adds what it
// does not find and imports relays.
ImportRunSettings NewImportDatabase(const QString& path)
{
    bench::NewTeamDatabase(path, {"TEAM", "MEET", "MTEVENT", "RESULT", "ATHLETE", "RELAY", "COACHES"});
    if (!OpenTables())
        bench::Fail("the import tables did not open");
    ImportRunSettings settings;
    settings.addNew = settings.choices.addNew = true;
    settings.choices.importRelays = true;
    return settings;
}

void BM_ImportResultsFile(benchmark::State& state)
{
    LoadEventCodeLetters();
    QTemporaryDir dir;
    const int lines = bench::ResultCount(1000000, 3000); // KESTRUN_BENCH_RESULTS: the number of lines
    InterchangeFile file;
    file.setData(BenchFile(lines));
    const qint64 bytes = qint64(file.size()) * 122;
    const ImportRunSettings settings = NewImportDatabase(dir.filePath(QStringLiteral("Import.mdb")));
    QuietFeedback feedback;
    double seconds[2] = {0, 0};
    const long before = bench::ProcessStatusKb("VmHWM");
    for (auto _ : state) {
        for (double& s : seconds) {
            QElapsedTimer timer;
            timer.start();
            if (!CV3Import(feedback, settings, QStringLiteral("BENCH.TCL"), file))
                state.SkipWithError("the bench's own file did not import");
            s = double(timer.nsecsElapsed()) / 1e9;
        }
        state.SetIterationTime(seconds[0] + seconds[1]);
    }
    const long after = bench::ProcessStatusKb("VmHWM");
    CloseTables();
    CloseCurrentDB();
    const double plain = PlainInsertSeconds(dir.filePath(QStringLiteral("Import.mdb")), dir.filePath(QStringLiteral("Plain.db")));
    state.counters["lines"] = double(file.size());
    state.counters["first_lines_per_s"] = double(file.size()) / seconds[0];
    state.counters["again_lines_per_s"] = double(file.size()) / seconds[1];
    state.counters["plain_sqlite_lines_per_s"] = double(file.size()) / plain;
    state.counters["first_over_plain"] = seconds[0] / plain;
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["peak_added_over_file"] = double(after - before) * 1024.0 / double(bytes);
}
BENCHMARK(BM_ImportResultsFile)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// A file of one new meet (1,009 lines) into a team database that holds about 990,000 results of
// the same athletes: the store pass and the re-rank of what it touched.
void BM_SmallFileIntoLargeDatabase(benchmark::State& state)
{
    LoadEventCodeLetters();
    QTemporaryDir dir;
    const int stored = bench::ResultCount(1123000, 3000); // lines of the file that fills the database
    InterchangeFile large;
    large.setData(BenchFile(stored));
    InterchangeFile small;
    small.setData(BenchFile(1009, 300));
    const ImportRunSettings settings = NewImportDatabase(dir.filePath(QStringLiteral("Large.mdb")));
    QuietFeedback feedback;
    if (!CV3Import(feedback, settings, QStringLiteral("LARGE.TCL"), large))
        bench::Fail("the large file did not import");
    large.clear();
    const std::vector<std::pair<qint64, qint64>> before = StoredRanks();
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!CV3Import(feedback, settings, QStringLiteral("SMALL.TCL"), small))
            state.SkipWithError("the small file did not import");
        seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
    }
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM RESULT"), db::dbOpenSnapshot);
    state.counters["results_in_database"] = double(rs.Value(0).nzLong());
    rs.Close();
    CloseTables();
    CloseCurrentDB();
    // Plain SQLite beside it: the ranks the import changed, written on their own.
    const auto [changed, plainMs] = PlainRankWriteMs(dir.filePath(QStringLiteral("Large.mdb")), before);
    state.counters["ranks_changed"] = double(changed);
    state.counters["plain_rank_write_ms"] = plainMs;
    state.counters["lines"] = double(small.size());
    state.counters["seconds"] = seconds;
}
BENCHMARK(BM_SmallFileIntoLargeDatabase)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}
