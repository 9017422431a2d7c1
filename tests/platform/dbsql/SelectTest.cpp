// SELECT texts of the program's dialect, checked by running their translations.
#include "TeamTables.h"

namespace ks::db::sql::test {
namespace {

// Uses the tables and rows of TeamTables without change. Most tests compare rows as text, with a
// bar between columns and a semicolon between rows; the others read the Translation itself, for
// what rows cannot show, such as keys, source fields and parameters.
class SelectTest : public TeamTables {};

// A statement of the dialect and the rows it has to give, in the fixture's text form. An empty
// rows text means that no row is expected.
struct RowsCase {
    const char* jet;
    const char* rows;
};

// Constructs where a naive SQLite reading runs and gives another result.
TEST_F(SelectTest, SilentConstructsGiveTheEnginesRows)
{
    const RowsCase cases[] = {
        // True is stored as -1: EXPORT=TRUE must find the -1 rows.
        {"SELECT CLast FROM COACHES WHERE EXPORT=TRUE", "Yang;Vu"},
        {"SELECT CLast FROM COACHES WHERE EXPORT<>True AND Head=False", "Xu"},
        {"select CLast from COACHES where not Export", "Xu;Wu"},
        // EXISTS gives 1, yet compares equal to True.
        {"SELECT TCode FROM TEAM WHERE (exists (select * from COACHES as C where C.Team = TEAM.Team))=True", "AAA;bbb"},
        {"SELECT TCode FROM TEAM WHERE (((exists (select * from COACHES as C where C.Team = TEAM.Team))=False))", "CC"},
        // A set flag sorts before a cleared one.
        {"SELECT CLast FROM COACHES ORDER BY HEAD, CLast", "Wu;Yang;Vu;Xu"},
        // & keeps the non-Null part: Null & '' is ''.
        {"SELECT Athlete FROM ATHLETE WHERE Group & '' = ''", "2;4"},
        {"SELECT Athlete FROM ATHLETE WHERE TRIM(Class & '') <> '' ORDER BY Athlete", "1;2;3"},
        {"SELECT Last & ', ' & First FROM ATHLETE WHERE Athlete=1", "Smith, John"},
        {"SELECT NULL & NULL FROM TEAM WHERE Team=1", "NULL"},
        // One value among empty texts and Nulls gives its own text; empty texts alone an empty one.
        {"SELECT '' & '' & Null, Null & Last & '', '' & First FROM ATHLETE WHERE Athlete=1", "|Smith|John"},
        {"SELECT Len(Team & ''), Len(1.5 & ''), Len('' & -7), Len(Null & 12 & '') FROM TEAM WHERE Team=1", "1|3|2|2"},
        {"SELECT Team FROM TEAM WHERE Team & '' = '2'", "2"},
        // + with a text operand joins texts.
        {"SELECT right('   ' + TCode,3) FROM TEAM ORDER BY Team", "AAA;bbb; CC"},
        // / divides as reals.
        {"SELECT MtEvent FROM MTEVENT WHERE LO_HI / 100>=11.1 AND Meet=1", "1;2"},
        {"SELECT Int(lo_hi / 100), fix(lo_hi/100), lo_hi mod 100 FROM MTEVENT WHERE MtEvent=1", "11|11|12"},
        {"SELECT Int(-1.5), Fix(-1.5), 7 \\ 2, 2.5 \\ 1, -7 mod 3 FROM TEAM WHERE Team=1", "-2|-1|3|2|-1"},
        // Val reads decimals; Null and text without a number count as 0 once guarded with & ''.
        {"SELECT Result FROM RESULT WHERE VAL(RESULT.WIND & '')<=2 AND Meet=1 AND I_R='I' ORDER BY Result", "1;3;4;5;6"},
        {"SELECT VAL([RESULT].[NT]&'') FROM RESULT WHERE Result=1", "2"},
        // Text comparisons ignore case, also for expressions.
        {"SELECT MName FROM MEET WHERE left(mname,5)='Goals'", "GOALS 2021"},
        {"SELECT Athlete FROM ATHLETE WHERE CLASS='SR'", "3"},
        {"SELECT Athlete FROM ATHLETE WHERE 'SR'=CLASS", "3"},
        {"SELECT Athlete FROM ATHLETE WHERE trim(Last) & '' = 'ADAMS'", "2"},
        {"SELECT TCode FROM TEAM WHERE TCode IN ('aaa','BBB')", "AAA;bbb"},
        {"SELECT TCode FROM TEAM WHERE TCode & '' IN ('aaa','BBB')", "AAA;bbb"},
        {"SELECT Athlete FROM ATHLETE WHERE instr(Last,'B') > 0", "3;4"},
        {"SELECT Athlete FROM ATHLETE WHERE Last Like 'o*'", "4"},
        {"SELECT Athlete FROM ATHLETE WHERE Last Like '[a-c]*' ORDER BY Athlete", "2;3"},
        // Text expressions sort without regard to case; Null sorts with the empty text first.
        {"SELECT Athlete FROM ATHLETE ORDER BY trim(Group & ''), Athlete", "2;4;1;5;3"},
        {"SELECT Last FROM ATHLETE ORDER BY Last", "adams;Brown;O'Brien;Smith;Zed"},
        {"SELECT Last FROM ATHLETE ORDER BY Last & ''", "adams;Brown;O'Brien;Smith;Zed"},
        {"SELECT Count(*) FROM (SELECT DISTINCT trim(Group & '') AS G FROM ATHLETE WHERE Group & '' <> '')", "2"},
        {"SELECT min(TCode & ''), max(TCode & '') FROM TEAM", "AAA|CC"},
        // Dates: both literal orders, sentinels distinct from each other and from Null.
        {"SELECT Athlete FROM ATHLETE WHERE birth <=#03/14/1999# ORDER BY Athlete", "1;4;5"},
        {"SELECT Athlete FROM ATHLETE WHERE birth > #03/14/1999#", "2"},
        {"SELECT Athlete FROM ATHLETE WHERE birth = #1999/03/14#", "1"},
        {"SELECT Athlete FROM ATHLETE WHERE birth = #12/30/1899#", "4"},
        {"SELECT Athlete FROM ATHLETE WHERE birth Is Null", "3"},
        {"SELECT Athlete FROM ATHLETE WHERE MONTH(ATHLETE.BIRTH)=3 AND Year(Birth)=1999 AND Day(Birth)=14", "1"},
        {"SELECT ISDATE(Birth), IsNull(Birth) FROM ATHLETE WHERE Athlete IN (1,3)", "-1|0;0|-1"},
        // TOP with ORDER BY keeps the ties of the last row.
        {"SELECT TOP 2 Result FROM RESULT ORDER BY NT DESC, Result", "1;3"},
        {"SELECT Count(*) FROM (SELECT TOP 3 Result FROM RESULT ORDER BY NT DESC)", "7"},
        {"SELECT TOP 3 Result FROM RESULT ORDER BY NT DESC, Result", "1;3;2"},
        {"SELECT TOP 1 Result FROM RESULT WHERE NT=0", "2"},
    };
    // The translation is printed with a failure because these statements run without an error
    // either way, so only the SQL shows which construct was misread.
    for (const RowsCase& c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.jet)), QString::fromUtf8(c.rows)) << c.jet << "\n"
                                                                            << sqlOf(QString::fromUtf8(c.jet)).toStdString();
}

TEST_F(SelectTest, TopKeepsEveryRowTiedWithTheLastOne)
{
    // Twelve places asked for, the twelfth shared by two rows: thirteen rows.
    table(QStringLiteral("TMREG"), {{"TEAM_REG", dbLong}, {"TREG_NAME", dbText, 20}});
    // The thirteenth row repeats the number 12, giving 1 to 12, then 12, 14 and 15. The tied rows
    // differ only in their names, r12 and r13.
    for (int i = 1; i <= 15; ++i)
        native(QStringLiteral("INSERT INTO TMREG VALUES (%1, 'r%2')").arg(i == 13 ? 12 : i).arg(i));
    const QString rows = run(QStringLiteral("select top 12 TMREG.* FROM TMREG order by TEAM_REG"));
    EXPECT_EQ(rows.split(QLatin1Char(';')).size(), 13) << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("12|r12")) && rows.contains(QStringLiteral("12|r13"))) << rows.toStdString();
    // The tie wrapper is not updatable; its columns are still the table's.
    const Translation t = Translate(QStringLiteral("select top 12 TMREG.* FROM TMREG order by TEAM_REG"), catalog);
    EXPECT_FALSE(t.updatable);
    // The size is asserted before the index is used, so a missing column ends the test instead of
    // reading past the end.
    ASSERT_EQ(t.columns.size(), 2u);
    EXPECT_EQ(t.columns[1].name, QStringLiteral("TREG_NAME"));
    // DISTINCT has to act before the ties are counted. Two athletes have the value M, and counting
    // ties over the raw rows would return it twice.
    EXPECT_EQ(run(QStringLiteral("SELECT DISTINCT TOP 1 Sex FROM ATHLETE ORDER BY Sex DESC")), QStringLiteral("M"));
    // ORDER BY an output name.
    EXPECT_EQ(run(QStringLiteral("SELECT TOP 1 Last & '' AS L FROM ATHLETE ORDER BY L DESC")), QStringLiteral("Zed"));
    // The order goes by the output name L and still ignores case: byte by byte, Smith would come
    // before adams.
    EXPECT_EQ(run(QStringLiteral("SELECT Last & '' AS L FROM ATHLETE WHERE Athlete < 3 ORDER BY L")),
              QStringLiteral("adams;Smith"));
    EXPECT_EQ(run(QStringLiteral("SELECT Sex, Count(*) AS N FROM ATHLETE GROUP BY Sex ORDER BY N DESC")),
              QStringLiteral("F|3;M|2"));
}

TEST_F(SelectTest, DistinctRowDependsOnTheQueryShape)
{
    // Columns from ENTRY only: one row per ENTRY row, not per distinct value.
    native(QStringLiteral("INSERT INTO MTEVENTE VALUES (1,100,'M',1,1,'V',1)")); // a second event row for MtEvent 1
    // The three equal rows are three different ENTRY rows. An ENTRY row that meets both event rows
    // is still given once, so neither the plain join nor a comparison of the values would give
    // this result.
    EXPECT_EQ(
        run(QStringLiteral("SELECT DISTINCTROW ENTRY.MEET, ATHLETE, ENTRY.I_R FROM ENTRY INNER JOIN MTEVENTE ON ENTRY.MTEVENT = "
                           "MTEVENTE.MTEVENT WHERE ENTRY.ATHLETE=1 AND ENTRY.MEET=1")),
        QStringLiteral("1|1|I;1|1|I;1|1|I"));
    // Plain DISTINCT would give one.
    EXPECT_EQ(
        run(QStringLiteral("SELECT DISTINCT ENTRY.MEET, ATHLETE, ENTRY.I_R FROM ENTRY INNER JOIN MTEVENTE ON ENTRY.MTEVENT = "
                           "MTEVENTE.MTEVENT WHERE ENTRY.ATHLETE=1 AND ENTRY.MEET=1")),
        QStringLiteral("1|1|I"));
    // Columns from MEET over MTEVENT: one row per meet used.
    EXPECT_EQ(run(QStringLiteral(
                  "SELECT DISTINCTROW MEET.MName FROM MEET INNER JOIN MTEVENT ON MEET.MEET = MTEVENT.MEET ORDER BY MEET.MName")),
              QStringLiteral("City Relays;GOALS 2021"));
    // Columns from every table: the keyword changes nothing.
    EXPECT_EQ(
        run(QStringLiteral(
            "SELECT DISTINCTROW MEET.Meet, MTEVENT.MtEvent FROM MEET INNER JOIN MTEVENT ON MEET.MEET = MTEVENT.MEET ORDER BY 2")),
        QStringLiteral("1|1;1|2;1|3;2|4"));

    // One table: duplicates stay and the query stays updatable.
    table(QStringLiteral("ATHMEETS"), {{"ATH", dbLong}, {"MEET", dbLong}});
    // The pair (1,1) is stored twice and (2,1) three times, so all six rows have to come back. Any
    // removal by value would leave three.
    native(QStringLiteral("INSERT INTO ATHMEETS VALUES (1,1),(1,1),(1,2),(2,1),(2,1),(2,1)"));
    const QString text = QStringLiteral("SELECT DISTINCTROW ATH, MEET FROM ATHMEETS ORDER BY ATH, MEET");
    EXPECT_EQ(run(text), QStringLiteral("1|1;1|1;1|2;2|1;2|1;2|1"));
    const Translation t = Translate(text, catalog);
    EXPECT_TRUE(t.updatable);
    ASSERT_EQ(t.keys.size(), 1u);
    // The key follows the visible columns: ATH and MEET are 0 and 1, so the hidden key column is
    // 2.
    EXPECT_EQ(t.keys[0].columnIndex, 2);
    EXPECT_TRUE(t.columns[0].updatable);

    // The join form keeps a keyset of the tables that give columns.
    const Translation j =
        Translate(QStringLiteral("SELECT DISTINCTROW MEET.* FROM MEET INNER JOIN MTEVENT ON MEET.MEET = MTEVENT.MEET"), catalog);
    EXPECT_TRUE(j.updatable);
    // MTEVENT takes part in the join but gives no column, so it has no key. One MEET row is given
    // once however many events it has, and a single event key could not stand for it.
    ASSERT_EQ(j.keys.size(), 1u);
    EXPECT_EQ(j.keys[0].table, QStringLiteral("MEET"));
    // An aggregate query drops the keyword.
    EXPECT_EQ(run(QStringLiteral("SELECT DISTINCTROW Sum(RESULT.Score) AS PTS FROM RESULT INNER JOIN TEAM ON "
                                 "RESULT.TEAM = TEAM.TEAM GROUP BY TEAM.TEAM ORDER BY 1")),
              QStringLiteral("160;270"));
}

TEST_F(SelectTest, StarOverAJoinNamesSharedFieldsBySource)
{
    const QString text =
        QStringLiteral("select * from relay inner join entry on relay.relay=entry.athlete WHERE ENTRY.MEET=1 ORDER BY Letter");
    // A field that occurs in both tables is prefixed with the source as the query spells it,
    // followed by the field as the table stores it: relay.Meet joins the query's lower case with
    // the stored Meet. Letter and MtEvent occur once and stay bare.
    const QStringList names = columnNames(text);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Relay"), QStringLiteral("relay.Meet"), QStringLiteral("relay.Team"),
                                  QStringLiteral("Letter"), QStringLiteral("Entry"), QStringLiteral("entry.Meet"),
                                  QStringLiteral("entry.Team"), QStringLiteral("Athlete"), QStringLiteral("MtEvent"),
                                  QStringLiteral("I_R")}))
        << names.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(run(text), QStringLiteral("10|1|1|A|1|1|1|10|4|R;11|1|2|B|2|1|2|11|4|R"));
    const Translation t = Translate(text, catalog);
    // The source names use the stored spelling, RELAY, although the query and the column's display
    // name say relay.
    EXPECT_EQ(t.columns[1].sourceTable, QStringLiteral("RELAY"));
    EXPECT_EQ(t.columns[1].sourceField, QStringLiteral("Meet"));
    EXPECT_TRUE(t.updatable);
    ASSERT_EQ(t.keys.size(), 2u);
    // keyIndex points into keys and not into the columns. Column 5 is entry.Meet, so it belongs to
    // the second key, the one for ENTRY.
    EXPECT_EQ(t.columns[5].keyIndex, 1);
    // The link records which fields the join equates, left and right as in the ON clause, again in
    // their stored spelling.
    ASSERT_EQ(t.joinLinks.size(), 1u);
    EXPECT_EQ(t.joinLinks[0].leftField, QStringLiteral("Relay"));
    EXPECT_EQ(t.joinLinks[0].rightField, QStringLiteral("Athlete"));

    // The alias column, then the full expansion; unnamed expressions are Expr1000, Expr1001...
    EXPECT_EQ(columnNames(QStringLiteral("SELECT Team.Team as T, * from Team where Team=1")).first(), QStringLiteral("T"));
    EXPECT_EQ(
        columnNames(QStringLiteral(
            "SELECT Last & '', count(*), TCode FROM ATHLETE INNER JOIN TEAM ON ATHLETE.Team=TEAM.Team GROUP BY Last, TCode")),
        (QStringList{QStringLiteral("Expr1000"), QStringLiteral("Expr1001"), QStringLiteral("TCode")}));
    // Explicit columns follow the same rule.
    EXPECT_EQ(columnNames(
                  QStringLiteral("SELECT ATHLETE.Team, TEAM.Team, Last FROM ATHLETE INNER JOIN TEAM ON ATHLETE.Team=TEAM.Team")),
              (QStringList{QStringLiteral("ATHLETE.Team"), QStringLiteral("TEAM.Team"), QStringLiteral("Last")}));
}

TEST_F(SelectTest, CommaListWithRepeatedJoinsIsOneJoin)
{
    // Read literally, the commas would multiply the single tables with four separate joins, each
    // with its own RESULT. The translator has to recognise the repeated names and attach every ON
    // condition to the same five tables.
    const QString verbatim = QStringLiteral("SELECT * from RESULT,ATHLETE,MTEVENT,TEAM,Meet,Result INNER JOIN Athlete ON "
                                            "RESULT.ATHLETE=ATHLETE.ATHLETE,Result INNER JOIN MtEvent ON "
                                            "RESULT.MTEVENT=MTEVENT.MTEVENT,Result INNER JOIN Team ON "
                                            "RESULT.TEAM=TEAM.TEAM,Result INNER JOIN Meet ON RESULT.MEET=MEET.MEET "
                                            "WHERE RESULT.I_R='I' ORDER BY RESULT.RESULT");
    // The same query written as ordinary nested joins, used as the reference for the rows.
    const QString plain = QStringLiteral("SELECT RESULT.* FROM (((RESULT INNER JOIN ATHLETE ON RESULT.ATHLETE=ATHLETE.ATHLETE) "
                                         "INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT) "
                                         "INNER JOIN TEAM ON RESULT.TEAM=TEAM.TEAM) INNER JOIN MEET ON RESULT.MEET=MEET.MEET "
                                         "WHERE RESULT.I_R='I' ORDER BY RESULT.RESULT");
    const Translation t = Translate(verbatim, catalog);
    // Only the first column is rendered. The two statements select different columns, but both
    // start with the Result field, so this is the part that can be compared.
    const QString a = runNative(t.sql, {}, 1);
    EXPECT_EQ(a, QStringLiteral("1;2;3;4")) << t.sql.toStdString();
    EXPECT_EQ(a, runNative(Translate(plain, catalog).sql, {}, 1));
    // One instance per table: the first columns are RESULT's, and a shared name is qualified.
    EXPECT_EQ(t.columns[0].name, QStringLiteral("Result"));
    EXPECT_EQ(t.columns[1].name, QStringLiteral("RESULT.Athlete"));
    // One key for each of the five tables. A table joined a second time would add another.
    EXPECT_EQ(t.keys.size(), 5u);

    // The shortest form of the pattern: both tables listed, then joined to each other, without a
    // third one between them.
    const QString two = QStringLiteral(
        "select Last, TCode from athlete, team, athlete inner join team on athlete.team = team.team order by Last");
    EXPECT_EQ(run(two), QStringLiteral("adams|AAA;Brown|bbb;O'Brien|bbb;Smith|AAA"));
}

TEST_F(SelectTest, SingleTableReadsComeInInsertionOrder)
{
    // Team 0 has the smallest number but is inserted last, so ordering by the key would bring it
    // to the front.
    native(QStringLiteral("INSERT INTO TEAM VALUES (0,'ZZ','Zero',NULL)"));
    EXPECT_EQ(run(QStringLiteral("SELECT Team FROM TEAM")), QStringLiteral("1;2;3;0"));
    // The source text has no ORDER BY. SQLite promises no order without one, so the translation
    // adds the rowid itself.
    EXPECT_TRUE(sqlOf(QStringLiteral("SELECT * FROM TEAM")).endsWith(QStringLiteral("ORDER BY \"TEAM\".rowid")));
}

TEST_F(SelectTest, SubqueriesAggregatesAndLexicalQuirks)
{
    // Several cases turn on how a word is read. FIRST and LAST are functions before a parenthesis
    // although ATHLETE has fields of these names, and GROUP after a dot is a field. The text
    // ''ORDER has no blank between literal and keyword, and +-24 is a plus with a signed number,
    // so a score of 100 gives 76. Nz(NULL) is an empty text, which shows as nothing between two
    // bars.
    const RowsCase cases[] = {
        {"SELECT  count (athlete) as theCount fROM ATHLETE WHERE Sex='F'", "3"},
        {"SELECT distinct(Sex) FROM ATHLETE ORDER BY Sex", "F;M"},
        {"select TCode from TEAM where trim(Name & '') <> ''ORDER BY Team", "AAA;bbb;CC"},
        {"SELECT Score+-24 FROM RESULT WHERE Result=1", "76"},
        {"SELECT Result FROM RESULT WHERE RESULT.TEAM NOT IN (SELECT DISTINCT TEAM.TEAM FROM TEAM) ORDER BY Result", ""},
        {"SELECT Team, Count(*) FROM RESULT GROUP BY Team HAVING Count(*) > 1 ORDER BY Team", "1|3;2|3"},
        {"SELECT Last FROM ATHLETE WHERE Athlete = (SELECT Max(Athlete) FROM RESULT WHERE Team=1)", "adams"},
        {"SELECT FIRST(Last), LAST(Last) FROM ATHLETE", "Smith|Zed"},
        {"SELECT [ATH].[Last] FROM [ATHLETE] AS [ATH] WHERE [ATH].[Athlete]=3", "Brown"},
        {"SELECT ATHLETE.GROUP FROM ATHLETE WHERE ATHLETE.GROUP='b'", "B"},
        {"SELECT ATHLETE.Athlete FROM ATHLETE LEFT JOIN RESULT ON ATHLETE.Athlete = RESULT.Athlete WHERE RESULT.Result Is Null "
         "ORDER BY 1",
         "4;5"},
        {"SELECT \"abc\" FROM TEAM WHERE Team=1", "abc"},
        {"SELECT Yes, No, True, False FROM TEAM WHERE Team=1", "-1|0|-1|0"},
        {"SELECT IIf(Head, 'H', 'A'), Nz(NULL), UCase(CLast), Len(CLast) FROM COACHES WHERE Coach=2", "H||YANG|4"},
        {"SELECT Sex, Count(*) FROM ATHLETE GROUP BY Sex UNION SELECT 'X', 0 FROM TEAM WHERE Team=1 ORDER BY Sex", "F|3;M|2;X|0"},
    };
    for (const RowsCase& c : cases) {
        const QString jet = QString::fromUtf8(c.jet);
        EXPECT_EQ(run(jet), QString::fromUtf8(c.rows)) << c.jet << "\n" << sqlOf(jet).toStdString();
    }
}

TEST_F(SelectTest, TextsBuiltFromPieces)
{
    // Nested joins with redundant parentheses, as a points query builds them.
    EXPECT_EQ(
        run(QStringLiteral(
            "SELECT DISTINCTROW Sum(RESULT.Score) AS PTS,FIRST(RESULT.Athlete) AS ATH FROM (((ATHLETE INNER JOIN RESULT ON "
            "ATHLETE.ATHLETE=RESULT.AthLETE)INNER JOIN MEET ON MEET.MEET=RESULT.MEET)) WHERE RESULT.I_R='I' AND result.Score>0 "
            "GROUP BY ATHLETE.ATHlete ORDER BY 1")),
        QStringLiteral("80|2;130|3;190|1"));
    // A correlated subquery whose own table has an alias: the outer table keeps its name.
    table(QStringLiteral("ATHMEETS"), {{"ATH", dbLong}, {"MEET", dbLong}});
    // Only the pair (1,1) occurs twice. [ATHMEETS].[MEET] must mean the outer row, because the
    // inner table is known as Tmp: for the outer row (1,2) no group of meet 2 has two rows, so it
    // is left out. Bound to the inner table, the condition would hold for every group and (1,2)
    // would be returned too.
    native(QStringLiteral("INSERT INTO ATHMEETS VALUES (1,1),(1,1),(1,2),(2,1)"));
    EXPECT_EQ(run(QStringLiteral(
                  "SELECT ATH, MEET FROM ATHMEETS WHERE [ATH] In (SELECT [ATH] FROM [ATHMEETS] As Tmp GROUP BY [ATH],[MEET] "
                  "HAVING Count(*)>1 And [MEET] = [ATHMEETS].[MEET])")),
              QStringLiteral("1|1;1|1"));
    // Words that are keywords only after a term are names elsewhere.
    table(QStringLiteral("CODE"), {{"Abbr", dbText, 3}, {"Desc", dbText, 20}, {"Type", dbLong}});
    native(QStringLiteral("INSERT INTO CODE VALUES ('RUN','Running',3),('jmp','Jumping',3)"));
    // The first Desc after BY is the field and the second the direction, so Running comes before
    // Jumping.
    EXPECT_EQ(run(QStringLiteral("SELECT Abbr, Desc FROM CODE ORDER BY Desc DESC")), QStringLiteral("RUN|Running;jmp|Jumping"));
    // Both rows have type 3, so Abbr decides, and without regard to case jmp comes before RUN.
    EXPECT_EQ(run(QStringLiteral("SELECT right('   ' + ABBR,3),CODE.DESC FROM CODE order by type,Abbr")),
              QStringLiteral("jmp|Jumping;RUN|Running"));
    // Text compared with a number field still converts.
    EXPECT_EQ(run(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Team='2'")), QStringLiteral("3;4"));
}

TEST_F(SelectTest, UnknownNamesAreParameters)
{
    // MEET has no field TYPE, so that name becomes a parameter instead of an error, even though
    // its table is known.
    const QString text = QStringLiteral("SELECT MName FROM MEET WHERE (MEET.START>=#1/1/2024# or MEET.TYPE='G') ORDER BY Meet");
    const Translation t = Translate(text, catalog);
    ASSERT_EQ(t.parameterNames.size(), 1u);
    EXPECT_EQ(t.parameterNames[0], QStringLiteral("MEET.TYPE"));
    // Running without a value for the parameter fails. A misspelt field is therefore noticed at
    // this point and not while translating.
    EXPECT_THROW(run(text), EngineError);
    // With X the comparison is false for every meet and only the dates select rows; G below adds
    // GOALS 2021, which the date condition leaves out.
    EXPECT_EQ(run(text, {}, {{QStringLiteral("MEET.TYPE"), QStringLiteral("X")}}), QStringLiteral("City Relays;Indoor Open"));
    EXPECT_EQ(run(text, {}, {{QStringLiteral("MEET.TYPE"), QStringLiteral("G")}}),
              QStringLiteral("City Relays;GOALS 2021;Indoor Open"));
    // Positional and named parameters share one numbering; a value is bound, never spliced.
    const Translation p =
        Translate(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last=? AND [Which Sex]=Sex AND First<>?"), catalog);
    // The entries follow the order in the text: a question mark, Which Sex, a question mark. A
    // positional parameter has an empty name, which is how a caller tells it from a named one.
    ASSERT_EQ(p.parameterNames.size(), 3u);
    EXPECT_TRUE(p.parameterNames[0].isEmpty());
    EXPECT_EQ(p.parameterNames[1], QStringLiteral("Which Sex"));
    // The quote inside the bound value needs no doubling, and the comparison ignores case for a
    // parameter just as it does for a literal.
    EXPECT_EQ(run(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last=?"), {QStringLiteral("o'brien")}), QStringLiteral("4"));
}

TEST_F(SelectTest, UpdatableSelectsCarryAKeysetAndAFetch)
{
    const Translation t = Translate(
        QStringLiteral("SELECT Last, TCode FROM ATHLETE INNER JOIN TEAM ON ATHLETE.Team = TEAM.Team WHERE Sex=? ORDER BY Last"),
        catalog);
    ASSERT_TRUE(t.updatable);
    ASSERT_EQ(t.keys.size(), 2u);
    // Last and TCode take 0 and 1, so the keys of ATHLETE and TEAM follow as 2 and 3, in the order
    // of the join.
    EXPECT_EQ(t.keys[0].columnIndex, 2);
    EXPECT_EQ(t.keys[1].columnIndex, 3);
    // The whole row: visible columns then keys.
    const QString all = runNative(t.sql, {QStringLiteral("F")});
    EXPECT_EQ(all, QStringLiteral("adams|AAA|2|1;O'Brien|bbb|4|2"));
    // Re-reading one keyset row by its keys.
    ASSERT_EQ(t.fetchParameterNames.size(), 1u);
    // The query's own parameter is bound first and then the keys in the order of t.keys: athlete
    // 4, team 2. Only the visible columns come back, and fetchParameterNames does not count the
    // keys.
    EXPECT_EQ(runNative(t.fetchSql, {QStringLiteral("F"), 4, 2}), QStringLiteral("O'Brien|bbb"));
    // Read-only shapes.
    for (const char* ro : {"SELECT DISTINCT Sex FROM ATHLETE", "SELECT Sex, Count(*) FROM ATHLETE GROUP BY Sex",
                           "SELECT TOP 2 Last FROM ATHLETE ORDER BY Last", "SELECT X.Last FROM (SELECT Last FROM ATHLETE) AS X"})
        EXPECT_FALSE(Translate(QString::fromUtf8(ro), catalog).updatable) << ro;
    // Expression columns are not updatable.
    const Translation e = Translate(QStringLiteral("SELECT Last, Last & '' AS L2 FROM ATHLETE"), catalog);
    EXPECT_TRUE(e.columns[0].updatable);
    // L2 has no single field to write to, although it shows the same text as the column beside it.
    EXPECT_FALSE(e.columns[1].updatable);
    // A text expression has no field to take its size from and is reported as text of 255
    // characters.
    EXPECT_EQ(e.columns[1].type, dbText);
    EXPECT_EQ(e.columns[1].size, 255);
}

TEST_F(SelectTest, TextAfterTheEndAndOtherErrors)
{
    // The semicolon ends the statement, and only blanks may follow it. The list that goes on
    // behind it is refused and not ignored, and so is a second semicolon further down.
    EXPECT_EQ(translateError(QStringLiteral("SELECT * FROM RESULT ORDER BY SCORE,NT; ,SORT_ID")), errCharactersAfterEnd);
    EXPECT_EQ(translateError(QStringLiteral("SELECT * FROM RESULT ORDER BY SCORE,NT;  ")), 0);
    EXPECT_EQ(run(QStringLiteral("select TCode from TEAM order by Team;")), QStringLiteral("AAA;bbb;CC"));
    EXPECT_EQ(translateError(QStringLiteral("SELECT * FROM TEAM;;")), errCharactersAfterEnd);

    struct ErrorCase {
        const char* jet;
        int number;
    };
    // Each number names the stage that refused the text. An unknown table is errObjectNotFound, a
    // function the dialect lacks is errUndefinedFunction, and malformed or unsupported syntax is
    // errSyntaxInExpression. An impossible date such as #13/13/2000# counts as a syntax error, and
    // so does an aggregate in WHERE.
    const ErrorCase cases[] = {
        {"SELECT * FROM Meet where MType = 'O' WHERE MName='x' ORDER BY Start DESC", errSyntaxInExpression},
        {"SELECT * FROM RELAY ORDER BY ,Letter", errSyntaxInExpression},
        {"SELECT * FROM NOPE", errObjectNotFound},
        {"SELECT Format(Birth, 'yyyy') FROM ATHLETE", errUndefinedFunction},
        {"SELECT DateDiff('d', Birth, Birth) FROM ATHLETE", errUndefinedFunction},
        {"TRANSFORM Count(*) SELECT Sex FROM ATHLETE GROUP BY Sex PIVOT Class", errSyntaxInExpression},
        {"PARAMETERS x Text; SELECT * FROM ATHLETE", errSyntaxInExpression},
        {"SELECT TOP 10 PERCENT * FROM ATHLETE", errSyntaxInExpression},
        {"SELECT Last FROM ATHLETE WHERE Last = 'open", errSyntaxInExpression},
        {"SELECT Last FROM [ATHLETE WHERE x", errSyntaxInExpression},
        {"SELECT Last FROM ATHLETE WHERE Birth = #13/13/2000#", errSyntaxInExpression},
        {"SELECT Last FROM ATHLETE WHERE Count(*) > 1", errSyntaxInExpression},
        {"SELECT X.* FROM ATHLETE", errSyntaxInExpression},
        {"SELECT * FROM ATHLETE WHERE Last @ 'x'", errSyntaxInExpression},
        {"", errSyntaxInExpression},
        {"SELECT * FROM ATHLETE FULL JOIN TEAM ON ATHLETE.Team=TEAM.Team", errSyntaxInExpression},
        // A bare name found in two tables is ambiguous.
        {"SELECT Team FROM ATHLETE LEFT JOIN RESULT ON ATHLETE.Athlete = RESULT.Athlete", 3079},
    };
    // translateError gives 0 for a text that translates, so a statement accepted by mistake fails
    // its case as well.
    for (const ErrorCase& c : cases)
        EXPECT_EQ(translateError(QString::fromUtf8(c.jet)), c.number) << c.jet;
}

TEST_F(SelectTest, NamesAreQuotedWhateverTheyHold)
{
    // The names hold a parenthesis, a blank and a double quote. Unquoted, the first would read as
    // a function call, and the last would end its own quoting unless doubled.
    table(QStringLiteral("ODD"), {{"ATH(1)", dbLong}, {"ADDR Field", dbText, 20}, {"Sel\"ect", dbText, 5}});
    native(QStringLiteral("INSERT INTO ODD VALUES (1, 'here', 'q')"));
    // The names are found without regard to case, both the table and its fields.
    EXPECT_EQ(run(QStringLiteral("SELECT [ATH(1)], [addr field] AS [ADDR Field], [Sel\"ect] FROM [odd] WHERE ([ATH(1)]=1)")),
              QStringLiteral("1|here|q"));
    // The stored spelling of the names is what SQLite sees.
    EXPECT_TRUE(sqlOf(QStringLiteral("SELECT [addr field] FROM odd")).contains(QStringLiteral("\"ODD\".\"ADDR Field\"")));
    // The quote inside the name appears doubled between the outer quotes, so SQLite reads one name
    // and not two pieces.
    EXPECT_TRUE(sqlOf(QStringLiteral("SELECT [Sel\"ect] FROM odd")).contains(QStringLiteral("\"Sel\"\"ect\"")));
    // A quote inside a literal cannot end it.
    EXPECT_EQ(run(QStringLiteral("SELECT Athlete FROM ATHLETE WHERE Last='O''Brien' OR Last='x'' OR ''1''=''1'")),
              QStringLiteral("4"));
}

} // namespace
} // namespace ks::db::sql::test
