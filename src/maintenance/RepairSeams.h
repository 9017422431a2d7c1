#pragma once
// Calls the repair makes into procedures that are not in this build yet. Each does nothing until
// its procedure is wired in.
class QWidget;

namespace ks {

// RerankAll of ranking: recomputes every stored rank of the open database. Nothing yet.
void SeamRerankAll(bool unused, QWidget* form);
// RebuildReportDatabase of the report database: recreates Reports/DIRaruriz.MDB with its tables
// through CheckReportDatabase and leaves it open in gRptDb. Nothing yet.
void SeamRebuildReportDatabase();

} // namespace ks
