#include "platform/db/Variant.h"

#include "platform/db/Collation.h"
#include "platform/sys/Error.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace ks::db {

namespace {

// These three helpers never return, so the switch cases below can end in a call to one without a
// break and control does not run into the next case.
[[noreturn]] void nullError() {
    throw ks::Error::fromNumber(ks::errInvalidUseOfNull);
}
[[noreturn]] void mismatch() {
    throw ks::Error::fromNumber(ks::errTypeMismatch);
}
[[noreturn]] void overflow() {
    throw ks::Error::fromNumber(ks::errOverflow);
}

// Day 0 of the date serials; 1900-01-01 is therefore serial 2.
const QDate kSerialBase(1899, 12, 30);

} // namespace

QString NumberText(double d) {
    if (std::isnan(d)) return QStringLiteral("NaN");
    // Whole numbers are written in full, so 1500000 does not turn into exponent form. The bound
    // also keeps infinities and values too large for the cast out of this branch, and negative
    // zero comes out as 0.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
    QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
    return s;
}

QString SingleText(float f) {
    double d = f;
    if (d == std::floor(d) && std::fabs(d) < 1e7) return QString::number(static_cast<qint64>(d));
    // Shortest text that reads back as the same float.
    for (int p = 1; p <= 9; ++p) {
        // Tries ever more digits until the text reads back as the same float. The float nearest
        // 0.1 is 0.10000000149 as a double, yet one digit already gives "0.1", which matches.
        QString s = QString::number(d, 'g', p);
        if (s.toFloat() == f) return s;
    }
    // Reached by NaN, which compares equal to nothing, itself included.
    return QString::number(d, 'g', 9);
}

// Fills exactly 19 characters with no terminating zero, so callers must pass the length along. On
// false the buffer has not been written.
bool CanonicalDateAscii(const DateValue& d, char (&text)[19]) {
    const int s = d.seconds;
    // The year, month and day of one reckoning of the day number, each of which costs one.
    int year = 0, month = 0, day = 0;
    d.date.getDate(&year, &month, &day);
    // The fixed layout has room for four year digits and two hour digits; anything wider is left
    // to the slower path in CanonicalDateText.
    if (year < 0 || year > 9999 || s < 0 || s >= 100 * 3600) return false;
    // Written digit by digit: every stored date and every date bound passes here.
    auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + i] = char('0' + value % 10);
    };
    put(0, year, 4);
    text[4] = '-';
    put(5, month, 2);
    text[7] = '-';
    put(8, day, 2);
    text[10] = ' ';
    // For 3725 seconds this gives 01, then 62 % 60 = 02 minutes and 05 seconds.
    put(11, s / 3600, 2);
    text[13] = ':';
    put(14, (s / 60) % 60, 2);
    text[16] = ':';
    put(17, s % 60, 2);
    return true;
}

QString CanonicalDateText(const DateValue& d) {
    char text[19];
    if (CanonicalDateAscii(d, text)) return QString::fromLatin1(text, 19);
    const int s = d.seconds;
    // The widths here are minimums, so a year above 9999 or a three-digit hour makes the text
    // longer and nothing is cut off.
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.date.year(), 4, 10, QLatin1Char('0'))
        .arg(d.date.month(), 2, 10, QLatin1Char('0'))
        .arg(d.date.day(), 2, 10, QLatin1Char('0'))
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

bool ParseCanonicalDate(const QString& t, DateValue* out) {
    // The two lengths are a date with time and a date alone. Checking them first keeps the fixed
    // positions read below inside the string.
    if (t.size() != 19 && t.size() != 10) return false;
    auto num = [&](int pos, int len, int* v) {
        int r = 0;
        for (int i = pos; i < pos + len; ++i) {
            QChar c = t[i];
            // Accepts the ASCII digits only, so signs, spaces and digits of other scripts are
            // refused, which a general number parser might let through.
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
            r = r * 10 + (c.unicode() - '0');
        }
        *v = r;
        return true;
    };
    int y, m, d, hh = 0, mm = 0, ss = 0;
    if (!num(0, 4, &y) || t[4] != QLatin1Char('-') || !num(5, 2, &m) || t[7] != QLatin1Char('-') || !num(8, 2, &d)) return false;
    if (t.size() == 19) {
        if (t[10] != QLatin1Char(' ') || !num(11, 2, &hh) || t[13] != QLatin1Char(':') || !num(14, 2, &mm)
            || t[16] != QLatin1Char(':') || !num(17, 2, &ss))
            return false;
    }
    QDate date(y, m, d);
    // QDate rejects days that do not exist, such as 30 February, and the year 0. out is written
    // only after this test, so a failed parse leaves it unchanged.
    if (!date.isValid() || hh > 23 || mm > 59 || ss > 59) return false;
    out->date = date;
    out->seconds = hh * 3600 + mm * 60 + ss;
    return true;
}

bool ParseDateText(const QString& text, DateValue* out) {
    QString t = text.trimmed();
    if (ParseCanonicalDate(t, out)) return true;
    // Year first or last, with any of three separators, and an optional time whose seconds and
    // AM/PM mark may be missing.
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,4})[/\-.](\d{1,2})[/\-.](\d{1,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$)"));
    auto m = re.match(t);
    if (!m.hasMatch()) return false;
    int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
    int y, mo, d;
    if (m.captured(1).size() == 4) {
        // clang-format off
        y = a; mo = b; d = c;
    } else {
        // The month comes first unless the first number cannot be one: 3/4/2020 is 4 March,
        // 13/4/2020 is 13 April.
        if (a > 12) { d = a; mo = b; } else { mo = a; d = b; }
        // clang-format on
        y = c;
        // The number of digits typed decides, not the value: 29 becomes 2029 and 30 becomes 1930,
        // while 0029 stays the year 29.
        if (m.captured(3).size() <= 2) y = c < 30 ? 2000 + c : 1900 + c;
    }
    QDate date(y, mo, d);
    if (!date.isValid()) return false;
    int hh = 0, mi = 0, ss = 0;
    if (!m.captured(4).isEmpty()) {
        hh = m.captured(4).toInt();
        mi = m.captured(5).toInt();
        ss = m.captured(6).toInt();
        QString ap = m.captured(7).toUpper();
        if (!ap.isEmpty()) {
            // With an AM/PM mark the hour must be on the 12-hour clock, so 13:00 PM fails. 12 AM
            // becomes hour 0 and 12 PM stays 12.
            if (hh < 1 || hh > 12) return false;
            if (ap == QLatin1String("PM") && hh != 12) hh += 12;
            if (ap == QLatin1String("AM") && hh == 12) hh = 0;
        }
        if (hh > 23 || mi > 59 || ss > 59) return false;
    }
    out->date = date;
    out->seconds = hh * 3600 + mi * 60 + ss;
    return true;
}

// For 18:00 on 1899-12-29 the day is -1 and the fraction 0.75, giving -1.75 and not -0.25.
// SerialToDate undoes this by taking the fraction without its sign.
double DateToSerial(const DateValue& d) {
    double days = static_cast<double>(kSerialBase.daysTo(d.date));
    double frac = d.seconds / 86400.0;
    // VB serials below zero carry the time as a positive fraction after the negative day.
    return days >= 0 ? days + frac : days - frac;
}

DateValue SerialToDate(double serial) {
    // trunc cuts toward zero, so -1.75 splits into day -1 and 0.75, which is 18:00 on 1899-12-29.
    // Serials between -1 and 0 fall on the base day: -0.25 reads the same as 0.25.
    double days = std::trunc(serial);
    double frac = std::fabs(serial - days);
    int secs = static_cast<int>(std::llround(frac * 86400.0));
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes midnight of day
    // 2.
    if (secs >= 86400) {
        secs -= 86400;
        days += serial >= 0 ? 1 : -1;
    }
    DateValue d;
    d.date = kSerialBase.addDays(static_cast<qint64>(days));
    d.seconds = secs;
    return d;
}

Variant::Variant(qint64 i) {
    // A Long holds 32 bits, so 2147483648 becomes a Double. Beyond 2^53 a double no longer holds
    // each integer exactly.
    if (i >= std::numeric_limits<qint32>::min() && i <= std::numeric_limits<qint32>::max()) {
        type_ = VarType::Long;
        v_ = i;
    } else {
        type_ = VarType::Double;
        v_ = static_cast<double>(i);
    }
}

Variant::Variant(const QDate& d) {
    if (!d.isValid()) {
        type_ = VarType::Null;
        return;
    }
    type_ = VarType::Date;
    v_ = DateValue{d, 0};
}

Variant::Variant(const QDateTime& dt) {
    if (!dt.isValid()) {
        type_ = VarType::Null;
        return;
    }
    type_ = VarType::Date;
    // Milliseconds are dropped, not rounded, and the time zone of the QDateTime is not kept.
    v_ = DateValue{dt.date(), dt.time().msecsSinceStartOfDay() / 1000};
}

// clang-format off
Variant Variant::fromByte(int b) { Variant v; v.type_ = VarType::Byte; v.v_ = static_cast<qint64>(b); return v; }
Variant Variant::fromInteger(int i) { Variant v; v.type_ = VarType::Integer; v.v_ = static_cast<qint64>(i); return v; }
Variant Variant::fromLong(qint64 i) { Variant v; v.type_ = VarType::Long; v.v_ = i; return v; }
// The detour through float drops the precision a Single cannot hold, so the stored double is
// exactly a float value and SingleText can find its short form.
Variant Variant::fromSingle(double d) {
    Variant v; v.type_ = VarType::Single; v.v_ = static_cast<double>(static_cast<float>(d)); return v;
}
// The argument is already multiplied by 10000: 1.25 is passed as 12500.
Variant Variant::fromCurrency(qint64 scaled) { Variant v; v.type_ = VarType::Currency; v.v_ = scaled; return v; }
// clang-format on

Variant Variant::fromQVariant(const QVariant& q) {
    if (!q.isValid()) return Variant();
    // A null QString passes this test and goes to the string constructor below; nulls of other
    // types become Null.
    if (q.isNull() && q.typeId() != QMetaType::QString) return null();
    switch (q.typeId()) {
    case QMetaType::Bool: return Variant(q.toBool());
    // clang-format off
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: case QMetaType::UChar: case QMetaType::Char:
        return Variant(q.toInt());
    // These go through the 64-bit constructor, so an unsigned 3000000000 becomes a Double and does
    // not wrap.
    case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::ULong:
        return Variant(q.toLongLong());
    // clang-format on
    case QMetaType::Float: return Variant(q.toFloat());
    case QMetaType::Double: return Variant(q.toDouble());
    case QMetaType::QDate: return Variant(q.toDate());
    case QMetaType::QDateTime: return Variant(q.toDateTime());
    case QMetaType::QByteArray: return Variant(q.toByteArray());
    case QMetaType::QString: return Variant(q.toString());
    default: return Variant(q.toString());
    }
}

bool Variant::isNumeric() const {
    switch (type_) {
    // clang-format off
    case VarType::Boolean: case VarType::Byte: case VarType::Integer: case VarType::Long:
    case VarType::Single: case VarType::Double: case VarType::Currency: return true;
    // clang-format on
    default: return false;
    }
}

// Currency is left out although it is stored as an integer, because its number is scaled.
// toCurrency and compare rely on that when they use the raw integer.
bool Variant::isIntegral() const {
    return type_ == VarType::Boolean || type_ == VarType::Byte || type_ == VarType::Integer || type_ == VarType::Long;
}

bool Variant::parseNumber(const QString& text, double* out) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    if (!re.match(t).hasMatch()) return false;
    bool ok = false;
    double d = t.toDouble(&ok);
    // Catches text that fits the pattern but exceeds the range of a double, such as 1e999.
    if (!ok) return false;
    *out = d;
    return true;
}

double Variant::toDouble() const {
    switch (type_) {
    case VarType::Null: nullError();
    case VarType::Empty: return 0;
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return static_cast<double>(std::get<qint64>(v_));
    case VarType::Currency: return static_cast<double>(std::get<qint64>(v_)) / 10000.0;
    case VarType::Single:
    case VarType::Double: return std::get<double>(v_);
    case VarType::Date: return DateToSerial(std::get<DateValue>(v_));
    case VarType::Text: {
        double d;
        if (parseNumber(std::get<QString>(v_), &d)) return d;
        QString t = std::get<QString>(v_).trimmed();
        // True counts as -1, the VB convention. Number parsing comes first, and text that is
        // neither a number nor one of these two words is a type mismatch.
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return -1;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return 0;
        mismatch();
    }
    case VarType::Binary: mismatch();
    }
    mismatch();
}

qint64 Variant::toInt64() const {
    switch (type_) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    // Returned without passing through a double, which would lose digits beyond 2^53.
    case VarType::Long: return std::get<qint64>(v_);
    case VarType::Null: nullError();
    default: break;
    }
    double d = RoundHalfEven(toDouble());
    // The constant is 2^63, which itself does not fit, so the upper bound is exclusive and the
    // lower inclusive. Written as a negated test because NaN fails both comparisons and must raise
    // too.
    if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)) overflow();
    return static_cast<qint64>(d);
}

bool Variant::toBool() const {
    if (type_ == VarType::Null) nullError();
    if (type_ == VarType::Text) {
        QString t = std::get<QString>(v_).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    // Text other than True and False has to read as a number here: "0" is false, "2" is true, and
    // "abc" raises a mismatch. Empty gives false.
    return toDouble() != 0;
}

int Variant::toByte() const {
    qint64 v = toInt64();
    // The range applies after rounding, so 255.4 is accepted as 255.
    if (v < 0 || v > 255) overflow();
    return static_cast<int>(v);
}

int Variant::toInteger() const {
    qint64 v = toInt64();
    if (v < -32768 || v > 32767) overflow();
    return static_cast<int>(v);
}

qint32 Variant::toLong() const {
    qint64 v = toInt64();
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) overflow();
    return static_cast<qint32>(v);
}

float Variant::toSingle() const {
    double d = toDouble();
    if (std::fabs(d) > 3.402823466e38) overflow();
    return static_cast<float>(d);
}

qint64 Variant::toCurrency() const {
    if (type_ == VarType::Currency) return std::get<qint64>(v_);
    if (isIntegral()) return std::get<qint64>(v_) * 10000;
    // Keeps four decimals: the text "1.23456" becomes 12345.6 and is stored as 12346. Currency and
    // integral values returned above, so they never take this way through a double.
    double d = RoundHalfEven(toDouble() * 10000.0);
    if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)) overflow();
    return static_cast<qint64>(d);
}

DateValue Variant::toDateValue() const {
    switch (type_) {
    case VarType::Null: nullError();
    case VarType::Date: return std::get<DateValue>(v_);
    case VarType::Text: {
        DateValue d;
        // Text is read as a date only: "42" raises a mismatch, while the number 42 is taken as a
        // serial below. Empty counts as serial 0, which is 1899-12-30.
        if (ParseDateText(std::get<QString>(v_), &d)) return d;
        mismatch();
    }
    case VarType::Binary: mismatch();
    default: return SerialToDate(toDouble());
    }
}

QDateTime Variant::toDateTime() const {
    DateValue d = toDateValue();
    return QDateTime(d.date, QTime::fromMSecsSinceStartOfDay(d.seconds * 1000));
}

QString Variant::toString() const {
    switch (type_) {
    case VarType::Empty: return QString();
    case VarType::Null: nullError();
    case VarType::Boolean: return std::get<qint64>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return QString::number(std::get<qint64>(v_));
    case VarType::Currency: return NumberText(static_cast<double>(std::get<qint64>(v_)) / 10000.0);
    case VarType::Single: return SingleText(static_cast<float>(std::get<double>(v_)));
    case VarType::Double: return NumberText(std::get<double>(v_));
    case VarType::Date: {
        const DateValue& d = std::get<DateValue>(v_);
        QString s = CanonicalDateText(d);
        // Midnight is written as the date alone, ten characters, which ParseCanonicalDate reads
        // back as midnight.
        return d.seconds == 0 ? s.left(10) : s;
    }
    case VarType::Text: return std::get<QString>(v_);
    case VarType::Binary: return QString::fromUtf8(std::get<QByteArray>(v_));
    }
    return QString();
}

QByteArray Variant::toBinary() const {
    if (type_ == VarType::Null) nullError();
    if (type_ == VarType::Binary) return std::get<QByteArray>(v_);
    return toString().toUtf8();
}

QVariant Variant::toQVariant() const {
    switch (type_) {
    case VarType::Empty: return QVariant();
    // Null becomes a null QVariant of string type and Empty an invalid one, so the two remain
    // distinguishable outside.
    case VarType::Null: return QVariant(QMetaType(QMetaType::QString));
    case VarType::Boolean: return QVariant(std::get<qint64>(v_) != 0);
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return QVariant(static_cast<int>(std::get<qint64>(v_)));
    case VarType::Currency: return QVariant(static_cast<double>(std::get<qint64>(v_)) / 10000.0);
    case VarType::Single: return QVariant(static_cast<float>(std::get<double>(v_)));
    case VarType::Double: return QVariant(std::get<double>(v_));
    case VarType::Date: return QVariant(toDateTime());
    case VarType::Text: return QVariant(std::get<QString>(v_));
    case VarType::Binary: return QVariant(std::get<QByteArray>(v_));
    }
    return QVariant();
}

bool Variant::sameAs(const Variant& o) const {
    if (type_ != o.type_) {
        // Different numeric types match by value, so Long 1 is the same as Double 1, but Text "1"
        // is not. Within one type the stored values must be equal, which for text includes its
        // case.
        if (isNumeric() && o.isNumeric()) return toDouble() == o.toDouble();
        return false;
    }
    return v_ == o.v_;
}

int Variant::compare(const Variant& a, const Variant& b) {
    bool an = a.isNull(), bn = b.isNull();
    // Null sorts before everything else and equals another Null, so no conversion below meets one
    // and raises.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (a.type_ == VarType::Text && b.type_ == VarType::Text) return CompareJetText(a.rawText(), b.rawText());
    if (a.type_ == VarType::Date && b.type_ == VarType::Date) {
        const auto& x = std::get<DateValue>(a.v_);
        const auto& y = std::get<DateValue>(b.v_);
        // Dates are compared by day and seconds because serials before the base day run backwards
        // within a day: 06:00 on 1899-12-29 is -1.25 and 18:00 is -1.75.
        if (x.date != y.date) return x.date < y.date ? -1 : 1;
        return x.seconds == y.seconds ? 0 : (x.seconds < y.seconds ? -1 : 1);
    }
    if ((a.isNumeric() || a.type_ == VarType::Date || a.isEmpty())
        && (b.isNumeric() || b.type_ == VarType::Date || b.isEmpty())) {
        // Integers are compared as integers, which stays exact where doubles would merge
        // neighbouring large values.
        if (a.isIntegral() && b.isIntegral()) {
            qint64 x = a.rawInt(), y = b.rawInt();
            return x == y ? 0 : (x < y ? -1 : 1);
        }
        double x = a.toDouble(), y = b.toDouble();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    // A number against a text: numerically when the text reads as one, else numbers come first.
    double x, y;
    // The comma expression sets x and then yields whether the value is numeric. Long 10 against
    // Text "9" gives 10 and 9, so the number is greater, although as text "10" would begin with
    // the smaller character.
    bool ax = a.type_ == VarType::Text ? parseNumber(a.rawText(), &x) : (x = a.isNumeric() ? a.toDouble() : 0, a.isNumeric());
    bool by = b.type_ == VarType::Text ? parseNumber(b.rawText(), &y) : (y = b.isNumeric() ? b.toDouble() : 0, b.isNumeric());
    if (ax && by) return x == y ? 0 : (x < y ? -1 : 1);
    // What is left is compared as text, for example Long 5 as "5" against "abc". Empty takes part
    // as an empty string.
    return CompareJetText(a.isEmpty() ? QString() : a.toString(), b.isEmpty() ? QString() : b.toString());
}

} // namespace ks::db
