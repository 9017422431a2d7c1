/*
 * Builds the A1 line at the head of an interchange file and turns event, age-division and status
 * codes into their file text. CV3A1Record has A1Line fill the columns, with the description and
 * the time text from the helpers here, and passes the line to the writer. The code functions are
 * plain look-ups that change no state; an unknown code gives an empty text or 0, except a division
 * id that is not loaded, which throws.
 */
#include "interchange/HeaderRecord.h"

#include "base/Clock.h"
#include "base/TextHelpers.h"
#include "core/Ages.h"
#include "core/EventCodes.h"
#include "data/GetOptions.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/RecordLayouts.h"

#include <stdexcept>

namespace ks {

QString FileTypeDescription(const QString& fileType)
{
    static const struct {
        const char* type;
        const char* description;
    } kTypes[] = {
        {"01", "Meet Entries"}, {"02", "Meet Entries"},     {"03", "Rosters Only"},     {"04", "Exported Results"},
        {"07", "Best Marks"},   {"08", "Records Transfer"}, {"09", "Exported Results"}, {"11", "Standards From KS"},
    };
    for (const auto& t : kTypes)
        if (fileType == QLatin1String(t.type))
            return QLatin1String(t.description);
    return QString();
}

InterchangeLine A1Line(const QString& fileType)
{
    using namespace layout;
    InterchangeLine line;
    line.put(1, 2, QStringLiteral("A1"));
    line.put(Col(A1, "FileType"), fileType);
    line.put(Col(A1, "Description"), FileTypeDescription(fileType));
    line.put(Col(A1, "Organisation"), gOrgLine.trimmed());
    // "KS " and the five characters of the version fill the eight columns exactly, so a longer
    // version text would not fit.
    line.put(55, 62, QStringLiteral("KS ") + QLatin1String(kInterchangeVersion));
    // One reading of the clock serves both, so date and time cannot fall on different sides of
    // midnight.
    const QDateTime now = Now();
    line.put(63, 78, FormatExportDate(now.date()) + ExportTimeText(now.time()));
    line.put(Col(A1, "Constant"), QStringLiteral("01"));
    return line;
}

bool CV3A1Record(const QString& fileType, InterchangeWriter& writer)
{
    InterchangeLine line = A1Line(fileType);
    return writer.put(line);
}

QString EventCodeLetter(int eventCode)
{
    for (int i = 0; i < EventCodeTables::Count; ++i)
        if (EventCodeLetters.codes[i] == eventCode)
            return EventCodeLetters.letters[i];
    return QString();
}

QString BracketCode(int bracket)
{
    if (bracket == 0)
        return QStringLiteral("0099YY");
    const int row = BracketIndex(bracket);
    if (row < 0)
        throw std::out_of_range("the age division is not loaded");
    // The first four characters of the export code do not belong to the division code.
    return BracketExportCode(row).mid(4);
}

namespace {

constexpr char kStatusLetters[] = {'Q', 'F', 'S', 'N', 'D'};

} // namespace

QString MarkTypeLetter(int status)
{
    if (status < 1 || status > 5)
        return QString();
    return QString(QLatin1Char(kStatusLetters[status - 1]));
}

// Case-sensitive: "DQ" gives 1 because Q is tried before D, while "dq" gives 0.
int ResultStatusCode(const QString& text)
{
    // A longer word is read by its letters in this order ("DNF" is not a disqualification).
    if (text.contains(QLatin1Char('Q')))
        return 1;
    if (text.contains(QLatin1Char('D')))
        return 5;
    if (text.contains(QLatin1Char('F')))
        return 2;
    if (text.contains(QLatin1Char('S')))
        return 3;
    if (text.contains(QLatin1Char('N')))
        return 4;
    return 0;
}

QString ExportTimeText(const QTime& time)
{
    const int h = time.hour();
    // Hours 0 and 12 both print as 12: 00:05 becomes "12:05 AM", and 13:05 becomes " 1:05 PM".
    const int hour12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour12, 2, 10, QLatin1Char(' '))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

} // namespace ks
