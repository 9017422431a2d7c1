#pragma once
// The engine's text order JETTEXT: case does not count, trailing blanks do not count, an accented
// letter sorts right after its base letter (and is not equal to it), everything else by code point.
// Every Text and Memo column, index and text comparison uses it.
#include <QString>

struct sqlite3;

namespace ks::db {

// The version of the rules; a file records it and its indexes are rebuilt when it changes.
inline constexpr int kJetTextVersion = 1;

// Registers the collation "JETTEXT" on a connection.
void RegisterJetText(sqlite3* db);

// <0, 0, >0 as A sorts before, equal to, after B.
int CompareJetText(QStringView a, QStringView b);
int CompareJetTextUtf8(const char* a, int na, const char* b, int nb);

// The text folded as the collation sees it for equality (case folded, trailing blanks removed).
QString FoldJetText(QStringView s);

} // namespace ks::db
