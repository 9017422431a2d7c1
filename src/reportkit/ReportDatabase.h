#pragma once
// The report database Reports/DIRaruriz.MDB in the (per-user) program folder: made or opened at
// start-up with every table it should hold, made again after a repair, and its personal data
// emptied when the program ends. gRptDb (data/DatabaseGlobals.h) holds it while it is open.
#include "platform/db/Database.h"

#include <QString>

namespace ks {

namespace ui {
class Panel3D;
}

// The full path of the report database, set by CheckReportDatabase.
extern QString gRptPath;

// Where the report database is: Reports/DIRaruriz.MDB in the program folder, found without
// regard to the case of its name.
QString ReportDatabasePath();

// The report database at gRptPath, opened (for exclusive use or shared) or made anew. Its rows
// are scratch rows every report writes again, so its commits do not wait for the disk.
db::Database OpenReportFile(bool exclusive);
db::Database CreateReportFile();

// Opens the report database for exclusive use, or makes it, and makes every table it lacks in a
// fixed order; a table whose layout differs from its definition (scratch rows only) is dropped
// and made again. A new file is compacted once. The reason codes are loaded afresh. With STATUS
// its caption tells the person what is being checked first. True when every step succeeded;
// a creator that fails is reported by the table's name and ends the check.
bool CheckReportDatabase(ui::Panel3D* status);

// After a repair of the team database: closes the report database and checks it again (the
// repair has deleted the file, so it is made anew). Every error is ignored.
void RebuildReportDatabase();

// Empties the tables that hold athletes' contact and medical data (RATHINFO, RCUSTOM and the
// recruiting copy ATHRECR); the main window calls it as the program ends. Errors are ignored.
void EmptyPersonalReportTables();

} // namespace ks
