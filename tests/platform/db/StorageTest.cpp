// Tables through objects: field properties, write checks, defaults, auto-increment, indexes.
#include "DbFixture.h"

#include <QFile>

namespace ks::db::test {

namespace {

// Reads the first column of the first row, so a query that can match several rows needs an ORDER
// BY or a WHERE that fixes which one comes first. No row at all gives a default Variant instead of
// an error.
Variant nativeValue(Database& db, const QString& sql) {
    Recordset rs = db.OpenRecordsetNative(sql);
    return rs.Eof() ? Variant() : rs.Value(0);
}

} // namespace

class Storage : public DbTest {
protected:
    // A table with a field of every checked kind, a required L and a text primary key.
    void makeChecksTable() {
        // clang-format off
        makeTable("CHECKS", {{"ID", dbLong, 0, dbAutoIncrField}, {"CODE", dbText, 3}, {"B", dbByte}, {"I", dbInteger},
                             {"L", dbLong}, {"D", dbDouble}, {"DT", dbDate}, {"NOTE", dbText, 5, 0, {}, true}, {"KEY", dbText, 5}},
                  // clang-format on
                  {{"PK", {"KEY"}, true}});
        // Set through the field already in the table, while the table has no rows: turning a rule
        // on is checked against stored rows, as FieldFlagsChangeAfterAppend shows for zero-length
        // text.
        db().TableDefs()["CHECKS"].Fields()["L"].SetRequired(true);
    }
};

// One statement and the error number it must raise, where 0 means it must succeed. The cases of a
// list run in order on one table, so rows added by earlier successes are still there for the later
// ones, and the row counts after the loop depend on that.
struct WriteCase {
    const char* sql;
    int error;
};

// A scratch table emptied leaves the pages it freed as they were, and counts its rows; the
// connection's own way is kept for every other delete: with freed pages overwritten, an ordinary
// delete leaves none of its rows' text in the file, and with them kept, neither way writes it over.
TEST_F(Storage, ScratchTableEmptiedWithoutOverwritingTheConnectionsOwnDeletesAsBefore) {
    makeTable("SCRATCH", {{"BODY", dbMemo}});
    // Forty rows of 660 characters for the first marker (11 x 60) and 840 for the second, so that
    // the rows spread over a number of pages which a delete can then free.
    const auto fill = [&](const char* marker) {
        const QString text = QString::fromLatin1(marker).repeated(60);
        db().BeginTrans();
        for (int n = 0; n < 40; ++n) db().Execute("INSERT INTO SCRATCH (BODY) VALUES (?)", 0, {Variant(text)});
        db().CommitTrans();
    };
    // Reads the raw bytes of the file, not rows, because text left in a freed page can no longer
    // be reached by SQL. The whole run of 60 repeats must be found, so scattered remains of a row
    // do not count.
    const auto inFile = [&](const char* marker) {
        QFile f(dbPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().contains(QByteArray(marker).repeated(60));
    };
    for (const int overwrite : {1, 0}) {
        SCOPED_TRACE(overwrite);
        db().ExecuteNative(QStringLiteral("PRAGMA secure_delete = %1").arg(overwrite));
        fill("<kept-rows>");
        db().EmptyScratchTable("SCRATCH");
        EXPECT_EQ(db().RecordsAffected(), 40);
        EXPECT_EQ(db().TableDefs()["SCRATCH"].RecordCount(), 0);
        EXPECT_TRUE(inFile("<kept-rows>"));
        EXPECT_EQ(nativeValue(db(), "PRAGMA secure_delete").toLong(), overwrite);
        // Written over the pages freed above, then deleted as any delete.
        fill("<private-rows>");
        db().Execute("DELETE * FROM SCRATCH");
        EXPECT_EQ(db().TableDefs()["SCRATCH"].RecordCount(), 0);
        // The ordinary delete follows the setting: with 1 the text is gone from the file, with 0
        // it is still there.
        EXPECT_EQ(inFile("<private-rows>"), overwrite == 0);
        // Rebuilds the file without its free pages, so that marker text found in the second round
        // was written in that round and is not left over from the first.
        db().ExecuteNative("VACUUM");
    }
}

TEST_F(Storage, TooLongTextRefusedAtAssignmentRowStillSaved) {
    makeTable("RECORDS", {{"EVENT", dbText, 8}, {"MARK", dbInteger}});
    Recordset rs = db().OpenRecordset("RECORDS");
    rs.AddNew();
    // Nine characters for a field of eight. The refused assignment leaves the field null and the
    // new row still pending, so MARK can be set and Update goes through without another AddNew.
    EXPECT_EQ(ErrorOf([&] { rs.SetValue("EVENT", "123456789"); }), 3163);
    EXPECT_TRUE(rs.Value("EVENT").isNull());
    rs.SetValue("MARK", 5);
    rs.Update();
    EXPECT_EQ(db().TableDefs()["RECORDS"].RecordCount(), 1);
    // After Update the recordset stands on the row it has just added, so these reads come from the
    // saved row. Many tests below rely on the same.
    EXPECT_TRUE(rs.Value("EVENT").isNull());
    EXPECT_EQ(rs.Value("MARK").toLong(), 5);
}

TEST_F(Storage, RangeByFieldType) {
    makeTable("MTEVENT", {{"SESSION", dbByte}});
    makeTable("MTEVENTE", {{"SESSION", dbInteger}});
    Recordset a = db().OpenRecordset("MTEVENT");
    a.AddNew();
    // 300 is past the 255 a byte holds, so the assignment itself fails. The same number fits the
    // integer field below, and reads back with that field's own type, not as a Long.
    EXPECT_EQ(ErrorOf([&] { a.SetValue("SESSION", 300); }), 3349);
    Recordset b = db().OpenRecordset("MTEVENTE");
    b.AddNew();
    b.SetValue("SESSION", 300);
    b.Update();
    EXPECT_EQ(b.Value("SESSION").toLong(), 300);
    EXPECT_EQ(b.Value("SESSION").type(), VarType::Integer);
}

TEST_F(Storage, ZeroLengthCheckedAtUpdate) {
    makeTable("ESPLITS", {{"RelayLeg", dbText, 10}, {"Note", dbText, 10, 0, {}, true}});
    Recordset rs = db().OpenRecordset("ESPLITS");
    rs.AddNew();
    rs.SetValue("RelayLeg", "");
    // Unlike a text that is too long, an empty one is accepted by SetValue and refused only when
    // the row is saved. The row then stays pending, hence the CancelUpdate before the next AddNew.
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), 3315);
    rs.CancelUpdate();
    rs.AddNew();
    rs.SetValue("Note", "");
    rs.Update();
    // The type is what tells the stored empty text from a null here, because a null QString and an
    // empty one compare equal in the next check.
    EXPECT_EQ(rs.Value("Note").type(), VarType::Text);
    EXPECT_EQ(rs.Value("Note").toString(), QString());
    EXPECT_EQ(db().TableDefs()["ESPLITS"].RecordCount(), 1);
}

TEST_F(Storage, AddedFieldLeavesOldRowsNullAndDefaultsNewOnes) {
    makeTable("TEAM", {{"TCODE", dbText, 10}});
    // This row must exist before the fields are appended; it is the one that shows what they hold
    // for older rows.
    db().ExecuteNative("INSERT INTO TEAM (TCODE) VALUES ('OLD')");
    TableDef td = db().TableDefs()["team"];
    Field phone = td.CreateField("PHONE", dbText, 20);
    // The default is set while the field still stands apart from the table, and becomes part of it
    // with Append. It is written as text even for a number, as "0" for N below.
    phone.SetDefaultValue("Phone 1");
    td.Fields().Append(phone);
    Field n = td.CreateField("N", dbInteger);
    n.SetDefaultValue("0");
    td.Fields().Append(n);
    Field b = td.CreateField("FLAG", dbBoolean);
    td.Fields().Append(b);
    Field by = td.CreateField("LANE", dbByte);
    td.Fields().Append(by);

    Recordset rs = db().OpenRecordset("TEAM");
    EXPECT_TRUE(rs.Value("PHONE").isNull());
    EXPECT_TRUE(rs.Value("N").isNull());
    // A boolean has no null to show: the old row reads false for FLAG, while PHONE and N read null
    // in spite of their defaults.
    EXPECT_EQ(rs.Value("FLAG").toBool(), false);
    rs.AddNew();
    // Defaults are filled in by AddNew, so they can be read before anything is saved. LANE has
    // none and stays null.
    EXPECT_EQ(rs.Value("PHONE").toString(), QStringLiteral("Phone 1"));
    EXPECT_EQ(rs.Value("N").toLong(), 0);
    EXPECT_TRUE(rs.Value("LANE").isNull());
    rs.Update();
    // TCODE and the four appended fields. The TableDef was taken before they were added and still
    // counts them.
    EXPECT_EQ(td.Fields().Count(), 5);
    EXPECT_EQ(td.Fields()[1].Name(), QStringLiteral("PHONE"));
    EXPECT_EQ(td.Fields()["phone"].DefaultValue(), QStringLiteral("Phone 1"));
}

TEST_F(Storage, BooleansStoredMinusOneAndZero) {
    makeTable("COACHES", {{"NAME", dbText, 20}, {"EXPORT", dbBoolean, 0, 0, "True"}, {"HEAD", dbBoolean}});
    Recordset rs = db().OpenRecordset("COACHES");
    for (int i = 0; i < 2; ++i) {
        rs.AddNew();
        rs.SetValue("NAME", QStringLiteral("c%1").arg(i));
        // The 1 given here is stored as -1, like any true value written to the field. The first
        // row leaves HEAD out and gets 0, while EXPORT gets -1 in both rows from its default
        // "True".
        if (i == 1) rs.SetValue("HEAD", 1);
        rs.Update();
    }
    EXPECT_EQ(nativeValue(db(), "SELECT group_concat(EXPORT || '/' || HEAD, ',') FROM COACHES").toString(),
              QStringLiteral("-1/0,-1/-1"));
    EXPECT_EQ(rs.Value("HEAD").type(), VarType::Boolean);
    // True sorts before false because -1 is less than 0, so the second coach comes first although
    // the name would put it last.
    EXPECT_EQ(nativeValue(db(), "SELECT NAME FROM COACHES ORDER BY HEAD, NAME").toString(), QStringLiteral("c1"));
}

TEST_F(Storage, AutoIncrementReadableAtAddNewAndOnAnyLongField) {
    // The counting field is neither the first nor part of the primary key, which is made of the
    // two other fields.
    makeTable("CODE", {{"Abbr", dbText, 10}, {"Type", dbInteger}, {"Code", dbLong, 0, dbAutoIncrField}},
              {{"ZID", {"Abbr", "Type"}, true, true}});
    makeTable("CustomLayout", {{"ID", dbLong, 0, dbAutoIncrField}, {"Name", dbText, 20}});
    Recordset code = db().OpenRecordset("CODE");
    const char* abbr[] = {"run", "jump", "throw"};
    for (int i = 0; i < 3; ++i) {
        code.AddNew();
        // The number is drawn by AddNew, not by Update, so a caller can use it for related rows
        // before this one is saved. Update must then keep that same number.
        EXPECT_EQ(code.Value("Code").toLong(), i + 1);
        code.SetValue("Abbr", abbr[i]);
        code.SetValue("Type", 3);
        code.Update();
        EXPECT_EQ(code.Value("Code").toLong(), i + 1);
    }
    code.AddNew();
    code.SetValue("Abbr", "RUN");
    code.SetValue("Type", 3);
    // "RUN" with type 3 clashes with the stored "run" and 3, since key text is compared without
    // regard to case. The failed Update leaves the new row pending, so it has to be cancelled.
    EXPECT_EQ(ErrorOf([&] { code.Update(); }), 3022);
    code.CancelUpdate();

    Recordset lay = db().OpenRecordset("CustomLayout");
    lay.AddNew();
    qint64 first = lay.Value("ID").toLong();
    lay.CancelUpdate();
    lay.AddNew();
    lay.SetValue("Name", "x");
    lay.Update();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(lay.Value("ID").toLong(), 2); // the cancelled number is not reused
    EXPECT_EQ(db().TableDefs()["CustomLayout"].RecordCount(), 1);
    EXPECT_EQ(db().TableDefs()["CustomLayout"].Fields()["ID"].Attributes() & dbAutoIncrField, dbAutoIncrField);

    // An SQL insert leaving the field out takes the next value; an explicit one raises the counter.
    db().ExecuteNative("INSERT INTO CustomLayout (Name) VALUES ('y')");
    db().ExecuteNative("INSERT INTO CustomLayout (ID, Name) VALUES (10, 'z')");
    // The numbers so far are 1 cancelled, 2 for x, 3 for y and an explicit 10 for z, so the next
    // is 11.
    lay.AddNew();
    EXPECT_EQ(lay.Value("ID").toLong(), 11);
    lay.CancelUpdate();
    EXPECT_EQ(nativeValue(db(), "SELECT ID FROM CustomLayout WHERE Name = 'y'").toLong(), 3);
    // A number once given cannot be changed, not even to a value that is free.
    EXPECT_EQ(ErrorOf([&] { db().ExecuteNative("UPDATE CustomLayout SET ID = 99 WHERE Name = 'y'"); }), 3164);
}

// Inside a transaction the numbers come from memory; every other way of adding rows, the commit
// and a rollback see the counter as if each number had been taken from the file.
TEST_F(Storage, AutoIncrementInsideATransactionKeepsItsNumbers) {
    makeTable("CustomLayout", {{"ID", dbLong, 0, dbAutoIncrField}, {"Name", dbText, 20}}, {{"PK", {"ID"}, true, true}});
    Recordset lay = db().OpenRecordset("CustomLayout");
    // A second cursor on the same table, opened from a query and with ID in another position. It
    // must draw from the same counter as the first, or the two would hand out equal numbers.
    Recordset dyn = db().OpenRecordset("SELECT Name, ID FROM CustomLayout");
    // Returns the number as read between AddNew and Update, before the row is written, so that the
    // checks see what a caller would see at that point.
    auto add = [&](Recordset& rs, const QString& name) {
        rs.AddNew();
        const qint64 id = rs.Value("ID").toLong();
        rs.SetValue("Name", name);
        rs.Update();
        return id;
    };
    db().BeginTrans();
    EXPECT_EQ(add(lay, "a"), 1);
    EXPECT_EQ(add(lay, "b"), 2);
    lay.AddNew();
    lay.CancelUpdate(); // 3 is taken, as outside a transaction
    EXPECT_EQ(add(dyn, "c"), 4);
    db().ExecuteNative("INSERT INTO CustomLayout (Name) VALUES ('sql')");
    EXPECT_EQ(nativeValue(db(), "SELECT ID FROM CustomLayout WHERE Name = 'sql'").toLong(), 5);
    EXPECT_EQ(add(lay, "d"), 6);
    // A value of the caller's own: later numbers pass it.
    lay.AddNew();
    // AddNew has drawn 7 for this row and the caller's 8 replaces it. The counter moves past 8, so
    // the next row gets 9 and 7 stays unused.
    lay.SetValue("ID", 8);
    lay.SetValue("Name", "own");
    lay.Update();
    EXPECT_EQ(add(lay, "e"), 9);
    db().Execute("INSERT INTO CustomLayout (Name) VALUES ('dialect')");
    EXPECT_EQ(nativeValue(db(), "SELECT ID FROM CustomLayout WHERE Name = 'dialect'").toLong(), 10);
    EXPECT_EQ(add(lay, "f"), 11);
    db().CommitTrans();
    // The file's counter is the next number, for this opening and any other.
    EXPECT_EQ(nativeValue(db(), "SELECT counter FROM ks_fields WHERE name = 'ID'").toLong(), 12);
    EXPECT_EQ(add(lay, "g"), 12);

    // Numbers of a rolled-back transaction come again, as the rows do not exist.
    db().BeginTrans();
    EXPECT_EQ(add(lay, "h"), 13);
    EXPECT_EQ(add(lay, "i"), 14);
    db().Rollback();
    EXPECT_EQ(add(lay, "j"), 13);
    // Eleven rows for numbers up to 13: 3 was cancelled and 7 was replaced by the caller's 8. The
    // distinct count shows that no number was given twice.
    EXPECT_EQ(db().TableDefs()["CustomLayout"].RecordCount(), 11);
    EXPECT_EQ(nativeValue(db(), "SELECT count(DISTINCT ID) FROM CustomLayout").toLong(), 11);
}

TEST_F(Storage, UniqueTextIgnoresCaseAndRenamingCaseIsAllowed) {
    makeTable("CODE", {{"Abbr", dbText, 10}, {"Type", dbInteger}}, {{"ZID", {"Abbr", "Type"}, true, true}});
    Recordset rs = db().OpenRecordset("CODE");
    rs.AddNew();
    rs.SetValue("Abbr", "run");
    rs.SetValue("Type", 3);
    rs.Update();
    rs.Edit();
    rs.SetValue("Abbr", "RUN");
    // The new spelling equals the old one as a key, so the uniqueness check must not count the row
    // being edited as its own duplicate.
    rs.Update();
    EXPECT_EQ(rs.Value("Abbr").toString(), QStringLiteral("RUN"));
    rs.AddNew();
    // A trailing blank makes no difference to the key either: "run " clashes with the stored
    // "RUN".
    rs.SetValue("Abbr", "run ");
    rs.SetValue("Type", 3);
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), 3022);
}

TEST_F(Storage, NamesIgnoreCaseAndIndexNamesArePerTable) {
    makeTable("Team", {{"ZID", dbLong}, {"Name", dbText, 20}}, {{"ZID", {"ZID"}, true, true}});
    makeTable("MEET", {{"Meet", dbLong}, {"MName", dbText, 30}}, {{"ZID", {"Meet"}, true, true}, {"Meet", {"Meet"}}});
    makeTable("ENTRY", {{"Meet", dbLong}}, {{"Meet", {"Meet"}}});
    EXPECT_EQ(db().TableDefs()["TEAM"].Name(), QStringLiteral("Team"));
    EXPECT_EQ(db().TableDefs()["meet"].Fields()["mname"].Name(), QStringLiteral("MName"));
    EXPECT_EQ(db().TableDefs()["MEET"].Fields()["MNAME"].Size(), 30);
    EXPECT_TRUE(db().TableDefs()["Team"].Indexes().Contains("zid"));
    // ENTRY and MEET both have an index called Meet. Deleting one, by a name in other case, must
    // leave the other table's index in place.
    db().TableDefs()["ENTRY"].Indexes().Delete("MEET");
    EXPECT_FALSE(db().TableDefs()["ENTRY"].Indexes().Contains("Meet"));
    EXPECT_TRUE(db().TableDefs()["MEET"].Indexes().Contains("Meet"));
    EXPECT_EQ(ErrorOf([&] { db().TableDefs()["ENTRY"].Indexes().Delete("Meet"); }), 3265);
    EXPECT_EQ(ErrorOf([&] { (void)db().TableDefs()["NOPE"]; }), 3011);
    // A table name that differs only in case is taken already, 3010. A name in the engine's own
    // ks_ style or one with a dot is refused as a name, 3125.
    EXPECT_EQ(ErrorOf([&] { makeTable("team", {{"X", dbLong}}); }), 3010);
    EXPECT_EQ(ErrorOf([&] { makeTable("ks_catalog", {{"X", dbLong}}); }), 3125);
    EXPECT_EQ(ErrorOf([&] { makeTable("A.B", {{"X", dbLong}}); }), 3125);
    // TableDefs list user tables only, alphabetically, in their stored case.
    QStringList names;
    for (int i = 0; i < db().TableDefs().Count(); ++i) names << db().TableDefs()[i].Name();
    EXPECT_EQ(names, QStringList({"ENTRY", "MEET", "Team"}));
}

TEST_F(Storage, PrimaryNotUniqueAndNullInPrimary) {
    makeTable("COACHES", {{"TEAM", dbText, 10}, {"N", dbLong}});
    TableDef td = db().TableDefs()["COACHES"];
    Index ix = td.CreateIndex("TEAM");
    ix.SetPrimary(true);
    // A primary index may be declared as not unique: the two rows with "A" below are both
    // accepted. What primary still enforces is that the key is not null, so the row without TEAM
    // fails with 3058.
    ix.SetUnique(false);
    ix.AppendField("TEAM");
    td.Indexes().Append(ix);
    EXPECT_TRUE(td.Indexes()["TEAM"].Primary());
    EXPECT_FALSE(td.Indexes()["TEAM"].Unique());
    Recordset rs = db().OpenRecordset("COACHES");
    for (int i = 0; i < 2; ++i) {
        rs.AddNew();
        rs.SetValue("TEAM", "A");
        rs.Update();
    }
    rs.AddNew();
    rs.SetValue("N", 1);
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), 3058);
    EXPECT_EQ(td.RecordCount(), 2);
    Index second = td.CreateIndex("P2");
    second.SetPrimary(true);
    second.AppendField("N");
    // Both stored rows have a null N, yet the error is the one for a second primary index and not
    // the one for a null key.
    EXPECT_EQ(ErrorOf([&] { td.Indexes().Append(second); }), 3283);
}

// Statements written for SQLite itself meet the same checks as the engine's own writes; the
// first failing check of the row, in field order, decides the error.
TEST_F(Storage, NativeWritesMeetEveryFieldCheck) {
    makeChecksTable();
    // The five inserts expected to succeed use the keys k1 to k5, while the failing ones use k,
    // which is never stored. The updates at the end therefore meet five rows. Setting ID to itself
    // passes, because only a change of the number is refused.
    const WriteCase cases[] = {
        {"INSERT INTO CHECKS (CODE, L, KEY) VALUES ('abc', 1, 'k1')", 0},
        {"INSERT INTO CHECKS (CODE, L, KEY) VALUES ('abcd', 1, 'k')", 3163},
        {"INSERT INTO CHECKS (CODE, L, KEY) VALUES ('\u00e9\u00e9\u00e9', 1, 'k2')", 0},
        {"INSERT INTO CHECKS (CODE, L, KEY) VALUES (1234, 1, 'k')", 3163},
        {"INSERT INTO CHECKS (B, L, KEY) VALUES (256, 1, 'k')", 3349},
        {"INSERT INTO CHECKS (B, L, KEY) VALUES (-1, 1, 'k')", 3349},
        {"INSERT INTO CHECKS (B, L, KEY) VALUES ('x', 1, 'k')", 3421},
        {"INSERT INTO CHECKS (I, L, KEY) VALUES (32768, 1, 'k')", 3349},
        {"INSERT INTO CHECKS (I, L, KEY) VALUES (2.5, 1, 'k')", 3421},
        {"INSERT INTO CHECKS (L, KEY) VALUES (2147483648, 'k')", 3349},
        {"INSERT INTO CHECKS (D, L, KEY) VALUES ('x', 1, 'k')", 3421},
        {"INSERT INTO CHECKS (D, L, KEY) VALUES (7, 1, 'k3')", 0},
        {"INSERT INTO CHECKS (DT, L, KEY) VALUES ('2024-01-02', 1, 'k')", 3421},
        {"INSERT INTO CHECKS (DT, L, KEY) VALUES (45000, 1, 'k')", 3421},
        {"INSERT INTO CHECKS (DT, L, KEY) VALUES ('2024-01-02 00:00:00', 1, 'k4')", 0},
        {"INSERT INTO CHECKS (CODE, L, KEY) VALUES ('', 1, 'k')", 3315},
        {"INSERT INTO CHECKS (NOTE, L, KEY) VALUES ('', 1, 'k5')", 0},
        {"INSERT INTO CHECKS (L) VALUES (1)", 3058},
        {"INSERT INTO CHECKS (KEY) VALUES ('k')", 3314},
        {"INSERT INTO CHECKS (CODE, B, KEY) VALUES ('abcd', 999, 'k')", 3163}, // CODE comes first
        {"UPDATE CHECKS SET B = 300", 3349},
        {"UPDATE CHECKS SET CODE = ''", 3315},
        {"UPDATE CHECKS SET L = NULL", 3314},
        {"UPDATE CHECKS SET ID = ID + 100", 3164},
        {"UPDATE CHECKS SET ID = ID", 0},
        {"UPDATE CHECKS SET D = 1.5, NOTE = 'n'", 0},
    };
    // The statements must be decoded as UTF-8: the three accented letters are six bytes but three
    // characters, and so just fit CODE, whose size counts characters.
    for (const WriteCase& c : cases) EXPECT_EQ(ErrorOf([&] { db().ExecuteNative(QString::fromUtf8(c.sql)); }), c.error) << c.sql;
    EXPECT_EQ(db().TableDefs()["CHECKS"].RecordCount(), 5);
    // All five rows carry the value of the last update, so the updates refused before it left the
    // table writable.
    EXPECT_EQ(nativeValue(db(), "SELECT count(*) FROM CHECKS WHERE D = 1.5").toLong(), 5);
}

// A table may have up to 255 fields, more than one SQL call takes arguments: every field is
// still checked, the last as well as the first.
TEST_F(Storage, WideTableChecksEveryField) {
    std::vector<FieldSpec> fields{{"ID", dbLong, 0, dbAutoIncrField}};
    // ID and 254 text fields make the full 255. The names contain brackets, so the native
    // statements below have to put them in double quotes.
    for (int n = 0; n < 254; ++n) fields.push_back({QStringLiteral("F(%1)").arg(n), dbText, 4});
    makeTable("WIDE", fields);
    Recordset rs = db().OpenRecordset("WIDE");
    rs.AddNew();
    rs.SetValue("F(0)", "a");
    rs.SetValue("F(253)", "z");
    rs.Update();
    EXPECT_EQ(db().TableDefs()["WIDE"].RecordCount(), 1);
    // The refused writes aim at the last field, at ones in the middle and at the number field, so
    // that a check covering only part of the row would show.
    EXPECT_EQ(ErrorOf([&] { db().ExecuteNative("INSERT INTO WIDE (\"F(253)\") VALUES ('12345')"); }), 3163);
    EXPECT_EQ(ErrorOf([&] { db().ExecuteNative("INSERT INTO WIDE (\"F(120)\") VALUES ('')"); }), 3315);
    EXPECT_EQ(ErrorOf([&] { db().ExecuteNative("UPDATE WIDE SET \"F(200)\" = '12345'"); }), 3163);
    EXPECT_EQ(ErrorOf([&] { db().ExecuteNative("UPDATE WIDE SET ID = ID + 1"); }), 3164);
    EXPECT_EQ(db().TableDefs()["WIDE"].RecordCount(), 1);
}

TEST_F(Storage, IndexOverExistingRowsChecksThem) {
    makeTable("STD", {{"Event", dbInteger}, {"Age", dbInteger}});
    // Rows chosen to break both rules: the first two are equal in Event and Age, which stops the
    // unique index, and the third has a null Age, which stops the primary one.
    db().ExecuteNative("INSERT INTO STD VALUES (1, 10), (1, 10), (2, NULL)");
    TableDef td = db().TableDefs()["STD"];
    Index u = td.CreateIndex("EvAge");
    u.SetUnique(true);
    u.AppendField("Event");
    u.AppendField("Age");
    EXPECT_EQ(ErrorOf([&] { td.Indexes().Append(u); }), 3022);
    // An index refused because of the rows must not stay behind in the list.
    EXPECT_FALSE(td.Indexes().Contains("EvAge"));
    Index p = td.CreateIndex("PK");
    p.SetPrimary(true);
    p.AppendField("Age");
    EXPECT_EQ(ErrorOf([&] { td.Indexes().Append(p); }), 3058);
    Index plain = td.CreateIndex("Ev");
    plain.AppendField("Event");
    td.Indexes().Append(plain);
    Index again = td.CreateIndex("EV");
    again.AppendField("Age");
    // The name alone decides here: "EV" is the existing "Ev", although it covers another field.
    EXPECT_EQ(ErrorOf([&] { td.Indexes().Append(again); }), 3284);
    Index bad = td.CreateIndex("X");
    bad.AppendField("Nope");
    EXPECT_EQ(ErrorOf([&] { td.Indexes().Append(bad); }), 3265);
    // Event is still used by the index Ev, so the field cannot be dropped.
    EXPECT_EQ(ErrorOf([&] { td.Fields().Delete("Event"); }), 3280);
}

TEST_F(Storage, ResizeByAddCopyDeleteRename) {
    makeTable("ATHINFO", {{"ID", dbLong}, {"CITY", dbText, 30}, {"ZIP", dbText, 10}});
    db().ExecuteNative("INSERT INTO ATHINFO VALUES (1, 'Springfield', '123'), (2, NULL, '456')");
    TableDef td = db().TableDefs()["ATHINFO"];
    // The size of a field already in a table cannot be set, so a wider one is added, filled from
    // the old one, and given its name once that is deleted. The order matters: CITY must be copied
    // before it goes, and gone before its name is free.
    td.Fields().Append(td.CreateField("NEWFIELD", dbText, 50));
    db().ExecuteNative("UPDATE ATHINFO SET NEWFIELD = CITY");
    td.Fields().Delete("CITY");
    td.Fields()["NEWFIELD"].SetName("CITY");
    QStringList order;
    for (int i = 0; i < td.Fields().Count(); ++i) order << td.Fields()[i].Name();
    // The replacement keeps the place where it was appended, so CITY moves from second to last.
    // Code that reads by position must use 2 for it from now on.
    EXPECT_EQ(order, QStringList({"ID", "ZIP", "CITY"}));
    EXPECT_EQ(td.Fields()["CITY"].Size(), 50);
    Recordset rs = db().OpenRecordset("ATHINFO");
    EXPECT_EQ(rs.Value("CITY").toString(), QStringLiteral("Springfield"));
    EXPECT_EQ(rs.Value(2).toString(), QStringLiteral("Springfield"));
    // A copy into a field too small for one value fails as a whole.
    td.Fields().Append(td.CreateField("SHORT", dbText, 5));
    // "Springfield" has eleven characters and SHORT takes five.
    EXPECT_EQ(ErrorOf([&] { db().ExecuteNative("UPDATE ATHINFO SET SHORT = CITY"); }), 3163);
    EXPECT_EQ(nativeValue(db(), "SELECT count(*) FROM ATHINFO WHERE SHORT IS NOT NULL").toLong(), 0);
}

TEST_F(Storage, FieldFlagsChangeAfterAppend) {
    makeTable("AGEGROUPS", {{"NAME", dbText, 10}});
    Recordset rs = db().OpenRecordset("AGEGROUPS");
    rs.AddNew();
    rs.SetValue("NAME", "");
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), 3315);
    rs.CancelUpdate();
    rs.Close();
    Field f = db().TableDefs()["AGEGROUPS"].Fields()["NAME"];
    f.SetAllowZeroLength(true);
    EXPECT_TRUE(f.AllowZeroLength());
    // The flags of a stored field can be changed, its size cannot.
    EXPECT_EQ(ErrorOf([&] { f.SetSize(20); }), 3219);
    Recordset again = db().OpenRecordset("AGEGROUPS");
    again.AddNew();
    again.SetValue("NAME", "");
    again.Update();
    // Tightening a rule looks at the rows already stored: the empty name saved above stands in the
    // way. Requiring a value passes, since an empty text is not a null.
    EXPECT_EQ(ErrorOf([&] { f.SetAllowZeroLength(false); }), 3315);
    EXPECT_EQ(ErrorOf([&] { f.SetRequired(true); }), 0);
    again.AddNew();
    EXPECT_EQ(ErrorOf([&] { again.Update(); }), 3314);
}

TEST_F(Storage, TableRenameAndDropRespectOpenRecordsets) {
    makeTable("TEMP", {{"A", dbLong}}, {{"ZID", {"A"}, true, true}});
    Recordset rs = db().OpenRecordset("TEMP");
    // An open recordset blocks both the rename and the drop with 3211. Closing it is what releases
    // the table.
    EXPECT_EQ(ErrorOf([&] { db().TableDefs()["TEMP"].SetName("RMEETI"); }), 3211);
    EXPECT_EQ(ErrorOf([&] { db().TableDefs().Delete("TEMP"); }), 3211);
    rs.Close();
    db().TableDefs()["TEMP"].SetName("RMEETI");
    // The index moves with the table to its new name, while the old name is unknown afterwards.
    EXPECT_TRUE(db().TableDefs()["RMEETI"].Indexes().Contains("ZID"));
    EXPECT_EQ(ErrorOf([&] { db().TableDefs().Delete("TEMP"); }), 3011);
    db().TableDefs().Delete("RMEETI");
    EXPECT_EQ(db().TableDefs().Count(), 0);
}

TEST_F(Storage, IndexMatchesComparesNameFieldsDirectionsAndFlags) {
    makeTable("STD", {{"Event", dbInteger}, {"Sex", dbText, 1}, {"Hi_Age", dbInteger}, {"Lo_Age", dbInteger}},
              {{"Hi_Age", {"Event", "Sex", "Hi_Age", "-Lo_Age"}}, {"ZID", {"Event"}, true, true}});
    TableDef td = db().TableDefs()["STD"];
    struct Case {
        const char* table;
        const char* name;
        QStringList fields;
        bool primary;
        bool unique;
        bool matches;
    };
    // Everything has to agree for a match: the fields, their order and directions, and both flags.
    // Only case is ignored. An index or a table that does not exist gives false, not an error.
    const Case cases[] = {
        {"STD", "Hi_Age", {"Event", "Sex", "Hi_Age", "-Lo_Age"}, false, false, true},
        {"std", "HI_AGE", {"event", "SEX", "hi_age", "-lo_age"}, false, false, true},
        {"STD", "Hi_Age", {"Event", "Sex", "Hi_Age", "Lo_Age"}, false, false, false},
        {"STD", "Hi_Age", {"Event", "Sex", "Hi_Age"}, false, false, false},
        {"STD", "Hi_Age", {"Sex", "Event", "Hi_Age", "-Lo_Age"}, false, false, false},
        {"STD", "Hi_Age", {"Event", "Sex", "Hi_Age", "-Lo_Age"}, false, true, false},
        {"STD", "ZID", {"Event"}, true, true, true},
        {"STD", "ZID", {"Event"}, false, true, false},
        {"STD", "Open", {"Event"}, false, false, false},
        {"NOPE", "ZID", {"Event"}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.name + " " + c.fields.join(QLatin1Char(',')).toStdString());
        Index ix = td.CreateIndex(c.name);
        ix.SetPrimary(c.primary);
        ix.SetUnique(c.unique);
        // A leading minus stands for a descending field, so "-Lo_Age" becomes the name Lo_Age with
        // the descending argument true. The index is built only to be compared and is never
        // appended.
        for (const QString& f : c.fields)
            ix.AppendField(f.startsWith(QLatin1Char('-')) ? f.mid(1) : f, f.startsWith(QLatin1Char('-')));
        EXPECT_EQ(db().IndexMatches(c.table, ix), c.matches);
    }
    Index ignoring = td.CreateIndex("ZID");
    ignoring.SetPrimary(true);
    ignoring.SetIgnoreNulls(true);
    ignoring.AppendField("Event");
    EXPECT_FALSE(db().IndexMatches("STD", ignoring));
}

// The engine's own statements make the fields' checks themselves: a field a statement leaves out
// is checked too, and the first row that breaks a rule stops the statement with nothing written.
TEST_F(Storage, TranslatedWritesMeetTheFieldChecks) {
    makeChecksTable();
    // Three single inserts succeed, k1 to k3, and the copy with 'x' doubles them to six. The copy
    // with 'y' gives k2 a null L and fails, and no row it copied before that may remain, so the
    // count stays six.
    const WriteCase cases[] = {
        {"INSERT INTO CHECKS (CODE, L, KEY) VALUES ('abc', 1, 'k1')", 0},
        {"INSERT INTO CHECKS (CODE, L, KEY) VALUES ('abcd', 1, 'k')", 3163},
        {"INSERT INTO CHECKS (CODE, L, KEY) VALUES ('', 1, 'k')", 3315},
        {"INSERT INTO CHECKS (NOTE, L, KEY) VALUES ('', 1, 'k2')", 0},
        {"INSERT INTO CHECKS (L) VALUES (1)", 3058},
        {"INSERT INTO CHECKS (L, KEY) VALUES (1, NULL)", 3058},
        {"INSERT INTO CHECKS (KEY) VALUES ('k')", 3314},
        {"INSERT INTO CHECKS (L, KEY) VALUES (NULL, 'k')", 3314},
        {"INSERT INTO CHECKS (B, L, KEY) VALUES (256, 1, 'k')", 3349},
        {"INSERT INTO CHECKS (CODE, I, L, KEY) VALUES ('a''b', -32768, 1, 'k3')", 0},
        {"INSERT INTO CHECKS (L, KEY) SELECT L, KEY & 'x' FROM CHECKS", 0},
        {"INSERT INTO CHECKS (L, KEY) SELECT IIf(KEY = 'k2', NULL, L), KEY & 'y' FROM CHECKS", 3314},
        {"UPDATE CHECKS SET CODE = '' WHERE KEY = 'k1'", 3315},
        {"UPDATE CHECKS SET L = NULL", 3314},
        {"UPDATE CHECKS SET KEY = NULL", 3058},
        {"UPDATE CHECKS SET ID = ID + 100", 3164},
        {"UPDATE CHECKS SET ID = ID", 0},
        {"UPDATE CHECKS SET NOTE = 'n'", 0},
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(ErrorOf([&] { db().Execute(QString::fromUtf8(c.sql), dbFailOnError); }), c.error) << c.sql;
    EXPECT_EQ(db().TableDefs()["CHECKS"].RecordCount(), 6);
    EXPECT_EQ(nativeValue(db(), "SELECT count(*) FROM CHECKS WHERE NOTE = 'n'").toLong(), 6);
    EXPECT_EQ(nativeValue(db(), "SELECT CODE FROM CHECKS WHERE KEY = 'k3'").toString(), QStringLiteral("a'b"));
    EXPECT_EQ(nativeValue(db(), "SELECT I FROM CHECKS WHERE KEY = 'k3'").toLong(), -32768);
}

// Rows an INSERT adds without a number take the next ones in turn, an explicit number moves the
// counter past it, and a statement that fails gives no number away.
TEST_F(Storage, TranslatedInsertsNumberTheirRows) {
    makeTable("LAYOUT", {{"ID", dbLong, 0, dbAutoIncrField}, {"Name", dbText, 20}}, {{"PK", {"ID"}, true, true}});
    makeTable("NAMES", {{"Name", dbText, 30}});
    for (const char* n : {"a", "b", "c"})
        db().Execute(QStringLiteral("INSERT INTO NAMES (Name) VALUES ('%1')").arg(QLatin1String(n)));
    const auto idOf = [&](const char* name) {
        return nativeValue(db(), QStringLiteral("SELECT ID FROM LAYOUT WHERE Name = '%1'").arg(QLatin1String(name))).toLong();
    };
    const auto counter = [&] { return nativeValue(db(), "SELECT counter FROM ks_fields WHERE name = 'ID'").toLong(); };

    db().Execute("INSERT INTO LAYOUT (Name) SELECT Name FROM NAMES ORDER BY Name");
    // The ORDER BY fixes who gets which number: a takes 1, b 2 and c 3, which leaves the counter
    // at 4.
    EXPECT_EQ(idOf("a"), 1);
    EXPECT_EQ(idOf("c"), 3);
    EXPECT_EQ(counter(), 4);
    db().Execute("INSERT INTO LAYOUT (ID, Name) VALUES (10, 'own')");
    // A null given for the number counts as leaving it out. After the explicit 10 this row gets
    // 11, and the explicit 5 that follows does not pull the counter back from 12.
    db().Execute("INSERT INTO LAYOUT (ID, Name) VALUES (NULL, 'next')");
    db().Execute("INSERT INTO LAYOUT (ID, Name) VALUES (5, 'low')");
    EXPECT_EQ(idOf("next"), 11);
    EXPECT_EQ(counter(), 12);

    // A name too long for the field stops the statement after it has numbered rows.
    db().Execute("INSERT INTO NAMES (Name) VALUES ('a name far too long for it')");
    EXPECT_EQ(ErrorOf([&] { db().Execute("INSERT INTO LAYOUT (Name) SELECT Name FROM NAMES", dbFailOnError); }), 3163);
    EXPECT_EQ(counter(), 12);
    EXPECT_EQ(db().TableDefs()["LAYOUT"].RecordCount(), 6);
    db().BeginTrans();
    // The same failure inside a transaction takes back only its own statement. The transaction
    // goes on, and the next row gets 12, the number that would have come without the failure.
    EXPECT_EQ(ErrorOf([&] { db().Execute("INSERT INTO LAYOUT (Name) SELECT Name FROM NAMES", dbFailOnError); }), 3163);
    db().Execute("INSERT INTO LAYOUT (Name) VALUES ('in')");
    db().CommitTrans();
    EXPECT_EQ(idOf("in"), 12);

    // A cursor's next number follows what the statements gave.
    Recordset rs = db().OpenRecordset("LAYOUT");
    rs.AddNew();
    EXPECT_EQ(rs.Value("ID").toLong(), 13);
    rs.CancelUpdate();
}

// Inside a transaction the statements' numbers stay in memory until the commit; an inner
// transaction taken back, a cursor's number and a failed statement see them all the same.
TEST_F(Storage, StatementNumbersInATransactionKeepTheirOrder) {
    makeTable("LAYOUT", {{"ID", dbLong, 0, dbAutoIncrField}, {"Name", dbText, 20}}, {{"PK", {"ID"}, true, true}});
    const auto add = [&](const char* name) {
        db().Execute("INSERT INTO LAYOUT (Name) VALUES (?)", dbFailOnError, Params{Variant(QString::fromLatin1(name))});
    };
    const auto idOf = [&](const char* name) {
        return nativeValue(db(), QStringLiteral("SELECT ID FROM LAYOUT WHERE Name = '%1'").arg(QLatin1String(name))).toLong();
    };
    Recordset rs = db().OpenRecordset("LAYOUT");
    db().BeginTrans();
    add("a");
    add("b");
    db().BeginTrans();
    // The inner transaction draws one number through the cursor and one through a statement, then
    // gives up both rows, so both ways of numbering must agree again after the rollback.
    rs.AddNew();
    rs.SetValue("Name", "gone");
    rs.Update();
    add("gone too");
    db().Rollback();
    add("c");
    // The refused insert must leave the outer transaction open with its earlier rows, since d, e
    // and f are added after it.
    EXPECT_EQ(ErrorOf([&] { add("a name far too long for it"); }), 3163);
    add("d");
    rs.AddNew();
    rs.SetValue("Name", "e");
    rs.Update();
    add("f");
    db().CommitTrans();
    EXPECT_EQ(idOf("a"), 1);
    EXPECT_EQ(idOf("b"), 2);
    // From here only the order is checked, not exact numbers: the test leaves open whether those
    // taken by the inner transaction come again, but none may repeat or run backwards.
    EXPECT_GT(idOf("c"), 2);
    EXPECT_GT(idOf("d"), idOf("c"));
    EXPECT_GT(idOf("e"), idOf("d"));
    EXPECT_GT(idOf("f"), idOf("e"));
    EXPECT_EQ(nativeValue(db(), "SELECT counter FROM ks_fields WHERE name = 'ID'").toLong(), idOf("f") + 1);
    EXPECT_EQ(db().TableDefs()["LAYOUT"].RecordCount(), 6);
}

} // namespace ks::db::test
