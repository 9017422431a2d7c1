#pragma once
// The tests' temporary folders in memory where the machine offers room there: the program flushes
// its databases to the disk at each commit, and on a busy disk a test spends most of its time
// waiting for those flushes. In memory they return at once; what the tests check is the same.
// Set before the first temporary folder is made; the processes a test starts inherit it. A TMPDIR
// of the caller's own is kept.
#include <QByteArray>
#include <QFileInfo>
#include <QStorageInfo>

namespace ks::test {

inline void UseMemoryTempFolder()
{
    if (!qEnvironmentVariableIsEmpty("TMPDIR"))
        return;
    // The shared-memory folder's short path: some tests' paths come near the width of a field.
    const QString folder = QStringLiteral("/dev/shm");
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isWritable())
        return;
    const QStorageInfo storage(folder);
    // A small one (a container's default) would fill up with two tests' databases.
    constexpr qint64 kRoom = qint64(512) << 20;
    if (!storage.isValid() || storage.fileSystemType() != "tmpfs" || storage.bytesAvailable() < kRoom)
        return;
    qputenv("TMPDIR", folder.toLocal8Bit());
}

} // namespace ks::test
