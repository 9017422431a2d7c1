#pragma once
// Whether this process holds any of SQLite's locks on a file, asked as another process would ask:
// a lock query through an open file description of its own meets the process's record locks.
// Made before anything locks the file and ended after every lock is gone: closing it ends them.
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

namespace ks::test {

class SqliteLockProbe {
public:
    explicit SqliteLockProbe(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC)) {}
    ~SqliteLockProbe()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SqliteLockProbe(const SqliteLockProbe&) = delete;
    SqliteLockProbe& operator=(const SqliteLockProbe&) = delete;

    bool ok() const { return fd_ >= 0; }
    bool locked() const
    {
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        l.l_start = 0x40000000; // SQLite's lock bytes
        l.l_len = 512;
        return ::fcntl(fd_, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
    }

private:
    int fd_ = -1;
};

} // namespace ks::test
