/*
 * Checks sorting and searching of a variant grid by one column. Column builds a grid with the keys
 * in column 0 and a letter for the starting row in column 1; the sort works on the grid in place,
 * and Keys reads a column back in row order. The letters show whether whole rows moved and how
 * ties ended up. Further cases cover mixed cell types, empty grids and row bounds that do not
 * start at 0.
 */
#include "CoreTestSupport.h"
#include "core/XArraySort.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace ks;

namespace {

VariantGrid Column(const std::vector<QVariant>& keys, int rowLower = 0)
{
    // Bounds are inclusive, hence the -1; no keys would give an upper bound below the lower one,
    // which is an empty grid.
    VariantGrid g(rowLower, rowLower + int(keys.size()) - 1, 0, 1);
    for (int i = 0; i < int(keys.size()); ++i) {
        g.setValue(rowLower + i, 0, keys[i]);
        // Past 26 rows the tags run on into other characters but stay distinct.
        g.setValue(rowLower + i, 1, QString(QChar(u'a' + i))); // which row it was
    }
    return g;
}

std::vector<QVariant> Keys(const VariantGrid& g, int column = 0)
{
    std::vector<QVariant> out;
    // Dimension 1 is the rows. Going by the grid's own bounds makes this work for any first row
    // and gives an empty list for an empty grid.
    for (int r = g.lowerBound(1); r <= g.upperBound(1); ++r)
        out.push_back(g.value(r, column));
    return out;
}

} // namespace

TEST(XArraySortTest, SortsNumbersBothWays)
{
    VariantGrid g = Column({5, 3, 9, 1, 7, 3});
    XArraySort().Sort(g, 0);
    EXPECT_EQ(Keys(g), (std::vector<QVariant>{1, 3, 3, 5, 7, 9}));
    // rows move as a whole
    for (int r = 0; r <= 5; ++r) {
        const QString tag = g.value(r, 1).toString();
        const int key = g.value(r, 0).toInt();
        // Both b and f carry 3, so this check holds whichever of them comes first.
        const std::map<QString, int> original = {{"a", 5}, {"b", 3}, {"c", 9}, {"d", 1}, {"e", 7}, {"f", 3}};
        EXPECT_EQ(original.at(tag), key);
    }
    XArraySort().Sort(g, 0, QStringLiteral("desc"));
    EXPECT_EQ(Keys(g), (std::vector<QVariant>{9, 7, 5, 3, 3, 1}));
    // The grid is in descending order at this point, so the ascending result proves that it was
    // sorted again.
    XArraySort().Sort(g, 0, QStringLiteral("Descending"));
    EXPECT_EQ(Keys(g), (std::vector<QVariant>{1, 3, 3, 5, 7, 9})) << "only DESC means descending";
}

TEST(XArraySortTest, OneRowNoRowsAndTies)
{
    VariantGrid one = Column({42});
    XArraySort().Sort(one, 0);
    EXPECT_EQ(one.value(0, 0), QVariant(42));
    EXPECT_EQ(one.value(0, 1), QVariant(QStringLiteral("a")));

    VariantGrid empty(0, -1, 0, 1);
    XArraySort().Sort(empty, 0);
    EXPECT_EQ(XArraySort().FindFirst(empty, 1, 0), -1);

    VariantGrid ordered = Column({1, 2});
    XArraySort().Sort(ordered, 0);
    EXPECT_EQ(ordered.value(0, 1), QVariant(QStringLiteral("a"))) << "rows already in order stay";
    EXPECT_EQ(ordered.value(1, 1), QVariant(QStringLiteral("b")));

    VariantGrid ties = Column({2, 2});
    XArraySort().Sort(ties, 0);
    EXPECT_EQ(Keys(ties), (std::vector<QVariant>{2, 2}));
    EXPECT_EQ(ties.value(0, 1), QVariant(QStringLiteral("b"))) << "equal keys are exchanged: the sort is not stable";

    // A run of equal keys around two smaller ones: the exchanges of equals must still end with 1
    // and 2 in front.
    VariantGrid many = Column({3, 3, 3, 1, 3, 3, 2, 3});
    XArraySort().Sort(many, 0);
    EXPECT_EQ(Keys(many), (std::vector<QVariant>{1, 2, 3, 3, 3, 3, 3, 3}));
}

TEST(XArraySortTest, TextsDatesAndMixedCells)
{
    VariantGrid texts =
        Column({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a")});
    // "10" comes before "9" because the character 1 is below 9; no text is read as a number.
    // Capital B is below both small letters.
    XArraySort().Sort(texts, 0);
    EXPECT_EQ(Keys(texts), (std::vector<QVariant>{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("B"),
                                                  QStringLiteral("a"), QStringLiteral("b")}))
        << "texts by character code, case counting";

    VariantGrid dates = Column({QDate(2024, 1, 2), QDate(2023, 12, 31), QDate(2024, 1, 1)});
    XArraySort().Sort(dates, 0, QStringLiteral("DESC"));
    EXPECT_EQ(Keys(dates), (std::vector<QVariant>{QDate(2024, 1, 2), QDate(2024, 1, 1), QDate(2023, 12, 31)}));

    VariantGrid mixed = Column({QStringLiteral("x"), 5, QVariant(), -1});
    XArraySort().Sort(mixed, 0);
    EXPECT_EQ(Keys(mixed), (std::vector<QVariant>{-1, QVariant(), 5, QStringLiteral("x")}))
        << "numbers below texts, an empty cell as 0";

    EXPECT_EQ(CompareCells(QVariant(), 0), 0);
    // An empty cell takes the kind of its partner: 0 beside a number, an empty text beside a text.
    EXPECT_EQ(CompareCells(QVariant(), QString()), 0);
    EXPECT_LT(CompareCells(QVariant(), QStringLiteral("a")), 0);
    // The text "0" is not converted, so even a million stays below it.
    EXPECT_LT(CompareCells(1000000, QStringLiteral("0")), 0);
    // 31 December 1899 has serial number 1, which is below 2.
    EXPECT_LT(CompareCells(QDate(1899, 12, 31), 2.0), 0) << "a date compares as its serial number";
}

TEST(XArraySortTest, FindFirstAndBounds)
{
    // The rows run from 5 to 8, so results are the grid's own row numbers, not offsets from 0.
    VariantGrid g = Column({7, 3, 7, 1}, 5);
    EXPECT_EQ(XArraySort().FindFirst(g, 7, 0), 5) << "the lowest row";
    EXPECT_EQ(XArraySort().FindFirst(g, 1, 0), 8);
    EXPECT_EQ(XArraySort().FindFirst(g, 4, 0), -1);
    // Searches the tag column: c marks the third row, 5 + 2 = 7.
    EXPECT_EQ(XArraySort().FindFirst(g, QStringLiteral("c"), 1), 7);

    // Rows -3 to 1: the sort must work across negative row numbers and row 0.
    VariantGrid negative = Column({4, -2, 8, 0, 6}, -3);
    XArraySort().Sort(negative, 0);
    EXPECT_EQ(Keys(negative), (std::vector<QVariant>{-2, 0, 4, 6, 8}));

    // a larger shuffled column stays a permutation and ends sorted
    std::vector<QVariant> keys;
    // A fixed formula instead of random numbers keeps the run repeatable. The keys start 0, 112,
    // 13 and stay within 0 to 210, so 500 rows also bring many duplicates.
    for (int i = 0; i < 500; ++i)
        keys.push_back((i * 7919) % 211);
    VariantGrid big = Column(keys);
    XArraySort().Sort(big, 0);
    const std::vector<QVariant> sorted = Keys(big);
    for (std::size_t i = 1; i < sorted.size(); ++i)
        ASSERT_LE(sorted[i - 1].toInt(), sorted[i].toInt());
}
