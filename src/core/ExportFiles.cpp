/*
 * Chooses a numbered archive name, then builds a one-member zip in a work file and puts it under
 * that name. The path from GetFileName goes on to ZipExportFiles, where the empty text of a
 * declined overwrite ends the export quietly. Each export uses the same work file, so two must not
 * run at the same time.
 */
#include "core/ExportFiles.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/FormHelpers.h"
#include "data/WorkingFolders.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "platform/zip/MakeZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace ks {

namespace {

constexpr const char* kCRLF = "\r\n";

// The space that must stay free on the target after the archive, in kilobytes.
constexpr qint64 kSpareKb = 100;

// Pads with zeros on the left: n = 7 with 3 digits gives "007".
QString NumberedName(const QString& base, const QString& prefix, const QString& suffix, int n, int digits)
{
    return base + prefix + QString::number(n).rightJustified(digits, QLatin1Char('0')) + suffix;
}

} // namespace

QString GetFileName(const QString& folder, const QString& prefix, const QString& suffix, bool twoDigits, QWidget* owner)
{
    const int limit = twoDigits ? 99 : 999;
    const int digits = twoDigits ? 2 : 3;
    // Either slash counts as an ending, so a folder given with one does not get a second.
    const bool ends = folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'));
    const QString base = ends ? folder : folder + QLatin1Char('/');
    // The first gap wins, not the number after the highest: with 001 and 003 present, 002 is
    // returned.
    for (int n = 1; n <= limit; ++n) {
        const QString name = NumberedName(base, prefix, suffix, n, digits);
        if (!QFileInfo::exists(name))
            return name;
    }
    const QString first = NumberedName(base, prefix, suffix, 1, digits);
    const QString question = GetLocalText(2957, "All ") + QString::number(limit)
                             + GetLocalText(2958, " file names have been used.") + QLatin1String(kCRLF)
                             + GetLocalText(2959, "Do you wish to overwrite the first one, ") + first + QLatin1Char('?');
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, GetLocalText(2960, "Overwrite?"), owner) != ui::vbYes)
        return QString();
    return first;
}

QString ExportStartFolder()
{
    // A remembered folder is taken as soon as its text is not empty; only the data folder is
    // tested for existence, with the home folder as the last resort.
    for (int area : {areaExport, areaLastExport}) {
        const QString folder = GetFavoriteDirectory(area);
        if (!folder.isEmpty())
            return folder;
    }
    return QFileInfo(DataFolderPath()).isDir() ? DataFolderPath() : QDir::homePath();
}

QString ZipWorkFilePath()
{
    return sys::ProgramFolder() + QStringLiteral("/TEMPZIP.ZIP");
}

bool ZipExportFiles(QWidget* owner, const QString& archivePath, const QString& filePath)
{
    if (archivePath.isEmpty())
        return false;
    const QString work = ZipWorkFilePath();
    QDir().mkpath(QFileInfo(work).absolutePath());
    QFile::remove(work);

    zipfile::ZipResult zip;
    {
        // The inner block ends the busy cursor before a message box can open.
        ui::BusyCursor busy;
        zip = zipfile::MakeZip(work, {zipfile::ZipItem{filePath, QFileInfo(filePath).fileName()}}, QString());
    }
    if (!zip.ok()) {
        QFile::remove(work);
        ui::MsgBox(GetLocalText(2972, "There was an error creating the Zip file: ") + archivePath
                       + GetLocalText(2973, ".  Error: ") + QString::number(zip.code),
                   ui::vbOKOnly, QString(), owner);
        return false;
    }

    const QString target = QFileInfo(archivePath).absolutePath();
    // Both sizes are rounded to whole kilobytes. A 250 KB archive is refused with 350 KB free (350
    // - 250 = 100) and accepted with 351. An archive about to be overwritten still takes up its
    // space here, as it stays until the new copy is complete.
    const qint64 archiveKb = std::llround(double(QFileInfo(work).size()) / 1024.0);
    const qint64 freeKb = std::llround(double(DriveFreeSpace(target)) / 1024.0);
    if (freeKb - archiveKb <= kSpareKb) {
        QFile::remove(work);
        ui::Beep();
        ui::MsgBox(GetLocalText(2974, "Can not create ZIP file.  Not Enough disk space on: ") + target, ui::vbOKOnly, QString(),
                   owner);
        return false;
    }

    // Turns true only after the final rename, so an error thrown at any earlier point leaves it
    // false.
    bool placed = false;
    RunHandledStep(
        [&] {
            // Copied beside its place first, so that a failed copy never leaves half an archive under
            // the numbered name, nor removes the one it was asked to overwrite.
            const QString part = archivePath + QStringLiteral(".part");
            // QFile::copy refuses an existing target, so a part file left by an interrupted run
            // has to go first.
            QFile::remove(part);
            if (!QFile::copy(work, part))
                throw Error(errPathFileAccess, part);
            // QFile::rename does not replace an existing file either, so the old archive is
            // removed just before it, once the new copy is whole.
            if (QFileInfo::exists(archivePath) && !QFile::remove(archivePath)) {
                QFile::remove(part);
                throw Error(errPathFileAccess, archivePath);
            }
            if (!QFile::rename(part, archivePath)) {
                QFile::remove(part);
                throw Error(errPathFileAccess, archivePath);
            }
            placed = true;
        },
        ReportFailureOnceAs(QStringLiteral("basExp.ZipExportFiles")));
    return placed;
}

} // namespace ks
