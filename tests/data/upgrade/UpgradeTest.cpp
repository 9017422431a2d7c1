// The upgrade every opening runs: an older layout comes out current with its data kept, a current
// database passes through unchanged, and widening a field keeps its values or leaves the table
// exactly as it was.
#include "base/ErrorHandler.h"
#include "base/LocalText.h"
#include "common/TestHome.h"
#include "fixtures/NewDatabases.h"
#include "fixtures/SchemaShape.h"
#include "data/CreateDatabase.h"
#include "data/DatabaseGlobals.h"
#include "data/FieldResize.h"
#include "data/SchemaBuilding.h"
#include "data/UpdateDatabase.h"
#include "data/UpgradeDataFixes.h"
#include "platform/db/EngineError.h"
#include "platform/ui/TestHost.h"

using namespace ks;

namespace {

// Every table's fields (name, type, size, zero-length flag, in order) and indexes.
QString Layout(db::Database& d)
{
    QStringList out;
    const db::TableDefCollection tables = d.TableDefs();
    QStringList names;
    for (int i = 0; i < tables.Count(); ++i)
        names << tables.Item(i).Name();
    // Sorting by name keeps the order of the engine's table list out of the comparison. Field
    // order is kept, since the loop below walks the fields by position, so a field that comes back
    // at another place changes the text.
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names) {
        const db::TableDef td = tables.Item(name);
        QStringList fields;
        for (int i = 0; i < td.Fields().Count(); ++i) {
            const db::Field f = td.Fields().Item(i);
            // clang-format off
            fields << QStringLiteral("%1:%2:%3%4").arg(f.Name().toUpper()).arg(f.Type()).arg(f.Size()).arg(
                          f.AllowZeroLength() ? QStringLiteral("z") : QString());
            // clang-format on
        }
        // Index entries close each table's line, which lets the standards test check them with
        // endsWith and find its table by the leading name and space.
        const QStringList indexes = test::Indexes(d, name);
        out << name.toUpper() + QStringLiteral(" (") + fields.join(QLatin1Char(' ')) + QStringLiteral(") ")
                   + indexes.join(QLatin1Char(' '));
    }
    return out.join(QLatin1Char('\n'));
}

QStringList Rows(db::Database& d, const QString& sql, const db::Params& params = {})
{
    QStringList out;
    // The rows come in whatever order the query gives. Callers that compare text before and after
    // a change to the table add ORDER BY when that order matters to them.
    db::Recordset rs = d.OpenRecordset(sql, db::dbOpenSnapshot, 0, params);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        // A missing value is written as <null>, so it stays distinct from empty text, which leaves
        // nothing between the bars: "EHS|East High|" ends in an empty Region.
        for (int i = 0; i < rs.FieldCount(); ++i)
            row << (rs.Value(i).isNull() ? QStringLiteral("<null>") : rs.Value(i).toString());
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// Every row of every table.
QString Data(db::Database& d)
{
    QStringList out;
    const db::TableDefCollection tables = d.TableDefs();
    for (int i = 0; i < tables.Count(); ++i) {
        const QString t = tables.Item(i).Name();
        out << t + QStringLiteral(": ") + Rows(d, QStringLiteral("SELECT * FROM [%1]").arg(t)).join(QStringLiteral("; "));
    }
    // Each entry starts with its table's name, so sorting puts the tables in a fixed order. Rows
    // inside an entry stay as the engine returned them.
    out.sort();
    return out.join(QLatin1Char('\n'));
}

void Exec(const char* sql)
{
    // This runs on gDb only; statements for gSysDb are written out where they are needed. The flag
    // asks the engine to raise a failure, so a bad setup statement does not pass unnoticed.
    gDb.Execute(QString::fromUtf8(sql), db::dbFailOnError);
}

QString One(const QString& sql)
{
    const QStringList r = Rows(gDb, sql);
    return r.isEmpty() ? QStringLiteral("<none>") : r.first();
}

// Fixture for tests that work through the global gDb, which the upgrade functions also use, and
// that count message boxes through host. A test calls makeTeamDatabase before anything else that
// touches gDb.
class UpgradeTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Set before each test because expectations compare message texts and captions literally,
        // such as "Phone 1" and "Custom Field 4".
        SetCurrentLanguage(1033);
        gSingleUser = true;
    }
    void TearDown() override
    {
        // Both databases are globals and outlive the fixture object. They are closed and replaced
        // by empty handles before the base teardown, so the next test does not start with this
        // one's files.
        gDb.Close();
        gSysDb.Close();
        gDb = gSysDb = db::Database();
        ProgramFolderTest::TearDown();
    }

    // A team database as the program makes and completes it, with one options row.
    void makeTeamDatabase(const QString& name = QStringLiteral("Team.mdb"))
    {
        // A test may call this twice, as the first one does for Reference.mdb and then Team.mdb,
        // so the earlier file is closed before gDb moves on.
        gDb.Close();
        // ASSERT_TRUE returns from the function it stands in, so this helper has to stay void, and
        // a failure here ends the helper but not the calling test.
        ASSERT_TRUE(test::CreateTeamByCopy(homeFile(name), test::NewDatabase::CompletedTeam));
        // The version step updates OPTIONS, so there must be a row to update. An empty DbVersion
        // counts as older than any real version, which makes the first UpdateDatabase run the
        // versioned steps.
        Exec("INSERT INTO OPTIONS (State, DbVersion) VALUES ('NY', '')");
        // Prompts seen so far are dropped, so boxes() counts from this point.
        host.clear();
    }

    // The data an older database holds: a team, coaches, an athlete with an address, a meet with
    // events and results, a record file.
    void addData()
    {
        // Later rows point to their team, athlete and meet as 1. That holds because each of those
        // is the first row put into its table in a new file; inserting others before them would
        // break the links.
        Exec("INSERT INTO TEAM (TCode, TName) VALUES ('EHS', 'East High')");
        // The two coaches cover both spellings the name split handles, "Last, First" and "First
        // Last", and both values of Head.
        Exec("INSERT INTO COACHES (Team, CName, Head) VALUES (1, 'Smith, John', True)");
        Exec("INSERT INTO COACHES (Team, CName, Head) VALUES (1, 'Mary Jones', False)");
        Exec("INSERT INTO Athlete (Team, Last, First, Sex) VALUES (1, 'Kim', 'Lee', 'F')");
        Exec("INSERT INTO AthInfo (Athlete, City, EMail) VALUES (1, 'Albany', 'lee.kim@example.org')");
        Exec("INSERT INTO MEET (MNAME, OUT_DOOR) VALUES ('County Relays', 'O')");
        Exec("INSERT INTO MTEVENT (MEET, MTEV, DISTANCE, EVENT, SEX, I_R, EV_SPEC, EVENT_YM) VALUES (1, 1, 100, 1, 'F', 'I', "
             "'Hurdles', 'M')");
        Exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, SCORE, DISTANCE, EVENT, MTEVENT, MARK_YD, EV_SPEC) VALUES (1, 1, 'I', "
             "1234, 100, 1, 1, 'M', 'Hurdles')");
        Exec("INSERT INTO RECNAME (Record, Descript, AgeGroups) VALUES (1, 'School', 'N')");
    }

    // The count runs on through a test and is not reset by reading it, so expectations add up: the
    // resize test goes 0, 1, 2, 4.
    int boxes() const { return static_cast<int>(host.prompts(ui::PromptKind::Message).size()); }

    // Answers are queued here before the call that shows the box. GoogleTest builds a new fixture
    // object for each test, so neither answers nor prompts carry over.
    ui::ScopedTestHost host;
};

// Fields an earlier 4.x layout lacks, by table, each added back by the upgrade.
const std::pair<const char*, std::vector<const char*>> kStripped[] = {
    {"OPTIONS",
     {"DefaultDir", "rptShowPref", "UseState", "Signature2", "STAN3", "Place10", "PointsByPlace", "CusPrompt4", "CusPrompt8",
      "ShowAverageKilo"}},
    {"MEET", {"MEET_PLACE_MEN", "DeadLine", "ExportEntriesDate"}},
    {"TEAM", {"Region", "Contact"}},
    {"RESULT", {"MultiResultID"}},
    {"RECNAME", {"OUTDOOR", "Flag"}},
    {"COACHES", {"Cert4", "cLastName", "cFirstName", "PrimaryMale", "PrimaryFemale", "Export"}},
    {"Athlete", {"DateClubJoined", "DateGroupJoined"}},
};

TEST_F(UpgradeTest, EarlierLayoutComesOutCurrentWithItsDataKept)
{
    // The reference: a new file after its first opening.
    makeTeamDatabase(QStringLiteral("Reference.mdb"));
    // The reference is opened once too, because the comparison is with a file that has been
    // through the upgrade, not with one just made.
    UpdateDatabase();
    const auto current = test::FieldSets(gDb);
    EXPECT_EQ(boxes(), 0);
    EXPECT_EQ(current.at("ATHINFO").filter(QStringLiteral("CUSVALUE")).size(), 8);

    makeTeamDatabase();
    addData();
    // 4.1Ab is older than 4.2Cc, so the versioned steps apply to this file.
    Exec("UPDATE OPTIONS SET DbVersion='4.1Ab'");
    // The fields are dropped one by one through the table definitions. A field that belongs to an
    // index cannot be dropped, so a name added to kStripped must be free of indexes or have them
    // removed first.
    for (const auto& [table, fields] : kStripped)
        for (const char* f : fields)
            gDb.TableDefs().Item(QString::fromLatin1(table)).Fields().Delete(QString::fromLatin1(f));
    // Two of the layout rows go while their neighbours Reg3 and CUSVALUE4 stay, so the check
    // further down shows both that missing rows return and that present ones are not doubled.
    Exec("DELETE FROM CustomLayoutFields WHERE FieldName IN ('RegDate', 'CUSVALUE5')");
    // The stored address has 19 characters, so narrowing the field to 36 loses nothing and the
    // later check on it is fair.
    Exec("ALTER TABLE AthInfo ALTER COLUMN EMail TEXT(36)");
    Exec("ALTER TABLE AthInfo ALTER COLUMN EMail2P2 TEXT(36)");
    // Shows that the stripping took effect. Without it, a setup that removed nothing would let the
    // comparison after the upgrade pass.
    ASSERT_NE(test::FieldSets(gDb), current);

    UpdateDatabase();
    // An error can be recorded without a box being shown, so the recorded number is checked as
    // well as the box count. The description is printed if the check fails.
    EXPECT_EQ(RecordedError().number, 0) << RecordedError().description.toStdString();
    EXPECT_EQ(test::FieldSets(gDb), current);
    EXPECT_EQ(boxes(), 0);
    EXPECT_EQ(GetDbVersion(), "4.2Cc");

    // The data is all there; new Text fields hold the empty text, new Booleans the engine's False.
    EXPECT_EQ(One("SELECT TCode, TName, Region FROM TEAM"), "EHS|East High|");
    EXPECT_EQ(One("SELECT Last, First FROM Athlete"), "Kim|Lee");
    EXPECT_EQ(One("SELECT City, EMail FROM AthInfo"), "Albany|lee.kim@example.org");
    // DeadLine is neither Text nor Boolean, so after being added back it has no value, and the
    // same goes for MultiResultID below.
    EXPECT_EQ(One("SELECT MNAME, DeadLine FROM MEET"), "County Relays|<null>");
    EXPECT_EQ(One("SELECT SCORE, EV_SPEC, MultiResultID FROM RESULT"), "1234|Hurdles|<null>");
    EXPECT_EQ(One("SELECT State, DefaultDir, PointsByPlace FROM OPTIONS"), "NY||False");
    // Coaches are marked for export and their names split; the head coach coaches both sexes.
    EXPECT_EQ(Rows(gDb, "SELECT CName, cLastName, cFirstName, Export, PrimaryMale, PrimaryFemale FROM COACHES"),
              QStringList({"Smith, John|Smith|John|True|True|True", "Mary Jones|Jones|Mary|True|False|False"}));
    // In FieldName order the keys are CUSVALUE4, CUSVALUE5, Reg3, RegDate, which is why "Reg
    // Types" comes before "Reg Date". Exactly four rows means none was added twice.
    EXPECT_EQ(Rows(gDb, "SELECT Description FROM CustomLayoutFields WHERE FieldName IN ('RegDate', 'Reg3', "
                        "'CUSVALUE4', 'CUSVALUE5') ORDER BY FieldName"),
              QStringList({"Custom Field 4", "Custom Field 5", "Reg Types", "Reg Date"}));

    // A second opening changes nothing; the user's choice of export flags is kept.
    Exec("UPDATE COACHES SET Export=False WHERE CName='Mary Jones'");
    // Both texts are taken after the flag is changed, so the comparison would fail if the second
    // opening marked Mary Jones for export again.
    const QString layout = Layout(gDb);
    const QString data = Data(gDb);
    UpdateDatabase();
    EXPECT_EQ(Layout(gDb), layout);
    EXPECT_EQ(Data(gDb), data);
    EXPECT_EQ(boxes(), 0);
}

TEST_F(UpgradeTest, CurrentDatabaseIsLeftAsItIsExceptTheEveryOpeningSteps)
{
    makeTeamDatabase();
    addData();
    // StdFile holds the name of another table, so this row is what makes ST1 a standards table for
    // the upgrade.
    Exec("INSERT INTO STDNAME (StdFile, Descript) VALUES ('ST1', 'State')");
    // ST1 starts with no Division field and no index; the first opening has to supply them.
    Exec("CREATE TABLE ST1 (Distance LONG, Event SHORT, Ev_Spec TEXT(12), Sex TEXT(1), I_R TEXT(1), ENGLISH TEXT(1), "
         "Hi_Age SHORT, Lo_Age SHORT, Bracket SHORT, Score LONG)");
    Exec("INSERT INTO ST1 (Distance, Event, Sex, Score) VALUES (100, 1, 'F', 1300)");
    UpdateDatabase();
    // The rest of the test is about a database that is already current, so it stops here if the
    // first opening did not get it there.
    ASSERT_EQ(GetDbVersion(), "4.2Cc");
    EXPECT_EQ(IndexExists("ST1", "HI_AGE"), true);

    // A coach entered without split names, and a standards index someone dropped.
    Exec("INSERT INTO COACHES (Team, CName, cLastName, cFirstName, Head) VALUES (1, 'Ann Lee', '', '', True)");
    gDb.TableDefs().Item("ST1").Indexes().Delete("Bracket");
    // Taken while Bracket is missing. After the second opening the index is dropped again and the
    // layout must equal this text, which proves that nothing else in any table changed.
    const QString layoutBefore = Layout(gDb);
    const QStringList coachesBefore = Rows(gDb, "SELECT CName, cLastName, cFirstName FROM COACHES");

    UpdateDatabase();
    EXPECT_EQ(boxes(), 0);
    EXPECT_EQ(GetDbVersion(), "4.2Cc");
    EXPECT_EQ(Rows(gDb, "SELECT cLastName, cFirstName, PrimaryMale FROM COACHES WHERE CName='Ann Lee'"),
              QStringList({"Lee|Ann|True"}));
    EXPECT_NE(Layout(gDb), layoutBefore); // only the standards index came back
    gDb.TableDefs().Item("ST1").Indexes().Delete("Bracket");
    EXPECT_EQ(Layout(gDb), layoutBefore);
    EXPECT_EQ(Rows(gDb, "SELECT CName FROM COACHES"), QStringList({"Smith, John", "Mary Jones", "Ann Lee"}));
    EXPECT_EQ(coachesBefore.size(), 3);
}

TEST_F(UpgradeTest, VersionIsWrittenOverAnyOtherValue)
{
    makeTeamDatabase();
    // The values cover no version, a newer one and one just older than current. The newer 5.0Aa is
    // overwritten as well: the stored text is not kept because it is higher.
    for (const char* stored : {"", "5.0Aa", "4.2Cb"}) {
        gDb.Execute("UPDATE OPTIONS SET DbVersion=?", db::dbFailOnError, db::Params{db::Variant(QString::fromLatin1(stored))});
        UpdateDatabase();
        EXPECT_EQ(One("SELECT DbVersion FROM OPTIONS"), "4.2Cc") << stored;
    }
    // With no OPTIONS row, GetDbVersion gives empty text instead of failing.
    Exec("DELETE FROM OPTIONS");
    EXPECT_EQ(GetDbVersion(), "");
}

TEST_F(UpgradeTest, VersionTextsCompareByNumberThenLetters)
{
    // The number decides first, so 2.0Dr is older than 4.2Cc although D comes after C. With equal
    // numbers the letters decide: 2.0Dr is not older than 2.0Do, and 2.0A is older than 2.0Ab.
    // Equal texts are not older. Case counts: 2.0aA is not older than 2.0Ba, because a small a
    // sorts after a capital B.
    const struct {
        const char* stored;
        const char* threshold;
        bool older;
    } cases[] = {
        {"", "2.0Ab", true},       {"", "", false},           {"2.0Ab", "2.0Ab", false}, {"2.0Ab", "2.0Ac", true},
        {"2.0Ba", "2.0Ac", false}, {"2.0Dr", "2.0Do", false}, {"2.0Dr", "4.2Cc", true},  {"4.2Cc", "2.0Dr", false},
        {"2.0A", "2.0Ab", true},   {"2.0", "2.0Ab", true},    {"2.0aA", "2.0Ba", false}, {"2.0 Ab", "2.0Ac", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOlderVersion(QString::fromLatin1(c.stored), QString::fromLatin1(c.threshold)), c.older)
            << c.stored << " vs " << c.threshold;
}

TEST_F(UpgradeTest, HasFieldComparesCapitalsAndReportsAMissingTable)
{
    makeTeamDatabase();
    // The field's own name is raised to capitals but the argument is compared as given, so EXPORT
    // finds the field Export while Export does not. Callers must pass capitals.
    EXPECT_TRUE(HasField("COACHES", "EXPORT"));
    EXPECT_FALSE(HasField("COACHES", "Export"));
    EXPECT_EQ(boxes(), 0);
    host.queueAnswer(ui::vbOK);
    // A field that is not there is a plain false without a box; a table that is not there gives
    // false and one message.
    EXPECT_FALSE(HasField("NOSUCH", "X"));
    ASSERT_EQ(boxes(), 1);
    EXPECT_TRUE(host.last().text.startsWith("Has Field err: "));
}

TEST_F(UpgradeTest, ResizeKeepsEveryValueAndFailsCleanlyWhenTooSmall)
{
    makeTeamDatabase();
    Exec("INSERT INTO AthInfo (Athlete, City, EMail) VALUES (1, 'Albany', 'a@example.org')");
    Exec("INSERT INTO AthInfo (Athlete, City, EMail) VALUES (2, 'Troy', '')");
    // Leaving EMail out is not enough to be sure of a missing value, as the field could fill in
    // empty text, so the next statement sets Null outright. Rows 2 and 3 then differ only in empty
    // text against no value.
    Exec("INSERT INTO AthInfo (Athlete, City) VALUES (3, 'Utica')");
    Exec("UPDATE AthInfo SET EMail=Null WHERE Athlete=3");
    // This address has 31 characters: it fits in 50 and 80 but not in 20, and so decides which of
    // the resizes below succeeds.
    Exec("INSERT INTO AthInfo (Athlete, City, EMail) VALUES (4, 'Rome', 'a.very.long.address@example.org')");
    const QString sql = QStringLiteral("SELECT Athlete, City, EMail FROM AthInfo ORDER BY Athlete");
    const QStringList rows = Rows(gDb, sql);

    // The size it has already: nothing happens.
    const QString layout = Layout(gDb);
    EXPECT_TRUE(ResizeTextField("ATHINFO", "EMAIL", 50, false));
    EXPECT_EQ(Layout(gDb), layout);
    EXPECT_EQ(boxes(), 0);

    // Widening keeps every value, empty text and no value alike.
    EXPECT_TRUE(ResizeTextField("ATHINFO", "EMAIL", 80, false));
    EXPECT_EQ(Rows(gDb, sql), rows);
    // Looked up again after the resize, because the old field has been replaced by a new one.
    const db::Field email = gDb.TableDefs().Item("AthInfo").Fields().Item("EMail");
    // The call said EMAIL, yet the field keeps the spelling it had in the table.
    EXPECT_EQ(email.Name(), "EMail");
    EXPECT_EQ(email.Size(), 80);
    // The new field must still accept empty text, or row 2 could not keep its value.
    EXPECT_TRUE(email.AllowZeroLength());
    // NEWFIELD is the temporary field the values are copied through; none may remain after
    // success.
    EXPECT_FALSE(gDb.TableDefs().Item("AthInfo").Fields().Contains("NEWFIELD"));

    // Too small for a stored value: the engine's message, false, and the table as it was.
    const QString wide = Layout(gDb);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(ResizeTextField("ATHINFO", "EMAIL", 20, false));
    ASSERT_EQ(boxes(), 1);
    // The wording belongs to the engine, so the test asks only that there is some.
    EXPECT_FALSE(host.last().text.isEmpty());
    EXPECT_EQ(Layout(gDb), wide);
    EXPECT_EQ(Rows(gDb, sql), rows);

    // A failure after the copy (the old field is indexed and cannot be dropped) undoes the copy too.
    Exec("CREATE INDEX CityIx ON AthInfo (City)");
    // Taken after the index is made, so the index itself must also survive the failed resize. 40
    // is ample for the cities stored, so the copy succeeds and the failure comes when the old
    // field is dropped.
    const QString indexed = Layout(gDb);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(ResizeTextField("ATHINFO", "CITY", 40, false));
    EXPECT_EQ(boxes(), 2);
    EXPECT_EQ(Layout(gDb), indexed);
    EXPECT_EQ(Rows(gDb, sql), rows);

    // A missing field or table: the message, false, nothing changed.
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(ResizeTextField("ATHINFO", "NOSUCH", 40, false));
    EXPECT_FALSE(ResizeTextField("NOSUCH", "EMAIL", 40, false));
    EXPECT_EQ(boxes(), 4);
    EXPECT_EQ(Layout(gDb), indexed);
}

TEST_F(UpgradeTest, ResizeReplacesATemporaryFieldLeftBehindAndWorksOnTheSystemDatabase)
{
    makeTeamDatabase();
    Exec("INSERT INTO AthInfo (Athlete, EMail2) VALUES (1, 'kept@example.org')");
    Exec("ALTER TABLE AthInfo ALTER COLUMN EMail2 TEXT(30)");
    // Stands for a resize that stopped halfway. Were this field reused with its contents, "half"
    // could end up in place of the real address.
    Exec("ALTER TABLE AthInfo ADD COLUMN NEWFIELD TEXT(50)");
    Exec("UPDATE AthInfo SET NEWFIELD='half'");
    EnlargeEmailFields();
    EXPECT_EQ(boxes(), 0);
    const db::TableDef td = gDb.TableDefs().Item("AthInfo");
    EXPECT_FALSE(td.Fields().Contains("NEWFIELD"));
    EXPECT_EQ(td.Fields().Item("EMail2").Size(), 50);
    EXPECT_EQ(One("SELECT EMail2 FROM AthInfo"), "kept@example.org");

    gSysDb = db::DBEngine().CreateDatabase(homeFile("System.mdb"));
    // Exec works on gDb, so the system database is addressed directly. The last argument of
    // ResizeTextField chooses between the two: true for gSysDb, false for gDb.
    gSysDb.Execute("CREATE TABLE Settings (FullName TEXT(40), ShortName TEXT(20))", db::dbFailOnError);
    gSysDb.Execute("INSERT INTO Settings (FullName, ShortName) VALUES ('Eastern Region', 'East')", db::dbFailOnError);
    EXPECT_TRUE(ResizeTextField("Settings", "FullName", 80, true));
    EXPECT_EQ(gSysDb.TableDefs().Item("Settings").Fields().Item("FullName").Size(), 80);
    EXPECT_EQ(Rows(gSysDb, "SELECT FullName, ShortName FROM Settings"), QStringList({"Eastern Region|East"}));
}

TEST_F(UpgradeTest, EmailFieldsThatCannotBeWidenedAreEachReported)
{
    makeTeamDatabase();
    Exec("ALTER TABLE AthInfo ALTER COLUMN EMail TEXT(30)");
    Exec("ALTER TABLE AthInfo ALTER COLUMN EMailAthlete TEXT(30)");
    // The index keeps EMail from being dropped, so its resize fails, while EMailAthlete has none
    // and can be widened.
    Exec("CREATE INDEX MailIx ON AthInfo (EMail)");
    // One failed field shows two boxes, one from the resize and one from EnlargeEmailFields, so it
    // takes two answers.
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    EnlargeEmailFields();
    // The engine's text, then the e-mail message; the next field is still widened.
    ASSERT_EQ(boxes(), 2);
    EXPECT_EQ(host.last().text, "Error adjusting size of Email field.");
    const db::TableDef td = gDb.TableDefs().Item("AthInfo");
    EXPECT_EQ(td.Fields().Item("EMail").Size(), 30);
    EXPECT_EQ(td.Fields().Item("EMailAthlete").Size(), 50);
}

TEST_F(UpgradeTest, CityFieldsAreWidenedTogetherUnlessCityIsWideAlready)
{
    makeTeamDatabase();
    // City is still wide here, and its size alone decides: City2 stays at 20 although it is
    // narrow.
    Exec("ALTER TABLE AthInfo ALTER COLUMN City2 TEXT(20)");
    ResizeAthInfoCity();
    EXPECT_EQ(gDb.TableDefs().Item("AthInfo").Fields().Item("City2").Size(), 20);

    Exec("INSERT INTO AthInfo (Athlete, City, City2) VALUES (1, 'Albany', 'Troy')");
    // With City narrow as well, the same call widens both fields to 30 and keeps their values.
    Exec("ALTER TABLE AthInfo ALTER COLUMN City TEXT(20)");
    ResizeAthInfoCity();
    EXPECT_EQ(boxes(), 0);
    const db::TableDef td = gDb.TableDefs().Item("AthInfo");
    EXPECT_EQ(td.Fields().Item("City").Size(), 30);
    EXPECT_EQ(td.Fields().Item("City2").Size(), 30);
    EXPECT_FALSE(td.Fields().Contains("NEWCITY"));
    EXPECT_EQ(One("SELECT City, City2 FROM AthInfo"), "Albany|Troy");
}

TEST_F(UpgradeTest, StandardsTablesGetDivisionAndTheirThreeIndexes)
{
    makeTeamDatabase();
    AddStandardsIndexes(); // no standard sets: nothing
    EXPECT_EQ(boxes(), 0);

    // GONE has no table of that name. The step passes over it without a box and goes on to ST1.
    Exec("INSERT INTO STDNAME (StdFile, Descript) VALUES ('GONE', 'Missing')");
    Exec("INSERT INTO STDNAME (StdFile, Descript) VALUES ('ST1', 'State')");
    Exec("CREATE TABLE ST1 (Distance LONG, Event SHORT, Ev_Spec TEXT(12), Sex TEXT(1), I_R TEXT(1), ENGLISH TEXT(1), "
         "Hi_Age SHORT, Lo_Age SHORT, Bracket SHORT)");
    // An index called Open exists already but covers only Sex. It has to be replaced by the
    // seven-field one, not accepted because the name matches.
    Exec("CREATE INDEX [Open] ON ST1 (Sex)");
    AddStandardsIndexes();
    EXPECT_EQ(boxes(), 0);
    const db::TableDef td = gDb.TableDefs().Item("ST1");
    EXPECT_EQ(td.Fields().Item("DIVISION").Size(), 3);
    const QString layout = Layout(gDb);
    QString st1;
    for (const QString& line : layout.split('\n'))
        if (line.startsWith("ST1 "))
            st1 = line;
    // The minus before LO_AGE marks a descending field. OPEN ends in DIVISION, a field ST1 did not
    // have, so the field must be added before that index is built.
    EXPECT_TRUE(st1.endsWith("BRACKET=:DISTANCE,EVENT,EV_SPEC,SEX,I_R,ENGLISH,BRACKET "
                             "HI_AGE=:DISTANCE,EVENT,EV_SPEC,SEX,I_R,ENGLISH,HI_AGE,-LO_AGE "
                             "OPEN=:DISTANCE,EVENT,EV_SPEC,SEX,I_R,ENGLISH,DIVISION"))
        << st1.toStdString();
    AddStandardsIndexes();
    EXPECT_EQ(Layout(gDb), layout);

    // A standards table that lacks an index field: each index it cannot take is reported.
    Exec("INSERT INTO STDNAME (StdFile, Descript) VALUES ('ST2', 'Club')");
    // Hi_Age and Lo_Age are left out, so just the HI_AGE index fails. The other two are still
    // made, which shows that one failure does not end the work on the table.
    Exec("CREATE TABLE ST2 (Distance LONG, Event SHORT, Ev_Spec TEXT(12), Sex TEXT(1), I_R TEXT(1), ENGLISH TEXT(1), "
         "Bracket SHORT)");
    host.queueAnswer(ui::vbOK);
    AddStandardsIndexes();
    EXPECT_EQ(boxes(), 1);
    EXPECT_TRUE(IndexExists("ST2", "BRACKET"));
    EXPECT_TRUE(IndexExists("ST2", "OPEN"));
    EXPECT_FALSE(IndexExists("ST2", "HI_AGE"));
}

TEST_F(UpgradeTest, FastIndexesAreRebuiltAndAMissingOneIsReported)
{
    makeTeamDatabase();
    // The rebuild drops each index before making it again. With Fast gone, the drop is what gets
    // reported, and both indexes exist afterwards.
    gDb.TableDefs().Item("RESULT").Indexes().Delete("Fast");
    host.queueAnswer(ui::vbOK);
    RecreateFastIndexes();
    ASSERT_EQ(boxes(), 1);
    EXPECT_TRUE(IndexExists("RESULT", "FAST"));
    EXPECT_TRUE(IndexExists("RESULT", "FASTFIELD"));
    const QString layout = Layout(gDb);
    RecreateFastIndexes();
    EXPECT_EQ(boxes(), 1);
    EXPECT_EQ(Layout(gDb), layout);

    // RESULT has its event note: nothing is touched.
    gDb.TableDefs().Item("RESULT").Indexes().Delete("FastField");
    AddResultEvSpec();
    EXPECT_FALSE(IndexExists("RESULT", "FASTFIELD"));
}

TEST_F(UpgradeTest, GoalsMeetGetsTheEventsItLacksNumberedOnwards)
{
    makeTeamDatabase();
    // The list is read in pairs of distance and event, so it holds 4000/2, 6000/2, 8000/2, 3/3 and
    // 2000/6. The first argument gives the events for M, the second those for F.
    const std::vector<long> list = {4000, 2, 6000, 2, 8000, 2, 3, 3, 2000, 6};
    FixGoalsMeetEvents(list, list, "O"); // no Goals meet: nothing
    EXPECT_EQ(One("SELECT Count(*) FROM MTEVENT"), "0");

    // Two meets whose names begin with Goals differ in venue. The third argument "O" picks the
    // second, so the new events go to meet 2.
    Exec("INSERT INTO MEET (MNAME, OUT_DOOR) VALUES ('Goals Indoor', 'I')");
    Exec("INSERT INTO MEET (MNAME, OUT_DOOR) VALUES ('Goals', 'O')");
    // Twelve events exist, the last being 6000/2 for M. That one is not added again, so of ten
    // wanted events nine are new and take numbers 13 to 21.
    for (int i = 1; i <= 12; ++i)
        gDb.Execute("INSERT INTO MTEVENT (MEET, MTEV, DISTANCE, EVENT, SEX, I_R, LO_HI, EVENT_YM) VALUES (2, ?, ?, 2, "
                    "'M', 'I', 12, 'E')",
                    db::dbFailOnError, db::Params{db::Variant(i), db::Variant(i == 12 ? 6000 : 100 * i)});
    FixGoalsMeetEvents(list, list, "O");
    EXPECT_EQ(
        Rows(gDb, "SELECT MTEV, DISTANCE, EVENT, SEX, EVENT_YM, LO_HI, I_R FROM MTEVENT WHERE MEET=2 AND MTEV>12 "
                  "ORDER BY MTEV"),
        QStringList({"13|4000|2|M|M|99|I", "14|4000|2|F|M|99|I", "15|6000|2|F|M|99|I", "16|8000|2|M|M|99|I", "17|8000|2|F|M|99|I",
                     "18|3|3|M|E|99|I", "19|3|3|F|E|99|I", "20|2000|6|M|M|99|I", "21|2000|6|F|M|99|I"}));
    // The event that was already there keeps its own values instead of getting the 99 and M of new
    // ones.
    EXPECT_EQ(One("SELECT LO_HI, EVENT_YM FROM MTEVENT WHERE MEET=2 AND MTEV=12"), "12|E");
    FixGoalsMeetEvents(list, list, "O");
    EXPECT_EQ(One("SELECT Count(*) FROM MTEVENT"), "21");

    // Goals 2 is meet 3 and, once Goals Indoor is deleted, the sole indoor one. It has no events,
    // so numbering starts at 1, and the empty second list adds none for F.
    Exec("INSERT INTO MEET (MNAME, OUT_DOOR) VALUES ('Goals 2', 'I')");
    Exec("DELETE FROM MEET WHERE MNAME='Goals Indoor'");
    FixGoalsMeetEvents({100, 1}, {}, "I");
    EXPECT_EQ(Rows(gDb, "SELECT MTEV, SEX FROM MTEVENT WHERE MEET=3"), QStringList({"1|M"}));
}

TEST_F(UpgradeTest, CoachNamesAreSplitOnce)
{
    makeTeamDatabase();
    SplitCoachNames(); // no coach
    // The outer spaces are trimmed before the split at the comma, giving Brown and Tim.
    Exec("INSERT INTO COACHES (CName, cLastName, cFirstName, Head) VALUES ('  Brown, Tim  ', '', '', True)");
    // Without a comma the first space divides the name: Sue is the first name and Ellen Park the
    // last.
    Exec("INSERT INTO COACHES (CName, cLastName, cFirstName, Head) VALUES ('Sue Ellen Park', '', '', False)");
    // With nothing to split on, the whole name becomes the last name and the first name is a
    // single space.
    Exec("INSERT INTO COACHES (CName, cLastName, cFirstName, Head) VALUES ('Cher', '', '', False)");
    // A last name that is already filled in leaves the row out of the step altogether, so this
    // head coach does not get the two Primary flags.
    Exec("INSERT INTO COACHES (CName, cLastName, cFirstName, Head) VALUES ('Done Already', 'Kept', '', True)");
    SplitCoachNames();
    const QString sql = QStringLiteral("SELECT cLastName, cFirstName, PrimaryMale, PrimaryFemale FROM COACHES");
    const QStringList split = {"Brown|Tim|True|True", "Ellen Park|Sue|False|False", "Cher| |False|False", "Kept||False|False"};
    EXPECT_EQ(Rows(gDb, sql), split);
    SplitCoachNames();
    EXPECT_EQ(Rows(gDb, sql), split);
}

TEST_F(UpgradeTest, LayoutRowsAreAddedOnce)
{
    makeTeamDatabase();
    Exec("DELETE FROM CustomLayoutFields");
    // The second pass must find every row in place. The expected list follows the order of the
    // three calls.
    for (int i = 0; i < 2; ++i) {
        AddCompNoLayoutField();
        AddRegLayoutFields();
        AddCustomLayoutFields();
    }
    EXPECT_EQ(Rows(gDb, "SELECT FieldName, Description, Size, Abbr FROM CustomLayoutFields"),
              QStringList({"Comp_No|Comp #|8|Comp #", "RegDate|Reg Date|8|Reg Date", "Reg3|Reg Types|12|Reg Types",
                           "CUSVALUE4|Custom Field 4|20|Custom4", "CUSVALUE5|Custom Field 5|20|Custom5",
                           "CUSVALUE6|Custom Field 6|20|Custom6", "CUSVALUE7|Custom Field 7|20|Custom7",
                           "CUSVALUE8|Custom Field 8|20|Custom8"}));
}

TEST_F(UpgradeTest, DefaultFavoriteOnlyForOneOrNoTeamWithoutFavorites)
{
    makeTeamDatabase();
    // With no team a favourite row is still added, with empty name and team, which Rows shows as a
    // lone bar.
    SetDefaultFavorite(); // no team, no favourite
    EXPECT_EQ(Rows(gDb, "SELECT FavName, FavTeam FROM FAVORITES"), QStringList({"|"}));
    EXPECT_EQ(One("SELECT Favorite FROM OPTIONS"), "");

    // An existing favourite would stop the step, so the table is emptied before each further case.
    Exec("DELETE FROM FAVORITES");
    // The doubled quote stores O'N. The code must come through unchanged in both FAVORITES and
    // OPTIONS, apostrophe included.
    Exec("INSERT INTO TEAM (TCode, TName) VALUES ('O''N', 'Apostrophe')");
    SetDefaultFavorite();
    EXPECT_EQ(Rows(gDb, "SELECT FavName, FavTeam FROM FAVORITES"), QStringList({"O'N|O'N"}));
    EXPECT_EQ(One("SELECT Favorite FROM OPTIONS"), "O'N");

    Exec("DELETE FROM FAVORITES");
    Exec("INSERT INTO TEAM (TCode, TName) VALUES ('B', 'Second')");
    SetDefaultFavorite();
    EXPECT_EQ(One("SELECT Count(*) FROM FAVORITES"), "0");
}

TEST_F(UpgradeTest, RecordFilesTakeTheVenueOfTheirRecords)
{
    makeTeamDatabase();
    Exec("INSERT INTO RECNAME (Record, Descript, AgeGroups, OUTDOOR) VALUES (1, 'School', 'N', '')");
    Exec("INSERT INTO RECNAME (Record, Descript, AgeGroups, OUTDOOR) VALUES (2, 'Empty', 'N', 'I')");
    Exec("INSERT INTO RECORDS (RECORD, OUT_DOOR, RECTEXT) VALUES (1, 'O', 'a')");
    Exec("INSERT INTO RECORDS (RECORD, OUT_DOOR, RECTEXT) VALUES (1, 'O', 'b')");
    SetRecordNameVenue();
    EXPECT_EQ(Rows(gDb, "SELECT Record, OUTDOOR FROM RECNAME"), QStringList({"1|O", "2|I"}));

    // Records of the other venue move to a new file of that venue, numbered above the highest.
    Exec("INSERT INTO RECORDS (RECORD, OUT_DOOR, RECTEXT) VALUES (1, 'I', 'c')");
    // The highest file number is 2, so record c moves to a new file 3 with venue I, which copies
    // the description and age group setting of file 1. Records a and b stay where they were.
    SplitRecordNamesByVenue();
    EXPECT_EQ(boxes(), 0);
    EXPECT_EQ(Rows(gDb, "SELECT RECORD, RECTEXT FROM RECORDS"), QStringList({"1|a", "1|b", "3|c"}));
    EXPECT_EQ(Rows(gDb, "SELECT Record, Descript, AgeGroups, OUTDOOR FROM RECNAME ORDER BY Record"),
              QStringList({"1|School|N|O", "2|Empty|N|I", "3|School|N|I"}));
}

TEST_F(UpgradeTest, OldestLayoutStepAsksForUnitsOnceAndFillsTheEventNotes)
{
    makeTeamDatabase();
    Exec("INSERT INTO MEET (MNAME) VALUES ('Bravo Open')");
    Exec("INSERT INTO MEET (MNAME) VALUES ('Alpha Meet')");
    Exec("INSERT INTO MTEVENT (MEET, MTEV, DISTANCE, EVENT, EV_SPEC, EVENT_YM) VALUES (1, 1, 100, 1, 'Wind', 'M')");
    // A unit that is empty text and one that is Null, set below for the third event, both count as
    // missing. Both are in Alpha Meet, so Bravo Open brings no question.
    Exec("INSERT INTO MTEVENT (MEET, MTEV, DISTANCE, EVENT, EV_SPEC, EVENT_YM) VALUES (2, 1, 200, 1, '', '')");
    Exec("INSERT INTO MTEVENT (MEET, MTEV, DISTANCE, EVENT, EV_SPEC, EVENT_YM) VALUES (2, 2, 400, 1, 'Open', 'M')");
    Exec("INSERT INTO MTEVENT (MEET, MTEV, DISTANCE, EVENT, EV_SPEC) VALUES (2, 3, 0, 20, 'Heavy')");
    Exec("UPDATE MTEVENT SET EVENT_YM=Null WHERE MTEV=3");
    // MTEVENT in a result is the event's row number in the whole table, not its MTEV within the
    // meet. The values 1, 2 and 4 therefore point to Wind, the blank 200 event and Heavy.
    Exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, DISTANCE, EVENT, MTEVENT, MARK_YD) VALUES (1, 1, 'I', 100, 1, 1, 'E')");
    Exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, DISTANCE, EVENT, MTEVENT, MARK_YD) VALUES (2, 1, 'I', 200, 1, 2, '')");
    Exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, DISTANCE, EVENT, MTEVENT, MARK_YD) VALUES (2, 1, 'I', 0, 20, 4, '')");
    // The oldest layout: no Version in OPTIONS, no event note on RESULT, the phone captions missing.
    for (const char* f : {"Version", "PhonePrompt1", "PhonePrompt2", "PhonePrompt3"})
        gDb.TableDefs().Item("OPTIONS").Fields().Delete(f);
    // Both indexes include EV_SPEC and must go before the field can be dropped. They are made
    // again below without it, with six and five fields, so the later counts of seven and six show
    // that the upgrade rebuilt them.
    gDb.TableDefs().Item("RESULT").Indexes().Delete("Fast");
    gDb.TableDefs().Item("RESULT").Indexes().Delete("FastField");
    gDb.TableDefs().Item("RESULT").Fields().Delete("EV_SPEC");
    Exec("CREATE INDEX Fast ON RESULT (Athlete, I_R, Distance, Event, Mark_YD, Rank)");
    Exec("CREATE INDEX FastField ON RESULT (Athlete, I_R, Distance, Event, Rank)");
    gDb.TableDefs().Item("RECORDS").Fields().Delete("Division");

    // Answers are used in the order they are queued: running events first, then field events.
    host.queueAnswer(ui::vbNo);  // running events of Alpha Meet were not in meters
    host.queueAnswer(ui::vbYes); // its field events were
    UpgradeOldDatabase();
    ASSERT_EQ(boxes(), 2);
    EXPECT_TRUE(host.drained());
    EXPECT_EQ(host.prompts()[0].text,
              "Error found in events for Meet: Alpha Meet.\n\nWere the RUNNING events for the above meet in Meters ?");
    EXPECT_EQ(host.prompts()[1].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(host.prompts()[1].text.endsWith("Were the FIELD events for the above meet in Meters ?"));

    // No turns the blank running event into E and Yes the blank field event into M. The 400 event
    // already had M and keeps it despite the No.
    EXPECT_EQ(Rows(gDb, "SELECT MEET, MTEV, EVENT_YM FROM MTEVENT ORDER BY MEET, MTEV"),
              QStringList({"1|1|M", "2|1|E", "2|2|M", "2|3|M"}));
    // Running results take their event's unit; results carry their event's note.
    EXPECT_EQ(Rows(gDb, "SELECT MEET, DISTANCE, MARK_YD, EV_SPEC FROM RESULT ORDER BY RESULT"),
              QStringList({"1|100|M|Wind", "2|200|E|", "2|0|M|Heavy"}));
    EXPECT_EQ(One("SELECT PhonePrompt1, PhonePrompt2, PhonePrompt3, Version FROM OPTIONS"), "Phone 1|Phone 2|FAX|");
    const db::IndexCollection ix = gDb.TableDefs().Item("RESULT").Indexes();
    EXPECT_EQ(ix.Item("Fast").Fields().size(), 7u);
    EXPECT_EQ(ix.Item("FastField").Fields().size(), 6u);
    EXPECT_EQ(gDb.TableDefs().Item("RECORDS").Fields().Item("Division").Size(), 3);

    // Done once: OPTIONS now has Version.
    Exec("UPDATE MTEVENT SET EVENT_YM='' WHERE MEET=2");
    const QString data = Data(gDb);
    UpgradeOldDatabase();
    EXPECT_EQ(boxes(), 2);
    EXPECT_EQ(Data(gDb), data);
}

} // namespace
