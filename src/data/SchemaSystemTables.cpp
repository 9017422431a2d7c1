// The system database's tables: countries and states, the recent-database list and the reminders.
#include "data/SchemaRows.h"

namespace ks {
namespace schema_rows {

// clang-format off
constexpr Table kSystemTables[] = {
    // System database. The two lists take no defaults step, so an empty code or name is refused.
    {
        .name = "Country",
        .creator = "CreateSysCountryTable",
        .database = SchemaDb::System,
        .fields = {
            Text("Code", 3),
            Text("Name", 40),
        },
        .indexes = {
            Primary("ZID", {"Code"}),
        },
        .fixDefaults = false,
    },
    {
        .name = "States",
        .creator = "CreateSysStateTable",
        .database = SchemaDb::System,
        .fields = {
            Text("Code", 3),
            Text("Name", 40),
        },
        .indexes = {
            Primary("ZID", {"Code"}),
        },
        .fixDefaults = false,
    },
    // The recent-database list.
    {
        .name = "Settings",
        .creator = "CreateSysSettingsTable",
        .database = SchemaDb::System,
        .fields = {
            Memo("FullName"), // any path the file system takes
            Text("ShortName", 20),
            Text("StandardFile", 8),
            Long("Record"),
            Date("Date"),
        },
        .defaultsName = "Settings",
    },
    {
        .name = "Reminders",
        .creator = "CreateSysReminderTable",
        .database = SchemaDb::System,
        .fields = {
            Date("LastUpdate").byDefault("#1/1/1900#"),
            Bool("DisableNetworkLogin"),
        },
        .defaultsName = "Reminders",
    },
};
// clang-format on

std::span<const Table> SystemTableRows()
{
    return kSystemTables;
}

} // namespace schema_rows
} // namespace ks
