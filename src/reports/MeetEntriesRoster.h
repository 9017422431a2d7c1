#pragma once
// Tag and competitor labels for a whole team roster in place of the meet's entries: the athletes
// RATHINFO holds, one RMEETI row each, with the division of an age-group team's athlete at a
// meet grouped by age divisions.
#include <QString>

namespace ks {

struct RosterLabelsLoad {
    QString order;               // the order list after "ORDER BY "
    bool registrationId = false; // "Include Registration ID" ticked and enabled
    bool birthDate = false;      // "Include Birth Date" ticked and enabled
    QString meetAgeGroups;       // "A", "D" or "O"
    int divisionRow = 0;         // the division box's row; 0 no division chosen
    QString divisionName;        // the chosen division's name
};

// Empties RMEETI and writes a row for each RATHINFO athlete that the chosen division keeps;
// false when an error ended it.
bool LoadReportTableEntriesFromRoster(const RosterLabelsLoad& in);

} // namespace ks
