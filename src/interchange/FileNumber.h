#pragma once
// Numbers of interchange, transfer and meet-event lines: an optional sign, digits and at most
// one period as the decimal separator whatever the system's locale; blanks anywhere are skipped;
// reading stops at the first other character; a field without digits reads 0. Values are kept
// as exact decimals, so that taking them to whole numbers (halves to the even one) never suffers
// from binary fractions.
#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace ks {

struct FileNumber {
    qint64 mantissa = 0; // the digits read, as a whole number
    int decimals = 0;    // how many of them follow the period
    bool negative = false;
    bool digits = false;   // at least one digit was read
    bool tooLong = false;  // more digits than 18: no exact value
    bool trailing = false; // something other than blanks follows where reading stopped

    // Read as a number and nothing else: digits, and no other character after them.
    bool plain() const { return digits && !trailing && !tooLong; }
    double value() const;
};

FileNumber ReadFileNumber(QStringView text);
// The same over a line's bytes, with no text made.
FileNumber ReadFileNumber(QByteArrayView bytes);

// The whole number nearest to the value times 10^SCALE (0 to 4), halves to the even one; none
// when it does not fit in 64 bits.
std::optional<qint64> ScaledValue(const FileNumber& number, int scale);

// The value fits the field: Integer (16-bit) and Long (32-bit) fields of the records.
std::optional<qint16> AsInteger(std::optional<qint64> value);
std::optional<qint32> AsLong(std::optional<qint64> value);

// The number rule's whole number of TEXT (0 without digits), cut to the 32-bit range: for the
// fields a reader only looks at.
qint32 WholeNumberOf(QStringView text);

} // namespace ks
