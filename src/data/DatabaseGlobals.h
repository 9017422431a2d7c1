#pragma once
// The open databases, each held in one global while open.
#include "data/CurrentSelection.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

namespace ks {

extern db::Workspace* gWorkspace; // the engine's workspace the databases were created or opened in
extern db::Database gDb;          // the open team database
extern db::Database gRptDb;       // the report database
extern db::Database gSysDb;       // the system database beside the program
extern bool gSingleUser;          // team databases are opened exclusively

} // namespace ks
