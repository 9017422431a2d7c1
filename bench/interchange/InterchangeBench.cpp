// Loading, checking and reading a large interchange file: one million lines of every record type,
// written through the program's writer, loaded and checksum-tested by the loader and taken apart
// by the record readers, with no database. Reports lines per second and the peak memory the load
// and reading add, over the file's size.
#include "../BenchMemory.h"
#include "../BenchSize.h"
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

const int kLines = bench::Sized(1000000, 2000);

struct Sample {
    const char* code;
    std::vector<std::pair<int, const char*>> at; // first column, text
};

// One line of each record type, with the values a real file carries in its main columns.
const std::vector<Sample>& Samples()
{
    static const std::vector<Sample> s = {
        {"B1", {{3, "Spring Invitational"}, {48, "Lakeside Stadium"}, {93, "04/12-24"}, {101, "04/13-24"}, {109, "A"}, {118, "T"}}},
        {"B2", {{3, "Windy"}, {59, "O"}}},
        {"C1", {{3, "RIVE"}, {7, "Riverside Track Club"}, {32, "Dana Moss"}, {57, "Lee Park"}, {112, "R"}}},
        {"C2", {{3, "Riverside TC"}, {28, "12 Elm Street"}, {53, "Springfield"}, {73, "OR"}, {75, "97477"}}},
        {"C3", {{3, "541-555-0100"}, {69, "coach@riverside.example"}}},
        {"C8", {{3, "Moss"}, {23, "Dana"}, {43, "Head Coach"}, {98, "YYNNNY"}}},
        {"C9", {{3, "dana@riverside.example"}, {53, "Level 2"}}},
        {"D1", {{3, "F"}, {6, "12"}, {9, "Alvarez"}, {24, "Maria"}, {36, "J"}, {54, "03/15-08"}, {62, "16"}, {70, "Springfield"}, {90, "OR"}}},
        {"D2", {{3, "12 Elm Street"}, {53, "97477"}, {63, "USA"}, {78, "541-555-0101"}}},
        {"D4", {{27, "541-555-0102"}, {39, "REG-7781"}, {70, "07042003"}}},
        {"D7", {{3, "Shoe size"}, {23, "8"}, {43, "The Alvarez Family"}}},
        {"DA", {{3, "Asthma|Inhaler before races"}}},
        {"E1", {{3, "F"}, {9, "Alvar"}, {14, "T"}, {15, "F"}, {18, "100"}, {22, "A"}, {23, "99  0099YY"}, {58, "8.00"}, {67, "3"}}},
        {"E2", {{3, "F"}, {7, "12.34"}, {12, "M"}, {14, "A"}, {15, "+1.2"}, {53, "2"}}},
        {"F1", {{3, "RIVE"}, {7, "A"}, {15, "F"}, {19, "400"}, {22, "W"}, {23, "99  0099YY"}, {53, "M"}, {63, "12"}, {87, "4R"}}},
        {"F2", {{3, "F"}, {7, "50.12"}, {12, "M"}, {14, "A"}, {35, "1"}}},
        {"G1", {{3, "TW"}, {8, "100"}, {11, "AA 099 099YYM1 Club Records"}, {44, "12.34AMAnn Lee"}, {90, "0517"}}},
        {"G2", {{3, "Riverside"}, {27, "Ann Bea Cat Dee"}}},
        {"I1", {{3, "FW"}, {10, "0"}, {11, "MA0911 099YYM4kg"}, {45, "AAU     4.12M"}, {58, "Junior Olympic"}}},
    };
    return s;
}

QString WriteFile(const QString& folder)
{
    const QString path = folder + QStringLiteral("/BENCH.TCL");
    InterchangeWriter writer(path);
    if (!writer.open() || !CV3A1Record(QStringLiteral("11"), writer))
        std::abort();
    const std::vector<Sample>& samples = Samples();
    for (int i = 1; i < kLines; ++i) {
        const Sample& s = samples[std::size_t(i) % samples.size()];
        InterchangeLine line;
        line.put(1, 2, QLatin1String(s.code));
        for (const auto& [first, text] : s.at)
            line.put(first, 120, QLatin1String(text));
        if (!writer.put(line))
            std::abort();
    }
    if (!writer.commit())
        std::abort();
    return path;
}

// Every line through the reader of its record code; the number of lines read as malformed.
int ReadAll(const InterchangeFile& file)
{
    int bad = 0;
    RecordTransferRow record;
    StandardTransferRow standard;
    StandardSetValues set;
    TransferDivision division;
    for (qsizetype i = 1; i < file.size(); ++i) {
        const QByteArrayView line = file.line(i);
        const char16_t twoLetters[2] = {char16_t(line[0]), char16_t(line[1])};
        const QStringView code(twoLetters, 2);
        ParseOutcome out;
        switch (line[0]) {
        case 'B': out = line[1] == '1' ? LoadCV3B1Rec(line) : LoadCV3B2Rec(line); break;
        case 'C':
            out = line[1] == '1' ? LoadCV3C1Rec(line) : line[1] == '2' ? LoadCV3C2Rec(line)
                : line[1] == '3' ? LoadCV3C3Rec(line) : LoadCV3CoachesRec(line, code);
            break;
        case 'D': out = LoadCV3AthleteRec(line, code); break;
        case 'E': out = LoadCV3EventRec(line, code); break;
        case 'F': out = LoadCV3RelayRec(line, code); break;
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
