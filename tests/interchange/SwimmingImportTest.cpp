// The swimming program's roster into a chosen team: athletes matched or added, their details
// stored, lines without their athlete left out.
#include "fixtures/ResultsFixture.h"
#include "interchange/ImportOptions.h"
#include "interchange/ImportTables.h"
#include "interchange/RecordParsers.h"
#include "interchange/SwimmingImport.h"
#include "ImportFileSupport.h"

#include <gtest/gtest.h>

namespace ks::test {
namespace {

constexpr int kSwim = 130;

QByteArray SwimAthlete(const char* sex, const char* last, const char* first, const char* birth = "", const char* year = "")
{
    return MakeLine("D1", {{3, 3, sex}, {9, 28, last}, {29, 48, first}, {89, 96, birth}, {100, 101, year}}, kSwim);
}

class SwimmingImportTest : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        ASSERT_TRUE(OpenTables());
        gCurrentTeam = addTeam(QStringLiteral("SWM"));
    }
    void TearDown() override
    {
        CloseTables();
        ResultsTest::TearDown();
    }
    bool import(const ImportFileBuilder& b, bool overlay = false)
    {
        const InterchangeFile file = b.file();
        return CV3SwimmingImport(feedback, overlay, QStringLiteral("ROSTER.CV3"), file);
    }
    ImportFileBuilder roster()
    {
        ImportFileBuilder b;
        b.add(MakeLine("C1", {{3, 6, "OTH"}, {7, 31, "Another Team"}}, kSwim))
            .add(SwimAthlete("F", "Lake", "Ann", "05012010", "9"))
            .add(MakeLine("D2", {{3, 32, "1 Main St"}, {63, 82, "Springfield Heights "}}, kSwim))
            .add(MakeLine("D5", {{108, 117, "North"}}, kSwim))
            .add(MakeLine("D8", {{3, 118, "Asthma|Inhaler"}}, kSwim))
            .add(SwimAthlete("M", "Reed", "Bo"))
            .add(MakeLine("D4", {{3, 42, "Mr Reed"}}, kSwim));
        return b;
    }
    RunFeedback feedback;
};

TEST_F(SwimmingImportTest, AthletesGoToTheChosenTeamWithTheirDetailsAndAreMatchedTheSecondTime)
{
    for (int run = 0; run < 2; ++run) {
        host.queueAnswer(ui::vbOK);
        ASSERT_TRUE(import(roster()));
        EXPECT_EQ(host.last().text, QStringLiteral("2 athletes imported."));
        EXPECT_EQ(feedback.status, QStringLiteral(" Import Successful "));
    }
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Team = ?"), {db::Variant(gCurrentTeam)}), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TEAM")), 1);
    const qint32 ann = number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last = 'Lake'"));
    EXPECT_EQ(value(QStringLiteral("SELECT Birth FROM ATHLETE WHERE Athlete = ?"), {db::Variant(ann)}).toDate(),
              QDate(2010, 5, 1));
    EXPECT_EQ(value(QStringLiteral("SELECT Class FROM ATHLETE WHERE Athlete = ?"), {db::Variant(ann)}).nzString(),
              QStringLiteral("9"));
    EXPECT_EQ(value(QStringLiteral("SELECT City FROM AthInfo WHERE Athlete = ?"), {db::Variant(ann)}).nzString(),
              QStringLiteral("Springfield HeightsNorth"));
    EXPECT_EQ(value(QStringLiteral("SELECT MedCondition FROM AthInfo WHERE Athlete = ?"), {db::Variant(ann)}).nzString(),
              QStringLiteral("Asthma\r\nInhaler"));
    // Bo has a D4 line only: no details are stored for him.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM AthInfo")), 1);
}

TEST_F(SwimmingImportTest, ADetailLineWithoutItsAthleteIsLeftOutOrStopsTheImportUnstored)
{
    ImportFileBuilder b = roster();
    b.add(MakeLine("D3", {{33, 52, "555-0100"}}, kSwim));
    host.queueAnswer(ui::vbNo);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(import(b));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ATHLETE")), 0);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    EXPECT_TRUE(import(b));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ATHLETE")), 2);
}

} // namespace
} // namespace ks::test
