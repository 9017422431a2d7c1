// The query functions, Find criteria, quoting, defaults and the translation cache.
#include "TeamTables.h"
#include "platform/db/sql/QueryFunctions.h"

namespace ks::db::sql::test {
namespace {

// Adds nothing to SqlFixture. The tests choose between two ways in: runNative hands its text to
// SQLite as it stands, so a registered function can be called by its own name, while run takes a
// statement of the dialect and goes through the translator first. Both return the rows as one
// string, which is what the expected values are compared with.
class FunctionsTest : public SqlFixture {};

// One input and its expected rendering. In the function tests sql is an expression put after
// SELECT, while the date test passes a plain date text there. A Null renders as the word NULL and
// an empty text as nothing, so the two stay distinguishable.
struct ValueCase {
    const char* sql;
    const char* value;
};

// Reading stops at the first character that cannot continue the number, and blanks are skipped
// even between digits: '  12 34 x' collects 12, then 34, and ends at x with 1234. An exponent
// without digits is dropped, so '2E' is 2. Four hex digits are read as a signed 16-bit number,
// which makes &HFFFF -1 while &HFF stays 255. The typeof cases pin the storage class as well: a
// whole result comes back as integer, not as real.
TEST_F(FunctionsTest, ValReadsNumbersAsTheEngineDoes)
{
    const ValueCase cases[] = {
        // clang-format off
        {"jet_val('2.1')", "2.1"},      {"jet_val('+1.5')", "1.5"},      {"jet_val('2.0')", "2"},         {"typeof(jet_val('2.0'))", "integer"},
        {"typeof(jet_val('2.5'))", "real"}, {"jet_val('')", "0"},        {"jet_val('abc')", "0"},         {"jet_val(NULL)", "NULL"},
        {"jet_val('  12 34 x')", "1234"}, {"jet_val(' \t\n-7')", "-7"},  {"jet_val('1.2.3')", "1.2"},     {"jet_val('3e2')", "300"},
        {"jet_val('1D3')", "1000"},      {"jet_val('2E')", "2"},         {"jet_val('&HFF')", "255"},      {"jet_val('&HFFFF')", "-1"},
        {"jet_val('&O17')", "15"},       {"jet_val('12abc')", "12"},     {"jet_val('.5')", "0.5"},        {"jet_val(7)", "7"},
        {"jet_val('99999999999999999999')", "1e+20"}, {"jet_val('- 3')", "-3"},
        // clang-format on
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the streamed
    // expression tells which one failed.
    for (const ValueCase& c : cases)
        EXPECT_EQ(runNative(QStringLiteral("SELECT %1").arg(QLatin1String(c.sql))), QString::fromUtf8(c.value)) << c.sql;
}

// Every call the table offers runs, with each number of arguments it takes: its text is SQLite's
// and the functions of ours it calls are registered.
TEST_F(FunctionsTest, EveryFunctionOfTheTableRuns)
{
    for (const QueryFunction& f : QueryFunctions()) {
        if (f.kind == FunctionKind::Helper)
            continue;
        // Both bounds are inclusive, so a function taking one or two arguments is called twice.
        // Each argument is the text '1', because only the call is tested here and not its result;
        // the values are covered by the other tests.
        for (int n = f.minArgs; n <= f.maxArgs; ++n) {
            QStringList args;
            for (int i = 0; i < n; ++i)
                args << QStringLiteral("'1'");
            const QString jet = QStringLiteral("SELECT %1(%2)").arg(QLatin1String(f.name), args.join(QStringLiteral(", ")));
            // A statement that SQLite rejects comes back from run as text starting with error. The
            // translation is printed beside the source text, since a wrong name or argument count
            // shows only there.
            EXPECT_FALSE(run(jet).startsWith(QLatin1String("error"))) << jet.toStdString() << "\n" << sqlOf(jet).toStdString();
        }
    }
}

TEST_F(FunctionsTest, ScalarFunctions)
{
    // Rounding is where the cases differ most. jet_mod(7.5, 2) first turns 7.5 into 8, the even
    // neighbour, so the remainder is 0; jet_idiv(3.5, 1) divides 4 by 1; clng(2.5) goes down to 2
    // and clng(3.5) up to 4. jet_instr(3, 'abcabc', 'A') starts looking at the third character but
    // counts its answer from the start of the text, hence 4. The pattern with many stars over 3000
    // letters has no match, and a matcher that retried every split between the stars would take
    // impractically long to find that out.
    const ValueCase cases[] = {
        // & : Null only when both are; numbers as their shortest text, floats of a Single field too.
        {"jet_concat(NULL, NULL)", "NULL"},
        {"jet_concat(NULL, '')", ""},
        {"jet_concat(8.0, '')", "8"},
        {"jet_concat(2.5, 1)", "2.51"},
        {"jet_cstr(12.350000381469727, 6)", "12.35"},
        {"jet_concat(-1, 'x')", "-1x"},
        // One whole number among empty texts and Nulls, as its decimal text.
        {"jet_concat(0, '')", "0"},
        {"jet_concat(NULL, -42, '')", "-42"},
        {"jet_concat('', 9223372036854775807)", "9223372036854775807"},
        {"jet_concat(-9223372036854775807 - 1, NULL)", "-9223372036854775808"},
        // InStr without regard to case; Null gives Null.
        {"jet_instr(1, 'ABC', 'b')", "2"},
        {"jet_instr(3, 'abcabc', 'A')", "4"},
        {"jet_instr(1, 'abc', 'z')", "0"},
        {"jet_instr(1, NULL, 'z')", "NULL"},
        {"jet_instr(1, 'abc', '')", "1"},
        // Like with the engine's wildcards.
        {"jet_like('Smith', 's*')", "-1"},
        {"jet_like('Smith', 'Sm?th')", "-1"},
        {"jet_like('R2D2', 'R#D#')", "-1"},
        {"jet_like('Bob', '[!a-c]*')", "0"},
        {"jet_like('50%', '50[%]')", "-1"},
        {"jet_like('a*c', 'a[*]c')", "-1"},
        {"jet_like('abc', 'a%')", "0"},
        {"jet_like(NULL, '*')", "NULL"},
        {"jet_like('', '*')", "-1"},
        {"jet_like('', '?')", "0"},
        {"jet_like('abcbd', '*b?')", "-1"},
        {"jet_like('abcbd', 'a*c*d')", "-1"},
        {"jet_like('abc', 'a*c*d')", "0"},
        {"jet_like('[x', '[x')", "-1"},
        {"jet_like(printf('%.3000c', 'a'), '*a*a*a*a*a*a*a*a*a*a*a*a*b')", "0"},
        // Mod and \ round their operands half to even first.
        {"jet_mod(1112, 100)", "12"},
        {"jet_mod(7.5, 2)", "0"},
        {"jet_mod(-7, 3)", "-1"},
        {"jet_mod(5, 0)", "NULL"},
        {"jet_idiv(7, 2)", "3"},
        {"jet_idiv(-7, 2)", "-3"},
        {"jet_idiv(3.5, 1)", "4"},
        // Int floors, Fix truncates.
        {"jet_int(-1.5)", "-2"},
        {"jet_fix(-1.5)", "-1"},
        {"jet_int(2.7)", "2"},
        {"jet_int(NULL)", "NULL"},
        {"jet_int('3.9')", "3"},
        // Right of 0 or less is empty, not the whole text.
        {"jet_right('abc', 0)", ""},
        {"jet_right('abc', 2)", "bc"},
        {"jet_right('abc', 9)", "abc"},
        {"jet_right(NULL, 2)", "NULL"},
        {"jet_right(100, 1)", "0"},
        {"jet_right('abc', 1e300)", "abc"},
        {"jet_instr(1e300, 'abc', 'a')", "0"},
        // IsDate and IsNull give -1/0.
        {"jet_isdate('1999-03-14 00:00:00')", "-1"},
        {"jet_isdate('3/14/1999')", "-1"},
        {"jet_isdate('1999/3/14')", "-1"},
        {"jet_isdate('hello')", "0"},
        {"jet_isdate('2/30/1999')", "0"},
        {"jet_isdate(5)", "0"},
        {"jet_isdate(NULL)", "0"},
        {"jet_isnull(NULL)", "-1"},
        {"jet_isnull('')", "0"},
        // The cheap extras.
        {"iif(-1, 'a', 'b')", "a"},
        {"iif(NULL, 'a', 'b')", "b"},
        {"nz(NULL)", ""},
        {"nz(NULL, 5)", "5"},
        {"ucase('rené é')", "RENÉ É"},
        {"lcase('ÉCOLE')", "école"},
        {"len('héllo')", "5"},
        {"cstr(2.0)", "2"},
        {"clng(2.5)", "2"},
        {"clng(3.5)", "4"},
        {"cint(-2.5)", "-2"},
    };
    // The expressions are decoded as UTF-8 because some hold accented letters. Read as Latin-1,
    // each of those letters would turn into two characters and len('héllo') would no longer be 5.
    for (const ValueCase& c : cases)
        EXPECT_EQ(runNative(QStringLiteral("SELECT %1").arg(QString::fromUtf8(c.sql))), QString::fromUtf8(c.value)) << c.sql;
    // Overflow and bad arguments fail the statement with a tagged error.
    EXPECT_TRUE(runNative(QStringLiteral("SELECT cint(40000)")).contains(QStringLiteral("jet:6:")));
    // Positions count from 1, so a start of 0 is an error, whereas a start far beyond the end,
    // such as 1e300 above, just finds nothing and gives 0. The number between the colons tells the
    // kinds of failure apart: 6 for the overflow, 5 for the bad argument.
    EXPECT_TRUE(runNative(QStringLiteral("SELECT jet_instr(0, 'a', 'b')")).contains(QStringLiteral("jet:5:")));
}

// A Null counts as a row's value here and is not skipped as SQLite's min and max would skip it.
// Group 2 starts with a Null row, so its First is NULL although 'e' follows.
TEST_F(FunctionsTest, FirstAndLastTakeTheGroupsRowsInOrder)
{
    table(QStringLiteral("T"), {{"G", dbLong}, {"V", dbText, 5}});
    native(QStringLiteral("INSERT INTO T VALUES (1,'a'),(1,NULL),(1,'c'),(2,NULL),(2,'e')"));
    EXPECT_EQ(run(QStringLiteral("SELECT G, First(V), Last(V) FROM T GROUP BY G ORDER BY G")), QStringLiteral("1|a|c;2|NULL|e"));
}

// The month is read first unless that number cannot be a month: 3/14/99 is 14 March, and
// 14/03/1999 is the same day because 14 is too large. In 13/13/2000 neither order works, so there
// is no date. Two-digit years split between 29 and 30, giving 2029 and 1930. A time alone is
// placed on 1899-12-30, and 12:00:01 AM is one second after midnight. Days are checked against the
// calendar, so 29 February 2001 is refused.
TEST_F(FunctionsTest, DateLiterals)
{
    const ValueCase cases[] = {
        // clang-format off
        {"03/14/1999", "1999-03-14 00:00:00"}, {"1999/03/14", "1999-03-14 00:00:00"}, {"1999-3-4", "1999-03-04 00:00:00"},
        {"14/03/1999", "1999-03-14 00:00:00"}, {"3/14/99", "1999-03-14 00:00:00"},    {"3/14/29", "2029-03-14 00:00:00"},
        {"3/14/30", "1930-03-14 00:00:00"},    {"1/1/1900", "1900-01-01 00:00:00"},    {"12/30/1899", "1899-12-30 00:00:00"},
        {"4/2/2025 3:05 PM", "2025-04-02 15:05:00"}, {"4/2/2025 12:00:01 AM", "2025-04-02 00:00:01"}, {"2025/4/2 23:59:59", "2025-04-02 23:59:59"},
        {"10:30", "1899-12-30 10:30:00"},      {"Mar 14, 1999", "1999-03-14 00:00:00"}, {"14-Mar-1999", "1999-03-14 00:00:00"},
        {"2/29/2001", ""},                     {"13/13/2000", ""},                       {"hello", ""},
        {"1/1/10000", ""},                     {"4/2/2025 25:00", ""},
        // clang-format on
    };
    // An unreadable date is expected as an empty string. Qt compares a null QString equal to an
    // empty one, so this check accepts either.
    for (const ValueCase& c : cases)
        EXPECT_EQ(CanonicalDateText(QString::fromUtf8(c.sql)), QString::fromUtf8(c.value)) << c.sql;
}

// DefaultValueSql gives text to be placed in a statement, DefaultValue the same default as a
// QVariant. The field's type decides how the stored text is read, so both need the whole FieldInfo
// and not just the default.
TEST_F(FunctionsTest, DefaultTexts)
{
    // Builds a field that differs only in type and default. The size is 20 for text and 4 for the
    // other types, whatever their real width.
    auto field = [](int type, const char* text) {
        FieldInfo f;
        f.name = QStringLiteral("F");
        f.type = type;
        f.size = type == dbText ? 20 : 4;
        f.defaultValue = QString::fromUtf8(text);
        return f;
    };
    EXPECT_EQ(DefaultValueSql(field(dbText, "Phone 1")), QStringLiteral("'Phone 1'"));
    // A default that already has quotes, of either kind, is first reduced to its content and then
    // quoted for SQL. The double-quoted O becomes 'O', and 'it''s' is read as it's and written
    // with the quote doubled again.
    EXPECT_EQ(DefaultValueSql(field(dbText, "\"O\"")), QStringLiteral("'O'"));
    EXPECT_EQ(DefaultValueSql(field(dbText, "'it''s'")), QStringLiteral("'it''s'"));
    // The same kind of digits is a text in a text field and a number in a numeric one: 0 becomes
    // '0' here, while 24 below stays bare.
    EXPECT_EQ(DefaultValueSql(field(dbText, "0")), QStringLiteral("'0'"));
    EXPECT_EQ(DefaultValueSql(field(dbInteger, "24")), QStringLiteral("24"));
    EXPECT_EQ(DefaultValueSql(field(dbDouble, "0.5")), QStringLiteral("0.5"));
    EXPECT_EQ(DefaultValueSql(field(dbBoolean, "True")), QStringLiteral("-1"));
    EXPECT_EQ(DefaultValueSql(field(dbBoolean, "no")), QStringLiteral("0"));
    // Without a default a Boolean field starts at 0, while the Byte field below gets NULL.
    EXPECT_EQ(DefaultValueSql(field(dbBoolean, "")), QStringLiteral("0"));
    EXPECT_EQ(DefaultValueSql(field(dbByte, "")), QStringLiteral("NULL"));
    EXPECT_EQ(DefaultValueSql(field(dbDate, "#1/1/1900#")), QStringLiteral("'1900-01-01 00:00:00'"));
    EXPECT_EQ(DefaultValueSql(field(dbLong, "=0")), QStringLiteral("0"));
    // Now() must stay a call that SQLite evaluates when the statement runs. A finished date text
    // would freeze the moment of translation. Only the start is compared, so the format string is
    // not pinned here.
    EXPECT_TRUE(DefaultValueSql(field(dbDate, "Now()")).startsWith(QStringLiteral("strftime(")));
    EXPECT_EQ(DefaultValue(field(dbBoolean, "True")).toLongLong(), -1);
    EXPECT_EQ(DefaultValue(field(dbText, "FAX")).toString(), QStringLiteral("FAX"));
    EXPECT_TRUE(DefaultValue(field(dbLong, "")).isNull());
}

// A quote character inside a name or text is doubled, so it cannot end the quoted part early. A
// null QString gives the empty text '' and not NULL, so a caller that means Null has to write it
// itself.
TEST_F(FunctionsTest, QuotingAndNames)
{
    EXPECT_EQ(QuoteIdentifier(QStringLiteral("MEET")), QStringLiteral("\"MEET\""));
    EXPECT_EQ(QuoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(QuoteText(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(QuoteText(QString()), QStringLiteral("''"));
    for (const char* ok : {"ATH(1)", "ADDR Field", "F(142)", "Team", "x"})
        EXPECT_TRUE(IsValidName(QString::fromUtf8(ok))) << ok;
    // Refused are the empty name, a leading blank, the separators and brackets that have a meaning
    // in the dialect, and a control character. A blank inside a name is fine, as ADDR Field shows.
    // KS_catalog holds only ordinary characters and is refused all the same.
    for (const char* bad : {"", " lead", "a.b", "a!b", "a`b", "a[b", "a]b", "tab\there", "KS_catalog"})
        EXPECT_FALSE(IsValidName(QString::fromUtf8(bad))) << bad;
    // The limit of 64 characters is inclusive.
    EXPECT_TRUE(IsValidName(QString(64, QLatin1Char('a'))));
    EXPECT_FALSE(IsValidName(QString(65, QLatin1Char('a'))));
}

// The order matters: the column at index n stands for column cn of the rows table in the criteria
// test, and the lookup test expects these same indexes. Two columns come from a field named Team
// and therefore carry their table in the name, which makes the bare name Team ambiguous.
std::vector<OutputColumn> listColumns()
{
    auto col = [](const char* name, int type, const char* table = "") {
        OutputColumn c;
        c.name = QString::fromUtf8(name);
        c.type = type;
        c.sourceTable = QString::fromUtf8(table);
        return c;
    };
    return {col("Athlete", dbLong, "ATHLETE"), col("Last", dbText, "ATHLETE"),  col("ATHLETE.Team", dbLong, "ATHLETE"),
            col("TEAM.Team", dbLong, "TEAM"),  col("Birth", dbDate, "ATHLETE"), col("Inactive", dbBoolean, "ATHLETE")};
}

TEST_F(FunctionsTest, CriteriaOverARecordsetsColumns)
{
    // The recordset's rows, materialised without the collation, as a recordset may keep them.
    native(QStringLiteral("CREATE TABLE rows (c0, c1, c2, c3, c4, c5)"));
    // The texts mix upper and lower case on purpose. The columns have no collation, so a
    // comparison that ignores case can only come from the translated criteria.
    native(QStringLiteral(
        "INSERT INTO rows VALUES (5,'Smith',1,1,'1999-03-14 00:00:00',0),(6,'o''brien',2,2,NULL,-1),(7,'Adams',1,1,NULL,0)"));
    const auto cols = listColumns();
    // Translates the criteria into a condition on c0 to c5 and returns the c0 values of the
    // matching rows. TranslateCriteria adds one entry to names for each parameter, and the count
    // is compared with the values supplied, so a forgotten or surplus value shows up before the
    // rows do.
    auto find = [&](const char* criteria, const std::vector<QVariant>& params = {}) {
        std::vector<QString> names;
        const QString where = TranslateCriteria(QString::fromUtf8(criteria), cols, &names);
        EXPECT_EQ(names.size(), params.size()) << criteria;
        return runNative(QStringLiteral("SELECT c0 FROM rows WHERE %1 ORDER BY rowid").arg(where), params);
    };
    // Byte by byte 'S' comes before 'm', so a plain comparison would miss Smith and find only
    // o'brien.
    EXPECT_EQ(find("Last >='m'"), QStringLiteral("5;6"));
    EXPECT_EQ(find("Last >='zz'"), QString());
    EXPECT_EQ(find("Athlete.Athlete=5"), QStringLiteral("5"));
    EXPECT_EQ(find("[Athlete].[Team]=2 AND TEAM.TEAM=2"), QStringLiteral("6"));
    EXPECT_EQ(find("Last=?", {QStringLiteral("O'Brien")}), QStringLiteral("6"));
    EXPECT_EQ(find("TRIM(Last)='SMITH' AND Birth=#3/14/1999#"), QStringLiteral("5"));
    // Row 6 matches by its flag of -1, row 7 by having no birth date and a matching name. Row 5
    // fails both sides.
    EXPECT_EQ(find("Inactive=True OR (Birth IS NULL AND Last IN ('ADAMS'))"), QStringLiteral("6;7"));
    EXPECT_EQ(find("Last Like 'a*'"), QStringLiteral("7"));

    // Returns the engine's error number, or 0 when the criteria translate. Accepted criteria
    // therefore also fail the checks below.
    auto error = [&](const char* criteria) {
        try {
            std::vector<QString> names;
            TranslateCriteria(QString::fromUtf8(criteria), cols, &names);
        } catch (const EngineError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(error("Team=1"), errCriteriaFieldUnknown); // ambiguous: Athlete.Team or Team.Team
    EXPECT_EQ(error("Nope=1"), errCriteriaFieldUnknown);
    EXPECT_EQ(error("Last >= "), errSyntaxInCriteria);
    EXPECT_EQ(error("Last = 'x"), errSyntaxInCriteria);
    EXPECT_EQ(error("Athlete IN (SELECT Athlete FROM ATHLETE)"), errSyntaxInCriteria);
    EXPECT_EQ(error("Frob(Last)=1"), errUndefinedFunction);

    // Numbered after the parameters the caller already holds.
    std::vector<QString> names{QString()};
    // The vector already has one entry, so the new question mark becomes the second and is written
    // as ?2. Restarting at ?1 would bind it to the caller's own value.
    EXPECT_EQ(TranslateCriteria(QStringLiteral("Athlete=?"), cols, &names), QStringLiteral("(\"c0\" = ?2)"));
}

// The result is an index, or -1 when nothing matches and -2 when several columns do. A qualified
// name is compared with the column's whole name and also with its source table and field, so
// Athlete.Athlete finds the column named just Athlete. A.Birth still finds column 4 although no
// column comes from a table A, because Birth is unique.
TEST_F(FunctionsTest, FieldLookupByNameFollowsTheJoinNaming)
{
    const auto cols = listColumns();
    EXPECT_EQ(FindOutputColumn(cols, QStringLiteral("last")), 1);
    EXPECT_EQ(FindOutputColumn(cols, QStringLiteral("athlete.team")), 2);
    EXPECT_EQ(FindOutputColumn(cols, QStringLiteral("Team.TEAM")), 3);
    EXPECT_EQ(FindOutputColumn(cols, QStringLiteral("Team")), -2);
    EXPECT_EQ(FindOutputColumn(cols, QStringLiteral("Athlete.Athlete")), 0);
    EXPECT_EQ(FindOutputColumn(cols, QStringLiteral("A.Birth")), 4);
    EXPECT_EQ(FindOutputColumn(cols, QStringLiteral("Nope")), -1);
    EXPECT_EQ(FindOutputColumn(cols, QStringLiteral("X.Nope")), -1);
}

// Counts the table lookups so that a test can tell a cached answer from a fresh translation, which
// has to look up its tables. The counter is mutable because the overridden method is const.
class CountingCatalog : public TestCatalog {
public:
    mutable int lookups = 0;
    const TableInfo* findTable(const QString& name) const override
    {
        ++lookups;
        return TestCatalog::findTable(name);
    }
};

TEST(TranslationCacheTest, KeepsTheMostRecentAndFollowsTheSchemaVersion)
{
    CountingCatalog cat;
    cat.tables[QStringLiteral("t")] =
        TableInfo{QStringLiteral("T"), {FieldInfo{QStringLiteral("A"), dbLong, 4, 0, false, false, QString(), 0}}};
    TranslationCache cache(2);
    // Keeping this pointer for the whole test also keeps the first translation alive after the
    // cache drops it. Its address cannot be reused, so the pointer comparisons below are
    // meaningful.
    auto a = cache.get(QStringLiteral("SELECT A FROM T"), cat, 1);
    const int after = cat.lookups;
    EXPECT_EQ(cache.get(QStringLiteral("SELECT A FROM T"), cat, 1).get(), a.get());
    // The same pointer and an unchanged count together show that the second request did not
    // translate again.
    EXPECT_EQ(cat.lookups, after);
    // Another schema version translates anew.
    EXPECT_NE(cache.get(QStringLiteral("SELECT A FROM T"), cat, 2).get(), a.get());
    // The cache now has to hold a third entry beside the same text under versions 1 and 2. Its
    // capacity is 2, so one must go, and version 1 was used longest ago.
    cache.get(QStringLiteral("SELECT A + 1 FROM T"), cat, 2);
    EXPECT_EQ(cache.size(), 2u);
    // The least recently used (version 1) was dropped.
    const int before = cat.lookups;
    cache.get(QStringLiteral("SELECT A FROM T"), cat, 1);
    EXPECT_GT(cat.lookups, before);
    // Failures are not cached.
    EXPECT_THROW(cache.get(QStringLiteral("SELECT FROM"), cat, 1), EngineError);
    // The failed text neither took a place nor pushed an entry out.
    EXPECT_EQ(cache.size(), 2u);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}

} // namespace
} // namespace ks::db::sql::test
