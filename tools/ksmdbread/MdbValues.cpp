/*
 * Turns what the reader library reports about columns and values into engine fields and variants,
 * by plain functions that share no state. MapColumn settles a field's shape when the new table is
 * made; DecodeValue then converts the bound text of each value and hands money to ParseCurrency. A
 * Null from a text that was not empty means it could not be read: for a date the copy then tries
 * DecodeDayNumber on the stored number, and otherwise reports the value. ReportsReadError judges
 * the library's messages once the table's rows are read.
 */
#include "MdbValues.h"

#include "platform/db/Types.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include <limits>

namespace ksmdb {

using ks::db::Variant;

std::optional<FieldShape> MapColumn(int mdbType, int size, bool jet3, bool longAuto)
{
    namespace db = ks::db;
    switch (mdbType) {
    case kMdbBool: return FieldShape{db::dbBoolean};
    case kMdbByte: return FieldShape{db::dbByte};
    case kMdbInt: return FieldShape{db::dbInteger};
    case kMdbLongInt: return FieldShape{db::dbLong, 0, longAuto};
    case kMdbMoney: return FieldShape{db::dbCurrency};
    case kMdbFloat: return FieldShape{db::dbSingle};
    // Numeric shares the Double field, and DecodeValue pairs the two types in the same way; the
    // two switches must agree.
    case kMdbDouble:
    case kMdbNumeric: return FieldShape{db::dbDouble};
    case kMdbDateTime: return FieldShape{db::dbDate};
    case kMdbText: {
        // The newer format keeps two bytes a character; a Text field holds at most 255.
        int chars = jet3 ? size : size / 2;
        // A size of 0, or one beyond the limit, gives the widest Text field and not a refusal.
        if (chars <= 0 || chars > 255)
            chars = 255;
        return FieldShape{db::dbText, chars};
    }
    case kMdbMemo: return FieldShape{db::dbMemo};
    case kMdbBinary:
    case kMdbOle: return FieldShape{db::dbLongBinary};
    case kMdbRepId: return FieldShape{db::dbText, 38};
    default: return std::nullopt;
    }
}

std::optional<ks::db::DateValue> DecodeDayNumber(double days)
{
    // This comes before the cast below, which is undefined for NaN or a number too large for 64
    // bits. The limit is only a coarse one; the exact range is checked by year further down.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return std::nullopt;
    // Truncation goes towards zero, so -1.25 splits into day -1 and a quarter day, 21600 seconds
    // or 06:00.
    const double whole = std::trunc(days);
    qint64 seconds = std::llround(std::fabs(days - whole) * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    // Rounding can fill the whole day: 0.9999999 gives 86400 seconds, which becomes midnight of
    // the next day.
    if (seconds >= 86400) {
        seconds -= 86400;
        date = date.addDays(1);
    }
    // Tested after the carry, since that can push the last day of 9999 into the year 10000.
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return std::nullopt;
    return ks::db::DateValue{date, static_cast<int>(seconds)};
}

bool ReportsReadError(const QString& messages)
{
    static const char* const kSigns[] = {"error", "failed", "invalid", "doesn't match", "incorrect"};
    for (const QString& line : messages.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        for (const char* sign : kSigns)
            if (line.contains(QLatin1String(sign), Qt::CaseInsensitive))
                return true;
    return false;
}

std::optional<qint64> ParseCurrency(const QByteArray& text)
{
    QByteArray t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    int i = 0;
    // The sign is kept apart from the digits, or "-0.5" would lose it with its whole part of 0.
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        ++i;
    }
    qint64 whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits) {
        // Checked before each digit is added, so that the whole part times 10000, plus the
        // fraction and a round-up, still fits in 64 bits.
        if (whole > (std::numeric_limits<qint64>::max() / 10000 - 9) / 10)
            return std::nullopt;
        whole = whole * 10 + (t[i] - '0');
    }
    qint64 fraction = 0;
    int places = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits) {
            if (places < 4) {
                fraction = fraction * 10 + (t[i] - '0');
                ++places;
            } else if (places == 4) {
                // The fifth decimal alone decides the rounding; later ones are read and must be
                // digits, but change nothing.
                roundUp = t[i] >= '5';
                ++places;
            }
        }
    }
    // Refuses a lone sign or point, and text left after the number, as in "12x". ".5" and "5."
    // both pass.
    if (digits == 0 || i != t.size())
        return std::nullopt;
    // Fills the fraction up to four places: "7.5" has 5 with one place, which becomes 5000.
    for (int p = std::min(places, 4); p < 4; ++p)
        fraction *= 10;
    // Rounding is done before the sign is put on, so it goes away from zero, and it may carry into
    // the whole part: "0.99995" gives 10000.
    qint64 scaled = whole * 10000 + fraction + (roundUp ? 1 : 0);
    return negative ? -scaled : scaled;
}

Variant DecodeValue(int mdbType, const QByteArray& bound)
{
    if (bound.isEmpty())
        return Variant::null();
    bool ok = false;
    switch (mdbType) {
    case kMdbBool: {
        const QByteArray t = bound.trimmed().toUpper();
        if (t == "1" || t == "TRUE" || t == "-1")
            return Variant(true);
        if (t == "0" || t == "FALSE")
            return Variant(false);
        return Variant::null();
    }
    case kMdbByte: {
        const int v = bound.trimmed().toInt(&ok);
        return ok && v >= 0 && v <= 255 ? Variant::fromByte(v) : Variant::null();
    }
    case kMdbInt: {
        const int v = bound.trimmed().toInt(&ok);
        return ok && v >= -32768 && v <= 32767 ? Variant::fromInteger(v) : Variant::null();
    }
    case kMdbLongInt: {
        // Read as 64 bits first, then held against the 32-bit range.
        const qint64 v = bound.trimmed().toLongLong(&ok);
        return ok && v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max() ? Variant::fromLong(v)
                                                                                                        : Variant::null();
    }
    case kMdbMoney: {
        const auto v = ParseCurrency(bound);
        return v ? Variant::fromCurrency(*v) : Variant::null();
    }
    case kMdbFloat: {
        const double v = bound.trimmed().toDouble(&ok);
        return ok ? Variant::fromSingle(v) : Variant::null();
    }
    case kMdbDouble:
    case kMdbNumeric: {
        const double v = bound.trimmed().toDouble(&ok);
        return ok ? Variant(v) : Variant::null();
    }
    case kMdbDateTime: {
        // Date and time apart: a wall-clock time needs no time zone (a summer-time gap is no gap here).
        const QString text = QString::fromLatin1(bound.trimmed());
        const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        // The time starts after the ten characters of the date and one separator; a date alone
        // means midnight.
        const QTime time = text.size() > 10 ? QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss")) : QTime(0, 0);
        // The day 0 that the library writes for a date it cannot convert is invalid here, and this
        // Null is what sends the copy to the stored day number.
        if (!date.isValid() || !time.isValid())
            return Variant::null();
        return Variant(ks::db::DateValue{date, time.msecsSinceStartOfDay() / 1000});
    }
    case kMdbText:
    case kMdbMemo:
    case kMdbRepId: return Variant(QString::fromUtf8(bound));
    case kMdbBinary:
    case kMdbOle: return Variant(bound);
    default: return Variant::null();
    }
}

} // namespace ksmdb
