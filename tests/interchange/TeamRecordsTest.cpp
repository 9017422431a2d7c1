// The team and coach lines read back by the file's own readers: codes and names split over their
// two ranges, addresses with line breaks, region codes of three letters, the tails of long
// fields, coach names three to a line and the coaches' own lines.
#include "ExportFixture.h"

#include "core/LookupArrays.h"
#include "interchange/CoachRecords.h"
#include "interchange/RecordParsers.h"
#include "interchange/TeamRecords.h"

#include <gtest/gtest.h>

using namespace ks;
using namespace ks::test;

namespace {

// A team whose values run past their first columns wherever the tests below need a tail. The
// evening phone is the exception: its 12 characters fit exactly. The lengths noted beside the
// values matter, since the expected tails are counted from them.
TeamRow LongTeam()
{
    TeamRow t;
    // Five letters: four go to columns 3-6 of the C1 line and the fifth to column 112.
    t.TEAM_TCODE = QStringLiteral("ABCDE");
    t.TEAM_TNAME = QStringLiteral("Riverside Harriers Athletic Cl"); // 30
    t.TEAM_SHORT = QStringLiteral("Riverside Harrie");               // 16
    t.TEAM_ALTABBR = QStringLiteral("RVH");
    // The 45 counts the line break as one character, as it is written: 16 + 1 + 28.
    t.TEAM_MAILTO = QStringLiteral("Attn: Head Coach\r\nRiverside Harriers AC Office"); // 45
    t.TEAM_TADDR = QStringLiteral("1234 Long Meadow Lane Apt 7");                       // 27
    t.TEAM_TCITY = QStringLiteral("North Riverside Heights");                           // 23
    t.TEAM_TSTATE = QStringLiteral("ONT");
    t.TEAM_TZIP = QStringLiteral("K1A 0B1");
    t.TEAM_TCNTRY = QStringLiteral("CAN");
    t.TEAM_TTYPE = QStringLiteral("COL");
    t.TEAM_DAY = QStringLiteral("555-123-4567 x1234");
    t.TEAM_EVE = QStringLiteral("555-765-4321");
    t.TEAM_FAX = QStringLiteral("555-000-1111 x9");
    t.TEAM_EMAIL = QStringLiteral("coach@riverside.example");
    t.TEAM_CONTACT = QStringLiteral("  Pat Smith  ");
    return t;
}

TEST(TeamRecordsTest, ALongTeamReadsBackWhole)
{
    // One record is filled by the C1, C2, C3 and C7 readers in turn, each adding its own fields to
    // rec.team.
    ImpRecords rec;
    const TeamRow t = LongTeam();
    ASSERT_TRUE(LoadCV3C1Rec(C1Line(t, QStringLiteral("Ann Coach"), QStringLiteral("Bob Helper")).closed(), rec.team).ok());
    EXPECT_EQ(rec.team.Tcode, t.TEAM_TCODE);
    EXPECT_EQ(rec.team.TName, t.TEAM_TNAME);
    EXPECT_EQ(rec.team.Short, t.TEAM_SHORT);
    EXPECT_EQ(rec.team.AltAbbr, QStringLiteral("RVH"));
    EXPECT_EQ(rec.team.HeadCoach, QStringLiteral("Ann Coach"));
    EXPECT_EQ(rec.team.AsstCoach, QStringLiteral("Bob Helper"));

    InterchangeLine c2 = C2Line(t);
    // 25 columns: the 16 letters of the first row, one blank for the break, and 8 letters of the
    // second row.
    EXPECT_EQ(c2.text(3, 27), QStringLiteral("Attn: Head Coach Riversid")); // the break as one blank
    ASSERT_TRUE(LoadCV3C2Rec(c2.closed(), rec.team).ok());
    EXPECT_EQ(rec.team.TState, QStringLiteral("ONT"));
    EXPECT_EQ(rec.team.TZip, QStringLiteral("K1A 0B1"));
    EXPECT_EQ(rec.team.TCntry, QStringLiteral("CAN"));
    EXPECT_EQ(rec.team.TType, QStringLiteral("COL"));

    ASSERT_TRUE(LoadCV3C3Rec(C3Line(t).closed(), rec.team).ok());
    // The C3 line holds the first 12 characters of the phone. The extension " x1234" is looked for
    // in the C6 line below.
    EXPECT_EQ(rec.team.Day, QStringLiteral("555-123-4567"));
    EXPECT_EQ(rec.team.EMail, t.TEAM_EMAIL);

    // C6 carries what the heads left over, each tail at its own fixed columns and padded with
    // blanks. The address has 27 characters, so the two past its 25 columns, " 7", start at column
    // 68. The city has 23, so "hts" follows its 20.
    const InterchangeLine c6 = C6Line(t);
    // The tail follows the head as C2 wrote it, its line break a blank.
    EXPECT_EQ(c2.text(3, 27) + c6.text(63, 67), QStringLiteral("Attn: Head Coach Riverside Har"));
    // The leading blank belongs to the tail: dropping it would join "Apt" and "7" when head and
    // tail are put together.
    EXPECT_EQ(c6.text(68, 72), QStringLiteral(" 7   "));
    EXPECT_EQ(c6.text(73, 82), QStringLiteral("hts       "));
    EXPECT_EQ(c6.text(83, 90).trimmed(), QString()); // the evening phone fits
    EXPECT_EQ(c6.text(91, 98), QStringLiteral(" x1234  "));
    EXPECT_EQ(c6.text(99, 106), QStringLiteral(" x9     "));
    EXPECT_TRUE(HasLongField(t));

    ASSERT_TRUE(LoadCV3C7Rec(C7Line(t).closed(), rec.team).ok());
    EXPECT_EQ(rec.team.Contact, QStringLiteral("Pat Smith"));
    // The blanks around the contact are trimmed before writing, so the nine letters start right at
    // column 3.
    EXPECT_EQ(C7Line(t).text(3, 11), QStringLiteral("Pat Smith"));
}

// The lower edge of the same layout: values that leave columns blank, and values that fill their
// columns exactly and so must ask for no tail.
TEST(TeamRecordsTest, ShortAndEmptyTeams)
{
    TeamRow t;
    t.TEAM_TCODE = QStringLiteral("ABCD");
    t.TEAM_TNAME = QStringLiteral("Dual");
    const InterchangeLine c1 = C1Line(t, QString(), QString());
    EXPECT_EQ(c1.text(3, 6), QStringLiteral("ABCD"));
    // Column 112 takes the code's fifth letter, so a code of four leaves it blank.
    EXPECT_EQ(c1.text(112, 112), QStringLiteral(" "));
    EXPECT_EQ(c1.text(82, 118).trimmed(), QString());
    EXPECT_FALSE(HasLongField(t));
    // The team's code and name are set, yet these four lines stay blank from column 3 on: neither
    // value is repeated outside C1.
    for (const InterchangeLine& line : {C2Line(t), C3Line(t), C6Line(t), C7Line(t)})
        EXPECT_EQ(line.text(3, 118).trimmed(), QString());
    t.TEAM_TCITY = QString(20, QLatin1Char('c'));
    EXPECT_FALSE(HasLongField(t)); // exactly 20 fits
    EXPECT_EQ(C6Line(t).text(73, 82).trimmed(), QString());
    // Coaches' names of 25 characters fill their columns; a 26th is cut.
    const QString head = QStringLiteral("Abcdefghijklmnopqrstuvwxy");
    const QString assistant = QStringLiteral("Zyxwvutsrqponmlkjihgfedcb");
    // The extra letters z and a would fall in columns 57 and 82 if they were not cut, overwriting
    // the assistant's name and the column after it.
    const InterchangeLine full = C1Line(t, head + QLatin1Char('z'), assistant + QLatin1Char('a'));
    EXPECT_EQ(full.text(32, 56), head);
    EXPECT_EQ(full.text(57, 81), assistant);
    EXPECT_EQ(full.text(82, 93).trimmed(), QString());
}

// Each field that runs on into the C6 line asks for it alone, one character past its columns,
// and not at their width.
TEST(TeamRecordsTest, EachLongFieldAsksForTheTailLineOnePastItsWidth)
{
    // A pointer to member names the field under test, so one loop serves all six. The width is the
    // number of columns the field has in the C2 or C3 line.
    const struct {
        const char* field;
        QString TeamRow::*value;
        int width;
    } cases[] = {
        {"mail to", &TeamRow::TEAM_MAILTO, 25},    {"address", &TeamRow::TEAM_TADDR, 25}, {"city", &TeamRow::TEAM_TCITY, 20},
        {"evening phone", &TeamRow::TEAM_EVE, 12}, {"day phone", &TeamRow::TEAM_DAY, 12}, {"fax", &TeamRow::TEAM_FAX, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh team for each round, so that no field left long by an earlier round can answer
        // for this one.
        TeamRow t;
        t.TEAM_TCODE = QStringLiteral("ABCD");
        t.*c.value = QString(c.width, QLatin1Char('9'));
        EXPECT_FALSE(HasLongField(t));
        // One character more turns the answer: a fax of 12 fits, one of 13 needs the tail line.
        t.*c.value += QLatin1Char('9');
        EXPECT_TRUE(HasLongField(t));
    }
}

// Each field that runs on fills its head's columns of the C2 or C3 line whole and its C6 columns
// to their last with the characters past the head, and one character more is cut; a field whose
// trimmed text fits its head has no tail.
TEST(TeamRecordsTest, EachTailFillsItsColumnsOfTheC6Line)
{
    // headLine is the function that writes the line with the field's head. The head starts at
    // column headFirst and takes head columns; first and last bound its tail in the C6 line.
    const struct {
        const char* field;
        QString TeamRow::*value;
        InterchangeLine (*headLine)(const TeamRow&);
        int headFirst, head, first, last;
    } cases[] = {
        {"mail to", &TeamRow::TEAM_MAILTO, C2Line, 3, 25, 63, 67}, {"address", &TeamRow::TEAM_TADDR, C2Line, 28, 25, 68, 72},
        {"city", &TeamRow::TEAM_TCITY, C2Line, 53, 20, 73, 82},    {"evening phone", &TeamRow::TEAM_EVE, C3Line, 15, 12, 83, 90},
        {"day phone", &TeamRow::TEAM_DAY, C3Line, 3, 12, 91, 98},  {"fax", &TeamRow::TEAM_FAX, C3Line, 27, 12, 99, 106},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The bounds are inclusive: 63-67 gives the mail-to tail 5 columns.
        const int width = c.last - c.first + 1;
        QString text;
        // Running letters instead of one repeated letter, so that a shift by a single column is
        // seen. For mail to, 25 + 5 characters give the head a to y and the tail "zabcd".
        for (int k = 0; k < c.head + width; ++k)
            text += QLatin1Char(char('a' + k % 26));
        TeamRow t;
        t.TEAM_TCODE = QStringLiteral("ABCD");
        // The # stands one past the last tail column. It makes the text too long by one and must
        // not appear in either line.
        t.*c.value = text + QLatin1Char('#');
        EXPECT_EQ(c.headLine(t).text(c.headFirst, c.headFirst + c.head - 1), text.left(c.head));
        EXPECT_EQ(C6Line(t).text(c.first, c.last), text.mid(c.head));
        // Only a trimmed text longer than the head has a tail: a blank before it does not count.
        t.*c.value = QLatin1Char(' ') + text.left(c.head);
        // For the city the raw text is 21 characters but 20 once trimmed, so measuring before
        // trimming would leave a stray letter in the tail.
        EXPECT_EQ(C6Line(t).text(c.first, c.last).trimmed(), QString());
    }
}

// These tests build on the export fixture because region names come from CODE rows and coaches
// from the database, unlike the tests above, which need nothing but a TeamRow.
class TeamRegionTest : public ExportTest {
protected:
    ImpRecords rec; // the records the readers fill
};

TEST_F(TeamRegionTest, ARegionOfThreeLettersTakesTheNamesEleventhColumn)
{
    exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('NOR', 'Northern Lakes Region', 5)"));
    exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('SW', 'Southwest District 9', 5)"));
    // Called after the inserts and before the first C4Line(), which is expected to find the names
    // of both codes. Keep that order when adding a code.
    GetGroups();
    TeamRow t;
    // The blanks around the code are there to be trimmed; otherwise the first of them would take
    // column 93.
    t.TEAM_REGION = QStringLiteral(" NOR ");
    InterchangeLine three = C4Line(t);
    EXPECT_EQ(three.text(93, 94), QStringLiteral("NO"));
    // The name starts at column 95, so its eleventh letter belongs in column 105. A third code
    // letter takes that place, and the "a" of "Lakes" is lost.
    EXPECT_EQ(three.text(105, 105), QStringLiteral("R"));
    EXPECT_EQ(three.text(95, 104), QStringLiteral("Northern L"));
    // The reader puts the code together again from 93-94 and 105.
    ASSERT_TRUE(LoadCV3C4Rec(three.closed(), rec.team).ok());
    EXPECT_EQ(rec.team.Region, QStringLiteral("NOR"));

    t.TEAM_REGION = QStringLiteral("SW");
    const InterchangeLine two = C4Line(t);
    // With two letters column 105 stays with the name, which here fills all 20 of its columns.
    EXPECT_EQ(two.text(95, 114), QStringLiteral("Southwest District 9"));
    t.TEAM_REGION = QStringLiteral("ZZ"); // no code row: no name
    EXPECT_EQ(C4Line(t).text(95, 114).trimmed(), QString());
}

// The list given to CoachNameLines() starts with the two names that the C1 line carries, so these
// lines begin with the third. They hold three names each, and names past the tenth are dropped.
TEST_F(TeamRegionTest, CoachNamesThreeToALine)
{
    TeamRow t;
    const auto names = [](int n) {
        QStringList list;
        for (int i = 1; i <= n; ++i)
            list << QStringLiteral("Coach %1").arg(i);
        return list;
    };
    // The number of coaches and the codes of the lines they should give, in order.
    struct Case {
        int names;
        std::vector<const char*> codes;
    };
    // The counts sit at the edges. None or two still give one C4 line; six leave four names, so C5
    // begins; eight fill C4 and C5; nine need C6; eleven give no more than ten would.
    for (const Case& c : {Case{0, {"C4"}}, Case{2, {"C4"}}, Case{3, {"C4"}}, Case{6, {"C4", "C5"}}, Case{8, {"C4", "C5"}},
                          Case{9, {"C4", "C5", "C6"}}, Case{11, {"C4", "C5", "C6"}}}) {
        const std::vector<InterchangeLine> lines = CoachNameLines(t, names(c.names), false);
        // A fatal check, as the loop below uses the same index for the codes.
        ASSERT_EQ(lines.size(), c.codes.size()) << c.names;
        QStringList read;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text(1, 2), QString::fromLatin1(c.codes[i]));
            // The line is const here, so closed() is called on a copy.
            read << CoachNamesOfLine(InterchangeLine(lines[i]).closed());
        }
        // Eleven coaches are expected to read back as Coach 3 to Coach 10. For none or two, mid(2)
        // gives an empty list.
        const QStringList expected = names(qMin(c.names, 10)).mid(2);
        EXPECT_EQ(read, expected) << c.names;
    }
    // The tails stand only in a C6 coach line.
    t.TEAM_TADDR = QString(28, QLatin1Char('a'));
    // The last argument asks for the tails of the team's long fields. The C6 line then holds both
    // kinds of data: names at columns 3 and 33, tails from column 63, where a third name would
    // start at the same step of 30.
    const std::vector<InterchangeLine> ten = CoachNameLines(t, names(10), true);
    EXPECT_EQ(ten.back().text(33, 57).trimmed(), QStringLiteral("Coach 10"));
    EXPECT_EQ(ten.back().text(68, 72), QStringLiteral("aaa  "));
    // The tails were asked for and the address is long, but two coaches give just a C4 line, and
    // that one must stay blank.
    EXPECT_EQ(CoachNameLines(t, names(2), true).front().text(3, 118).trimmed(), QString());
    const QString thirty(30, QLatin1Char('n'));
    // Names are cut to 25 characters and set 30 columns apart, so five blanks part a full name
    // from the next.
    EXPECT_EQ(CoachNameLines(t, {QString(), QString(), thirty}, false).front().text(3, 32),
              QString(25, QLatin1Char('n')) + QString(5, QLatin1Char(' ')));
}

// Follows coaches from the database into the export: which are chosen and in what order, then how
// one coach becomes a C8 and a C9 line and is read back.
TEST_F(TeamRegionTest, CoachesInTheirOrderAndTheirOwnLines)
{
    team = addTeam(QStringLiteral("ABC"));
    addCoach(team, {QStringLiteral("Ann"), QStringLiteral("Able")});
    addCoach(team, {QStringLiteral("Ben"), QStringLiteral("Baker"), true, true});
    // Cal's last flag is off. He is listed when all coaches are asked for and left out when the
    // argument is true.
    addCoach(team, {QStringLiteral("Cal"), QStringLiteral("Cole"), false, false, false});
    addCoach(team, {QString(), QStringLiteral("Dee"), false, true});
    // A second team with its own coach shows that the list is limited to gCurrentTeam.
    const qint32 other = addTeam(QStringLiteral("XYZ"));
    addCoach(other, {QStringLiteral("Zed"), QStringLiteral("Zulu")});
    gCurrentTeam = team;
    // Ann was added first but comes after Ben and Dee, who have a flag set. Dee has no first name,
    // and the blank that joins the two names stays in front.
    EXPECT_EQ(GetExportCoaches(false), (QStringList{QStringLiteral("Ben Baker"), QStringLiteral(" Dee"),
                                                    QStringLiteral("Ann Able"), QStringLiteral("Cal Cole")}));
    EXPECT_EQ(GetExportCoaches(true),
              (QStringList{QStringLiteral("Ben Baker"), QStringLiteral(" Dee"), QStringLiteral("Ann Able")}));
    gCurrentTeam = other;
    EXPECT_EQ(GetExportCoaches(false), QStringList{QStringLiteral("Zed Zulu")});
    // A team without coaches gives empty lists, not a blank entry.
    gCurrentTeam = addTeam(QStringLiteral("NON"));
    EXPECT_TRUE(GetExportCoaches(false).isEmpty());
    EXPECT_TRUE(ReadExportCoaches(false).empty());

    // Back to the first team, since the reads take their team from this global.
    gCurrentTeam = team;
    const std::vector<CoachRow> coaches = ReadExportCoaches(true);
    // Must be fatal: coaches[0] and coaches[1] are used below.
    ASSERT_EQ(coaches.size(), 3u);
    const InterchangeLine ben = C8Line(coaches[0]);
    EXPECT_EQ(ben.text(98, 103), QStringLiteral("YYYNNY"));
    rec.coach = {};
    ASSERT_TRUE(LoadCV3CoachesRec(InterchangeLine(ben).closed(), u"C8", rec.coach).ok());
    EXPECT_EQ(rec.coach.cLastName, QStringLiteral("Baker"));
    EXPECT_EQ(rec.coach.cFirstName, QStringLiteral("Ben"));
    // Dee has the second flag alone, which puts Y in column 99. Ben, with the first flag as well,
    // also has Y in 98 and 100.
    EXPECT_EQ(C8Line(coaches[1]).text(98, 100), QStringLiteral("NYN"));

    CoachRow both;
    // Set together, the two flags cancel out and both columns say N. With female only left on,
    // column 101 turns to Y.
    both.COACHES_MALEONLY = both.COACHES_FEMALEONLY = true;
    EXPECT_EQ(C8Line(both).text(101, 102), QStringLiteral("NN"));
    both.COACHES_MALEONLY = false;
    EXPECT_EQ(C8Line(both).text(101, 102), QStringLiteral("YN"));
    both.COACHES_CEMAIL = QStringLiteral("a@b.example\r\n");
    both.COACHES_CERT1 = QStringLiteral("Level 2");
    const InterchangeLine c9 = C9Line(both);
    // The address takes 11 columns, and its closing line break leaves nothing but blanks after it.
    EXPECT_EQ(c9.text(3, 15), QStringLiteral("a@b.example  "));
    ASSERT_TRUE(LoadCV3CoachesRec(InterchangeLine(c9).closed(), u"C9", rec.coach).ok());
    EXPECT_EQ(rec.coach.Cert1, QStringLiteral("Level 2"));
}

// The coach lines against lines written by hand from the layout in docs/interchange.md: ten names
// and an eleventh dropped, the third cut to its 25 characters, a three-letter region over the
// name's eleventh column, and one coach with every field its own value and each flag telling.
TEST_F(TeamRegionTest, CoachLinesAsTheHandMadeFile)
{
    const QList<QByteArray> want = HandMadeLines("coach_lines.tcl");
    // Three lines of coach names, then the C8 and the C9 line of one coach. The indexes below rely
    // on this order.
    ASSERT_EQ(want.size(), 5);
    exec(QStringLiteral("INSERT INTO CODE (Abbr, [Desc], Type) VALUES ('ONT', 'Ontario Southwest', 5)"));
    GetGroups();
    TeamRow t;
    t.TEAM_REGION = QStringLiteral("ONT");
    // The address is long enough for a tail of three letters. If one were written unasked, the C6
    // line would differ from the file.
    t.TEAM_TADDR = QString(28, QLatin1Char('a')); // no tails asked for: none written
    const QStringList names = {
        QStringLiteral("Ann One"),   QStringLiteral("Ben Two"),   QStringLiteral("Cara Threadgold-Winterbottom"),
        QStringLiteral("Dan Four"),  QStringLiteral("Eve Five"),  QStringLiteral("Finn Six"),
        QStringLiteral("Gia Seven"), QStringLiteral("Hal Eight"), QStringLiteral("Ida Nine"),
        QStringLiteral("Jon Ten"),   QStringLiteral("Kim Eleven")};
    std::vector<InterchangeLine> lines = CoachNameLines(t, names, false);
    ASSERT_EQ(lines.size(), 3u);
    // Compares whole lines with their last two bytes, so that a value in a wrong column or a stray
    // character anywhere is caught.
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].closed(), want[qsizetype(i)]) << i;

    CoachRow c;
    // No two text fields share a value, so a mix-up of two columns cannot pass unseen.
    c.COACHES_CLASTNAME = QStringLiteral("Lindqvist-Haraldsen");
    c.COACHES_CFIRSTNAME = QStringLiteral("Margarethe");
    c.COACHES_CTITLE = QStringLiteral("Sprints Lead");
    c.COACHES_CPHONE = QStringLiteral("555-0199 x12");
    c.COACHES_CCELL = QStringLiteral("555-0188");
    c.COACHES_PRIMARYFEMALE = true;
    c.COACHES_FEMALEONLY = true;
    c.COACHES_EXPORT = true;
    c.COACHES_CEMAIL = QStringLiteral("m.lindqvist@harbour.example");
    c.COACHES_CERT1 = QStringLiteral("Level 1 Sprint");
    c.COACHES_CERT2 = QStringLiteral("Level 2 Hurdle");
    c.COACHES_CERT3 = QStringLiteral("First Aid");
    c.COACHES_CERT4 = QStringLiteral("Safe Sport");
    EXPECT_EQ(C8Line(c).closed(), want[3]);
    EXPECT_EQ(C9Line(c).closed(), want[4]);

    QStringList read;
    // The names are read from the file's lines, not from those just written, so the reader is
    // checked apart from the writer. chopped(2) takes off the last two bytes, which the reader
    // does not need.
    for (qsizetype i = 0; i < 3; ++i)
        read << CoachNamesOfLine(want[i].chopped(2));
    EXPECT_EQ(read, (QStringList{QStringLiteral("Cara Threadgold-Winterbot"), QStringLiteral("Dan Four"),
                                 QStringLiteral("Eve Five"), QStringLiteral("Finn Six"), QStringLiteral("Gia Seven"),
                                 QStringLiteral("Hal Eight"), QStringLiteral("Ida Nine"), QStringLiteral("Jon Ten")}));
    ASSERT_TRUE(LoadCV3C4Rec(want[0].chopped(2), rec.team).ok());
    // The third letter is taken from column 105, in the middle of the name. The reader does not
    // mend the name, as the next check shows.
    EXPECT_EQ(rec.team.Region, QStringLiteral("ONT"));
    // the name's eleventh letter gave way to the code's third
    EXPECT_EQ(rec.team.RegionDesc, QStringLiteral("Ontario SoTthwest"));

    // Cleared once, before the C8 line. The C9 line must then add to the same record, since the
    // checks below want the fields of both.
    rec.coach = {};
    ASSERT_TRUE(LoadCV3CoachesRec(want[3].chopped(2), u"C8", rec.coach).ok());
    ASSERT_TRUE(LoadCV3CoachesRec(want[4].chopped(2), u"C9", rec.coach).ok());
    EXPECT_EQ(rec.coach.cLastName, QStringLiteral("Lindqvist-Haraldsen"));
    EXPECT_EQ(rec.coach.cFirstName, QStringLiteral("Margarethe"));
    EXPECT_EQ(rec.coach.cTitle, QStringLiteral("Sprints Lead"));
    EXPECT_EQ(rec.coach.cPhone, QStringLiteral("555-0199 x12"));
    EXPECT_EQ(rec.coach.cCell, QStringLiteral("555-0188"));
    // The coach is primary for the female side alone, and that does not make a head coach.
    EXPECT_EQ(rec.coach.HeadFlag, QStringLiteral("N"));
    EXPECT_EQ(rec.coach.PrimaryFemaleFlag, QStringLiteral("Y"));
    EXPECT_EQ(rec.coach.PrimaryMaleFlag, QStringLiteral("N"));
    EXPECT_EQ(rec.coach.FemaleOnlyFlag, QStringLiteral("Y"));
    EXPECT_EQ(rec.coach.MaleOnlyFlag, QStringLiteral("N"));
    EXPECT_EQ(rec.coach.ExportFlag, QStringLiteral("Y"));
    EXPECT_EQ(rec.coach.cEMail, QStringLiteral("m.lindqvist@harbour.example"));
    EXPECT_EQ(rec.coach.Cert1, QStringLiteral("Level 1 Sprint"));
    EXPECT_EQ(rec.coach.Cert2, QStringLiteral("Level 2 Hurdle"));
    EXPECT_EQ(rec.coach.Cert3, QStringLiteral("First Aid"));
    EXPECT_EQ(rec.coach.Cert4, QStringLiteral("Safe Sport"));
}

} // namespace
