#include "data/frmKS1Archive.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/BackupArchive.h"
#include "data/CurrentSelection.h"
#include "data/OpenDatabase.h"
#include "platform/sys/Error.h"
#include "platform/ui/Host.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace ks {

namespace {

const QString kCR = QStringLiteral("\r");

} // namespace

frmKS1Archive::frmKS1Archive(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Archiving KSII Database"));
    auto* outer = new QVBoxLayout(this);
    SSPanel1 = new QLabel(QStringLiteral("Archiving Kestrun 1 version of current database."), this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    outer->addWidget(SSPanel1);
    for (int i = 0; i < 2; ++i) {
        dynastat1[i] = new QProgressBar(this);
        dynastat1[i]->setObjectName(ui::ArrayName(QStringLiteral("dynastat1"), i));
        dynastat1[i]->setRange(0, 100);
        outer->addWidget(dynastat1[i]);
    }
    formLoad(QStringLiteral("frmKS1Archive"));
}

void frmKS1Archive::LoadFormStrings()
{
    ui::ApplyCaptions(this, {
                                {QString(), -1, ui::CaptionProperty::Caption, 1268},
                                {QStringLiteral("SSPanel1"), -1, ui::CaptionProperty::Caption, 1269},
                            });
}

void frmKS1Archive::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    if (ran_)
        return;
    ran_ = true;
    ArchiveKSII();
    done(QDialog::Accepted);
}

void frmKS1Archive::Move12Database(const QString& folder, const QString& file)
{
    const QString copyFolder = folder + QStringLiteral("/Version12");
    const QString copy = copyFolder + QLatin1Char('/') + file;
    if (!QDir().mkpath(copyFolder))
        throw Error(errPathNotFound, copyFolder);
    // A copy from an earlier run is the older one: it stays.
    if (!QFileInfo::exists(copy) && !QFile::copy(gDbPath, copy))
        throw Error(errPermissionDenied, copy);
    OldVersion = copy;
}

void frmKS1Archive::ArchiveKSII()
{
    const QString folder = ParentFolder(gDbPath);
    const QString file = gDbPath.mid(folder.size() + 1);
    const QString stem = file.left(std::max<qsizetype>(0, file.size() - 4));
    const QString archive = folder + QStringLiteral("/KSRNBkup-") + stem + QStringLiteral(".zip");

    // Each step through the common handler: Retry repeats it, Ignore goes on, Abort gives up.
    auto guarded = [this](const std::function<void()>& step) {
        if (RunHandledStep(step, ReportFailureAs(QStringLiteral("frmKS1Archive.ArchiveKSII"))))
            return true;
        NoBackup = true;
        return false;
    };

    if (!guarded([&] { Move12Database(folder, file); }))
        return;
    if (QFileInfo::exists(archive)
        && ui::MsgBox(GetLocalText(2862, "You already have a backup of the KS 1 version of ") + stem + GetLocalText(1497, ".")
                          + kCR + GetLocalText(1498, "Do you want to replace that backup with this file ?"),
                      ui::vbYesNo)
               != ui::vbYes)
        return;
    QString marker = BackupMarkerPath();
    if (!guarded([&] { marker = WriteBackupMarker(); }))
        return;
    const zipfile::ZipResult zip = WriteBackupArchive(archive, {gDbPath, marker}, GetLocalText(2863, "Old KS 1 Format"),
                                                      [this](const zipfile::ZipProgress& p) {
                                                          dynastat1[0]->setValue(p.percent);
                                                          dynastat1[1]->setValue(p.filePercent);
                                                          ui::DoEvents();
                                                          return true;
                                                      });
    if (!zip.ok()) {
        ui::MsgBox(GetLocalText(1501, "There was an error creating archive backup file.  Error: ") + QString::number(zip.code));
        NoBackup = true;
        return;
    }
    ui::MsgBox(GetLocalText(2864, "Welcome to your NEW KSRN 2.0 Product.  KSRN 2.0 has already:") + kCR + kCR
               + GetLocalText(2865, " 1. Backed up your old KSRN 1.2 Database") + kCR
               + GetLocalText(2866, "      In case you ever want to Restore it using your KSRN 1.2 software") + kCR
               + GetLocalText(2867, " 2. Converted your database over to the new 2.0 format") + kCR
               + GetLocalText(2868, " 3. Applied data security and integrity protection to your converted Database") + kCR + kCR
               + GetLocalText(2869, "Corvane suggests checking out the NEW KSRN 2.0 Help and specifically the topic 'New "
                                    "Features in KSRN 2.0'")
               + kCR + kCR + GetLocalText(2870, "Thank you for choosing Corvane's products.") + kCR
               + GetLocalText(2871, "The Corvane Team") + kCR + kCR
               + GetLocalText(2872, "Backup file created that contains the KS 1 version of your data.") + kCR
               + GetLocalText(1503, "Backup File Name: ") + archive);
}

} // namespace ks
