#pragma once
// The engine's value: what a field holds or a caller passes, with the conversions the program's
// procedures assume (Boolean -1/0, banker's rounding, Null propagates, "Invalid use of Null" where
// a Null meets a typed slot).
#include "platform/db/NumberRules.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <cstdint>
#include <variant>

namespace ks::db {

enum class VarType { Empty, Null, Boolean, Byte, Integer, Long, Single, Double, Currency, Date, Text, Binary };

// A date and time of day to the second, without a time zone (what a Date field stores).
struct DateValue {
    QDate date;
    int seconds = 0; // seconds since midnight
    bool operator==(const DateValue&) const = default;
};

class Variant {
public:
    Variant() = default; // Empty
    Variant(bool b) : type_(VarType::Boolean), v_(static_cast<qint64>(b ? -1 : 0)) {}
    Variant(int i) : type_(VarType::Long), v_(static_cast<qint64>(i)) {}
    Variant(qint64 i); // Long when it fits, else Double
    Variant(double d) : type_(VarType::Double), v_(d) {}
    Variant(float f) : type_(VarType::Single), v_(static_cast<double>(f)) {}
    Variant(const QString& s) : type_(VarType::Text), v_(s) {}
    Variant(const char* s) : type_(VarType::Text), v_(QString::fromUtf8(s)) {}
    Variant(const QByteArray& b) : type_(VarType::Binary), v_(b) {}
    Variant(const QDate& d);
    Variant(const QDateTime& dt);
    Variant(const DateValue& d) : type_(VarType::Date), v_(d) {}

    static Variant null() {
        Variant v;
        v.type_ = VarType::Null;
        return v;
    }
    static Variant fromByte(int b);
    static Variant fromInteger(int i);
    static Variant fromLong(qint64 i);
    static Variant fromSingle(double d);
    static Variant fromCurrency(qint64 scaled); // value x 10^-4
    static Variant fromQVariant(const QVariant& q);

    VarType type() const { return type_; }
    bool isNull() const { return type_ == VarType::Null; }
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNullOrEmpty() const { return type_ == VarType::Null || type_ == VarType::Empty; }
    bool isNumeric() const;  // Boolean..Currency
    bool isIntegral() const; // Boolean, Byte, Integer, Long

    // Typed reads. Null raises 94; an impossible conversion 13; a value out of range 6.
    bool toBool() const;
    int toByte() const;
    int toInteger() const;
    qint32 toLong() const;
    qint64 toInt64() const; // rounded half to even
    double toDouble() const;
    float toSingle() const;
    qint64 toCurrency() const; // scaled by 10^4
    DateValue toDateValue() const;
    QDateTime toDateTime() const;
    QDate toDate() const { return toDateValue().date; }
    QString toString() const; // Boolean "True"/"False" as VB's CStr; Empty ""
    QByteArray toBinary() const;

    // Reads that take Null (and Empty) as empty: "" and 0.
    QString nzString() const { return isNullOrEmpty() ? QString() : toString(); }
    qint64 nzLong() const { return isNullOrEmpty() ? 0 : toInt64(); }
    double nzDouble() const { return isNullOrEmpty() ? 0.0 : toDouble(); }
    bool nzBool() const { return isNullOrEmpty() ? false : toBool(); }

    QVariant toQVariant() const;

    // Raw access for the engine (no checks).
    qint64 rawInt() const { return std::get<qint64>(v_); }
    double rawDouble() const { return std::get<double>(v_); }
    const QString& rawText() const { return std::get<QString>(v_); }

    // Equal type and value (Null equals Null); used for bookmarks and change detection.
    bool sameAs(const Variant& o) const;
    // VB-like ordering: Null lowest, numbers by value, text by the engine's text rules, dates in time order.
    static int compare(const Variant& a, const Variant& b);
    bool operator==(const Variant& o) const { return sameAs(o); }

    // Whether TEXT reads as a number ("." decimal point, optional sign and exponent, blanks around).
    static bool parseNumber(const QString& text, double* out);

private:
    VarType type_ = VarType::Empty;
    std::variant<std::monostate, qint64, double, QString, QByteArray, DateValue> v_;
};

// The shortest text that reads back as the same double ("12.35", "8", "1E+20" style not used: plain digits).
QString NumberText(double d);
QString SingleText(float f);

// Date helpers: the canonical stored text "YYYY-MM-DD HH:MM:SS", and VB's serial (days since 1899-12-30).
QString CanonicalDateText(const DateValue& d);
// The same text into TEXT, for a year 0 to 9999 and a time of day under 100 hours (every date a
// field holds); false, with TEXT not written, for any other.
bool CanonicalDateAscii(const DateValue& d, char (&text)[19]);
bool ParseCanonicalDate(const QString& text, DateValue* out);
// Parses a date text in m/d/y or y/m/d order (or the canonical form), with an optional time.
bool ParseDateText(const QString& text, DateValue* out);
double DateToSerial(const DateValue& d);
DateValue SerialToDate(double serial);

} // namespace ks::db
