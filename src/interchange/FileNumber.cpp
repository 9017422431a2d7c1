/*
 * Turns text or raw bytes into an exact decimal, and that into whole numbers. One template scans
 * both kinds of input and fills a FileNumber with digits, decimal count and flags; ScaledValue
 * then shifts it by a power of ten in integer arithmetic only. AsInteger and AsLong narrow the
 * result and pass an empty value through, so a failure at an earlier step reaches the end of the
 * chain.
 */
#include "interchange/FileNumber.h"

#include <limits>

namespace ks {

namespace {

// Eighteen nines stay below the 64-bit limit, so the mantissa and PowerOfTen(18) both fit; a
// nineteenth digit might not.
constexpr int kMaxDigits = 18;

qint64 PowerOfTen(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

double FileNumber::value() const
{
    const double v = double(mantissa) / double(PowerOfTen(decimals));
    return negative ? -v : v;
}

namespace {

char16_t CharAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}
// A byte of the code page's upper half is never a blank, sign, period or digit, so it ends a
// number as the character it stands for would.
char16_t CharAt(QByteArrayView bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes[i]);
}

template <class Text>
FileNumber ReadNumberOf(Text text)
{
    FileNumber n;
    bool signSeen = false;
    bool pointSeen = false;
    int count = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = CharAt(text, i);
        if (c == u' ')
            continue;
        // A sign counts only before any digit or period; a later one ends the number, so 12-3
        // reads 12 with trailing set.
        if ((c == u'-' || c == u'+') && !signSeen && !n.digits && !pointSeen) {
            signSeen = true;
            n.negative = c == u'-';
            continue;
        }
        if (c == u'.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        n.digits = true;
        if (count == 0 && c == u'0' && !pointSeen)
            continue; // leading zeros cost no digit
        if (count >= kMaxDigits) {
            n.tooLong = true;
            continue;
        }
        n.mantissa = n.mantissa * 10 + (c - u'0');
        ++count;
        if (pointSeen)
            ++n.decimals;
    }
    for (; i < text.size(); ++i)
        if (CharAt(text, i) != u' ')
            n.trailing = true;
    return n;
}

} // namespace

FileNumber ReadFileNumber(QStringView text)
{
    return ReadNumberOf(text);
}

FileNumber ReadFileNumber(QByteArrayView bytes)
{
    return ReadNumberOf(bytes);
}

std::optional<qint64> ScaledValue(const FileNumber& number, int scale)
{
    if (number.tooLong)
        return std::nullopt;
    qint64 v = 0;
    if (number.decimals <= scale) {
        const qint64 p = PowerOfTen(scale - number.decimals);
        // Dividing the limit first tests for overflow without overflowing.
        if (number.mantissa > std::numeric_limits<qint64>::max() / p)
            return std::nullopt;
        v = number.mantissa * p;
    } else {
        const qint64 p = PowerOfTen(number.decimals - scale);
        v = number.mantissa / p;
        const qint64 rest = number.mantissa % p;
        // With scale 2, 12.345 has rest 5 of 10 and stays at the even 1234, while 12.355 goes from
        // 1235 to 1236. The sign comes after, so negatives mirror positives.
        if (rest * 2 > p || (rest * 2 == p && (v % 2) != 0))
            ++v;
    }
    return number.negative ? -v : v;
}

std::optional<qint16> AsInteger(std::optional<qint64> value)
{
    if (!value || *value < std::numeric_limits<qint16>::min() || *value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*value);
}

std::optional<qint32> AsLong(std::optional<qint64> value)
{
    if (!value || *value < std::numeric_limits<qint32>::min() || *value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*value);
}

qint32 WholeNumberOf(QStringView text)
{
    const std::optional<qint64> v = ScaledValue(ReadFileNumber(text), 0);
    if (!v)
        return 0;
    // 3000000000 becomes 2147483647 here, where AsLong would give nothing.
    return qint32(qBound<qint64>(qint64(std::numeric_limits<qint32>::min()), *v, qint64(std::numeric_limits<qint32>::max())));
}

} // namespace ks
