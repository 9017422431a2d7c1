#pragma once
// The small operations every table creator and the upgrade are written with: the defaults
// step, adding a field or an index to an existing table, and the existence tests.
#include "data/SchemaTables.h"
#include "platform/db/Database.h"

#include <QString>

namespace ks {

// The database a selector or schema target names (0 team, 1 report, 2 system).
db::Database& DatabaseOf(SchemaDb which);

// Every Text field of TABLE accepts the zero-length value; every Byte and Integer field defaults
// to 0. In the team database, or the system database when SYSTEMDB. False on any engine error,
// without a message (the error is kept for the caller's report, see SetPendingError).
bool FixFieldDefaults(const QString& table, bool systemDb);
// The same for a table of the report database, where Byte fields keep no default.
bool SetReportTableDefaults(const QString& table);

// Adds FIELD of TYPE (SIZE for Text) to TABLE unless a field of that name, in any case, exists.
// A Text field accepts the zero-length value and gets DEFAULTVALUE as its default; in the team
// database every existing row is then set to it. Each failing step shows "Problem adding
// Field: ..." and the result is false.
bool AddField(int selector, const QString& table, int type, const QString& field, int size,
              const QString& defaultValue = QString());

// True when a table of the team, system or report database has the upper-cased name equal to
// NAME: callers pass upper-case names. Engine errors reach the caller.
bool TableExists(const QString& name);
bool SystemTableExists(const QString& name);
bool ReportTableExists(const QString& name);
// True when TABLE (team database) has an index whose upper-cased name equals INDEX.
bool IndexExists(const QString& table, const QString& index);

// The unique index "MtEv" (Meet, MtEv, MtEvX) that older MTEVENTE tables lack.
void CreateMtEvIndex();
// The plain index "ID_NO" on ATHLETE.
void CreateIdNoIndex();
// Upgrade step: TEAM_REG of TEAM and of TMREG becomes an Integer unless it is a Byte already.
void RetypeTeamRegFields();

// A default value text the engine reads as exactly TEXT (quoted, quotes doubled), never as a
// keyword or an expression.
QString TextDefault(const QString& text);

} // namespace ks
