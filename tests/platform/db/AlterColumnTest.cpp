// ALTER COLUMN to another type: every stored value converted by the engine's rules, or, when one
// does not convert, the table left exactly as it was.
#include "DbFixture.h"

namespace ks::db::test {

// Both helpers work on one table T: V is the column under test, while ID and O are neighbours that
// show whether the rest of the row survived.
class AlterColumn : public DbTest {
protected:
    // The counter numbers the rows from 1 in the order given and O gets a matching tag, so the
    // second value is stored as ID 2 with "o2". O holds five characters, which the tests use later
    // to provoke a length error.
    void makeT(const QString& type, const std::vector<Variant>& values, bool uniqueV = false) {
        db().Execute(QStringLiteral("CREATE TABLE T (ID COUNTER, V %1, O TEXT(5), CONSTRAINT PK PRIMARY KEY (ID))").arg(type));
        // The index exists before the rows go in, so the values must already differ in the
        // starting type, as the texts "1" and "01" do.
        if (uniqueV) db().Execute("CREATE UNIQUE INDEX UV ON T (V DESC)");
        Recordset rs = db().OpenRecordset("T");
        int n = 0;
        for (const Variant& v : values) {
            rs.AddNew();
            rs.SetValue("V", v);
            rs.SetValue("O", QStringLiteral("o%1").arg(++n));
            rs.Update();
        }
    }
    // "V|O" per row in ID order, V as text with its Variant type.
    QStringList rows() {
        QStringList out;
        Recordset rs = db().OpenRecordset("SELECT V, O FROM T ORDER BY ID", dbOpenSnapshot);
        while (!rs.Eof()) {
            const Variant v = rs.Value(0);
            // The type number tells apart values that print alike, such as 5 as Long and 5 as
            // Currency. Null carries no type.
            out << (v.isNull() ? QStringLiteral("Null")
                               : v.toString() + QLatin1Char(':') + QString::number(static_cast<int>(v.type())))
                       + QLatin1Char('|') + rs.Value(1).nzString();
            rs.MoveNext();
        }
        return out;
    }
    static QString typed(const QString& text, VarType t) {
        return text + QLatin1Char(':') + QString::number(static_cast<int>(t));
    }
};

TEST_F(AlterColumn, ValuesConvertToTheNewType) {
    struct Case {
        const char* from;
        std::vector<Variant> values;
        const char* to;
        int type;
        int size;
        QStringList expected; // the V values
    };
    // Currency is scaled by 10000, so 25000 is 2.5. Halves round to the even neighbour: 2.5 gives
    // 2 and 3.5 gives 4. Null stays Null except in BIT, which turns it into False. Text loses its
    // outer blanks on the way to a number, and TEXT without a length becomes 255 wide.
    const Case cases[] = {
        {"TEXT(10)",
         {"12", " 7 ", Variant::null()},
         "LONG",
         dbLong,
         4,
         {typed("12", VarType::Long), typed("7", VarType::Long), "Null"}},
        {"LONG", {5, -3}, "CURRENCY", dbCurrency, 8, {typed("5", VarType::Currency), typed("-3", VarType::Currency)}},
        // clang-format off
        {"CURRENCY", {Variant::fromCurrency(25000), 2}, "DOUBLE", dbDouble, 8, {typed("2.5", VarType::Double), typed("2", VarType::Double)}},
        {"DOUBLE", {2.5, 3.5}, "SHORT", dbInteger, 2, {typed("2", VarType::Integer), typed("4", VarType::Integer)}},
        {"LONG", {0, 5, Variant::null()}, "BIT", dbBoolean, 1,
         {typed("False", VarType::Boolean), typed("True", VarType::Boolean), typed("False", VarType::Boolean)}},
        {"TEXT(20)", {"1999-03-14", "3/15/1999 10:30"}, "DATETIME", dbDate, 8,
         // clang-format on
         {typed("1999-03-14", VarType::Date), typed("1999-03-15 10:30:00", VarType::Date)}},
        {"LONG", {123, Variant::null()}, "TEXT(3)", dbText, 3, {typed("123", VarType::Text), "Null"}},
        {"SINGLE", {12.35f}, "TEXT", dbText, 255, {typed("12.35", VarType::Text)}},
        {"TEXT(10)", {"Abc"}, "MEMO", dbMemo, 0, {typed("Abc", VarType::Text)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        makeT(QString::fromLatin1(c.from), c.values);
        db().Execute(QStringLiteral("ALTER TABLE T ALTER COLUMN V %1").arg(QString::fromLatin1(c.to)));
        TableDef td = db().TableDefs()["T"];
        EXPECT_EQ(td.Fields()["V"].Type(), c.type);
        EXPECT_EQ(td.Fields()["V"].Size(), c.size);
        // Counted from 0, so V must still stand between ID and O.
        EXPECT_EQ(td.Fields()["V"].OrdinalPosition(), 1);
        QStringList expected;
        // Each value is paired with its row's tag, so values that moved to another row would fail.
        for (int i = 0; i < c.expected.size(); ++i) expected << c.expected[i] + QStringLiteral("|o%1").arg(i + 1);
        EXPECT_EQ(rows(), expected);
        // The key, its counter and the other field's checks carry on.
        EXPECT_TRUE(td.Indexes()["PK"].Primary());
        Recordset rs = db().OpenRecordset("T");
        rs.AddNew();
        // The counter value is already there after AddNew, before any Update. Three stored rows
        // make it 4; the new row is then cancelled.
        EXPECT_EQ(rs.Value("ID").toLong(), static_cast<int>(c.values.size()) + 1);
        rs.CancelUpdate();
        rs.Close();
        // Seven characters against a width of five: the limit on O must survive the change to V.
        EXPECT_EQ(ErrorOf([&] { db().ExecuteNative("UPDATE T SET O = 'toolong'"); }), 3163);
        db().Execute("DROP TABLE T");
    }
}

TEST_F(AlterColumn, AValueThatDoesNotConvertLeavesTheTableAsItWas) {
    struct Case {
        const char* from;
        std::vector<Variant> values;
        const char* to;
        int error;
        bool uniqueV;
    };
    // In each case the first value converts and the second fails, so the engine has to give up
    // after a good row. 300 is above a byte's 255, and "12345" is one character too long for
    // TEXT(4).
    const Case cases[] = {
        {"TEXT(10)", {"12", "abc"}, "LONG", 3421, false}, {"LONG", {1, 300}, "BYTE", 3349, false},
        {"LONG", {5, 12345}, "TEXT(4)", 3163, false},     {"TEXT(10)", {"2000-01-01", "soon"}, "DATE", 3421, false},
        {"TEXT(10)", {"1", "01"}, "LONG", 3022, true}, // two texts that become one number under a unique index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        makeT(QString::fromLatin1(c.from), c.values, c.uniqueV);
        const QStringList before = rows();
        TableDef td = db().TableDefs()["T"];
        const int type = td.Fields()["V"].Type();
        // The second pass reuses the table from the first, so it also shows that a failed change
        // leaves the table usable.
        for (bool inTransaction : {false, true}) {
            if (inTransaction) db().BeginTrans();
            EXPECT_EQ(
                ErrorOf([&] { db().Execute(QStringLiteral("ALTER TABLE T ALTER COLUMN V %1").arg(QString::fromLatin1(c.to))); }),
                c.error);
            // The commit follows the failed statement on purpose: any half-done work still pending
            // would become permanent here and show in the checks below.
            if (inTransaction) db().CommitTrans();
            // The definition was fetched before the change, so it is read again; otherwise the old
            // type could simply be compared with itself.
            td.Refresh();
            EXPECT_EQ(td.Fields()["V"].Type(), type);
            EXPECT_EQ(rows(), before);
            // The primary key, plus UV where it was made; a lost or leftover index would change
            // the count.
            EXPECT_EQ(td.Indexes().Count(), c.uniqueV ? 2 : 1);
            EXPECT_EQ(ErrorOf([&] { db().ExecuteNative("UPDATE T SET O = 'toolong'"); }), 3163);
        }
        if (c.uniqueV) {
            // Setting both rows to '1' collides only if the unique index is still enforced.
            EXPECT_EQ(ErrorOf([&] { db().ExecuteNative("UPDATE T SET V = '1'"); }), 3022);
        }
        db().Execute("DROP TABLE T");
    }
}

TEST_F(AlterColumn, AFieldMadeACounterContinuesPastItsValues) {
    makeT("LONG", {7, 3});
    // A table can have only one counter, so ID has to give up that role before V can take it.
    db().Execute("ALTER TABLE T ALTER COLUMN ID LONG");
    db().Execute("ALTER TABLE T ALTER COLUMN V COUNTER");
    TableDef td = db().TableDefs()["T"];
    EXPECT_EQ(td.Fields()["V"].Attributes() & dbAutoIncrField, dbAutoIncrField);
    // Left open to the end of the test, which puts the table in use for the last ALTER.
    Recordset rs = db().OpenRecordset("T");
    rs.AddNew();
    // One past the highest value, 7, not past the last one stored, 3.
    EXPECT_EQ(rs.Value("V").toLong(), 8);
    // ID is now a plain Long but still the primary key, so it needs a value; 9 also sorts the new
    // row last for the check below. O is never set, hence nothing after the bar.
    rs.SetValue("ID", 9);
    rs.Update();
    EXPECT_EQ(rows().last(), QStringLiteral("8:%1|").arg(static_cast<int>(VarType::Long)));
    // A table in use here is not changed.
    EXPECT_EQ(ErrorOf([&] { db().Execute("ALTER TABLE T ALTER COLUMN O LONG"); }), 3211);
}

} // namespace ks::db::test
