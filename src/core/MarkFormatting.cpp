/*
 * Turns stored marks into display text, picks the word shown when there is no mark, and rescales
 * field marks between metric and English. The sign of a mark steers most of it: MarkText sends
 * positive values to the time writer and negative ones to the points, metric or English formatter,
 * and gives zero a word chosen by event. The formatters take the magnitude in 64 bits and append
 * digits through small integer helpers. WriteTime holds the time layout that FormatTime,
 * FormatHandTime and the mark parser share. Conversions work on integers, round once and clamp to
 * 32 bits. No state is kept between calls.
 */
#include "core/MarkFormatting.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "core/EventKinds.h"
#include "data/SortKey.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace ks {

namespace {

// Appends V in decimal, at least WIDTH digits (zeros in front).
void AppendNumber(QString& out, qint64 v, int width = 1)
{
    char buf[24];
    int n = 0;
    const bool negative = v < 0;
    // Adding 1 before negating keeps the smallest qint64 from overflowing: -5 becomes 4, then 5.
    quint64 u = negative ? quint64(-(v + 1)) + 1 : quint64(v);
    // The body runs at least once, so 0 still gives a digit. Digits land lowest first, which is
    // why the padding zeros are added after them and the buffer is read backwards.
    do {
        buf[n++] = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    while (n < width)
        buf[n++] = '0';
    if (negative)
        out += QLatin1Char('-');
    while (n > 0)
        out += QLatin1Char(buf[--n]);
}

// |v| / 100 with two decimals and no leading zero below 1 (the old "####.00" format).
void AppendHundredths(QString& out, qint64 v)
{
    if (v < 0)
        v = -v;
    if (v >= 100)
        AppendNumber(out, v / 100);
    out += QLatin1Char('.');
    AppendNumber(out, v % 100, 2);
}

qint64 Magnitude(qint32 mark)
{
    // Widened before the sign is dropped, because the smallest qint32 has no positive counterpart
    // in 32 bits.
    return std::llabs(static_cast<qint64>(mark));
}

qint32 ClampLong(qint64 v)
{
    if (v > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (v < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(v);
}

// NUM / DEN (both positive) to the nearest whole number, halves to the even one.
qint64 DivideHalfEven(qint64 num, qint64 den)
{
    qint64 q = num / den;
    const qint64 r = num % den;
    // 5 / 2 leaves q = 2 with an exact half and stays at 2; 7 / 2 leaves q = 3 and goes up to 4.
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return q;
}

bool IsEnglish(const QString& unit)
{
    return unit.size() == 1 && unit.at(0) == QLatin1Char('E');
}

} // namespace

namespace {

// Appends V in decimal to a character buffer, at least WIDTH digits (zeros in front); V >= 0.
char16_t* PutNumber(char16_t* out, qint64 v, int width = 1)
{
    char16_t buf[24];
    int n = 0;
    do {
        buf[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n < width)
        buf[n++] = u'0';
    while (n > 0)
        *out++ = buf[--n];
    // Returns the position after the last digit so that calls can be chained; no terminator is
    // written.
    return out;
}

} // namespace

qsizetype WriteTime(qint32 value, char16_t* out)
{
    // The longest text is that of the largest qint32, 5965:13:56.47, 13 characters, so it fits
    // kTimeTextRoom. A change to the layout must keep within that.
    char16_t* const start = out;
    if (value < 0) {
        const qint64 v = -static_cast<qint64>(value);
        if (v >= 100)
            out = PutNumber(out, v / 100);
        *out++ = u'.';
        return PutNumber(out, v % 100, 2) - start;
    }
    qint64 v = value;
    const qint64 hours = v / 360000;
    if (hours > 0)
        v %= 360000;
    const qint64 minutes = v / 6000;
    const qint64 seconds = (v % 6000) / 100;
    const bool minutePiece = hours > 0 || minutes > 0;
    if (hours > 0) {
        out = PutNumber(out, hours);
        *out++ = u':';
    }
    if (minutePiece) {
        // Minutes get two digits even when they come first; the leading zero is removed below.
        // 6523 is written as 01:05.23 and then becomes 1:05.23.
        out = PutNumber(out, minutes, 2);
        *out++ = u':';
    }
    out = PutNumber(out, seconds, minutePiece ? 2 : 1);
    *out++ = u'.';
    out = PutNumber(out, v % 100, 2);
    // At most one leading zero can occur, from the minutes or from a lone seconds digit (0.45
    // becomes .45). The copy runs forwards onto an earlier position, so the overlap does no harm.
    if (*start == u'0') {
        std::copy(start + 1, out, start);
        --out;
    }
    return out - start;
}

QString FormatTime(qint32 value, bool padded)
{
    char16_t buf[kTimeTextRoom];
    const qsizetype n = WriteTime(value, buf);
    QString out;
    // fill also sets the length: a text of 7 characters gets 3 spaces before it.
    if (padded && value >= 0 && n < 10) // a negative value is never padded
        out.fill(QLatin1Char(' '), 10 - n);
    out.append(reinterpret_cast<const QChar*>(buf), n);
    return out;
}

QString FormatHandTime(qint32 value)
{
    qint64 v = value;
    // Any hundredths digit other than 0 moves up to the next tenth, while 1240 stays 1240. The sum
    // is made in 64 bits, since a value near the top of qint32 would overflow.
    if (v % 10 != 0)
        v = v - v % 10 + 10;
    QString t = FormatTime(ClampLong(v), false);
    if (!t.isEmpty())
        t[t.size() - 1] = QLatin1Char('V');
    return t;
}

QString FatAdjustedTime(qint32 value, qint32 distance, int event)
{
    return FormatTime(HandTimeAdjusted(value, distance, event), false);
}

QString FormatMetric(qint32 mark)
{
    QString out;
    out.reserve(8);
    AppendHundredths(out, Magnitude(mark));
    out += QLatin1Char('m');
    return out;
}

QString FormatEnglish(qint32 mark, bool plain)
{
    if (plain)
        return MarkToText(mark);
    const qint64 a = Magnitude(mark);
    const qint64 inches = a / 100;
    QString out;
    out.reserve(10);
    AppendNumber(out, inches / 12);
    out += QLatin1Char('-');
    AppendNumber(out, inches % 12, 2);
    out += QLatin1Char('.');
    const qint64 fraction = a % 100;
    // Cut down to the quarter inch, never raised: 30 gives 25. ReadFieldSteps cuts typed inches in
    // the same way, so a mark it has read shows exactly as stored.
    AppendNumber(out, fraction - fraction % 25, 2);
    return out;
}

QString FormatFeetInches(qint32 mark)
{
    const qint64 inches = Magnitude(mark) / 100;
    QString out;
    out.reserve(8);
    AppendNumber(out, inches / 12);
    out += QLatin1Char('-');
    AppendNumber(out, inches % 12, 2);
    return out;
}

QString MarkToText(qint32 mark)
{
    const qint64 a = Magnitude(mark);
    QString out;
    out.reserve(10);
    // The whole part is written even when it is 0, so 50 gives 0.5 here where FormatPoints gives
    // .5.
    AppendNumber(out, a / 100);
    const qint64 fraction = a % 100;
    if (fraction != 0) {
        out += QLatin1Char('.');
        out += QLatin1Char(char('0' + fraction / 10));
        if (fraction % 10 != 0)
            out += QLatin1Char(char('0' + fraction % 10));
    }
    return out;
}

QString FormatPoints(const QString& points)
{
    const QString t = points.trimmed();
    if (t.isEmpty())
        return QString();
    const double hundredths = ValText(t);
    QString out;
    if (t.endsWith(QLatin1String("00"))) {
        // "###": a whole number, nothing for zero
        const qint64 whole = std::llround(hundredths / 100.0);
        if (whole != 0)
            AppendNumber(out, whole);
        return out;
    }
    // "###.##": up to two decimals, no leading zero
    qint64 total = std::llround(hundredths);
    // The sign is written separately because a total of -50 has a whole part of 0, which could not
    // carry it; the result is -.5.
    if (total < 0) {
        out += QLatin1Char('-');
        total = -total;
    }
    if (total / 100 != 0)
        AppendNumber(out, total / 100);
    const qint64 fraction = total % 100;
    if (fraction != 0) {
        out += QLatin1Char('.');
        out += QLatin1Char(char('0' + fraction / 10));
        if (fraction % 10 != 0)
            out += QLatin1Char(char('0' + fraction % 10));
    }
    return out;
}

QString MarkText(qint32 mark, int event, const QString& unit)
{
    if (mark > 0)
        return FormatTime(mark, false);
    if (mark < 0) {
        // Points are negative like field marks, so only the event tells them apart. This must come
        // before the unit is looked at.
        if (IsMarkedInPoints(event))
            return MarkToText(mark);
        return IsEnglish(unit) ? FormatEnglish(mark, false) : FormatMetric(mark);
    }
    if (IsRunningEvent(event))
        return QStringLiteral("NT");
    // Vertical jumps are tested before the number range below, so they give NH wherever their
    // event numbers lie.
    if (IsVerticalJump(event))
        return QStringLiteral("NH");
    if (event >= kEventLongJump && event <= kEventOther)
        return QStringLiteral("ND");
    if (event >= kEventDecathlon && event <= kEventWeightPentathlon)
        return QStringLiteral("NP");
    return QString();
}

QString ResultStatusText(int status, int event, qint32 distance)
{
    // These are the codes ReadMark assigns to typed status words; ParseMark then replaces the
    // typed text with the word from here.
    switch (status) {
    case 1: return QStringLiteral("DQ");
    case 2:
        if (distance > 0)
            return QStringLiteral("FS");
        if (IsVerticalJump(event))
            return GetLocalText(3344, "FAIL");
        return GetLocalText(3345, "FOUL");
    case 3: return QStringLiteral("SCR");
    // The flag is fixed at 1 so that NoMarkWord does not return early.
    case 4: return event == kEventSuperWeight ? QStringLiteral("ND") : NoMarkWord(1, event);
    case 5: return QStringLiteral("DNF");
    default: return QString();
    }
}

QString NoMarkWord(int flag, int event)
{
    if (flag <= 0)
        return QString();
    if (IsRunningEvent(event) || IsRelayEvent(event))
        return QStringLiteral("NT");
    if (IsVerticalJump(event))
        return QStringLiteral("NH");
    if (event >= kEventLongJump && event <= kEventOther)
        return QStringLiteral("ND");
    if (event >= kEventDecathlon && event <= kEventWeightPentathlon)
        return QStringLiteral("NP");
    return QString();
}

QString NoMarkCode(int event)
{
    if (IsVerticalJump(event))
        return QStringLiteral("NH");
    if (event >= kEventLongJump && event <= kEventOther)
        return QStringLiteral("ND");
    if (event >= kEventDecathlon && event <= kEventWeightPentathlon)
        return QStringLiteral("NP");
    return QStringLiteral("NT");
}

QString EventDistanceText(qint32 distance, int event, const QString& unit, int& legs)
{
    // Done before any return, so the caller gets 4 back even for an event without legs. It also
    // keeps the division by legs below from dividing by zero.
    if (legs == 0)
        legs = 4;
    QString out;
    if (event == kEventMileRun) {
        // tenths of a mile
        const qint64 d = distance;
        if (d % 10 == 0) {
            AppendNumber(out, d / 10);
        } else {
            const qint64 a = std::llabs(d);
            // As -5 has no whole tenths part, the sign is written by hand: -.5.
            if (d < 0)
                out += QLatin1Char('-');
            if (a / 10 != 0)
                AppendNumber(out, a / 10);
            out += QLatin1Char('.');
            AppendNumber(out, a % 10);
        }
        return out;
    }
    const QString metreOrYard = IsEnglish(unit) ? QStringLiteral("y") : QStringLiteral("m");
    if (event == kEventWalk) {
        AppendNumber(out, distance);
        out += distance >= 100 ? metreOrYard : QStringLiteral(" Mile");
        return out;
    }
    // Tested after the Mile Run and the walk, which therefore still give a text for distance 0.
    if (event == kEventHalfMarathon || event == kEventMarathon || distance == 0)
        return QString();
    if (event == kEventRelay || event == kEventShuttleHurdleRelay) {
        AppendNumber(out, legs);
        out += QLatin1Char('x');
        // The distance is the whole relay's: 1600 over 4 legs gives 4x400, and 250 gives 4x62.5.
        if (distance % legs == 0)
            AppendNumber(out, distance / legs);
        else
            out += QString::number(double(distance) / legs, 'g', 15);
    } else {
        AppendNumber(out, distance);
    }
    out += (distance < 200 && event == kEventRelay) ? QStringLiteral(" Mile") : metreOrYard;
    return out;
}

QString StandardStar(qint32 mark, const StandardPair& standard)
{
    if (standard.Standard == 0 || mark == standard.Standard)
        return QString();
    // The plain numeric comparison serves both scales because field marks are negative. With
    // BetterThan, 1105 misses a time standard of 1100, and -640 misses a field standard of -650.
    if (standard.BetterThan ? mark > standard.Standard : mark < standard.Standard)
        return QStringLiteral("*");
    return QString();
}

quint8 StandardCount(qint32 mark)
{
    return mark > 0 ? 1 : 0;
}

qint32 MarkInUnit(qint32 mark, const QString& fromUnit, const QString& toUnit, int event)
{
    const bool fromEnglish = IsEnglish(fromUnit);
    // The same unit keeps the sign of the mark, whereas a conversion always comes out zero or
    // negative.
    if (fromEnglish == IsEnglish(toUnit))
        return ClampLong(qint64(mark) * 10);
    // The unit is passed on as exactly E or M. ConvertMark reads an unknown unit as English, so a
    // unit such as "m" would otherwise change its meaning on the way.
    return ConvertMark(mark, fromEnglish ? QStringLiteral("E") : QStringLiteral("M"), event);
}

qint32 CutConverted(qint32 converted)
{
    // The remainder takes the sign of the value, so the cut goes toward zero on both sides: -12347
    // becomes -12340, then -1234.
    return (converted - converted % 10) / 10;
}

qint32 ConvertMark(qint32 mark, const QString& unit, int event)
{
    const qint64 a = Magnitude(mark);
    qint64 result;
    if (unit.size() == 1 && unit.at(0) == QLatin1Char('M')) {
        // centimetres plus the measuring allowance, in tenths of a centimetre, to thousandths
        // of an inch: (cm + allowance) / 2.54 * 1000 = tenths * 5000 / 127
        qint64 allowanceTenths = 10;
        if (IsVerticalJump(event))
            allowanceTenths = 2;
        else if (IsHorizontalJump(event) || event == kEventShotPut || event == kEventWeightThrow)
            allowanceTenths = 5;
        // A long jump of 650 cm gives (6500 + 5) * 5000 / 127 = 256102.4, so 256102, or 256.102
        // inches.
        result = DivideHalfEven((a * 10 + allowanceTenths) * 5000, 127);
    } else {
        // hundredths of an inch to millimetres: a / 100 * 0.0254 * 1000 = a * 254 / 1000
        result = DivideHalfEven(a * 254, 1000);
    }
    // Magnitude dropped the sign, so the negation restores the field mark convention. Thousandths
    // of an inch can outgrow 32 bits, hence the clamp.
    return ClampLong(-result);
}

bool IsStandardDistance(qint32 distance)
{
    // These bounds match the ends of the table; a distance added outside 55 to 10000 needs them
    // changed too.
    if (distance > 10000 || (distance < 55 && distance != 0))
        return false;
    static constexpr qint32 distances[] = {0,   55,   60,   80,   100,  110,  200,  300,  400,
                                           800, 1500, 1600, 2000, 3000, 3200, 5000, 10000};
    for (qint32 d : distances)
        if (d == distance)
            return true;
    return false;
}

QString ListItem(const QString& list, int index)
{
    if (index < 0)
        index = 0;
    qsizetype start = 0; // just after the separator before the wanted item
    // Each pass steps over one separator. In "a;b;c", index 1 starts at b, and index 5 runs out of
    // separators and gives c.
    for (int i = 0; i < index; ++i) {
        const qsizetype sep = list.indexOf(QLatin1Char(';'), start);
        if (sep < 0)
            return list.mid(start); // ran out: the last item
        start = sep + 1;
    }
    const qsizetype end = list.indexOf(QLatin1Char(';'), start);
    return end < 0 ? list.mid(start) : list.mid(start, end - start);
}

} // namespace ks
