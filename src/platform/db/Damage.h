#pragma once
// Files the engine has found damaged while working with them (SQLite reported a malformed or
// foreign page). Nothing more is written to such a file in this process until it is repaired:
// a write would build on pages that may already be wrong.
#include <QString>

namespace ks::db {

void NoteDamaged(const QString& path);
bool IsDamaged(const QString& path);
// A repaired (or replaced) file is sound again.
void ClearDamaged(const QString& path);

} // namespace ks::db
