#pragma once
// The rule for the name of a team database file.
#include <QString>

namespace ks {

// The name of a team database file (without folder and extension): not blank, at most MAXLENGTH
// characters, none of " ' / \ : |. A blank name answers false quietly; any other refusal is told.
bool ValidDatabaseName(const QString& name, int maxLength);

} // namespace ks
