// The table rows (SchemaRows.h) turned into the specs every creator and check reads.
#include "data/SchemaRows.h"

namespace ks {
namespace schema_rows {

// Turns the constant table rows into specs held in vectors, and answers lookups from that list.
// The first call to SchemaTables() converts the three groups of rows and keeps the result; later
// calls and FindTableSpec read the same list. ReportCopyOf derives a separate spec from one entry
// and leaves the list as it was. Names remain pointers to the rows' literals, so nothing has to
// free them.
std::vector<IndexSpec> IndexSpecs(std::initializer_list<Index> indexes)
{
    std::vector<IndexSpec> specs;
    specs.reserve(indexes.size());
    for (const Index& index : indexes) {
        // PrimaryNotUnique sets primary without unique, Unique the reverse, and Plain neither.
        IndexSpec spec{.name = index.name,
                       .primary = index.key == Key::Primary || index.key == Key::PrimaryNotUnique,
                       .unique = index.key == Key::Primary || index.key == Key::Unique};
        // Unused places are null and skipped: {"Code"} fills one of eight places and gives one
        // field.
        for (const char* column : index.columns.names)
            if (column)
                spec.fields.emplace_back(column);
        specs.push_back(std::move(spec));
    }
    return specs;
}

TableSpec Spec(const Table& table)
{
    TableSpec spec{.name = table.name,
                   .creator = table.creator,
                   .database = table.database,
                   .indexes = IndexSpecs(table.indexes),
                   .fixDefaults = table.fixDefaults,
                   .defaultsName = table.defaultsName,
                   .errors = table.errors,
                   .refreshAfter = table.refreshAfter};
    spec.fields.reserve(table.fields.size());
    for (const Field& field : table.fields)
        spec.fields.push_back(field.spec);
    // Without a report copy the optional stays empty, which differs from a copy that has no
    // changes.
    if (table.reportCopy.present) {
        ReportCopySpec copy{.indexes = IndexSpecs(table.reportCopy.indexes)};
        for (const Resize& r : table.reportCopy.resized)
            copy.resized.emplace_back(r.field, r.size);
        spec.reportCopy = std::move(copy);
    }
    return spec;
}

} // namespace schema_rows

const std::vector<TableSpec>& SchemaTables()
{
    // Built once and const, so pointers into it from FindTableSpec stay valid while the program
    // runs.
    static const std::vector<TableSpec> tables = [] {
        const std::span<const schema_rows::Table> groups[] = {schema_rows::TeamTableRows(), schema_rows::ReportTableRows(),
                                                              schema_rows::SystemTableRows()};
        std::vector<TableSpec> specs;
        specs.reserve(groups[0].size() + groups[1].size() + groups[2].size());
        for (const auto& rows : groups)
            for (const schema_rows::Table& table : rows)
                specs.push_back(schema_rows::Spec(table));
        return specs;
    }();
    return tables;
}

const TableSpec* FindTableSpec(const QString& name)
{
    for (const TableSpec& t : SchemaTables())
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

TableSpec ReportCopyOf(const TableSpec& table)
{
    TableSpec copy = table;
    copy.database = SchemaDb::Report;
    // The copy's indexes replace the team table's and are not added to them; with none listed, the
    // copy has no index.
    copy.indexes = table.reportCopy ? table.reportCopy->indexes : std::vector<IndexSpec>{};
    if (table.reportCopy) {
        // Fields not named here keep the team table's size.
        for (const auto& [field, size] : table.reportCopy->resized)
            for (FieldSpec& f : copy.fields)
                if (qstricmp(f.name, field) == 0)
                    f.size = size;
    }
    // The result is itself the copy, so it carries no copy of its own.
    copy.reportCopy.reset();
    return copy;
}

} // namespace ks
