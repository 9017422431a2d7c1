/*
 * Checks the small text functions that turn dates, names and error details into display or export
 * text and back. Apart from the last test, which needs a recorder to catch a message box, the
 * tests call plain functions with fixed input and share no state. Many cases pin down the edges:
 * parts that are missing, too long, out of range or already in the wanted form. Where a result
 * depends on the system's locale, the expected value is taken from the same locale or only its
 * range is checked.
 */
#include "core/CoreTestSupport.h"
#include "base/ShellLink.h"
#include "base/TextHelpers.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace ks;

TEST(TextHelpers, FixedDates)
{
    EXPECT_EQ(DateFromText(QStringLiteral("03/05/2024")), QDate(2024, 3, 5));
    EXPECT_EQ(DateFromText(QStringLiteral("12/31/1999")), QDate(1999, 12, 31));
    EXPECT_EQ(DateFromText(QStringLiteral("01/01/1950")), QDate(1950, 1, 1));
    // The month comes first, so 13 cannot be one; the text is refused rather than read with day
    // and month swapped. A day the month does not have, empty text and text of another shape also
    // give an invalid date.
    EXPECT_FALSE(DateFromText(QStringLiteral("13/05/2024")).isValid());
    EXPECT_FALSE(DateFromText(QStringLiteral("02/30/2024")).isValid());
    EXPECT_FALSE(DateFromText(QStringLiteral("")).isValid());
    EXPECT_FALSE(DateFromText(QStringLiteral("March 5")).isValid());

    EXPECT_EQ(FormatDateMDY(QDate(2024, 3, 5)), QStringLiteral("03/05/2024"));
    EXPECT_EQ(FormatDateMDY(QDate(1900, 1, 1)), QStringLiteral("01/01/1900"));
    // An invalid date becomes an empty string, and empty text reads back as an invalid date, so a
    // missing date survives both directions.
    EXPECT_EQ(FormatDateMDY(QDate()), QString());
    for (const QDate& d : {QDate(2024, 3, 5), QDate(1999, 12, 31), QDate(2000, 2, 29)})
        EXPECT_EQ(DateFromText(FormatDateMDY(d)), d);

    // The year is cut to two digits and the separator before it carries the century: a slash for
    // 19xx, a hyphen for 20xx. So 2004 gives 03/05-04, which cannot be mistaken for 1904.
    EXPECT_EQ(FormatExportDate(QDate(1999, 12, 31)), QStringLiteral("12/31/99"));
    EXPECT_EQ(FormatExportDate(QDate(2000, 1, 1)), QStringLiteral("01/01-00"));
    EXPECT_EQ(FormatExportDate(QDate(1996, 3, 5)), QStringLiteral("03/05/96"));
    EXPECT_EQ(FormatExportDate(QDate(2004, 3, 5)), QStringLiteral("03/05-04"));
    EXPECT_EQ(FormatExportDate(QDate(2003, 1, 15)), QStringLiteral("01/15-03"));

    // The order comes from the machine's settings, so just the range 0 to 2 can be relied on.
    const quint8 order = GetDateOrder();
    EXPECT_LE(order, 2);
}

TEST(TextHelpers, DayMonthText)
{
    // The month name follows the system's locale, so it is fetched here instead of being written
    // out in English.
    const QString mar = QLocale::system().monthName(3, QLocale::ShortFormat);
    // The arguments are day, month and year, but the month is written first. A day or month of 0
    // drops out with its hyphen, as do an empty day and the month 13 in the last case, which
    // leaves the year alone.
    EXPECT_EQ(DayMonthText(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("1996")), mar + QStringLiteral("-5-96"));
    EXPECT_EQ(DayMonthText(QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("1996")), mar + QStringLiteral("-96"));
    EXPECT_EQ(DayMonthText(QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("1996")), QStringLiteral("5-96"));
    EXPECT_EQ(DayMonthText(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1996")), QStringLiteral("96"));
    EXPECT_EQ(DayMonthText(QStringLiteral(""), QStringLiteral("13"), QStringLiteral("2009")), QStringLiteral("09"));
}

TEST(TextHelpers, PadLeft)
{
    // The text is trimmed before it is measured: " 12 " counts as two characters and gets one
    // zero. Longer text is never cut, a longer fill text gives only its first character, and an
    // empty one means blanks.
    EXPECT_EQ(PadLeft(QStringLiteral("7"), 3, QStringLiteral("0")), QStringLiteral("007"));
    EXPECT_EQ(PadLeft(QStringLiteral(" 12 "), 3, QStringLiteral("0")), QStringLiteral("012"));
    EXPECT_EQ(PadLeft(QStringLiteral("1234"), 3, QStringLiteral("0")), QStringLiteral("1234"));
    EXPECT_EQ(PadLeft(QStringLiteral("5"), 2, QStringLiteral("xyz")), QStringLiteral("x5"));
    EXPECT_EQ(PadLeft(QStringLiteral("5"), 3, QString()), QStringLiteral("  5"));
}

TEST(TextHelpers, ProperCaseName)
{
    struct Case {
        const char* name;
        const char* proper;
    };
    // Names in lower case, very short ones and those with MAC stay as they are, so JOHN MACK keeps
    // even its first word in capitals. MC, O' and the first hyphen get a capital after them, while
    // II, III, YMCA and YWCA are restored to capitals.
    const Case cases[] = {
        // clang-format off
        {"JOHN SMITH", "John Smith"},   {"SMITH III", "Smith III"},     {"MCDONALD", "McDonald"},
        {"O'BRIEN", "O'Brien"},         {"SMITH-JONES", "Smith-Jones"}, {"MACDONALD", "MACDONALD"},
        {"john smith", "john smith"},   {"YMCA NORTH", "YMCA North"},   {"YWCA", "YWCA"},
        {"JO", "JO"},                   {"A", "A"},                     {"SMITH II", "Smith II"},
        {"MCA", "McA"},                   {"JOHN MACK", "JOHN MACK"},     {"D'", "D'"},
        {"O'B", "O'B"},                   {"JOSÉ GARCÍA", "José García"}, {"STRAßE", "Straße"},
        {"ANNE-", "Anne-"},             {"JEAN-LUC O'NEIL-MCKAY", "Jean-Luc O'Neil-mckay"}, // first occurrences only
        // clang-format on
    };
    // Read as UTF-8 because of the accented names and the sharp s in the table.
    for (const Case& c : cases)
        EXPECT_EQ(ProperCaseName(QString::fromUtf8(c.name)), QString::fromUtf8(c.proper)) << c.name;

    // The capitals are put back from the second argument, where the word stands at the same place,
    // index 6, as Iii does in the target. If the word is not there, the target stays unchanged.
    QString target = QStringLiteral("Smith Iii Jr");
    RestoreWord(target, QStringLiteral("SMITH III JR"), QStringLiteral("III"));
    EXPECT_EQ(target, QStringLiteral("Smith III Jr"));
    RestoreWord(target, QStringLiteral("no such word"), QStringLiteral("YMCA"));
    EXPECT_EQ(target, QStringLiteral("Smith III Jr"));
}

TEST(TextHelpers, SplitNames)
{
    // Only a single letter at the end is split off as the initial, so Mary Ann stays whole, and a
    // lone J is the first name.
    NameParts p = SplitNameComma(QStringLiteral("Smith, John Q"));
    EXPECT_EQ(p.last, QStringLiteral("Smith"));
    EXPECT_EQ(p.first, QStringLiteral("John"));
    EXPECT_EQ(p.initial, QStringLiteral("Q"));
    p = SplitNameComma(QStringLiteral("Smith,   "));
    // A comma with nothing after it gives Unknown, whereas a name without a comma gets a single
    // blank as its first name. Missing parts are one blank, not an empty string.
    EXPECT_EQ(p.first, QStringLiteral("Unknown"));
    EXPECT_EQ(p.initial, QStringLiteral(" "));
    p = SplitNameComma(QStringLiteral("Smith, J"));
    EXPECT_EQ(p.first, QStringLiteral("J"));
    EXPECT_EQ(p.initial, QStringLiteral(" "));
    p = SplitNameComma(QStringLiteral("Smith, Mary Ann"));
    EXPECT_EQ(p.first, QStringLiteral("Mary Ann"));
    EXPECT_EQ(p.initial, QStringLiteral(" "));
    p = SplitNameComma(QStringLiteral("  Smith  "));
    EXPECT_EQ(p.last, QStringLiteral("Smith"));
    EXPECT_EQ(p.first, QStringLiteral(" "));
    EXPECT_EQ(p.initial, QStringLiteral(" "));
    // Last and first name are each cut to 20 characters, so the 26 letters end at t.
    p = SplitNameComma(QStringLiteral("Abcdefghijklmnopqrstuvwxyz, Abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(p.last, QStringLiteral("Abcdefghijklmnopqrst"));
    EXPECT_EQ(p.first, QStringLiteral("Abcdefghijklmnopqrst"));

    p = SplitNameSpace(QStringLiteral("John Smith"));
    EXPECT_EQ(p.first, QStringLiteral("John"));
    EXPECT_EQ(p.last, QStringLiteral("Smith"));
    EXPECT_EQ(p.initial, QStringLiteral(" "));
    p = SplitNameSpace(QStringLiteral("Madonna  "));
    // A single word counts as the last name here too, not as the first.
    EXPECT_EQ(p.last, QStringLiteral("Madonna"));
    EXPECT_EQ(p.first, QStringLiteral(" "));
    p = SplitNameSpace(QStringLiteral("Mary Ann   Smith-Jones"));
    EXPECT_EQ(p.first, QStringLiteral("Mary"));
    // The split is at the first blank only; the rest becomes the last name with its inner blanks
    // untouched.
    EXPECT_EQ(p.last, QStringLiteral("Ann   Smith-Jones"));
    p = SplitNameSpace(QStringLiteral("Abcdefghijklmnopqrstuvwxyz Zyxwvutsrqponmlkjihgfedcba"));
    EXPECT_EQ(p.first.size(), 20);
    EXPECT_EQ(p.last, QStringLiteral("Zyxwvutsrqponmlkjihg"));
}

TEST(TextHelpers, ProgramError)
{
    // With number 0 and no description the third line is left out, but the break before it stays.
    EXPECT_EQ(ProgramErrorText(QStringLiteral("Date"), 0, QString()),
              QStringLiteral("A program error has occurred.\nDate error.\n"));
    EXPECT_EQ(ProgramErrorText(QStringLiteral("Import"), 13, QStringLiteral("Type mismatch")),
              QStringLiteral("A program error has occurred.\nImport error.\nError: 13 - Type mismatch"));

    // Has to exist, with its answer queued, before the call that opens the box.
    ks::test::MessageRecorder rec;
    rec.queueAnswer(ui::vbOK);
    ShowProgramError(QStringLiteral("Date"), 6, QStringLiteral("Overflow"));
    ASSERT_EQ(rec.messages().size(), 1);
    EXPECT_EQ(rec.last().icon, ui::Icon::Critical);
    EXPECT_EQ(rec.last().buttons, ui::Buttons::OK);
    EXPECT_EQ(rec.last().title, gProgramTitle);
    EXPECT_TRUE(rec.messages()[0].endsWith(QStringLiteral("Error: 6 - Overflow")));
}
