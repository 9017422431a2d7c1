/*
 * Reads a number from the start of a text and rounds numbers to whole ones. One template serves
 * both encodings: it skips leading blanks, then takes either the radix path, which builds the
 * value digit by digit, or the decimal path, which gathers the characters that count into a small
 * buffer and lets Qt convert them. Reading stops without an error at the first character that
 * cannot belong to the number.
 */
#include "platform/db/NumberRules.h"

#include <QVarLengthArray>

#include <cmath>
#include <type_traits>

namespace ks::db {

namespace {

bool isBlank(char32_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(char32_t c) {
    return c >= u'0' && c <= u'9';
}

// The same reading over UTF-16 and UTF-8 text: every character Val looks at is ASCII.
template <typename Unit>
class ValReader {
public:
    // The text is borrowed and must outlive the reader; read moves the position and fills the
    // buffer, so a reader serves one call.
    ValReader(const Unit* text, qsizetype size) : s_(text), n_(size) {}

    ValNumber read() {
        while (i_ < n_ && isBlank(at(i_))) ++i_;
        // The radix letter must follow the ampersand directly: "& H10" goes the decimal way and
        // reads 0, though blanks are skipped elsewhere.
        if (i_ + 1 < n_ && at(i_) == u'&') {
            const char32_t radix = at(i_ + 1);
            if (radix == u'H' || radix == u'h' || radix == u'O' || radix == u'o') {
                i_ += 2;
                return radixNumber(radix == u'H' || radix == u'h');
            }
        }
        return decimalNumber();
    }

private:
    const Unit* s_;
    qsizetype n_;
    qsizetype i_ = 0;
    // Digits, point, sign and exponent only: the text without its blanks, for Qt's exact conversion.
    QVarLengthArray<char, 64> clean_;

    // Made unsigned first, so a UTF-8 byte above 127 is not sign-extended where char is signed.
    char32_t at(qsizetype i) const { return char32_t(std::make_unsigned_t<Unit>(s_[i])); }

    ValNumber radixNumber(bool hex) {
        quint64 value = 0;
        int digits = 0;
        for (; i_ < n_; ++i_) {
            const char32_t c = at(i_);
            if (isBlank(c)) continue;
            int d = -1;
            if (c >= u'0' && c <= u'7')
                d = int(c - u'0');
            else if (hex && c >= u'8' && c <= u'9')
                d = int(c - u'0');
            else if (hex && c >= u'a' && c <= u'f')
                d = int(c - u'a') + 10;
            else if (hex && c >= u'A' && c <= u'F')
                d = int(c - u'A') + 10;
            if (d < 0) break;
            // Unsigned arithmetic wraps, so digits beyond 64 bits push the highest ones out.
            value = value * (hex ? 16 : 8) + quint64(d);
            // Leading zeros count towards the width: "&HFFFF" has four digits and reads -1,
            // "&H0FFFF" has five and reads 65535.
            ++digits;
        }
        ValNumber v;
        v.integer = qint64(value);
        // As an Integer or a Long when it fits one, like the engine's hexadecimal constants.
        if (hex && digits <= 4 && value >= 0x8000)
            v.integer = qint64(value) - 0x10000;
        else if (hex && digits <= 8 && value >= 0x80000000ULL && value <= 0xFFFFFFFFULL)
            v.integer = qint64(value) - 0x100000000LL;
        return v;
    }

    // An exponent after the mantissa, when digits follow it; false leaves the text as it was.
    bool exponent() {
        qsizetype j = i_ + 1;
        while (j < n_ && isBlank(at(j))) ++j;
        // Where to cut back to when no digit follows: "2E+" grows to "2e+" and is cut to "2",
        // which then reads as a whole number.
        const qsizetype mark = clean_.size();
        // A D is written as e too, the only exponent letter Qt's conversion knows.
        clean_.append('e');
        if (j < n_ && (at(j) == u'+' || at(j) == u'-')) clean_.append(char(at(j++)));
        bool digits = false;
        for (qsizetype k = j; k < n_ && (isDigit(at(k)) || isBlank(at(k))); ++k)
            if (!isBlank(at(k))) {
                clean_.append(char(at(k)));
                digits = true;
            }
        if (!digits) clean_.resize(mark);
        return digits;
    }

    ValNumber decimalNumber() {
        if (i_ < n_ && (at(i_) == u'+' || at(i_) == u'-')) clean_.append(char(at(i_++)));
        bool dot = false, digits = false, exp = false;
        for (; i_ < n_; ++i_) {
            const char32_t c = at(i_);
            if (isBlank(c)) continue;
            if (isDigit(c)) {
                clean_.append(char(c));
                digits = true;
            } else if (c == u'.' && !dot) {
                // A second point ends the number, so "1.2.3" reads 1.2.
                clean_.append('.');
                dot = true;
            } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && digits) {
                exp = exponent();
                break;
            } else {
                break;
            }
        }
        ValNumber v;
        // A lone sign or point gives the default, a whole 0.
        if (!digits) return v;
        const QByteArrayView text(clean_.constData(), clean_.size());
        if (!dot && !exp) {
            bool ok = false;
            v.integer = text.toLongLong(&ok);
            // Too large for 64 bits, as 9223372036854775808 is, the digits are read again below as
            // a real.
            if (ok) return v;
        }
        v.whole = false;
        v.integer = 0;
        v.real = text.toDouble();
        return v;
    }
};

} // namespace

ValNumber ReadVal(QStringView text) {
    return ValReader<char16_t>(text.utf16(), text.size()).read();
}

ValNumber ReadVal(QByteArrayView utf8) {
    return ValReader<char>(utf8.data(), utf8.size()).read();
}

// The result stays a double, so a caller storing it in an integer type must check the range
// itself.
double RoundHalfEven(double x) {
    return std::nearbyint(x); // the default rounding mode is to nearest, ties to even
}

} // namespace ks::db
