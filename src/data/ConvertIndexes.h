#pragma once
// The index set of a converted database. The copy of an older file carries rows but no index, so
// the new file gets its keys and secondary indexes here: the set of the older layouts, or for a
// file of the current layout the schema's own. An index whose unique flag the stored rows refuse
// (two meets of one name and start) is made without that flag, so that seeks on it still work, and
// is named to the person at the end.
#include "data/SchemaTables.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace ks {

// One table's indexes, as the conversion makes them, and the member name failures are reported
// under ("frmConvert CreateMeetIndexes").
struct ConvertTableIndexes {
    const char* table;
    const char* member;
    std::vector<IndexSpec> indexes;
};

// The index set of a database converted from an older layout, in the order it is made.
const std::vector<ConvertTableIndexes>& ConvertIndexSet();
// The two indexes of a standards table.
const std::vector<IndexSpec>& ConvertStandardsIndexes();

// The indexes made without their unique flag ("MEET.Name"), in the order they were made.
using RelaxedIndexes = QStringList;

// Gives NEWDB the index set of the older layouts and each standards table named in STDNAME its
// two indexes. A table the file does not have is passed over (the opening makes it complete).
// Other failures go to the common error handler under the table's member name; its answer
// repeats the index, goes on with the next or leaves the table.
void AddIndexes(db::Database& newDb, RelaxedIndexes& relaxed);
// The same with the schema's indexes, for a file of the current layout.
void AddSchemaIndexes(db::Database& newDb, RelaxedIndexes& relaxed);

// The two indexes of the standards table TABLE (its name in any case); false when NEWDB has no
// such table or a failure ended the work.
bool CreateStandardsIndexes(db::Database& newDb, const QString& table, RelaxedIndexes& relaxed);

} // namespace ks
