// The transaction guard: committed work stays, anything else is taken back when the guard goes,
// whether by a failure or an early return, and guards nest as the engine's transactions do.
#include "DbFixture.h"

#include "platform/db/Transaction.h"

#include <stdexcept>

namespace ks::db::test {

class TransactionGuard : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        makeTable("T", {{"N", dbLong}});
    }
    void add(int n) { db().Execute("INSERT INTO T (N) VALUES (?)", dbFailOnError, Params{Variant(n)}); }
    QList<int> rows() {
        QList<int> out;
        for (Recordset rs = db().OpenRecordset("SELECT N FROM T ORDER BY N", dbOpenSnapshot); !rs.Eof(); rs.MoveNext())
            out << int(rs.Value(0).toLong());
        return out;
    }
};

TEST_F(TransactionGuard, CommittedWorkStaysAndAnyOtherEndTakesItBack) {
    {
        Transaction t(db());
        add(1);
        EXPECT_TRUE(t.open());
        t.commit();
        EXPECT_FALSE(t.open());
    }
    EXPECT_EQ(rows(), QList<int>{1});

    // A failure on the way out of the scope.
    EXPECT_THROW(([&] {
                     Transaction t(db());
                     add(2);
                     throw std::runtime_error("failed");
                 }()),
                 std::runtime_error);
    EXPECT_EQ(rows(), QList<int>{1});

    // An early return that never reaches commit.
    [&] {
        Transaction t(db());
        add(3);
        if (rows().size() == 2) return;
        t.commit();
    }();
    EXPECT_EQ(rows(), QList<int>{1});

    // Taken back on purpose before the end.
    {
        Transaction t(db());
        add(4);
        t.rollback();
        EXPECT_FALSE(t.open());
        EXPECT_EQ(db().TransactionDepth(), 0);
    }
    EXPECT_EQ(rows(), QList<int>{1});
    EXPECT_EQ(db().TransactionDepth(), 0);
}

TEST_F(TransactionGuard, InnerGuardsAreSavepointsOfTheOuter) {
    {
        Transaction outer(db());
        add(1);
        {
            Transaction inner(db());
            add(2);
            EXPECT_EQ(db().TransactionDepth(), 2);
        } // taken back alone
        EXPECT_EQ(db().TransactionDepth(), 1);
        EXPECT_EQ(rows(), QList<int>{1});
        {
            Transaction inner(db());
            add(3);
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(rows(), (QList<int>{1, 3}));

    // The outer guard taking its work back takes back what an inner one committed.
    {
        Transaction outer(db());
        add(4);
        Transaction inner(db());
        add(5);
        inner.commit();
    }
    EXPECT_EQ(rows(), (QList<int>{1, 3}));
    EXPECT_EQ(db().TransactionDepth(), 0);
}

TEST_F(TransactionGuard, AGuardOutlivingItsTransactionEndsQuietly) {
    // The database closed under the guard (closing takes the transaction back).
    {
        Transaction t(db());
        add(1);
        db().Close();
    }
    db() = ws.OpenDatabase(dbPath());
    EXPECT_TRUE(rows().isEmpty());

    // A commit that fails leaves the guard open, and its end takes the work back.
    db().ExecuteNative("CREATE TABLE P (ID INTEGER PRIMARY KEY)");
    db().ExecuteNative("CREATE TABLE C (P INTEGER REFERENCES P (ID))");
    db().ExecuteNative("PRAGMA foreign_keys = ON");
    db().ExecuteNative("PRAGMA defer_foreign_keys = ON");
    {
        Transaction t(db());
        add(2);
        db().ExecuteNative("INSERT INTO C (P) VALUES (7)");
        EXPECT_NE(ErrorOf([&] { t.commit(); }), 0);
        EXPECT_TRUE(t.open());
    }
    EXPECT_EQ(db().TransactionDepth(), 0);
    EXPECT_TRUE(rows().isEmpty());
}

} // namespace ks::db::test
