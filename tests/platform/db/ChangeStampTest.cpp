// The change stamp: equal while nothing of the file changes, different after any write that
// changes it, by this opening or another, after a rolled-back one, a change of a table and a new
// opening; none taken inside a transaction equals another. A stamp of some tables ignores this
// opening's writes to the others.
#include "DbFixture.h"

#include "platform/db/Transaction.h"

namespace ks::db::test {

class ChangeStampTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        makeTable("T", {{"N", dbLong}});
        db().Execute("INSERT INTO T (N) VALUES (1)", dbFailOnError);
        // Shared, so that another opening may write.
        db().Close();
        db_ = ws.OpenDatabase(dbPath());
    }
};

TEST_F(ChangeStampTest, EqualOnlyWhileNothingChanged) {
    const Database::ChangeStamp first = db().ChangeStampNow();
    EXPECT_EQ(db().ChangeStampNow(), first);
    // Reading changes nothing.
    for (Recordset rs = db().OpenRecordset("SELECT N FROM T", dbOpenSnapshot); !rs.Eof(); rs.MoveNext()) {}
    EXPECT_EQ(db().ChangeStampNow(), first);

    // A write of this opening, even of the value a row holds.
    db().Execute("UPDATE T SET N=N", dbFailOnError);
    const Database::ChangeStamp own = db().ChangeStampNow();
    EXPECT_FALSE(own == first);

    // Another opening's.
    {
        Database other = ws.OpenDatabase(dbPath());
        other.Execute("UPDATE T SET N=2", dbFailOnError);
        other.Close();
    }
    const Database::ChangeStamp others = db().ChangeStampNow();
    EXPECT_FALSE(others == own);

    // A write taken back: the file is as it was, the stamp still tells it was written.
    {
        Transaction t(db());
        db().Execute("UPDATE T SET N=3", dbFailOnError);
        EXPECT_FALSE(db().ChangeStampNow() == db().ChangeStampNow()) << "inside a transaction no stamp equals another";
    }
    const Database::ChangeStamp back = db().ChangeStampNow();
    EXPECT_FALSE(back == others);

    // A table made by SQLite alone, with no row counted.
    db().ExecuteNative("CREATE TABLE U (X INTEGER)");
    const Database::ChangeStamp table = db().ChangeStampNow();
    EXPECT_FALSE(table == back);
    EXPECT_EQ(db().ChangeStampNow(), table);

    // A new opening of the same file.
    db().Close();
    EXPECT_FALSE(db().ChangeStampNow() == db().ChangeStampNow()) << "a closed opening has no stamp";
    db_ = ws.OpenDatabase(dbPath());
    EXPECT_FALSE(db().ChangeStampNow() == table);
}

// A stamp of some tables: this opening's writes to the others leave it as it was; its writes to
// them and another opening's commit of anything do not.
TEST_F(ChangeStampTest, OfSomeTablesEqualWhileOnlyOtherTablesChanged) {
    db().ExecuteNative("CREATE TABLE U (X INTEGER)");
    const Database::ChangeStamp first = db().ChangeStampOf({"T"});
    EXPECT_EQ(db().ChangeStampOf({"t"}), first) << "table names in any case";

    const Database::ChangeStamp whole = db().ChangeStampNow();
    db().ExecuteNative("INSERT INTO U (X) VALUES (1)");
    db().ExecuteNative("UPDATE U SET X=2");
    EXPECT_EQ(db().ChangeStampOf({"T"}), first);
    EXPECT_FALSE(db().ChangeStampNow() == whole);

    db().Execute("UPDATE T SET N=N", dbFailOnError);
    const Database::ChangeStamp own = db().ChangeStampOf({"T"});
    EXPECT_FALSE(own == first);
    EXPECT_EQ(db().ChangeStampOf({"T", "U"}), db().ChangeStampNow()) << "every table written";

    {
        Database other = ws.OpenDatabase(dbPath());
        other.ExecuteNative("UPDATE U SET X=3");
        other.Close();
    }
    EXPECT_FALSE(db().ChangeStampOf({"T"}) == own) << "another opening's commit, of any table";
}

} // namespace ks::db::test
