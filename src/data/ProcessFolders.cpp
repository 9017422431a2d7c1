#include "data/ProcessFolders.h"

#include "platform/sys/SystemInfo.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace ks {

QString ProcessFolderName(const QString& kind)
{
    return kind + QLatin1Char('-') + QString::number(::getpid());
}

void RemoveDeadProcessFolders(const QString& base, const QString& kind, const std::function<void(const QString& folder)>& before)
{
    const QFileInfo baseInfo(base);
    if (!baseInfo.isDir() || baseInfo.isSymLink())
        return;
    const QString prefix = kind + QLatin1Char('-');
    for (const QFileInfo& folder :
         QDir(base).entryInfoList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        bool number = false;
        const qint64 pid = folder.fileName().mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&number);
        if (folder.isSymLink() || !number || !sys::ProcessGone(pid))
            continue;
        if (before)
            before(folder.absoluteFilePath());
        QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

} // namespace ks
