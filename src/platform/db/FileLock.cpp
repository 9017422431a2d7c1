/*
 * Keeps openings of one database file apart between processes by locks on a file beside it, and
 * marks work files as in use. Apart from detached locks, openings in this process share one
 * LockState per path, found through the registry; it counts them and holds one descriptor for the
 * lock. One mutex guards the registry and the counts, and it is not recursive, so code that holds
 * it must not acquire or destroy a FileLock. A work file carries a one-byte lock instead, which
 * tells other processes whether its writer still lives.
 */
#include "platform/db/FileLock.h"

#include "platform/db/ErrorText.h"
#include "platform/sys/SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace ks::db {

struct LockState {
    QString key;
    QString lockPath;
    int fd = -1;
    int mode = 0; // 0 none, 1 read, 2 write
    int exclusiveCount = 0;
    int sharedCount = 0;
    bool detached = false;
};

namespace {

// Databases held in globals close during exit, after the statics of this file would be gone:
// the table and its mutex are made once and never destroyed.
std::mutex& lockMutex() {
    static auto* m = new std::mutex;
    return *m;
}

// The entries are weak so that the table itself keeps no state alive; the FileLock objects own it.
QHash<QString, std::weak_ptr<LockState>>& registry() {
    static auto* r = new QHash<QString, std::weak_ptr<LockState>>;
    return *r;
}

// Length 0 means up to the end of the file, however it grows. The call does not wait, and a new
// type replaces the lock this descriptor already has, which is how a read lock is raised and a
// write lock lowered.
bool setLock(int fd, short type) {
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Tests with a read lock because only a write lock conflicts with one: other readers leave the
// type at F_UNLCK, and the descriptor's own lock is not reported.
bool heldExclusivelyByOther(int fd) {
    struct flock fl = {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type == F_WRLCK;
}

QString holderText(int fd) {
    char buf[256] = {};
    ssize_t n = pread(fd, buf, sizeof(buf) - 1, 0);
    QString who = n > 0 ? QString::fromUtf8(buf, static_cast<int>(n)).trimmed() : QString();
    QStringList parts = who.split(QLatin1Char('\n'));
    QString user = parts.value(1), machine = parts.value(0);
    if (user.isEmpty() && machine.isEmpty()) return QStringLiteral("another user");
    return QStringLiteral("user '%1' on machine '%2'").arg(user, machine);
}

void writeHolder(int fd) {
    QByteArray who = ks::sys::ComputerName().toUtf8() + '\n' + ks::sys::LoginName().toUtf8() + '\n';
    if (ftruncate(fd, 0) == 0) {
        ssize_t w = pwrite(fd, who.constData(), static_cast<size_t>(who.size()), 0);
        (void)w;
    }
}

// Opens the lock file, making sure the descriptor still names the file at that path (a last
// closer may have removed it meanwhile).
int openLockFile(const QString& path) {
    QByteArray p = QFile::encodeName(path);
    for (int attempt = 0; attempt < 5; ++attempt) {
        // O_CLOEXEC matters here: a program started from this process would otherwise inherit the
        // open file description and keep its lock alive.
        int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return -1;
        struct stat a, b;
        if (fstat(fd, &a) == 0 && stat(p.constData(), &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev) return fd;
        ::close(fd);
    }
    return -1;
}

// Raises the state's lock to WANT (1 read, 2 write); throws the engine's in-use errors.
void raiseTo(LockState& s, int want, const QString& dbPath) {
    if (s.mode >= want) return;
    if (setLock(s.fd, want == 2 ? F_WRLCK : F_RDLCK)) {
        s.mode = want;
        if (want == 2) writeHolder(s.fd);
        return;
    }
    // A refused read lock already means a writer, so want 1 needs no further proof. A write lock
    // refused with no writer found means that others have the file open shared.
    if (heldExclusivelyByOther(s.fd) || want == 1) Raise(errOpenedExclusively, holderText(s.fd));
    Raise(errFileInUse, dbPath);
}

// The write lock succeeds only when no other descriptor has a lock on the file, and the unlink
// comes before the close so that the name goes while that lock still stands.
void dropState(LockState& s) {
    if (s.fd < 0) return;
    // Remove the lock file when nobody else holds it.
    if (setLock(s.fd, F_WRLCK)) ::unlink(QFile::encodeName(s.lockPath).constData());
    ::close(s.fd);
    s.fd = -1;
}

} // namespace

QString FileLock::lockPath(const QString& dbPath) {
    return dbPath + QStringLiteral(".kslock");
}

bool FileLock::heldHere(const QString& dbPath) {
    std::lock_guard<std::mutex> g(lockMutex());
    QString key = QFileInfo(dbPath).absoluteFilePath();
    auto s = registry().value(key).lock();
    return s && (s->exclusiveCount + s->sharedCount) > 0;
}

// With one shared opening here (mode 1, exclusive 0, shared 1), an exclusive one in the same
// process finds the same state, raises it to mode 2 and makes the counts 1 and 1.
std::shared_ptr<FileLock> FileLock::acquire(const QString& dbPath, bool exclusive, bool readOnly) {
    std::lock_guard<std::mutex> g(lockMutex());
    QString key = QFileInfo(dbPath).absoluteFilePath();
    std::shared_ptr<LockState> s = registry().value(key).lock();
    bool fresh = !s;
    if (fresh) {
        s = std::make_shared<LockState>();
        s->key = key;
        s->lockPath = lockPath(key);
        s->fd = openLockFile(s->lockPath);
        if (s->fd < 0) {
            if (readOnly && !exclusive) return std::make_shared<FileLock>(s, false);
            Raise(errCannotOpenFile, dbPath);
        }
    }
    if (s->fd >= 0) {
        try {
            raiseTo(*s, exclusive ? 2 : 1, dbPath);
        } catch (...) {
            // Only a state made in this call is dropped; one that was found still serves the
            // process's other openings with the lock it had.
            if (fresh) dropState(*s);
            throw;
        }
    }
    if (exclusive)
        ++s->exclusiveCount;
    else
        ++s->sharedCount;
    registry().insert(key, s);
    return std::make_shared<FileLock>(s, exclusive);
}

std::shared_ptr<FileLock> FileLock::acquireDetached(const QString& dbPath, bool exclusive) {
    auto s = std::make_shared<LockState>();
    s->detached = true;
    s->lockPath = lockPath(QFileInfo(dbPath).absoluteFilePath());
    s->fd = openLockFile(s->lockPath);
    if (s->fd < 0) Raise(errCannotOpenFile, dbPath);
    try {
        raiseTo(*s, exclusive ? 2 : 1, dbPath);
    } catch (...) {
        ::close(s->fd);
        throw;
    }
    if (exclusive)
        ++s->exclusiveCount;
    else
        ++s->sharedCount;
    return std::make_shared<FileLock>(s, exclusive);
}

namespace {

// Past any byte SQLite locks (they sit at 1 GiB) and any file the program writes.
constexpr off_t kWorkMark = off_t(1) << 40;

bool markWork(int fd, short type, int cmd) {
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kWorkMark;
    fl.l_len = 1;
    if (fcntl(fd, cmd, &fl) != 0) return false;
    return cmd != F_OFD_GETLK || fl.l_type == F_UNLCK;
}

const QString kWorkInfix = QStringLiteral(".ks-work-");

} // namespace

QString WorkFileHold::pathFor(const QString& beside) {
    return beside + kWorkInfix + QString::number(::getpid());
}

void WorkFileHold::removeAbandoned(const QString& beside) {
    const QFileInfo fi(beside);
    QDir dir = fi.absoluteDir();
    const QString own = QFileInfo(pathFor(beside)).fileName();
    const QString prefix = fi.fileName() + kWorkInfix;
    for (const QString& name : dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        bool digits = false;
        // The rest of the name must be a plain number: "a.db.ks-work-4711" is a work file, while
        // "a.db.ks-work-4711-journal" is left alone.
        name.mid(prefix.size()).toLongLong(&digits);
        // This process's own is in use or about to be made anew; a file of this process that
        // SQLite has open must not be opened and closed here (that would drop SQLite's locks).
        if (!digits || name == own) continue;
        const QByteArray p = QFile::encodeName(dir.filePath(name));
        int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        const bool free = markWork(fd, F_WRLCK, F_OFD_GETLK);
        ::close(fd);
        if (free) ::unlink(p.constData());
    }
}

WorkFileHold::WorkFileHold(const QString& beside, bool create) : path_(pathFor(beside)) {
    removeAbandoned(beside);
    if (create) {
        // removeAbandoned skips this process's own name, so a file left there by an earlier
        // process with the same id has to go here.
        QFile::remove(path_);
        hold();
    }
}

void WorkFileHold::hold() {
    if (fd_ >= 0) return;
    fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) Raise(errCannotOpenFile, path_);
    markWork(fd_, F_WRLCK, F_OFD_SETLK);
}

WorkFileHold::~WorkFileHold() {
    if (fd_ >= 0) ::close(fd_);
}

FileLock::~FileLock() {
    std::lock_guard<std::mutex> g(lockMutex());
    if (exclusive_)
        --s_->exclusiveCount;
    else
        --s_->sharedCount;
    if (s_->fd < 0) return;
    // The last exclusive opening is gone while shared ones remain: the lock falls back to read, so
    // that other processes can open the file shared again.
    if (s_->exclusiveCount == 0 && s_->sharedCount > 0 && s_->mode == 2) {
        if (setLock(s_->fd, F_RDLCK)) s_->mode = 1;
    }
    if (s_->exclusiveCount == 0 && s_->sharedCount == 0) {
        dropState(*s_);
        if (!s_->detached) registry().remove(s_->key);
    }
}

} // namespace ks::db
