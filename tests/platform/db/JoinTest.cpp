// Dynasets over one-to-many joins, make-table into another file, and catalog changes made by
// another connection.
#include "DbFixture.h"

namespace ks::db::test {

// SetUp fills two tables whose rows pair up one to one, and the tests change them through an
// updatable join, SQL or a second connection. Expected error numbers are checked with ErrorOf, and
// stored results are read back with count(), catalog calls or another recordset. Counts and key
// values in the tests follow from the two rows SetUp puts in each table, so a change there shifts
// them.
class Joins : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db().BeginTrans();
        makeTable("RELAY", {{"RELAY", dbLong, 0, dbAutoIncrField}, {"MEET", dbLong}, {"TEAM", dbLong}, {"LETTER", dbText, 1}},
                  {{"ZID", {"RELAY"}, true, true}});
        // clang-format off
        makeTable("ENTRY", {{"ENTRY", dbLong, 0, dbAutoIncrField}, {"MEET", dbLong}, {"TEAM", dbLong}, {"ATHLETE", dbLong},
                            {"MTEVENT", dbLong}, {"I_R", dbText, 1}},
                  // clang-format on
                  {{"ZID", {"ENTRY"}, true, true}});
        // The counters are left out, so the keys become 1 and 2, the ATHLETE values used below. No
        // row has the letter A, which leaves the first sorted place free for a row added later.
        db().ExecuteNative("INSERT INTO RELAY (MEET, TEAM, LETTER) VALUES (1, 1, 'B'), (1, 1, 'C')");
        db().ExecuteNative("INSERT INTO ENTRY (MEET, TEAM, ATHLETE, MTEVENT, I_R) VALUES (1, 1, 1, 7, 'R'), (1, 1, 2, 7, 'R')");
        db().CommitTrans();
    }
    // Runs a snapshot of its own, so the result comes from the tables and not from the dynaset
    // under test. The query must return a row.
    qint64 count(const QString& sql) { return db().OpenRecordset(sql, dbOpenSnapshot).Value(0).toInt64(); }
};

TEST_F(Joins, AddNewThroughOneToManyJoinFixesTheKey) {
    const QString sql = "select * from relay inner join entry on relay.relay=entry.athlete where entry.mtevent=7 order by letter";
    Recordset rs = db().OpenRecordset(sql);
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Value("Relay.Meet").toLong(), 1);
    EXPECT_EQ(rs.Value("entry.meet").toLong(), 1);
    EXPECT_EQ(rs.Value("Letter").toString(), QStringLiteral("B"));
    // TEAM is in both tables, so the bare name is refused, while LETTER is in RELAY alone and
    // needs no prefix.
    EXPECT_EQ(ErrorOf([&] { (void)rs.Value("Team"); }), 3265);
    rs.AddNew();
    // The counter value can be read before Update: keys 1 and 2 are taken, so this is 3.
    qint64 relayKey = rs.Value("RELAY").toLong();
    EXPECT_EQ(relayKey, 3);
    rs.SetValue("LETTER", "A");
    rs.SetValue("MTEVENT", 7);
    rs.SetValue("Relay.Meet", 1);
    rs.SetValue("Relay.Team", 1);
    rs.SetValue("Entry.Meet", 1);
    rs.SetValue("Entry.Team", 1);
    rs.SetValue("I_R", "R");
    // ATHLETE was never set; the join condition has to supply it from the new RELAY key, which the
    // count by ATHLETE=3 confirms.
    rs.Update();
    EXPECT_EQ(count("SELECT count(*) FROM RELAY"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY"), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ENTRY WHERE ATHLETE=%1").arg(relayKey)), 1);
    EXPECT_EQ(rs.Value("Letter").toString(), QStringLiteral("A"));
    EXPECT_EQ(rs.AbsolutePosition(), 2); // last until the list is read again
    rs.Requery();
    // A sorts before B and C, so the new row is now first and is the one Delete acts on.
    EXPECT_EQ(rs.Value("Letter").toString(), QStringLiteral("A"));
    // Delete removes the many side only.
    rs.Delete();
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM RELAY"), 3);
}

TEST_F(Joins, RowsDeletedByAnotherConnection) {
    Recordset rs = db().OpenRecordset("SELECT * FROM ENTRY ORDER BY ENTRY");
    Database other = ws.OpenDatabase(dbPath());
    other.ExecuteNative("DELETE FROM ENTRY WHERE ENTRY = 2");
    rs.MoveLast();
    // The row list still holds key 2, so MoveLast reaches it and only reading the value fails; the
    // count stays 2 until Requery.
    EXPECT_EQ(ErrorOf([&] { (void)rs.Value("ATHLETE"); }), 3167);
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 1);
    // DDL made by the other connection shows here at the next call.
    TableDef td = other.TableDefs()["ENTRY"];
    td.Fields().Append(td.CreateField("HEAT", dbByte));
    Recordset again = db().OpenRecordset("ENTRY");
    EXPECT_TRUE(again.Value("HEAT").isNull());
    // Six fields from SetUp plus HEAT.
    EXPECT_EQ(db().TableDefs()["ENTRY"].Fields().Count(), 7);
}

TEST_F(Joins, MakeTableIntoAnotherFileHeldByThisProcess) {
    Workspace ws2;
    QString reportPath = homeFile("Reports/DIRaruriz.MDB");
    QDir().mkpath(homeFile("Reports"));
    Database report = ws2.CreateDatabase(reportPath); // held exclusively by this process
    // Differs from reportPath in case and separators, yet must lead to the file already open here.
    QString in = QString(homeFile("Reports/DIRARURIZ.mdb")).replace('/', '\\');
    db().Execute(QStringLiteral("SELECT DISTINCT ENTRY.MEET, ENTRY.TEAM INTO ATHMEETS IN '%1' FROM ENTRY").arg(in));
    // Both ENTRY rows have MEET 1 and TEAM 1, so DISTINCT leaves one.
    EXPECT_EQ(db().RecordsAffected(), 1);
    EXPECT_FALSE(db().TableDefs().Contains("ATHMEETS"));
    EXPECT_EQ(report.TableDefs()["ATHMEETS"].RecordCount(), 1);
    EXPECT_EQ(report.TableDefs()["ATHMEETS"].Fields()["TEAM"].Type(), dbLong);
    EXPECT_EQ(ErrorOf([&] { db().Execute(QStringLiteral("SELECT * INTO ATHMEETS IN '%1' FROM ENTRY").arg(in)); }), 3010);
}

} // namespace ks::db::test

namespace ks::db::test {

TEST_F(Joins, OptimisticAndPessimisticEdits) {
    Database b = ws.OpenDatabase(dbPath());
    Recordset a = db().OpenRecordset("SELECT * FROM ENTRY ORDER BY ENTRY");
    a.Edit();
    a.SetValue("MTEVENT", 8);
    // Succeeds because the pending Edit holds no lock; the conflict shows only at Update.
    b.ExecuteNative("UPDATE ENTRY SET MTEVENT = 9 WHERE ENTRY = 1");
    EXPECT_EQ(ErrorOf([&] { a.Update(); }), 3197);
    a.CancelUpdate();
    EXPECT_EQ(a.Value("MTEVENT").toLong(), 9); // nothing overwritten
    // Keeps the wait for the lock short, since the Edit below is meant to fail.
    db().SetBusyTimeout(50);
    a.SetLockEdits(true);
    b.BeginTrans(); // another user holds the write lock
    // With LockEdits on, the conflict is raised by Edit itself, before any value is set.
    EXPECT_EQ(ErrorOf([&] { a.Edit(); }), 3260);
    b.Rollback();
    a.Edit();
    a.SetValue("MTEVENT", 10);
    a.Update();
    EXPECT_EQ(b.OpenRecordset("SELECT MTEVENT FROM ENTRY WHERE ENTRY=1", dbOpenSnapshot).Value(0).toLong(), 10);
}

} // namespace ks::db::test
