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
        return false;
    gLock = std::move(lock);
    return true;
}

void ReleaseInstanceLock()
{
    gLock.reset();
}

} // namespace ks
