// One Val for program code and queries: the same text gives the same number either way.
#include "DbFixture.h"
#include "platform/db/NumberRules.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/db/sql/Translator.h"

#include <cmath>

namespace ks::db::test {

// Sends a list of texts through ReadVal, Val and the Val function of a query and expects one
// number from all three, then checks separately how RoundHalfEven treats halves, near-halves and
// infinity.
class ValTest : public DbTest {};

TEST_F(ValTest, ProgramAndQueryReadTheSameNumber) {
    struct Case {
        const char* text;
        double value;
        // Tells how the text was written, not what it is worth: "2.0" gives 2 but counts as a
        // real, while "2E" has no exponent digits and stays whole.
        bool whole; // a whole number, not a real
    };
    // Blanks inside a number are skipped and reading stops at the first character that does not
    // fit, so "  12 34 x" gives 1234. Hex is signed by size: &HFFFF is -1, &H10000 is 65536.
    const Case cases[] = {
        // clang-format off
        {"2.1", 2.1, false},      {"+1.5", 1.5, false},      {"2.0", 2, false},        {"", 0, true},
        {"abc", 0, true},         {"  12 34 x", 1234, true}, {" \t\n-7", -7, true},    {"1.2.3", 1.2, false},
        {"3e2", 300, false},      {"1D3", 1000, false},      {"2E", 2, true},          {"2E+", 2, true},
        {"1.5e-1", 0.15, false},  {"4 e 2", 400, false},     {"&HFF", 255, true},      {"&HFFFF", -1, true},
        {"&H8000", -32768, true}, {"&H10000", 65536, true},  {"&HFFFFFFFF", -1, true}, {"&O17", 15, true},
        {"&o 1 7", 15, true},     {"&H", 0, true},           {"&X1", 0, true},         {"12abc", 12, true},
        {".5", 0.5, false},       {"-.5", -0.5, false},      {"- 3", -3, true},        {"+", 0, true},
        {"5-0600", 5, true},      {"1,5", 1, true},          {"0.3", 0.3, false},      {"99999999999999999999", 1e20, false},
        {"9223372036854775807", 9223372036854775807.0, true},
        {"12.5 m", 12.5, false},  {"  -3", -3, true},        {"1e3x", 1000, false},    {"-", 0, true},
        {"12\xc2\xa0" "3", 12, true}, // a no-break space is no blank
        // clang-format on
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const ValNumber program = ReadVal(text);
        EXPECT_EQ(program.value(), c.value) << c.text;
        EXPECT_EQ(program.whole, c.whole) << c.text;
        EXPECT_EQ(Val(text), c.value) << c.text;

        Recordset rs = db().OpenRecordset(QStringLiteral("SELECT Val(%1) AS v").arg(sql::QuoteText(text)), dbOpenSnapshot);
        const Variant query = rs.Value(0);
        // Compared as doubles, so the type the query returns does not matter.
        EXPECT_EQ(query.toDouble(), program.value()) << c.text;
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNumber) {
    // 2.5 goes down to 2 and 3.5 up to 4; 2.4999 and 2.5001 are no halves and go to the nearest.
    // Zeros of either sign compare equal, so -0.4 does not test the sign.
    const double cases[][2] = {{2.5, 2}, {3.5, 4},    {-2.5, -2},  {-3.5, -4}, {0.5, 0},
                               {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, -0}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
    EXPECT_TRUE(std::isinf(RoundHalfEven(INFINITY)));
}

} // namespace ks::db::test
