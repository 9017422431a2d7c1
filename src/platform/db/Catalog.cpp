/*
 * Keeps the description of a database's tables in memory, read from the ks_ tables inside the
 * file, and writes the SQLite triggers that follow from it. StoredCatalog owns the TableMeta
 * entries in tables_; the name hash and the sorted list only point into them, so each reload has
 * to renew all three together. LoadTableParts fills entries for both the whole load and the reload
 * of one table. The generation number is stored in the file, while version_ counts the reloads of
 * this object. The trigger functions derive their texts from a loaded TableMeta, so the catalog
 * must be read before triggers are made.
 */
#include "platform/db/Catalog.h"

#include "platform/db/Collation.h"
#include "platform/db/Connection.h"
#include "platform/db/ErrorText.h"
#include "platform/db/RowChecks.h"
#include "platform/db/Types.h"

#include <algorithm>
#include <limits>

namespace ks::db {

using sql::QuoteIdentifier;
using sql::QuoteText;

// Case folding makes one key for all spellings of a name: "MEET", "Meet" and "meet" become "meet".
// Whatever goes into or looks in byName_ has to pass through here.
QString NameKey(const QString& name) {
    return name.toCaseFolded();
}

// The plain comparison comes first and spares the two folded strings when it matches; folding then
// catches names that are equal only after full case folding.
int TableMeta::fieldIndex(const QString& n) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(n, Qt::CaseInsensitive) == 0 || NameKey(fields[i].name) == NameKey(n))
            return static_cast<int>(i);
    return -1;
}

// The pointer leads into the indexes vector, so it holds only until that vector or the table entry
// is changed.
const IndexMeta* TableMeta::findIndex(const QString& n) const {
    for (const auto& ix : indexes)
        if (NameKey(ix.def.name) == NameKey(n)) return &ix;
    return nullptr;
}

const IndexMeta* TableMeta::primaryIndex() const {
    for (const auto& ix : indexes)
        if (ix.def.primary) return &ix;
    return nullptr;
}

// False for every field of a table without a primary index. With a primary index over several
// fields, each of them counts.
bool TableMeta::isPrimaryField(int ordinal) const {
    const IndexMeta* p = primaryIndex();
    return p && std::find(p->ordinals.begin(), p->ordinals.end(), ordinal) != p->ordinals.end();
}

// Finds temporary tables as well as stored ones, and gives null for an unknown name. The pointer
// ends with the next load, or with a reload of that table.
const TableMeta* StoredCatalog::table(const QString& name) const {
    return byName_.value(NameKey(name), nullptr);
}

const TableMeta* StoredCatalog::tableById(int tid) const {
    for (const auto& t : tables_)
        if (t->tid == tid) return t.get();
    return nullptr;
}

std::vector<const TableMeta*> StoredCatalog::tables() const {
    return listed_;
}

namespace {

// The fields, indexes and index fields of the tables in BY_ID, read with FILTER (a WHERE clause
// over tid, bound to TID when it is not 0).
void LoadTableParts(Connection& c, const QHash<int, TableMeta*>& byId, const QString& filter, int tid) {
    // The whole load passes an empty filter and tid 0, so nothing is bound; a single-table load
    // has exactly one parameter, the tid.
    auto query = [&](const char* head, const char* order) {
        Stmt s = c.prepare(QLatin1String(head) + filter + QLatin1String(order));
        if (tid) s.bindInt(1, tid);
        return s;
    };
    {
        Stmt s = query("SELECT tid, fid, name, type, size, attributes, required, zerolen, defval FROM ks_fields",
                       " ORDER BY tid, ordinal");
        while (s.step()) {
            TableMeta* t = byId.value(static_cast<int>(s.intValue(0)), nullptr);
            // Rows whose tid has no entry in byId are passed over.
            if (!t) continue;
            sql::FieldInfo f;
            f.name = s.textValue(2);
            f.type = static_cast<int>(s.intValue(3));
            f.size = static_cast<int>(s.intValue(4));
            f.attributes = static_cast<int>(s.intValue(5));
            f.required = s.intValue(6) != 0;
            f.allowZeroLength = s.intValue(7) != 0;
            f.defaultValue = s.textValue(8);
            // The position is counted here and not taken from the stored ordinal, which only
            // sorts. Stored ordinals 0, 1, 3 become positions 0, 1, 2, so ordinal always equals
            // the index in fields.
            f.ordinal = static_cast<int>(t->fields.size());
            t->fields.push_back(f);
            // fids runs parallel to fields: the trigger names and counter updates take the id at
            // the same index.
            t->fids.push_back(static_cast<int>(s.intValue(1)));
        }
    }
    {
        Stmt s = query("SELECT tid, iid, name, sqlname, isprimary, isunique, ignorenulls, required FROM ks_indexes",
                       " ORDER BY tid, iid");
        while (s.step()) {
            TableMeta* t = byId.value(static_cast<int>(s.intValue(0)), nullptr);
            if (!t) continue;
            IndexMeta ix;
            ix.iid = static_cast<int>(s.intValue(1));
            ix.def.name = s.textValue(2);
            ix.sqlName = s.textValue(3);
            ix.def.primary = s.intValue(4) != 0;
            ix.def.unique = s.intValue(5) != 0;
            ix.def.ignoreNulls = s.intValue(6) != 0;
            ix.def.required = s.intValue(7) != 0;
            t->indexes.push_back(ix);
        }
    }
    {
        // Read last, because each row needs its index entry and the finished field list to turn a
        // name into a position.
        Stmt s = query("SELECT tid, iid, name, descending FROM ks_indexfields", " ORDER BY tid, iid, pos");
        while (s.step()) {
            TableMeta* t = byId.value(static_cast<int>(s.intValue(0)), nullptr);
            if (!t) continue;
            int iid = static_cast<int>(s.intValue(1));
            for (auto& ix : t->indexes) {
                if (ix.iid != iid) continue;
                sql::IndexField f;
                f.name = s.textValue(2);
                f.descending = s.intValue(3) != 0;
                ix.def.fields.push_back(f);
                // Added together with def.fields, so both lists keep the same length; a name that
                // matches no field is entered as -1.
                ix.ordinals.push_back(t->fieldIndex(f.name));
            }
        }
    }
    // Runs once fields and indexes are complete for every table in byId.
    for (TableMeta* t : byId) NoteWriteChecks(*t);
}

} // namespace

// Discards everything and reads it again, so TableMeta pointers handed out earlier become invalid,
// and entries made by addTemporary are gone too.
void StoredCatalog::load(Connection& c) {
    listed_.clear();
    tables_.clear();
    byName_.clear();
    QHash<int, TableMeta*> byId;
    {
        Stmt s = c.prepare(QStringLiteral("SELECT tid, name FROM ks_tables ORDER BY tid"));
        while (s.step()) {
            auto t = std::make_unique<TableMeta>();
            t->tid = static_cast<int>(s.intValue(0));
            t->name = s.textValue(1);
            // The raw pointer stays good after the move into tables_ below, since moving a
            // unique_ptr does not move the object it owns.
            byId.insert(t->tid, t.get());
            byName_.insert(NameKey(t->name), t.get());
            tables_.push_back(std::move(t));
        }
    }
    LoadTableParts(c, byId, QString(), 0);
    list();
    generation_ = ReadGeneration(c);
    ++version_;
}

// Reads the new entry first and then covers four cases: replaced, gone, added, or unknown both
// before and now. The other entries keep their addresses, so pointers to them stay valid.
void StoredCatalog::reloadTable(Connection& c, int tid, qint64 generation) {
    std::unique_ptr<TableMeta> fresh;
    {
        Stmt s = c.prepare(QStringLiteral("SELECT name FROM ks_tables WHERE tid = ?"));
        s.bindInt(1, tid);
        if (s.step()) {
            fresh = std::make_unique<TableMeta>();
            fresh->tid = tid;
            fresh->name = s.textValue(0);
        }
    }
    // "+tid": a scan, not the index, as the whole load reads them. Read through the index, the
    // statistics the closing leaves would change the file.
    if (fresh) LoadTableParts(c, {{tid, fresh.get()}}, QStringLiteral(" WHERE +tid = ?"), tid);
    auto at = std::find_if(tables_.begin(), tables_.end(), [tid](const auto& t) { return t->tid == tid; });
    if (at != tables_.end()) {
        // The old name is removed while the old entry still exists. After a rename from Heat to
        // Round, the key "heat" would otherwise lead to a freed entry; the new name is entered
        // further down.
        byName_.remove(NameKey((*at)->name));
        if (fresh)
            *at = std::move(fresh);
        else
            tables_.erase(at);
    } else if (fresh) {
        // In tid order, as load() reads them.
        at = std::find_if(tables_.begin(), tables_.end(), [tid](const auto& t) { return t->tid > tid; });
        // Goes before the first larger tid: with 1, 2 and 5 present, a new 3 lands before 5.
        // Without a larger one it goes to the end.
        at = tables_.insert(at, std::move(fresh));
    }
    for (const auto& t : tables_)
        if (t->tid == tid) byName_.insert(NameKey(t->name), t.get());
    // listed_ may still hold the pointer of the entry just replaced or erased, so it is built anew
    // before anyone walks it.
    list();
    generation_ = generation;
    ++version_;
}

void StoredCatalog::list() {
    listed_.clear();
    // Temporary tables have negative tids and are left out here, though table() and tableById()
    // find them.
    for (const auto& t : tables_)
        if (t->tid > 0) listed_.push_back(t.get());
    std::sort(listed_.begin(), listed_.end(),
              [](const TableMeta* a, const TableMeta* b) { return CompareJetText(a->name, b->name) < 0; });
}

// Stores a copy, so the caller's object may go. A stored table of the same name is hidden from
// lookups by name, because the hash keeps one entry a key. The sorted list and version_ do not
// change.
void StoredCatalog::addTemporary(const TableMeta& t) {
    auto copy = std::make_unique<TableMeta>(t);
    byName_.insert(NameKey(copy->name), copy.get());
    tables_.push_back(std::move(copy));
}

// The counter column holds the next value to hand out, so a new auto-increment field starts at 1.
// The generation row is put in here because BumpGeneration only updates it and would change
// nothing without it.
void CreateCatalogTables(Connection& c) {
    c.execScript(QStringLiteral(
        "CREATE TABLE ks_db(key TEXT PRIMARY KEY, value);"
        "CREATE TABLE ks_tables(tid INTEGER PRIMARY KEY, name TEXT NOT NULL);"
        "CREATE TABLE ks_fields(tid INTEGER NOT NULL, fid INTEGER NOT NULL, ordinal INTEGER NOT NULL, name TEXT NOT NULL,"
        " type INTEGER NOT NULL, size INTEGER NOT NULL, attributes INTEGER NOT NULL DEFAULT 0, required INTEGER NOT NULL DEFAULT "
        "0,"
        " zerolen INTEGER NOT NULL DEFAULT 0, defval TEXT, counter INTEGER NOT NULL DEFAULT 1, PRIMARY KEY(tid, fid));"
        "CREATE TABLE ks_indexes(tid INTEGER NOT NULL, iid INTEGER NOT NULL, name TEXT NOT NULL, sqlname TEXT NOT NULL,"
        " isprimary INTEGER NOT NULL, isunique INTEGER NOT NULL, ignorenulls INTEGER NOT NULL, required INTEGER NOT NULL,"
        " PRIMARY KEY(tid, iid));"
        "CREATE TABLE ks_indexfields(tid INTEGER NOT NULL, iid INTEGER NOT NULL, pos INTEGER NOT NULL, name TEXT NOT NULL,"
        " descending INTEGER NOT NULL, PRIMARY KEY(tid, iid, pos));"
        "INSERT INTO ks_db VALUES('generation', 1);"));
}

void BumpGeneration(Connection& c) {
    c.exec(QStringLiteral("UPDATE ks_db SET value = value + 1 WHERE key = 'generation'"));
}

qint64 ReadGeneration(Connection& c) {
    return c.queryInt(QStringLiteral("SELECT value FROM ks_db WHERE key = 'generation'"), 0);
}

// A missing key gives a null string. The generation shares this table, so the key 'generation' is
// already taken.
QString ReadSetting(Connection& c, const QString& key) {
    Stmt s = c.prepare(QStringLiteral("SELECT value FROM ks_db WHERE key = ?"));
    s.bindText(1, key);
    return s.step() ? s.textValue(0) : QString();
}

void WriteSetting(Connection& c, const QString& key, const QString& value) {
    // The key is the primary key, so writing it again replaces the row and does not add a second
    // one.
    Stmt s = c.prepare(QStringLiteral("INSERT OR REPLACE INTO ks_db(key, value) VALUES(?, ?)"));
    s.bindText(1, key).bindText(2, value);
    s.run();
}

// Only the type code matters here. Size, the required flag and auto-increment do not show in the
// declaration; auto-increment values come from the triggers. Booleans are the one type that cannot
// be Null. Text columns need the JETTEXT collation registered on the connection, as SQLite refuses
// comparisons with an unknown one.
QString ColumnDeclaration(const sql::FieldInfo& f) {
    switch (f.type) {
    case dbBoolean: return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    // clang-format off
    case dbByte: case dbInteger: case dbLong: case dbCurrency: return QStringLiteral("INTEGER");
    case dbSingle: case dbDouble: return QStringLiteral("REAL");
    case dbDate: return QStringLiteral("TEXT");
    case dbText: case dbMemo: return QStringLiteral("TEXT COLLATE JETTEXT");
    // clang-format on
    default: return QStringLiteral("BLOB");
    }
}

void DropTriggers(Connection& c, int tid) {
    std::vector<QString> names;
    {
        // An underscore is a wildcard in LIKE, hence the escapes: unescaped, the pattern for table
        // 1 would also match ks_tr_12_bi and drop a trigger of table 12.
        Stmt s = c.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE ? ESCAPE '\\'"));
        s.bindText(1, QStringLiteral("ks\\_tr\\_%1\\_%").arg(tid));
        while (s.step()) names.push_back(s.textValue(0));
    }
    // The names are gathered first and dropped after the query has ended, so the schema table is
    // not altered while it is being read.
    for (const auto& n : names) c.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + QuoteIdentifier(n));
}

// The insert trigger goes as a whole, so inserts run without the checks of the other fields until
// the table's triggers are made again. A field may have no check or counter trigger, which IF
// EXISTS allows for.
void DropFieldTriggers(Connection& c, int tid, int fid) {
    for (const QString& name : {QStringLiteral("ks_tr_%1_bi").arg(tid), QStringLiteral("ks_tr_%1_bu%2").arg(tid).arg(fid),
                                QStringLiteral("ks_tr_%1_ai%2").arg(tid).arg(fid)})
        c.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + QuoteIdentifier(name));
}

namespace {

struct TriggerText {
    QString name;
    QString sql;
};

// The checking and counting triggers of T in the order they are made: the insert checks, one
// update trigger a field, one counter trigger a counter field.
std::vector<TriggerText> TriggerTexts(const TableMeta& t) {
    std::vector<TriggerText> out;
    const QString table = QuoteIdentifier(t.name);
    std::vector<size_t> all(t.fields.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    // Before a row is added: its checks, and an explicit auto-increment value raises the counter
    // past it. One trigger, as each one costs every row a program of its own.
    QString before;
    const QString insertChecks = RowCheckCalls(t, all, false);
    if (!insertChecks.isEmpty()) before += QStringLiteral("SELECT %1; ").arg(insertChecks);
    for (size_t i = 0; i < t.fields.size(); ++i) {
        // The counter only ever rises here. With the counter at 12, an explicit 50 makes it 51;
        // with the counter at 60, the same 50 leaves it alone.
        if (!(t.fields[i].attributes & dbAutoIncrField)) continue;
        // The Null test first: it is decided once, before any row of ks_fields is looked at.
        // clang-format off
        before += QStringLiteral("UPDATE ks_fields SET counter = NEW.%1 + 1 WHERE NEW.%1 IS NOT NULL AND tid = %2 AND fid = %3 AND counter <= NEW.%1; ")
                      .arg(QuoteIdentifier(t.fields[i].name)).arg(t.tid).arg(t.fids[i]);
        // clang-format on
    }
    // A table with neither insert checks nor an auto-increment field gets no insert trigger at
    // all.
    if (!before.isEmpty()) {
        const QString name = QStringLiteral("ks_tr_%1_bi").arg(t.tid);
        out.push_back(
            {name,
             QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 BEGIN %3END").arg(QuoteIdentifier(name), table, before)});
    }
    // One update trigger a field, so that a statement pays only for the fields it sets.
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const QString checks = RowCheckCalls(t, {i}, true);
        if (checks.isEmpty()) continue;
        // The name carries the field's stable id and not its position, so it stays the same when
        // fields before it come or go.
        const QString name = QStringLiteral("ks_tr_%1_bu%2").arg(t.tid).arg(t.fids[i]);
        out.push_back({name, QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 BEGIN SELECT %4; END")
                                 .arg(QuoteIdentifier(name), QuoteIdentifier(t.fields[i].name), table, checks)});
    }
    // A row added without a value takes the counter.
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const auto& f = t.fields[i];
        if (!(f.attributes & dbAutoIncrField)) continue;
        const QString col = QuoteIdentifier(f.name);
        const QString where = QStringLiteral("tid = %1 AND fid = %2").arg(t.tid).arg(t.fids[i]);
        const QString name = QStringLiteral("ks_tr_%1_ai%2").arg(t.tid).arg(t.fids[i]);
        // The row takes the counter first and the counter moves on after that. With the counter at
        // 12, the new row gets 12 and the next one 13. Swapping the two updates would skip a
        // value.
        out.push_back(
            {name, QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NULL BEGIN "
                                  "UPDATE %2 SET %3 = (SELECT counter FROM ks_fields WHERE %4) WHERE rowid = NEW.rowid; "
                                  "UPDATE ks_fields SET counter = counter + 1 WHERE %4; END")
                       .arg(QuoteIdentifier(name), table, col, where)});
    }
    return out;
}

// The kind of a trigger by its name (bi, bu or ai): triggers of one kind fire on the same
// statements, in the order they were made.
QString TriggerKind(const QString& name) {
    // The two letters after the last underscore, so a field id behind them does not matter:
    // ks_tr_7_bu12 gives "bu".
    const int at = name.lastIndexOf(QLatin1Char('_'));
    return name.mid(at + 1, 2);
}

} // namespace

// The texts have no IF NOT EXISTS, so a trigger that is still there makes SQLite refuse its
// namesake; DropTriggers has to come first.
void CreateTriggers(Connection& c, const TableMeta& t) {
    for (const auto& tr : TriggerTexts(t)) c.exec(tr.sql);
}

// Compares the trigger texts stored in the file with those the catalog entry asks for now. When
// they all agree, nothing is dropped or created.
void UpdateTriggers(Connection& c, const TableMeta& t) {
    std::vector<TriggerText> have;
    {
        Stmt s = c.prepare(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE ? ESCAPE '\\' ORDER BY rowid"));
        // The order by rowid gives the triggers as they were made, which the comparison from the
        // front below relies on.
        s.bindText(1, QStringLiteral("ks\\_tr\\_%1\\_%").arg(t.tid));
        while (s.step()) have.push_back({s.textValue(0), s.textValue(1)});
    }
    const std::vector<TriggerText> want = TriggerTexts(t);
    // Of each kind, the triggers up to the first that differs stay; the rest are made again in
    // their order, so the file ends as dropping and making them all would leave it.
    std::vector<const TriggerText*> make;
    // h and w point into have and want, so neither vector may grow from here on.
    for (const char* kind : {"bi", "bu", "ai"}) {
        std::vector<const TriggerText*> h, w;
        for (const auto& x : have)
            if (TriggerKind(x.name) == QLatin1String(kind)) h.push_back(&x);
        for (const auto& x : want)
            if (TriggerKind(x.name) == QLatin1String(kind)) w.push_back(&x);
        // Counts the leading triggers equal in name and text. If the second of three update
        // triggers differs, same is 1: the second and third are dropped and made again, and the
        // first stays.
        size_t same = 0;
        while (same < h.size() && same < w.size() && h[same]->name == w[same]->name && h[same]->sql == w[same]->sql) ++same;
        for (size_t k = same; k < h.size(); ++k) c.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + QuoteIdentifier(h[k]->name));
        make.insert(make.end(), w.begin() + static_cast<std::ptrdiff_t>(same), w.end());
    }
    // Any other trigger of the table's prefix (none is made) goes as DropTriggers would drop it.
    for (const auto& x : have) {
        const QString kind = TriggerKind(x.name);
        if (kind != QLatin1String("bi") && kind != QLatin1String("bu") && kind != QLatin1String("ai"))
            c.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + QuoteIdentifier(x.name));
    }
    // Creation waits until all drops are done, so that each name is free. The list runs bi, bu,
    // ai, the order in which TriggerTexts makes them.
    for (const TriggerText* x : make) c.exec(x->sql);
}

// Walks tables(), so temporary tables are not touched. It changes only triggers in the file and
// leaves the catalog and its generation as they are.
void RecreateAllTriggers(Connection& c, const StoredCatalog& catalog) {
    for (const TableMeta* t : catalog.tables()) {
        DropTriggers(c, t->tid);
        CreateTriggers(c, *t);
    }
}

} // namespace ks::db
