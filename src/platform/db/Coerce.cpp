/*
 * Values cross here between the engine's Variant and SQLite's storage forms. On the way in,
 * CoerceToField converts a Variant to the field's type or raises, and BindVariant, HeldBinds or
 * ResultVariant hands the outcome to SQLite. On the way out, ColumnVariant, ValueVariant and
 * StoredVariant feed fromStored, which picks the kind of Variant from the field's type. jet_coerce
 * runs the same conversion inside a statement: it tries coerceQuickly, then the full path, and
 * turns a refusal into an SQL error. HeldBinds keeps state from row to row and must be sized by
 * forget before anything is bound through it.
 */
#include "platform/db/Coerce.h"

#include "platform/db/Database.h"

#include "platform/db/ErrorText.h"
#include "platform/db/Types.h"
#include "platform/sys/Error.h"

#include <sqlite3.h>

#include <QDate>

#include <cmath>
#include <cstring>
#include <limits>

namespace ks::db {

namespace {

qint64 integralValue(const Variant& v, qint64 lo, qint64 hi, const QString& label) {
    double d;
    if (v.type() == VarType::Text) {
        if (!Variant::parseNumber(v.rawText(), &d)) Raise(errConversion, label);
    } else if (v.isIntegral()) {
        qint64 i = v.rawInt();
        if (i < lo || i > hi) Raise(errNumericOverflow, label);
        return i;
    } else if (v.type() == VarType::Binary) {
        Raise(errConversion, label);
    } else {
        d = v.toDouble();
    }
    // Must stand before the range test: NaN is neither below lo nor above hi, so it would pass
    // there and reach a cast that is undefined for it.
    if (!std::isfinite(d)) Raise(errNumericOverflow, label);
    d = RoundHalfEven(d);
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) Raise(errNumericOverflow, label);
    return static_cast<qint64>(d);
}

// Takes the same routes by type as integralValue, but neither rounds nor bounds the number beyond
// asking that it be finite; the caller applies the limits of its own type.
double realValue(const Variant& v, const QString& label) {
    double d;
    if (v.type() == VarType::Text) {
        if (!Variant::parseNumber(v.rawText(), &d)) Raise(errConversion, label);
    } else if (v.type() == VarType::Binary) {
        Raise(errConversion, label);
    } else {
        d = v.toDouble();
    }
    if (!std::isfinite(d)) Raise(errNumericOverflow, label);
    return d;
}

// Booleans and dates are spelled here so that a Text field gets the forms used elsewhere in
// storage: True gives "-1", not a word, and a date gives its canonical text.
QString textValue(const Variant& v) {
    switch (v.type()) {
    case VarType::Boolean: return v.rawInt() ? QStringLiteral("-1") : QStringLiteral("0");
    case VarType::Date: return CanonicalDateText(v.toDateValue());
    default: return v.toString();
    }
}

// A surrogate pair counts once, by its high half.
int codePointLength(const QString& s) {
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!s[i].isLowSurrogate()) ++n;
    return n;
}

} // namespace

// False does not mean that the value is refused, only that CoerceToField has to do the work. Types
// without a case here, such as Memo or Double, take that way even when the value is already of
// their kind.
bool FitsField(const Variant& v, int type, int size) {
    switch (type) {
    case dbLong:
        return v.type() == VarType::Long && v.rawInt() >= std::numeric_limits<qint32>::min()
               && v.rawInt() <= std::numeric_limits<qint32>::max();
    case dbInteger: return v.type() == VarType::Integer && v.rawInt() >= -32768 && v.rawInt() <= 32767;
    // Compares UTF-16 units, of which there are never fewer than code points, so a yes is certain;
    // a text with surrogate pairs may get a no here and still pass the finer count in
    // CoerceToField. A size of 0 or less means 255.
    case dbText: return v.type() == VarType::Text && v.rawText().size() <= (size > 0 ? size : 255);
    case dbDate: {
        // Years 100 to 9999, told by the day number: a date's year is worked out of it each time.
        static const qint64 first = QDate(100, 1, 1).toJulianDay();
        static const qint64 last = QDate(9999, 12, 31).toJulianDay();
        if (v.type() != VarType::Date) return false;
        const qint64 day = v.toDateValue().date.toJulianDay();
        return day >= first && day <= last;
    }
    default: return false;
    }
}

Variant CoerceToField(const Variant& v, int type, int size, const QString& label) {
    // A value already of the field's own type and within it comes out as it is (most assignments).
    if (FitsField(v, type, size)) return v;
    // Null and Empty are settled before the switch, so the conversions below never meet them. They
    // differ for Text and Memo only: Empty becomes a zero-length text, Null stays Null.
    if (v.isNull() || v.isEmpty()) {
        if (type == dbBoolean) return Variant(false);
        if (v.isEmpty() && (type == dbText || type == dbMemo)) return Variant(QString());
        return Variant::null();
    }
    try {
        switch (type) {
        case dbBoolean: {
            if (v.type() == VarType::Text) {
                QString t = v.rawText().trimmed();
                if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                    || t.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
                    return Variant(true);
                if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
                    || t.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
                    return Variant(false);
                // Other texts are read as numbers and are not rounded, so "0.4" gives True and "0"
                // gives False; a text that is no number is refused.
                double d;
                if (!Variant::parseNumber(t, &d)) Raise(errConversion, label);
                return Variant(d != 0);
            }
            if (v.type() == VarType::Binary) Raise(errConversion, label);
            return Variant(v.toDouble() != 0);
        }
        case dbByte: return Variant::fromByte(static_cast<int>(integralValue(v, 0, 255, label)));
        case dbInteger: return Variant::fromInteger(static_cast<int>(integralValue(v, -32768, 32767, label)));
        case dbLong:
            return Variant::fromLong(
                integralValue(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), label));
        case dbCurrency: {
            // Already scaled by 10000. Going through the double below would scale it from its face
            // value again and could cost large amounts their last digits.
            if (v.type() == VarType::Currency) return v;
            double d = realValue(v, label) * 10000.0;
            d = RoundHalfEven(d);
            // The bounds are minus and plus 2^63. The upper one is excluded because the largest
            // qint64 is one less, and a product that became infinite fails here too. An ordinary
            // 2.5 arrives as 25000 and is kept as that whole number.
            if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)) Raise(errNumericOverflow, label);
            return Variant::fromCurrency(static_cast<qint64>(d));
        }
        case dbSingle: {
            double d = realValue(v, label);
            // Tested while the value is still a double, since a number such as 1e39 has no finite
            // float to be narrowed to.
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) Raise(errNumericOverflow, label);
            return Variant::fromSingle(d);
        }
        case dbDouble: return Variant(realValue(v, label));
        case dbDate: {
            DateValue d;
            if (v.type() == VarType::Date)
                d = v.toDateValue();
            else if (v.type() == VarType::Text) {
                if (!ParseDateText(v.rawText(), &d)) Raise(errConversion, label);
            } else if (v.type() == VarType::Binary) {
                Raise(errConversion, label);
            } else {
                double s = v.toDouble();
                // A number is taken as a date serial and bounded before SerialToDate, so that NaN,
                // infinities and far-off days do not reach it.
                if (!std::isfinite(s) || s < -657434.0 || s > 2958465.99999) Raise(errNumericOverflow, label);
                d = SerialToDate(s);
            }
            // Date values and parsed texts have had no bounds applied on their way here, so the
            // year is tested once for all three routes.
            if (d.date.year() < 100 || d.date.year() > 9999) Raise(errNumericOverflow, label);
            return Variant(d);
        }
        case dbText:
        case dbMemo: {
            if (v.type() == VarType::Binary) Raise(errConversion, label);
            QString t = textValue(v);
            // Never more code points than UTF-16 units: most texts need no count.
            const int limit = size > 0 ? size : 255;
            // With a size of 5, four letters and one character that needs a surrogate pair make 6
            // units but 5 code points, and are accepted. Memo shares the conversion but has no
            // length limit here.
            if (type == dbText && t.size() > limit && codePointLength(t) > limit) Raise(errFieldTooSmall, label);
            return Variant(t);
        }
        case dbLongBinary: return Variant(v.toBinary());
        case dbGUID: {
            QByteArray b = v.toBinary();
            // A value of another length is refused, neither padded nor cut.
            if (b.size() != 16) Raise(errConversion, label);
            return Variant(b);
        }
        // A type not named above gets its value back unconverted.
        default: return v;
        }
    } catch (const ks::Error&) {
        // A VB-level failure inside a conversion (a text that is no date) is the engine's conversion error.
        Raise(errConversion, label);
    }
}

// The order of the tests matters: quotes are looked at first, so "Date()" or "Null" written in
// quotes is plain text, and has its special meaning only when it stands bare.
Variant EvaluateDefault(const QString& defaultText, int type, int size) {
    QString t = defaultText.trimmed();
    if (t.isEmpty()) return type == dbBoolean ? Variant(false) : Variant::null();
    // At least two characters are asked for, because a lone quote both starts and ends the text
    // without enclosing anything.
    if (t.size() >= 2
        && ((t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
            || (t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))))) {
        QChar q = t[0];
        t = t.mid(1, t.size() - 2);
        // A doubled quote inside stands for a single one: "a""b" becomes a"b. Only the kind of
        // quote that encloses the text is treated so; the other kind stays as written.
        t.replace(QString(2, q), QString(q));
    } else if (t.size() >= 2 && t.startsWith(QLatin1Char('#')) && t.endsWith(QLatin1Char('#'))) {
        // Only the marks come off here. What is left is still text, and CoerceToField parses it as
        // a date if the field is one.
        t = t.mid(1, t.size() - 2);
    } else if (t.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0) {
        return type == dbBoolean ? Variant(false) : Variant::null();
    } else if (t.compare(QLatin1String("Date()"), Qt::CaseInsensitive) == 0) {
        return CoerceToField(Variant(QDate::currentDate()), type, size, QString());
    } else if (t.compare(QLatin1String("Now()"), Qt::CaseInsensitive) == 0) {
        return CoerceToField(Variant(QDateTime::currentDateTime()), type, size, QString());
    }
    try {
        return CoerceToField(Variant(t), type, size, QString());
    } catch (const EngineError&) {
        // A default the field cannot take gives no value rather than refusing every new row.
        return type == dbBoolean ? Variant(false) : Variant::null();
    }
}

// Text and blobs are bound with SQLITE_TRANSIENT, which makes SQLite copy them at once: their
// buffers are locals or belong to the Variant, and may be gone when the statement is stepped.
void BindVariant(sqlite3_stmt* st, int i, const Variant& v) {
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null: sqlite3_bind_null(st, i); break;
    case VarType::Boolean: sqlite3_bind_int64(st, i, v.rawInt() ? -1 : 0); break;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    // Currency goes in as its scaled whole number, 2.5 as 25000. Nothing in the stored value tells
    // this from a plain integer, so whoever reads it back must name the field's type.
    case VarType::Currency: sqlite3_bind_int64(st, i, v.rawInt()); break;
    case VarType::Single:
    case VarType::Double: sqlite3_bind_double(st, i, v.rawDouble()); break;
    case VarType::Date: {
        QByteArray t = CanonicalDateText(v.toDateValue()).toUtf8();
        sqlite3_bind_text(st, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::Text: {
        const QString& t = v.rawText();
        // Short plain-ASCII text (most of what is stored) is narrowed here: bound as UTF-16, SQLite
        // would convert it again with an allocation of its own when the statement runs.
        constexpr qsizetype kNarrow = 256;
        const qsizetype n = t.size();
        if (n <= kNarrow) {
            char narrow[kNarrow];
            const ushort* u = t.utf16();
            qsizetype k = 0;
            for (; k < n && u[k] < 0x80; ++k) narrow[k] = static_cast<char>(u[k]);
            // The loop reaches n only if no unit was 0x80 or above. Otherwise the narrowed part is
            // dropped and the whole text is bound as UTF-16 below.
            if (k == n) {
                sqlite3_bind_text(st, i, narrow, static_cast<int>(n), SQLITE_TRANSIENT);
                break;
            }
        }
        // The length is given in bytes, two for each UTF-16 unit.
        sqlite3_bind_text16(st, i, t.utf16(), static_cast<int>(n * 2), SQLITE_TRANSIENT);
        break;
    }
    case VarType::Binary: {
        QByteArray b = v.toBinary();
        sqlite3_bind_blob(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// Must come before the first bind, with a count above the highest K in use, because bound_ is
// indexed unchecked. It also discards the bytes that earlier SQLITE_STATIC bindings point to, so a
// statement bound from them must not be stepped again until those parameters are bound anew.
void HeldBinds::forget(size_t count) {
    bound_.assign(count, Bound{});
}

// Compares V with what is held for K and calls SQLite only on a difference. The statement must
// have been reset before the call: sqlite3_bind refuses a running one, and bytes may be rewritten
// here while the old binding still points to it.
void HeldBinds::bindAt(sqlite3_stmt* st, int at, size_t k, const Variant& v) {
    Bound& b = bound_[k];
    using Held = Bound::Held;
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        // Only held changes. The date or text in bytes stays usable, so when it comes back after a
        // Null it is bound again without being spelled out anew.
        if (b.held != Held::Null) sqlite3_bind_null(st, at);
        b.held = Held::Null;
        return;
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Currency: {
        // These kinds share one state because they are stored alike: True after a Long of -1 needs
        // no new binding.
        const qint64 whole = v.type() == VarType::Boolean ? (v.rawInt() ? -1 : 0) : v.rawInt();
        if (b.held != Held::Whole || b.whole != whole) sqlite3_bind_int64(st, at, whole);
        b.held = Held::Whole;
        b.whole = whole;
        return;
    }
    case VarType::Single:
    case VarType::Double: {
        const double real = v.rawDouble();
        // Bitwise: -0 and 0 are told apart, as the stored bytes tell them.
        if (b.held != Held::Real || std::memcmp(&b.real, &real, sizeof real) != 0) sqlite3_bind_double(st, at, real);
        b.held = Held::Real;
        b.real = real;
        return;
    }
    case VarType::Date: {
        const DateValue d = v.toDateValue();
        if (b.held == Held::Bytes && b.isDate && b.date == d) return;
        // The text is made only if bytes holds something else. For rows with date D, Null and D
        // again, the third finds D still in bytes, skips this and just binds.
        if (!b.isDate || !(b.date == d)) {
            char text[19];
            if (CanonicalDateAscii(d, text))
                b.bytes.assign(text, sizeof text);
            else
                b.bytes = CanonicalDateText(d).toStdString();
            b.isDate = true;
            b.isText = false;
            b.date = d;
        }
        // SQLITE_STATIC lets SQLite read straight from bytes when the statement runs, so the
        // buffer has to stay in place and unchanged until the next bind to this parameter.
        sqlite3_bind_text(st, at, b.bytes.data(), static_cast<int>(b.bytes.size()), SQLITE_STATIC);
        b.held = Held::Bytes;
        return;
    }
    case VarType::Text: {
        const QString& t = v.rawText();
        const qsizetype n = t.size();
        // constData, not utf16(): a text that is not its own buffer's whole would be copied.
        const QChar* u = t.constData();
        // b.text shares the buffer it was given. While it does, the buffer is not freed for use by
        // another text, and Qt's implicit sharing gives a writer a copy of its own, so the same
        // address and length mean the same characters.
        if (b.isText && u == b.text.constData() && n == b.text.size()) {
            if (b.held != Held::Bytes) sqlite3_bind_text(st, at, b.bytes.data(), static_cast<int>(n), SQLITE_STATIC);
            b.held = Held::Bytes;
            return;
        }
        // Another buffer of the same plain-ASCII text, as a text made again for each row: what
        // the statement holds stands.
        if (b.isText && b.held == Held::Bytes && static_cast<size_t>(n) == b.bytes.size()) {
            qsizetype k = 0;
            for (; k < n && u[k].unicode() < 0x80 && static_cast<char>(u[k].unicode()) == b.bytes[static_cast<size_t>(k)]; ++k) {}
            if (k == n) {
                // Takes over the new buffer, so that the pointer test above catches it if the next
                // row brings it again.
                b.text = t;
                return;
            }
        }
        // Both flags are cleared before bytes is overwritten: if a non-ASCII character stops the
        // loop, bytes is left half written and no shortcut may rely on it.
        b.isDate = false;
        b.isText = false;
        b.bytes.resize(static_cast<size_t>(n));
        qsizetype k = 0;
        for (; k < n && u[k].unicode() < 0x80; ++k) b.bytes[static_cast<size_t>(k)] = static_cast<char>(u[k].unicode());
        if (k == n) {
            b.isText = true;
            b.text = t;
            sqlite3_bind_text(st, at, b.bytes.data(), static_cast<int>(n), SQLITE_STATIC);
            b.held = Held::Bytes;
            return;
        }
        break;
    }
    default: break;
    }
    // Reached by Binary and by text with a non-ASCII character. SQLite makes its own copy of
    // these, and the Variant is kept in other only so that rebindAt can bind it again. No
    // comparison is made, so such a value is bound anew for each row.
    b.isDate = b.isText = false;
    b.held = Held::Other;
    b.other = v;
    BindVariant(st, at, v);
}

// Address and length are compared, not contents. The bytes and flags of K are left alone, so a
// date or text kept there earlier can still be used by a later bindAt.
void HeldBinds::bindKeptTextAt(sqlite3_stmt* st, int at, size_t k, const char* bytes, int n) {
    Bound& b = bound_[k];
    if (b.held == Bound::Held::Kept && b.kept == bytes && b.keptSize == n) return;
    sqlite3_bind_text(st, at, bytes, n, SQLITE_STATIC);
    b.held = Bound::Held::Kept;
    b.kept = bytes;
    b.keptSize = n;
}

// Binds by held alone without comparing, since a newly prepared statement has nothing bound. What
// is held does not change, so bindAt may go on skipping equal values on the new statement. For
// Nothing the parameter is left as it is, which is NULL after a prepare.
void HeldBinds::rebindAt(sqlite3_stmt* st, int at, size_t k) const {
    const Bound& b = bound_[k];
    using Held = Bound::Held;
    switch (b.held) {
    case Held::Nothing: break;
    case Held::Null: sqlite3_bind_null(st, at); break;
    case Held::Whole: sqlite3_bind_int64(st, at, b.whole); break;
    case Held::Real: sqlite3_bind_double(st, at, b.real); break;
    case Held::Bytes: sqlite3_bind_text(st, at, b.bytes.data(), static_cast<int>(b.bytes.size()), SQLITE_STATIC); break;
    case Held::Kept: sqlite3_bind_text(st, at, b.kept, b.keptSize, SQLITE_STATIC); break;
    case Held::Other: BindVariant(st, at, b.other); break;
    }
}

namespace {

// The field's type decides first, but only where the storage class suits it; otherwise the case
// breaks out and the value is read by its own class. An integer 25000 is 2.5 for a Currency field
// and 25000 for type 0, and a text found in a Long field comes back as text.
Variant fromStored(int stype, qint64 i, double d, const char* text, int nbytes, const void* blob, int type) {
    if (stype == SQLITE_NULL) return Variant::null();
    switch (type) {
    case dbBoolean:
        if (stype == SQLITE_INTEGER) return Variant(i != 0);
        if (stype == SQLITE_FLOAT) return Variant(d != 0);
        break;
    // clang-format off
    case dbByte: if (stype == SQLITE_INTEGER) return Variant::fromByte(static_cast<int>(i)); break;
    case dbInteger: if (stype == SQLITE_INTEGER) return Variant::fromInteger(static_cast<int>(i)); break;
    case dbLong: if (stype == SQLITE_INTEGER) return Variant::fromLong(i); break;
    case dbCurrency: if (stype == SQLITE_INTEGER) return Variant::fromCurrency(i); break;
    case dbSingle:
        if (stype == SQLITE_FLOAT || stype == SQLITE_INTEGER) return Variant::fromSingle(stype == SQLITE_FLOAT ? d : static_cast<double>(i));
        // clang-format on
        break;
    case dbDouble:
        if (stype == SQLITE_FLOAT || stype == SQLITE_INTEGER) return Variant(stype == SQLITE_FLOAT ? d : static_cast<double>(i));
        break;
    case dbDate:
        if (stype == SQLITE_TEXT) {
            DateValue dv;
            // A text that is not a canonical date is not lost: it falls through and is returned as
            // text.
            if (ParseCanonicalDate(QString::fromUtf8(text, nbytes), &dv)) return Variant(dv);
        }
        break;
    default: break;
    }
    // Text and blobs are copied into Qt's own buffers here, which is needed because SQLite's
    // pointers hold only until the next step or conversion.
    switch (stype) {
    case SQLITE_INTEGER: return Variant(i);
    case SQLITE_FLOAT: return Variant(d);
    case SQLITE_TEXT: return Variant(QString::fromUtf8(text, nbytes));
    case SQLITE_BLOB: return Variant(QByteArray(static_cast<const char*>(blob), nbytes));
    }
    return Variant::null();
}

} // namespace

Variant ColumnVariant(sqlite3_stmt* st, int col, int type) {
    int stype = sqlite3_column_type(st, col);
    switch (stype) {
    case SQLITE_NULL: return Variant::null();
    case SQLITE_INTEGER: return fromStored(stype, sqlite3_column_int64(st, col), 0, nullptr, 0, nullptr, type);
    case SQLITE_FLOAT: return fromStored(stype, 0, sqlite3_column_double(st, col), nullptr, 0, nullptr, type);
    case SQLITE_TEXT: {
        // The text is fetched before its length, since sqlite3_column_bytes must count the UTF-8
        // form that this call produces.
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        return fromStored(stype, 0, 0, t, sqlite3_column_bytes(st, col), nullptr, type);
    }
    default: {
        const void* b = sqlite3_column_blob(st, col);
        return fromStored(stype, 0, 0, nullptr, sqlite3_column_bytes(st, col), b, type);
    }
    }
}

Variant ValueVariant(sqlite3_value* v, int type) {
    int stype = sqlite3_value_type(v);
    switch (stype) {
    case SQLITE_NULL: return Variant::null();
    case SQLITE_INTEGER: return fromStored(stype, sqlite3_value_int64(v), 0, nullptr, 0, nullptr, type);
    case SQLITE_FLOAT: return fromStored(stype, 0, sqlite3_value_double(v), nullptr, 0, nullptr, type);
    case SQLITE_TEXT: {
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return fromStored(stype, 0, 0, t, sqlite3_value_bytes(v), nullptr, type);
    }
    default: {
        const void* b = sqlite3_value_blob(v);
        return fromStored(stype, 0, 0, nullptr, sqlite3_value_bytes(v), b, type);
    }
    }
}

// Translates the row's own kinds into SQLite's storage classes, so that values held in a NativeRow
// follow the same rules as those read from a statement.
Variant StoredVariant(NativeRow::Kind kind, qint64 whole, double real, QByteArrayView bytes, int type) {
    switch (kind) {
    case NativeRow::Null: return Variant::null();
    case NativeRow::Whole: return fromStored(SQLITE_INTEGER, whole, 0, nullptr, 0, nullptr, type);
    case NativeRow::Real: return fromStored(SQLITE_FLOAT, 0, real, nullptr, 0, nullptr, type);
    case NativeRow::Text: return fromStored(SQLITE_TEXT, 0, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, type);
    case NativeRow::Bytes: return fromStored(SQLITE_BLOB, 0, 0, nullptr, static_cast<int>(bytes.size()), bytes.data(), type);
    }
    return Variant::null();
}

// Has to give the same forms as BindVariant, because a value may be stored through either:
// Booleans as -1 or 0, Currency scaled, dates as canonical text.
void ResultVariant(sqlite3_context* ctx, const Variant& v) {
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null: sqlite3_result_null(ctx); break;
    case VarType::Boolean: sqlite3_result_int64(ctx, v.rawInt() ? -1 : 0); break;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Currency: sqlite3_result_int64(ctx, v.rawInt()); break;
    case VarType::Single:
    case VarType::Double: sqlite3_result_double(ctx, v.rawDouble()); break;
    case VarType::Date: {
        QByteArray t = CanonicalDateText(v.toDateValue()).toUtf8();
        sqlite3_result_text(ctx, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::Text: {
        QByteArray t = v.rawText().toUtf8();
        sqlite3_result_text(ctx, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::Binary: {
        QByteArray b = v.toBinary();
        sqlite3_result_blob(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// The order decides which refusal is reported when several apply: a Null in a field that is both
// primary key and required gives errNullInIndex, not errFieldRequired.
int WriteCheckRefusal(int checks, bool isNull, bool isEmptyText) {
    if ((checks & sql::kCheckZeroLength) && isEmptyText) return errZeroLength;
    if ((checks & sql::kCheckPrimaryNull) && isNull) return errNullInIndex;
    if ((checks & sql::kCheckRequired) && isNull) return errFieldRequired;
    return 0;
}

int WriteCheckRefusal(int checks, const Variant& v) {
    // Empty counts as Null here, while a zero-length text does not; that one is told apart by the
    // last argument.
    return WriteCheckRefusal(checks, v.isNullOrEmpty(), v.type() == VarType::Text && v.rawText().isEmpty());
}

void CheckWrittenValue(int checks, const Variant& v, const QString& table, const QString& field) {
    if (!checks) return;
    // The "TABLE.FIELD" label is put together only after a refusal, so values that pass do not pay
    // for it.
    if (const int n = WriteCheckRefusal(checks, v)) Raise(n, table + QLatin1Char('.') + field);
}

namespace {

bool asciiText(const unsigned char* t, int n) {
    for (int i = 0; i < n; ++i)
        if (t[i] >= 0x80) return false;
    return true;
}

// The values that come out of the conversion unchanged, answered without building a Variant: this
// runs for every assigned value of every row a statement writes.
bool coerceQuickly(sqlite3_context* ctx, sqlite3_value* v, int type, int size) {
    // True means that the result is set on ctx. False means that nothing was set and the caller
    // must run the full conversion, which may still accept the value, so doubtful cases go that
    // way rather than being refused here.
    const int stype = sqlite3_value_type(v);
    if (stype == SQLITE_NULL) {
        if (type == dbBoolean)
            sqlite3_result_int64(ctx, 0);
        else
            sqlite3_result_null(ctx);
        return true;
    }
    switch (type) {
    case dbByte:
    case dbInteger:
    case dbLong: {
        if (stype != SQLITE_INTEGER) return false;
        const qint64 i = sqlite3_value_int64(v);
        const qint64 lo = type == dbByte ? 0 : type == dbInteger ? -32768 : std::numeric_limits<qint32>::min();
        const qint64 hi = type == dbByte ? 255 : type == dbInteger ? 32767 : std::numeric_limits<qint32>::max();
        // Left to the full conversion, which raises the overflow with the field's label.
        if (i < lo || i > hi) return false;
        sqlite3_result_int64(ctx, i);
        return true;
    }
    case dbBoolean:
        if (stype != SQLITE_INTEGER) return false;
        sqlite3_result_int64(ctx, sqlite3_value_int64(v) != 0 ? -1 : 0);
        return true;
    case dbDouble: {
        if (stype != SQLITE_INTEGER && stype != SQLITE_FLOAT) return false;
        const double d = sqlite3_value_double(v);
        if (!std::isfinite(d)) return false;
        sqlite3_result_double(ctx, d);
        return true;
    }
    case dbDate: {
        // A date stored as the engine writes it ("2024-05-04 00:00:00") is written as it is.
        if (stype != SQLITE_TEXT || sqlite3_value_bytes(v) != 19) return false;
        const unsigned char* t = sqlite3_value_text(v);
        // Gives -1 at a character that is no digit, and the tests below turn that down. The length
        // of 19 checked above is what makes these indexes exist. QDate::isValid also stops days
        // such as 2023-02-29, which then go to the full conversion.
        auto num = [t](int at, int len) {
            int r = 0;
            for (int i = at; i < at + len; ++i) {
                if (t[i] < '0' || t[i] > '9') return -1;
                r = r * 10 + (t[i] - '0');
            }
            return r;
        };
        if (t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
        const int y = num(0, 4), mo = num(5, 2), d = num(8, 2), hh = num(11, 2), mi = num(14, 2), ss = num(17, 2);
        if (y < 100 || y > 9999 || !QDate::isValid(y, mo, d) || hh < 0 || hh > 23 || mi < 0 || mi > 59 || ss < 0 || ss > 59)
            return false;
        sqlite3_result_value(ctx, v);
        return true;
    }
    case dbText:
    case dbMemo: {
        if (stype != SQLITE_TEXT) return false;
        const unsigned char* t = sqlite3_value_text(v);
        const int n = sqlite3_value_bytes(v);
        // In plain ASCII one byte is one character, so the byte count can be held against the
        // field's size. Other text is left to the full conversion, which counts code points.
        if (!asciiText(t, n) || (type == dbText && n > (size > 0 ? size : 255))) return false;
        sqlite3_result_value(ctx, v);
        return true;
    }
    default: return false;
    }
}

// An SQL function can hand back only a message here, so the number goes into it through
// TaggedMessage. SQLite copies the message, so the local buffer may go out of scope.
void refuseValue(sqlite3_context* ctx, int number, sqlite3_value* label) {
    const QByteArray m =
        TaggedMessage(number, label ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(label))) : QString());
    sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
}

// jet_coerce(value, type, size[, 'TABLE.FIELD'[, checks]]): VALUE as the field stores it, or the
// refusal; CHECKS are the field's WriteCheck flags, made on the converted value.
void jetCoerce(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 2) {
        sqlite3_result_error(ctx, "jet_coerce: too few arguments", -1);
        return;
    }
    int type = sqlite3_value_int(argv[1]);
    int size = argc > 2 ? sqlite3_value_int(argv[2]) : 0;
    const int checks = argc > 4 ? sqlite3_value_int(argv[4]) : 0;
    sqlite3_value* label = argc > 3 ? argv[3] : nullptr;
    if (coerceQuickly(ctx, argv[0], type, size)) {
        // What passes unchanged is the value itself; a Null Boolean becomes False.
        if (checks) {
            const int stype = sqlite3_value_type(argv[0]);
            // A Null given to a Boolean field was turned into False by coerceQuickly, so it does
            // not count as Null for the required and primary key checks.
            if (const int n = WriteCheckRefusal(checks, stype == SQLITE_NULL && type != dbBoolean,
                                                stype == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 0))
                refuseValue(ctx, n, label);
        }
        return;
    }
    // A stored date text must stay a date, a number stays a number: read by the value's own type.
    Variant in = ValueVariant(argv[0], 0);
    try {
        // clang-format off
        const Variant out = CoerceToField(in, type, size, label ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(label))) : QString());
        if (checks)
            if (const int n = WriteCheckRefusal(checks, out)) { refuseValue(ctx, n, label); return; }
        // clang-format on
        ResultVariant(ctx, out);
    } catch (const EngineError& e) {
        // Turns the exception into an SQL error here, so that it does not unwind through SQLite's
        // C code.
        refuseValue(ctx, e.number(), label);
    }
}

} // namespace

void RegisterCoerce(sqlite3* db) {
    // An argument count of -1 accepts any number, which lets the label and checks be left out;
    // jetCoerce tests argc itself. SQLITE_DETERMINISTIC promises the same result for the same
    // arguments, so the conversion must not come to depend on outside state such as the clock.
    sqlite3_create_function_v2(db, "jet_coerce", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, jetCoerce,
                               nullptr, nullptr, nullptr);
}

} // namespace ks::db
