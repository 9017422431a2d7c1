// Parsing and formatting marks at the rate imports need: one million marks of mixed kinds
// (running times, hand times, metric and English field marks, points) per iteration.
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "../BenchSize.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One mark as typed, with what is needed to read it. The unit must not be empty, since
// BM_ReadMarks takes its first character.
struct Typed {
    QString text;
    int event;
    qint32 distance;
    QString unit;
};

// Marks handled per iteration, not the size of the pool.
const int kMarks = ks::bench::Sized(1000000, 10000);

// A pool of typed marks of every kind; the benchmark walks it round and round.
std::vector<Typed> TypedPool()
{
    // Six kinds by 1,000 steps make 6,000 marks, with the kinds interleaved so that neighbouring
    // calls differ in kind. A full iteration goes round 166 times and then through 4,000 more.
    std::vector<Typed> pool;
    for (int i = 0; i < 1000; ++i) {
        pool.push_back({ks::FormatTime(950 + i * 37, false), 1, 100, QStringLiteral("M")});
        pool.push_back({ks::FormatTime(6000 + i * 991, false), 2, 1600, QStringLiteral("M")});
        // The trailing h makes this a hand time; steps of 10 keep the last digit of the value at
        // 0.
        pool.push_back({ks::FormatTime(1000 + i * 10, false) + QLatin1Char('h'), 5, 110, QStringLiteral("M")});
        pool.push_back({ks::MarkToText(100 + i * 23), 11, 0, QStringLiteral("M")});
        // The one kind in the pool with the English unit.
        pool.push_back({ks::FormatEnglish(1200 + i * 125, false), 13, 0, QStringLiteral("E")});
        pool.push_back({QString::number(3000 + i * 5), 23, 0, QStringLiteral("M")});
    }
    return pool;
}

void BM_ParseMarks(benchmark::State& state)
{
    const std::vector<Typed> pool = TypedPool();
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < kMarks; ++i) {
            const Typed& t = pool[std::size_t(i) % pool.size()];
            // ParseMark gets its own copies, so the const pool gives the same input on every
            // round. QString shares its data, so a copy costs little until it is written to.
            QString text = t.text;
            QString unit = t.unit;
            QString exhibition, timing;
            qint32 mark = 0;
            quint8 status = 0;
            ks::ParseMark(text, mark, exhibition, t.event, t.distance, status, timing, unit);
            sum += mark;
        }
        // Using the sum keeps the compiler from dropping the calls as unused work.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMarks);
}
BENCHMARK(BM_ParseMarks)->Unit(benchmark::kMillisecond);

// The same marks read in place, as an import reads them: no display text, no message, no
// allocation (goal: 10 million a second).
void BM_ReadMarks(benchmark::State& state)
{
    const std::vector<Typed> pool = TypedPool();
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < kMarks; ++i) {
            const Typed& t = pool[std::size_t(i) % pool.size()];
            // Reads straight from the pool, without the copies BM_ParseMarks makes.
            sum += ks::ReadMark(t.text, t.event, t.distance, t.unit.at(0)).mark;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMarks);
}
BENCHMARK(BM_ReadMarks)->Unit(benchmark::kMillisecond);

void BM_FormatMarks(benchmark::State& state)
{
    // Scores rather than texts, following the pool's ranges without the hand times. Events 11, 13
    // and 23 are held as negative numbers. The 5,000 entries are gone through 200 times in a full
    // iteration.
    std::vector<std::pair<qint32, int>> marks; // score, event
    for (int i = 0; i < 1000; ++i) {
        marks.push_back({950 + i * 37, 1});
        marks.push_back({6000 + i * 991, 2});
        marks.push_back({-(100 + i * 23), 11});
        marks.push_back({-(1200 + i * 125), 13});
        // Held times 100: the pool's typed 3000 is -300000 here.
        marks.push_back({-(3000 + i * 5) * 100, 23});
    }
    // Both units are made before the loop, so that building them is not timed.
    const QString metric = QStringLiteral("M");
    const QString english = QStringLiteral("E");
    for (auto _ : state) {
        qsizetype length = 0;
        for (int i = 0; i < kMarks; ++i) {
            const auto& m = marks[std::size_t(i) % marks.size()];
            length += ks::MarkText(m.first, m.second, m.second == 13 ? english : metric).size();
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kMarks);
}
BENCHMARK(BM_FormatMarks)->Unit(benchmark::kMillisecond);

void BM_TimeTextToHundredths(benchmark::State& state)
{
    std::vector<QString> texts;
    // The wide step takes the times up to 3,134,813, well past the 996,009 the pool reaches.
    for (int i = 0; i < 1000; ++i)
        texts.push_back(ks::FormatTime(950 + i * 3137, false));
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < kMarks; ++i) {
            // A fresh copy for each call leaves the prepared texts as they were for the next
            // round.
            QString t = texts[std::size_t(i) % texts.size()];
            sum += ks::TimeTextToHundredths(t);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMarks);
}
BENCHMARK(BM_TimeTextToHundredths)->Unit(benchmark::kMillisecond);

} // namespace

// No database or test host is needed here, so the library's own main is enough.
BENCHMARK_MAIN();
