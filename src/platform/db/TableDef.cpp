/*
 * Builds tables, fields and indexes in memory and, once they are appended, serves the same handles
 * from the database catalog. Handles hold shared pointers to state structs, so copies of one
 * handle see each other's changes. A pending state is edited directly by the setters; appending
 * creates the real object and then writes the database and its ids into that same state. From then
 * on reads refresh the catalog and look the object up by id, while setters go through DatabaseImpl
 * or raise an error. A field state can instead belong to a recordset, which supplies its
 * description and value.
 */
#include "platform/db/TableDef.h"

#include "platform/db/Database.h"
#include "platform/db/Cursor.h"
#include "platform/db/ErrorText.h"

namespace ks::db {

// Declared by hand and not through a header, so the signature has to stay in step with the
// definition.
sql::FieldInfo NormalisedField(sql::FieldInfo f); // Ddl.cpp

// Has three modes: pending (neither pointer set, info is the truth), appended (db with tid and
// fid) and recordset (rs with ordinal). Nothing here sets both pointers on one state.
struct FieldState {
    sql::FieldInfo info;
    std::shared_ptr<DatabaseImpl> db; // an appended field of a table definition
    int tid = 0;
    int fid = 0;
    std::shared_ptr<RecordsetImpl> rs; // a field of a recordset
    int ordinal = -1;

    // Needs db to be set. It refreshes first, so a table that has gone from the catalog raises
    // here, and the copy in info is not used as an answer.
    const TableMeta* table() const {
        db->refreshCatalog();
        const TableMeta* t = db->catalog.tableById(tid);
        if (!t) Raise(errObjectInvalid);
        return t;
    }
    sql::FieldInfo current() const {
        if (db) {
            const TableMeta* t = table();
            // fids and fields run in parallel, so the position of the id gives the description.
            // The search goes by id and not by name, so the handle does not depend on what the
            // column is called; an id that is no longer listed raises.
            for (size_t i = 0; i < t->fids.size(); ++i)
                if (t->fids[i] == fid) return t->fields[i];
            Raise(errObjectInvalid);
        }
        if (rs) {
            rs->ensureOpen();
            return rs->fieldInfo(ordinal);
        }
        return info;
    }
    // A recordset field counts as appended too, which lets SetType, SetSize and SetAttributes
    // refuse both kinds with one test.
    bool appended() const { return db || rs; }
};

// db decides the mode: while it is null, def is the whole index; afterwards tid and iid find the
// index in the catalog and def is no longer read by current().
struct IndexState {
    sql::IndexDef def;
    std::shared_ptr<DatabaseImpl> db;
    int tid = 0;
    int iid = 0;
    sql::IndexDef current() const {
        if (!db) return def;
        db->refreshCatalog();
        const TableMeta* t = db->catalog.tableById(tid);
        if (t)
            for (const auto& ix : t->indexes)
                if (ix.iid == iid) return ix.def;
        Raise(errObjectInvalid);
    }
};

// tid, not db, marks an appended table, because CreateTableDef sets db on a definition that is
// still pending. fields and indexes hold the pending parts; AppendTable empties them, and the
// collections then answer from the catalog.
struct TableDefState {
    QString name;
    std::shared_ptr<DatabaseImpl> db;
    int tid = 0; // set once appended
    std::vector<std::shared_ptr<FieldState>> fields;
    std::vector<std::shared_ptr<IndexState>> indexes;

    // A null result means the definition is pending, and callers use it to choose between the
    // catalog and the pending lists. An appended table that is missing from the catalog raises, so
    // null never stands for a dropped table.
    const TableMeta* table() const {
        if (!tid) return nullptr;
        db->refreshCatalog();
        const TableMeta* t = db->catalog.tableById(tid);
        if (!t) Raise(errObjectNotFound, name);
        return t;
    }
};

namespace {

// Makes a new state on each call, so two handles to one column have separate states that agree
// because both read the catalog by id. The index must be in range; the callers check it first.
std::shared_ptr<FieldState> appendedField(const std::shared_ptr<DatabaseImpl>& db, const TableMeta& t, size_t i) {
    auto s = std::make_shared<FieldState>();
    s->db = db;
    s->tid = t.tid;
    s->fid = t.fids[i];
    s->info = t.fields[i];
    return s;
}

std::shared_ptr<IndexState> appendedIndex(const std::shared_ptr<DatabaseImpl>& db, const TableMeta& t, const IndexMeta& ix) {
    auto s = std::make_shared<IndexState>();
    s->db = db;
    s->tid = t.tid;
    s->iid = ix.iid;
    s->def = ix.def;
    return s;
}

// The pending lists stay empty, since a state with a tid is read from the catalog.
std::shared_ptr<TableDefState> appendedTable(const std::shared_ptr<DatabaseImpl>& db, const TableMeta& t) {
    auto s = std::make_shared<TableDefState>();
    s->db = db;
    s->tid = t.tid;
    s->name = t.name;
    return s;
}

[[noreturn]] void readOnlyProperty() {
    Raise(errInvalidOperation);
}

} // namespace

// ---- Field -----------------------------------------------------------------------------------

static FieldState& fs(const std::shared_ptr<FieldState>& s) {
    // A default-constructed Field has no state and is stopped here before anything dereferences
    // it.
    if (!s) Raise(errObjectInvalid);
    return *s;
}

QString Field::Name() const {
    return fs(s_).current().name;
}
void Field::SetName(const QString& name) {
    FieldState& f = fs(s_);
    if (f.rs) readOnlyProperty();
    // The new name is not stored in info for an appended field. The handle keeps its fid, so the
    // next Name() finds the field by id as before and reports what the catalog says.
    if (f.db) {
        const TableMeta* t = f.table();
        f.db->renameField(t->name, f.current().name, name);
    } else {
        f.info.name = name;
    }
}
int Field::Type() const {
    return fs(s_).current().type;
}
void Field::SetType(int type) {
    FieldState& f = fs(s_);
    if (f.appended()) readOnlyProperty();
    f.info.type = type;
}
int Field::Size() const {
    FieldState& f = fs(s_);
    // A pending field reports the size that NormalisedField derives from its description, which
    // can differ from the number given to SetSize. The stored info itself is left unchanged.
    if (!f.appended()) return NormalisedField(f.info).size;
    return f.current().size;
}
void Field::SetSize(int size) {
    FieldState& f = fs(s_);
    if (f.appended()) readOnlyProperty();
    f.info.size = size;
}
int Field::Attributes() const {
    FieldState& f = fs(s_);
    if (!f.appended()) return f.info.attributes;
    return f.current().attributes;
}
void Field::SetAttributes(int a) {
    FieldState& f = fs(s_);
    if (f.appended()) readOnlyProperty();
    f.info.attributes = a;
}
bool Field::Required() const {
    return fs(s_).current().required;
}
// Can still be changed after appending, unlike type, size and attributes. The call passes a value
// for this setting and nullopt in the places of the other two; SetAllowZeroLength and
// SetDefaultValue follow the same pattern.
void Field::SetRequired(bool v) {
    FieldState& f = fs(s_);
    if (f.rs) readOnlyProperty();
    // clang-format off
    if (f.db) f.db->setFieldFlags(f.table()->name, f.current().name, v, std::nullopt, std::nullopt);
    else f.info.required = v;
}
bool Field::AllowZeroLength() const { return fs(s_).current().allowZeroLength; }
// clang-format on
void Field::SetAllowZeroLength(bool v) {
    FieldState& f = fs(s_);
    if (f.rs) readOnlyProperty();
    // clang-format off
    if (f.db) f.db->setFieldFlags(f.table()->name, f.current().name, std::nullopt, v, std::nullopt);
    else f.info.allowZeroLength = v;
}
QString Field::DefaultValue() const { return fs(s_).current().defaultValue; }
// clang-format on
void Field::SetDefaultValue(const QString& text) {
    FieldState& f = fs(s_);
    if (f.rs) readOnlyProperty();
    if (f.db)
        f.db->setFieldFlags(f.table()->name, f.current().name, std::nullopt, std::nullopt, text);
    else
        f.info.defaultValue = text;
}
// A recordset field answers with its column position in the recordset, a table field with the
// ordinal in the catalog, and a pending field with whatever its info holds.
int Field::OrdinalPosition() const {
    FieldState& f = fs(s_);
    if (f.rs) return f.ordinal;
    return f.current().ordinal;
}
QString Field::SourceTable() const {
    FieldState& f = fs(s_);
    if (f.rs) return f.rs->columns[static_cast<size_t>(f.ordinal)].sourceTable;
    // A pending field belongs to no table yet and gives an empty string.
    return f.db ? f.table()->name : QString();
}
QString Field::SourceField() const {
    FieldState& f = fs(s_);
    if (f.rs) return f.rs->columns[static_cast<size_t>(f.ordinal)].sourceField;
    return f.current().name;
}
Variant Field::Value() const {
    FieldState& f = fs(s_);
    // A table field describes a column and has no current row, so it has no value to read;
    // SetValue, and with it assignment from a Variant, refuses it likewise.
    if (!f.rs) Raise(errInvalidOperation);
    return f.rs->value(f.ordinal);
}
void Field::SetValue(const Variant& v) {
    FieldState& f = fs(s_);
    if (!f.rs) Raise(errInvalidOperation);
    f.rs->setValue(f.ordinal, v);
}

// The shared pointer keeps the recordset alive for as long as the field handle exists. info stays
// unfilled because current() asks the recordset, and the ordinal is taken as given without a range
// check.
std::shared_ptr<FieldState> MakeRecordsetField(const std::shared_ptr<RecordsetImpl>& rs, int ordinal) {
    auto s = std::make_shared<FieldState>();
    s->rs = rs;
    s->ordinal = ordinal;
    return s;
}

// ---- Index -----------------------------------------------------------------------------------

static IndexState& is(const std::shared_ptr<IndexState>& s) {
    if (!s) Raise(errObjectInvalid);
    return *s;
}
// Generates the getter and setter for one bool of the index definition. The setter works only
// while the index is pending; to change such a flag on an existing index, delete it and append a
// new one.
#define KS_INDEX_FLAG(Get, Set, member)                                                                                          \
    bool Index::Get() const {                                                                                                    \
        return is(s_).current().member;                                                                                          \
    }                                                                                                                            \
    void Index::Set(bool v) {                                                                                                    \
        IndexState& x = is(s_);                                                                                                  \
        if (x.db) readOnlyProperty();                                                                                            \
        x.def.member = v;                                                                                                        \
    }
KS_INDEX_FLAG(Unique, SetUnique, unique)
KS_INDEX_FLAG(IgnoreNulls, SetIgnoreNulls, ignoreNulls)
KS_INDEX_FLAG(Required, SetRequired, required)
#undef KS_INDEX_FLAG

bool Index::Primary() const {
    return is(s_).current().primary;
}
// The order of calls matters: SetUnique(false) followed by SetPrimary(true) ends unique, the
// reverse order does not. SetPrimary(false) leaves unique as it was.
void Index::SetPrimary(bool v) {
    IndexState& x = is(s_);
    if (x.db) readOnlyProperty();
    x.def.primary = v;
    if (v) x.def.unique = true; // a primary key is unique unless switched off afterwards
}
QString Index::Name() const {
    return is(s_).current().name;
}
void Index::SetName(const QString& name) {
    IndexState& x = is(s_);
    if (x.db) readOnlyProperty();
    x.def.name = name;
}
// The result is a copy, so changing it does not change the index; fields are added through
// AppendField.
std::vector<IndexFieldDef> Index::Fields() const {
    std::vector<IndexFieldDef> out;
    for (const auto& f : is(s_).current().fields) out.push_back({f.name, f.descending});
    return out;
}
// Fields keep the order of the calls. The name is not compared with the table's fields here.
void Index::AppendField(const QString& name, bool descending) {
    IndexState& x = is(s_);
    if (x.db) readOnlyProperty();
    x.def.fields.push_back({name, descending});
}

// ---- Collections -----------------------------------------------------------------------------

static TableDefState& ts(const std::shared_ptr<TableDefState>& s) {
    if (!s) Raise(errObjectInvalid);
    return *s;
}

int FieldCollection::Count() const {
    TableDefState& t = ts(t_);
    if (const TableMeta* m = t.table()) return static_cast<int>(m->fields.size());
    return static_cast<int>(t.fields.size());
}
// A pending field comes back with its own state, so edits through the handle change the
// definition. An appended one gets a new state that refers to the catalog.
Field FieldCollection::Item(int i) const {
    TableDefState& t = ts(t_);
    if (const TableMeta* m = t.table()) {
        if (i < 0 || i >= static_cast<int>(m->fields.size())) Raise(errItemNotFound, QString::number(i));
        return Field(appendedField(t.db, *m, static_cast<size_t>(i)));
    }
    if (i < 0 || i >= static_cast<int>(t.fields.size())) Raise(errItemNotFound, QString::number(i));
    return Field(t.fields[static_cast<size_t>(i)]);
}
Field FieldCollection::Item(const QString& name) const {
    TableDefState& t = ts(t_);
    if (const TableMeta* m = t.table()) {
        int i = m->fieldIndex(name);
        if (i < 0) Raise(errItemNotFound, name);
        return Field(appendedField(t.db, *m, static_cast<size_t>(i)));
    }
    // Both names go through NameKey, the same comparison Append uses for duplicates, so a name
    // Append refuses as already defined is also one that Item finds.
    for (const auto& f : t.fields)
        if (NameKey(f->info.name) == NameKey(name)) return Field(f);
    Raise(errItemNotFound, name);
}
bool FieldCollection::Contains(const QString& name) const {
    TableDefState& t = ts(t_);
    if (const TableMeta* m = t.table()) return m->fieldIndex(name) >= 0;
    for (const auto& f : t.fields)
        if (NameKey(f->info.name) == NameKey(name)) return true;
    return false;
}
void FieldCollection::Append(const Field& f) {
    TableDefState& t = ts(t_);
    FieldState& x = fs(f.state());
    // A field can be appended once; fields of a recordset or of an existing table are refused,
    // because the steps below would rebind their state to this table.
    if (x.appended()) Raise(errInvalidOperation);
    if (const TableMeta* m = t.table()) {
        t.db->addField(m->name, x.info);
        // The table is looked up again after addField so that the new column and its id can be
        // found. The caller's handle is bound last: if addField raises, the field is still pending
        // and can be corrected.
        const TableMeta* n = t.table();
        int i = n->fieldIndex(x.info.name);
        x.db = t.db;
        x.tid = n->tid;
        x.fid = n->fids[static_cast<size_t>(i)];
        return;
    }
    if (!sql::IsValidName(x.info.name)) Raise(errNotValidName, x.info.name);
    for (const auto& g : t.fields)
        if (NameKey(g->info.name) == NameKey(x.info.name)) Raise(errFieldDefinedTwice, x.info.name);
    // The list shares the state with the caller's handle, so setting properties on that handle
    // afterwards still changes the definition until the table is created.
    t.fields.push_back(f.state());
}
void FieldCollection::Delete(const QString& name) {
    TableDefState& t = ts(t_);
    if (const TableMeta* m = t.table()) {
        t.db->dropField(m->name, name);
        return;
    }
    for (auto it = t.fields.begin(); it != t.fields.end(); ++it)
        if (NameKey((*it)->info.name) == NameKey(name)) {
            // Erasing invalidates the iterator, so the method returns at once. A Field held
            // elsewhere keeps its own reference to the removed state.
            t.fields.erase(it);
            return;
        }
    Raise(errItemNotFound, name);
}

int IndexCollection::Count() const {
    TableDefState& t = ts(t_);
    if (const TableMeta* m = t.table()) return static_cast<int>(m->indexes.size());
    return static_cast<int>(t.indexes.size());
}
Index IndexCollection::Item(int i) const {
    TableDefState& t = ts(t_);
    if (const TableMeta* m = t.table()) {
        if (i < 0 || i >= static_cast<int>(m->indexes.size())) Raise(errItemNotFound, QString::number(i));
        return Index(appendedIndex(t.db, *m, m->indexes[static_cast<size_t>(i)]));
    }
    if (i < 0 || i >= static_cast<int>(t.indexes.size())) Raise(errItemNotFound, QString::number(i));
    return Index(t.indexes[static_cast<size_t>(i)]);
}
Index IndexCollection::Item(const QString& name) const {
    TableDefState& t = ts(t_);
    if (const TableMeta* m = t.table()) {
        const IndexMeta* ix = m->findIndex(name);
        if (!ix) Raise(errItemNotFound, name);
        return Index(appendedIndex(t.db, *m, *ix));
    }
    for (const auto& x : t.indexes)
        if (NameKey(x->def.name) == NameKey(name)) return Index(x);
    Raise(errItemNotFound, name);
}
bool IndexCollection::Contains(const QString& name) const {
    TableDefState& t = ts(t_);
    if (const TableMeta* m = t.table()) return m->findIndex(name) != nullptr;
    for (const auto& x : t.indexes)
        if (NameKey(x->def.name) == NameKey(name)) return true;
    return false;
}
void IndexCollection::Append(const Index& ix) {
    TableDefState& t = ts(t_);
    IndexState& x = is(ix.state());
    if (x.db) Raise(errInvalidOperation);
    if (const TableMeta* m = t.table()) {
        t.db->createIndex(m->name, x.def);
        const TableMeta* n = t.table();
        x.db = t.db;
        x.tid = n->tid;
        // The id is found by the name the index was just created under, then stored so that later
        // reads go by id.
        x.iid = n->findIndex(x.def.name)->iid;
        return;
    }
    // A pending table has no database to enforce these rules yet, so the list itself is kept free
    // of equal names and of a second primary key at the time of appending.
    for (const auto& g : t.indexes) {
        if (NameKey(g->def.name) == NameKey(x.def.name)) Raise(errIndexExists, x.def.name);
        if (g->def.primary && x.def.primary) Raise(errPrimaryKeyExists);
    }
    t.indexes.push_back(ix.state());
}
void IndexCollection::Delete(const QString& name) {
    TableDefState& t = ts(t_);
    if (const TableMeta* m = t.table()) {
        t.db->dropIndex(m->name, name);
        return;
    }
    for (auto it = t.indexes.begin(); it != t.indexes.end(); ++it)
        if (NameKey((*it)->def.name) == NameKey(name)) {
            t.indexes.erase(it);
            return;
        }
    Raise(errItemNotFound, name);
}

// ---- TableDef --------------------------------------------------------------------------------

QString TableDef::Name() const {
    TableDefState& t = ts(s_);
    if (const TableMeta* m = t.table()) return m->name;
    return t.name;
}
void TableDef::SetName(const QString& name) {
    TableDefState& t = ts(s_);
    // The rename in the database comes first: if it raises, the name kept in the state stays as it
    // was. That copy serves as error text once the table is appended.
    if (const TableMeta* m = t.table()) t.db->renameTable(m->name, name);
    t.name = name;
}
// The new field belongs to no table until it is passed to Fields().Append, and neither name, type
// nor size is checked here.
Field TableDef::CreateField(const QString& name, int type, int size) const {
    auto s = std::make_shared<FieldState>();
    s->info.name = name;
    s->info.type = type;
    s->info.size = size;
    return Field(s);
}
Index TableDef::CreateIndex(const QString& name) const {
    auto s = std::make_shared<IndexState>();
    s->def.name = name;
    return Index(s);
}
// Runs a count query on each call, so the cost is that of the query. A pending definition has no
// rows and gives 0 without touching the database.
qint64 TableDef::RecordCount() const {
    TableDefState& t = ts(s_);
    const TableMeta* m = t.table();
    if (!m) return 0;
    return t.db->conn.queryInt(QStringLiteral("SELECT count(*) FROM ") + QuoteIdentifier(m->name));
}
void TableDef::Refresh() {
    TableDefState& t = ts(s_);
    // Does nothing without a database or after it is closed, whereas TableDefCollection::Refresh
    // calls ensureOpen first.
    if (t.db && !t.db->closed) t.db->reloadCatalog();
}
bool TableDef::IsAppended() const {
    // Looks at the id alone, without reading the catalog.
    return ts(s_).tid != 0;
}

int TableDefCollection::Count() const {
    if (!d_) Raise(errObjectInvalid);
    d_->refreshCatalog();
    return static_cast<int>(d_->catalog.tables().size());
}
TableDef TableDefCollection::Item(int i) const {
    if (!d_) Raise(errObjectInvalid);
    d_->refreshCatalog();
    // The list is taken once, so the range check and the access below use the same one.
    auto all = d_->catalog.tables();
    if (i < 0 || i >= static_cast<int>(all.size())) Raise(errItemNotFound, QString::number(i));
    return TableDef(appendedTable(d_, *all[static_cast<size_t>(i)]));
}
TableDef TableDefCollection::Item(const QString& name) const {
    if (!d_) Raise(errObjectInvalid);
    d_->refreshCatalog();
    return TableDef(appendedTable(d_, d_->table(name)));
}
bool TableDefCollection::Contains(const QString& name) const {
    if (!d_) Raise(errObjectInvalid);
    d_->refreshCatalog();
    return d_->catalog.table(name) != nullptr;
}
namespace {

// Makes the table TD describes in D (a file table, or a temporary one) and turns TD and its
// fields and indexes into live views of it.
void AppendTable(const std::shared_ptr<DatabaseImpl>& d_, const TableDef& td, bool temporary) {
    if (!d_) Raise(errObjectInvalid);
    TableDefState& t = ts(td.state());
    // A definition makes one table; appending it a second time, even to another database, raises.
    if (t.tid) Raise(errInvalidOperation);
    d_->refreshCatalog();
    std::vector<sql::FieldInfo> fields;
    for (const auto& f : t.fields) fields.push_back(f->info);
    std::vector<sql::IndexDef> indexes;
    for (const auto& x : t.indexes) indexes.push_back(x->def);
    if (temporary)
        d_->createTempTable(t.name, fields, indexes);
    else
        d_->createTable(t.name, fields, indexes);
    // The definition is changed only from here on, after creation has succeeded. If creating the
    // table raises, td is still pending and can be corrected and appended again.
    const TableMeta& m = d_->table(t.name);
    t.db = d_;
    t.tid = m.tid;
    // Pairs by position: this relies on the catalog listing the columns in the order in which the
    // fields were handed over above. Indexes are matched by name instead.
    for (size_t i = 0; i < t.fields.size(); ++i) {
        t.fields[i]->db = d_;
        t.fields[i]->tid = m.tid;
        t.fields[i]->fid = m.fids[i];
    }
    for (const auto& x : t.indexes) {
        x->db = d_;
        x->tid = m.tid;
        x->iid = m.findIndex(x->def.name)->iid;
    }
    // With tid set, the collections read the catalog and no longer these lists. Field and Index
    // handles still held by callers keep their states, which now carry the ids.
    t.fields.clear();
    t.indexes.clear();
}

} // namespace

void TableDefCollection::Append(const TableDef& td) {
    AppendTable(d_, td, false);
}
void TableDefCollection::Delete(const QString& name) {
    if (!d_) Raise(errObjectInvalid);
    d_->refreshCatalog();
    d_->dropTable(name);
}
void TableDefCollection::Refresh() {
    if (!d_) Raise(errObjectInvalid);
    d_->ensureOpen();
    d_->reloadCatalog();
}

TableDef Database::CreateTableDef(const QString& name) const {
    auto s = std::make_shared<TableDefState>();
    s->name = name;
    // Gives the pending definition its database, so Refresh() on it reloads the catalog; tid stays
    // 0 until it is appended.
    s->db = d_;
    d();
    return TableDef(s);
}

TableDef Database::CreateTempTable(const TableDef& definition) {
    AppendTable(d_, definition, true);
    // The returned handle shares its state with the argument, so both are now live views of the
    // temporary table.
    return definition;
}

} // namespace ks::db
