/*
 * Checks that record and standard rows survive being written as fixed-column interchange lines and
 * read back. Rows go through RecordLines or StandardLine, the line is closed, and ReadRecordG1,
 * ReadRecordG2 or ReadStandardI1 fills fresh rows from it. Columns are checked as text and fields
 * as values, because some values come back changed: cut to the column width, padded, or with
 * default ages. Most tests share a fixture that puts a one-division table into global state and
 * restores the old table afterwards. Other tests cover malformed marks, a comparison with
 * hand-made lines, and the event class letter.
 */
#include "InterchangeTestSupport.h"
#include "core/Ages.h"
#include "core/EventCodes.h"
#include "interchange/InterchangeFile.h"
#include "interchange/TransferLines.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ks;

namespace {

// Gives each test a division table with one entry: id 3, abbreviation "U12", ages 9 to 11, which
// the lines carry as the code "0911YD". Ids such as 7 and 8 in the cases below are therefore
// divisions the table lacks, so adding them here would change what those cases expect.
class TransferLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadEventCodeLetters();
        // The copies must be taken before FillBracketArray runs, since the tables are global and
        // TearDown puts these copies back for whatever test runs next.
        saved_ = gBrackets;
        savedNames_ = gBracketNames;
        FillBracketArray(
            {{3, QStringLiteral("Under 12"), QStringLiteral("Y"), QStringLiteral("D"), QStringLiteral("U12"), 9, 11}},
            QDate(2024, 6, 1), QDate(2024, 6, 2));
    }
    void TearDown() override
    {
        gBrackets = saved_;
        gBracketNames = savedNames_;
    }

private:
    std::vector<BracketEntry> saved_;
    std::vector<BracketNameEntry> savedNames_;
};

// Builds a record from the values the cases vary and fixes the rest. Event_YM and Mark_YM are both
// "M" here, so these rows can't reveal a swap of the two; the hand-made test uses different values
// for that.
RecordTransferRow Record(const char* sex, qint32 distance, qint16 event, qint16 lo, qint16 hi, qint16 bracket, qint32 score)
{
    RecordTransferRow r;
    r.Sex = QLatin1String(sex);
    r.Distance = distance;
    r.Event = event;
    r.Lo_Age = lo;
    r.Hi_Age = hi;
    r.Bracket = bracket;
    r.Score = score;
    r.Event_YM = QStringLiteral("M");
    r.Timing = QStringLiteral("A");
    r.Mark_YM = QStringLiteral("M");
    // The line break must come back as one space, or it would split the interchange line. The
    // curly apostrophe here and the euro sign below are not in Latin-1, so they survive only if
    // the line's encoding has them.
    r.rectext = QStringLiteral(u"Zoë O’Neil\r\nRiverside");
    r.Rec_Month = QStringLiteral("05");
    r.Rec_Day = QStringLiteral("17");
    r.Rec_Year = QStringLiteral("2019");
    r.Affiliation = QStringLiteral("Riverside €");
    // Has all three kinds of line break, and each must become a single space: CR LF counts as one
    // break, not two.
    r.RelayNames = QStringLiteral("Ann\r\nBea\rCat\nDee");
    return r;
}

} // namespace

TEST_F(TransferLinesTest, RecordsWrittenAndReadBack)
{
    struct Case {
        RecordTransferRow row;
        const char* ageGroups;
        const char* columns3to24; // as written
        // What reading should give is listed apart from the row, because the trip is not always
        // exact: ages 0 and 0 are written as " 099" and come back as 0 and 99, and sex "B" comes
        // back as "M".
        qint32 distanceBack;
        qint16 loBack, hiBack;
        const char* sexBack;
    };
    // In columns 3 to 24, 5-10 hold the distance, 11 the event, 12 the age grouping, 13-16 the
    // row's ages and 17-22 the division code. For event 3 the distance counts tenths of a mile, so
    // 15 is written as 1.5. Division 3 in a "D" file gives " 099" and then "0911YD"; division 7 is
    // not in the table, so the row's 9 to 11 goes into 13-16, the code stays open, and reading
    // gives 0 to 99. The checks after the loop pick cases[0] and cases[5] by position, so add new
    // cases at the end.
    const Case cases[] = {
        {Record("F", 100, 1, 0, 0, 0, 1234), "A", "TW   100AA 099 099YYM1", 100, 0, 99, "F"},
        {Record("M", 0, 11, 15, 16, 0, -650), "A", "FM     0MA1516 099YYM1", 0, 15, 16, "M"},
        {Record("M", 0, 23, 0, 99, 0, -612300), "O", "MM     01O 099 099YYM1", 0, 0, 99, "M"},
        {Record("F", 15, 3, 0, 14, 0, 40112), "A", "TW   1.5CA0014 099YYM1", 15, 0, 14, "F"},
        // ten miles or more read back as tenths: only a value below 10 is taken as miles
        {Record("B", 100, 3, 0, 14, 0, 300000), "A", "TB    10CA0014 099YYM1", 10, 0, 14, "M"},
        {Record("F", 100, 1, 9, 11, 3, 1300), "D", "TW   100AD 0990911YDM1", 100, 9, 11, "F"},
        {Record("F", 100, 1, 9, 11, 7, 1300), "D", "TW   100AD0911 099YYM1", 100, 0, 99, "F"},
        // below ten, only the Mile Run's distance is in miles: any other event's stays as it is
        {Record("F", 8, 1, 0, 0, 0, 1234), "A", "TW     8AA 099 099YYM1", 8, 0, 99, "F"},
    };
    const RecordFileValues fileValues{QString(), QStringLiteral("Club Records"), 12};
    for (const Case& c : cases) {
        // A copy for each case, so that one case's age grouping doesn't carry over into the next.
        RecordFileValues values = fileValues;
        values.AgeGroups = QLatin1String(c.ageGroups);
        InterchangeLine g1, g2;
        RecordLines(c.row, values, g1, g2);
        const QByteArray b1 = g1.closed(), b2 = g2.closed();
        EXPECT_EQ(g1.text(3, 24), QLatin1String(c.columns3to24)) << c.columns3to24;
        EXPECT_TRUE(CheckLineChecksum(b1));
        EXPECT_TRUE(CheckLineChecksum(b2));
        // Both lines fill the same row, G1 first and then G2. Row and division are new for each
        // case, so a value left from the case before can't make a check pass.
        RecordTransferRow back;
        TransferDivision division;
        ASSERT_TRUE(ReadRecordG1(b1, back, division).ok());
        ASSERT_TRUE(ReadRecordG2(b2, back).ok());
        EXPECT_EQ(back.Distance, c.distanceBack) << c.columns3to24;
        EXPECT_EQ(back.Lo_Age, c.loBack) << c.columns3to24;
        EXPECT_EQ(back.Hi_Age, c.hiBack) << c.columns3to24;
        EXPECT_EQ(back.Sex, QLatin1String(c.sexBack));
        EXPECT_EQ(back.Event, c.row.Event);
        // Negative scores test the sign: the mark is written without a minus, and the reader has
        // to restore it from the rest of the line.
        EXPECT_EQ(back.Score, c.row.Score) << c.columns3to24;
        EXPECT_EQ(back.rectext, QStringLiteral(u"Zoë O’Neil Riverside"));
        EXPECT_EQ(back.Rec_Year, QStringLiteral("2019"));
        EXPECT_EQ(back.Affiliation, QStringLiteral("Riverside €"));
        EXPECT_EQ(back.RelayNames, QStringLiteral("Ann Bea Cat Dee"));
        EXPECT_EQ(division.AgeGroups, QLatin1String(c.ageGroups));
        // The relay names above came back even though the kind is "I", so they are carried
        // whatever the kind of event.
        EXPECT_EQ(TransferKind(back.Event), QStringLiteral("I"));
    }
    // the division's abbreviation and first digit of its id beside the code
    InterchangeLine g1, g2;
    RecordLines(cases[5].row, {QStringLiteral("D"), QString(), 1}, g1, g2);
    EXPECT_EQ(g1.text(104, 106), QStringLiteral("U12"));
    EXPECT_EQ(g1.text(96, 96), QStringLiteral("3"));
    // an id of two digits leaves its first one, and column 97 blank
    {
        RecordTransferRow twoDigits = cases[5].row;
        twoDigits.Bracket = 12;
        InterchangeLine t1, t2;
        RecordLines(twoDigits, {QStringLiteral("D"), QString(), 1}, t1, t2);
        EXPECT_EQ(t1.text(96, 97), QStringLiteral("1 "));
    }
    // a "D" line's ages are the code's characters 1-2 and 3-4 alone, whatever stands in the fifth
    {
        InterchangeLine stray = g1;
        // Columns 17-22 now read 09, 11, 5, Y. A reader that took the 5 as part of the upper age
        // would get 115 instead of 11.
        stray.put(17, 22, QStringLiteral("09115Y"));
        RecordTransferRow read;
        TransferDivision readDivision;
        ASSERT_TRUE(ReadRecordG1(stray.closed(), read, readDivision).ok());
        EXPECT_EQ(read.Lo_Age, 9);
        EXPECT_EQ(read.Hi_Age, 11);
    }
    RecordTransferRow row = cases[0].row;
    // A year of two digits leaves columns 98-99 blank and must come back as "19", with no century
    // added.
    row.Rec_Year = QStringLiteral("19");
    // The leading space is part of the value. The reader must not trim it, and returns the padding
    // after it as well.
    row.Ev_Spec = QStringLiteral(" 4kg");
    RecordLines(row, fileValues, g1, g2);
    EXPECT_EQ(g1.text(98, 99), QStringLiteral("  "));
    RecordTransferRow back;
    TransferDivision division;
    ASSERT_TRUE(ReadRecordG1(g1.closed(), back, division).ok());
    EXPECT_EQ(back.Rec_Year, QStringLiteral("19"));
    EXPECT_EQ(back.Ev_Spec, QStringLiteral(" 4kg    "));                // all eight columns as they stand
    EXPECT_EQ(TransferMarkText(10000000), QStringLiteral("100000.00")); // only eight characters fit
    // The score counts hundredths: 1234 becomes 12.34, set to the right in eight columns.
    EXPECT_EQ(g1.text(41, 48), QStringLiteral("   12.34"));
}

TEST_F(TransferLinesTest, StandardsWrittenAndReadBack)
{
    struct Case {
        qint16 bracket;
        const char* ageGroups;
        const char* code;    // columns 13-22
        const char* abbr;    // columns 38-40
        const char* newAbbr; // what a new division of the line read back would be called
        qint16 loBack, hiBack;
    };
    // The ages read back depend on the grouping. A "D" set takes them from columns 17-20, so
    // division 3 gives 9 to 11 and the unknown division 8 gives the open range 0 to 99. "A" and
    // "O" sets take them from columns 13-16, where the row's own ages stand.
    const Case cases[] = {
        {3, "D", " 0990911YD", "U12", "U12", 9, 11},
        {3, "A", "0911 099YY", "   ", "", 9, 11}, // no division code in an "A" set
        {8, "D", "0911 099YY", "   ", "", 0, 99}, // a division the table no longer holds: a "D" set's ages come from the code
        {0, "O", "0911 099YY", "   ", "", 9, 11},
    };
    for (const Case& c : cases) {
        StandardTransferRow row;
        row.Sex = QStringLiteral("F");
        row.Distance = 0;
        row.Event = 11;
        row.Lo_Age = 9;
        row.Hi_Age = 11;
        row.Bracket = c.bracket;
        // A field event's mark is negative in the row but has no sign in the line: -412 is written
        // as 4.12 and must be read back as -412.
        row.Score = -412;
        row.English = QStringLiteral("M");
        row.Ev_Spec = QStringLiteral(" 4kg");
        // The description is longer than its twenty columns, 58-77, so only "Junior Olympic quali"
        // is written, and the rest can't be recovered on reading.
        const StandardSetValues set{QLatin1String(c.ageGroups), QStringLiteral("AAU"),
                                    QStringLiteral("Junior Olympic qualifying standards")};
        InterchangeLine line = StandardLine(row, set);
        EXPECT_EQ(line.text(13, 22), QLatin1String(c.code)) << c.code;
        EXPECT_EQ(line.text(38, 40), QLatin1String(c.abbr));
        EXPECT_EQ(line.text(45, 48), QStringLiteral("AAU "));
        EXPECT_EQ(line.text(49, 56), QStringLiteral("    4.12"));
        EXPECT_EQ(line.text(58, 77), QStringLiteral("Junior Olympic quali"));
        StandardTransferRow back;
        StandardSetValues setBack;
        TransferDivision division;
        ASSERT_TRUE(ReadStandardI1(line.closed(), back, setBack, division).ok());
        EXPECT_EQ(back.Score, -412);
        EXPECT_EQ(back.Ev_Spec, QStringLiteral(" 4kg        ")); // all twelve columns as they stand
        // The set's name is padded to "AAU " in the line and trimmed on reading, unlike Ev_Spec,
        // which keeps its padding.
        EXPECT_EQ(setBack.StdFile, QStringLiteral("AAU"));
        EXPECT_EQ(setBack.Descript, QStringLiteral("Junior Olympic quali"));
        EXPECT_EQ(division.NewBracketAbbr, QLatin1String(c.newAbbr));
        EXPECT_EQ(back.Lo_Age, c.loBack) << c.code;
        EXPECT_EQ(back.Hi_Age, c.hiBack) << c.code;
    }
}

TEST_F(TransferLinesTest, AMarkThatIsNoPlainNumberIsMalformed)
{
    RecordTransferRow back;
    TransferDivision division;
    // The colon makes the mark a time in minutes and seconds, which the reader refuses rather than
    // converts. The outcome names the row's field as well as the reason.
    const ParseOutcome out =
        ReadRecordG1(test::MakeLine("G1", {{5, 10, "400", true}, {11, 11, "W"}, {41, 48, "3:21.45", true}}), back, division);
    EXPECT_EQ(out.reason, LineFaultReason::NotPlainSeconds);
    EXPECT_EQ(out.field, "Score");
}

// A malformed line leaves the record, the set's values and the division as the line before left
// them: the caller decides what becomes of the line.
TEST_F(TransferLinesTest, AMalformedLineLeavesWhatTheLineBeforeRead)
{
    using test::MakeLine;
    // A 400 m record, then an 800 m one whose mark is no plain number of seconds.
    const QByteArray g1 = MakeLine(
        "G1", {{4, 4, "M"}, {5, 10, "400", true}, {11, 11, "W"}, {12, 12, "A"}, {41, 48, "52.10", true}, {104, 106, "U12"}});
    // Sex, distance, age grouping and abbreviation all differ from the good line, and several
    // stand before the bad mark. A reader that stored fields as it went, instead of after the
    // whole line had passed, would leave 800 or "U14" behind.
    const QByteArray badG1 = MakeLine(
        "G1", {{4, 4, "F"}, {5, 10, "800", true}, {11, 11, "W"}, {12, 12, "O"}, {41, 48, "3:21.45", true}, {104, 106, "U14"}});
    RecordTransferRow record;
    TransferDivision division;
    ASSERT_TRUE(ReadRecordG1(g1, record, division).ok());
    // The same record and division are passed again on purpose; with fresh ones there would be no
    // earlier values to lose.
    ASSERT_FALSE(ReadRecordG1(badG1, record, division).ok());
    EXPECT_EQ(record.Sex, QStringLiteral("M"));
    EXPECT_EQ(record.Distance, 400);
    EXPECT_EQ(record.Score, 5210);
    EXPECT_EQ(division.AgeGroups, QStringLiteral("A"));
    EXPECT_EQ(division.NewBracketAbbr, QStringLiteral("U12"));

    // A standard of set AAAA, then one of set BBBB with such a mark.
    const QByteArray i1 = MakeLine("I1", {{4, 4, "M"},
                                          {5, 10, "100", true},
                                          {11, 11, "A"},
                                          {12, 12, "A"},
                                          {45, 48, "AAAA"},
                                          {49, 56, "12.34", true},
                                          {58, 77, "Boys club"},
                                          {104, 106, "U12"}});
    // The same trap for a standard, where the set's name, description and age grouping must also
    // keep their earlier values.
    const QByteArray badI1 = MakeLine("I1", {{4, 4, "F"},
                                             {5, 10, "200", true},
                                             {11, 11, "A"},
                                             {12, 12, "O"},
                                             {45, 48, "BBBB"},
                                             {49, 56, "0:25.00", true},
                                             {58, 77, "Girls club"},
                                             {104, 106, "U14"}});
    StandardTransferRow standard;
    StandardSetValues set;
    ASSERT_TRUE(ReadStandardI1(i1, standard, set, division).ok());
    ASSERT_FALSE(ReadStandardI1(badI1, standard, set, division).ok());
    EXPECT_EQ(standard.Sex, QStringLiteral("M"));
    EXPECT_EQ(standard.Distance, 100);
    EXPECT_EQ(standard.Score, 1234);
    EXPECT_EQ(set.StdFile, QStringLiteral("AAAA"));
    EXPECT_EQ(set.Descript, QStringLiteral("Boys club"));
    EXPECT_EQ(set.AgeGroups, QStringLiteral("A"));
    EXPECT_EQ(division.NewBracketAbbr, QStringLiteral("U12"));
}

// A record of a division and a standard of an age group, against lines written by hand from the
// layout in docs/interchange.md: every column, and every field read back.
TEST_F(TransferLinesTest, EveryColumnAsTheHandMadeFileAndEveryFieldReadBack)
{
    const QList<QByteArray> want = ks::test::HandMadeLines("transfer_lines.tcl");
    // The lines come in the order G1, G2, I1 and are used by index below, so a wrong count has to
    // stop the test here.
    ASSERT_EQ(want.size(), 3);

    RecordTransferRow record;
    record.Sex = QStringLiteral("F");
    record.Distance = 0;
    record.Event = 11;
    record.Lo_Age = 9;
    record.Hi_Age = 11;
    record.Bracket = 3;
    record.Score = -650;
    // The unit and timing codes are chosen to differ, "E" for Event_YM against "M" for Mark_YM, so
    // that swapped columns show up.
    record.Event_YM = QStringLiteral("E");
    record.Timing = QStringLiteral("H");
    record.Mark_YM = QStringLiteral("M");
    record.rectext = QStringLiteral("Ada Lovelace");
    record.Rec_Month = QStringLiteral("05");
    record.Rec_Day = QStringLiteral("17");
    record.Rec_Year = QStringLiteral("2019");
    record.Out_Door = QStringLiteral("I");
    record.Ev_Spec = QStringLiteral("4kg");
    record.Affiliation = QStringLiteral("Riverside AC");
    record.RelayNames = QStringLiteral("Ann Bea Cat Dee");
    InterchangeLine g1, g2;
    RecordLines(record, {QStringLiteral("D"), QStringLiteral("County Records"), 7}, g1, g2);
    // Compares whole lines byte for byte, which also covers the blanks between fields and the
    // ending that closed() adds.
    EXPECT_EQ(g1.closed(), want[0]);
    EXPECT_EQ(g2.closed(), want[1]);

    StandardTransferRow standard;
    standard.Sex = QStringLiteral("M");
    standard.Distance = 1600;
    standard.Event = 4;
    standard.Lo_Age = 12;
    standard.Hi_Age = 14;
    standard.Score = 31245;
    standard.English = QStringLiteral("E");
    // Exactly twelve characters, so it fills its columns and comes back below without padding.
    standard.Ev_Spec = QStringLiteral("Hilly course");
    const StandardSetValues set{QStringLiteral("A"), QStringLiteral("AAU"),
                                QStringLiteral("Junior Olympic qualifying standards")};
    EXPECT_EQ(StandardLine(standard, set).closed(), want[2]);

    RecordTransferRow back;
    TransferDivision division;
    // The last two bytes are taken off before reading, while the tests above pass the result of
    // closed() whole; the readers have to accept both forms.
    ASSERT_TRUE(ReadRecordG1(want[0].chopped(2), back, division).ok());
    ASSERT_TRUE(ReadRecordG2(want[1].chopped(2), back).ok());
    EXPECT_EQ(back.Sex, QStringLiteral("F"));
    EXPECT_EQ(back.Distance, 0);
    EXPECT_EQ(back.Event, 11);
    EXPECT_EQ(back.Lo_Age, 9);
    EXPECT_EQ(back.Hi_Age, 11);
    EXPECT_EQ(back.Score, -650);
    EXPECT_EQ(back.Event_YM, QStringLiteral("E"));
    EXPECT_EQ(back.Timing, QStringLiteral("H"));
    EXPECT_EQ(back.Mark_YM, QStringLiteral("M"));
    EXPECT_EQ(back.rectext, QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(back.Rec_Month, QStringLiteral("05"));
    EXPECT_EQ(back.Rec_Day, QStringLiteral("17"));
    EXPECT_EQ(back.Rec_Year, QStringLiteral("2019"));
    EXPECT_EQ(back.Out_Door, QStringLiteral("I"));
    EXPECT_EQ(back.Ev_Spec, QStringLiteral("4kg     ")) << "columns 111-118 as they stand";
    EXPECT_EQ(back.Affiliation, QStringLiteral("Riverside AC"));
    EXPECT_EQ(back.RelayNames, QStringLiteral("Ann Bea Cat Dee"));
    EXPECT_EQ(division.AgeGroups, QStringLiteral("D"));
    // The code is columns 17-22 as one piece: ages 09 and 11, then the division's two letters.
    EXPECT_EQ(division.BracketCode, QStringLiteral("0911YD"));
    EXPECT_EQ(division.BracketNumber, QStringLiteral("3 ")) << "columns 96-97 as they stand";
    EXPECT_EQ(division.NewBracketAbbr, QStringLiteral("U12"));

    StandardTransferRow sBack;
    StandardSetValues setBack;
    ASSERT_TRUE(ReadStandardI1(want[2].chopped(2), sBack, setBack, division).ok());
    EXPECT_EQ(sBack.Sex, QStringLiteral("M"));
    EXPECT_EQ(sBack.Distance, 1600);
    EXPECT_EQ(sBack.Event, 4);
    EXPECT_EQ(sBack.Lo_Age, 12);
    EXPECT_EQ(sBack.Hi_Age, 14);
    EXPECT_EQ(sBack.Score, 31245);
    EXPECT_EQ(sBack.English, QStringLiteral("E"));
    EXPECT_EQ(sBack.Ev_Spec, QStringLiteral("Hilly course"));
    EXPECT_EQ(setBack.AgeGroups, QStringLiteral("A"));
    EXPECT_EQ(setBack.StdFile, QStringLiteral("AAU"));
    EXPECT_EQ(setBack.Descript, QStringLiteral("Junior Olympic quali"));
}

// The event class letter: a distance makes a track event; without one, codes up to the shuttle
// hurdle relay (22) are field events and the codes after it combined events.
TEST(TransferEventClass, TrackFieldOrCombinedByDistanceAndCode)
{
    // Codes 22 and 23 stand on either side of the border between field and combined events. The
    // rows with a distance show that it is looked at first: code 19 would be a field event without
    // its 400.
    const struct {
        qint32 distance;
        int event;
        const char* letter;
    } cases[] = {{100, 1, "T"}, {400, 19, "T"}, {0, 11, "F"}, {0, 21, "F"}, {0, 22, "F"}, {0, 23, "M"}, {0, 24, "M"}};
    for (const auto& c : cases)
        EXPECT_EQ(EventClassLetter(c.distance, c.event), QLatin1String(c.letter)) << c.distance << " " << c.event;
}
