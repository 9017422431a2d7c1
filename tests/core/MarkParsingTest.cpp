/*
 * Checks how typed marks become integers, from the time normaliser up to ParseMark for results and
 * ParseEntryMark for seed marks. The parsers work through reference arguments: they rewrite the
 * text and set mark, status, exhibition, timing and unit, and report a refusal by a message. The
 * helpers Parse and ParseEntry gather all of that into one Parsed value, so that a table row can
 * state the full outcome. The last tests cover ReadTypedUnit and ReadMark, which read a text
 * without rewriting it, and hold ReadMark to the same answers as ParseMark.
 */
#include "CoreTestSupport.h"
#include "core/MarkFormatting.h"
#include "core/MarkParsing.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::MessageRecorder;

namespace {

struct TimeCase {
    const char* typed;
    // Either the full hh:mm:ss.hh form or empty. Text without a usable digit gives empty, and so
    // does a plain 0.
    const char* normalised;
    // Set by an h or H even when no time is left, as the row with a lone "h" shows.
    bool hand;
};

// Every form of typed time: the digits carry the meaning, separators only fix where the
// hundredths end, a colon at the end stands for a whole unit.
const TimeCase kTimeCases[] = {
    {"1234", "00:00:12.34", false},
    {"12.34", "00:00:12.34", false},
    {"1:5.3", "00:00:15.30", false},
    {"5:", "00:05:00.00", false},
    {"1:30:", "01:30:00.00", false},
    {"1:23.4", "00:01:23.40", false},
    {"12.", "00:00:12.00", false},
    {"12.345", "00:00:12.34", false}, // further decimals dropped, not rounded
    {"12.349", "00:00:12.34", false},
    {"12.3h", "00:00:12.30", true},
    {"12.34H", "00:00:12.34", true},
    {"7", "00:00:00.07", false},
    {"95", "00:00:00.95", false},
    {"9.5", "00:00:09.50", false},
    {"1:02:03.45", "01:02:03.45", false},
    {"00:01:23.45", "00:01:23.45", false},
    {"123456789", "23:45:67.89", false},  // only the last eight digits count
    {" 12 . 34 s", "00:00:12.34", false}, // everything but digits, ":" and "." goes
    {"0.45", "00:00:00.45", false},
    {"", "", false},
    {"0", "", false},
    {"abc", "", false},
    {"h", "", true},
    {"1:2:3:4", "00:01:2:.34", false}, // three colons: one survives and is read where it stands
};

} // namespace

// Digits fill the places from the right, whatever colons stand between them: 1:5.3 has the digits
// 1, 5 and 30, so it is 15.30 and not one minute five. A colon at the end adds empty places
// instead, which makes 5: five minutes. Places are not carried over here: 123456789 keeps its last
// eight digits and gives 23:45:67.89, with 67 seconds.
TEST(TimeText, ParseTimeTextForms)
{
    for (const TimeCase& c : kTimeCases) {
        // Must start false for each row, because ParseTimeText sets the flag but does not clear
        // it.
        bool hand = false;
        EXPECT_EQ(ParseTimeText(QString::fromLatin1(c.typed), hand), QLatin1String(c.normalised)) << c.typed;
        EXPECT_EQ(hand, c.hand) << c.typed;
    }
    bool hand = true;
    ParseTimeText(QStringLiteral("12.34"), hand);
    EXPECT_TRUE(hand) << "the hand flag is never cleared";
}

TEST(TimeText, HundredthsAndRewrite)
{
    struct Case {
        const char* typed;
        qint32 value;
    };
    // This is where oversized places add up: 1:99.99 is 60 + 99.99 s = 15999, and 99999999 is 99
    // h, 99 min and 99.99 s = 36243999. A hand time goes up to the next tenth, so 12.34h is 1240
    // while 12.30h stays 1230. Text without digits gives 0.
    const Case cases[] = {
        {"1234", 1234},   {"1:23.4", 8340},   {"5:", 30000}, {"1:30:", 540000}, {"12.34h", 1240},       {"12.3h", 1230},
        {"12.30h", 1230}, {"1:99.99", 15999}, {"", 0},       {"x", 0},          {"99999999", 36243999},
    };
    for (const Case& c : cases) {
        QString t = QString::fromLatin1(c.typed);
        EXPECT_EQ(TimeTextToHundredths(t), c.value) << c.typed;
    }
    // The argument is rewritten to the normal form, so a text already in that form must come back
    // unchanged, while 1:5.3 becomes 00:00:15.30.
    QString normal = QStringLiteral("00:01:23.45");
    EXPECT_EQ(TimeTextToHundredths(normal), 8345);
    EXPECT_EQ(normal, QStringLiteral("00:01:23.45"));
    QString typed = QStringLiteral("1:5.3");
    TimeTextToHundredths(typed);
    EXPECT_EQ(typed, QStringLiteral("00:00:15.30"));
}

// A typed time is read on the stack up to 24 characters and in a string past them: both ways give
// the same hundredths, as the result grid and the import read them.
TEST(TimeText, LongTypedTimesReadAlike)
{
    struct Case {
        QString typed;
        qint32 value;
    };
    // Leading zeros change the length but not the value, so each shape is tried at 23, 24 and 25
    // characters, on both sides of the limit. In the last row the digits end in 56789530, which is
    // 56 * 3600 + 78 * 60 + 95.30 s = 20637530.
    const Case cases[] = {
        {QString(18, QLatin1Char('0')) + "1:23.45", 8345}, // 25 characters
        {QString(17, QLatin1Char('0')) + "1:23.45", 8345}, // 24
        {QString(16, QLatin1Char('0')) + "1:23.45", 8345}, // 23
        {QString(17, QLatin1Char('0')) + "12.34h", 1240},  // 23, a hand time
        {QString(18, QLatin1Char('0')) + "12.34h", 1240},  // 24
        {QString(19, QLatin1Char('0')) + "12.34h", 1240},  // 25
        {QString(40, QLatin1Char('0')) + "5:", 30000},
        {"1234567890123456789:5.3", 20637530}, // the last eight places: 56:78:95.30
    };
    for (const Case& c : cases) {
        // A copy, because TimeTextToHundredths rewrites its argument and ReadMark below must see
        // the text as typed.
        QString text = c.typed;
        EXPECT_EQ(TimeTextToHundredths(text), c.value) << c.typed.size();
        const MarkReading r = ReadMark(c.typed, 1, 100, QLatin1Char('M'));
        EXPECT_TRUE(r.accepted) << c.typed.size();
        EXPECT_EQ(r.mark, c.value) << c.typed.size();
    }
}

TEST(TimeText, StripAndRemove)
{
    // StripIt keeps digits, colons and periods and joins what is left, so the 4 after the dash
    // moves up behind the 3.
    EXPECT_EQ(StripIt(QStringLiteral("a1:2.3 b-4")), QStringLiteral("1:2.34"));
    // Positions count from 1: the third character of 12.34 is the period. Position 0 or one past
    // the end leaves the text alone.
    EXPECT_EQ(RemoveCharAt(QStringLiteral("12.34"), 3), QStringLiteral("1234"));
    EXPECT_EQ(RemoveCharAt(QStringLiteral("12"), 5), QStringLiteral("12"));
    EXPECT_EQ(RemoveCharAt(QStringLiteral("12"), 0), QStringLiteral("12"));
}

namespace {

// Everything a parser hands back for one typed text, with the messages it raised.
struct Parsed {
    bool ok = false;
    QString text;
    // A value none of the tables expects, so that a mark left untouched can be told from one set
    // to 0.
    qint32 mark = 777;
    QString exhibition;
    quint8 status = 0;
    QString timing;
    QString unit;
    QStringList messages;
};

// Runs ParseMark on copies of the typed text and unit, so p.text and p.unit hold what the parser
// made of them. The recorder lives for this one call, which keeps the messages of different rows
// apart.
Parsed Parse(const char* typed, int event, qint32 distance, const char* unit = "M")
{
    MessageRecorder rec;
    rec.queueAnswer(ui::vbOK); // the one message a refused mark brings
    Parsed p;
    p.text = QString::fromUtf8(typed);
    p.unit = QString::fromLatin1(unit);
    p.ok = ParseMark(p.text, p.mark, p.exhibition, event, distance, p.status, p.timing, p.unit);
    p.messages = rec.messages();
    return p;
}

// Does the same for seed marks. The caller can preset the status, which ParseEntryMark looks at
// before it reads the text. The unit goes in as a temporary and there is no timing argument, so
// p.unit and p.timing stay empty and should not be checked.
Parsed ParseEntry(const char* typed, int event, qint32 distance, const char* unit = "M", quint8 status = 0)
{
    MessageRecorder rec;
    rec.queueAnswer(ui::vbOK); // the one message a refused mark brings
    Parsed p;
    p.text = QString::fromUtf8(typed);
    p.status = status;
    p.ok = ParseEntryMark(p.text, p.mark, p.exhibition, event, distance, p.status, QString::fromLatin1(unit));
    p.messages = rec.messages();
    return p;
}

} // namespace

TEST(ParseMarkTest, RunningEvents)
{
    struct Case {
        const char* typed;
        qint32 mark;
        const char* text;
        const char* timing;
    };
    // The place rules show in the value: 5:00 holds the digits 500 and is 5.00 s, while 5:00.00 is
    // five minutes. Likewise 1:00:05 is 1:00.05, and it takes 1:00:05.00 to mean an hour. The text
    // left behind is the shortest form of the value, so 99:99:99, read as 99 min 99.99 s, comes
    // back as 1:40:39.99. Timing is H for a hand time, whose text keeps the h, and A otherwise.
    const Case accepted[] = {
        // clang-format off
        {"1234", 1234, "12.34", "A"},   {"12.3h", 1230, "12.3h", "H"}, {"12.34h", 1240, "12.4h", "H"},
        {"1:23.4", 8340, "1:23.40", "A"}, {"5:00.00", 30000, "5:00.00", "A"}, {"5:00", 500, "5.00", "A"}, {"12.345", 1234, "12.34", "A"},
        {"9.5", 950, "9.50", "A"},      {" 12.34 ", 1234, "12.34", "A"}, {"1:00:05", 6005, "1:00.05", "A"},
        {"1:00:05.00", 360500, "1:00:05.00", "A"}, {"1:30:", 540000, "1:30:00.00", "A"},
        // clang-format on
        // Minutes and seconds of 60 and more are not refused: they add up (a reading typed in
        // one unit, 90 seconds as 1:30).
        {"99:99:99", 603999, "1:40:39.99", "A"},
        {"9000", 9000, "1:30.00", "A"},
        {"1:75.5", 13550, "2:15.50", "A"},
    };
    for (const Case& c : accepted) {
        const Parsed p = Parse(c.typed, 1, 100);
        EXPECT_TRUE(p.ok) << c.typed;
        EXPECT_EQ(p.mark, c.mark) << c.typed;
        EXPECT_EQ(p.text, QLatin1String(c.text)) << c.typed;
        EXPECT_EQ(p.timing, QLatin1String(c.timing)) << c.typed;
        EXPECT_TRUE(p.messages.isEmpty()) << c.typed;
    }

    // The shapes times are mostly typed in, and shapes one step from them, which the place rules
    // read otherwise (three digits of seconds, one digit after a colon, four groups): each gives
    // what the time normaliser gives.
    const struct {
        // Some rows look like ordinary times but are not read that way. 123.45 has the digits
        // 12345, so the 1 becomes a minute: 60 + 23.45 s = 8345. 1:2.50 is 12.50 s. 59.99h rounds
        // up across the minute to 6000, and 12.345h loses its third decimal before it is rounded,
        // giving 1240. The long last row counts its final eight digits, 88854321: 88 h, 85 min and
        // 43.21 s.
        const char* typed;
        qint32 mark;
    } shapes[] = {
        {"9.58", 958},          {"10.49", 1049},
        {"1:41.11", 10111},     {"12:37.35", 75735},
        {"2:01:39.00", 729900}, {"12:01:39.00", 4329900},
        {"59.99h", 6000},       {"1:59.90H", 11990},
        {"0:00.00", 0},         {"00:05.10", 510},
        {"1:99.99", 15999},     {"123.45", 8345},
        {"1:2.50", 1250},       {"1:23:45:67.89", 1356789},
        {"1::23.45", 8345},     {"12.345h", 1240},
        {"1:23.4 5", 8345},     {"8888888588888888543.21", 32194321},
    };
    for (const auto& c : shapes) {
        QString normalised = QString::fromLatin1(c.typed);
        EXPECT_EQ(TimeTextToHundredths(normalised), c.mark) << c.typed;
        // The normaliser and ReadMark must agree on the number. Acceptance is not looked at here,
        // so a row such as 0:00.00 can take part.
        EXPECT_EQ(ReadMark(QString::fromLatin1(c.typed), 1, 400, QLatin1Char('M')).mark, c.mark) << c.typed;
    }

    struct Refusal {
        const char* typed;
        const char* message;
    };
    // The same message can have different causes: 0.45 and 95 are under one second, while 5: would
    // be five minutes but is too short a text. A stray letter or slash makes the mark invalid, and
    // two separators of feet and inches make it unclear.
    const Refusal refused[] = {
        {"0.45", "Invalid Time"},  {"95", "Invalid Time"},           {".5", "Misplaced period."},      {"12.a", "Invalid Mark"},
        {"12/34", "Invalid Mark"}, {"1-2-3", "Unclear Mark format"}, {"1'2-3", "Unclear Mark format"}, {"5:", "Invalid Time"},
    };
    for (const Refusal& r : refused) {
        const Parsed p = Parse(r.typed, 1, 100);
        EXPECT_FALSE(p.ok) << r.typed;
        // ASSERT rather than EXPECT, since reading messages[0] of an empty list on the next line
        // would be out of range.
        ASSERT_EQ(p.messages.size(), 1) << r.typed;
        EXPECT_EQ(p.messages[0], QLatin1String(r.message)) << r.typed;
    }
    const Parsed empty = Parse("   ", 1, 100);
    EXPECT_FALSE(empty.ok);
    EXPECT_TRUE(empty.messages.isEmpty());
    EXPECT_EQ(empty.mark, 777) << "an empty text sets nothing";

    // a negative distance skips the length test (the time still has to reach one second)
    const Parsed shortText = Parse("5:", 1, -1);
    EXPECT_TRUE(shortText.ok);
    EXPECT_EQ(shortText.mark, 30000);
    EXPECT_EQ(shortText.text, QStringLiteral("5:00.00"));
}

TEST(ParseMarkTest, ExhibitionMarks)
{
    // The X is taken off first and the rest is read as a normal mark. An X alone sets the flag and
    // clears the mark to 0, yet returns false without a message.
    const Parsed x = Parse("X12.5", 1, 100);
    EXPECT_TRUE(x.ok);
    EXPECT_EQ(x.exhibition, QStringLiteral("X"));
    EXPECT_EQ(x.mark, 1250);
    const Parsed alone = Parse("x", 1, 100);
    EXPECT_FALSE(alone.ok);
    EXPECT_EQ(alone.mark, 0);
    EXPECT_EQ(alone.exhibition, QStringLiteral("X"));
    EXPECT_TRUE(alone.messages.isEmpty());
}

TEST(ParseMarkTest, StatusWords)
{
    struct Case {
        const char* typed;
        int event;
        qint32 distance;
        quint8 status;
        const char* word;
    };
    // The same word can mean different things by event: FOUL is shown as FS for event 1 but stays
    // FOUL for 11, and F becomes FAIL for 9. N stands for the no-mark word of the event and leaves
    // an empty text for event 29, still with status 4. DNS shares status 5 with DNF and is shown
    // as DNF. In 12.3DQ the word wins and the time is ignored.
    const Case cases[] = {
        // clang-format off
        {"DQ", 1, 100, 1, "DQ"},     {"dnf", 1, 100, 5, "DNF"},   {"DNS", 1, 100, 5, "DNF"},
        {"NT", 1, 100, 4, "NT"},     {"FS", 1, 100, 2, "FS"},     {"FOUL", 1, 100, 2, "FS"},
        {"SCR", 1, 100, 3, "SCR"},   {"FOUL", 11, 0, 2, "FOUL"},  {"F", 9, 0, 2, "FAIL"},
        {"NH", 9, 0, 4, "NH"},       {"ND", 13, 0, 4, "ND"},      {"N", 31, 0, 4, "ND"},
        {"N", 23, 0, 4, "NP"},       {"N", 29, 0, 4, ""},         {"NT", 19, 1600, 4, "NT"},
        {"12.3DQ", 1, 100, 1, "DQ"},
        // clang-format on
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.typed, c.event, c.distance);
        EXPECT_TRUE(p.ok) << c.typed;
        EXPECT_EQ(p.status, c.status) << c.typed << " event " << c.event;
        EXPECT_EQ(p.text, QLatin1String(c.word)) << c.typed << " event " << c.event;
        EXPECT_EQ(p.mark, 777) << "the mark is not changed on the status path";
    }
}

TEST(ParseMarkTest, MetricFieldMarks)
{
    struct Case {
        const char* typed;
        int event;
        qint32 mark;
    };
    // Metric marks are hundredths of a metre, negated: 6.5 gives -650. Without a period the digits
    // are taken as centimetres, so 12 is -12 and not twelve metres. Inner blanks are dropped, so
    // "16.5 5" is 16.55. 300.00 is the largest measure allowed.
    const Case accepted[] = {
        {"6.5", 11, -650}, {"6.50", 11, -650},  {"6.", 11, -600},      {"300.00", 13, -30000}, {"12", 11, -12},
        {".95", 9, -95},   {"6.50m", 11, -650}, {"16.5 5", 14, -1655}, {"0.5", 9, -50},
    };
    for (const Case& c : accepted) {
        const Parsed p = Parse(c.typed, c.event, 0, "M");
        EXPECT_TRUE(p.ok) << c.typed;
        EXPECT_EQ(p.mark, c.mark) << c.typed;
        EXPECT_TRUE(p.messages.isEmpty()) << c.typed << ": " << p.messages.join(u'|').toStdString();
    }
    const Parsed kept = Parse("6.5", 11, 0, "M");
    EXPECT_EQ(kept.text, QStringLiteral("6.5")) << "the caller's text keeps its typed form";

    struct Refusal {
        const char* typed;
        int event;
        const char* message;
    };
    // A third decimal or a second period is refused rather than cut off, unlike a time. The
    // message quotes the text as the parser holds it by then, which is why 6.555 appears as
    // 06.555. A leading period is refused for event 11, though .95 is accepted for event 9 above.
    const Refusal refused[] = {
        {"16.555", 11, "16.555 meaning unclear, re-enter, please !"},
        {"6.555", 11, "06.555 meaning unclear, re-enter, please !"},
        {"6.5.5", 11, "6.5.5 meaning unclear, re-enter, please !"},
        {"300.01", 13, "Maximum permitted is 300 meters !"},
        {".95", 11, "Misplaced period."},
        {"5-10", 11, "Invalid measurement !"}, // feet and inches on a metric event
    };
    for (const Refusal& r : refused) {
        const Parsed p = Parse(r.typed, r.event, 0, "M");
        EXPECT_FALSE(p.ok) << r.typed;
        ASSERT_EQ(p.messages.size(), 1) << r.typed;
        EXPECT_EQ(p.messages[0], QLatin1String(r.message)) << r.typed;
    }
    EXPECT_FALSE(Parse("0", 11, 0, "M").ok) << "a measure of 0 is refused silently";
    EXPECT_TRUE(Parse("0", 11, 0, "M").messages.isEmpty());
}

TEST(ParseMarkTest, EnglishFieldMarks)
{
    struct Case {
        const char* typed;
        qint32 mark;
    };
    // Feet count 1200 and inches 100: 5-10.5 is 6000 + 1050 = 7050, negated. Inches fall to the
    // quarter below, so 10.6 is stored as 10.50. Missing inches count as 0, as in "5-". Without a
    // separator the last four digits are the inches and the ones before them the feet, so 51050 is
    // 5-10.50.
    const Case accepted[] = {
        {"5-10.5", -7050}, {"5-10.6", -7050}, {"5-10.75", -7075}, {"5-6", -6600}, {"5'10", -7000},      {"51050", -7050},
        {"5 - 10", -7000}, {"5-", -6000},     {"0-10.5", -1050},  {"5-0", -6000}, {"20-03.50", -24350},
    };
    for (const Case& c : accepted) {
        const Parsed p = Parse(c.typed, 11, 0, "E");
        EXPECT_TRUE(p.ok) << c.typed;
        EXPECT_EQ(p.mark, c.mark) << c.typed;
        EXPECT_EQ(p.unit, QStringLiteral("E"));
    }
    struct Refusal {
        const char* typed;
        const char* message;
    };
    // 1050 would leave no digits for the feet and is refused. 12 inches must be typed as another
    // foot. 9999999 feet times 1200 is far above the 2147483647 a qint32 holds, so the size has to
    // be checked before the product is stored.
    const Refusal refused[] = {
        {"1050", "Invalid measurement !"},
        {"5-12", "Inches cannot exceed 11 !"},
        {"5-6-2", "Unclear Mark format"},
        {"5-10.555", "5-10.555 meaning unclear, re-enter, please !"},
        {"5-10555", "5-10555 meaning unclear, re-enter, please !"},
        {"9999999-00", "Invalid measurement !"},             // more feet than a score can hold
        {"1111111111111111111-11", "Invalid measurement !"}, // so many feet that they once overflowed
    };
    for (const Refusal& r : refused) {
        const Parsed p = Parse(r.typed, 11, 0, "E");
        EXPECT_FALSE(p.ok) << r.typed;
        ASSERT_EQ(p.messages.size(), 1) << r.typed;
        EXPECT_EQ(p.messages[0], QLatin1String(r.message)) << r.typed;
    }

    // a suffix chooses the unit
    const Parsed inches = Parse("5-10\"", 11, 0, "M");
    EXPECT_TRUE(inches.ok);
    // The unit argument is written back too. The caller has to store the unit along with the mark,
    // because -7000 means hundredths of an inch here, not of a metre.
    EXPECT_EQ(inches.unit, QStringLiteral("E"));
    EXPECT_EQ(inches.mark, -7000);
    const Parsed e = Parse("5-10e", 11, 0, "M");
    EXPECT_EQ(e.unit, QStringLiteral("E"));
    EXPECT_EQ(e.mark, -7000);
    const Parsed m = Parse("6.5M", 11, 0, "E");
    EXPECT_EQ(m.unit, QStringLiteral("M"));
    EXPECT_EQ(m.mark, -650);
}

TEST(ParseMarkTest, FieldMarkDisplayText)
{
    MessageRecorder rec;
    // FieldMark replaces the text with the display form, where ParseMark keeps a measure as typed.
    // Both 5-10.5 and 51050 therefore end as 5-10.50.
    QString t = QStringLiteral("5-10.5");
    EXPECT_EQ(FieldMark(t, QStringLiteral("E")), -7050);
    EXPECT_EQ(t, QStringLiteral("5-10.50"));
    t = QStringLiteral("51050");
    EXPECT_EQ(FieldMark(t, QStringLiteral("E")), -7050);
    EXPECT_EQ(t, QStringLiteral("5-10.50"));
    t = QStringLiteral("6.5");
    EXPECT_EQ(FieldMark(t, QStringLiteral("M")), -650);
    EXPECT_EQ(t, QStringLiteral("6.50m"));
    t = QStringLiteral(".95");
    EXPECT_EQ(FieldMark(t, QStringLiteral("")), -95) << "any unit but E is metric";
    EXPECT_EQ(t, QStringLiteral(".95m"));
    EXPECT_TRUE(rec.messages().isEmpty());
}

// The text a mark leaves behind, whatever the case, the blanks and the sharing of the typed
// text: a text held elsewhere too must keep its own value, a text of its own is rewritten
// (longer or shorter), and a text outside ASCII keeps the general case rules.
TEST(ParseMarkTest, TextLeftBehind)
{
    struct Case {
        const char* typed;
        int event;
        qint32 distance;
        const char* unit;
        bool ok;
        const char* text;
    };
    // Times are rewritten to their display form, while measures and points keep what was typed,
    // less the blanks, the X and the unit letter. A refused text is still trimmed and upper-cased,
    // so 12.a comes back as 12.A. A lone x leaves nothing.
    const Case cases[] = {
        // clang-format off
        {"12.34", 1, 100, "M", true, "12.34"},          {"1234", 1, 100, "M", true, "12.34"},
        {"  12.3h  ", 1, 100, "M", true, "12.3h"},      {"12.30H", 1, 100, "M", true, "12.3h"},
        {"1:5.3", 2, 1600, "M", true, "15.30"},         {"x12.5", 1, 100, "M", true, "12.50"},
        {"  6.5m ", 11, 0, "E", true, "6.5"},           {"5-10e", 11, 0, "M", true, "5-10"},
        {" x5-10.50 ", 13, 0, "E", true, "5-10.50"},    {"7123", 23, 0, "M", true, "7123"},
        {"x", 1, 100, "M", false, ""},                  {"  .5 ", 1, 100, "M", false, ".5"},
        {"12.a", 1, 100, "M", false, "12.A"},           {" 95 ", 1, 100, "M", false, "95"},
        {"6-5", 11, 0, "M", false, "6-5"},              {" dq ", 1, 100, "M", true, "DQ"},
        // "\u00DF" upper-cased is "SS": a scratch, as the general rules read it
        {"\u00DF", 1, 100, "M", true, "SCR"},           {"12.34\u00A0", 1, 100, "M", true, "12.34"},
        // clang-format on
    };
    for (const Case& c : cases) {
        // Runs each row twice, because QString shares its buffer between copies and a parser that
        // writes into the buffer directly could behave differently in the two cases.
        for (const bool shared : {false, true}) {
            MessageRecorder rec;
            rec.queueAnswer(ui::vbOK); // the one message a refused mark brings
            QString text;
            // With 32 characters reserved the text has a buffer of its own with room to grow, so
            // it can be rewritten in place.
            text.reserve(shared ? 0 : 32);
            text.append(QString::fromUtf8(c.typed));
            // The second holder makes the buffer shared, and it has to stay alive during the call
            // below. Any write to text must then detach first, or held would change too.
            const QString held = shared ? text : QString();
            QString unit = QString::fromLatin1(c.unit);
            QString exhibition, timing;
            qint32 mark = 0;
            quint8 status = 0;
            EXPECT_EQ(ParseMark(text, mark, exhibition, c.event, c.distance, status, timing, unit), c.ok) << c.typed;
            EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.typed << (shared ? " shared" : " own");
            if (shared)
                EXPECT_EQ(held, QString::fromUtf8(c.typed)) << "the other holder of " << c.typed << " keeps its text";
        }
    }
}

TEST(ParseMarkTest, Points)
{
    // The points are multiplied by 100 and negated. Since the period is dropped rather than read,
    // 7123.5 becomes 71235 and so -7123500.
    const Parsed p = Parse("7123", 23, 0);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.mark, -712300);
    const Parsed dotted = Parse("7123.5", 24, 0);
    EXPECT_EQ(dotted.mark, -7123500) << "only the digits count";
    EXPECT_EQ(Parse("4500", 32, 0).mark, -450000);
    QString t = QStringLiteral("7,123.5");
    // PointsMark also rewrites the text to its bare digits.
    EXPECT_EQ(PointsMark(t), -7123500);
    EXPECT_EQ(t, QStringLiteral("71235"));

    MessageRecorder rec;
    rec.queueAnswer(ui::vbOK);
    // Eleven nines do not fit a qint32 even before they are multiplied by 100. The mark must be 0
    // with one message, not a wrapped number.
    QString huge = QStringLiteral("99999999999");
    EXPECT_EQ(PointsMark(huge), 0);
    EXPECT_EQ(rec.messages(), QStringList{QStringLiteral("Invalid Mark")});
}

TEST(ParseEntryMarkTest, SeedMarks)
{
    const Parsed none = ParseEntry("N", 1, 100);
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.status, 4);
    EXPECT_EQ(none.mark, 777);

    // Seed times have a higher floor than results: 4.99 is refused here, though ParseMark takes
    // any time from one second. The mark is cleared to 0, so no earlier value survives.
    const Parsed low = ParseEntry("4.99", 1, 100);
    EXPECT_FALSE(low.ok);
    EXPECT_EQ(low.mark, 0);
    EXPECT_EQ(low.messages, QStringList{QStringLiteral("Time entered is too low.")});

    const Parsed hand = ParseEntry("12h", 1, 100);
    EXPECT_FALSE(hand.ok);
    EXPECT_EQ(hand.mark, 0);
    EXPECT_TRUE(hand.messages.isEmpty()) << "seed marks refuse other characters silently";

    const Parsed time = ParseEntry("1:05.3", 2, 400);
    EXPECT_TRUE(time.ok);
    EXPECT_EQ(time.mark, 6530);
    EXPECT_EQ(time.text, QStringLiteral("1:05.30"));

    const Parsed points = ParseEntry("7123", 23, 0);
    EXPECT_EQ(points.mark, -712300);
    EXPECT_EQ(points.text, QStringLiteral("7123"));

    // Unlike ParseMark, the seed parser leaves measures in display form, so 5'10 comes back as
    // 5-10.00 and 6.5 below as 6.50m.
    const Parsed english = ParseEntry("5'10", 9, 0, "E");
    EXPECT_TRUE(english.ok);
    EXPECT_EQ(english.mark, -7000);
    EXPECT_EQ(english.text, QStringLiteral("5-10.00"));

    const Parsed metric = ParseEntry("6.5", 11, 0, "M");
    EXPECT_EQ(metric.mark, -650);
    EXPECT_EQ(metric.text, QStringLiteral("6.50m"));

    const Parsed refusedField = ParseEntry("5-12", 11, 0, "E");
    EXPECT_TRUE(refusedField.ok) << "a refused seed measure leaves the seed mark empty";
    EXPECT_EQ(refusedField.mark, 0);
    EXPECT_EQ(refusedField.messages, QStringList{QStringLiteral("Inches cannot exceed 11 !")});

    // Blank text is a valid way to say there is no seed mark and sets it to 0. ParseMark refuses
    // the same input and leaves the mark alone. A lone X is accepted too and still sets the
    // exhibition flag.
    const Parsed empty = ParseEntry("  ", 1, 100);
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.mark, 0);
    const Parsed x = ParseEntry("X", 1, 100);
    EXPECT_TRUE(x.ok);
    EXPECT_EQ(x.mark, 0);
    EXPECT_EQ(x.exhibition, QStringLiteral("X"));

    const Parsed preset = ParseEntry("12.34", 1, 100, "M", 3);
    EXPECT_TRUE(preset.ok) << "a status set by the caller leaves the mark alone";
    EXPECT_EQ(preset.mark, 777);
}

// What a typed mark says of its unit before it is parsed: the last letter and the separators.
TEST(TypedUnitTest, SignsAndUnit)
{
    struct Case {
        const char* typed;
        char suffix; // 0 for none
        bool feetAndInches;
        bool leadingSeparator;
        const char* unit; // UnitOr("w")
    };
    // UnitOr asks in a fixed order: feet and inches first, then the last letter, then the unit it
    // is given. So 5-3M is English although its suffix is M. A separator counts as feet and inches
    // only when something stands before it, and the dash and the apostrophe are looked at
    // separately: -5-3 fails on its first dash, but -5'3 passes on the apostrophe.
    const Case cases[] = {
        {"20-6", 0, true, false, "E"},     {"20'6", 0, true, false, "E"},
        {" 20-6 ", 0, true, false, "E"}, // the text is trimmed
        {"12.5e", 'E', false, false, "E"}, {"12.5E", 'E', false, false, "E"},
        {"9.5m", 'M', false, false, "M"},  {"9.5M ", 'M', false, false, "M"},
        {"5-3M", 'M', true, false, "E"}, // feet and inches say English over a last M
        {"9.50", 0, false, false, "w"},    {"", 0, false, false, "w"},
        {"-5", 0, false, true, "w"},                                      // a leading minus is no feet and inches
        {"'5", 0, false, true, "w"},       {"-5-3", 0, false, true, "w"}, // only the first "-" counts
        {"-5'3", 0, true, true, "E"},      {"'5-3", 0, true, true, "E"},
        {"-5E", 'E', false, true, "E"},    {"NM", 'M', false, false, "M"},
    };
    for (const Case& c : cases) {
        const TypedUnit u = ReadTypedUnit(QString::fromLatin1(c.typed));
        // A text without a unit letter must give a null QChar, which the 0 in the table stands
        // for.
        EXPECT_EQ(u.suffix, c.suffix ? QChar(QLatin1Char(c.suffix)) : QChar()) << c.typed;
        EXPECT_EQ(u.feetAndInches, c.feetAndInches) << c.typed;
        EXPECT_EQ(u.leadingSeparator, c.leadingSeparator) << c.typed;
        EXPECT_EQ(u.UnitOr(QStringLiteral("w")), QLatin1String(c.unit)) << c.typed;
    }
    EXPECT_EQ(ReadTypedUnit(QStringLiteral("9.50")).UnitOr(QString()), QString()) << "no unit named, none given";
}

// The reading in place gives what the parser stores, for every kind of mark and refusal, in
// either case of letters and with blanks around.
TEST(ReadMarkTest, AgreesWithTheParser)
{
    struct Case {
        const char* typed;
        int event;
        qint32 distance;
        const char* unit;
    };
    // Takes in accepted marks, status words, refusals with a message and silent ones, so that
    // every way out of the parser mentioned above has at least one row.
    const Case cases[] = {
        {"1234", 1, 100, "M"},     {"12.3h", 1, 100, "M"}, {" 12.34H ", 1, 100, "M"}, {"x1:23.4", 2, 1600, "M"},
        {"99:99:99", 1, 100, "M"}, {"0.45", 1, 100, "M"},  {"95", 1, 100, "M"},       {".5", 1, 100, "M"},
        {"12.a", 1, 100, "M"},     {"1-2-3", 1, 100, "M"}, {"dnf", 1, 100, "M"},      {"DQ", 1, 100, "M"},
        {"ns", 1, 100, "M"},       {"X", 1, 100, "M"},     {"6.5", 11, 0, "M"},       {"16.555", 11, 0, "M"},
        {"300.01", 11, 0, "M"},    {".95", 9, 0, "M"},     {"5-10.5", 13, 0, "E"},    {"5'10", 13, 0, "E"},
        {"51050", 13, 0, "E"},     {"1050", 13, 0, "E"},   {"5-12", 13, 0, "E"},      {"6.5e", 11, 0, "M"},
        {"21.3m", 13, 0, "E"},     {"5-6\"", 11, 0, "M"},  {"7123", 23, 0, "M"},      {"99999999999", 23, 0, "M"},
        {"0", 11, 0, "M"},         {"x6.5", 11, 0, "M"},   {"12 . 34", 1, 100, "M"},  {"5-6", 11, 0, "M"},
    };
    for (const Case& c : cases) {
        // ParseMark supplies the expected values, so a rule changed in one of the two readers but
        // not in the other fails here.
        const Parsed p = Parse(c.typed, c.event, c.distance, c.unit);
        const QString unit = QString::fromLatin1(c.unit);
        const MarkReading r = ReadMark(QString::fromUtf8(c.typed), c.event, c.distance, unit.at(0));
        EXPECT_EQ(r.accepted, p.ok) << c.typed;
        EXPECT_EQ(r.status, p.status) << c.typed;
        // A refusal code is set exactly when the parser shows a message. A lone X or a measure of
        // 0 is not accepted and yet has code 0, so callers have to test accepted, not refusal.
        EXPECT_EQ(r.refusal != 0, !p.messages.isEmpty()) << c.typed;
        // The rest is compared just for accepted marks without a status, since on the status path
        // the parser leaves the mark at 777 and there is nothing to match.
        if (p.ok && p.status == 0) {
            EXPECT_EQ(r.mark, p.mark) << c.typed;
            EXPECT_EQ(r.exhibition, p.exhibition == QLatin1String("X")) << c.typed;
            // A null suffix means the text named no unit and the given one stands. Otherwise the
            // suffix must equal the unit ParseMark wrote back, E for the quote mark as well.
            EXPECT_EQ(r.suffix.isNull() ? unit : QString(r.suffix), p.unit) << c.typed;
            // A null timing stands for none and corresponds to the empty string of the parser.
            EXPECT_EQ(r.timing.isNull() ? QString() : QString(r.timing), p.timing) << c.typed;
        }
    }
}
