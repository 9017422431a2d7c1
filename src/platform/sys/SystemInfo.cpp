#include "platform/sys/SystemInfo.h"

#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryFile>

namespace ks::sys {

QString ComputerName()
{
    QString name = QSysInfo::machineHostName();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return name.left(15);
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

QString SystemFolder()
{
    return QStringLiteral("/usr/lib");
}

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
    return probe.write("x", 1) == 1 && probe.flush();
}

} // namespace ks::sys
