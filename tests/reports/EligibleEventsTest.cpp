// The event lists that give a group's events their grid columns, their labels and standards,
// the age at the meet and the several-meets condition of the results query.
#include "EligibilityFixture.h"

#include "core/MarkFormatting.h"
#include "reports/EligibleEvents.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::EligibilityTest;
using ks::test::EntryEvent;

namespace {

// The order matters: rows take their columns in the order the query returns them, so the offsets
// expected below hold only while events come by number and then letter.
const QString kAll = QStringLiteral("SELECT * FROM MTEVENTE WHERE MEET=? ORDER BY MTEV, MTEVX");

class EligibleEventsTest : public EligibilityTest {
protected:
    // Numbers run from 1, so the row at zero-based position k carries event number k + 1. The
    // other fields keep the defaults of EntryEvent, and the distance of 100 expected below is one
    // of them.
    void addEvents(int n)
    {
        for (int i = 1; i <= n; ++i)
            addEntryEvent({.mtEv = i});
    }
    db::Params meetParam() const { return {db::Variant(meet)}; }
};

TEST_F(EligibleEventsTest, NoRowsLeaveTheListAsItWas)
{
    // Starts with three filled slots, so a call that cleared or resized the list before finding no
    // rows would show.
    EligibleEventList list(3, db::Variant(QStringLiteral("kept")));
    EXPECT_FALSE(GetEligibleEventArray(list, kAll, meetParam()));
    EXPECT_FALSE(GetEntryEventArray(list, kAll, meetParam()));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].nzString(), QStringLiteral("kept"));
}

TEST_F(EligibleEventsTest, TwentyRowsFillSixteenColumns)
{
    addEvents(20);
    EligibleEventList list;
    ASSERT_TRUE(GetEligibleEventArray(list, kAll, meetParam()));
    // Sixteen columns of label, code and distance take slots 0 to 47, their standards 48 to 63,
    // and a null closes the list at 64.
    ASSERT_EQ(list.size(), 65u);
    // Row 15 is the last one found, at offset 45; rows 16 to 19 have no column and give -1.
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(GetEligibleOffset(list, EligibleEventLabel(QString::number(k + 1), QString(), QString())), k < 16 ? 3 * k : -1)
            << k;
    EXPECT_EQ(list[1].nzLong(), 1);   // the event code
    EXPECT_EQ(list[2].nzLong(), 100); // the distance
    EXPECT_TRUE(list[64].isNull());
}

TEST_F(EligibleEventsTest, TwentyFiveRowsFillTwentyTwoColumnsAndATwentyThirdSlot)
{
    addEvents(25);
    EligibleEventList list;
    ASSERT_TRUE(GetEntryEventArray(list, kAll, meetParam()));
    // Five slots a column: 22 columns fill 0 to 109, the 23rd label stands at 110, and 23 * 5 + 1
    // makes 116.
    ASSERT_EQ(list.size(), 116u);
    for (int k = 0; k < 25; ++k) {
        const QString label = EligibleEventLabel(QString::number(k + 1), QString(), QString());
        // The clamp keeps the index inside the list: row 24 would otherwise read slot 120 of 116.
        EXPECT_EQ(list[size_t(qMin(k, 22) * 5)].isNull(), false);
        // The 23rd label is stored at 110, yet the lookup stops after 22 columns and gives -1 for
        // it. With false it stops after 10, so row 10 is at 50 here and -1 below.
        EXPECT_EQ(GetEligibleOffsetSS(list, label, true), k < 22 ? 5 * k : -1) << k;
        EXPECT_EQ(GetEligibleOffsetSS(list, label, false), k < 10 ? 5 * k : -1) << k;
    }
    // Rows 24 and 25 must not overwrite the 23rd label.
    EXPECT_EQ(list[110].nzString(), EligibleEventLabel(QStringLiteral("23"), QString(), QString()));
}

TEST_F(EligibleEventsTest, LabelsAreExactTexts)
{
    // The number is right-aligned to three places, a missing letter holds its place with a blank,
    // and the last text is trimmed.
    EXPECT_EQ(EligibleEventLabel(QStringLiteral("5"), QStringLiteral("B"), QStringLiteral(" V ")), QStringLiteral("  5BV"));
    EXPECT_EQ(EligibleEventLabel(QStringLiteral("123"), QString(), QString()), QStringLiteral("123 "));
    EXPECT_EQ(EligibleEventLabel(QStringLiteral("12"), QStringLiteral("A"), QStringLiteral("JV")), QStringLiteral(" 12AJV"));
    addEntryEvent({.mtEv = 5, .mtEvX = QStringLiteral("b")});
    EligibleEventList list;
    ASSERT_TRUE(GetEligibleEventArray(list, kAll, meetParam()));
    // A lookup compares the whole label, so both the letter's case and the padding must match what
    // was stored.
    EXPECT_EQ(GetEligibleOffset(list, QStringLiteral("  5b")), 0);
    EXPECT_EQ(GetEligibleOffset(list, QStringLiteral("  5B")), -1);
    EXPECT_EQ(GetEligibleOffset(list, QStringLiteral(" 5b")), -1);
}

TEST_F(EligibleEventsTest, StandardsShowInTheEventsUnit)
{
    struct Case {
        EntryEvent event;
        QString text;
    };
    // The expected texts come from the formatters themselves, so the table checks which formatter
    // is chosen for each event and unit. A standard of 0 shows as no text.
    const Case cases[] = {
        {{.mtEv = 1, .event = 13, .distance = 0, .standard = -1200, .unit = QStringLiteral("M")}, FormatMetric(-1200)},
        {{.mtEv = 2, .event = 13, .distance = 0, .standard = -48000, .unit = QStringLiteral("E")}, FormatEnglish(-48000, false)},
        {{.mtEv = 3, .event = 31, .distance = 0, .standard = -900, .unit = QStringLiteral("M")}, FormatMetric(-900)},
        {{.mtEv = 4, .event = 24, .distance = 0, .standard = -350000}, MarkToText(-350000)},
        {{.mtEv = 5, .event = 1, .distance = 100, .standard = 1250}, FormatTime(1250, false)},
        {{.mtEv = 6, .event = 1, .distance = 100, .standard = 0}, QString()},
    };
    for (const Case& c : cases)
        addEntryEvent(c.event);
    EligibleEventList narrow, wide;
    ASSERT_TRUE(GetEligibleEventArray(narrow, kAll, meetParam()));
    ASSERT_TRUE(GetEntryEventArray(wide, kAll, meetParam()));
    for (size_t k = 0; k < std::size(cases); ++k) {
        // The narrow list keeps its standards together after the columns, the wide one in the
        // fourth slot of each column: for k = 2 these are slots 50 and 13.
        EXPECT_EQ(narrow[48 + k].nzString(), cases[k].text) << k;
        EXPECT_EQ(wide[5 * k + 3].nzString(), cases[k].text) << k;
    }
    // Without these two checks the comparisons above could pass on empty texts, or on metric and
    // English texts that are alike.
    EXPECT_FALSE(FormatMetric(-1200).isEmpty());
    EXPECT_NE(FormatEnglish(-48000, false), FormatMetric(-48000));
}

TEST(EligibleAges, AgeAtTheMeetIsAtLeastOne)
{
    struct Case {
        QDate reference, birth;
        int age;
    };
    // The birthday itself counts as the new age, and the day before does not. A reference before
    // the birth still gives 1. Someone born on 29 February turns a year older on 1 March in a
    // common year.
    const Case cases[] = {
        {{2022, 5, 15}, {2010, 5, 15}, 12}, {{2022, 5, 14}, {2010, 5, 15}, 11}, {{2010, 1, 1}, {2010, 5, 15}, 1},
        {{2020, 3, 9}, {2006, 3, 10}, 13},  {{2023, 2, 28}, {2008, 2, 29}, 14}, {{2023, 3, 1}, {2008, 2, 29}, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgeAtMeet(c.reference, c.birth), c.age) << c.reference.toString().toStdString();
}

TEST(EligibleMultiMeets, OneOrSeveralMeetsFromEntryOne)
{
    // Entry 0 is skipped. The parentheses hold the OR terms together, as AND binds tighter in SQL.
    EXPECT_EQ(GetMultiFilter({0, 7}), QStringLiteral(" AND (RESULT.MEET=7)"));
    EXPECT_EQ(GetMultiFilter({0, 12, 15, 40}), QStringLiteral(" AND (RESULT.MEET=12 OR RESULT.MEET=15 OR RESULT.MEET=40)"));
}

TEST(EligibleDistances, MilesKeepTheirTenth)
{
    // For event 3 the distance is in tenths, 15 giving 1.5, and a zero tenth is dropped; event 1
    // prints its distance unchanged.
    EXPECT_EQ(EligibleDistanceText(15, 3), QStringLiteral("1.5"));
    EXPECT_EQ(EligibleDistanceText(10, 3), QStringLiteral("1"));
    EXPECT_EQ(EligibleDistanceText(100, 1), QStringLiteral("100"));
    EXPECT_EQ(EligibleDistanceText(0, 13), QString());
}

} // namespace
