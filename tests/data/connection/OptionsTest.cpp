// The options loader: a new row in an empty table, an older or incomplete row, the prompts that
// keep their labels, the standards list and the version text; the standards set in use.
#include "fixtures/ConnectionFixture.h"

#include "base/ErrorHandler.h"
#include "platform/db/Types.h"

using namespace ks;
using ks::test::ConnectionTest;

namespace {

// Each test opens a fresh team database, changes the OPTIONS row through the helpers, runs
// GetOptions and checks the globals it fills. The globals outlive a call of the loader, so several
// tests put a marker value in one first, to tell a field that was loaded from one that was left
// alone.
class OptionsTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // A fatal failure here keeps the test body from running, so the tests can rely on an open
        // database.
        ASSERT_TRUE(open(makeTeam()));
    }
    void setOption(const QString& field, const db::Variant& value)
    {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenDynaset);
        // Changes the first row, or starts one when the table is empty, so a test can set a field
        // without having called GetOptions before.
        if (rs.Eof())
            rs.AddNew();
        else
            rs.Edit();
        rs.SetValue(field, value);
        rs.Update();
        rs.Close();
    }
    db::Variant option(const QString& field)
    {
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenSnapshot);
        // An empty table gives an empty value instead of an error from reading a field without a
        // current row.
        const db::Variant v = rs.Eof() ? db::Variant() : rs.Value(field);
        rs.Close();
        return v;
    }
    qint64 rows()
    {
        // COUNT returns a row even for an empty table, so the value is read without testing for
        // the end.
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM OPTIONS"), db::dbOpenSnapshot);
        const qint64 n = rs.Value(0).toInt64();
        rs.Close();
        return n;
    }
};

TEST_F(OptionsTest, EmptyTableGetsOneRowAndItsSettings)
{
    gDb.Execute(QStringLiteral("DELETE FROM OPTIONS"));
    // Set to the opposite of the default, so the check below shows that the loader really
    // overwrites it.
    gOptMtAgeUp = true;
    GetOptions();
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(gOptShowAges && gOptShowBirth && gOptShowClass && gOptShowMI && gOptShowConversion && gOptToScreen);
    EXPECT_EQ(gOptFATUnder200, 24);
    EXPECT_EQ(gOptFATOver200, 14);
    EXPECT_EQ(gOptFATOver400, 0);
    EXPECT_EQ(gOptDashDistance, 400);
    EXPECT_EQ(gOptNoAge, 2);
    EXPECT_EQ(gOptBackupCheck, 7);
    EXPECT_TRUE(gOptAgeupToCurrent);
    EXPECT_EQ(gOptSysAgeUp, gNoDate);
    EXPECT_FALSE(gOptMtAgeUp);
    EXPECT_TRUE(gFavorite.isEmpty());
    EXPECT_TRUE(gOptAgeGrouping.isEmpty());
    // The new row has no prompts of its own, and the built-in label has to survive that.
    EXPECT_FALSE(gPhonePrompts[0].isEmpty());
    EXPECT_EQ(gStandardCount, 0);
    EXPECT_EQ(gEventNames[1], QStringLiteral("Dash"));
    EXPECT_EQ(option(QStringLiteral("Version")).toString(), QStringLiteral("4.2Cc"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(OptionsTest, SecondRowIsNotReadAndNoRowIsAdded)
{
    GetOptions();
    const qint64 before = rows();
    ASSERT_EQ(before, 1);
    // The added row carries values that the first one does not have, so reading the wrong row
    // would show at once. Two rows must stay two, since the loader adds one only to an empty
    // table.
    gDb.Execute(QStringLiteral("INSERT INTO OPTIONS (Favorite, FATUnder200) VALUES ('SECOND', 99)"));
    GetOptions();
    EXPECT_EQ(rows(), 2);
    EXPECT_NE(gFavorite, QStringLiteral("SECOND"));
    EXPECT_NE(gOptFATUnder200, 99);
}

TEST_F(OptionsTest, SprintNameAndAgeUpRules)
{
    setOption(QStringLiteral("ShowSprint"), true);
    // A stored 1 switches this option off, while for MtAgeUp a 1 means on and the 2 used further
    // down means off.
    setOption(QStringLiteral("AgeupToCurrent"), 1);
    setOption(QStringLiteral("SysAgeUp"), QDate(2024, 6, 1));
    setOption(QStringLiteral("MtAgeUp"), 1);
    // Null in a date that is in use must become the "no date" value.
    setOption(QStringLiteral("MtDate"), db::Variant::null());
    GetOptions();
    EXPECT_EQ(gEventNames[1], QStringLiteral("Sprint"));
    EXPECT_FALSE(gOptAgeupToCurrent);
    EXPECT_EQ(gOptSysAgeUp, QDate(2024, 6, 1));
    EXPECT_TRUE(gOptMtAgeUp);
    EXPECT_EQ(gOptMtDate, gNoDate);

    setOption(QStringLiteral("ShowSprint"), false);
    setOption(QStringLiteral("MtAgeUp"), 2);
    // The stored date is still Null, so if the loader read it now, this marker would turn into the
    // "no date" value.
    gOptMtDate = QDate(2020, 1, 1);
    GetOptions();
    EXPECT_EQ(gEventNames[1], QStringLiteral("Dash"));
    EXPECT_FALSE(gOptMtAgeUp);
    EXPECT_EQ(gOptMtDate, QDate(2020, 1, 1)); // not touched when the meet date is not used
}

TEST_F(OptionsTest, PromptsKeepTheirLabelWhenEmpty)
{
    gCusPrompts[2] = QStringLiteral("Shoe size");
    // The fields count from 1 and the array from 0, so CusPrompt1 fills element 0 and CusPrompt3
    // element 2. Outer spaces are trimmed.
    setOption(QStringLiteral("CusPrompt1"), QStringLiteral("  Bib  "));
    setOption(QStringLiteral("CusPrompt3"), QString());
    GetOptions();
    EXPECT_EQ(gCusPrompts[0], QStringLiteral("Bib"));
    EXPECT_EQ(gCusPrompts[2], QStringLiteral("Shoe size"));
    // Emptiness is tested before trimming: an empty field keeps the old label, but one of blanks
    // counts as a value and trims to an empty label. This is how a label can be cleared.
    setOption(QStringLiteral("CusPrompt3"), QStringLiteral("   "));
    GetOptions();
    EXPECT_TRUE(gCusPrompts[2].isEmpty());
}

TEST_F(OptionsTest, StandardsListStopsAtTheFirstEmptyName)
{
    setOption(QStringLiteral("STAN1"), QStringLiteral("AB"));
    setOption(QStringLiteral("STAN2"), QString());
    // Stands behind an empty name, so it is not counted and its slot stays blank. Names are padded
    // to four characters, which makes AB into "AB" and two spaces.
    setOption(QStringLiteral("STAN3"), QStringLiteral("CD"));
    GetOptions();
    EXPECT_EQ(gStandardCount, 1);
    EXPECT_EQ(gStandards[0], QStringLiteral("AB  "));
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(gStandards[i], QStringLiteral("    "));
    // With the first name gone, the count falls to 0 although the third is still stored, and slot
    // 0 is blanked instead of keeping the earlier name.
    setOption(QStringLiteral("STAN1"), QString());
    GetOptions();
    EXPECT_EQ(gStandardCount, 0);
    EXPECT_EQ(gStandards[0], QStringLiteral("    "));
}

TEST_F(OptionsTest, IncompleteRowReportsOnlyTheFailingSteps)
{
    GetOptions();
    // An older layout lacks a field; another holds Null where a Byte is needed.
    gDb.Execute(QStringLiteral("ALTER TABLE OPTIONS DROP COLUMN ShowAverageKilo"));
    setOption(QStringLiteral("NoAge"), db::Variant::null());
    setOption(QStringLiteral("FATUnder200"), 30);
    // Markers for the two steps that will fail. A failing step must leave its global as it was,
    // not reset it.
    gOptNoAge = 1;
    gOptShowAverageKilo = true;
    host.clear();
    // One answer for each failing step. Ignore goes on with the next step, so the other options
    // still load.
    host.queueAnswer(ui::vbIgnore);
    host.queueAnswer(ui::vbIgnore);
    GetOptions();
    EXPECT_EQ(messages().size(), 2) << messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(gErrSource, QStringLiteral("basUtil.GetOptions"));
    EXPECT_EQ(gOptNoAge, 1);          // kept
    EXPECT_TRUE(gOptShowAverageKilo); // kept
    EXPECT_EQ(gOptFATUnder200, 30);   // the rest loaded
    EXPECT_EQ(gStandardCount, 0);
}

TEST_F(OptionsTest, AbortLeavesTheLoader)
{
    // Loads ordinary values first, so that 77 can get into the global only if the loader goes on
    // after the Abort.
    GetOptions();
    setOption(QStringLiteral("NoAge"), db::Variant::null());
    setOption(QStringLiteral("FATOver200"), 77);
    host.clear();
    host.queueAnswer(ui::vbAbort);
    GetOptions();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_NE(gOptFATOver200, 77); // read after the failing step
}

TEST_F(OptionsTest, VersionIsRewrittenOnlyWhenItDiffers)
{
    setOption(QStringLiteral("Version"), QStringLiteral("4.1"));
    GetOptions();
    EXPECT_EQ(option(QStringLiteral("Version")).toString(), QStringLiteral("4.2Cc"));
}

// Adds nothing of its own; it gives the standards tests a separate name with the same open
// database and helpers.
class StandardsTest : public OptionsTest {};

TEST_F(StandardsTest, SetInUseOpensWithItsDescription)
{
    // A standards set is a table that bears the set's name. The index created next is needed too,
    // because the opened set is checked to be using Hi_Age.
    gDb.Execute(QStringLiteral("CREATE TABLE [AB] (Std COUNTER, Lo_Age SHORT, Hi_age SHORT, Score LONG, Distance LONG, "
                               "Event SHORT, Sex TEXT(1), I_R TEXT(1), EV_SPEC TEXT(12), ENGLISH TEXT(1))"));
    gDb.Execute(QStringLiteral("CREATE INDEX Hi_Age ON [AB] (Distance, Event, EV_SPEC, Sex, I_R, ENGLISH, Hi_age, Lo_Age DESC)"));
    // The description row spells the name in small letters and is still found for AB. Letter case
    // counts only for the table name, as the second step shows.
    gDb.Execute(
        QStringLiteral("INSERT INTO STDNAME (StdFile, Descript, AGEGROUPS, BETTERTHAN) VALUES ('ab', 'Area', 'A', False)"));
    gCurrentStandard = QStringLiteral("AB");
    OpenStandards();
    EXPECT_TRUE(gRsStandard.IsOpen());
    EXPECT_EQ(gRsStandard.Index(), QStringLiteral("Hi_Age"));
    EXPECT_EQ(gStdDescript, QStringLiteral("Area"));
    EXPECT_EQ(gStdAgeGroups, QStringLiteral("A"));
    EXPECT_FALSE(gStdBetterThan);

    // Another letter case names no table: the name is dropped, the open set stays.
    gCurrentStandard = QStringLiteral("ab");
    OpenStandards();
    EXPECT_TRUE(gCurrentStandard.isEmpty());
    EXPECT_TRUE(gRsStandard.IsOpen());

    // A name of blanks means no set in use: the open one is closed and its details go back to
    // their defaults, for which "better than" is true, not false.
    gCurrentStandard = QStringLiteral("   ");
    OpenStandards();
    EXPECT_FALSE(gRsStandard.IsOpen());
    EXPECT_TRUE(gStdDescript.isEmpty());
    EXPECT_TRUE(gStdBetterThan);
}

TEST_F(StandardsTest, MultipleSetsAndMeetStandards)
{
    EXPECT_FALSE(HasMultipleStandards());
    // One name is not enough; the answer changes when the second is stored, with no call of
    // GetOptions in between.
    setOption(QStringLiteral("STAN1"), QStringLiteral("AB"));
    EXPECT_FALSE(HasMultipleStandards());
    setOption(QStringLiteral("STAN2"), QStringLiteral("CD"));
    EXPECT_TRUE(HasMultipleStandards());

    gStandardCount = 1;
    // With a single set there is nothing more to open, so the call succeeds and leaves the
    // recordset closed.
    EXPECT_TRUE(OpenMultipleStandards());
    EXPECT_FALSE(gRsMultiStd1.IsOpen());
    gDb.Execute(QStringLiteral("CREATE TABLE [AB] (Std LONG)"));
    // Names padded the way the loader leaves them; "AB" with its two spaces still finds the table
    // AB. No table ZZ exists, so the call reports it and returns false but keeps the first set
    // open, and CloseMultipleStandards has to release it.
    gStandards = {QStringLiteral("AB  "), QStringLiteral("ZZ  "), QString(), QString(), QString()};
    gStandardCount = 2;
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(OpenMultipleStandards());
    EXPECT_TRUE(gRsMultiStd1.IsOpen());
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Problem opening multiple standards ")));
    CloseMultipleStandards();
    EXPECT_FALSE(gRsMultiStd1.IsOpen());

    EXPECT_FALSE(MeetHasStandard(1));
    // A STANDARD of 0 means none, so this event does not count. The next one, with 5, does, and
    // only for its own meet.
    gDb.Execute(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, STANDARD) VALUES (1, 1, 'A', 0)"));
    EXPECT_FALSE(MeetHasStandard(1));
    gDb.Execute(QStringLiteral("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, STANDARD) VALUES (1, 2, 'A', 5)"));
    EXPECT_TRUE(MeetHasStandard(1));
    EXPECT_FALSE(MeetHasStandard(2));
}

} // namespace
