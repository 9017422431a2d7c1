#pragma once
// How the engine reads and rounds numbers. Program code and translated queries both call these,
// so one text gives one number wherever it is read.
#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>

namespace ks::db {

// The number Val reads: a whole number when the text has neither a decimal point nor an
// exponent and the number fits 64 bits (hexadecimal and octal are always whole), else a real.
struct ValNumber {
    bool whole = true;
    qint64 integer = 0;
    double real = 0;
    double value() const { return whole ? double(integer) : real; }
};

// The number at the start of TEXT, as Val reads it: blanks (space, tab, CR, LF) are skipped
// wherever they stand ("  12 34 x" reads 1234, "- 3" reads -3); an optional sign; digits with
// one decimal point; an exponent E or D when digits follow it ("3e2" 300, "1D3" 1000, "2E" 2);
// &H hexadecimal and &O octal, where up to four hex digits are an Integer and up to eight a
// Long ("&HFFFF" is -1). A text that does not begin with a number reads 0.
ValNumber ReadVal(QStringView text);
ValNumber ReadVal(QByteArrayView utf8);

inline double Val(QStringView text) {
    return ReadVal(text).value();
}

// The nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as the
// engine rounds a number into a whole one (CInt, CLng, Mod, \, Integer and Long fields).
double RoundHalfEven(double x);

} // namespace ks::db
