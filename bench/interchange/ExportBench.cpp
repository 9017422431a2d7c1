// The exports over a large team database: the results of every meet with their relays (500,000
// results, about 1,000,000 result lines) and the entries of one meet with their best-mark seeds
// (100,000 entries), each written, zipped and packed as the dialogs do. Reports lines per second
// and, from a child process per size, the peak memory of an export of a quarter and of the whole.
#include "../BenchMemory.h"
#include "../BenchProgram.h"
#include "../ranking/ResultsGenerator.h"
#include "core/ExportFiles.h"
#include "data/CurrentSelection.h"
#include "data/GetOptions.h"
#include "data/OpenDatabase.h"
#include "interchange/EntriesExport.h"
#include "interchange/ExportLookups.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/ResultsExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace ks;
using namespace ks::bench;

const int kEntries = Sized(100000, 2000);

// Relay rows for the generated relay results, and one meet with entries: every athlete in the
// events they have results in, without a seed of their own, so each entry looks its seed up.
void AddRelaysAndEntries()
{
    // These deletes and the inserts below go to whichever database gDb has open, so this must
    // follow Generate directly, while its database is still the current one.
    Exec(QStringLiteral("DELETE FROM RELAY"));
    Exec(QStringLiteral("DELETE FROM MTEVENTE"));
    Exec(QStringLiteral("DELETE FROM ENTRY"));
    // One transaction holds every insert down to CommitTrans, so the rows are not committed one by
    // one.
    gDb.BeginTrans();
    // For a relay result the ATHLETE column carries the relay's key, which becomes the RELAY key
    // below. DISTINCT folds several results of one relay in the same meet and team into a single
    // row.
    db::Recordset relays =
        gDb.OpenRecordset(QStringLiteral("SELECT DISTINCT ATHLETE, MEET, TEAM FROM RESULT WHERE I_R='R'"), db::dbOpenSnapshot);
    for (; !relays.Eof(); relays.MoveNext()) {
        // The four runners are offsets from the key, wrapped into 1 to kAthletes. With more than
        // 29 athletes they always differ: key 10 gives 11, 18, 24 and 40 when there are at least
        // 40.
        const qint32 key = qint32(relays.Value(0).nzLong());
        Exec(QStringLiteral("INSERT INTO RELAY (RELAY, MEET, TEAM, LETTER, [ATH(1)], [ATH(2)], [ATH(3)], [ATH(4)]) "
                            "VALUES (?, ?, ?, 'A', ?, ?, ?, ?)"),
             {key, qint32(relays.Value(1).nzLong()), qint32(relays.Value(2).nzLong()), 1 + key % kAthletes,
              1 + (key + 7) % kAthletes, 1 + (key + 13) % kAthletes, 1 + (key + 29) % kAthletes});
    }
    relays.Close();
    // ExportEntriesOnce asks for the same number 5000, so the two change together. MEET is not
    // cleared above, so the number has to be one the generated meets do not use.
    Exec(QStringLiteral("INSERT INTO MEET (Meet, MName, Start, [End], Out_Door) VALUES (5000, 'Entries Meet', ?, ?, 'O')"),
         {QDate(2024, 6, 1), QDate(2024, 6, 1)});
    const struct {
        int event;
        qint32 distance;
        const char* unit;
    } events[] = {{1, 100, "M"}, {1, 400, "M"}, {10, 0, "M"}, {4, 100, "M"}, {1, 1500, "M"}};
    // Incremented in the first value of each row's braced list. Such lists are evaluated left to
    // right, so MTEVENT and MTEV both get the new number, 1 to 5.
    int mtEv = 0;
    for (const auto& e : events)
        Exec(QStringLiteral("INSERT INTO MTEVENTE (MTEVENT, MEET, MTEV, EVENT, DISTANCE, SEX, I_R, LO_HI, EVENT_YM, STANDARD, "
                            "BETTERTHAN) VALUES (?, 5000, ?, ?, ?, 'M', 'I', 99, ?, 0, True)"),
             {++mtEv, mtEv, e.event, e.distance, QString::fromLatin1(e.unit)});
    // All athletes get event 1 before any gets event 2: k = 0 is athlete 1 in event 1, k =
    // kAthletes is athlete 1 in event 2. Pairs repeat only from k = 5 * kAthletes on.
    for (int k = 0; k < kEntries; ++k)
        Exec(QStringLiteral("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent, Score) VALUES (5000, ?, 'I', ?, ?, 0)"),
             {1 + k % kAthletes, 1 + (1 + k % kAthletes) % kTeams, 1 + (k / kAthletes) % mtEv});
    gDb.CommitTrans();
}

struct Fixture {
    // Removes the directory and the databases in it when destroyed, so it has to outlive every use
    // of path.
    QTemporaryDir dir;
    QString path;
    size_t results = 0;
};

Fixture& TheFixture()
{
    // Built on the first call only, by a benchmark or by main. Later calls return the same path
    // and count but do not reopen a database closed in the meantime.
    static Fixture f = [] {
        Fixture x;
        x.path = x.dir.filePath(QStringLiteral("Export.mdb"));
        x.results = Generate(x.path, ResultCount(500000, 4000)).rows.size();
        AddRelaysAndEntries();
        OpenAthleteTables();
        return x;
    }();
    return f;
}

// One export into a work file in FOLDER, zipped into the folder: the lines written.
qint64 ExportResultsOnce(const QString& folder)
{
    ResultsExportFilter filter;
    filter.inactive = true;
    const QString path = folder + QStringLiteral("/HFILE001.TCL");
    InterchangeWriter writer(path);
    if (!writer.open())
        Fail("the work file did not open");
    const ResultsExportCounts counts = WriteResultsFile(filter, writer);
    // The commit comes before the zipping, which reads the finished file at path. The archive's
    // name also has to wait, as its base name comes back from the write.
    if (!counts.written || !writer.commit())
        Fail("the results file was not written");
    const qint64 lines = writer.count();
    if (!ZipExportFiles(nullptr, GetFileName(folder, counts.baseName, QStringLiteral(".ZIP"), false), path))
        Fail("the results archive was not made");
    return lines;
}

qint64 ExportEntriesOnce(const QString& folder)
{
    const QString path = folder + QStringLiteral("/Entries.tcl");
    InterchangeWriter writer(path);
    if (!writer.open())
        Fail("the work file did not open");
    const EntriesExportResult result = WriteEntriesFile(5000, {}, writer);
    if (!result.written || !writer.commit())
        Fail("the entries file was not written");
    const qint64 lines = writer.count();
    if (!ZipExportFiles(
            nullptr, GetFileName(folder, result.firstTeamCode + QStringLiteral("-Entries"), QStringLiteral(".ZIP"), false), path))
        Fail("the entries archive was not made");
    return lines;
}

template <qint64 (*Export)(const QString&)>
void BM_Export(benchmark::State& state)
{
    // Fetched before the timed loop, so generating the database does not count towards the
    // export's time.
    Fixture& f = TheFixture();
    qint64 lines = 0;
    for (auto _ : state) {
        QTemporaryDir out;
        lines = Export(out.path());
    }
    state.counters["lines"] = double(lines);
    // The count is that of one iteration, and this flag scales it by the iterations before
    // dividing by the time. One million lines in 20 seconds shows as 50,000.
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["results"] = double(f.results);
}

// clang-format off
BENCHMARK(BM_Export<ExportResultsOnce>)->Name("results export, every meet with relays")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Export<ExportEntriesOnce>)->Name("entries export with best-mark seeds")->Unit(benchmark::kMillisecond)->Iterations(1);
// clang-format on

// The child: opens the database at PATH, exports its results, prints the peak before and after.
int MeasureMemory(const QString& path)
{
    gDbPath = path;
    gSingleUser = true;
    if (!OpenLocalDB(false))
        return 1;
    GetOptions();
    OpenAthleteTables();
    // VmHWM is the highest resident size so far and does not fall when memory is freed. That is
    // why each size needs a process of its own, one that has not generated data first.
    const long before = ProcessStatusKb("VmHWM");
    QTemporaryDir out;
    ExportResultsOnce(out.path());
    const long after = ProcessStatusKb("VmHWM");
    // ChildPeak splits the whole standard output at single spaces and accepts exactly two parts,
    // so nothing else may be printed there on this path.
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
    // A child that could not be started leaves empty output, which splits into one part and fails
    // the size test.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || kb.size() != 2)
        Fail("the memory of the export was not measured");
    return QStringLiteral("%1 KB (%2 KB before)").arg(kb[1], kb[0]);
}

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    // Has to come before program.run, so that the child measures one export and leaves without
    // running the benchmarks or starting children itself.
    if (argc == 3 && qstrcmp(argv[1], "--memory") == 0)
        return MeasureMemory(QString::fromLocal8Bit(argv[2]));
    program.run(argc, argv);
    if (!qEnvironmentVariableIsSet("KESTRUN_BENCH_NO_MEMORY")) {
        Fixture& f = TheFixture();
        const size_t full = f.results;
        // The child opens this same file, so the parent closes it first.
        CloseCurrentDB();
        const QString fullPeak = ChildPeak(f.path);
        const QString quarterPath = f.dir.filePath(QStringLiteral("Quarter.mdb"));
        // A quarter of the rows actually generated: 500,000 gives 125,000. The entries added next
        // keep their full number, but the child exports only results.
        Generate(quarterPath, int(full / 4));
        AddRelaysAndEntries();
        CloseCurrentDB();
        const QString quarterPeak = ChildPeak(quarterPath);
        std::printf("peak memory of a process that opens the database and exports its results: %zu results %s; %zu "
                    "results %s\n",
                    full / 4, qPrintable(quarterPeak), full, qPrintable(fullPeak));
    }
    // The database is still open here when the memory part was skipped after a benchmark had built
    // the fixture.
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}
