#pragma once
// The lock file beside an engine file that makes exclusive opening work between processes: each
// process holds one open-file-description lock on it (read for shared, write for exclusive),
// shared by every opening of the file in that process, so a process never collides with itself.
#include <QString>
#include <memory>

namespace ks::db {

struct LockState;

class FileLock {
public:
    // Takes the lock for DBPATH; 3356 when another process holds the file exclusively, 3045 when
    // EXCLUSIVE is asked while other processes hold it. A folder that cannot hold the lock file
    // gives a shared lock only when READONLY.
    static std::shared_ptr<FileLock> acquire(const QString& dbPath, bool exclusive, bool readOnly);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    static QString lockPath(const QString& dbPath);
    // Whether any opening of this process holds DBPATH.
    static bool heldHere(const QString& dbPath);

    // For tests: a lock taken on its own open file description, as another process would.
    static std::shared_ptr<FileLock> acquireDetached(const QString& dbPath, bool exclusive);

    FileLock(std::shared_ptr<LockState> s, bool exclusive) : s_(std::move(s)), exclusive_(exclusive) {}

private:
    std::shared_ptr<LockState> s_;
    bool exclusive_;
};

} // namespace ks::db
