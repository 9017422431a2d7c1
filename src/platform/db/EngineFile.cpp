/*
 * Reads raw bytes of a database file through the file object that an open SQLite connection
 * already has; the constructor borrows that object and nothing here closes it, so an EngineFile
 * must not outlive its connection.
 */
#include "platform/db/EngineFile.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace ks::db {

EngineFile::EngineFile(Connection& c) {
    if (!c.handle() || sqlite3_file_control(c.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &f_) != SQLITE_OK || !f_
        || !f_->pMethods)
        f_ = nullptr;
}

qint64 EngineFile::size() const {
    sqlite3_int64 n = 0;
    return f_ && f_->pMethods->xFileSize(f_, &n) == SQLITE_OK ? qint64(n) : -1;
}

bool EngineFile::read(void* into, qint64 bytes, qint64 at) const {
    return f_ && bytes >= 0 && bytes <= std::numeric_limits<int>::max()
           && f_->pMethods->xRead(f_, into, int(bytes), sqlite3_int64(at)) == SQLITE_OK;
}

QByteArray ReadFileHead(const QString& path, int bytes) {
    Connection c;
    // Opening reads nothing and takes no lock; the file need not be a database.
    if (c.open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX) != SQLITE_OK) return QByteArray();
    const EngineFile file(c);
    // A size of -1 makes n negative, so the buffer is empty and read is not reached; asking for
    // 100 bytes of a 40-byte file gives n = 40.
    const qint64 n = std::min<qint64>(bytes, file.size());
    QByteArray head(int(std::max<qint64>(n, 0)), '\0');
    if (n <= 0 || !file.read(head.data(), n, 0)) head.clear();
    return head;
}

} // namespace ks::db
