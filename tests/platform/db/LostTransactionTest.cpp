// A transaction that SQLite abandons by itself (an interrupted write, as after an I/O failure)
// is never reported as committed: every later statement and CommitTrans raise 3034 until the
// caller rolls back, and then the file holds nothing of it.
#include "DbFixture.h"

#include "platform/db/Engine.h"

#include <sqlite3.h>

namespace ks::db::test {

namespace {

// Interrupts the first statement that writes, which makes SQLite roll back the whole transaction.
int InterruptWrites(void* dbHandle) {
    sqlite3* h = static_cast<sqlite3*>(dbHandle);
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
        if (sqlite3_stmt_busy(s) && !sqlite3_stmt_readonly(s)) return 1;
    return 0;
}

} // namespace

class LostTransaction : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        makeTable("T", {{"N", dbLong}});
    }
    void failNextWrite(const std::function<void()>& write) {
        sqlite3* h = db().impl()->conn.handle();
        sqlite3_progress_handler(h, 1, InterruptWrites, h);
        const int error = ErrorOf(write);
        sqlite3_progress_handler(h, 0, nullptr, nullptr);
        EXPECT_NE(error, 0);
        EXPECT_NE(error, 3034);
    }
    qint64 count() { return db().TableDefs()["T"].RecordCount(); }
};

TEST_F(LostTransaction, EveryLaterStepRaises3034UntilRollback) {
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    const Case failing[] = {
        {"Execute", [&] { db().Execute("INSERT INTO T (N) VALUES (2)"); }},
        {"recordset Update",
         [&] {
             Recordset rs = db().OpenRecordset("T");
             rs.AddNew();
             rs.SetValue("N", 2);
             rs.Update();
         }},
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(c.what);
        db().BeginTrans();
        db().Execute("INSERT INTO T (N) VALUES (1)");
        db().Execute("CREATE TABLE MADE (X LONG)");
        failNextWrite(c.write);
        EXPECT_EQ(ErrorOf([&] { db().Execute("INSERT INTO T (N) VALUES (3)"); }), 3034);
        EXPECT_EQ(ErrorOf([&] { (void)db().OpenRecordset("T"); }), 3034);
        EXPECT_EQ(ErrorOf([&] { db().CommitTrans(); }), 3034);
        EXPECT_EQ(ErrorOf([&] { db().CommitTrans(); }), 3034);
        db().Rollback();
        EXPECT_EQ(db().TransactionDepth(), 0);
        EXPECT_EQ(count(), 0);
        EXPECT_FALSE(db().TableDefs().Contains("MADE"));
        EXPECT_EQ(ErrorOf([&] { db().Rollback(); }), 3034);
    }
    // The database works normally again.
    db().BeginTrans();
    db().Execute("INSERT INTO T (N) VALUES (4)");
    db().CommitTrans();
    EXPECT_EQ(count(), 1);
}

TEST_F(LostTransaction, NestedLevelsEachNeedTheirRollback) {
    db().BeginTrans();
    db().Execute("INSERT INTO T (N) VALUES (1)");
    db().BeginTrans();
    failNextWrite([&] { db().Execute("INSERT INTO T (N) VALUES (2)"); });
    EXPECT_EQ(ErrorOf([&] { db().CommitTrans(); }), 3034);
    db().Rollback();
    EXPECT_EQ(db().TransactionDepth(), 1);
    // The outer level is gone as well: nothing may run as if it were still open.
    EXPECT_EQ(ErrorOf([&] { db().Execute("INSERT INTO T (N) VALUES (3)"); }), 3034);
    EXPECT_EQ(ErrorOf([&] { db().CommitTrans(); }), 3034);
    db().Rollback();
    EXPECT_EQ(db().TransactionDepth(), 0);
    EXPECT_EQ(count(), 0);
    db().Execute("INSERT INTO T (N) VALUES (5)");
    EXPECT_EQ(count(), 1);
}

} // namespace ks::db::test
