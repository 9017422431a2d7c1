// The CSV writer: quoting, the formula guard, line ends and replacing the old file only when the
// new one is complete; read back by a strict parser.
#include "CsvReader.h"

#include "common/TestHome.h"
#include "platform/sys/Error.h"
#include "reports/CsvFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ks::test {
namespace {

struct FieldCase {
    const char* value;
    const char* plain;   // without the guard
    const char* guarded; // with it
};

TEST(CsvFieldTest, QuotesEveryValueAndGuardsWhatASpreadsheetWouldRun)
{
    const FieldCase cases[] = {
        {"", "\"\"", "\"\""},
        {"Smith", "\"Smith\"", "\"Smith\""},
        {"O\"Neil, \"Jr\"", "\"O\"\"Neil, \"\"Jr\"\"\"", "\"O\"\"Neil, \"\"Jr\"\"\""},
        {"=1+1", "\"=1+1\"", "\"'=1+1\""},
        {"+44 20 7946 0018", "\"+44 20 7946 0018\"", "\"'+44 20 7946 0018\""},
        {"@SUM(A1)", "\"@SUM(A1)\"", "\"'@SUM(A1)\""},
        {"\tx", "\"\tx\"", "\"'\tx\""},
        {"\rx", "\"\rx\"", "\"'\rx\""},
        {"-Club", "\"-Club\"", "\"'-Club\""},
        {"=\"x\"", "\"=\"\"x\"\"\"", "\"'=\"\"x\"\"\""},
        // Plain numbers stay numbers.
        {"-5", "\"-5\"", "\"-5\""},
        {"+12.5", "\"+12.5\"", "\"+12.5\""},
        {"-1e3", "\"-1e3\"", "\"-1e3\""},
        // Only the first character counts.
        {"Boys-Club", "\"Boys-Club\"", "\"Boys-Club\""},
        {"a=b", "\"a=b\"", "\"a=b\""},
    };
    for (const FieldCase& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(CsvField(value, false), QString::fromUtf8(c.plain)) << c.value;
        EXPECT_EQ(CsvField(value, true), QString::fromUtf8(c.guarded)) << c.value;
    }
}

// The reader the file tests trust: it refuses what a sloppy writer leaves.
TEST(CsvReaderTest, RefusesStrayQuotesBareLineFeedsAndAByteOrderMark)
{
    EXPECT_TRUE(ReadCsvBytes("\"a\",\"b\"\r\n").error.isEmpty());
    for (const char* bad : {"\"O\"Neil\"\r\n", "\"a\"\n", "\xEF\xBB\xBF\"a\"\r\n", "\"a\""})
        EXPECT_FALSE(ReadCsvBytes(bad).error.isEmpty()) << bad;
}

class CsvFileTest : public ProgramFolderTest {};

TEST_F(CsvFileTest, ValuesSurviveAStrictReaderWithCrLfAndNoByteOrderMark)
{
    const QString path = homeFile(QStringLiteral("out.csv"));
    const QStringList header{QStringLiteral("Name \"N\""), QStringLiteral("City, State"), QString()};
    const QStringList row{QStringLiteral("Zoë \"Z\" Ölund"), QStringLiteral("Line one\r\nline two"), QString()};
    {
        CsvFile file(path, true);
        file.open();
        file.writeRow(header);
        file.writeRow(row);
        file.commit();
    }
    const QByteArray bytes = readFile(path);
    EXPECT_TRUE(bytes.startsWith("\"Name \"\"N\"\"\",\"City, State\",\"\"\r\n")) << bytes.toStdString();
    const CsvRows read = ReadCsv(path);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0], header);
    EXPECT_EQ(read.rows[1], row);
}

TEST_F(CsvFileTest, TheOldFileStaysUntilTheNewOneIsComplete)
{
    const QString path = homeFile(QStringLiteral("keep.csv"));
    writeFile(path, "\"old\"\r\n");
    {
        CsvFile file(path, false);
        file.open();
        file.writeRow({QStringLiteral("new")});
        EXPECT_EQ(readFile(path), QByteArray("\"old\"\r\n")); // not yet in place
    }                                                         // dropped without commit: a failed export
    EXPECT_EQ(readFile(path), QByteArray("\"old\"\r\n"));

    // A folder that is not there cannot be written: the failure is a classified error.
    CsvFile nowhere(homeFile(QStringLiteral("missing/x.csv")), false);
    EXPECT_THROW(nowhere.open(), Error);
}

} // namespace
} // namespace ks::test
