#pragma once
// An open engine file. Statements are written in the program's SQL dialect and translated;
// ExecuteNative/OpenRecordsetNative take SQLite SQL for the engine's own code and tests.
#include "platform/db/Params.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableAppender.h"
#include "platform/db/TableDef.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace ks::db {

struct DatabaseImpl;

// One row of Database::ForEachRowInPlace, valid only during the call that gets it; its columns
// numbered from FIRST of the statement's.
class NativeRow {
public:
    explicit NativeRow(sqlite3_stmt* st, int first = 0) : st_(st), first_(first) {}
    // What SQLite holds in a column (its own type codes).
    enum Kind { Whole = 1, Real = 2, Text = 3, Bytes = 4, Null = 5 };
    int columnCount() const;
    QString columnName(int column) const;
    Kind kind(int column) const;
    // COLUMN (from 0) as a whole number, as SQLite converts it.
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    // COLUMN's text as SQLite holds it (UTF-8), valid until the next row: read, not converted.
    QByteArrayView textView(int column) const;
    QByteArray bytes(int column) const;
    // What SQLite holds in COLUMN, read at once: its kind, and its number when a whole number or
    // its text (valid until the next row) when a text; the other members stay empty.
    struct Cell {
        Kind kind = Null;
        qint64 whole = 0;
        QByteArrayView text;
    };
    Cell cell(int column) const;
    // COLUMN's value appended to OUT as bytes that are equal exactly when the values are: its
    // kind (null, whole number, real, text, binary), then its number or its bytes.
    void appendKey(int column, QByteArray& out) const;

private:
    sqlite3_stmt* st_;
    int first_;
};

// What SQLite held, of KIND with its number (WHOLE, REAL) or its bytes, as a snapshot makes the
// value of a field of TYPE (db::DataType; 0 for an expression) of it: a row held after its
// statement moved on reads as the statement's row did.
Variant StoredVariant(NativeRow::Kind kind, qint64 whole, double real, QByteArrayView bytes, int type);

// The rows of one SELECT read forward once, none held: each value converted as a snapshot
// converts it (by the field it comes from), the row in hand readable until the next MoveNext.
// The statement stays open, and SQLite's read lock with it, until the last row has been passed or
// the stream is closed; the database's other statements run beside it. Opened in place, the
// stream converts nothing as it moves: a reader that makes its own values of a few kinds of
// stored value reads the row where SQLite holds it, and Value converts a column when asked.
class RowStream {
public:
    enum class Values { Converted, InPlace };
    RowStream() = default;
    bool IsOpen() const;
    // Past the last row (at once when there is none).
    bool Eof() const;
    void MoveNext();
    // COLUMN (from 0) of the row in hand; 3021 past the last row.
    const Variant& Value(int column) const;
    int ColumnCount() const;
    // The number of rows of a selection that SQLite sorted whole before handing out the first
    // (ORDER BY, without DISTINCT, GROUP BY, TOP or UNION); -1 when not known so.
    qint64 SortedRowCount() const;
    // The row in hand as SQLite holds it (columns numbered as Value's), valid until MoveNext.
    NativeRow Native() const;
    // The type of the field COLUMN comes from (db::DataType), 0 for an expression: what Value
    // converts the stored value by.
    int FieldType(int column) const;
    void Close();

private:
    friend class Database;
    struct Impl;
    std::shared_ptr<Impl> d_;
};

class TableDefCollection {
public:
    TableDefCollection() = default;
    explicit TableDefCollection(std::shared_ptr<DatabaseImpl> d) : d_(std::move(d)) {}
    int Count() const;
    TableDef Item(int i) const;
    TableDef Item(const QString& name) const; // 3011 when missing
    TableDef operator[](int i) const { return Item(i); }
    TableDef operator[](const QString& n) const { return Item(n); }
    bool Contains(const QString& name) const;
    void Append(const TableDef& t);   // 3010 when the name is in use
    void Delete(const QString& name); // 3011 missing, 3211 in use
    void Refresh();

private:
    std::shared_ptr<DatabaseImpl> d_;
};

class Database {
public:
    Database() = default;
    explicit Database(std::shared_ptr<DatabaseImpl> d) : d_(std::move(d)) {}

    bool IsOpen() const;
    void Close();         // rolls back an open transaction; harmless when closed
    QString Name() const; // the file's path
    bool IsExclusive() const;
    bool IsReadOnly() const;
    // An exclusive opening goes on as a shared one: other processes may open the file from now
    // on, as after Close and an opening shared, with nothing read again (an opening anew reads a
    // changed file whole for its check). Harmless when shared.
    void Share();

    // INSERT, UPDATE, DELETE, make-table and DDL. Without dbFailOnError, rows that would break a
    // unique index are skipped; every other row error fails the whole statement.
    void Execute(const QString& sql, int options = 0, const Params& params = {});
    qint64 RecordsAffected() const;
    // Empties TABLE as "DELETE * FROM TABLE" does, or drops it as TableDefs().Delete does, the
    // pages it frees left as they are: SQLite built to overwrite freed pages (as some systems'
    // builds are) would write every page of the table, and a journal copy of each, first. For a
    // table of scratch rows that are written anew at once; rows of private data go as any delete
    // takes them.
    void EmptyScratchTable(const QString& table);
    void DropScratchTable(const QString& table);
    // A table name (table type by default) or a SELECT (dynaset by default).
    Recordset OpenRecordset(const QString& source, int type = 0, int options = 0, const Params& params = {});

    // Many new rows for TABLE at once (3219 for a table with an auto-increment field): see
    // TableAppender.
    TableAppender OpenAppender(const QString& table, TableAppender::Path path = TableAppender::Path::Insert);

    TableDefCollection TableDefs() const { return TableDefCollection(d_); }
    TableDef CreateTableDef(const QString& name = QString()) const;
    // Makes the table DEFINITION describes (fields and indexes as for TableDefs().Append) for this
    // opening alone: other users never see it, it is not in TableDefs, and it is gone when the
    // database closes. SQL and recordsets use it as any table; it is dropped through
    // TableDefs().Delete or DROP TABLE. Its definition cannot change afterwards (3219), and it
    // takes no auto-increment field (3001). Returns DEFINITION, now a view of the table.
    TableDef CreateTempTable(const TableDef& definition);
    // Whether TABLE has an index named as DEFINITION (an index made with CreateIndex, not
    // appended) with the same fields, directions and flags, so that DDL whose result exists
    // can be skipped. False when the table or the index is missing.
    bool IndexMatches(const QString& table, const Index& definition) const;

    void NewPassword(const QString& oldPassword, const QString& newPassword);
    // Whether the file takes the password of the connect text CONNECT (a file without a password
    // takes every one).
    bool TakesPassword(const QString& connect) const;
    // A mark the program keeps in the file under NAME (empty when unset). It is written in the
    // open transaction, if any, so it stands or falls with the work it marks.
    QString FileMark(const QString& name) const;
    void SetFileMark(const QString& name, const QString& value);
    // Whether SQLite's full check finds the file sound (it reads every page); a file found
    // damaged, now or before, is marked so and takes no more writes.
    bool IsSound();

    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransactionDepth() const;
    // What tells one state of the file apart from another, for a caller that keeps something it
    // worked out of the file: two equal stamps, each taken outside any transaction, mean that no
    // row and no table of the file changed in between, by this opening or any other (the opening,
    // SQLite's count of this connection's changed rows, of other connections' commits and of
    // schema changes). Taken inside a transaction, or closed, a stamp equals no other.
    struct ChangeStamp {
        quint64 opening = 0; // 0: equals no stamp
        qint64 changes = 0;
        qint64 othersCommits = 0;
        qint64 schema = 0;
        bool operator==(const ChangeStamp& o) const {
            return opening != 0 && opening == o.opening && changes == o.changes && othersCommits == o.othersCommits
                   && schema == o.schema;
        }
    };
    ChangeStamp ChangeStampNow() const;
    // The stamp of the rows of TABLES alone: this opening's writes to the file's other tables
    // leave it as it was. Any other opening's commit, any change of a table, and any row SQLite
    // changes without telling its table (a whole table emptied at once) still change it. Compare
    // it only with a stamp of the same tables.
    ChangeStamp ChangeStampOf(const QStringList& tables) const;
    // How long a statement waits for another user's write lock before 3260 (10 s by default).
    void SetBusyTimeout(int milliseconds);
    // For a file of scratch rows that the program makes again (the report database): a commit no
    // longer waits for the disk to confirm it. A program that stops still leaves every commit
    // whole; only a machine that stops mid-write may leave the file damaged, which the next
    // opening finds.
    void SetScratchWrites();

    // SQLite SQL as written, on the same connection (collation, functions and triggers in force).
    void ExecuteNative(const QString& sql, const Params& params = {});
    // The same without the row checks and numbering of the tables' triggers: for the engine's
    // own writes of values it made itself and knows those checks pass (no value from outside, no
    // new row that needs a number).
    void ExecuteNativeUnchecked(const QString& sql, const Params& params = {});
    Recordset OpenRecordsetNative(const QString& sql, const Params& params = {});
    // Steps SQLite SQL as written and hands ON_ROW each row's values as SQLite gives them, holding
    // none after the call: a large selection read once costs no memory. ON_ROW returns false to
    // stop the walk. COLUMNS, when given, receives the names of the columns first.
    void ForEachRowNative(const QString& sql, const Params& params, const std::function<bool(const std::vector<Variant>&)>& onRow,
                          QStringList* columns = nullptr);
    // The rows of SQL, a SELECT in the program's dialect, as a stream positioned on its first row.
    RowStream OpenRowStream(const QString& sql, const Params& params = {},
                            RowStream::Values values = RowStream::Values::Converted);
    // The same walk with each row read where SQLite holds it, converting nothing: for a large
    // selection whose values are only compared or counted.
    void ForEachRowInPlace(const QString& sql, const Params& params, const std::function<bool(const NativeRow&)>& onRow);
    // The same walk split into parts read at once, each on a read-only connection and a thread of
    // its own: part N takes the rows whose rowid of TABLE lies in the Nth of equal ranges of
    // TABLE's rowids, which SQL's last two parameters (after PARAMS) take as its first and last.
    // ON_ROW(part, row) runs on that part's thread, so whatever it keeps it keeps per part; false
    // stops that part. Returns the number of parts read: 1 when the rows were read here as one
    // statement (too few rows, one processor, a transaction of this connection open, a statement
    // another connection cannot run), 0 when another connection committed meanwhile, so that the
    // parts need not show one state of the file: the caller then forgets what it kept and reads
    // again as one statement. An error of any part is raised here once every part has stopped.
    int ForEachRowInPlaceInParts(const QString& sql, const Params& params, const QString& table,
                                 const std::function<bool(int part, const NativeRow&)>& onRow);
    // What native statements say of their progress: each call of ks_row_seen() in one calls
    // ON_ROW (while it is set; an empty one clears it) and gives 1.
    void SetRowObserver(std::function<void()> onRow);
    // The SQLite text the translator makes of SQL (not run).
    QString Translate(const QString& sql) const;

    // A consistent copy of the open file at PATH (beside it first, then renamed).
    void BackupTo(const QString& path);
    // BYTES bytes of the open file from AT, read through the engine's own handle of it: a handle
    // of the caller's own would end this process's locks on the file when it is closed. False on
    // a short or failed read.
    bool ReadFileBytes(char* into, qint64 bytes, qint64 at);

    const std::shared_ptr<DatabaseImpl>& impl() const { return d_; }

private:
    DatabaseImpl& d() const;
    std::shared_ptr<DatabaseImpl> d_;
};

// Whether SQL (SQLite's) ends in a WHERE whose condition is one parenthesized term, so that another
// condition can follow it with AND (as the range of ForEachRowInPlaceInParts).
bool EndsInOneWhereTerm(const QString& sql);

// The engine's escaping helper and name rule, for names taken from data.
QString QuoteIdentifier(const QString& name);
QString QuoteText(const QString& text);
bool IsValidName(const QString& name);
// "[name]" for a name placed in a statement of the program's dialect; 3125 for a name the engine
// does not accept (such a name could not be bracketed safely).
QString BracketName(const QString& name);

} // namespace ks::db
