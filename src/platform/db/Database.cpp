#include "platform/db/EngineFile.h"
#include "platform/db/Database.h"

#include "platform/db/Coerce.h"
#include "platform/db/Cursor.h"
#include "platform/db/Damage.h"
#include "platform/db/ErrorText.h"
#include "platform/db/FileLock.h"
#include "platform/db/Password.h"
#include "platform/db/RepeatedValues.h"
#include "platform/db/Workspace.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstring>
#include <optional>

namespace ks::db {

QString QuoteIdentifier(const QString& name) {
    return sql::QuoteIdentifier(name);
}
QString QuoteText(const QString& text) {
    return sql::QuoteText(text);
}
bool IsValidName(const QString& name) {
    return sql::IsValidName(name);
}

QString BracketName(const QString& name) {
    // The name rule forbids brackets, so an accepted name cannot leave them.
    if (!sql::IsValidName(name)) Raise(errNotValidName, name);
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// ---- DatabaseImpl --------------------------------------------------------------------------

DatabaseImpl::~DatabaseImpl() {
    if (!closed && transDepth > 0 && !transLost && conn.isOpen()) {
        char* err = nullptr;
        sqlite3_exec(conn.handle(), "ROLLBACK", nullptr, nullptr, &err);
        sqlite3_free(err);
        BumpWriteEpoch();
    }
}

void DatabaseImpl::ensureOpen() const {
    if (closed) Raise(errObjectInvalid);
}

void DatabaseImpl::reloadCatalog() {
    catalog.load(conn);
    // Temporary tables that exist now (a rolled back transaction may have taken one away or back).
    for (const auto& t : tempTables) {
        Stmt s = conn.prepare(QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ?"));
        s.bindText(1, t.name);
        if (s.step()) catalog.addTemporary(t);
    }
    translations.clear();
}

void DatabaseImpl::reloadTable(int tid, int bumps) {
    const qint64 now = ReadGeneration(conn);
    if (tid <= 0 || !tempTables.empty() || now != catalog.generation() + bumps) {
        reloadCatalog();
        return;
    }
    catalog.reloadTable(conn, tid, now);
    translations.clear();
}

void DatabaseImpl::refreshCatalog() {
    ensureOpen();
    // Inside our own write transaction no other connection can commit: the catalog read at its
    // start holds until it ends.
    if (transDepth > 0 && !transLost) return;
    qint64 v = conn.queryInt(QStringLiteral("PRAGMA data_version"), 0);
    if (v == dataVersion) return;
    dataVersion = v;
    if (ReadGeneration(conn) != catalog.generation()) reloadCatalog();
}

qint64 DatabaseImpl::othersVersion() {
    if (exclusive || (transDepth > 0 && !transLost)) return dataVersion;
    return conn.queryInt(QStringLiteral("PRAGMA data_version"), 0);
}

const TableMeta& DatabaseImpl::table(const QString& name) {
    const TableMeta* t = catalog.table(name);
    if (!t) Raise(errObjectNotFound, name);
    return *t;
}

const TableMeta& DatabaseImpl::fileTable(const QString& name) {
    const TableMeta& t = table(name);
    if (t.tid < 0) Raise(errInvalidOperation, t.name);
    return t;
}

void DatabaseImpl::checkUsable() {
    ensureOpen();
    if (transLost) Raise(errNoTransaction);
}

void DatabaseImpl::checkWritable() {
    if (readOnly) Raise(errReadOnly);
    if (IsDamaged(path)) Raise(errCorrupt, path);
}

void DatabaseImpl::noteFailure() {
    if (transDepth > 0 && conn.isOpen() && conn.autocommit()) {
        transLost = true;
        counterBlocks.clear();
        statementCounters.clear();
        BumpWriteEpoch();
    }
}

void DatabaseImpl::keepStatisticsAfter(qint64 changedRows) {
    // The planner's statistics of a file many rows were just written to, so that its joins start
    // from the rows asked for; a sample of each index keeps this to moments on the largest file.
    constexpr qint64 kManyRows = 20000;
    if (changedRows < kManyRows || readOnly) return;
    // Statistics are a help, never a condition: a failure here does not keep the rows back.
    sqlite3_exec(conn.handle(), "PRAGMA analysis_limit=400; ANALYZE", nullptr, nullptr, nullptr);
}

void DatabaseImpl::checkTableNotInUse(int tid, const RecordsetImpl* except) {
    for (auto it = recordsets.begin(); it != recordsets.end();) {
        auto r = it->lock();
        if (!r) {
            it = recordsets.erase(it);
            continue;
        }
        ++it;
        if (r.get() == except || r->closed) continue;
        const TableMeta* t = catalog.tableById(tid);
        if (r->readsTable(tid, t)) Raise(errTableInUse, t ? t->name : QString::number(tid));
    }
}

void DatabaseImpl::closeAll() {
    for (auto& w : recordsets)
        if (auto r = w.lock()) {
            r->discardEdit();
            r->releaseStatements();
            r->closed = true;
        }
    recordsets.clear();
}

const std::vector<int>& DatabaseImpl::writeChecks(const TableMeta& t) {
    refreshCatalog();
    if (writeChecksVersion != catalog.version()) {
        writeChecksByTable.clear();
        writeChecksVersion = catalog.version();
    }
    auto found = writeChecksByTable.find(t.tid);
    if (found != writeChecksByTable.end() && found->second.size() == t.fields.size()) return found->second;
    std::vector<int> checks(t.fields.size(), 0);
    const TableMeta* now = t.tid < 0 ? catalog.table(t.name) : catalog.tableById(t.tid);
    if (now)
        for (size_t i = 0; i < t.fields.size(); ++i)
            for (size_t j = 0; j < now->fids.size(); ++j)
                if (now->fids[j] == t.fids[i]) checks[i] = now->fields[j].writeChecks;
    return writeChecksByTable[t.tid] = std::move(checks);
}

std::shared_ptr<const sql::Translation> DatabaseImpl::translate(const QString& jetSql) {
    return translations.get(jetSql, catalog, catalog.version());
}

void DatabaseImpl::bindParams(Stmt& st, const std::vector<QString>& names, const Params& params, int first) {
    size_t nextPositional = 0;
    QSet<QString> missing;
    QHash<QString, size_t> assignedByName; // a name bound from a positional value keeps it
    for (size_t i = 0; i < names.size(); ++i) {
        int idx = first + static_cast<int>(i);
        const QString& n = names[i];
        if (n.isEmpty()) {
            if (nextPositional < params.positional.size())
                st.bind(idx, params.positional[nextPositional++]);
            else
                missing.insert(QStringLiteral("?%1").arg(i));
            continue;
        }
        bool found = false;
        for (const auto& [name, v] : params.named) {
            if (NameKey(name) == NameKey(n)) {
                st.bind(idx, v);
                found = true;
                break;
            }
        }
        if (found) continue;
        QString key = NameKey(n);
        auto a = assignedByName.constFind(key);
        if (a != assignedByName.constEnd()) {
            st.bind(idx, params.positional[a.value()]);
            continue;
        }
        if (nextPositional < params.positional.size()) {
            assignedByName.insert(key, nextPositional);
            st.bind(idx, params.positional[nextPositional++]);
            continue;
        }
        missing.insert(key);
    }
    if (!missing.isEmpty()) Raise(errTooFewParameters, QString::number(missing.size()));
}

StatementGroup::StatementGroup(DatabaseImpl& d, Counters counters) : d_(d) {
    d_.settleStatementCounters(); // a group taken back must not take the file's counters with it
    if (counters == Counters::Release) d_.releaseCounters();
    outer_ = d_.conn.autocommit() && !d_.readOnly;
    d_.conn.exec(outer_ ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ks_group"));
}

StatementGroup::~StatementGroup() {
    if (done_) return;
    if (!d_.conn.autocommit()) {
        char* err = nullptr;
        sqlite3_exec(d_.conn.handle(), outer_ ? "ROLLBACK" : "ROLLBACK TO ks_group; RELEASE ks_group", nullptr, nullptr, &err);
        sqlite3_free(err);
    }
    d_.noteFailure();
    BumpWriteEpoch();
}

void StatementGroup::commit() {
    d_.conn.exec(outer_ ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ks_group"));
    done_ = true;
}

void DatabaseImpl::execute(const QString& text, int options, const Params& params) {
    checkUsable();
    refreshCatalog();
    recordsAffected = 0;
    auto tr = translate(text);
    const bool failOnError = (options & dbFailOnError) != 0;
    // In our own transaction a statement's numbers wait for the next one's: the counters are
    // written once, not once a statement.
    const bool keepNumbers = tr->counters && transDepth > 0 && !transLost;
    if (keepNumbers)
        releaseCounterBlocks();
    else
        releaseCounters();
    switch (tr->kind) {
    case sql::StatementKind::Select: Raise(errCannotExecuteSelect);
    case sql::StatementKind::Insert:
    case sql::StatementKind::Update:
    case sql::StatementKind::Delete: {
        checkWritable();
        const QString& s = (!failOnError && !tr->sqlOrIgnore.isEmpty()) ? tr->sqlOrIgnore : tr->sql;
        const std::vector<StatementCounter> before = statementCounters;
        try {
            // The numbers the statement gives go back to the file's counters with its rows: in a
            // statement group of their own when no transaction holds both.
            std::optional<StatementGroup> group;
            if (tr->counters && transDepth == 0) group.emplace(*this, StatementGroup::Counters::Keep);
            Stmt st = conn.prepare(s);
            bindParams(st, tr->parameterNames, params);
            BumpWriteEpoch();
            st.run();
            recordsAffected = conn.changes();
            st.release();
            if (tr->counters && !keepNumbers) flushStatementCounters();
            if (group) group->commit();
        } catch (const EngineError&) {
            statementCounters = before; // the failed statement's rows are gone, and its numbers
            noteFailure();
            throw;
        }
        BumpWriteEpoch();
        return;
    }
    case sql::StatementKind::MakeTable: {
        checkWritable();
        if (!tr->intoDatabase.isEmpty()) {
            makeTableIn(*tr, params);
            return;
        }
        if (catalog.table(tr->targetTable)) Raise(errTableExists, tr->targetTable);
        StatementGroup g(*this);
        createTable(tr->targetTable, tr->makeTableFields, {});
        Stmt st = conn.prepare(tr->sql);
        bindParams(st, tr->parameterNames, params);
        st.run();
        recordsAffected = conn.changes();
        st.release();
        g.commit();
        BumpWriteEpoch();
        return;
    }
    default:
        checkWritable();
        if (!tr->ddl) Raise(errSyntaxInExpression, text);
        runDdl(*tr->ddl);
        return;
    }
}

void DatabaseImpl::makeTableIn(const sql::Translation& tr, const Params& params) {
    // The new table is made in the other file through its own catalog, then filled from here.
    QString target = ResolvePath(tr.intoDatabase);
    Database other = DBEngine().OpenDatabase(target, false, false, tr.intoConnect);
    DatabaseImpl& o = *other.impl();
    if (o.catalog.table(tr.targetTable)) Raise(errTableExists, tr.targetTable);
    o.createTable(tr.targetTable, tr.makeTableFields, {});
    bool attached = false;
    try {
        Stmt a = conn.prepare(QStringLiteral("ATTACH DATABASE ? AS ks_into"));
        a.bindText(1, target);
        a.run();
        a.release();
        attached = true;
        Stmt st = conn.prepare(sql::MakeTableInsertSql(tr, QStringLiteral("ks_into")));
        bindParams(st, tr.parameterNames, params);
        BumpWriteEpoch();
        st.run();
        recordsAffected = conn.changes();
        st.release();
        conn.clearCache(); // statements on the attached schema must not outlive it
        conn.exec(QStringLiteral("DETACH DATABASE ks_into"));
    } catch (...) {
        conn.clearCache();
        if (attached) {
            char* err = nullptr;
            sqlite3_exec(conn.handle(), "DETACH DATABASE ks_into", nullptr, nullptr, &err);
            sqlite3_free(err);
        }
        try {
            o.dropTable(tr.targetTable);
        } catch (const EngineError&) {}
        throw;
    }
    BumpWriteEpoch();
}

Recordset DatabaseImpl::openRecordset(const QString& source, int type, int options, const Params& params) {
    Q_UNUSED(options);
    checkUsable();
    refreshCatalog();
    QString s = source.trimmed();
    if (s.endsWith(QLatin1Char(';'))) s.chop(1);
    QString bare = s;
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']'))) bare = bare.mid(1, bare.size() - 2);
    bool isName = !bare.isEmpty() && !bare.contains(QLatin1Char(' ')) && !bare.contains(QLatin1Char('('))
                  && !bare.contains(QLatin1Char('\'')) && !bare.contains(QLatin1Char('"'));
    if (bare.contains(QLatin1Char(' ')) && catalog.table(bare)) isName = true;
    std::shared_ptr<RecordsetImpl> r;
    if (isName) {
        const TableMeta& t = table(bare);
        if (type == 0 || type == dbOpenTable) {
            r = OpenTableRecordset(shared_from_this(), t);
        } else {
            auto tr = translate(QStringLiteral("SELECT * FROM ") + QStringLiteral("[") + t.name + QStringLiteral("]"));
            r = OpenQueryRecordset(shared_from_this(), tr, s, type, params);
        }
    } else {
        if (type == dbOpenTable) Raise(errInvalidArgument);
        auto tr = translate(s);
        if (tr->kind != sql::StatementKind::Select) Raise(errInvalidOperation);
        r = OpenQueryRecordset(shared_from_this(), tr, s, type == 0 ? dbOpenDynaset : type, params);
    }
    recordsets.push_back(r);
    return Recordset(r);
}

// ---- Database handle -----------------------------------------------------------------------

DatabaseImpl& Database::d() const {
    if (!d_ || d_->closed) Raise(errObjectInvalid);
    return *d_;
}

bool Database::IsOpen() const {
    return d_ && !d_->closed;
}

void Database::Close() {
    if (!d_ || d_->closed) return;
    DatabaseImpl& x = *d_;
    x.closeAll();
    if (x.transDepth > 0 && !x.transLost) {
        char* err = nullptr;
        sqlite3_exec(x.conn.handle(), "ROLLBACK", nullptr, nullptr, &err);
        sqlite3_free(err);
        BumpWriteEpoch();
    }
    x.transDepth = 0;
    x.transLost = false;
    x.counterBlocks.clear();
    x.statementCounters.clear();
    if (!x.readOnly) {
        // What this opening's statements taught the planner, for the next one (a moment's work).
        sqlite3_exec(x.conn.handle(), "PRAGMA analysis_limit=400; PRAGMA optimize", nullptr, nullptr, nullptr);
    }
    x.readCompanions.clear();
    x.conn.close();
    x.closed = true;
    x.lock.reset();
}

QString Database::Name() const {
    return d().path;
}
bool Database::IsExclusive() const {
    return d().exclusive;
}
bool Database::IsReadOnly() const {
    return d().readOnly;
}

void Database::Share() {
    DatabaseImpl& x = d();
    x.checkUsable();
    if (!x.exclusive) return;
    // The shared lock is taken before the exclusive one goes, so that the file is never free
    // between them; the exclusive one's end lowers the file's lock to shared.
    std::shared_ptr<FileLock> shared = FileLock::acquire(x.path, false, x.readOnly);
    x.lock = std::move(shared);
    x.exclusive = false;
    x.conn.holdReadLock(false);
    // While exclusive nobody else could commit: what the connection sees now is the file as it is.
    x.dataVersion = x.conn.queryInt(QStringLiteral("PRAGMA data_version"), 0);
}

void Database::Execute(const QString& sql, int options, const Params& params) {
    d().execute(sql, options, params);
}
namespace {

// Runs STEP, which frees pages, with those pages left as they are. 1 when every freed page is
// overwritten; 2 (only where no more is written) and 0 are kept as they are.
void WithFreedPagesKept(DatabaseImpl& x, const std::function<void()>& step) {
    x.checkUsable();
    if (x.conn.queryInt(QStringLiteral("PRAGMA secure_delete")) != 1) {
        step();
        return;
    }
    x.conn.exec(QStringLiteral("PRAGMA secure_delete = FAST"));
    // The connection's own way again, whatever the step did.
    struct Restore {
        Connection& c;
        ~Restore() {
            try {
                c.exec(QStringLiteral("PRAGMA secure_delete = ON"));
            } catch (const EngineError&) {}
        }
    } restore{x.conn};
    step();
}

} // namespace

void Database::EmptyScratchTable(const QString& table) {
    DatabaseImpl& x = d();
    WithFreedPagesKept(x, [&] { x.execute(QStringLiteral("DELETE * FROM [") + table + QLatin1Char(']'), 0, {}); });
}

void Database::DropScratchTable(const QString& table) {
    WithFreedPagesKept(d(), [&] { TableDefs().Delete(table); });
}

qint64 Database::RecordsAffected() const {
    return d().recordsAffected;
}

Recordset Database::OpenRecordset(const QString& source, int type, int options, const Params& params) {
    return d().openRecordset(source, type, options, params);
}

void Database::NewPassword(const QString& oldPassword, const QString& newPassword) {
    DatabaseImpl& x = d();
    x.checkUsable();
    if (!x.exclusive) Raise(errSharedPassword);
    x.checkWritable();
    QString verifier = ReadSetting(x.conn, QStringLiteral("password"));
    if (!verifier.isEmpty() && !CheckPasswordVerifier(verifier, oldPassword)) Raise(errNotValidPassword);
    if (verifier.isEmpty() && !oldPassword.isEmpty()) Raise(errNotValidPassword);
    // A password no connect text gives back would lock everyone out of the file.
    if (ConnectPassword(ConnectText(newPassword)) != newPassword) Raise(errInvalidArgument);
    StatementGroup g(x);
    WriteSetting(x.conn, QStringLiteral("password"), newPassword.isEmpty() ? QString() : MakePasswordVerifier(newPassword));
    g.commit();
}

QString Database::FileMark(const QString& name) const {
    DatabaseImpl& x = d();
    x.checkUsable();
    return ReadSetting(x.conn, QStringLiteral("mark.") + name);
}

void Database::SetFileMark(const QString& name, const QString& value) {
    DatabaseImpl& x = d();
    x.checkUsable();
    x.checkWritable();
    StatementGroup g(x);
    WriteSetting(x.conn, QStringLiteral("mark.") + name, value);
    g.commit();
}

bool Database::ReadFileBytes(char* into, qint64 bytes, qint64 at) {
    DatabaseImpl& x = d();
    x.ensureOpen();
    return EngineFile(x.conn).read(into, bytes, at);
}

bool Database::IsSound() {
    DatabaseImpl& x = d();
    x.ensureOpen();
    if (IsDamaged(x.path)) return false;
    bool ok = false;
    try {
        Stmt s = x.conn.prepare(QStringLiteral("PRAGMA integrity_check"));
        ok = s.step() && s.textValue(0) == QLatin1String("ok");
    } catch (const EngineError&) {}
    if (!ok) NoteDamaged(x.path);
    return ok;
}

bool Database::TakesPassword(const QString& connect) const {
    DatabaseImpl& x = d();
    x.checkUsable();
    const QString verifier = ReadSetting(x.conn, QStringLiteral("password"));
    return verifier.isEmpty() || CheckPasswordVerifier(verifier, ConnectPassword(connect));
}

void Database::BeginTrans() {
    DatabaseImpl& x = d();
    x.checkUsable();
    if (x.transDepth == 0) {
        x.conn.exec(QStringLiteral("BEGIN IMMEDIATE"));
        x.changesAtBegin = sqlite3_total_changes64(x.conn.handle());
        x.refreshCatalog();
    } else {
        x.settleStatementCounters(); // as a statement group
        x.conn.exec(QStringLiteral("SAVEPOINT ks_t%1").arg(x.transDepth));
    }
    ++x.transDepth;
}

void Database::CommitTrans() {
    DatabaseImpl& x = d();
    if (x.transDepth == 0 || x.transLost) Raise(errNoTransaction);
    if (x.transDepth == 1 && IsDamaged(x.path)) {
        // The transaction's writes may rest on damaged pages: they are undone, not kept.
        Rollback();
        Raise(errCorrupt, x.path);
    }
    try {
        if (x.transDepth == 1) {
            x.releaseCounters();
            x.keepStatisticsAfter(sqlite3_total_changes64(x.conn.handle()) - x.changesAtBegin);
            x.conn.exec(QStringLiteral("COMMIT"));
        } else {
            x.conn.exec(QStringLiteral("RELEASE ks_t%1").arg(x.transDepth - 1));
        }
    } catch (const EngineError&) {
        x.noteFailure();
        throw;
    }
    --x.transDepth;
}

void Database::Rollback() {
    DatabaseImpl& x = d();
    if (x.transDepth == 0) Raise(errNoTransaction);
    for (auto& w : x.recordsets)
        if (auto r = w.lock()) r->discardEdit();
    x.counterBlocks.clear(); // the blocks' numbers go back with everything else
    if (x.transDepth == 1) x.statementCounters.clear();
    if (x.transLost) {
        // SQLite has undone every level already; each Rollback closes one, and the outermost
        // makes the database usable again with the catalog as it was before the transaction.
        if (--x.transDepth == 0) {
            x.transLost = false;
            x.reloadCatalog();
        }
        BumpWriteEpoch();
        return;
    }
    if (x.transDepth == 1)
        x.conn.exec(QStringLiteral("ROLLBACK"));
    else
        x.conn.execScript(QStringLiteral("ROLLBACK TO ks_t%1; RELEASE ks_t%1").arg(x.transDepth - 1));
    --x.transDepth;
    BumpWriteEpoch();
    x.reloadCatalog(); // DDL inside the transaction is undone too
}

bool Database::IndexMatches(const QString& table, const Index& want) const {
    DatabaseImpl& x = d();
    x.checkUsable();
    x.refreshCatalog();
    const TableMeta* t = x.catalog.table(table);
    const IndexMeta* ix = t ? t->findIndex(want.Name()) : nullptr;
    if (!ix) return false;
    const sql::IndexDef& have = ix->def;
    if (have.primary != want.Primary() || have.unique != want.Unique() || have.ignoreNulls != want.IgnoreNulls()
        || have.required != want.Required())
        return false;
    const std::vector<IndexFieldDef> fields = want.Fields();
    if (fields.size() != have.fields.size()) return false;
    for (size_t i = 0; i < fields.size(); ++i)
        if (NameKey(fields[i].name) != NameKey(have.fields[i].name) || fields[i].descending != have.fields[i].descending)
            return false;
    return true;
}

int Database::TransactionDepth() const {
    return d().transDepth;
}

Database::ChangeStamp Database::ChangeStampNow() const {
    ChangeStamp s;
    if (!d_ || d_->closed || d_->transDepth > 0 || !d_->conn.autocommit()) return s;
    s.opening = d_->openingNumber;
    s.changes = sqlite3_total_changes64(d_->conn.handle());
    s.othersCommits = d_->conn.queryInt(QStringLiteral("PRAGMA data_version"), -1);
    s.schema = d_->conn.queryInt(QStringLiteral("PRAGMA schema_version"), -1);
    return s;
}

Database::ChangeStamp Database::ChangeStampOf(const QStringList& tables) const {
    ChangeStamp s = ChangeStampNow();
    if (s.opening == 0) return s;
    for (const DatabaseImpl::TableChanges& c : d_->changesByTable)
        if (!tables.contains(QString::fromStdString(c.table), Qt::CaseInsensitive)) s.changes -= c.rows;
    return s;
}

namespace {

// SQLite's update hook: a row of DB's TABLE inserted, changed or deleted. Rows SQLite changes
// without a call (a table emptied whole, a row a REPLACE pushed out) stay counted in its total
// alone, so that a stamp of some tables errs only towards "changed".
void countChange(void* impl, int, const char* db, const char* table, sqlite3_int64) {
    if (std::strcmp(db, "main") != 0) return;
    auto& d = *static_cast<DatabaseImpl*>(impl);
    auto& counts = d.changesByTable;
    if (d.lastChanged < counts.size() && counts[d.lastChanged].table == table) {
        ++counts[d.lastChanged].rows;
        return;
    }
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i].table == table) {
            d.lastChanged = i;
            ++counts[i].rows;
            return;
        }
    d.lastChanged = counts.size();
    counts.push_back({table, 1});
}

} // namespace

void RegisterChangeCounts(DatabaseImpl& d) {
    sqlite3_update_hook(d.conn.handle(), countChange, &d);
}

void Database::SetBusyTimeout(int milliseconds) {
    d().conn.setBusyWait(milliseconds);
}

void Database::SetScratchWrites() {
    d().checkUsable();
    d().conn.exec(QStringLiteral("PRAGMA synchronous=OFF"));
}

namespace {

// A native statement run with the tables' triggers on (CHECKED) or off.
void RunNative(DatabaseImpl& x, const QString& sqlText, const Params& params, bool checked) {
    x.checkUsable();
    x.recordsAffected = 0;
    x.releaseCounters();
    struct Triggers {
        Connection& c;
        bool on;
        Triggers(Connection& conn, bool checked) : c(conn), on(checked) {
            if (on) c.setTriggers(true);
        }
        ~Triggers() {
            if (on) c.setTriggers(false);
        }
    } triggers(x.conn, checked);
    try {
        Stmt st = x.conn.prepare(sqlText);
        std::vector<QString> names(static_cast<size_t>(sqlite3_bind_parameter_count(st.handle())));
        DatabaseImpl::bindParams(st, names, params);
        BumpWriteEpoch();
        st.run();
        x.recordsAffected = x.conn.changes();
    } catch (const EngineError&) {
        x.noteFailure();
        throw;
    }
    BumpWriteEpoch();
}

} // namespace

void Database::ExecuteNative(const QString& sqlText, const Params& params) {
    // SQLite's own statements pass the tables' triggers, which check and number their rows.
    RunNative(d(), sqlText, params, true);
}

void Database::ExecuteNativeUnchecked(const QString& sqlText, const Params& params) {
    RunNative(d(), sqlText, params, false);
}

Recordset Database::OpenRecordsetNative(const QString& sqlText, const Params& params) {
    DatabaseImpl& x = d();
    x.checkUsable();
    x.releaseCounters();
    auto r = OpenNativeRecordset(d_, sqlText, params);
    x.recordsets.push_back(r);
    return Recordset(r);
}

namespace {

// A native statement prepared, bound and handed to WALK, which steps it; an engine error marks the
// connection's failure on its way out.
void WalkNative(DatabaseImpl& x, const QString& sqlText, const Params& params, const std::function<void(Stmt&)>& walk) {
    x.checkUsable();
    x.releaseCounters();
    try {
        Stmt st = x.conn.prepare(sqlText);
        std::vector<QString> names(static_cast<size_t>(sqlite3_bind_parameter_count(st.handle())));
        DatabaseImpl::bindParams(st, names, params);
        walk(st);
    } catch (const EngineError&) {
        x.noteFailure();
        throw;
    }
}

} // namespace

void Database::ForEachRowNative(const QString& sqlText, const Params& params,
                                const std::function<bool(const std::vector<Variant>&)>& onRow, QStringList* columns) {
    WalkNative(d(), sqlText, params, [&](Stmt& st) {
        const int n = st.columnCount();
        if (columns)
            for (int c = 0; c < n; ++c) *columns << QString::fromUtf8(sqlite3_column_name(st.handle(), c));
        std::vector<Variant> row(static_cast<size_t>(n));
        while (st.step()) {
            for (int c = 0; c < n; ++c) row[static_cast<size_t>(c)] = st.value(c);
            if (!onRow(row)) break;
        }
    });
}

void Database::ForEachRowInPlace(const QString& sqlText, const Params& params,
                                 const std::function<bool(const NativeRow&)>& onRow) {
    WalkNative(d(), sqlText, params, [&](Stmt& st) {
        const NativeRow row(st.handle());
        while (st.step())
            if (!onRow(row)) break;
    });
}

struct RowStream::Impl {
    std::shared_ptr<DatabaseImpl> db;
    std::shared_ptr<const sql::Translation> tr;
    Stmt st;
    std::vector<Variant> row;
    bool eof = true;
    int first = 0;      // the statement's first column of the caller's
    qint64 seen = 0;    // rows that went through the statement's counter
    qint64 sorted = -1; // rows sorted before the first was handed out

    // A column that holds what it held in the row before keeps the value made of it.
    RepeatedValues held;
    bool inPlace = false;
    std::vector<bool> converted; // in place: the columns of the row in hand converted so far

    void step() {
        if (db->closed) Raise(errObjectInvalid);
        try {
            eof = !st.step();
        } catch (const EngineError&) {
            eof = true;
            st.release();
            db->noteFailure();
            throw;
        }
        if (eof) {
            st.release();
            return;
        }
        if (inPlace) {
            converted.assign(row.size(), false);
            return;
        }
        for (size_t c = 0; c < row.size(); ++c) {
            const int at = static_cast<int>(c) + first;
            if (!held.repeats(NativeRow(st.handle()), at, c)) row[c] = st.value(at, tr->columns[c].type);
        }
    }
    // In place: COLUMN converted on the first ask of the row.
    const Variant& value(size_t c) {
        if (inPlace && !converted[c]) {
            row[c] = st.value(static_cast<int>(c) + first, tr->columns[c].type);
            converted[c] = true;
        }
        return row[c];
    }
};

namespace {

// SQL (an updatable selection's text) without its KEYS hidden row ids, which a stream never
// reads: a sorted selection carries every column it selects through the sort. Left whole when
// one of them is not where the translator puts it.
QString WithoutKeyColumns(const QString& sql, size_t keys) {
    QString text = sql;
    for (size_t k = 0; k < keys; ++k) {
        const QString alias = QStringLiteral(".rowid AS \"$k%1\"").arg(k);
        const qsizetype end = text.indexOf(alias);
        const qsizetype start = end < 0 ? -1 : text.lastIndexOf(QLatin1String(", "), end);
        if (start < 0 || text.indexOf(alias, end + 1) >= 0) return sql;
        text.remove(start, end + alias.size() - start);
    }
    return text;
}

} // namespace

RowStream Database::OpenRowStream(const QString& sqlText, const Params& params, RowStream::Values values) {
    DatabaseImpl& x = d();
    x.checkUsable();
    x.releaseCounters();
    auto tr = x.translate(sqlText);
    if (tr->kind != sql::StatementKind::Select) Raise(errInvalidOperation);
    auto impl = std::make_shared<RowStream::Impl>();
    impl->db = d_;
    impl->tr = tr;
    // A plain sorted selection counts the rows it sorts (a first column of its own): SQLite sorts
    // every row before it hands out the first, so their number is known with the first row.
    QString text = WithoutKeyColumns(tr->sql, tr->keys.size());
    const bool plain = text.startsWith(QLatin1String("SELECT ")) && !text.startsWith(QLatin1String("SELECT DISTINCT"))
                       && text.contains(QLatin1String(" ORDER BY ")) && !text.contains(QLatin1String(" GROUP BY "))
                       && !text.contains(QLatin1String(" LIMIT ")) && !text.contains(QLatin1String(" UNION "));
    const int counter = static_cast<int>(tr->parameterNames.size()) + 1;
    if (plain) {
        text = QStringLiteral("SELECT ks_stream_row(?%1), ").arg(counter) + text.mid(7);
        impl->first = 1;
    }
    // A statement of its own, not the connection's cached one: it stays open across calls.
    impl->st = x.conn.prepareOwn(text);
    DatabaseImpl::bindParams(impl->st, tr->parameterNames, params);
    if (plain) sqlite3_bind_pointer(impl->st.handle(), counter, &impl->seen, kStreamCounter, nullptr);
    impl->row.resize(tr->columns.size());
    impl->inPlace = values == RowStream::Values::InPlace;
    if (!impl->inPlace) impl->held.resize(static_cast<int>(tr->columns.size()));
    impl->step();
    if (plain && !impl->eof && sqlite3_stmt_status(impl->st.handle(), SQLITE_STMTSTATUS_SORT, 0) > 0) impl->sorted = impl->seen;
    RowStream r;
    r.d_ = std::move(impl);
    return r;
}

bool RowStream::IsOpen() const {
    return d_ && !d_->eof && !d_->db->closed;
}
bool RowStream::Eof() const {
    return !IsOpen();
}
void RowStream::MoveNext() {
    if (Eof()) Raise(errNoCurrentRecord);
    d_->step();
}
const Variant& RowStream::Value(int column) const {
    if (Eof()) Raise(errNoCurrentRecord);
    if (column < 0 || column >= static_cast<int>(d_->row.size())) Raise(errItemNotFound);
    return d_->value(static_cast<size_t>(column));
}
int RowStream::ColumnCount() const {
    return d_ ? static_cast<int>(d_->row.size()) : 0;
}
qint64 RowStream::SortedRowCount() const {
    return d_ ? d_->sorted : -1;
}
NativeRow RowStream::Native() const {
    if (Eof()) Raise(errNoCurrentRecord);
    return NativeRow(d_->st.handle(), d_->first);
}
int RowStream::FieldType(int column) const {
    if (!d_ || column < 0 || column >= static_cast<int>(d_->row.size())) Raise(errItemNotFound);
    return d_->tr->columns[static_cast<size_t>(column)].type;
}
void RowStream::Close() {
    if (!d_) return;
    d_->st.release();
    d_->eof = true;
    d_.reset();
}

qint64 NativeRow::integer(int column) const {
    return sqlite3_column_int64(st_, first_ + column);
}
int NativeRow::columnCount() const {
    return sqlite3_column_count(st_) - first_;
}
QString NativeRow::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(st_, first_ + column));
}
NativeRow::Kind NativeRow::kind(int column) const {
    return static_cast<Kind>(sqlite3_column_type(st_, first_ + column));
}
double NativeRow::real(int column) const {
    return sqlite3_column_double(st_, first_ + column);
}
// A column's value is read through its one value object: each sqlite3_column_ call finds the
// column anew and checks the statement's state after it, which a row of many columns pays for
// several times a column.
QString NativeRow::text(int column) const {
    sqlite3_value* v = sqlite3_column_value(st_, first_ + column);
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QString::fromUtf8(t, sqlite3_value_bytes(v)) : QString();
}
QByteArrayView NativeRow::textView(int column) const {
    sqlite3_value* v = sqlite3_column_value(st_, first_ + column);
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QByteArrayView(t, sqlite3_value_bytes(v)) : QByteArrayView();
}
NativeRow::Cell NativeRow::cell(int column) const {
    sqlite3_value* v = sqlite3_column_value(st_, first_ + column);
    Cell c;
    c.kind = static_cast<Kind>(sqlite3_value_type(v));
    if (c.kind == Whole) {
        c.whole = sqlite3_value_int64(v);
    } else if (c.kind == Text) {
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (t) c.text = QByteArrayView(t, sqlite3_value_bytes(v));
    }
    return c;
}
QByteArray NativeRow::bytes(int column) const {
    const char* b = static_cast<const char*>(sqlite3_column_blob(st_, first_ + column));
    return QByteArray(b, sqlite3_column_bytes(st_, first_ + column));
}

void NativeRow::appendKey(int column, QByteArray& out) const {
    sqlite3_value* value = sqlite3_column_value(st_, first_ + column);
    const int type = sqlite3_value_type(value);
    out += char(type);
    switch (type) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(value);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(value);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const char* p = type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_value_text(value))
                                            : static_cast<const char*>(sqlite3_value_blob(value));
        const int n = sqlite3_value_bytes(value);
        // The length first, so that no two runs of values make the same bytes.
        out.append(reinterpret_cast<const char*>(&n), sizeof n);
        if (n > 0) out.append(p, n);
        break;
    }
    default: break;
    }
}

QString Database::Translate(const QString& sqlText) const {
    DatabaseImpl& x = d();
    x.refreshCatalog();
    auto tr = x.translate(sqlText);
    if (tr->ddl) return QStringLiteral("-- DDL on ") + tr->ddl->table;
    return tr->sql;
}

} // namespace ks::db
