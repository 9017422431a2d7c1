/*
 * Zips a database that may be in use and gives the archive its final name only after a test read.
 * BackupSource first tries to hold the file exclusively; if others have it, it copies the contents
 * through the engine into a per-process folder. WriteCheckedBackup keeps that object alive while
 * the zip is made, tested and moved into place, and the destructor then closes the handle and
 * removes a snapshot.
 */
#include "maintenance/BackupSource.h"

#include "data/BackupArchive.h"
#include "data/DatabasePassword.h"
#include "data/ProcessFolders.h"
#include "platform/db/EngineError.h"
#include "platform/db/Workspace.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/zip/ReadZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ks {

QString WorkingFolder(const QString& name)
{
    return RealFolder(sys::ProgramFolder() + QLatin1Char('/') + name);
}

QString RealFolder(const QString& path)
{
    const QFileInfo info(path);
    // The link test stands apart because exists() and isDir() follow links: a link to nothing
    // would count as missing and reach mkpath.
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        throw Error(errPathFileAccess, path + QStringLiteral(" is not a folder."));
    if (!info.exists() && !QDir().mkpath(path))
        throw Error(errPathNotFound, path);
    return path;
}

namespace {

// A snapshot lies in a folder of its own process: a backup killed part way leaves it to the next.
const QString kSnapshotKind = QStringLiteral("backup");

} // namespace

BackupSource::BackupSource(const QString& dbPath) : dbPath_(dbPath), file_(dbPath)
{
    RemoveDeadProcessFolders(sys::ProgramFolder() + QStringLiteral("/KSRNTemp"), kSnapshotKind);
    try {
        held_ = db::DBEngine().OpenDatabase(dbPath, true, false, DatabaseConnect());
        return;
    } catch (const db::EngineError& e) {
        // These two codes mean the file is held elsewhere. After another engine error held_ stays
        // closed and file_ remains the original path, so the zip reads the file directly.
        if (e.number() != db::errFileInUse && e.number() != db::errOpenedExclusively)
            return;
    }
    // Others have it open: their committed work, copied through the engine.
    db::Database shared = db::DBEngine().OpenDatabase(dbPath, false, true, DatabaseConnect());
    const QString copy =
        RealFolder(WorkingFolder(QStringLiteral("KSRNTemp")) + QLatin1Char('/') + ProcessFolderName(kSnapshotKind))
        + QLatin1Char('/') + QFileInfo(dbPath).fileName();
    QFile::remove(copy);
    shared.BackupTo(copy);
    shared.Close();
    // Set only once the copy is complete; from here on length() measures the snapshot and the
    // destructor deletes it.
    file_ = copy;
    snapshot_ = true;
}

BackupSource::~BackupSource()
{
    held_.Close();
    if (snapshot_) {
        QFile::remove(file_);
        // rmdir takes only an empty folder, so other files of this process in it would survive.
        QDir().rmdir(QFileInfo(file_).absolutePath());
    }
}

zipfile::ZipItemReader BackupSource::reader()
{
    if (!held_.IsOpen())
        return {};
    // The reader captures this object, so it must not be called after the BackupSource is gone.
    return [this](char* into, qint64 bytes, qint64 at) { return held_.ReadFileBytes(into, bytes, at); };
}

QString BackupSource::storedName() const
{
    return QFileInfo(dbPath_).fileName();
}

qint64 BackupSource::length() const
{
    // Measures the file being stored, which for a snapshot can differ in size from the live
    // database.
    return QFileInfo(file_).size();
}

zipfile::ZipResult WriteCheckedBackup(const QString& target, const QString& dbPath, MemberOrder order, const QString& commentText,
                                      const zipfile::ZipProgressFn& progress)
{
    // Lives until the function returns, so the exclusive hold or the snapshot lasts through
    // zipping, testing and replacing.
    BackupSource source(dbPath);
    const QString marker = WriteBackupMarker(dbPath, source.length());
    // The database must stay first: the check after MakeZip compares the first stored name with
    // it.
    QList<zipfile::ZipItem> items{{source.file(), source.storedName(), source.reader()}};
    if (order == MemberOrder::LogBeforeMarker)
        items += {{ErrorLogPath(), QString()}, {marker, QString()}};
    else
        items += {{marker, QString()}, {ErrorLogPath(), QString()}};
    // Lying beside the target keeps both names in one folder for the replacement; a leftover from
    // an earlier run is removed first.
    const QString work = target + QStringLiteral(".ksnew");
    QFile::remove(work);
    zipfile::ZipResult made = zipfile::MakeZip(work, items, BuildArchiveComment(commentText), progress);
    if (made.ok() && (made.files.isEmpty() || made.files.first() != source.storedName())) {
        // An archive without the database is no backup.
        made.code = zipfile::zipFileNotFound;
        made.message = dbPath;
    }
    if (made.ok()) {
        const zipfile::ZipResult tested = zipfile::TestZip(work);
        if (!tested.ok())
            made = tested;
    }
    if (made.ok()) {
        try {
            // The first step that touches the target; an earlier failure skips it and leaves the
            // previous archive in place.
            db::ReplaceFileAtomically(target, work);
        } catch (const db::EngineError& e) {
            made.code = zipfile::zipAccessError;
            made.message = e.description();
        }
    }
    QFile::remove(work);
    return made;
}

} // namespace ks
