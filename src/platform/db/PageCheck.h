#pragma once
// The check an opening makes instead of a full integrity check: the file's header, and the header
// and cell pointers of every page of every table and index tree. It reads the file once, through
// the connection's own handle of it, and looks only at the page headers, so a file of a club's whole history opens at once, yet a
// page overwritten with garbage or zeros is found before anything is read from it. A file found
// sound is not read again by this process while it stays unchanged. A full integrity check stays
// with repair and compaction.
#include <QString>

namespace ks::db {

class Connection;

// True when the pages of the file open on C (at PATH) are sound at their headers. Runs inside a
// read transaction of its own, so no writer changes the file meanwhile.
bool PageHeadersSound(Connection& c, const QString& path);

} // namespace ks::db
