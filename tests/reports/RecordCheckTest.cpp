// The record comparison, the record-match rows and the update of the record file, and the
// all-records header rows and flags.
#include "TopMarksRecordsFixture.h"

#include "core/Ages.h"

#include <gtest/gtest.h>

#include <vector>

// The cases name only the members they set; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ks::test {

// Feeds known records and marks through the record checking code and compares the answers, report
// rows and stored records it leaves. A test stores records with addRecord, builds a RecordMark and
// a RecordHolder, and passes both to RecordCheck::isRecord; where rows are wanted, open() comes
// before the marks and close() before the rows are read back. Scores are whole hundredths in which
// lower is better, so 12.50 is 1250 while a jump of 6.50m is -650 and 7000 points are -700000.
// LoadMultipleRecords is tested apart, from a RecordGroup straight to its flags and its
// RPTMULTIRECS row. The tests share the global databases, the current record file set in SetUp and
// the conversion option, so loops that reuse a table clear it first or reopen the check.
class RecordCheckTest : public TopMarksRecordsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the first addRecordFile call. The third argument is
        // the letter that stands for the file in the flags and at the start of a record line.
        TopMarksRecordsTest::SetUp();
        addRecordFile(1, "School", "S");
        addRecordFile(2, "County", "C");
        addRecordFile(3, "Old", "X");
        gCurrentRecordFile = 1;
    }
    // The sort key equals the score, which holds for an automatic time only. A hand-timed mark
    // needs its key set apart, with the offset added: 12.30 by hand at 100 m has score 1230 and
    // key 1254.
    static RecordMark Dash(qint32 score, int age = 14)
    {
        // clang-format off
        return {.score = score, .event = 1, .distance = 100, .sex = "M", .iR = "I", .age = age, .unit = "M",
                .outDoor = "O", .sortId = score};
        // clang-format on
    }
    // Answers from the comparison alone: the check is never opened, forRecords keeps its default
    // unless the caller sets it, and the holder is empty. A new RecordCheck for each call keeps
    // one case from affecting the next.
    bool isRecord(const RecordMark& m, RecordCheckSettings s = {})
    {
        RecordCheck check(std::move(s));
        return check.isRecord(m, {});
    }
};

// All records are stored first and shared by the cases, so each group of cases uses its own event,
// distance, sex, division, bracket or note to meet just the record meant for it.
TEST_F(RecordCheckTest, ComparisonCases)
{
    // 100 m: the open record comes before the 13-14 one for an athlete of 14.
    addRecord({.lo = 13, .hi = 14, .score = 1250});
    // This record decides for age 14: 12.10 beats the 12.50 of the 13-14 group but not this 12.00,
    // so it is no record.
    addRecord({.lo = 0, .hi = 99, .score = 1200});
    // Hand records: 12.3 at 100 m (+24), 50.0 at 400 m (+14), 2:00.0 at 800 m (+0).
    addRecord({.sex = "F", .score = 1230, .timing = "H"});
    // 5000 + 14 = 5014 is the time to beat: 50.13 is a record, and 50.14 only equals it.
    addRecord({.distance = 400, .score = 5000, .timing = "H"});
    // At this distance a hand time gets nothing added, so 11999 beats 12000 by a single hundredth.
    addRecord({.distance = 800, .score = 12000, .timing = "H"});
    // The Mile Run, kept in tenths of a mile: a hand record of 5:00.0 takes the long offset.
    addRecord({.event = 3, .distance = 10, .score = 30000, .unit = "E", .timing = "H"});
    // Long jump kept in English, 21-00; decathlon points in English too.
    addRecord({.event = 11, .distance = 0, .score = -25200, .unit = "E"});
    // 7000 points. The marks tried against it carry unit M, yet points must not be converted as
    // lengths are: 7001 divided by 2.54 would be about 2756 and would lose, while the case expects
    // a record.
    addRecord({.event = 24, .distance = 0, .score = -700000, .unit = "E"});
    // 200 m: a division record and an open record.
    addRecord({.distance = 200, .lo = 17, .hi = 18, .score = 1180, .division = "V"});
    // A mark of 11.85 in division V tells the two rows apart. With grouping O it meets the
    // division's 11.80 and fails, even at age 40; with grouping A the division is ignored and it
    // beats this 25.00.
    addRecord({.distance = 200, .score = 2500});
    // Bracket 7 only. A mark of 39.99 is a record with grouping D in bracket 7, while in bracket 8
    // it finds no row to beat and is none.
    addRecord({.distance = 300, .score = 4000, .bracket = 7});
    // The note is exactly eight characters long. The case with one letter more finds no match,
    // although its 7.90 would beat this 8.00.
    addRecord({.distance = 60, .score = 800, .note = "Handicap"});
    // Starts from Dash so that the sort key follows the score. The default age of 99 keeps these
    // marks out of the 13-14 group.
    auto mark = [](qint32 distance, qint32 score, int age = 99) {
        RecordMark m = Dash(score, age);
        m.distance = distance;
        return m;
    };
    // Takes the mark by value, so the change lands on a copy and the marks built from one another
    // stay independent.
    auto with = [](RecordMark m, auto change) {
        change(m);
        return m;
    };
    // 12.50 automatic against the girls' hand record: 1230 + 24 = 1254, so 1250 is a record
    // although its raw score is the higher one.
    const RecordMark girl = with(Dash(1250, 99), [](RecordMark& m) { m.sex = "F"; });
    // Exactly the record after the offset, so it counts only when ties do. Score and key move
    // together because the time is automatic.
    const RecordMark girlTie = with(girl, [](RecordMark& m) { m.score = m.sortId = 1254; });
    // The same time as the record, also by hand. The mark brings its offset in the key, 1230 + 24
    // = 1254, and so ties the record's 1254; without the offset on both sides the two could not be
    // compared.
    const RecordMark girlHand = with(girl, [](RecordMark& m) {
        m.score = 1230;
        m.sortId = 1254;
        m.timing = "H";
    });
    // clang-format off
    const RecordMark field{.score = -650, .event = 11, .distance = 0, .sex = "M", .iR = "I", .age = 99, .unit = "M", .outDoor = "O"};
    // Points are negative so that lower stays better: -699900 is 6999 points and loses to -700000,
    // while -700100 is 7001 points and wins.
    const RecordMark fewer = with(field, [](RecordMark& m) { m.event = 24; m.score = -699900; });
    const RecordMark more = with(field, [](RecordMark& m) { m.event = 24; m.score = -700100; });
    // clang-format on
    const RecordMark division = with(mark(200, 1185, 40), [](RecordMark& m) { m.division = "V"; });
    const RecordMark bracket7 = with(mark(300, 3999), [](RecordMark& m) { m.bracket = 7; });
    const RecordMark bracket8 = with(bracket7, [](RecordMark& m) { m.bracket = 8; });
    // Distance 10 is ten tenths of a mile. The record of 30000 gets no addition, as at 800 m, so
    // 29999 beats it and 30000 only ties.
    const auto mile = [&](qint32 score) {
        return with(mark(10, score), [](RecordMark& m) {
            m.event = 3;
            m.unit = "E";
        });
    };
    const RecordMark noted = with(mark(60, 790), [](RecordMark& m) { m.note = "Handicap"; });
    const RecordMark longNote = with(noted, [](RecordMark& m) { m.note = "Handicaps"; });
    struct Case {
        const char* what;
        RecordMark mark;
        RecordCheckSettings settings;
        bool expected;
    };
    // A mark with no record row to meet is not a record, as the first row shows. An equal mark
    // counts only with ties or checkSelected set, which is why the 12.00 mark appears three times.
    const Case cases[] = {
        {"no row for the event", mark(1500, 100), {}, false},
        {"age 14 meets the open record first", Dash(1210, 14), {}, false},
        {"better than the open record", Dash(1199, 14), {}, true},
        {"equal, no ties", Dash(1200, 14), {}, false},
        {"equal with Check Selected Record", Dash(1200, 14), {.checkSelected = true}, true},
        {"equal with ties", Dash(1200, 14), {.ties = true}, true},
        {"automatic 12.50 against hand 12.3", girl, {}, true},
        {"automatic 12.54 against hand 12.3", girlTie, {}, false},
        {"12.54 with ties", girlTie, {.ties = true}, true},
        {"hand 12.3 by its key", girlHand, {.ties = true}, true},
        {"400 m hand record takes the 300-400 offset", mark(400, 5013), {}, true},
        {"400 m equal after the offset", mark(400, 5014), {}, false},
        {"800 m hand record takes the long offset", mark(800, 11999), {}, true},
        {"mile hand record takes the long offset", mile(29999), {}, true},
        {"mile equal after the long offset", mile(30000), {}, false},
        {"6.50m is 21-03.90 against 21-00", field, {}, true},
        {"fewer decathlon points", fewer, {}, false},
        {"more decathlon points", more, {}, true},
        {"open grouping by the event division", division, {.ageGrouping = "O"}, false},
        {"age groups ignore the division", division, {.ageGrouping = "A"}, true},
        {"age divisions by bracket", bracket7, {.ageGrouping = "D"}, true},
        {"another bracket", bracket8, {.ageGrouping = "D"}, false},
        {"event note", noted, {}, true},
        {"note over eight characters", longNote, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isRecord(c.mark, c.settings), c.expected) << c.what;
}

// An athlete's division is tried first, and the record without a division serves only when the
// division has none of its own.
TEST_F(RecordCheckTest, DivisionFallsBackToTheAgeRecord)
{
    // With only this 12.50 stored, the JV mark of 12.40 is measured against it and wins. Once the
    // JV record of 12.30 is added, the same mark meets that one and loses.
    addRecord({.lo = 13, .hi = 14, .score = 1250});
    RecordMark m = Dash(1240);
    m.division = "JV";
    EXPECT_TRUE(isRecord(m, {.ageGrouping = "O"}));
    addRecord({.lo = 13, .hi = 14, .score = 1230, .division = "JV"});
    EXPECT_FALSE(isRecord(m, {.ageGrouping = "O"}));
}

// A record's date as the comparison prints it: each part left out unless its number is above 0,
// the year as stored.
TEST(RecordDateTextTest, EachPartIsLeftOutUnlessItsNumberIsAboveZero)
{
    // The month name comes from the default locale, so the expected text has to be built from it
    // too; a fixed "Apr" would fail under another language.
    const QString apr = QLocale().monthName(4, QLocale::ShortFormat);
    // The hyphen belongs to the month and the day, not to the year: a missing year leaves "-31-"
    // with its trailing hyphen. Month 13 is above 0 but has no name, so it drops out together with
    // its hyphen.
    const struct {
        const char* month;
        const char* day;
        const char* year;
        QString text;
    } cases[] = {
        {"4", "15", "2005", apr + "-15-2005"},
        {"4", "", "2005", apr + "-2005"},
        {"4", "0", "2005", apr + "-2005"},
        {"", "5", "2005", "5-2005"},
        {"0", "0", "2005", "2005"},
        {"13", "1", "2005", "1-2005"},
        {"12", "31", "", QLocale().monthName(12, QLocale::ShortFormat) + "-31-"},
        {"12", "31", "0", QLocale().monthName(12, QLocale::ShortFormat) + "-31-"},
        {"", "", "00", ""},
        {"", "", "1", "1"},
        {"1", "1", "2005", QLocale().monthName(1, QLocale::ShortFormat) + "-1-2005"},
        {"", "", "", ""},
    };
    // Needs no fixture or database, since RecordDateText works from the three strings alone.
    for (const auto& c : cases)
        EXPECT_EQ(RecordDateText(c.month, c.day, c.year), c.text) << c.month << "/" << c.day << "/" << c.year;
}

// The limit applies to the rows and not to the answer: a mark past topN still returns true. It
// counts per athlete, event, distance and age range, so the 200 m mark gets its row after the 100
// m has used up its two.
TEST_F(RecordCheckTest, RecordMatchRowsAndTheLimitPerAthlete)
{
    // A blank month with day 5 must print as "5-2005" in RECDATE.
    addRecord({.lo = 13, .hi = 14, .score = 1250, .month = "", .day = "5", .year = "2005", .affiliation = "Hawks"});
    // forRecords is what makes isRecord write rows, and topN of 2 is the limit that the third 100
    // m mark runs into.
    RecordCheck check({.forRecords = true, .topN = 2});
    check.open();
    // clang-format off
    RecordHolder h{.key = 7, .first = "John", .initial = "Q", .last = "Smith", .teamName = "Eagles Track Club of the Valley",
                   .meetName = "Spring Open", .start = QDate(2024, 5, 4)};
    // clang-format on
    RecordMark hand = Dash(2240);
    hand.event = 1;
    hand.distance = 200;
    // An automatic 23.00, with the fixture's own date. The hand mark beats it by its key, 22.64,
    // and not just by the raw 22.40.
    addRecord({.distance = 200, .lo = 13, .hi = 14, .score = 2300});
    hand.timing = "H";
    // 2240 + 24, the same hand offset as at 100 m. NEWCONVT prints this value as 22.64.
    hand.sortId = 2264;
    EXPECT_TRUE(check.isRecord(Dash(1240), h));
    EXPECT_TRUE(check.isRecord(Dash(1245), h));
    // A third mark of the same athlete, event and age range adds no row.
    EXPECT_TRUE(check.isRecord(Dash(1241), h));
    EXPECT_TRUE(check.isRecord(hand, h));
    check.close();
    // Two rows for the 100 m and one for the 200 m; the 12.41 left none.
    EXPECT_EQ(rows("RPTRECS"), 3);
    const QString first = QStringLiteral("SELECT * FROM RPTRECS WHERE INTDIST=100");
    EXPECT_EQ(column(first, "RECDATE").value(0), "5-2005");
    EXPECT_EQ(column(first, "NEWTEXT").value(0), "John Q. Smith at Spring Open");
    // The team name is cut to fit its column and ends here after 24 characters, within "Eagles
    // Track Club of the Valley".
    EXPECT_EQ(column(first, "NEWAFFILIATION").value(0), "Eagles Track Club of the");
    EXPECT_EQ(column(first, "AFFILIATION").value(0), "Hawks");
    EXPECT_EQ(column(first, "DISTANCE").value(0), "100m");
    // Both ages in one number, the lower times 100 plus the upper: 13 * 100 + 14 = 1314.
    EXPECT_EQ(column(first, "LO_HI").value(0), "1314");
    EXPECT_EQ(column(first, "AGEGROUP").value(0), "Open");
    // Times are right-aligned in ten characters, so the five of "12.40" follow five blanks. A hand
    // time keeps that width by giving its last digit up for the "h".
    EXPECT_EQ(column(first, "NEWTIME").value(0), "     12.40");
    const QString twoHundred = QStringLiteral("SELECT * FROM RPTRECS WHERE INTDIST=200");
    EXPECT_EQ(column(twoHundred, "NEWTIME").value(0), "     22.4h");
    EXPECT_EQ(column(twoHundred, "NEWCONVT").value(0), "22.64");
    EXPECT_EQ(column(twoHundred, "RECDATE").value(0), QLocale().monthName(4, QLocale::ShortFormat) + "-15-2005");
}

// A field mark and its record each print in their own unit, English as feet-inches: a metric
// long jump against an English record, an English triple jump against a metric one. With the
// conversions shown each also prints in the other unit (a metric jump with its half centimetre
// allowance: 6.50m is 256.10 inches, 13.00m 512.0).
TEST_F(RecordCheckTest, RecordMatchRowsOfFieldMarksInTheirUnits)
{
    // 252 inches in hundredths, negative as for other field marks: 21 feet exactly.
    addRecord({.event = 11, .distance = 0, .score = -25200, .unit = "E"});
    // 13.00m, stored in hundredths of a metre since this record is metric.
    addRecord({.event = 12, .distance = 0, .score = -1300});
    RecordMark jump{.score = -650, .event = 11, .distance = 0, .sex = "M", .iR = "I", .age = 99, .unit = "M", .outDoor = "O"};
    RecordMark triple = jump;
    triple.event = 12;
    // 528.5 inches is 44 feet and half an inch, so it prints as 44-00.50.
    triple.score = -52850;
    triple.unit = "E";
    struct Case {
        bool conversion;
        QStringList newTime, recTime, newConvt, recConvt;
    };
    // Going to metres, 528.5 * 2.54 = 1342.39 gives 13.42m and 252 * 2.54 = 640.08 gives 6.40m.
    // Going to English, 256.10 inches is 21-04.10 and prints as 21-04.00, and 512.0 inches is
    // 42-08.00.
    const Case cases[] = {
        {false, {"6.50m", "44-00.50"}, {"21-00.00", "13.00m"}, {"", ""}, {"", ""}},
        {true, {"6.50m", "44-00.50"}, {"21-00.00", "13.00m"}, {"21-04.00", "13.42m"}, {"6.40m", "42-08.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conversion);
        // Set before the check is built, so that the whole pass from open() to close() runs under
        // one setting.
        gOptShowConversion = c.conversion;
        RecordCheck check({.forRecords = true, .topN = 1});
        // open() has to leave RPTRECS empty: each pass expects two values per column, and rows
        // kept from the first pass would make four in the second.
        check.open();
        const RecordHolder h{.key = 7, .first = "John", .last = "Smith", .meetName = "Spring Open", .start = QDate(2024, 5, 4)};
        EXPECT_TRUE(check.isRecord(jump, h));
        EXPECT_TRUE(check.isRecord(triple, h));
        check.close();
        // Sorting by event code puts the long jump, 11, before the triple jump, 12, in the order
        // the expected lists use.
        const QString byEvent = QStringLiteral("SELECT * FROM RPTRECS ORDER BY INTEVENT");
        EXPECT_EQ(column(byEvent, "NEWTIME"), c.newTime);
        EXPECT_EQ(column(byEvent, "RECTIME"), c.recTime);
        EXPECT_EQ(column(byEvent, "NEWCONVT"), c.newConvt);
        EXPECT_EQ(column(byEvent, "RECCONVT"), c.recConvt);
    }
}

// A hand-timed record prints its time with the hand mark, and its converted time beside it only
// while the conversions are shown.
TEST_F(RecordCheckTest, AHandTimedRecordsConversionOnlyWithTheConversionsShown)
{
    // 23.00 by hand prints as 23.0h, and its conversion is 2300 + 24 = 2324, or 23.24.
    addRecord({.distance = 200, .score = 2300, .timing = "H"});
    RecordMark m = Dash(2240);
    m.distance = 200;
    const RecordHolder h{.key = 7, .first = "John", .last = "Smith", .meetName = "Spring Open", .start = QDate(2024, 5, 4)};
    for (const bool conversion : {false, true}) {
        SCOPED_TRACE(conversion);
        // The mark is automatic, so its own NEWCONVT stays empty in both passes; only the record's
        // RECCONVT follows the option.
        gOptShowConversion = conversion;
        RecordCheck check({.forRecords = true, .topN = 1});
        check.open();
        EXPECT_TRUE(check.isRecord(m, h));
        check.close();
        const QString all = QStringLiteral("SELECT * FROM RPTRECS");
        EXPECT_EQ(column(all, "NEWTIME"), QStringList{"     22.40"});
        EXPECT_EQ(column(all, "RECTIME"), QStringList{"     23.0h"});
        EXPECT_EQ(column(all, "NEWCONVT"), QStringList{""});
        EXPECT_EQ(column(all, "RECCONVT"), QStringList{conversion ? "23.24" : ""});
    }
}

// A combined event's mark and its record each print as their points.
TEST_F(RecordCheckTest, RecordMatchRowOfACombinedEventPrintsBothPoints)
{
    // 7000 points, beaten by -712500, which is 7125 points. Both columns must drop the sign and
    // the two hundredths digits.
    addRecord({.event = 23, .distance = 0, .score = -700000});
    RecordCheck check({.forRecords = true, .topN = 1});
    check.open();
    const RecordHolder h{.key = 7, .first = "John", .last = "Smith", .meetName = "Spring Open", .start = QDate(2024, 5, 4)};
    EXPECT_TRUE(check.isRecord({.score = -712500,
                                .event = 23,
                                .distance = 0,
                                .sex = "M",
                                .iR = "I",
                                .age = 99,
                                .unit = "M",
                                .outDoor = "O",
                                .sortId = -712500},
                               h));
    check.close();
    EXPECT_EQ(column("SELECT * FROM RPTRECS", "NEWTIME"), QStringList{"7125"});
    EXPECT_EQ(column("SELECT * FROM RPTRECS", "RECTIME"), QStringList{"7000"});
}

// The open range 0-99 is written as 9999, not as 0 * 100 + 99 = 99.
TEST_F(RecordCheckTest, OpenRecordStoresNineNineNineNine)
{
    addRecord({.lo = 0, .hi = 99, .score = 1250});
    // With topN of 1, the second mark of athlete 3 is still a record but leaves the single row
    // that the lists below expect.
    RecordCheck check({.ageGrouping = "A", .forRecords = true, .topN = 1});
    check.open();
    EXPECT_TRUE(check.isRecord(Dash(1240, 99), {.key = 3}));
    EXPECT_TRUE(check.isRecord(Dash(1230, 99), {.key = 3}));
    check.close();
    EXPECT_EQ(column("SELECT * FROM RPTRECS", "LO_HI"), QStringList{"9999"});
    EXPECT_EQ(column("SELECT * FROM RPTRECS", "AGEGROUP"), QStringList{AgeGroupText(99)});
}

// The event column names the record's event by its code; a code past the event names (a file
// written elsewhere) still gives its row, with no name.
TEST_F(RecordCheckTest, ARecordMatchRowNamesItsEventUpToTheLastCode)
{
    // 33 names have the indexes 0 to 32, so of the codes tried 32 is the last with a name and 33
    // is just past the end. ASSERT stops the test here, before gEventNames[32] could be read out
    // of range.
    ASSERT_EQ(gEventNames.size(), 33u);
    for (const int event : {31, 32, 33})
        addRecord({.event = event, .distance = 0, .score = -1000});
    RecordCheck check({.forRecords = true, .topN = 1});
    check.open();
    // Each event has its own athlete key, and each mark of -1100 beats its record of -1000. Code
    // 33 must not be turned away for lack of a name.
    for (const int event : {31, 32, 33}) {
        RecordMark m = Dash(-1100);
        m.event = event;
        m.distance = 0;
        m.sortId = -1100;
        EXPECT_TRUE(check.isRecord(m, {.key = event})) << event;
    }
    check.close();
    // The rows sort by the name's text and not by code: the empty name comes first, then the name
    // of 32 before that of 31.
    EXPECT_EQ(column("SELECT * FROM RPTRECS ORDER BY EVENT", "EVENT"), (QStringList{"", gEventNames[32], gEventNames[31]}));
}

// The team and its runners go to separate columns: NEWTEXT holds the team name alone and
// NEWRELAYNAMES the list exactly as the reader returned it.
TEST_F(RecordCheckTest, RelayNamesWithoutLeadingSeparator)
{
    addRecord({.event = 19, .distance = 400, .iR = "R", .score = 4300});
    RecordCheck check({.forRecords = true, .topN = 1});
    check.open();
    // clang-format off
    RecordMark m{.score = 4200, .event = 19, .distance = 400, .sex = "M", .iR = "R", .age = 99, .unit = "M", .outDoor = "O",
                 // clang-format on
                 .sortId = 4200};
    // The runners come from a function rather than a plain string, and its optional result lets it
    // say that there is nobody to name.
    RecordHolder h{.key = 9, .teamName = "Eagles", .relayNames = [] { return std::optional<QString>("B. Birch, C. Cedar"); }};
    EXPECT_TRUE(check.isRecord(m, h));
    check.close();
    EXPECT_EQ(column("SELECT * FROM RPTRECS", "NEWTEXT"), QStringList{"Eagles"});
    EXPECT_EQ(column("SELECT * FROM RPTRECS", "NEWRELAYNAMES"), QStringList{"B. Birch, C. Cedar"});
}

// A relay whose runners are gone, or a holder that offers no way to name them, still sets the
// record under its team's name, with no runners beside it.
TEST_F(RecordCheckTest, ARelayWithoutRunnersStillSetsTheRecord)
{
    addRecord({.event = 19, .distance = 400, .iR = "R", .score = 4300});
    // clang-format off
    const RecordMark m{.score = 4200, .event = 19, .distance = 400, .sex = "M", .iR = "R", .age = 99, .unit = "M",
                       .outDoor = "O", .sortId = 4200};
    // clang-format on
    const struct {
        const char* what;
        // The second case leaves this function empty. Calling an empty std::function throws
        // std::bad_function_call, so isRecord has to test it before asking for names.
        std::function<std::optional<QString>()> names;
    } cases[] = {{"relay gone", [] { return std::optional<QString>(); }}, {"no reader", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordCheck check({.forRecords = true, .topN = 1});
        check.open();
        EXPECT_TRUE(check.isRecord(m, {.key = 9, .teamName = "Eagles", .relayNames = c.names}));
        check.close();
        EXPECT_EQ(column("SELECT * FROM RPTRECS", "NEWTEXT"), QStringList{"Eagles"});
        EXPECT_EQ(column("SELECT * FROM RPTRECS", "NEWRELAYNAMES"), QStringList{""});
    }
}

// The runners' names fill the 60 characters of their column and no more.
TEST_F(RecordCheckTest, RelayNamesCutAtTheirColumnsWidth)
{
    addRecord({.event = 19, .distance = 400, .iR = "R", .score = 4300});
    RecordCheck check({.forRecords = true, .topN = 1});
    check.open();
    // clang-format off
    RecordMark m{.score = 4200, .event = 19, .distance = 400, .sex = "M", .iR = "R", .age = 99, .unit = "M", .outDoor = "O",
                 // clang-format on
                 .sortId = 4200};
    // 73 characters, so the cut at 60 falls inside the last runner's name and leaves only its
    // first letter.
    const QString names = QStringLiteral("Abigail Birchwood, Cassandra Cedarholm, Delphine Dogwood, Evangeline Elm");
    // Captures the string by reference, which is sound because names lives until after the last
    // isRecord call.
    RecordHolder h{.key = 9, .teamName = "Eagles", .relayNames = [&names] { return std::optional<QString>(names); }};
    EXPECT_TRUE(check.isRecord(m, h));
    check.close();
    EXPECT_EQ(column("SELECT * FROM RPTRECS", "NEWRELAYNAMES"), QStringList{names.left(60)});
}

// Runs a tie, a repeated tie and a better mark in turn over the same stored records, each through
// its own RecordCheck, so every step starts from what the one before it stored.
TEST_F(RecordCheckTest, UpdateRecordsTiesAndReplacements)
{
    // This row and the next share group and score, so the group begins with a record and one tie.
    addRecord({.lo = 13, .hi = 14, .score = 1250, .holder = "Old Holder"});
    addRecord({.lo = 13, .hi = 14, .score = 1250, .holder = "Tie Holder"});
    // Another file and another event note keep their rows.
    addRecord({.file = 2, .lo = 13, .hi = 14, .score = 1250, .holder = "County Holder"});
    addRecord({.lo = 13, .hi = 14, .score = 1250, .note = "Wheel", .holder = "Wheel Holder"});
    // checkSelected makes an equal mark count, without which the tie would be refused, and
    // updateRecords carries the result into the stored records.
    const RecordCheckSettings s{.forRecords = true, .checkSelected = true, .updateRecords = true, .topN = 5};
    RecordHolder other{
        .key = 1, .first = "Ann", .last = "Other", .teamName = "Eagles", .meetName = "Open", .start = QDate(2024, 5, 4)};
    // Holder text is built from the name and the meet, so this one stores "Old Holder at Open",
    // which differs from the "Old Holder" already there.
    RecordHolder same{
        .key = 2, .first = "Old", .last = "Holder", .teamName = "Eagles", .meetName = "Open", .start = QDate(2024, 5, 4)};
    {
        RecordCheck check(s);
        check.open();
        EXPECT_TRUE(check.isRecord(Dash(1250), other));
        check.close();
    }
    // Appending '' turns a Null event note into an empty string, so rows without a note match
    // whether the field is Null or empty. The Wheel row stays out.
    EXPECT_EQ(recordColumn("RECTEXT", "RECORD=1 AND (EV_SPEC & '')=''"),
              (QStringList{"Ann Other at Open", "Old Holder", "Tie Holder"}));
    EXPECT_EQ(recordColumn("REC_YEAR", "RECTEXT='Ann Other at Open'"), QStringList{"2024"});
    {
        // The same holder text again: nothing added.
        RecordCheck check(s);
        check.open();
        RecordHolder again = other;
        // Another athlete key under the same name and meet: the tie is recognised by its holder
        // text, so the new key must not bring a second row.
        again.key = 5;
        EXPECT_TRUE(check.isRecord(Dash(1250), again));
        check.close();
    }
    EXPECT_EQ(recordColumn("RECTEXT", "RECORD=1 AND (EV_SPEC & '')=''").size(), 3);
    {
        // A better hand mark replaces the record and removes that record's ties only.
        RecordCheck check(s);
        check.open();
        RecordMark hand = Dash(1220);
        hand.timing = "H";
        // 1220 + 24 = 1244, better than the automatic 1250, so this mark replaces the record
        // instead of tying it.
        hand.sortId = 1244;
        EXPECT_TRUE(check.isRecord(hand, same));
        check.close();
    }
    // Three rows become one: the new holder takes the record and both ties at 12.50 go.
    EXPECT_EQ(recordColumn("RECTEXT", "RECORD=1 AND (EV_SPEC & '')=''"), QStringList{"Old Holder at Open"});
    // The raw hand time is stored, not the key of 1244. The offset is added again when the record
    // is next compared, so storing the key would count it twice.
    EXPECT_EQ(recordColumn("SCORE", "RECORD=1 AND (EV_SPEC & '')=''"), QStringList{"1220"});
    EXPECT_EQ(recordColumn("TIMING", "RECORD=1 AND (EV_SPEC & '')=''"), QStringList{"H"});
    EXPECT_EQ(recordColumn("RECTEXT", "RECORD=2"), QStringList{"County Holder"});
    EXPECT_EQ(recordColumn("RECTEXT", "EV_SPEC='Wheel'"), QStringList{"Wheel Holder"});
    // A later mark meets the new record, 12.44 after the offset.
    RecordCheck check(s);
    // checkSelected would let an equal mark through, so the refusal shows that 12.50 is really
    // behind the new 12.44.
    check.open();
    EXPECT_FALSE(check.isRecord(Dash(1250), other));
}

TEST_F(RecordCheckTest, AReplacedHandRecordWithEqualRawScoreStays)
{
    // 12.3h is 12.54 after the offset; an automatic 12.30 beats it though the raw scores agree.
    addRecord({.lo = 13, .hi = 14, .score = 1230, .timing = "H"});
    // Neither ties nor checkSelected is set, so the mark must win outright: 1230 against 1230 + 24
    // = 1254.
    RecordCheck check({.forRecords = true, .updateRecords = true, .topN = 1});
    check.open();
    EXPECT_TRUE(check.isRecord(Dash(1230), {.key = 1, .first = "Ann", .last = "New", .meetName = "Open"}));
    check.close();
    // Old and new row share the raw score 1230, so clearing away rows at the old score must not
    // take the new one with it.
    EXPECT_EQ(recordColumn("RECTEXT"), QStringList{"Ann New at Open"});
    // The empty timing shows that the hand mark went with the old record; left at H, the new time
    // would wrongly gain 24 hundredths in later comparisons.
    EXPECT_EQ(recordColumn("TIMING"), QStringList{""});
}

TEST_F(RecordCheckTest, AlreadyHasNRecordsCounts)
{
    // Opened and closed with no marks in between, just to have RPTRECS there and empty for the
    // counts.
    RecordCheck check({.forRecords = true});
    check.open();
    check.close();
    // The last two arguments are the limit and a unit. A limit of 0 acts as 1: no row gives false
    // here, and a single row gives true below.
    EXPECT_FALSE(AlreadyHasNRecords(1, 1, 100, 1314, 0, QString()));
    gRptDb.Execute("INSERT INTO RPTRECS (ATHLETE, INTEVENT, INTDIST, LO_HI, DISTANCE) VALUES (1, 1, 100, 1314, '100M')");
    EXPECT_TRUE(AlreadyHasNRecords(1, 1, 100, 1314, 0, QString()));
    EXPECT_FALSE(AlreadyHasNRecords(1, 1, 100, 1314, 2, QString()));
    gRptDb.Execute("INSERT INTO RPTRECS (ATHLETE, INTEVENT, INTDIST, LO_HI, DISTANCE) VALUES (1, 1, 100, 1314, '100y')");
    EXPECT_TRUE(AlreadyHasNRecords(1, 1, 100, 1314, 2, QString()));
    // With a unit given, only rows whose distance ends in it count, whatever the case: "m" finds
    // '100M' but not '100y'. That is one row, short of 2 but enough for 1.
    EXPECT_FALSE(AlreadyHasNRecords(1, 1, 100, 1314, 2, "m"));
    EXPECT_TRUE(AlreadyHasNRecords(1, 1, 100, 1314, 1, "m"));
}

TEST_F(RecordCheckTest, ArraySortKeepsTheFirstOfEqualKeys)
{
    // Each place in turn takes the first smallest key still left by swapping with it, so equal
    // keys may change their order. A stable sort would end in a, c where this one ends in c, a.
    std::vector<std::pair<qint32, QString>> rows{{5, "a"}, {3, "b"}, {5, "c"}, {3, "d"}, {1, "e"}};
    ArraySort(rows);
    QStringList order;
    for (const auto& r : rows)
        order << r.second;
    // e takes a's place, b stays, d takes c's place, and of the two 5s c was found first.
    EXPECT_EQ(order, (QStringList{"e", "b", "d", "c", "a"}));
}

TEST_F(RecordCheckTest, MultipleRecordsGroupRowAndFlags)
{
    // The row counts below need an empty table to start from.
    gRptDb.Execute("DELETE * FROM RPTMULTIRECS");
    addRecord({.file = 1, .lo = 0, .hi = 99, .score = 1230, .holder = "S Holder"});
    addRecord({.file = 2, .lo = 0, .hi = 99, .score = 1210, .timing = "H", .holder = "C Holder"});
    // The fastest of the three at 11.00, yet file 3 gives neither a flag nor a line.
    addRecord({.file = 3, .lo = 0, .hi = 99, .score = 1100, .holder = "X Holder"});
    const RecordGroup g{
        .event = 1, .distance = 100, .sex = "M", .iR = "I", .age = 99, .unit = "M", .venue = "O", .ageGroup = "Open"};
    // County sorts before School by name; the better record line comes first.
    EXPECT_EQ(LoadMultipleRecords(g, "A"), "CS");
    // The second call returns the same flags but must not add another row for the group.
    EXPECT_EQ(LoadMultipleRecords(g, "A"), "CS");
    EXPECT_EQ(rows("RPTMULTIRECS"), 1);
    const QString line = column("SELECT * FROM RPTMULTIRECS", "RECTEXT1").value(0);
    EXPECT_TRUE(line.startsWith("C - County         "));
    // The order follows the raw scores: County's 1210 stands before School's 1230, although with
    // the hand offset it would be 1234.
    EXPECT_TRUE(line.contains("     12.1h "));
    EXPECT_TRUE(line.contains("C Holder"));
    EXPECT_EQ(column("SELECT * FROM RPTMULTIRECS", "RECTEXT2").value(0).left(1), "S");
    // Lines with no record to show stay empty.
    EXPECT_EQ(column("SELECT * FROM RPTMULTIRECS", "RECTEXT3").value(0), "");
    // No record for the group: no flags, no row.
    RecordGroup none = g;
    none.distance = 200;
    EXPECT_EQ(LoadMultipleRecords(none, "A"), "");
    EXPECT_EQ(rows("RPTMULTIRECS"), 1);
}

// A record line's mark is right-aligned in ten characters; a longer one keeps its last ten.
TEST_F(RecordCheckTest, ARecordLinesMarkTakesTenCharacters)
{
    const RecordGroup g{
        .event = 2, .distance = 100000, .sex = "M", .iR = "I", .age = 99, .unit = "M", .venue = "O", .ageGroup = "Open"};
    const struct {
        // 4529678 is 45296.78 seconds, or 12:34:56.78, eleven characters, so its leading 1 is
        // lost. 359678 is 59:56.78, eight characters, and gets two blanks in front.
        qint32 score;
        const char* line;
    } cases[] = {{4529678, "S - School         2:34:56.78 "}, {359678, "S - School           59:56.78 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // A group that already has its row gets no second one, so the row and the record of the
        // case before must both go.
        gRptDb.Execute("DELETE * FROM RPTMULTIRECS");
        exec("DELETE FROM RECORDS");
        addRecord({.file = 1, .event = 2, .distance = 100000, .score = c.score});
        EXPECT_EQ(LoadMultipleRecords(g, "A"), "S");
        EXPECT_TRUE(column("SELECT * FROM RPTMULTIRECS", "RECTEXT1").value(0).startsWith(QLatin1String(c.line)))
            << column("SELECT * FROM RPTMULTIRECS", "RECTEXT1").value(0).toStdString();
    }
}

// A field record's mark on its line: in metres, or in feet and inches when the record is English.
TEST_F(RecordCheckTest, AFieldRecordLinesMarkInItsOwnUnit)
{
    // The scores are positive here, unlike the negative field marks in the comparisons. 25650 is
    // 256.5 inches: 21 feet are 252, which leaves 4.50.
    const struct {
        const char* unit;
        qint32 score;
        const char* line;
    } cases[] = {{"M", 650, "S - School              6.50m "}, {"E", 25650, "S - School           21-04.50 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        gRptDb.Execute("DELETE * FROM RPTMULTIRECS");
        exec("DELETE FROM RECORDS");
        addRecord({.file = 1, .event = 11, .distance = 0, .score = c.score, .unit = QString::fromLatin1(c.unit)});
        // The group asks for the same unit as the record, so no conversion comes into the line.
        const RecordGroup g{.event = 11,
                            .distance = 0,
                            .sex = "M",
                            .iR = "I",
                            .age = 99,
                            .unit = QString::fromLatin1(c.unit),
                            .venue = "O",
                            .ageGroup = "Open"};
        EXPECT_EQ(LoadMultipleRecords(g, "A"), "S");
        const QString line = column("SELECT * FROM RPTMULTIRECS", "RECTEXT1").value(0);
        EXPECT_TRUE(line.startsWith(QLatin1String(c.line))) << line.toStdString();
    }
}

TEST_F(RecordCheckTest, NineFilesGiveSevenLinesAndEightFlags)
{
    gRptDb.Execute("DELETE * FROM RPTMULTIRECS");
    // Files a to i get faster one by one, from 13.00 down to 12.92, so best first means the
    // letters run backwards.
    for (int f = 0; f < 9; ++f) {
        addRecordFile(10 + f, QStringLiteral("File %1").arg(f), QString(QChar('a' + f)));
        addRecord({.file = 10 + f, .lo = 0, .hi = 99, .score = 1300 - f});
    }
    const RecordGroup g{
        .event = 1, .distance = 100, .sex = "M", .iR = "I", .age = 99, .unit = "M", .venue = "O", .ageGroup = "Open"};
    // Eight files are taken and then ordered by score. The ninth, i, is left out although its
    // 12.92 is the best of all.
    EXPECT_EQ(LoadMultipleRecords(g, "A"), "hgfedcba");
    // The seventh line belongs to b; a, the eighth, has a flag but no line.
    EXPECT_EQ(column("SELECT * FROM RPTMULTIRECS", "RECTEXT7").value(0).left(1), "b");
}

// A tie is added to the record it ties unless a row of that record's own ages already holds the
// holder's text at the record's score: the holder's row in another age group of the same upper age,
// or at another score in the same group, holds nothing.
TEST_F(RecordCheckTest, ATieIsHeldOnlyByTheHoldersRowOfTheSameAgesAndScore)
{
    // In each case a mark of 12.50 by Ann Other, aged 14, ties Old Holder's record. Her text is
    // already stored somewhere, and only in the last case does that row count, so the first two
    // gain a row and the last does not.
    const struct {
        const char* what;
        std::vector<RecordRow> records;
        QStringList after;
    } cases[] = {
        {"another group",
         {{.lo = 11, .hi = 14, .score = 1250, .holder = "Old Holder"},
          {.lo = 13, .hi = 14, .score = 1250, .holder = "Ann Other at Open"}},
         {"11-14 1250 Ann Other at Open", "11-14 1250 Old Holder", "13-14 1250 Ann Other at Open"}},
        {"another score",
         {{.lo = 13, .hi = 14, .score = 1250, .holder = "Old Holder"},
          {.lo = 13, .hi = 14, .score = 1260, .holder = "Ann Other at Open"}},
         {"13-14 1250 Ann Other at Open", "13-14 1250 Old Holder", "13-14 1260 Ann Other at Open"}},
        {"the same row",
         {{.lo = 13, .hi = 14, .score = 1250, .holder = "Old Holder"},
          {.lo = 13, .hi = 14, .score = 1250, .holder = "Ann Other at Open"}},
         {"13-14 1250 Ann Other at Open", "13-14 1250 Old Holder"}},
    };
    // checkSelected admits the equal mark and updateRecords stores it; without either, the lists
    // would stay as they began.
    const RecordCheckSettings s{.forRecords = true, .checkSelected = true, .updateRecords = true, .topN = 5};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows added by the case before would otherwise be tied or matched by this one.
        exec(QStringLiteral("DELETE FROM RECORDS"));
        for (const RecordRow& r : c.records)
            addRecord(r);
        RecordCheck check(s);
        check.open();
        // Returns true even when nothing is added, so only the stored rows tell the three cases
        // apart.
        EXPECT_TRUE(check.isRecord(
            Dash(1250),
            {.key = 1, .first = "Ann", .last = "Other", .teamName = "Eagles", .meetName = "Open", .start = QDate(2024, 5, 4)}));
        check.close();
        QStringList after;
        // The full sort order makes the lists comparable, with the holder's text settling rows of
        // equal age and score: "Ann" comes before "Old".
        db::Recordset rs =
            gDb.OpenRecordset(QStringLiteral("SELECT * FROM RECORDS ORDER BY LO_AGE, SCORE, RECTEXT"), db::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            after << QStringLiteral("%1-%2 %3 %4")
                         .arg(rs.Value("LO_AGE").nzLong())
                         .arg(rs.Value("HI_AGE").nzLong())
                         .arg(rs.Value("SCORE").nzLong())
                         .arg(rs.Value("RECTEXT").nzString());
        rs.Close();
        EXPECT_EQ(after, c.after) << after.join('|').toStdString();
    }
}

} // namespace ks::test
