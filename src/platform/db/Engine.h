#pragma once
// The engine's inner state behind the object handles (not for callers).
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FileLock.h"
#include "platform/db/Recordset.h"
#include "platform/db/sql/Translator.h"

#include <QElapsedTimer>
#include <memory>
#include <optional>
#include <vector>

namespace ks::db {

struct DatabaseImpl : std::enable_shared_from_this<DatabaseImpl> {
    Connection conn;
    StoredCatalog catalog;
    QString path;
    bool exclusive = false;
    bool readOnly = false;
    bool closed = true;
    std::shared_ptr<FileLock> lock;
    int transDepth = 0;
    bool transLost = false;
    qint64 recordsAffected = 0;
    sql::TranslationCache translations{256};
    std::vector<std::weak_ptr<RecordsetImpl>> recordsets;
    qint64 dataVersion = -1;
    std::vector<TableMeta> tempTables; // this connection's temporary tables, the latest of each name
    int nextTempTid = -1;

    ~DatabaseImpl();
    void ensureOpen() const;          // 3420
    void refreshCatalog();            // reload when another connection changed it
    void reloadCatalog();             // after our own DDL
    const TableMeta& table(const QString& name); // 3011
    const TableMeta& fileTable(const QString& name); // 3011; 3219 for a temporary table
    void checkUsable();               // open, transaction not lost
    void checkWritable();             // 3027 on a read-only opening
    void noteFailure();               // marks a transaction SQLite rolled back by itself
    void checkTableNotInUse(int tid, const RecordsetImpl* except = nullptr); // 3211
    void closeAll();

    std::shared_ptr<const sql::Translation> translate(const QString& jetSql);
    // Binds PARAMS to the statement's placeholders FIRST.. by NAMES (3061 when some are unbound).
    static void bindParams(Stmt& st, const std::vector<QString>& names, const Params& params, int first = 1);

    void execute(const QString& sql, int options, const Params& params);
    void makeTableIn(const sql::Translation& tr, const Params& params);
    Recordset openRecordset(const QString& source, int type, int options, const Params& params);

    // DDL (each in one statement group; the catalog is reloaded after)
    void createTable(const QString& name, const std::vector<sql::FieldInfo>& fields, const std::vector<sql::IndexDef>& indexes);
    // A table of this connection only, gone when the database closes; no counters, and its
    // definition cannot change.
    void createTempTable(const QString& name, const std::vector<sql::FieldInfo>& fields, const std::vector<sql::IndexDef>& indexes);
    void dropTable(const QString& name);
    void renameTable(const QString& name, const QString& newName);
    void addField(const QString& table, sql::FieldInfo f);
    void dropField(const QString& table, const QString& field);
    void renameField(const QString& table, const QString& field, const QString& newName);
    void alterField(const QString& table, const sql::FieldInfo& f);
    void retypeField(const TableMeta& t, int ordinal, sql::FieldInfo f); // a change of type: the table is rebuilt
    void setCounterPastValues(int tid, int fid, const QString& table, const QString& field);
    void setFieldFlags(const QString& table, const QString& field, std::optional<bool> required,
                       std::optional<bool> allowZeroLength, std::optional<QString> defaultValue);
    void createIndex(const QString& table, const sql::IndexDef& ix);
    void dropIndex(const QString& table, const QString& name);
    void runDdl(const sql::DdlCommand& cmd);
    qint64 reserveCounter(int tid, int fid);
};

// A statement group: SAVEPOINT, released by commit(), rolled back when left otherwise.
class StatementGroup {
public:
    explicit StatementGroup(DatabaseImpl& d);
    ~StatementGroup();
    void commit();

private:
    DatabaseImpl& d_;
    bool done_ = false;
};

struct Keyset {
    quint64 family = 0;
    int nkeys = 0;
    std::vector<qint64> keys;          // nkeys per row; kNullKey for a missing row of an outer join
    std::vector<std::vector<Variant>> values; // static recordsets: the rows themselves
    std::vector<char> deleted;
    qint64 live = 0;
    qint64 rowCount() const { return static_cast<qint64>(deleted.size()); }
};

inline constexpr qint64 kNullKey = std::numeric_limits<qint64>::min();

enum class RsKind { Table, Keyset, Static };

struct TableRow {
    qint64 rowid = 0;
    std::vector<Variant> values;
};

struct RecordsetImpl : std::enable_shared_from_this<RecordsetImpl> {
    std::shared_ptr<DatabaseImpl> db;
    int type = dbOpenTable;
    RsKind kind = RsKind::Table;
    bool closed = false;
    bool updatable = true;
    bool forwardOnly = false;
    quint64 family = 0;
    std::vector<sql::OutputColumn> columns;
    QHash<QString, int> byName; // folded name -> ordinal, -2 when ambiguous
    QHash<QString, int> byExact; // the names as spelled, for the common lookup without folding
    std::vector<Variant> defaults; // table type: a new row's values
    QString insertSql;             // table type: the INSERT of a whole row
    bool bof = true;
    bool eof = true;
    bool noMatch = false;

    // table type
    TableMeta table;
    int indexPos = -1; // into table.indexes
    bool hasCurrent = false;
    TableRow cur;
    enum class Anchor { Start, End, Row, SeekPos, Deleted } anchor = Anchor::Start;
    std::vector<Variant> anchorKey; // index values (a prefix for SeekPos)
    qint64 anchorRowid = 0;
    std::vector<TableRow> window;   // rows read ahead, in windowForward direction
    bool windowForward = true;
    quint64 windowEpoch = 0;
    QElapsedTimer windowTimer;
    int windowSize = 16;

    // keyset and static
    std::shared_ptr<Keyset> ks;
    qint64 pos = -1; // row index; -1 before the first, rowCount() after the last
    std::vector<Variant> rowValues; // the current keyset row as read
    bool rowRead = false;
    quint64 rowEpoch = 0; // the write epoch when the row was read
    std::shared_ptr<const sql::Translation> tr;
    QString source;
    Params params;
    QString sortText, filterText; // the Sort and Filter properties
    struct SortColumn {
        int column = 0; // in the result row of tr->sql
        bool descending = false;
    };
    std::vector<SortColumn> sortColumns; // a recordset opened with a Sort: the order of its rows
    int derivedDepth = 0;                // how many Sort/Filter layers wrap the source query

    // editing
    int editMode = dbEditNone;
    std::vector<Variant> editBuf;
    std::vector<char> dirty;
    std::vector<Variant> editOrig;
    std::vector<std::pair<int, qint64>> reserved; // (key index or 0 for table type, ordinal) reserved counters by column
    qint64 posBeforeAdd = -1;
    bool hadCurrentBeforeAdd = false;
    TableRow curBeforeAdd;
    Bookmark lastModified;
    bool lockEdits = false;
    bool lockHeld = false;

    void ensureOpen() const;
    bool hasRow() const;
    void requireRow() const; // 3021
    void discardEdit();
    void buildNames();
    int ordinalOf(const QString& name) const; // 3265
    Variant value(int ordinal);
    void setValue(int ordinal, const Variant& v);
};

std::shared_ptr<RecordsetImpl> OpenTableRecordset(const std::shared_ptr<DatabaseImpl>& db, const TableMeta& t);
std::shared_ptr<RecordsetImpl> OpenQueryRecordset(const std::shared_ptr<DatabaseImpl>& db,
                                                  std::shared_ptr<const sql::Translation> tr, const QString& source,
                                                  int type, const Params& params,
                                                  std::vector<RecordsetImpl::SortColumn> sortColumns = {});
std::shared_ptr<RecordsetImpl> OpenNativeRecordset(const std::shared_ptr<DatabaseImpl>& db, const QString& sql,
                                                   const Params& params);

quint64 NewFamily();

} // namespace ks::db
