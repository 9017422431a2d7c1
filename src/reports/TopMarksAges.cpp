/*
 * Sorts each top mark into its age, age group and low/high code. TopMarksAgesOf picks a branch
 * from the birth date, the sort and the age grouping, and the helpers fill one TopMarksRowAges,
 * whose has-flags tell which columns were written. A row to be left out is only marked as dropped,
 * so that flag has to be read along with the rest. The division lookups query gDb on each call and
 * keep no cache.
 */
#include "reports/TopMarksAges.h"

#include "base/Clock.h"
#include "core/Ages.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "base/NumberText.h"

namespace ks {

namespace {

void OpenAgeGroup(TopMarksRowAges& a, const QString& openAgeGroup)
{
    a.hasLoHi = a.hasAgeGroup = true;
    a.loHi = 9999;
    a.ageGroup = openAgeGroup;
}

void AgeGroupByDivision(TopMarksRowAges& a, const TopMarksRow& row, int offset, const QString& openAgeGroup)
{
    a.hasLoHi = true;
    // An empty division gives 0 without a query, whatever the offset. Otherwise the offset is
    // added to the code found, so code 3 with offset 15 gives 18, and the test for 0 below is made
    // on that sum.
    a.loHi = row.division.isEmpty() ? 0 : GetDivisionIndex(row.division) + offset;
    if (a.loHi == 0) {
        OpenAgeGroup(a, openAgeGroup);
        return;
    }
    a.hasAgeGroup = true;
    a.ageGroup = row.division;
}

void AgesByDivision(const TopMarksOptions& o, const TopMarksRow& row, TopMarksRowAges& a)
{
    const bool currentAge = o.sort == tmsEventCurrentAge;
    // The current-age sort measures the age today. Other sorts use the age-up date, or the start
    // date when that one is not valid; the end date matters only to events with a bracket.
    QDate ageDate = Today();
    QDate endDate = Today();
    if (!currentAge) {
        ageDate = FieldDate(row.ageUp);
        if (!ageDate.isValid())
            ageDate = FieldDate(row.start);
        endDate = FieldDate(row.end);
    }
    a.hasAge = true;
    a.age = row.bracket == 0 ? AgeOnDate(row.birth.toQVariant(), QVariant(ageDate))
                             : AgeForBracket(row.bracket, row.birth.toQVariant(), ageDate, endDate);
    // Age 0 means no usable age here. The row is dropped before a group is written, although
    // hasAge stays true.
    if (a.age == 0) {
        a.dropped = true;
        return;
    }
    // Under the current-age sort the event's own bracket gives way to the bracket of today's age,
    // so the two can differ; groupLabel below still names the event's.
    const int bracketKey = currentAge || row.bracket == 0 ? BracketByAge(a.age) : row.bracket;
    a.hasLoHi = true;
    if (bracketKey > 0) {
        a.hasAgeGroup = true;
        a.ageGroup = DivisionName(bracketKey);
        a.loHi = bracketKey;
        if (o.recordHeaders && row.bracket > 0)
            a.groupLabel = DivisionName(row.bracket);
    } else {
        // Without a bracket the row's own loHi is kept and the age group stays unwritten.
        a.loHi = row.loHi;
    }
}

void AgesByGroup(const TopMarksOptions& o, const TopMarksRow& row, TopMarksRowAges& a, const QString& openAgeGroup)
{
    a.hasAge = true;
    if (row.ttype == QLatin1String("SCH")) {
        // School rows carry no age of their own; the 0 turns into lookupAge 99 at the end of
        // TopMarksAgesOf.
        a.age = 0;
    } else {
        const QDate ageUp = FieldDate(row.ageUp);
        a.age = AgeOnDate(row.birth.toQVariant(), QVariant(ageUp.isValid() ? ageUp : FieldDate(row.start)));
    }
    if (o.ageGrouping == QLatin1String("A")) {
        a.hasLoHi = a.hasAgeGroup = true;
        a.loHi = AgeGroupCode(a.age);
        if (a.loHi == 0) {
            a.dropped = true;
            return;
        }
        a.ageGroup = AgeGroupText(a.loHi);
        if (!(o.lowAge + o.highAge).trimmed().isEmpty()) {
            const double low = ValText(o.lowAge);
            const double high = ValText(o.highAge);
            // A bound of 0 or less does not limit: with low 11 and high 0, age 10 is dropped and
            // age 40 stays.
            if ((low > 0 && a.age < low) || (high > 0 && a.age > high))
                a.dropped = true;
        }
    } else if (o.sort == tmsEvent) {
        AgeGroupByDivision(a, row, 0, openAgeGroup);
    } else {
        OpenAgeGroup(a, openAgeGroup);
    }
}

} // namespace

TopMarksRowAges TopMarksAgesOf(const TopMarksOptions& o, const TopMarksRow& row, const QString& openAgeGroup)
{
    TopMarksRowAges a;
    if (FieldDate(row.birth).isValid()) {
        // Name sorts list no groups, so only the age is written, unless the list is made for
        // records.
        if ((o.sort == tmsName || o.sort == tmsNamePerPage) && !o.forRecords) {
            a.hasAge = true;
            a.age = AgeOnDate(row.birth.toQVariant(), QVariant(gOptAgeupToCurrent ? Today() : gOptSysAgeUp));
        } else if (o.ageGrouping == QLatin1String("D")) {
            AgesByDivision(o, row, a);
        } else {
            AgesByGroup(o, row, a, openAgeGroup);
        }
    } else if (o.ageGrouping == QLatin1String("O") && o.sort == tmsEvent) {
        // Without a birth date, athletes of other teams than schools sort after the school divisions.
        AgeGroupByDivision(a, row, row.ttype == QLatin1String("SCH") ? 0 : 15, openAgeGroup);
    } else {
        OpenAgeGroup(a, openAgeGroup);
    }
    a.lookupAge = a.hasAge && a.age != 0 ? a.age : 99;
    return a;
}

int GetDivisionIndex(const QString& division)
{
    const QString abbr = division.trimmed().toUpper();
    db::Recordset rs =
        gDb.OpenRecordset(QStringLiteral("SELECT Code, Type FROM CODE WHERE UCASE(TRIM(Abbr & ''))=? ORDER BY Type"),
                          db::dbOpenSnapshot, 0, {db::Variant(abbr)});
    int code = 0;
    bool division4 = false;
    // The first row read serves as a fallback until a type 4 row replaces it and ends the loop.
    // With types 2, 4, 4 the code comes from the second row and the third is not looked at.
    for (; !rs.Eof() && !division4; rs.MoveNext()) {
        const bool isDivision = rs.Value(QStringLiteral("Type")).nzLong() == 4;
        if (code == 0 || isDivision) {
            code = int(rs.Value(QStringLiteral("Code")).nzLong());
            division4 = isDivision;
        }
    }
    rs.Close();
    return code;
}

bool HasOpenDivisions()
{
    db::Recordset rs = gDb.OpenRecordset(
        QStringLiteral("SELECT TOP 1 MTEVENT FROM MTEVENT WHERE NOT DIVISION IS NULL AND DIVISION<>''"), db::dbOpenSnapshot);
    const bool any = !rs.Eof();
    rs.Close();
    return any;
}

} // namespace ks
