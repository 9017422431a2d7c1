/*
 * Converts dates to and from fixed texts, puts names in proper case and splits them, and builds
 * the program-error box. The functions keep no state of their own and answer unusable input with
 * an invalid date, an empty text or a placeholder. ProperCaseName depends on its order of steps:
 * it cases the whole text first, then corrects single positions through RestoreWord and UpperAt.
 */
#include "base/TextHelpers.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/ShellLink.h"
#include "platform/sys/SystemInfo.h"
#include "platform/ui/Host.h"

#include <QLocale>

namespace ks {

namespace {

// Fills up but never cuts: 5 gives "05", 123 stays "123".
QString TwoDigits(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

// Upper-cases the character at INDEX, when there is one.
void UpperAt(QString& s, qsizetype index)
{
    if (index >= 0 && index < s.size())
        s[index] = s.at(index).toUpper();
}

// Removes blanks at the end only; leading blanks and other white space stay.
QString TrimRight(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char(' '))
        --end;
    return s.left(end);
}

} // namespace

quint8 GetDateOrder()
{
    const int order = sys::DateOrder();
    // An order outside 0 to 2 is taken as month first.
    return order >= 0 && order <= 2 ? static_cast<quint8>(order) : 0;
}

QDate DateFromText(const QString& text)
{
    // The fixed form puts the month in characters 1-2, the day in 4-5 and the year last; reading
    // the three parts directly makes the system's date order irrelevant.
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QDate();
    bool okM = false, okD = false, okY = false;
    const int month = parts[0].trimmed().toInt(&okM);
    const int day = parts[1].trimmed().toInt(&okD);
    const int year = parts[2].trimmed().toInt(&okY);
    if (!okM || !okD || !okY)
        return QDate();
    // The year is used as written, so "96" means the year 96. "02/30/2024" has three good numbers
    // but still gives an invalid date.
    return QDate(year, month, day); // invalid when the parts make no date
}

QString FormatDateMDY(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return TwoDigits(date.month()) + QLatin1Char('/') + TwoDigits(date.day()) + QLatin1Char('/')
           + QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

QString FormatExportDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    // QDate allows negative years, whose remainder is negative; adding 100 brings it back to 0 to
    // 99. 2004 gives 4, -5 gives 95.
    const int yy = ((date.year() % 100) + 100) % 100;
    // The sign before the year carries the century, which two digits cannot: 1904 ends in "/04",
    // 2004 in "-04".
    return PadLeft(QString::number(date.month()), 2, QStringLiteral("0")) + QLatin1Char('/') + TwoDigits(date.day())
           + (date.year() < 2000 ? QLatin1Char('/') : QLatin1Char('-')) + TwoDigits(yy);
}

QString DayMonthText(const QString& day, const QString& month, const QString& year)
{
    QString out;
    const double m = ValText(month);
    // Only a whole month from 1 to 12 is named; "", "13" or "2.5" leaves the month out.
    if (m >= 1 && m <= 12 && m == int(m))
        out += QLocale::system().monthName(int(m), QLocale::ShortFormat) + QLatin1Char('-');
    // The day's text is written as it came, so "05" keeps its zero.
    if (ValText(day) > 0)
        out += day + QLatin1Char('-');
    out += year.right(2);
    return out;
}

QString PadLeft(const QString& text, int width, const QString& fill)
{
    const QString t = text.trimmed();
    // A text longer than WIDTH is returned whole, not cut.
    if (t.size() >= width)
        return t;
    const QChar f = fill.isEmpty() ? QLatin1Char(' ') : fill.at(0);
    return QString(width - t.size(), f) + t;
}

void RestoreWord(QString& target, const QString& source, const QString& word)
{
    const qsizetype p = source.indexOf(word);
    if (p < 0)
        return;
    // Overwrites without inserting, so TARGET keeps its length, and stops at its end when it is
    // shorter than SOURCE.
    for (qsizetype i = 0; i < word.size() && p + i < target.size(); ++i)
        target[p + i] = word.at(i);
}

QString ProperCaseName(const QString& text)
{
    if (text.size() < 3)
        return text;
    const QChar second = text.at(1);
    if (second >= QLatin1Char('a') && second <= QLatin1Char('z'))
        return text; // already cased

    // Character by character, so the text keeps its length and positions line up with the input.
    QString proper = text;
    // Only a blank starts a new word here; letters after a hyphen or an apostrophe become small
    // and are raised again further down.
    bool wordStart = true;
    for (qsizetype i = 0; i < proper.size(); ++i) {
        const QChar c = proper.at(i);
        if (c == QLatin1Char(' ')) {
            wordStart = true;
            continue;
        }
        proper[i] = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    // The search runs in the untouched input: "SMITH III" has become "Smith Iii", and "III" found
    // at 6 is written back there.
    for (const char* word : {"III", "YMCA", "YWCA"})
        RestoreWord(proper, text, QLatin1String(word));

    // Returns the input, not the cased copy: "MACDONALD" becomes "Macdonald", matches, and stays
    // "MACDONALD".
    if (proper.contains(QLatin1String("Mac")))
        return text;

    // Only the first "Mc" is treated, as with the three marks below: "Mcdonald" has it at 0, so
    // position 2 becomes "D".
    const qsizetype mc = proper.indexOf(QLatin1String("Mc"));
    if (mc >= 0 && mc + 2 < proper.size())
        UpperAt(proper, mc + 2);
    // Turns "Smith Ii" into "Smith II". A restored "III" no longer contains "Ii" and is not
    // affected.
    const qsizetype ii = proper.indexOf(QLatin1String("Ii"));
    if (ii >= 0)
        UpperAt(proper, ii + 1);
    const qsizetype apostrophe = proper.indexOf(QLatin1Char('\''));
    if (apostrophe >= 0 && apostrophe + 1 < proper.size())
        UpperAt(proper, apostrophe + 1);
    const qsizetype hyphen = proper.indexOf(QLatin1Char('-'));
    if (hyphen >= 0 && hyphen + 1 < proper.size())
        UpperAt(proper, hyphen + 1);
    return proper;
}

NameParts SplitNameComma(const QString& name)
{
    NameParts parts;
    const QString n = TrimRight(name);
    const qsizetype comma = n.indexOf(QLatin1Char(','));
    if (comma < 0) {
        parts.last = n.trimmed();
        parts.first = QStringLiteral(" ");
        parts.initial = QStringLiteral(" ");
    } else {
        parts.last = n.left(comma);
        const QString rest = n.mid(comma + 1).trimmed();
        parts.initial = QStringLiteral(" ");
        if (rest.isEmpty()) {
            parts.first = QStringLiteral("Unknown");
        } else if (rest.size() == 1) {
            // Taken before the next test, which looks at the last character but one and needs two
            // characters.
            parts.first = rest;
        } else if (rest.at(rest.size() - 2) == QLatin1Char(' ')) {
            // "SMITH, JOHN A" leaves "JOHN A": the blank before the last character makes "JOHN"
            // the first name and "A" the initial.
            parts.first = rest.left(rest.size() - 2);
            parts.initial = rest.right(1);
        } else {
            parts.first = rest;
        }
    }
    parts.last = parts.last.left(20);
    parts.first = parts.first.left(20);
    return parts;
}

NameParts SplitNameSpace(const QString& name)
{
    NameParts parts;
    parts.initial = QStringLiteral(" ");
    const QString n = TrimRight(name);
    const qsizetype blank = n.indexOf(QLatin1Char(' '));
    // A single word counts as the last name.
    if (blank < 0) {
        parts.last = n.trimmed();
        parts.first = QStringLiteral(" ");
    } else {
        parts.first = n.left(blank);
        // Everything after the first blank is the last name: "Mary Ann Smith" gives "Mary" and
        // "Ann Smith", and the initial stays blank.
        parts.last = n.mid(blank + 1).trimmed();
    }
    parts.last = parts.last.left(20);
    parts.first = parts.first.left(20);
    return parts;
}

QString SystemFolder()
{
    return sys::SystemFolder();
}

QString ProgramErrorText(const QString& what, int errorNumber, const QString& errorDescription)
{
    // WHAT and text 3306 are joined directly, so the blank between them must come from the table's
    // text.
    QString text = GetLocalText(3305, "A program error has occurred.") + QLatin1Char('\n') + what + GetLocalText(3306, " error.")
                   + QLatin1Char('\n');
    if (errorNumber > 0)
        text += GetLocalText(2285, "Error: ") + QString::number(errorNumber) + QStringLiteral(" - ") + errorDescription;
    return text;
}

void ShowProgramError(const QString& what, int errorNumber, const QString& errorDescription)
{
    ui::MsgBox(ProgramErrorText(what, errorNumber, errorDescription), ui::vbOKOnly | ui::vbCritical, gProgramTitle);
}

} // namespace ks
