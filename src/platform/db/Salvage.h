#pragma once
// The salvage of a damaged engine file: the rows SQLite can still read, table by table, into a
// new file made with the same catalog.
#include <QStringList>

namespace ks::db {

class Connection;
class StoredCatalog;
struct DatabaseImpl;

struct SalvageCount {
    QString table;
    qint64 saved = 0;
    qint64 held = -1;    // the rows the damaged file counts in the table; -1 when it cannot count them
    bool losses = false; // unreadable ranges or refused rows
};

// Copies every table of CATALOG from SRC (the damaged file, opened with its schema writable) into OUT, which has no
// tables yet, then makes the indexes (keeping the first of rows a unique index refuses). Ends in
// bounded time on any file: the walk only ever moves forward past a range it cannot read. NOTES
// hears each duplicate removal.
std::vector<SalvageCount> SalvageRows(Connection& src, const StoredCatalog& catalog, DatabaseImpl& out, QStringList& notes);

} // namespace ks::db
