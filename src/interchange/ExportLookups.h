#pragma once
// What the export writers look up while they write: the athlete, detail and relay tables sought
// by key, whether a relay runner already has lines of their own in the meet, and a team's coaches
// in the order the team lines carry them.
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

namespace ks {

// The tables on their key index, opened again by each export dialog and left open.
extern db::Recordset gRsExpAthlete;
extern db::Recordset gRsExpAthInfo;
extern db::Recordset gRsExpRelay;

void OpenAthleteTables();
void OpenRelayTable();

// Seeks KEY in a table opened above; false when no row has it (or the table is not open).
bool SeekKey(db::Recordset& table, qint32 key);
// SeekKey, without the seek when the table's current row already holds KEY in FIELD.
bool OnKey(db::Recordset& table, const QString& field, qint32 key);

// Whether the current meet holds no individual entry of ATHLETE for a team, or no individual
// result of ATHLETE.
bool AthleteLacksEntries(qint32 athlete);
bool AthleteLacksResults(qint32 athlete);

// The names ("first last") of the current team's coaches, primary men's coaches first, then
// primary women's, then the others, each by last and first name; with EXPORTONLY only the
// coaches flagged for export.
QStringList GetExportCoaches(bool exportOnly);

// Whether ATHLETE exists and matches the chosen group, subgroup and school year (an empty choice
// matches any; an athlete without the field is never excluded by it).
bool MatchesGroupFilter(const std::array<QString, 3>& chosen, qint32 athlete);

} // namespace ks
