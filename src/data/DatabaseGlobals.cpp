#include "data/DatabaseGlobals.h"

namespace ks {

db::Workspace* gWorkspace = nullptr;
db::Database gDb;
db::Database gRptDb;
db::Database gSysDb;
bool gSingleUser = true;

} // namespace ks
