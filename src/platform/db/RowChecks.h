#pragma once
// The checks a table's triggers run on every row written: types, sizes and ranges, zero-length
// text, Nulls in the primary key and in required fields, and changed auto-increment values. One
// SQL function, jet_check_row(spec, value...), does them all in one call per row; the spec text
// describes the fields in order and is read once per connection.
#include <QString>

#include <vector>

struct sqlite3;

namespace ks::db {

struct TableMeta;

// The argument list "spec, NEW.a, NEW.b, ..." of jet_check_row for the fields of T at ORDINALS
// (each with OLD.x after NEW.x when UPDATE checks an auto-increment field); empty when none of
// them has a check.
QString RowCheckArguments(const TableMeta& t, const std::vector<size_t>& ordinals, bool update);

// Registers jet_check_row on a connection.
void RegisterRowChecks(sqlite3* db);

} // namespace ks::db
