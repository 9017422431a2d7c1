/*
 * Builds the interchange file the loading benches read. WriteFile puts the header record first,
 * then walks the Samples table round and round, making one line of each entry by placing its texts
 * at their columns. A failed open, put or commit aborts the process, so a caller that gets a path
 * back has a file whose writing was reported complete.
 */
#pragma once
// The bench's interchange file: one million lines (2,000 in a smoke run) cycling through one line
// of every record type, written through the program's writer.
#include "../BenchSize.h"
#include "interchange/HeaderRecord.h"
#include "interchange/InterchangeLine.h"
#include "interchange/InterchangeWriter.h"

#include <QString>

#include <cstdlib>
#include <utility>
#include <vector>

namespace ks::bench {

// The header counts as one of these, so kLines - 1 sample lines follow it.
inline const int kLines = bench::Sized(1000000, 2000);

struct Sample {
    const char* code;
    // Columns count from 1 and the code fills the first two, so texts start at column 3 or later.
    std::vector<std::pair<int, const char*>> at; // first column, text
};

// One line of each record type, with the values a real file carries in its main columns.
inline const std::vector<Sample>& Samples()
{
    // Built once, on the first call. G1 stands right before G2 because the bench's reader passes
    // the same row to both.
    static const std::vector<Sample> s = {
        {"B1",
         {{3, "Spring Invitational"}, {48, "Lakeside Stadium"}, {93, "04/12-24"}, {101, "04/13-24"}, {109, "A"}, {118, "T"}}},
        {"B2", {{3, "Windy"}, {59, "O"}}},
        {"C1", {{3, "RIVE"}, {7, "Riverside Track Club"}, {32, "Dana Moss"}, {57, "Lee Park"}, {112, "R"}}},
        {"C2", {{3, "Riverside TC"}, {28, "12 Elm Street"}, {53, "Springfield"}, {73, "OR"}, {75, "97477"}}},
        {"C3", {{3, "541-555-0100"}, {69, "coach@riverside.example"}}},
        {"C8", {{3, "Moss"}, {23, "Dana"}, {43, "Head Coach"}, {98, "YYNNNY"}}},
        {"C9", {{3, "dana@riverside.example"}, {53, "Level 2"}}},
        {"D1",
         {{3, "F"},
          {6, "12"},
          {9, "Alvarez"},
          {24, "Maria"},
          {36, "J"},
          {54, "03/15-08"},
          {62, "16"},
          {70, "Springfield"},
          {90, "OR"}}},
        {"D2", {{3, "12 Elm Street"}, {53, "97477"}, {63, "USA"}, {78, "541-555-0101"}}},
        {"D4", {{27, "541-555-0102"}, {39, "REG-7781"}, {70, "07042003"}}},
        {"D7", {{3, "Shoe size"}, {23, "8"}, {43, "The Alvarez Family"}}},
        {"DA", {{3, "Asthma|Inhaler before races"}}},
        {"E1",
         {{3, "F"}, {9, "Alvar"}, {14, "T"}, {15, "F"}, {18, "100"}, {22, "A"}, {23, "99  0099YY"}, {58, "8.00"}, {67, "3"}}},
        {"E2", {{3, "F"}, {7, "12.34"}, {12, "M"}, {14, "A"}, {15, "+1.2"}, {53, "2"}}},
        {"F1", {{3, "RIVE"}, {7, "A"}, {15, "F"}, {19, "400"}, {22, "W"}, {23, "99  0099YY"}, {53, "M"}, {63, "12"}, {87, "4R"}}},
        {"F2", {{3, "F"}, {7, "50.12"}, {12, "M"}, {14, "A"}, {35, "1"}}},
        {"G1", {{3, "TW"}, {8, "100"}, {11, "AA 099 099YYM1 Club Records"}, {44, "12.34AMAnn Lee"}, {90, "0517"}}},
        {"G2", {{3, "Riverside"}, {27, "Ann Bea Cat Dee"}}},
        {"I1", {{3, "FW"}, {10, "0"}, {11, "MA0911 099YYM4kg"}, {45, "AAU     4.12M"}, {58, "Junior Olympic"}}},
    };
    return s;
}

// The folder must outlast the returned path, so callers keep their QTemporaryDir alive beside it.
// The .TCL ending is the one the benches also hand to the loader's tests.
inline QString WriteFile(const QString& folder)
{
    const QString path = folder + QStringLiteral("/BENCH.TCL");
    InterchangeWriter writer(path);
    if (!writer.open() || !CV3A1Record(QStringLiteral("11"), writer))
        std::abort();
    const std::vector<Sample>& samples = Samples();
    for (int i = 1; i < kLines; ++i) {
        // With 19 samples, i = 1 gives B2, i = 18 gives I1, and B1 first comes at i = 19.
        const Sample& s = samples[std::size_t(i) % samples.size()];
        InterchangeLine line;
        line.put(1, 2, QLatin1String(s.code));
        // Each text is put with the same 120, not its field's width, so the table itself must keep
        // texts apart: G1's "100" at column 8 ends at 10, just before the next text at 11.
        for (const auto& [first, text] : s.at)
            line.put(first, 120, QLatin1String(text));
        if (!writer.put(line))
            std::abort();
    }
    if (!writer.commit())
        std::abort();
    return path;
}

} // namespace ks::bench
