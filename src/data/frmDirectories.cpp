/*
 * Lets the person choose folders in two dialogs built from the same drive and folder choosers.
 * frmDirectories shows the four favourite folders held in the OPTIONS table and stores a new one
 * as soon as its button is confirmed. It keeps that table open from constructor to destructor, and
 * both the labels and the updates go through the one recordset. frmResDB stores nothing; it only
 * hands the chosen restore folder back in RestorePath.
 */
#include "data/frmDirectories.h"

#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "data/WorkingFolders.h"
#include "platform/db/EngineError.h"
#include "platform/db/Types.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/Host.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

namespace {

// The three arrays run in parallel: position i gives the OPTIONS field, the text number and the
// title of frame i. The order also matches the first four values of FavoriteArea, so position 2 is
// the backup folder in both places. The last export folder, value 4, has no frame here.
const char* const kAreaFields[4] = {"ImportDir", "ExportDir", "BackupDir", "ReportDir"};
const int kFrameIds[4] = {1104, 1106, 1107, 1108};
const char* const kFrameTitles[4] = {"Import Directory", "Export Directory", "Backup/Restore Directory",
                                     "Report Export Directory"};

} // namespace

frmDirectories::frmDirectories(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Favorite Directories"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    Drive1 = new ui::DriveChooser(this, QStringLiteral("Drive1"));
    Dir1 = new ui::FolderChooser(this, QStringLiteral("Dir1"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    auto* lists = new QGridLayout;
    lblDrive_ = new QLabel(QStringLiteral("Drive:"), this);
    lblDir_ = new QLabel(QStringLiteral("Directory:"), this);
    lists->addWidget(lblDrive_, 0, 0);
    lists->addWidget(Drive1, 0, 1);
    lists->addWidget(lblDir_, 1, 0);
    lists->addWidget(Dir1, 1, 1);
    outer->addLayout(lists);
    outer->addWidget(lblInfo);
    for (int i = 0; i < 4; ++i) {
        SSFrame1[i] = new QGroupBox(QString::fromLatin1(kFrameTitles[i]), this);
        SSFrame1[i]->setObjectName(ui::ArrayName(QStringLiteral("SSFrame1"), i));
        auto* row = new QHBoxLayout(SSFrame1[i]);
        cmdDirectory[i] = new QPushButton(QStringLiteral("Set Directory"), SSFrame1[i]);
        cmdDirectory[i]->setObjectName(ui::ArrayName(QStringLiteral("cmdDirectory"), i));
        lblDirectory[i] = new QLabel(SSFrame1[i]);
        lblDirectory[i]->setObjectName(ui::ArrayName(QStringLiteral("lblDirectory"), i));
        row->addWidget(cmdDirectory[i]);
        row->addWidget(lblDirectory[i], 1);
        outer->addWidget(SSFrame1[i]);
        // The captured index is what links a button to its label, its frame and its field in
        // kAreaFields.
        connect(cmdDirectory[i], &QPushButton::clicked, this, [this, i] { cmdDirectory_Click(i); });
    }
    cmdCalc = new QPushButton(QStringLiteral("Close"), this);
    cmdCalc->setObjectName(QStringLiteral("cmdCalc"));
    outer->addWidget(cmdCalc, 0, Qt::AlignHCenter);
    connect(cmdCalc, &QPushButton::clicked, this, &frmDirectories::cmdCalc_Click);
    // QComboBox emits activated only when the person picks an entry, so the setDrive calls made in
    // code, here and in Drive1_Change, do not run the slot.
    connect(Drive1, &QComboBox::activated, this, &frmDirectories::Drive1_Change);

    lblInfo->setText(GetLocalText(1616, "First select the drive and directory. ")
                     + GetLocalText(1617, "Then, use 'Set Directory' buttons to set the Favorite Directory for each area.  You "
                                          "can set them all to the same directory."));
    // A failure to open or read the table is shown, and the window is still built. An empty table
    // is not a failure: its Eof leaves the four labels blank.
    try {
        options_ = gDb.OpenRecordset(QStringLiteral("OPTIONS"), db::dbOpenTable);
        if (!gDataDir.isEmpty()) {
            Drive1->setDrive(gDataDir);
            Dir1->setFolder(gDataDir);
        }
        for (int i = 0; i < 4; ++i)
            lblDirectory[i]->setText(options_.Eof() ? QString() : options_.Value(QString::fromLatin1(kAreaFields[i])).nzString());
    } catch (const db::EngineError& e) {
        ui::MsgBox(e.description());
    }
    formLoad(QStringLiteral("frmDirectories"));
}

// IgnoreFailure also keeps an exception from leaving the destructor, which would end the program.
frmDirectories::~frmDirectories()
{
    IgnoreFailure([this] { options_.Close(); }); // the list goes with the window whether or not it closes
}

// Works on controls made in the constructor, so it cannot run before they exist. The frame titles
// set here appear again in the question asked by cmdDirectory_Click.
void frmDirectories::LoadFormStrings()
{
    setWindowTitle(GetLocalText(1103, "Favorite Directories"));
    lblDrive_->setText(GetLocalText(1110, "Drive:"));
    lblDir_->setText(GetLocalText(1109, "Directory:"));
    for (int i = 0; i < 4; ++i) {
        SSFrame1[i]->setTitle(GetLocalText(kFrameIds[i]));
        cmdDirectory[i]->setText(GetLocalText(1105, "Set Directory"));
    }
    cmdCalc->setText(GetLocalText(452, "Close"));
}

// Moves the folder list to the chosen drive, provided the drive passes the write test. If it does
// not, the choice falls back to the root folder after the message.
void frmDirectories::Drive1_Change()
{
    const QString drive = Drive1->drive();
    if (WriteTest(drive) == 0) {
        ui::MsgBox(GetLocalText(1355, "Drive ") + drive + GetLocalText(1356, ": is not ready."));
        Drive1->setDrive(QDir::rootPath());
    }
    // Asks the chooser again instead of using DRIVE, because the selection may just have been put
    // back to the root.
    Dir1->setFolder(Drive1->drive());
}

void frmDirectories::cmdDirectory_Click(int index)
{
    const QString folder = Dir1->folder();
    // A path of exactly 60 characters is accepted and one of 61 is refused, before any question is
    // asked or anything is written.
    if (folder.size() > 60) {
        ui::MsgBox(GetLocalText(1611, "Total path length can not exceed 60 characters.  ") + QStringLiteral("\r")
                   + GetLocalText(1612, "Please select a shorter path."));
        return;
    }
    const int answer = ui::MsgBox(GetLocalText(1613, "Set ") + SSFrame1[index]->title() + GetLocalText(1614, " to: ")
                                      + QStringLiteral("\r") + folder,
                                  ui::vbYesNo);
    if (answer != ui::vbYes)
        return;
    lblDirectory[index]->setText(folder);
    try {
        // The table is used as a single row of settings. With no row yet, the first folder stored
        // creates it; otherwise the current row is edited, and the fields of the other areas keep
        // their values.
        if (options_.Eof())
            options_.AddNew();
        else
            options_.Edit();
        options_.SetValue(QString::fromLatin1(kAreaFields[index]), folder);
        options_.Update();
    } catch (const db::EngineError& e) {
        // Drops the unfinished edit, so that the next click starts from a clean recordset.
        IgnoreFailure([this] { options_.CancelUpdate(); }); // the failure shown next is the one that counts
        ui::MsgBox(e.description());
    }
}

void frmDirectories::cmdCalc_Click()
{
    // Nothing is left to save here, since each folder was stored when it was confirmed. Closing
    // therefore does not undo anything either.
    close();
}

// --- Restore folder ------------------------------------------------------------------------

frmResDB::frmResDB(QWidget* parent) : ui::Dialog(parent)
{
    setWindowTitle(QStringLiteral("Restore backup to selected directory"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    lblDrive_ = new QLabel(QStringLiteral("Restore to Drive:"), this);
    KSDrive = new ui::DriveChooser(this, QStringLiteral("KSDrive"));
    lblDir_ = new QLabel(QStringLiteral("Restore to Directory:"), this);
    KSDir = new ui::FolderChooser(this, QStringLiteral("KSDir"));
    // Both choosers start from the program's current folder, so pressing OK straight away restores
    // there.
    KSDir->setFolder(QDir::currentPath());
    KSDrive->setDrive(QDir::currentPath());
    outer->addWidget(lblDrive_);
    outer->addWidget(KSDrive);
    outer->addWidget(lblDir_);
    outer->addWidget(KSDir);
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &frmResDB::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmResDB::cmdCancel_Click);
    // Connected after the starting values are set; as activated follows only the person's own
    // choice, those calls would not have run the slot anyway.
    connect(KSDrive, &QComboBox::activated, this, &frmResDB::KSDrive_Change);
    formLoad(QStringLiteral("frmResDB"));
}

void frmResDB::LoadFormStrings()
{
    setWindowTitle(GetLocalText(1072, "Restore backup to selected directory"));
    lblDrive_->setText(GetLocalText(1074, "Restore to Drive:"));
    lblDir_->setText(GetLocalText(1073, "Restore to Directory:"));
    cmdOk->setText(GetLocalText(223, "OK"));
    cmdCancel->setText(GetLocalText(165, "&Cancel"));
}

// Follows the chosen drive directly, without the write test that the favourites dialog makes.
void frmResDB::KSDrive_Change()
{
    KSDir->setFolder(KSDrive->drive());
}

void frmResDB::cmdOk_Click()
{
    // The path is stored before accept() ends the dialog, so it is ready when the caller's modal
    // call returns.
    RestorePath = KSDir->folder();
    accept();
}

void frmResDB::cmdCancel_Click()
{
    // Emptied so that a cancelled dialog leaves no folder behind for the caller to use.
    RestorePath.clear();
    reject();
}

} // namespace ks
