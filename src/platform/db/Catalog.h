#pragma once
// The catalog kept inside every engine file (tables with the reserved prefix "ks_"): tables,
// fields with their type code, size, flags and default text in field order, indexes by their own
// name per table, auto-increment counters, and the file's own settings. SQLite's declarations,
// indexes and checking triggers follow from it.
#include "platform/db/sql/Translator.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace ks::db {

class Connection;

struct IndexMeta {
    int iid = 0;
    QString sqlName; // the SQLite index (database-wide name)
    sql::IndexDef def;
    std::vector<int> ordinals; // field positions of def.fields
};

struct TableMeta : sql::TableInfo {
    int tid = 0;
    std::vector<int> fids;                     // per field, its stable id
    std::vector<IndexMeta> indexes;            // in creation order
    int fieldIndex(const QString& name) const; // -1 when missing
    const IndexMeta* findIndex(const QString& name) const;
    const IndexMeta* primaryIndex() const;
    bool isPrimaryField(int ordinal) const;
};

class StoredCatalog : public sql::Catalog {
public:
    const sql::TableInfo* findTable(const QString& name) const override { return table(name); }
    const TableMeta* table(const QString& name) const;
    const TableMeta* tableById(int tid) const;
    // User tables of the file, alphabetical without regard to case.
    std::vector<const TableMeta*> tables() const;

    void load(Connection& c);
    // Table TID read again (added, changed or gone) and the rest kept, as load() would leave them
    // when no other table changed; GENERATION is the file's generation now.
    void reloadTable(Connection& c, int tid, qint64 generation);
    // A connection's own temporary table (a negative tid), found by name but not listed.
    void addTemporary(const TableMeta& t);
    quint64 version() const { return version_; }
    qint64 generation() const { return generation_; }

private:
    void list(); // listed_ from tables_
    std::vector<std::unique_ptr<TableMeta>> tables_;
    QHash<QString, TableMeta*> byName_;    // folded name
    std::vector<const TableMeta*> listed_; // tables() as load() sorted them: callers walk it by index
    quint64 version_ = 0;
    qint64 generation_ = -1;
};

// Names are matched without regard to case.
QString NameKey(const QString& name);

// The catalog's own tables in a new file.
void CreateCatalogTables(Connection& c);
// Bumps the catalog generation so that other connections reload.
void BumpGeneration(Connection& c);
qint64 ReadGeneration(Connection& c);
QString ReadSetting(Connection& c, const QString& key);
void WriteSetting(Connection& c, const QString& key, const QString& value);

// The SQLite declaration of a field ("INTEGER", "TEXT COLLATE JETTEXT", ...).
QString ColumnDeclaration(const sql::FieldInfo& f);
// Drops and re-creates the checking and counting triggers of a table from its catalog entry.
void DropTriggers(Connection& c, int tid);
void CreateTriggers(Connection& c, const TableMeta& t);
// The same end as DropTriggers and CreateTriggers, making again only the triggers whose text
// changed (and, to keep the order they fire in, the later ones of the same kind).
void UpdateTriggers(Connection& c, const TableMeta& t);
// Drops the triggers of table TID that name its field FID: the insert checks name every field,
// each other field's update and counter triggers name that field alone.
void DropFieldTriggers(Connection& c, int tid, int fid);

inline constexpr int kApplicationId = 0x4B535452; // "KSTR"
inline constexpr int kFormatVersion = 1;
// The form of the checking triggers (setting "checks"); a file with another one gets them anew
// when it is opened for writing.
inline constexpr int kRowChecksVersion = 3;
// Re-creates the checking and counting triggers of every table of the loaded catalog.
void RecreateAllTriggers(Connection& c, const StoredCatalog& catalog);

} // namespace ks::db
