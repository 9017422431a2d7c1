// A number's sign stands before its digits: a sign after a digit, a leading zero's too, ends the
// number there and is what follows it.
#include "interchange/FileNumber.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(FileNumber, ASignCountsOnlyBeforeTheDigits)
{
    const struct {
        const char* text;
        qint64 hundredths;
        bool trailing;
    } cases[] = {
        {"-12", -1200, false}, {"- 7", -700, false}, {"+3", 300, false}, {"12-", 1200, true},
        {"0-5", 0, true},      {"5 -3", 500, true},  {"--7", 0, true},   {"7+", 700, true},
    };
    for (const auto& c : cases) {
        for (const FileNumber& n : {ReadFileNumber(QString::fromLatin1(c.text)), ReadFileNumber(QByteArrayView(c.text))}) {
            EXPECT_EQ(ScaledValue(n, 2), c.hundredths) << c.text;
            EXPECT_EQ(n.trailing, c.trailing) << c.text;
        }
    }
}
