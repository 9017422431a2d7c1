// The team database's tables of memorized reports, the reports' event order and the custom
// athlete layouts.
#include "data/SchemaRows.h"

namespace ks {
namespace schema_rows {

// clang-format off
constexpr Table kReportTables[] = {
    // Memorized reports; (Name, Type) is kept unique by the dialogs.
    {
        .name = "CUSTOMRPTS",
        .creator = "CreateCustomRptsTable",
        .fields = {
            Text("Name", 30),
            Integer("Type"),
            Long("Team"),
            Text("Group", 3),
            Text("SubGr", 3),
            Text("Class", 3),
            Integer("SortBy"),
            Integer("Sex"),
            Integer("Prelim"),
            Integer("Splits"),
            Integer("theEvent"),
            Text("Distance", 12),
            Integer("I_R"),
            Bool("chkIncRelayLO"),
            Bool("chkStandards"),
            Bool("chkInactive"),
            Bool("chkSince"),
            Date("SinceDate"),
            Integer("LabelIndex"),
            Bool("chkUntil"),
            Date("UntilDate"),
            Bool("chkRecords"),
            Text("RecName", 8),
            Bool("chkNamesOnly"),
            Bool("chkNewStd"),
            Integer("Grouping"),
            Integer("AgeGroups"),
            Text("MeetType", 3),
            Integer("TopN"),
            Text("StanAtLeast", 4),
            Bool("chkChronological"),
            Integer("Orientation"),
            Bool("chkActual"),
            Bool("chkNoTimes"),
            Bool("chkOnlyElig"),
            Integer("chkBest"),
            Integer("RelaySwimmers"),
            Text("StdName", 8),
            Text("Designator", 4),
            Integer("ColIndex"),
            Bool("chkGoals"),
        },
        .defaultsName = "CustomRpts",
    },
    // The custom event order of reports; no defaults, so a row without EventNum holds Null.
    {
        .name = "REPORTORDER",
        .creator = "CreateRptOrderTable",
        .fields = {
            Integer("EventNum"),
            Integer("EVENT"),
            Long("DISTANCE"),
        },
        .fixDefaults = false,
        .errors = CreateErrors::ContinueSteps,
    },
    // Custom athlete layouts, their columns and the catalogue of fields they may use.
    {
        .name = "CustomLayout",
        .creator = "CreateCustomAthleteLayoutTable",
        .fields = {
            Long("ID").autoIncrement(),
            Text("Name", 20),
            Bool("Portrait"),
            Text("Title", 50),
        },
        .defaultsName = "CUSTOMLAYOUT",
    },
    {
        .name = "CustomLayoutValues",
        .creator = "CreateCustomLayoutValuesTable",
        .fields = {
            Long("LayoutID"),
            Byte("Line"),
            Byte("Sequence"),
            Text("FieldName", 20),
            Byte("FieldSize"),
            Text("Abbr", 15),
            Bool("RJustified"),
        },
        .defaultsName = "CUSTOMLAYOUTVALUES",
    },
    {
        .name = "CustomLayoutFields",
        .creator = "CreateCustomLayoutFieldsTable",
        .fields = {
            Text("FieldName", 20),
            Text("Description", 30),
            Integer("Size"),
            Text("Abbr", 15),
        },
        .defaultsName = "CUSTOMLAYOUTFIELDS",
    },
};
// clang-format on

std::span<const Table> ReportTableRows()
{
    return kReportTables;
}

} // namespace schema_rows
} // namespace ks
