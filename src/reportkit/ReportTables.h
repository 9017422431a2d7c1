#pragma once
// The report database's tables: the work tables that report forms empty and refill and the
// templates read, as data of the same kind as the team database's table of tables, and their
// creators. Field order is part of each layout: loaders write some tables by position.
#include "data/SchemaTables.h"

#include <QString>
#include <functional>
#include <vector>

namespace ks {

// The layout of every work table (not the five report copies of team tables), in the order the
// report database check makes them.
const std::vector<TableSpec>& ReportWorkTables();

// A work table's layout by name, without regard to case; nullptr when there is none.
const TableSpec* FindReportWorkTable(const QString& name);

// One table of the report database, in the check's order: its upper-case name, the label the
// failure message names it by (a localised text when labelId is not 0), its creator and the
// layout it must have.
struct ReportTableEntry {
    const char* name;
    int labelId;
    const char* label;
    std::function<bool()> create;
    std::function<TableSpec()> layout;
};
// The 26 tables: work tables, header row and report copies of ATHRECR, MEET, COACHES, TEAM, CODE.
const std::vector<ReportTableEntry>& ReportDatabaseTables();

// Each makes its table in the open report database inside one transaction, so a failed creator
// leaves no half-made table behind; true when the table exists with all its fields and indexes.
bool CreateRptAthInfoTable();
bool CreateRptEventTable();
bool CreateRptRecordsTable();
bool CreateRptMultiRecordsTable();
bool CreateRptStandardsTable();
bool CreateRptEligTable();
bool CreateRptEntrySSTable();
bool CreateRptIndivMeetTable();
bool CreateRptOneSwimmer();
bool CreateRptRelayTable();
bool CreateRptIndivImportTable();
bool CreateRptRelayImportTable();
bool CreateImpRulesTable();
bool CreateRptSplitsTable();
bool CreateRptSpreadTable();
bool CreateRptBestRelay();
bool CreateRptPredictTable();
bool CreateRptRegTypeTable();
bool CreateRptParamTable();
bool CreateRptCustomLayoutTable();
bool CreateRptEntryImportTable();

// Runs CREATE inside one transaction of the report database: committed when it answers true,
// rolled back otherwise.
bool CreateInReportTransaction(const std::function<bool()>& create);

// Whether TABLE of the report database has exactly LAYOUT's fields in order (name, type, Text
// size, auto-increment, the defaults step's zero-length setting) and every index of LAYOUT with
// its fields and flags. Indexes that reports add while they run are allowed.
bool ReportTableMatches(const QString& table, const TableSpec& layout);

} // namespace ks
