/*
 * Checks the age arithmetic and the lookups built on it, with rows handed in directly instead of
 * loaded from a database. Dates become ages, ages and letters become birth limits, and
 * FillBracketArray stores those limits for lookups by id, age or birth date. The arrays and the
 * option gOptNoAge are global, so a test clears them before it relies on an empty state, or
 * restores the old value afterwards.
 */
#include "CoreTestSupport.h"
#include "core/Ages.h"
#include "data/GetOptions.h"

#include <gtest/gtest.h>

using namespace ks;

// Age is the number of birthdays reached by the date, so it changes on the birthday itself, and a
// birth after the date gives a negative number.
TEST(Ages, AgeOnDate)
{
    EXPECT_EQ(AgeOnDate(QDate(2000, 5, 10), QDate(2010, 5, 10)), 10) << "the birthday itself counts";
    EXPECT_EQ(AgeOnDate(QDate(2000, 5, 10), QDate(2010, 5, 9)), 9);
    EXPECT_EQ(AgeOnDate(QDate(2000, 5, 10), QDate(2010, 4, 30)), 9);
    EXPECT_EQ(AgeOnDate(QDate(2000, 5, 10), QDate(2010, 6, 1)), 10);
    EXPECT_EQ(AgeOnDate(QDate(2000, 2, 29), QDate(2001, 2, 28)), 0) << "29 February: the old age on 28 February";
    EXPECT_EQ(AgeOnDate(QDate(2000, 2, 29), QDate(2001, 3, 1)), 1) << "and the new one on 1 March";
    EXPECT_EQ(AgeOnDate(QDate(2000, 2, 29), QDate(2004, 2, 29)), 4);
    EXPECT_EQ(AgeOnDate(QDate(2010, 6, 1), QDate(2010, 1, 1)), -1) << "a birth after the date";

    // The QVariant form answers 0 for a missing or unreadable date, the same value as for a child
    // under one; a plain number such as 42 is not taken as a date.
    EXPECT_EQ(AgeOnDate(QVariant(), QVariant(QDate(2010, 1, 1))), 0);
    EXPECT_EQ(AgeOnDate(QVariant(QDate(2000, 1, 1)), QVariant()), 0);
    EXPECT_EQ(AgeOnDate(QVariant(QStringLiteral("no date")), QVariant(QDate(2010, 1, 1))), 0);
    EXPECT_EQ(AgeOnDate(QVariant(42), QVariant(QDate(2010, 1, 1))), 0);
    // Text with slashes is read month first: as 5 October the age would be 9, not 10.
    EXPECT_EQ(AgeOnDate(QVariant(QStringLiteral("05/10/2000")), QVariant(QStringLiteral("2010-05-10"))), 10);
    EXPECT_EQ(AgeOnDate(QVariant(QDateTime(QDate(2000, 5, 10), QTime(23, 0))), QVariant(QDate(2010, 5, 10))), 10);
}

TEST(Ages, AgeGroupTexts)
{
    struct Case {
        int code;
        const char* text;
    };
    // A code is low age * 100 + high age. 1599 splits into 15 and 99, and a high age of 99 means
    // no upper limit; 12 splits into 0 and 12, so it reads as "& Under". A low age of one digit is
    // padded, as in "05-Ov".
    const Case cases[] = {{1599, "15-Ov"},    {599, "05-Ov"},   {1112, "11-12"},  {912, "09-12"},  {810, "08-10"},
                          {12, "12 & Under"}, {8, "8 & Under"}, {0, "0 & Under"}, {1314, "13-14"}, {9999, "99-Ov"}};
    for (const Case& c : cases)
        EXPECT_EQ(AgeGroupText(c.code), QLatin1String(c.text)) << c.code;

    // A bare 99 is low age 0 with no upper limit, and its text depends on this option. The old
    // value is put back because other tests share it.
    const quint8 saved = gOptNoAge;
    gOptNoAge = 0;
    EXPECT_EQ(AgeGroupText(99), QString());
    gOptNoAge = 1;
    EXPECT_EQ(AgeGroupText(99), QStringLiteral("Senior"));
    gOptNoAge = 2;
    EXPECT_EQ(AgeGroupText(99), QStringLiteral("Open"));
    gOptNoAge = saved;

    // This form takes the two ages apart and spells the words out. Unlike code 0 above, the pair 0
    // and 0 gives no text.
    EXPECT_EQ(AgeRangeText(0, 99), QStringLiteral("Open"));
    EXPECT_EQ(AgeRangeText(0, 0), QString());
    EXPECT_EQ(AgeRangeText(0, 12), QStringLiteral("12 and Under"));
    EXPECT_EQ(AgeRangeText(15, 99), QStringLiteral("15 and Over"));
    EXPECT_EQ(AgeRangeText(11, 12), QStringLiteral("11 - 12"));
}

TEST(Ages, DivisionLimitsOfAOneDayMeet)
{
    const QDate meet(2010, 6, 15);
    // "Y" counts by calendar year: 2010 - 9 = 2001 admits births up to the end of that year, and
    // 2010 - 12 = 1998 from its first day.
    BirthLimits y = ComputeBracketLimits(9, QStringLiteral("Y"), 12, QStringLiteral("Y"), meet, meet);
    EXPECT_EQ(y.latest, QDate(2001, 12, 31));
    EXPECT_EQ(y.earliest, QDate(1998, 1, 1));
    // "D" counts on the first day. The earliest birth is one day after the date 13 years back, 15
    // June 1997, because whoever was born on that date is already 13.
    BirthLimits d = ComputeBracketLimits(9, QStringLiteral("D"), 12, QStringLiteral("D"), meet, meet);
    EXPECT_EQ(d.latest, QDate(2001, 6, 15));
    EXPECT_EQ(d.earliest, QDate(1997, 6, 16));
    // "L": the last day itself, so an athlete born a day later (aged 8 on it) is not admitted
    BirthLimits l = ComputeBracketLimits(9, QStringLiteral("L"), 12, QStringLiteral("L"), meet, meet);
    EXPECT_EQ(l.latest, QDate(2001, 6, 15));
    EXPECT_EQ(l.earliest, QDate(1997, 6, 16));
}

TEST(Ages, DivisionLimitsAcrossYearEndsAndLeapDays)
{
    // a meet starting on 31 December: the day after is in the next year
    BirthLimits d = ComputeBracketLimits(9, QStringLiteral("D"), 12, QStringLiteral("D"), QDate(2010, 12, 31), QDate(2011, 1, 2));
    // Thirteen years before 31 December 2010 is 31 December 1997, and the day after it falls in
    // 1998.
    EXPECT_EQ(d.earliest, QDate(1998, 1, 1));
    EXPECT_EQ(d.latest, QDate(2001, 12, 31));
    BirthLimits l = ComputeBracketLimits(9, QStringLiteral("L"), 12, QStringLiteral("L"), QDate(2010, 12, 31), QDate(2011, 1, 2));
    // "L" counts from the last day, 2 January 2011, so both limits move into January: nine years
    // back is 2 January 2002, and thirteen years back plus a day is 3 January 1998.
    EXPECT_EQ(l.latest, QDate(2002, 1, 2));
    EXPECT_EQ(l.earliest, QDate(1998, 1, 3));

    // small letters count as capitals; an unknown letter is reckoned by the year
    BirthLimits lower =
        ComputeBracketLimits(9, QStringLiteral("d"), 12, QStringLiteral("d"), QDate(2010, 6, 15), QDate(2010, 6, 15));
    EXPECT_EQ(lower.latest, QDate(2001, 6, 15));
    BirthLimits unknown = ComputeBracketLimits(9, QStringLiteral("Q"), 12, QString(), QDate(2010, 6, 15), QDate(2010, 6, 15));
    EXPECT_EQ(unknown.latest, QDate(2001, 12, 31));
    EXPECT_EQ(unknown.earliest, QDate(1998, 1, 1));

    // Every birth date over several years, against the age the division's letters define:
    // admitted exactly when the age by the low letter reaches the low age and the age by the
    // high letter does not pass the high age.
    const QDate firsts[] = {QDate(2012, 2, 28), QDate(2012, 2, 29), QDate(2011, 2, 28), QDate(2010, 12, 31), QDate(2013, 3, 1)};
    const char* letters[] = {"Y", "D", "L"};
    for (const QDate& first : firsts) {
        // Three-day meets: the one from 28 February 2012 runs over the leap day to 1 March, and
        // the one from 31 December 2010 into the new year.
        const QDate last = first.addDays(2);
        for (const char* lo : letters) {
            for (const char* hi : letters) {
                const BirthLimits lim = ComputeBracketLimits(9, QLatin1String(lo), 12, QLatin1String(hi), first, last);
                // The age worked out independently of the limits: by year for "Y", on the first
                // day for "D", on the last day for "L".
                auto age = [&](const char* letter, const QDate& birth) {
                    if (letter[0] == 'Y')
                        return first.year() - birth.year();
                    return AgeOnDate(birth, letter[0] == 'D' ? first : last);
                };
                // The range runs two years below the earliest birth admitted and ends on 31
                // December 2004, the latest one "Y" admits for the 2013 meet (2013 - 9).
                for (QDate b(1996, 1, 1); b <= QDate(2004, 12, 31); b = b.addDays(1)) {
                    // Both limits are inclusive. The low letter decides only the low age and the
                    // high letter only the high age, so mixed pairs such as "L" with "D" are
                    // checked as well.
                    const bool admitted = lim.earliest <= b && b <= lim.latest;
                    const bool byAge = age(lo, b) >= 9 && age(hi, b) <= 12;
                    ASSERT_EQ(admitted, byAge) << "meet " << first.toString(Qt::ISODate).toStdString() << " " << lo << hi
                                               << " birth " << b.toString(Qt::ISODate).toStdString();
                }
            }
        }
    }
}

namespace {
// The ids 3, 1, 5 differ from the positions 0, 1, 2, so mixing up the two shows. The second row
// overlaps the others in age, and the third has no letters.
std::vector<BracketRow> DefaultishRows()
{
    return {
        {3, QStringLiteral("Boys 9-10"), QStringLiteral("Y"), QStringLiteral("D"), QStringLiteral("B10"), 9, 10},
        {1, QStringLiteral("Open"), QStringLiteral("L"), QStringLiteral("L"), QStringLiteral("OPN"), 0, 99},
        {5, QStringLiteral("Bad letters"), QString(), QString(), QStringLiteral("BAD"), 11, 12},
    };
}
} // namespace

TEST(Ages, BracketArrayLookups)
{
    // Other tests may have filled these arrays, so they are emptied to reach the state before a
    // first load.
    gBrackets.clear();
    gBracketNames.clear();
    EXPECT_EQ(BracketAbbr(3), QString()) << "never loaded";
    FillBracketArray({}, QDate(2010, 6, 15), QDate(2010, 6, 15));
    EXPECT_TRUE(gBrackets.empty());

    FillBracketArray(DefaultishRows(), QDate(2010, 6, 15), QDate(2010, 6, 16));
    ASSERT_EQ(gBrackets.size(), 3u);
    ASSERT_EQ(gBracketNames.size(), 3u);
    // BracketIndex turns an id into a position, with -1 for an id that is not there.
    EXPECT_EQ(BracketIndex(3), 0);
    EXPECT_EQ(BracketIndex(5), 2);
    EXPECT_EQ(BracketIndex(0), -1);
    EXPECT_EQ(BracketIndex(4), -1);
    EXPECT_EQ(BracketAbbr(3), QStringLiteral("B10"));
    EXPECT_EQ(BracketAbbr(4), QString());
    EXPECT_EQ(DivisionName(1), QStringLiteral("Open"));
    EXPECT_EQ(DivisionName(0), QString());

    QDate earliest, latest;
    EXPECT_TRUE(BracketBirthLimits(3, earliest, latest));
    // The two letters work separately: "Y" gives 2010 - 9 = 2001 to the end of the year, while "D"
    // gives 15 June 1999, eleven years back, plus one day.
    EXPECT_EQ(latest, QDate(2001, 12, 31));
    EXPECT_EQ(earliest, QDate(1999, 6, 16));
    EXPECT_FALSE(BracketBirthLimits(0, earliest, latest));

    // By "Y" this is 2010 - 2001 = 9, although the athlete is still 8 during the meet.
    EXPECT_EQ(AgeForBracket(3, QDate(2001, 12, 31), QDate(2010, 6, 15), QDate(2010, 6, 16)), 9);
    EXPECT_EQ(AgeForBracket(1, QDate(2000, 6, 16), QDate(2010, 6, 15), QDate(2010, 6, 16)), 10) << "by the last day";
    EXPECT_EQ(AgeForBracket(5, QDate(2000, 1, 1), QDate(2010, 6, 15), QDate(2010, 6, 16)), 0) << "no low letter";
    EXPECT_EQ(AgeForBracket(9, QDate(2000, 1, 1), QDate(2010, 6, 15), QDate(2010, 6, 16)), 0);
    EXPECT_EQ(AgeForBracket(3, QVariant(), QDate(2010, 6, 15), QDate(2010, 6, 16)), 0);

    // Age 10 fits both the first row and the open one; age 11 fits the open row at position 1
    // before the 11 to 12 row at position 2.
    EXPECT_EQ(BracketByAge(10), 3);
    EXPECT_EQ(BracketByAge(11), 1) << "the first row in array order wins";
    EXPECT_EQ(BracketByAge(100), 0);
    EXPECT_EQ(BracketByDate(QDate(2000, 3, 3)), 3);
    EXPECT_EQ(BracketByDate(QDate(1990, 3, 3)), 1);
    // Born after the meet, so even the open division, whose low age is 0, does not admit this
    // date.
    EXPECT_EQ(BracketByDate(QDate(2015, 3, 3)), 0);

    // The argument is a position here, so 0 means the row with id 3. Ages take two digits each and
    // a missing letter becomes a blank; a position past the end gives an empty string.
    EXPECT_EQ(BracketExportCode(0), QStringLiteral(" 0990910YD"));
    EXPECT_EQ(BracketExportCode(2), QStringLiteral(" 0991112  ")) << "ten characters even without letters";
    EXPECT_EQ(BracketExportCode(3), QString());

    // a load without rows leaves the arrays as they were
    FillBracketArray({}, QDate(2011, 1, 1), QDate(2011, 1, 1));
    EXPECT_EQ(gBrackets.size(), 3u);
    // Limits worked out again for 2011 would have moved this date to 31 December 2002.
    EXPECT_EQ(gBrackets[0].latest, QDate(2001, 12, 31));
}

TEST(Ages, AgeGroupCodes)
{
    gAgeGroups.clear();
    EXPECT_EQ(AgeGroupCode(12), 99) << "no age group in use: open";
    FillAgeGroupArray({});
    EXPECT_EQ(AgeGroupCode(12), 99);
    // A code is again low age * 100 + high age: 9 and 10 give 910, 13 and 99 give 1399, and 0 and
    // 8 give plain 8.
    FillAgeGroupArray({{0, 8}, {9, 10}, {11, 12}, {13, 99}});
    EXPECT_EQ(AgeGroupCode(8), 8);
    EXPECT_EQ(AgeGroupCode(9), 910);
    EXPECT_EQ(AgeGroupCode(12), 1112);
    EXPECT_EQ(AgeGroupCode(40), 1399);
    // With groups loaded, an age that fits none gives 0; the 99 for open is the answer only while
    // the array is empty.
    EXPECT_EQ(AgeGroupCode(-1), 0);
    FillAgeGroupArray({});
    EXPECT_EQ(AgeGroupCode(9), 910) << "a load without rows keeps the groups";
}
