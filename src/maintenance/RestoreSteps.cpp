#include "maintenance/RestoreSteps.h"

#include "data/DatabasePassword.h"
#include "maintenance/BackupSource.h"
#include "maintenance/RepairDatabase.h"
#include "platform/db/EngineError.h"
#include "platform/db/FileLock.h"
#include "platform/db/Workspace.h"
#include "platform/sys/Error.h"
#include "platform/zip/ExtractZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ks {

namespace {

RestoreStepHook gHook;

void Step(RestoreStep step)
{
    if (gHook)
        gHook(step);
}

// Where a restore notes its work copy until the swap is done, so a restore cut short by a crash
// leaves nothing behind for long.
QString PendingNote()
{
    return RestoreTempFolder() + QStringLiteral("/restore.pending");
}

void Note(const QString& workCopy)
{
    QFile note(PendingNote());
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate))
        note.write(workCopy.toUtf8());
}

// A copy of SOURCE at DEST, on disk before it is used.
void CopyFlushed(const QString& source, const QString& dest)
{
    QFile in(source);
    QFile out(dest);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(errFileNotFound, source);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(errPermissionDenied, dest);
    char buffer[1 << 16];
    for (qint64 n; (n = in.read(buffer, sizeof buffer)) > 0;)
        if (out.write(buffer, n) != n)
            throw Error(errDiskFull, dest);
    if (!out.flush() || in.error() != QFileDevice::NoError)
        throw Error(errDiskFull, dest);
    out.close();
}

// The journal a crash left beside TARGET belongs to the file being replaced: the engine settles
// it, and whatever it could not settle must not be played over the restored file.
void SettleJournal(const QString& target)
{
    if (db::DetectFormat(target).format == db::FileFormat::EngineFile) {
        try {
            db::DBEngine().OpenDatabase(target, true, false, DatabaseConnect()).Close();
        } catch (const db::EngineError& e) {
            if (e.number() == db::errFileInUse || e.number() == db::errOpenedExclusively)
                throw;
        }
    }
    QFile::remove(target + QStringLiteral("-journal"));
}

} // namespace

void SetRestoreStepHook(RestoreStepHook hook)
{
    gHook = std::move(hook);
}

QString RestoreTempFolder()
{
    return WorkingFolder(QStringLiteral("KSRNTemp"));
}

QString ExtractBackupMember(const QString& zipPath, const QString& member)
{
    zipfile::ExtractOptions options;
    options.members = {member};
    options.overwrite = true;
    const QString folder = RestoreTempFolder();
    const zipfile::ZipResult r = zipfile::ExtractZip(zipPath, folder, options);
    if (!r.ok())
        throw Error(r.code, r.message);
    if (r.files.size() != 1)
        throw Error(zipfile::zipNoMatch, member);
    const QString file = QFileInfo(r.files.first()).isAbsolute() ? r.files.first() : folder + QLatin1Char('/') + r.files.first();
    // Only a plain file directly in the working folder is taken.
    if (QFileInfo(file).absolutePath() != QFileInfo(folder).absoluteFilePath() || QFileInfo(file).isSymLink())
        throw Error(zipfile::zipUnsafeMember, member);
    Step(RestoreStep::Extracted);
    return file;
}

bool IsRestorableDatabase(const QString& file)
{
    const db::FormatInfo format = db::DetectFormat(file);
    if (format.format == db::FileFormat::JetFile)
        return true;
    if (format.format != db::FileFormat::EngineFile)
        return false;
    try {
        CheckWorkFile(file);
        return true;
    } catch (const db::EngineError&) {
        return false;
    }
}

void PutRestoredFile(const QString& extracted, const QString& target)
{
    const QString work = target + QStringLiteral(".ksrestore");
    try {
        Step(RestoreStep::Checked);
        // Held elsewhere: "in use", before anything is written.
        const std::shared_ptr<db::FileLock> lock = db::FileLock::acquire(target, true, false);
        Note(work);
        CopyFlushed(extracted, work);
        Step(RestoreStep::Copied);
        SettleJournal(target);
        db::ReplaceFileAtomically(target, work);
        QFile::remove(PendingNote());
        Step(RestoreStep::Swapped);
    } catch (...) {
        if (QFileInfo::exists(work))
            QFile::remove(work);
        throw;
    }
}

void ClearRestoreLeftovers()
{
    const QString folder = RestoreTempFolder();
    QFile note(PendingNote());
    if (note.open(QIODevice::ReadOnly)) {
        const QString work = QString::fromUtf8(note.readAll());
        note.close();
        if (work.endsWith(QLatin1String(".ksrestore")))
            QFile::remove(work);
    }
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::System | QDir::Hidden))
        QFile::remove(f.absoluteFilePath());
}

} // namespace ks
