// The Recordset face: the checks every kind shares, then the kind's cursor.
#include "platform/db/Recordset.h"

#include "platform/db/Coerce.h"
#include "platform/db/Cursor.h"
#include "platform/db/ErrorText.h"

#include <atomic>

namespace ks::db {

std::shared_ptr<FieldState> MakeRecordsetField(const std::shared_ptr<RecordsetImpl>& rs, int ordinal); // TableDef.cpp

// Each call hands out a different number, from any thread, starting at 1. SetBookmark compares
// these to refuse a bookmark of an unrelated recordset.
quint64 NewFamily() {
    static std::atomic<quint64> next{1};
    return next.fetch_add(1);
}

// ---- what every kind shares ------------------------------------------------------------------

void RecordsetImpl::requireRow() const {
    if (!hasRow()) Raise(errNoCurrentRecord);
}

// Drops a pending AddNew or Edit and undoes its lock; without one it does nothing, so the moves
// can call it unconditionally. ROLLBACK TO leaves the savepoint itself in place, hence the RELEASE
// after it. An engine error here is swallowed, so that abandoning an edit does not stop the move
// or close that asked for it.
void RecordsetImpl::discardEdit() {
    if (editMode == dbEditNone) return;
    editMode = dbEditNone;
    editBuf.clear();
    dirty.clear();
    editOrig.clear();
    if (lockHeld && db && !db->closed) {
        lockHeld = false;
        try {
            if (db->transDepth > 0)
                db->conn.execScript(QStringLiteral("ROLLBACK TO ks_edit; RELEASE ks_edit"));
            else
                db->conn.exec(QStringLiteral("ROLLBACK"));
        } catch (const EngineError&) {}
    }
}

// The edit goes first, while the connection can still roll its lock back.
void RecordsetImpl::close() {
    discardEdit();
    releaseStatements();
    closed = true;
}

// Whether the new row still holds the values reserved for it. The type counts as well as the
// value, so a reserved integer 5 replaced by the text "5" is a change; with nothing reserved the
// answer is true. The reserved ordinals index editBuf directly, so it must be filled.
bool RecordsetImpl::keepsReservedValues() const {
    for (const auto& [o, v] : reserved)
        if (editBuf[static_cast<size_t>(o)].type() != v.type() || !editBuf[static_cast<size_t>(o)].sameAs(v)) return false;
    return true;
}

// Must run again whenever columns changes, since the maps and the hit cache hold ordinals. A name
// that occurs more than once is stored as -2: with columns ID, Qty, ID, "Qty" maps to 1 and "ID"
// to -2, which ordinalOf does not accept as a position.
void RecordsetImpl::buildNames() {
    byName.clear();
    byExact.clear();
    nameHits.clear();
    for (size_t i = 0; i < columns.size(); ++i)
        byExact.insert(columns[i].name, byExact.contains(columns[i].name) ? -2 : static_cast<int>(i));
    for (size_t i = 0; i < columns.size(); ++i) {
        QString k = NameKey(columns[i].name);
        byName.insert(k, byName.contains(k) ? -2 : static_cast<int>(i));
    }
}

// Tries the cheapest lookup first: recent hits, the exact spelling, the normalized key, then
// "Table.Field". A successful lookup is remembered even though the method is const, so two threads
// looking up names on one recordset are not merely reading.
int RecordsetImpl::ordinalOf(const QString& name) const {
    if (const int* hit = nameHits.find(name)) return *hit;
    auto exact = byExact.constFind(name);
    if (exact != byExact.constEnd() && exact.value() >= 0) {
        nameHits.keep(name, exact.value());
        return exact.value();
    }
    QString k = NameKey(name);
    auto it = byName.constFind(k);
    if (it != byName.constEnd() && it.value() >= 0) {
        // Keeps this spelling in the exact map, so that the next lookup skips NameKey.
        byExact.insert(name, it.value());
        nameHits.keep(name, it.value());
        return it.value();
    }
    // Only a name with no entry at all is split at a dot, so a column whose own name holds a dot
    // is found before this. An ambiguous name, stored as -2, goes straight to the error.
    if (it == byName.constEnd()) {
        int dot = name.lastIndexOf(QLatin1Char('.'));
        // The last dot divides the name, so "a.b.c" is field "c" of source "a.b"; a name that
        // begins with its only dot has no source and is not split.
        if (dot > 0) {
            // "Table.Field" finds the field of that source when its bare name is unique.
            QString src = NameKey(name.left(dot)), fld = NameKey(name.mid(dot + 1));
            const auto* rows = dynamic_cast<const RowListCursor*>(this);
            const sql::Translation* tr = rows ? rows->tr.get() : nullptr;
            for (size_t i = 0; i < columns.size(); ++i) {
                const auto& c = columns[i];
                if (NameKey(c.sourceField) != fld && NameKey(c.name) != fld) continue;
                bool srcMatch = NameKey(c.sourceTable) == src;
                // Where the column's own table does not match, the source name of the key it
                // belongs to in the translated query gets a second chance.
                if (!srcMatch && tr && c.keyIndex >= 0 && c.keyIndex < static_cast<int>(tr->keys.size()))
                    srcMatch = NameKey(tr->keys[static_cast<size_t>(c.keyIndex)].source) == src;
                if (srcMatch && NameKey(c.name) == fld) {
                    byExact.insert(name, static_cast<int>(i));
                    nameHits.keep(name, static_cast<int>(i));
                    return static_cast<int>(i);
                }
            }
        }
    }
    Raise(errItemNotFound, name);
}

Variant RecordsetImpl::value(int ordinal) {
    ensureOpen();
    if (ordinal < 0 || ordinal >= static_cast<int>(columns.size())) Raise(errItemNotFound, QString::number(ordinal));
    // During an edit the buffer answers, so values set but not yet written are seen. It comes
    // before requireRow because a new row has no current row behind it.
    if (editMode != dbEditNone) return editBuf[static_cast<size_t>(ordinal)];
    requireRow();
    return currentRow()[static_cast<size_t>(ordinal)];
}

void RecordsetImpl::setValue(int ordinal, const Variant& v) {
    ensureOpen();
    if (ordinal < 0 || ordinal >= static_cast<int>(columns.size())) Raise(errItemNotFound, QString::number(ordinal));
    // Without an open edit a read-only recordset reports that it is read-only; an updatable one
    // reports the missing AddNew or Edit.
    if (editMode == dbEditNone) {
        if (!updatable) Raise(errReadOnly);
        Raise(errUpdateWithoutAddNew);
    }
    const auto& c = columns[static_cast<size_t>(ordinal)];
    if (!c.updatable) Raise(errFieldCannotBeUpdated, c.name);
    checkAssignment(ordinal, v);
    try {
        // A failed conversion throws before the assignment, so the buffer keeps its old value and
        // the field is not marked dirty. The error keeps its number but names the field, as
        // "Orders.Qty" where the source table is known.
        editBuf[static_cast<size_t>(ordinal)] = CoerceToField(v, c.type, c.size, QString());
    } catch (const EngineError& e) {
        // The field's name only when it is needed: an assignment is made for every field of every row.
        Raise(e.number(), c.sourceTable.isEmpty() ? c.name : c.sourceTable + QLatin1Char('.') + c.sourceField);
    }
    dirty[static_cast<size_t>(ordinal)] = 1;
}

void RecordsetImpl::checkEditable() {
    if (!updatable) Raise(errReadOnly);
    db->checkUsable();
    db->checkWritable();
}

// SQLite does not nest BEGIN, so inside a transaction the lock is a savepoint. Outside one, BEGIN
// IMMEDIATE claims the write lock now instead of at the first write. lockHeld is set only after
// the statement succeeds, so a refused lock leaves nothing to undo.
void RecordsetImpl::beginLock() {
    if (!lockEdits) return;
    if (db->transDepth > 0)
        db->conn.exec(QStringLiteral("SAVEPOINT ks_edit"));
    else
        db->conn.exec(QStringLiteral("BEGIN IMMEDIATE"));
    lockHeld = true;
}

// Takes the branch by transDepth as beginLock does, so the depth must be the same at both.
// Releasing the savepoint leaves the changes to the outer transaction; COMMIT makes them final.
void RecordsetImpl::endLock() {
    if (!lockHeld) return;
    lockHeld = false;
    if (db->transDepth > 0)
        db->conn.exec(QStringLiteral("RELEASE ks_edit"));
    else
        db->conn.exec(QStringLiteral("COMMIT"));
}

// From here down to openDerived, apart from fieldInfo, these are the answers of a kind that does
// not support the operation; a kind that does replaces them.
qint64 RecordsetImpl::absolutePosition() const {
    Raise(errNotSupportedForType);
}
void RecordsetImpl::setAbsolutePosition(qint64) {
    Raise(errNotSupportedForType);
}

// ORDINAL is not checked here; the caller must pass one within columns.
sql::FieldInfo RecordsetImpl::fieldInfo(int ordinal) const {
    const auto& c = columns[static_cast<size_t>(ordinal)];
    sql::FieldInfo f;
    f.name = c.name;
    f.type = c.type;
    f.size = c.size;
    f.ordinal = ordinal;
    return f;
}

QString RecordsetImpl::index() const {
    Raise(errNotSupportedForType);
}
void RecordsetImpl::setIndex(const QString&) {
    Raise(errNotSupportedForType);
}
void RecordsetImpl::seek(const QString&, const std::vector<Variant>&) {
    Raise(errNotSupportedForType);
}
void RecordsetImpl::find(FindFrom, const QString&, const Params&) {
    Raise(errNotSupportedForType);
}
void RecordsetImpl::find(FindFrom, const std::function<bool()>&) {
    Raise(errNotSupportedForType);
}
void RecordsetImpl::setSort(const QString&) {
    Raise(errNotSupportedForType);
}
void RecordsetImpl::setFilter(const QString&) {
    Raise(errNotSupportedForType);
}
std::shared_ptr<RecordsetImpl> RecordsetImpl::openDerived(int) {
    Raise(errNotSupportedForType);
}

// ---- the face ----------------------------------------------------------------------------------

RecordsetImpl& Recordset::d() const {
    if (!d_) Raise(errObjectInvalid);
    d_->ensureOpen();
    return *d_;
}

int Recordset::Type() const {
    return d().type;
}
// Does not go through d(), so it answers false instead of raising for a null or closed recordset,
// and also once the database is closed.
bool Recordset::IsOpen() const {
    return d_ && !d_->closed && d_->db && !d_->db->closed;
}

// Closing a null or already closed recordset does nothing.
void Recordset::Close() {
    if (!d_ || d_->closed) return;
    d_->close();
}

bool Recordset::Bof() const {
    return d().bof;
}
bool Recordset::Eof() const {
    return d().eof;
}
bool Recordset::NoMatch() const {
    return d().noMatch;
}

void Recordset::MoveFirst() {
    RecordsetImpl& r = d();
    r.discardEdit();
    r.moveFirst();
}

void Recordset::MoveLast() {
    RecordsetImpl& r = d();
    r.discardEdit();
    r.moveLast();
}

void Recordset::MoveNext() {
    RecordsetImpl& r = d();
    r.discardEdit();
    r.moveNext();
}

void Recordset::MovePrevious() {
    RecordsetImpl& r = d();
    r.discardEdit();
    r.movePrevious();
}

void Recordset::Move(qint64 rows) {
    RecordsetImpl& r = d();
    // Move(0) only confirms that there is a current row and leaves an open edit alone.
    if (rows == 0) {
        r.requireRow();
        return;
    }
    r.move(rows);
}

// The offset counts from the bookmarked row. SetBookmark drops any open edit, even when the offset
// is 0.
void Recordset::Move(qint64 rows, const Bookmark& from) {
    SetBookmark(from);
    Move(rows);
}

qint64 Recordset::RecordCount() const {
    return d().recordCount();
}
qint64 Recordset::AbsolutePosition() const {
    return d().absolutePosition();
}
void Recordset::SetAbsolutePosition(qint64 pos) {
    d().setAbsolutePosition(pos);
}
double Recordset::PercentPosition() const {
    return d().percentPosition();
}

Bookmark Recordset::GetBookmark() const {
    RecordsetImpl& r = d();
    // A row being added has no place among the rows yet; during Edit the current row's bookmark is
    // still given.
    if (r.editMode == dbEditAdd) Raise(errNoCurrentRecord);
    return r.bookmark();
}

void Recordset::SetBookmark(const Bookmark& b) {
    RecordsetImpl& r = d();
    r.discardEdit();
    // A bookmark means something only within its own family, so one from elsewhere is refused
    // before the cursor sees it. The open edit is gone by then in either case.
    if (b.family != r.family) Raise(errNotValidBookmark);
    r.setBookmark(b);
}

Bookmark Recordset::LastModified() const {
    RecordsetImpl& r = d();
    if (!r.lastModified.isValid()) Raise(errNoCurrentRecord);
    return r.lastModified;
}

QString Recordset::Index() const {
    return d().index();
}
void Recordset::SetIndex(const QString& name) {
    d().setIndex(name);
}
void Recordset::Seek(const QString& op, const std::vector<Variant>& values) {
    d().seek(op, values);
}

void Recordset::FindFirst(const QString& c, const Params& p) {
    d().find(FindFrom::First, c, p);
}
void Recordset::FindLast(const QString& c, const Params& p) {
    d().find(FindFrom::Last, c, p);
}
void Recordset::FindNext(const QString& c, const Params& p) {
    d().find(FindFrom::Next, c, p);
}
void Recordset::FindPrevious(const QString& c, const Params& p) {
    d().find(FindFrom::Previous, c, p);
}
void Recordset::FindFirst(const RowPredicate& pred) {
    // The lambda borrows both the predicate and this object, so the cursor may use it only during
    // the call. The predicate reads the row under test through this same recordset.
    d().find(FindFrom::First, [&] { return pred(*this); });
}
void Recordset::FindNext(const RowPredicate& pred) {
    d().find(FindFrom::Next, [&] { return pred(*this); });
}

void Recordset::Requery(const Params& params) {
    RecordsetImpl& r = d();
    r.discardEdit();
    r.requery(params);
}

Recordset Recordset::Clone() const {
    RecordsetImpl& r = d();
    auto c = r.clone();
    // Registered with the database like a recordset from OpenRecordset. The source keeps its open
    // edit.
    r.db->recordsets.push_back(c);
    return Recordset(c);
}

QString Recordset::Sort() const {
    return d().sort();
}
void Recordset::SetSort(const QString& sort) {
    d().setSort(sort);
}
QString Recordset::Filter() const {
    return d().filter();
}
void Recordset::SetFilter(const QString& criteria) {
    d().setFilter(criteria);
}

Recordset Recordset::OpenRecordset(int type) const {
    RecordsetImpl& r = d();
    auto n = r.openDerived(type);
    r.db->recordsets.push_back(n);
    return Recordset(n);
}

// Needs no current row, so it also works on an empty recordset. editMode is set last: if newRow
// fails, no edit is left open.
void Recordset::AddNew() {
    RecordsetImpl& r = d();
    r.discardEdit();
    r.checkEditable();
    r.db->refreshCatalog();
    r.dirty.assign(r.columns.size(), 0);
    // Reservations of an earlier new row must go before newRow, or keepsReservedValues would
    // compare this row with them.
    r.reserved.clear();
    r.editBuf = r.newRow();
    r.editMode = dbEditAdd;
}

// The row is read before the lock is taken, so a failure to read leaves no lock behind, and a
// failure to lock leaves editMode unset. editOrig keeps the values as read, while setValue changes
// editBuf alone.
void Recordset::Edit() {
    RecordsetImpl& r = d();
    r.discardEdit();
    r.checkEditable();
    r.requireRow();
    std::vector<Variant> values = r.rowForEdit();
    r.beginLock();
    r.editBuf = values;
    r.editOrig = std::move(values);
    r.dirty.assign(r.columns.size(), 0);
    r.editMode = dbEditInProgress;
}

void Recordset::CancelUpdate() {
    RecordsetImpl& r = d();
    // Unlike the moves, which drop an edit silently, an explicit cancel with nothing to cancel is
    // an error.
    if (r.editMode == dbEditNone) Raise(errUpdateWithoutAddNew);
    r.discardEdit();
}

void Recordset::Update() {
    RecordsetImpl& r = d();
    if (r.editMode == dbEditNone) Raise(errUpdateWithoutAddNew);
    r.db->checkUsable();
    // The epoch moves before the write and again after it succeeds, so one noted while the write
    // was under way is out of date afterwards.
    BumpWriteEpoch();
    try {
        if (r.editMode == dbEditAdd)
            r.writeNew();
        else
            r.writeEdit();
    } catch (const EngineError&) {
        // The error is passed on after the database has noted it. This method leaves editMode and
        // the buffer as they are, so the caller can correct a value and call Update again, or call
        // CancelUpdate.
        r.db->noteFailure();
        throw;
    }
    r.editMode = dbEditNone;
    r.editBuf.clear();
    BumpWriteEpoch();
}

void Recordset::Delete() {
    // An open edit, with its lock, is given up first; the delete then applies to the current row,
    // which must exist.
    RecordsetImpl& r = d();
    r.discardEdit();
    r.checkEditable();
    r.requireRow();
    BumpWriteEpoch();
    try {
        r.removeCurrent();
    } catch (const EngineError&) {
        r.db->noteFailure();
        throw;
    }
    BumpWriteEpoch();
}

int Recordset::EditMode() const {
    return d().editMode;
}
bool Recordset::LockEdits() const {
    return d().lockEdits;
}
// Takes effect at the next Edit, where beginLock reads it; a lock already held is tracked by
// lockHeld and is still released.
void Recordset::SetLockEdits(bool pessimistic) {
    d().lockEdits = pessimistic;
}
bool Recordset::Updatable() const {
    return d().updatable;
}

int Recordset::FieldCount() const {
    return static_cast<int>(d().columns.size());
}
Field Recordset::Fields(int ordinal) const {
    RecordsetImpl& r = d();
    if (ordinal < 0 || ordinal >= static_cast<int>(r.columns.size())) Raise(errItemNotFound, QString::number(ordinal));
    return Field(MakeRecordsetField(d_, ordinal));
}
Field Recordset::Fields(const QString& name) const {
    return Field(MakeRecordsetField(d_, d().ordinalOf(name)));
}
Variant Recordset::Value(const QString& name) const {
    RecordsetImpl& r = d();
    return r.value(r.ordinalOf(name));
}
Variant Recordset::Value(int ordinal) const {
    return d().value(ordinal);
}
void Recordset::SetValue(const QString& name, const Variant& v) {
    RecordsetImpl& r = d();
    r.setValue(r.ordinalOf(name), v);
}
void Recordset::SetValue(int ordinal, const Variant& v) {
    d().setValue(ordinal, v);
}

} // namespace ks::db
