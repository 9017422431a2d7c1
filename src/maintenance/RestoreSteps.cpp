#include "maintenance/RestoreSteps.h"

#include "base/LocalText.h"
#include "data/DatabasePassword.h"
#include "data/OldFileReader.h"
#include "data/OpenDatabase.h"
#include "data/ProcessFolders.h"
#include "data/SchemaTables.h"
#include "maintenance/BackupSource.h"
#include "maintenance/RepairDatabase.h"
#include "platform/db/Catalog.h"
#include "platform/db/Damage.h"
#include "platform/db/EngineError.h"
#include "platform/db/FileLock.h"
#include "platform/db/Workspace.h"
#include "platform/sys/Error.h"
#include "platform/zip/ExtractZip.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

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
QString PendingNoteIn(const QString& folder)
{
    return folder + QStringLiteral("/restore.pending");
}

QString PendingNote()
{
    return PendingNoteIn(RestoreTempFolder());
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
    // A team database is the coach's alone to read.
    ::fchmod(out.handle(), 0600);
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

HardLinkProbe gLinkProbe;

// A second name NAME for EXISTING; false where the file system has no hard links.
bool HardLink(const QString& existing, const QString& name)
{
    if (gLinkProbe)
        return gLinkProbe(existing, name);
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) == 0;
}

} // namespace

void SetRestoreStepHook(RestoreStepHook hook)
{
    gHook = std::move(hook);
}

void SetHardLinkProbe(HardLinkProbe link)
{
    gLinkProbe = std::move(link);
}

namespace {

// A restore's work files lie in a folder of its own process: another copy of the program
// restoring at the same time keeps its own, and a folder whose process is gone can be told.
const QString kRunFolderKind = QStringLiteral("restore");

} // namespace

QString RestoreTempFolder()
{
    return RealFolder(WorkingFolder(QStringLiteral("KSRNTemp")) + QLatin1Char('/') + ProcessFolderName(kRunFolderKind));
}

QString ExtractBackupMember(const QString& zipPath, const QString& member)
{
    zipfile::ExtractOptions options;
    options.members = {member};
    options.overwrite = true;
    const QString folder = RestoreTempFolder();
    options.maxBytes = zipfile::FreeSpaceBound(folder);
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

namespace {

// The tables every team database has had, whatever its age, each with the fields of its key.
const char* const kCoreTables[] = {"ATHLETE", "TEAM", "MEET", "MTEVENT", "RESULT", "ENTRY", "OPTIONS"};

// The first core table (or key field, as "TABLE.FIELD") COPY lacks; empty when none is missing.
QString MissingCoreField(db::Database& copy)
{
    db::TableDefCollection tables = copy.TableDefs();
    for (const char* name : kCoreTables) {
        const QString table = QString::fromLatin1(name);
        if (!tables.Contains(table))
            return table;
        const TableSpec* spec = FindTableSpec(table);
        if (!spec)
            continue;
        db::FieldCollection fields = tables.Item(table).Fields();
        QStringList have;
        for (int i = 0; i < fields.Count(); ++i)
            have << fields.Item(i).Name().toUpper();
        for (const IndexSpec& index : spec->indexes) {
            if (!index.primary)
                continue;
            for (const IndexFieldSpec& f : index.fields)
                if (!have.contains(QString::fromLatin1(f.name).toUpper()))
                    return table + QLatin1Char('.') + QString::fromLatin1(f.name);
        }
    }
    if (!DatabaseHasField(copy, QStringLiteral("OPTIONS"), QStringLiteral("DBVERSION")))
        return QStringLiteral("OPTIONS.DBVERSION");
    return QString();
}

QString NotTeamDatabase()
{
    return GetLocalText(10654, "it does not hold a Kestrun team database.");
}

QString Damaged(const QString& detail)
{
    return GetLocalText(10653, "the database in it is damaged (%1).").arg(detail);
}

// Why the engine file FILE may not replace a team database; empty when it may.
QString EngineFileRefusal(const QString& file)
{
    // The work copy's name is used again by every restore: what the engine found of an earlier
    // backup's copy (damage an opening met) does not hold for this one.
    db::ClearDamaged(file);
    db::Database copy;
    try {
        // The opening the program itself makes: the database password, the page check.
        copy = db::DBEngine().OpenDatabase(file, true, false, DatabaseConnect());
    } catch (const db::EngineError& e) {
        if (e.number() == db::errCorrupt)
            return Damaged(e.description());
        if (e.number() == db::errNotValidPassword || e.number() == db::errUnrecognizedFormat)
            return NotTeamDatabase();
        return GetLocalText(10655, "the database in it cannot be opened: %1").arg(e.description());
    }
    QString why;
    // Every page and index, not only the page headers an opening looks at.
    if (!copy.IsSound())
        why = Damaged(QStringLiteral("integrity check"));
    else if (const QString missing = MissingCoreField(copy); !missing.isEmpty())
        why = GetLocalText(10662, "it lacks a part every team database has: %1").arg(missing);
    copy.Close();
    return why;
}

} // namespace

QString RestoreRefusal(const QString& file)
{
    const db::FormatInfo format = db::DetectFormat(file);
    if (format.format == db::FileFormat::JetFile) {
        // Converted when it is opened; only one of this program's is taken.
        const OldFileProbe probe = CurrentOldFileReader().Probe(file);
        if (!probe.ok)
            return GetLocalText(10655, "the database in it cannot be opened: %1").arg(probe.reason);
        return ClassifyOldFile(probe) == OldFormat::NotTeamDatabase ? NotTeamDatabase() : QString();
    }
    if (format.format != db::FileFormat::EngineFile)
        return NotTeamDatabase();
    // A later program's file is ours, only not yet readable here: the coach needs that program.
    if (format.version > db::kFormatVersion)
        return GetLocalText(11417, "its database was made by a newer version of Kestrun; install that version to restore it.");
    return EngineFileRefusal(file);
}

QString KeptCopyPrefix(const QString& target)
{
    return QFileInfo(target).fileName() + QStringLiteral(".replaced-");
}

QString PutRestoredFile(const QString& extracted, const QString& target)
{
    const QString work = target + QStringLiteral(".ksrestore");
    const QFileInfo targetInfo(target);
    QString kept;
    bool swapped = false;
    try {
        Step(RestoreStep::Checked);
        // Held elsewhere: "in use", before anything is written.
        const std::shared_ptr<db::FileLock> lock = db::FileLock::acquire(target, true, false);
        Note(work);
        CopyFlushed(extracted, work);
        Step(RestoreStep::Copied);
        SettleJournal(target);
        if (targetInfo.exists()) {
            // The file being replaced stays beside it, under a second name, until the next restore
            // over it has succeeded; the swap itself stays one rename.
            kept = targetInfo.absolutePath() + QLatin1Char('/') + KeptCopyPrefix(target)
                   + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            QFile::remove(kept);
            if (!HardLink(target, kept)) {
                QFile::remove(kept);
                CopyFlushed(target, kept);
            }
        }
        db::ReplaceFileAtomically(target, work);
        swapped = true;
        QFile::remove(PendingNote());
        Step(RestoreStep::Swapped);
    } catch (...) {
        QFile::remove(work); // nothing when it was not made yet
        if (!kept.isEmpty() && !swapped)
            QFile::remove(kept);
        throw;
    }
    // Copies kept by earlier restores go now that this one stands.
    for (const QFileInfo& f :
         QDir(targetInfo.absolutePath()).entryInfoList({KeptCopyPrefix(target) + QLatin1Char('*')}, QDir::Files))
        if (f.absoluteFilePath() != QFileInfo(kept).absoluteFilePath())
            QFile::remove(f.absoluteFilePath());
    return kept;
}

void ClearRestoreLeftovers()
{
    // The work copy a run noted beside its target goes with its folder's files.
    auto dropWorkCopy = [](const QString& folder) {
        QFile note(PendingNoteIn(folder));
        if (note.open(QIODevice::ReadOnly)) {
            const QString work = QString::fromUtf8(note.readAll());
            note.close();
            if (work.endsWith(QLatin1String(".ksrestore")))
                QFile::remove(work);
        }
    };
    const QString base = WorkingFolder(QStringLiteral("KSRNTemp"));
    RemoveDeadProcessFolders(base, kRunFolderKind, dropWorkCopy);
    // This process's own folder is emptied, and stays for the restore about to run.
    const QFileInfo own(base + QLatin1Char('/') + ProcessFolderName(kRunFolderKind));
    if (!own.isDir() || own.isSymLink())
        return;
    dropWorkCopy(own.absoluteFilePath());
    for (const QFileInfo& f : QDir(own.absoluteFilePath()).entryInfoList(QDir::Files | QDir::System | QDir::Hidden))
        QFile::remove(f.absoluteFilePath());
}

} // namespace ks
