// Standard sets and record files: the table of a new set, its STDNAME row, RECNAME numbers, and
// the widening of RESULT.TRANK in an older file.
#include "fixtures/ResultsFixture.h"

#include "data/RecentDatabases.h"
#include "data/StandardSets.h"
#include "data/UpdateDatabase.h"

using namespace ks;

namespace {

// Every test here starts with STDNAME and RECNAME empty, so the row counts and record numbers it
// expects are absolute: the first record file added is number 1.
class StandardSetsTest : public ks::test::ResultsTest {
protected:
    void SetUp() override
    {
        // The deletes have to follow the base set-up; run before it, they would miss any rows it
        // puts into the two tables.
        ResultsTest::SetUp();
        exec(QStringLiteral("DELETE FROM STDNAME"));
        exec(QStringLiteral("DELETE FROM RECNAME"));
    }
    QStringList fieldsOf(const QString& table)
    {
        // Names keep the order and spelling of the Fields collection, so comparing the list also
        // checks column order and letter case.
        QStringList out;
        const db::FieldCollection f = gDb.TableDefs().Item(table).Fields();
        for (int i = 0; i < f.Count(); ++i)
            out << f.Item(i).Name();
        return out;
    }
};

TEST_F(StandardSetsTest, NewSetGetsItsTableFieldsIndexesAndDefaults)
{
    // ASSERT rather than EXPECT, since everything below reads the new table.
    ASSERT_TRUE(CreateStandardsTable(QStringLiteral("JO24")));
    EXPECT_EQ(fieldsOf(QStringLiteral("JO24")), (QStringList{"Std", "Lo_Age", "Hi_age", "Score", "Distance", "Event", "Sex",
                                                             "I_R", "EV_SPEC", "ENGLISH", "BRACKET", "DIVISION"}));
    const db::IndexCollection ix = gDb.TableDefs().Item(QStringLiteral("JO24")).Indexes();
    QStringList names;
    for (int i = 0; i < ix.Count(); ++i)
        names << ix.Item(i).Name();
    // The comparison is case-sensitive: the index is Hi_Age while the field is Hi_age.
    EXPECT_EQ(names, (QStringList{"ZID", "Hi_Age", "Bracket", "Open"}));

    // Lo_Age, Hi_age and BRACKET are left out so that their defaults apply; the sum below checks
    // all three at once, 0 + 0 + 0.
    exec(QStringLiteral("INSERT INTO JO24 (Score, Distance, Event, EV_SPEC) VALUES (1200, 100, 1, '')"));
    EXPECT_EQ(number(QStringLiteral("SELECT Lo_Age + Hi_age + BRACKET FROM JO24")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT EV_SPEC FROM JO24")).nzString(), QString());

    EXPECT_FALSE(CreateStandardsTable(QStringLiteral("JO24"))) << "a table of that name exists";
    // One message after two calls means that the successful creation reported nothing and the
    // refusal reported once.
    EXPECT_EQ(messages().size(), 1);
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(StandardSetsTest, OnlyShortNamesOfLettersAndDigitsNameATable)
{
    // ABCDE is one character over the limit, MULT is refused in either case, and the last three
    // each hold one character that is neither letter nor digit.
    for (const char* name : {"MULT", "mult", "", "ABCDE", "A B", "X'1", "A;D"}) {
        EXPECT_FALSE(IsStandardSetName(QLatin1String(name))) << name;
        // Clearing on each pass lets the check below compare against a list of exactly one
        // message.
        host.clear();
        EXPECT_FALSE(CreateStandardsTable(QLatin1String(name)));
        EXPECT_EQ(messages(),
                  QStringList{QStringLiteral("The name of a standard set must be 1 to 4 letters or digits, and not MULT.")});
        // The definition call must refuse the same names by itself; the count after the loop is 0
        // only if none of the seven calls wrote a row.
        AddstandardDefinitionr(QLatin1String(name), QStringLiteral("Open"), QStringLiteral("x"), -1);
    }
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM STDNAME")), 0);
    // A name an existing table has is refused by the engine.
    host.clear();
    // TEAM passes the name rule, being four letters, so this reaches the refusal that the rule
    // cannot give.
    EXPECT_FALSE(CreateStandardsTable(QStringLiteral("TEAM")));
    EXPECT_EQ(messages().size(), 1);
    host.acceptUnscripted(); // the messages it checks are its subject
}

TEST_F(StandardSetsTest, DefinitionRowByGroupingInEveryLanguageAndItsBetterThan)
{
    // The grouping text is stored as a one-letter code, the description is trimmed, and 0 reads
    // back as false.
    AddstandardDefinitionr(QStringLiteral("ST1"), QStringLiteral("Age Division"), QStringLiteral("  State  "), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT AGEGROUPS FROM STDNAME WHERE StdFile='ST1'")).nzString(), QStringLiteral("D"));
    EXPECT_EQ(value(QStringLiteral("SELECT Descript FROM STDNAME WHERE StdFile='ST1'")).nzString(), QStringLiteral("State"));
    EXPECT_FALSE(value(QStringLiteral("SELECT BETTERTHAN FROM STDNAME WHERE StdFile='ST1'")).nzBool());

    // A second call for the same StdFile replaces its row: the count stays 1 while the code goes
    // from D to O and BETTERTHAN turns true.
    AddstandardDefinitionr(QStringLiteral("ST1"), QStringLiteral("Open"), QStringLiteral("Regional"), -1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM STDNAME")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT AGEGROUPS FROM STDNAME WHERE StdFile='ST1'")).nzString(), QStringLiteral("O"));
    EXPECT_TRUE(value(QStringLiteral("SELECT BETTERTHAN FROM STDNAME WHERE StdFile='ST1'")).nzBool());

    // The last case pairs language 1033 with a French text, so a grouping is recognised whatever
    // language is current. Neighbouring cases expect different codes; as all of them write to ST2,
    // a call that changed nothing would leave the previous code and fail.
    const struct {
        int language;
        const char* grouping;
        const char* code;
        // clang-format off
    } cases[] = {{1033, "Age Group", "A"},  {1031, "Altersklasse", "D"}, {1034, "Abierto", "O"},
                 {3084, "Groupe d'âge", "A"}, {1033, "Division d'âge", "D"}};
    // clang-format on
    for (const auto& c : cases) {
        SetCurrentLanguage(c.language);
        // fromUtf8 is needed for the â, which takes two bytes in UTF-8 and would become two
        // characters if read as Latin-1.
        AddstandardDefinitionr(QStringLiteral("ST2"), QString::fromUtf8(c.grouping), QStringLiteral("x"), -1);
        EXPECT_EQ(value(QStringLiteral("SELECT AGEGROUPS FROM STDNAME WHERE StdFile='ST2'")).nzString(), QLatin1String(c.code))
            << c.grouping;
    }
    // Set explicitly so that the language left behind does not depend on which case comes last.
    SetCurrentLanguage(1033);
}

TEST_F(StandardSetsTest, RecordFilesAreNumberedAfterTheHighest)
{
    // With 0 as the current record file the call adds a row and makes its number current.
    gCurrentRecordFile = 0;
    EXPECT_EQ(AddRecordDefinition(QStringLiteral(" School "), QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("O")), 1);
    EXPECT_EQ(gCurrentRecordFile, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Descript FROM RECNAME WHERE Record=1")).nzString(), QStringLiteral("School"));
    // The flag x comes back as X, yet the y passed further down stays y, so flags are not simply
    // all upper-cased.
    EXPECT_EQ(value(QStringLiteral("SELECT Flag FROM RECNAME WHERE Record=1")).nzString(), QStringLiteral("X"));

    // Rows 1, 2 and 5 now exist. The next number is the highest plus one, 5 + 1 = 6; the gap at 3
    // and 4 is not filled.
    exec(QStringLiteral("INSERT INTO RECNAME (Record, Descript) VALUES (2, 'Two')"));
    exec(QStringLiteral("INSERT INTO RECNAME (Record, Descript) VALUES (5, 'Five')"));
    gCurrentRecordFile = 0;
    EXPECT_EQ(AddRecordDefinition(QStringLiteral("New"), QStringLiteral("O"), QStringLiteral("y"), QStringLiteral("I")), 6);
    EXPECT_EQ(gCurrentRecordFile, 6);
    EXPECT_EQ(value(QStringLiteral("SELECT Flag FROM RECNAME WHERE Record=6")).nzString(), QStringLiteral("y"));

    // With a current file other than 0 the call rewrites that row instead of adding one. It still
    // returns the highest number plus one, 6 + 1 = 7, but the count stays at 4 (rows 1, 2, 5 and
    // 6) and the current file stays 2.
    gCurrentRecordFile = 2;
    EXPECT_EQ(AddRecordDefinition(QStringLiteral("Second"), QStringLiteral("D"), QString(), QStringLiteral("I")), 7);
    EXPECT_EQ(gCurrentRecordFile, 2);
    EXPECT_EQ(value(QStringLiteral("SELECT Descript FROM RECNAME WHERE Record=2")).nzString(), QStringLiteral("Second"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM RECNAME")), 4);
}

TEST_F(StandardSetsTest, OlderFileGetsALongTRankWithItsValuesKept)
{
    // Narrowing the column imitates an older file. SHORT holds 16 bits, at most 32767, so 23010
    // fits.
    exec(QStringLiteral("ALTER TABLE RESULT ALTER COLUMN TRANK SHORT"));
    // Without this the test could pass on a column that had been long all along.
    ASSERT_EQ(gDb.TableDefs().Item(QStringLiteral("RESULT")).Fields().Item(QStringLiteral("TRANK")).Type(), db::dbInteger);
    exec(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, F_P, TRANK) VALUES (1, 1, 'I', 1, 'F', 23010)"));
    UpdateDatabase();
    EXPECT_EQ(gDb.TableDefs().Item(QStringLiteral("RESULT")).Fields().Item(QStringLiteral("TRANK")).Type(), db::dbLong);
    EXPECT_EQ(number(QStringLiteral("SELECT TRANK FROM RESULT")), 23010);
    // Inserted without TRANK after the update, to show that the widened column still has a
    // default. RESULT now holds two rows, so the queries from here on select by ATHLETE.
    exec(QStringLiteral("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, F_P) VALUES (1, 2, 'I', 1, 'F')"));
    EXPECT_EQ(number(QStringLiteral("SELECT TRANK FROM RESULT WHERE ATHLETE=2")), 0) << "a new row defaults to 0";
    // 2301001 is far above 32767, so it can be stored only if the column really became long.
    exec(QStringLiteral("UPDATE RESULT SET TRANK=2301001 WHERE ATHLETE=2"));
    EXPECT_EQ(number(QStringLiteral("SELECT TRANK FROM RESULT WHERE ATHLETE=2")), 2301001);
    // A second run must leave an already widened column and its values alone.
    UpdateDatabase(); // nothing left to change
    EXPECT_EQ(number(QStringLiteral("SELECT TRANK FROM RESULT WHERE ATHLETE=1")), 23010);
}

} // namespace
