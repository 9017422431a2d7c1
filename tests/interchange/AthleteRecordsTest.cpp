// An athlete's D lines read back by the file's own readers: D1 alone or with the full detail,
// long names and numbers over their two ranges, ages, dates, and each detail line appearing
// only when it has something to carry.
#include "ExportFixture.h"

#include "interchange/AthleteRecords.h"
#include "interchange/RecordParsers.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ks;
using namespace ks::test;

namespace {

// Builds an athlete's interchange lines from database rows and checks them two ways: by fixed
// column, and by feeding them to the import reader and comparing the record it fills. Tests set
// fields through the fixture, call lines() to write, codes() to see which lines came out, and
// readBack() to load them into the shared rec. Long values are split between a head on one line
// and a tail on another, so much of the work is at the widths where a head ends. The last two
// tests use hand-made lines, so that writer and reader can't agree on a shared mistake.
class AthleteRecordsTest : public ExportTest {
protected:
    ImpRecords rec; // the records the readers fill
    // gCusPrompts is a global that outlasts a test, and a caption left in it would add a DC line
    // to an athlete with a detail row, so it is emptied before the test adds its own data.
    void SetUp() override
    {
        ExportTest::SetUp();
        gCusPrompts.fill(QString());
        team = addTeam();
    }
    // The tables are opened on each call, before the key is sought in them, so a test can change
    // rows between two calls and check the lines again.
    std::vector<InterchangeLine> lines(qint32 key, bool full, const QDate& ageDate = gNoDate)
    {
        OpenAthleteTables();
        return AthleteLines(key, SeekAthleteRows(key), full, ageDate);
    }
    // Columns are counted from 1 with both ends included: text(1, 2) is the two-character code
    // that opens a line, such as D1.
    QStringList codes(const std::vector<InterchangeLine>& ls)
    {
        QStringList out;
        for (const InterchangeLine& l : ls)
            out << l.text(1, 2);
        return out;
    }
    // Every line through the reader, as an import reads an athlete's group.
    void readBack(std::vector<InterchangeLine> ls)
    {
        // Cleared once for the group and not for each line: the lines fill one record between
        // them, and a tail on a later line has to join the head already read.
        ClearAthInfoFields(rec.athlete);
        for (InterchangeLine& l : ls) {
            const QString code = l.text(1, 2);
            // A failed ASSERT leaves this helper but not the test that called it, so the
            // comparisons after the call still run, on a record filled only in part.
            ASSERT_TRUE(LoadCV3AthleteRec(l.closed(), code, rec.athlete).ok()) << code.toStdString();
        }
    }
};

TEST_F(AthleteRecordsTest, IdentityLineReadsBack)
{
    const qint32 a = addAthlete(team, QStringLiteral("F"), QStringLiteral("Featherstonehaugh"));
    setField("ATHLETE", "Athlete", a, "First", db::Variant(QStringLiteral("Maximiliana-Jo")));
    setField("ATHLETE", "Athlete", a, "ID_NO", db::Variant(QStringLiteral("ID-1234567890X")));
    setField("ATHLETE", "Athlete", a, "Birth", db::Variant(QDate(2005, 3, 15)));
    setField("ATHLETE", "Athlete", a, "Class", db::Variant(QStringLiteral("SR1")));
    setField("ATHLETE", "Athlete", a, "Group", db::Variant(QStringLiteral("JV")));
    setField("ATHLETE", "Athlete", a, "Comp_No", db::Variant(0));
    setField("ATHLETE", "Athlete", a, "Inactive", db::Variant(true));
    setInfo(a, "City", QStringLiteral("North Riverside Heights Est"));
    setInfo(a, "State", QStringLiteral("ONT"));

    // From 15 March 2005 to 31 December 2024 is 19 full years, the age expected in columns 62 to
    // 63.
    const std::vector<InterchangeLine> one = lines(a, false, QDate(2024, 12, 31));
    ASSERT_EQ(codes(one), QStringList{QStringLiteral("D1")});
    const InterchangeLine& d1 = one.front();
    EXPECT_EQ(d1.text(54, 61), QStringLiteral("03/15-05"));
    EXPECT_EQ(d1.text(62, 63), QStringLiteral("19"));
    // A Comp_No of 0 is written as a digit, not left blank, and sits at the left of its five
    // columns; the age sits at the right of its two, as the " 0" further down shows.
    EXPECT_EQ(d1.text(49, 53), QStringLiteral("0    "));
    EXPECT_EQ(d1.text(92, 92), QStringLiteral("1"));
    EXPECT_EQ(d1.text(115, 115), QStringLiteral(" "));
    EXPECT_EQ(d1.text(96, 96), QStringLiteral("X"));
    readBack(one);
    EXPECT_EQ(rec.athlete.Last, QStringLiteral("Featherstonehaugh"));
    EXPECT_EQ(rec.athlete.First, QStringLiteral("Maximiliana-Jo"));
    EXPECT_EQ(rec.athlete.IdNo, QStringLiteral("ID-1234567890X"));
    EXPECT_EQ(rec.athlete.Birth, QDate(2005, 3, 15));
    EXPECT_EQ(rec.athlete.Class, QStringLiteral("SR1"));
    EXPECT_EQ(rec.athlete.State, QStringLiteral("ONT"));
    // D1 has room for 20 characters of the city and this one has 27, so with D1 read alone the
    // last seven, "hts Est", are absent.
    EXPECT_EQ(rec.athlete.City, QStringLiteral("North Riverside Heig"));

    // Without an age date every age is 0; a key without a row gives the code alone.
    EXPECT_EQ(lines(a, false).front().text(62, 63), QStringLiteral(" 0"));
    // Full detail is asked for, yet a missing athlete still gives a single line, blank from column
    // 3 to 118.
    const std::vector<InterchangeLine> gone = lines(a + 100, true);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone.front().text(3, 118).trimmed(), QString());
}

// A medical text fits its own line up to 116 characters; one more runs on into the DC line, and
// either way the whole text reads back.
TEST_F(AthleteRecordsTest, AMedicalTextRunsOnPastItsLineAtOneHundredSeventeen)
{
    for (const char* field : {"MedCondition", "Medication"}) {
        // Columns 3 to 118 hold 116 characters, so 116 is the longest text that needs no tail and
        // 117 the shortest that does; its last letter, k = 116, is an "m" that has to come back
        // from DC.
        for (const int length : {116, 117}) {
            SCOPED_TRACE(std::string(field) + " " + std::to_string(length));
            // A new athlete for each case, so that no medical text from an earlier round can bring
            // a DC line.
            const qint32 a = addAthlete(team);
            QString text;
            for (int k = 0; k < length; ++k)
                text += QLatin1Char(char('a' + k % 26));
            setInfo(a, field, text);
            const std::vector<InterchangeLine> ls = lines(a, true);
            // The captions are empty after SetUp and no custom value is set, which leaves the tail
            // as the reason for DC. The comparison checks both directions: present at 117, absent
            // at 116.
            EXPECT_EQ(codes(ls).contains(QStringLiteral("DC")), length > 116);
            readBack(ls);
            EXPECT_EQ(QString(field) == QLatin1String("MedCondition") ? rec.athlete.MedCondition : rec.athlete.Medication, text);
        }
    }
}

// Each line break of a medical text counts two characters toward its 116 and stands as one bar,
// so two breaks end the text two columns early; the tail in DC goes on from character 117.
TEST_F(AthleteRecordsTest, AMedicalTextsLineBreaksAreBarsAndItsTailStartsAtCharacterOneHundredSeventeen)
{
    // The first part is 6 + 2 + 7 + 2 = 17 characters with its two line breaks, and 99 more make
    // 116, so "ABCD" is exactly characters 117 to 120. On the line the breaks shrink to one bar
    // each: 15 + 99 = 114 columns, then two blanks.
    const QString text = QStringLiteral("Asthma\r\nInhaler\r\n") + QString(99, QLatin1Char('x')) + QStringLiteral("ABCD");
    ASSERT_EQ(text.size(), 120);
    const QString written = QStringLiteral("Asthma|Inhaler|") + QString(99, QLatin1Char('x')) + QStringLiteral("  ");
    struct Case {
        const char* field;
        const char* code;
        int tail; // first column of the tail in DC
    };
    // DC holds both medical tails side by side, columns 103 to 106 for MedCondition and 107 to 110
    // for Medication. Four columns on top of 116 give the 120 characters the fields can hold.
    for (const Case& c : {Case{"MedCondition", "DA", 103}, Case{"Medication", "DB", 107}}) {
        SCOPED_TRACE(c.field);
        const qint32 a = addAthlete(team);
        setInfo(a, c.field, text);
        const std::vector<InterchangeLine> ls = lines(a, true);
        const QStringList cs = codes(ls);
        // These two must be ASSERTs: indexOf gives -1 for a code that is not there, and the cast
        // to size_t would turn that into an index far outside the vector.
        ASSERT_TRUE(cs.contains(QLatin1String(c.code)));
        ASSERT_TRUE(cs.contains(QStringLiteral("DC")));
        EXPECT_EQ(ls[size_t(cs.indexOf(QLatin1String(c.code)))].text(3, 118), written);
        EXPECT_EQ(ls[size_t(cs.indexOf(QStringLiteral("DC")))].text(c.tail, c.tail + 3), QStringLiteral("ABCD"));
        // Reading turns the bars back into CR LF and puts the tail after the head, so the result
        // equals the stored text and not its written form. The two padding blanks must not end up
        // in the middle.
        readBack(ls);
        EXPECT_EQ(QString(c.field) == QLatin1String("MedCondition") ? rec.athlete.MedCondition : rec.athlete.Medication, text);
    }
}

TEST_F(AthleteRecordsTest, FullDetailWritesOnlyTheLinesWithSomethingToCarry)
{
    const qint32 a = addAthlete(team);
    EXPECT_EQ(codes(lines(a, true)), QStringList{QStringLiteral("D1")}); // no detail row
    // The first setInfo gives the athlete a detail row. A city alone is then enough for D2, D4, D6
    // and D7, while no line from D8 on is written until something calls for it. Without the full
    // flag the row makes no difference.
    setInfo(a, "City", QStringLiteral("Town"));
    EXPECT_EQ(codes(lines(a, true)), (QStringList{"D1", "D2", "D4", "D6", "D7"}));
    EXPECT_EQ(codes(lines(a, false)), QStringList{QStringLiteral("D1")});

    // 45 characters are 40 for the head and 5 for the tail. The head brings DH; the tail brings
    // DI, where it stands in columns 93 to 102, five letters and five blanks.
    setInfo(a, "EMail2P2", QString(45, QLatin1Char('e')));
    std::vector<InterchangeLine> withDi = lines(a, true);
    ASSERT_EQ(codes(withDi).back(), QStringLiteral("DI"));
    // The rest of DI is blank, which shows that the tail was enough to have the line written.
    EXPECT_EQ(withDi.back().text(3, 92).trimmed(), QString());
    EXPECT_EQ(withDi.back().text(93, 102), QStringLiteral("eeeee     "));
    EXPECT_EQ(codes(withDi), (QStringList{"D1", "D2", "D4", "D6", "D7", "DH", "DI"}));

    // Every field set: all fifteen lines, and everything reads back.
    struct Set {
        const char* field;
        QString value;
    };
    // Several values are long on purpose: the 118 characters of Medication put two in DC, the 44
    // of EMail2 and 16 of DayP2 reach past heads of 36 and 12 into DE, and the 50 of EMail reach
    // into DG.
    const std::vector<Set> info = {
        {"MailTo", QStringLiteral("The Parents of Alex Runner Esquire III")},
        // clang-format off
        {"Addr", QStringLiteral("1234 Long Meadow Lane Apt 7")}, {"SecAddr", QStringLiteral("Unit B")},
        {"ZIP", QStringLiteral("K1A 0B1")}, {"Cntry", QStringLiteral("CAN")},
        {"DayP1", QStringLiteral("555-123-4567 x12")}, {"EveP1", QStringLiteral("555-765-4321")},
        {"FaxP1", QStringLiteral("555-000-1111 x9")}, {"DayP2", QStringLiteral("555-222-3333 x44")},
        {"Addr2", QStringLiteral("9 Other Road")}, {"City2", QStringLiteral("Elsewhere")},
        {"State2", QStringLiteral("NY")}, {"ZIP2", QStringLiteral("10001")}, {"Cntry2", QStringLiteral("USA")},
        {"CusValue3", QStringLiteral("Blue")}, {"DoctorName", QStringLiteral("Dr Who")},
        {"EmerPhone", QStringLiteral("911")}, {"EveP2", QStringLiteral("555-9")},
        // clang-format on
        {"EMail", QStringLiteral("first.parent.with.a.long.address@riverside.example")},
        {"EMail2", QStringLiteral("second.parent.long.address@riverside.example")},
        // clang-format off
        {"MedCondition", QStringLiteral("Asthma\r\nMild")}, {"Medication", QString(118, QLatin1Char('m'))},
        {"PrimaryLast", QStringLiteral("Runner")}, {"SecondaryFirst2", QStringLiteral("Sam")},
        {"MailTo2", QStringLiteral("Mr Runner")}, {"CellP1", QStringLiteral("555-1")},
        {"EMail1P2", QStringLiteral("x@y.example")}, {"Middle", QStringLiteral("Quinn")},
        // clang-format on
    };
    for (const Set& s : info)
        setInfo(a, s.field, s.value);
    // Captions come from this global and not from the athlete's rows. Index 0 is the first
    // caption, read back as CusPrompt1.
    gCusPrompts[0] = QStringLiteral("Shirt");
    std::vector<InterchangeLine> all = lines(a, true);
    EXPECT_EQ(codes(all),
              (QStringList{"D1", "D2", "D4", "D6", "D7", "D8", "D9", "DA", "DB", "DC", "DD", "DE", "DG", "DH", "DI"}));
    readBack(all);
    EXPECT_EQ(rec.athlete.Addr, QStringLiteral("1234 Long Meadow Lane Apt 7"));
    EXPECT_EQ(rec.athlete.Mailto, QStringLiteral("The Parents of Alex Runner Esquire III"));
    EXPECT_EQ(rec.athlete.DayP1, QStringLiteral("555-123-4567 x12"));
    EXPECT_EQ(rec.athlete.faxP1, QStringLiteral("555-000-1111 x9"));
    EXPECT_EQ(rec.athlete.DayP2, QStringLiteral("555-222-3333 x44"));
    EXPECT_EQ(rec.athlete.EMail, QStringLiteral("first.parent.with.a.long.address@riverside.example"));
    EXPECT_EQ(rec.athlete.Email2, QStringLiteral("second.parent.long.address@riverside.example"));
    EXPECT_EQ(rec.athlete.MedCondition, QStringLiteral("Asthma\r\nMild"));
    // left(120) changes nothing here, as the value has 118 characters; 120 is the width the field
    // is stored at.
    EXPECT_EQ(rec.athlete.Medication, QString(118, QLatin1Char('m')).left(120));
    EXPECT_EQ(rec.athlete.City2, QStringLiteral("Elsewhere"));
    EXPECT_EQ(rec.athlete.CusPrompt1, QStringLiteral("Shirt"));
    EXPECT_EQ(rec.athlete.CusValue3, QStringLiteral("Blue"));
    EXPECT_EQ(rec.athlete.DoctorName, QStringLiteral("Dr Who"));
    EXPECT_EQ(rec.athlete.MailTo2, QStringLiteral("Mr Runner"));
    EXPECT_EQ(rec.athlete.Middle, QStringLiteral("Quinn"));
}

// Every detail that the file carries in a head and a tail, at the full width the database keeps:
// each reads back whole, not a character lost or doubled where the head ends.
TEST_F(AthleteRecordsTest, EveryDetailOverTwoRangesReadsBackWholeAtItsStoredWidth)
{
    // Each row pairs a database column with the member the reader fills. The spellings differ in
    // places, FaxP1 against faxP1 or MailTo against Mailto, so one name can't be derived from the
    // other.
    const struct {
        const char* field;
        QString ImpAthlete::*read;
        int width;
    } fields[] = {
        {"City", &ImpAthlete::City, 30},
        {"Addr", &ImpAthlete::Addr, 30},
        {"SecAddr", &ImpAthlete::SecAddr, 30},
        {"EveP1", &ImpAthlete::EveP1, 20},
        {"DayP1", &ImpAthlete::DayP1, 20},
        {"FaxP1", &ImpAthlete::faxP1, 20},
        {"MailTo", &ImpAthlete::Mailto, 40},
        {"EMail", &ImpAthlete::EMail, 50},
        {"DayP2", &ImpAthlete::DayP2, 20},
        {"EMail2", &ImpAthlete::Email2, 50},
        {"EMail1P2", &ImpAthlete::Email1P2, 50},
        {"EMail2P2", &ImpAthlete::Email2P2, 50},
        {"MedCondition", &ImpAthlete::MedCondition, 120},
        {"Medication", &ImpAthlete::Medication, 120},
    };
    // No two neighbours alike, and each field starting elsewhere, so a shifted tail shows.
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Starts at letter n and wraps after 62 characters. For Addr, n = 1 and width = 30 give "b"
    // through "4". A character lost or doubled at a seam moves all that follow it, and the
    // comparison fails.
    const auto valueOf = [&letters](int n, int width) {
        QString v;
        for (int k = 0; k < width; ++k)
            v += letters[(n + k) % letters.size()];
        return v;
    };
    const qint32 a = addAthlete(team);
    int n = 0;
    for (const auto& f : fields)
        setInfo(a, f.field, valueOf(n++, f.width));
    readBack(lines(a, true));
    // The count restarts so that the second pass gives each field the same n, and thus the same
    // value, as the pass that stored it. Both loops must therefore go through the fields in the
    // same order.
    n = 0;
    for (const auto& f : fields)
        EXPECT_EQ(rec.athlete.*f.read, valueOf(n++, f.width)) << f.field;
}

// A detail that reaches past its head's columns is the only reason for the line that carries its
// tail: at the head's width the line is not written, one character more writes it, and both read
// back whole.
TEST_F(AthleteRecordsTest, ATailPastTheHeadAloneWritesItsLineAndNotAtTheHeadsWidth)
{
    // head is the number of characters that fit before tailLine is needed. For EMail it is 40
    // because the first two of its three pieces, 36 and 4 columns, lie outside DG.
    const struct {
        const char* field;
        QString ImpAthlete::*read;
        int head;
        const char* tailLine;
    } cases[] = {
        {"DayP2", &ImpAthlete::DayP2, 12, "DE"},
        {"EMail2", &ImpAthlete::Email2, 36, "DE"},
        {"EMail", &ImpAthlete::EMail, 40, "DG"},
        {"EMail2P2", &ImpAthlete::Email2P2, 40, "DI"},
    };
    for (const auto& c : cases) {
        // The two widths stand on either side of the edge: for DayP2, 12 characters must not bring
        // DE and 13 must. Testing one side alone would let a limit that is off by one go unseen.
        for (const int width : {c.head, c.head + 1}) {
            SCOPED_TRACE(std::string(c.field) + " of " + std::to_string(width));
            // A new athlete for each width keeps the value under test the only detail set, so
            // nothing else can be the cause of the tail line.
            const qint32 a = addAthlete(team);
            QString value;
            for (int k = 0; k < width; ++k)
                value += QLatin1Char(char('a' + k % 26));
            setInfo(a, c.field, value);
            const std::vector<InterchangeLine> ls = lines(a, true);
            EXPECT_EQ(codes(ls).contains(QLatin1String(c.tailLine)), width > c.head);
            readBack(ls);
            EXPECT_EQ(rec.athlete.*c.read, value);
        }
    }
}

// A caption named for any one of the three custom fields gives an athlete without custom values
// a DC line, with the caption read back where its line carries it.
TEST_F(AthleteRecordsTest, EachCustomCaptionAloneGivesTheDCLine)
{
    const qint32 a = addAthlete(team);
    setInfo(a, "City", QStringLiteral("Town"));
    // Pointers to members, indexed like gCusPrompts, so the caption set at k can be looked for in
    // its own member and found absent from the other two.
    QString ImpAthlete::*const read[] = {&ImpAthlete::CusPrompt1, &ImpAthlete::CusPrompt2, &ImpAthlete::CusPrompt3};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        // Emptied in each round; otherwise the caption of the round before would still be there
        // and could be what brings the DC line.
        gCusPrompts.fill(QString());
        gCusPrompts[size_t(k)] = QStringLiteral("Shoe Size");
        const std::vector<InterchangeLine> ls = lines(a, true);
        // The whole list is compared, so the caption may add DC and nothing more. That holds for
        // the third caption too, although its text stands in D7, a line that is written anyway.
        EXPECT_EQ(codes(ls), (QStringList{"D1", "D2", "D4", "D6", "D7", "DC"}));
        readBack(ls);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(rec.athlete.*read[j], j == k ? QStringLiteral("Shoe Size") : QString()) << j + 1;
    }
}

// A custom caption fills its 20 columns whole; a 21st character is cut, in DC for the first two
// captions and in D7 for the third.
TEST_F(AthleteRecordsTest, ACustomCaptionOfTwentyCharactersIsWrittenWholeAndOneMoreIsCut)
{
    const qint32 a = addAthlete(team);
    setInfo(a, "City", QStringLiteral("Town"));
    struct Case {
        const char* code;
        int column;
        QString ImpAthlete::*read;
    };
    // The order matches gCusPrompts, as k picks both the caption to set and the place to look for
    // it. Twenty columns from 3 end at 22, and from 43 they end at 62.
    const Case cases[] = {
        {"DC", 3, &ImpAthlete::CusPrompt1}, {"DC", 43, &ImpAthlete::CusPrompt2}, {"D7", 3, &ImpAthlete::CusPrompt3}};
    const QString twenty = QStringLiteral("Emergency Shoe Sizes");
    ASSERT_EQ(twenty.size(), 20);
    for (size_t k = 0; k < 3; ++k) {
        // Both captions must give the same line and the same value read back: the one of 21
        // characters ends in an X that may appear in neither.
        for (const QString& caption : {twenty, twenty + QLatin1Char('X')}) {
            SCOPED_TRACE(std::to_string(k + 1) + " " + std::to_string(caption.size()));
            gCusPrompts.fill(QString());
            gCusPrompts[k] = caption;
            const std::vector<InterchangeLine> ls = lines(a, true);
            const QStringList cs = codes(ls);
            ASSERT_TRUE(cs.contains(QLatin1String(cases[k].code)));
            const InterchangeLine& line = ls[size_t(cs.indexOf(QLatin1String(cases[k].code)))];
            EXPECT_EQ(line.text(cases[k].column, cases[k].column + 19), twenty);
            // The column right after the caption has to stay blank, which shows that the 21st
            // character was dropped and did not spill over into the columns that follow.
            EXPECT_EQ(line.text(cases[k].column + 20, cases[k].column + 20), QStringLiteral(" "));
            readBack(ls);
            EXPECT_EQ(rec.athlete.*cases[k].read, twenty);
        }
    }
}

TEST_F(AthleteRecordsTest, RegistrationDates)
{
    const qint32 a = addAthlete(team);
    // The city is there to create the detail row. The UPDATE after it changes an existing row, and
    // without one it would match nothing and leave RegDate unset.
    setInfo(a, "City", QStringLiteral("Town"));
    exec(QStringLiteral("UPDATE ATHINFO SET RegDate=? WHERE Athlete=?"), {db::Variant(QDate(1899, 12, 30)), db::Variant(a)});
    // This is the same day as RegDate above, 30 December 1899, day zero of OLE dates, but the two
    // are written differently: RegDate comes out as 12301899, DateClubJoined as blanks. A change
    // that treats the dates alike would break one of the two checks.
    setField("ATHLETE", "Athlete", a, "DateClubJoined", db::Variant(QDate(1899, 12, 30)));
    setField("ATHLETE", "Athlete", a, "DateGroupJoined", db::Variant(QDate(2005, 3, 15)));
    setField("ATHLETE", "Athlete", a, "REG2", db::Variant(QStringLiteral("REG-0000000123")));
    const std::vector<InterchangeLine> ls = lines(a, true);
    // D4 is third, after D1 and D2. The ASSERT on its code stops the test if the order changes,
    // before columns of another line are compared. Dates here are month, day and four-digit year,
    // so 15 March 2005 is 03152005.
    const InterchangeLine& d4 = ls[2];
    ASSERT_EQ(d4.text(1, 2), QStringLiteral("D4"));
    EXPECT_EQ(d4.text(70, 77), QStringLiteral("12301899"));
    EXPECT_EQ(d4.text(78, 85).trimmed(), QString());
    EXPECT_EQ(d4.text(86, 93), QStringLiteral("03152005"));
    readBack(ls);
    EXPECT_EQ(rec.athlete.Reg2, QStringLiteral("REG-0000000123"));
    EXPECT_EQ(rec.athlete.DateGroupJoined, QDate(2005, 3, 15));
}

} // namespace

namespace {

// The athlete line against a line written by hand from the layout in docs/interchange.md, every
// field a value of its own and the long ones running on into their tails; every field read back.
TEST_F(AthleteRecordsTest, IdentityLineAsTheHandMadeFile)
{
    const QList<QByteArray> want = HandMadeLines("athlete_line.tcl");
    ASSERT_EQ(want.size(), 1);
    // The row is inserted with a key of its own choosing instead of through addAthlete, so
    // anything on the line that depends on the key is the same in each run and can match the file
    // exactly.
    exec(QStringLiteral("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (4321, ?, 'Montgomery-Wilkinson', "
                        "'Bartholomewina', 'F')"),
         {db::Variant(team)});
    const qint32 a = 4321;
    setField("ATHLETE", "Athlete", a, "Initial", db::Variant(QStringLiteral("Q")));
    setField("ATHLETE", "Athlete", a, "ID_NO", db::Variant(QStringLiteral("ID-9876543210XY")));
    setField("ATHLETE", "Athlete", a, "Comp_No", db::Variant(517));
    setField("ATHLETE", "Athlete", a, "Birth", db::Variant(QDate(2010, 3, 4)));
    setField("ATHLETE", "Athlete", a, "Class", db::Variant(QStringLiteral("SOX")));
    setField("ATHLETE", "Athlete", a, "Group", db::Variant(QStringLiteral("VAR")));
    setField("ATHLETE", "Athlete", a, "SubGr", db::Variant(QStringLiteral("S12")));
    setField("ATHLETE", "Athlete", a, "Inactive", db::Variant(true));
    setInfo(a, "City", QStringLiteral("Springfield"));
    setInfo(a, "State", QStringLiteral("ILX"));
    // The age date is part of the expected bytes: someone born on 4 March 2010 is 14 on 4 May
    // 2024, and another date could change the age columns.
    const std::vector<InterchangeLine> one = lines(a, false, QDate(2024, 5, 4));
    ASSERT_EQ(codes(one), QStringList{QStringLiteral("D1")});
    InterchangeLine d1 = one.front();
    EXPECT_EQ(d1.closed(), want[0]);

    ClearAthInfoFields(rec.athlete);
    // CompNo is read here with includeCompNo switched on; the other reads in these tests leave the
    // options at their defaults and don't check the number.
    ParseOptions withNumbers;
    withNumbers.includeCompNo = true;
    // The reader gets the hand-made line, not the one just written, so it is tested against the
    // layout by itself. The last two characters are cut off first; readBack passes closed() lines
    // uncut, so the reader has to accept both forms.
    ASSERT_TRUE(LoadCV3AthleteRec(want[0].chopped(2), u"D1", rec.athlete, withNumbers).ok());
    EXPECT_EQ(rec.athlete.Sex, QStringLiteral("F"));
    EXPECT_EQ(rec.athlete.Last, QStringLiteral("Montgomery-Wilkinson"));
    EXPECT_EQ(rec.athlete.First, QStringLiteral("Bartholomewina"));
    EXPECT_EQ(rec.athlete.Initial, QStringLiteral("Q"));
    EXPECT_EQ(rec.athlete.IdNo, QStringLiteral("ID-9876543210XY"));
    EXPECT_EQ(rec.athlete.CompNo, 517);
    EXPECT_EQ(rec.athlete.Birth, QDate(2010, 3, 4));
    EXPECT_EQ(rec.athlete.Age, 14);
    EXPECT_EQ(rec.athlete.Class, QStringLiteral("SOX"));
    EXPECT_EQ(rec.athlete.Group, QStringLiteral("VAR"));
    EXPECT_EQ(rec.athlete.City, QStringLiteral("Springfield"));
    EXPECT_EQ(rec.athlete.State, QStringLiteral("ILX"));
    EXPECT_EQ(rec.athlete.InactiveMark, QStringLiteral("X"));
    EXPECT_EQ(rec.athlete.SubGr, QStringLiteral("S12"));
}

// The detail lines against lines written by hand from the layout in docs/interchange.md: every
// field its own value, the long ones running on into their tails on the later lines (and cut where
// head and tail are full), a line break in the medication as "|"; every field read back.
TEST_F(AthleteRecordsTest, DetailLinesAsTheHandMadeFile)
{
    const QList<QByteArray> want = HandMadeLines("athlete_detail_lines.tcl");
    // Fourteen lines, D2 to DI, with no D1 among them. A different count would also upset the
    // pairing by position further down.
    ASSERT_EQ(want.size(), 14);
    const qint32 a = addAthlete(team);
    struct Set {
        const char* field;
        QString value;
    };
    // Many values fill their field to the last character: 20 for DayP1, 40 for MailTo, 50 for
    // EMail and EMail2, 120 for MedCondition. A field that is one column short or out of place
    // then shows up in the comparison.
    const std::vector<Set> info = {
        {"Addr", QStringLiteral("4321 Longmeadow Lane Westview")},
        {"SecAddr", QStringLiteral("Building C Suite 1200 North")},
        {"ZIP", QStringLiteral("K1A 0B9")},
        {"Cntry", QStringLiteral("CAN")},
        {"DayP1", QStringLiteral("613-555-0101 ext 123")},
        {"EveP1", QStringLiteral("613-555-0102 ext 45")},
        {"FaxP1", QStringLiteral("613-555-0103 x6789")},
        {"DayP2", QStringLiteral("613-555-0104 ext 777")},
        {"City", QStringLiteral("North Riverside Heights East")},
        {"City2", QStringLiteral("Lower Elsewhere on the Water")},
        {"State2", QStringLiteral("NYC")},
        {"ZIP2", QStringLiteral("10001-2345")},
        {"Cntry2", QStringLiteral("USA")},
        {"Addr2", QStringLiteral("77 Second Avenue Apartment 9F")},
        {"CusValue3", QStringLiteral("Nine and a half")},
        {"MailTo", QStringLiteral("The Parents of Alexandra Q Runner-Smythe")},
        {"DoctorName", QStringLiteral("Dr Penelope Hartwell-Osei")},
        {"DoctorPhone", QStringLiteral("613-555-0105")},
        {"EmerContact", QStringLiteral("Grandmother Rosalind Okafor")},
        {"EmerPhone", QStringLiteral("613-555-0106 ext 1")},
        {"EveP2", QStringLiteral("613-555-0107 eve")},
        {"FaxP2", QStringLiteral("613-555-0108 fax")},
        {"EMail", QStringLiteral("first.parent.with.long.name@riverside-club.example")},
        {"EMail2", QStringLiteral("second.parent.longer.name@harbourfrontclub.example")},
        {"MedCondition", QStringLiteral("Exercise induced asthma: inhaler ten minutes before every race of 400 metres or longer; "
                                        "keep a spare one in the team bag")},
        {"Medication", QStringLiteral("Salbutamol 100 mcg\r\nTwo puffs")},
        {"CusValue1", QStringLiteral("Large")},
        {"CusValue2", QStringLiteral("Route 7 North")},
        {"SecondaryFirst2", QStringLiteral("Samuel")},
        {"PrimaryLast", QStringLiteral("Runner-Smythe")},
        {"PrimaryFirst1", QStringLiteral("Alicia")},
        {"PrimaryFirst2", QStringLiteral("Bernard")},
        {"SecondaryLast", QStringLiteral("Okafor")},
        {"SecondaryFirst1", QStringLiteral("Chidi")},
        {"MailTo2", QStringLiteral("Mr and Mrs Okafor at the Second Address")},
        {"SecAddr2", QStringLiteral("Rear Entrance by the Garden")},
        {"CellP1", QStringLiteral("613-555-0109 cell")},
        {"EveP1P2", QStringLiteral("613-555-0110 eve2")},
        {"CellP2", QStringLiteral("613-555-0111 cell2")},
        {"CellP1P2", QStringLiteral("613-555-0112 c1p2")},
        {"EveP2P2", QStringLiteral("613-555-0113 e2p2")},
        {"EMail1P2", QStringLiteral("first.second.address.parent@lakeshore.example")},
        {"EMail2P2", QStringLiteral("second.second.address.parent@bayview.example")},
        {"CellP2P2", QStringLiteral("613-555-0114 c2p2")},
        {"Middle", QStringLiteral("Quinevere")},
        {"CellAthlete", QStringLiteral("613-555-0115 own")},
        {"EMailAthlete", QStringLiteral("alex.runner.smythe.the.athlete@student.example")},
    };
    for (const Set& s : info)
        setInfo(a, s.field, s.value);
    // Comes after the loop, because setInfo has to have created the ATHINFO row that this changes.
    exec(QStringLiteral("UPDATE ATHINFO SET RegDate=? WHERE Athlete=?"), {db::Variant(QDate(2024, 9, 15)), db::Variant(a)});
    // These columns belong to ATHLETE and not to ATHINFO: the detail lines draw on both tables, so
    // both have to be filled for the expected bytes to come out.
    setField("ATHLETE", "Athlete", a, "REG2", db::Variant(QStringLiteral("REG-1234567890A")));
    setField("ATHLETE", "Athlete", a, "REG3", db::Variant(QStringLiteral("REG3-XY98765")));
    setField("ATHLETE", "Athlete", a, "PREV_YR", db::Variant(QStringLiteral("24")));
    setField("ATHLETE", "Athlete", a, "CURR_YR", db::Variant(QStringLiteral("25")));
    setField("ATHLETE", "Athlete", a, "Pref", db::Variant(QStringLiteral("Alex")));
    setField("ATHLETE", "Athlete", a, "DateClubJoined", db::Variant(QDate(2022, 1, 10)));
    setField("ATHLETE", "Athlete", a, "DateGroupJoined", db::Variant(QDate(2023, 2, 20)));
    gCusPrompts[0] = QStringLiteral("Shirt");
    gCusPrompts[1] = QStringLiteral("Bus Route");
    gCusPrompts[2] = QStringLiteral("Shoe Size");

    std::vector<InterchangeLine> all = lines(a, true);
    ASSERT_EQ(all.size(), 15u);
    // Starts at 1 to pass over D1, which the hand-made set does not contain; line i is therefore
    // compared with want[i - 1], D2 with want[0] and DI with want[13].
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_EQ(all[i].closed(), want[qsizetype(i - 1)]) << all[i].text(1, 2).toStdString();

    // The D1 line the program wrote, then the hand-made lines, as an import reads the group.
    ClearAthInfoFields(rec.athlete);
    // D1 has to go in before the others: it holds the first 20 characters of the city, and the
    // hand-made lines add the rest.
    ASSERT_TRUE(LoadCV3AthleteRec(all.front().closed(), u"D1", rec.athlete).ok());
    for (const QByteArray& l : want) {
        const QString code = QString::fromLatin1(l.left(2));
        ASSERT_TRUE(LoadCV3AthleteRec(l.chopped(2), code, rec.athlete).ok()) << code.toStdString();
    }
    const ImpAthlete& g = rec.athlete;
    // Looks a value up by column name so that long texts need not be typed twice. qstrcmp compares
    // the characters, not the pointers. A name that isn't in the list gives a null string, which
    // would fail against a filled field.
    const auto given = [&info](const char* field) {
        for (const Set& s : info)
            if (qstrcmp(s.field, field) == 0)
                return s.value;
        return QString();
    };
    // Put together from two lines: "North Riverside Heig" from D1 and "hts East" from a hand-made
    // one.
    EXPECT_EQ(g.City, QStringLiteral("North Riverside Heights East"));
    EXPECT_EQ(g.Addr, QStringLiteral("4321 Longmeadow Lane Westview"));
    EXPECT_EQ(g.SecAddr, QStringLiteral("Building C Suite 1200 North"));
    EXPECT_EQ(g.ZIP, QStringLiteral("K1A 0B9"));
    EXPECT_EQ(g.Cntry, QStringLiteral("CAN"));
    EXPECT_EQ(g.DayP1, QStringLiteral("613-555-0101 ext 123"));
    EXPECT_EQ(g.EveP1, QStringLiteral("613-555-0102 ext 45"));
    EXPECT_EQ(g.faxP1, QStringLiteral("613-555-0103 x6789"));
    // The head of 12 ends after "613-555-0104", so the tail in DE is " ext 777" and begins with a
    // blank. Trimming the tail before joining it would lose that blank.
    EXPECT_EQ(g.DayP2, QStringLiteral("613-555-0104 ext 777"));
    EXPECT_EQ(g.Reg2, QStringLiteral("REG-1234567890A"));
    EXPECT_EQ(g.Reg3, QStringLiteral("REG3-XY98765"));
    EXPECT_EQ(g.Prev_Yr, QStringLiteral("24"));
    EXPECT_EQ(g.Curr_Yr, QStringLiteral("25"));
    EXPECT_EQ(g.RegDate, QDate(2024, 9, 15));
    EXPECT_EQ(g.DateClubJoined, QDate(2022, 1, 10));
    EXPECT_EQ(g.DateGroupJoined, QDate(2023, 2, 20));
    EXPECT_EQ(g.City2, QStringLiteral("Lower Elsewhere on the Water"));
    EXPECT_EQ(g.State2, QStringLiteral("NYC"));
    EXPECT_EQ(g.Zip2, QStringLiteral("10001-2345"));
    EXPECT_EQ(g.Cntry2, QStringLiteral("USA"));
    EXPECT_EQ(g.Addr2, QStringLiteral("77 Second Avenue Apartment 9F"));
    EXPECT_EQ(g.CusPrompt3, QStringLiteral("Shoe Size"));
    EXPECT_EQ(g.CusValue3, QStringLiteral("Nine and a half"));
    EXPECT_EQ(g.Mailto, QStringLiteral("The Parents of Alexandra Q Runner-Smythe"));
    EXPECT_EQ(g.DoctorName, QStringLiteral("Dr Penelope Hartwell-Osei"));
    EXPECT_EQ(g.DoctorPhone, QStringLiteral("613-555-0105"));
    EXPECT_EQ(g.EmerContact, QStringLiteral("Grandmother Rosalind Okafor"));
    EXPECT_EQ(g.EmerPhone, QStringLiteral("613-555-0106 ext 1"));
    EXPECT_EQ(g.EveP2, QStringLiteral("613-555-0107 eve"));
    EXPECT_EQ(g.FaxP2, QStringLiteral("613-555-0108 fax"));
    // fifty letters each, over 36 + 4 + 10 and 36 + 14 columns
    EXPECT_EQ(g.EMail, given("EMail"));
    EXPECT_EQ(g.Email2, given("EMail2"));
    // 120 characters, 116 in DA and four in DC. The four are " bag", again with a leading blank
    // that must survive the join.
    EXPECT_EQ(g.MedCondition, given("MedCondition"));
    // At 29 characters this needs no tail; what it checks is that the bar in the file becomes CR
    // LF again.
    EXPECT_EQ(g.Medication, QStringLiteral("Salbutamol 100 mcg\r\nTwo puffs"));
    EXPECT_EQ(g.CusPrompt1, QStringLiteral("Shirt"));
    EXPECT_EQ(g.CusValue1, QStringLiteral("Large"));
    EXPECT_EQ(g.CusPrompt2, QStringLiteral("Bus Route"));
    EXPECT_EQ(g.CusValue2, QStringLiteral("Route 7 North"));
    EXPECT_EQ(g.SecondaryFirst2, QStringLiteral("Samuel"));
    EXPECT_EQ(g.PrimaryLast, QStringLiteral("Runner-Smythe"));
    EXPECT_EQ(g.PrimaryFirst1, QStringLiteral("Alicia"));
    EXPECT_EQ(g.PrimaryFirst2, QStringLiteral("Bernard"));
    EXPECT_EQ(g.SecondaryLast, QStringLiteral("Okafor"));
    EXPECT_EQ(g.SecondaryFirst1, QStringLiteral("Chidi"));
    EXPECT_EQ(g.MailTo2, QStringLiteral("Mr and Mrs Okafor at the Second Address"));
    EXPECT_EQ(g.SecAddr2, QStringLiteral("Rear Entrance by the Garden"));
    EXPECT_EQ(g.Pref, QStringLiteral("Alex"));
    EXPECT_EQ(g.CellP1, QStringLiteral("613-555-0109 cell"));
    EXPECT_EQ(g.EveP1P2, QStringLiteral("613-555-0110 eve2"));
    EXPECT_EQ(g.CellP2, QStringLiteral("613-555-0111 cell2"));
    EXPECT_EQ(g.CellP1P2, QStringLiteral("613-555-0112 c1p2"));
    EXPECT_EQ(g.EveP2P2, QStringLiteral("613-555-0113 e2p2"));
    EXPECT_EQ(g.Email1P2, QStringLiteral("first.second.address.parent@lakeshore.example"));
    // 44 characters: the first 40 end in ".exa" and the remaining "mple" comes from DI, the last
    // line read. The address before it has 45 and so is split in the same way if its head is as
    // wide.
    EXPECT_EQ(g.Email2P2, QStringLiteral("second.second.address.parent@bayview.example"));
    EXPECT_EQ(g.CellP2P2, QStringLiteral("613-555-0114 c2p2"));
    EXPECT_EQ(g.Middle, QStringLiteral("Quinevere"));
    EXPECT_EQ(g.CellAthlete, QStringLiteral("613-555-0115 own"));
    EXPECT_EQ(g.EmailAthlete, QStringLiteral("alex.runner.smythe.the.athlete@student.example"));
}

} // namespace
