#pragma once
// A call the repair makes into a procedure that is not in this build yet. It does nothing until
// its procedure is wired in.

namespace ks {

// RebuildReportDatabase of the report database: recreates Reports/DIRaruriz.MDB with its tables
// through CheckReportDatabase and leaves it open in gRptDb. Nothing yet.
void SeamRebuildReportDatabase();

} // namespace ks
