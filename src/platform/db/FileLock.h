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

// A work file (the copy a compaction, repair or backup writes before it replaces anything) marked
// as in use while this process writes it: a lock on a byte far past any the engine locks, so it
// never meets SQLite's own locks and ends with the process however it ends.
class WorkFileHold {
public:
    // The work file beside BESIDE for this process. CREATE makes it anew (empty); otherwise it
    // must exist already. Removes first the work files beside BESIDE that no process holds.
    WorkFileHold(const QString& beside, bool create);
    ~WorkFileHold();
    WorkFileHold(const WorkFileHold&) = delete;
    WorkFileHold& operator=(const WorkFileHold&) = delete;

    const QString& path() const { return path_; }
    // Takes the mark on a work file made after construction (CREATE false).
    void hold();

    static QString pathFor(const QString& beside);
    // Removes the work files beside BESIDE that no process holds (left by a process that was killed).
    static void removeAbandoned(const QString& beside);

private:
    QString path_;
    int fd_ = -1;
};

} // namespace ks::db
