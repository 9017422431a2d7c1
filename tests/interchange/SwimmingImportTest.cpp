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

// Every line built here has this width; the widest fields used, those of the DD line, end at
// column 122.
constexpr int kSwim = 130;

// Builds a D1 line, which opens a new athlete; the detail lines added after it belong to that
// athlete until the next D1. The birth date is written month, day, year: the import stores
// 05012010 as 1 May 2010.
QByteArray SwimAthlete(const char* sex, const char* last, const char* first, const char* birth = "", const char* year = "")
{
    return MakeLine("D1", {{3, 3, sex}, {9, 28, last}, {29, 48, first}, {89, 96, birth}, {100, 101, year}}, kSwim);
}

// The import takes its target team from the global gCurrentTeam and needs the tables open, so both
// are set up before each test.
class SwimmingImportTest : public ResultsTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the tables and addTeam() rest on it. If
        // OpenTables() fails, the assertion leaves SetUp, and GoogleTest skips the test body but
        // still runs TearDown.
        ResultsTest::SetUp();
        ASSERT_TRUE(OpenTables());
        gCurrentTeam = addTeam(QStringLiteral("SWM"));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the tables are closed before the base fixture is
        // taken down.
        CloseTables();
        ResultsTest::TearDown();
    }
    // Runs one import of the built lines. The answers to its messages must be queued on the host
    // before this call, in the order they are asked for.
    bool import(const ImportFileBuilder& b, bool overlay = false)
    {
        const InterchangeFile file = b.file();
        return CV3SwimmingImport(feedback, overlay, QStringLiteral("ROSTER.CV3"), file);
    }
    // Two athletes for the tests to share. The C1 line names a team other than the chosen one, the
    // D2 city fills its 20 columns with a trailing blank, and the D5 line carries on that city. A
    // line added to the returned builder lands after Bo's D4 line.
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
    // The second run reads the same file over the stored athletes. It still reports two imported,
    // but the count below stays at 2 and not 4, so they were matched, Bo even without a birth
    // date.
    for (int run = 0; run < 2; ++run) {
        host.queueAnswer(ui::vbOK);
        ASSERT_TRUE(import(roster()));
        EXPECT_EQ(host.last().text, QStringLiteral("2 athletes imported."));
        EXPECT_EQ(feedback.status, QStringLiteral(" Import Successful "));
    }
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Team = ?"), {db::Variant(gCurrentTeam)}), 2);
    // The team of the C1 line was not added: the one row is the team made in SetUp.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TEAM")), 1);
    const qint32 ann = number(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last = 'Lake'"));
    EXPECT_EQ(value(QStringLiteral("SELECT Birth FROM ATHLETE WHERE Athlete = ?"), {db::Variant(ann)}).toDate(),
              QDate(2010, 5, 1));
    EXPECT_EQ(value(QStringLiteral("SELECT Class FROM ATHLETE WHERE Athlete = ?"), {db::Variant(ann)}).nzString(),
              QStringLiteral("9"));
    // The city is joined from D2 and D5 after the head's trailing blank is dropped, which is why
    // no blank stands before "North".
    EXPECT_EQ(value(QStringLiteral("SELECT City FROM AthInfo WHERE Athlete = ?"), {db::Variant(ann)}).nzString(),
              QStringLiteral("Springfield HeightsNorth"));
    // The bar in the D8 text is stored as a line break.
    EXPECT_EQ(value(QStringLiteral("SELECT MedCondition FROM AthInfo WHERE Athlete = ?"), {db::Variant(ann)}).nzString(),
              QStringLiteral("Asthma\r\nInhaler"));
    // Bo has a D4 line only: no details are stored for him.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM AthInfo")), 1);
}

// The lines of six 20-column fields: each column range lands in its own field, the custom values
// of DA (stored with the overlay on), the parents' names of DB and their phones of DD.
TEST_F(SwimmingImportTest, EachOfTheSixFieldsOfALineLandsInItsOwnColumn)
{
    // clang-format off
    const auto six = [](const char* code, const char* a, const char* b, const char* c, const char* d, const char* e,
                        const char* f) {
        // The ranges start at 3 and step by 20, so the sixth is 103-122.
        return MakeLine(code, {{3, 22, a}, {23, 42, b}, {43, 62, c}, {63, 82, d}, {83, 102, e}, {103, 122, f}}, kSwim);
    };
    // clang-format on
    ImportFileBuilder b;
    b.add(SwimAthlete("F", "Lake", "Ann"))
        .add(MakeLine("D2", {{3, 32, "1 Main St"}}, kSwim))
        .add(six("DA", "cus1", "cus2", "cus3", "cus4", "cus5", "cus6"))
        .add(six("DB", "name1", "name2", "name3", "name4", "name5", "name6"))
        .add(six("DD", "phone1", "phone2", "phone3", "phone4", "phone5", "phone6"));
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(import(b, true));
    const char* const columns[] = {"CusValue1",     "CusValue2",     "CusValue3",       "PrimaryLast",     "PrimaryFirst1",
                                   "PrimaryFirst2", "SecondaryLast", "SecondaryFirst1", "SecondaryFirst2", "CellP1",
                                   "EveP1P2",       "CellP1P2",      "CellP2",          "EveP2P2",         "CellP2P2"};
    // The columns are asked for in the order of the file's fields, so a swapped pair shows up in
    // the list. No WHERE is needed, as the file holds one athlete. Of the DA line, the second,
    // fourth and sixth fields are the ones expected in the CusValue columns.
    QStringList stored;
    for (const char* column : columns)
        stored << value(QStringLiteral("SELECT %1 FROM AthInfo").arg(QLatin1String(column))).nzString();
    EXPECT_EQ(stored, (QStringList{"cus2", "cus4", "cus6", "name1", "name2", "name3", "name4", "name5", "name6", "phone1",
                                   "phone2", "phone3", "phone4", "phone5", "phone6"}));
}

// The swimmer's own contact line alone, without an address line, brings the athlete's details.
TEST_F(SwimmingImportTest, TheOwnContactLineAloneBringsItsDetails)
{
    ImportFileBuilder b;
    b.add(SwimAthlete("F", "Lake", "Ann"))
        .add(MakeLine("DF", {{3, 22, "Mae"}, {23, 42, "555-0199"}, {43, 82, "ann.lake@example.org"}}, kSwim));
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(import(b, true));
    EXPECT_EQ(value(QStringLiteral("SELECT CellAthlete FROM AthInfo")).nzString(), QStringLiteral("555-0199"));
    EXPECT_EQ(value(QStringLiteral("SELECT EmailAthlete FROM AthInfo")).nzString(), QStringLiteral("ann.lake@example.org"));
}

// The added D3 line follows Bo's D4 line with no D1 of its own, and the import asks what to do
// about it. Each run takes two answers: one to that question, one to the closing message.
TEST_F(SwimmingImportTest, ADetailLineWithoutItsAthleteIsLeftOutOrStopsTheImportUnstored)
{
    ImportFileBuilder b = roster();
    b.add(MakeLine("D3", {{33, 52, "555-0100"}}, kSwim));
    host.queueAnswer(ui::vbNo);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(import(b));
    // Answering No stores nothing at all, not even Ann and Bo, whose lines came before the one in
    // question.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ATHLETE")), 0);
    // Yes carries on without the D3 line. The same file then imports in full, so the stopped run
    // left nothing behind that gets in its way.
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    EXPECT_TRUE(import(b));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ATHLETE")), 2);
}

} // namespace
} // namespace ks::test
