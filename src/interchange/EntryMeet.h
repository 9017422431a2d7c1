#pragma once
// The meet an entries file names (its parsed meet lines, gImpMeet): found in the database by name
// and start date, or by start date with the user's consent; stored when missing; copied into the
// report database for the exceptions report. The meet found or stored is the current row of
// gRsMeet for the whole import.
#include <QtGlobal>

namespace ks {

// The stored meet of the file, asking when only its start date matches; 0 when none. A meet
// found becomes gCurrentMeet.
qint32 FindEntryMeet();
// The key of the file's meet: found by name and start date, by start date alone when
// ACCEPTSAMESTART, else added. gRsMeet is left on it.
qint32 SaveEntryMeet(bool acceptSameStart);
// Adds the file's meet (its own name, start and location) to the report database's MEET.
void WriteReportMeet();

} // namespace ks
