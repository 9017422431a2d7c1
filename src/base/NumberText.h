#pragma once
// Reading numbers out of typed and imported texts, the way the mark and filter routines need it.
// Allocation-free: the mark parsers call these per line of large imports.
#include "platform/db/NumberRules.h"

#include <QString>
#include <QStringView>

#include <cmath>
#include <cstdint>
#include <limits>

namespace ks {

// The value of the leading decimal digits of TEXT ("5-0600" reads 5, "1050" 1050, "" and "x1" 0).
// Saturates instead of overflowing, so callers can refuse absurd values instead of wrapping.
inline std::int64_t LeadingDigits(QStringView text)
{
    constexpr std::int64_t cap = std::numeric_limits<std::int64_t>::max() / 10 - 10;
    std::int64_t v = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            break;
        if (v < cap)
            v = v * 10 + (u - u'0');
    }
    return v;
}

// The leading number of TEXT as Val reads it, in program code as in a query: blanks skipped
// anywhere, an optional sign, one decimal point, an exponent, &H and &O ("  12 34" 1234, "3e2"
// 300, "&HFF" 255); 0 when the text does not begin with a number.
inline double ValText(QStringView text)
{
    return db::Val(text);
}

// Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4), as the old CInt/CLng round.
using db::RoundHalfEven;

// A whole number for SQL text: decimal digits, a leading '-' for negatives, never a separator.
inline QString NumberSql(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    if (!std::isfinite(v))
        return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}

} // namespace ks
