// Importing a large results file into a new team database, then the same file again: the check
// pass, the writers and the re-rank, in lines per second, and the peak memory the import adds
// over the file's size. The file holds meets, teams, athletes, individual results (finals and
// preliminaries, hand times, field marks, statuses, ties) and relays with their runners.
#include "../BenchMemory.h"
#include "../BenchLines.h"
#include "../BenchProgram.h"
#include "../QuietFeedback.h"
#include "../BenchSize.h"
#include "../BenchTeamDb.h"
#include "core/EventCodes.h"
#include "interchange/ImportFeedback.h"
#include "interchange/ImportRun.h"
#include "interchange/ImportTables.h"
#include "interchange/InterchangeFile.h"
#include "interchange/InterchangeLine.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace ks;

constexpr int kTeams = 40;
constexpr int kAthletesPerTeam = 25;

using bench::QuietFeedback;


// The file: meets of 40 teams of 25 athletes, four result lines each and two relays a team, until
// LINES lines are written.
QByteArray BenchFile(int lines)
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
    for (int meet = 0; written < lines; ++meet) {
        const QString date = QStringLiteral("%1/%2-25").arg(1 + meet / 28 % 12, 2, 10, QLatin1Char('0')).arg(1 + meet % 28, 2, 10, QLatin1Char('0'));
        data += bench::Line("B1", {{3, 47, QStringLiteral("Meet %1").arg(meet)}, {93, 100, date}, {101, 108, date}, {109, 109, QStringLiteral("O")}});
        ++written;
        for (int t = 0; t < kTeams && written < lines; ++t) {
            data += bench::Line("C1", {{3, 6, QStringLiteral("T%1").arg(t)}, {7, 31, QStringLiteral("Team %1").arg(t)}});
            ++written;
            for (int a = 0; a < kAthletesPerTeam && written < lines; ++a) {
                const int id = t * kAthletesPerTeam + a + 1;
                data += bench::Line("D1", {{3, 3, QStringLiteral("M")}, {4, 8, QString::number(id)},
                                    {9, 23, QStringLiteral("Athlete%1").arg(id).leftJustified(15)}, {24, 35, QStringLiteral("Al")}});
                ++written;
                for (const auto& e : events) {
                    const double mark = e.base + e.spread * normal(random);
                    const bool status = random() % 50 == 0;
                    data += bench::Line("E1", {{15, 15, QStringLiteral("M")}, {16, 21, QString::number(e.distance)}, {22, 22, QLatin1String(e.letter)},
                                        {23, 26, QStringLiteral("0099")}});
                    data += bench::Line("E2", {{3, 3, QStringLiteral("F")}, {4, 11, QString::number(mark, 'f', 2)}, {12, 12, QStringLiteral("M")},
                                        {13, 13, status ? QStringLiteral("Q") : QString()},
                                        {14, 14, random() % 10 == 0 ? QStringLiteral("H") : QStringLiteral("A")},
                                        {57, 57, QStringLiteral("P")}, {58, 65, QString::number(mark + 0.3, 'f', 2)}, {66, 66, QStringLiteral("M")}});
                    written += 2;
                }
            }
            for (const char* letter : {"A", "B"}) {
                data += bench::Line("F1", {{3, 6, QStringLiteral("T%1").arg(t)}, {7, 7, QLatin1String(letter)}, {15, 15, QStringLiteral("M")},
                                    {16, 21, QStringLiteral("400")}, {22, 22, QStringLiteral("W")}, {23, 26, QStringLiteral("0099")}});
                data += bench::Line("F2", {{3, 3, QStringLiteral("F")}, {4, 11, QString::number(45.0 + 2 * normal(random), 'f', 2)}, {12, 12, QStringLiteral("M")}});
                data += bench::RunnerLine(t * kAthletesPerTeam + 1);
                written += 3;
            }
        }
    }
    return data;
}

void BM_ImportResultsFile(benchmark::State& state)
{
    LoadEventCodeLetters();
    QTemporaryDir dir;
    const int lines = bench::ResultCount(1000000, 3000); // KESTRUN_BENCH_RESULTS: the number of lines
    InterchangeFile file;
    file.setData(BenchFile(lines));
    const qint64 bytes = qint64(file.size()) * 122;
    bench::NewTeamDatabase(dir.filePath(QStringLiteral("Import.mdb")),
                           {"TEAM", "MEET", "MTEVENT", "RESULT", "ATHLETE", "RELAY", "COACHES"});
    if (!OpenTables())
        bench::Fail("the import tables did not open");
    ImportRunSettings settings;
    settings.addNew = settings.choices.addNew = true;
    settings.choices.importRelays = true;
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
    state.counters["lines"] = double(file.size());
    state.counters["first_lines_per_s"] = double(file.size()) / seconds[0];
    state.counters["again_lines_per_s"] = double(file.size()) / seconds[1];
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["peak_added_over_file"] = double(after - before) * 1024.0 / double(bytes);
}
BENCHMARK(BM_ImportResultsFile)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    program.run(argc, argv);
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}
