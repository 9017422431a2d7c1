#pragma once
// The default rows of a new team database and the loader of the codes file.
#include "platform/db/Recordset.h"

#include <QString>

namespace ks {

void FillAthRegTable();        // ATHREG: the letters A to L, names empty
void FillTeamRegTable();       // TMREG: the numbers 1 to 12, names empty
void FillBracketTable();       // BRACKET: the seven default divisions
void FillAgeGroupTable();      // AGEGROUPS: the seven default age groups, all in use
bool PopulateCodeTable();      // CODE of a new database: the thirteen built-in codes; always true
bool LoadCodes();              // CODE of an existing database, from Codes.txt; true when the whole file was stored
bool FillCustomLayoutFields(); // CustomLayoutFields: the 64 catalogue rows; true when all were written

// Adds one division to BRACKET through RS.
void AddBracket(db::Recordset& rs, const QString& name, int id, int lowAge, int highAge, const QString& abbr,
                const QString& lowBasis, const QString& highBasis);

} // namespace ks
