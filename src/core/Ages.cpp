/*
 * Turns birth dates into ages, and ages into labels, age-group codes and divisions. The loaders
 * read rows from the database into global arrays, FillBracketArray works out the birth-date limits
 * on the way, and the lookups then search those arrays from the front. gMeetStart and gMeetEnd
 * must be set before LoadBracketArray, because the limits are fixed at that moment and a later
 * change of the days does not reach them. The functions at the end read single fields of the
 * current meet or team straight from its table.
 */
#include "core/Ages.h"

#include "base/LocalText.h"
#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Database.h"
#include "platform/db/Types.h"

#include <QDateTime>

namespace ks {

// Row i here and row i of gBracketNames describe the same division, since FillBracketArray
// replaces both together. A row number holds only until the next load that finds rows.
std::vector<BracketEntry> gBrackets;
std::vector<BracketNameEntry> gBracketNames;
std::vector<AgeGroupEntry> gAgeGroups;
QDate gMeetStart;
QDate gMeetEnd;

namespace {

// A variant as a date: dates and date-times as they are, texts in the fixed month/day/year form
// or as yyyy-mm-dd; anything else (Null included) is no date.
QDate VariantDate(const QVariant& v)
{
    if (!v.isValid())
        return QDate();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        QDate d = DateFromText(t);
        // Taking ten characters drops a time part, so 2012-05-09 00:00:00 still reads as 9 May
        // 2012.
        if (!d.isValid())
            d = QDate::fromString(t.left(10), Qt::ISODate);
        return d;
    }
    default: return QDate();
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
    // Starts one year short and gives the year back once the birthday is reached: from 10 May 2010
    // to 9 May 2024 is 2024 - 2010 - 1 = 13, and one day later 14.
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
    // Padding to four digits lets the low and high ages be cut by position: 912 becomes 0912 and
    // reads 09-12, 12 becomes 0012 and reads 12 & Under.
    const QString t = (QStringLiteral("0000") + QString::number(code)).right(4);
    // 99 is a low age of 0 with a high of 99, so it is taken before the -Ov test, which would make
    // 00-Ov of it.
    if (code == 99) {
        if (gOptNoAge == 1)
            return GetLocalText(959, "Senior");
        if (gOptNoAge == 2)
            return GetLocalText(605, "Open");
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
        return GetLocalText(605, "Open");
    if (low == 0 && high >= 1)
        return QString::number(high) + GetLocalText(3319, " and Under");
    if (low >= 1 && high == 99)
        return QString::number(low) + GetLocalText(3320, " and Over");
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
    // Without a first day both limits stay invalid, and BracketByDate then passes over the
    // division.
    if (!firstDay.isValid())
        return limits;
    // A meet without a last day counts as a one-day meet.
    const QDate last = lastDay.isValid() ? lastDay : firstDay;
    const int year = firstDay.year();

    switch (BasisLetter(lowLetter).unicode()) {
    // With a low age of 11 and a first day of 15 June 2024 the latest birth date is 15 June 2013:
    // that athlete turns 11 on the day itself.
    case 'D': limits.latest = firstDay.addYears(-lowAge); break;
    case 'L': limits.latest = last.addYears(-lowAge); break;
    // By calendar year only the years count: for 2024, ages 11 to 12 admit 1 January 2012 to 31
    // December 2013.
    default: limits.latest = QDate(year - lowAge, 12, 31); break;
    }
    switch (BasisLetter(highLetter).unicode()) {
    // A high age of 12 on 15 June 2024 goes back 13 years to 15 June 2011. An athlete born then is
    // already 13, so the first date admitted is 16 June 2011.
    case 'D': limits.earliest = firstDay.addYears(-(highAge + 1)).addDays(1); break;
    case 'L': limits.earliest = last.addYears(-(highAge + 1)).addDays(1); break;
    default: limits.earliest = QDate(year - highAge, 1, 1); break;
    }
    return limits;
}

void FillBracketArray(const std::vector<BracketRow>& rows, const QDate& firstDay, const QDate& lastDay)
{
    if (rows.empty())
        return;
    // Both arrays are built aside and put in place together, so an exception while building leaves
    // the old pair intact.
    std::vector<BracketEntry> brackets;
    std::vector<BracketNameEntry> names;
    brackets.reserve(rows.size());
    names.reserve(rows.size());
    for (const BracketRow& r : rows) {
        const BirthLimits limits = ComputeBracketLimits(r.lowAge, r.lowYrDat, r.highAge, r.highYrDat, firstDay, lastDay);
        // The braces fill BracketEntry by position. Two neighbours of one type, such as the limits
        // or the ages, would still compile if swapped.
        brackets.push_back({r.bracket, limits.earliest, limits.latest, r.lowYrDat, r.highYrDat, r.abbr, r.lowAge, r.highAge});
        names.push_back({r.bracket, r.name});
    }
    gBrackets = std::move(brackets);
    gBracketNames = std::move(names);
}

int BracketIndex(int bracket)
{
    // 0 means no division, so a loaded row with id 0 is not found here.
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
    // The caller's two dates keep their values when the division is absent.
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
    // The birthday plays no part under this letter: born 31 December 2012 with a first day of 1
    // March 2024 gives 12.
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
    // Where age spans overlap, the loading order decides: BracketSQL sorts by low age, a load
    // without a flag by division id.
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
    // Ages 9 and 10 with the letters Y and D give a blank followed by 0990910YD.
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
    // Ages 11 to 12 give 11 * 100 + 12 = 1112, the form AgeGroupText takes apart. Ordered by high
    // age, an 11-12 group is met before an open one of 0 to 99.
    for (const AgeGroupEntry& g : gAgeGroups)
        if (g.lowAge <= age && age <= g.highAge)
            return g.lowAge * 100 + g.highAge;
    return 0;
}

namespace {

// The blanks at both ends join the pieces of the statements below. The id is qualified and renamed
// because the joined event tables have a BRACKET column too.
const QString kBracketColumns =
    QStringLiteral(" brack_name,low_yrdat,high_yrdat,bracket.bracket as theBracket,low_age,high_age,abbr ");

// A table recordset on KEY by its primary index "ZID", on the row KEY when there is one.
db::Recordset SeekByKey(const QString& table, qint32 key)
{
    db::Recordset rs = gDb.OpenRecordset(table, db::dbOpenTable);
    // The index has to be chosen before the seek. A key that is not there shows only in NoMatch,
    // so callers test that before they read a field.
    rs.SetIndex(QStringLiteral("ZID"));
    rs.Seek(QStringLiteral("="), db::Variant(key));
    return rs;
}

} // namespace

QDate FieldDate(const db::Variant& v)
{
    if (v.isNullOrEmpty())
        return QDate();
    if (v.type() == db::VarType::Date)
        return v.toDate();
    db::DateValue d;
    if (v.type() == db::VarType::Text && db::ParseDateText(v.rawText(), &d))
        return d.date;
    return QDate();
}

QString BracketSQL(std::optional<bool> forResults)
{
    if (!forResults)
        return QStringLiteral("select") + kBracketColumns + QStringLiteral("from Bracket order by Low_Age");
    if (*forResults) {
        // The join gives a row for each event of a division; distinctrow folds these into one.
        if (gCurrentMeet != 0)
            return QStringLiteral("select distinctrow") + kBracketColumns
                   + QStringLiteral("from Bracket inner join MTEVENT on Bracket.Bracket = MtEvent.Bracket where MtEvent.Meet=")
                   + QString::number(gCurrentMeet) + QStringLiteral(" order by BRACKET.Low_Age");
        return QStringLiteral("select distinctrow") + kBracketColumns
               + QStringLiteral("from Bracket inner join MTEVENT on Bracket.Bracket = MtEvent.Bracket order by BRACKET.Low_Age");
    }
    return QStringLiteral("select distinctrow") + kBracketColumns
           + QStringLiteral("from Bracket inner join MTEVENTE on Bracket.Bracket = MtEventE.Bracket where MtEventE.Meet=")
           + QString::number(gCurrentMeet) + QStringLiteral(" order by BRACKET.Low_Age");
}

void LoadBracketArray(std::optional<bool> flag)
{
    const QString sql = flag ? BracketSQL(flag)
                             : QStringLiteral("select brack_name,low_yrdat,high_yrdat,bracket.bracket as theBracket,low_age,"
                                              "high_age,abbr from Bracket order by Bracket");
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
    std::vector<BracketRow> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({static_cast<int>(rs.Value(QStringLiteral("theBracket")).nzLong()),
                        rs.Value(QStringLiteral("BRACK_NAME")).nzString(), rs.Value(QStringLiteral("LOW_YRDAT")).nzString(),
                        rs.Value(QStringLiteral("HIGH_YRDAT")).nzString(), rs.Value(QStringLiteral("ABBR")).nzString(),
                        static_cast<int>(rs.Value(QStringLiteral("LOW_AGE")).nzLong()),
                        static_cast<int>(rs.Value(QStringLiteral("HIGH_AGE")).nzLong())});
    rs.Close();
    FillBracketArray(rows, gMeetStart, gMeetEnd);
}

void LoadAgeGroupArray()
{
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("select * from AgeGroups where yes_use order by high_age,low_age"), db::dbOpenSnapshot);
    std::vector<AgeGroupEntry> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({static_cast<int>(ValText(rs.Value(QStringLiteral("Low_Age")).nzString())),
                        static_cast<int>(ValText(rs.Value(QStringLiteral("High_Age")).nzString()))});
    rs.Close();
    FillAgeGroupArray(rows);
}

QDate MeetAgeUpDate()
{
    db::Recordset rs = SeekByKey(QStringLiteral("MEET"), gCurrentMeet);
    // gNoDate stands for a meet that is not found. A found meet with neither date gives an invalid
    // QDate instead, so callers have two forms of no date to deal with.
    QDate result = gNoDate;
    if (!rs.NoMatch()) {
        result = FieldDate(rs.Value(QStringLiteral("AGEUP")));
        if (!result.isValid())
            result = FieldDate(rs.Value(QStringLiteral("START")));
    }
    rs.Close();
    return result;
}

QString MeetAgeGroupsKind(bool& outdoor)
{
    db::Recordset rs = SeekByKey(QStringLiteral("MEET"), gCurrentMeet);
    QString kind = QStringLiteral("O");
    if (!rs.NoMatch()) {
        kind = rs.Value(QStringLiteral("AGEGROUPS")).nzString();
        outdoor = rs.Value(QStringLiteral("OUT_DOOR")).nzString() == QLatin1String("O");
    }
    rs.Close();
    return kind;
}

QString CurrentTeamType()
{
    db::Recordset rs = SeekByKey(QStringLiteral("TEAM"), gCurrentTeam);
    const QString type = rs.NoMatch() ? QStringLiteral("AGE") : rs.Value(QStringLiteral("TType")).nzString();
    rs.Close();
    return type;
}

} // namespace ks
