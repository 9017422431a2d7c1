/*
 * Decides at start whether an installed update should run in place of this executable and, if so,
 * replaces the process with it. The decision goes through the named version, the executable, the
 * signature over the list and the program's entry in that list; the first check that fails ends it
 * with a reason. The hand-over passes the resources folder and a marker in the environment, and
 * the marker keeps the started program from handing over again.
 */
#include "app/StagedProgram.h"

#include "base/LocalText.h"
#include "data/UpdateDatabase.h"
#include "maintenance/UpdateArchive.h"
#include "maintenance/UpdateInstall.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Signature.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace ks {

namespace {

// A file that cannot be opened reads as empty, so a missing Program/current ends as "no staged
// version" instead of an error.
QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

StagedDecision No(const QString& reason)
{
    StagedDecision d;
    d.reason = reason;
    return d;
}

} // namespace

StagedDecision ChooseStagedProgram(const QString& programFolder, const QString& runningVersion, const QString& runningExecutable,
                                   const QString& publicKey)
{
    const QString root = programFolder + QStringLiteral("/Program");
    const QString version = QString::fromUtf8(ReadWhole(root + QStringLiteral("/current"))).trimmed();
    // The name becomes part of a path below, so its whole shape is fixed: "4.3" and "4.3Ab" match,
    // while "10.1" and "../x" do not.
    static const QRegularExpression kShape(QStringLiteral("^[0-9][.][0-9][A-Za-z]{0,2}$"));
    if (version.isEmpty())
        return No(QStringLiteral("no staged version"));
    if (!kShape.match(version).hasMatch() || !IsOlderVersion(runningVersion, version))
        return No(QStringLiteral("the staged version is not newer"));
    const QString folder = root + QLatin1Char('/') + version;
    const QString program = folder + QStringLiteral("/KSRN4-2");
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return No(QStringLiteral("no staged program"));
    // Canonical paths resolve symbolic links, so one file reached under two names still counts as
    // the same program.
    if (info.canonicalFilePath() == QFileInfo(runningExecutable).canonicalFilePath())
        return No(QStringLiteral("already the staged program"));
    const QByteArray list = ReadWhole(folder + QLatin1Char('/') + QString::fromLatin1(kUpdateListName));
    const QByteArray signature = ReadWhole(folder + QLatin1Char('/') + QString::fromLatin1(kUpdateSignatureName));
    // The signature covers the raw bytes and is checked before parsing, so no entry of an
    // unverified list is used.
    if (!sys::VerifySignature(list, signature, publicKey))
        return No(QStringLiteral("the staged list is not signed by the update key"));
    const UpdateList parsed = ParseUpdateList(list);
    // A correctly signed list of another version, placed in this folder, is refused here.
    if (!parsed.ok || parsed.version != version)
        return No(QStringLiteral("the staged list is for another version"));
    for (const ListedFile& f : parsed.files) {
        if (f.name != QLatin1String(kUpdateProgramName))
            continue;
        // The size is compared first, so a file of the wrong length is refused without being
        // hashed.
        if (info.size() != f.size || sys::FileSha256(program) != f.sha256)
            return No(QStringLiteral("the staged program has changed"));
        StagedDecision d;
        d.run = true;
        d.program = program;
        d.resources = folder + QStringLiteral("/resources");
        return d;
    }
    return No(QStringLiteral("the staged list names no program"));
}

void RunStagedProgram(char** argv)
{
    if (!qEnvironmentVariableIsEmpty("KESTRUN_STAGED"))
        return;
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const StagedDecision d =
        ChooseStagedProgram(sys::ProgramFolder(), QString::fromLatin1(kCurrentDbVersion), self, UpdatePublicKey());
    if (!d.run)
        return;
    const QByteArray program = QFile::encodeName(d.program);
    const QByteArray oldResources = qgetenv("KESTRUN_RESOURCES");
    // Kept apart from the value, so that after a failed start an unset variable is unset again and
    // not left as an empty one.
    const bool hadResources = qEnvironmentVariableIsSet("KESTRUN_RESOURCES");
    ::setenv("KESTRUN_STAGED", "1", 1);
    ::setenv("KESTRUN_RESOURCES", QFile::encodeName(d.resources).constData(), 1);
    argv[0] = const_cast<char*>(program.constData());
    ::execv(program.constData(), argv);
    // A successful execv does not return, so from here on the start has failed and the environment
    // is put back for the installed program to go on.
    std::fprintf(stderr, "The installed update %s could not be started (%s); running the installed program.\n",
                 program.constData(), std::strerror(errno));
    ::unsetenv("KESTRUN_STAGED");
    if (hadResources)
        ::setenv("KESTRUN_RESOURCES", oldResources.constData(), 1);
    else
        ::unsetenv("KESTRUN_RESOURCES");
}

} // namespace ks
