#pragma once
// The lookup arrays that back the drop-downs of most forms, refilled only by their loaders.
#include <QString>
#include <QtGlobal>

#include <vector>

namespace ks {

// One TEAM row: row k of a team combo (k from 1) shows entry k - 1.
struct TeamEntry {
    qint32 Team = 0; // the team key
    QString TCode;
    QString TName;
};

// Every team in TCode order (also called gTeamArray), and their number (0 = none).
extern std::vector<TeamEntry> gTeams;
extern int gTeamCount;

} // namespace ks
