#include "InterchangeTestSupport.h"
#include "data/GetOptions.h"
#include "interchange/FileDates.h"
#include "interchange/FileNumber.h"

#include <limits>
#include <gtest/gtest.h>

using namespace ks;

TEST(FileNumber, TheNumberRuleWhateverTheLocale)
{
    struct Case {
        const char* text;
        double value;
        bool digits;
        bool trailing;
        std::optional<qint64> hundredths;
    };
    const Case cases[] = {
        {" 12.34", 12.34, true, false, 1234},
        {"1 2", 12, true, false, 1200},
        {"12A", 12, true, true, 1200},
        {"-5.5-", -5.5, true, true, -550},
        {"", 0, false, false, 0},
        {"    ", 0, false, false, 0},
        {"3:21.45", 3, true, true, 300},
        {"+.5", 0.5, true, false, 50},
        {"12,5", 12, true, true, 1200}, // a comma is no decimal separator
        {"1.2.3", 1.2, true, true, 120},
        {"0.125", 0.125, true, false, 12}, // halves to the even hundredth
        {"0.135", 0.135, true, false, 14},
        {"1234567890123456789012", 0, true, false, std::nullopt},
        {"12\xB2", 12, true, true, 1200}, // a superscript digit of the code page is no digit
    };
    for (const Case& c : cases) {
        const FileNumber n = ReadFileNumber(QString::fromLatin1(c.text));
        if (c.hundredths) {
            EXPECT_DOUBLE_EQ(n.value(), c.value) << c.text;
        }
        EXPECT_EQ(n.digits, c.digits) << c.text;
        EXPECT_EQ(n.trailing, c.trailing) << c.text;
        EXPECT_EQ(ScaledValue(n, 2), c.hundredths) << c.text;
        // Read from the line's bytes, with no text made, the number is the same.
        const FileNumber b = ReadFileNumber(QByteArrayView(c.text));
        EXPECT_EQ(ScaledValue(b, 2), c.hundredths) << c.text;
        EXPECT_EQ(std::tie(b.digits, b.trailing, b.tooLong), std::tie(n.digits, n.trailing, n.tooLong)) << c.text;
    }
    EXPECT_EQ(ScaledValue(ReadFileNumber(u"2.5"), 0), 2);
    EXPECT_EQ(ScaledValue(ReadFileNumber(u"3.5"), 0), 4);
    EXPECT_EQ(ScaledValue(ReadFileNumber(u"-2.5"), 0), -2);
}

// Eighteen digits are read exactly, a nineteenth makes the number too long; leading zeros cost no
// digit.
TEST(FileNumber, EighteenDigitsAndOneMore)
{
    const struct {
        const char* text;
        std::optional<qint64> whole;
    } cases[] = {
        {"123456789012345678", 123456789012345678LL},   {"000123456789012345678", 123456789012345678LL},
        {"-999999999999999999", -999999999999999999LL}, {"1234567890123456789", std::nullopt},
        {"9999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const FileNumber n = ReadFileNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(n.tooLong, !c.whole) << c.text;
        EXPECT_EQ(n.plain(), bool(c.whole)) << c.text;
        EXPECT_EQ(ScaledValue(n, 0), c.whole) << c.text;
        EXPECT_EQ(ScaledValue(ReadFileNumber(QByteArrayView(c.text)), 0), c.whole) << c.text;
    }
}

// Scaled to hundredths or tenths, the largest number that still fits 64 bits is exact; one more
// is no number rather than a wrapped one.
TEST(FileNumber, AScaledValueUpToSixtyFourBitsAndOnePast)
{
    const struct {
        const char* text;
        int scale;
        std::optional<qint64> scaled;
    } cases[] = {
        {"92233720368547758", 2, 9223372036854775800LL},
        {"92233720368547759", 2, std::nullopt},
        {"-92233720368547758", 2, -9223372036854775800LL},
        {"922337203685477580", 1, 9223372036854775800LL},
        {"922337203685477581", 1, std::nullopt},
        {"922337203685477580.7", 1, std::nullopt}, // the nineteenth digit makes it too long
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaledValue(ReadFileNumber(QString::fromLatin1(c.text)), c.scale), c.scaled) << c.text;
}

TEST(FileNumber, FieldsOfEachWidth)
{
    EXPECT_EQ(AsInteger(32767), qint16(32767));
    EXPECT_EQ(AsInteger(32768), std::nullopt);
    EXPECT_EQ(AsInteger(-32768), qint16(-32768));
    EXPECT_EQ(AsInteger(-32769), std::nullopt);
    EXPECT_EQ(AsInteger(std::nullopt), std::nullopt); // a blank field is no number, not 0
    EXPECT_EQ(AsLong(2147483647LL), 2147483647);
    EXPECT_EQ(AsLong(2147483648LL), std::nullopt);
    EXPECT_EQ(AsLong(-2147483648LL), std::numeric_limits<qint32>::min());
    EXPECT_EQ(AsLong(-2147483649LL), std::nullopt);
    EXPECT_EQ(AsLong(std::nullopt), std::nullopt);
    EXPECT_EQ(WholeNumberOf(u"99999999999"), 2147483647);
    EXPECT_EQ(WholeNumberOf(u"x"), 0);
}

class FileDatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedOrder_ = gDateOrder;
        savedNoDate_ = gNoDate;
        gNoDate = QDate(1900, 1, 1);
    }
    void TearDown() override
    {
        gDateOrder = savedOrder_;
        gNoDate = savedNoDate_;
    }

private:
    quint8 savedOrder_ = 0;
    QDate savedNoDate_;
};

TEST_F(FileDatesTest, ValuesByTheirColumnsWhateverTheSystemOrder)
{
    struct Case {
        const char* text;
        QDate date;
    };
    const QDate noDate(1900, 1, 1);
    const Case cases[] = {
        // clang-format off
        {"12/31/99", QDate(1999, 12, 31)}, {"12/31-99", QDate(2099, 12, 31)}, {"01/15-03", QDate(2003, 1, 15)},
        {"01/15/03", QDate(2003, 1, 15)}, // "/" keeps the old window: 00-29 after 2000
        {"01/15/30", QDate(1930, 1, 15)},  {"01/15/29", QDate(2029, 1, 15)}, {"01/15/00", QDate(2000, 1, 15)},
        {"01/15-00", QDate(2000, 1, 15)},  {"13/45/99", noDate},            {"02/30/01", noDate},
        {"        ", ZeroDate()},          {"", ZeroDate()},                {"ab/cd/ef", noDate},
        // clang-format on
        {" 3/ 4/05", QDate(2005, 3, 4)},
        {"03/04/  ", noDate}, // a blank part is no number: no year 2000
    };
    for (quint8 order : {quint8(0), quint8(1), quint8(2)}) {
        gDateOrder = order;
        for (const Case& c : cases)
            EXPECT_EQ(FileDateValue(QString::fromLatin1(c.text)), c.date) << c.text << " order " << int(order);
    }
    EXPECT_EQ(ZeroDate(), QDate(1899, 12, 30));
}

TEST_F(FileDatesTest, TextsForShowingFollowTheSystemOrder)
{
    gDateOrder = 0;
    EXPECT_EQ(ConvertFileDate(QStringLiteral("12/31/99")), ConvertFileDate(QStringLiteral("12/31-99")));
    EXPECT_EQ(ConvertFileDate(QStringLiteral("03/04/05")), QStringLiteral("03/04/05"));
    gDateOrder = 1;
    EXPECT_EQ(ConvertFileDate(QStringLiteral("03/04/05")), QStringLiteral("04/03/05"));
    EXPECT_EQ(ConvertPackedDate(QStringLiteral("0304052")), QStringLiteral("04/03/052"));
    gDateOrder = 2;
    EXPECT_EQ(ConvertFileDate(QStringLiteral("03/04/05")), QStringLiteral("05/03/04"));
    gDateOrder = 7;
    EXPECT_EQ(ConvertFileDate(QStringLiteral("03/04/05")), QString());
}

TEST_F(FileDatesTest, PackedAndDigitDates)
{
    EXPECT_EQ(PackedDateValue(u"031508"), QDate(2008, 3, 15));
    EXPECT_EQ(PackedDateValue(u"03151998"), QDate(1998, 3, 15));
    EXPECT_EQ(PackedDateValue(u"      "), ZeroDate());
    EXPECT_EQ(PackedDateValue(u"0315    "), gNoDate); // month and day without a year
    EXPECT_EQ(DigitsDateValue(u"07042003"), QDate(2003, 7, 4));
    EXPECT_EQ(DigitsDateValue(u"        "), ZeroDate());
    EXPECT_EQ(DigitsDateValue(u"JULY2003"), gNoDate);
    EXPECT_EQ(DigitsDateValue(u"070403  "), gNoDate); // a two-digit year is not this field's
    EXPECT_EQ(DigitsDateValue(u"0704200"), gNoDate);  // nor three digits at the end of a shorter field
    EXPECT_EQ(DigitsDateValue(u"00042003"), gNoDate);
    EXPECT_EQ(DigitsDateValue(u"07002003"), gNoDate);
    EXPECT_EQ(DigitsDateValue(u"07-42003"), gNoDate);
    EXPECT_EQ(DigitsDateValue(u"0704-003"), gNoDate);
}

// The four year columns of a digits date name a year from 100 on; below it they name none.
TEST_F(FileDatesTest, ADigitsDatesYearStartsAtOneHundred)
{
    const struct {
        const char16_t* field;
        QDate date;
    } cases[] = {
        {u"07040099", gNoDate},
        {u"07040100", QDate(100, 7, 4)},
        {u"07040101", QDate(101, 7, 4)},
        {u"07041999", QDate(1999, 7, 4)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitsDateValue(c.field), c.date) << QString::fromUtf16(c.field).toStdString();
}

// A packed date's year of one or two digits is read as a two-digit year; three or four digits
// are the year as written. A meet-event file's four year columns name a year from 100 on.
TEST_F(FileDatesTest, YearsByTheirCountOfDigits)
{
    const struct {
        const char16_t* field;
        QDate packed;
        QDate meetEvent;
    } cases[] = {
        {u"03158", QDate(2008, 3, 15), QDate()},     {u"031529", QDate(2029, 3, 15), QDate()},
        {u"031530", QDate(1930, 3, 15), QDate()},    {u"0315199", QDate(199, 3, 15), QDate()},
        {u"03/15/0099", gNoDate, QDate()},           {u"03/15/0100", gNoDate, QDate(100, 3, 15)},
        {u"03/15/0101", gNoDate, QDate(101, 3, 15)}, {u"031500", QDate(2000, 3, 15), QDate()},
        {u"03150", QDate(2000, 3, 15), QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.field).toStdString());
        EXPECT_EQ(PackedDateValue(c.field), c.packed);
        EXPECT_EQ(MeetEventDateValue(c.field), c.meetEvent);
    }
}

TEST_F(FileDatesTest, MeetEventDatesKeepTheFourDigitYear)
{
    const QString field = QStringLiteral("03/15/2024");
    gDateOrder = 0;
    EXPECT_EQ(MeetEventDateText(field), field);
    gDateOrder = 1;
    EXPECT_EQ(MeetEventDateText(field), QStringLiteral("15/03/2024"));
    gDateOrder = 2;
    EXPECT_EQ(MeetEventDateText(field), QStringLiteral("2024/03/15"));
    EXPECT_EQ(MeetEventDateValue(field), QDate(2024, 3, 15));
    EXPECT_FALSE(MeetEventDateValue(u"13/45/2024").isValid());
    EXPECT_FALSE(MeetEventDateValue(u"").isValid());
}
