#pragma once
// The roster file: per team in code order its team lines, then its athletes in name order, each
// with their identity line and, with contact information, their address, contact, medical and
// parent lines.
#include "core/FilterSQL.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace ks {

class InterchangeWriter;

struct RosterExportFilter {
    QString sex;     // "M" or "F"; empty for both
    qint32 team = 0; // 0 for every team
    bool inactive = false;
    GroupChoices groups;
    bool withAddresses = false; // the athletes' contact, medical and parent lines
    bool coaches = true;        // every coach's own lines
};

struct RosterExportCounts {
    qint64 athletes = 0;
    QString baseName;
    bool written = true;
};

// How many athletes pass the filters.
qint64 CountRosterAthletes(const RosterExportFilter& filter);

// Writes the roster into WRITER (opened); PROGRESS hears the share of the athletes done. Needs
// the export's tables (OpenAthleteTables); the current team is what it was afterwards.
RosterExportCounts WriteRosterFile(const RosterExportFilter& filter, InterchangeWriter& writer,
                                   const std::function<void(int)>& progress = {});

} // namespace ks
