#include "interchange/ImportZip.h"

#include "base/LocalText.h"
#include "data/ProcessFolders.h"
#include "data/ZipStatusBars.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "platform/zip/ExtractZip.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

namespace ks {

ImportUnpackFolder::ImportUnpackFolder() = default;
ImportUnpackFolder::~ImportUnpackFolder() = default;

QString ImportUnpackFolder::fresh()
{
    dir_.reset();
    const QString base = sys::ProgramFolder() + QStringLiteral("/KSRNTemp");
    if (!QDir().mkpath(base))
        return QString();
    // Named for this process, so that the pick folders of a copy killed part way go with the next pick.
    RemoveDeadProcessFolders(base, QStringLiteral("pick"));
    auto dir = std::make_unique<QTemporaryDir>(base + QLatin1Char('/') + ProcessFolderName(QStringLiteral("pick"))
                                               + QStringLiteral("-XXXXXX"));
    if (!dir->isValid())
        return QString();
    dir_ = std::move(dir);
    return dir_->path();
}

void ImportUnpackFolder::clear()
{
    dir_.reset();
}

QString ImportUnpackFolder::path() const
{
    return dir_ ? dir_->path() : QString();
}

namespace {

QString ExtractErrorText(int code, const QStringList& names = {})
{
    QString text = GetLocalText(1902, QStringLiteral("There was an error extracting from your ZIP file.  Error: "))
                   + QString::number(code) + QLatin1Char('\r');
    // The number alone tells a coach nothing; this refusal is the one a damaged or hostile zip meets.
    if (code == zipfile::zipUnsafeMember)
        text += GetLocalText(10640, QStringLiteral("These files inside the zip file have names that lead out of the "
                                                   "folder they are unpacked into, so they were not unpacked:"))
                + QLatin1Char('\r');
    for (const QString& n : names)
        text += n + QLatin1Char('\r');
    return text;
}

} // namespace

QString ImportZip(QWidget* owner, const QString& zipPath, ImportUnpackFolder& folder, const ImportZipTexts& texts)
{
    const QString target = folder.fresh();
    if (target.isEmpty()) {
        ui::MsgBox(ExtractErrorText(zipfile::zipPathNotFound), ui::vbOKOnly, QString(), owner);
        return QString();
    }
    // The bytes are counted while they are unpacked: a member's declared size proves nothing.
    zipfile::ExtractOptions options;
    options.members = {texts.mask};
    options.dropFolderNames = true;
    options.overwrite = true;
    options.maxBytes = std::min(kImportZipLimit, zipfile::FreeSpaceBound(target));
    const zipfile::ZipResult r = zipfile::ExtractZip(zipPath, target, options);
    if (r.code == zipfile::zipTooLarge) {
        ui::MsgBox(UnpackTooLargeText(options.maxBytes), ui::vbOKOnly, QString(), owner);
        return QString();
    }
    if (r.code == zipfile::zipNoMatch) {
        ui::MsgBox(texts.noMatch, ui::vbOKOnly, QString(), owner);
        return QString();
    }
    if (!r.ok()) {
        // Refused members are named; the others, written whole, can still be picked.
        QStringList names;
        for (const zipfile::ZipSkip& s : r.skipped)
            names << s.name;
        ui::MsgBox(ExtractErrorText(r.code, names), ui::vbOKOnly, QString(), owner);
        if (r.files.isEmpty())
            return QString();
    }
    ui::MsgBox(GetLocalText(1903, QStringLiteral("The files inside the selected zip file have been unzipped to ")) + target
                   + GetLocalText(1497, QStringLiteral(".")) + QStringLiteral("\r\r")
                   + GetLocalText(1904, QStringLiteral("These unzipped files will be listed after you click OK."))
                   + QStringLiteral("  ")
                   + GetLocalText(1921, QStringLiteral("After the list is displayed, double click on the file you wish to "))
                   + texts.pickVerb + QStringLiteral("\r\r") + texts.note,
               ui::vbOKOnly, QString(), owner);
    ui::FileDialogRequest request;
    request.owner = owner;
    request.folder = target;
    request.filter = texts.pickFilter;
    const ui::FileDialogResult chosen = ui::host().openFile(request);
    if (!chosen || chosen.path.isEmpty())
        return QString();
    const QString end = chosen.path.right(3).toUpper();
    return texts.accepted.contains(end) ? chosen.path : QString();
}

} // namespace ks
