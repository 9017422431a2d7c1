// A packed date's year is whatever follows its month and day: none at four characters; one or two
// digits are a two-digit year, three or more the year as written.
#include "data/GetOptions.h"
#include "interchange/FileDates.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(PackedDate, TheYearStartsAfterTheFourthCharacter)
{
    // "No date" as a dated database holds it, told apart from an invalid date.
    const QDate savedNoDate = gNoDate;
    gNoDate = QDate(1900, 1, 1);
    const struct {
        const char16_t* field;
        QDate date;
    } cases[] = {
        {u"0315", gNoDate},
        {u"03158", QDate(2008, 3, 15)},
        {u"031531", QDate(1931, 3, 15)},
        {u"0315199", QDate(199, 3, 15)},
        {u"0315 8  ", QDate(2008, 3, 15)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackedDateValue(c.field), c.date) << QString::fromUtf16(c.field).toStdString();
    gNoDate = savedNoDate;
}
