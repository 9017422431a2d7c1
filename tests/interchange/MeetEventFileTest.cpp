#include "InterchangeTestSupport.h"
#include "core/EventCodes.h"
#include "data/GetOptions.h"
#include "interchange/MeetEventFile.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ks;

namespace {

// LINE read as an event line of a file of today's version.
std::optional<MeetEventLine> TodaysEventLine(const QString& line)
{
    MeetEventLine e;
    if (!ReadMeetEventLine(GetEventFields(line), MeetEventMeet(), e))
        return std::nullopt;
    return e;
}

} // namespace

TEST(MeetEventFile, SplitterAndItsQuotes)
{
    struct Case {
        const char* line;
        QStringList fields;
    };
    const Case cases[] = {
        {"\"Spring Open\";Lakeside", {QStringLiteral("Spring Open"), QStringLiteral("Lakeside")}},
        {"6'2\";x", {QStringLiteral("6'2\""), QStringLiteral("x")}},
        // field 3 opens a quote and never closes it: it and every later field keep their quotes
        {"\"a\";\"b\";\"c\";\"d;\"e\"",
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("\"d"), QStringLiteral("\"e\"")}},
        // a quoted ";" still cuts, and the first piece stops the cleaning
        {"\"x;y\";\"z\"", {QStringLiteral("\"x"), QStringLiteral("y\""), QStringLiteral("\"z\"")}},
        {"", {QString()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetEventFields(QString::fromUtf8(c.line)), c.fields) << c.line;
}

// A line ends at a carriage return, a line feed or the pair, and keeps neither; the file's last
// line needs no end; a short line after the first ends the file.
TEST(MeetEventFile, EachKindOfLineEnd)
{
    const QStringList want{QStringLiteral("Spring Open;Lakeside;x"), QStringLiteral(";12A;;;;I"), QStringLiteral(";7;;;;r")};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(QByteArray(end).toHex().toStdString());
        const QByteArray e(end);
        EXPECT_EQ(MeetEventFileLines(want[0].toLatin1() + e + want[1].toLatin1() + e + want[2].toLatin1() + e), want);
        EXPECT_EQ(MeetEventFileLines(want[0].toLatin1() + e + want[1].toLatin1() + e + want[2].toLatin1()), want);
        EXPECT_EQ(MeetEventFileLines(want[0].toLatin1() + e + want[1].toLatin1() + e + " x" + e + want[2].toLatin1()),
                  want.mid(0, 2));
    }
}

TEST(MeetEventFile, VersionsAgainstTheReference)
{
    struct Case {
        const char* version;
        bool lower;
    };
    // The number is the first three characters alone: in "1.29" the 9 stands in a letter's place.
    const Case cases[] = {
        {"1.2Ka", false}, {"1.3Aa", false}, {"1.2La", false}, {"1.2Kz", false}, {"2.0", false}, {"1.1Zz", true},
        {"1.2Jz", true},  {"1.2L", true},   {"", true},       {"1.2", true},    {"1.29", true}, {"1.31", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LowerDbVersion(QLatin1String(c.version), QStringLiteral("1.2Ka")), c.lower) << c.version;
    // Each letter against the reference's letter of its own place, by its code: a capital second
    // letter is below the reference's small one, whatever the first letters.
    const struct {
        const char* version;
        const char* reference;
        bool lower;
    } own[] = {
        {"1.2LM", "1.2Ka", true}, {"1.2Lb", "1.2Ka", false}, {"1.2Ka", "1.2KA", false},
        {"1.2KA", "1.2Ka", true}, {"1.3", "1.2Ka", false},   {"1.2Ka", "1.3", true},
    };
    for (const auto& c : own)
        EXPECT_EQ(LowerDbVersion(QLatin1String(c.version), QLatin1String(c.reference)), c.lower)
            << c.version << " against " << c.reference;
}

TEST(MeetEventFile, SealedMeetLinePassesAndAChangedOneFails)
{
    const QString head = QStringLiteral("Spring Open;Lakeside;x;03/15/2024;03/16/2024;03/15/2024;0;0;A;Y;O;x;1.2Ka;;;6;;;");
    const QString line = head + EntryFileCheckField(head);
    EXPECT_TRUE(ValidEntryFileCheckSum(line));
    QString changed = line;
    changed[3] = QLatin1Char('x');
    EXPECT_FALSE(ValidEntryFileCheckSum(changed));
    EXPECT_FALSE(ValidEntryFileCheckSum(QStringLiteral("no separator")));
    EXPECT_FALSE(ValidEntryFileCheckSum(head + QStringLiteral("12")));
    // The sum covers the text up to its last separator, even when that is the first character.
    EXPECT_TRUE(ValidEntryFileCheckSum(QStringLiteral(";") + EntryFileCheckField(QStringLiteral(";"))));
    EXPECT_FALSE(ValidEntryFileCheckSum(QStringLiteral(";") + EntryFileCheckField(QStringLiteral("x;"))));
}

// The check field is always four digits and a letter: a small check value keeps its leading
// zeros (the values worked out by hand from the keyed, weighted sum).
TEST(MeetEventFile, TheCheckFieldKeepsItsLeadingZeros)
{
    const struct {
        const char* head;
        const char* check;
    } cases[] = {
        {"County Open;Lakeside Stadium;;03/15/2024;03/16/2024;03/15/2024;0;0;A;Y;O;;1.2Ka;;;6;;;", "0037J"},
        {"Fall Classic;School Field;;03/15/2024;03/16/2024;03/15/2024;0;0;A;Y;O;;1.2Ka;;;6;;;", "0780P"},
        {"Spring Open;Lakeside Stadium;;03/15/2024;03/16/2024;03/15/2024;0;0;A;Y;O;;1.2Ka;;;6;;;", "9888U"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        EXPECT_EQ(EntryFileCheckField(QLatin1String(c.head)), QLatin1String(c.check));
        EXPECT_TRUE(ValidEntryFileCheckSum(QLatin1String(c.head) + QLatin1String(c.check)));
    }
}

TEST(MeetEventFile, MeetAndEventLines)
{
    LoadEventCodeLetters();
    const quint8 savedOrder = gDateOrder;
    gDateOrder = 1;
    const QString head = QStringLiteral("Spring Open;Lakeside;x;03/15/2024;;xx;0;0;A;Y;O;x;1.2Ka;;;6;;;");
    const QByteArray bytes = (head + EntryFileCheckField(head) + QStringLiteral(";\r\n")
                              + QStringLiteral(";12A;;;;I;b;10;12;100;;A;;Final;0;;;;5.00;;12.34;M;3B;;;;0\r\n")
                              + QStringLiteral(";7;;;;r;x;0;109;1.5;;C;;;1;U14;Under 14;010109YY;;;5.5-;E;3;;;;3\r\n")
                              + QStringLiteral("  \r\nignored;after;the;short;line\r\n"))
                                 .toLatin1();
    const QStringList lines = MeetEventFileLines(bytes);
    ASSERT_EQ(lines.size(), 3);
    MeetEventMeet meet;
    ASSERT_TRUE(ReadMeetEventMeet(GetEventFields(lines[0]), meet));
    EXPECT_EQ(meet.Start, QDate(2024, 3, 15));
    EXPECT_EQ(meet.StartText, QStringLiteral("15/03/2024"));
    EXPECT_EQ(meet.End, meet.Start); // no date: the start date
    EXPECT_EQ(meet.AgeUp, meet.Start);
    EXPECT_EQ(meet.MaxEnt, 6);
    EXPECT_FALSE(meet.oldVersion);

    struct Case {
        qint16 mtev;
        const char* mtevx;
        const char* ir;
        const char* sex;
        qint16 loHi;
        qint32 distance;
        qint16 event;
        std::optional<qint32> standard;
        bool betterThan;
        qint16 session;
        const char* sessionLetter;
        qint16 runners;
        bool division;
    };
    const Case cases[] = {
        {12, "A", "I", "M", 1012, 100, 1, 1234, true, 3, "B", 4, false},
        {7, "", "I", "X", 1099, 15, 3, 550, false, 3, "", 3,
         true}, // the Mile Run of 1.5 miles; division number 1: an age division
    };
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        MeetEventLine e;
        ASSERT_TRUE(ReadMeetEventLine(GetEventFields(lines[i + 1]), meet, e));
        EXPECT_EQ(e.MTEV, c.mtev);
        EXPECT_EQ(e.MTEVX, QLatin1String(c.mtevx));
        EXPECT_EQ(e.I_R, QLatin1String(c.ir));
        EXPECT_EQ(e.Sex, QLatin1String(c.sex));
        EXPECT_EQ(e.Lo_Hi, c.loHi) << i;
        EXPECT_EQ(e.Distance, c.distance) << i;
        EXPECT_EQ(e.Event, c.event);
        EXPECT_EQ(e.Standard, c.standard) << i;
        EXPECT_EQ(e.BetterThan, c.betterThan);
        EXPECT_EQ(e.Session, c.session);
        EXPECT_EQ(e.Session_Ltr, QLatin1String(c.sessionLetter));
        EXPECT_EQ(e.AthsInRelay, c.runners);
        EXPECT_EQ(e.withDivision, c.division);
    }
    // too few fields
    MeetEventLine e;
    EXPECT_FALSE(ReadMeetEventLine(GetEventFields(QStringLiteral(";1;;")), meet, e));
    EXPECT_FALSE(ReadMeetEventMeet(GetEventFields(QStringLiteral("a;b;c;13/45/2024;;;;;;;;;1.2Ka;;")), meet));
    gDateOrder = savedOrder;
}

// An event line of an older file needs its 23 fields (up to the session), one of today's its 27
// (up to the relay's runners); a field fewer and the line is not read.
TEST(MeetEventFile, AnEventLineNeedsAllItsFields)
{
    LoadEventCodeLetters();
    const QStringList full = GetEventFields(QStringLiteral(";12A;;;;R;b;10;12;400;;A;;Final;0;;;;5.00;;52.34;M;3B;;;;6"));
    ASSERT_EQ(full.size(), 27);
    for (const bool old : {true, false}) {
        SCOPED_TRACE(old);
        MeetEventMeet meet;
        meet.oldVersion = old;
        const qsizetype need = old ? 23 : 27;
        MeetEventLine e;
        EXPECT_FALSE(ReadMeetEventLine(full.mid(0, need - 1), meet, e));
        ASSERT_TRUE(ReadMeetEventLine(full.mid(0, need), meet, e));
        EXPECT_EQ(e.MTEV, 12);
        EXPECT_EQ(e.Session, 3);
        EXPECT_EQ(e.Session_Ltr, QStringLiteral("B"));
        EXPECT_EQ(e.AthsInRelay, old ? 4 : 6); // an older file names no runners: four
    }
}

// An event's standard (field 21) in hundredths: kept from one hundredth up to the largest a
// stored standard holds, and none at zero or one past the top; "-" at its end: at most.
TEST(MeetEventFile, TheStandardAtItsBoundsAndOnePast)
{
    LoadEventCodeLetters();
    const struct {
        const char* text;
        std::optional<qint32> standard;
        bool betterThan;
    } cases[] = {
        {"0.01", 1, true},
        {"0", std::nullopt, true},
        {"0.00", std::nullopt, true},
        {"21474836.47", 2147483647, true},
        {"21474836.48", std::nullopt, true},
        {"1234567890123456789012", std::nullopt, true}, // more digits than a number holds exactly
        {"12.34-", 1234, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString line = QStringLiteral(";12A;;;;I;b;10;12;100;;A;;Final;0;;;;5.00;;%1;M;3B;;;;0").arg(QLatin1String(c.text));
        const std::optional<MeetEventLine> e = TodaysEventLine(line);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Standard, c.standard);
        if (c.standard)
            EXPECT_EQ(e->BetterThan, c.betterThan);
    }
}

// An event's distance (field 10): the Mile Run's in tenths of a mile up to the largest the column
// holds, and none one past it; any other event's in whole units, cut to that largest.
TEST(MeetEventFile, TheDistanceAtItsBoundAndOnePast)
{
    LoadEventCodeLetters();
    const struct {
        const char* letter;
        const char* text;
        qint32 distance;
    } cases[] = {
        {"C", "1.5", 15},
        {"C", "1.55", 16}, // to the nearest tenth
        {"C", "214748364.7", 2147483647},
        {"C", "214748364.8", 0},
        {"C", "1234567890123456789012", 0}, // more digits than a number holds exactly
        {"A", "2147483647", 2147483647},
        {"A", "2147483648", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " " + c.text);
        const QString line = QStringLiteral(";12A;;;;I;b;10;12;%1;;%2;;Final;0;;;;5.00;;;M;3B;;;;0")
                                 .arg(QLatin1String(c.text), QLatin1String(c.letter));
        const std::optional<MeetEventLine> e = TodaysEventLine(line);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Distance, c.distance);
    }
}

// An event's age range from its low and high ages (fields 8 and 9) as one number: no high age (0
// or 109) is open to every age (99), and so is a range that comes to nothing; below nothing is
// nothing, and past the largest the column holds is the largest.
TEST(MeetEventFile, TheAgeRangeAtItsBoundsAndOnePast)
{
    LoadEventCodeLetters();
    const struct {
        const char* low;
        const char* high;
        qint16 loHi;
    } cases[] = {
        {"0", "0", 99},  {"0", "109", 99},     {"0", "1", 1},        {"12", "14", 1214},   {"1", "-100", 99},
        {"-1", "50", 0}, {"327", "67", 32767}, {"327", "68", 32767}, {"327", "66", 32766},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.low) + " to " + c.high);
        const QString line = QStringLiteral(";12A;;;;I;b;%1;%2;100;;A;;Final;0;;;;5.00;;12.34;M;3B;;;;0")
                                 .arg(QLatin1String(c.low), QLatin1String(c.high));
        const std::optional<MeetEventLine> e = TodaysEventLine(line);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Lo_Hi, c.loHi);
    }
}

// An event's number and its session's (fields 1 and 22) are kept within what their columns hold,
// each bound taken as it stands and one past it cut to it; a letter after the number stays.
TEST(MeetEventFile, TheEventAndSessionNumbersAtTheirBoundsAndOnePast)
{
    LoadEventCodeLetters();
    const struct {
        const char* field;
        qint16 number;
        const char* letter;
    } cases[] = {
        {"32767", 32767, ""},   {"32768", 32767, ""},   {"32767B", 32767, "B"},
        {"-32768", -32768, ""}, {"-32769", -32768, ""}, {"7", 7, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const QString line =
            QStringLiteral(";%1;;;;I;b;12;14;100;;A;;Final;0;;;;5.00;;12.34;M;%1;;;;0").arg(QLatin1String(c.field));
        const std::optional<MeetEventLine> e = TodaysEventLine(line);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->MTEV, c.number);
        EXPECT_EQ(e->MTEVX, QLatin1String(c.letter));
        EXPECT_EQ(e->Session, c.number);
        EXPECT_EQ(e->Session_Ltr, QLatin1String(c.letter));
    }
}

TEST(MeetEventFile, TheSealedFixtureFile)
{
    QFile f(QStringLiteral(KESTRUN_TEST_DATA "/interchange/meet.ev1"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = MeetEventFileLines(f.readAll());
    ASSERT_EQ(lines.size(), 3);
    const QString meetLine = lines[0].left(lines[0].lastIndexOf(QLatin1Char(';')));
    EXPECT_TRUE(ValidEntryFileCheckSum(meetLine));
    QString changed = meetLine;
    changed[0] = QLatin1Char('s');
    EXPECT_FALSE(ValidEntryFileCheckSum(changed));
}

// A file made by hand from the layout in docs/interchange.md, every field a value of its own:
// each read field comes back from its own position and no other.
TEST(MeetEventFile, EveryFieldOfTheHandMadeFileFromItsOwnPosition)
{
    LoadEventCodeLetters();
    const quint8 savedOrder = gDateOrder;
    gDateOrder = 0;
    QFile f(QStringLiteral(KESTRUN_TEST_DATA "/interchange/allfields.ev1"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = MeetEventFileLines(f.readAll());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(ValidEntryFileCheckSum(lines[0].left(lines[0].lastIndexOf(QLatin1Char(';')))));
    MeetEventMeet meet;
    ASSERT_TRUE(ReadMeetEventMeet(GetEventFields(lines[0]), meet));
    EXPECT_EQ(meet.MName, QStringLiteral("Harbour Games"));
    EXPECT_EQ(meet.Location, QStringLiteral("Quay Field"));
    EXPECT_EQ(meet.Start, QDate(2025, 4, 20));
    EXPECT_EQ(meet.End, QDate(2025, 4, 21));
    EXPECT_EQ(meet.AgeUp, QDate(2025, 3, 31));
    EXPECT_EQ(meet.StartText, QStringLiteral("04/20/2025"));
    EXPECT_EQ(meet.EndText, QStringLiteral("04/21/2025"));
    EXPECT_EQ(meet.AgeUpText, QStringLiteral("03/31/2025"));
    EXPECT_EQ(meet.AgeGroups, QStringLiteral("A"));
    EXPECT_EQ(meet.DivisionSwitch, QStringLiteral("Y"));
    EXPECT_EQ(meet.Out_Door, QStringLiteral("I"));
    EXPECT_EQ(meet.Version, QStringLiteral("1.3Ab"));
    EXPECT_FALSE(meet.oldVersion);
    EXPECT_EQ(meet.MaxEnt, 5);

    // The relay with an age division, then a field event without one.
    MeetEventLine relay;
    ASSERT_TRUE(ReadMeetEventLine(GetEventFields(lines[1]), meet, relay));
    EXPECT_EQ(relay.MTEV, 14);
    EXPECT_EQ(relay.MTEVX, QStringLiteral("C"));
    EXPECT_EQ(relay.I_R, QStringLiteral("R"));
    EXPECT_EQ(relay.Sex, QStringLiteral("M"));
    EXPECT_EQ(relay.Distance, 1600);
    EXPECT_EQ(relay.Event, 19);
    EXPECT_EQ(relay.Ev_Spec, QStringLiteral("Open Heat"));
    EXPECT_TRUE(relay.withDivision);
    EXPECT_EQ(relay.DivisionAbbr, QStringLiteral("U13"));
    EXPECT_EQ(relay.DivisionName, QStringLiteral("Under Thirteen"));
    EXPECT_EQ(relay.DivisionCode, QStringLiteral("011013AB"));
    EXPECT_EQ(relay.Lo_Hi, 1113) << "from the division code, not the ages 12 and 14";
    EXPECT_DOUBLE_EQ(relay.Fee, 7.25);
    EXPECT_EQ(relay.Standard, 25050);
    EXPECT_FALSE(relay.BetterThan);
    EXPECT_EQ(relay.Event_YM, QStringLiteral("E"));
    EXPECT_EQ(relay.Session, 2);
    EXPECT_EQ(relay.Session_Ltr, QStringLiteral("D"));
    EXPECT_EQ(relay.AthsInRelay, 6);

    MeetEventLine field;
    ASSERT_TRUE(ReadMeetEventLine(GetEventFields(lines[2]), meet, field));
    EXPECT_EQ(field.MTEV, 15);
    EXPECT_EQ(field.MTEVX, QString());
    EXPECT_EQ(field.I_R, QStringLiteral("I"));
    EXPECT_EQ(field.Sex, QStringLiteral("F"));
    EXPECT_EQ(field.Distance, 0);
    EXPECT_EQ(field.Event, 11);
    EXPECT_EQ(field.Ev_Spec, QStringLiteral("Pit B"));
    EXPECT_FALSE(field.withDivision);
    EXPECT_EQ(field.DivisionAbbr, QStringLiteral("BOYS"));
    EXPECT_EQ(field.Lo_Hi, 999) << "ages 9 and 0 (no upper limit)";
    EXPECT_DOUBLE_EQ(field.Fee, 1.5);
    EXPECT_EQ(field.Standard, -875) << "a field event's standard is negative";
    EXPECT_TRUE(field.BetterThan);
    EXPECT_EQ(field.Event_YM, QStringLiteral("M"));
    EXPECT_EQ(field.Session, 4);
    EXPECT_EQ(field.Session_Ltr, QString());
    EXPECT_EQ(field.AthsInRelay, 4);
    gDateOrder = savedOrder;
}
