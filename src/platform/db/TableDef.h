#pragma once
// Table definitions, fields and indexes: built before they are appended, and live views of the
// catalog after (changing a property of an appended field or table changes the file).
#include "platform/db/Types.h"
#include "platform/db/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace ks::db {

struct DatabaseImpl;
struct RecordsetImpl;
struct FieldState;
struct IndexState;
struct TableDefState;

// A field of a table definition, or of a recordset's current row (Value/SetValue).
class Field {
public:
    Field() = default;
    explicit Field(std::shared_ptr<FieldState> s) : s_(std::move(s)) {}

    QString Name() const;
    void SetName(const QString& name); // on an appended field: renames the column
    int Type() const;
    void SetType(int type);
    int Size() const;
    void SetSize(int size);
    int Attributes() const;
    void SetAttributes(int attributes);
    bool Required() const;
    void SetRequired(bool required);
    bool AllowZeroLength() const;
    void SetAllowZeroLength(bool allow);
    QString DefaultValue() const;
    void SetDefaultValue(const QString& text);
    int OrdinalPosition() const;
    QString SourceTable() const;
    QString SourceField() const;

    // Recordset fields: the current row's value, and assignment (checked at once: 3163, 3349, 3421).
    Variant Value() const;
    void SetValue(const Variant& v);
    Field& operator=(const Variant& v) {
        SetValue(v);
        return *this;
    }

    const std::shared_ptr<FieldState>& state() const { return s_; }

private:
    std::shared_ptr<FieldState> s_;
};

struct IndexFieldDef {
    QString name;
    bool descending = false;
};

class Index {
public:
    Index() = default;
    explicit Index(std::shared_ptr<IndexState> s) : s_(std::move(s)) {}

    QString Name() const;
    void SetName(const QString& name);
    bool Primary() const;
    void SetPrimary(bool v);
    bool Unique() const;
    void SetUnique(bool v);
    bool IgnoreNulls() const;
    void SetIgnoreNulls(bool v);
    bool Required() const;
    void SetRequired(bool v);
    std::vector<IndexFieldDef> Fields() const;
    // Adds a field before the index is appended.
    void AppendField(const QString& name, bool descending = false);

    const std::shared_ptr<IndexState>& state() const { return s_; }

private:
    std::shared_ptr<IndexState> s_;
};

class FieldCollection {
public:
    FieldCollection() = default;
    explicit FieldCollection(std::shared_ptr<TableDefState> t) : t_(std::move(t)) {}
    int Count() const;
    Field Item(int ordinal) const;         // 3265 when out of range
    Field Item(const QString& name) const; // 3265 when missing
    Field operator[](int i) const { return Item(i); }
    Field operator[](const QString& n) const { return Item(n); }
    bool Contains(const QString& name) const;
    void Append(const Field& f);      // on an appended table: adds the column (3191 when it exists)
    void Delete(const QString& name); // drops the column (3280 when indexed)

private:
    std::shared_ptr<TableDefState> t_;
};

class IndexCollection {
public:
    IndexCollection() = default;
    explicit IndexCollection(std::shared_ptr<TableDefState> t) : t_(std::move(t)) {}
    int Count() const;
    Index Item(int i) const;
    Index Item(const QString& name) const; // 3265 when missing
    Index operator[](int i) const { return Item(i); }
    Index operator[](const QString& n) const { return Item(n); }
    bool Contains(const QString& name) const;
    void Append(const Index& ix);     // 3284 name in use, 3283 second primary, 3022 duplicates
    void Delete(const QString& name); // 3265 when missing

private:
    std::shared_ptr<TableDefState> t_;
};

class TableDef {
public:
    TableDef() = default;
    explicit TableDef(std::shared_ptr<TableDefState> s) : s_(std::move(s)) {}

    QString Name() const;
    void SetName(const QString& name); // on an appended table: renames it (3010, 3211)
    FieldCollection Fields() const { return FieldCollection(s_); }
    IndexCollection Indexes() const { return IndexCollection(s_); }
    Field CreateField(const QString& name = QString(), int type = dbText, int size = 0) const;
    Index CreateIndex(const QString& name = QString()) const;
    qint64 RecordCount() const;
    void Refresh();
    bool IsAppended() const;

    const std::shared_ptr<TableDefState>& state() const { return s_; }

private:
    std::shared_ptr<TableDefState> s_;
};

} // namespace ks::db
