#pragma once
// The codes report: the user codes of the open team database (groups, subgroups, school years,
// meet types, event divisions, regions), grouped by type, through Reports/TFCodes.RPT.
namespace ks {

// Copies CODE into the report database, writes the header row and runs the template. With no
// code it says so and prints nothing. Errors reach the caller (the menu's or button's handler).
void CodesReport();

} // namespace ks
