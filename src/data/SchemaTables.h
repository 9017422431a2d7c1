#pragma once
// The layout of every table the program makes, as data: the team database's tables, their copies
// in the report database, and the system database's tables. One procedure (CreateTable.h) makes
// any of them; the named creators are entry points over this list.
#include "platform/db/Types.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace ks {

// Which database a table (or a creator's target) lives in; the values are AddField's selector.
enum class SchemaDb : int { Team = 0, Report = 1, System = 2 };

struct FieldSpec {
    const char* name = nullptr;
    // clang-format off
    int type = 0;                        // ks::db::FieldType
    int size = 0;                        // Text fields only
    int attributes = 0;                  // db::dbAutoIncrField
    const char* defaultValue = nullptr;  // the default the creator sets itself, as the engine's default text
    int defaultTextId = 0;               // a default that is a localised text, fetched when the table is made

    FieldSpec autoIncrement() const { FieldSpec f = *this; f.attributes |= db::dbAutoIncrField; return f; }
    FieldSpec byDefault(const char* value) const { FieldSpec f = *this; f.defaultValue = value; return f; }
    FieldSpec localDefault(int stringId) const { FieldSpec f = *this; f.defaultTextId = stringId; return f; }
    // clang-format on
};

struct IndexFieldSpec {
    IndexFieldSpec(const char* fieldName, bool desc = false) : name(fieldName), descending(desc) {}
    const char* name;
    bool descending;
};

struct IndexSpec {
    const char* name = nullptr;
    std::vector<IndexFieldSpec> fields = {};
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
};

// What a creator does when a step fails.
enum class CreateErrors {
    Report,        // HandleError with the creator's location, then false whatever the answer
    HonourAnswer,  // HandleError; its answer retries the step (0), skips it (1, 3) or leaves (2)
    ContinueSteps, // HandleError for each failing step, every later step still runs; false if any failed
    PlainMessage,  // the engine's description alone in a plain box, then false
};

// How a report-database copy differs from the team table.
struct ReportCopySpec {
    std::vector<std::pair<const char*, int>> resized = {}; // Text fields of another size
    std::vector<IndexSpec> indexes = {};                   // the copy's own indexes
};

struct TableSpec {
    const char* name = nullptr;    // as created
    const char* creator = nullptr; // the creator's name; its location text is "basSetup." + creator
    SchemaDb database = SchemaDb::Team;
    std::vector<FieldSpec> fields = {};  // in creation order
    std::vector<IndexSpec> indexes = {}; // in creation order
    bool fixDefaults = true;             // false: the creator skips the defaults step
    const char* defaultsName = nullptr;  // the name the defaults step is given (may differ in case)
    CreateErrors errors = CreateErrors::Report;
    bool refreshAfter = false; // refresh the table list before returning true
    std::optional<ReportCopySpec> reportCopy = {};
};

// Field constructors that read like the layout tables.
namespace schema {
// clang-format off
inline FieldSpec Text(const char* name, int size) { return {name, db::dbText, size}; }
inline FieldSpec Long(const char* name) { return {name, db::dbLong}; }
inline FieldSpec Integer(const char* name) { return {name, db::dbInteger}; }
inline FieldSpec Byte(const char* name) { return {name, db::dbByte}; }
inline FieldSpec Single(const char* name) { return {name, db::dbSingle}; }
inline FieldSpec Double(const char* name) { return {name, db::dbDouble}; }
inline FieldSpec Date(const char* name) { return {name, db::dbDate}; }
inline FieldSpec Bool(const char* name) { return {name, db::dbBoolean}; }

inline IndexSpec Primary(const char* name, std::vector<IndexFieldSpec> fields) { return {name, std::move(fields), true, true}; }
// A primary index that admits several rows with one key (Null is still refused).
inline IndexSpec PrimaryNotUnique(const char* name, std::vector<IndexFieldSpec> fields) { return {name, std::move(fields), true, false}; }
inline IndexSpec Unique(const char* name, std::vector<IndexFieldSpec> fields) { return {name, std::move(fields), false, true}; }
inline IndexSpec Plain(const char* name, std::vector<IndexFieldSpec> fields) { return {name, std::move(fields)}; }
inline IndexFieldSpec Descending(const char* field) { return {field, true}; }
// clang-format on
} // namespace schema

// Every table of the team and system databases, team tables first in the order the team
// database's completion tests them, then the system tables.
const std::vector<TableSpec>& SchemaTables();

// The entry of a table by name, without regard to case; nullptr when there is none.
const TableSpec* FindTableSpec(const QString& name);

// The layout of a table's report copy (its own sizes and indexes); the table must have one.
TableSpec ReportCopyOf(const TableSpec& table);

} // namespace ks
