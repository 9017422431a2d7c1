/*
 * Turns lists of values into quoted CSV lines and writes them through a QSaveFile. The order is
 * open, any number of writeRow calls, then commit; without the commit the destructor drops what
 * was written.
 */
#include "reports/CsvFile.h"

#include "platform/sys/Error.h"

#include <QRegularExpression>

namespace ks {

namespace {

// Accepts a sign, decimals and an exponent, so -5, .5 and +1.5e3 pass, while -5+2 and 1,000 do
// not.
bool IsPlainNumber(const QString& value)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(value).hasMatch();
}

bool RunsAsFormula(const QString& value)
{
    if (value.isEmpty())
        return false;
    switch (value.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return !IsPlainNumber(value);
    default: return false;
    }
}

} // namespace

QString CsvField(const QString& value, bool formulaGuard)
{
    QString text = value;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // The test looks at the raw value, not the doubled text. With the guard on, =A1 becomes "'=A1"
    // and -12.5 stays "-12.5".
    if (formulaGuard && RunsAsFormula(value))
        text.prepend(QLatin1Char('\''));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

CsvFile::CsvFile(const QString& path, bool formulaGuard) : file_(path), guard_(formulaGuard)
{}

CsvFile::~CsvFile()
{
    // A successful commit has closed the file, so this applies to one left open.
    if (file_.isOpen())
        file_.cancelWriting();
}

void CsvFile::open()
{
    if (!file_.open(QIODevice::WriteOnly))
        throw Error(errPathFileAccess, file_.fileName() + QStringLiteral(": ") + file_.errorString());
}

void CsvFile::writeRow(const QStringList& values)
{
    QString line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += CsvField(values[i], guard_);
    }
    line += QStringLiteral("\r\n");
    const QByteArray bytes = line.toUtf8();
    // A short write counts as a failure.
    if (file_.write(bytes) != bytes.size())
        throw Error(errDiskFull, file_.fileName() + QStringLiteral(": ") + file_.errorString());
}

void CsvFile::commit()
{
    if (!file_.commit())
        throw Error(errPathFileAccess, file_.fileName() + QStringLiteral(": ") + file_.errorString());
}

} // namespace ks
