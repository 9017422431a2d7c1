#pragma once
// The tables of the team and system databases as rows of constant data. Each entry is one table
// as its creator makes it: fields in creation order (type, size, auto-increment, the defaults the
// creator sets itself), indexes in creation order, whether the defaults step runs, and how the
// report copy differs. After the defaults step every Text field accepts the zero-length value and
// every Byte and Integer field defaults to 0 (report copies: Byte fields keep no default).
//
// The rows are plain literals the compiler lays out as they are; SchemaTables() turns them into
// the specs once. Written as one initialiser of vectors, the list took a minute to compile under
// the sanitizers. They stand in three groups, in the order the team database's completion tests
// them: the team's own tables (SchemaTeamTables.cpp), its report and layout tables
// (SchemaReportTables.cpp), then the system database's (SchemaSystemTables.cpp).
#include "data/SchemaTables.h"

#include <initializer_list>
#include <span>

namespace ks {
namespace schema_rows {

struct Field {
    FieldSpec spec;

    // clang-format off
    constexpr Field autoIncrement() const { Field f = *this; f.spec.attributes |= db::dbAutoIncrField; return f; }
    constexpr Field byDefault(const char* value) const { Field f = *this; f.spec.defaultValue = value; return f; }
    constexpr Field localDefault(int stringId) const { Field f = *this; f.spec.defaultTextId = stringId; return f; }
    // clang-format on
};

constexpr Field Text(const char* name, int size)
{
    return {{name, db::dbText, size}};
}
constexpr Field Long(const char* name)
{
    return {{name, db::dbLong}};
}
constexpr Field Integer(const char* name)
{
    return {{name, db::dbInteger}};
}
constexpr Field Byte(const char* name)
{
    return {{name, db::dbByte}};
}
constexpr Field Single(const char* name)
{
    return {{name, db::dbSingle}};
}
constexpr Field Double(const char* name)
{
    return {{name, db::dbDouble}};
}
constexpr Field Date(const char* name)
{
    return {{name, db::dbDate}};
}
constexpr Field Bool(const char* name)
{
    return {{name, db::dbBoolean}};
}
constexpr Field Memo(const char* name)
{
    return {{name, db::dbMemo}};
}

enum class Key { Primary, PrimaryNotUnique, Unique, Plain };

// An index's fields, ascending, in key order; the unused places stay null.
struct Columns {
    const char* names[8] = {};
};

struct Index {
    const char* name;
    Columns columns;
    Key key;
};

// clang-format off
constexpr Index Primary(const char* name, Columns columns) { return {name, columns, Key::Primary}; }
// A primary index that admits several rows with one key (Null is still refused).
constexpr Index PrimaryNotUnique(const char* name, Columns columns) { return {name, columns, Key::PrimaryNotUnique}; }
constexpr Index Unique(const char* name, Columns columns) { return {name, columns, Key::Unique}; }
constexpr Index Plain(const char* name, Columns columns) { return {name, columns, Key::Plain}; }
// clang-format on

struct Resize {
    const char* field;
    int size;
};

struct ReportCopy {
    bool present = true;
    std::initializer_list<Resize> resized = {};
    std::initializer_list<Index> indexes = {};
};

// TableSpec's members in TableSpec's order, so the entries read the same.
struct Table {
    const char* name = nullptr;
    const char* creator = nullptr;
    SchemaDb database = SchemaDb::Team;
    std::initializer_list<Field> fields = {};
    std::initializer_list<Index> indexes = {};
    bool fixDefaults = true;
    const char* defaultsName = nullptr;
    CreateErrors errors = CreateErrors::Report;
    bool refreshAfter = false;
    ReportCopy reportCopy = {.present = false};
};

std::span<const Table> TeamTableRows();
std::span<const Table> ReportTableRows();
std::span<const Table> SystemTableRows();

} // namespace schema_rows
} // namespace ks
