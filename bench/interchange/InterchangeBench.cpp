// Loading, checking and reading a large interchange file: one million lines of every record type,
// written through the program's writer, loaded and checksum-tested by the loader and taken apart
// by the record readers, with no database. Reports lines per second and the peak memory the load
// and reading add, over the file's size.
#include "../BenchMemory.h"
#include "InterchangeBenchFile.h"
#include "core/EventCodes.h"
#include "interchange/HeaderRecord.h"
#include "interchange/InterchangeFile.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/RecordParsers.h"
#include "interchange/TransferLines.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace ks;

using bench::kLines;
using bench::WriteFile;

// Every line through the reader of its record code; the number of lines read as malformed.
int ReadAll(const InterchangeFile& file)
{
    int bad = 0;
    RecordTransferRow record;
    StandardTransferRow standard;
    StandardSetValues set;
    TransferDivision division;
    ImpRecords r;
    for (qsizetype i = 1; i < file.size(); ++i) {
        const QByteArrayView line = file.line(i);
        const char16_t twoLetters[2] = {char16_t(line[0]), char16_t(line[1])};
        const QStringView code(twoLetters, 2);
        ParseOutcome out;
        switch (line[0]) {
        case 'B': out = line[1] == '1' ? LoadCV3B1Rec(line, r.meet) : LoadCV3B2Rec(line, r.meet); break;
        case 'C':
            out = line[1] == '1'   ? LoadCV3C1Rec(line, r.team)
                  : line[1] == '2' ? LoadCV3C2Rec(line, r.team)
                  : line[1] == '3' ? LoadCV3C3Rec(line, r.team)
                                   : LoadCV3CoachesRec(line, code, r.coach);
            break;
        case 'D': out = LoadCV3AthleteRec(line, code, r.athlete); break;
        case 'E': out = LoadCV3EventRec(line, code, r.event); break;
        case 'F': out = LoadCV3RelayRec(line, code, r.relay); break;
        case 'G': out = line[1] == '1' ? ReadRecordG1(line, record, division) : ReadRecordG2(line, record); break;
        case 'I': out = ReadStandardI1(line, standard, set, division); break;
        default: break;
        }
        bad += out.ok() ? 0 : 1;
    }
    return bad;
}

void BM_LoadCheckAndRead(benchmark::State& state)
{
    LoadEventCodeLetters();
    QTemporaryDir dir;
    const QString path = WriteFile(dir.path());
    const qint64 bytes = QFileInfo(path).size();
    const long before = bench::ProcessStatusKb("VmHWM");
    qint64 lines = 0;
    for (auto _ : state) {
        InterchangeFile file;
        const LoadOutcome out = LoadInterchangeFile(file, path, QStringLiteral(".TCL"), false, false);
        if (!out.ok() || ReadAll(file) != 0) {
            state.SkipWithError("the bench's own file did not load cleanly");
            break;
        }
        lines += file.size();
    }
    const long after = bench::ProcessStatusKb("VmHWM");
    state.SetItemsProcessed(lines);
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["peak_added_over_file"] = double(after - before) * 1024.0 / double(bytes);
}
BENCHMARK(BM_LoadCheckAndRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// The three steps apart: reading the bytes into lines, the loader's tests, the record readers.
const QString& BenchFile()
{
    static QTemporaryDir dir;
    static const QString path = WriteFile(dir.path());
    return path;
}

void BM_ReadIntoLines(benchmark::State& state)
{
    BenchFile();
    for (auto _ : state) {
        InterchangeFile file;
        file.read(BenchFile(), nullptr);
        benchmark::DoNotOptimize(file.size());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadIntoLines)->Unit(benchmark::kMillisecond);

void BM_CheckLines(benchmark::State& state)
{
    InterchangeFile file;
    file.read(BenchFile(), nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckInterchangeLines(file, QStringLiteral(".TCL"), false, false).ok());
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CheckLines)->Unit(benchmark::kMillisecond);

void BM_ReadRecords(benchmark::State& state)
{
    InterchangeFile file;
    file.read(BenchFile(), nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAll(file));
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
