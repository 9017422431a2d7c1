#include "platform/db/TableAppender.h"

#include "platform/db/Coerce.h"
#include "platform/db/Cursor.h"
#include "platform/db/ErrorText.h"
#include "platform/db/NameHits.h"

#include <QHash>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <string>

namespace ks::db {

struct TableAppender::Impl {
    std::shared_ptr<DatabaseImpl> db;
    Path path = Path::Insert;
    TableMeta table;
    std::vector<Variant> defaults;
    std::vector<int> checks;
    bool anyChecks = false;
    quint64 rowNumber = 0;
    quint64 lastWritten = 0; // the number of the row Update wrote last, 0 before the first
    bool adding = false;
    // The insert names the fields given a value in some row so far and those whose default is
    // not Null: a field left out stores Null, its default, as the fields of the table's rows that
    // a report never sets do. A field given its first value prepares the insert again.
    Stmt insert;
    std::vector<int> columns; // the fields the insert binds, in its order
    // Per field, what the insert holds for it (binds, by the table's fields). A value is bound as
    // it is set, straight from the caller's value where it fits the field as it is (most do), so
    // no value is copied into a row of ours; a field not set in a row gets its default bound when
    // the row is written. What is held is enough to bind it all again into an insert prepared anew.
    HeldBinds binds;
    struct Slot {
        int column = -1;        // its parameter in the insert (from 0), -1 when the insert leaves it out
        quint64 setIn = 0;      // the number of the row that set it last
        int refusal = 0;        // the write check's refusal of the value set then
        int defaultRefusal = 0; // and of the default
    };
    std::vector<Slot> perField; // by the table's fields
    // Rows written together (SetRowsPerStatement): the insert holds GROUP rows of every field, the
    // row in hand at PLACE; what is bound is held by place and field (place * fields + field).
    int group = 1;
    int place = 0;
    int first = 0;                  // the place of the first row kept
    qint64 nextId = 0;              // the id the next row takes
    std::vector<char> holdsDefault; // by what is held: it is the default Update bound
    // Per field, what was set in it last, which Keep sets again in the row's own place: a Ready
    // value's parts, or the value.
    struct LastSet {
        qint8 kind = 0; // 0: VALUE; VALUE is left as it was otherwise
        qint64 payload = 0;
        int size = 0;
        Variant value;
    };
    std::vector<LastSet> lastInGroup;
    // By what is held: the Ready value a group's place holds, bound here rather than through
    // BINDS (kind 0: BINDS holds what is bound). Ready values are bound by their parts, and one
    // set again where its place holds it already is not bound again.
    struct HeldReady {
        qint8 kind = 0;
        int size = 0;
        qint64 payload = 0;
    };
    std::vector<HeldReady> heldReady;
    size_t held(size_t i) const { return static_cast<size_t>(place) * table.fields.size() + i; }
    int parameter(size_t i) const { return place * static_cast<int>(columns.size()) + perField[i].column + 1; }
    // What Ready values keep: bytes in blocks that never move (bound from where they lie), a
    // whole number or a real's bits in the payload itself (nothing looked up to bind them), and
    // any other value as it is.
    enum ReadyKind : qint8 { readyNull = 1, readyBytes, readyValue, readyWhole, readyReal };
    inline static const Variant kNull = Variant::null();
    std::vector<std::unique_ptr<char[]>> readyBlocks;
    char* readyNext = nullptr; // the free bytes of the last block
    size_t readyFree = 0;
    std::deque<Variant> readyValues;
    const char* keepBytes(const char* from, size_t n) {
        constexpr size_t kBlock = 64 * 1024;
        if (n > readyFree) {
            const size_t size = std::max(n, kBlock);
            readyBlocks.push_back(std::make_unique<char[]>(size));
            readyNext = readyBlocks.back().get();
            readyFree = size;
        }
        char* at = readyNext;
        if (n) std::memcpy(at, from, n);
        readyNext += n;
        readyFree -= n;
        return at;
    }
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
    Recordset rs;                 // the recordset path
    std::vector<Variant> lastSet; // and the value set last in each field, which Keep sets again
    quint64 rsFamily = 0;         // its bookmarks' family, known after the first row
    bool inGroup = false;         // the statement group is open
    bool outer = false;           // the group is a transaction of its own, not a savepoint
    bool ownsRows = false;        // rows were written since the group opened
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
        // What checkUsable checks but the closing tested above: a row's every value passes here.
        if (db->transLost) db->checkUsable();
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
        writeKept();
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
            Slot& s = perField[i];
            if (s.column < 0) continue;
            s.column = static_cast<int>(columns.size());
            columns.push_back(static_cast<int>(i));
            cols += (cols.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(table.fields[i].name);
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        }
        insert = columns.empty()
                     ? db->conn.prepareOwn(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteIdentifier(table.name)))
                     : db->conn.prepareOwn(
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuoteIdentifier(table.name), cols, marks));
        // What the insert before held, held by this one.
        for (const int i : columns)
            binds.rebindAt(insert.handle(), perField[static_cast<size_t>(i)].column + 1, static_cast<size_t>(i));
    }
    // The insert of ROWS rows of every field, each row's values in the table's order.
    Stmt prepareRows(int rows) {
        QString cols, row;
        for (const auto& f : table.fields) {
            cols += (cols.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(f.name);
            row += row.isEmpty() ? QStringLiteral("(?") : QStringLiteral(", ?");
        }
        row += QLatin1Char(')');
        QString values = row;
        for (int r = 1; r < rows; ++r) values += QStringLiteral(", ") + row;
        return db->conn.prepareOwn(
            QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(QuoteIdentifier(table.name), cols, values));
    }
    // The rows Update kept, written: those in the places from FIRST to the row in hand's. A row
    // in hand keeps its place.
    void writeKept() {
        if (place == first) return;
        const int from = first, to = place;
        first = place = to == group ? 0 : to;
        try {
            if (from == 0 && to == group) {
                insert.run();
                insert.reset();
            } else {
                // Not a whole group: what their places hold, bound again to an insert of as many.
                Stmt part = prepareRows(to - from);
                const size_t fields = table.fields.size();
                for (size_t k = static_cast<size_t>(from) * fields; k < static_cast<size_t>(to) * fields; ++k)
                    rebind(part.handle(), static_cast<int>(k - static_cast<size_t>(from) * fields) + 1, k);
                part.run();
            }
        } catch (const EngineError&) {
            insert.reset();
            db->noteFailure();
            throw;
        }
        // The ids given were those SQLite gives after the table's last row: a row another
        // statement added meanwhile would have moved them.
        if (db->conn.lastRowid() != nextId - 1) Raise(errInvalidOperation, table.name);
    }
    // V bound for field I.
    void bind(size_t i, const Variant& v) {
        const size_t k = held(i);
        if (group > 1 && heldReady[k].kind) {
            heldReady[k].kind = 0;
            binds.forgetAt(k);
        }
        binds.bindAt(insert.handle(), parameter(i), k, v);
    }
    // The Ready value H to parameter AT of ST.
    static void bindHeldReady(sqlite3_stmt* st, int at, const HeldReady& h) {
        switch (h.kind) {
        case readyNull: sqlite3_bind_null(st, at); break;
        case readyBytes: sqlite3_bind_text(st, at, reinterpret_cast<const char*>(h.payload), h.size, SQLITE_STATIC); break;
        case readyWhole: sqlite3_bind_int64(st, at, h.payload); break;
        case readyReal: sqlite3_bind_double(st, at, std::bit_cast<double>(h.payload)); break;
        default: break;
        }
    }
    // What is held at K bound again to parameter AT of ST.
    void rebind(sqlite3_stmt* st, int at, size_t k) const {
        if (group > 1 && heldReady[k].kind)
            bindHeldReady(st, at, heldReady[k]);
        else
            binds.rebindAt(st, at, k);
    }
    // Field I's slot, in the insert.
    Slot& inInsert(size_t i) {
        Slot& s = perField[i];
        if (s.column < 0) {
            s.column = 0; // any: prepareInsert numbers the fields it names
            prepareInsert();
        }
        return s;
    }
    // Field I set in the row in hand, with what the write check makes of its value.
    void setInRow(size_t i, int refusal) {
        Slot& s = perField[i];
        holdsDefault[held(i)] = false;
        s.setIn = rowNumber;
        s.refusal = refusal;
    }
    // V, of the field's own type or converted to it, as field I's value in the row in hand.
    void setIn(size_t i, const Variant& v) {
        inInsert(i);
        bind(i, v);
        setInRow(i, checks[i] ? WriteCheckRefusal(checks[i], v) : 0);
        if (group > 1) lastInGroup[i] = LastSet{0, 0, 0, v};
    }
    // V as field I takes it: V itself where it fits as it is, else converted into HOLD.
    const Variant& converted(size_t i, const Variant& v, Variant& hold) const {
        if (fitsAsItIs(i, v)) return v;
        const auto& f = table.fields[i];
        try {
            hold = CoerceToField(v, f.type, f.size, QString());
        } catch (const EngineError& e) {
            Raise(e.number(), table.name + QLatin1Char('.') + f.name);
        }
        return hold;
    }
    // Binds the Ready value of KIND and PAYLOAD (of SIZE bytes) for field I as bind binds the
    // value it was made of.
    void bindReady(size_t i, qint8 kind, qint64 payload, int size) {
        if (group > 1 && kind != readyValue) {
            HeldReady& h = heldReady[held(i)];
            if (h.kind == kind && h.payload == payload && h.size == size) return;
            h = HeldReady{kind, size, payload};
            bindHeldReady(insert.handle(), parameter(i), h);
            return;
        }
        switch (kind) {
        case readyNull: bind(i, kNull); return;
        case readyBytes:
            binds.bindKeptTextAt(insert.handle(), parameter(i), held(i), reinterpret_cast<const char*>(payload), size);
            return;
        case readyWhole: bind(i, Variant::fromCurrency(payload)); return;
        case readyReal: bind(i, Variant(std::bit_cast<double>(payload))); return;
        default: bind(i, readyValues[static_cast<size_t>(payload)]); return;
        }
    }
    // The Ready VALUE, made for field I, as its value in the row in hand.
    void setReadyIn(size_t i, const Ready& value) {
        inInsert(i);
        bindReady(i, value.kind_, value.payload_, value.size_);
        setInRow(i, value.refusal_);
        if (group > 1) {
            // Its parts only: no value made or dropped for each row.
            LastSet& last = lastInGroup[i];
            last.kind = value.kind_;
            last.payload = value.payload_;
            last.size = value.size_;
        }
    }
    // Whether V is what CoerceToField would make of it for field I, so it is placed as it is.
    bool fitsAsItIs(size_t i, const Variant& v) const {
        const auto& f = table.fields[i];
        const auto within = [&](qint64 lo, qint64 hi) { return v.rawInt() >= lo && v.rawInt() <= hi; };
        switch (v.type()) {
        case VarType::Null: return f.type != dbBoolean; // a Null Boolean is False
        case VarType::Byte:
        case VarType::Integer:
        case VarType::Long:
            switch (f.type) {
            case dbByte: return within(0, 255);
            case dbInteger: return within(-32768, 32767);
            case dbLong: return within(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
            default: return false;
            }
        case VarType::Boolean: return f.type == dbBoolean;
        case VarType::Text: return f.type == dbMemo || FitsField(v, f.type, f.size);
        case VarType::Date: return FitsField(v, f.type, f.size);
        default: return false;
        }
    }
    // A value may be set in the field at ORDINAL of the row in hand.
    void settable(int ordinal) const {
        usable();
        if (!adding) Raise(errUpdateWithoutAddNew);
        requireOrdinal(ordinal);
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
    a->perField.resize(t.fields.size());
    a->binds.forget(t.fields.size());
    a->holdsDefault.assign(t.fields.size(), 0);
    a->checks = x.writeChecks(t);
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const auto& f = t.fields[i];
        // Numbers of its own for every row would have to be taken back with the rows.
        if (f.attributes & dbAutoIncrField) Raise(errInvalidOperation, t.name + QLatin1Char('.') + f.name);
        a->defaults.push_back(EvaluateDefault(f.defaultValue, f.type, f.size));
        TableAppender::Impl::Slot& s = a->perField[i];
        if (!a->defaults.back().isNull()) s.column = 0; // numbered by prepareInsert
        s.defaultRefusal = a->checks[i] ? WriteCheckRefusal(a->checks[i], a->defaults.back()) : 0;
        a->anyChecks = a->anyChecks || a->checks[i] != 0;
    }
    a->open();
    if (path == TableAppender::Path::Recordset) {
        a->rs = OpenRecordset(t.name, dbOpenTable);
        a->lastSet.resize(t.fields.size());
    } else {
        a->setIndexesAside();
        a->prepareInsert();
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
    // Over the storage of the row before: adding many rows allocates no row.
    if (a.path == Path::Recordset) a.rs.AddNew();
    ++a.rowNumber;
    a.adding = true;
}

void TableAppender::SetValue(int ordinal, const Variant& v) {
    if (!d_) Raise(errObjectInvalid);
    Impl& a = *d_;
    a.settable(ordinal);
    const size_t i = static_cast<size_t>(ordinal);
    if (a.path == Path::Recordset) {
        a.rs.SetValue(ordinal, v);
        a.lastSet[i] = v;
        a.perField[i].setIn = a.rowNumber;
        return;
    }
    // Most values fit their field as they are: bound from the caller's, with no value made between.
    if (a.fitsAsItIs(i, v)) {
        a.setIn(i, v);
        return;
    }
    Variant hold;
    a.setIn(i, a.converted(i, v, hold));
}

void TableAppender::SetValue(int ordinal, Variant&& v) {
    SetValue(ordinal, static_cast<const Variant&>(v));
}

TableAppender::Ready TableAppender::MakeReady(int ordinal, const Variant& v) {
    if (!d_) Raise(errObjectInvalid);
    Impl& a = *d_;
    a.usable();
    a.requireOrdinal(ordinal);
    const size_t i = static_cast<size_t>(ordinal);
    Variant hold;
    const Variant& c = a.converted(i, v, hold);
    Ready r;
    r.refusal_ = static_cast<qint16>(a.checks[i] ? WriteCheckRefusal(a.checks[i], c) : 0);
    const auto keepValue = [&](const Variant& kept) {
        r.kind_ = Impl::readyValue;
        r.payload_ = static_cast<qint64>(a.readyValues.size());
        a.readyValues.push_back(kept);
    };
    // A table recordset converts the value itself.
    if (a.path == Path::Recordset) {
        keepValue(v);
        return r;
    }
    const auto keepBytes = [&](const char* bytes, size_t n) {
        r.kind_ = Impl::readyBytes;
        r.payload_ = reinterpret_cast<qint64>(a.keepBytes(bytes, n));
        r.size_ = static_cast<qint32>(n);
    };
    switch (c.type()) {
    case VarType::Empty:
    case VarType::Null: r.kind_ = Impl::readyNull; break;
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Currency:
        // Bound as the whole number it holds (a Boolean -1 or 0), as BindVariant binds it.
        r.kind_ = Impl::readyWhole;
        r.payload_ = c.type() == VarType::Boolean ? (c.rawInt() ? -1 : 0) : c.rawInt();
        break;
    case VarType::Single:
    case VarType::Double:
        r.kind_ = Impl::readyReal;
        r.payload_ = std::bit_cast<qint64>(c.rawDouble());
        break;
    case VarType::Date: {
        char text[19];
        if (CanonicalDateAscii(c.toDateValue(), text)) {
            keepBytes(text, sizeof text);
        } else {
            const std::string t = CanonicalDateText(c.toDateValue()).toStdString();
            keepBytes(t.data(), t.size());
        }
        break;
    }
    case VarType::Text: {
        const QString& t = c.rawText();
        const QChar* u = t.constData();
        const qsizetype n = t.size();
        if (std::all_of(u, u + n, [](QChar ch) { return ch.unicode() < 0x80; })) {
            std::string ascii(static_cast<size_t>(n), '\0');
            for (qsizetype k = 0; k < n; ++k) ascii[static_cast<size_t>(k)] = static_cast<char>(u[k].unicode());
            keepBytes(ascii.data(), ascii.size());
        } else {
            keepValue(c);
        }
        break;
    }
    default: keepValue(c); break;
    }
    return r;
}

void TableAppender::SetReady(int ordinal, const Ready& value) {
    if (!d_) Raise(errObjectInvalid);
    Impl& a = *d_;
    a.settable(ordinal);
    if (!value.IsMade()) Raise(errInvalidOperation);
    const size_t i = static_cast<size_t>(ordinal);
    if (a.path == Path::Recordset) {
        a.rs.SetValue(ordinal, a.readyValues[static_cast<size_t>(value.payload_)]);
        a.lastSet[i] = a.readyValues[static_cast<size_t>(value.payload_)];
        a.perField[i].setIn = a.rowNumber;
        return;
    }
    a.setReadyIn(i, value);
}

void TableAppender::SetReady(std::span<const int> ordinals, std::span<const Ready> values) {
    if (!d_) Raise(errObjectInvalid);
    Impl& a = *d_;
    if (ordinals.size() != values.size()) Raise(errInvalidOperation);
    if (a.path == Path::Recordset) {
        for (size_t k = 0; k < ordinals.size(); ++k) SetReady(ordinals[k], values[k]);
        return;
    }
    a.usable();
    if (!a.adding) Raise(errUpdateWithoutAddNew);
    for (size_t k = 0; k < ordinals.size(); ++k) {
        a.requireOrdinal(ordinals[k]);
        if (!values[k].IsMade()) Raise(errInvalidOperation);
        a.setReadyIn(static_cast<size_t>(ordinals[k]), values[k]);
    }
}

void TableAppender::Keep(int ordinal) {
    if (!d_) Raise(errObjectInvalid);
    Impl& a = *d_;
    a.settable(ordinal);
    Impl::Slot& s = a.perField[static_cast<size_t>(ordinal)];
    // Set in this row, or in one Update refused: what the row written last held is not held.
    if (s.setIn > a.lastWritten) Raise(errInvalidOperation);
    // Not set in the row written last: it held its default, which Update gives it again.
    if (a.lastWritten == 0 || s.setIn != a.lastWritten) return;
    // What was set then is what the insert holds (a recordset is given it again, and so is the
    // row's own place in a group).
    const size_t i = static_cast<size_t>(ordinal);
    if (a.path == Path::Recordset) a.rs.SetValue(ordinal, a.lastSet[i]);
    if (a.group > 1) {
        const Impl::LastSet& last = a.lastInGroup[i];
        if (last.kind)
            a.bindReady(i, last.kind, last.payload, last.size);
        else
            a.bind(i, last.value);
        a.holdsDefault[a.held(i)] = false;
    }
    s.setIn = a.rowNumber;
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
        if (a.anyChecks)
            for (size_t i = 0; i < a.perField.size(); ++i) {
                const Impl::Slot& s = a.perField[i];
                if (const int n = s.setIn == a.rowNumber ? s.refusal : s.defaultRefusal)
                    Raise(n, a.table.name + QLatin1Char('.') + a.table.fields[i].name);
            }
        try {
            // A field not set in this row holds its default again.
            for (const int i : a.columns) {
                const size_t f = static_cast<size_t>(i);
                if (a.perField[f].setIn == a.rowNumber || a.holdsDefault[a.held(f)]) continue;
                a.bind(f, a.defaults[f]);
                a.holdsDefault[a.held(f)] = true;
            }
            if (a.group == 1) {
                a.insert.run();
                a.insert.reset();
            }
        } catch (const EngineError&) {
            a.insert.reset();
            a.db->noteFailure();
            throw;
        }
        if (a.group == 1) {
            id = a.db->conn.lastRowid();
        } else {
            id = a.nextId++;
            ++a.place;
        }
    }
    a.adding = false;
    a.ownsRows = true;
    a.lastWritten = a.rowNumber;
    BumpWriteEpoch();
    // Kept; a whole group is written at once.
    if (a.place == a.group) a.writeKept();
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
        a.writeKept();
        Stmt st = a.db->conn.prepare(a.deleteSql);
        st.bindInt(1, rowId);
        st.run();
        if (a.db->conn.changes() == 0) Raise(errRecordDeleted);
    }
    BumpWriteEpoch();
}

void TableAppender::SetRowsPerStatement(int rows) {
    if (!d_) Raise(errObjectInvalid);
    Impl& a = *d_;
    a.usable();
    if (a.rowNumber != 0) Raise(errInvalidOperation);
    if (a.path != Path::Insert || rows <= 1) return;
    Connection& c = a.db->conn;
    const size_t fields = a.table.fields.size();
    // A unique index refuses a row only as it is written: the refusal stays with its row.
    {
        Stmt s = c.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
                                          "COLLATE NOCASE AND sql LIKE 'CREATE UNIQUE %')"));
        s.bindText(1, a.table.name);
        if (!s.step() || s.intValue(0) != 0) return;
    }
    const qint64 last = c.queryInt(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(QuoteIdentifier(a.table.name)));
    if (last == std::numeric_limits<qint64>::max()) return; // SQLite would choose the ids at random
    rows =
        std::min(rows, sqlite3_limit(c.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1) / std::max<int>(1, static_cast<int>(fields)));
    if (rows <= 1 || fields == 0) return;
    a.nextId = last + 1;
    a.group = rows;
    a.place = a.first = 0;
    // Every field named: one left out would store Null, its default, as Null bound to it does.
    for (size_t i = 0; i < fields; ++i) a.perField[i].column = static_cast<int>(i);
    a.columns.resize(fields);
    for (size_t i = 0; i < fields; ++i) a.columns[i] = static_cast<int>(i);
    a.insert.release();
    a.insert = a.prepareRows(rows);
    a.binds.forget(fields * static_cast<size_t>(rows));
    a.holdsDefault.assign(fields * static_cast<size_t>(rows), 0);
    a.lastInGroup.assign(fields, Impl::LastSet{});
    a.heldReady.assign(fields * static_cast<size_t>(rows), Impl::HeldReady{});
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
