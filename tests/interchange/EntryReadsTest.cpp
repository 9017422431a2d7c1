// The entries file reads the meet's entries a few teams at a time: a read holds teams up to the
// bound's entries and no more, and a team of more entries than the bound is read alone.
#include "interchange/EntriesExport.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(EntryReads, AReadHoldsTeamsUpToTheBoundAndNotOnePast)
{
    const qint64 half = kEntriesRead / 2;
    using Teams = std::vector<std::pair<qint32, qint64>>;
    using Reads = std::vector<QList<qint32>>;
    const struct {
        const char* label;
        Teams teams;
        Reads reads;
    } cases[] = {
        {"none", {}, {}},
        {"the bound in two teams", {{1, half}, {2, kEntriesRead - half}, {3, 1}}, {{1, 2}, {3}}},
        {"one past it", {{1, half}, {2, kEntriesRead - half + 1}, {3, 1}}, {{1}, {2, 3}}},
        {"a team above the bound", {{4, 5}, {5, kEntriesRead + 1}, {6, 5}}, {{4}, {5}, {6}}},
        {"many small teams", {{7, 1}, {8, 1}, {9, 1}}, {{7, 8, 9}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryReads(c.teams), c.reads) << c.label;
}
