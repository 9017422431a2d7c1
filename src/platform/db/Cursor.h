#pragma once
// The cursors behind the one Recordset face (not for callers): a table cursor walks a table in
// index or insertion order and seeks; a keyset cursor keeps the row ids of an updatable query and
// reads each row when it becomes current; a static cursor keeps the rows themselves, and a
// forward-only cursor is a static one that only goes forward. What every kind shares (the fields,
// the edit buffer, the face's checks) lives in RecordsetImpl.
#include "platform/db/Coerce.h"
#include "platform/db/NameHits.h"
#include "platform/db/Engine.h"
#include "platform/db/ErrorText.h"

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>

namespace ks::db {

enum class FindFrom { First, Last, Next, Previous };

struct RecordsetImpl : std::enable_shared_from_this<RecordsetImpl> {
    std::shared_ptr<DatabaseImpl> db;
    int type = dbOpenTable;
    bool closed = false;
    bool updatable = true;
    quint64 family = 0;
    std::vector<sql::OutputColumn> columns;
    QHash<QString, int> byName; // folded name -> ordinal, -2 when ambiguous
    // The names as spelled, for the common lookup without folding; a spelling found by folding
    // joins them, so the next lookup of it folds nothing.
    mutable QHash<QString, int> byExact;
    mutable NameHits<int, 6> nameHits; // names looked up lately
    bool bof = true;
    bool eof = true;
    bool noMatch = false;

    // editing
    int editMode = dbEditNone;
    std::vector<Variant> editBuf;
    std::vector<char> dirty;
    std::vector<Variant> editOrig;
    Bookmark lastModified;
    bool lockEdits = false;
    bool lockHeld = false;
    std::vector<std::pair<int, Variant>> reserved; // AddNew's auto-increment values, by column

    virtual ~RecordsetImpl() = default;

    void ensureOpen() const {
        if (closed || !db || db->closed) Raise(errObjectInvalid);
    }                        // every call of every row
    void requireRow() const; // 3021
    void discardEdit();
    void buildNames();
    int ordinalOf(const QString& name) const; // 3265
    Variant value(int ordinal);
    void setValue(int ordinal, const Variant& v);
    void checkEditable(); // 3027 on a read-only recordset or opening
    void beginLock();     // pessimistic locking: the write lock from Edit to Update
    void endLock();
    void close();
    // Statements of the recordset's own, kept from call to call, go back to the connection.
    virtual void releaseStatements() {}
    // Whether the new row still holds the auto-increment values AddNew reserved.
    bool keepsReservedValues() const;

    // ---- what each kind answers ----
    virtual bool hasRow() const = 0;
    virtual const std::vector<Variant>& currentRow() = 0;                     // the current row as read
    virtual const std::vector<Variant>& rowForEdit() { return currentRow(); } // the row as it stands now
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual void move(qint64 rows) = 0;
    virtual qint64 recordCount() = 0;
    virtual qint64 absolutePosition() const;
    virtual void setAbsolutePosition(qint64 pos);
    virtual double percentPosition() = 0;
    virtual Bookmark bookmark() const = 0;
    virtual void setBookmark(const Bookmark& b) = 0;
    virtual void requery(const Params& params) = 0;
    virtual std::shared_ptr<RecordsetImpl> clone() const = 0;
    // The field definition behind ORDINAL (a table's own field, else the column's type and size).
    virtual sql::FieldInfo fieldInfo(int ordinal) const;
    // Whether the recordset reads table TID (which DDL must then leave alone).
    virtual bool readsTable(int tid, const TableMeta* t) const = 0;

    // Table type only (3251 for the others).
    virtual QString index() const;
    virtual void setIndex(const QString& name);
    virtual void seek(const QString& op, const std::vector<Variant>& values);

    // Query recordsets only (3251 for a table).
    virtual void find(FindFrom from, const QString& criteria, const Params& params);
    virtual void find(FindFrom from, const std::function<bool()>& test);
    virtual QString sort() const { return QString(); }
    virtual QString filter() const { return QString(); }
    virtual void setSort(const QString& sort);
    virtual void setFilter(const QString& criteria);
    virtual std::shared_ptr<RecordsetImpl> openDerived(int type);

    // Changes: the new row's first values, the check of one assignment, and the writes.
    virtual std::vector<Variant> newRow() = 0;
    virtual void checkAssignment(int ordinal, const Variant& v) {
        Q_UNUSED(ordinal);
        Q_UNUSED(v);
    }
    virtual void writeNew() = 0;
    virtual void writeEdit() = 0;
    virtual void removeCurrent() = 0;
};

// ---- table type --------------------------------------------------------------------------------

struct TableRow {
    qint64 rowid = 0;
    std::vector<Variant> values;
};

class TableCursor : public RecordsetImpl {
public:
    TableCursor(const std::shared_ptr<DatabaseImpl>& d, const TableMeta& t);

    bool hasRow() const override { return editMode == dbEditAdd || hasCurrent_; }
    const std::vector<Variant>& currentRow() override { return cur_.values; }
    void moveFirst() override { first(true, true); }
    void moveLast() override { first(false, true); }
    void moveNext() override;
    void movePrevious() override;
    void move(qint64 rows) override;
    qint64 recordCount() override;
    double percentPosition() override;
    Bookmark bookmark() const override;
    void setBookmark(const Bookmark& b) override;
    void requery(const Params&) override { first(true, false); }
    std::shared_ptr<RecordsetImpl> clone() const override;
    sql::FieldInfo fieldInfo(int ordinal) const override { return table_.fields[static_cast<size_t>(ordinal)]; }
    bool readsTable(int tid, const TableMeta*) const override { return table_.tid == tid; }

    QString index() const override;
    void setIndex(const QString& name) override;
    void seek(const QString& op, const std::vector<Variant>& values) override;
    void find(FindFrom, const QString&, const Params&) override;
    void find(FindFrom, const std::function<bool()>&) override;

    std::vector<Variant> newRow() override;
    void checkAssignment(int ordinal, const Variant& v) override;
    void writeNew() override;
    void writeEdit() override;
    void removeCurrent() override;
    void releaseStatements() override;

    struct Part {
        QString where;
        std::vector<Variant> binds;
        QString sql; // the whole statement, when the caller keeps it made
    };

private:
    enum class Anchor { Start, End, Row, SeekPos, Deleted };

    // Rows read ahead in windowForward_ direction: [next, end) are still to come, nearest first.
    // Spent slots keep their storage (a row's values vector and texts) for the next read to reuse.
    struct Window {
        std::vector<TableRow> rows;
        size_t next = 0;
        size_t end = 0;
        bool wasted = false; // rows were thrown away unread (a write, a turn back, another user's commit)
        bool empty() const { return next >= end; }
        void clear() {
            if (next < end) wasted = true;
            next = end = 0;
        }
    };

    const IndexMeta* currentIndex() const;
    QString orderBy(bool forward) const;
    QString makeOrderBy(bool forward) const;
    std::vector<Part> keyParts(const std::vector<Variant>& vals, const qint64* rowid, bool forward, bool includeEqual) const;
    QString whereClause(const Part& p) const;
    int fetch(const std::vector<Part>& parts, bool forward, int limit);
    std::vector<Variant> keyOf(const TableRow& row) const;
    void setCurrent(TableRow row);
    void takeCurrent(TableRow& slot);
    bool windowUsable(bool forward);
    bool step(bool forward);
    void end(bool forward);
    void first(bool forward, bool raiseWhenEmpty);
    std::optional<TableRow> rowById(qint64 rowid);

    TableMeta table_;
    std::vector<Variant> defaults_; // a new row's values
    QString select_;                // SELECT rowid, fields... FROM the table
    QString insert_;                // the INSERT of a whole row
    // The INSERT prepared once for the rows this cursor adds, and what its parameters hold: a run
    // of new rows binds only what changes from one row to the next.
    Stmt insertStmt_;
    HeldBinds insertBinds_;
    int indexPos_ = -1; // into table_.indexes
    // The ORDER BY of the current index, each way, and the WHERE of a Seek "=" on its first
    // SEEKWHERECOUNT_ fields: made once per index, as walks and seeks repeat them row by row.
    mutable int orderTextIndex_ = -2;
    mutable std::array<QString, 2> orderText_;
    int seekWhereIndex_ = -2;
    size_t seekWhereCount_ = 0;
    QString seekWhere_;
    QString seekSql_;                  // the statement of that Seek, the same text each time
    std::vector<QString> fieldLabels_; // "TABLE.FIELD" by ordinal, for the Seek's conversion errors
    bool hasCurrent_ = false;
    TableRow cur_;
    Anchor anchor_ = Anchor::Start;
    std::vector<Variant> anchorKey_; // index values (a prefix for SeekPos)
    qint64 anchorRowid_ = 0;
    Window window_;
    bool windowForward_ = true;
    quint64 windowEpoch_ = 0;
    qint64 windowCheckedMs_ = 0; // when other users' commits were last looked for
    int windowSize_ = 16;
    int maxWindow_ = 256;           // rows of a full window (fewer for a wide table)
    std::vector<Variant> spareRow_; // storage of a replaced current row, for the next AddNew
};

// ---- keyset, static and forward-only ------------------------------------------------------------

inline constexpr qint64 kNullKey = std::numeric_limits<qint64>::min();

// The rows of a query recordset and its clones: row ids for a keyset, the values themselves for a
// static recordset, in the recordset's order.
struct Keyset {
    quint64 family = 0;
    int nkeys = 0;
    std::vector<qint64> keys;                 // nkeys per row; kNullKey for a missing row of an outer join
    std::vector<std::vector<Variant>> values; // static recordsets: the rows themselves
    std::vector<char> deleted;
    qint64 live = 0;
    qint64 queried = 0;        // rows that came from the query; later ones were added through a recordset
    std::vector<char> changed; // rows written through a recordset since the query ran
    // Row ids -> position, for finding rows the query gives back (built when first needed; a
    // keyset of one table in row id order, the common case, is searched without it).
    std::unordered_map<qint64, qint64> positions;           // one key
    std::unordered_map<std::string, qint64> tuplePositions; // several
    qint64 positioned = 0;
    bool ascending = false; // one key, rising with the position, up to `positioned`
    qint64 rowCount() const { return static_cast<qint64>(deleted.size()); }
    const qint64* keysOf(qint64 pos) const { return &keys[static_cast<size_t>(pos) * static_cast<size_t>(nkeys)]; }
    void markChanged(qint64 pos);
    qint64 positionOf(const qint64* rowKeys);
};

// Positions over a Keyset: moves, bookmarks, Sort and Filter, Find; the two kinds differ in how a
// row is read and whether it can be written.
class RowListCursor : public RecordsetImpl {
public:
    struct SortColumn {
        int column = 0; // in the result row of tr->sql
        bool descending = false;
    };

    bool hasRow() const override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    void move(qint64 rows) override;
    qint64 recordCount() override { return ks->live; }
    qint64 absolutePosition() const override;
    void setAbsolutePosition(qint64 pos) override;
    double percentPosition() override;
    Bookmark bookmark() const override;
    void setBookmark(const Bookmark& b) override;
    void requery(const Params& params) override;
    bool readsTable(int tid, const TableMeta* t) const override;

    void find(FindFrom from, const QString& criteria, const Params& params) override;
    void find(FindFrom from, const std::function<bool()>& test) override;
    QString sort() const override { return sortText_; }
    QString filter() const override { return filterText_; }
    void setSort(const QString& sort) override;
    void setFilter(const QString& criteria) override;
    std::shared_ptr<RecordsetImpl> openDerived(int type) override;

    void setPos(qint64 p);
    void runQuery();

    std::shared_ptr<Keyset> ks;
    qint64 pos = -1; // row index; -1 before the first, rowCount() after the last
    std::shared_ptr<const sql::Translation> tr;
    QString source;
    Params params;
    std::vector<SortColumn> sortColumns; // a recordset opened with a Sort: the order of its rows
    int derivedDepth = 0;                // how many Sort/Filter layers wrap the source query

protected:
    // The positions, in order, of the rows for which CRITERIA holds.
    virtual std::vector<qint64> matches(const QString& criteria, const Params& params) = 0;
    // Find has made P current.
    virtual void found(qint64 p) { Q_UNUSED(p); }
    virtual void rowsChanged() { rowRead_ = false; }
    // One row's criteria value, as the rows added or changed through the recordset are tested.
    bool evaluate(const QString& expr, const std::vector<QString>& names, const Params& params, const std::vector<Variant>& row);
    qint64 nextLive(qint64 from, int dir) const;
    void requireSortable() const;
    int sourceWidth();
    void copyTo(RowListCursor& c) const;

    bool rowRead_ = false;
    QString sortText_, filterText_;
    int width_ = -1; // result columns of tr->sql

private:
    struct Found {
        QString criteria;
        Params params;
        quint64 epoch = 0;
        qint64 dataVersion = -1;
        quint64 family = 0;
        qint64 rows = 0;
        std::vector<qint64> positions;
    };
    Found found_; // the last criteria's rows, while nothing was written
};

class KeysetCursor : public RowListCursor {
public:
    const std::vector<Variant>& currentRow() override;
    const std::vector<Variant>& rowForEdit() override;
    std::shared_ptr<RecordsetImpl> clone() const override;
    std::vector<Variant> newRow() override;
    void writeNew() override;
    void writeEdit() override;
    void removeCurrent() override;

protected:
    std::vector<qint64> matches(const QString& criteria, const Params& params) override;
    void found(qint64 p) override;

private:
    const TableMeta* baseTable(const QString& name) const;
    int manySide() const;
    void updateRow(const TableMeta& t, qint64 rowid, const std::vector<std::pair<int, Variant>>& sets,
                   const std::vector<std::pair<int, Variant>>& expected);
    qint64 insertRow(const TableMeta& t, const std::vector<std::optional<Variant>>& values);
    std::vector<Variant> rowAt(qint64 p);

    std::vector<Variant> rowValues_;
    quint64 rowEpoch_ = 0;
    // The rows the last find query read, by position, while nothing has been written since.
    quint64 foundEpoch_ = 0;
    std::unordered_map<qint64, std::vector<Variant>> foundRows_;
};

class StaticCursor : public RowListCursor {
public:
    const std::vector<Variant>& currentRow() override { return ks->values[static_cast<size_t>(pos)]; }
    std::shared_ptr<RecordsetImpl> clone() const override;
    std::vector<Variant> newRow() override { Raise(errReadOnly); }
    void writeNew() override { Raise(errReadOnly); }
    void writeEdit() override { Raise(errReadOnly); }
    void removeCurrent() override { Raise(errReadOnly); }

protected:
    std::vector<qint64> matches(const QString& criteria, const Params& params) override;
};

class ForwardOnlyCursor : public StaticCursor {
public:
    void moveFirst() override;
    void moveLast() override { Raise(errInvalidOperation); }
    void movePrevious() override { Raise(errInvalidOperation); }
    qint64 recordCount() override { return std::min(pos + 1, ks->rowCount()); }
    std::shared_ptr<RecordsetImpl> clone() const override;
    void setSort(const QString&) override { Raise(errNotSupportedForType); }
    void setFilter(const QString&) override { Raise(errNotSupportedForType); }
    std::shared_ptr<RecordsetImpl> openDerived(int) override { Raise(errNotSupportedForType); }
};

std::shared_ptr<RecordsetImpl> OpenTableRecordset(const std::shared_ptr<DatabaseImpl>& db, const TableMeta& t);
std::shared_ptr<RecordsetImpl> OpenQueryRecordset(const std::shared_ptr<DatabaseImpl>& db,
                                                  std::shared_ptr<const sql::Translation> tr, const QString& source, int type,
                                                  const Params& params, std::vector<RowListCursor::SortColumn> sortColumns = {});
std::shared_ptr<RecordsetImpl> OpenNativeRecordset(const std::shared_ptr<DatabaseImpl>& db, const QString& sql,
                                                   const Params& params);

quint64 NewFamily();

} // namespace ks::db
