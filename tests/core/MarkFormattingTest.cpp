/*
 * Checks the text and number helpers for marks against tables of expected values: times, field
 * measures, points, no-mark words, distances, standards and unit conversion. Marks are integers.
 * Times are positive hundredths of a second, while field and points results are negative, so a
 * larger number is the worse result throughout. The last test feeds formatter output back through
 * ParseMark and expects the same integer, which ties the two sides together. Some helpers read
 * global adjustment offsets, so a test that changes one must put it back.
 */
#include "CoreTestSupport.h"
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"
#include "data/GetOptions.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(MarkFormatting, FormatTime)
{
    struct Case {
        qint32 value;
        const char* text;
    };
    // The value is hundredths of a second: 6523 is 65.23 s and reads 1:05.23, and 360000 is the
    // first value with an hours part. Below one second there is no leading zero, so 45 gives .45.
    // The sign is dropped, as -1234 shows.
    const Case cases[] = {
        // clang-format off
        {0, ".00"},          {45, ".45"},          {99, ".99"},         {100, "1.00"},         {523, "5.23"},
        {1000, "10.00"},     {5999, "59.99"},      {6000, "1:00.00"},   {6523, "1:05.23"},     {60000, "10:00.00"},
        {359999, "59:59.99"}, {360000, "1:00:00.00"}, {360500, "1:00:05.00"}, {3600000, "10:00:00.00"},
        {-1234, "12.34"},    {-5, ".05"},
        // clang-format on
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTime(c.value, false), QLatin1String(c.text)) << c.value;
    // Padding fills to ten characters on the left: 5.23 gets six blanks. 1:00:05.00 is already ten
    // long and stays as it is.
    EXPECT_EQ(FormatTime(523, true), QStringLiteral("      5.23"));
    EXPECT_EQ(FormatTime(360500, true), QStringLiteral("1:00:05.00"));
    EXPECT_EQ(FormatTime(-1234, true), QStringLiteral("12.34")) << "a negative value is never padded";
}

TEST(MarkFormatting, HandTimes)
{
    // Hand times go up to the next tenth, not to the nearest: 1234 becomes 12.4 and 1144 becomes
    // 11.5. An exact tenth such as 1230 is left alone.
    EXPECT_EQ(FormatHandTime(1234), QStringLiteral("12.4V"));
    EXPECT_EQ(FormatHandTime(1230), QStringLiteral("12.3V"));
    EXPECT_EQ(FormatHandTime(1144), QStringLiteral("11.5V"));

    // the fully-automatic adjustment with the offsets of a new database (24, 14, 0)
    ASSERT_EQ(gOptFATUnder200, 24);
    ASSERT_EQ(gOptFATOver200, 14);
    ASSERT_EQ(gOptFATOver400, 0);
    // The distance picks the offset and the bounds matter: 299 still adds 24 (1234 + 24 = 1258),
    // 300 to 400 add 14 (1248), and 401 adds the third offset, here 0. Event 3 gets no offset at
    // all, even at 100.
    struct Case {
        qint32 distance;
        int event;
        const char* text;
    };
    const Case cases[] = {
        {100, 1, "12.58"}, {250, 1, "12.58"}, {299, 5, "12.58"}, {300, 1, "12.48"},
        {400, 2, "12.48"}, {401, 2, "12.34"}, {100, 3, "12.34"}, {15, 3, "12.34"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FatAdjustedTime(1234, c.distance, c.event), QLatin1String(c.text)) << c.distance << " event " << c.event;

    // The offset is a global that other tests read, so it is saved and restored. EXPECT does not
    // leave the function on failure, so the restore still runs. With 7 the result is 1234 + 7 =
    // 1241.
    const qint32 saved = gOptFATOver400;
    gOptFATOver400 = 7;
    EXPECT_EQ(FatAdjustedTime(1234, 1500, 2), QStringLiteral("12.41"));
    gOptFATOver400 = saved;
}

TEST(MarkFormatting, FieldAndPointsTexts)
{
    // Metric marks are hundredths of a metre and show their magnitude, so 650 and -650 read the
    // same.
    EXPECT_EQ(FormatMetric(650), QStringLiteral("6.50m"));
    EXPECT_EQ(FormatMetric(-650), QStringLiteral("6.50m"));
    EXPECT_EQ(FormatMetric(95), QStringLiteral(".95m"));
    EXPECT_EQ(FormatMetric(30000), QStringLiteral("300.00m"));

    // English marks are hundredths of an inch, 1200 to the foot: 7050 = 5 * 1200 + 1050, which is
    // 5-10.50. Inches drop to the quarter below, so 10.99 shows as 10.75, and 4103 = 3 * 1200 +
    // 503 shows as 3-05.00.
    EXPECT_EQ(FormatEnglish(7050, false), QStringLiteral("5-10.50"));
    EXPECT_EQ(FormatEnglish(6600, false), QStringLiteral("5-06.00"));
    EXPECT_EQ(FormatEnglish(7099, false), QStringLiteral("5-10.75"));
    EXPECT_EQ(FormatEnglish(-7099, false), FormatEnglish(7099, false));
    EXPECT_EQ(FormatEnglish(1050, false), QStringLiteral("0-10.50"));
    EXPECT_EQ(FormatEnglish(2903 + 1200, false), QStringLiteral("3-05.00"));
    // With the flag set, 650 comes out as bare inches without the feet part or the trailing zero.
    EXPECT_EQ(FormatEnglish(650, true), QStringLiteral("6.5"));
    // The fraction of an inch is dropped here: 7050 gives 5-10. 180300 is 150 * 1200 + 300, so
    // 150-03.
    EXPECT_EQ(FormatFeetInches(7050), QStringLiteral("5-10"));
    EXPECT_EQ(FormatFeetInches(-180300), QStringLiteral("150-03"));

    // The mark is divided by 100 and trailing zeros go, together with the point when nothing
    // follows it: 700 gives 7, 650 gives 6.5.
    EXPECT_EQ(MarkToText(700), QStringLiteral("7"));
    EXPECT_EQ(MarkToText(645), QStringLiteral("6.45"));
    EXPECT_EQ(MarkToText(650), QStringLiteral("6.5"));
    EXPECT_EQ(MarkToText(-500000), QStringLiteral("5000"));
    EXPECT_EQ(MarkToText(-654321), QStringLiteral("6543.21"));

    struct Points {
        const char* text;
        const char* shown;
    };
    // Points arrive as text holding hundredths: 250 is 2.5 and 50 is .5. Empty or blank text must
    // give an empty result, not 0.
    const Points points[] = {{"1000", "10"}, {"250", "2.5"}, {"333", "3.33"}, {"50", ".5"},
                             {"", ""},       {"   ", ""},    {"1050", "10.5"}};
    for (const Points& p : points)
        EXPECT_EQ(FormatPoints(QString::fromLatin1(p.text)), QLatin1String(p.shown)) << p.text;
}

TEST(MarkFormatting, MarkTextAndNoMarkWords)
{
    // The event decides how the number is read, and the unit matters just for measures. Event 23
    // is points, so -712300 is divided by 100 to 7123. An empty unit counts as metric.
    EXPECT_EQ(MarkText(1234, 1, QStringLiteral("M")), QStringLiteral("12.34"));
    EXPECT_EQ(MarkText(-650, 11, QStringLiteral("M")), QStringLiteral("6.50m"));
    EXPECT_EQ(MarkText(-650, 11, QString()), QStringLiteral("6.50m"));
    EXPECT_EQ(MarkText(-7050, 11, QStringLiteral("E")), QStringLiteral("5-10.50"));
    EXPECT_EQ(MarkText(-712300, 23, QStringLiteral("M")), QStringLiteral("7123"));
    EXPECT_EQ(MarkText(-650, 31, QStringLiteral("M")), QStringLiteral("6.50m")) << "Super Weight is a throw";

    struct Word {
        int event;
        const char* markText; // MarkText of 0
        const char* noMark;   // NoMarkWord(1, event)
        const char* code;     // NoMarkCode(event)
        const char* status4;  // ResultStatusText(4, event, 0)
    };
    // The rows sit on the edges of the event ranges, where a wrong bound would show: 8/9, 10/11,
    // 18/19, 22/23 and 28/29. The four helpers differ on purpose in this table: events 19 and 22
    // have no MarkText for 0 but do have a no-mark word, NoMarkCode falls back to NT where
    // NoMarkWord is empty, and event 31 gets ND from ResultStatusText alone.
    const Word words[] = {
        {1, "NT", "NT", "NT", "NT"},  {8, "NT", "NT", "NT", "NT"},  {9, "NH", "NH", "NH", "NH"},  {10, "NH", "NH", "NH", "NH"},
        {11, "ND", "ND", "ND", "ND"}, {17, "ND", "ND", "ND", "ND"}, {18, "ND", "ND", "ND", "ND"}, {19, "", "NT", "NT", "NT"},
        {22, "", "NT", "NT", "NT"},   {23, "NP", "NP", "NP", "NP"}, {28, "NP", "NP", "NP", "NP"}, {29, "", "", "NT", ""},
        {30, "", "", "NT", ""},       {31, "", "", "NT", "ND"},     {32, "", "", "NT", ""},       {0, "", "", "NT", ""},
        {40, "", "", "NT", ""},
    };
    for (const Word& w : words) {
        EXPECT_EQ(MarkText(0, w.event, QStringLiteral("M")), QLatin1String(w.markText)) << w.event;
        EXPECT_EQ(NoMarkWord(1, w.event), QLatin1String(w.noMark)) << w.event;
        EXPECT_EQ(NoMarkCode(w.event), QLatin1String(w.code)) << w.event;
        EXPECT_EQ(ResultStatusText(4, w.event, 0), QLatin1String(w.status4)) << w.event;
    }
    // A first argument of zero or less gives no word, whatever the event.
    EXPECT_EQ(NoMarkWord(0, 1), QString());
    EXPECT_EQ(NoMarkWord(-1, 9), QString());

    // Status 2 is the one here whose word depends on the event: FS for event 1, FAIL for 9 and 10,
    // FOUL for 11 and 13. Status 0 and the unknown 6 give an empty text.
    EXPECT_EQ(ResultStatusText(1, 11, 0), QStringLiteral("DQ"));
    EXPECT_EQ(ResultStatusText(2, 1, 100), QStringLiteral("FS"));
    EXPECT_EQ(ResultStatusText(2, 9, 0), QStringLiteral("FAIL"));
    EXPECT_EQ(ResultStatusText(2, 10, 0), QStringLiteral("FAIL"));
    EXPECT_EQ(ResultStatusText(2, 13, 0), QStringLiteral("FOUL"));
    EXPECT_EQ(ResultStatusText(3, 1, 100), QStringLiteral("SCR"));
    EXPECT_EQ(ResultStatusText(5, 1, 100), QStringLiteral("DNF"));
    EXPECT_EQ(ResultStatusText(0, 1, 100), QString());
    EXPECT_EQ(ResultStatusText(6, 1, 100), QString());
}

TEST(MarkFormatting, EventDistanceText)
{
    struct Case {
        qint32 distance;
        int event;
        const char* unit;
        int legs;
        const char* text;
    };
    // Events 19 and 22 divide the distance by the legs: 1600 / 4 gives 4x400m, and 4 / 4 gives 4x1
    // Mile. Events 20 and 21 show the whole distance although legs are given. Event 3 counts in
    // tenths, so 15 reads 1.5. For event 4 a small number is miles (3) and a large one is metres
    // or yards (100, 5000). Events 7 and 8 show nothing, nor does a distance of 0 for event 1.
    const Case cases[] = {
        {1600, 19, "M", 4, "4x400m"}, {4, 19, "M", 4, "4x1 Mile"}, {440, 22, "M", 4, "4x110m"},  {1600, 21, "M", 4, "1600m"},
        {800, 20, "E", 4, "800y"},    {60, 1, "E", 0, "60y"},      {400, 1, "M", 0, "400m"},     {10, 3, "M", 0, "1"},
        {20, 3, "E", 0, "2"},         {15, 3, "M", 0, "1.5"},      {5, 3, "M", 0, ".5"},         {3, 4, "M", 0, "3 Mile"},
        {5000, 4, "E", 0, "5000y"},   {100, 4, "M", 0, "100m"},    {0, 7, "M", 0, ""},           {21097, 7, "M", 0, ""},
        {0, 8, "M", 0, ""},           {0, 1, "M", 0, ""},          {1200, 19, "M", 3, "3x400m"}, {6400, 19, "E", 4, "4x1600y"},
    };
    for (const Case& c : cases) {
        // The function takes legs by reference and may write to it, so it gets a copy and the
        // table stays constant.
        int legs = c.legs;
        EXPECT_EQ(EventDistanceText(c.distance, c.event, QLatin1String(c.unit), legs), QLatin1String(c.text))
            << c.distance << " event " << c.event;
    }
    int legs = 0;
    EXPECT_EQ(EventDistanceText(1600, 19, QStringLiteral("M"), legs), QStringLiteral("4x400m"));
    EXPECT_EQ(legs, 4) << "a relay without legs is taken as four and written back";
}

TEST(MarkFormatting, StandardsAndDistances)
{
    // With the flag true a mark numerically above the standard gets the star, with false one below
    // it does. Equality gives none either way, and a standard of 0 means there is nothing to
    // compare with.
    const StandardPair better{1200, true};
    EXPECT_EQ(StandardStar(1250, better), QStringLiteral("*"));
    EXPECT_EQ(StandardStar(1200, better), QString());
    EXPECT_EQ(StandardStar(1150, better), QString());
    const StandardPair notBetter{1200, false};
    EXPECT_EQ(StandardStar(1150, notBetter), QStringLiteral("*"));
    EXPECT_EQ(StandardStar(1250, notBetter), QString());
    EXPECT_EQ(StandardStar(1250, StandardPair{0, true}), QString());
    // field marks are negative: a shorter throw (less negative) misses the standard
    EXPECT_EQ(StandardStar(-1000, StandardPair{-1200, true}), QStringLiteral("*"));

    EXPECT_EQ(StandardCount(1), 1);
    EXPECT_EQ(StandardCount(0), 0);
    EXPECT_EQ(StandardCount(-650), 0);

    struct Dist {
        qint32 distance;
        bool standard;
    };
    // 54/55 and 10000/10001 test the two ends. Being between them is not enough, since 150 is
    // refused, and 0 counts as standard while -5 does not.
    const Dist dists[] = {{0, true},    {54, false},  {55, true}, {150, false}, {10000, true}, {10001, false},
                          {1600, true}, {3200, true}, {1, false}, {-5, false},  {400, true},   {3000, true}};
    for (const Dist& d : dists)
        EXPECT_EQ(IsStandardDistance(d.distance), d.standard) << d.distance;
}

TEST(MarkFormatting, ConvertMarkRounding)
{
    struct Case {
        qint32 mark;
        const char* unit;
        int event;
        qint32 converted;
    };
    // English input becomes millimetres: 70.5 in * 25.4 = 1790.7, rounded to 1791. Metric input
    // becomes thousandths of an inch, after an allowance in centimetres that depends on the event.
    // The result is negative whatever the sign of the input, except for 0. The three half cases,
    // 63.5, 190.5 and 317.5, go to 64, 190 and 318, which plain rounding up would miss for 190.5.
    const Case cases[] = {
        {7050, "E", 11, -1791},                          // 5-10.50 = 1790.7 mm
        {-7050, "E", 11, -1791},  {200, "M", 9, -78819}, // (200 + 0.2) / 2.54 * 1000
        {-650, "M", 11, -256102},                        // (650 + 0.5) / 2.54 * 1000 = 256102.36
        {100, "M", 13, -39567},                          // allowance 0.5 for the shot put
        {100, "M", 14, -39764},                          // allowance 1 for the discus
        {100, "M", 10, -39449},                          // allowance 0.2 for the pole vault
        {250, "E", 11, -64},                             // 63.5 mm: halves go to the even number
        {750, "E", 11, -190},                            // 190.5 mm
        {1250, "E", 11, -318},                           // 317.5 mm
        {0, "E", 11, 0},          {7050, "", 11, -1791}, // any unit but M is English here
        {7050, "e", 11, -1791},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertMark(c.mark, QLatin1String(c.unit), c.event), c.converted) << c.mark << c.unit;

    // Marks of either unit are brought to one scale so that they can be compared. When both units
    // agree the mark is just multiplied by ten, giving millimetres or thousandths of an inch. When
    // they differ the numbers match those of ConvertMark. Times are scaled by ten as well.
    EXPECT_EQ(MarkInUnit(-650, QStringLiteral("M"), QStringLiteral("M"), 11), -6500);
    EXPECT_EQ(MarkInUnit(-650, QStringLiteral("M"), QStringLiteral("E"), 11), -256102);
    EXPECT_EQ(MarkInUnit(-7050, QStringLiteral("E"), QStringLiteral("M"), 11), -1791);
    EXPECT_EQ(MarkInUnit(-7050, QStringLiteral("E"), QStringLiteral("E"), 11), -70500);
    EXPECT_EQ(MarkInUnit(-650, QString(), QStringLiteral("M"), 11), -6500) << "any unit but E is metric here";
    EXPECT_EQ(MarkInUnit(1234, QStringLiteral("M"), QStringLiteral("M"), 1), 12340);
}

TEST(MarkFormatting, ListItem)
{
    const QString abc = QStringLiteral("A;B;C");
    // The index counts from 0, and one past the end gives the last item, so 5 still gives C. A
    // trailing separator makes an empty last item, which is why index 2 of "A;B;" is empty.
    EXPECT_EQ(ListItem(abc, 0), QStringLiteral("A"));
    EXPECT_EQ(ListItem(abc, 1), QStringLiteral("B"));
    EXPECT_EQ(ListItem(abc, 2), QStringLiteral("C"));
    EXPECT_EQ(ListItem(abc, 5), QStringLiteral("C"));
    EXPECT_EQ(ListItem(QStringLiteral("A;B;"), 2), QString());
    EXPECT_EQ(ListItem(QStringLiteral("12;Boys 9-10;9;10"), 3), QStringLiteral("10"));
    EXPECT_EQ(ListItem(QStringLiteral("only"), 0), QStringLiteral("only"));
    EXPECT_EQ(ListItem(QString(), 1), QString());
}

// What the parsers read, the formatters show again, and the other way round.
TEST(MarkFormatting, RoundTrips)
{
    ks::test::MessageRecorder rec;
    // The text is taken by value because ParseMark rewrites it. A refusal returns 0, which cannot
    // pass for a success because no loop below expects 0.
    auto parse = [](QString text, int event, qint32 distance, const char* unit) {
        qint32 mark = 0;
        QString exhibition, timing, u = QString::fromLatin1(unit);
        quint8 status = 0;
        const bool ok = ParseMark(text, mark, exhibition, event, distance, status, timing, u);
        return ok ? mark : 0;
    };
    // Starts at 100 because a time under one second is refused. The step 97 shares no factor with
    // 100, so the hundredths take every value, and the range passes the hour. The padded form
    // proves that leading blanks are ignored.
    for (qint32 t = 100; t < 400000; t += 97) {
        ASSERT_EQ(parse(FormatTime(t, false), 2, 800, "M"), t) << t;
        ASSERT_EQ(parse(FormatTime(t, true), 2, 800, "M"), t) << t;
    }
    // 100 plus multiples of 130 stays on whole tenths. Other values would be rounded up by the h
    // and not come back equal.
    for (qint32 t = 100; t < 40000; t += 130) // hand times keep their tenths
        ASSERT_EQ(parse(FormatTime(t, false) + QLatin1Char('h'), 1, 100, "M"), t) << t;
    for (qint32 cm = 1; cm <= 30000; cm += 7) // below a metre the text starts with "." (high jump only)
        ASSERT_EQ(parse(FormatMetric(-cm), cm < 100 ? 9 : 11, 0, "M"), -cm) << cm;
    // Steps of 25 are quarter inches, the finest FormatEnglish keeps. In the second check the
    // quote mark must turn the given unit M into English.
    for (qint32 e = 25; e <= 120000; e += 25) {
        ASSERT_EQ(parse(FormatEnglish(-e, false), 13, 0, "E"), -e) << e;
        ASSERT_EQ(parse(FormatEnglish(-e, false) + QLatin1Char('"'), 13, 0, "M"), -e) << e;
    }
    for (qint32 p = 1; p <= 12000; p += 13)
        ASSERT_EQ(parse(MarkToText(-p * 100), 23, 0, "M"), -p * 100) << p;
    EXPECT_TRUE(rec.messages().isEmpty()) << rec.messages().join(u'|').toStdString();
}
