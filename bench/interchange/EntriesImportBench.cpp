// Importing a large entries file into the meet it names: 100,000 entry lines of 2,000 athletes in
// 40 teams, with heats and lanes, own seeds, and two relays a team with their runners. The check
// pass and the import pass into a new database, then both passes again over the same file merged
// into the stored meet; lines per second of each.
#include "../BenchLines.h"
#include "../BenchProgram.h"
#include "../BenchSize.h"
#include "../BenchTeamDb.h"
#include "core/Ages.h"
#include "core/EventCodes.h"
#include "data/TeamDatabaseState.h"
#include "interchange/EntriesImport.h"
#include "interchange/EntryMeet.h"
#include "interchange/ImportMessages.h"
#include "interchange/ImportTables.h"
#include "interchange/InterchangeFile.h"
#include "interchange/InterchangeLine.h"
#include "interchange/RecordParsers.h"
#include "reportkit/ReportDatabase.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace ks;

constexpr int kTeams = 40;
constexpr int kAthletesPerTeam = 50;
constexpr int kEvents = 50;

ui::ScopedTestHost* gBenchHost = nullptr;

struct QuietEntriesFeedback : EntriesImportFeedback {
    void progress(int, bool) override {}
    void statusText(const QString&) override {}
    bool addNewChecked() const override { return true; }
    bool addNewShown() const override { return true; }
    bool sameMeet(const QString& question) override { return AskSameMeet(question); }
    bool newTeamOfSameCode(const QString& question) override { return AskNewTeamOfSameCode(question); }
    void meetNotice(const QString& text) override { ShowMeetNotice(text); }
};

// The file: every athlete entered in ENTRIESEACH of the meet's 50 events, until ENTRYLINES entry
// lines are written, each team's relays after its athletes.
QByteArray BenchFile(int entryLines, int& lines)
{
    const int perAthlete = std::max(1, std::min(kEvents, entryLines / (kTeams * kAthletesPerTeam)));
    QByteArray data = bench::Line("A1", {{3, 4, QStringLiteral("02")}, {55, 56, QStringLiteral("KS")}});
    data += bench::Line("B1", {{3, 47, QStringLiteral("Entries Meet")},
                               {93, 100, QStringLiteral("06/01-26")},
                               {101, 108, QStringLiteral("06/01-26")},
                               {109, 109, QStringLiteral("O")}});
    data += bench::Line("B2", {{59, 59, QStringLiteral("O")}});
    lines = 3;
    int written = 0;
    for (int t = 0; t < kTeams; ++t) {
        data += bench::Line("C1", {{3, 6, QStringLiteral("T%1").arg(t)}, {7, 31, QStringLiteral("Team %1").arg(t)}});
        ++lines;
        for (int a = 0; a < kAthletesPerTeam; ++a) {
            const int id = t * kAthletesPerTeam + a + 1;
            data += bench::Line("D1", {{3, 3, QStringLiteral("M")},
                                       {4, 8, QString::number(id)},
                                       {9, 23, QStringLiteral("Athlete%1").arg(id).leftJustified(15)},
                                       {24, 35, QStringLiteral("Al")}});
            ++lines;
            for (int e = 0; e < perAthlete && written < entryLines; ++e, ++written) {
                const bool own = (id + e) % 3 == 0;
                // clang-format off
                data += bench::Line("E1", {{15, 15, QStringLiteral("M")}, {16, 21, QString::number(100 + 100 * (e % 10))},
                                    {22, 22, QStringLiteral("A")}, {23, 26, QStringLiteral("0099")},
                                    {45, 52, QString::number(12.0 + (id % 90) / 10.0 + e, 'f', 2)}, {53, 53, QStringLiteral("M")},
                                    {65, 67, QString::number(e + 1)}, {92, 92, own ? QStringLiteral("C") : QString()}});
                // clang-format on
                ++lines;
                if (e % 2 == 0) {
                    data += bench::Line("E2", {{3, 3, QStringLiteral("P")},
                                               {42, 43, QString::number(1 + a / 8)},
                                               {44, 46, QString::number(1 + a % 8)}});
                    ++lines;
                }
            }
        }
        for (int r = 0; r < 2; ++r) {
            // clang-format off
            data += bench::Line("F1", {{3, 6, QStringLiteral("T%1").arg(t)}, {7, 7, QLatin1String(r == 0 ? "A" : "B")},
                                {15, 15, QStringLiteral("M")}, {16, 21, QStringLiteral("400")}, {22, 22, QStringLiteral("A")},
                                {23, 26, QStringLiteral("0099")}, {45, 52, QStringLiteral("45.10")}, {53, 53, QStringLiteral("M")},
                                {61, 63, QString::number(kEvents + 1)}, {87, 87, QStringLiteral("4")}});
            // clang-format on
            data += bench::Line("F2", {{3, 3, QStringLiteral("P")}, {23, 24, QString::number(1 + t % 9)}});
            data += bench::RunnerLine(t * kAthletesPerTeam + 4 * r + 1);
            lines += 3;
        }
    }
    return data;
}

// The dialog's steps: the meet found, the check pass, the import pass; the seconds of each.
bool ImportOnce(const InterchangeFile& file, double& check, double& import)
{
    QuietEntriesFeedback feedback;
    const std::optional<ImpMeet> fileMeet = EntryFileMeet(file);
    if (!OpenEntryTables() || !fileMeet)
        return false;
    const qint32 meet = FindEntryMeet(*fileMeet, feedback);
    LoadBracketArray();
    QElapsedTimer timer;
    timer.start();
    const bool checked =
        CV3ImportEntries(feedback, QStringLiteral("BENCH.TCL"), file, EntriesPass{.checkOnly = true, .meetKnown = meet > 0});
    check = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    const bool imported = checked && ImportMeetEntries(feedback, QStringLiteral("BENCH.TCL"), file, meet, false);
    import = double(timer.nsecsElapsed()) / 1e9;
    CloseTables();
    return imported;
}

void BM_ImportEntriesFile(benchmark::State& state)
{
    LoadEventCodeLetters();
    QTemporaryDir dir;
    int lines = 0;
    InterchangeFile file;
    file.setData(BenchFile(bench::Sized(100000, 2000), lines));
    bench::NewTeamDatabase(dir.filePath(QStringLiteral("Entries.mdb")),
                           {"TEAM", "MEET", "MTEVENTE", "ENTRY", "ATHLETE", "RELAY", "COACHES"});
    bench::Ship(QStringLiteral("ksimprul.txt"));
    if (!CheckReportDatabase(nullptr))
        bench::Fail("the report database was not made");
    double seconds[4] = {0, 0, 0, 0};
    for (auto _ : state) {
        // A new database: its teams are brought in and its athletes added; no report is asked for.
        gBenchHost->queueAnswer(ui::vbYes);
        gBenchHost->queueAnswer(ui::vbNo);
        gBenchHost->queueAnswer(ui::vbOK);
        if (!ImportOnce(file, seconds[0], seconds[1]))
            state.SkipWithError("the bench's own file did not import");
        // Again into the stored meet: the relays that have entries are named, the rest merged.
        gBenchHost->queueAnswer(ui::vbOK);
        gBenchHost->queueAnswer(ui::vbOK);
        if (!ImportOnce(file, seconds[2], seconds[3]))
            state.SkipWithError("the bench's own file did not merge");
        state.SetIterationTime(seconds[0] + seconds[1] + seconds[2] + seconds[3]);
    }
    state.counters["lines"] = double(lines);
    state.counters["first_check_lines_per_s"] = double(lines) / seconds[0];
    state.counters["first_import_lines_per_s"] = double(lines) / seconds[1];
    state.counters["first_lines_per_s"] = double(lines) / (seconds[0] + seconds[1]);
    state.counters["merge_lines_per_s"] = double(lines) / (seconds[2] + seconds[3]);
}
BENCHMARK(BM_ImportEntriesFile)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    ks::bench::ProgramBench program(argc, argv);
    gBenchHost = &program.host();
    program.run(argc, argv);
    if (gDb.IsOpen())
        CloseCurrentDB();
    return program.finish();
}
