/*
 * Checks that CopyCustomPrompts stores three captions in OPTIONS only when all the stored ones are
 * empty and at least one given is not. The test puts the row into a known state with setPrompts,
 * calls the function, and compares its return value and what prompts reads back. Both helpers work
 * on the global gDb, so the fixture must open it first.
 */
#include "InterchangeTestSupport.h"
#include "data/DatabaseGlobals.h"
#include "data/GetOptions.h"
#include "fixtures/ConnectionFixture.h"
#include "interchange/InterchangeFile.h"
#include "platform/db/Types.h"

#include <gtest/gtest.h>

using namespace ks;

namespace {

class CustomPromptsTest : public test::ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // A failure here leaves SetUp at once and gtest skips the test body, but TearDown still
        // runs.
        ASSERT_TRUE(open(makeTeam()));
        GetOptions();
    }
    void TearDown() override
    {
        gDb.Close();
        gDb = db::Database();
        ConnectionTest::TearDown();
    }

    void setPrompts(const QString& a, const QString& b, const QString& c)
    {
        // No WHERE clause: this overwrites the captions in whatever rows exist and adds none, so
        // OPTIONS must already hold a row.
        gDb.Execute(QStringLiteral("UPDATE OPTIONS SET CusPrompt1=?, CusPrompt2=?, CusPrompt3=?"), db::dbFailOnError, {a, b, c});
    }
    QStringList prompts()
    {
        db::Recordset rs =
            gDb.OpenRecordset(QStringLiteral("SELECT CusPrompt1, CusPrompt2, CusPrompt3 FROM OPTIONS"), db::dbOpenSnapshot);
        // An empty QString equals a null one, so comparisons on this list don't tell the two
        // apart.
        return {rs.Value(0).nzString(), rs.Value(1).nzString(), rs.Value(2).nzString()};
    }
};

} // namespace

TEST_F(CustomPromptsTest, StoredOnlyIntoEmptyCaptions)
{
    setPrompts(QString(), QString(), QString());
    EXPECT_FALSE(CopyCustomPrompts(QString(), QString(), QString())); // nothing to store
    EXPECT_TRUE(CopyCustomPrompts(QStringLiteral("Shoe size"), QStringLiteral("Club number"), QStringLiteral("Shirt")));
    EXPECT_EQ(prompts(), (QStringList{QStringLiteral("Shoe size"), QStringLiteral("Club number"), QStringLiteral("Shirt")}));
    // one caption filled already: nothing is stored
    EXPECT_FALSE(CopyCustomPrompts(QStringLiteral("Other"), QString(), QString()));
    EXPECT_EQ(prompts().first(), QStringLiteral("Shoe size"));
    // the middle one alone filled is enough to keep all three
    setPrompts(QString(), QStringLiteral("Kept"), QString());
    EXPECT_FALSE(CopyCustomPrompts(QStringLiteral("Shoe size"), QStringLiteral("Club number"), QStringLiteral("Shirt")));
    EXPECT_EQ(prompts(), (QStringList{QString(), QStringLiteral("Kept"), QString()}));
    // a file's empty middle prompt is stored empty
    setPrompts(QString(), QString(), QString());
    EXPECT_TRUE(CopyCustomPrompts(QStringLiteral("Shoe size"), QString(), QStringLiteral("Shirt")));
    EXPECT_EQ(prompts(), (QStringList{QStringLiteral("Shoe size"), QString(), QStringLiteral("Shirt")}));
    // any one of the file's three prompts alone is stored, in its own place
    for (int only = 0; only < 3; ++only) {
        SCOPED_TRACE(only);
        setPrompts(QString(), QString(), QString());
        QStringList file{QString(), QString(), QString()};
        // With only = 1 the call gets ("", "Bib colour", ""), and the same list is the expected
        // row, so a caption stored in the wrong column fails.
        file[only] = QStringLiteral("Bib colour");
        EXPECT_TRUE(CopyCustomPrompts(file[0], file[1], file[2]));
        EXPECT_EQ(prompts(), file);
    }
}
