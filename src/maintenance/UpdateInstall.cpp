/*
 * Installs a downloaded update: the signed list is verified in memory, the old report templates
 * are zipped, the archive is unpacked and checked against the list, the new program is prepared in
 * a folder of its own, templates and other files are copied in, and the "current" file is switched
 * to the new version. InstallUpdate runs these steps on one Installer, and the order matters
 * because later steps rely on the list, the unpacked files and the flags that earlier ones leave
 * in it. A step stops the run by throwing, and InstallUpdate then calls revert and returns the
 * message.
 */
#include "maintenance/UpdateInstall.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/TeamDatabaseState.h"
#include "data/UpdateDatabase.h"
#include "data/ZipStatusBars.h"
#include "maintenance/UpdateArchive.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Signature.h"
#include "platform/zip/ExtractZip.h"
#include "platform/zip/MakeZip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace ks {

namespace {

// Called after a step's work, except for Switching, which is announced just before "current" is
// written. A std::exception thrown from the hook is handled like a failure of the step itself.
InstallStepHook gStepHook;

// Thrown by a step to end the installation with a message for the user. It does not derive from
// std::exception, so InstallUpdate needs a handler of its own for it.
struct Refused {
    QString message;
};

void Step(InstallStep step)
{
    if (gStepHook)
        gStepHook(step);
}

QString ProgramPath(const QString& name)
{
    return sys::ProgramFolder() + QLatin1Char('/') + name;
}

QString ReportsFolder()
{
    return sys::ResolvePathCase(ProgramPath(QStringLiteral("Reports")));
}

QString OldTemplatesZip()
{
    return ReportsFolder() + QStringLiteral("/OldRpts.zip");
}

// A missing or unreadable file gives the same empty result as an empty one; switchOver takes that
// to mean no earlier version is recorded.
QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Deletes the files directly in the folder and leaves subfolders alone. isDir follows links, so
// the link test is what keeps a linked folder's contents from being deleted.
void EmptyFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QFile::remove(f.absoluteFilePath());
}

// Whether a name of the program folder is taken by a folder or link, whatever its case.
bool NameTakenByFolderOrLink(const QString& name)
{
    // Hidden and System are needed for the listing to include dot names and links whose target is
    // gone.
    for (const QFileInfo& f :
         QDir(sys::ProgramFolder()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (f.fileName().compare(name, Qt::CaseInsensitive) == 0 && (f.isDir() || f.isSymLink()))
            return true;
    return false;
}

// The file replaced is the one already there whatever the case of its name: the program finds
// its files so, and a second spelling beside it would leave the old one found.
bool CopyOver(const QString& from, const QString& target)
{
    const QString to = sys::ResolvePathCase(target);
    // The copy is made under a work name first, so a copy that fails, on a full disk for example,
    // leaves the existing file in place.
    const QString work = to + QStringLiteral(".ksnew");
    QFile::remove(work);
    if (!QFile::copy(from, work))
        return false;
    // QFile::rename does not overwrite, so the old file has to go first.
    QFile::remove(to);
    return QFile::rename(work, to);
}

// Rebuilds the tree file by file: strings/a.tsv below FROM becomes strings/a.tsv below TO, its
// folder made on the way. Folders without files are not recreated. QFile::copy fails on an
// existing target, so TO should be new or empty.
bool CopyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// Holds the state of one installation. verify must run first, since it fills list_, which the
// later steps take their file names and version from.
class Installer {
public:
    Installer(const QString& zip, const QString& recordVersion, const QString& temp, const InstallStatus& status)
        : zip_(zip), recordVersion_(recordVersion), temp_(temp), status_(status)
    {}

    void verify();
    bool saveTemplates();
    void extract();
    void stageProgram();
    void installTemplates();
    void installFiles();
    void switchOver();
    void revert();
    QString version() const { return list_.version; }

private:
    void say(const QString& text)
    {
        if (status_)
            status_(text);
    }

    QString zip_, recordVersion_, temp_;
    InstallStatus status_;
    UpdateList list_;
    // Empty until stageProgram is about to put the finished folder in place; revert deletes the
    // folder named here.
    QString staged_;
    bool templatesSaved_ = false;
    // Together with templatesSaved_ this decides whether revert unpacks the old templates: some
    // must have been replaced and the zip must have been made.
    bool templatesTouched_ = false;
};

// Makes all checks that are possible without unpacking, and changes nothing on disk until they
// have passed. The archive must not lie directly in the temporary folder, because that folder is
// emptied at the end and extract reads the archive again.
void Installer::verify()
{
    const QString key = UpdatePublicKey();
    if (key.trimmed().isEmpty())
        throw Refused{QStringLiteral("No key to check updates with is set (Internet/UpdatePublicKey): nothing is installed.")};
    const zipfile::ZipContents contents = zipfile::ReadZip(zip_);
    if (!contents.ok())
        throw Refused{contents.message};
    // The list and its signature are read in memory, each with a small bound, and checked before
    // anything of the update is unpacked.
    const zipfile::MemberData list = zipfile::ReadMember(zip_, QString::fromLatin1(kUpdateListName), zipfile::kSmallMemberBound);
    const zipfile::MemberData signed_ =
        zipfile::ReadMember(zip_, QString::fromLatin1(kUpdateSignatureName), zipfile::kSmallMemberBound);
    // Tested before the signature, so that an oversized member is reported as such and not as a
    // bad signature.
    if (list.code == zipfile::zipTooLarge || signed_.code == zipfile::zipTooLarge)
        throw Refused{UnpackTooLargeText(zipfile::kSmallMemberBound)};
    const QByteArray& listText = list.data;
    const QByteArray& signature = signed_.data;
    const QString broken = QStringLiteral("The update is not signed by the key on record; nothing is installed.");
    // The signature covers the raw bytes of the list, so it is checked before they are parsed.
    // Sizes and hashes taken from the list afterwards vouch for the other members.
    if (!sys::VerifySignature(listText, signature, key))
        throw Refused{broken};
    list_ = ParseUpdateList(listText);
    // The version later becomes a folder name below the staged root, so its shape is kept narrow:
    // "4.3" and "4.3b" match, while "4.10" and anything with a slash do not.
    static const QRegularExpression kVersionShape(QStringLiteral("^[0-9][.][0-9][A-Za-z]{0,2}$"));
    if (!list_.ok || !kVersionShape.match(list_.version).hasMatch())
        throw Refused{broken};
    const QString wrong = CheckListedMembers(contents, list_);
    if (!wrong.isEmpty())
        throw Refused{QStringLiteral("The update holds a file it may not install or does not list: ") + wrong};
    // The version record lies outside the signed list's text, so the version the caller read from
    // it must agree with the signed one.
    if (list_.version != recordVersion_)
        throw Refused{GetLocalText(2448, "Problem with version number in the update file.")};
    const QString running = QString::fromLatin1(kCurrentDbVersion);
    // An equal version is refused as well as an older one, so a validly signed old archive cannot
    // take the program back.
    if (!IsOlderVersion(running, list_.version))
        throw Refused{QStringLiteral("This update (version ") + list_.version + QStringLiteral(") is not newer than version ")
                      + running + QStringLiteral("; nothing is installed.")};
    if (PackagedBuild())
        throw Refused{
            QStringLiteral("This copy of Kestrun was installed by the system's package manager. Please install version ")
            + list_.version + QStringLiteral(" through it.")};
    // Clears files left from before, so that what lies here after extract came from this archive.
    EmptyFolder(temp_);
    Step(InstallStep::Verified);
}

// Zips the current templates for revert to unpack. The answer is false when the zip could not be
// made, and the caller then asks the user whether to go on without it.
bool Installer::saveTemplates()
{
    say(GetLocalText(2451, "Saving old report files."));
    // A zip from an earlier update must not pass for the backup of this one.
    QFile::remove(OldTemplatesZip());
    const QList<zipfile::ZipItem> items = zipfile::FilesMatching(ReportsFolder(), QStringLiteral("*.rpt"));
    const zipfile::ZipResult made = items.isEmpty() ? zipfile::ZipResult{} : zipfile::MakeZip(OldTemplatesZip(), items);
    templatesSaved_ = made.ok();
    Step(InstallStep::TemplatesSaved);
    return templatesSaved_;
}

void Installer::extract()
{
    zipfile::ExtractOptions options;
    options.overwrite = true;
    // The unpacked size is bounded by the space free for the temporary folder.
    options.maxBytes = zipfile::FreeSpaceBound(temp_);
    const zipfile::ZipResult done = zipfile::ExtractZip(zip_, temp_, options);
    if (done.code == zipfile::zipTooLarge)
        throw Refused{UnpackTooLargeText(options.maxBytes) + QLatin1Char('\r')
                      + GetLocalText(2461, "Previous version will be retained.")};
    if (!done.ok())
        throw Refused{GetLocalText(2460, "There was an error installing the upgrade.  Error: ") + QString::number(done.code)
                      + QLatin1Char('\r') + GetLocalText(2461, "Previous version will be retained.")};
    // verify compared only names and sizes. The hashes are compared here, on the unpacked files,
    // before any of them is copied further.
    const QString changed = CheckListedFiles(temp_, list_);
    if (!changed.isEmpty())
        throw Refused{QStringLiteral("The update's file does not match its list: ") + changed};
    Step(InstallStep::Extracted);
}

// Builds the complete new program under "<version>.partial" and renames it at the end, so a folder
// with the bare version name is a finished one. For version 4.3 that is Program/4.3.partial, then
// Program/4.3. The running program's resources are copied and the update's string tables laid over
// them.
void Installer::stageProgram()
{
    const QString root = StagedProgramRoot();
    const QString partial = root + QLatin1Char('/') + list_.version + QStringLiteral(".partial");
    // A partial folder left by an interrupted run would make the copies below fail, as QFile::copy
    // does not overwrite.
    QDir(partial).removeRecursively();
    const QString failed = QStringLiteral("The new program could not be prepared.");
    const QString program = partial + QStringLiteral("/KSRN4-2");
    // The execute permission is set here and does not depend on what unpacking gave the file.
    if (!QDir().mkpath(partial) || !QFile::copy(temp_ + QLatin1Char('/') + QString::fromLatin1(kUpdateProgramName), program)
        || !QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
        throw Refused{failed};
    for (const char* name : {kUpdateListName, kUpdateSignatureName})
        if (!QFile::copy(temp_ + QLatin1Char('/') + QString::fromLatin1(name),
                         partial + QLatin1Char('/') + QString::fromLatin1(name)))
            throw Refused{failed};
    if (!CopyTree(sys::ResourceFolder(), partial + QStringLiteral("/resources")))
        throw Refused{failed};
    // This must follow the copy of the resources: CopyOver creates no folders, and the tables
    // replace those of the same name whatever its case.
    for (const ListedFile& f : list_.files)
        if (f.name.endsWith(QLatin1String(".tsv"), Qt::CaseInsensitive)
            && !CopyOver(temp_ + QLatin1Char('/') + f.name, partial + QStringLiteral("/resources/strings/") + f.name))
            throw Refused{failed};
    // Set before the rename, so that revert also clears this folder if the rename fails.
    staged_ = root + QLatin1Char('/') + list_.version;
    QDir(staged_).removeRecursively();
    if (!QDir().rename(partial, staged_))
        throw Refused{failed};
    Step(InstallStep::ProgramStaged);
}

void Installer::installTemplates()
{
    say(GetLocalText(2453, "Copying New Reports"));
    int count = 0;
    for (const ListedFile& f : list_.files) {
        if (!f.name.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
            continue;
        // Set before the copy, so that a failure on the very first template already makes revert
        // bring the old ones back.
        templatesTouched_ = true;
        if (!QDir().mkpath(ReportsFolder())
            || !CopyOver(temp_ + QLatin1Char('/') + f.name, ReportsFolder() + QLatin1Char('/') + f.name))
            throw Refused{GetLocalText(2462, "Could not install new report files.  Reverting to old ones.")};
        ++count;
    }
    say(QString::number(count) + GetLocalText(2454, " Reports Copied"));
    Step(InstallStep::TemplatesInstalled);
}

// Copies the listed files that no other step handles into the program folder. Templates went to
// the reports folder, while string tables and names ending in EX_ belong to the staged program.
void Installer::installFiles()
{
    say(GetLocalText(2455, "Copying New Files"));
    int count = 0;
    for (const ListedFile& f : list_.files) {
        const QString upper = f.name.toUpper();
        if (upper.endsWith(QLatin1String(".RPT")) || upper.endsWith(QLatin1String(".TSV"))
            || upper.endsWith(QLatin1String("EX_")))
            continue;
        // The name is checked first because CopyOver would otherwise try to replace a folder or
        // link that has it.
        if (NameTakenByFolderOrLink(f.name) || !CopyOver(temp_ + QLatin1Char('/') + f.name, ProgramPath(f.name)))
            throw Refused{GetLocalText(2466, "Problem installing new files.") + GetLocalText(2457, " Offending File: ") + f.name};
        ++count;
    }
    say(QString::number(count) + GetLocalText(2456, " New Files Copied"));
    Step(InstallStep::FilesInstalled);
}

// Makes the new version the current one by rewriting the small "current" file. The version it
// named goes to "previous" first, since the rewrite loses it; failing to write "previous" does not
// stop the update.
void Installer::switchOver()
{
    const QString root = StagedProgramRoot();
    const QString old = QString::fromUtf8(ReadWhole(root + QStringLiteral("/current"))).trimmed();
    if (!old.isEmpty()) {
        QSaveFile previous(root + QStringLiteral("/previous"));
        if (previous.open(QIODevice::WriteOnly)) {
            previous.write(old.toUtf8() + '\n');
            previous.commit();
        }
    }
    Step(InstallStep::Switching);
    // QSaveFile writes to a temporary file and puts it in place on commit, so "current" holds
    // either the old version or the new one, never half a line.
    QSaveFile current(root + QStringLiteral("/current"));
    if (!current.open(QIODevice::WriteOnly) || current.write(list_.version.toUtf8() + '\n') < 0 || !current.commit())
        throw Refused{QStringLiteral("The new program could not be prepared.")};
    // The reports database is closed before its file is deleted. "current" already names the new
    // version here, so a failed delete is not reported as a refusal.
    IgnoreFailure([] { CloseReportsDB(); });
    QFile::remove(sys::ResolvePathCase(ReportsFolder() + QStringLiteral("/DIRaruriz.MDB")));
}

// Can be called after a failure at any step, as the flags and staged_ tell how far the run got. It
// unpacks the saved templates over the replaced ones and removes the staged program, finished or
// partial.
void Installer::revert()
{
    if (templatesTouched_ && templatesSaved_) {
        zipfile::ExtractOptions options;
        options.members = {QStringLiteral("*.rpt")};
        options.overwrite = true;
        zipfile::ExtractZip(OldTemplatesZip(), ReportsFolder(), options);
    }
    if (!staged_.isEmpty())
        QDir(staged_).removeRecursively();
    QDir(StagedProgramRoot() + QLatin1Char('/') + list_.version + QStringLiteral(".partial")).removeRecursively();
}

} // namespace

void SetInstallStepHook(InstallStepHook hook)
{
    gStepHook = std::move(hook);
}

bool PackagedBuild()
{
#ifdef KESTRUN_PACKAGED
    return true;
#else
    return false;
#endif
}

// Empty when the setting is missing, and verify then refuses every update.
QString UpdatePublicKey()
{
    return sys::GetSetting(QString::fromLatin1(kSettingsAppName), QStringLiteral("Internet"), QStringLiteral("UpdatePublicKey"),
                           QString());
}

QString StagedProgramRoot()
{
    return ProgramPath(QStringLiteral("Program"));
}

InstallOutcome InstallUpdate(const QString& zipFile, const QString& recordVersion, const QString& tempFolder,
                             const InstallStatus& status, const InstallQuestion& ask)
{
    InstallOutcome outcome;
    Installer run(zipFile, recordVersion, tempFolder, status);
    try {
        run.verify();
        // The question is put only when the backup failed. Answering no returns an outcome with no
        // message and needs no revert, since no template or program file has been touched yet.
        if (!run.saveTemplates() && !ask(GetLocalText(2459, "Could not backup old reports.  Continue?"))) {
            EmptyFolder(tempFolder);
            return outcome;
        }
        run.extract();
        run.stageProgram();
        run.installTemplates();
        run.installFiles();
        run.switchOver();
        // Reached only when every step returned without throwing.
        outcome.installed = true;
        outcome.version = run.version();
    } catch (const Refused& refused) {
        run.revert();
        outcome.message = refused.message;
    } catch (const std::exception& e) {
        run.revert();
        outcome.message = QString::fromLocal8Bit(e.what());
    }
    EmptyFolder(tempFolder);
    return outcome;
}

} // namespace ks
