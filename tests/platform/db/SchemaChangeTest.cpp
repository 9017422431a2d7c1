// A change of a table's structure leaves the connection's catalog and the file's checking
// triggers as a fresh opening reads them and as making every trigger again would leave them.
#include "DbFixture.h"

namespace ks::db::test {

namespace {

// Every table with its fields and indexes as the connection's catalog describes them, a line each.
std::string CatalogOf(Database& d) {
    QStringList out;
    const TableDefCollection tables = d.TableDefs();
    for (int i = 0; i < tables.Count(); ++i) {
        const TableDef t = tables.Item(i);
        out << t.Name();
        const FieldCollection fields = t.Fields();
        for (int k = 0; k < fields.Count(); ++k) {
            const Field f = fields.Item(k);
            // Brackets mark where the default begins and ends, so an empty one still shows. The
            // ordinal position is written out besides the line order, so catalogs that list their
            // fields alike but number them differently do not compare equal.
            out << QStringLiteral("  %1 %2 %3 %4 %5 %6 [%7] %8")
                       .arg(f.Name())
                       .arg(f.Type())
                       .arg(f.Size())
                       .arg(f.Attributes())
                       .arg(f.Required())
                       .arg(f.AllowZeroLength())
                       .arg(f.DefaultValue())
                       .arg(f.OrdinalPosition());
        }
        const IndexCollection indexes = t.Indexes();
        for (int k = 0; k < indexes.Count(); ++k) {
            const Index ix = indexes.Item(k);
            QString line =
                QStringLiteral("  index %1 %2 %3 %4").arg(ix.Name()).arg(ix.Primary()).arg(ix.Unique()).arg(ix.IgnoreNulls());
            // Key fields keep their order within the index, and a descending one gets a minus: the
            // index UB on T (B DESC) ends its line with -B.
            for (const auto& f : ix.Fields())
                line += QLatin1Char(' ') + (f.descending ? QStringLiteral("-") : QString()) + f.name;
            out << line;
        }
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

// The triggers of each kind (before insert, before update, after insert) in the order they fire,
// each with its text, a line each.
std::string TriggersOf(Database& d) {
    QStringList out;
    // The middle sort key is the kind: trailing digits are cut from the name and the last two
    // characters of the rest are taken, so a name ending in bi12 sorts under bi. Within a kind
    // rowid gives the order of creation; the number itself is not sorted by, so triggers made in
    // another order give another text.
    Recordset rs =
        d.OpenRecordsetNative(QStringLiteral("SELECT tbl_name, name, sql FROM sqlite_master WHERE type = 'trigger' "
                                             "ORDER BY tbl_name, substr(name, length(rtrim(name, '0123456789')) - 1, 2), rowid"));
    while (!rs.Eof()) {
        out << rs.Value(0).nzString() + QLatin1Char(' ') + rs.Value(1).nzString() + QLatin1Char(' ') + rs.Value(2).nzString();
        rs.MoveNext();
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

} // namespace

class SchemaChange : public DbTest {};

TEST_F(SchemaChange, CatalogAndTriggersMatchAFreshOpeningAfterEachChange) {
    // The steps build on each other and cannot be reordered freely: renaming C needs the step that
    // added it, D is dropped while it is the last field of T and A while it stands between ID and
    // B, and the table dropped at the end is U under its new name V. B changes type while the
    // unique index UB covers it.
    const std::vector<std::pair<const char*, std::function<void(Database&)>>> steps = {
        {"create",
         [](Database& d) { d.Execute("CREATE TABLE T (ID COUNTER, A TEXT(10), B LONG, CONSTRAINT PK PRIMARY KEY (ID))"); }},
        {"second table", [](Database& d) { d.Execute("CREATE TABLE U (K LONG, N TEXT(5))"); }},
        {"add text", [](Database& d) { d.Execute("ALTER TABLE T ADD COLUMN C TEXT(4)"); }},
        {"add number", [](Database& d) { d.Execute("ALTER TABLE T ADD COLUMN D SHORT"); }},
        {"add counter", [](Database& d) { d.Execute("ALTER TABLE U ADD COLUMN Z COUNTER"); }},
        {"required", [](Database& d) { d.TableDefs().Item("T").Fields().Item("A").SetRequired(true); }},
        {"zero length", [](Database& d) { d.TableDefs().Item("T").Fields().Item("A").SetAllowZeroLength(true); }},
        {"default", [](Database& d) { d.TableDefs().Item("T").Fields().Item("D").SetDefaultValue("0"); }},
        {"index", [](Database& d) { d.Execute("CREATE UNIQUE INDEX UB ON T (B DESC)"); }},
        {"primary on U", [](Database& d) { d.Execute("CREATE INDEX PK ON U (K) WITH PRIMARY"); }},
        {"drop index", [](Database& d) { d.Execute("DROP INDEX PK ON U"); }},
        {"rename field", [](Database& d) { d.TableDefs().Item("T").Fields().Item("C").SetName("CC"); }},
        {"retype", [](Database& d) { d.Execute("ALTER TABLE T ALTER COLUMN B TEXT(20)"); }},
        {"drop field", [](Database& d) { d.Execute("ALTER TABLE T DROP COLUMN D"); }},
        {"drop a middle field", [](Database& d) { d.Execute("ALTER TABLE T DROP COLUMN A"); }},
        {"drop a counter", [](Database& d) { d.Execute("ALTER TABLE U DROP COLUMN Z"); }},
        {"rename table", [](Database& d) { d.TableDefs().Item("U").SetName("V"); }},
        {"drop table", [](Database& d) { d.Execute("DROP TABLE V"); }},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        // A failed step ends the test, since the later ones need its tables. The init capture is
        // there because C++17 does not let a lambda capture a structured binding by name.
        ASSERT_EQ(ErrorOf([&, &change = change] { change(db()); }), 0);
        const std::string catalog = CatalogOf(db());
        const std::string triggers = TriggersOf(db());
        {
            // This second connection reads the file while the first is still open, and goes out of
            // scope before the first is closed.
            Database fresh = ws.OpenDatabase(dbPath(), false, true);
            EXPECT_EQ(CatalogOf(fresh), catalog);
        }
        // An opening that finds checks of an older form makes every trigger again.
        db().ExecuteNative("UPDATE ks_db SET value = '1' WHERE key = 'checks'");
        db().Close();
        // The next step runs on this new connection, so each change starts from a catalog just
        // read from the file.
        db_ = ws.OpenDatabase(dbPath());
        EXPECT_EQ(TriggersOf(db()), triggers);
        EXPECT_EQ(CatalogOf(db()), catalog);
    }
}

// Changes made through two connections in turn: each sees the other's as well as its own.
TEST_F(SchemaChange, EachConnectionSeesTheOthersChangesToo) {
    db().Execute("CREATE TABLE T (A TEXT(10))");
    db().Execute("CREATE TABLE U (K LONG)");
    Database other = ws.OpenDatabase(dbPath());
    // T gains B here and C through db() below, U gains N through db() and M here, so each table is
    // altered by one connection after the other has changed it.
    other.Execute("ALTER TABLE T ADD COLUMN B LONG");
    db().Execute("ALTER TABLE U ADD COLUMN N TEXT(5)");
    other.Execute("ALTER TABLE U ADD COLUMN M SHORT");
    db().TableDefs().Item("T").Fields().Append(db().TableDefs().Item("T").CreateField("C", dbText, 3));
    Database fresh = ws.OpenDatabase(dbPath(), false, true);
    EXPECT_EQ(CatalogOf(db()), CatalogOf(fresh));
    EXPECT_EQ(CatalogOf(other), CatalogOf(fresh));
    // Three fields each, A, B, C and K, N, M, one of them added through the other connection.
    EXPECT_EQ(db().TableDefs().Item("T").Fields().Count(), 3);
    EXPECT_EQ(other.TableDefs().Item("U").Fields().Count(), 3);
}

} // namespace ks::db::test
