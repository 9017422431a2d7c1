/*
 * Finds the program's writable folder and its shipped files, fills the first from the second, and
 * resolves file names without regard to case. ProgramFolder works its path out once and keeps it
 * behind a mutex until ResetProgramFolderCache clears it, whereas ResourceFolder looks afresh on
 * each call. ProgramFile and EnsureProgramFolder both send their paths through ResolvePathCase, so
 * a name finds an existing file however its case is spelt.
 */
#include "platform/sys/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace ks::sys {

namespace {
QMutex gFolderMutex;
QString gFolder;

QString cleanAbsolute(const QString& p)
{
    return QDir::cleanPath(QDir(p).absolutePath());
}
} // namespace

QString ProgramFolder()
{
    QMutexLocker lock(&gFolderMutex);
    // Empty means not yet worked out, so a later change of KESTRUN_HOME has no effect until the
    // cache is reset.
    if (gFolder.isEmpty()) {
        const QString home = qEnvironmentVariable("KESTRUN_HOME");
        if (!home.isEmpty())
            gFolder = cleanAbsolute(home);
        else
            gFolder = cleanAbsolute(QDir::homePath() + QStringLiteral("/.local/share/Kestrun"));
    }
    return gFolder;
}

void ResetProgramFolderCache()
{
    QMutexLocker lock(&gFolderMutex);
    gFolder.clear();
}

QString ResourceFolder()
{
    const QString env = qEnvironmentVariable("KESTRUN_RESOURCES");
    if (!env.isEmpty())
        return cleanAbsolute(env);
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kestrun/resources");
        if (QFileInfo(installed).isDir())
            return cleanAbsolute(installed);
    }
    // A path fixed at compile time by the build's macro, returned without checking that it exists.
    return QStringLiteral(KESTRUN_SOURCE_RESOURCES);
}

int EnsureProgramFolder()
{
    const QString target = ProgramFolder();
    QDir().mkpath(target);
    const QString source = ResourceFolder();
    const QDir src(source);
    int copied = 0;
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString rel = src.relativeFilePath(from);
        if (rel.startsWith(QLatin1String("strings/")))
            continue;
        // Resolved before the existence test, so a user's "reports/a.rpt" counts as the shipped
        // "Reports/a.rpt" and no second copy is made beside it.
        const QString to = ResolvePathCase(target + QLatin1Char('/') + rel);
        if (QFileInfo::exists(to))
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        if (QFile::copy(from, to)) {
            // Shipped files may be read-only in an install; the user's copies must be writable.
            QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
            ++copied;
        }
    }
    return copied;
}

// Names the program writes in the old way ("Reports\x.rpt") use backslashes as separators.
static QString slashes(const QString& path)
{
    QString p = path;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString ResolvePathCase(const QString& path, bool* ambiguous)
{
    if (ambiguous)
        *ambiguous = false;
    const QString p = slashes(path);
    // An exact match wins at once, so AMBIGUOUS stays false even when a sibling differs only in
    // case.
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    auto join = [](const QString& dir, const QString& name) {
        if (dir.isEmpty())
            return name;
        return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
    };
    // Stays true while each component so far was found; once false, the remaining ones are
    // appended without looking at the disk. With only "/d/Reports" present, "/d/REPORTS/New.rpt"
    // becomes "/d/Reports/New.rpt": the folder takes its stored spelling, the unknown file keeps
    // the one given.
    bool matching = true;
    for (const QString& part : parts) {
        QString next = part;
        if (matching && part != QLatin1String(".") && part != QLatin1String("..") && !QFileInfo::exists(join(current, part))) {
            // An empty CURRENT means a relative path at its first component, which is looked up in
            // the working directory.
            const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
            QStringList matches;
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries)
                if (e.compare(part, Qt::CaseInsensitive) == 0)
                    matches << e;
            if (matches.size() == 1) {
                next = matches.front();
            } else {
                // Nothing of that name (a file about to be made), or several that differ only in
                // case: the rest stays as given, and no one of them is taken at random.
                matching = false;
                if (matches.size() > 1 && ambiguous)
                    *ambiguous = true;
            }
        }
        current = join(current, next);
    }
    return current;
}

QString ProgramFile(const QString& name)
{
    const QString n = slashes(name);
    if (QDir::isAbsolutePath(n))
        return ResolvePathCase(n);
    return ResolvePathCase(ProgramFolder() + QLatin1Char('/') + n);
}

} // namespace ks::sys
