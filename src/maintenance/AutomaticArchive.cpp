/*
 * Writes a database backup into one of a rotating set of numbered zips. SilentBackup settles on a
 * folder, lists the archives already there for that database, turns the list into a number and
 * hands the finished path to WriteCheckedBackup; a failure ends in a message box. Numbers are read
 * back out of file names, so the pattern in ArchivesOf and the name built in SilentBackup have to
 * stay in step.
 */
#include "maintenance/AutomaticArchive.h"

#include "base/LocalText.h"
#include "maintenance/BackupSource.h"
#include "platform/ui/Host.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace ks {

namespace {

int NumberOf(const QFileInfo& archive)
{
    // Counts on a name ending in two digits and ".zip", which the pattern in ArchivesOf ensures:
    // "-07.zip" gives "07.zip", then "07", then 7.
    return archive.fileName().right(6).left(2).toInt();
}

std::function<QFileDevice::Permissions(const QString&)>& FolderAccessProbe()
{
    static std::function<QFileDevice::Permissions(const QString&)> probe;
    return probe;
}

// What this user may do in FOLDER, as the system answers it (or the test's probe).
QFileDevice::Permissions FolderAccess(const QFileInfo& folder)
{
    if (FolderAccessProbe())
        return FolderAccessProbe()(folder.filePath());
    QFileDevice::Permissions access;
    access.setFlag(QFileDevice::ReadUser, folder.isReadable());
    access.setFlag(QFileDevice::ExeUser, folder.isExecutable());
    return access;
}

} // namespace

QFileInfoList ArchivesOf(const QString& folder, const QString& name)
{
    // Escaping keeps a dot or bracket in the database name literal instead of letting it act as
    // pattern syntax.
    const QRegularExpression pattern(QStringLiteral("^KSRN4-2Archive-%1-\\d\\d\\.zip$").arg(QRegularExpression::escape(name)),
                                     QRegularExpression::CaseInsensitiveOption);
    QFileInfoList found;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
        if (pattern.match(f.fileName()).hasMatch())
            found << f;
    return found;
}

int NextArchiveNumber(const QFileInfoList& archives)
{
    if (archives.size() >= 10) {
        // Among equal file times the first in list order wins, as min_element keeps the earlier of
        // equals.
        const auto oldest = std::min_element(archives.begin(), archives.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return a.lastModified() < b.lastModified();
        });
        return NumberOf(*oldest);
    }
    // Fewer than ten archives leave a number of 1 to 10 free: the lowest is taken.
    int n = 1;
    // With 01, 02 and 04 present this stops at 3. A file numbered 00 or 57 counts towards the ten
    // but blocks no low number.
    while (std::any_of(archives.begin(), archives.end(), [n](const QFileInfo& f) { return NumberOf(f) == n; }))
        ++n;
    return n;
}

bool SilentBackup(const QString& dbPath, const QString& favDirectory)
{
    const QFileInfo db(dbPath);
    // Cuts four characters whatever they are, so "Meet.mdb" gives "Meet"; the minimum keeps the
    // cut within a shorter name.
    const QString name = db.fileName().chopped(std::min<qsizetype>(4, db.fileName().size()));
    QString folder = favDirectory;
    const QFileInfo fav(folder);
    // A folder that cannot be listed or entered takes no archive.
    const QFileDevice::Permissions access = FolderAccess(fav);
    if (folder.isEmpty() || !fav.isDir() || !access.testFlag(QFileDevice::ReadUser) || !access.testFlag(QFileDevice::ExeUser))
        folder = db.absolutePath();
    // A lone "/" survives this loop, which is why the stem adds a slash only where none ends the
    // folder.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString stem = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
                         + QStringLiteral("KSRN4-2Archive-") + name + QLatin1Char('-');
    // Padding turns 3 into "03"; without it the two-digit pattern would not find the archive next
    // time.
    const QString target = stem + QString::number(NextArchiveNumber(ArchivesOf(folder, name))).rightJustified(2, QLatin1Char('0'))
                           + QStringLiteral(".zip");
    const zipfile::ZipResult zip =
        WriteCheckedBackup(target, dbPath, MemberOrder::LogBeforeMarker, GetLocalText(2503, "Silent Backup"));
    if (zip.ok())
        return true;
    ui::MsgBox(GetLocalText(2505, "There was an error creating silent backup file.  Error: ") + QString::number(zip.code));
    return false;
}

void SetFolderAccessProbe(std::function<QFileDevice::Permissions(const QString&)> probe)
{
    FolderAccessProbe() = std::move(probe);
}

} // namespace ks
