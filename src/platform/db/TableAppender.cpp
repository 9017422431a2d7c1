#include "platform/db/TableAppender.h"

#include "platform/db/Coerce.h"
#include "platform/db/Cursor.h"
#include "platform/db/ErrorText.h"
#include "platform/db/NameHits.h"

#include <QHash>
#include <sqlite3.h>

namespace ks::db {

struct TableAppender::Impl {
    std::shared_ptr<DatabaseImpl> db;
    Path path = Path::Insert;
    TableMeta table;
    std::vector<Variant> defaults;
    std::vector<int> checks;
    std::vector<Variant> row;
    // The row of the insert path is not set back to the defaults at each AddNew: a field holds
    // its default again, when Update writes it, unless it was set since (most fields are set on
    // every row).
    std::vector<quint64> setIn;  // per field, the number of the row that set it last
    std::vector<char> atDefault; // per field, whether it holds its default
    quint64 rowNumber = 0;
    bool adding = false;
    // The insert names the fields given a value in some row so far and those whose default is
    // not Null: a field left out stores Null, its default, as the fields of the table's rows that
    // a report never sets do. A field given its first value prepares the insert again.
    Stmt insert;
    std::vector<int> columns;   // the fields the insert binds, in its order
    std::vector<char> inInsert; // per field
    bool prepareAgain = true;
    HeldBinds binds;             // by the insert's columns
    NameHits<int, 8> nameHits;   // names looked up lately; a wide table's names seldom share a slot
    QHash<QString, int> byExact; // the names as callers spelled them
    int ordinalOf(const QString& name) {
        if (const int* hit = nameHits.find(name)) return *hit;
        auto exact = byExact.constFind(name);
        int ordinal = exact != byExact.constEnd() ? exact.value() : table.fieldIndex(name);
        if (ordinal < 0) return ordinal;
        if (exact == byExact.constEnd()) byExact.insert(name, ordinal);
        nameHits.keep(name, ordinal);
        return ordinal;
    }
    QString deleteSql;
    Recordset rs;          // the recordset path
    quint64 rsFamily = 0;  // its bookmarks' family, known after the first row
    bool inGroup = false;  // the statement group is open
    bool outer = false;    // the group is a transaction of its own, not a savepoint
    bool ownsRows = false; // rows were written since the group opened
    // The table's plain indexes, set aside while the rows go into an empty table: SQLite builds
    // an index from one sort of the rows far faster than it keeps it up row by row, keys
    // arriving in any order. Unique indexes stay, so each row's duplicate-key check stands.
    std::vector<std::pair<QString, QString>> aside; // SQLite's name and its statement

    ~Impl() { abandon(); }

    void setIndexesAside() {
        Connection& c = db->conn;
        if (c.queryInt(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(QuoteIdentifier(table.name))) != 0) return;
        {
            Stmt s = c.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
                                              "COLLATE NOCASE AND sql IS NOT NULL AND sql NOT LIKE 'CREATE UNIQUE %'"));
            s.bindText(1, table.name);
            while (s.step()) aside.emplace_back(s.textValue(0), s.textValue(1));
        }
        size_t dropped = 0;
        try {
            for (; dropped < aside.size(); ++dropped)
                c.exec(QStringLiteral("DROP INDEX ") + QuoteIdentifier(aside[dropped].first));
        } catch (const EngineError&) {
            // An index that cannot go now (a statement still reads it): every one is kept up.
            for (size_t i = 0; i < dropped; ++i) c.exec(aside[i].second);
            aside.clear();
        }
    }
    void restoreIndexes() {
        while (!aside.empty()) {
            db->conn.exec(aside.back().second);
            aside.pop_back();
        }
    }

    void usable() const {
        if (!db || db->closed || !inGroup) Raise(errObjectInvalid);
        db->checkUsable();
    }
    void open() {
        db->settleStatementCounters();
        db->releaseCounters();
        outer = db->conn.autocommit();
        db->conn.exec(outer ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ks_append"));
        inGroup = true;
    }
    void commit() {
        usable();
        if (adding) discard();
        insert.release();
        restoreIndexes();
        db->conn.exec(outer ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ks_append"));
        inGroup = false;
        if (rs.IsOpen()) rs.Close();
        insert.release();
        if (ownsRows) BumpWriteEpoch();
    }
    void discard() {
        adding = false;
        if (path == Path::Recordset && rs.IsOpen()) rs.CancelUpdate();
    }
    // Every row written since the group opened is taken back.
    void abandon() {
        if (rs.IsOpen()) rs.Close();
        insert.release();
        if (!inGroup) return;
        inGroup = false;
        aside.clear(); // taken back with the rows
        if (!db || db->closed || !db->conn.isOpen() || db->conn.autocommit()) return;
        try {
            db->conn.execScript(outer ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO ks_append; RELEASE ks_append"));
        } catch (const EngineError&) {
            db->noteFailure(); // SQLite took the transaction back itself
        }
        BumpWriteEpoch();
    }
    void prepareInsert() {
        insert.release();
        columns.clear();
        QString cols, marks;
        for (size_t i = 0; i < table.fields.size(); ++i) {
            if (!inInsert[i]) continue;
            columns.push_back(static_cast<int>(i));
            cols += (cols.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(table.fields[i].name);
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        }
        insert = columns.empty()
                     ? db->conn.prepareOwn(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteIdentifier(table.name)))
                     : db->conn.prepareOwn(
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuoteIdentifier(table.name), cols, marks));
        binds.forget(columns.size());
        prepareAgain = false;
    }
    void requireOrdinal(int ordinal) const {
        if (ordinal < 0 || ordinal >= static_cast<int>(table.fields.size())) Raise(errItemNotFound, QString::number(ordinal));
    }
};

TableAppender Database::OpenAppender(const QString& tableName, TableAppender::Path path) {
    DatabaseImpl& x = d();
    x.checkUsable();
    x.checkWritable();
    x.refreshCatalog();
    auto a = std::make_shared<TableAppender::Impl>();
    a->db = d_;
    a->path = path;
    a->table = x.table(tableName);
    const TableMeta& t = a->table;
    for (const auto& f : t.fields) {
        // Numbers of its own for every row would have to be taken back with the rows.
        if (f.attributes & dbAutoIncrField) Raise(errInvalidOperation, t.name + QLatin1Char('.') + f.name);
        a->defaults.push_back(EvaluateDefault(f.defaultValue, f.type, f.size));
        a->inInsert.push_back(a->defaults.back().isNull() ? 0 : 1);
    }
    a->checks = x.writeChecks(t);
    a->open();
    if (path == TableAppender::Path::Recordset) {
        a->rs = OpenRecordset(t.name, dbOpenTable);
    } else {
        a->setIndexesAside();
        a->prepareInsert();
        a->row = a->defaults;
        a->setIn.assign(t.fields.size(), 0);
        a->atDefault.assign(t.fields.size(), 1);
        a->deleteSql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(QuoteIdentifier(t.name));
    }
    TableAppender r;
    r.d_ = std::move(a);
    return r;
}

bool TableAppender::IsOpen() const {
    return d_ && d_->inGroup && d_->db && !d_->db->closed;
}

int TableAppender::FieldCount() const {
    return d_ ? static_cast<int>(d_->table.fields.size()) : 0;
}

int TableAppender::FieldOrdinal(const QString& name) const {
    return d_ ? d_->table.fieldIndex(name) : -1;
}

QString TableAppender::FieldName(int ordinal) const {
    if (!d_) Raise(errObjectInvalid);
    d_->requireOrdinal(ordinal);
    return d_->table.fields[static_cast<size_t>(ordinal)].name;
}

int TableAppender::FieldType(int ordinal) const {
    if (!d_) Raise(errObjectInvalid);
    d_->requireOrdinal(ordinal);
    return d_->table.fields[static_cast<size_t>(ordinal)].type;
}

int TableAppender::FieldSize(int ordinal) const {
    if (!d_) Raise(errObjectInvalid);
    d_->requireOrdinal(ordinal);
    return d_->table.fields[static_cast<size_t>(ordinal)].size;
}

void TableAppender::AddNew() {
    if (!d_) Raise(errObjectInvalid);
    Impl& a = *d_;
    a.usable();
    if (a.path == Path::Recordset) {
        a.rs.AddNew();
    } else {
        // Over the storage of the row before: adding many rows allocates no row.
        ++a.rowNumber;
    }
    a.adding = true;
}

void TableAppender::SetValue(int ordinal, const Variant& v) {
    SetValue(ordinal, Variant(v));
}

void TableAppender::SetValue(int ordinal, Variant&& v) {
    if (!d_) Raise(errObjectInvalid);
    Impl& a = *d_;
    a.usable();
    if (!a.adding) Raise(errUpdateWithoutAddNew);
    a.requireOrdinal(ordinal);
    if (a.path == Path::Recordset) {
        a.rs.SetValue(ordinal, v);
        return;
    }
    const size_t i = static_cast<size_t>(ordinal);
    const auto& f = a.table.fields[i];
    Variant& into = a.row[i];
    // Most values fit their field as they are: taken over, with no value made between.
    if (FitsField(v, f.type, f.size)) {
        into = std::move(v);
    } else {
        try {
            into = CoerceToField(v, f.type, f.size, QString());
        } catch (const EngineError& e) {
            Raise(e.number(), a.table.name + QLatin1Char('.') + f.name);
        }
    }
    a.setIn[i] = a.rowNumber;
    a.atDefault[i] = 0;
    if (!a.inInsert[i]) {
        a.inInsert[i] = 1;
        a.prepareAgain = true;
    }
}

void TableAppender::SetValue(const QString& name, const Variant& v) {
    if (!d_) Raise(errObjectInvalid);
    const int ordinal = d_->ordinalOf(name);
    if (ordinal < 0) Raise(errItemNotFound, name);
    SetValue(ordinal, v);
}

qint64 TableAppender::Update() {
    if (!d_) Raise(errObjectInvalid);
    Impl& a = *d_;
    a.usable();
    if (!a.adding) Raise(errUpdateWithoutAddNew);
    qint64 id = 0;
    if (a.path == Path::Recordset) {
        a.rs.Update();
        a.rsFamily = a.rs.LastModified().family;
        id = a.rs.LastModified().key;
    } else {
        for (size_t i = 0; i < a.row.size(); ++i)
            if (a.setIn[i] != a.rowNumber && !a.atDefault[i]) {
                a.row[i] = a.defaults[i];
                a.atDefault[i] = 1;
            }
        for (size_t i = 0; i < a.row.size(); ++i) CheckWrittenValue(a.checks[i], a.row[i], a.table.name, a.table.fields[i].name);
        try {
            if (a.prepareAgain) a.prepareInsert();
            for (size_t k = 0; k < a.columns.size(); ++k)
                a.binds.bind(a.insert.handle(), k, a.row[static_cast<size_t>(a.columns[k])]);
            a.insert.run();
            a.insert.reset();
        } catch (const EngineError&) {
            a.insert.reset();
            a.db->noteFailure();
            throw;
        }
        id = a.db->conn.lastRowid();
    }
    a.adding = false;
    a.ownsRows = true;
    BumpWriteEpoch();
    return id;
}

void TableAppender::CancelUpdate() {
    if (!d_) Raise(errObjectInvalid);
    d_->usable();
    d_->discard();
}

void TableAppender::Delete(qint64 rowId) {
    if (!d_) Raise(errObjectInvalid);
    Impl& a = *d_;
    a.usable();
    if (a.path == Path::Recordset) {
        a.rs.SetBookmark(Bookmark{a.rsFamily, rowId});
        a.rs.Delete();
    } else {
        Stmt st = a.db->conn.prepare(a.deleteSql);
        st.bindInt(1, rowId);
        st.run();
        if (a.db->conn.changes() == 0) Raise(errRecordDeleted);
    }
    BumpWriteEpoch();
}

void TableAppender::Commit() {
    if (!d_) Raise(errObjectInvalid);
    d_->commit();
}

void TableAppender::Close() {
    if (d_) d_->abandon();
    d_.reset();
}

} // namespace ks::db
