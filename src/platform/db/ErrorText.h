#pragma once
// The engine's error descriptions and the mapping of SQLite failures to the engine's numbers.
#include "platform/db/EngineError.h"

#include <QString>

struct sqlite3;

namespace ks::db {

// The description of NUMBER; NAME (a table, field, index or path) fills the text where it has one.
QString DescribeEngineError(int number, const QString& name = QString());

[[noreturn]] void Raise(int number, const QString& name = QString());

// The engine error for a failed SQLite call RC on DB. A message "jet:<n>:<name>" raised by the
// engine's own functions and triggers gives number n.
EngineError SqliteError(sqlite3* db, int rc, const QString& context = QString());
[[noreturn]] void RaiseSqlite(sqlite3* db, int rc, const QString& context = QString());

// "jet:<n>:<name>" as the engine's functions and triggers report a refused value.
QByteArray TaggedMessage(int number, const QString& name);

} // namespace ks::db
