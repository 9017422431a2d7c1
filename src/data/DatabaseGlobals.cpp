/*
 * Defines the shared database handles and flags with the values they hold at startup.
 */
#include "data/DatabaseGlobals.h"

namespace ks {

db::Workspace* gWorkspace = nullptr;
db::Database gDb;
db::Database gRptDb;
db::Database gSysDb;
bool gSingleUser = true;
bool gDemoOpen = false;
bool gRestoredInPlace = false;
std::array<QString, 33> gEventNames;

} // namespace ks
