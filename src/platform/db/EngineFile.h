#pragma once
// An engine file read through SQLite's own handle of it. A handle of the reader's own would do
// harm when it is closed: the system's record locks belong to the process, not to a handle, so
// closing any handle of a file ends every lock this process holds on it, and a writer in another
// process could then change pages under a read transaction (or two writers could write at once).
// SQLite keeps its handles of a file open while any of its connections holds a lock on it.
#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_file;

namespace ks::db {

class Connection;

class EngineFile {
public:
    // The main database file of connection C; not usable when C has none.
    explicit EngineFile(Connection& c);
    bool ok() const { return f_ != nullptr; }
    qint64 size() const;                                  // -1 when it cannot be told
    bool read(void* into, qint64 bytes, qint64 at) const; // false on a short or failed read

private:
    sqlite3_file* f_ = nullptr;
};

// The first BYTES bytes of the file at PATH (fewer when it is shorter; empty when it cannot be
// read), read through a read-only SQLite connection of its own, whatever the file holds.
QByteArray ReadFileHead(const QString& path, int bytes);

} // namespace ks::db
