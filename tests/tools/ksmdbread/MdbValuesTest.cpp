// The reader tool's type map and value decoding over the reader library's type numbers and the
// texts it binds.
#include "MdbValues.h"

#include "platform/db/Types.h"

#include <QTime>

#include <gtest/gtest.h>

#include <limits>

using namespace ksmdb;
namespace db = ks::db;

namespace {

// The columns are the library's type number, its size in bytes, the one-byte text flag and the
// auto number flag, then the field expected. Only Text derives its size from the column: 60 bytes
// at two a character give 30, 30 bytes at one a character give 30, and a size of 0 falls back to
// 255. For other types the size is ignored, so a 16-byte binary column still expects 0.
TEST(MdbTypeMap, EveryTypeOfTheOlderFormats)
{
    const struct {
        int type;
        int size;
        bool jet3;
        bool autoInc;
        int engineType;
        int engineSize;
        bool engineAuto;
    } rows[] = {
        {0x01, 0, false, false, db::dbBoolean, 0, false},
        {0x02, 1, false, false, db::dbByte, 0, false},
        {0x03, 2, false, false, db::dbInteger, 0, false},
        {0x04, 4, false, true, db::dbLong, 0, true},
        {0x04, 4, false, false, db::dbLong, 0, false},
        {0x05, 8, false, false, db::dbCurrency, 0, false},
        {0x06, 4, false, false, db::dbSingle, 0, false},
        {0x07, 8, false, false, db::dbDouble, 0, false},
        {0x08, 8, false, false, db::dbDate, 0, false},
        {0x0a, 60, false, false, db::dbText, 30, false}, // two bytes a character
        {0x0a, 30, true, false, db::dbText, 30, false},  // one byte a character
        {0x0a, 0, true, false, db::dbText, 255, false},
        {0x0c, 0, false, false, db::dbMemo, 0, false},
        {0x09, 16, false, false, db::dbLongBinary, 0, false},
        {0x0b, 0, false, false, db::dbLongBinary, 0, false},
        {0x0f, 16, false, false, db::dbText, 38, false},
        {0x10, 17, false, false, db::dbDouble, 0, false},
    };
    for (const auto& r : rows) {
        const auto shape = MapColumn(r.type, r.size, r.jet3, r.autoInc);
        // An ASSERT, not an EXPECT, because the next lines read through the optional; the first
        // type without a field ends the test there.
        ASSERT_TRUE(shape.has_value()) << r.type;
        EXPECT_EQ(shape->type, r.engineType) << r.type;
        EXPECT_EQ(shape->size, r.engineSize) << r.type;
        EXPECT_EQ(shape->autoIncrement, r.engineAuto) << r.type;
    }
    // Kept out of the table because its result is no field at all: nullopt tells the copy to leave
    // the column out and go on.
    EXPECT_FALSE(MapColumn(0x12, 0, false, false).has_value()) << "complex columns have no place";
}

// Each expectation joins the value's text and the number of its variant type with a slash, so a
// right text under a wrong type still fails: "200/3" is a Byte and "200/4" would be an Integer.
// Numbers outside their type's range, such as 300 for a Byte or 40000 for an Integer, must become
// Null and not wrap round.
TEST(MdbDecode, BoundTextsBecomeEngineValues)
{
    const struct {
        int type;
        const char* bound;
        const char* expect; // "null" or the value's text and type
    } rows[] = {
        {0x01, "1", "True/2"},
        {0x01, "0", "False/2"},
        {0x02, "200", "200/3"},
        {0x02, "300", "null"},
        {0x03, "-32768", "-32768/4"},
        {0x03, "40000", "null"},
        {0x04, "2147483647", "2147483647/5"},
        {0x04, "12x", "null"},
        {0x05, "12.3400", "12.34/8"},
        {0x06, "1.5", "1.5/6"},
        {0x07, "-0.25", "-0.25/7"},
        {0x08, "2004-05-01 13:45:10", "2004-05-01 13:45:10/9"},
        {0x08, "2004-03-28 02:30:00", "2004-03-28 02:30:00/9"},
        {0x08, "not a date", "null"},
        {0x0a, "M\xc3\xbcller", "M\xc3\xbcller/10"},
        {0x0a, "", "null"},
        {0x0c, "a long note", "a long note/10"},
    };
    for (const auto& r : rows) {
        const db::Variant v = DecodeValue(r.type, QByteArray(r.bound));
        QString got;
        // Null is sorted out first, since it has neither text nor date to show. A date is spelled
        // out from its two parts, the day and the seconds since midnight, so 13:45:10 is held as
        // 49510 and turned back into a time here.
        if (v.isNull())
            got = QStringLiteral("null");
        else if (v.type() == db::VarType::Date)
            got = v.toDateValue().date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
                  + QTime(0, 0).addSecs(v.toDateValue().seconds).toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("/9");
        else
            got = v.toString() + QLatin1Char('/') + QString::number(int(v.type()));
        EXPECT_EQ(got, QString::fromUtf8(r.expect)) << r.type << " " << r.bound;
    }
}

// Results are whole numbers of ten-thousandths, so "7.5" is 75000. "1.23455" and "-1.23455" give
// 12346 and -12346, which pins rounding away from zero on both sides. "1.2.3" is refused because
// reading stops at the second point with text left over.
TEST(MdbDecode, CurrencyTextsExactly)
{
    const struct {
        const char* text;
        // An optional, so that a text that is no number stays apart from a true zero.
        std::optional<qint64> scaled;
    } rows[] = {
        // clang-format off
        {"0", 0},           {"12.3456", 123456},    {"-12.3456", -123456}, {"7.5", 75000},
        {"1.23455", 12346}, {"-1.23455", -12346},   {"abc", std::nullopt}, {"", std::nullopt},
        // clang-format on
        {"1.2.3", std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ParseCurrency(QByteArray(r.text)), r.scaled) << r.text;
}

// Dates the library cannot convert (it writes day 0 of January 1900 for them) from their stored
// day numbers: years before 1900, before 1000 and as late as 9999, times of day on both sides of
// the epoch.
TEST(MdbDecode, DayNumbersOfEveryYearTheFormatAllows)
{
    // The fraction counts forward from midnight even below zero: -1.25 is one day before the epoch
    // at 06:00, not 18:00 two days before. 0.9999999 rounds to a full 86400 seconds and so moves
    // on to the next day, while 2958465.999994 rounds to 86399 and stays within the last day
    // allowed. -693593 and 2958466 are refused for their years, 1 and 10000; 1e300 is refused for
    // its size before it is turned into a day count.
    const struct {
        double days;
        const char* expect; // "" when refused
    } rows[] = {
        // clang-format off
        {0.0, "1899-12-30 00:00:00"},       {1.5, "1899-12-31 12:00:00"},
        {-1.25, "1899-12-29 06:00:00"},      {2958465.0, "9999-12-31 00:00:00"},
        {2958465.999994, "9999-12-31 23:59:59"}, {-657434.0, "0100-01-01 00:00:00"},
        {-300000.0, "1078-08-16 00:00:00"},  {-693593.0, ""},
        {2958466.0, ""},                      {0.9999999, "1899-12-31 00:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), ""}, {1e300, ""},
        // clang-format on
    };
    for (const auto& r : rows) {
        const auto v = DecodeDayNumber(r.days);
        const QString got = v ? v->date.toString(QStringLiteral("yyyy-MM-dd "))
                                    + QTime(0, 0).addSecs(v->seconds).toString(QStringLiteral("HH:mm:ss"))
                              : QString();
        // A refused number leaves a null string, which Qt compares equal to the empty text in the
        // table.
        EXPECT_EQ(got, QString::fromLatin1(r.expect)) << r.days;
    }
}

// A match makes the copy of the whole table fail, so both sides matter: each kind of complaint
// must be found whatever its case, and harmless notes must not be.
TEST(MdbReadErrors, WhatTheLibraryPrintsWhenAPageFails)
{
    EXPECT_TRUE(ReportsReadError(QStringLiteral("error: reading page 84 failed.\n")));
    EXPECT_TRUE(
        ReportsReadError(QStringLiteral("warning: Invalid data location detected in mdb_crack_row. Table:RESULT Column:3\n")));
    EXPECT_TRUE(ReportsReadError(QStringLiteral("Warning: incorrect memo length\n")));
    EXPECT_FALSE(ReportsReadError(QString()));
    // The tool's own note on a column it leaves out is no read error.
    EXPECT_FALSE(ReportsReadError(QStringLiteral("ksmdbread: RESULT.PHOTO of type 18 is left out\n")));
}

} // namespace
