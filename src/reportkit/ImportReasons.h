#pragma once
// The reason codes of the import reports: ksimprul.txt in the program folder, one record a line,
// the code and its description separated by a comma (either may be in double quotes, and a
// quoted description may hold commas), loaded into the report table IMPRULES.
#include <QString>
#include <utility>

namespace ks {

// Replaces the rows of IMPRULES with the records of ksimprul.txt. A missing or unreadable file
// is shown and leaves IMPRULES as it was (false); a record the table refuses (a code of more than
// one character, a code loaded already, a description over 50 characters) is shown and skipped.
bool LoadImpRules();

// One line of the file as (code, description); a line without a comma gives an empty description.
std::pair<QString, QString> ParseReasonLine(const QString& line);

} // namespace ks
