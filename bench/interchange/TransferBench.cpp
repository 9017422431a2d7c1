// The standards transfer over a large set: a set of 30,000 standards written as a standards
// transfer file, and the file read back and imported as a new set (the loader's checks, the
// lines read, the set's row and table made, every standard stored). Reports lines per second.
#include "../BenchProgram.h"
#include "../BenchSize.h"
#include "../BenchTeamDb.h"
#include "data/StandardSets.h"
#include "interchange/InterchangeFile.h"
#include "interchange/TransferExport.h"
#include "interchange/TransferImport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace ks;
using namespace ks::bench;

// Event, age and sex repeat every 120 rows (10 events by 12 ages), so even the small size goes
// through each combination five times.
const int kStandards = Sized(30000, 600);

// Not owned: main points it at the program's host before any benchmark runs, and the benchmarks
// use it without a null test.
ui::ScopedTestHost* gHost = nullptr;

// The database and the transfer file both lie in dir, which deletes its folder when destroyed, so
// the three stay together.
struct Fixture {
    QTemporaryDir dir;
    QString file;
};

Fixture& TheFixture()
{
    // Made once, by whichever benchmark asks first. Both ask before their timed loop, so the
    // inserts are not measured.
    static Fixture f = [] {
        Fixture x;
        NewTeamDatabase(x.dir.filePath(QStringLiteral("Transfer.mdb")), {"STDNAME"});
        // A set has two parts here: its own table, BIG, and the row in STDNAME that names it.
        if (!CreateStandardsTable(QStringLiteral("BIG")))
            Fail("the set's table was not made");
        Exec(QStringLiteral(
            "INSERT INTO STDNAME (StdFile, Descript, AgeGroups, BetterThan) VALUES ('BIG', 'State goals', 'A', True)"));
        static const struct {
            int event;
            qint32 distance;
        } events[] = {{1, 100}, {1, 200}, {1, 400}, {2, 800}, {3, 10}, {5, 110}, {9, 0}, {11, 0}, {19, 400}, {23, 0}};
        // One transaction round all the inserts, so that the rows are not committed one by one.
        gDb.BeginTrans();
        for (int k = 0; k < kStandards; ++k) {
            const auto& e = events[k % 10];
            // The age moves on after each full round of events, from 6 to 17. For example, k = 37
            // takes event 11 with distance 0, ages 9 to 10, score -1037, sex F and I_R "I".
            const int low = 6 + (k / 10) % 12;
            Exec(QStringLiteral("INSERT INTO [BIG] (Lo_Age, Hi_Age, Score, Distance, Event, Sex, I_R, EV_SPEC, ENGLISH, BRACKET) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, '', 'M', 0)"),
                 {low, low + 1, (e.distance == 0 ? -1 : 1) * (1000 + k), e.distance, e.event, k % 2 ? "F" : "M",
                  e.event == 19 ? "R" : "I"});
        }
        gDb.CommitTrans();
        // Only the name is set here; the benchmarks write the file.
        x.file = x.dir.filePath(QStringLiteral("Standards-BIG.tcl"));
        return x;
    }();
    return f;
}

void BM_WriteStandards(benchmark::State& state)
{
    Fixture& f = TheFixture();
    int written = 0;
    for (auto _ : state) {
        gHost->queueAnswer(ui::vbOK); // the closing count
        written = ExportStandardFile(
            f.file, QStringLiteral("BIG"), [](int) {}, nullptr);
    }
    if (written != kStandards)
        Fail("the standards file was not written whole");
    state.counters["lines"] = double(written + 1);
    // The value is lines per iteration; the flag multiplies it by the iterations and divides by
    // the time.
    state.counters["lines/s"] = benchmark::Counter(double(written + 1), benchmark::Counter::kIsIterationInvariantRate);
}

// Drops progress reports and answers no to any question, so the import runs without a person.
struct Quiet : TransferImportFeedback {
    void progress(int, bool) override {}
    bool confirm(const QString&) override { return false; }
};

void BM_ReadStandards(benchmark::State& state)
{
    Fixture& f = TheFixture();
    // The file is missing when a filter runs this benchmark without the writing one. It is then
    // written here, outside the timing.
    if (!QFile::exists(f.file)) {
        gHost->queueAnswer(ui::vbOK);
        ExportStandardFile(
            f.file, QStringLiteral("BIG"), [](int) {}, nullptr);
    }
    int imported = 0;
    int round = 0;
    // Loading the file is timed together with the import.
    for (auto _ : state) {
        InterchangeFile lines;
        if (!LoadInterchangeFile(lines, f.file, QStringLiteral(".TCL"), false, true).ok())
            Fail("the standards file did not load");
        Quiet quiet;
        // A new set each round, so every round makes its table and stores every line.
        const TransferImportResult r = ImportStandardSets(lines, QStringLiteral("R%1").arg(++round), quiet);
        if (!r.imported)
            Fail("the standards file was not imported");
        imported = r.count;
    }
    state.counters["lines"] = double(imported + 1);
    state.counters["lines/s"] = benchmark::Counter(double(imported + 1), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_WriteStandards)->Name("standards file written")->Unit(benchmark::kMillisecond)->Iterations(3);
// The fixed count also limits how far the database grows, as each round leaves a further set in
// it: R1, R2 and R3.
BENCHMARK(BM_ReadStandards)->Name("standards file read and imported")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    gHost = &program.host();
    program.run(argc, argv);
    // The database is open only if a benchmark made the fixture. It is closed here because the
    // fixture, a static, removes its folder after main returns.
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}
