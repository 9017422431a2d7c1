#pragma once
// The checks a table's triggers run on every row written: types, sizes and ranges, zero-length
// text, Nulls in the primary key and in required fields, and changed auto-increment values. One
// SQL function, jet_check_row(spec, value...), does them all in one call per row (a few for a
// very wide table); the spec text describes the fields in order and is read once per connection.
#include <QString>

#include <vector>

struct sqlite3;

namespace ks::db {

struct TableMeta;

// The calls "jet_check_row(spec, NEW.a, NEW.b, ...)" for the fields of T at ORDINALS (each with
// OLD.x after NEW.x when UPDATE checks an auto-increment field), comma-separated: one call, or
// several for a table too wide for one call's arguments; empty when none of them has a check.
QString RowCheckCalls(const TableMeta& t, const std::vector<size_t>& ordinals, bool update);

// Registers jet_check_row on a connection.
void RegisterRowChecks(sqlite3* db);

} // namespace ks::db
