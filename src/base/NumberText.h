#pragma once
// Reading numbers out of typed and imported texts, the way the mark and filter routines need it.
// Header-only and allocation-free: the mark parsers call these per line of large imports.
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

// The leading number of TEXT as the old Val() reads it: leading blanks skipped, an optional
// sign, digits with at most one decimal point; 0 when the text does not begin with a number.
inline double ValText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    double v = 0;
    double scale = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u >= u'0' && u <= u'9') {
            if (scale == 0) {
                v = v * 10 + (u - u'0');
            } else {
                v += (u - u'0') * scale;
                scale /= 10;
            }
        } else if (u == u'.' && scale == 0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    return negative ? -v : v;
}

// Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4), as the old CInt/CLng round.
inline double RoundHalfEven(double v)
{
    const double r = std::nearbyint(v); // the default rounding mode is to nearest, ties to even
    return r;
}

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
