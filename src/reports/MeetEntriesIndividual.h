#pragma once
// The individual entries of a meet as display-ready rows of the report table RMEETI, for the
// individual entry reports and the tag and competitor labels: the seed mark, heat and lane, age,
// team, the standard the seed meets and, on request, the meet where the seed was made.
#include "reports/MeetReportOptions.h"

#include <QString>

namespace ks {

namespace db {
class Recordset;
}

// What the entries loaders read of the form beyond the shared options.
struct MeetEntriesLoad {
    MeetReportOptions options; // forLabels, birthDate, registrationId, standards, meetAgeGroups
    bool proofOfMark = false;  // "Include Proof of Mark" ticked
    bool showProof = false;    // the form's proof-of-mark state as the age rule reads it
    int grouping = 0;          // the entry grouping code of the titles: 1 by age, 2 by event number
    QString seedMeetType;      // best marks only from meets of this type; empty all
};

// Empties RMEETI and writes one row per row of SOURCE (the open individual entries query, at least
// one row), then the number of distinct athletes into every row; false when the person cancelled
// (the rows written so far stay) or an error ended it.
bool LoadReportTableEntries(const MeetEntriesLoad& in, db::Recordset& source, const MeetReportProgress& progress);

} // namespace ks
