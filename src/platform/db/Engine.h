#pragma once
// The engine's inner state behind the object handles (not for callers).
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FileLock.h"
#include "platform/db/Recordset.h"
#include "platform/db/sql/Translator.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ks::db {

struct RecordsetImpl;
class KeyedValues;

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
    qint64 changesAtBegin = 0;          // SQLite's count of changed rows when the transaction began
    std::function<void()> rowObserver;  // Database::SetRowObserver
    const KeyedValues* keyed = nullptr; // ks_keyed's, while ExecuteNativeWithKeyed runs
    qint64 recordsAffected = 0;
    sql::TranslationCache translations{256};
    std::vector<std::weak_ptr<RecordsetImpl>> recordsets;
    qint64 dataVersion = -1;
    quint64 openingNumber = 0;         // NoteOpening: no two openings of this process share one
    std::vector<TableMeta> tempTables; // this connection's temporary tables, the latest of each name
    // The rows of each table of the file this opening changed, as SQLite's update hook tells them
    // (RegisterChangeCounts), for a stamp of some tables alone.
    struct TableChanges {
        std::string table;
        qint64 rows = 0;
    };
    std::vector<TableChanges> changesByTable;
    std::size_t lastChanged = 0; // where the last change was counted: a bulk write stays on one table
    int nextTempTid = -1;
    // Read-only connections to the same file for the parts of a split read, opened at the first
    // such read and kept until the opening closes (each costs a read of the file's schema).
    std::vector<std::unique_ptr<Connection>> readCompanions;

    ~DatabaseImpl();
    void ensureOpen() const; // 3420
    void refreshCatalog();   // reload when another connection changed it
    // SQLite's data_version: it changes when another connection commits. An exclusive opening
    // (whose other connections are all of this process, whose writes WriteEpoch counts) and our
    // own write transaction need no query.
    qint64 othersVersion();
    void reloadCatalog(); // after our own DDL
    // After our own DDL on table TID, which raised the generation BUMPS times: that table alone is
    // read again when nothing else changed the catalog since it was read, all of it otherwise.
    void reloadTable(int tid, int bumps);
    const TableMeta& table(const QString& name);                             // 3011
    const TableMeta& fileTable(const QString& name);                         // 3011; 3219 for a temporary table
    void checkUsable();                                                      // open, transaction not lost
    void checkWritable();                                                    // 3027 on a read-only opening
    void noteFailure();                                                      // marks a transaction SQLite rolled back by itself
    void keepStatisticsAfter(qint64 changedRows);                            // fresh planner statistics after a bulk write
    void checkTableNotInUse(int tid, const RecordsetImpl* except = nullptr); // 3211
    void closeAll();

    std::shared_ptr<const sql::Translation> translate(const QString& jetSql);
    // The WriteCheck flags of T's fields (by T's field order) as the catalog has them now: a
    // recordset's copy of its table may be older than a change of the fields' flags.
    const std::vector<int>& writeChecks(const TableMeta& t);
    std::map<int, std::vector<int>> writeChecksByTable;
    quint64 writeChecksVersion = 0;
    // Binds PARAMS to the statement's placeholders FIRST.. by NAMES (3061 when some are unbound).
    static void bindParams(Stmt& st, const std::vector<QString>& names, const Params& params, int first = 1);

    void execute(const QString& sql, int options, const Params& params);
    void makeTableIn(const sql::Translation& tr, const Params& params);
    Recordset openRecordset(const QString& source, int type, int options, const Params& params);

    // DDL (each in one statement group; the catalog is reloaded after)
    void createTable(const QString& name, const std::vector<sql::FieldInfo>& fields, const std::vector<sql::IndexDef>& indexes);
    // A table of this connection only, gone when the database closes; no counters, and its
    // definition cannot change.
    void createTempTable(const QString& name, const std::vector<sql::FieldInfo>& fields,
                         const std::vector<sql::IndexDef>& indexes);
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
    // The next auto-increment value of field FID of table TID. Inside the program's own
    // transaction, values come from a block the file's counter is moved past at once, so that
    // adding many rows costs no statement a row; anything else that writes gives the unused rest
    // back first (releaseCounters), and a rollback forgets the blocks.
    qint64 reserveCounter(int tid, int fid);
    // The blocks' unused rest and the statements' pending numbers go back to the file.
    void releaseCounters();
    void releaseCounterBlocks();

    struct CounterBlock {
        qint64 next = 0; // the next value to hand out
        qint64 end = 0;  // past the block: the file's counter while the block lasts
    };
    std::map<std::pair<int, int>, CounterBlock> counterBlocks;

    // The numbers a translated INSERT gives (jet_counter): read from the file's counter at the
    // first row that needs one, GIVEN values moving it on; written back once when the statement
    // has run (flushStatementCounters), forgotten when it fails. Inside the program's own
    // transaction they stay in memory from statement to statement and are written once, when the
    // transaction commits or anything else reads or moves the counters (settleStatementCounters).
    struct StatementCounter {
        int tid = 0;
        int fid = 0;
        qint64 next = 0;
    };
    std::vector<StatementCounter> statementCounters;
    qint64 statementCounter(int tid, int fid, const qint64* given);
    void flushStatementCounters();
    void settleStatementCounters();
    // An explicit value V written by a cursor into counter field FID of table TID: the counter
    // (and this connection's block) moves past it.
    void noteCounterValue(int tid, int fid, qint64 v);
};

// A read-only connection to the file at PATH with the engine's collation and functions and a
// small page cache of its own, for a part of a read that runs beside the opening's own
// connection; false when it cannot be opened.
bool OpenReadCompanion(Connection& c, const QString& path);
// COMPANION's read of the file begun, so that its work cannot wait for a lock once it runs:
// false, at once, where another connection's write keeps it from reading now.
bool BeginCompanionRead(Connection& companion);
void EndCompanionRead(Connection& companion);

// Registers jet_counter on D's connection.
void RegisterCounters(DatabaseImpl& d);
// The pointer type of the row counter a stream binds for ks_stream_row.
inline constexpr char kStreamCounter[] = "ks_stream_count";
void RegisterRowObserver(DatabaseImpl& d);
// Counts each changed row of the file by its table into D.changesByTable.
void RegisterChangeCounts(DatabaseImpl& d);

// A statement group: all or nothing, kept by commit(), rolled back when left otherwise. Outside
// a transaction it is an immediate one, so that waiting for another writer falls under the busy
// timeout (a deferred one that turns into a write when another holds the file is refused at once);
// inside one, a savepoint.
class StatementGroup {
public:
    // KEEP leaves the counter blocks as they are: for a write whose auto-increment values all came
    // from them.
    enum class Counters { Release, Keep };
    explicit StatementGroup(DatabaseImpl& d, Counters counters = Counters::Release);
    ~StatementGroup();
    void commit();

private:
    DatabaseImpl& d_;
    bool done_ = false;
    bool outer_ = false;
};

} // namespace ks::db
