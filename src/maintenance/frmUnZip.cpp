/*
 * Unpacks a ZIP file chosen by the person into the folder ZIPTemp under the home directory. The
 * first showing opens the file picker at once, and a cancelled or unsuitable choice closes the
 * dialog. OK asks for confirmation, then ClearZipDirectory removes the folder's old files before
 * UnZIPFile extracts the archive. The choice is kept in two forms, chosen_ for opening the file
 * and SelectedZipFile for showing it.
 */
#include "maintenance/frmUnZip.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/WorkingFolders.h"
#include "maintenance/BackupSource.h"
#include "platform/ui/Host.h"
#include "platform/ui/WindowKit.h"
#include "data/ZipStatusBars.h"
#include "platform/zip/ExtractZip.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace ks {

frmUnZip::frmUnZip(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("UnZIP File"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    fraFile = new QGroupBox(QStringLiteral("ZIP File Name"), this);
    fraFile->setObjectName(QStringLiteral("fraFile"));
    auto* inner = new QVBoxLayout(fraFile);
    lblFileName = new QLabel(fraFile);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    inner->addWidget(lblFileName);
    outer->addWidget(fraFile);
    pnlBottext = ui::MakeInfoPanel(this, QStringLiteral("pnlBottext"));
    outer->addWidget(pnlBottext);
    // The first callback receives the clicked button's index, 0 for OK and 1 for Cancel; the
    // second stores each button in cmdImport, through which LoadFormStrings sets the captions.
    ui::AddButtonRow(
        this, outer, QStringLiteral("cmdImport"), {"OK", "Cancel"}, [this](int i) { cmdImport_Click(i); },
        [this](int i, QPushButton* b) { cmdImport[i] = b; });
    UnzipFolder = QDir::homePath() + QStringLiteral("/ZIPTemp");
    // A folder that cannot be made shows in the first unpacking's error.
    IgnoreFailure([this] { RealFolder(UnzipFolder); });
    pnlBottext->setText(GetLocalText(2907, "The selected ZIP file will be unzipped into the ") + UnzipFolder
                        + GetLocalText(2905, " directory.") + QStringLiteral("\n"));
    formLoad(QStringLiteral("frmUnZip"));
}

void frmUnZip::LoadFormStrings()
{
    cmdImport[0]->setText(GetLocalText(223, "OK"));
    cmdImport[1]->setText(GetLocalText(222, "Cancel"));
    fraFile->setTitle(GetLocalText(1141, "ZIP File Name"));
}

void frmUnZip::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    if (activated_)
        return;
    // Set before the picker opens, so a later show event cannot open a second one. The reject is
    // queued to run after the show event has finished.
    activated_ = true;
    if (!GetZipFile())
        QTimer::singleShot(0, this, [this] { reject(); });
}

bool frmUnZip::GetZipFile()
{
    ui::FileDialogRequest request;
    request.owner = this;
    request.folder = GetFavoriteDirectory(areaImport);
    request.title = GetLocalText(2908, "UnZIP File");
    request.filter = GetLocalText(2909, "ZIP files (*.zip)|*.zip");
    const ui::FileDialogResult chosen = ui::host().openFile(request);
    if (!chosen || chosen.path.isEmpty())
        return false;
    // The exact spelling is kept for extraction, because an upper-case path may name no file on a
    // case-sensitive file system. /home/a/Data.zip is shown as /HOME/A/DATA.ZIP, and that form
    // lets the ending be tested whatever its case.
    chosen_ = chosen.path;
    SelectedZipFile = chosen.path.toUpper();
    if (!SelectedZipFile.endsWith(QLatin1String("ZIP"))) {
        ui::MsgBox(GetLocalText(1959, "Not a valid filename") + SelectedZipFile, ui::vbOKOnly, QString(), this);
        return false;
    }
    lblFileName->setText(SelectedZipFile);
    return true;
}

void frmUnZip::cmdImport_Click(int index)
{
    if (index == 0) {
        const QString question = GetLocalText(2904, "This will delete everything in the ") + UnzipFolder
                                 + GetLocalText(2905, " directory.") + QStringLiteral("\r\r")
                                 + GetLocalText(2906, "Do you still wish to continue?");
        // Answering no leaves both the folder and the archive untouched.
        if (ui::MsgBox(question, ui::vbYesNo, QString(), this) == ui::vbYes) {
            ClearZipDirectory();
            UnZIPFile();
        }
    }
    accept();
}

void frmUnZip::ClearZipDirectory()
{
    // Only the folder's own files, and never through a link put in its place.
    IgnoreFailure([this] {
        // Hidden and system files go too, while subfolders stay. A failure here is swallowed;
        // extraction still runs afterwards, with overwriting on.
        const QString folder = RealFolder(UnzipFolder);
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(f.absoluteFilePath());
    });
}

// Brings both ways of failing, a result code and a thrown Error, into one code, so a single
// message reports them.
void frmUnZip::UnZIPFile()
{
    ui::DoEvents();
    zipfile::ZipResult r;
    try {
        zipfile::ExtractOptions options;
        options.overwrite = true;
        // The lower limit wins: with a fixed cap of 100 and a free-space bound of 40, at most 40
        // may be unpacked. Exceeding it gets its own message, which is built from that limit.
        options.maxBytes = std::min(LargestUnpack, zipfile::FreeSpaceBound(RealFolder(UnzipFolder)));
        r = zipfile::ExtractZip(chosen_, RealFolder(UnzipFolder), options);
        if (r.code == zipfile::zipTooLarge) {
            ui::MsgBox(UnpackTooLargeText(options.maxBytes), ui::vbOKOnly, QString(), this);
            return;
        }
    } catch (const Error& e) {
        r.code = e.number();
    }
    if (!r.ok()) {
        QString text = GetLocalText(2911, "There was an error Unzipping the file.  Error: ") + QString::number(r.code)
                       + QStringLiteral("\r");
        // Names the skipped entries under the error number, one to a line.
        for (const zipfile::ZipSkip& s : r.skipped)
            text += s.name + QStringLiteral("\r");
        ui::MsgBox(text, ui::vbOKOnly, QString(), this);
        return;
    }
    ui::MsgBox(SelectedZipFile + QStringLiteral("\r\r") + GetLocalText(2912, "Successfully Unzipped to ") + UnzipFolder
                   + QLatin1Char('.'),
               ui::vbOKOnly, QString(), this);
}

} // namespace ks
