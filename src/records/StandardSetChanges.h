#pragma once
// Changes of a whole standard set, each in one transaction, so that a set's STDNAME row and its
// table always share one name and the sets chosen for use together (STAN1 to STAN5 and
// gStandards) follow the set.
#include <QString>

namespace ks {

// Whether NAME, in any case, is the name of a table of the open team database.
bool TableNameTaken(const QString& name);

// Renames set OLDNAME to NEWNAME (its row and its table) and gives it DESCRIPTION; its grouping
// and BetterThan stay. Every recordset of the program's own on the table is closed first. Throws
// what the engine refuses; nothing has changed then.
void RenameStandardSet(const QString& oldName, const QString& newName, const QString& description);

// Removes set NAME: its row, its table and its place among the sets used together. Throws what
// the engine refuses; nothing has changed then.
void RemoveStandardSet(const QString& name);

} // namespace ks
