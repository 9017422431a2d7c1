#pragma once
// The one creation procedure every table creator runs, and the named creators over the table of
// tables. Each returns true when the table exists with all its fields and indexes.
#include "data/SchemaTables.h"

namespace ks {

// Makes TABLE in TARGET: definition, fields in order, indexes in order, append, defaults step.
// A failure is handled as the table's entry says (CreateErrors) and gives false.
bool CreateTableFromSpec(const TableSpec& table, SchemaDb target);

// Team database (the Boolean ones: true makes the report database's copy).
bool CreateAgeGroupTable();
bool CreateAthInfoTable();
bool CreateAthleteTable();
bool CreateAthRecrTable(bool reportCopy);
bool CreateAthRegTable();
bool CreateBracketTable();
bool CreateCoachesTable(bool reportCopy);
bool CreateCodeTable(bool reportCopy);
bool CreateEntryTable();
bool CreateESplitsTable();
bool CreateFavoritesTable();
bool CreateJournalTable();
bool CreateMeetTable(bool reportCopy);
bool CreateMtEventTable();
bool CreateMtEventETable();
bool CreateOptionsTable();
bool CreateRecNameTable();
bool CreateRecordTable();
bool CreateRelayTable();
bool CreateResultTable();
bool CreateSplitsTable();
bool CreateStdNameTable();
bool CreateTeamTable(bool reportCopy);
bool CreateTMRegTable();
bool CreateCustomRptsTable();
bool CreateRptOrderTable();
bool CreateCustomAthleteLayoutTable();
bool CreateCustomLayoutValuesTable();
bool CreateCustomLayoutFieldsTable(); // fills the catalogue too

// System database.
bool CreateSysCountryTable();
bool CreateSysStateTable();
bool CreateSysSettingsTable();
bool CreateSysReminderTable();

} // namespace ks
