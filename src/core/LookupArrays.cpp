#include "core/LookupArrays.h"

namespace ks {

std::vector<TeamEntry> gTeams;
int gTeamCount = 0;

} // namespace ks
