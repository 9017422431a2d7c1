/*
 * Restores a database from a backup zip, or installs a program update when the global backup is
 * 13. Showing the dialog runs Form_Load, which asks for the zip, and then Form_Activate, which
 * tests it, reads its details into the labels and closes the dialog if anything is wrong. The
 * option buttons, the folder chooser and the name box settle RestoreFolder, NewDbName and
 * SameAsOpen, from which targetPath works out the file to write. OK then leads to
 * RestoreKSDatabase or UpgradeKSII, and the result goes back to the caller through the globals
 * backup and gDbPath.
 */
#include "maintenance/frmRestore.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/BackupArchive.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseGlobals.h"
#include "data/DatabaseName.h"
#include "data/TeamDatabaseState.h"
#include "data/WorkingFolders.h"
#include "data/ZipStatusBars.h"
#include "data/frmDirectories.h"
#include "maintenance/BackupArchiveReader.h"
#include "maintenance/MessageBreaks.h"
#include "maintenance/RestoreSteps.h"
#include "maintenance/UpdateArchive.h"
#include "maintenance/UpdateInstall.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "platform/ui/WindowKit.h"
#include "platform/zip/ExtractZip.h"
#include "platform/zip/ReadZip.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace ks {

namespace {

// FOLDER with a separator at its end.
QString WithSlash(const QString& folder)
{
    // "/data" becomes "/data/" and "/data/" stays as it is. An empty folder would become "/", the
    // root, so callers have to rule that out first.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A database file in FOLDER named NAME: an existing file whatever the case of its ".mdb", else
// spelled ".mdb".
QString DatabaseIn(const QString& folder, const QString& name)
{
    // The upper-case spelling serves only to look for an existing file; a new one gets the
    // lower-case ending.
    const QString path = WithSlash(folder) + name + QStringLiteral(".MDB");
    const QString found = sys::ResolvePathCase(path);
    return QFileInfo::exists(found) ? found : WithSlash(folder) + name + QStringLiteral(".mdb");
}

const char* const kOptionTexts[] = {"Replace currently opened database", "Unzip and copy to currently opened folder",
                                    "Unzip and copy to a selected folder"};
// Matched by position with kOptionTexts: entry i of both belongs to optRestore[i].
const int kOptionIds[] = {861, 862, 863};
const struct {
    int id;
    const char* text;
} kInfoCaptions[] = {
    {870, "Backup was Created:"}, {871, "Total Backup Files Size:"}, {869, "Backed up Database Name:"}, {576, "Comments:"},
    {868, "Backup File Name"},    {867, "Backup was Created by:"},   {866, "Backed up by Version:"}};

} // namespace

// Builds the whole window before any zip is known, so the value labels start empty. They are
// filled once the dialog is shown and the zip has been read.
frmRestore::frmRestore(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Restore a T&F Kestrun database"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);

    SSFInfo = new QGroupBox(QStringLiteral("Backup Information"), this);
    SSFInfo->setObjectName(QStringLiteral("SSFInfo"));
    auto* info = new QGridLayout(SSFInfo);
    // Holds the addresses of the label members so that one loop can create them. This list,
    // valueNames and kInfoCaptions share one order: entry 2, for example, is lblDbName, its object
    // name and the caption "Backed up Database Name:". Reordering one alone puts values beside the
    // wrong captions.
    const std::array values{&lblCreated, &lblSize, &lblDbName, &lblComments, &lblFileName, &lblCreatedBy, &lblVersion};
    const char* const valueNames[] = {"lblCreated",  "lblSize",      "lblDbName", "lblComments",
                                      "lblFileName", "lblCreatedBy", "lblVersion"};
    for (int i = 0; i < 7; ++i) {
        captions_[i] = new QLabel(QString::fromLatin1(kInfoCaptions[i].text), SSFInfo);
        *values[i] = new QLabel(SSFInfo);
        (*values[i])->setObjectName(QString::fromLatin1(valueNames[i]));
        (*values[i])->setWordWrap(true);
        info->addWidget(captions_[i], i, 0);
        info->addWidget(*values[i], i, 1);
    }
    outer->addWidget(SSFInfo);

    ssfRestore = new QGroupBox(QStringLiteral("Restore Options"), this);
    ssfRestore->setObjectName(QStringLiteral("ssfRestore"));
    auto* options = new QGridLayout(ssfRestore);
    for (int i = 0; i < 3; ++i) {
        optRestore[i] = new QRadioButton(QString::fromLatin1(kOptionTexts[i]), ssfRestore);
        optRestore[i]->setObjectName(ui::ArrayName(QStringLiteral("optRestore"), i));
        lblOption[i] = new QLabel(ssfRestore);
        lblOption[i]->setObjectName(ui::ArrayName(QStringLiteral("lblOption"), i));
        options->addWidget(optRestore[i], i, 0);
        options->addWidget(lblOption[i], i, 1);
        // Uses clicked, which setChecked does not send, so optRestore_Click can check the button
        // itself without being called again.
        connect(optRestore[i], &QRadioButton::clicked, this, [this, i] { optRestore_Click(i); });
    }
    cmdNewFolder = new QPushButton(QStringLiteral("Change Folder"), ssfRestore);
    cmdNewFolder->setObjectName(QStringLiteral("cmdNewFolder"));
    options->addWidget(cmdNewFolder, 3, 1, Qt::AlignLeft);
    chkRename = new QCheckBox(QStringLiteral("Rename database to:"), ssfRestore);
    chkRename->setObjectName(QStringLiteral("chkRename"));
    txtDBName = new QLineEdit(ssfRestore);
    txtDBName->setObjectName(QStringLiteral("txtDBName"));
    txtDBName->setEnabled(false);
    // The filter lets eventFilter see the focus come and go, which is when the text is selected
    // and the name checked.
    txtDBName->installEventFilter(this);
    options->addWidget(chkRename, 4, 0);
    options->addWidget(txtDBName, 4, 1);
    chkMakeCurrent = new QCheckBox(QStringLiteral("Open database after restore"), ssfRestore);
    chkMakeCurrent->setObjectName(QStringLiteral("chkMakeCurrent"));
    chkMakeCurrent->setChecked(true);
    options->addWidget(chkMakeCurrent, 5, 0, 1, 2);
    outer->addWidget(ssfRestore);
    connect(cmdNewFolder, &QPushButton::clicked, this, &frmRestore::cmdNewFolder_Click);
    connect(chkRename, &QCheckBox::clicked, this, &frmRestore::chkRename_Click);

    SSPInfo = new QLabel(QStringLiteral("Extracting database to temporary directory"), this);
    SSPInfo->setObjectName(QStringLiteral("SSPInfo"));
    SSPInfo->hide();
    outer->addWidget(SSPInfo);
    pnlBottext = new QLabel(
        QStringLiteral(
            "It is highly recommended that you do a backup of your current database before restoring this backup over it."),
        this);
    pnlBottext->setObjectName(QStringLiteral("pnlBottext"));
    pnlBottext->setWordWrap(true);
    outer->addWidget(pnlBottext);
    dynastat1 = AddZipStatusBars(this, outer, false);
    ui::AddButtonRow(
        this, outer, QStringLiteral("cmdDoBackup"), {"OK", "Cancel"}, [this](int i) { cmdDoBackup_Click(i); },
        [this](int i, QPushButton* b) { cmdDoBackup[i] = b; });
    // Puts the controls in the state of the first option. It touches the rename box, the name
    // field and the folder button, so it has to come after they are made.
    optRestore_Click(0);
    formLoad(QStringLiteral("frmRestore"));
}

void frmRestore::LoadFormStrings()
{
    setWindowTitle(GetLocalText(856, "Restore a T&F Kestrun database"));
    ssfRestore->setTitle(GetLocalText(858, "Restore Options"));
    for (int i = 0; i < 3; ++i)
        optRestore[i]->setText(GetLocalText(kOptionIds[i], kOptionTexts[i]));
    chkRename->setText(GetLocalText(860, "Rename database to:"));
    chkMakeCurrent->setText(GetLocalText(864, "Open database after restore"));
    cmdNewFolder->setText(GetLocalText(859, "Change Folder"));
    SSFInfo->setTitle(GetLocalText(865, "Backup Information"));
    for (int i = 0; i < 7; ++i)
        captions_[i]->setText(GetLocalText(kInfoCaptions[i].id, kInfoCaptions[i].text));
    SSPInfo->setText(GetLocalText(857, "Extracting database to temporary directory"));
    pnlBottext->setText(GetLocalText(
        872, "It is highly recommended that you do a backup of your current database before restoring this backup over it."));
    cmdDoBackup[0]->setText(GetLocalText(223, "OK"));
    cmdDoBackup[1]->setText(GetLocalText(222, "Cancel"));
}

// Form_Load runs on the first show alone, while Form_Activate runs on each show, so what
// Form_Activate does has to bear repeating.
void frmRestore::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    Form_Activate();
}

void frmRestore::closeLater()
{
    // Closing while the dialog is being shown would leave a modal run waiting.
    QTimer::singleShot(0, this, [this] { reject(); });
}

// Gets the zip's path and fits the window to the task. A silent run that is not an update returns
// at once and asks for no file; if ZipFile is empty then, Form_Activate closes the dialog.
void frmRestore::Form_Load()
{
    if (Silent && backup != 13)
        return;
    ZipFile = GetBackupFileName();
    if (backup == 13) {
        ssfRestore->hide();
        setWindowTitle(QStringLiteral("Install T&F Kestrun 4.2 Update"));
        if (Silent) {
            cmdDoBackup[0]->hide();
            cmdDoBackup[1]->hide();
        }
    }
    pnlBottext->hide();
    // With no database open there is nothing to replace and no opened folder to copy into, so only
    // the third option is left. It is chosen right away, but not when the person cancelled the
    // file dialog, as the form is about to close.
    if (backup != 13 && !gDbOpen) {
        optRestore[0]->setEnabled(false);
        optRestore[1]->setEnabled(false);
        if (!ZipFile.isEmpty()) {
            optRestore_Click(2);
        }
    }
    // Arms the one-time checks in Form_Activate, now that there is a path to check.
    FirstActivate = true;
}

// Returns the full path of the zip, or an empty string when the person cancels or picks something
// else, which makes Form_Activate close the dialog. A silent update takes DownloadPath without
// asking, and ZipFolder is not set in that case.
QString frmRestore::GetBackupFileName()
{
    if (backup == 13 && Silent)
        return DownloadPath;
    ui::FileDialogRequest request;
    request.owner = this;
    if (backup == 5) {
        // The favorite backup folder is looked up only while a database is open. Without one, or
        // if none is set, the dialog starts in the data folder.
        QString start = gDbOpen ? GetFavoriteDirectory(areaBackup) : QString();
        request.folder = start.isEmpty() ? DataFolderPath() : start;
        request.title = GetLocalText(2441, "Restore a Database");
        static const char* const families[][2] = {
            {"Kestrun 4.2 Backup files (KSRN4-2Bkup*.zip;KSRN4-2Archive*.zip)", "KSRN4-2Bkup*.zip;KSRN4-2Archive*.zip"},
            {"Kestrun 4.1 Backup files (KSRN4-1Bkup*.zip;KSRN4-1Archive*.zip)", "KSRN4-1Bkup*.zip;KSRN4-1Archive*.zip"},
            {"Kestrun 4.0 Backup files (KSRN4Bkup*.zip;KSRN4Archive*.zip)", "KSRN4Bkup*.zip;KSRN4Archive*.zip"},
            {"Kestrun 3.0 Backup files (KSRN3Bkup*.zip;KSRN3Archive*.zip)", "KSRN3Bkup*.zip;KSRN3Archive*.zip"},
            {"Kestrun 2.0 Backup files (KSRN2Bkup*.zip;KSRN2Archive*.zip)", "KSRN2Bkup*.zip;KSRN2Archive*.zip"},
            {"Archived files (KSRNArchive*.zip)", "KSRNArchive*.zip"},
        };
        // Each family adds two pieces, the text shown and its patterns, with a bar after each. The
        // patterns inside one piece are parted by semicolons, so neither mark can be used in a
        // description.
        for (const auto& f : families)
            request.filter += QString::fromLatin1(f[0]) + QLatin1Char('|') + QString::fromLatin1(f[1]) + QLatin1Char('|');
    } else {
        request.folder = sys::ProgramFolder();
        request.title = GetLocalText(2446, "Install KSRN Program Update");
        request.filter = QStringLiteral("KSRN4-2 Update file (KSRN4-2Update.zip)|KSRN4-2Update.zip");
    }
    const ui::FileDialogResult chosen = ui::host().openFile(request);
    if (!chosen || chosen.path.isEmpty())
        return QString();
    if (!chosen.path.toUpper().endsWith(QLatin1String("ZIP"))) {
        ui::MsgBox(GetLocalText(2114, "Not a valid filename: ") + chosen.path.toUpper(), ui::vbOKOnly, QString(), this);
        return QString();
    }
    // The real folder: file names here tell case apart.
    ZipFolder = WithSlash(QFileInfo(chosen.path).absolutePath());
    lblOption[1]->setText(ShortPathText(ZipFolder, 80));
    return chosen.path;
}

// Resets the bars, prepares the working folder and, the first time, checks the zip. The folder
// comes before the checks because GetNewVersion unpacks into TempFolder. Each failure shows its
// message and closes through closeLater.
void frmRestore::Form_Activate()
{
    for (QProgressBar* bar : dynastat1)
        bar->setValue(0);
    if (ZipFile.isEmpty()) {
        closeLater();
        return;
    }
    const bool ready = IgnoreFailure([&] {
        // A working folder that cannot be made or is a link stops the restore before it starts.
        TempFolder = RestoreTempFolder();
        ClearRestoreLeftovers();
    });
    if (!ready) {
        ui::MsgBox(GetLocalText(2468, "There was an error extracting the backup file.  Error: ")
                       + QString::number(errPathFileAccess),
                   ui::vbOKOnly, QString(), this);
        closeLater();
        return;
    }
    // A later show of the same dialog stops here: the zip has been checked and its labels filled,
    // and doing it again would overwrite a name the person had typed.
    if (!FirstActivate)
        return;
    FirstActivate = false;
    // The zip as a whole is tested before any member is read, so a damaged file is reported once,
    // with its code, and not as a missing marker or version.
    const zipfile::ZipResult tested = zipfile::TestZip(ZipFile);
    if (!tested.ok()) {
        ui::MsgBox(GetLocalText(2468, "There was an error extracting the backup file.  Error: ") + QString::number(tested.code),
                   ui::vbOKOnly, QString(), this);
        closeLater();
        return;
    }
    // Has to run before GetZipComments, which puts UpdateVersion and UpdateDate into the labels.
    if (backup == 13 && !GetNewVersion()) {
        closeLater();
        return;
    }
    // The marker check is for backups alone; GetZipComments runs for backups and updates alike,
    // and only after the marker has been accepted.
    if ((backup != 13 && !CheckBackupMarker()) || !GetZipComments()) {
        closeLater();
        return;
    }
    // The backup's values came after the window was laid out: a path or comment that wraps takes
    // the lines it needs instead of being cut.
    adjustSize();
    // A silent update has its buttons hidden, so the OK step is started from here.
    if (backup == 13 && Silent)
        cmdDoBackup_Click(0);
}

// Unpacks the small marker file and takes the date, maker and version labels from it. False means
// a message has been shown and the dialog should close.
bool frmRestore::CheckBackupMarker()
{
    const QString marker = BackupMarkerPath();
    // A marker left by an earlier restore has to go first. If this zip has none, the old one would
    // otherwise be read in its place and its details shown for the wrong backup.
    QFile::remove(marker);
    zipfile::ExtractOptions options;
    options.members = {QString::fromLatin1(kBackupMarkerFile)};
    options.overwrite = true;
    options.dropFolderNames = true;
    options.maxBytes = zipfile::kSmallMemberBound;
    // Only the size limit gets its own message. Other extraction failures are noticed below, when
    // the marker is not there as a file.
    if (zipfile::ExtractZip(ZipFile, sys::ProgramFolder(), options).code == zipfile::zipTooLarge) {
        ui::MsgBox(UnpackTooLargeText(options.maxBytes), ui::vbOKOnly, QString(), this);
        return false;
    }
    QFile file(marker);
    if (!QFileInfo(marker).isFile()) {
        ui::MsgBox(GetLocalText(2499, "Unable to extract cvbackup.txt from zip file !") + kMsgCR
                       + GetLocalText(2501, "Try the restore one more time."),
                   ui::vbOKOnly, QString(), this);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        ui::MsgBox(GetLocalText(2502, "There was an error reading the cvbackup.txt in the .zip file") + kMsgCR
                       + file.errorString(),
                   ui::vbOKOnly, QString(), this);
        return false;
    }
    const BackupMarker m = ParseBackupMarker(file.readAll());
    file.close();
    if (!m.accepted) {
        ui::MsgBox(GetLocalText(2496, "This is not a Windows Track & Field Kestrun backup file !") + kMsgCR
                       + GetLocalText(2497, "Backup was created by ") + m.productName + QLatin1Char('.'),
                   ui::vbOKOnly, QString(), this);
        return false;
    }
    lblCreated->setText(QLocale::system().toString(m.date, QLocale::ShortFormat) + GetLocalText(2498, " at ") + m.time);
    lblCreatedBy->setText(m.createdBy);
    lblVersion->setText(m.version);
    return true;
}

// Checks what the zip holds and fills the remaining labels. For a backup it also sets ZipMember,
// ZipDbName and NewDbName, which the restore needs later, so no restore can start before this has
// returned true.
bool frmRestore::GetZipComments()
{
    lblFileName->setText(ShortPathText(ZipFile, 60));
    const zipfile::ZipContents zip = zipfile::ReadZip(ZipFile);
    const BackupContents c = ReadBackupContents(zip);
    if (!c.ours) {
        ui::MsgBox(GetLocalText(2475, "This is not a T&F KS backup."), ui::vbOKOnly, QString(), this);
        return false;
    }
    lblComments->setText(c.comment);
    if (backup == 13) {
        // An update has to hold at least one entry ending in "ex_", in any mix of case:
        // "program.ex_" is compared as "PROGRAM.EX_" and passes. A zip without one is refused.
        const bool hasProgram = std::any_of(zip.entries.cbegin(), zip.entries.cend(), [](const zipfile::ZipEntry& e) {
            return e.name.toUpper().endsWith(QLatin1String("EX_"));
        });
        if (!hasProgram) {
            ui::MsgBox(GetLocalText(2477, "Not a valid T&F KS update."), ui::vbOKOnly, QString(), this);
            return false;
        }
        lblDbName->setText(QStringLiteral("Corvane's T&&F Kestrun 4.2"));
        lblVersion->setText(UpdateVersion + QStringLiteral(" (") + QLocale::system().toString(UpdateDate, QLocale::ShortFormat)
                            + QLatin1Char(')'));
        lblCreated->setText(QLocale::system().toString(QFileInfo(ZipFile).lastModified(), QLocale::ShortFormat));
        return true;
    }
    lblOption[0]->setText(gDbOpen ? gDbPath : QString());
    if (!c.hasDatabase) {
        ui::MsgBox(GetLocalText(2476, "Not a valid KSRN backup."), ui::vbOKOnly, QString(), this);
        return false;
    }
    lblSize->setText(MegabytesText(c.size) + QStringLiteral(" megabytes"));
    lblDbName->setText(c.member);
    ZipMember = c.member;
    ZipDbName = c.dbName;
    // ZipDbName stays as the name to fall back on; NewDbName is the one in use and changes when a
    // valid name is typed. Both start out equal.
    txtDBName->setText(ZipDbName);
    NewDbName = ZipDbName;
    // Case is ignored here, so a path that differs from the open database's only in capitals
    // counts as the same database.
    SameAsOpen = gDbOpen && QString::compare(ZipFolder + ZipMember, gDbPath, Qt::CaseInsensitive) == 0;
    return true;
}

int frmRestore::selected() const
{
    // The form checks the first option as it opens, and a radio button is never cleared by a click.
    return optRestore[2]->isChecked() ? 2 : optRestore[1]->isChecked() ? 1 : 0;
}

// Tells whether restoring into FOLDER under the present name would land on the open database. With
// "/data" and "Club" it compares "/data/Club.MDB" with gDbPath and ignores case, so an open
// "/data/club.mdb" matches. No open database or an empty folder gives false.
bool frmRestore::sameAsOpen(const QString& folder) const
{
    return gDbOpen && !folder.isEmpty()
           && QString::compare(WithSlash(folder) + NewDbName + QStringLiteral(".MDB"), gDbPath, Qt::CaseInsensitive) == 0;
}

// Brings the other controls into line with the chosen option. Replacing the open database allows
// neither a new name nor a choice about opening it afterwards, so those controls are switched off
// for index 0.
void frmRestore::optRestore_Click(int index)
{
    optRestore[index]->setChecked(true);
    chkRename->setEnabled(index != 0);
    chkMakeCurrent->setEnabled(index != 0);
    txtDBName->setEnabled(index != 0 && chkRename->isChecked());
    cmdNewFolder->setVisible(index == 2);
    // The box is disabled for this option, so its state is set here; restoreAfterChecks still
    // reads it at the end.
    if (index == 0) {
        chkMakeCurrent->setChecked(true);
    } else if (index == 1 && !ZipFolder.isEmpty()) {
        SameAsOpen = sameAsOpen(ZipFolder);
        if (SameAsOpen)
            ui::MsgBox(
                GetLocalText(2485, "The zipped database name is the same as the currently opened database.") + kMsgCR
                    + GetLocalText(2486, "If you do not rename the database, this will be the same as picking the first option"),
                ui::vbOKOnly, QString(), this);
    } else if (index == 2 && isVisible()) {
        // The chooser comes first because the comparison after it needs the folder just picked.
        // While the dialog is not visible neither step is taken.
        cmdNewFolder_Click();
        SameAsOpen = sameAsOpen(RestoreFolder);
    }
}

void frmRestore::chkRename_Click()
{
    txtDBName->setEnabled(chkRename->isChecked());
    if (chkRename->isChecked())
        txtDBName->setFocus();
}

// Runs the folder chooser and takes over its path as it stands when the chooser closes. An empty
// path is possible at this point; cmdDoBackup_Click stops on it before a restore.
void frmRestore::cmdNewFolder_Click()
{
    frmResDB chooser(this);
    ui::ShowModal(chooser);
    RestoreFolder = chooser.RestorePath;
    lblOption[2]->setText(RestoreFolder);
}

// The events are only watched, not consumed: they go on to the base class, so the box still
// handles its own focus.
bool frmRestore::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDBName && event->type() == QEvent::FocusIn)
        txtDBName->selectAll();
    if (watched == txtDBName && event->type() == QEvent::FocusOut)
        txtDBName_LostFocus();
    return ui::Dialog::eventFilter(watched, event);
}

// Accepts a typed name only if ValidDatabaseName agrees; otherwise both the box and NewDbName go
// back to the name from the backup, so a bad name never reaches targetPath. A changed name can
// make or break a match with the open database, hence the new comparison at the end.
void frmRestore::txtDBName_LostFocus()
{
    if (txtDBName->text() == NewDbName)
        return;
    if (ValidDatabaseName(txtDBName->text(), 60)) {
        NewDbName = txtDBName->text();
    } else {
        txtDBName->setText(ZipDbName);
        NewDbName = ZipDbName;
    }
    SameAsOpen = sameAsOpen(selected() == 1 ? ZipFolder : RestoreFolder);
}

// True means the restore may go on, perhaps with RestoreFolder changed to the old data folder.
// False leaves the dialog open, either because the person declined or because that folder does not
// exist.
bool frmRestore::olderVersionGuard()
{
    // "KSRN2Bkup1.zip" matches through KSRN2, while "KSRN4-2Bkup1.zip" has neither text in it and
    // passes without a question. cleanPath evens out details such as a trailing slash before the
    // folders are compared.
    const QString upper = ZipFile.toUpper();
    if (!(upper.contains(QLatin1String("KSRNBKUP")) || upper.contains(QLatin1String("KSRN2")))
        || QDir::cleanPath(RestoreFolder) != QDir::cleanPath(DataFolderPath()))
        return true;
    const QString question =
        QStringLiteral("You are trying to restore a KSRN 2.0 database to the KSRN 4.2 data folder.") + kMsgCR
        + GetLocalText(6285, "Please select another folder to restore this database to so the conversion to KSRN 4.2") + kMsgCR
        + QStringLiteral("can put the converted database in the KSRN 4.2 folder.  ") + kMsgCR + kMsgCR
        + GetLocalText(6287, "Would you like to restore to the normal KSRN 2.0 directory?");
    if (ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes)
        return false;
    const QString old = QDir::homePath() + QStringLiteral("/KSRNWinData");
    if (!QFileInfo(old).isDir())
        return false;
    RestoreFolder = old;
    lblOption[2]->setText(RestoreFolder);
    return true;
}

// Index 1 cancels and index 0 starts the work. The update path turns off first since it has no
// restore options; the checks that follow concern the third option and return with the dialog
// still open, so the person can pick another folder.
void frmRestore::cmdDoBackup_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    pnlBottext->hide();
    if (backup == 13) {
        UpgradeKSII();
        return;
    }
    if (selected() == 2 && RestoreFolder.isEmpty()) {
        ui::MsgBox(GetLocalText(2474, "Please select a directory to restore to."), ui::vbOKOnly, QString(), this);
        return;
    }
    if (selected() == 2 && !olderVersionGuard())
        return;
    SSPInfo->show();
    RestoreKSDatabase();
    accept();
}

// Reads the version record out of the update zip into UpdateVersion and UpdateDate, which the
// labels and InstallUpdate use later. The unpacked file is removed before and after, so a record
// from an earlier zip cannot be taken for this one.
bool frmRestore::GetNewVersion()
{
    zipfile::ExtractOptions options;
    options.members = {QString::fromLatin1(kVersionRecordName)};
    options.overwrite = true;
    options.dropFolderNames = true;
    options.maxBytes = zipfile::kSmallMemberBound;
    const QString record = TempFolder + QLatin1Char('/') + QString::fromLatin1(kVersionRecordName);
    QFile::remove(record);
    const zipfile::ZipResult done = zipfile::ExtractZip(ZipFile, TempFolder, options);
    QFile file(record);
    // A failed extraction or open yields a default record instead of an early return, so the
    // clean-up below runs in every case. At most 25 bytes are read, whatever the size of the file.
    const VersionRecord r = done.ok() && file.open(QIODevice::ReadOnly) ? ParseVersionRecord(file.read(25)) : VersionRecord{};
    file.close();
    QFile::remove(record);
    if (r.badCheckCode)
        ui::MsgBox(GetLocalText(2448, "Problem with version number in the update file."), ui::vbOKOnly, QString(), this);
    if (!r.ok) {
        ui::MsgBox(GetLocalText(2450, "Error extracting version information."), ui::vbOKOnly, QString(), this);
        return false;
    }
    UpdateVersion = r.version;
    UpdateDate = r.date;
    return true;
}

// Hands the work to InstallUpdate and gives it two callbacks, one to show progress and one to ask
// yes or no. There are three ways out: installed, which sets backup to 14 and accepts; stopped by
// the person; and failed with a message, which rejects.
void frmRestore::UpgradeKSII()
{
    pnlBottext->setText(GetLocalText(2458, "Preparing to Update Files"));
    pnlBottext->show();
    ui::DoEvents();
    const auto status = [this](const QString& text) {
        // DoEvents lets the new text be drawn while the install holds up the event loop.
        pnlBottext->setText(text);
        ui::DoEvents();
    };
    const auto ask = [this](const QString& question) { return ui::MsgBox(question, ui::vbYesNo, QString(), this) == ui::vbYes; };
    const InstallOutcome outcome = InstallUpdate(ZipFile, UpdateVersion, TempFolder, status, ask);
    pnlBottext->hide();
    if (outcome.installed) {
        ui::MsgBox(QStringLiteral("Start Kestrun again to use version ") + outcome.version + QLatin1Char('.'), ui::vbOKOnly,
                   QString(), this);
        backup = 14;
        accept();
        return;
    }
    if (outcome.message.isEmpty())
        return; // the person chose to stop; the dialog stays open
    ui::MsgBox(outcome.message, ui::vbOKOnly, QString(), this);
    reject();
}

// When the restore lands on the open database this returns gDbPath itself and not a path built
// from folder and name. restoreAfterChecks relies on that, as it compares the two exactly, case
// included.
QString frmRestore::targetPath() const
{
    if (selected() == 0 || SameAsOpen)
        return gDbPath;
    return DatabaseIn(selected() == 1 ? ZipFolder : RestoreFolder, NewDbName);
}

// Unpacks the database to a temporary file first and leaves the target alone until
// restoreAfterChecks has approved that file. True means the database is in place.
bool frmRestore::RestoreKSDatabase()
{
    for (QProgressBar* bar : dynastat1)
        bar->setValue(0);
    ui::DoEvents();
    const QString target = targetPath();
    QString extracted;
    try {
        extracted = ExtractBackupMember(ZipFile, ZipMember);
    } catch (const Error& e) {
        SSPInfo->hide();
        // Running out of room gets a message with the limit, worked out from the free space at the
        // temporary folder; other errors show their number.
        if (e.number() == zipfile::zipTooLarge) {
            ui::MsgBox(UnpackTooLargeText(zipfile::FreeSpaceBound(RestoreTempFolder())), ui::vbOKOnly, QString(), this);
            return false;
        }
        ui::MsgBox(GetLocalText(2468, "There was an error extracting the backup file.  Error: ") + QString::number(e.number()),
                   ui::vbOKOnly, QString(), this);
        return false;
    }
    SSPInfo->hide();
    const bool done = restoreAfterChecks(extracted, target);
    // Runs whether the restore succeeded, was refused or was cancelled, so no unpacked copy stays
    // behind. If the file is already gone, remove just returns false.
    QFile::remove(extracted);
    return done;
}

// The order keeps the current database untouched for as long as possible: the unpacked file is
// examined, then the person is asked, and only then are the open recordsets closed and the file
// put in place.
bool frmRestore::restoreAfterChecks(const QString& extracted, const QString& target)
{
    if (const QString refusal = RestoreRefusal(extracted); !refusal.isEmpty()) {
        ui::MsgBox(GetLocalText(2476, "Not a valid KSRN backup.") + kMsgCR
                       + GetLocalText(10652, "This backup was not restored, and your database is unchanged: %1").arg(refusal),
                   ui::vbOKOnly, QString(), this);
        return false;
    }
    // Also true for the second and third options when they come out at the open database, so these
    // get the same closing and reporting as the first.
    const bool overOpen = gDbOpen && target == gDbPath;
    QString question;
    // The first option always asks. The others ask only if the target exists; for a new file the
    // question stays empty and the restore goes straight on.
    if (selected() == 0)
        question = GetLocalText(2469, "Overwrite ") + target + GetLocalText(2470, " with ") + NewDbName + QStringLiteral(" ?");
    else if (QFileInfo::exists(target))
        question = GetLocalText(2472, "Overwrite existing database: ") + target + QStringLiteral(" ?");
    if (!question.isEmpty() && ui::MsgBox(question, ui::vbYesNo, QString(), this) != ui::vbYes) {
        ui::MsgBox(GetLocalText(2471, "Backup Canceled."), ui::vbOKOnly, QString(), this);
        return false;
    }
    // The open database has to be let go before its file is replaced, and gDbOpen is lowered so
    // that other code does not take it for usable.
    if (overOpen) {
        CloseGlobalRecordsets();
        gDbOpen = false;
    }
    bool put = false;
    QString kept;
    // The flag put is raised only after PutRestoredFile has returned, so an exception leaves it
    // false. It is tested along with the result because the step's answer says whether to go on,
    // not whether the file arrived.
    const bool goOn = RunHandledStep(
        [&] {
            kept = PutRestoredFile(extracted, target);
            put = true;
        },
        ReportFailureAs(QStringLiteral("frmRestore.RestoreKSDatabase")));
    if (!goOn || !put)
        return false;
    QString done = GetLocalText(2473, "Restore completed successfully...");
    // A name in kept means an earlier database was set aside; for a new file it is empty and the
    // sentence is left out.
    if (!kept.isEmpty())
        done += kMsgCR + kMsgCR + GetLocalText(10656, "The database it replaced is kept as %1 until the next restore.").arg(kept);
    ui::MsgBox(done, ui::vbOKOnly, QString(), this);
    // Tells the caller that the database it had open has been replaced. A restore to another file
    // leaves backup unchanged.
    if (overOpen)
        backup = 99;
    // Only the path is switched here; nothing is opened in this method. For the first option the
    // target is already gDbPath, so the assignment changes nothing.
    if (chkMakeCurrent->isChecked())
        gDbPath = target;
    return true;
}

} // namespace ks
