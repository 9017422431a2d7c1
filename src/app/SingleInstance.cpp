#include "app/SingleInstance.h"

#include "platform/sys/ProgramFolder.h"

#include <QLockFile>
#include <memory>

namespace ks {

namespace {
std::unique_ptr<QLockFile> gLock;
}

QString InstanceLockPath()
{
    return sys::ProgramFolder() + QStringLiteral("/KSRN4-2.lock");
}

bool TakeInstanceLock()
{
    if (gLock && gLock->isLocked())
        return true;
    auto lock = std::make_unique<QLockFile>(InstanceLockPath());
    // A lock only goes stale when the copy that took it is no longer running, however long it runs.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        // Only another copy holding the lock means "already running"; a lock file that cannot be
        // written (a read-only or full disk) must not keep the program from starting.
        return lock->error() != QLockFile::LockFailedError;
    gLock = std::move(lock);
    return true;
}

void ReleaseInstanceLock()
{
    gLock.reset();
}

} // namespace ks
