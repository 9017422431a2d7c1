#pragma once
// The layout version of a team database and the upgrade that every opening runs: a fixed list of
// steps, each of which looks first whether it is still needed, so a current database passes
// through unchanged and an earlier one comes out with the current layout.
#include <QString>

namespace ks {

// The layout version this program writes.
inline constexpr const char* kCurrentDbVersion = "4.2Cc";

// DbVersion of the first OPTIONS row, blanks trimmed; "" without a row or a value.
QString GetDbVersion();
// True when TABLE of the team database has a field whose upper-cased name equals FIELD (callers
// pass capitals). A table that cannot be read shows "Has Field err: " and the engine's text.
bool HasField(const QString& table, const QString& field);
// True when the version text STORED is older than THRESHOLD: by the number of the first three
// characters, then by the two letters after them (character codes, a missing letter lowest).
bool IsOlderVersion(const QString& stored, const QString& threshold);

// Brings the open team database to the current layout. A step that fails in a way it does not
// report itself ends the run there, without a message; the failure is kept for the caller
// (RecordedError), and the steps left are done at the next opening.
void UpdateDatabase();

} // namespace ks
