/*
 * Checks the text an interchange file is built from, and that a file written here loads again. The
 * header tests fix the clock and `gOrgLine`, build an A1 line and compare its column ranges, then
 * the whole line with a stored one. A plain test covers the small code, time and bracket
 * conversions. The last test sends 40,001 lines through the writer, commits them and parses one
 * athlete back. `gOrgLine` and the bracket arrays are globals, so what a test changes is saved
 * first and put back.
 */
#include "InterchangeTestSupport.h"
#include "common/TestClock.h"
#include "common/TestHome.h"
#include "core/Ages.h"
#include "core/EventCodes.h"
#include "data/GetOptions.h"
#include "interchange/HeaderRecord.h"
#include "interchange/InterchangeFile.h"
#include "interchange/InterchangeWriter.h"
#include "interchange/RecordParsers.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace ks;

namespace {

class HeaderAndWriterTest : public test::ProgramFolderTest {
protected:
    ImpRecords rec; // the records the readers fill
    void SetUp() override
    {
        // The base set-up runs before the save and the base tear-down after the restore, so
        // `gOrgLine` changes hands only inside the base fixture's lifetime.
        ProgramFolderTest::SetUp();
        savedOrg_ = gOrgLine;
    }
    void TearDown() override
    {
        gOrgLine = savedOrg_;
        ProgramFolderTest::TearDown();
    }

private:
    QString savedOrg_;
};

} // namespace

TEST_F(HeaderAndWriterTest, HeaderLineOfEachTypeAndTime)
{
    struct Case {
        const char* type;
        QDateTime at;
        const char* organisation;
        const char* columns5to29;
        const char* columns63to78;
        // The organisation has columns 30-54, 25 characters: "The Riverside Track and Field Club"
        // is cut after the F of "Field".
        const char* organisationWritten;
    };
    // The date's second separator differs by century here: 12/31/99 for 1999, 03/05-24 for 2024.
    const Case cases[] = {
        {"11", QDateTime(QDate(2024, 3, 5), QTime(12, 30)), "Riverside Track Club", "Standards From KS", "03/05-2412:30 PM",
         "Riverside Track Club"},
        {"08", QDateTime(QDate(1999, 12, 31), QTime(0, 7)), "", "Records Transfer", "12/31/9912:07 AM", ""},
        {"02", QDateTime(QDate(2024, 3, 5), QTime(9, 5)), "The Riverside Track and Field Club", "Meet Entries",
         "03/05-24 9:05 AM", "The Riverside Track and F"},
        {"05", QDateTime(QDate(2024, 3, 5), QTime(23, 59)), "  Lakeside  ", "", "03/05-2411:59 PM", "Lakeside"},
        {"03", QDateTime(QDate(2024, 3, 5), QTime(13, 0)), "", "Rosters Only", "03/05-24 1:00 PM", ""},
    };
    for (const Case& c : cases) {
        // The clock and `gOrgLine` must both be set before `A1Line` is called, since the line
        // takes its time and organisation from them.
        test::ScopedClock clock(c.at);
        gOrgLine = QString::fromLatin1(c.organisation);
        InterchangeLine line = A1Line(QLatin1String(c.type));
        const QByteArray bytes = line.closed();
        EXPECT_EQ(line.text(1, 4), QStringLiteral("A1") + QLatin1String(c.type));
        // Padding is trimmed off the two name fields, but columns 63-78 are compared untrimmed, so
        // the blank before a one-digit hour counts.
        EXPECT_EQ(line.text(5, 29).trimmed(), QLatin1String(c.columns5to29)) << c.type;
        EXPECT_EQ(line.text(30, 54).trimmed(), QLatin1String(c.organisationWritten)) << c.type;
        EXPECT_EQ(line.text(55, 62), QStringLiteral("KS 4.2Cc"));
        EXPECT_EQ(line.text(63, 78), QLatin1String(c.columns63to78)) << c.type;
        EXPECT_EQ(line.text(79, 80), QStringLiteral("01"));
        EXPECT_EQ(line.text(107, 107), QStringLiteral(" "));
        EXPECT_TRUE(CheckLineChecksum(bytes));
        // the loader reads its own header back as this program's
        EXPECT_TRUE(TestFileType(bytes, true, true).ok()) << c.type;
        EXPECT_EQ(gFileCreator, QStringLiteral("KS"));
    }
}

// The whole header line as written at 10:15 in the morning, byte for byte against a line made by
// hand from the layout: the time keeps its "AM" within columns 71-78.
TEST_F(HeaderAndWriterTest, HeaderLineMatchesTheHandMadeLine)
{
    QFile f(QStringLiteral(KESTRUN_TEST_DATA "/interchange/a1_header.tcl"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole file is compared, so the stored data must hold this one line and not a byte more.
    const QByteArray expected = f.readAll();
    test::ScopedClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 15)));
    gOrgLine = QStringLiteral("Riverside Track Club");
    EXPECT_EQ(A1Line(QStringLiteral("11")).closed(), expected);
}

TEST(HeaderRecord, SmallCodesBothWays)
{
    LoadEventCodeLetters();
    EXPECT_EQ(EventCodeLetter(5), QStringLiteral("E"));
    EXPECT_EQ(EventCodeLetter(0), QString());
    // 0 and 33 lie just outside the valid codes 1 to 32; both give an empty letter.
    EXPECT_EQ(EventCodeLetter(33), QString());
    // The round trip also proves that no two codes share a letter.
    for (int code = 1; code <= 32; ++code)
        EXPECT_EQ(EventCodeFromLetter(EventCodeLetter(code)), code) << code;

    // one table of status letters: what is written reads back as the same status
    const char* const letters[] = {"", "Q", "F", "S", "N", "D"};
    for (int status = 0; status <= 5; ++status) {
        EXPECT_EQ(MarkTypeLetter(status), QLatin1String(letters[status]));
        EXPECT_EQ(ResultStatusCode(MarkTypeLetter(status)), status);
    }
    // A status outside the table is written as empty, which reads back as 0, not as 7.
    EXPECT_EQ(MarkTypeLetter(7), QString());
    EXPECT_EQ(ResultStatusCode(QStringLiteral("DNF")), 5);
    // The first letter alone cannot decide: DQ is 1 like Q, while DNF is 5 like D.
    EXPECT_EQ(ResultStatusCode(QStringLiteral("DQ")), 1);
    EXPECT_EQ(ResultStatusCode(QStringLiteral("SCR")), 3);
    EXPECT_EQ(ResultStatusCode(QStringLiteral("NT")), 4);

    // A one-digit hour is padded with a blank, keeping the text at the eight characters of columns
    // 71-78.
    EXPECT_EQ(ExportTimeText(QTime(9, 5)), QStringLiteral(" 9:05 AM"));
    EXPECT_EQ(ExportTimeText(QTime(0, 0)), QStringLiteral("12:00 AM"));
    EXPECT_EQ(ExportTimeText(QTime(12, 30)), QStringLiteral("12:30 PM"));
    EXPECT_EQ(ExportTimeText(QTime(13, 1)), QStringLiteral(" 1:01 PM"));

    const std::vector<BracketEntry> saved = gBrackets;
    const std::vector<BracketNameEntry> savedNames = gBracketNames;
    FillBracketArray({{4, QStringLiteral("Tots"), QStringLiteral("D"), QStringLiteral("Y"), QStringLiteral("T8"), 0, 8},
                      {5, QStringLiteral("Masters"), QStringLiteral("D"), QStringLiteral("D"), QStringLiteral("M"), 19, 99}},
                     QDate(2024, 6, 1), QDate(2024, 6, 2));
    // Code 0 answers although no such bracket was filled in; code 9, equally absent, throws.
    EXPECT_EQ(BracketCode(0), QStringLiteral("0099YY"));
    EXPECT_EQ(BracketCode(4), QStringLiteral("0008DY"));
    // Two digits for each age limit, then the two letters: 19 and 99 give 1999, which is not a
    // year.
    EXPECT_EQ(BracketCode(5), QStringLiteral("1999DD"));
    EXPECT_THROW(BracketCode(9), std::exception);
    gBrackets = saved;
    gBracketNames = savedNames;
}

TEST_F(HeaderAndWriterTest, ManyLinesWrittenThenPutInPlaceAndLoaded)
{
    LoadEventCodeLetters();
    const QString path = homeFile(QStringLiteral("HFILE001.TCL"));
    InterchangeWriter writer(path);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(CV3A1Record(QStringLiteral("11"), writer));
    const int athletes = 20000;
    for (int i = 0; i < athletes; ++i) {
        InterchangeLine d1;
        d1.put(1, 2, QStringLiteral("D1"));
        // a value with a line break and characters outside the code page still makes one line
        d1.put(Col(layout::D1, "Last"), QStringLiteral(u"O’Né\r\nł%1").arg(i));
        d1.put(Col(layout::D1, "First"), QStringLiteral(u"Zoë€"));
        ASSERT_TRUE(writer.put(d1));
        InterchangeLine e2;
        e2.put(1, 3, QStringLiteral("E2F"));
        // The fraction is zero-padded to two digits: i = 5 gives 15.05, i = 777 gives 37.77.
        e2.put(Col(layout::E2, "Score"), QStringLiteral("%1.%2").arg(10 + i % 50).arg(i % 100, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(writer.put(e2));
    }
    EXPECT_EQ(writer.count(), 2 * athletes + 1); // past the old 32,767-line limit
    EXPECT_FALSE(QFile::exists(path));           // nothing stands in place before the file is complete
    ASSERT_TRUE(writer.commit());

    InterchangeFile file;
    const LoadOutcome out = LoadInterchangeFile(file, path, QStringLiteral(".TCL"), false, false);
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    // This stops the test on a short file, because the next step indexes deep into it.
    ASSERT_EQ(file.size(), 2 * athletes + 1);
    // Lines count from 0 with the header first, so athlete i has its D1 at 2 * i + 1 and its E2
    // right after; 777 is at 1555.
    ASSERT_TRUE(LoadCV3AthleteRec(file.line(2 * 777 + 1), file.code(2 * 777 + 1), rec.athlete).ok());
    // The line break came back as one blank and the ł as a question mark, while ’, é, ë and €
    // survived.
    EXPECT_EQ(rec.athlete.Last, QStringLiteral(u"O’Né ?777"));
    EXPECT_EQ(rec.athlete.First, QStringLiteral(u"Zoë€"));
    // Every line takes 122 bytes with its line end, accented names included, so a character stored
    // as several bytes would show up here.
    EXPECT_EQ(QFileInfo(path).size(), qint64(file.size()) * 122);
}
