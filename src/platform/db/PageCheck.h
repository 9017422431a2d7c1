#pragma once
// The check an opening makes instead of a full integrity check: the file's header and the header
// and cell pointers of every page of every table and index tree, read once through the
// connection's own handle of the file, so that a page overwritten with garbage or zeros is found
// before anything is read from it; then SQLite's quick check of every page and row, and each
// index against its table by an order-free sum of its entries. Those last reads run side by side
// on read-only connections of their own where the processors allow. A file found sound is not
// read again by this process while it stays unchanged. A full integrity check stays with repair
// and compaction.
#include <QString>

#include <unordered_map>

namespace ks::db {

class Connection;

// True when the pages of the file open on C (at PATH) are sound at their headers. Runs inside a
// read transaction of its own, so no writer changes the file meanwhile.
bool PageHeadersSound(Connection& c, const QString& path);

// The contents' part of that check, on C inside a read transaction it has begun: SQLite's quick
// check, then every index against its table. PAGES, where known, gives each tree's pages by its
// root page (0 the file's), so that the longest reads begin first.
bool ContentsSound(Connection& c, const QString& path, const std::unordered_map<quint32, quint32>& pages = {});

} // namespace ks::db
