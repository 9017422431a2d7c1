#include "core/Ages.h"

#include "core/MessageSeam.h"
#include "core/OptionsSeam.h"
#include "core/TextHelpers.h"

#include <QDateTime>

namespace ks {

std::vector<BracketEntry> gBrackets;
std::vector<BracketNameEntry> gBracketNames;
std::vector<AgeGroupEntry> gAgeGroups;

namespace {

// A variant as a date: dates and date-times as they are, texts in the fixed month/day/year form
// or as yyyy-mm-dd; anything else (Null included) is no date.
QDate VariantDate(const QVariant& v)
{
    if (!v.isValid())
        return QDate();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        QDate d = DateFromText(t);
        if (!d.isValid())
            d = QDate::fromString(t.left(10), Qt::ISODate);
        return d;
    }
    default:
        return QDate();
    }
}

QChar BasisLetter(const QString& letter)
{
    const QChar c = letter.isEmpty() ? QChar() : letter.at(0).toUpper();
    if (c == QLatin1Char('D') || c == QLatin1Char('L'))
        return c;
    return QLatin1Char('Y');
}

QString TwoDigitAge(int age)
{
    return QString::number(age).rightJustified(2, QLatin1Char('0'));
}

QString OneLetter(const QString& letter)
{
    return letter.isEmpty() ? QStringLiteral(" ") : letter.left(1);
}

} // namespace

int AgeOnDate(const QDate& birth, const QDate& date)
{
    if (!birth.isValid() || !date.isValid())
        return 0;
    const int years = date.year() - birth.year() - 1;
    if (date.month() > birth.month())
        return years + 1;
    if (date.month() != birth.month())
        return years;
    return date.day() >= birth.day() ? years + 1 : years;
}

int AgeOnDate(const QVariant& birth, const QVariant& date)
{
    return AgeOnDate(VariantDate(birth), VariantDate(date));
}

QString AgeGroupText(int code)
{
    const QString t = (QStringLiteral("0000") + QString::number(code)).right(4);
    if (code == 99) {
        if (gOptNoAge == 1)
            return CoreText(959, "Senior");
        if (gOptNoAge == 2)
            return CoreText(605, "Open");
        return QString();
    }
    if (t.right(2) == QLatin1String("99"))
        return t.left(2) + QStringLiteral("-Ov");
    if (code >= 99)
        return t.left(2) + QLatin1Char('-') + t.right(2);
    return QString::number(t.right(2).toInt()) + QStringLiteral(" & Under");
}

QString AgeRangeText(int low, int high)
{
    if (low == 0 && high == 99)
        return CoreText(605, "Open");
    if (low == 0 && high >= 1)
        return QString::number(high) + CoreText(3319, " and Under");
    if (low >= 1 && high == 99)
        return QString::number(low) + CoreText(3320, " and Over");
    if (low == 0 && high == 0)
        return QString();
    return QString::number(low) + QStringLiteral(" - ") + QString::number(high);
}

BirthLimits ComputeBracketLimits(int lowAge, const QString& lowLetter, int highAge, const QString& highLetter,
                                 const QDate& firstDay, const QDate& lastDay)
{
    // The latest birth date is the last one that has reached the low age on the day in question;
    // the earliest is the day after the last one that has reached the high age plus one. Counting
    // back whole years from the day itself keeps both right across year ends and 29 February.
    BirthLimits limits;
    if (!firstDay.isValid())
        return limits;
    const QDate last = lastDay.isValid() ? lastDay : firstDay;
    const int year = firstDay.year();

    switch (BasisLetter(lowLetter).unicode()) {
    case 'D':
        limits.latest = firstDay.addYears(-lowAge);
        break;
    case 'L':
        limits.latest = last.addYears(-lowAge);
        break;
    default:
        limits.latest = QDate(year - lowAge, 12, 31);
        break;
    }
    switch (BasisLetter(highLetter).unicode()) {
    case 'D':
        limits.earliest = firstDay.addYears(-(highAge + 1)).addDays(1);
        break;
    case 'L':
        limits.earliest = last.addYears(-(highAge + 1)).addDays(1);
        break;
    default:
        limits.earliest = QDate(year - highAge, 1, 1);
        break;
    }
    return limits;
}

void FillBracketArray(const std::vector<BracketRow>& rows, const QDate& firstDay, const QDate& lastDay)
{
    if (rows.empty())
        return;
    std::vector<BracketEntry> brackets;
    std::vector<BracketNameEntry> names;
    brackets.reserve(rows.size());
    names.reserve(rows.size());
    for (const BracketRow& r : rows) {
        const BirthLimits limits = ComputeBracketLimits(r.lowAge, r.lowYrDat, r.highAge, r.highYrDat, firstDay, lastDay);
        brackets.push_back({r.bracket, limits.earliest, limits.latest, r.lowYrDat, r.highYrDat, r.abbr, r.lowAge, r.highAge});
        names.push_back({r.bracket, r.name});
    }
    gBrackets = std::move(brackets);
    gBracketNames = std::move(names);
}

int BracketIndex(int bracket)
{
    if (bracket == 0)
        return -1;
    for (std::size_t i = 0; i < gBrackets.size(); ++i)
        if (gBrackets[i].bracket == bracket)
            return int(i);
    return -1;
}

bool BracketBirthLimits(int bracket, QDate& earliest, QDate& latest)
{
    const int i = BracketIndex(bracket);
    if (i < 0)
        return false;
    earliest = gBrackets[i].earliest;
    latest = gBrackets[i].latest;
    return true;
}

int AgeForBracket(int bracket, const QVariant& birth, const QDate& firstDay, const QDate& lastDay)
{
    const int i = BracketIndex(bracket);
    if (i < 0)
        return 0;
    const QDate b = VariantDate(birth);
    if (!b.isValid())
        return 0;
    const QString letter = gBrackets[i].lowYrDat.toUpper();
    if (letter == QLatin1String("Y"))
        return firstDay.isValid() ? firstDay.year() - b.year() : 0;
    if (letter == QLatin1String("D"))
        return AgeOnDate(b, firstDay);
    if (letter == QLatin1String("L"))
        return AgeOnDate(b, lastDay);
    return 0;
}

QString BracketAbbr(int bracket)
{
    const int i = BracketIndex(bracket);
    return i < 0 ? QString() : gBrackets[i].abbr;
}

QString DivisionName(int bracket)
{
    if (bracket == 0)
        return QString();
    for (const BracketNameEntry& e : gBracketNames)
        if (e.bracket == bracket)
            return e.name;
    return QString();
}

int BracketByAge(int age)
{
    for (const BracketEntry& e : gBrackets)
        if (e.lowAge <= age && age <= e.highAge)
            return e.bracket;
    return 0;
}

int BracketByDate(const QDate& birth)
{
    if (!birth.isValid())
        return 0;
    for (const BracketEntry& e : gBrackets)
        if (e.earliest.isValid() && e.latest.isValid() && e.earliest <= birth && birth <= e.latest)
            return e.bracket;
    return 0;
}

QString BracketExportCode(int row)
{
    if (row < 0 || row >= int(gBrackets.size()))
        return QString();
    const BracketEntry& e = gBrackets[row];
    return QStringLiteral(" 099") + TwoDigitAge(e.lowAge) + TwoDigitAge(e.highAge) + OneLetter(e.lowYrDat)
           + OneLetter(e.highYrDat);
}

void FillAgeGroupArray(const std::vector<AgeGroupEntry>& rows)
{
    if (rows.empty())
        return;
    gAgeGroups = rows;
}

int AgeGroupCode(int age)
{
    if (gAgeGroups.empty())
        return 99;
    for (const AgeGroupEntry& g : gAgeGroups)
        if (g.lowAge <= age && age <= g.highAge)
            return g.lowAge * 100 + g.highAge;
    return 0;
}

} // namespace ks
