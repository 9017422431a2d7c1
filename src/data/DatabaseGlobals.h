#pragma once
// The open databases, each held in one global while open.
#include "data/CurrentSelection.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QString>
#include <array>

namespace ks {

extern db::Workspace* gWorkspace; // the engine's workspace the databases were created or opened in
extern db::Database gDb;          // the open team database
extern db::Database gRptDb;       // the report database
extern db::Database gSysDb;       // the system database beside the program
extern bool gSingleUser;          // team databases are opened exclusively

extern bool gDemoOpen;        // the working copy DEMO.MDB of the demo database is open
extern bool gRestoredInPlace; // the last restore or update install replaced the open database
// Short names of the event codes 0 to 32; entry 1 follows the options row ("Sprint" or "Dash").
extern std::array<QString, 33> gEventNames;

} // namespace ks
