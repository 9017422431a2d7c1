// Mangled statements: every one either fails with an engine error or translates into SQLite text
// that SQLite accepts. Nothing crashes and nothing half-translated reaches SQLite.
#include "TeamTables.h"

namespace ks::db::sql::test {
namespace {

// Gives the tests a single rule for any input, sensible or not. TeamTables supplies both the
// catalog that names are translated against and the open database that judges the result, so the
// two have to describe the same tables.
class RobustnessTest : public TeamTables {
protected:
    // Translates TEXT; when that succeeds, SQLite must accept what came out.
    void check(const QString& text)
    {
        Translation t;
        try {
            t = Translate(text, catalog);
        } catch (const EngineError& e) {
            // A refusal is a valid outcome, but only with a number from 3000 upwards. Any other
            // exception type is not caught here and fails the test.
            EXPECT_GE(e.number(), 3000) << text.toStdString();
            return;
        }
        // A make-table's target does not exist yet: check the SELECT that fills it.
        const bool make = t.kind == StatementKind::MakeTable;
        // A translation can hold several statements, and each is tested because the caller may run
        // any of them. Those that do not apply to a statement kind are empty and skipped. For a
        // make-table both of the first places hold selectSql.
        for (const QString* sql : {make ? &t.selectSql : &t.sql, make ? &t.selectSql : &t.sqlOrIgnore, &t.fetchSql}) {
            if (sql->isEmpty())
                continue;
            sqlite3_stmt* st = nullptr;
            // Preparing compiles the statement and resolves its names against the tables without
            // running it, so an UPDATE or DELETE leaves the fixture's rows alone. The length of -1
            // makes SQLite read up to the first NUL.
            const int rc = sqlite3_prepare_v2(db, sql->toUtf8().constData(), -1, &st, nullptr);
            EXPECT_EQ(rc, SQLITE_OK) << text.toStdString() << "\n  -> " << sql->toStdString() << "\n  " << sqlite3_errmsg(db);
            // After a failed prepare st is null, which sqlite3_finalize accepts as a no-op, so
            // both outcomes share this line.
            sqlite3_finalize(st);
        }
    }
};

// The seeds cover the statement kinds and the odd spellings of the dialect, so that cutting them
// reaches many parser states: inside names, literals, joins, subqueries and function calls.
TEST_F(RobustnessTest, TruncatedAndMangledStatements)
{
    const char* seeds[] = {
        "SELECT DISTINCTROW ENTRY.MEET, ATHLETE,ENTRY.I_R FROM ENTRY INNER JOIN MTEVENTE ON ENTRY.MTEVENT = MTEVENTE.MTEVENT "
        "WHERE ENTRY.MEET=1",
        "select top 2 [ATHLETE].* from ATHLETE where (birth <=#03/14/1999#) and not Inactive order by trim(Group & ''), Last "
        "DESC;",
        "SELECT * from RESULT,ATHLETE,TEAM,Result INNER JOIN Athlete ON RESULT.ATHLETE=ATHLETE.ATHLETE,Result INNER JOIN Team ON "
        "RESULT.TEAM=TEAM.TEAM",
        "UPDATE RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT SET RESULT.EV_SPEC=MTEVENT.EV_SPEC WHERE "
        "RESULT.Score>-5",
        "INSERT INTO MTEVENT SELECT MEET,MTEV,EVENT,SEX FROM MTEVENTE WHERE MTEVENTE.MEET=1 AND VAL(Division & '') IN (1, 2)",
        "delete * FROM result AS R WHERE I_R='I' AND (((exists (select * from Athlete as A where r.athlete = "
        "A.athlete))=False));",
        "SELECT Team, Count(*) AS N FROM RESULT GROUP BY Team HAVING Count(*) > 1 AND Max(Score) BETWEEN 1 AND 200 ORDER BY N "
        "DESC",
        "SELECT RESULT.* INTO TEMP FROM RESULT ORDER BY Score, Result",
        "alter table [MEET] alter column [MNAME] Text(50)",
        "SELECT Last FROM ATHLETE WHERE Last Like 'a*' OR instr(1, Last, 'b') > 0 OR right(Last, 2) = 'th' OR Month(Birth) = 3",
    };
    for (const char* seed : seeds) {
        const QString s = QString::fromUtf8(seed);
        // The bound is inclusive: the first cut leaves the empty text and the last the whole seed.
        for (int cut = 0; cut <= s.size(); ++cut)
            check(s.left(cut));
        // Removes one character at every third position. From abcdef this makes bcdef and then
        // abcef. Unlike a cut, it leaves a tail behind the damage, such as a literal whose opening
        // quote is gone.
        for (int drop = 0; drop < s.size(); drop += 3)
            check(s.left(drop) + s.mid(drop + 1));
    }
}

// Texts the fuzz targets found, each refused with an engine error or translated into SQL SQLite takes.
TEST_F(RobustnessTest, TextsFoundByFuzzing)
{
    // The NUL is appended as a QChar because a plain C string would end at it, and the text would
    // never reach the translator whole.
    const QString texts[] = {
        // A NUL inside a quoted alias once cut the translated statement short.
        QStringLiteral("SELECT (Group & '') AS '") + QChar(1) + QChar(0) + QStringLiteral("'"),
        QStringLiteral("SELECT * FROM ATHLETE WHERE Last = 'a") + QChar(0) + QStringLiteral("' OR 1 = 1"),
        QStringLiteral("SELECT [Last") + QChar(0) + QStringLiteral("x] FROM ATHLETE"),
    };
    for (const QString& text : texts) {
        check(text);
        // check is content with either outcome, so this second translation narrows it: these texts
        // have to be refused, and with number 3075. ADD_FAILURE records an unexpected success
        // without throwing, so the loop goes on.
        try {
            Translate(text, catalog);
            ADD_FAILURE() << "translated: " << text.toStdString();
        } catch (const EngineError& e) {
            EXPECT_EQ(e.number(), 3075) << text.toStdString();
        }
    }
}

TEST_F(RobustnessTest, ProgramShapedTextsTranslate)
{
    const char* texts[] = {
        "SELECT  RESULT.* FROM (RESULT INNER JOIN MEET ON RESULT.MEET=MEET.MEET) inner join mtevent on "
        "result.mtevent=mtevent.mtevent where team=1",
        "SELECT * FROM (RELAY INNER JOIN ENTRY ON RELAY.RELAY = ENTRY.ATHLETE) INNER JOIN MTEVENTE ON "
        "ENTRY.MTEVENT=MTEVENTE.MTEVENT WHERE ENTRY.I_R='R'",
        "SELECT * from ENTRY,RELAY,MTEVENTE,TEAM,Meet,ENTRY INNER JOIN RELAY ON ENTRY.ATHLETE=RELAY.RELAY,ENTRY INNER JOIN "
        "MtEventE ON "
        "ENTRY.MtEvent=MTEVENTE.MtEvent,ENTRY INNER JOIN TEAM ON ENTRY.TEAM = TEAM.TEAM,ENTRY INNER JOIN MEET ON "
        "ENTRY.MEET=MEET.MEET WHERE ENTRY.I_R='R'",
        "SELECT * from RESULT,RELAY,MTEVENT,TEAM,Meet,Result INNER JOIN RELAY ON RESULT.ATHLETE=RELAY.RELAY,Result INNER JOIN "
        "MtEvent ON "
        "RESULT.MtEvent=MTEVENT.MtEvent,RESULT INNER JOIN TEAM ON RESULT.TEAM = TEAM.TEAM,RESULT INNER JOIN MEET ON "
        "RESULT.MEET=MEET.MEET WHERE RESULT.I_R='R'",
        "SELECT distinct LAST,FIRST,ATHLETE.ATHLETE,BIRTH,SEX,ATHLETE.TEAM,TCODE,result.meet FROM (Athlete INNER JOIN TEAM ON "
        "ATHLETE.TEAM = TEAM.TEAM) "
        "INNER JOIN RESULT ON [Athlete].[Athlete] = [RESULT].[Athlete] WHERE (VAL([RESULT].[NT]&'')=2) AND RESULT.I_R<>'R'",
        "SELECT LAST,FIRST,ATHLETE.ATHLETE,BIRTH,SEX,ATHLETE.TEAM,TCODE FROM (Athlete INNER JOIN TEAM ON ATHLETE.TEAM = "
        "TEAM.TEAM)  WHERE "
        "ATHLETE.ATHLETE NOT IN (SELECT RESULT.ATHLETE FROM RESULT WHERE I_R<>'R')",
        "SELECT Last FROM Athlete inner join entry on athlete.athlete=entry.athlete where not inactive and athlete.athlete not "
        "in (select athlete "
        "from result inner join meet on result.meet = meet.meet where i_r<>'R' AND VAL(NT&'')=2)",
        "SELECT * FROM ENTRY INNER JOIN MEET ON ENTRY.MEET = MEET.MEET ORDER BY START DESC;",
        "SELECT TOP 20 * FROM ATHLETE LEFT JOIN RESULT ON ATHLETE.ATHLETE=RESULT.ATHLETE ",
        "SELECT top 1 RESULT.* FROM RESULT INNER JOIN MEET ON RESULT.MEET=MEET.MEET ORDER BY MEET.START DESC",
        "UPDATE RESULT INNER JOIN MTEVENT ON RESULT.MTEVENT=MTEVENT.MTEVENT SET Score=Lo_Hi,NT=1 WHERE (((RESULT.I_R)='N'));",
        "UPDATE RESULT SET Score=ABS(Score) * -1 WHERE Score+-24 > 0",
    };
    for (const char* text : texts) {
        // check alone would pass a refused text. Requiring 0, meaning no error, first makes sure
        // that these shapes really translate before SQLite judges the result.
        EXPECT_EQ(translateError(QString::fromUtf8(text)), 0) << text;
        check(QString::fromUtf8(text));
    }
}

// Three separate ways to nest are tried: parentheses in an expression, a run of minus signs, and
// parentheses in FROM. Each needs its own limit, because a recursive descent through thousands of
// levels can exhaust the stack, which no exception handler would catch.
TEST_F(RobustnessTest, DeepNestingIsRefused)
{
    const QString deep = QStringLiteral("SELECT ") + QString(5000, QLatin1Char('(')) + QStringLiteral("1")
                         + QString(5000, QLatin1Char(')')) + QStringLiteral(" FROM TEAM");
    EXPECT_EQ(translateError(deep), errSyntaxInExpression);
    EXPECT_EQ(translateError(QStringLiteral("SELECT ") + QString(5000, QLatin1Char('-')) + QStringLiteral("1 FROM TEAM")),
              errSyntaxInExpression);
    EXPECT_EQ(translateError(QStringLiteral("SELECT 1 FROM ") + QString(5000, QLatin1Char('(')) + QStringLiteral("TEAM")),
              errSyntaxInExpression);
    // Moderate nesting is fine.
    EXPECT_EQ(run(QStringLiteral("SELECT ((((((1)))))) + -(-(2)) FROM TEAM WHERE Team=1")), QStringLiteral("3"));
}

} // namespace
} // namespace ks::db::sql::test
