#include "maintenance/frmBackup.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "core/FormHelpers.h"
#include "data/BackupArchive.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/TeamDatabaseState.h"
#include "data/WorkingFolders.h"
#include "data/ZipStatusBars.h"
#include "maintenance/BackupSource.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/Host.h"
#include "platform/ui/WindowKit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace ks {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString Cancelled()
{
    return GetLocalText(1433, "Backup cancelled.");
}

} // namespace

QString NextBackupName(const QString& folder, const QString& name)
{
    const QString stem = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
                         + QStringLiteral("KSRN4-2Bkup") + name + QLatin1Char('-');
    for (int n = 1; n <= 99; ++n) {
        const QString candidate = stem + QString::number(n).rightJustified(2, QLatin1Char('0')) + QStringLiteral(".zip");
        if (!QFileInfo::exists(sys::ResolvePathCase(candidate)))
            return candidate;
    }
    return stem + QStringLiteral("01.zip");
}

frmBackup::frmBackup(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Backup Current T&F KS Database"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    lblDrive_ = new QLabel(QStringLiteral("Backup Drive:"), this);
    KSDrive = new ui::DriveChooser(this, QStringLiteral("KSDrive"));
    lblDir_ = new QLabel(QStringLiteral("Backup Directory:"), this);
    KSDir = new ui::FolderChooser(this, QStringLiteral("KSDir"));
    lists->addWidget(lblDrive_, 0, 0);
    lists->addWidget(KSDrive, 0, 1);
    lists->addWidget(lblDir_, 1, 0);
    lists->addWidget(KSDir, 1, 1);
    outer->addLayout(lists);
    label1_ = new QLabel(QStringLiteral("Enter Comments for the Backup:"), this);
    outer->addWidget(label1_);
    txtZipComment = new QPlainTextEdit(this);
    txtZipComment->setObjectName(QStringLiteral("txtZipComment"));
    txtZipComment->setFixedHeight(60);
    // At most 100 characters: what the archive comment keeps of it.
    connect(txtZipComment, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtZipComment->toPlainText();
        if (text.size() > 100) {
            txtZipComment->setPlainText(text.left(100));
            txtZipComment->moveCursor(QTextCursor::End);
        }
    });
    outer->addWidget(txtZipComment);
    pnlUpdate = new QLabel(this);
    pnlUpdate->setObjectName(QStringLiteral("pnlUpdate"));
    pnlUpdate->setWordWrap(true);
    outer->addWidget(pnlUpdate);
    dynastat1 = AddZipStatusBars(this, outer, true);
    ui::AddButtonRow(
        this, outer, QStringLiteral("cmdDoBackup"), {"OK", "Cancel"}, [this](int i) { cmdDoBackup_Click(i); },
        [this](int i, QPushButton* b) { cmdDoBackup[i] = b; });
    connect(KSDrive, &QComboBox::activated, this, &frmBackup::KSDrive_Change);
    pnlUpdate->setText(
        GetLocalText(1448, "You may backup your database to diskettes, CD-RW, Thumb Drive, or your hard drive.  ")
        + QStringLiteral("\n")
        + GetLocalText(1449, "You may store multiple backups in the same directory because KSRN names the backup based on the ")
        + GetLocalText(1450, "database name and then numbers the backups sequentially from 1 to 99.")
        + QStringLiteral(
            "\n\n Examples: KSRN4-2BkupMyTrackTeam-01.zip, KSRN4-2BkupMyTrackTeam-02.zip, KSRN4-2BkupHSOnly-87.zip"));
    formLoad(QStringLiteral("frmBackup"));
}

void frmBackup::LoadFormStrings()
{
    setWindowTitle(GetLocalText(677, "Backup Current T&F KS Database"));
    cmdDoBackup[0]->setText(GetLocalText(223, "OK"));
    cmdDoBackup[1]->setText(GetLocalText(222, "Cancel"));
    label1_->setText(GetLocalText(680, "Enter Comments for the Backup:"));
    lblDir_->setText(GetLocalText(679, "Backup Directory:"));
    lblDrive_->setText(GetLocalText(678, "Backup Drive:"));
}

void frmBackup::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void frmBackup::Form_Activate()
{
    const QString favourite = GetFavoriteDirectory(areaBackup);
    if (!favourite.isEmpty()) {
        KSDrive->setDrive(favourite);
        KSDir->setFolder(favourite);
        return;
    }
    KSDrive->setDrive(QDir::homePath());
    KSDir->setFolder(QFileInfo(DataFolderPath()).isDir() ? DataFolderPath() : QDir::homePath());
}

void frmBackup::KSDrive_Change()
{
    const QString drive = KSDrive->drive();
    if (CheckDiskInDrive(drive)) {
        KSDir->setFolder(drive);
        return;
    }
    ui::MsgBox(GetLocalText(1452, "Failed to access ") + drive + GetLocalText(1453, ".  Quiting."), ui::vbOKOnly, QString(),
               this);
    QTimer::singleShot(0, this, [this] { reject(); });
}

void frmBackup::cmdDoBackup_Click(int index)
{
    if (index == 0 && backup == 0) {
        const QString result = BackupKSDatabase();
        if (!result.isEmpty())
            ui::MsgBox(result, ui::vbOKOnly, QString(), this);
        QDir::setCurrent(sys::ProgramFolder());
    }
    accept();
}

QString frmBackup::BackupKSDatabase()
{
    const QString folder = KSDir->folder();
    const QString target = NextBackupName(folder, gDbName);
    const QString existing = sys::ResolvePathCase(target);
    if (QFileInfo::exists(existing)) {
        const QString question = GetLocalText(1428, "There is already a backup file named: ") + existing + kCRLF
                                 + GetLocalText(1429, "in ") + folder + kCRLF + GetLocalText(1430, "It was created: ")
                                 + QLocale::system().toString(QFileInfo(existing).lastModified(), QLocale::ShortFormat) + kCRLF
                                 + kCRLF + GetLocalText(1431, "This operation will delete that file.") + kCRLF + kCRLF
                                 + GetLocalText(1432, "Do you want to continue and overwrite it?");
        if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, QStringLiteral("KSRN"), this) != ui::vbYes)
            return Cancelled();
    }
    // The file is archived closed; the main window opens it again after the dialog.
    CloseGlobalRecordsets();
    gDbOpen = false;
    if (!QFileInfo::exists(gDbPath))
        return Cancelled();
    if (ui::MsgBox(GetLocalText(1434, "Backup ") + gDbName + GetLocalText(1435, " to:") + QStringLiteral("\r") + folder,
                   ui::vbYesNo, GetLocalText(1436, "T&F Backup"), this)
        != ui::vbYes)
        return Cancelled();
    const qint64 sizeKb = std::llround(double(QFileInfo(gDbPath).size()) / 1024.0);
    const qint64 freeKb = std::llround(double(DriveFreeSpace(folder)) / 1024.0);
    if (freeKb - sizeKb <= 1000) {
        ui::Beep();
        ui::MsgBox(GetLocalText(1437, "Backup can not be executed as specified.  Not Enough disk space on: ") + folder,
                   ui::vbOKOnly, QString(), this);
        return Cancelled();
    }
    ui::DoEvents();
    zipfile::ZipResult zip;
    {
        ui::BusyCursor busy;
        for (QProgressBar* bar : dynastat1) {
            bar->setValue(0);
            bar->show();
        }
        const bool goOn = RunHandledStep(
            [&] {
                zip = WriteCheckedBackup(target, gDbPath, MemberOrder::MarkerBeforeLog, txtZipComment->toPlainText(),
                                         [this](const zipfile::ZipProgress& p) { return ShowZipProgress(dynastat1, p); });
            },
            ReportFailureOnceAs(QStringLiteral("frmBackup.BackupKSDatabase")));
        if (!goOn)
            return QString();
    }
    if (!zip.ok())
        return GetLocalText(1444, "There was an error creating the backup file.  Error: ") + QString::number(zip.code);
    QFile::remove(ErrorLogPath());
    return GetLocalText(1445, "Backup Completed Successfully...") + kCRLF + kCRLF + GetLocalText(1446, "Backup file: ")
           + QFileInfo(target).fileName() + kCRLF + kCRLF + GetLocalText(1447, "Location: ") + folder;
}

} // namespace ks
