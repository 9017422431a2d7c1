#pragma once
// Widening Text fields of tables that hold data, the event note of RESULT with the two indexes
// that contain it, and the indexes of every standards table.
#include "platform/db/TableDef.h"

#include <QString>
#include <vector>

namespace ks {

// Gives FIELD of TABLE (the system database when INSYSTEMDB, else the team database) the Text
// size NEWSIZE: a new field beside it, the values copied, the old field dropped and the new one
// renamed, all in one transaction, so a failure at any step leaves the table as it was. True when
// the field has, or was given, the size; false (after the engine's message) when a step failed.
bool ResizeTextField(const QString& table, const QString& field, int newSize, bool inSystemDb);
// AthInfo CITY and CITY2 become Text(30), unless CITY is 30 long already.
void ResizeAthInfoCity();
// The five AthInfo e-mail fields become Text(50).
void EnlargeEmailFields();

// RESULT EV_SPEC when it is missing, then the Fast indexes rebuilt.
void AddResultEvSpec();
// RESULT EV_SPEC when it is missing, filled from the meet events, then the Fast indexes rebuilt.
// True when the field existed (nothing done), false when it was missing.
bool AddResultEvSpecFromEvents();
// Every result takes the event note of its meet event.
void CopyResultEvSpec();
// Rebuilds RESULT's "Fast" and "FastField", then recomputes the stored individual ranks.
void RecreateFastIndexes();
// An index by its name and fields.
struct NamedIndex {
    QString name;
    std::vector<db::IndexFieldDef> fields;
};
// The three search indexes of a standards table: "Hi_Age" (Distance, Event, Ev_Spec, Sex, I_R,
// ENGLISH, Hi_Age, Lo_Age descending), "Bracket" (..., Bracket) and "Open" (..., Division).
std::vector<NamedIndex> StandardsSearchIndexes();
// DIVISION and the indexes "Hi_Age", "Bracket" and "Open" on every standards table STDNAME names.
void AddStandardsIndexes();

// True when TABLE of the team database has a field whose upper-cased name is UPPERNAME. Engine
// errors (no such table) reach the caller.
bool TeamFieldExists(const QString& table, const QString& upperName);

} // namespace ks
