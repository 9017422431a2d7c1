/*
 * Record lines are built by column positions, handed to the reader for their two-character code,
 * and the fields of the filled record are compared with values worked out by hand. Within a test
 * one record takes several lines in turn, so the order counts: an E2 line is read as a mark of the
 * event the E1 before it left, and a tail line adds to the text of an earlier one. The team scan
 * needs line positions as well, so FileOf makes a file in memory for it. Before each test the
 * event letters are loaded and the "no date" value is set, since the readers depend on both.
 */
#include "InterchangeTestSupport.h"
#include "core/EventCodes.h"
#include "data/GetOptions.h"
#include "interchange/FileDates.h"
#include "interchange/InterchangeFile.h"
#include "interchange/RecordParsers.h"

#include <gtest/gtest.h>

using namespace ks;
using test::MakeLine;

namespace {

class RecordParsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Event lines name their event by a letter, such as A for 1 and K for 9 in the tests
        // below. The table behind that must be loaded before an E or F line is read.
        LoadEventCodeLetters();
        // A real day stands for "no date" here, so that the tests can tell a date that can't be
        // read (gNoDate) from blank columns (ZeroDate()).
        gNoDate = QDate(1900, 1, 1);
    }
    ImpRecords rec; // the records the readers fill, fresh for every test
};

// Makes a file in memory from bare lines. The lines keep their positions, so the second entry of
// the list is f.line(1), and the last one gets its line end like the others.
InterchangeFile FileOf(const QList<QByteArray>& lines)
{
    QByteArray data;
    for (const QByteArray& l : lines)
        data += l + "\r\n";
    InterchangeFile f;
    f.setData(data);
    return f;
}

} // namespace

TEST_F(RecordParsersTest, MeetLines)
{
    // Columns 3 to 47 hold 45 characters, and this name fills them all. A reader that starts or
    // ends one column off would lose a letter or take one of the location's.
    const QString name45 = QStringLiteral("N").repeated(45);
    // clang-format off
    ASSERT_TRUE(LoadCV3B1Rec(MakeLine("B1", {{3, 47, name45.toLatin1().constData()}, {48, 92, "Lakeside"},
                                             {93, 100, "04/12-24"}, {109, 109, "D"}, {110, 117, "13/01-24"}, {118, 118, "T"}}), rec.meet)
                    // clang-format on
                    .ok());
    EXPECT_EQ(rec.meet.MeetName, name45);
    // The location is stored with the blanks that fill its columns, so only its start is compared.
    EXPECT_TRUE(rec.meet.Location.startsWith(QLatin1String("Lakeside ")));
    EXPECT_EQ(rec.meet.StartDate, QDate(2024, 4, 12));
    // The end date lies in columns 101 to 108, between the start date and the age group letter.
    // The line leaves them blank, which gives ZeroDate().
    EXPECT_EQ(rec.meet.EndDate, ZeroDate());
    // The text here is 13/01-24, and as there is no month 13 the reader stores gNoDate and still
    // accepts the line.
    EXPECT_EQ(rec.meet.AgeUpDate, gNoDate);
    EXPECT_EQ(rec.meet.AgeGroups, QStringLiteral("D"));
    ASSERT_TRUE(LoadCV3B2Rec(MakeLine("B2", {{3, 47, "Windy"}, {59, 59, "I"}, {97, 98, "CH"}}), rec.meet).ok());
    // The type comes from columns 97 and 98. The same B2 line has "Windy" in columns 3 to 47,
    // where a B1 line holds the meet's name, and that text must not reach MeetName.
    EXPECT_EQ(rec.meet.MeetType, QStringLiteral("CH"));
    EXPECT_EQ(rec.meet.Venue, QStringLiteral("I"));
    EXPECT_EQ(rec.meet.MeetName, name45); // a B2 line keeps the B1 fields
}

TEST_F(RecordParsersTest, TeamLinesAndTheC6Scan)
{
    // The code and the name each come in two pieces: RIVE with an R in column 112, and a name that
    // fills its 25 columns with a tail in 102 to 106.
    const QByteArray c1 = MakeLine(
        "C1",
        {{3, 6, "RIVE"}, {7, 31, "Riverside Track and Field"}, {102, 106, " Club"}, {112, 112, "R"}, {32, 56, "Dana Moss"}});
    ASSERT_TRUE(LoadCV3C1Rec(c1, rec.team).ok());
    EXPECT_EQ(rec.team.Tcode, QStringLiteral("RIVER"));
    // The tail is " Club" in the line but is joined without its blank, so the name runs together
    // as "FieldClub".
    EXPECT_EQ(rec.team.TName, QStringLiteral("Riverside Track and FieldClub"));
    EXPECT_EQ(rec.team.HeadCoach, QStringLiteral("Dana Moss"));
    // A second C1 line with a blank column 112 must give plain LAKE, without the R of the line
    // before.
    ASSERT_TRUE(LoadCV3C1Rec(MakeLine("C1", {{3, 6, "LAKE"}}), rec.team).ok());
    EXPECT_EQ(rec.team.Tcode, QStringLiteral("LAKE"));

    const QByteArray c2 =
        MakeLine("C2", {{3, 27, "Riverside TC"}, {28, 52, "12 Elm"}, {53, 72, "Springfield"}, {73, 74, "OR"}, {108, 108, "X"}});
    const QByteArray c3 = MakeLine("C3", {{3, 14, "541-555-0100"}, {15, 26, "541-555-0199"}});
    // The C6 line puts the evening extension (x22) ahead of the day one (x11), while C3 has the
    // day number first. The different digits would show the two being swapped.
    const QByteArray c6 = MakeLine(
        "C6", {{63, 67, "Inc."}, {68, 72, "Apt 4"}, {73, 82, "Heights"}, {83, 90, "x22"}, {91, 98, "x11"}, {99, 106, "x33"}});
    const QByteArray c8 = MakeLine("C8", {{3, 22, "Moss"}}), c9 = MakeLine("C9", {}), c4 = MakeLine("C4", {});
    // the scan from C3 passes C8, C9 and C4 and reaches the C6
    {
        // The team is emptied so that what is checked below can only come from the lines of this
        // file.
        rec.team = {};
        const InterchangeFile f = FileOf({c1, c2, c3, c8, c9, c4, c6});
        ASSERT_TRUE(LoadCV3C2Rec(f.line(1), rec.team).ok());
        ASSERT_TRUE(LoadCV3C3Rec(f.line(2), rec.team).ok());
        // The scan starts at the C3's position, 2, and may go up to the last line, where the C6
        // is. It adds tails to what the C2 and C3 readers stored, so it must run after them.
        LoadCV3C6Tails(f, 2, f.size() - 1, rec.team);
        // "Riverside TC" has 12 characters and is filled with 13 blanks to the 25 of columns 3 to
        // 27 before the tail is added. The blanks keep the tail at its place in the full text.
        EXPECT_EQ(rec.team.Mailto, QStringLiteral("Riverside TC             Inc."));
        EXPECT_EQ(rec.team.TState, QStringLiteral("ORX"));
        EXPECT_EQ(rec.team.Day, QStringLiteral("541-555-0100x11"));
        EXPECT_EQ(rec.team.Eve, QStringLiteral("541-555-0199x22"));
        // The C3 line has no fax number, and a blank first part adds no filling: the extension
        // stands alone.
        EXPECT_EQ(rec.team.FAX, QStringLiteral("x33"));
    }
    // without a C3 the scan starts at the C2 line and stops there
    {
        rec.team = {};
        const InterchangeFile f = FileOf({c1, c2, c4, c6});
        ASSERT_TRUE(LoadCV3C2Rec(f.line(1), rec.team).ok());
        // Now the start is the C2 at position 1. The C4 after it ends the scan, though the scan
        // from a C3 passed one, so the C6 behind it adds nothing.
        LoadCV3C6Tails(f, 1, f.size() - 1, rec.team);
        EXPECT_EQ(rec.team.Mailto.trimmed(), QStringLiteral("Riverside TC"));
        EXPECT_TRUE(rec.team.FAX.isEmpty());
    }
    ASSERT_TRUE(LoadCV3C4Rec(MakeLine("C4", {{93, 94, "NW"}, {95, 104, "Northwest "}, {105, 105, "R"}}), rec.team).ok());
    // The region code is NW from columns 93 and 94 with the R of column 105. The region's name
    // lies between the two and is left out.
    EXPECT_EQ(rec.team.Region, QStringLiteral("NWR"));
    // A C4 line gives no coach name from columns 63 to 92, so "Bo Kim" is dropped; a C5 line with
    // the same columns filled gives all three.
    EXPECT_EQ(CoachNamesOfLine(MakeLine("C4", {{3, 32, "Ann Lee"}, {63, 92, "Bo Kim"}})), QStringList{QStringLiteral("Ann Lee")});
    EXPECT_EQ(CoachNamesOfLine(MakeLine("C5", {{3, 32, "A B"}, {33, 62, "C D"}, {63, 92, "E F"}})).size(), 3);
    ASSERT_TRUE(LoadCV3C7Rec(MakeLine("C7", {{3, 32, " Pat Doe "}}), rec.team).ok());
    EXPECT_EQ(rec.team.Contact, QStringLiteral("Pat Doe"));
}

TEST_F(RecordParsersTest, CoachLines)
{
    ASSERT_TRUE(
        LoadCV3CoachesRec(MakeLine("C8", {{3, 22, "Moss"}, {23, 42, "Dana"}, {99, 100, "YY"}, {103, 103, "N"}}), u"C8", rec.coach)
            .ok());
    // The C9 line goes into the same coach record and adds to it: the name and flags checked next
    // are still those of the C8 line.
    ASSERT_TRUE(LoadCV3CoachesRec(MakeLine("C9", {{3, 52, "dana@example.org"}, {98, 112, "Level 2"}}), u"C9", rec.coach).ok());
    EXPECT_EQ(rec.coach.cLastName, QStringLiteral("Moss"));
    // The pair YY in columns 99 and 100 sets both primary flags, one letter each.
    EXPECT_EQ(rec.coach.PrimaryFemaleFlag, QStringLiteral("Y"));
    EXPECT_EQ(rec.coach.PrimaryMaleFlag, QStringLiteral("Y"));
    EXPECT_EQ(rec.coach.ExportFlag, QStringLiteral("N"));
    EXPECT_EQ(rec.coach.Cert4, QStringLiteral("Level 2"));
    // A code that isn't a coach line is accepted and ignored: the X in the name columns must not
    // replace Moss.
    EXPECT_TRUE(LoadCV3CoachesRec(MakeLine("C7", {{3, 22, "X"}}), u"C7", rec.coach).ok());
    EXPECT_EQ(rec.coach.cLastName, QStringLiteral("Moss"));
    rec.coach = {};
    EXPECT_TRUE(rec.coach.cEMail.isEmpty());
}

TEST_F(RecordParsersTest, AthleteLines)
{
    // clang-format off
    const QByteArray d1 = MakeLine("D1", {{3, 3, "B"}, {9, 23, "Montgomery-Smit"}, {99, 103, "hson"}, {24, 35, "Alexandrina"}, {104, 111, "Jo"},
                                          {37, 48, "A123"}, {116, 118, "45"}, {49, 53, "77"}, {54, 61, "03/15-08"}, {62, 63, "16"},
                                          {64, 65, "1"}, {92, 92, "2"}, {90, 91, "O"}, {98, 98, "R"}, {96, 96, "X"}});
    // clang-format on
    ASSERT_TRUE(LoadCV3AthleteRec(d1, u"D1", rec.athlete).ok());
    EXPECT_EQ(rec.athlete.Sex, QStringLiteral("M"));
    // The first 15 letters fill columns 9 to 23 and the last four come from columns 99 to 103.
    EXPECT_EQ(rec.athlete.Last, QStringLiteral("Montgomery-Smithson"));
    // The first name has 11 letters in 12 columns. Its blank is cut before the second part is
    // added, unlike the number below, where A123 is filled to 12 characters before the 45 so that
    // its parts keep their places.
    EXPECT_EQ(rec.athlete.First, QStringLiteral("AlexandrinaJo"));
    EXPECT_EQ(rec.athlete.IdNo, QStringLiteral("A123        45"));
    EXPECT_EQ(rec.athlete.CompNo, 0); // competitor numbers only when asked for
    EXPECT_EQ(rec.athlete.Birth, QDate(2008, 3, 15));
    EXPECT_EQ(rec.athlete.Age, 16);
    // The 1 of columns 64 and 65 is trimmed and joined with the 2 of column 92. The state below is
    // joined without trimming, so a one-letter O in two columns leaves a blank before the R.
    EXPECT_EQ(rec.athlete.Class, QStringLiteral("12"));
    EXPECT_EQ(rec.athlete.State, QStringLiteral("O R"));
    EXPECT_EQ(rec.athlete.InactiveMark, QStringLiteral("X"));
    // The first option asks for competitor numbers; the same line that gave 0 above now gives 77.
    ASSERT_TRUE(LoadCV3AthleteRec(d1, u"D1", rec.athlete, ParseOptions{true, false}).ok());
    EXPECT_EQ(rec.athlete.CompNo, 77);
    // A B gave M above; G, W and a blank letter are all read as F.
    for (const char* sex : {"G", "W", " "}) {
        ASSERT_TRUE(LoadCV3AthleteRec(MakeLine("D1", {{3, 3, sex}}), u"D1", rec.athlete).ok());
        EXPECT_EQ(rec.athlete.Sex, QStringLiteral("F")) << sex;
    }

    ASSERT_TRUE(LoadCV3AthleteRec(MakeLine("D2", {{3, 27, "12 Elm Street Apartment "}}), u"D2", rec.athlete).ok());
    ASSERT_TRUE(
        LoadCV3AthleteRec(MakeLine("D4", {{3, 14, "Old Name"}, {70, 77, "07042003"}, {78, 85, "JUL 2003"}}), u"D4", rec.athlete)
            .ok());
    // This column holds month, day and a four-digit year with nothing between them: 07042003 is 4
    // July 2003.
    EXPECT_EQ(rec.athlete.RegDate, QDate(2003, 7, 4));
    // "JUL 2003" isn't blank but can't be read as a date, so it gives gNoDate; the blank group
    // date after it gives ZeroDate().
    EXPECT_EQ(rec.athlete.DateClubJoined, gNoDate);
    EXPECT_EQ(rec.athlete.DateGroupJoined, ZeroDate());
    // D7 replaces the D4 mail-to name even when its own columns are blank
    ASSERT_TRUE(LoadCV3AthleteRec(MakeLine("D7", {{107, 116, "Parents"}, {73, 77, "42B"}}), u"D7", rec.athlete).ok());
    EXPECT_EQ(rec.athlete.Mailto, QString(30, QLatin1Char(' ')) + QStringLiteral("Parents"));
    // The street's 24 characters are filled to the 25 of the D2 columns, so two blanks stand
    // before the 42B that the D7 line adds.
    EXPECT_EQ(rec.athlete.Addr, QStringLiteral("12 Elm Street Apartment  42B"));
    ASSERT_TRUE(LoadCV3AthleteRec(MakeLine("DA", {{3, 118, "Asthma|Inhaler before races|Nuts"}}), u"DA", rec.athlete).ok());
    // On a DA line a "|" marks a line break, and the two in the text become two.
    EXPECT_EQ(rec.athlete.MedCondition.count(QStringLiteral("\r\n")), 2);
    ASSERT_TRUE(LoadCV3AthleteRec(MakeLine("DC", {{103, 106, " X|"}}), u"DC", rec.athlete).ok());
    EXPECT_TRUE(rec.athlete.MedCondition.endsWith(QLatin1String("Nuts X|"))); // a tail keeps its "|"
    ASSERT_TRUE(LoadCV3AthleteRec(MakeLine("D9", {{43, 78, "ann"}, {115, 118, ".org"}}), u"D9", rec.athlete).ok());
    // Columns 43 to 78 hold 36 characters: "ann" with 33 blanks, then the tail.
    EXPECT_EQ(rec.athlete.EMail, QStringLiteral("ann") + QString(33, QLatin1Char(' ')) + QStringLiteral(".org"));
    // A D3 line is accepted but must leave the record alone; the copy shows that its text didn't
    // get in.
    const ImpAthlete before = rec.athlete;
    EXPECT_TRUE(LoadCV3AthleteRec(MakeLine("D3", {{3, 20, "anything"}}), u"D3", rec.athlete).ok());
    EXPECT_EQ(rec.athlete.Mailto, before.Mailto);

    ClearAthInfoFields(rec.athlete);
    EXPECT_TRUE(rec.athlete.Addr.isEmpty());
    EXPECT_TRUE(rec.athlete.MedCondition.isEmpty());
    EXPECT_TRUE(rec.athlete.IdNo.isEmpty());
    // Clearing sets the date to ZeroDate(), the value of blank columns, and not to gNoDate.
    EXPECT_EQ(rec.athlete.RegDate, ZeroDate());
    EXPECT_EQ(rec.athlete.Sex, QStringLiteral("F")); // the first line's values stay
}

TEST_F(RecordParsersTest, IndividualEventLines)
{
    struct E1Case {
        QByteArray line;
        qint32 distance;
        qint16 event;
        qint16 loHi;
        const char* seedUnit;
        qint32 seed;
        const char* note;
    };
    // Distances are kept in the unit the event uses: 1.5 becomes 15 for letter C, while 100 stays
    // 100 for A. A unit beside the seed (column 53) goes before the one in column 43. Seeds are in
    // hundredths, negative for field events: 12.34 gives 1234 and 1.85 gives -185. An unknown
    // letter gives event 0, and the note joins columns 111 to 118 with 107 to 110, in that order.
    const E1Case cases[] = {
        // clang-format off
        {MakeLine("E1", {{15, 15, "F"}, {16, 21, "1.5", true}, {22, 22, "C"}, {23, 26, "99"}, {43, 43, "E"}}), 15, 3, 99, "E", 0, ""},
        {MakeLine("E1", {{16, 21, "100", true}, {22, 22, "A"}, {23, 26, "1012"}, {43, 43, "M"}, {45, 52, "12.34", true}, {53, 53, "E"}}), 100, 1, 1012, "E", 1234, ""},
        // an age division: " 099" and the division's code, the range from the code
        {MakeLine("E1", {{22, 22, "K"}, {23, 26, " 099"}, {27, 32, "1214YY"}, {68, 69, "3"}, {43, 43, "M"}, {45, 52, "1.85", true}}), 0, 9, 1214, "M", -185, ""},
        // clang-format on
        {MakeLine("E1", {{22, 22, "V"}, {111, 118, "Hurdles3"}, {107, 110, "3ft", true}}), 0, 0, 0, "", 0, "Hurdles33ft"},
    };
    // All cases go into one record, so the zeros matter: the last case expects a seed of 0 and no
    // unit after -185 and M, which holds only if an E1 line replaces what the one before it left.
    for (const E1Case& c : cases) {
        ASSERT_TRUE(LoadCV3EventRec(c.line, u"E1", rec.event).ok());
        EXPECT_EQ(rec.event.Distance, c.distance);
        EXPECT_EQ(rec.event.Event, c.event);
        EXPECT_EQ(rec.event.Lo_Hi, c.loHi);
        EXPECT_EQ(rec.event.SeedUnit, QLatin1String(c.seedUnit));
        EXPECT_EQ(rec.event.SeedScore, c.seed);
        EXPECT_EQ(rec.event.Ev_Spec, QLatin1String(c.note));
    }

    // E2 of a running event
    ASSERT_TRUE(LoadCV3EventRec(MakeLine("E1", {{15, 15, "B"}, {16, 21, "400", true}, {22, 22, "A"}}), u"E1", rec.event).ok());
    EXPECT_EQ(rec.event.EvSex, QStringLiteral("M"));
    // clang-format off
    ASSERT_TRUE(LoadCV3EventRec(MakeLine("E2", {{3, 3, "F"}, {4, 11, "65.32", true}, {15, 19, "-0.0"}, {42, 43, "3", true}, {44, 46, "5", true}, {50, 54, "2", true},
                                                 {57, 57, "P"}, {58, 65, "66.10", true}, {69, 73, "0.0"}}), u"E2", rec.event).ok());
    // clang-format on
    EXPECT_EQ(rec.event.Score, 6532);
    EXPECT_EQ(rec.event.Mark_YD, QStringLiteral("M")); // a blank unit is metric
    EXPECT_TRUE(rec.event.Mark_YD2.trimmed().isEmpty());
    // The first wind is "-0.0" and is stored as NWI, while a plain "0.0" stays as it is.
    EXPECT_EQ(rec.event.Wind, QStringLiteral("NWI"));
    EXPECT_EQ(rec.event.Wind2, QStringLiteral("0.0"));
    EXPECT_EQ(rec.event.Heat, 3);
    EXPECT_EQ(rec.event.Lane, 5);
    EXPECT_EQ(rec.event.Place, 2);
    EXPECT_EQ(rec.event.Score2, 6610);
    // E2 of a field event
    ASSERT_TRUE(LoadCV3EventRec(MakeLine("E1", {{16, 21, "0", true}, {22, 22, "M"}}), u"E1", rec.event).ok());
    // The E2 line doesn't say which event it belongs to. The reader uses the one left by the E1
    // above, a field event, and so stores 6.45 as -645.
    ASSERT_TRUE(LoadCV3EventRec(MakeLine("E2", {{4, 11, "6.45", true}, {12, 12, "M"}}), u"E2", rec.event).ok());
    EXPECT_EQ(rec.event.Score, -645);
    // E3 of a combined event's component
    ASSERT_TRUE(
        LoadCV3EventRec(
            MakeLine("E3",
                     {{54, 59, "100", true}, {60, 60, "E"}, {63, 67, "812", true}, {68, 69, "1", true}, {4, 11, "14.20", true}}),
            u"E3", rec.event)
            .ok());
    // A component's points are stored negative as a whole number, 812 as -812, while its time is a
    // normal one in hundredths.
    EXPECT_EQ(rec.event.Points, -812);
    EXPECT_EQ(rec.event.Event, 5);
    EXPECT_EQ(rec.event.Score, 1420);
}

TEST_F(RecordParsersTest, RelayLines)
{
    // clang-format off
    ASSERT_TRUE(LoadCV3RelayRec(MakeLine("F1", {{3, 6, "RIVE"}, {88, 88, "R"}, {7, 7, "A"}, {16, 21, "400", true}, {22, 22, "W"},
                                                {23, 26, "0812"}, {27, 32, "1214YY"}, {64, 65, "02"}, {45, 52, "50.12", true}, {87, 87, "4"}}), u"F1", rec.relay).ok());
    // clang-format on
    EXPECT_EQ(rec.relay.Tcode, QStringLiteral("RIVER"));
    // The line has two age ranges, and columns 64 and 65 choose: 02 takes 1214 from the division
    // code, and the 00 of the next line takes 0812, stored as 812.
    EXPECT_EQ(rec.relay.Lo_Hi, 1214);
    EXPECT_EQ(rec.relay.SeedScore, 5012);
    EXPECT_EQ(rec.relay.AthsInRelay, 4);
    // clang-format off
    ASSERT_TRUE(LoadCV3RelayRec(MakeLine("F1", {{22, 22, "W"}, {23, 26, "0812"}, {27, 32, "1214YY"}, {64, 65, "00"}}), u"F1", rec.relay).ok());
    EXPECT_EQ(rec.relay.Lo_Hi, 812);
    ASSERT_TRUE(LoadCV3RelayRec(MakeLine("F2", {{3, 3, "F"}, {4, 11, "201.45", true}, {23, 24, "2", true}, {25, 27, "6", true}, {31, 35, "1", true}}), u"F2", rec.relay).ok());
    // clang-format on
    EXPECT_EQ(rec.relay.Score, 20145);
    // 201.45 seconds are 3 minutes (180 seconds) and 21.45, so the text is 3:21.45 beside a score
    // of 20145.
    EXPECT_EQ(rec.relay.MarkText, QStringLiteral("3:21.45"));
    EXPECT_EQ(rec.relay.Heat, 2);
    EXPECT_EQ(rec.relay.Lane, 6);
    EXPECT_TRUE(LoadCV3RelayRec(MakeLine("F3", {{3, 3, "X"}}), u"F3", rec.relay).ok()); // runner lines are not this reader's
    EXPECT_EQ(rec.relay.F_P, QStringLiteral("F"));
}

// The check pass reads an event line's numbers alone: each line, good or bad, gives the outcome
// the full read gives (the same first fault, named by its field), and keeps what the lines after
// it read of the record (the event, the distance, a component's number) as the full read does.
TEST_F(RecordParsersTest, ACheckedEventLineFaultsAsTheFullReadAndKeepsItsEventAndDistance)
{
    struct Case {
        const char* code;
        QByteArray line;
    };
    // clang-format off
    const Case lines[] = {
        {"E1", MakeLine("E1", {{16, 21, "100", true}, {22, 22, "A"}, {45, 52, "12.34", true}})},
        {"E2", MakeLine("E2", {{3, 3, "F"}})},                                              // no mark, one required
        {"E2", MakeLine("E2", {{4, 11, "12A", true}})},
        {"E2", MakeLine("E2", {{4, 11, "12.00", true}, {50, 54, "32768", true}})},           // place one past its bound
        {"E2", MakeLine("E2", {{4, 11, "12.00", true}, {50, 54, "32767", true}, {58, 65, "1:2", true}})},
        {"E2", MakeLine("E2", {{4, 11, "12.00", true}, {104, 108, "32768", true}})},
        {"E2", MakeLine("E2", {{4, 11, "12.00", true}, {104, 108, "32767", true}})},
        {"E1", MakeLine("E1", {{16, 21, "0", true}, {22, 22, "L"}, {55, 62, "327.68", true}})}, // points one past
        {"E1", MakeLine("E1", {{16, 21, "0", true}, {22, 22, "L"}, {55, 62, "327.67", true}})},
        {"E2", MakeLine("E2", {{3, 3, "F"}})},                                              // a field event needs no mark
        {"E1", MakeLine("E1", {{16, 21, "1.5", true}, {22, 22, "M"}})},                        // the Mile Run in tenths
        {"E1", MakeLine("E1", {{16, 21, "1A2", true}, {22, 22, "A"}})},
        {"E1", MakeLine("E1", {{16, 21, "200", true}, {22, 22, "A"}, {45, 52, "12.3.4", true}})},
        {"E3", MakeLine("E3", {{4, 11, "11.20", true}, {54, 59, "100", true}, {60, 60, "A"}, {63, 67, "850", true}, {68, 69, "3", true}})},
        {"E3", MakeLine("E3", {{4, 11, "11.20", true}, {54, 59, "100", true}, {60, 60, "A"}, {63, 67, "99999", true}, {68, 69, "4", true}})},
        {"E3", MakeLine("E3", {{54, 59, "100", true}, {60, 60, "A"}, {68, 69, "5", true}})},  // a race without its time
        {"E3", MakeLine("E3", {{4, 11, "6.55", true}, {54, 59, "0", true}, {60, 60, "L"}, {68, 69, "12", true}})},
        {"E2", MakeLine("E2", {{4, 11, "6.50", true}})},
    };
    // clang-format on
    ImpEvent full;
    // Each way of reading has its own record, so what the check pass leaves behind is compared and
    // not covered up by the full read.
    ImpEvent checked;
    // The order of the lines matters. An E2 with no mark fails after the 100 of letter A but
    // passes after an L line, because both readers look at the event kept from earlier lines.
    for (const Case& c : lines) {
        const QString code = QLatin1String(c.code);
        const ParseOutcome read = LoadCV3EventRec(c.line, code, full);
        const ParseOutcome check = LoadCV3EventRec(c.line, code, checked, ParseOptions{.checkOnly = true});
        SCOPED_TRACE(c.line.constData());
        EXPECT_EQ(check.reason, read.reason);
        EXPECT_EQ(check.field, read.field);
        EXPECT_EQ(checked.Event, full.Event);
        EXPECT_EQ(checked.Distance, full.Distance);
        EXPECT_EQ(checked.ComponentNo, full.ComponentNo);
    }
    // The 12 comes from the last E3 line and survives the E2 after it. Without this check two
    // records that both kept nothing would pass as equal.
    EXPECT_EQ(full.ComponentNo, 12);
    EXPECT_TRUE(checked.MarkText.isEmpty()); // no text is made
}

TEST_F(RecordParsersTest, MalformedLinesNameTheirFieldAndChangeNothing)
{
    // A good E1 and E2 come first, so there are values to lose: the event is a race, which makes a
    // missing mark a fault, and the score is 1111.
    ASSERT_TRUE(LoadCV3EventRec(MakeLine("E1", {{16, 21, "100", true}, {22, 22, "A"}}), u"E1", rec.event).ok());
    ASSERT_TRUE(LoadCV3EventRec(MakeLine("E2", {{4, 11, "11.11", true}}), u"E2", rec.event).ok());
    struct Case {
        const char* code;
        QByteArray line;
        LineFaultReason reason;
        const char* field;
    };
    // The upper bound is 32767. Points are in hundredths, so 327.68 is one too large and the
    // relay's 400.00 becomes 40000. Minutes and seconds are refused in a mark column, though the
    // reader makes such a text itself for MarkText.
    const Case cases[] = {
        {"E2", MakeLine("E2", {{3, 3, "F"}}), LineFaultReason::NotANumber, "Score"},
        {"E2", MakeLine("E2", {{4, 11, "12A", true}}), LineFaultReason::NotPlainSeconds, "Score"},
        {"E2", MakeLine("E2", {{4, 11, "3:21.45", true}}), LineFaultReason::NotPlainSeconds, "Score"},
        {"E2", MakeLine("E2", {{4, 11, "12.00", true}, {50, 54, "32768", true}}), LineFaultReason::TooLarge, "Place"},
        {"E1", MakeLine("E1", {{16, 21, "100", true}, {22, 22, "A"}, {55, 62, "327.68", true}}), LineFaultReason::TooLarge,
         "Points"},
        {"E1", MakeLine("E1", {{16, 21, "100", true}, {22, 22, "A"}, {45, 52, "12.3.4", true}}), LineFaultReason::NotPlainSeconds,
         "SeedScore"},
        {"F2", MakeLine("F2", {{4, 11, "3:21.45", true}}), LineFaultReason::NotPlainSeconds, "Score"},
        {"F1", MakeLine("F1", {{55, 60, "400.00", true}}), LineFaultReason::TooLarge, "Points"},
    };
    for (const Case& c : cases) {
        // The records are copied before each line, so a line that is refused halfway through would
        // show in the comparison below.
        const ImpEvent event = rec.event;
        const ImpRelay relay = rec.relay;
        const QString code = QLatin1String(c.code);
        const ParseOutcome out = code.startsWith(QLatin1Char('E')) ? LoadCV3EventRec(c.line, code, rec.event)
                                                                   : LoadCV3RelayRec(c.line, code, rec.relay);
        EXPECT_EQ(out.reason, c.reason) << c.code << " " << c.field;
        EXPECT_EQ(out.field, c.field) << c.code;
        EXPECT_GT(out.textId(), 0);
        EXPECT_TRUE(out.text().contains(QLatin1String(c.field)));
        EXPECT_EQ(rec.event.Score, event.Score); // no field keeps a value of the bad line
        EXPECT_EQ(rec.event.Distance, event.Distance);
        EXPECT_EQ(rec.relay.Score, relay.Score);
    }
    // an entries file's E2 carries heat and lane without a mark
    const ParseOutcome entry = LoadCV3EventRec(MakeLine("E2", {{3, 3, "P"}, {42, 43, "1", true}, {44, 46, "4", true}}), u"E2",
                                               rec.event, ParseOptions{false, true});
    // The second option allows an E2 line without a mark; without it the first case above failed
    // for just that.
    EXPECT_TRUE(entry.ok());
    EXPECT_EQ(rec.event.Lane, 4);
    // The missing mark sets the score to 0 and doesn't leave the 1111 of the earlier line.
    EXPECT_EQ(rec.event.Score, 0);
}
