// Temporary tables: private to one opening, used through SQL and recordsets like any table,
// never in the file, and fixed in their definition.
#include "DbFixture.h"

namespace ks::db::test {

// Sets up a database file with a three-row RESULT table, opens it anew, and then tests temporary
// tables in ordinary use, in refused operations and under transactions. The tests take their RANKS
// definition from rankDefinition and hand it to CreateTempTable, which makes the table in the
// opening it is called on. Expected failures go through ErrorOf, which returns the error number,
// so a test can carry on and check what was left behind.
class TempTable : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        makeTable("RESULT", {{"RESULT", dbLong, 0, dbAutoIncrField}, {"SCORE", dbLong}}, {{"ZID", {"RESULT"}, true, true}});
        // The counter numbers the rows 1, 2 and 3 in insert order, so key 2 belongs to the score
        // of 10; the Seek in the first test relies on this.
        db().Execute("INSERT INTO RESULT (SCORE) VALUES (30)");
        db().Execute("INSERT INTO RESULT (SCORE) VALUES (10)");
        db().Execute("INSERT INTO RESULT (SCORE) VALUES (20)");
        db().Close();
        db_ = ws.OpenDatabase(dbPath());
    }
    // The result is not yet a table: it must go to CreateTempTable of the same database. The key
    // on RESULT and the width of four for NOTE are the limits the error checks run into.
    TableDef rankDefinition(Database& d, const QString& name = QStringLiteral("RANKS")) {
        TableDef td = d.CreateTableDef(name);
        td.Fields().Append(td.CreateField("RESULT", dbLong));
        td.Fields().Append(td.CreateField("TRANK", dbInteger));
        td.Fields().Append(td.CreateField("NOTE", dbText, 4));
        Index ix = td.CreateIndex("ZID");
        ix.SetPrimary(true);
        ix.AppendField("RESULT");
        td.Indexes().Append(ix);
        return td;
    }
};

TEST_F(TempTable, PrivateToItsOpeningAndUsedLikeATable) {
    Database other = ws.OpenDatabase(dbPath());
    TableDef td = db().CreateTempTable(rankDefinition(db()));
    EXPECT_TRUE(td.IsAppended());
    EXPECT_EQ(td.Fields()["TRANK"].Type(), dbInteger);
    EXPECT_TRUE(td.Indexes()["ZID"].Primary());
    // The rank is the number of higher scores plus one: 30 has none above it and gets 1, 20 gets
    // 2, 10 gets 3. The alias R keeps the inner rows apart from the outer row they are compared
    // with.
    db().Execute("INSERT INTO RANKS (RESULT, TRANK) SELECT RESULT, (SELECT count(*) FROM RESULT AS R WHERE R.SCORE > "
                 "RESULT.SCORE) + 1 FROM RESULT");
    EXPECT_EQ(db().RecordsAffected(), 3);
    Recordset rs = db().OpenRecordset(
        "SELECT RESULT.SCORE, RANKS.TRANK FROM RESULT INNER JOIN RANKS ON RESULT.RESULT = RANKS.RESULT ORDER BY RANKS.TRANK");
    QStringList order;
    for (; !rs.Eof(); rs.MoveNext()) order << rs.Value("SCORE").toString() + QLatin1Char('=') + rs.Value("TRANK").toString();
    EXPECT_EQ(order, QStringList({"30=1", "20=2", "10=3"}));
    rs.Close();
    // A table recordset with Seek, and the field and key checks of any table.
    Recordset t = db().OpenRecordset("RANKS");
    t.SetIndex("ZID");
    // Seek searches the index chosen by SetIndex, so that call has to come first.
    t.Seek("=", Variant(2));
    ASSERT_FALSE(t.NoMatch());
    EXPECT_EQ(t.Value("TRANK").toLong(), 3);
    t.AddNew();
    t.SetValue("RESULT", 2);
    // Key 2 is taken, but the clash shows up at Update, not when the value is set. CancelUpdate
    // then drops the pending row before the next AddNew.
    EXPECT_EQ(ErrorOf([&] { t.Update(); }), 3022);
    t.CancelUpdate();
    t.AddNew();
    // Five characters for a width of four are refused on assignment, before any Update.
    EXPECT_EQ(ErrorOf([&] { t.SetValue("NOTE", "long!"); }), 3163);
    t.CancelUpdate();
    EXPECT_EQ(ErrorOf([&] { db().Execute("UPDATE RANKS SET NOTE = 'toolong'"); }), 3163);
    // RESULT is left out, so the primary key would be Null.
    EXPECT_EQ(ErrorOf([&] { db().Execute("INSERT INTO RANKS (TRANK) VALUES (1)"); }), 3058);
    t.Close();
    // Not in the file's tables, not seen by another opening, and gone with the opening.
    EXPECT_EQ(db().TableDefs().Count(), 1);
    // Lookup by name finds the temporary table, here in other letter case, although the count
    // above covers just RESULT.
    EXPECT_TRUE(db().TableDefs().Contains("ranks"));
    EXPECT_FALSE(other.TableDefs().Contains("RANKS"));
    EXPECT_EQ(ErrorOf([&] { (void)other.OpenRecordset("SELECT * FROM RANKS"); }), 3011);
    db().Close();
    db_ = ws.OpenDatabase(dbPath());
    EXPECT_FALSE(db().TableDefs().Contains("RANKS"));
    // The name is free again, also for another opening's own table.
    db().CreateTempTable(rankDefinition(db()));
    other.CreateTempTable(rankDefinition(other));
    // Both openings now hold a RANKS of their own; the row goes into one, so the counts below are
    // 0 and 1.
    other.Execute("INSERT INTO RANKS (RESULT, TRANK) VALUES (1, 1)");
    EXPECT_EQ(db().TableDefs()["RANKS"].RecordCount(), 0);
    EXPECT_EQ(other.TableDefs()["RANKS"].RecordCount(), 1);
}

TEST_F(TempTable, RefusalsLeaveNothingBehind) {
    // RANKS must exist before the cases run: some clash with its name, others try to change it
    // through td or SQL.
    TableDef td = db().CreateTempTable(rankDefinition(db()));
    struct Case {
        const char* what;
        std::function<void()> fn;
        int error;
    };
    // The first two names differ from existing ones in letter case alone and still count as taken.
    const Case cases[] = {
        {"name of a file table", [&] { db().CreateTempTable(rankDefinition(db(), "result")); }, 3010},
        {"name of a temporary table", [&] { db().CreateTempTable(rankDefinition(db(), "Ranks")); }, 3010},
        {"invalid name", [&] { db().CreateTempTable(rankDefinition(db(), "A.B")); }, 3125},
        {"a counter",
         [&] {
             TableDef c = db().CreateTableDef("CNT");
             Field f = c.CreateField("ID", dbLong);
             // The attribute makes this a counter, which is what gets refused; a plain dbLong
             // field is accepted at the end of this test.
             f.SetAttributes(dbAutoIncrField);
             c.Fields().Append(f);
             db().CreateTempTable(c);
         },
         3001},
        {"index on a missing field",
         [&] {
             TableDef c = db().CreateTableDef("BADIX");
             c.Fields().Append(c.CreateField("A", dbLong));
             Index ix = c.CreateIndex("X");
             // The table has a field A but no B, so the index cannot be built.
             ix.AppendField("B");
             c.Indexes().Append(ix);
             db().CreateTempTable(c);
         },
         3265},
        {"a file table under that name later", [&] { db().Execute("CREATE TABLE RANKS (X LONG)"); }, 3010},
        {"adding a field", [&] { td.Fields().Append(td.CreateField("MORE", dbLong)); }, 3219},
        {"a new index", [&] { db().Execute("CREATE INDEX TR ON RANKS (TRANK)"); }, 3219},
        {"renaming", [&] { td.SetName("RANKS2"); }, 3219},
        {"changing a field", [&] { db().Execute("ALTER TABLE RANKS ALTER COLUMN NOTE TEXT(10)"); }, 3219},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.fn), c.error);
    }
    EXPECT_FALSE(db().TableDefs().Contains("CNT"));
    EXPECT_FALSE(db().TableDefs().Contains("BADIX"));
    // The refused MORE field must not linger in the definition object either.
    EXPECT_EQ(td.Fields().Count(), 3);
    // A refused definition made nothing: the name can be used.
    TableDef ok = db().CreateTableDef("BADIX");
    ok.Fields().Append(ok.CreateField("A", dbLong));
    db().CreateTempTable(ok);
    EXPECT_TRUE(db().TableDefs().Contains("BADIX"));
}

TEST_F(TempTable, DroppedAndTakenBackByRollback) {
    db().BeginTrans();
    db().CreateTempTable(rankDefinition(db()));
    db().Execute("INSERT INTO RANKS (RESULT, TRANK) VALUES (1, 1)");
    db().Rollback();
    EXPECT_FALSE(db().TableDefs().Contains("RANKS"));
    // Created outside a transaction this time, so the rollback below undoes the DROP and not the
    // creation.
    db().CreateTempTable(rankDefinition(db()));
    db().Execute("INSERT INTO RANKS (RESULT, TRANK) VALUES (1, 1)");
    db().BeginTrans();
    db().Execute("DROP TABLE RANKS");
    EXPECT_FALSE(db().TableDefs().Contains("RANKS"));
    db().Rollback();
    ASSERT_TRUE(db().TableDefs().Contains("RANKS"));
    // The row comes back along with the table.
    EXPECT_EQ(db().TableDefs()["RANKS"].RecordCount(), 1);
    db().TableDefs().Delete("RANKS");
    EXPECT_FALSE(db().TableDefs().Contains("RANKS"));
    EXPECT_EQ(db().TableDefs().Count(), 1);
}

} // namespace ks::db::test
