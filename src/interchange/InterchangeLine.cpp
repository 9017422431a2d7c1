/*
 * Builds one fixed-width line in memory: it starts as blanks, the put functions overwrite column
 * ranges, and seal or closed writes the checksum last. A put into summed columns after seal leaves
 * the checksum stale, so sealing follows the last value. Columns count from 1 and the bytes from
 * 0, hence the shifts by one.
 */
#include "interchange/InterchangeLine.h"

#include "core/EventCodes.h"
#include "interchange/CodePage1252.h"
#include "interchange/RecordLayouts.h"

namespace ks {

InterchangeLine::InterchangeLine(int columns) : bytes_(columns, ' ')
{}

InterchangeLine InterchangeLine::FromBytes(QByteArrayView bytes, int columns)
{
    InterchangeLine line(columns);
    const qsizetype n = qMin<qsizetype>(bytes.size(), columns);
    std::copy(bytes.begin(), bytes.begin() + n, line.bytes_.begin());
    return line;
}

QString LineBreaksToBlanks(QString text)
{
    // The pairs go first; otherwise "A\r\nB" would get two blanks and push the B one column on.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

void InterchangeLine::put(int first, int last, const QString& value)
{
    last = qMin(last, columns()); // a range past the line's end is cut there
    if (first < 1 || first > last || value.isEmpty())
        return;
    // Converted before it is cut, so the width is measured in the bytes the file will hold.
    const QByteArray b = ToCp1252(LineBreaksToBlanks(value));
    const qsizetype n = qMin<qsizetype>(b.size(), last - first + 1);
    std::copy(b.begin(), b.begin() + n, bytes_.begin() + (first - 1));
}

void InterchangeLine::putRight(int first, int last, const QString& value)
{
    last = qMin(last, columns()); // a range past the line's end is cut there
    if (first < 1 || first > last || value.isEmpty())
        return;
    const QByteArray b = ToCp1252(LineBreaksToBlanks(value));
    const qsizetype width = last - first + 1;
    const qsizetype n = qMin<qsizetype>(b.size(), width);
    // In columns 5-8, "12" starts at index 8 - 2 = 6, which is column 7; "12345" keeps "2345".
    std::copy(b.end() - n, b.end(), bytes_.begin() + (last - n));
}

void InterchangeLine::put(const LineField& field, const QString& value)
{
    if (field.take == Take::Right)
        putRight(field.first, field.last, value);
    else
        put(field.first, field.last, value);
}

QString InterchangeLine::text(int first, int last) const
{
    return ColumnsText(bytes_, first, last);
}

QString ChecksumOfLine(QByteArrayView line, int columns)
{
    // Interchange lines leave columns 117-118 outside the sum; the roster lines' sum covers all
    // 128 columns before it.
    return LineChecksum(line, columns == InterchangeLine::kColumns ? columns - 4 : columns - 2);
}

void InterchangeLine::seal()
{
    // The sum leaves out the two columns written here, so sealing twice gives the same line.
    const QString sum = ChecksumOfLine(bytes_, columns());
    bytes_[columns() - 2] = char(sum.at(0).unicode());
    bytes_[columns() - 1] = char(sum.at(1).unicode());
}

QByteArray InterchangeLine::closed()
{
    seal();
    return bytes_ + QByteArrayLiteral("\r\n");
}

} // namespace ks
