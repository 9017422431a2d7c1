#pragma once
// The meet an entries file names (its parsed meet lines): found in the database by name
// and start date, or by start date with the user's consent; stored when missing; copied into the
// report database for the exceptions report. The meet found or stored is the current row of
// gRsMeet for the whole import.
#include "interchange/RecordParsers.h"

#include <QtGlobal>

#include <optional>

namespace ks {

class MatchQuestions;

// The meet of entries file FILE, read from its lines 1 and 2; none when they cannot be read.
std::optional<ImpMeet> EntryFileMeet(const InterchangeFile& file);
// The stored meet of MEET, asking QUESTIONS when only its start date matches; 0 when none. A
// meet found becomes gCurrentMeet.
qint32 FindEntryMeet(const ImpMeet& meet, MatchQuestions& questions);
// The key of MEET: found by name and start date, by start date alone when ACCEPTSAMESTART, else
// added. gRsMeet is left on it.
qint32 SaveEntryMeet(const ImpMeet& meet, bool acceptSameStart);
// Adds MEET (its own name, start and location) to the report database's MEET.
void WriteReportMeet(const ImpMeet& meet);

} // namespace ks
