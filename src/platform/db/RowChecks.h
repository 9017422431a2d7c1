#pragma once
// The checks a table's triggers run on every row that SQLite's own statements write (native SQL):
// types, sizes and ranges, zero-length text, Nulls in the primary key and in required fields, and
// changed auto-increment values. The engine's connections run with triggers off and make the same
// checks on what they write themselves, per value, with no trigger program per row. One SQL
// function, jet_check_row(spec, value...), does a row's checks in one call (a few for a very wide
// table); the spec text describes the fields in order and is read once per connection.
#include <QString>

#include <vector>

struct sqlite3;

namespace ks::db {

struct TableMeta;

// The calls "jet_check_row(spec, NEW.a, NEW.b, ...)" for the fields of T at ORDINALS (each with
// OLD.x after NEW.x when UPDATE checks an auto-increment field), comma-separated: one call, or
// several for a table too wide for one call's arguments; empty when none of them has a check.
QString RowCheckCalls(const TableMeta& t, const std::vector<size_t>& ordinals, bool update);

// Sets every field's writeChecks from its flags and T's primary key: the engine makes these
// checks itself on what it writes, the triggers only on what SQLite's own statements write.
void NoteWriteChecks(TableMeta& t);

// Registers jet_check_row on a connection.
void RegisterRowChecks(sqlite3* db);

} // namespace ks::db
