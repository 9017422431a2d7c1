#pragma once
// The one-character event codes of interchange and meet-event files, and the line checksum of
// the 120-column interchange lines.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

namespace ks {

// Two parallel tables, entry i of one belonging to entry i of the other: the file letters and
// the program's event codes. Three letters (E, F, G) read as hurdles; writers take the first
// entry of a code, so hurdles are written as "E".
struct EventCodeTables {
    static constexpr int Count = 34;
    std::array<QString, Count> letters;
    std::array<int, Count> codes{};
};

// Built before a file is read or written; held for the whole run.
extern EventCodeTables EventCodeLetters;

// Builds (or rebuilds) both tables.
void LoadEventCodeLetters();

// The event code of a file letter (exact, case-sensitive, the whole text); 0 when none matches.
int EventCodeFromLetter(const QString& letter);

// Two decimal digits over the first 116 characters of an interchange line (columns 1-116; the
// writer puts them into columns 119-120). Only those columns count, so the whole line may be
// passed. Among printable characters, a change of any single character of those columns
// changes the digits, and so does an exchange of two neighbouring characters that differ.
QString LineChecksum(const QString& text);

// The same digits over a line's bytes as the file holds them (one byte a character), so that a
// reader and a writer agree whatever code page each decodes with: the first COLUMNS bytes count.
// For ASCII text both overloads give the same digits.
QString LineChecksum(QByteArrayView bytes, qsizetype columns = 116);
// Its value (0 to 96) as a number, for a reader that compares it with the digits it holds.
int LineChecksumValue(QByteArrayView bytes, qsizetype columns = 116);
inline QString LineChecksum(const QByteArray& bytes, qsizetype columns = 116)
{
    return LineChecksum(QByteArrayView(bytes), columns);
}

} // namespace ks
