// Changing the structure of a file: tables, fields and indexes through the catalog and SQLite
// together, each change in one statement group so that a failure leaves nothing half-made.
#include "platform/db/Coerce.h"
#include "platform/db/Engine.h"
#include "platform/db/ErrorText.h"
#include "platform/db/RowChecks.h"

#include <QSet>

namespace ks::db {

namespace {

// Text, memo and long binary are the variable types; NormalisedField turns this answer into
// dbFixedField or dbVariableField.
bool isFixedType(int type) {
    return type != dbText && type != dbMemo && type != dbLongBinary;
}

// The caller's size counts for text alone. A dbLong asked for with size 10 still gets 4, and memo
// and long binary fall to the default and get 0.
int fixedSize(int type, int size) {
    switch (type) {
    // clang-format off
    case dbBoolean: case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong: case dbSingle: return 4;
    case dbCurrency: case dbDouble: case dbDate: return 8;
    // clang-format on
    case dbGUID: return 16;
    case dbText: return size > 0 ? size : 50;
    default: return 0;
    }
}

// The methods below call this on new names before they open a statement group, so a refused name
// costs no rollback.
void checkName(const QString& name) {
    if (!sql::IsValidName(name)) Raise(errNotValidName, name);
}

} // namespace

// The stored form of a field definition: sizes of fixed types, the attribute bits read back.
sql::FieldInfo NormalisedField(sql::FieldInfo f) {
    // A definition without a type becomes text, and the next line then sees it as text and gives
    // it a size.
    if (f.type == 0) f.type = dbText;
    // Text sizes end up between 1 and 255: 0 or a negative size becomes 50, 300 becomes 255, 80
    // stays 80.
    if (f.type == dbText && (f.size <= 0 || f.size > 255)) f.size = f.size > 255 ? 255 : 50;
    f.size = fixedSize(f.type, f.size);
    // The auto-increment bit survives on dbLong alone. It must be cleared before the next line,
    // which rebuilds the attributes from that bit and the fixed or variable flag and drops every
    // other bit the caller set.
    if (f.type != dbLong) f.attributes &= ~dbAutoIncrField;
    f.attributes = (f.attributes & dbAutoIncrField) | (isFixedType(f.type) ? dbFixedField : dbVariableField);
    return f;
}

namespace {

// FID is the field's lasting identity and ORDINAL its current position: dropField shifts ordinals
// but leaves fids alone. The counter column starts at 1.
void insertFieldRow(Connection& c, int tid, int fid, int ordinal, const sql::FieldInfo& f) {
    Stmt s = c.prepare(QStringLiteral(
        "INSERT INTO ks_fields(tid, fid, ordinal, name, type, size, attributes, required, zerolen, defval, counter)"
        " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"));
    // clang-format off
    s.bindInt(1, tid).bindInt(2, fid).bindInt(3, ordinal).bindText(4, f.name).bindInt(5, f.type).bindInt(6, f.size)
        .bindInt(7, f.attributes).bindInt(8, f.required ? 1 : 0).bindInt(9, f.allowZeroLength ? 1 : 0);
    // An empty default is stored as Null, so "no default" has one form in the catalog.
    if (f.defaultValue.isEmpty()) s.bindNull(10); else s.bindText(10, f.defaultValue);
    // clang-format on
    s.run();
}

// BUMPS: how often this change raised the generation so far (0 or 1).
void regenerate(DatabaseImpl& d, int tid, int bumps = 0) {
    // The reload comes first because the triggers are made from the catalog's entry, which must
    // already show the change. When the reload finds no such table, its triggers go instead.
    d.reloadTable(tid, bumps);
    if (const TableMeta* t = d.catalog.tableById(tid))
        UpdateTriggers(d.conn, *t);
    else
        DropTriggers(d.conn, tid);
}

// The SQLite index of IX on TABLE, whose fields are FIELDS.
void createSqliteIndex(Connection& c, const QString& table, const std::vector<sql::FieldInfo>& fields, const IndexMeta& ix) {
    // ix.ordinals and ix.def.fields run in parallel. The names come from FIELDS by ordinal, so
    // retypeField can pass its changed list. Ordinals {2, 0} over fields a, b, c with the first
    // one descending give "c DESC, a", each name quoted.
    QString cols;
    for (size_t k = 0; k < ix.ordinals.size(); ++k)
        cols += (k ? QStringLiteral(", ") : QString()) + QuoteIdentifier(fields[static_cast<size_t>(ix.ordinals[k])].name)
                + (ix.def.fields[k].descending ? QStringLiteral(" DESC") : QString());
    // One arg call with all four strings fills the places in a single pass, so a percent sign and
    // digit inside a name is not taken for another place.
    c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
               .arg(ix.def.unique ? QStringLiteral("UNIQUE ") : QString(), QuoteIdentifier(ix.sqlName), QuoteIdentifier(table),
                    cols));
}

// For changes whose triggers are already right. The generation is raised inside the group, so it
// is committed together with the change; the reload after the commit is told of that one raise.
void finish(DatabaseImpl& d, StatementGroup& g, int tid) {
    BumpGeneration(d.conn);
    g.commit();
    d.reloadTable(tid, 1);
    BumpWriteEpoch();
}

// REGENERATE and FINISH in one: the generation is raised first, so the one catalog load that the
// new triggers need reads it too, and a schema change costs one load instead of two.
void regenerateAndFinish(DatabaseImpl& d, StatementGroup& g, int tid) {
    // The triggers are also made before the commit, so a failure while making them undoes the
    // structure change as well.
    BumpGeneration(d.conn);
    regenerate(d, tid, 1);
    g.commit();
    BumpWriteEpoch();
}

} // namespace

// The table is first entered in ks_tables and ks_fields, then made in SQLite, then loaded into the
// catalog, and last given its indexes through createIndex, all inside one outer group. An index
// that cannot be made therefore undoes the table too.
void DatabaseImpl::createTable(const QString& name, const std::vector<sql::FieldInfo>& fieldsIn,
                               const std::vector<sql::IndexDef>& indexes) {
    checkUsable();
    checkWritable();
    checkName(name);
    if (catalog.table(name)) Raise(errTableExists, name);
    {
        // The catalog knows the program's tables, while sqlite_master also lists indexes, views
        // and the engine's own ks_ tables. NOCASE matches SQLite's own view of names.
        Stmt s = conn.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE"));
        s.bindText(1, name);
        if (s.step()) Raise(errTableExists, name);
    }
    std::vector<sql::FieldInfo> fields;
    // Duplicates are found by NameKey, so names that differ in case alone, such as "Id" and "ID",
    // count as the same field.
    QSet<QString> seen;
    for (const auto& f0 : fieldsIn) {
        checkName(f0.name);
        if (seen.contains(NameKey(f0.name))) Raise(errFieldDefinedTwice, f0.name);
        seen.insert(NameKey(f0.name));
        fields.push_back(NormalisedField(f0));
    }
    StatementGroup g(*this);
    {
        Stmt s = conn.prepare(QStringLiteral("INSERT INTO ks_tables(name) VALUES(?)"));
        s.bindText(1, name);
        s.run();
    }
    // The row id of the new ks_tables row is the table's tid. It is read at once because the
    // ks_fields inserts below change what lastRowid gives.
    int tid = static_cast<int>(conn.lastRowid());
    QString cols;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) cols += QStringLiteral(", ");
        cols += QuoteIdentifier(fields[i].name) + QLatin1Char(' ') + ColumnDeclaration(fields[i]);
        // Fids count from 1 and ordinals from 0: the third field gets fid 3 and ordinal 2.
        insertFieldRow(conn, tid, static_cast<int>(i) + 1, static_cast<int>(i), fields[i]);
    }
    // SQLite makes no table without columns. The placeholder gets no row in ks_fields, so the
    // catalog does not count it as a field.
    if (fields.empty()) cols = QStringLiteral("ks_empty INTEGER");
    conn.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteIdentifier(name), cols));
    // createIndex looks the table up in the catalog, so the entry must be loaded before the loop
    // below. The generation has not been raised yet, hence no BUMPS.
    regenerate(*this, tid);
    for (const auto& ix : indexes) createIndex(name, ix);
    finish(*this, g, tid);
}

// The definition is built in memory as a TableMeta and kept in tempTables, with no rows in the ks_
// tables. Nothing is written to the file, so there is no checkWritable here.
void DatabaseImpl::createTempTable(const QString& name, const std::vector<sql::FieldInfo>& fieldsIn,
                                   const std::vector<sql::IndexDef>& indexes) {
    checkUsable();
    checkName(name);
    if (catalog.table(name)) Raise(errTableExists, name);
    {
        // Both schemas are searched because SQLite resolves a bare name to the temporary table
        // first: one named like an object of the file would hide it.
        Stmt s = conn.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE UNION ALL "
                                             "SELECT 1 FROM sqlite_temp_master WHERE name = ? COLLATE NOCASE"));
        s.bindText(1, name).bindText(2, name);
        if (s.step()) Raise(errTableExists, name);
    }
    TableMeta t;
    // Temporary tables have negative tids, which is how dropTable tells them from file tables. The
    // number is used up after the commit, so a failed attempt leaves it for the next one.
    t.tid = nextTempTid;
    t.name = name;
    QString cols;
    for (const auto& f0 : fieldsIn) {
        checkName(f0.name);
        // t.fields holds the fields accepted so far, so a hit means that an earlier field of this
        // definition has the same name.
        if (t.fieldIndex(f0.name) >= 0) Raise(errFieldDefinedTwice, f0.name);
        sql::FieldInfo f = NormalisedField(f0);
        // Counters live in the file's catalog, which a private table must not touch.
        if (f.attributes & dbAutoIncrField) Raise(errInvalidArgument, f.name);
        f.ordinal = static_cast<int>(t.fields.size());
        cols += (cols.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(f.name) + QLatin1Char(' ')
                + ColumnDeclaration(f);
        t.fields.push_back(f);
        t.fids.push_back(f.ordinal + 1);
    }
    // Unlike createTable, an empty field list is refused here instead of getting a placeholder
    // column.
    if (t.fields.empty()) Raise(errInvalidArgument, name);
    for (const auto& ix : indexes) {
        checkName(ix.name);
        if (t.findIndex(ix.name)) Raise(errIndexExists, ix.name);
        if (ix.primary && t.primaryIndex()) Raise(errPrimaryKeyExists);
        if (ix.fields.empty()) Raise(errInvalidArgument, ix.name);
        IndexMeta m;
        m.iid = static_cast<int>(t.indexes.size()) + 1;
        // Table -1 and index 2 give ks_ix_t1_2. The "t" keeps the name apart from ks_ix_1_2, the
        // second index of file table 1.
        m.sqlName = QStringLiteral("ks_ix_t%1_%2").arg(-t.tid).arg(m.iid);
        m.def = ix;
        // The loop changes the copy in m, not the caller's definition: each field takes the
        // spelling the table uses, and its ordinal is noted in the same order for
        // createSqliteIndex.
        for (auto& f : m.def.fields) {
            int o = t.fieldIndex(f.name);
            if (o < 0) Raise(errItemNotFound, f.name);
            f.name = t.fields[static_cast<size_t>(o)].name;
            m.ordinals.push_back(o);
        }
        t.indexes.push_back(m);
    }
    NoteWriteChecks(t);
    StatementGroup g(*this);
    conn.exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(QuoteIdentifier(name), cols));
    CreateTriggers(conn, t); // on a temporary table they are temporary too
    for (const auto& ix : t.indexes) createSqliteIndex(conn, name, t.fields, ix);
    g.commit();
    --nextTempTid;
    // The checks above found no living table of this name, so an entry that still bears it
    // describes a table already dropped. Removing it keeps one entry for each name.
    std::erase_if(tempTables, [&](const TableMeta& x) { return NameKey(x.name) == NameKey(name); });
    tempTables.push_back(std::move(t));
    reloadCatalog();
    BumpWriteEpoch();
}

void DatabaseImpl::dropTable(const QString& name) {
    checkUsable();
    const TableMeta& t = table(name);
    // The tid and the stored spelling are copied, because the reload at the end replaces the
    // catalog entry that t refers to.
    int tid = t.tid;
    QString stored = t.name;
    checkTableNotInUse(tid);
    // A temporary table has no catalog rows to delete and needs no writable file. The temp. prefix
    // keeps the statement from reaching a table of the file, and a single statement needs no
    // group.
    if (tid < 0) {
        conn.exec(QStringLiteral("DROP TABLE temp.") + QuoteIdentifier(stored));
        reloadCatalog();
        BumpWriteEpoch();
        return;
    }
    checkWritable();
    StatementGroup g(*this);
    DropTriggers(conn, tid);
    conn.exec(QStringLiteral("DROP TABLE ") + QuoteIdentifier(stored));
    // SQLite drops the table's indexes along with it; what is left are the catalog rows, which all
    // four tables key by tid.
    for (const char* tbl : {"ks_tables", "ks_fields", "ks_indexes", "ks_indexfields"}) {
        Stmt s = conn.prepare(QStringLiteral("DELETE FROM %1 WHERE tid = ?").arg(QLatin1String(tbl)));
        s.bindInt(1, tid);
        s.run();
    }
    finish(*this, g, tid);
}

void DatabaseImpl::renameTable(const QString& name, const QString& newName) {
    checkUsable();
    checkWritable();
    const TableMeta& t = fileTable(name);
    int tid = t.tid;
    QString stored = t.name;
    checkName(newName);
    const TableMeta* other = catalog.table(newName);
    // Finding the table itself under the new name is allowed: that is a change of spelling, such
    // as "orders" to "Orders".
    if (other && other->tid != tid) Raise(errTableExists, newName);
    checkTableNotInUse(tid);
    StatementGroup g(*this);
    // The triggers are dropped before the rename and made again for the new name by
    // regenerateAndFinish.
    DropTriggers(conn, tid);
    if (NameKey(stored) == NameKey(newName)) {
        // A change of case only: SQLite sees the same name, so go through a temporary one.
        conn.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                      .arg(QuoteIdentifier(stored), QuoteIdentifier(QStringLiteral("ks_rename_tmp"))));
        conn.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                      .arg(QuoteIdentifier(QStringLiteral("ks_rename_tmp")), QuoteIdentifier(newName)));
    } else {
        conn.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QuoteIdentifier(stored), QuoteIdentifier(newName)));
    }
    {
        // The rows of fields and indexes refer to the table by tid, and SQLite's index names are
        // built from the tid, so this is the one catalog row that holds the name.
        Stmt s = conn.prepare(QStringLiteral("UPDATE ks_tables SET name = ? WHERE tid = ?"));
        s.bindText(1, newName).bindInt(2, tid);
        s.run();
    }
    regenerateAndFinish(*this, g, tid);
}

void DatabaseImpl::addField(const QString& tableName, sql::FieldInfo f) {
    checkUsable();
    checkWritable();
    const TableMeta& t = fileTable(tableName);
    int tid = t.tid;
    checkName(f.name);
    if (t.fieldIndex(f.name) >= 0) Raise(errFieldDefinedTwice, f.name);
    f = NormalisedField(f);
    int fid = 1;
    // The new fid is one past the highest in use, so gaps are not filled: fids 1, 3 and 4 give 5,
    // not 2.
    for (int x : t.fids) fid = std::max(fid, x + 1);
    int ordinal = static_cast<int>(t.fields.size());
    QString stored = t.name;
    StatementGroup g(*this);
    // No DEFAULT clause: rows that exist read Null (Booleans False), the default is for new rows.
    conn.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                  .arg(QuoteIdentifier(stored), QuoteIdentifier(f.name), ColumnDeclaration(f)));
    insertFieldRow(conn, tid, fid, ordinal, f);
    regenerateAndFinish(*this, g, tid);
}

void DatabaseImpl::dropField(const QString& tableName, const QString& field) {
    checkUsable();
    checkWritable();
    const TableMeta& t = fileTable(tableName);
    int tid = t.tid;
    int i = t.fieldIndex(field);
    if (i < 0) Raise(errItemNotFound, field);
    // A field that any index uses is refused here with the engine's own error; SQLite would not
    // drop an indexed column either.
    for (const auto& ix : t.indexes)
        for (int o : ix.ordinals)
            if (o == i) Raise(errFieldInIndex, t.fields[static_cast<size_t>(i)].name);
    checkTableNotInUse(tid);
    QString stored = t.name, col = t.fields[static_cast<size_t>(i)].name;
    int fid = t.fids[static_cast<size_t>(i)];
    StatementGroup g(*this);
    // SQLite refuses to drop a column that a trigger still names, so the field's own triggers go
    // first. The regeneration at the end brings the others up to date.
    DropFieldTriggers(conn, tid, fid);
    if (t.fields.size() == 1) {
        conn.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN ks_empty INTEGER").arg(QuoteIdentifier(stored)));
    }
    conn.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QuoteIdentifier(stored), QuoteIdentifier(col)));
    {
        Stmt s = conn.prepare(QStringLiteral("DELETE FROM ks_fields WHERE tid = ? AND fid = ?"));
        s.bindInt(1, tid).bindInt(2, fid);
        s.run();
        // Closes the gap in the positions: with ordinals 0 to 3, dropping 1 turns 2 and 3 into 1
        // and 2. Fids stay, and ks_indexfields holds names rather than positions, so neither needs
        // a change.
        Stmt r = conn.prepare(QStringLiteral("UPDATE ks_fields SET ordinal = ordinal - 1 WHERE tid = ? AND ordinal > ?"));
        r.bindInt(1, tid).bindInt(2, i);
        r.run();
    }
    regenerateAndFinish(*this, g, tid);
}

void DatabaseImpl::renameField(const QString& tableName, const QString& field, const QString& newName) {
    checkUsable();
    checkWritable();
    const TableMeta& t = fileTable(tableName);
    int tid = t.tid;
    int i = t.fieldIndex(field);
    if (i < 0) Raise(errItemNotFound, field);
    checkName(newName);
    int j = t.fieldIndex(newName);
    // A hit on the field itself passes, so a field can be renamed to another spelling of its own
    // name.
    if (j >= 0 && j != i) Raise(errFieldDefinedTwice, newName);
    checkTableNotInUse(tid);
    QString stored = t.name, col = t.fields[static_cast<size_t>(i)].name;
    int fid = t.fids[static_cast<size_t>(i)];
    StatementGroup g(*this);
    DropTriggers(conn, tid);
    // As in renameTable, a change of case goes through a temporary name.
    if (NameKey(col) == NameKey(newName)) {
        conn.exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO ks_rename_tmp")
                      .arg(QuoteIdentifier(stored), QuoteIdentifier(col)));
        conn.exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN ks_rename_tmp TO %2")
                      .arg(QuoteIdentifier(stored), QuoteIdentifier(newName)));
    } else {
        conn.exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                      .arg(QuoteIdentifier(stored), QuoteIdentifier(col), QuoteIdentifier(newName)));
    }
    {
        Stmt s = conn.prepare(QStringLiteral("UPDATE ks_fields SET name = ? WHERE tid = ? AND fid = ?"));
        s.bindText(1, newName).bindInt(2, tid).bindInt(3, fid);
        s.run();
        // ks_indexfields refers to fields by name, so it must follow the rename or the catalog's
        // indexes would name a missing field. SQLite adjusts its own indexes when it renames the
        // column.
        Stmt r = conn.prepare(QStringLiteral("UPDATE ks_indexfields SET name = ? WHERE tid = ? AND name = ? COLLATE NOCASE"));
        r.bindText(1, newName).bindInt(2, tid).bindText(3, col);
        r.run();
    }
    regenerateAndFinish(*this, g, tid);
}

void DatabaseImpl::alterField(const QString& tableName, const sql::FieldInfo& f0) {
    checkUsable();
    checkWritable();
    const TableMeta& t = fileTable(tableName);
    int tid = t.tid;
    int i = t.fieldIndex(f0.name);
    if (i < 0) Raise(errItemNotFound, f0.name);
    // This refers into the catalog, so it is read only before regenerateAndFinish reloads the
    // entry.
    const sql::FieldInfo& old = t.fields[static_cast<size_t>(i)];
    sql::FieldInfo f = NormalisedField(f0);
    // The name given serves to find the field; its stored spelling is kept, and a new name is
    // renameField's work.
    f.name = old.name;
    // A new type or a new column declaration needs the table rebuilt. Any other change, such as a
    // size that leaves the declaration as it was, is made in place below.
    if (f.type != old.type || ColumnDeclaration(f) != ColumnDeclaration(old)) {
        retypeField(t, i, f);
        return;
    }
    checkTableNotInUse(tid);
    QString stored = t.name;
    int fid = t.fids[static_cast<size_t>(i)];
    StatementGroup g(*this);
    // With the triggers gone, the UPDATE below does not run the row checks made for the old
    // definition.
    DropTriggers(conn, tid);
    // Every stored value must take the new definition, or nothing changes.
    conn.exec(QStringLiteral("UPDATE %1 SET %2 = jet_coerce(%2, %3, %4, %5)")
                  .arg(QuoteIdentifier(stored), QuoteIdentifier(old.name))
                  .arg(f.type)
                  .arg(f.size)
                  .arg(sql::QuoteText(stored + QLatin1Char('.') + old.name)));
    {
        // required, zerolen and defval are left as stored: this path does not take them from the
        // definition given, and setFieldFlags is the way to change them.
        Stmt s =
            conn.prepare(QStringLiteral("UPDATE ks_fields SET type = ?, size = ?, attributes = ? WHERE tid = ? AND fid = ?"));
        s.bindInt(1, f.type).bindInt(2, f.size).bindInt(3, f.attributes).bindInt(4, tid).bindInt(5, fid);
        s.run();
    }
    // A field that becomes a counter continues past the values it holds.
    if ((f.attributes & dbAutoIncrField) && !(old.attributes & dbAutoIncrField)) setCounterPastValues(tid, fid, stored, old.name);
    regenerateAndFinish(*this, g, tid);
}

void DatabaseImpl::retypeField(const TableMeta& t, int ordinal, sql::FieldInfo f) {
    const int tid = t.tid;
    // Copied, since the old definition is needed beside the new one. t itself may be used until
    // regenerateAndFinish, as nothing before that reloads the catalog.
    const sql::FieldInfo old = t.fields[static_cast<size_t>(ordinal)];
    const QString stored = t.name, label = t.name + QLatin1Char('.') + old.name;
    const int fid = t.fids[static_cast<size_t>(ordinal)];
    checkTableNotInUse(tid);
    // The field keeps its flags where the new type has them; a default the new type cannot read goes.
    f.required = old.required;
    // Zero-length strings have a meaning for text and memo alone, so any other new type loses the
    // flag.
    f.allowZeroLength = old.allowZeroLength && (f.type == dbText || f.type == dbMemo);
    f.defaultValue = old.defaultValue;
    if (!f.defaultValue.isEmpty()) {
        try {
            (void)EvaluateDefault(f.defaultValue, f.type, f.size);
        } catch (const EngineError&) {
            f.defaultValue.clear();
        }
    }
    std::vector<sql::FieldInfo> fields = t.fields;
    fields[static_cast<size_t>(ordinal)] = f;
    // Each list starts with a comma. COLS and MARKS follow rowid and its mark, giving "rowid, a,
    // b" and "?, ?, ?" for two fields; DECL stands alone, so mid(2) cuts its first comma and
    // space.
    QString decl, cols, marks;
    for (size_t k = 0; k < fields.size(); ++k) {
        decl += QStringLiteral(", ") + QuoteIdentifier(fields[k].name) + QLatin1Char(' ') + ColumnDeclaration(fields[k]);
        cols += QStringLiteral(", ") + QuoteIdentifier(fields[k].name);
        marks += QStringLiteral(", ?");
    }
    const QString scratch = QStringLiteral("ks_retype_%1").arg(tid);
    StatementGroup g(*this);
    DropTriggers(conn, tid);
    // SQLite cannot change a column's declaration: the rows move to a new table, every value of
    // the field converted by the engine's rules (the first one that does not convert stops it all),
    // keeping their row ids, and the table's indexes are made again over the new table.
    conn.exec(QStringLiteral("DROP TABLE IF EXISTS ") + QuoteIdentifier(scratch));
    conn.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteIdentifier(scratch), decl.mid(2)));
    {
        // The block ends both statements before the DROP TABLE below, which SQLite refuses while a
        // statement is still reading the table.
        Stmt read = conn.prepare(QStringLiteral("SELECT rowid%1 FROM %2").arg(cols, QuoteIdentifier(stored)));
        Stmt write =
            conn.prepare(QStringLiteral("INSERT INTO %1 (rowid%2) VALUES (?%3)").arg(QuoteIdentifier(scratch), cols, marks));
        while (read.step()) {
            write.bindInt(1, read.intValue(0));
            for (size_t k = 0; k < fields.size(); ++k) {
                // Column 0 of the read is the row id, so field k is column k + 1; parameters count
                // from 1 with the row id first, so it is bound as k + 2. Each value is read by its
                // old type, and the changed field alone is converted.
                Variant v = read.value(static_cast<int>(k) + 1, t.fields[k].type);
                if (static_cast<int>(k) == ordinal) {
                    v = CoerceToField(v, f.type, f.size, label);
                    // A Boolean field holds no Null, so a Null of the old type becomes False.
                    if (f.type == dbBoolean && v.isNull()) v = Variant(false);
                }
                write.bind(static_cast<int>(k) + 2, v);
            }
            write.run();
            // Without the reset the statement could not take the next row's values.
            write.reset();
        }
    }
    // Dropping the old table also drops its indexes, which frees their names for the loop below.
    // That loop runs after the rename, so the indexes are made on the table under its final name.
    conn.exec(QStringLiteral("DROP TABLE ") + QuoteIdentifier(stored));
    conn.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QuoteIdentifier(scratch), QuoteIdentifier(stored)));
    // A unique index is checked anew over the converted values: if two of them have become equal,
    // it cannot be made and the whole change is undone.
    for (const auto& ix : t.indexes) createSqliteIndex(conn, stored, fields, ix);
    {
        // required is not in the list because it carries over unchanged.
        Stmt s = conn.prepare(QStringLiteral(
            "UPDATE ks_fields SET type = ?, size = ?, attributes = ?, zerolen = ?, defval = ? WHERE tid = ? AND fid = ?"));
        s.bindInt(1, f.type).bindInt(2, f.size).bindInt(3, f.attributes).bindInt(4, f.allowZeroLength ? 1 : 0);
        if (f.defaultValue.isEmpty())
            s.bindNull(5);
        else
            s.bindText(5, f.defaultValue);
        s.bindInt(6, tid).bindInt(7, fid);
        s.run();
    }
    if (f.attributes & dbAutoIncrField) setCounterPastValues(tid, fid, stored, f.name);
    regenerateAndFinish(*this, g, tid);
}

// Raises the counter to one past the highest value and does not lower it: counter 1 with values 3
// and 7 becomes 8, counter 20 stays 20, and an empty table gives 0 + 1 = 1. It opens no group
// itself, so it runs inside the caller's.
void DatabaseImpl::setCounterPastValues(int tid, int fid, const QString& table, const QString& field) {
    Stmt s = conn.prepare(QStringLiteral("UPDATE ks_fields SET counter = max(counter, (SELECT coalesce(max(%1), 0) + 1 FROM %2))"
                                         " WHERE tid = ? AND fid = ?")
                              .arg(QuoteIdentifier(field), QuoteIdentifier(table)));
    s.bindInt(1, tid).bindInt(2, fid);
    s.run();
}

// An argument left unset keeps the stored setting. All tests on existing rows come before the
// group, so a refused change has written nothing.
void DatabaseImpl::setFieldFlags(const QString& tableName, const QString& field, std::optional<bool> required,
                                 std::optional<bool> allowZeroLength, std::optional<QString> defaultValue) {
    checkUsable();
    checkWritable();
    const TableMeta& t = fileTable(tableName);
    int tid = t.tid;
    int i = t.fieldIndex(field);
    if (i < 0) Raise(errItemNotFound, field);
    const sql::FieldInfo& f = t.fields[static_cast<size_t>(i)];
    QString stored = t.name, col = QuoteIdentifier(f.name), label = t.name + QLatin1Char('.') + f.name;
    int fid = t.fids[static_cast<size_t>(i)];
    // The rows are counted only when the flag goes from off to on; one Null among them refuses the
    // change.
    if (required && *required && !f.required
        && conn.queryInt(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(QuoteIdentifier(stored), col)) > 0)
        Raise(errFieldRequired, label);
    // Counted only when the permission is being withdrawn. Nulls do not count as zero-length,
    // because their typeof is not text.
    if (allowZeroLength && !*allowZeroLength && f.allowZeroLength
        && conn.queryInt(QStringLiteral("SELECT count(*) FROM %1 WHERE typeof(%2) = 'text' AND length(%2) = 0")
                             .arg(QuoteIdentifier(stored), col))
               > 0)
        Raise(errZeroLength, label);
    StatementGroup g(*this);
    Stmt s = conn.prepare(QStringLiteral("UPDATE ks_fields SET required = ?, zerolen = ?, defval = ? WHERE tid = ? AND fid = ?"));
    s.bindInt(1, required.value_or(f.required) ? 1 : 0).bindInt(2, allowZeroLength.value_or(f.allowZeroLength) ? 1 : 0);
    // Unset keeps the old default, while an empty string given removes it, since it is stored as
    // Null.
    QString def = defaultValue.value_or(f.defaultValue);
    if (def.isEmpty())
        s.bindNull(3);
    else
        s.bindText(3, def);
    s.bindInt(4, tid).bindInt(5, fid);
    s.run();
    // This statement lives as long as the method, not in a block of its own, so it is let go
    // before the triggers are remade and the group commits.
    s.release();
    // A new default alone leaves the triggers as they are; the reload in finish is enough to make
    // it known.
    if (required || allowZeroLength) regenerate(*this, tid);
    finish(*this, g, tid);
}

void DatabaseImpl::createIndex(const QString& tableName, const sql::IndexDef& ix) {
    checkUsable();
    checkWritable();
    const TableMeta& t = fileTable(tableName);
    int tid = t.tid;
    checkName(ix.name);
    if (t.findIndex(ix.name)) Raise(errIndexExists, ix.name);
    if (ix.primary && t.primaryIndex()) Raise(errPrimaryKeyExists);
    if (ix.fields.empty()) Raise(errInvalidArgument, ix.name);
    QString stored = t.name;
    QString cols, nullTest;
    std::vector<QString> names;
    // Builds the column list and the Null test together: fields a and b give "a IS NULL OR b IS
    // NULL", so a Null in any one key field counts. The stored spellings are kept for
    // ks_indexfields.
    for (const auto& f : ix.fields) {
        int o = t.fieldIndex(f.name);
        if (o < 0) Raise(errItemNotFound, f.name);
        const QString& n = t.fields[static_cast<size_t>(o)].name;
        names.push_back(n);
        if (!cols.isEmpty()) {
            cols += QStringLiteral(", ");
            nullTest += QStringLiteral(" OR ");
        }
        cols += QuoteIdentifier(n) + (f.descending ? QStringLiteral(" DESC") : QString());
        nullTest += QuoteIdentifier(n) + QStringLiteral(" IS NULL");
    }
    // SQLite's unique index accepts any number of Nulls, so making it would not find these rows; a
    // primary key has to be checked here.
    if (ix.primary
        && conn.queryInt(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(QuoteIdentifier(stored), nullTest)) > 0)
        Raise(errNullInIndex);
    // One past the highest iid in use. With indexes 1 and 3 on table 5 the new one is 4, named
    // ks_ix_5_4.
    int iid = 1;
    for (const auto& x : t.indexes) iid = std::max(iid, x.iid + 1);
    QString sqlName = QStringLiteral("ks_ix_%1_%2").arg(tid).arg(iid);
    StatementGroup g(*this);
    // The name comes from numbers the catalog holds free, so an index already bearing it is one
    // the catalog does not know, and it would block the CREATE.
    conn.exec(QStringLiteral("DROP INDEX IF EXISTS ") + QuoteIdentifier(sqlName));
    // clang-format off
    conn.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                  .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), QuoteIdentifier(sqlName), QuoteIdentifier(stored), cols));
    {
        // The SQLite index itself takes just the uniqueness, the fields and their directions; the
        // remaining flags are kept in this row.
        Stmt s = conn.prepare(QStringLiteral(
            "INSERT INTO ks_indexes(tid, iid, name, sqlname, isprimary, isunique, ignorenulls, required) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
        s.bindInt(1, tid).bindInt(2, iid).bindText(3, ix.name).bindText(4, sqlName).bindInt(5, ix.primary)
            .bindInt(6, ix.unique).bindInt(7, ix.ignoreNulls).bindInt(8, ix.required);
        // clang-format on
        s.run();
        // pos keeps the order of the fields, which decides what the index can sort and search by.
        for (size_t k = 0; k < ix.fields.size(); ++k) {
            // clang-format off
            Stmt f = conn.prepare(QStringLiteral("INSERT INTO ks_indexfields(tid, iid, pos, name, descending) VALUES(?, ?, ?, ?, ?)"));
            f.bindInt(1, tid).bindInt(2, iid).bindInt(3, static_cast<qint64>(k)).bindText(4, names[k]).bindInt(5, ix.fields[k].descending);
            // clang-format on
            f.run();
        }
    }
    // The triggers are remade for a primary key alone; for other indexes the reload in finish
    // suffices. Within createTable this group is an inner one, and the outer group still decides
    // whether the index stays.
    if (ix.primary) regenerate(*this, tid);
    finish(*this, g, tid);
}

void DatabaseImpl::dropIndex(const QString& tableName, const QString& name) {
    checkUsable();
    checkWritable();
    const TableMeta& t = fileTable(tableName);
    int tid = t.tid;
    const IndexMeta* ix = t.findIndex(name);
    if (!ix) Raise(errItemNotFound, name);
    // What the steps below need is copied from the entry, as the reload replaces what ix points
    // to.
    int iid = ix->iid;
    bool primary = ix->def.primary;
    QString sqlName = ix->sqlName;
    checkTableNotInUse(tid);
    StatementGroup g(*this);
    conn.exec(QStringLiteral("DROP INDEX IF EXISTS ") + QuoteIdentifier(sqlName));
    for (const char* tbl : {"ks_indexes", "ks_indexfields"}) {
        Stmt s = conn.prepare(QStringLiteral("DELETE FROM %1 WHERE tid = ? AND iid = ?").arg(QLatin1String(tbl)));
        s.bindInt(1, tid).bindInt(2, iid);
        s.run();
    }
    // The index rows are already deleted, so the triggers are made from an entry without the
    // primary key.
    if (primary) regenerate(*this, tid);
    finish(*this, g, tid);
}

void DatabaseImpl::runDdl(const sql::DdlCommand& c) {
    using A = sql::DdlCommand::Action;
    // Each method checks its own arguments and opens its own group, so a command either takes
    // effect whole or raises and leaves the file as it was.
    switch (c.action) {
    case A::CreateTable: createTable(c.table, c.fields, c.indexes); break;
    case A::DropTable: dropTable(c.table); break;
    case A::AddColumn:
        // Adding and altering a column use the first definition of the list, so an empty list must
        // be refused before it is indexed.
        if (c.fields.empty()) Raise(errInvalidArgument);
        addField(c.table, c.fields[0]);
        break;
    case A::DropColumn: dropField(c.table, c.column); break;
    case A::AlterColumn:
        if (c.fields.empty()) Raise(errInvalidArgument);
        alterField(c.table, c.fields[0]);
        break;
    case A::CreateIndex:
        // The same holds for the index list, of which the first entry is made; CREATE TABLE passes
        // its whole list on to createTable instead.
        if (c.indexes.empty()) Raise(errInvalidArgument);
        createIndex(c.table, c.indexes[0]);
        break;
    case A::DropIndex: dropIndex(c.table, c.indexName); break;
    }
}

} // namespace ks::db
