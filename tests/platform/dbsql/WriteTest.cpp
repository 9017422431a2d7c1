// INSERT, UPDATE, DELETE and make-table texts, checked by running their translations.
#include "TeamTables.h"

namespace ks::db::sql::test {
namespace {

// Each test starts from freshly filled tables, so the numbers expected below depend only on the
// seed rows and on earlier statements of the same test.
class WriteTest : public TeamTables {
protected:
    // Returns the number of rows written as text, so that success and an error message can be
    // compared through the same value. With orIgnore it runs the variant that skips rows in
    // conflict.
    QString changes(const QString& jet, bool orIgnore = false)
    {
        const Translation t = Translate(jet, catalog);
        const QString out = runNative(orIgnore ? t.sqlOrIgnore : t.sql);
        // Leaves before the count is read, since sqlite3_changes() would not describe a statement
        // that failed.
        if (out.startsWith(QLatin1String("error")))
            return out;
        return QString::number(sqlite3_changes(db));
    }
};

TEST_F(WriteTest, ValArithmeticStoresWholeNumbersAsText)
{
    // Only '7' and '12' fall between 6 and 13. Appending '' turns a Null class into empty text,
    // and Val gives 0 for that and for 'sr', so those rows stay out.
    EXPECT_EQ(changes(QStringLiteral("UPDATE ATHLETE SET CLASS=VAL(CLASS)+1 WHERE VAL(CLASS & '')>6 and VAL(CLASS & '')<13")),
              QStringLiteral("2"));
    // The sums go into a text field as "8" and "13", without a decimal part.
    EXPECT_EQ(runNative(QStringLiteral("SELECT Class FROM ATHLETE WHERE Athlete IN (1,2) ORDER BY Athlete")),
              QStringLiteral("8;13"));
    EXPECT_EQ(changes(QStringLiteral("UPDATE ATHLETE SET CLASS='' WHERE CLASS='13'")), QStringLiteral("1"));
    // Case does not count in the comparison with a column.
    EXPECT_EQ(changes(QStringLiteral("UPDATE ATHLETE SET CLASS='X' WHERE CLASS='SR'")), QStringLiteral("1"));
    // The stored value was 'sr' and the statement asked for 'SR'.
    EXPECT_EQ(runNative(QStringLiteral("SELECT Class FROM ATHLETE WHERE Athlete=3")), QStringLiteral("X"));
    // Booleans are written as -1, whatever SQLite's own TRUE is.
    EXPECT_EQ(changes(QStringLiteral("UPDATE COACHES SET EXPORT=TRUE")), QStringLiteral("4"));
    EXPECT_EQ(runNative(QStringLiteral("SELECT DISTINCT Export FROM COACHES")), QStringLiteral("-1"));
    // A comparison yields 1 in SQLite, but a true Boolean has to be stored as -1: coaches 1 and 2
    // get 0, coaches 3 and 4 get -1.
    EXPECT_EQ(changes(QStringLiteral("UPDATE COACHES SET Head=(Coach > 2)")), QStringLiteral("4"));
    EXPECT_EQ(runNative(QStringLiteral("SELECT Head FROM COACHES ORDER BY Coach")), QStringLiteral("0;0;-1;-1"));
    // UPDATE DISTINCTROW is an ordinary update; [t] and [f] quoted.
    EXPECT_EQ(changes(QStringLiteral("UPDATE DISTINCTROW [RESULT] SET [Score] = [Score] * 2 WHERE Result=1")),
              QStringLiteral("1"));
    EXPECT_EQ(runNative(QStringLiteral("SELECT Score FROM RESULT WHERE Result=1")), QStringLiteral("200"));
}

TEST_F(WriteTest, ValuesThatBreakAFieldFailTheStatement)
{
    // TCode holds 4 characters. 'Alpha' has 5 and breaks the field, though 'Beta' would fit.
    const QString out = runNative(Translate(QStringLiteral("UPDATE TEAM SET TCode=Name"), catalog).sql);
    EXPECT_TRUE(out.contains(QStringLiteral("jet:3163:TEAM.TCode"))) << out.toStdString();
    // The failure undoes the whole statement, so the row that would have fitted is unchanged too.
    EXPECT_EQ(runNative(QStringLiteral("SELECT TCode FROM TEAM ORDER BY Team")), QStringLiteral("AAA;bbb;CC"));
    // Even without fail-on-error: OR IGNORE skips unique conflicts only.
    const QString ignored = runNative(Translate(QStringLiteral("UPDATE TEAM SET TCode=Name"), catalog).sqlOrIgnore);
    EXPECT_TRUE(ignored.contains(QStringLiteral("3163"))) << ignored.toStdString();
    // Session is a dbByte, whose range ends at 255. The message names the table and the field, so
    // a caller can tell which value was refused.
    const QString range = runNative(Translate(QStringLiteral("UPDATE MTEVENT SET Session=300 WHERE MtEvent=1"), catalog).sql);
    EXPECT_TRUE(range.contains(QStringLiteral("jet:3349:MTEVENT.Session"))) << range.toStdString();
}

TEST_F(WriteTest, OrIgnoreSkipsOnlyTheRowsThatCollide)
{
    // Results 1, 2 and 3 have the keys (1,1,1), (1,2,1) and (2,2,1). Moving athlete 1 to 2 gives
    // result 1 a free key, but gives result 2 the key that result 3 already holds.
    native(QStringLiteral("CREATE UNIQUE INDEX r_meet ON RESULT (Athlete, MtEvent, Team)"));
    const Translation t =
        Translate(QStringLiteral("UPDATE RESULT SET ATHLETE=2 WHERE ATHLETE=1 AND (I_R='I' OR I_R='L')"), catalog);
    EXPECT_TRUE(t.sqlOrIgnore.startsWith(QStringLiteral("UPDATE OR IGNORE "))) << t.sqlOrIgnore.toStdString();
    EXPECT_TRUE(runNative(t.sql).startsWith(QStringLiteral("error")));
    // The plain form is all or nothing: after the collision both rows still belong to athlete 1.
    EXPECT_EQ(runNative(QStringLiteral("SELECT Result FROM RESULT WHERE Athlete=1")), QStringLiteral("1;2"));
    EXPECT_EQ(runNative(t.sqlOrIgnore), QString());
    // Result 1 moved and counts as the one change; result 2 was skipped and keeps its athlete.
    EXPECT_EQ(sqlite3_changes(db), 1);
    EXPECT_EQ(runNative(QStringLiteral("SELECT Result FROM RESULT WHERE Athlete=1")), QStringLiteral("2"));
}

TEST_F(WriteTest, InsertSelectMatchesFieldsByName)
{
    // An order unlike the target's: every value goes to its own field.
    EXPECT_EQ(changes(QStringLiteral(
                  "INSERT INTO MTEVENT SELECT MEET,MTEV,EVENT,SEX, DIVISION FROM MTEVENTE WHERE MTEVENTE.MEET=1 AND EVENT>100")),
              QStringLiteral("2"));
    // The counter goes on from 4 with 5 and 6. I_R, Session and Scored were not selected and take
    // their catalog defaults, while MtEvX has none and stays Null.
    EXPECT_EQ(
        runNative(QStringLiteral(
            "SELECT MtEvent, Meet, MtEv, MtEvX, Event, Sex, Division, I_R, Session, Scored FROM MTEVENT WHERE MtEvent > 4")),
        QStringLiteral("5|1|2|NULL|200|F|V|I|1|-1;6|1|3|NULL|300|M|JV|I|1|-1"));
    // A name the target lacks.
    EXPECT_EQ(translateError(QStringLiteral("INSERT INTO MTEVENT SELECT * FROM MTEVENTE")), errInsertUnknownField);
    // With a column list and GROUP BY; omitted fields get their defaults.
    // clang-format off
    table(QStringLiteral("RATHINFO"), {{"LAST", dbText, 30}, {"TeamID", dbText, 4}, {"CountOfMEET", dbInteger}, {"Note", dbText, 10, "Phone 1"},
                                       {"Flag", dbBoolean}, {"Seen", dbDate, 0, "#1/1/1900#"}});
    // With a column list the values are matched by position: min(TCODE) has no name of its own and
    // still lands in TeamID. The joins leave three last names, since Pat and Zoe have no results
    // and athlete 7 is not in ATHLETE.
    EXPECT_EQ(changes(QStringLiteral("INSERT INTO RATHINFO ( LAST, TeamID, CountOfMEET ) SELECT ATHLETE.LAST, min(TCODE), Count(RESULT.MEET) AS CountOfMEET "
                                     "FROM (ATHLETE INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM) INNER JOIN RESULT ON RESULT.ATHLETE = ATHLETE.ATHLETE "
                                     "GROUP BY ATHLETE.LAST;")),
              QStringLiteral("3"));
    // Brown counts 2 because the team is joined through ATHLETE, so the result with a Null team is
    // included. The last three columns were omitted: the unquoted default Phone 1 is stored as
    // text, Flag becomes 0, and the date literal takes the stored form.
    EXPECT_EQ(runNative(QStringLiteral("SELECT * FROM RATHINFO ORDER BY LAST")),
              QStringLiteral("adams|AAA|1|Phone 1|0|1900-01-01 00:00:00;Brown|bbb|2|Phone 1|0|1900-01-01 00:00:00;Smith|AAA|2|Phone 1|0|1900-01-01 00:00:00"));
    // clang-format on
}

TEST_F(WriteTest, InsertDistinctComparesTextsWithoutCase)
{
    table(QStringLiteral("GROUPS"), {{"G", dbText, 10}});
    // The comparison drops both the empty group and the Null one, leaving 'a', 'B' and 'A'. The
    // first and last are equal without case, so two rows remain.
    EXPECT_EQ(changes(QStringLiteral("INSERT INTO GROUPS (G) SELECT DISTINCT Group FROM ATHLETE WHERE Group <> ''")),
              QStringLiteral("2"));
    // Here DISTINCT works on an expression rather than on a bare column, and case must still not
    // count.
    const Translation t =
        Translate(QStringLiteral("SELECT DISTINCT trim(Group & '') AS G INTO G2 FROM ATHLETE WHERE Group <> ''"), catalog);
    // The translated text only fills the table, so the target has to be created from
    // makeTableFields before it is run.
    create(QStringLiteral("G2"), t.makeTableFields);
    EXPECT_EQ(runNative(t.sql), QString());
    EXPECT_EQ(runNative(QStringLiteral("SELECT Count(*) FROM G2")), QStringLiteral("2"));
}

TEST_F(WriteTest, InsertValuesWithAndWithoutAList)
{
    // Without a column list there must be a value for every field, in the table's order.
    EXPECT_EQ(changes(QStringLiteral("INSERT INTO TEAM VALUES (4, 'DD', 'Delta', 'East')")), QStringLiteral("1"));
    EXPECT_EQ(changes(QStringLiteral("INSERT INTO COACHES (Coach, CLast) VALUES (5, 'Ng')")), QStringLiteral("1"));
    // Team has no default and becomes Null, Head becomes False, and Export gets the catalog's True
    // as -1.
    EXPECT_EQ(runNative(QStringLiteral("SELECT Team, Head, Export FROM COACHES WHERE Coach=5")), QStringLiteral("NULL|0|-1"));
    // Dates are written in their stored form; a number into a text field as its shortest text.
    EXPECT_EQ(changes(QStringLiteral("INSERT INTO MEET (Meet, MName, Start) VALUES (9, 2.50, #4/2/2025 3:05 PM#)")),
              QStringLiteral("1"));
    // The date literal is read month first, and 3:05 PM becomes 15:05:00.
    EXPECT_EQ(runNative(QStringLiteral("SELECT MName, Start FROM MEET WHERE Meet=9")), QStringLiteral("2.5|2025-04-02 15:05:00"));
    // Bound values.
    const Translation t = Translate(QStringLiteral("INSERT INTO TEAM (Team, TCode) VALUES (?, ?)"), catalog);
    // A bound text needs no quoting, so the apostrophe arrives as it was given.
    EXPECT_EQ(runNative(t.sql, {7, QStringLiteral("O'X")}), QString());
    EXPECT_EQ(runNative(QStringLiteral("SELECT TCode FROM TEAM WHERE Team=7")), QStringLiteral("O'X"));

    // These three are refused during translation, before any SQL reaches SQLite: too few values
    // for the table, a field it lacks, and a table that does not exist.
    EXPECT_EQ(translateError(QStringLiteral("INSERT INTO TEAM VALUES (4, 'DD')")), 3346);
    EXPECT_EQ(translateError(QStringLiteral("INSERT INTO TEAM (Team, Nope) VALUES (4, 'DD')")), errInsertUnknownField);
    EXPECT_EQ(translateError(QStringLiteral("INSERT INTO NOPE (Team) VALUES (4)")), errObjectNotFound);
}

// A literal that holds %1 .. %4 is written as it is: the translator never pastes a value into a
// text it fills in again afterwards.
TEST_F(WriteTest, PercentSignsInLiteralsAreKept)
{
    EXPECT_EQ(changes(QStringLiteral("INSERT INTO TEAM (Team, Name, Region) VALUES (8, '50%2 off', '%1%3%4')")),
              QStringLiteral("1"));
    EXPECT_EQ(runNative(QStringLiteral("SELECT Name, Region FROM TEAM WHERE Team=8")), QStringLiteral("50%2 off|%1%3%4"));
    EXPECT_EQ(changes(QStringLiteral("UPDATE TEAM SET Name='A%1' & Name WHERE Team=8")), QStringLiteral("1"));
    // Joining 'A%1' and '50%2 off' puts the characters %150 side by side; a later fill-in step
    // would take them for a placeholder.
    EXPECT_EQ(runNative(QStringLiteral("SELECT Name FROM TEAM WHERE Team=8")), QStringLiteral("A%150%2 off"));
    // The same check inside function arguments, where the translated text of one call is nested in
    // another. The text is no date and gives 0.
    EXPECT_EQ(run(QStringLiteral("SELECT Year('%2 %3'), CStr(Year(#3/1/2024#)) FROM TEAM WHERE Team=8")),
              QStringLiteral("0|2024"));
}

TEST_F(WriteTest, UpdateThroughAJoinWritesOneTable)
{
    // Event 99 does not exist, so the inner join finds no partner for this row and the update must
    // leave it alone.
    native(QStringLiteral(
        "INSERT INTO RESULT (Result, Athlete, Team, Meet, MtEvent, I_R, Ev_Spec) VALUES (8, 1, 1, 1, 99, 'I', 'keep')"));
    EXPECT_EQ(changes(QStringLiteral(
                  "UPDATE RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT SET RESULT.EV_SPEC=MTEVENT.EV_SPEC")),
              QStringLiteral("7"));
    // Results 1 to 7 belong to events 1, 2, 2, 3, 3, 1, 4 and take their Ev_Spec. Null and empty
    // text are copied as different values, and result 8 keeps its own.
    EXPECT_EQ(runNative(QStringLiteral("SELECT Ev_Spec FROM RESULT ORDER BY Result")),
              QStringLiteral("x;NULL;NULL;;;x;NULL;keep"));
    // A WHERE and several targets of the same table; the target chosen by the SET.
    EXPECT_EQ(changes(QStringLiteral("UPDATE RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT SET Score=Lo_Hi, NT=1 "
                                     "WHERE (((RESULT.I_R)='I')) AND MTEVENT.Sex='m';")),
              QStringLiteral("4"));
    // The four rows are results 1, 4, 5 and 6: individual results in events whose Sex is 'M',
    // which 'm' matches. Score takes Lo_Hi from each row's own event, 1112 for event 1 and 1099
    // for event 3.
    EXPECT_EQ(runNative(QStringLiteral("SELECT Score, NT FROM RESULT WHERE Result IN (1,4) ORDER BY Result")),
              QStringLiteral("1112|1;1099|1"));
    // One statement may write to one side of the join only; fields of both tables in the SET are
    // refused.
    EXPECT_EQ(translateError(QStringLiteral(
                  "UPDATE RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT SET RESULT.NT=1, MTEVENT.Lo_Hi=2")),
              errCannotDeleteFromTables);
    // An aliased target.
    EXPECT_EQ(changes(QStringLiteral("UPDATE RESULT AS R SET R.NT = 5 WHERE R.Result = 2")), QStringLiteral("1"));
    // The SET names the alias, so it has to lead back to RESULT.
    EXPECT_EQ(runNative(QStringLiteral("SELECT NT FROM RESULT WHERE Result=2")), QStringLiteral("5"));
}

TEST_F(WriteTest, DeleteForms)
{
    // Team 9 is not in TEAM, so this row gives the NOT IN delete further down something to remove.
    native(QStringLiteral("INSERT INTO RESULT (Result, Athlete, Team, Meet, MtEvent, I_R) VALUES (9, 1, 9, 1, 1, 'I')"));
    // Only individual results of missing athletes go; the relay result stays.
    EXPECT_EQ(changes(QStringLiteral(
                  "delete * FROM result AS R WHERE I_R='I' AND (((exists (select * from Athlete as A where r.athlete = "
                  "A.athlete))=False));")),
              QStringLiteral("1"));
    // Athlete 7 had results 6 and 7. Number 6 was individual and is gone; number 7 has I_R 'R' and
    // fails the first condition.
    EXPECT_EQ(runNative(QStringLiteral("SELECT Result FROM RESULT WHERE Athlete=7")), QStringLiteral("7"));
    // A result whose TEAM is Null stays.
    EXPECT_EQ(changes(QStringLiteral("DELETE * FROM RESULT WHERE RESULT.TEAM NOT IN (SELECT DISTINCT TEAM.TEAM FROM TEAM);")),
              QStringLiteral("1"));
    // Comparing Null with the list gives Null rather than true, so NOT IN does not select result
    // 5.
    EXPECT_EQ(runNative(QStringLiteral("SELECT Result FROM RESULT WHERE Team IS NULL")), QStringLiteral("5"));
    EXPECT_EQ(changes(QStringLiteral("DELETE FROM RELAY")), QStringLiteral("2"));
    // One table of a join.
    EXPECT_EQ(changes(QStringLiteral(
                  "DELETE COACHES.* FROM COACHES INNER JOIN TEAM ON COACHES.Team = TEAM.Team WHERE TEAM.TCode='bbb'")),
              QStringLiteral("2"));
    // The join only picks the coaches to delete; the TEAM rows it matched are all still there.
    EXPECT_EQ(runNative(QStringLiteral("SELECT Count(*) FROM TEAM")), QStringLiteral("3"));
    // Over several tables a bare * does not say which one to delete from. Naming two, or listing
    // tables with a comma, is refused with the same error.
    EXPECT_EQ(translateError(QStringLiteral("DELETE * FROM COACHES INNER JOIN TEAM ON COACHES.Team = TEAM.Team")),
              errCannotDeleteFromTables);
    EXPECT_EQ(translateError(QStringLiteral("DELETE COACHES.*, TEAM.* FROM COACHES INNER JOIN TEAM ON COACHES.Team = TEAM.Team")),
              errCannotDeleteFromTables);
    EXPECT_EQ(translateError(QStringLiteral("DELETE * FROM COACHES, TEAM")), errCannotDeleteFromTables);
}

TEST_F(WriteTest, MakeTableKeepsFieldsButNoCounter)
{
    const Translation t = Translate(QStringLiteral("SELECT RESULT.* INTO TEMP FROM RESULT ORDER BY Score, Result"), catalog);
    EXPECT_EQ(t.kind, StatementKind::MakeTable);
    EXPECT_EQ(t.targetTable, QStringLiteral("TEMP"));
    const TableInfo& src = *catalog.findTable(QStringLiteral("RESULT"));
    // An ASSERT, because the loop below indexes both lists with one counter.
    ASSERT_EQ(t.makeTableFields.size(), src.fields.size());
    for (size_t i = 0; i < src.fields.size(); ++i) {
        EXPECT_EQ(t.makeTableFields[i].name, src.fields[i].name);
        EXPECT_EQ(t.makeTableFields[i].type, src.fields[i].type);
        EXPECT_EQ(t.makeTableFields[i].size, src.fields[i].size);
        EXPECT_EQ(t.makeTableFields[i].allowZeroLength, src.fields[i].allowZeroLength);
    }
    // With the counter kept, create() would declare Result as INTEGER PRIMARY KEY, and rowid would
    // be the result number. Without it, rowid records the order of insertion, which the check
    // below relies on: lowest score first, hence 7 down to 1.
    EXPECT_EQ(t.makeTableFields[0].attributes & dbAutoIncrField, 0);
    create(QStringLiteral("TEMP"), t.makeTableFields);
    EXPECT_EQ(runNative(t.sql), QString());
    // Rows are written in the statement's order.
    EXPECT_EQ(runNative(QStringLiteral("SELECT Result FROM TEMP ORDER BY rowid")), QStringLiteral("7;6;5;4;3;2;1"));

    // Expression columns get inferred definitions.
    const Translation e =
        Translate(QStringLiteral("SELECT Last & '' AS L, Count(*) AS N, Sum(Score)/2 AS H, Max(Birth) AS B, Max(Inactive) AS I "
                                 "INTO SUMMARY FROM ATHLETE INNER JOIN RESULT ON ATHLETE.Athlete = RESULT.Athlete GROUP BY Last"),
                  catalog);
    ASSERT_EQ(e.makeTableFields.size(), 5u);
    // A joined text has no declared length to inherit and gets the full 255.
    EXPECT_EQ(e.makeTableFields[0].type, dbText);
    EXPECT_EQ(e.makeTableFields[0].size, 255);
    EXPECT_TRUE(e.makeTableFields[0].allowZeroLength);
    EXPECT_EQ(e.makeTableFields[1].type, dbLong);
    // Division gives a Double even though Score is a Long.
    EXPECT_EQ(e.makeTableFields[2].type, dbDouble);
    // Max keeps the type of its field, so a date stays a date and a Boolean stays a Boolean.
    EXPECT_EQ(e.makeTableFields[3].type, dbDate);
    EXPECT_EQ(e.makeTableFields[4].type, dbBoolean);

    // The target is looked up in the catalog, and a make-table does not replace an existing table.
    EXPECT_EQ(translateError(QStringLiteral("SELECT * INTO TEAM FROM TEAM")), errTableExists);
    // From a subquery: its columns' types.
    const Translation sub =
        Translate(QStringLiteral("SELECT X.* INTO T3 FROM (SELECT TCode, Team * 2 AS D FROM TEAM) AS X"), catalog);
    ASSERT_EQ(sub.makeTableFields.size(), 2u);
    EXPECT_EQ(sub.makeTableFields[0].type, dbText);
    // A plain field keeps its declared size through the subquery, and a product of whole numbers
    // stays a Long.
    EXPECT_EQ(sub.makeTableFields[0].size, 4);
    EXPECT_EQ(sub.makeTableFields[1].type, dbLong);

    // Into another file.
    const Translation in = Translate(
        QStringLiteral("SELECT DISTINCT ATHLETE.LAST INTO ATHMEETS IN 'C:\\Prog\\Reports\\DIRARURIZ.mdb' FROM ATHLETE"), catalog);
    // The path is kept apart from the SQL, so the caller can open or attach that database itself.
    EXPECT_EQ(in.intoDatabase, QStringLiteral("C:\\Prog\\Reports\\DIRARURIZ.mdb"));
    const Translation br =
        Translate(QStringLiteral("SELECT * INTO [MS Access;DATABASE=/tmp/x.mdb;PWD=se;cret].[TEAM] FROM [TEAM]"), catalog);
    // In the bracketed form the DATABASE part becomes the path, and other settings remain in
    // intoConnect. TEAM is accepted as the target although the catalog has one, because it lies in
    // another database.
    EXPECT_EQ(br.intoDatabase, QStringLiteral("/tmp/x.mdb"));
    EXPECT_EQ(br.targetTable, QStringLiteral("TEAM"));
    EXPECT_TRUE(br.intoConnect.contains(QStringLiteral("PWD=se")));
    // An attached database plays the part of the other file.
    native(QStringLiteral("ATTACH ':memory:' AS other"));
    create(QStringLiteral("TEAM"), br.makeTableFields, QStringLiteral("other"));
    // The insert is built for a schema name, which is known only once the target database has been
    // attached.
    EXPECT_EQ(runNative(MakeTableInsertSql(br, QStringLiteral("other"))), QString());
    EXPECT_EQ(runNative(QStringLiteral("SELECT TCode FROM other.TEAM ORDER BY rowid")), QStringLiteral("AAA;bbb;CC"));
}

TEST_F(WriteTest, DdlTextIsDescribedNotRun)
{
    const Translation alter = Translate(QStringLiteral("alter table [MEET] alter column [MNAME] Text(50)"), catalog);
    // Checked with ASSERT, since reading an empty optional below would be undefined behaviour.
    ASSERT_TRUE(alter.ddl.has_value());
    EXPECT_EQ(alter.kind, StatementKind::AlterTable);
    EXPECT_EQ(alter.ddl->action, DdlCommand::Action::AlterColumn);
    EXPECT_EQ(alter.ddl->table, QStringLiteral("MEET"));
    ASSERT_EQ(alter.ddl->fields.size(), 1u);
    // A field's name is reported as typed here, not as MName from the catalog.
    EXPECT_EQ(alter.ddl->fields[0].name, QStringLiteral("MNAME"));
    EXPECT_EQ(alter.ddl->fields[0].type, dbText);
    EXPECT_EQ(alter.ddl->fields[0].size, 50);
    // There is no SQL to run for a definition statement; the caller has to carry out what ddl
    // describes.
    EXPECT_TRUE(alter.sql.isEmpty());

    const Translation dropCol = Translate(QStringLiteral("ALTER TABLE [athlete] DROP COLUMN [Group]"), catalog);
    EXPECT_EQ(dropCol.ddl->action, DdlCommand::Action::DropColumn);
    // The table comes back in the catalog's spelling, although the statement wrote it in lower
    // case.
    EXPECT_EQ(dropCol.ddl->table, QStringLiteral("ATHLETE"));
    EXPECT_EQ(dropCol.ddl->column, QStringLiteral("Group"));

    // The table must exist when the statement is translated, not just when it is carried out.
    EXPECT_EQ(translateError(QStringLiteral("DROP TABLE TEMP")), errObjectNotFound);
    EXPECT_EQ(Translate(QStringLiteral("DROP TABLE relay"), catalog).ddl->table, QStringLiteral("RELAY"));

    const Translation add = Translate(QStringLiteral("ALTER TABLE TEAM ADD NEWCITY TEXT(30)"), catalog);
    EXPECT_EQ(add.ddl->action, DdlCommand::Action::AddColumn);
    EXPECT_EQ(add.ddl->fields.at(0).name, QStringLiteral("NEWCITY"));
    EXPECT_EQ(add.ddl->fields.at(0).size, 30);
    // A text field defined through SQL refuses empty text, unlike the fields that the test tables
    // declare by default.
    EXPECT_FALSE(add.ddl->fields.at(0).allowZeroLength);
    EXPECT_EQ(translateError(QStringLiteral("ALTER TABLE TEAM ADD COLUMN")), errSyntaxInExpression);
}

TEST_F(WriteTest, DdlTypeWordsAreTheEnginesNotSQLites)
{
    // One type word with the definition it must produce; counter says whether the field numbers
    // itself.
    struct TypeCase {
        const char* word;
        int type;
        int size;
        bool counter;
    };
    // Several words mean something narrower or wider than elsewhere: INTEGER is the 4-byte Long,
    // REAL is a Single and FLOAT is a Double. Text without a length gets 255, while memo and
    // binary types have size 0.
    const TypeCase cases[] = {
        // clang-format off
        {"INTEGER", dbLong, 4, false},   {"LONG", dbLong, 4, false},       {"INT", dbLong, 4, false},         {"SHORT", dbInteger, 2, false},
        {"SMALLINT", dbInteger, 2, false}, {"BYTE", dbByte, 1, false},     {"TINYINT", dbByte, 1, false},     {"TEXT", dbText, 255, false},
        {"TEXT(20)", dbText, 20, false}, {"VARCHAR(8)", dbText, 8, false}, {"CHAR", dbText, 255, false},      {"MEMO", dbMemo, 0, false},
        {"LONGTEXT", dbMemo, 0, false},  {"BIT", dbBoolean, 1, false},     {"YESNO", dbBoolean, 1, false},    {"LOGICAL", dbBoolean, 1, false},
        {"DATETIME", dbDate, 8, false},  {"DATE", dbDate, 8, false},       {"SINGLE", dbSingle, 4, false},    {"REAL", dbSingle, 4, false},
        {"DOUBLE", dbDouble, 8, false},  {"FLOAT", dbDouble, 8, false},    {"CURRENCY", dbCurrency, 8, false}, {"MONEY", dbCurrency, 8, false},
        {"COUNTER", dbLong, 4, true},    {"AUTOINCREMENT", dbLong, 4, true}, {"GUID", dbGUID, 16, false},    {"LONGBINARY", dbLongBinary, 0, false},
        {"IMAGE", dbLongBinary, 0, false},
        // clang-format on
    };
    for (const TypeCase& c : cases) {
        // NOT NULL follows each word, which also shows that parsing goes on correctly after a type
        // with a length in brackets. Translating changes nothing in the catalog, so the same field
        // name can be added on every turn.
        const Translation t =
            Translate(QStringLiteral("ALTER TABLE TEAM ADD COLUMN NEWFIELD %1 NOT NULL").arg(QLatin1String(c.word)), catalog);
        ASSERT_TRUE(t.ddl.has_value()) << c.word;
        EXPECT_EQ(t.ddl->action, DdlCommand::Action::AddColumn);
        const FieldInfo& f = t.ddl->fields.at(0);
        EXPECT_EQ(f.type, c.type) << c.word;
        EXPECT_EQ(f.size, c.size) << c.word;
        EXPECT_EQ(bool(f.attributes & dbAutoIncrField), c.counter) << c.word;
        EXPECT_TRUE(f.required) << c.word;
    }
    // Type words are matched whole, so VARCHAR followed by a digit is no type. A text length above
    // 255 is refused as well.
    EXPECT_EQ(translateError(QStringLiteral("ALTER TABLE TEAM ADD COLUMN X VARCHAR2")), errSyntaxInExpression);
    EXPECT_EQ(translateError(QStringLiteral("ALTER TABLE TEAM ADD COLUMN X TEXT(300)")), errSyntaxInExpression);
}

TEST_F(WriteTest, CreateTableAndIndexes)
{
    const Translation ct =
        Translate(QStringLiteral("CREATE TABLE [New T] (ID COUNTER, Code TEXT(10) NOT NULL DEFAULT 'x', Amount SINGLE, "
                                 "CONSTRAINT PrimaryKey PRIMARY KEY (ID), CONSTRAINT CodeIx UNIQUE (Code DESC, Amount))"),
                  catalog);
    ASSERT_TRUE(ct.ddl.has_value());
    EXPECT_EQ(ct.kind, StatementKind::CreateTable);
    const DdlCommand& c = *ct.ddl;
    EXPECT_EQ(c.table, QStringLiteral("New T"));
    ASSERT_EQ(c.fields.size(), 3u);
    EXPECT_TRUE(c.fields[0].attributes & dbAutoIncrField);
    // The single-quoted literal is stored as an expression in double quotes, the same form as the
    // default "\"I\"" in the test tables.
    EXPECT_EQ(c.fields[1].defaultValue, QStringLiteral("\"x\""));
    EXPECT_TRUE(c.fields[1].required);
    // Ordinals count from 0, as in table().
    EXPECT_EQ(c.fields[2].ordinal, 2);
    // Both table constraints come out as indexes, in the order they were written.
    ASSERT_EQ(c.indexes.size(), 2u);
    EXPECT_TRUE(c.indexes[0].primary);
    // A primary key is marked unique without the word UNIQUE; the reverse does not hold, as CodeIx
    // shows.
    EXPECT_TRUE(c.indexes[0].unique);
    EXPECT_EQ(c.indexes[1].name, QStringLiteral("CodeIx"));
    EXPECT_TRUE(c.indexes[1].unique && !c.indexes[1].primary);
    ASSERT_EQ(c.indexes[1].fields.size(), 2u);
    // DESC applies to the one field it follows: Code is descending, Amount is not.
    EXPECT_TRUE(c.indexes[1].fields[0].descending);
    EXPECT_FALSE(c.indexes[1].fields[1].descending);

    const Translation ix =
        Translate(QStringLiteral("CREATE UNIQUE INDEX Hi_Age ON mtevent (Event, Lo_Hi DESC) WITH IGNORE NULL"), catalog);
    EXPECT_EQ(ix.kind, StatementKind::CreateIndex);
    EXPECT_EQ(ix.ddl->table, QStringLiteral("MTEVENT"));
    ASSERT_EQ(ix.ddl->indexes.size(), 1u);
    EXPECT_EQ(ix.ddl->indexes[0].name, QStringLiteral("Hi_Age"));
    EXPECT_TRUE(ix.ddl->indexes[0].unique);
    // The options after WITH set flags on the index: this one leaves Nulls out, and WITH PRIMARY
    // below makes the index the primary key.
    EXPECT_TRUE(ix.ddl->indexes[0].ignoreNulls);
    EXPECT_TRUE(ix.ddl->indexes[0].fields[1].descending);
    const Translation pk = Translate(QStringLiteral("CREATE INDEX ZID ON TEAM (Team) WITH PRIMARY"), catalog);
    EXPECT_TRUE(pk.ddl->indexes[0].primary);

    const Translation di = Translate(QStringLiteral("DROP INDEX ZID ON team"), catalog);
    // The earlier CREATE INDEX was only translated, so no index ZID exists; its name is passed on
    // without a check, while the table is resolved through the catalog.
    EXPECT_EQ(di.ddl->action, DdlCommand::Action::DropIndex);
    EXPECT_EQ(di.ddl->indexName, QStringLiteral("ZID"));
    EXPECT_EQ(di.ddl->table, QStringLiteral("TEAM"));
    const Translation ac = Translate(QStringLiteral("ALTER TABLE TEAM ADD CONSTRAINT TCodeIx UNIQUE (TCode)"), catalog);
    // Adding and dropping a constraint give the same actions as CREATE INDEX and DROP INDEX, so
    // whoever carries them out needs no separate case.
    EXPECT_EQ(ac.ddl->action, DdlCommand::Action::CreateIndex);
    EXPECT_EQ(ac.ddl->indexes.at(0).name, QStringLiteral("TCodeIx"));
    const Translation dc = Translate(QStringLiteral("ALTER TABLE TEAM DROP CONSTRAINT TCodeIx"), catalog);
    EXPECT_EQ(dc.ddl->action, DdlCommand::Action::DropIndex);

    // A dot is not allowed in a name even inside brackets, and names starting with ks_ are
    // refused.
    EXPECT_EQ(translateError(QStringLiteral("CREATE TABLE [a.b] (x TEXT)")), errNotValidName);
    EXPECT_EQ(translateError(QStringLiteral("CREATE TABLE ks_x (x TEXT)")), errNotValidName);
    // Field names are compared without case, so x and X are the same field.
    EXPECT_EQ(translateError(QStringLiteral("CREATE TABLE T2 (x TEXT, X LONG)")), errFieldDefinedTwice);
    EXPECT_EQ(translateError(QStringLiteral("CREATE INDEX i ON NOPE (x)")), errObjectNotFound);
}

} // namespace
} // namespace ks::db::sql::test
