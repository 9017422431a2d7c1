/*
 * Checks the table that maps event letters to codes and the two-digit checksum of an interchange
 * line. The letter test fills the shared EventCodeLetters tables first, then reads them through
 * EventCodeFromLetter and directly. The checksum tests share the body from KnownLine: one fixes
 * its sum, the other alters the body a little at a time and expects the sum to change.
 */
#include "CoreTestSupport.h"
#include "core/EventCodes.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(EventCodes, LettersToCodes)
{
    LoadEventCodeLetters();
    struct Case {
        const char* letter;
        int code;
    };
    // E, F and G share code 5, and R is 13 although O is 14, so codes cannot be worked out from
    // letter order. Lower case, empty, longer or unlisted input gives 0.
    const Case cases[] = {
        {"A", 1},  {"B", 2},  {"C", 3},  {"D", 4},  {"E", 5},  {"F", 5},  {"G", 5},  {"H", 6},  {"I", 7},  {"J", 8},
        {"K", 9},  {"L", 10}, {"M", 11}, {"N", 12}, {"O", 14}, {"P", 15}, {"Q", 16}, {"R", 13}, {"S", 17}, {"T", 18},
        {"W", 19}, {"X", 20}, {"Y", 21}, {"Z", 22}, {"1", 23}, {"2", 24}, {"3", 25}, {"4", 26}, {"5", 27}, {"6", 28},
        {"7", 29}, {"8", 30}, {"U", 31}, {"9", 32}, {"V", 0},  {"e", 0},  {"", 0},   {"AB", 0}, {"0", 0},  {" ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventCodeFromLetter(QString::fromLatin1(c.letter)), c.code) << c.letter;

    // the writers take the first letter of a code: hurdles are "E"
    int firstHurdles = -1;
    // Stops at the first slot with code 5. Three letters have that code, so the table's order
    // decides which one a writer gets.
    for (int i = 0; i < EventCodeTables::Count && firstHurdles < 0; ++i)
        if (EventCodeLetters.codes[i] == 5)
            firstHurdles = i;
    EXPECT_EQ(EventCodeLetters.letters[firstHurdles], QStringLiteral("E"));

    // every program code 1..32 has a letter
    for (int code = 1; code <= 32; ++code) {
        bool found = false;
        for (int i = 0; i < EventCodeTables::Count; ++i)
            found = found || EventCodeLetters.codes[i] == code;
        EXPECT_TRUE(found) << code;
    }

    // A second load must leave the same mapping, so "9" is looked up again.
    LoadEventCodeLetters(); // rebuilding is harmless
    EXPECT_EQ(EventCodeFromLetter(QStringLiteral("9")), 32);
}

namespace {
// A results line of the interchange format: record code, data, then columns 117-120.
QString KnownLine()
{
    QString line = QStringLiteral("D1Smith               John                M03/05-09  12A 100 1234  ");
    // leftJustified pads but does not cut by default, so a longer literal would keep its length;
    // the size assertion in the test catches that.
    line = line.leftJustified(116, QLatin1Char(' '));
    return line;
}
} // namespace

TEST(EventCodes, LineChecksumOfAKnownLine)
{
    const QString body = KnownLine();
    ASSERT_EQ(body.size(), 116);
    const QString sum = LineChecksum(body);
    EXPECT_EQ(sum, QStringLiteral("12"));
    ASSERT_EQ(sum.size(), 2);
    EXPECT_TRUE(sum.at(0).isDigit() && sum.at(1).isDigit());

    // the whole 120-column line gives the same digits whatever columns 117-120 hold
    EXPECT_EQ(LineChecksum(body + QStringLiteral("  ") + sum), sum);
    EXPECT_EQ(LineChecksum(body + QStringLiteral("XY00")), sum);
    // Empty input still gives two digits.
    EXPECT_EQ(LineChecksum(QString()), QStringLiteral("00"));
}

TEST(EventCodes, LineChecksumDetectsChanges)
{
    const QString body = KnownLine();
    const QString sum = LineChecksum(body);
    for (int i = 0; i < 116; ++i) {
        QString changed = body;
        // Uses Y where a Z already stands, so the changed line really differs.
        changed[i] = body.at(i) == QLatin1Char('Z') ? QLatin1Char('Y') : QLatin1Char('Z');
        EXPECT_NE(LineChecksum(changed), sum) << "column " << i + 1;
        for (char c : {' ', '0', '~'}) {
            // Writing the same character back would leave the line, and so its sum, unchanged.
            if (body.at(i) == QLatin1Char(c))
                continue;
            QString other = body;
            other[i] = QLatin1Char(c);
            EXPECT_NE(LineChecksum(other), sum) << "column " << i + 1 << " to " << c;
        }
        // The pair must lie within the 116 columns, and exchanging equal neighbours would change
        // nothing.
        if (i + 1 < 116 && body.at(i) != body.at(i + 1)) {
            QString swapped = body;
            std::swap(swapped[i], swapped[i + 1]);
            EXPECT_NE(LineChecksum(swapped), sum) << "columns " << i + 1 << " and " << i + 2 << " exchanged";
        }
    }
}
