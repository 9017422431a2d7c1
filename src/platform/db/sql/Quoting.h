#pragma once
// The engine's one escaping helper and its name rule. Every name or value from outside that is
// put into SQLite text goes through these (or is bound as a parameter).
#include <QString>

namespace ks::db::sql {

// `"name"` with `"` doubled; `'text'` with `'` doubled.
QString QuoteIdentifier(const QString& name);
QString QuoteText(const QString& value);
// A name the engine accepts for a table, field or index: 1..64 characters, no leading blank,
// no control characters, none of . ! ` [ ], and not the catalog's reserved prefix.
bool IsValidName(const QString& name);
// The prefix of the engine's own catalog tables, which user names cannot start with.
QString ReservedPrefix();

} // namespace ks::db::sql
