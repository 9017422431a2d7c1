#include "app/DatabaseFileCommands.h"

#include "app/InfoDialogs.h"
#include "app/MainWindowLink.h"
#include "app/StartOfWork.h"
#include "app/frmSetup.h"
#include "base/ErrorHandler.h"
#include "base/HandledStep.h"
#include "base/LocalText.h"
#include "base/ShellLink.h"
#include "core/SessionGlobals.h"
#include "data/CreateDatabase.h"
#include "data/CurrentSelection.h"
#include "data/DatabaseName.h"
#include "data/DatabaseGlobals.h"
#include "data/OpenDatabase.h"
#include "data/PasswordFile.h"
#include "data/RecentDatabases.h"
#include "data/StandardsAccess.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Host.h"
#include "setup/frmSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ks {

namespace {

bool SameFile(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty()
           && QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

void NoDatabaseCaption()
{
    SetMainCaption(gProgramTitle + GetLocalText(2142, " - Database: No Database Open"));
}

// Copies SOURCE over TARGET through a temporary file, so a failed copy leaves TARGET as it was.
bool ReplaceFile(const QString& source, const QString& target)
{
    if (SameFile(source, target))
        return true;
    const QString temp = target + QStringLiteral(".new");
    QFile::remove(temp);
    if (!QFile::copy(source, temp))
        return false;
    QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::remove(target);
    if (QFile::rename(temp, target))
        return true;
    QFile::remove(temp);
    return false;
}

// Puts the open database at the head of the recent list and refreshes the menu. The list's
// reader also picks its newest entry as the current database; the one just opened stays current
// whatever the stored times say (two saves within one second share their time).
void RememberOpenDatabase()
{
    const QString path = gDbPath;
    const QString name = gDbName;
    const QString standard = gCurrentStandard;
    const qint32 recordFile = gCurrentRecordFile;
    const bool open = gDbOpen;
    SaveLastDatabase();
    LoadRecentDatabases();
    gDbPath = path;
    gDbName = name;
    gCurrentStandard = standard;
    gCurrentRecordFile = recordFile;
    gDbOpen = open;
}

} // namespace

QString DemoDatabasePath()
{
    return sys::ProgramFile(QString::fromLatin1(kDemoDatabaseFile));
}

QString GetKSFileName()
{
    QString start = gDataDir;
    if (gDemoOpen && QFileInfo(DataFolderPath()).isDir())
        start = DataFolderPath();
    for (;;) {
        QString chosenPath;
        bool again = false; // a name the program refuses asks for another
        RunHandledStep(
            [&] {
                ui::FileDialogRequest request;
                request.title = GetLocalText(2111, "Open Existing or Create New Database");
                request.folder = start;
                request.filter = GetLocalText(2112, "KSRN Database files (*.mdb)|*.mdb");
                request.filterIndex = 1;
                const bool noDatabases =
                    gDataDir.isEmpty() || QDir(gDataDir).entryList({QStringLiteral("*.mdb")}, QDir::Files).isEmpty();
                request.fileName = noDatabases ? QStringLiteral("MyTeam") : QString();
                request.fileMustExist = false; // a new name creates a new database
                request.pathMustExist = true;
                request.owner = gShell.window.data();
                const ui::FileDialogResult chosen = ui::host().openFile(request);
                if (!chosen || chosen.path.isEmpty())
                    return;
                // The host gave a bare name the filter's ".mdb". The path is shown as typed: on this
                // system another case names another file.
                const QString path = chosen.path;
                // The ending is compared without regard to case, and must be the extension itself.
                if (!path.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive)) {
                    ui::MsgBox(GetLocalText(2114, "Not a valid filename: ") + path);
                    return;
                }
                const QString title = QFileInfo(path).fileName();
                if (!title.contains(QLatin1Char('.'))) {
                    ui::MsgBox(GetLocalText(2115, "Not a valid validfilename: ") + path);
                    return;
                }
                if (!ValidDatabaseName(title.section(QLatin1Char('.'), 0, 0), 60)) {
                    again = true;
                    return;
                }
                chosenPath = path;
            },
            ReportFailureAs(QStringLiteral("frmMDI.GetKSFileName")));
        if (!again)
            return chosenPath;
    }
}

void DemoCleanUp()
{
    if (!gDemoOpen)
        return;
    const QString demo = DemoDatabasePath();
    // A command that ended with the demo database open again (a cancelled choice) keeps it.
    if (gDbOpen && SameFile(gDbPath, demo))
        return;
    // The demo copy is scratch: whatever of it stays is replaced by the next copy.
    IgnoreFailure([&] {
        ui::MsgBox(GetLocalText(2081, "Changes to the Kestrun Demo Database have not been saved."));
        if (gDb.IsOpen() && SameFile(gDb.Name(), demo))
            CloseCurrentDB();
        QFile::remove(demo);
    });
    gDemoOpen = false;
}

void OpenNewDatabase(bool reopen)
{
    QString previous;
    if (!reopen) {
        previous = gDbPath;
        SaveLastDatabase();
        LogOffUser();
        gDbPath = GetKSFileName();
    }
    bool chosen = !gDbPath.isEmpty();
    if (chosen) {
        EnableFileMenu(true);
        // An existing file is found whatever the case of the name typed.
        gDbPath = sys::ResolvePathCase(gDbPath);
        bool isNew = false;
        if (!QFileInfo::exists(gDbPath)) {
            // A file that cannot be made counts as a refused choice (its reason has been shown).
            isNew = CreateMainDatabase(gDbPath);
            chosen = isNew;
            if (isNew)
                gDbName = DatabaseShortName();
        }
        if (chosen) {
            ShowSetupDialog(true);
            if (gDbOpen) {
                if (isNew)
                    ShowSystemPreferences();
                RememberOpenDatabase();
            }
        }
    }
    if (!chosen) {
        gDbPath = reopen ? QString() : previous;
        // A failure past OpenLocalDB's own messages counts as a refusal: no database is open.
        const bool opened = IgnoreFailureOr(false, [] { return OpenLocalDB(false); });
        if (opened) {
            LoadSessionGlobals();
        } else {
            gDbPath.clear();
            SetMainCaption(GetLocalText(2058, "No Database Open"));
        }
    }
    EnableMainMenus(gDbOpen);
    DemoCleanUp();
}

bool CopyDemo()
{
    const QString source = sys::ProgramFile(QString::fromLatin1(kDemoSourceFile));
    if (!QFileInfo(source).isFile()) {
        ui::MsgBox(GetLocalText(2145, "No Demo File available"));
        return false;
    }
    // The account used on the database open now is given up like any switch of database.
    LogOffUser();
    const QString demo = DemoDatabasePath();
    // A copy that fails shows when the demo database is opened below.
    IgnoreFailure([&] {
        if (gDb.IsOpen() && SameFile(gDb.Name(), demo))
            CloseCurrentDB();
        if (QFileInfo::exists(demo))
            QFile::remove(demo);
        QFile::copy(source, demo);
        QFile::setPermissions(demo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    });
    gDbPath = demo;
    if (!QFileInfo(demo).isFile())
        ui::MsgBox(GetLocalText(2141, "That file no longer exists."));
    ShowSetupDialog(true);
    if (!gDbPath.isEmpty())
        ShowDemoInfo();
    EnableMainMenus(gDbOpen);
    gDemoOpen = !gDbPath.isEmpty();
    EnableFileMenu(gDemoOpen);
    return gDemoOpen;
}

void DeleteCurrentDatabase()
{
    const int answer = ui::MsgBox(
        GetLocalText(3392, "Operation is not reversible!  Backup is recommended first.") + QStringLiteral("\r\r")
            + GetLocalText(2109, "Are you sure you want to permanently delete this database: ") + gDbPath + QStringLiteral(" ?"),
        ui::vbYesNo);
    if (answer != ui::vbYes)
        return;
    const QString path = gDbPath;
    CloseCurrentDB();
    // The database is closed already; a file that cannot be removed stays as it was.
    IgnoreFailure([&] {
        QFile::remove(path);
        const QString passwords = PasswordFilePath(path);
        QFile::setPermissions(passwords, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(passwords);
    });
    gDbPath.clear();
    gDbOpen = false;
    OpenNewDatabase(false);
    EnableFileMenu(!gDbPath.isEmpty());
}

void LoadNewPicture()
{
    QString chosen;
    bool picked = false;
    // A picture that cannot be chosen leaves the one shown.
    IgnoreFailure([&] {
        ui::FileDialogRequest request;
        request.fileName = QString::fromLatin1(kPictureFile);
        request.folder = sys::ProgramFolder();
        request.filter = GetLocalText(2104, "Picture Files (*.bmp,*.gif,*.jpg)|*.bmp;*.gif;*.jpg;*.jpeg");
        request.defaultExt = QStringLiteral("jpg");
        request.title = GetLocalText(2105, "Import Backgound Picture");
        request.fileMustExist = false;
        request.pathMustExist = true;
        request.owner = gShell.window.data();
        const ui::FileDialogResult result = ui::host().openFile(request);
        if (!result || result.path.isEmpty())
            return;
        chosen = result.path;
        static const QStringList endings = {QStringLiteral("BMP"), QStringLiteral("JPG"), QStringLiteral("GIF"),
                                            QStringLiteral("PEG")};
        if (!endings.contains(chosen.right(3).toUpper())) {
            ui::MsgBox(GetLocalText(2106, "Background picture must be a .bmp, .gif, .jpg, or .jpeg file."));
            return;
        }
        if (!QFileInfo(chosen).isFile()) {
            ui::MsgBox(GetLocalText(2107, "Cannot open ") + chosen);
            return;
        }
        picked = true;
    });
    if (!picked)
        return;
    // The picture is decoration: one that cannot be copied leaves the old one shown.
    IgnoreFailure([&] {
        const QString picture = sys::ProgramFile(QString::fromLatin1(kPictureFile));
        const QString old = sys::ProgramFile(QString::fromLatin1(kOldPictureFile));
        if (!QFileInfo::exists(old) && QFileInfo::exists(picture))
            QFile::copy(picture, old);
        ReplaceFile(chosen, picture);
        if (gMainWindow.showPicture)
            gMainWindow.showPicture();
    });
}

void OpenRecentDatabase(int index)
{
    // A failure past the setup dialog's own messages leaves no database open, as the caption says.
    const bool ranThrough = IgnoreFailure([&] {
        LogOffUser();
        QString path;
        if (index >= 0 && index < kRecentRows)
            if (QAction* entry = gMainWindow.mnuLastFile[index])
                path = entry->data().toString();
        gDbPath = path;
        if (!QFileInfo(gDbPath).isFile()) {
            ui::MsgBox(GetLocalText(2141, "That file no longer exists."));
            // The caption says no database is open: the one open before is closed to match.
            CloseCurrentDB();
            gDbOpen = false;
            gDbPath.clear();
            NoDatabaseCaption();
            EnableMainMenus(false);
            EnableFileMenu(false);
            return;
        }
        ShowSetupDialog(true);
        if (gDbOpen) {
            RememberOpenDatabase();
        } else {
            gDbPath.clear();
            NoDatabaseCaption();
        }
        EnableMainMenus(gDbOpen);
        EnableFileMenu(!gDbPath.isEmpty());
    });
    if (!ranThrough) {
        gDbPath.clear();
        NoDatabaseCaption();
    }
    DemoCleanUp();
}

} // namespace ks
