#pragma once
// Standard sets and record files: the table of a new standard set, its STDNAME row, and the
// RECNAME row of the record file in use.
#include <QString>

namespace ks {

// Whether NAME may name a standard set and so its table: 1 to 4 letters or digits, not "MULT"
// (several sets at once).
bool IsStandardSetName(const QString& name);

// Creates the table of set NAME (Std, Lo_Age, Hi_age, Score, Distance, Event, Sex, I_R, EV_SPEC,
// ENGLISH, BRACKET, DIVISION; indexes ZID, Hi_Age, Bracket, Open) with its defaults set. False
// after a message: a name that may not name a set, or the engine's (a table of that name exists).
bool CreateStandardsTable(const QString& name);

// Adds or updates the STDNAME row of set NAME: AgeGroups "A", "D" or "O" by the entry of the
// age-grouping list (text 1305, in any interface language) that GROUPING is, the description
// trimmed, and BETTERTHAN (non-zero: a mark meets the standard when it is at least as good).
void AddstandardDefinitionr(const QString& name, const QString& grouping, const QString& description, int betterThan);

// Adds a record file when gCurrentRecordFile is 0 (and makes it current), else updates that
// file's RECNAME row. Answers the number a new file gets (one above the highest), 0 when a
// failure ended it.
qint32 AddRecordDefinition(const QString& description, const QString& grouping, const QString& flag, const QString& venue);

} // namespace ks
