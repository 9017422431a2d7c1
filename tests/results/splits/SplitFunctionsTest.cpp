// The plain functions under the split editor and the goals report: laps from splits, a typed cell
// into a split, the number of splits of stored rows, leg times, proposed leg distances, the event
// a leg is stored under, and the goal texts.
#include "results/GoalsReport.h"
#include "results/RelayLegs.h"
#include "results/frmSplits.h"

#include <gtest/gtest.h>

using namespace ks;

namespace {

// Times are hundredths of a second and index 0 is unused. A lap is taken from the nearest earlier
// split that has a time: lap 3 is 19000 - 6532 = 12468 because split 2 is 0, and lap 2 itself
// stays 0. The result ends at the given count, so the input's extra last entry is not copied.
TEST(SplitFunctions, LapsReachBackOverSplitsWithoutATime)
{
    // 1:05.32, no time, 3:10.00, final 4:20.00
    EXPECT_EQ(LapsFromSplits({0, 6532, 0, 19000, 26000, 0}, 4), (SplitTimes{0, 6532, 0, 12468, 7000}));
    // no first split, 2:00.00
    EXPECT_EQ(LapsFromSplits({0, 0, 12000, 0}, 2), (SplitTimes{0, 0, 12000}));
    // a split below the one before: a negative lap
    EXPECT_EQ(LapsFromSplits({0, 6000, 5000, 9000, 0}, 3), (SplitTimes{0, 6000, -1000, 4000}));
}

TEST(SplitFunctions, TypedCellsBecomeSplits)
{
    // Row 0 is Splits, row 1 is Laps, and column n belongs to split n. An empty optional means the
    // grid must change nothing, while 0 is a real answer: the split loses its time.
    struct Case {
        const char* what;
        SplitTimes splits;
        int count, row, col;
        const char* typed;
        std::optional<qint32> split;
    };
    const qint32 final = 26000;
    const Case cases[] = {
        {"a split", {0, 0, 0, 0, final, 0}, 4, 0, 2, "2:10.00", 13000},
        {"a lap after a split", {0, 0, 13000, 0, final, 0}, 4, 1, 3, "1:00.00", 19000},
        {"a lap after a split without a time", {0, 0, 0, 0, final, 0}, 4, 1, 3, "1:00.00", 6000},
        {"the first lap", {0, 0, 0, 0, final, 0}, 4, 1, 1, "58.5", 5850},
        {"the last Splits cell keeps the final time", {0, 0, 0, 0, final, 0}, 4, 0, 4, "3:00.00", final},
        {"a lap typed into the last column changes nothing", {0, 0, 0, 0, final, 0}, 4, 1, 4, "1:00.00", std::nullopt},
        {"one split: a lap is the split", {0, final, 0}, 1, 1, 1, "1:00.00", 6000},
        {"one split: its Splits cell is the final time", {0, final, 0}, 1, 0, 1, "1:00.00", final},
        {"no digits: no time", {0, 0, 0, 0, final, 0}, 4, 0, 1, "abc", 0},
        {"the label column", {0, 0, 0, 0, final, 0}, 4, 0, 0, "1:00.00", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitFromTypedCell(c.splits, c.count, c.row, c.col, QString::fromLatin1(c.typed), final), c.split) << c.what;
}

TEST(SplitFunctions, NoStoredSplitIsHidden)
{
    // An empty list gives the default of 4. Otherwise the expected numbers are the larger of the
    // row count and the highest index: {1, 2, 5} needs 5 columns, though only three rows are
    // stored.
    EXPECT_EQ(SplitCountForStored({}), 4);
    EXPECT_EQ(SplitCountForStored({1}), 1);
    EXPECT_EQ(SplitCountForStored({1, 2, 3}), 3);
    EXPECT_EQ(SplitCountForStored({1, 2, 5}), 5);
    EXPECT_EQ(SplitCountForStored({0, 1}), 2); // a row at index 0 still counts
}

TEST(SplitFunctions, ProposedLegDistances)
{
    struct Case {
        int event;
        qint32 distance;
        int runners;
        qint32 proposed;
    };
    // Halves go to the even neighbour: 110 / 4 = 27.5 becomes 28, but 130 / 4 = 32.5 becomes 32.
    // Events 20 and 21 get no proposal, and zero runners gives 0 instead of a division by zero.
    const Case cases[] = {{19, 1600, 4, 400}, {19, 1000, 3, 333}, {22, 110, 4, 28}, {19, 130, 4, 32},
                          {19, 800, 2, 400},  {20, 800, 4, 0},    {21, 4000, 4, 0}, {19, 1600, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ProposedLegDistance(c.event, c.distance, c.runners), c.proposed) << c.event << " " << c.distance;
}

TEST(SplitFunctions, LegTimesAndCells)
{
    // Unlike a lap, a leg does not reach back over a missing split. Leg 3 is 0 rather than 15000 -
    // 5000, since the time would cover two runners.
    const SplitTimes splits = {0, 5000, 0, 15000, 14000, 0};
    EXPECT_EQ(LegTime(splits, 1), 5000);
    EXPECT_EQ(LegTime(splits, 2), 0);     // its own split has no time
    EXPECT_EQ(LegTime(splits, 3), 0);     // the split before has none
    EXPECT_EQ(LegTime(splits, 4), -1000); // below the one before
    // The flag tells the two empty cells apart: it stays false when the leg's own split is missing
    // and turns true when the split before it is.
    bool previousMissing = false;
    EXPECT_EQ(LegTimeCell(splits, 1, &previousMissing), QStringLiteral("     50.00"));
    EXPECT_FALSE(previousMissing);
    EXPECT_EQ(LegTimeCell(splits, 2, &previousMissing), QString());
    EXPECT_FALSE(previousMissing);
    EXPECT_EQ(LegTimeCell(splits, 3, &previousMissing), QString());
    EXPECT_TRUE(previousMissing);
    // Leg 1 needs no earlier split, so a zero still prints as .00 and not as an empty cell. The
    // text is padded on the left to ten characters.
    EXPECT_EQ(LegTimeCell({0, 0, 0}, 1), QStringLiteral("       .00"));
}

TEST(SplitFunctions, LegEvents)
{
    // The limit itself still counts as the shorter event: 400 gives 1 and 401 gives 2. With the
    // flag set the distance no longer matters.
    EXPECT_EQ(LegEventCode(400, false, 400), 1);
    EXPECT_EQ(LegEventCode(401, false, 400), 2);
    EXPECT_EQ(LegEventCode(100, true, 400), 5);
    EXPECT_EQ(LegEventCode(800, true, 400), 5);
}

TEST(SplitFunctions, GoalTexts)
{
    EXPECT_EQ(GoalText(0, 2, 800, "M"), QString());
    EXPECT_EQ(GoalText(12530, 2, 800, "M"), QStringLiteral("2:05.30"));
    // Goals below zero are marks, stored negated in hundredths. With E, 7000 is 70 inches, or 5
    // feet 10; with M, 178 is 1.78 metres. Event 23 prints the whole number without a unit.
    EXPECT_EQ(GoalText(-7000, 9, 0, "E"), QStringLiteral("5-10.00"));
    EXPECT_EQ(GoalText(-178, 9, 0, "M"), QStringLiteral("1.78m"));
    EXPECT_EQ(GoalText(-650000, 23, 0, "M"), QStringLiteral("6500"));
    EXPECT_EQ(GoalText(-1850, 31, 0, "M"), QStringLiteral("18.50m")); // Super Weight is a throw
    // 60000 * 10 / 20 = 30000, which is 5:00.00. Distance 10 gives no text, and neither does event
    // 2.
    EXPECT_EQ(GoalPerMileTime(60000, 3, 20), QStringLiteral("5:00.00"));
    EXPECT_EQ(GoalPerMileTime(30000, 3, 10), QString());
    EXPECT_EQ(GoalPerMileTime(60000, 2, 3200), QString());
    // Only the first letter follows the flag; the three trailing blanks are part of the expected
    // text.
    EXPECT_EQ(GoalReportOptions(false), QStringLiteral("NSM   "));
    EXPECT_EQ(GoalReportOptions(true), QStringLiteral("YSM   "));
}

} // namespace
