// The report header row: one row, edited by every report; texts cut to their fields; the sex
// words by the options row; the organisation line.
#include "ReportsFixture.h"

#include "base/LocalText.h"
#include "data/GetOptions.h"
#include "reportkit/ReportHeader.h"

using namespace ks;
using ks::test::ReportsTest;

namespace {

// Options are written to gDb and the header row is read back from gRptDb, so each test follows a
// value from one database to the other.
class ReportHeaderTest : public ReportsTest {
protected:
    void TearDown() override
    {
        // gOrgLine is a global that outlives the test; left set, it would put this test's
        // organisation into the License field of a later one.
        gOrgLine.clear();
        ReportsTest::TearDown();
    }
    db::Variant header(const QString& field)
    {
        // FIELD is spliced into the SQL as it stands, so it must be a column name. There is no
        // WHERE: the read relies on RPTWINKS holding a single row.
        return scalar(gRptDb, QStringLiteral("SELECT ") + field + QStringLiteral(" FROM RPTWINKS"));
    }
};

TEST_F(ReportHeaderTest, OneRowIsAddedThenEdited)
{
    gDb.Execute("UPDATE OPTIONS SET Line1='Lakeside Track Club', Line2=''");
    gOrgLine = QStringLiteral("  Lakeside Schools ");
    WriteReportHeader("Codes Report", "Y      ", "", "", "", "");
    EXPECT_EQ(rows("RPTWINKS"), 1);
    EXPECT_EQ(header("Title").nzString(), "Codes Report");
    // SortBy keeps its six trailing blanks, while the organisation line, given with blanks on both
    // sides, is expected trimmed in License.
    EXPECT_EQ(header("SortBy").nzString(), "Y      ");
    EXPECT_EQ(header("header1").nzString(), "Lakeside Track Club");
    EXPECT_EQ(header("header2").nzString(), "");
    EXPECT_EQ(header("License").nzString(), "Lakeside Schools");

    // A team report's totals stay for the next report, which edits the same row.
    gRptDb.Execute("UPDATE RPTWINKS SET Total1 = 12");
    WriteReportHeader("Meet Results", "NSM      ", "Central High [CHS]  ", "Spring Open", "Finals", "May 1");
    EXPECT_EQ(rows("RPTWINKS"), 1);
    EXPECT_EQ(header("Title").nzString(), "Meet Results");
    EXPECT_EQ(header("TeamLine").nzString(), "Central High [CHS]  ");
    EXPECT_EQ(header("MeetLine").nzString(), "Spring Open");
    EXPECT_EQ(header("MiscLine").nzString(), "Finals");
    EXPECT_EQ(header("DateLine").nzString(), "May 1");
    EXPECT_EQ(header("Total1").nzLong(), 12);
}

TEST_F(ReportHeaderTest, TextsAreCutToTheirFields)
{
    // The three leading blanks show the order of the steps: trimming and then cutting to 78 leaves
    // 78 T's, while cutting first would leave only 75.
    const QString title = QStringLiteral("   ") + QString(100, u'T');
    const QString longLine = QString(90, u'L');
    WriteReportHeader(title, "NSL999W   extra", longLine, longLine, longLine, longLine);
    EXPECT_EQ(header("Title").nzString(), QString(78, u'T'));
    for (const char* f : {"TeamLine", "MeetLine", "MiscLine", "DateLine"})
        EXPECT_EQ(header(f).nzString(), QString(78, u'L')) << f;
    // Ten characters are kept: the seven of NSL999W and the three blanks after it, so "extra" is
    // dropped and the blanks are not trimmed.
    EXPECT_EQ(header("SortBy").nzString(), "NSL999W   ");
}

TEST_F(ReportHeaderTest, SexWordsFollowTheOptionsRow)
{
    const struct {
        // The value is text because it is spliced into the UPDATE, which lets NULL go in as the
        // SQL keyword; an unset option is expected to give the same words as 2.
        const char* favSex;
        const char* girls;
        const char* boys;
    } cases[] = {{"0", "Women", "Men"}, {"1", "Female", "Male"}, {"2", "Girls", "Boys"}, {"NULL", "Girls", "Boys"}};
    for (const auto& c : cases) {
        gDb.Execute(QStringLiteral("UPDATE OPTIONS SET FavSex=%1").arg(QLatin1String(c.favSex)));
        WriteReportHeader("T", "", "", "", "", "");
        EXPECT_EQ(header("GirlSex").nzString(), QLatin1String(c.girls)) << c.favSex;
        EXPECT_EQ(header("BoySex").nzString(), QLatin1String(c.boys)) << c.favSex;
    }
}

// Every template prints the sex word of an event from the header row: the whole word, in every
// language ("Weiblich", "Masculino", "Garçons"), not its first six letters.
TEST_F(ReportHeaderTest, SexWordsAreWholeInEveryLanguage)
{
    const struct {
        int language;
        const char* favSex;
        const char* girls;
        const char* boys;
    } cases[] = {
        {1031, "0", "Frauen", "M\u00e4nner"}, {1031, "1", "Weiblich", "M\u00e4nnlich"}, {1031, "2", "M\u00e4dchen", "Jungen"},
        {1034, "0", "Mujeres", "Hombres"},    {1034, "1", "Femenino", "Masculino"},     {1034, "2", "Ni\u00f1as", "Ni\u00f1os"},
        {3084, "0", "Femmes", "Hommes"},      {3084, "1", "F\u00e9minin", "Masculin"},  {3084, "2", "Filles", "Gar\u00e7ons"},
        {1033, "1", "Female", "Male"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.favSex);
        SetCurrentLanguage(c.language);
        gDb.Execute(QStringLiteral("UPDATE OPTIONS SET FavSex=%1").arg(QLatin1String(c.favSex)));
        WriteReportHeader("T", "", "", "", "", "");
        // The expected words are compared as UTF-8 bytes. QLatin1String, enough for the English
        // words of the test before, would read each accented letter as two characters.
        EXPECT_EQ(header("GirlSex").nzString().toStdString(), c.girls);
        EXPECT_EQ(header("BoySex").nzString().toStdString(), c.boys);
    }
    // The language outlasts the test, so it is put back here whatever the last case was. The loop
    // uses EXPECT, not ASSERT, so a wrong word does not skip this line.
    SetCurrentLanguage(1033);
}

} // namespace
