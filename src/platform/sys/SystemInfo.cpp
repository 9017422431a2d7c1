/*
 * Answers separate questions about the host, the user, processes, disks and the locale with Qt and
 * POSIX calls, keeping no state between calls.
 */
#include "platform/sys/SystemInfo.h"

#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace ks::sys {

QString ComputerName()
{
    QString name = QSysInfo::machineHostName();
    const int dot = name.indexOf(QLatin1Char('.'));
    // Cuts the domain, so "pc7.office.lan" becomes "pc7"; a dot in first place is left, as cutting
    // there would empty the name.
    if (dot > 0)
        name.truncate(dot);
    return name.left(15);
}

QString LoginName()
{
    const uid_t uid = geteuid();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and only the null result tells that.
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name && *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

qint64 DiskFreeBytes(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return -1;
    const QStorageInfo info(path);
    if (!info.isValid() || !info.isReady())
        return -1;
    return info.bytesAvailable();
}

// Signal 0 tests for the process without sending anything. errno is read last because it means
// something only after kill has failed.
bool ProcessGone(qint64 pid)
{
    // A process of another user answers EPERM: it is there all the same.
    return pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

QString SystemFolder()
{
    return QStringLiteral("/usr/lib");
}

// Compares where the letters first stand, -1 for a missing one: "dd.MM.yyyy" has d at 0 and M at
// 3, so day first. An empty format counts as month first.
int DateOrderOfFormat(const QString& fmt)
{
    const int d = fmt.indexOf(QLatin1Char('d'));
    const int m = fmt.indexOf(QLatin1Char('M'));
    const int y = fmt.indexOf(QLatin1Char('y'));
    if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m))
        return DateOrderYMD;
    if (d >= 0 && (m < 0 || d < m))
        return DateOrderDMY;
    return DateOrderMDY;
}

int DateOrder()
{
    return DateOrderOfFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
}

bool DiskReady(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.ksrn-write-test-XXXXXX"));
    if (!probe.open())
        return false;
    // write may only fill the buffer, so a full disk can show first at flush. The probe file is
    // removed when the object goes.
    return probe.write("x", 1) == 1 && probe.flush();
}

} // namespace ks::sys
