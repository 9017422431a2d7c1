#include "core/EventCodes.h"

namespace ks {

namespace {

struct LetterCode {
    char letter;
    int code;
};

constexpr LetterCode kTable[EventCodeTables::Count] = {
    {'A', 1},  {'B', 2},  {'C', 3},  {'D', 4},  {'E', 5},  {'F', 5},  {'G', 5},  {'H', 6},  {'I', 7},
    {'J', 8},  {'K', 9},  {'L', 10}, {'M', 11}, {'N', 12}, {'O', 14}, {'P', 15}, {'Q', 16}, {'R', 13},
    {'S', 17}, {'T', 18}, {'W', 19}, {'X', 20}, {'Y', 21}, {'Z', 22}, {'1', 23}, {'2', 24}, {'3', 25},
    {'4', 26}, {'5', 27}, {'6', 28}, {'7', 29}, {'8', 30}, {'U', 31}, {'9', 32},
};

EventCodeTables BuiltTables()
{
    EventCodeTables t;
    for (int i = 0; i < EventCodeTables::Count; ++i) {
        t.letters[i] = QString(QLatin1Char(kTable[i].letter));
        t.codes[i] = kTable[i].code;
    }
    return t;
}

// The checksum is a weighted sum modulo the prime 97. Weights run 1..96 and never reach a
// multiple of 97, so a single changed character (codes differing by less than 97, as every
// printable character does) always changes the sum, and so does a swap of neighbours.
constexpr int kChecksumColumns = 116;
constexpr int kModulus = 97;

} // namespace

// Filled at start as well, so a reader that forgot to load never sees empty tables.
EventCodeTables EventCodeLetters = BuiltTables();

void LoadEventCodeLetters()
{
    EventCodeLetters = BuiltTables();
}

int EventCodeFromLetter(const QString& letter)
{
    if (letter.size() != 1)
        return 0;
    for (int i = 0; i < EventCodeTables::Count; ++i)
        if (EventCodeLetters.letters[i] == letter)
            return EventCodeLetters.codes[i];
    return 0;
}

namespace {

template <class Code>
int ChecksumValue(qsizetype n, Code code)
{
    long long sum = 0;
    int weight = 1;
    for (qsizetype i = 0; i < n; ++i) {
        sum += static_cast<long long>(code(i)) * weight;
        weight = weight == kModulus - 1 ? 1 : weight + 1;
    }
    return int(sum % kModulus);
}

template <class Code>
QString ChecksumDigits(qsizetype n, Code code)
{
    const int value = ChecksumValue(n, code);
    QString out(2, QLatin1Char('0'));
    out[0] = QLatin1Char(char('0' + value / 10));
    out[1] = QLatin1Char(char('0' + value % 10));
    return out;
}

} // namespace

QString LineChecksum(const QString& text)
{
    const qsizetype n = qMin<qsizetype>(text.size(), kChecksumColumns);
    return ChecksumDigits(n, [&](qsizetype i) { return text.at(i).unicode(); });
}

int LineChecksumValue(QByteArrayView bytes, qsizetype columns)
{
    const qsizetype n = qMin<qsizetype>(bytes.size(), columns);
    const char* d = bytes.data();
    return ChecksumValue(n, [d](qsizetype i) { return static_cast<unsigned char>(d[i]); });
}

QString LineChecksum(QByteArrayView bytes, qsizetype columns)
{
    const qsizetype n = qMin<qsizetype>(bytes.size(), columns);
    return ChecksumDigits(n, [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); });
}

} // namespace ks
