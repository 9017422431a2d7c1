#pragma once
// The translator of the program's SQL dialect (the Windows engine's) into SQLite SQL.
//
// A statement is tokenized, parsed into a tree, resolved against the catalog, typed, and emitted
// as SQLite text in which every identifier is double-quoted and every outside value is a `?`
// parameter. A construct the translator does not know fails with an EngineError naming it:
// nothing runs half-translated.
#include "platform/db/sql/Quoting.h"

#include <QString>
#include <QVariant>

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace ks::db::sql {

// One field of a table as the engine's catalog keeps it. `type` is a ks::db::FieldType code,
// `attributes` the field attribute bits (16 = auto-increment). `defaultValue` is the default
// text as stored ("0", "True", "Phone 1", "\"O\"", "#1/1/1900#"; empty = none).
struct FieldInfo {
    QString name;
    int type = 0;
    int size = 0;
    int attributes = 0;
    bool required = false;
    bool allowZeroLength = false;
    QString defaultValue;
    int ordinal = 0;
    // The checks every value written into the field passes beyond its type and size (WriteCheck
    // flags), set by the catalog from the field's own flags and the table's primary key.
    int writeChecks = 0;
};

enum WriteCheck { kCheckZeroLength = 1, kCheckPrimaryNull = 2, kCheckRequired = 4 };

// A table: the stored spelling of its name and its fields in field order. The SQLite table and
// column names are exactly these names, double-quoted.
struct TableInfo {
    QString name;
    std::vector<FieldInfo> fields;
};

// What the translator needs to know of a database: its tables, found without regard to case.
class Catalog {
public:
    virtual ~Catalog();
    // nullptr when there is no such table.
    virtual const TableInfo* findTable(const QString& name) const = 0;
};

enum class StatementKind {
    Select,
    MakeTable,
    Insert,
    Update,
    Delete,
    CreateTable,
    AlterTable,
    DropTable,
    CreateIndex,
    DropIndex
};

// A column of a SELECT's result, named as the Windows engine names it: an alias as written,
// a field's own name, "Source.Field" when several columns of the result share a field name,
// Expr1000, Expr1001 ... for unnamed expressions. `type`/`size` are the source field's, or the
// type inferred for an expression (Text 255, Long, Double, Date, Boolean).
struct OutputColumn {
    QString name;
    QString sourceTable; // stored name of the base table of a direct column reference, else empty
    QString sourceField; // stored name of the field, else empty
    int type = 0;
    int size = 0;
    bool updatable = false;
    int keyIndex = -1; // index into Translation::keys of the row this column's value lives in
};

// A hidden rowid column that an updatable SELECT carries after its visible columns, one per
// base table of its FROM, so that a recordset can keep a keyset. `columnIndex` is the 0-based
// position in the SQLite result row. For the inner side of a LEFT JOIN the value may be Null.
struct KeyColumn {
    QString table; // stored table name
    int columnIndex = 0;
    QString source; // the FROM source as written: alias, else the table name
};

// An equality `a.x = b.y` of an ON condition between two base tables of an updatable SELECT,
// by key index; a recordset uses it to fix up the many side's join columns on AddNew.
struct JoinLink {
    int leftKey = -1;
    QString leftField;
    int rightKey = -1;
    QString rightField;
};

// One field of an index definition.
struct IndexField {
    QString name;
    bool descending = false;
};

struct IndexDef {
    QString name;
    std::vector<IndexField> fields;
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    bool required = false;
};

// A structured description of DDL text. The engine carries it out through its own DDL
// (catalog and SQLite together); the translator never hands DDL to SQLite as text.
struct DdlCommand {
    enum class Action { CreateTable, DropTable, AddColumn, DropColumn, AlterColumn, CreateIndex, DropIndex };
    Action action = Action::CreateTable;
    QString table;                 // CreateTable: as written; otherwise the stored spelling of an existing table
    std::vector<FieldInfo> fields; // CreateTable: every column; AddColumn/AlterColumn: the one column
    QString column;                // DropColumn: the field name as written
    std::vector<IndexDef> indexes; // CreateTable: CONSTRAINT clauses; CreateIndex: the one index
    QString indexName;             // DropIndex (also ALTER TABLE ... DROP CONSTRAINT)
};

struct Translation {
    StatementKind kind = StatementKind::Select;
    // SQLite text whose only placeholders are numbered `?N`: `?N` is parameterNames[N-1], so bind
    // parameterNames[i] at index i+1 (a value used twice in the text is bound once). For Insert,
    // Update and MakeTable this is the plain (abort-on-error) form; sqlOrIgnore is the same
    // statement with OR IGNORE, for execution without fail-on-error (unique conflicts skipped).
    QString sql;
    QString sqlOrIgnore;
    // One entry per `?`: empty for a positional `?` of the text, otherwise the name the text
    // used that resolved to nothing (bound by name; unbound is "Too few parameters").
    std::vector<QString> parameterNames;
    std::vector<OutputColumn> columns; // Select and MakeTable: the visible result columns
    std::vector<KeyColumn> keys;       // updatable Select: the hidden rowid columns
    std::vector<JoinLink> joinLinks;   // updatable Select over a join
    // Updatable Select: the row of one keyset entry, `SELECT <columns> FROM <from> WHERE
    // <key_i IS ?>...`. Bind fetchParameterNames[i] at index i+1 (the statement's own
    // parameters, the same values), then key k at index fetchParameterNames.size()+k+1.
    QString fetchSql;
    std::vector<QString> fetchParameterNames;
    QString targetTable;           // Insert/Update/Delete/MakeTable: the table written (stored
                                   // spelling; for MakeTable the name as written)
    std::optional<DdlCommand> ddl; // DDL statements
    // Make-table into another file (`INTO t IN 'path'`, `INTO [MS Access;DATABASE=path;].[t]`):
    // the path as written and the rest of the connect text (";PWD=..."), both empty otherwise.
    QString intoDatabase;
    QString intoConnect;
    // Make-table: the definitions of the new table, in column order. `sql` then inserts the
    // rows into "targetTable" of the main database; see MakeTableInsertSql for another schema.
    std::vector<FieldInfo> makeTableFields;
    QString selectSql; // MakeTable: the SELECT that gives the rows, in order
    bool updatable = false;
    // Insert: the statement numbers rows through jet_counter, whose values the engine writes back
    // to the catalog when the statement ends.
    bool counters = false;
};

// Translates one statement. Throws EngineError: 3075 syntax or unsupported construct (the message
// names it), 3142 text after ';', 3085 unknown function, 3011 missing table, 3079 a bare field
// name found in two tables, 3127 unknown INSERT field, 3346 values and fields not matching in
// number, 3086 a statement that would write to several tables, 3010 make-table onto an existing
// table, 3125 an invalid new name, 3191 a field defined twice, 3093 ORDER BY against DISTINCT.
// A name that resolves to nothing becomes a named parameter (see parameterNames).
Translation Translate(const QString& jetSql, const Catalog& catalog);

// The INSERT of a make-table's rows into "schema"."table" (an attached file).
QString MakeTableInsertSql(const Translation& makeTable, const QString& schema, bool orIgnore = false);

// A Find criteria text as an SQLite boolean expression over the recordset's columns, referred
// to as "c0", "c1", ... by ordinal. Placeholders are numbered after the entries parameterNames
// already holds (`?N` = parameterNames[N-1]); one entry is appended per `?` of the criteria
// (parameterNames may be null when the text has none). Throws EngineError 3077 for a syntax error, 3070 for an unknown field.
QString TranslateCriteria(const QString& criteria, const std::vector<OutputColumn>& columns,
                          std::vector<QString>* parameterNames);

// The column a recordset field name designates, as the engine looks names up: the exact name
// first ("Relay.Meet" finds "relay.MEET"); then "T.F" as the column F of table T, or the only
// column named F ("Meet.Meet" on a one-table list). Returns the index, -1 when no column has
// that name, -2 when a bare name is ambiguous (several "T.F" columns and no column "F").
int FindOutputColumn(const std::vector<OutputColumn>& columns, const QString& name);

// The query functions the translated SQL calls (the table of sql/QueryFunctions.h): jet_concat,
// jet_val, jet_instr, jet_like, jet_mod, jet_idiv, jet_int, jet_fix, jet_right, jet_isdate,
// jet_isnull, jet_cstr, jet_first/jet_last (aggregates), iif, nz, ucase, lcase, len, cstr, clng,
// cint. Registered SQLITE_INNOCUOUS, the scalar ones SQLITE_DETERMINISTIC too.
void RegisterQueryFunctions(sqlite3* db);

// QuoteIdentifier, QuoteText, IsValidName and ReservedPrefix: see Quoting.h.

// A field's default text as an SQLite expression ("NULL" when it has none; a Boolean without a
// default is 0): "True" -> -1, numbers as numbers, quoted or bare text as a text literal, #dates#
// in canonical form, Date()/Now() as the current date/time. Throws EngineError 3075 for a default
// text it cannot read.
QString DefaultValueSql(const FieldInfo& field);

// The same default as a value (Null when none): Bool -> qlonglong -1/0, numbers as qlonglong or
// double, text as QString, dates as canonical "YYYY-MM-DD HH:MM:SS" text.
QVariant DefaultValue(const FieldInfo& field);

// A date literal's text (without the #) in canonical form "YYYY-MM-DD HH:MM:SS"; empty when it
// is not a valid date. m/d/y, y/m/d, d/m/y when the first part exceeds 12; optional time.
QString CanonicalDateText(const QString& literal);

// Translations by source text, least recently used dropped first. The key includes a catalog
// version the caller bumps on every DDL change, so a cached translation never outlives the
// schema it was made against. Thread-safe.
class TranslationCache {
public:
    explicit TranslationCache(std::size_t capacity = 256);
    std::shared_ptr<const Translation> get(const QString& jetSql, const Catalog& catalog, quint64 catalogVersion);
    void clear();
    std::size_t size() const;

private:
    struct Entry {
        QString key;
        std::shared_ptr<const Translation> value;
    };
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::list<Entry> order_; // most recent first
    std::unordered_map<QString, std::list<Entry>::iterator> index_;
};

} // namespace ks::db::sql
