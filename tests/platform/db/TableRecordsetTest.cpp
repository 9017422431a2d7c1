// Table-type recordsets: Index, Seek with partial keys and Nulls, walking in index order,
// insertion order, edits and deletes while walking.
#include "DbFixture.h"

#include <algorithm>

namespace ks::db::test {

// Gives the tests a RESULT table with two indexes: ZID on the autonumber field, and MEET on five
// fields, which refuses a second row with the same five values. EV_SPEC takes both Null and empty
// text, so the key tests can tell the two apart.
class TableRs : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // clang-format off
        makeTable("RESULT", {{"RESULT", dbLong, 0, dbAutoIncrField}, {"MEET", dbLong}, {"ATHLETE", dbLong}, {"EVENT", dbInteger},
                             {"EV_SPEC", dbText, 10, 0, {}, true}, {"I_R", dbText, 1}, {"SCORE", dbLong}},
                  // clang-format on
                  {{"ZID", {"RESULT"}, true, true}, {"MEET", {"MEET", "ATHLETE", "EVENT", "EV_SPEC", "I_R"}, false, true}});
    }
    // Opens a recordset of its own for each row, so a recordset the test already holds sees the
    // row as somebody else's addition. RESULT is left unset because it is the autonumber field.
    void addResult(int meet, int ath, int ev, const Variant& spec, const QString& ir, int score) {
        Recordset rs = db().OpenRecordset("RESULT");
        rs.AddNew();
        rs.SetValue("MEET", meet);
        rs.SetValue("ATHLETE", ath);
        rs.SetValue("EVENT", ev);
        rs.SetValue("EV_SPEC", spec);
        rs.SetValue("I_R", ir);
        rs.SetValue("SCORE", score);
        rs.Update();
    }
};

TEST_F(TableRs, SeekOnFiveFieldIndexThenMissingKey) {
    addResult(1, 10, 100, "A", "I", 1);
    addResult(1, 10, 100, "B", "I", 2);
    Recordset rs = db().OpenRecordset("RESULT", dbOpenTable);
    // Index names match whatever their case: this finds the index made as MEET.
    rs.SetIndex("meet");
    // The two rows differ only in the fourth key field, so SCORE 2 shows that the seek compared
    // that far. The lower-case "b" finds "B" because text keys compare without case.
    rs.Seek("=", {1, 10, 100, "b", "I"});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Value("SCORE").toLong(), 2);
    rs.Seek("=", {1, 10, 100, "C", "I"});
    EXPECT_TRUE(rs.NoMatch());
    // A seek that finds nothing leaves no current record, so reading a field raises 3021 instead
    // of giving the row found before.
    EXPECT_EQ(ErrorOf([&] { (void)rs.Value("SCORE"); }), 3021);
}

TEST_F(TableRs, NullAndEmptyAreDifferentKeys) {
    addResult(1, 10, 100, Variant::null(), "I", 1);
    addResult(1, 10, 100, "", "I", 2);
    Recordset rs = db().OpenRecordset("RESULT");
    rs.SetIndex("MEET");
    // Null works as an ordinary key value with "=": it finds the row holding Null and not the one
    // holding empty text.
    rs.Seek("=", {1, 10, 100, Variant::null(), "I"});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Value("SCORE").toLong(), 1);
    rs.Seek("=", {1, 10, 100, "", "I"});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Value("SCORE").toLong(), 2);
    // The Null row sorts first.
    rs.Seek(">=", {1, 10, 100});
    // Three values for a five-field index fix only the leading fields. Both rows match them, and
    // ">=" stops at the first in index order.
    EXPECT_EQ(rs.Value("SCORE").toLong(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.Value("SCORE").toLong(), 2);
}

TEST_F(TableRs, PartialSeekOnIndexWithDescendingField) {
    makeTable("STD",
              {{"Event", dbInteger}, {"Sex", dbText, 1}, {"Hi_Age", dbInteger}, {"Lo_Age", dbInteger}, {"Name", dbText, 10}},
              {{"Hi_Age", {"Event", "Sex", "Hi_Age", "-Lo_Age"}}});
    db().ExecuteNative("INSERT INTO STD VALUES (5, 'M', 12, 0, 'a'), (5, 'M', 12, 11, 'b'), (5, 'M', 99, 0, 'c'), "
                       "(4, 'M', 50, 0, 'x'), (6, 'M', 1, 0, 'y')");
    Recordset rs = db().OpenRecordset("STD");
    rs.SetIndex("HI_AGE");
    // Both rows with Hi_Age 12 match this key. Lo_Age is descending, so 11 ('b') comes before 0
    // ('a'), and 'c' with Hi_Age 99 follows. The loop then ends at the row of Event 6.
    rs.Seek(">=", {5, "m", 12});
    QStringList walk;
    while (!rs.Eof() && rs.Value("Event").toLong() == 5) {
        walk << rs.Value("Name").toString();
        rs.MoveNext();
    }
    EXPECT_EQ(walk, QStringList({"b", "a", "c"}));
    // "<" with a partial key passes over the whole matching group: the last row before any with
    // Event 5 is 'x', Event 4.
    rs.Seek("<", Variant(5));
    EXPECT_EQ(rs.Value("Name").toString(), QStringLiteral("x"));
    // ">" likewise skips every row that begins with (5, M), not just the first, and lands on 'y'
    // of Event 6.
    rs.Seek(">", {5, "M"});
    EXPECT_EQ(rs.Value("Name").toString(), QStringLiteral("y"));
    rs.Seek("<=", {5, "M", 12});
    EXPECT_EQ(rs.Value("Name").toString(), QStringLiteral("a")); // last row of the group in index order
    rs.MovePrevious();
    EXPECT_EQ(rs.Value("Name").toString(), QStringLiteral("b"));
}

TEST_F(TableRs, SeekWithEmptyAndNullInitial) {
    makeTable("ATHLETE", {{"Last", dbText, 20}, {"First", dbText, 20}, {"Initial", dbText, 1, 0, {}, true}},
              {{"LastName", {"Last", "First", "Initial"}}});
    // The names differ only in case, so the three rows tie on Last and First, and Initial alone
    // orders them: Null, then empty, then 'A'.
    db().ExecuteNative("INSERT INTO ATHLETE VALUES ('SMITH', 'JOHN', NULL), ('Smith', 'John', ''), ('smith', 'john', 'A')");
    Recordset rs = db().OpenRecordset("ATHLETE");
    rs.SetIndex("LastName");
    // An empty text in the key starts after the Null row. The isNull check below is what proves
    // that the row found is the empty one.
    rs.Seek(">=", {"Smith", "John", ""});
    EXPECT_EQ(rs.Value("Initial").toString(), QString());
    EXPECT_FALSE(rs.Value("Initial").isNull());
    rs.MoveNext();
    EXPECT_EQ(rs.Value("Initial").toString(), QStringLiteral("A"));
    // The same seek with Null starts one row earlier.
    rs.Seek(">=", {"Smith", "John", Variant::null()});
    EXPECT_TRUE(rs.Value("Initial").isNull());
    // Trailing spaces in the key do not count, and a single value seeks on the first field alone.
    rs.Seek("=", Variant("SMITH  "));
    EXPECT_FALSE(rs.NoMatch());
}

TEST_F(TableRs, MisuseErrors) {
    Recordset rs = db().OpenRecordset("RESULT");
    // The refused name leaves no index chosen, which is why the Seek on the next line still raises
    // 3019.
    EXPECT_EQ(ErrorOf([&] { rs.SetIndex("NOPE"); }), 3015);
    EXPECT_EQ(ErrorOf([&] { rs.Seek("=", 1); }), 3019);
    // The Find methods are not available on a table-type recordset; Seek takes their place.
    EXPECT_EQ(ErrorOf([&] { rs.FindFirst("MEET=1"); }), 3251);
    // RESULT has no rows in this test, so moving to either end raises 3021, and Bof and Eof are
    // both true.
    EXPECT_EQ(ErrorOf([&] { rs.MoveFirst(); }), 3021);
    EXPECT_EQ(ErrorOf([&] { rs.MoveLast(); }), 3021);
    EXPECT_TRUE(rs.Bof() && rs.Eof());
    EXPECT_EQ(ErrorOf([&] { rs.Edit(); }), 3021);
    // Update needs a pending Edit or AddNew. The Edit above failed for want of a current record,
    // so none is pending.
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), 3020);
    EXPECT_EQ(ErrorOf([&] { (void)rs.Value("NOPE"); }), 3265);
    EXPECT_EQ(ErrorOf([&] { (void)rs.Value(99); }), 3265);
    rs.SetIndex("MEET");
    // Six values are more than the five fields of the index. In the next check the count is fine,
    // but "x" cannot become a number for MEET.
    EXPECT_EQ(ErrorOf([&] { rs.Seek("=", {1, 2, 3, 4, 5, 6}); }), 3001);
    EXPECT_EQ(ErrorOf([&] { rs.Seek("=", Variant("x")); }), 3421);
    rs.Close();
    // A second Close does nothing and raises no error, while any other use of the closed recordset
    // raises 3420.
    rs.Close();
    EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), 3420);
    // A recordset whose database was closed, and the database itself.
    Recordset open = db().OpenRecordset("RESULT");
    // Closing the database also ends the recordsets still open on it. Closing such a recordset
    // afterwards, or the database once more, must stay harmless.
    db().Close();
    EXPECT_EQ(ErrorOf([&] { (void)open.RecordCount(); }), 3420);
    EXPECT_EQ(ErrorOf([&] { db().Execute("DELETE FROM RESULT"); }), 3420);
    open.Close();
    db().Close();
}

TEST_F(TableRs, SeesRowsOfOtherRecordsetsAtOnce) {
    Recordset rs = db().OpenRecordset("RESULT");
    rs.SetIndex("MEET");
    // The row is added after rs was opened and given its index; the seek must find it without
    // reopening anything.
    addResult(3, 30, 300, "A", "I", 7);
    rs.Seek("=", {3, 30, 300});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Value("SCORE").toLong(), 7);
    // Another connection's committed row too.
    Database other = ws.OpenDatabase(dbPath());
    other.ExecuteNative("INSERT INTO RESULT (MEET, ATHLETE, EVENT, EV_SPEC, I_R, SCORE) VALUES (4, 40, 400, 'A', 'I', 8)");
    rs.Seek("=", {4, 40, 400});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Value("SCORE").toLong(), 8);
    other.Close();
}

TEST_F(TableRs, InsertionOrderWithoutIndex) {
    makeTable("Country", {{"Code", dbText, 3}});
    // The codes are deliberately out of alphabetical order, so a walk that sorted them would fail.
    for (const char* c : {"USA", "CAN", "MEX", "ARG"})
        db().ExecuteNative(QStringLiteral("INSERT INTO Country VALUES ('%1')").arg(c));
    Recordset rs = db().OpenRecordset("Country");
    QStringList seen;
    for (; !rs.Eof(); rs.MoveNext()) seen << rs.Value("Code").toString();
    EXPECT_EQ(seen, QStringList({"USA", "CAN", "MEX", "ARG"}));
    rs.MoveLast();
    EXPECT_EQ(rs.Value("Code").toString(), QStringLiteral("ARG"));
    rs.MovePrevious();
    EXPECT_EQ(rs.Value("Code").toString(), QStringLiteral("MEX"));
    EXPECT_EQ(rs.RecordCount(), 4);
}

TEST_F(TableRs, DeleteWhileWalkingAndEditStaysCurrent) {
    for (int i = 1; i <= 5; ++i) addResult(1, i, 100, "A", "I", i * 10);
    Recordset rs = db().OpenRecordset("RESULT");
    rs.SetIndex("MEET");
    rs.MoveFirst();
    while (!rs.Eof()) {
        // Delete leaves the recordset where the row was, and the MoveNext below goes to the row
        // after it. So deleting athlete 2 leads on to 3, with none skipped.
        if (rs.Value("ATHLETE").toLong() % 2 == 0) rs.Delete();
        rs.MoveNext();
    }
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.Seek("=", {1, 3});
    rs.Edit();
    // ATHLETE is the second field of the index, so the edit moves the row: the order 1, 3, 5
    // becomes 1, 5, 9.
    rs.SetValue("ATHLETE", 9);
    rs.Update();
    EXPECT_EQ(rs.Value("ATHLETE").toLong(), 9);
    // The move starts from the row's new place in the index. From the old place it would have
    // reached athlete 5 instead of the end.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof()); // the edited row moved to the end of the index order
    rs.MovePrevious();
    EXPECT_EQ(rs.Value("ATHLETE").toLong(), 9);
    rs.MovePrevious();
    EXPECT_EQ(rs.Value("ATHLETE").toLong(), 5);
}

TEST_F(TableRs, LeavingAPendingChangeDiscardsIt) {
    addResult(1, 1, 100, "A", "I", 10);
    addResult(1, 2, 100, "A", "I", 20);
    Recordset rs = db().OpenRecordset("RESULT");
    rs.SetIndex("MEET");
    rs.MoveFirst();
    rs.Edit();
    rs.SetValue("SCORE", 99);
    // Moving away without Update drops the pending 99, with no error. The seek back to athlete 1
    // must read the stored 10.
    rs.MoveNext();
    rs.Seek("=", {1, 1});
    EXPECT_EQ(rs.Value("SCORE").toLong(), 10);
    rs.Edit();
    rs.SetValue("SCORE", 98);
    // Seek discards a pending edit just as a move does, and also ends the edit mode.
    rs.Seek("=", {1, 2});
    rs.Seek("=", {1, 1});
    EXPECT_EQ(rs.Value("SCORE").toLong(), 10);
    EXPECT_EQ(rs.EditMode(), dbEditNone);
}

TEST_F(TableRs, BookmarksCloneAndOptimisticConflict) {
    addResult(1, 1, 100, "A", "I", 10);
    addResult(1, 2, 100, "A", "I", 20);
    Recordset rs = db().OpenRecordset("RESULT");
    rs.MoveLast();
    Bookmark b = rs.GetBookmark();
    Recordset c = rs.Clone();
    // A clone starts without a current record of its own, so it needs the bookmark before it can
    // be read. The bookmark taken from rs is valid in the clone.
    EXPECT_EQ(ErrorOf([&] { (void)c.Value("SCORE"); }), 3021);
    c.SetBookmark(b);
    EXPECT_EQ(c.Value("SCORE").toLong(), 20);
    // Both recordsets now edit the same row, and neither Edit locks the other out. The conflict
    // shows only at Update: c stores 21 first, so rs gets 3197 for its change from 20 to 22.
    rs.Edit();
    c.Edit();
    c.SetValue("SCORE", 21);
    c.Update();
    rs.SetValue("SCORE", 22);
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), 3197);
    // Ends the edit that the failed Update left pending before the row is deleted.
    rs.CancelUpdate();
    rs.Delete();
    EXPECT_EQ(ErrorOf([&] { c.SetBookmark(b); }), 3159);
    // rs has stored nothing: its Update failed, and a Delete does not count as a modification. The
    // clone's LastModified still gives its own row, although that row is now gone.
    EXPECT_EQ(ErrorOf([&] { (void)rs.LastModified(); }), 3021);
    EXPECT_EQ(c.LastModified(), b);
}

TEST_F(TableRs, IndexThatIgnoresNullsHidesRowsWithEveryKeyFieldNull) {
    makeTable("MTEV", {{"Name", dbText, 10}, {"Div", dbText, 3}, {"Sub", dbText, 1}});
    db().ExecuteNative("INSERT INTO MTEV VALUES ('a', NULL, NULL), ('b', NULL, 'x'), ('c', 'V', NULL), ('d', 'J', 'y')");
    TableDef td = db().TableDefs()["MTEV"];
    // Two indexes on the same fields of a table that already has rows, differing only in how they
    // treat Nulls.
    for (bool ignore : {true, false}) {
        Index ix = td.CreateIndex(ignore ? "Skip" : "Keep");
        ix.SetIgnoreNulls(ignore);
        ix.AppendField("Div");
        ix.AppendField("Sub");
        td.Indexes().Append(ix);
    }
    EXPECT_TRUE(td.Indexes()["Skip"].IgnoreNulls());
    EXPECT_FALSE(td.Indexes()["Keep"].IgnoreNulls());
    Recordset rs = db().OpenRecordset("MTEV");
    auto walk = [&](bool forward) {
        QStringList names;
        if (forward)
            rs.MoveFirst();
        else
            rs.MoveLast();
        while (!(forward ? rs.Eof() : rs.Bof())) {
            names << rs.Value("Name").toString();
            if (forward)
                rs.MoveNext();
            else
                rs.MovePrevious();
        }
        return names;
    };
    rs.SetIndex("Keep");
    // Null sorts first in each field: (Null, Null) is 'a', (Null, x) is 'b', (J, y) is 'd' and (V,
    // Null) is 'c'.
    EXPECT_EQ(walk(true), QStringList({"a", "b", "d", "c"}));
    rs.Seek("=", {Variant::null(), Variant::null()});
    EXPECT_FALSE(rs.NoMatch());
    rs.SetIndex("skip");
    // Choosing an index also moves to its first row. The seek before had stopped on 'a', which
    // this index does not hold, so 'b' is current.
    EXPECT_EQ(rs.Value("Name").toString(), QStringLiteral("b"));
    EXPECT_EQ(walk(true), QStringList({"b", "d", "c"}));
    EXPECT_EQ(walk(false), QStringList({"c", "d", "b"}));
    rs.Seek("=", {Variant::null(), Variant::null()});
    EXPECT_TRUE(rs.NoMatch());
    // With one value only Div has to be Null. Row 'b' qualifies because its Sub is 'x', so the
    // index holds it.
    rs.Seek("=", Variant::null());
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Value("Name").toString(), QStringLiteral("b"));
    rs.Seek("<", Variant("J"));
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Value("Name").toString(), QStringLiteral("b"));
    // Moving back from 'b' must reach Bof: the hidden row 'a' must not turn up in either
    // direction.
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    // The rows are still in the table, and show again without the index.
    EXPECT_EQ(rs.RecordCount(), 4);
    rs.SetIndex("");
    // Insertion order puts 'c' before 'd', where both indexes had 'd' first.
    EXPECT_EQ(walk(true), QStringList({"a", "b", "c", "d"}));
}

// A walk longer than the rows read ahead at a time: every row once, in index order both ways,
// while the walk deletes and edits as it goes and another user adds and deletes rows ahead of it.
TEST_F(TableRs, WalkAcrossReadAheadWindows) {
    makeTable("LAP", {{"Lap", dbLong}, {"Runner", dbText, 10}, {"Split", dbLong}}, {{"ByRunner", {"Runner", "-Lap"}}});
    db().ExecuteNative("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO LAP SELECT i, CASE WHEN i % 100 = 0 THEN NULL ELSE 'R' || (i % 7) END, i FROM n");
    // Must match the CASE in the INSERT above: every hundredth lap has a Null runner, the others
    // R0 to R6. Lap 10, for example, belongs to R3.
    auto runner = [](int lap) { return lap % 100 == 0 ? QString() : QStringLiteral("R%1").arg(lap % 7); };
    QList<int> expected;
    for (int i = 1; i <= 3000; ++i) expected << i;
    // Rebuilds the index order by hand: Null runners first, then runners ascending, then laps
    // descending within a runner. The list begins 3000, 2900 and so on down to 100, goes on with
    // 2996 for R0, and ends with lap 6 of R6.
    std::sort(expected.begin(), expected.end(), [&](int a, int b) {
        const QString ra = runner(a), rb = runner(b);
        if (ra.isNull() != rb.isNull()) return ra.isNull();
        return ra != rb ? ra < rb : a > b;
    });
    Recordset rs = db().OpenRecordset("LAP");
    rs.SetIndex("ByRunner");
    auto walk = [&](bool forward) {
        QList<int> laps;
        if (forward)
            rs.MoveFirst();
        else
            rs.MoveLast();
        while (!(forward ? rs.Eof() : rs.Bof())) {
            laps << rs.Value("Lap").toLong();
            if (forward)
                rs.MoveNext();
            else
                rs.MovePrevious();
        }
        return laps;
    };
    EXPECT_EQ(walk(true), expected);
    QList<int> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(walk(false), reversed);

    Database other = ws.OpenDatabase(dbPath());
    QList<int> seen;
    int edited = 0, deleted = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int lap = rs.Value("Lap").toLong();
        seen << lap;
        // By now the walk is among the middle runners. Lap 6, the last row, is deleted before the
        // walk gets there, and 5002 takes its place at the end. As 5002 divides by neither 5 nor
        // 3, the loop leaves it alone.
        if (seen.size() == 1500) {
            // Far ahead of the walk: a row that sorts last, and the last row gone.
            other.ExecuteNative("INSERT INTO LAP VALUES (5002, 'ZZ', 0)");
            other.ExecuteNative(QStringLiteral("DELETE FROM LAP WHERE Lap = %1").arg(expected.back()));
        }
        if (lap % 5 == 0) {
            rs.Delete();
            ++deleted;
        } else if (lap % 3 == 0) {
            rs.Edit();
            // Split is not part of the index, so the row keeps its place and the walk cannot meet
            // it twice. Stored splits were positive, or 0 for lap 5002, so a negative one marks an
            // edited row.
            rs.SetValue("Split", -lap);
            rs.Update();
            ++edited;
        }
    }
    other.Close();
    // The walk should have seen every original row but the last, then the new one. Rows it deleted
    // itself still count as seen.
    QList<int> want = expected;
    want.removeLast();
    want << 5002;
    EXPECT_EQ(seen, want);
    // 3000 rows seen less the 600 laps that divide by 5 leaves 2400.
    EXPECT_EQ(rs.RecordCount(), want.size() - deleted);
    // 1000 laps divide by 3, 200 of them also by 5 and so deleted, and lap 6 was gone before its
    // turn, which makes 799 edits.
    EXPECT_EQ(db().OpenRecordset("SELECT Count(*) AS N FROM LAP WHERE Split < 0").Value("N").toLong(), edited);
    want.erase(std::remove_if(want.begin(), want.end(), [](int lap) { return lap % 5 == 0; }), want.end());
    EXPECT_EQ(walk(true), want);
}

// A run of new rows through one recordset binds only what changes from the row before: each row
// still stores its own values, whatever the one before it held (the very same text, an equal one
// made again, another of the same length, Null, an empty text, a text beyond ASCII), and a row the
// unique index refuses leaves the next row's values whole.
TEST_F(TableRs, RowsAddedOneAfterAnotherStoreEachRowsOwnValues) {
    const QString wind = QStringLiteral("Wind");
    // The expected values are SQL literals, so that Null (NULL), empty text ('') and a number (10)
    // stay distinct when compared as text.
    struct Case {
        int athlete;
        Variant spec;
        Variant score;
        QString storedSpec; // as quote() gives it
        QString storedScore;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {1, wind,                                        10,              "'Wind'", "10"},
        {2, wind,                                        10,              "'Wind'", "10"},
        {3, QString(QStringLiteral("Wi") + QStringLiteral("nd")), 11,     "'Wind'", "11"},
        {4, QStringLiteral("wind"),                      11,              "'wind'", "11"},
        {5, Variant::null(),                             Variant::null(), "NULL",   "NULL"},
        {6, QString(),                                   0,               "''",     "0"},
        {7, QStringLiteral("Zoë"),                       0,               "'Zoë'",  "0"},
        {8, QStringLiteral("Zoë"),                       -5,              "'Zoë'",  "-5"},
        {9, QStringLiteral("Zoé"),                       -5,              "'Zoé'",  "-5"},
        {10, wind,                                       10,              "'Wind'", "10"},
    };
    // clang-format on
    Recordset rs = db().OpenRecordset("RESULT");
    // Adds every row through the one open recordset. addResult would open a new one each time, and
    // nothing would carry over from row to row.
    const auto add = [&](int athlete, const Variant& spec, const Variant& score) {
        rs.AddNew();
        rs.SetValue("MEET", 1);
        rs.SetValue("ATHLETE", athlete);
        rs.SetValue("EVENT", 3);
        rs.SetValue("EV_SPEC", spec);
        rs.SetValue("I_R", "I");
        rs.SetValue("SCORE", score);
        rs.Update();
    };
    // MEET, EVENT and I_R stay the same throughout, so the athlete number keeps the keys unique
    // even where spec and score repeat. The null QString of athlete 6 is stored as empty text,
    // unlike Variant::null() of athlete 5.
    for (const Case& c : cases) add(c.athlete, c.spec, c.score);
    // The key of the row before, refused; then a row of other values but its athlete.
    EXPECT_EQ(ErrorOf([&] { add(10, wind, 99); }), 3022);
    // Drops the refused row, which is still pending after the failed Update, before the next
    // AddNew.
    rs.CancelUpdate();
    // Both EV_SPEC and SCORE equal those of the refused row, so they must be stored here although
    // that row never was.
    add(11, QStringLiteral("Wind"), 99);
    rs.Close();
    // A recordset opened again prepares its own statement again.
    Recordset again = db().OpenRecordset("RESULT");
    // EV_SPEC and SCORE are not set on this row, so they must be stored as Null and not as values
    // of an earlier row.
    again.AddNew();
    again.SetValue("MEET", 2);
    again.SetValue("ATHLETE", 1);
    again.SetValue("EVENT", 3);
    again.SetValue("I_R", "R");
    again.Update();
    again.Close();
    // Reading by rowid gives the rows in the order they were added, so row i lines up with
    // cases[i].
    Recordset read =
        db().OpenRecordsetNative("SELECT RESULT, MEET, ATHLETE, quote(EV_SPEC), quote(SCORE), I_R FROM RESULT ORDER BY rowid");
    for (size_t i = 0; i < cases.size(); ++i, read.MoveNext()) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(read.Eof());
        EXPECT_EQ(read.Value(0).toLong(), qint32(i + 1));
        EXPECT_EQ(read.Value(2).toLong(), cases[i].athlete);
        EXPECT_EQ(read.Value(3).toString(), cases[i].storedSpec);
        EXPECT_EQ(read.Value(4).toString(), cases[i].storedScore);
    }
    // Athlete 11 follows directly after the ten cases, which shows that the refused row left
    // nothing in the table.
    ASSERT_FALSE(read.Eof());
    EXPECT_EQ(read.Value(2).toLong(), 11);
    EXPECT_EQ(read.Value(3).toString(), "'Wind'");
    EXPECT_EQ(read.Value(4).toString(), "99");
    read.MoveNext();
    ASSERT_FALSE(read.Eof());
    EXPECT_EQ(read.Value(1).toLong(), 2);
    EXPECT_EQ(read.Value(3).toString(), "NULL");
    EXPECT_EQ(read.Value(4).toString(), "NULL");
    EXPECT_EQ(read.Value(5).toString(), "R");
    read.MoveNext();
    // Twelve rows in all: ten cases, the one after the refusal and the one from the reopened
    // recordset.
    EXPECT_TRUE(read.Eof());
}

} // namespace ks::db::test
