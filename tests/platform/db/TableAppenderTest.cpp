// The appender writes the rows a table recordset writes: every type converted alike, defaults,
// Nulls, texts at and past their size, the same refusals; its rows stand only once committed,
// and a failure mid-way leaves the table as it was.
#include "DbFixture.h"

#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace ks::db::test {

namespace {

struct Assignment {
    QString field;
    Variant value;
};
using Row = std::vector<Assignment>;

} // namespace

class TableAppenderTest : public DbTest {
protected:
    // A table of every type the report tables use, some fields with a default, one text that
    // takes no empty text, one that must hold a value, and a unique index.
    void makeWide(const QString& name, bool uniqueKey = true) {
        TableDef td = db().CreateTableDef(name);
        const auto add = [&](const QString& field, int type, int size = 0, const QString& byDefault = {}) {
            Field f = td.CreateField(field, type, size);
            if (!byDefault.isEmpty()) f.SetDefaultValue(byDefault);
            f.SetAllowZeroLength(field != QLatin1String("CODE"));
            if (field == QLatin1String("NEEDED")) f.SetRequired(true);
            td.Fields().Append(f);
        };
        add("FLAG", dbBoolean);
        add("SMALL", dbByte);
        add("COUNT", dbInteger, 0, "7");
        add("BIG", dbLong);
        add("MONEY", dbCurrency);
        add("POINTS", dbSingle);
        add("REAL", dbDouble, 0, "0.5");
        add("DAY", dbDate);
        add("NAME", dbText, 6);
        add("CODE", dbText, 3, "\"AB\"");
        add("NOTE", dbMemo);
        add("NEEDED", dbLong, 0, "1");
        add("KEY", dbLong);
        if (uniqueKey) {
            Index ix = td.CreateIndex("KEY");
            ix.SetUnique(true);
            ix.SetIgnoreNulls(true);
            ix.AppendField("KEY");
            td.Indexes().Append(ix);
        }
        db().TableDefs().Append(td);
    }
    // ROWS into "OLD" through a table recordset and into "NEW" through the appender.
    void writeBoth(const std::vector<Row>& rows) {
        Recordset rs = db().OpenRecordset("OLD");
        for (const Row& row : rows) {
            rs.AddNew();
            for (const Assignment& a : row) rs.SetValue(a.field, a.value);
            rs.Update();
        }
        rs.Close();
        TableAppender out = db().OpenAppender("NEW");
        for (const Row& row : rows) {
            out.AddNew();
            for (const Assignment& a : row) out.SetValue(a.field, a.value);
            out.Update();
        }
        out.Commit();
    }
    // The fields of OLD and NEW whose stored values (SQLite's type and bytes) differ in some row.
    QStringList differingFields() {
        QStringList differ;
        const TableDef t = db().TableDefs().Item("OLD");
        for (int i = 0; i < t.Fields().Count(); ++i) {
            const QString c = QuoteIdentifier(t.Fields().Item(i).Name());
            const QString same = QStringLiteral("typeof(a.%1) = typeof(b.%1) AND CASE typeof(a.%1) WHEN 'null' THEN 1 "
                                                "WHEN 'text' THEN CAST(a.%1 AS BLOB) = CAST(b.%1 AS BLOB) ELSE a.%1 = b.%1 END")
                                     .arg(c);
            Recordset rs = db().OpenRecordsetNative(
                QStringLiteral("SELECT (SELECT COUNT(*) FROM OLD) - COUNT(*) FROM OLD a JOIN NEW b ON a.rowid = b.rowid WHERE ")
                + same);
            if (rs.Value(0).toLong() != 0) differ << c;
        }
        return differ;
    }
    qint64 rows(const QString& table) {
        Recordset rs = db().OpenRecordsetNative(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return rs.Value(0).toLong();
    }
};

TEST_F(TableAppenderTest, StoresWhatATableRecordsetStores) {
    makeWide("OLD");
    makeWide("NEW");
    const QDateTime evening(QDate(2024, 5, 17), QTime(19, 30, 5));
    const std::vector<Row> cases = {
        {}, // every field at its default
        {{"FLAG", true},
         {"SMALL", 255},
         {"COUNT", -32768},
         {"BIG", 2147483647},
         {"MONEY", 12.34567},
         {"POINTS", 9.87654321},
         {"REAL", 1.0 / 3},
         {"DAY", QDate(2024, 2, 29)},
         {"NAME", "Müller"},
         {"CODE", "XYZ"},
         {"NOTE", "Zoë 東京"},
         {"KEY", 1}},
        // Converted on the way in: texts to numbers and dates, halves rounded to even, Singles to
        // float precision, Booleans from words.
        {{"FLAG", "Yes"},
         {"SMALL", "12"},
         {"COUNT", 2.5},
         {"BIG", "3.5"},
         {"MONEY", "7"},
         {"POINTS", 0.1},
         {"REAL", 42},
         {"DAY", evening},
         {"NAME", 123456},
         {"CODE", 7},
         {"KEY", 2}},
        {{"FLAG", 0}, {"COUNT", 3.5}, {"DAY", "2023-12-31"}, {"NAME", QString()}, {"NOTE", QString()}, {"KEY", 3}},
        // Nulls over the defaults; a Null Boolean is False; Empty into a text is an empty text.
        {{"FLAG", Variant::null()},
         {"COUNT", Variant::null()},
         {"REAL", Variant::null()},
         {"DAY", Variant::null()},
         {"NAME", Variant()},
         {"CODE", Variant::null()},
         {"KEY", Variant::null()}},
        {{"KEY", Variant::null()}, {"NAME", "ABCDEF"}, {"NOTE", QString(300, QLatin1Char('m'))}},
    };
    writeBoth(cases);
    EXPECT_EQ(rows("NEW"), qint64(cases.size()));
    EXPECT_EQ(differingFields(), QStringList());
    // And by hand: the defaults and two conversions as the file holds them.
    Recordset rs = db().OpenRecordsetNative("SELECT COUNT, REAL, CODE, FLAG, typeof(DAY) FROM NEW ORDER BY rowid");
    EXPECT_EQ(rs.Value(0).toLong(), 7);
    EXPECT_EQ(rs.Value(1).toDouble(), 0.5);
    EXPECT_EQ(rs.Value(2).toString(), "AB");
    EXPECT_EQ(rs.Value(3).toLong(), 0);
    EXPECT_EQ(rs.Value(4).toString(), "null");
    rs.Move(2);
    EXPECT_EQ(rs.Value(0).toLong(), 2);
    EXPECT_EQ(rs.Value(3).toLong(), -1);
}

// Fields first given a value many rows in, one after another, and left at their defaults again
// after: every row, before and after each field's first value, as a table recordset stores it.
TEST_F(TableAppenderTest, FieldsFirstSetLateStoreWhatATableRecordsetStores) {
    makeWide("OLD");
    makeWide("NEW");
    const std::vector<Assignment> late = {{"NAME", "Ash"}, {"DAY", QDate(2024, 6, 1)}, {"BIG", 70000}, {"FLAG", true},
                                          {"COUNT", 12},   {"NOTE", "note"},           {"CODE", "XY"}, {"POINTS", 2.5},
                                          {"KEY", 9}};
    std::vector<Row> written;
    for (size_t n = 0; n < 3 * late.size() + 4; ++n) {
        Row row;
        // Field k from row 3k on, on every other row; the key on one row only.
        for (size_t k = 0; k < late.size(); ++k)
            if (n >= 3 * k && (n + k) % 2 == 0 && (late[k].field != QLatin1String("KEY") || n == 3 * k)) row.push_back(late[k]);
        written.push_back(row);
    }
    writeBoth(written);
    EXPECT_EQ(rows("NEW"), qint64(written.size()));
    EXPECT_EQ(differingFields(), QStringList());
}

// A field given its first value after others in the same row: what those others hold (texts
// plain and not, numbers, a real, a date, a Null, a default) is what the row stores, and so is a
// value held from the row before and given again.
TEST_F(TableAppenderTest, ValuesSetBeforeAFieldsFirstValueStoreWhatATableRecordsetStores) {
    makeWide("OLD");
    makeWide("NEW");
    const std::vector<Row> written = {
        {{"NOTE", "Zoë 東京"}, {"POINTS", 2.5}},
        {{"NOTE", "Zoë 東京"}, {"REAL", 0.25}, {"MONEY", 3}},
        {{"SMALL", 4}, {"NOTE", Variant::null()}, {"DAY", QDate(2024, 1, 2)}},
        {{"NAME", "Müller"}, {"DAY", QDate(2024, 1, 2)}, {"FLAG", true}, {"BIG", 5}},
        {{"COUNT", 9}, {"KEY", 1}},
        {{"NAME", "Müller"}, {"NOTE", "Zoë 東京"}, {"POINTS", 2.5}, {"BIG", -1}},
    };
    writeBoth(written);
    EXPECT_EQ(differingFields(), QStringList());
    Recordset rs = db().OpenRecordsetNative("SELECT NOTE, POINTS, NAME, DAY, COUNT FROM NEW ORDER BY rowid");
    QStringList stored;
    for (; !rs.Eof(); rs.MoveNext())
        stored << QStringList{rs.Value(0).nzString(), rs.Value(1).nzString(), rs.Value(2).nzString(), rs.Value(3).nzString(),
                              rs.Value(4).nzString()}
                      .join(QLatin1Char('|'));
    EXPECT_EQ(stored, (QStringList{"Zoë 東京|2.5|||7", "Zoë 東京||||7", "|||2024-01-02 00:00:00|7",
                                   "||Müller|2024-01-02 00:00:00|7", "||||9", "Zoë 東京|2.5|Müller||7"}));
}

// Values made ready once and set on many rows, some apart, some first set late, by both of the
// appender's paths: each row as a table recordset stores it given the value itself.
TEST_F(TableAppenderTest, ReadyValuesStoreWhatATableRecordsetStores) {
    const std::vector<Assignment> values = {{"FLAG", true},
                                            {"FLAG", "Yes"},
                                            {"FLAG", Variant::null()},
                                            {"SMALL", 255},
                                            {"COUNT", -32768},
                                            {"COUNT", 2.5},
                                            {"BIG", 2147483647},
                                            {"BIG", "3.5"},
                                            {"MONEY", 12.34567},
                                            {"POINTS", 9.87654321},
                                            {"REAL", 1.0 / 3},
                                            {"REAL", Variant::null()},
                                            {"DAY", QDate(2024, 2, 29)},
                                            {"DAY", QDateTime(QDate(2024, 5, 17), QTime(19, 30, 5))},
                                            {"DAY", "2023-12-31"},
                                            {"NAME", "Müller"},
                                            {"NAME", "Ash"},
                                            {"NAME", 123456},
                                            {"NAME", Variant()},
                                            {"CODE", "XYZ"},
                                            {"CODE", Variant::null()},
                                            {"NOTE", "Zoë 東京"},
                                            {"NOTE", QString(300, QLatin1Char('m'))}};
    // Row N: the values from N % 5 on, every third one, a field's last value standing.
    std::vector<std::vector<size_t>> written;
    for (size_t n = 0; n < 12; ++n) {
        std::vector<size_t> row;
        for (size_t k = n % 5; k < values.size(); k += 3) row.push_back(k);
        written.push_back(row);
    }
    for (const TableAppender::Path path : {TableAppender::Path::Insert, TableAppender::Path::Recordset}) {
        makeWide("OLD");
        makeWide("NEW");
        Recordset rs = db().OpenRecordset("OLD");
        for (const std::vector<size_t>& row : written) {
            rs.AddNew();
            for (const size_t k : row) rs.SetValue(values[k].field, values[k].value);
            rs.Update();
        }
        rs.Close();
        TableAppender out = db().OpenAppender("NEW", path);
        std::vector<TableAppender::Ready> ready;
        for (const Assignment& a : values) ready.push_back(out.MakeReady(out.FieldOrdinal(a.field), a.value));
        for (const std::vector<size_t>& row : written) {
            out.AddNew();
            for (const size_t k : row) out.SetReady(out.FieldOrdinal(values[k].field), ready[k]);
            out.Update();
        }
        out.Commit();
        EXPECT_EQ(rows("NEW"), qint64(written.size()));
        EXPECT_EQ(differingFields(), QStringList()) << int(path);
        db().TableDefs().Delete("OLD");
        db().TableDefs().Delete("NEW");
    }
}

// A field kept holds in each row what it held in the row written before it: the value set then,
// kept again and again, or its default, the first row's included; by the insert and by the
// recordset path alike.
TEST_F(TableAppenderTest, KeptValuesStoreWhatTheRowBeforeStored) {
    const std::vector<Assignment> values = {
        {"FLAG", true},          {"SMALL", 255},    {"COUNT", -32767},         {"BIG", "3.5"},
        {"MONEY", 12.34567},     {"POINTS", 9.875}, {"REAL", Variant::null()}, {"DAY", QDate(2024, 2, 29)},
        {"NAME", "Müller"},      {"CODE", "XYZ"},   {"NOTE", "Zoë 東京"},      {"NEEDED", 4},
        {"KEY", Variant::null()}};
    // Row N sets field F (its value and N) when N + F leaves 0 by 3, keeps it when 1, leaves it
    // alone when 2.
    const auto action = [](size_t n, size_t f) { return (n + f) % 3; };
    const auto valueOf = [&](size_t n, size_t f) {
        const Variant& v = values[f].value;
        return v.type() == VarType::Long || v.type() == VarType::Integer ? Variant(qint32(v.toLong()) - qint32(n % 2)) : v;
    };
    for (const TableAppender::Path path : {TableAppender::Path::Insert, TableAppender::Path::Recordset}) {
        makeWide("OLD");
        makeWide("NEW");
        // What each field held in the row before: its value, or none for its default.
        std::vector<std::optional<Variant>> held(values.size());
        Recordset rs = db().OpenRecordset("OLD");
        TableAppender out = db().OpenAppender("NEW", path);
        for (size_t n = 0; n < 12; ++n) {
            rs.AddNew();
            out.AddNew();
            for (size_t f = 0; f < values.size(); ++f) {
                const int at = out.FieldOrdinal(values[f].field);
                switch (action(n, f)) {
                case 0:
                    held[f] = valueOf(n, f);
                    rs.SetValue(values[f].field, *held[f]);
                    out.SetValue(at, *held[f]);
                    break;
                case 1:
                    if (held[f]) rs.SetValue(values[f].field, *held[f]);
                    out.Keep(at);
                    break;
                default: held[f].reset(); break;
                }
            }
            rs.Update();
            out.Update();
        }
        rs.Close();
        out.Commit();
        EXPECT_EQ(rows("NEW"), 12);
        EXPECT_EQ(differingFields(), QStringList()) << int(path);
        db().TableDefs().Delete("OLD");
        db().TableDefs().Delete("NEW");
    }
}

// A field set since the row written last, in the row in hand or in a row Update refused, holds
// nothing of that row to keep.
TEST_F(TableAppenderTest, AFieldSetSinceTheRowWrittenIsNotKept) {
    for (const TableAppender::Path path : {TableAppender::Path::Insert, TableAppender::Path::Recordset}) {
        makeWide("NEW");
        TableAppender out = db().OpenAppender("NEW", path);
        const int name = out.FieldOrdinal("NAME");
        const int code = out.FieldOrdinal("CODE");
        EXPECT_EQ(ErrorOf([&] { out.Keep(name); }), 3020) << int(path);
        out.AddNew();
        out.SetValue(name, "Ash");
        out.SetValue(code, "C");
        out.Update();
        out.AddNew();
        out.SetValue(name, "Birch");
        EXPECT_EQ(ErrorOf([&] { out.Keep(name); }), 3219) << int(path);
        out.SetValue(code, "");
        EXPECT_EQ(ErrorOf([&] { out.Update(); }), 3315) << int(path);
        out.AddNew();
        EXPECT_EQ(ErrorOf([&] { out.Keep(code); }), 3219) << int(path);
        out.SetValue(code, "D");
        out.Keep(out.FieldOrdinal("NOTE"));
        out.Update();
        out.Commit();
        Recordset rs = db().OpenRecordsetNative("SELECT NAME, CODE FROM NEW ORDER BY rowid");
        QStringList stored;
        for (; !rs.Eof(); rs.MoveNext()) stored << rs.Value(0).nzString() + QLatin1Char('/') + rs.Value(1).nzString();
        rs.Close();
        // The refused row's name was set again over: the last row leaves it, and so its default.
        EXPECT_EQ(stored, (QStringList{"Ash/C", "/D"})) << int(path);
        db().TableDefs().Delete("NEW");
    }
}

// A ready value is refused when it is made, as SetValue refuses it, or by the row it is set in,
// as Update refuses the row; one not made is refused where it is set.
TEST_F(TableAppenderTest, ReadyValuesAreRefusedAsTheValuesThemselves) {
    makeWide("NEW");
    TableAppender out = db().OpenAppender("NEW");
    const int name = out.FieldOrdinal("NAME");
    EXPECT_EQ(ErrorOf([&] { out.MakeReady(name, "ABCDEFG"); }), 3163);
    EXPECT_EQ(ErrorOf([&] { out.MakeReady(name, "ABCDEF"); }), 0);
    EXPECT_EQ(ErrorOf([&] { out.MakeReady(out.FieldOrdinal("SMALL"), 256); }), 3349);
    EXPECT_EQ(ErrorOf([&] { out.MakeReady(out.FieldOrdinal("DAY"), "not a date"); }), 3421);
    const TableAppender::Ready empty = out.MakeReady(out.FieldOrdinal("CODE"), "");
    const TableAppender::Ready none = out.MakeReady(out.FieldOrdinal("NEEDED"), Variant::null());
    const TableAppender::Ready one = out.MakeReady(out.FieldOrdinal("NEEDED"), 1);
    const TableAppender::Ready code = out.MakeReady(out.FieldOrdinal("CODE"), "C");
    out.AddNew();
    out.SetReady(out.FieldOrdinal("CODE"), empty);
    EXPECT_EQ(ErrorOf([&] { out.Update(); }), 3315);
    out.SetReady(out.FieldOrdinal("CODE"), code);
    out.SetReady(out.FieldOrdinal("NEEDED"), none);
    EXPECT_EQ(ErrorOf([&] { out.Update(); }), 3314);
    out.SetReady(out.FieldOrdinal("NEEDED"), one);
    EXPECT_EQ(ErrorOf([&] { out.Update(); }), 0);
    out.AddNew();
    EXPECT_EQ(ErrorOf([&] { out.SetReady(name, TableAppender::Ready()); }), 3219);
    out.Commit();
    Recordset rs = db().OpenRecordsetNative("SELECT CODE, NEEDED FROM NEW");
    EXPECT_EQ(rs.Value(0).toString(), "C");
    EXPECT_EQ(rs.Value(1).toLong(), 1);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

TEST_F(TableAppenderTest, RefusesWhatATableRecordsetRefuses) {
    makeWide("OLD");
    makeWide("NEW");
    struct Case {
        Row row;
        int error;
    };
    const std::vector<Case> cases = {
        {{{"NAME", "ABCDEFG"}}, 3163},         // one past the text's size
        {{{"NAME", "ÄBCDEFG"}}, 3163},         // and not plain ASCII
        {{{"SMALL", 256}}, 3349},              // one past a Byte
        {{{"COUNT", 32767.5}}, 3349},          // rounds past an Integer
        {{{"BIG", "abc"}}, 3421},              // no number
        {{{"DAY", "not a date"}}, 3421},       // no date
        {{{"DAY", QDate(99, 12, 31)}}, 3349},  // the day before the first date a field holds
        {{{"DAY", QDate(10000, 1, 1)}}, 3349}, // the day after the last
        {{{"CODE", ""}}, 3315},                // empty text where the field takes none
        {{{"NEEDED", Variant::null()}}, 3314},
        {{{"KEY", 5}}, 3022}, // the row written first holds KEY 5
    };
    for (const char* table : {"OLD", "NEW"}) {
        Recordset rs = db().OpenRecordset(table);
        rs.AddNew();
        rs.SetValue("KEY", 5);
        rs.Update();
    }
    int nextKey = 100;
    for (const Case& c : cases) {
        Recordset rs = db().OpenRecordset("OLD");
        const int byRecordset = ErrorOf([&] {
            rs.AddNew();
            for (const Assignment& a : c.row) rs.SetValue(a.field, a.value);
            rs.Update();
        });
        rs.Close();
        TableAppender out = db().OpenAppender("NEW");
        const int byAppender = ErrorOf([&] {
            out.AddNew();
            for (const Assignment& a : c.row) out.SetValue(a.field, a.value);
            out.Update();
        });
        // A refused row stays in hand: a value it takes, and the row is written.
        out.SetValue("KEY", nextKey++);
        for (const Assignment& a : c.row)
            if (a.field != QLatin1String("KEY")) out.SetValue(a.field, Variant::null());
        const int retried = ErrorOf([&] {
            out.SetValue("CODE", "C");
            out.SetValue("NEEDED", 1);
            out.SetValue("SMALL", 1);
            out.Update();
        });
        out.Commit();
        EXPECT_EQ(byRecordset, c.error) << c.row.front().field.toStdString();
        EXPECT_EQ(byAppender, c.error) << c.row.front().field.toStdString();
        EXPECT_EQ(retried, 0) << c.row.front().field.toStdString();
    }
    // Texts at their size are taken, plain or not.
    TableAppender out = db().OpenAppender("NEW");
    for (const char* name : {"ABCDEF", "ÄÖÜßéè"}) {
        out.AddNew();
        out.SetValue("NAME", QString::fromUtf8(name));
        EXPECT_EQ(ErrorOf([&] { out.Update(); }), 0) << name;
    }
    // And the first and the last date a field holds.
    for (const QDate& day : {QDate(100, 1, 1), QDate(9999, 12, 31)}) {
        out.AddNew();
        out.SetValue("DAY", day);
        EXPECT_EQ(ErrorOf([&] { out.Update(); }), 0) << day.toString(Qt::ISODate).toStdString();
    }
    out.Commit();
    EXPECT_EQ(rows("NEW"), qint64(1 + cases.size() + 4));
    Recordset days = db().OpenRecordsetNative("SELECT DAY FROM NEW WHERE DAY IS NOT NULL ORDER BY rowid");
    QStringList stored;
    for (; !days.Eof(); days.MoveNext()) stored << days.Value(0).toString();
    EXPECT_EQ(stored, (QStringList{"0100-01-01 00:00:00", "9999-12-31 00:00:00"}));
}

TEST_F(TableAppenderTest, RowsStandOnlyOnceCommitted) {
    makeWide("NEW");
    const auto writeThenFail = [&] {
        TableAppender out = db().OpenAppender("NEW");
        for (int k = 10; k < 13; ++k) {
            out.AddNew();
            out.SetValue("KEY", k);
            out.Update();
        }
        out.AddNew();
        out.SetValue("KEY", 10);
        EXPECT_EQ(ErrorOf([&] { out.Update(); }), 3022);
        // Left without Commit: none of its rows stay.
    };
    writeThenFail();
    EXPECT_EQ(rows("NEW"), 0);
    // Inside the caller's transaction: the appender's rows go, the caller's own stay.
    {
        Transaction tx(db());
        db().Execute("INSERT INTO NEW (KEY) VALUES (1)");
        writeThenFail();
        tx.commit();
    }
    EXPECT_EQ(rows("NEW"), 1);
    // Committed inside a transaction the caller then takes back: gone with it.
    {
        Transaction tx(db());
        TableAppender out = db().OpenAppender("NEW");
        out.AddNew();
        out.SetValue("KEY", 2);
        out.Update();
        out.Commit();
        EXPECT_EQ(rows("NEW"), 2);
    }
    EXPECT_EQ(rows("NEW"), 1);
    // A row taken back by its id; a row in hand at Commit is not written.
    TableAppender out = db().OpenAppender("NEW");
    out.AddNew();
    out.SetValue("KEY", 3);
    const qint64 three = out.Update();
    out.AddNew();
    out.SetValue("KEY", 4);
    out.Update();
    out.Delete(three);
    out.AddNew();
    out.SetValue("KEY", 5);
    out.Commit();
    EXPECT_FALSE(out.IsOpen());
    Recordset rs = db().OpenRecordsetNative("SELECT group_concat(KEY, ' ') FROM (SELECT KEY FROM NEW ORDER BY KEY)");
    EXPECT_EQ(rs.Value(0).toString(), "1 4");
    // Other writers go on while it is open and after it is closed.
    EXPECT_EQ(ErrorOf([&] { db().Execute("INSERT INTO NEW (KEY) VALUES (8)"); }), 0);
}

// Into an empty table the plain indexes are built once after the rows: while the rows go in,
// a look-up through them still finds what was written and the unique index still refuses a
// repeated key; afterwards, or after the rows are taken back, the table has each index as it
// was made, and SQLite reads through it.
TEST_F(TableAppenderTest, PlainIndexesAreWholeAfterTheRows) {
    makeWide("NEW");
    {
        TableDef td = db().TableDefs().Item("NEW");
        Index byName = td.CreateIndex("BYNAME");
        byName.AppendField("NAME");
        byName.AppendField("BIG", true);
        td.Indexes().Append(byName);
    }
    const auto indexes = [&] {
        Recordset rs = db().OpenRecordsetNative(
            "SELECT group_concat(sql, ' | ') FROM (SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'NEW' "
            "AND sql IS NOT NULL ORDER BY name)");
        return rs.Value(0).toString();
    };
    const QString made = indexes();
    ASSERT_TRUE(made.contains("BIG")) << made.toStdString();
    // Rows in no order of either index; a look-up and a repeated key while they go in.
    const auto write = [&](TableAppender& out) {
        for (int k = 0; k < 40; ++k) {
            out.AddNew();
            out.SetValue("KEY", (k * 17) % 40);
            out.SetValue("NAME", QStringLiteral("n%1").arg((k * 7) % 5));
            out.SetValue("BIG", k);
            out.Update();
        }
        Recordset seek = db().OpenRecordset("NEW", dbOpenTable);
        seek.SetIndex("BYNAME");
        seek.Seek("=", Variant(QStringLiteral("n3")));
        EXPECT_FALSE(seek.NoMatch());
        EXPECT_EQ(seek.Value("BIG").toLong(), 39); // the first "n3" in the index: its largest BIG
        seek.Close();
        out.AddNew();
        out.SetValue("KEY", 17);
        EXPECT_EQ(ErrorOf([&] { out.Update(); }), 3022);
        out.CancelUpdate();
    };
    {
        // Taken back: no rows, the indexes as made.
        TableAppender out = db().OpenAppender("NEW");
        write(out);
        out.Close();
        EXPECT_EQ(rows("NEW"), 0);
        EXPECT_EQ(indexes(), made);
    }
    {
        // Committed inside a transaction the caller then takes back.
        Transaction tx(db());
        TableAppender out = db().OpenAppender("NEW");
        write(out);
        out.Commit();
    }
    EXPECT_EQ(rows("NEW"), 0);
    EXPECT_EQ(indexes(), made);
    TableAppender out = db().OpenAppender("NEW");
    write(out);
    out.Commit();
    EXPECT_EQ(rows("NEW"), 40);
    EXPECT_EQ(indexes(), made);
    Recordset check = db().OpenRecordsetNative("PRAGMA integrity_check");
    EXPECT_EQ(check.Value(0).toString(), "ok");
    check.Close();
    Recordset plan = db().OpenRecordsetNative("EXPLAIN QUERY PLAN SELECT BIG FROM NEW WHERE NAME = 'n1'");
    EXPECT_TRUE(plan.Value("detail").toString().contains("INDEX")) << plan.Value("detail").toString().toStdString();
    plan.Close();
    Recordset byName = db().OpenRecordset("NEW", dbOpenTable);
    byName.SetIndex("BYNAME");
    QStringList order;
    for (; !byName.Eof(); byName.MoveNext())
        order << byName.Value("NAME").toString() + QLatin1Char('/') + byName.Value("BIG").toString();
    EXPECT_EQ(order.mid(0, 9).join(' '), "n0/35 n0/30 n0/25 n0/20 n0/15 n0/10 n0/5 n0/0 n1/38");
    // Into a table that holds rows the indexes are kept up as the rows go in: the same end.
    TableAppender more = db().OpenAppender("NEW");
    more.AddNew();
    more.SetValue("KEY", 100);
    more.SetValue("NAME", "n1");
    more.Update();
    more.Commit();
    EXPECT_EQ(indexes(), made);
}

// Rows written several to a statement, in groups of each size, store what a table recordset
// stores, row for row and id for id: every type and conversion, defaults, fields first set late,
// Ready and kept values, a row cancelled with values set, a row refused and set right, and groups
// ending whole, part way, cut by a Delete with a row in hand, and by Commit.
TEST_F(TableAppenderTest, RowsWrittenTogetherStoreWhatATableRecordsetStores) {
    const std::vector<Assignment> values = {{"FLAG", true},
                                            {"FLAG", Variant::null()},
                                            {"SMALL", "12"},
                                            {"COUNT", 2.5},
                                            {"COUNT", Variant::null()},
                                            {"BIG", 2147483647},
                                            {"MONEY", 12.34567},
                                            {"POINTS", 0.1},
                                            {"REAL", Variant::null()},
                                            {"DAY", QDate(2024, 2, 29)},
                                            {"DAY", "2023-12-31"},
                                            {"NAME", "Müller"},
                                            {"NAME", 123456},
                                            {"CODE", "XYZ"},
                                            {"NOTE", "Zoë 東京"},
                                            {"NOTE", QString(300, QLatin1Char('m'))},
                                            {"NEEDED", 4}};
    const int rowCount = 41;
    for (const int together : {1, 2, 3, 7, 64}) {
        makeWide("OLD", false);
        makeWide("NEW", false);
        Recordset rs = db().OpenRecordset("OLD");
        TableAppender out = db().OpenAppender("NEW");
        out.SetRowsPerStatement(together);
        std::vector<TableAppender::Ready> ready;
        for (const Assignment& a : values) ready.push_back(out.MakeReady(out.FieldOrdinal(a.field), a.value));
        // By field: what the row written last holds of a value set in it or kept, none for its
        // default; and whether a row cancelled since set it.
        std::map<QString, std::optional<Variant>> held;
        std::set<QString> setSince;
        std::vector<qint64> ids;
        std::vector<qint64> deleted;
        for (int n = 0; n < rowCount; ++n) {
            if (n == 11 || n == 30) {
                // Values set in a row then cancelled: the next row stores none of them.
                out.AddNew();
                out.SetValue("NAME", "gone");
                out.SetReady(out.FieldOrdinal("NOTE"), ready[14]);
                out.CancelUpdate();
                setSince = {"NAME", "NOTE"};
            }
            rs.AddNew();
            out.AddNew();
            std::set<QString> setNow;         // set or kept
            std::map<QString, Variant> setTo; // set
            // Value K from row K / 2 on: set (as it is or made ready), kept, or left at its default.
            for (size_t k = 0; k < values.size(); ++k) {
                const Assignment& a = values[k];
                if (int(k) > 2 * n || setNow.count(a.field)) continue;
                // Scattered, in step with no group's size: a place holds each of the three in
                // turn, and each follows each in a field.
                const int action = ((3 * n * n + n * int(k) + 5 * int(k) + n / 3) % 7) % 4;
                switch (action) {
                case 0:
                case 1:
                    if (action == 0)
                        out.SetValue(a.field, a.value);
                    else
                        out.SetReady(out.FieldOrdinal(a.field), ready[k]);
                    rs.SetValue(a.field, a.value);
                    setNow.insert(a.field);
                    setTo[a.field] = a.value;
                    break;
                case 2:
                    if (setSince.count(a.field)) break;
                    out.Keep(out.FieldOrdinal(a.field));
                    if (held[a.field]) rs.SetValue(a.field, *held[a.field]);
                    setNow.insert(a.field);
                    break;
                default: break;
                }
            }
            if (n == 23) {
                // Refused, and set right: the row takes its place in the group all the same.
                out.SetValue("CODE", "");
                EXPECT_EQ(ErrorOf([&] { out.Update(); }), 3315) << together;
                out.SetValue("CODE", "QQ");
                rs.SetValue("CODE", "QQ");
                setNow.insert("CODE");
                setTo["CODE"] = "QQ";
            }
            if (n == 17) {
                // With the row in hand: the rows kept go first, then the row asked for; the
                // second finds none kept.
                for (const size_t row : {3, 5}) {
                    out.Delete(ids[row]);
                    deleted.push_back(ids[row]);
                }
            }
            rs.Update();
            ids.push_back(out.Update());
            for (auto& [field, value] : held)
                if (!setNow.count(field)) value.reset();
            for (const auto& [field, value] : setTo) held[field] = value;
            setSince.clear();
        }
        rs.Close();
        if (together == 64) EXPECT_LT(rows("NEW"), rowCount - 2) << "rows kept are not in the file before Commit";
        out.Commit();
        for (const qint64 id : deleted) db().ExecuteNative(QStringLiteral("DELETE FROM OLD WHERE rowid = %1").arg(id));
        EXPECT_EQ(rows("NEW"), rowCount - 2) << together;
        EXPECT_EQ(differingFields(), QStringList()) << together;
        // Each id Update gave is the row's own, and the rows' order is the order they were written.
        QStringList given, stored;
        for (const qint64 id : ids)
            if (std::find(deleted.begin(), deleted.end(), id) == deleted.end()) given << QString::number(id);
        Recordset byId = db().OpenRecordsetNative("SELECT rowid FROM NEW ORDER BY rowid");
        for (; !byId.Eof(); byId.MoveNext()) stored << byId.Value(0).toString();
        EXPECT_EQ(given, stored) << together;
        EXPECT_EQ(given.first(), "1");
        db().TableDefs().Delete("OLD");
        db().TableDefs().Delete("NEW");
    }
}

// Ready values of every kind, set a row at a time into rows written several to a statement, the
// same value again in the same place of the next statement, and a field given a value itself
// between its Ready ones: each row holds what a table recordset stores given the values (SQLite's
// type and bytes), and a value one past its field is refused when it is made as the recordset
// refuses it.
TEST_F(TableAppenderTest, ReadyRowsStoreWhatATableRecordsetStores) {
    // By field: the values it takes, in turn.
    const std::vector<std::pair<QString, std::vector<Variant>>> taken = {
        {"SMALL", {0, 255, Variant::null()}},
        {"COUNT", {-32768, 32767, 2.5}},
        {"BIG", {qint64(-2147483647) - 1, 2147483647, "12"}},
        {"MONEY", {12.34567, -7, Variant::null()}},
        {"POINTS", {9.87654321, 0.1, -0.0}},
        {"REAL", {1.0 / 3, -0.0, 1e300}},
        {"DAY", {QDate(100, 1, 1), QDate(9999, 12, 31), QDateTime(QDate(2024, 5, 17), QTime(19, 30, 5)), "2023-12-31"}},
        {"FLAG", {"Yes", "No", true, Variant::null(), 0}},
        {"NAME", {"Müller", "ABCDEF", "", Variant::null(), "Zoë", 123456}},
        {"CODE", {"XYZ", "É", Variant::null()}},
        {"NOTE", {"Zoë 東京", "", QString(300, QLatin1Char('m'))}},
    };
    // One past each bound, and a text one past its size, plain and not.
    const std::vector<Assignment> refused = {{"SMALL", 256},
                                             {"SMALL", -1},
                                             {"COUNT", 32768},
                                             {"COUNT", -32769},
                                             {"BIG", qint64(1) << 31},
                                             {"BIG", -(qint64(1) << 31) - 1},
                                             {"DAY", QDate(99, 12, 31)},
                                             {"DAY", QDate(10000, 1, 1)},
                                             {"NAME", "ABCDEFG"},
                                             {"NAME", "ÄBCDEFG"},
                                             {"FLAG", "Maybe"},
                                             {"REAL", "abc"}};
    makeWide("OLD", false);
    makeWide("NEW", false);
    TableAppender out = db().OpenAppender("NEW");
    out.SetRowsPerStatement(3);
    for (const Assignment& a : refused) {
        Recordset rs = db().OpenRecordset("OLD");
        rs.AddNew();
        const int byRecordset = ErrorOf([&] {
            rs.SetValue(a.field, a.value);
            rs.Update();
        });
        rs.CancelUpdate();
        rs.Close();
        EXPECT_NE(byRecordset, 0) << a.field.toStdString();
        EXPECT_EQ(ErrorOf([&] { out.MakeReady(out.FieldOrdinal(a.field), a.value); }), byRecordset) << a.field.toStdString();
    }
    std::vector<std::vector<TableAppender::Ready>> ready;
    for (const auto& [field, values] : taken) {
        ready.emplace_back();
        for (const Variant& v : values) ready.back().push_back(out.MakeReady(out.FieldOrdinal(field), v));
    }
    Recordset rs = db().OpenRecordset("OLD");
    const int rowCount = 20;
    for (int n = 0; n < rowCount; ++n) {
        rs.AddNew();
        out.AddNew();
        std::vector<int> ordinals;
        std::vector<TableAppender::Ready> values;
        for (size_t f = 0; f < taken.size(); ++f) {
            const auto& [field, choices] = taken[f];
            // Rows 6 to 8 take the values of rows 3 to 5, each in the same place of the next
            // statement; elsewhere the field's value changes every other row. It is left at its
            // default on some rows, and set as it is on others.
            const int turn = n >= 3 && n < 9 ? n % 3 : n / 2 + int(f);
            if ((n + int(f)) % 7 == 3) continue;
            const size_t k = size_t(turn) % choices.size();
            rs.SetValue(field, choices[k]);
            if ((n + 2 * int(f)) % 5 == 0) {
                out.SetValue(field, choices[k]);
            } else {
                ordinals.push_back(out.FieldOrdinal(field));
                values.push_back(ready[f][k]);
            }
        }
        out.SetReady(ordinals, values);
        rs.Update();
        out.Update();
    }
    rs.Close();
    out.Commit();
    EXPECT_EQ(rows("NEW"), rowCount);
    EXPECT_EQ(differingFields(), QStringList());
    // And by hand, the second value of each field: a whole number at each bound, a real zero and
    // the last day a field holds.
    Recordset back =
        db().OpenRecordsetNative("SELECT SMALL, COUNT, BIG, typeof(BIG), REAL, typeof(REAL), DAY FROM NEW WHERE rowid = 8");
    EXPECT_EQ(back.Value(0).toString(), "255");
    EXPECT_EQ(back.Value(1).toString(), "32767");
    EXPECT_EQ(back.Value(2).toString(), "2147483647");
    EXPECT_EQ(back.Value(3).toString(), "integer");
    EXPECT_EQ(back.Value(4).toDouble(), 0.0);
    EXPECT_EQ(back.Value(5).toString(), "real");
    EXPECT_EQ(back.Value(6).toString(), "9999-12-31 00:00:00");
}

// The values set a row at a time are refused as those set one by one: a value not made, and a
// list of ordinals not one for each value, each leaving the values before it set.
TEST_F(TableAppenderTest, ReadyRowsAreRefusedAsReadyValuesAre) {
    makeWide("NEW", false);
    TableAppender out = db().OpenAppender("NEW");
    const int name = out.FieldOrdinal("NAME");
    const int code = out.FieldOrdinal("CODE");
    const std::vector<TableAppender::Ready> made = {out.MakeReady(name, "Ash"), out.MakeReady(code, "C")};
    const std::vector<int> both = {name, code};
    EXPECT_EQ(ErrorOf([&] { out.SetReady(both, made); }), 3020);
    out.AddNew();
    EXPECT_EQ(ErrorOf([&] { out.SetReady(std::vector<int>{name}, made); }), 3219);
    EXPECT_EQ(ErrorOf([&] { out.SetReady(std::vector<int>{name, 99}, made); }), 3265);
    EXPECT_EQ(ErrorOf([&] { out.SetReady(both, std::vector<TableAppender::Ready>{made[0], TableAppender::Ready()}); }), 3219);
    out.Update();
    out.AddNew();
    out.SetReady(both, made);
    out.Update();
    out.Commit();
    Recordset rs = db().OpenRecordsetNative("SELECT NAME, CODE FROM NEW ORDER BY rowid");
    QStringList stored;
    for (; !rs.Eof(); rs.MoveNext()) stored << rs.Value(0).nzString() + QLatin1Char('/') + rs.Value(1).nzString();
    EXPECT_EQ(stored, (QStringList{"Ash/AB", "Ash/C"}));
}

// Rows go together only where nothing refuses a row as it is written: with a unique index each
// row is written as Update is called, so the repeated key is refused on its own row. Asked for
// after the first row, or when another statement adds rows meanwhile, the ids would not hold.
TEST_F(TableAppenderTest, RowsGoTogetherOnlyWhereEachIdHolds) {
    makeWide("NEW");
    {
        TableAppender out = db().OpenAppender("NEW");
        out.SetRowsPerStatement(8);
        for (const int key : {1, 2}) {
            out.AddNew();
            out.SetValue("KEY", key);
            out.Update();
        }
        EXPECT_EQ(rows("NEW"), 2);
        out.AddNew();
        out.SetValue("KEY", 1);
        EXPECT_EQ(ErrorOf([&] { out.Update(); }), 3022);
        out.CancelUpdate();
        out.Commit();
    }
    EXPECT_EQ(rows("NEW"), 2);
    makeWide("FREE", false);
    TableAppender late = db().OpenAppender("FREE");
    late.AddNew();
    EXPECT_EQ(ErrorOf([&] { late.SetRowsPerStatement(4); }), 3219);
    late.Close();
    TableAppender out = db().OpenAppender("FREE");
    out.SetRowsPerStatement(4);
    for (int k = 0; k < 3; ++k) {
        out.AddNew();
        out.SetValue("BIG", k);
        EXPECT_EQ(out.Update(), k + 1);
        if (k == 1) db().Execute("INSERT INTO FREE (BIG) VALUES (100)");
    }
    out.AddNew();
    out.SetValue("BIG", 3);
    EXPECT_EQ(ErrorOf([&] { out.Update(); }), 3219);
    out.Close();
}

TEST_F(TableAppenderTest, MisuseIsRefused) {
    makeWide("NEW");
    makeTeams();
    EXPECT_EQ(ErrorOf([&] { db().OpenAppender("TEAM"); }), 3219); // an auto-increment field
    EXPECT_EQ(ErrorOf([&] { db().OpenAppender("NOSUCH"); }), 3011);
    TableAppender out = db().OpenAppender("NEW");
    EXPECT_EQ(ErrorOf([&] { out.SetValue("KEY", 1); }), 3020);
    EXPECT_EQ(ErrorOf([&] { out.Update(); }), 3020);
    out.AddNew();
    EXPECT_EQ(ErrorOf([&] { out.SetValue("NOSUCH", 1); }), 3265);
    EXPECT_EQ(ErrorOf([&] { out.SetValue(99, 1); }), 3265);
    out.SetValue("key", 1); // names without regard to case
    EXPECT_EQ(out.FieldOrdinal("Key"), 12);
    out.Update();
    db().Close();
    EXPECT_EQ(ErrorOf([&] { out.AddNew(); }), 3420);
}

} // namespace ks::db::test
