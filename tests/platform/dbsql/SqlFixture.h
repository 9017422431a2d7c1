/*
 * Opens a fresh private database for each test and gives the tests two ways in: engine SQL that is
 * translated and then run, and SQLite text that is run as it stands. The catalog and the database
 * describe the same tables, so table() and create() write to both; the translator reads only the
 * catalog, while SQLite sees only the declared columns. Results come back as one flat text, which
 * lets a test compare a whole result set with a single literal. SetUp() has to run before anything
 * else here, since every helper that runs SQL uses the connection it opens.
 */
#pragma once
// An in-memory SQLite database whose tables match a small catalog, with the engine's collation,
// coercion and query functions registered, so that translations are checked by running them.
#include "platform/db/Coerce.h"
#include "platform/db/Collation.h"
#include "platform/db/EngineError.h"
#include "platform/db/RowChecks.h"
#include "platform/db/Types.h"
#include "platform/db/sql/Translator.h"

#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace ks::db::sql::test {

// Keys are case-folded on both sides of the lookup, so "team" and "TEAM" find one entry, while the
// TableInfo inside keeps the spelling it was declared with. The returned pointer refers into the
// map: adding other tables leaves it valid, but declaring the same table again overwrites what it
// points to.
class TestCatalog : public Catalog {
public:
    std::map<QString, TableInfo> tables; // by folded name

    const TableInfo* findTable(const QString& name) const override
    {
        auto it = tables.find(name.toCaseFolded());
        return it == tables.end() ? nullptr : &it->second;
    }
};

// An aggregate with defaults, so a test can write {"Team", dbLong} and give only the leading
// members it cares about.
struct F {
    const char* name;
    int type;
    // Zero means "not given": table() then takes defaultSize().
    int size = 0;
    // Expression text in the engine's syntax, for instance "\"I\"", "True" or "#1/1/1900#". It
    // goes into the catalog only, never into the SQLite declaration.
    const char* defaultValue = "";
    bool autoIncrement = false;
    bool allowZeroLength = true;
};

// Nothing survives a test: the database lives in memory and goes away when TearDown() closes the
// connection.
class SqlFixture : public ::testing::Test {
protected:
    sqlite3* db = nullptr;
    TestCatalog catalog;

    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        // Functions and collations belong to one connection, so they are registered right after
        // the open and before any table is declared with COLLATE JETTEXT, which SQLite refuses
        // when the collation is unknown.
        RegisterJetText(db);
        RegisterCoerce(db);
        RegisterQueryFunctions(db);
        RegisterRowChecks(db);
        // The counter here is SQLite's own (see declaration): a Null lets it number the row.
        sqlite3_create_function_v2(
            db, "jet_counter", -1, SQLITE_UTF8, nullptr,
            [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
                // The function accepts any number of arguments. A third one is handed back
                // unchanged, so an explicit number is kept; with fewer, the Null reaches an
                // INTEGER PRIMARY KEY column and SQLite picks the next number.
                if (argc >= 3)
                    sqlite3_result_value(ctx, argv[2]);
                else
                    sqlite3_result_null(ctx);
            },
            nullptr, nullptr, nullptr);
    }
    // The close succeeds only when no statement is left open, which holds because runNative()
    // finalizes what it prepares.
    void TearDown() override { sqlite3_close(db); }

    // Sizes in bytes, except for text, where 255 is the length in characters. Types not named
    // here, dates and doubles among them, get 8.
    static int defaultSize(int type)
    {
        switch (type) {
        case dbBoolean:
        case dbByte: return 1;
        case dbInteger: return 2;
        case dbLong:
        case dbSingle: return 4;
        case dbText: return 255;
        default: return 8;
        }
    }

    // Gives only the storage type. Size, default value and zero-length rule are not declared to
    // SQLite, so a native INSERT that omits a field does not get the catalog's default.
    static QString declaration(const FieldInfo& fi)
    {
        // Tested first, because a counter is also a dbLong and would otherwise end as a plain
        // INTEGER. SQLite treats exactly this declaration as the row's own number.
        if (fi.attributes & dbAutoIncrField)
            return QStringLiteral("INTEGER PRIMARY KEY"); // stands in for the engine's counter
        if (fi.type == dbBoolean)
            return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
        // The collation travels with the column, so even native comparisons, DISTINCT and ORDER BY
        // on it follow the engine's rules: adams sorts before Brown.
        if (fi.type == dbText || fi.type == dbMemo)
            return QStringLiteral("TEXT COLLATE JETTEXT");
        // Dates are stored as "2024-04-01 00:00:00". With year first and fixed widths, plain text
        // order is also date order.
        if (fi.type == dbDate)
            return QStringLiteral("TEXT");
        if (fi.type == dbSingle || fi.type == dbDouble)
            return QStringLiteral("REAL");
        return QStringLiteral("INTEGER");
    }

    // Creates a table from field definitions (as a make-table describes them), in SCHEMA.
    void create(const QString& name, const std::vector<FieldInfo>& fields, const QString& schema = QStringLiteral("main"))
    {
        QStringList cols;
        for (const FieldInfo& fi : fields)
            cols << QuoteIdentifier(fi.name) + QLatin1Char(' ') + declaration(fi);
        // The three texts are filled in by one arg() call, so a percent sign in a name is not
        // taken for a later placeholder.
        native(QStringLiteral("CREATE TABLE %1.%2 (%3)")
                   .arg(QuoteIdentifier(schema), QuoteIdentifier(name), cols.join(QStringLiteral(", "))));
        // The catalog has no notion of a schema. Recording a table of an attached database would
        // replace the main table of the same name.
        if (schema == QLatin1String("main"))
            catalog.tables[name.toCaseFolded()] = TableInfo{name, fields};
    }

    // Creates TABLE with FIELDS in the catalog and in SQLite, declared as the engine declares them.
    void table(const QString& name, std::initializer_list<F> fields)
    {
        TableInfo t;
        t.name = name;
        QStringList cols;
        int ordinal = 0;
        for (const F& f : fields) {
            FieldInfo fi;
            fi.name = QString::fromUtf8(f.name);
            fi.type = f.type;
            fi.size = f.size ? f.size : defaultSize(f.type);
            // A counter is always fixed as well; of the other types only dbText is variable.
            fi.attributes =
                f.autoIncrement ? (dbAutoIncrField | dbFixedField) : (f.type == dbText ? dbVariableField : dbFixedField);
            fi.allowZeroLength = f.allowZeroLength;
            fi.defaultValue = QString::fromUtf8(f.defaultValue);
            // Ordinals count from 0 in the order of the list, which is also the column order in
            // SQLite.
            fi.ordinal = ordinal++;
            t.fields.push_back(fi);
            cols << QuoteIdentifier(fi.name) + QLatin1Char(' ') + declaration(fi);
        }
        native(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteIdentifier(name), cols.join(QStringLiteral(", "))));
        catalog.tables[name.toCaseFolded()] = t;
    }

    void native(const QString& sql)
    {
        // For setup statements that must succeed: an error fails the test, where runNative() would
        // return it as text. ASSERT_EQ leaves this function only, so the caller carries on with
        // the failure recorded.
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
        ASSERT_EQ(rc, SQLITE_OK) << (err ? err : "") << " in " << sql.toStdString();
    }

    static QString cell(sqlite3_stmt* st, int i)
    {
        // Null becomes the word NULL and empty text becomes nothing, so the two stay apart in an
        // expected string. A whole REAL loses its fraction: 2.0 and the integer 2 both print as
        // "2".
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL: return QStringLiteral("NULL");
        case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT: return QString::number(sqlite3_column_double(st, i), 'g', QLocale::FloatingPointShortest);
        default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        }
    }

    static void bind(sqlite3_stmt* st, int index, const QVariant& v)
    {
        // An invalid QVariant is how run() passes a positional parameter that got no value; it is
        // bound as Null. Only int, long long and double are bound as numbers, everything else as
        // its text.
        if (!v.isValid() || v.isNull())
            sqlite3_bind_null(st, index);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(st, index, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, index, v.toDouble());
        else
            sqlite3_bind_text(st, index, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }

    // Runs SQL (SQLite text) with PARAMS bound at 1, 2, ...; rows as "a|b;c|d", first COLUMNS only
    // (all when negative). An SQLite error is returned as "error: <message>".
    QString runNative(const QString& sql, const std::vector<QVariant>& params = {}, int columns = -1)
    {
        sqlite3_stmt* st = nullptr;
        // A failed prepare leaves st null, so there is nothing to finalize on this path.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" in ") + sql;
        for (size_t i = 0; i < params.size(); ++i)
            bind(st, int(i) + 1, params[i]);
        QStringList rows;
        // Declared outside the loop because its last value tells a normal end from an error.
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList row;
            const int n = columns < 0 ? sqlite3_column_count(st) : columns;
            for (int i = 0; i < n; ++i)
                row << cell(st, i);
            rows << row.join(QLatin1Char('|'));
        }
        // No rows gives an empty string, which is also what a successful write returns.
        QString out = rows.join(QLatin1Char(';'));
        // An error replaces any rows already read. The message belongs to the connection's latest
        // call, so it is fetched before the finalize.
        if (rc != SQLITE_DONE)
            out = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return out;
    }

    // Translates JET and runs it; parameters bound by position (named ones from NAMED).
    QString run(const QString& jet, const std::vector<QVariant>& params = {}, const std::map<QString, QVariant>& named = {})
    {
        const Translation t = Translate(jet, catalog);
        std::vector<QVariant> values;
        size_t next = 0;
        for (const QString& n : t.parameterNames) {
            // An empty name marks a positional parameter. With names {"", "X", ""}, params {5, 6}
            // and X = 7, the bound values are 5, 7, 6. A missing positional value becomes Null, a
            // missing named one throws.
            if (n.isEmpty()) {
                values.push_back(next < params.size() ? params[next] : QVariant());
                ++next;
            } else {
                auto it = named.find(n);
                if (it == named.end())
                    throw EngineError(errTooFewParameters, QStringLiteral("Too few parameters. Expected 1."));
                values.push_back(it->second);
            }
        }
        // Columns that the translated text selects beyond the statement's own list are cut from
        // the result.
        const int visible = t.kind == StatementKind::Select ? int(t.columns.size()) : -1;
        return runNative(t.sql, values, visible);
    }

    QString sqlOf(const QString& jet) { return Translate(jet, catalog).sql; }

    // The error number Translate raises for JET, or 0.
    int translateError(const QString& jet)
    {
        // Translates without running. Only EngineError is turned into a number; another exception
        // passes through and fails the test.
        try {
            Translate(jet, catalog);
        } catch (const EngineError& e) {
            return e.number();
        }
        return 0;
    }

    QStringList columnNames(const QString& jet)
    {
        QStringList names;
        // Looping over a member of the returned temporary keeps the whole Translation alive until
        // the loop ends.
        for (const OutputColumn& c : Translate(jet, catalog).columns)
            names << c.name;
        return names;
    }
};

} // namespace ks::db::sql::test
