// Statements in the program's dialect: Execute semantics, dynasets and snapshots, Find, make-table,
// DDL text and transactions.
#include "DbFixture.h"

#include "platform/db/NativeRows.h"

#include <limits>

namespace ks::db::test {

// Gives each test the same three filled tables, TEAM, COACHES and ATHLETE, an empty RESULT, and
// two helpers that reduce a query to one whole number.
class Sql : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db().BeginTrans();
        makeTable("TEAM", {{"TEAM", dbLong, 0, dbAutoIncrField}, {"TCODE", dbText, 10}, {"NAME", dbText, 30}},
                  {{"ZID", {"TEAM"}, true, true}});
        // clang-format off
        makeTable("COACHES", {{"COACH", dbLong, 0, dbAutoIncrField}, {"TEAM", dbLong}, {"CLAST", dbText, 20},
                              {"EXPORT", dbBoolean}, {"HEAD", dbBoolean}},
                  {{"ZID", {"COACH"}, true, true}});
        makeTable("ATHLETE", {{"ATHLETE", dbLong, 0, dbAutoIncrField}, {"LAST", dbText, 20}, {"CLASS", dbText, 5, 0, {}, true},
                              {"TEAM", dbLong}, {"BEST", dbLong}},
                  {{"ZID", {"ATHLETE"}, true, true}});
        makeTable("RESULT", {{"RESULT", dbLong, 0, dbAutoIncrField}, {"MEET", dbLong}, {"ATHLETE", dbLong}, {"EVENT", dbInteger},
                             {"I_R", dbText, 1}, {"SCORE", dbLong}},
                  // clang-format on
                  {{"ZID", {"RESULT"}, true, true}, {"Meet", {"MEET", "ATHLETE", "EVENT", "I_R"}, false, true}});
        // The counters number the rows from 1 in this order: teams Alpha 1 and Beta 2, coaches
        // Cole 1, Adams 2 and Baker 3, athletes smith 1, Jones 2, Miller 3 and O'Brien 4. The
        // tests use such numbers as literals. Native text bypasses the dialect, so a true HEAD is
        // written as -1.
        db().ExecuteNative("INSERT INTO TEAM (TCODE, NAME) VALUES ('AAA', 'Alpha'), ('BBB', 'Beta')");
        db().ExecuteNative("INSERT INTO COACHES (TEAM, CLAST, HEAD) VALUES (1, 'Cole', 0), (1, 'Adams', -1), (2, 'Baker', 0)");
        db().ExecuteNative("INSERT INTO ATHLETE (LAST, CLASS, TEAM, BEST) VALUES "
                           "('smith', '7', 1, 30), ('Jones', '12', 1, 10), ('Miller', 'sr', 2, 20), ('O''Brien', '9', 2, 40)");
        // Leaves no transaction open, which TransactionsAreAllOrNothing relies on when its first
        // CommitTrans must be refused.
        db().CommitTrans();
    }
    // Gives the first value of the first row, whatever the query selects, so some tests read a
    // plain field through it. 0 also stands for no row at all.
    qint64 count(const QString& sql) {
        Recordset rs = db().OpenRecordset(sql, dbOpenSnapshot);
        return rs.Eof() ? 0 : rs.Value(0).toInt64();
    }
    // The first column of SQL's (SQLite SQL) first row as a whole number; -1 without a row.
    qint64 firstNative(const char* sql) {
        qint64 n = -1;
        // Returning false stops the walk after the first row.
        db().ForEachRowInPlace(sql, {}, [&](const NativeRow& row) {
            n = row.integer(0);
            return false;
        });
        return n;
    }
};

TEST_F(Sql, ExecuteSkipsOnlyUniqueConflictsWithoutFailOnError) {
    // Athlete 1 has a final in event 5; athlete 2 has that final too and three other results.
    db().ExecuteNative("INSERT INTO RESULT (MEET, ATHLETE, EVENT, I_R, SCORE) VALUES "
                       "(1, 1, 5, 'I', 1), (1, 2, 5, 'I', 2), (1, 2, 6, 'I', 3), (1, 2, 7, 'I', 4), (1, 2, 8, 'I', 5)");
    EXPECT_EQ(ErrorOf([&] { db().Execute("UPDATE RESULT SET ATHLETE=1 WHERE ATHLETE=2", dbFailOnError); }), 3022);
    EXPECT_EQ(db().RecordsAffected(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE=2"), 4);
    // Without the option the conflicting row alone is passed over: events 6, 7 and 8 move, event 5
    // stays with athlete 2.
    db().Execute("UPDATE RESULT SET ATHLETE=1 WHERE ATHLETE=2");
    EXPECT_EQ(db().RecordsAffected(), 3);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE=2"), 1);
}

TEST_F(Sql, OtherRowErrorsFailTheWholeStatement) {
    TableDef td = db().TableDefs()["ATHLETE"];
    // NEWFIELD holds 5 characters: smith would fit, but Longname, Miller and O'Brien do not. A
    // text too long is no unique conflict, so the statement fails even without dbFailOnError, and
    // smith's value is not kept either.
    td.Fields().Append(td.CreateField("NEWFIELD", dbText, 5));
    db().ExecuteNative("UPDATE ATHLETE SET LAST = 'Longname' WHERE LAST = 'Jones'");
    EXPECT_EQ(ErrorOf([&] { db().Execute("UPDATE ATHLETE SET NEWFIELD=LAST"); }), 3163);
    EXPECT_EQ(db().RecordsAffected(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE NEWFIELD IS NOT NULL"), 0);
    EXPECT_EQ(ErrorOf([&] { db().Execute("SELECT * FROM ATHLETE"); }), 3065);
}

TEST_F(Sql, BooleansInStatements) {
    db().Execute("UPDATE COACHES SET EXPORT=TRUE");
    EXPECT_EQ(db().RecordsAffected(), 3);
    EXPECT_EQ(count("SELECT count(*) FROM COACHES WHERE EXPORT=TRUE"), 3);
    // Adams is the one head coach, and comes first because true is stored as -1, below 0.
    Recordset rs = db().OpenRecordset("SELECT * FROM COACHES ORDER BY HEAD");
    EXPECT_EQ(rs.Value("CLAST").toString(), QStringLiteral("Adams"));
    Recordset raw = db().OpenRecordsetNative("SELECT min(EXPORT), max(EXPORT) FROM COACHES");
    EXPECT_EQ(raw.Value(0).toLong(), -1);
    EXPECT_EQ(raw.Value(1).toLong(), -1);
}

TEST_F(Sql, RowsWalkedOneByOneAsTheyComeAndStoppedOnRequest) {
    // Parameters bind as in any native statement; each row's values come in the statement's order.
    QStringList seen;
    db().ForEachRowNative("SELECT LAST, TEAM FROM ATHLETE WHERE TEAM >= ? ORDER BY LAST", {1},
                          [&](const std::vector<Variant>& row) {
                              seen << row[0].toString() + QLatin1Char('/') + row[1].toString();
                              return true;
                          });
    EXPECT_EQ(seen, (QStringList{"Jones/1", "Miller/2", "O'Brien/2", "smith/1"}));
    int calls = 0;
    // The callback answers true after the first row (1 < 2) and false after the second, so the
    // walk ends with two of the four rows unread.
    db().ForEachRowNative("SELECT LAST FROM ATHLETE", {}, [&](const std::vector<Variant>&) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
    // A statement SQLite refuses is the engine's error, and the connection goes on.
    EXPECT_THROW(db().ForEachRowNative("SELECT NOSUCH FROM ATHLETE", {}, [](const std::vector<Variant>&) { return true; }),
                 EngineError);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE"), 4);
}

TEST_F(Sql, RowStreamGivesTheRowsAndValuesOfASnapshot) {
    // Every value as the snapshot of the same statement holds it, type and all (a Boolean
    // field's -1 a Boolean), row by row in the statement's order, parameters bound by place.
    const QString sql = QStringLiteral("SELECT ATHLETE.LAST, TEAM.NAME, COACHES.HEAD, ATHLETE.BEST / 4 AS Q FROM (ATHLETE "
                                       "INNER JOIN TEAM ON ATHLETE.TEAM = TEAM.TEAM) INNER JOIN COACHES ON "
                                       "COACHES.TEAM = TEAM.TEAM WHERE ATHLETE.BEST >= ? ORDER BY ATHLETE.LAST, COACHES.CLAST");
    // BEST >= 20 leaves smith, Miller and O'Brien. Team 1 has two coaches, so smith comes twice,
    // and the join gives four rows.
    Recordset held = db().OpenRecordset(sql, dbOpenSnapshot, 0, {20});
    RowStream walked = db().OpenRowStream(sql, {20});
    // Opened in place: the same values when asked (some columns not asked on some rows), and
    // beside them the row as SQLite holds it, its columns numbered alike, with the fields' types
    // the values are converted by.
    RowStream inPlace = db().OpenRowStream(sql, {20}, RowStream::Values::InPlace);
    ASSERT_EQ(walked.ColumnCount(), 4);
    ASSERT_EQ(inPlace.ColumnCount(), 4);
    EXPECT_EQ(inPlace.FieldType(0), dbText);
    EXPECT_EQ(inPlace.FieldType(2), dbBoolean);
    EXPECT_EQ(inPlace.FieldType(3), dbDouble); // a quotient, as the translator types it
    int rows = 0;
    // The three readers advance together, so the same row is compared at each step; the held
    // snapshot sets the length, and the ASSERTs stop the loop if a stream ends sooner.
    for (; !held.Eof(); held.MoveNext(), walked.MoveNext(), inPlace.MoveNext(), ++rows) {
        ASSERT_FALSE(walked.Eof());
        ASSERT_FALSE(inPlace.Eof());
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(walked.Value(c).type(), held.Value(c).type()) << rows << "/" << c;
            EXPECT_TRUE(walked.Value(c).sameAs(held.Value(c))) << rows << "/" << c;
            // Leaves out columns 0 and 3 on the first row, 2 on the second and 1 on the third, so
            // a value is shown not to depend on the ones before it having been asked.
            if ((rows + c) % 3 == 0) continue;
            EXPECT_EQ(inPlace.Value(c).type(), held.Value(c).type()) << rows << "/" << c;
            EXPECT_TRUE(inPlace.Value(c).sameAs(held.Value(c))) << rows << "/" << c;
        }
        const NativeRow stored = inPlace.Native();
        EXPECT_EQ(stored.text(0), held.Value(0).toString()) << rows;
        // In place a Boolean is still the whole number SQLite stores, -1 or 0; Value is what turns
        // it into a Boolean.
        EXPECT_EQ(stored.kind(2), NativeRow::Whole) << rows;
        EXPECT_EQ(stored.integer(2), held.Value(2).toBool() ? -1 : 0) << rows;
    }
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(inPlace.Eof());
    // The number of rows sorted before the first came is the number the stream gives, known
    // with the first row where the rows are sorted whole; never a wrong one where they are not.
    struct Case {
        QString sql;
        int least;
        bool known;
    };
    // The limits leave at least two rows in each case: 20 gives four joined rows and 25 three,
    // since Miller's 20 drops out; TOP, DISTINCT and GROUP BY give two each.
    const Case cases[] = {
        {sql, 20, true},
        {sql, 25, true},
        {"SELECT LAST FROM ATHLETE WHERE BEST >= ?", 0, false},
        {"SELECT LAST, TEAM FROM ATHLETE WHERE BEST >= ? ORDER BY TEAM, LAST", 15, true},
        {"SELECT TOP 2 LAST FROM ATHLETE WHERE BEST >= ? ORDER BY BEST", 0, false},
        {"SELECT DISTINCT TEAM FROM ATHLETE WHERE BEST >= ? ORDER BY TEAM", 0, false},
        {"SELECT TEAM, COUNT(*) FROM ATHLETE WHERE BEST >= ? GROUP BY TEAM ORDER BY COUNT(*)", 0, false},
    };
    for (const Case& c : cases) {
        RowStream s = db().OpenRowStream(c.sql, {c.least});
        const qint64 sorted = s.SortedRowCount();
        qint64 n = 0;
        for (; !s.Eof(); s.MoveNext()) ++n;
        // A sorted count must equal the rows streamed. -1, for not known, passes only in a case
        // marked as not known; any other number fails in every case.
        EXPECT_TRUE(sorted == n || (sorted == -1 && !c.known)) << c.sql.toStdString() << ": " << sorted << " of " << n;
        EXPECT_GT(n, 1) << c.sql.toStdString();
    }
    EXPECT_TRUE(walked.Eof());
    EXPECT_FALSE(walked.IsOpen());
    try {
        walked.Value(0);
        ADD_FAILURE() << "a value past the last row";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.number(), 3021);
    }
    // No row: at its end at once. Not a SELECT: refused before it runs.
    EXPECT_TRUE(db().OpenRowStream("SELECT LAST FROM ATHLETE WHERE BEST > 99").Eof());
    try {
        db().OpenRowStream("UPDATE ATHLETE SET BEST = 0");
        ADD_FAILURE() << "an update as a stream";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.number(), 3219);
    }
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE BEST = 0"), 0);
    // The connection's other statements run while a stream is half read, and a closed stream
    // holds nothing.
    RowStream half = db().OpenRowStream("SELECT LAST FROM ATHLETE ORDER BY BEST");
    EXPECT_EQ(half.Value(0).toString(), QStringLiteral("Jones"));
    db().Execute("UPDATE COACHES SET EXPORT = TRUE");
    EXPECT_EQ(count("SELECT count(*) FROM COACHES WHERE EXPORT"), 3);
    half.MoveNext();
    EXPECT_EQ(half.Value(0).toString(), QStringLiteral("Miller"));
    half.Close();
    EXPECT_TRUE(half.Eof());
}

TEST_F(Sql, RowsReadInPlaceGiveKeysEqualOnlyForEqualValues) {
    // Each value's key: equal values give equal keys; a number and its text, a whole number and a
    // real, a null and an empty text stand apart; runs of texts do not run together.
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // The letters' case counts here, unlike in the dialect's comparisons, and so does the storage
    // kind: the blob x'4d' holds the same byte as the text M and must still differ.
    const Case cases[] = {
        {"5", "5", true},      {"'M'", "'M'", true}, {"5", "'5'", false},      {"5", "5.0", false},     {"NULL", "''", false},
        {"'M'", "'m'", false}, {"2.5", "2.5", true}, {"x'00'", "x'00'", true}, {"x'4d'", "'M'", false},
    };
    for (const Case& c : cases) {
        QByteArray a, b;
        db().ForEachRowInPlace(QStringLiteral("SELECT %1, %2").arg(QLatin1String(c.a), QLatin1String(c.b)), {},
                               [&](const NativeRow& row) {
                                   row.appendKey(0, a);
                                   row.appendKey(1, b);
                                   return true;
                               });
        EXPECT_EQ(a == b, c.same) << c.a << " / " << c.b;
    }
    QByteArray one, two;
    db().ForEachRowInPlace("SELECT 'ab', 'c', 'a', 'bc'", {}, [&](const NativeRow& row) {
        // Both keys cover the same letters, ab then c against a then bc; they differ only if the
        // key shows where each value ends.
        row.appendKey(0, one);
        row.appendKey(1, one);
        row.appendKey(2, two);
        row.appendKey(3, two);
        return true;
    });
    EXPECT_NE(one, two);
    // Parameters, order and the stop as in the walk of values; whole numbers as SQLite gives them.
    QList<qint64> teams;
    // By LAST the teams are Jones 1, Miller 2, O'Brien 2, smith 1; the callback stops the walk
    // once three are held.
    db().ForEachRowInPlace("SELECT TEAM FROM ATHLETE WHERE TEAM >= ? ORDER BY LAST", {1}, [&](const NativeRow& row) {
        teams << row.integer(0);
        return teams.size() < 3;
    });
    EXPECT_EQ(teams, (QList<qint64>{1, 2, 2}));
    EXPECT_THROW(db().ForEachRowInPlace("SELECT NOSUCH FROM ATHLETE", {}, [](const NativeRow&) { return true; }), EngineError);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE"), 4);
}

TEST_F(Sql, ManyRowsOfWholeNumbersRunThroughOneStatement) {
    db().ExecuteNative("CREATE TEMP TABLE pairs (pos INTEGER PRIMARY KEY, v INTEGER)");
    // The flat list is cut into rows of two: (3, -7), (1, 9999), (2, 0). The affected count is the
    // sum over the runs, not that of the last one.
    ExecuteNativeForRows(db(), "INSERT INTO pairs (pos, v) VALUES (?1, ?2)", {3, -7, 1, 9999, 2, 0}, 2);
    EXPECT_EQ(db().RecordsAffected(), 3);
    QList<qint64> rows;
    db().ForEachRowInPlace("SELECT pos, v FROM pairs ORDER BY pos", {}, [&](const NativeRow& row) {
        rows << row.integer(0) << row.integer(1);
        return true;
    });
    EXPECT_EQ(rows, (QList<qint64>{1, 9999, 2, 0, 3, -7}));
    // An update counts the rows it changed; a row left short of its values is not run.
    ExecuteNativeForRows(db(), "UPDATE pairs SET v = ?2 WHERE pos = ?1", {1, 5, 4, 6, 2}, 2);
    // (1, 5) changes one row, (4, 6) finds none, and the lone 2 at the end is not run.
    EXPECT_EQ(db().RecordsAffected(), 1);
    EXPECT_EQ(firstNative("SELECT v FROM pairs WHERE pos = 1"), 5);
    EXPECT_EQ(firstNative("SELECT count(*) FROM pairs WHERE v = 6 OR pos = 4"), 0);
    // A failure ends the runs; the rows run before it stay.
    EXPECT_THROW(ExecuteNativeForRows(db(), "INSERT INTO pairs (pos, v) VALUES (?1, ?2)", {7, 1, 2, 1, 8, 1}, 2), EngineError);
    // (7, 1) went in beside the first three rows, (2, 1) hit the primary key, and (8, 1) was never
    // reached.
    EXPECT_EQ(firstNative("SELECT count(*) FROM pairs"), 4);
    EXPECT_EQ(firstNative("SELECT count(*) FROM pairs WHERE pos = 8"), 0);
    db().Close();
    EXPECT_EQ(ErrorOf([&] { ExecuteNativeForRows(db(), "INSERT INTO pairs (pos, v) VALUES (?1, ?2)", {9, 9}, 2); }), 3420);
}

// ks_keyed(key) gives a statement the values lent to it, found whatever order the keys are asked
// in, Null for a key not lent or not an integer, and nothing once the statement has run; the same
// values set as a run of keys give the same.
TEST_F(Sql, ValuesLentByKeyReachOneStatementOnly) {
    KeyedValues lent;
    lent.add(2, 20);
    lent.add(5, -5);
    lent.add(6, 0);
    lent.add(9, 90);
    // Keys go in ascending, each once.
    EXPECT_THROW(lent.add(9, 1), EngineError);
    EXPECT_THROW(lent.add(4, 1), EngineError);
    EXPECT_EQ(lent.size(), 4u);
    // Marks the gaps in a run. It must differ from the values lent, 20, -5, 0 and 90, or a real
    // value would be lost.
    constexpr qint64 none = -7;
    KeyedValues run;
    run.add(1, 1);
    // Places the values at 2, 3, 4 and so on, which puts 20, -5, 0 and 90 on keys 2, 5, 6 and 9
    // like lent. It replaces what was held: key 1, added above, is not in the size of 4 and reads
    // as Null below.
    run.setRun(2, {20, none, none, -5, 0, none, none, 90}, none);
    EXPECT_EQ(run.size(), 4u);
    EXPECT_THROW(run.add(10, 1), EngineError);
    db().ExecuteNative("CREATE TEMP TABLE keyed (pos INTEGER PRIMARY KEY, v INTEGER)");
    db().ExecuteNative("WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 10) "
                       "INSERT INTO keyed (pos) SELECT k FROM n");
    // Ascending with descending between, as a scan asks one key and another statement part others.
    ExecuteNativeWithKeyed(db(), "UPDATE keyed SET v = ks_keyed(pos) + 0 * IFNULL(ks_keyed(9 - pos), 0) WHERE ks_keyed(pos) <> 1",
                           {}, lent, false);
    // Keys not lent give Null, and Null <> 1 is not true, so their rows were skipped. The product
    // with 0 leaves the value alone and is there to ask the keys from 9 downwards between the
    // ascending ones. Key 6 shows that a lent 0 is kept apart from Null.
    QStringList held;
    db().ForEachRowInPlace("SELECT pos, v FROM keyed WHERE v IS NOT NULL ORDER BY pos", {}, [&](const NativeRow& row) {
        held << QStringLiteral("%1=%2").arg(row.integer(0)).arg(row.integer(1));
        return true;
    });
    EXPECT_EQ(held, (QStringList{"2=20", "5=-5", "6=0", "9=90"}));
    struct Case {
        const char* sql;
        QList<qint64> want; // -1 for Null
    };
    // -1 can stand for Null because it is not among the lent values. The second query asks out of
    // order and asks 9 twice; the third asks with a text, a real and a Null, which find nothing
    // even though key 5 is lent.
    const Case cases[] = {
        {"SELECT ks_keyed(pos) FROM keyed ORDER BY pos DESC", {-1, 90, -1, -1, 0, -5, -1, -1, 20, -1, -1}},
        {"SELECT ks_keyed(k) FROM (SELECT 9 AS k UNION ALL SELECT 2 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL "
         "SELECT 1 UNION ALL SELECT 6 UNION ALL SELECT 5)",
         {90, 20, 90, -1, -1, 0, -5}},
        {"SELECT ks_keyed('5') UNION ALL SELECT ks_keyed(5.0) UNION ALL SELECT ks_keyed(NULL)", {-1, -1, -1}},
    };
    for (const Case& c : cases)
        for (const KeyedValues* values : {&lent, &run}) {
            QList<qint64> got;
            // The answers go into a table because the values are lent to this one statement;
            // ks_keyed in the walk that reads them back would give Null.
            ExecuteNativeWithKeyed(db(), QStringLiteral("CREATE TEMP TABLE asked AS ") + QLatin1String(c.sql), {}, *values,
                                   false);
            db().ForEachRowInPlace("SELECT * FROM asked", {}, [&](const NativeRow& row) {
                got << (row.kind(0) == NativeRow::Null ? -1 : row.integer(0));
                return true;
            });
            db().ExecuteNative("DROP TABLE asked");
            EXPECT_EQ(got, c.want) << c.sql << (values == &run ? " (a run)" : "");
        }
    // A run reaches no key far below or above it.
    KeyedValues far;
    // Keys -3 and -1 hold 1 and 3, and -2 is a gap. The distance from -3 to the largest qint64
    // does not fit in a qint64, so a lookup that subtracts first has to allow for overflow.
    far.setRun(-3, {1, none, 3}, none);
    qint64 value = 0;
    EXPECT_FALSE(far.find(std::numeric_limits<qint64>::max(), value));
    EXPECT_FALSE(far.find(std::numeric_limits<qint64>::min(), value));
    EXPECT_FALSE(far.find(-2, value));
    EXPECT_TRUE(far.find(-1, value));
    EXPECT_EQ(value, 3);
    // Bound markers, and the count of rows changed.
    ExecuteNativeWithKeyed(db(), "UPDATE keyed SET v = ks_keyed(pos) * ? WHERE pos > ?", {Variant(2), Variant(5)}, lent, false);
    // The count takes in every row with pos above 5, that is 6 to 10, also 7, 8 and 10, where the
    // product is Null.
    EXPECT_EQ(db().RecordsAffected(), 5);
    EXPECT_EQ(firstNative("SELECT v FROM keyed WHERE pos = 6"), 0);
    EXPECT_EQ(firstNative("SELECT v FROM keyed WHERE pos = 9"), 180);
    // Checked, a value the field refuses fails the statement; unchecked it is written as it is.
    KeyedValues wide;
    wide.add(1, 40000);
    db().ExecuteNative("INSERT INTO RESULT (MEET, ATHLETE, EVENT, I_R, SCORE) VALUES (1, 1, 1, 'I', 100)");
    // The last argument asks for the checks. 40000 is beyond the 32767 of a 16-bit field such as
    // EVENT; rowid is 1 for the single row, the key that was lent.
    EXPECT_THROW(ExecuteNativeWithKeyed(db(), "UPDATE RESULT SET EVENT = ks_keyed(RESULT.rowid)", {}, wide, true), EngineError);
    EXPECT_EQ(count("SELECT EVENT FROM RESULT"), 1);
    ExecuteNativeWithKeyed(db(), "UPDATE RESULT SET EVENT = ks_keyed(RESULT.rowid)", {}, wide, false);
    EXPECT_EQ(count("SELECT EVENT FROM RESULT"), 40000);
    // Lent no longer, after a statement that failed too.
    db().ExecuteNative("UPDATE keyed SET v = ks_keyed(pos)");
    EXPECT_EQ(firstNative("SELECT count(*) FROM keyed WHERE v IS NOT NULL"), 0);
    db().Close();
    EXPECT_EQ(ErrorOf([&] { ExecuteNativeWithKeyed(db(), "SELECT 1", {}, lent, false); }), 3420);
}

TEST_F(Sql, ValAndTextComparisons) {
    // The classes are 7, 12, sr and 9. VAL of sr is not above 6, so three rows change, to 8, 13
    // and 10, and the sums are stored as text.
    db().Execute("UPDATE ATHLETE SET CLASS=VAL(CLASS)+1 WHERE VAL(CLASS & '')>6 and VAL(CLASS & '')<13");
    EXPECT_EQ(db().RecordsAffected(), 3);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE CLASS='8'"), 1);
    db().Execute("UPDATE ATHLETE SET CLASS='' WHERE CLASS='13'");
    EXPECT_EQ(db().RecordsAffected(), 1);
    // Matches the stored sr: text comparison ignores case.
    db().Execute("UPDATE ATHLETE SET CLASS='X' WHERE CLASS='SR'");
    EXPECT_EQ(db().RecordsAffected(), 1);
}

TEST_F(Sql, UnknownNameIsAParameter) {
    // ATHLETE has no field KIND, so the name is taken as a parameter, and without a value for it
    // the query is refused.
    EXPECT_EQ(ErrorOf([&] { db().OpenRecordset("SELECT * FROM ATHLETE WHERE ATHLETE.KIND='G'"); }), 3061);
    Params p;
    // With X the condition is X = G, false for each row; with G below it holds for all four. The
    // name is matched without regard to case.
    p.set("ATHLETE.KIND", "X");
    Recordset rs = db().OpenRecordset("SELECT * FROM ATHLETE WHERE ATHLETE.KIND='G'", dbOpenSnapshot, 0, p);
    EXPECT_TRUE(rs.Eof());
    p.named.clear();
    p.set("athlete.kind", "G");
    EXPECT_EQ(db().OpenRecordset("SELECT * FROM ATHLETE WHERE ATHLETE.KIND='G'", dbOpenSnapshot, 0, p).RecordCount(), 4);
    // A bound value needs no doubled apostrophe, unlike the O''Brien written into the setup's SQL.
    Recordset q = db().OpenRecordset("SELECT * FROM ATHLETE WHERE LAST=?", dbOpenDynaset, 0, Params{"O'Brien"});
    EXPECT_EQ(q.Value("BEST").toLong(), 40);
}

TEST_F(Sql, JoinFieldNamesAndUpdatesThroughJoin) {
    Recordset rs = db().OpenRecordset("SELECT * FROM COACHES INNER JOIN TEAM ON COACHES.TEAM = TEAM.TEAM ORDER BY CLAST");
    EXPECT_EQ(rs.Value("Coaches.Team").toLong(), 1);
    EXPECT_EQ(rs.Value("team.team").toLong(), 1);
    EXPECT_EQ(rs.Value("TCODE").toString(), QStringLiteral("AAA"));
    // Both tables have a TEAM field, so the bare name finds none; TCODE is in one table and needs
    // no prefix.
    EXPECT_EQ(ErrorOf([&] { (void)rs.Value("TEAM"); }), 3265);
    rs.Edit();
    rs.SetValue("EXPORT", true);
    rs.Update();
    EXPECT_EQ(count("SELECT count(*) FROM COACHES WHERE EXPORT=TRUE"), 1);
    // The delete takes the coach's row and leaves the team: Adams goes, both teams stay. The
    // recordset then has no current row until MoveNext, which lands on Baker, next by CLAST.
    rs.Delete();
    EXPECT_EQ(count("SELECT count(*) FROM COACHES"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM TEAM"), 2);
    rs.MoveNext();
    EXPECT_EQ(rs.Value("CLAST").toString(), QStringLiteral("Baker"));
}

TEST_F(Sql, AddedRowShowsAtTheEndOfTheDynaset) {
    Recordset rs = db().OpenRecordset("SELECT * FROM ATHLETE WHERE TEAM=1 ORDER BY LAST");
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.AddNew();
    // The counter's value is there as soon as AddNew has run, before Update: four athletes exist,
    // so it is 5.
    qint64 key = rs.Value("ATHLETE").toLong();
    EXPECT_EQ(key, 5);
    rs.SetValue("LAST", "Zed");
    // Team 2 is outside the recordset's condition. The new row stays in it all the same, at the
    // end, until Requery runs the query again.
    rs.SetValue("TEAM", 2);
    rs.Update();
    EXPECT_EQ(rs.Value("LAST").toString(), QStringLiteral("Zed"));
    EXPECT_EQ(rs.LastModified(), rs.GetBookmark());
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.MoveFirst();
    rs.MoveLast();
    EXPECT_EQ(rs.Value("ATHLETE").toLong(), key);
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 2);
}

TEST_F(Sql, FindKeepsRowWhenNothingMatches) {
    // By BEST the rows run Jones, Miller, smith, O'Brien; the finds below follow this order, not
    // that of the names.
    Recordset rs = db().OpenRecordset("SELECT * FROM ATHLETE ORDER BY BEST");
    rs.FindFirst("LAST >= 'm'");
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Value("LAST").toString(), QStringLiteral("Miller"));
    rs.FindFirst("LAST >= 'zz'");
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs.Value("LAST").toString(), QStringLiteral("Miller"));
    // Goes on from Miller, the row kept after the failed find, so smith is next.
    rs.FindNext("LAST >= 'm'");
    EXPECT_EQ(rs.Value("LAST").toString(), QStringLiteral("smith"));
    rs.FindFirst("LAST=?", Params{"O'Brien"});
    EXPECT_EQ(rs.Value("BEST").toLong(), 40);
    rs.FindFirst("Athlete.Athlete=2");
    EXPECT_EQ(rs.Value("LAST").toString(), QStringLiteral("Jones"));
    rs.FindLast("TEAM=1");
    EXPECT_EQ(rs.Value("LAST").toString(), QStringLiteral("smith"));
    rs.FindPrevious("TEAM=1");
    EXPECT_EQ(rs.Value("LAST").toString(), QStringLiteral("Jones"));
    rs.FindFirst([](const Recordset& r) { return r.Value("BEST").toLong() > 25; });
    EXPECT_EQ(rs.Value("LAST").toString(), QStringLiteral("smith"));
}

TEST_F(Sql, ClonesBookmarksAndDeletes) {
    Recordset rs = db().OpenRecordset("SELECT * FROM ATHLETE ORDER BY LAST");
    Recordset c = rs.Clone();
    // By LAST the rows are Jones, Miller, O'Brien, smith, so the bookmark taken next is Miller's,
    // and the clone accepts it.
    rs.MoveNext();
    Bookmark b = rs.GetBookmark();
    c.SetBookmark(b);
    EXPECT_EQ(c.Value("LAST").toString(), rs.Value("LAST").toString());
    rs.Delete();
    // After the delete the clone refuses the bookmark too, and rs stands on no row until it is
    // moved.
    EXPECT_EQ(ErrorOf([&] { c.SetBookmark(b); }), 3159);
    EXPECT_EQ(ErrorOf([&] { (void)rs.Value("LAST"); }), 3021);
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.MoveLast();
    rs.Delete();
    // smith was last, so the move reaches the end. MoveLast then gives O'Brien, at position 1
    // counted from 0, with Jones before it.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_DOUBLE_EQ(rs.PercentPosition(), 100.0);
    Recordset other = db().OpenRecordset("SELECT * FROM ATHLETE");
    EXPECT_EQ(ErrorOf([&] { other.SetBookmark(b); }), 3159);
    Recordset empty = db().OpenRecordset("SELECT * FROM ATHLETE WHERE BEST > 1000");
    EXPECT_TRUE(empty.Bof() && empty.Eof());
    EXPECT_EQ(ErrorOf([&] { empty.MoveLast(); }), 3021);
}

TEST_F(Sql, SnapshotsAndAggregatesAreReadOnly) {
    Recordset snap = db().OpenRecordset("SELECT * FROM ATHLETE", dbOpenSnapshot);
    EXPECT_EQ(ErrorOf([&] { snap.Edit(); }), 3027);
    EXPECT_EQ(ErrorOf([&] { snap.AddNew(); }), 3027);
    db().ExecuteNative("DELETE FROM ATHLETE");
    EXPECT_EQ(snap.RecordCount(), 4); // static copy
    Recordset agg = db().OpenRecordset("SELECT TEAM, count(*) AS N FROM COACHES GROUP BY TEAM");
    EXPECT_EQ(ErrorOf([&] { agg.Edit(); }), 3027);
    EXPECT_EQ(ErrorOf([&] { db().OpenRecordset("SELECT * FROM NOPE"); }), 3011);
    EXPECT_EQ(ErrorOf([&] { db().OpenRecordset("NOPE"); }), 3011);
}

TEST_F(Sql, InsertSelectWhileAddNewHoldsItsKey) {
    Recordset rs = db().OpenRecordset("TEAM");
    rs.AddNew();
    qint64 reserved = rs.Value("TEAM").toLong();
    // Team keys 1 and 2 exist and AddNew holds 3, so smith and Jones get 4 and 5; the held key is
    // then still free for Update.
    db().Execute("INSERT INTO TEAM (TCODE, NAME) SELECT LAST, LAST FROM ATHLETE WHERE TEAM=1");
    EXPECT_EQ(db().RecordsAffected(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TEAM WHERE TEAM > %1").arg(reserved)), 2);
    rs.SetValue("TCODE", "NEW");
    rs.Update();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TEAM WHERE TEAM = %1 AND TCODE = 'NEW'").arg(reserved)), 1);
}

TEST_F(Sql, MakeTableKeepsDefinitionsAndOrder) {
    EXPECT_EQ(ErrorOf([&] { db().Execute("DROP TABLE TEMP"); }), 3011);
    db().Execute("SELECT ATHLETE.* INTO TEMP FROM ATHLETE ORDER BY BEST DESC");
    EXPECT_EQ(db().RecordsAffected(), 4);
    TableDef td = db().TableDefs()["TEMP"];
    EXPECT_EQ(td.Fields().Count(), 5);
    EXPECT_EQ(td.Fields()["LAST"].Size(), 20);
    EXPECT_EQ(td.Fields()["ATHLETE"].Type(), dbLong);
    // The copy keeps type and size, but the counter becomes a plain Long and no index comes along.
    EXPECT_EQ(td.Fields()["ATHLETE"].Attributes() & dbAutoIncrField, 0);
    EXPECT_EQ(td.Indexes().Count(), 0);
    // Without an index the table gives its rows as they were written, so O'Brien, with the highest
    // BEST, shows that ORDER BY decided the order of writing.
    Recordset rs = db().OpenRecordset("TEMP");
    EXPECT_EQ(rs.Value("LAST").toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(ErrorOf([&] { db().Execute("SELECT * INTO TEMP FROM ATHLETE"); }), 3010);
}

TEST_F(Sql, MakeTableCopiesBaseColumnsAsStoredAndCoercesTheRest) {
    // Base columns (text, numbers) go across as stored; a Boolean of the outer side of a join,
    // Null there, is still made False; an expression still takes its field's conversion.
    db().ExecuteNative("INSERT INTO TEAM (TCODE, NAME) VALUES ('CCC', 'Gamma \u00e9t\u00e9')");
    db().Execute("SELECT TEAM.TCODE, TEAM.NAME, TEAM.TEAM, COACHES.HEAD, COACHES.CLAST, TEAM.TEAM * 2 AS TWICE, "
                 "'x' & TEAM.TCODE AS LABEL INTO COPIED FROM TEAM LEFT JOIN COACHES ON COACHES.TEAM = TEAM.TEAM "
                 "ORDER BY TEAM.TEAM, COACHES.CLAST");
    TableDef td = db().TableDefs()["COPIED"];
    EXPECT_EQ(td.Fields()["NAME"].Size(), 30);
    EXPECT_EQ(td.Fields()["HEAD"].Type(), dbBoolean);
    QStringList rows;
    Recordset rs = db().OpenRecordset("SELECT TCODE, NAME, TEAM, HEAD, CLAST, TWICE, LABEL FROM COPIED", dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        // A Null prints as a word of its own, or it would look like an empty text.
        for (int c = 0; c < 7; ++c) row << (rs.Value(c).isNull() ? QStringLiteral("<null>") : rs.Value(c).toString());
        rows << row.join('|');
    }
    EXPECT_EQ(rows.join('\n'), QStringLiteral("AAA|Alpha|1|True|Adams|2|xAAA\nAAA|Alpha|1|False|Cole|2|xAAA\n"
                                              "BBB|Beta|2|False|Baker|4|xBBB\n"
                                              "CCC|Gamma \u00e9t\u00e9|3|False|<null>|6|xCCC"));
    // Stored as the source stores them: a number stays a number, a text a text.
    EXPECT_EQ(count("SELECT count(*) FROM COPIED WHERE TEAM=3 AND TCODE='ccc'"), 1);
}

TEST_F(Sql, DdlText) {
    db().Execute("CREATE TABLE NEWT (ID COUNTER, NAME TEXT(20), N SHORT, CONSTRAINT PK PRIMARY KEY (ID))");
    // Taken once and used through all the changes below: td gives the fields and indexes as they
    // are now, not as they were when it was fetched.
    TableDef td = db().TableDefs()["NEWT"];
    EXPECT_EQ(td.Fields()["N"].Type(), dbInteger);
    EXPECT_EQ(td.Fields()["ID"].Attributes() & dbAutoIncrField, dbAutoIncrField);
    EXPECT_TRUE(td.Indexes()["PK"].Primary());
    db().Execute("ALTER TABLE NEWT ALTER COLUMN NAME TEXT(50)");
    EXPECT_EQ(td.Fields()["NAME"].Size(), 50);
    db().Execute("ALTER TABLE [NEWT] DROP COLUMN [N]");
    EXPECT_FALSE(td.Fields().Contains("N"));
    db().Execute("CREATE INDEX NAME ON NEWT (NAME DESC)");
    EXPECT_TRUE(td.Indexes()["NAME"].Fields()[0].descending);
    db().Execute("DROP INDEX NAME ON NEWT");
    db().Execute("DROP TABLE NEWT");
    EXPECT_FALSE(db().TableDefs().Contains("NEWT"));
}

TEST_F(Sql, TransactionsAreAllOrNothing) {
    EXPECT_EQ(ErrorOf([&] { db().CommitTrans(); }), 3034);
    EXPECT_EQ(ErrorOf([&] { db().Rollback(); }), 3034);
    db().BeginTrans();
    db().Execute("DELETE FROM COACHES WHERE TEAM=1");
    Recordset rs = db().OpenRecordset("TEAM");
    rs.AddNew();
    rs.SetValue("TCODE", "TMP");
    rs.Update();
    // A refused statement undoes its own work only: the transaction stays open and the next update
    // runs in it.
    EXPECT_EQ(ErrorOf([&] { db().Execute("UPDATE ATHLETE SET CLASS='TOOLONG'", dbFailOnError); }), 3163);
    db().Execute("UPDATE ATHLETE SET CLASS='OK'");
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE CLASS='OK'"), 4);
    db().Rollback();
    EXPECT_EQ(count("SELECT count(*) FROM COACHES"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM TEAM"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE CLASS='OK'"), 0);
    db().BeginTrans();
    // Nested: the inner Rollback restores Baker alone, then the two coaches of team 1 go and the
    // outer CommitTrans keeps that, leaving 3 - 2 = 1.
    db().BeginTrans();
    db().Execute("DELETE FROM COACHES WHERE TEAM=2");
    db().Rollback();
    db().Execute("DELETE FROM COACHES WHERE TEAM=1");
    db().CommitTrans();
    EXPECT_EQ(count("SELECT count(*) FROM COACHES"), 1);
}

TEST_F(Sql, BracketedNamesFromDataStayNames) {
    // ATH(1) would read as a call without its brackets, and ADDR Book as two words. The statements
    // ask for addr book and ath(1) in small letters: names match without regard to case.
    makeTable("ADDR Book", {{"ATH(1)", dbLong}, {"Note Text", dbText, 10}});
    db().Execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                     .arg(BracketName("addr book"), BracketName("ATH(1)"), BracketName("Note Text")),
                 dbFailOnError, Params{7, "x"});
    EXPECT_EQ(count(QStringLiteral("SELECT %1 FROM %2").arg(BracketName("ath(1)"), BracketName("ADDR Book"))), 7);
    EXPECT_EQ(BracketName("MEET"), QStringLiteral("[MEET]"));
    // Names the engine refuses would end or break the brackets: never placed in a statement.
    for (const char* bad : {"a]b", "[x", "x]; DROP TABLE TEAM; --", "", " lead", "a.b", "ks_catalog", "tab\tx"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ErrorOf([&] { (void)BracketName(QString::fromUtf8(bad)); }), 3125);
    }
    EXPECT_TRUE(db().TableDefs().Contains("TEAM"));
}

} // namespace ks::db::test
