// The backup dialog: the next free number, the overwrite question when all 99 exist, the space
// test at its edge, a No that leaves the database closed, the error log archived and then gone;
// and the unzip tool, which deletes nothing without a Yes and never writes outside its folder.
#include "RestoreFixture.h"
#include "common/HostileZip.h"

#include "core/FormHelpers.h"
#include "data/WorkingFolders.h"
#include "platform/ui/FolderChooser.h"
#include "maintenance/frmBackup.h"
#include "maintenance/frmUnZip.h"
#include "platform/zip/ExtractZip.h"
#include "platform/zip/MakeZip.h"
#include "platform/zip/ReadZip.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>

#include <limits>

using namespace ks;
using ks::test::click;
using ks::test::typeInto;

namespace {

class BackupDialogTest : public ks::test::RestoreTest {
protected:
    void TearDown() override
    {
        SetDriveFreeSpaceProbe({});
        RestoreTest::TearDown();
    }
    // Runs the dialog into FOLDER with COMMENT; ANSWERS answer its boxes in order.
    void backUpTo(const QString& folder, const QString& comment, std::initializer_list<int> answers)
    {
        for (int a : answers)
            host.queueAnswer(a);
        host.queueModal(QStringLiteral("frmBackup"), [&](QDialog& d) {
            EXPECT_TRUE(typeInto(d, QStringLiteral("KSDir"), folder));
            EXPECT_TRUE(typeInto(d, QStringLiteral("txtZipComment"), comment));
            EXPECT_TRUE(click(d, QStringLiteral("cmdDoBackup"), 0));
        });
        frmBackup form;
        ui::ShowModal(form);
    }
    QString numbered(int n) const
    {
        return archives + QStringLiteral("/KSRN4-2BkupTeam-") + QString::number(n).rightJustified(2, QLatin1Char('0'))
               + QStringLiteral(".zip");
    }
};

// The archive comment box keeps at most 100 characters: 99 and 100 stay whole, 101 is cut to 100.
TEST_F(BackupDialogTest, TheCommentKeepsAHundredCharacters)
{
    QList<qsizetype> kept;
    host.queueModal(QStringLiteral("frmBackup"), [&](QDialog& d) {
        for (int n : {99, 100, 101}) {
            EXPECT_TRUE(typeInto(d, QStringLiteral("txtZipComment"), QString(n, QLatin1Char('c'))));
            kept << d.findChild<QPlainTextEdit*>(QStringLiteral("txtZipComment"))->toPlainText().size();
        }
        EXPECT_TRUE(ks::test::press(d, QStringLiteral("KSDir"), Qt::Key_Escape));
    });
    frmBackup form;
    ui::ShowModal(form);
    EXPECT_EQ(kept, (QList<qsizetype>{99, 100, 100}));
}

// A drive chosen that cannot be written asks for a disk: No says the dialog quits, and it closes
// with nothing written; Yes, once the disk is in, goes on in that drive's top folder.
TEST_F(BackupDialogTest, ADriveThatCannotBeWrittenAsksForADisk)
{
    const QString noDisk = QStringLiteral("There is not a disk in drive /\rIf you wish to continue you must put a disk in /. "
                                          "and then press 'Y'.\rDo you wish to continue?");
    const struct {
        const char* what;
        int answer;
        QStringList said;
        bool closed;
    } cases[] = {
        {"No", ui::vbNo, {noDisk, QStringLiteral("Failed to access /.  Quiting.")}, true},
        {"Yes", ui::vbYes, {noDisk}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        int tests = 0;
        SetWriteTestProbe([&tests](const QString&) { return ++tests > 1; }); // the disk is in at the second look
        host.queueAnswer(c.answer);
        if (c.closed)
            host.queueAnswer(ui::vbOK);
        QString folder;
        bool stillOpen = false;
        host.queueModal(QStringLiteral("frmBackup"), [&](QDialog& d) {
            auto* drives = d.findChild<QComboBox*>(QStringLiteral("KSDrive"));
            ASSERT_NE(drives, nullptr);
            const int root = drives->findData(QStringLiteral("/"));
            ASSERT_GE(root, 0);
            EXPECT_TRUE(ks::test::pick(d, QStringLiteral("KSDrive"), root));
            folder = d.findChild<ui::FolderChooser*>(QStringLiteral("KSDir"))->folder();
            QCoreApplication::processEvents(); // the quitting dialog closes itself
            stillOpen = d.isVisible();
            if (stillOpen)
                EXPECT_TRUE(ks::test::press(d, QStringLiteral("KSDir"), Qt::Key_Escape));
        });
        frmBackup form;
        EXPECT_EQ(ui::ShowModal(form), int(QDialog::Rejected));
        SetWriteTestProbe({});
        EXPECT_EQ(messages(), c.said);
        EXPECT_EQ(stillOpen, !c.closed);
        if (!c.closed)
            EXPECT_EQ(folder, QStringLiteral("/"));
        EXPECT_TRUE(QDir(archives).isEmpty());
        EXPECT_TRUE(gDbOpen);
    }
}

// The dialog opens in the favourite backup folder; without one, in the data folder, else in the
// home folder (which stands for the program drive's root).
TEST_F(BackupDialogTest, OpensInTheFavouriteFolderElseTheDataFolderElseHome)
{
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home().toUtf8());
    // The options row the first log-in writes.
    gDb.Execute(QStringLiteral("INSERT INTO OPTIONS (BackupDir) VALUES ('')"), db::dbFailOnError);
    const struct {
        const char* what;
        QString favourite;
        bool dataFolder;
        QString expected;
    } cases[] = {
        {"favourite", archives, true, archives},
        {"data folder", QString(), true, home() + QStringLiteral("/KSRN3Data")},
        {"home", QString(), false, home()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gDb.Execute(QStringLiteral("UPDATE OPTIONS SET BackupDir = ?, DefaultDir = '', LastDir = ''"), db::dbFailOnError,
                    db::Params{db::Variant(c.favourite)});
        if (c.dataFolder)
            ASSERT_TRUE(QDir().mkpath(DataFolderPath()));
        else
            ASSERT_TRUE(QDir(DataFolderPath()).removeRecursively());
        QString folder;
        host.queueModal(QStringLiteral("frmBackup"), [&folder](QDialog& d) {
            folder = d.findChild<ui::FolderChooser*>(QStringLiteral("KSDir"))->folder();
            EXPECT_TRUE(ks::test::press(d, QStringLiteral("KSDir"), Qt::Key_Escape));
        });
        frmBackup form;
        ui::ShowModal(form);
        EXPECT_EQ(folder.toStdString(), c.expected.toStdString());
    }
    qputenv("HOME", savedHome);
}

// The folder is set from the favourite once, when the dialog opens: the window put away and brought
// back again keeps the folder the coach chose meanwhile.
TEST_F(BackupDialogTest, TheFolderChosenStaysWhenTheWindowIsBroughtBack)
{
    gDb.Execute(QStringLiteral("INSERT INTO OPTIONS (BackupDir) VALUES (?)"), db::dbFailOnError,
                db::Params{db::Variant(archives)});
    const QString chosen = home() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(chosen));
    QStringList folders;
    host.queueModal(QStringLiteral("frmBackup"), [&](QDialog& d) {
        const auto* dir = d.findChild<ui::FolderChooser*>(QStringLiteral("KSDir"));
        folders << dir->folder();
        EXPECT_TRUE(typeInto(d, QStringLiteral("KSDir"), chosen));
        d.showMinimized();
        QCoreApplication::processEvents();
        d.showNormal();
        QCoreApplication::processEvents();
        folders << dir->folder();
        EXPECT_TRUE(ks::test::press(d, QStringLiteral("KSDir"), Qt::Key_Escape));
    });
    frmBackup form;
    ui::ShowModal(form);
    EXPECT_EQ(folders.join(QLatin1Char('|')).toStdString(), (archives + QLatin1Char('|') + chosen).toStdString());
}

TEST_F(BackupDialogTest, NumbersTheNextArchive)
{
    for (int n : {1, 2, 4})
        writeFile(numbered(n), "old");
    EXPECT_EQ(NextBackupName(archives, QStringLiteral("Team")), numbered(3));
    EXPECT_EQ(NextBackupName(archives + QStringLiteral("/"), QStringLiteral("Team")), numbered(3)); // no doubled separator
    EXPECT_EQ(NextBackupName(QStringLiteral("/"), QStringLiteral("Team")), QStringLiteral("/KSRN4-2BkupTeam-01.zip"));
    // The last free number is 99; with 99 taken too, the first is named again.
    for (int n = 1; n <= 98; ++n)
        writeFile(numbered(n), "old");
    EXPECT_EQ(NextBackupName(archives, QStringLiteral("Team")), numbered(99));
    writeFile(numbered(99), "old");
    EXPECT_EQ(NextBackupName(archives, QStringLiteral("Team")), numbered(1));
}

TEST_F(BackupDialogTest, ArchivesTheDatabaseTheMarkerAndTheLogWhichThenGoes)
{
    writeFile(ErrorLogPath(), "an error\r\n");
    const QByteArray before = sha(team);
    backUpTo(archives, QStringLiteral("Before the meet"), {ui::vbYes, ui::vbOK});
    EXPECT_EQ(messages().first(), QStringLiteral("Backup Team to:\r") + archives);
    EXPECT_EQ(messages().last(),
              QStringLiteral("Backup Completed Successfully...\r\n\r\nBackup file: KSRN4-2BkupTeam-01.zip\r\n\r\n"
                             "Location: ")
                  + archives);
    EXPECT_FALSE(gDbOpen); // the main window opens it again
    const zipfile::ZipContents zip = zipfile::ReadZip(numbered(1));
    ASSERT_TRUE(zip.ok());
    QStringList names;
    for (const auto& e : zip.entries)
        names << e.name;
    EXPECT_EQ(names, (QStringList{"Team.mdb", "cvbackup.txt", "KSRNError.Log"}));
    EXPECT_EQ(zip.comment, BuildArchiveComment(QStringLiteral("Before the meet")));
    EXPECT_FALSE(QFileInfo::exists(ErrorLogPath()));
    const QString out = homeFile(QStringLiteral("out"));
    ASSERT_TRUE(zipfile::ExtractZip(numbered(1), out).ok());
    EXPECT_EQ(sha(out + QStringLiteral("/Team.mdb")), before);
}

TEST_F(BackupDialogTest, AllNinetyNineTakenAsksToOverwriteTheFirst)
{
    for (int n = 1; n <= 99; ++n)
        writeFile(numbered(n), "old");
    backUpTo(archives, QString(), {ui::vbNo, ui::vbOK});
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("There is already a backup file named: ") + numbered(1)));
    EXPECT_EQ(messages().last(), QStringLiteral("Backup cancelled."));
    EXPECT_EQ(readFile(numbered(1)), QByteArray("old"));
    EXPECT_TRUE(gDbOpen); // nothing was closed for it
}

TEST_F(BackupDialogTest, FreeSpaceMustExceedTheDatabaseByMoreThan1000KB)
{
    const qint64 sizeKb = std::llround(double(QFileInfo(team).size()) / 1024.0);
    for (const int extra : {1000, 1001}) {
        SCOPED_TRACE(extra);
        host.clear();
        QFile::remove(numbered(1));
        SetDriveFreeSpaceProbe([=](const QString&) { return (sizeKb + extra) * 1024; });
        writeFile(ErrorLogPath(), "log");
        if (extra == 1000)
            backUpTo(archives, QString(), {ui::vbYes, ui::vbOK, ui::vbOK});
        else
            backUpTo(archives, QString(), {ui::vbYes, ui::vbOK});
        EXPECT_EQ(QFileInfo::exists(numbered(1)), extra == 1001);
        EXPECT_EQ(QFileInfo::exists(ErrorLogPath()), extra == 1000); // kept after a refusal
        if (extra == 1000) {
            EXPECT_TRUE(messages().at(1).startsWith(QStringLiteral("Backup can not be executed as specified.")));
        }
        ASSERT_TRUE(open(team));
    }
}

TEST_F(BackupDialogTest, NoLeavesTheDatabaseClosedForTheMainWindowToReopen)
{
    backUpTo(archives, QString(), {ui::vbNo, ui::vbOK});
    EXPECT_EQ(messages().last(), QStringLiteral("Backup cancelled."));
    EXPECT_FALSE(gDbOpen);
    EXPECT_FALSE(QFileInfo::exists(numbered(1)));
    EXPECT_TRUE(open(team));
}

TEST_F(BackupDialogTest, ZipFailureKeepsTheLogAndLeavesNoArchive)
{
    writeFile(ErrorLogPath(), "log");
    ASSERT_TRUE(QDir().mkpath(numbered(1) + QStringLiteral(".ksnew/x"))); // the work file cannot be written
    backUpTo(archives, QString(), {ui::vbYes, ui::vbOK});
    // The number is the zip writer's own (75, the work file could not be written), not 53 as for
    // an archive that lacks the database.
    EXPECT_EQ(messages().last().toStdString(), "There was an error creating the backup file.  Error: 75");
    EXPECT_TRUE(QFileInfo::exists(ErrorLogPath()));
    EXPECT_FALSE(QFileInfo::exists(numbered(1)));
}

class UnZipTest : public ks::test::RestoreTest {
protected:
    void SetUp() override
    {
        RestoreTest::SetUp();
        savedHome = qgetenv("HOME");
        qputenv("HOME", home().toUtf8()); // the home folder stands for the program drive's root
        folder = home() + QStringLiteral("/ZIPTemp");
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome);
        RestoreTest::TearDown();
    }
    // Unzips ZIP through the tool, answering ANSWER to its question; it unpacks at most BOUND bytes.
    void unzip(const QString& zip, int answer, qint64 bound = std::numeric_limits<qint64>::max())
    {
        host.queueFile(zip);
        host.queueAnswer(answer);
        if (answer == ui::vbYes)
            host.queueAnswer(ui::vbOK);
        host.queueModal(QStringLiteral("frmUnZip"), [](QDialog& d) { EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 0)); });
        frmUnZip form;
        form.LargestUnpack = bound;
        ui::ShowModal(form);
    }
    QStringList left() const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    QByteArray savedHome;
    QString folder;
};

TEST_F(UnZipTest, NoDeletesNothingYesKeepsSubfoldersAndNamesRefusedMembers)
{
    const QString zip = archives + QStringLiteral("/data.zip");
    rawZip(zip, {{"a.txt", "A"}, {"sub/b.txt", "B"}}, "");
    frmUnZip made; // the folder is made when the tool loads
    ASSERT_TRUE(QFileInfo(folder).isDir());
    writeFile(folder + QStringLiteral("/old.txt"), "old");
    writeFile(folder + QStringLiteral("/earlier/kept.txt"), "kept");

    unzip(zip, ui::vbNo);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/old.txt")));

    host.clear();
    unzip(zip, ui::vbYes);
    EXPECT_EQ(messages().first(), QStringLiteral("This will delete everything in the ") + folder
                                      + QStringLiteral(" directory.\r\rDo you still wish to continue?"));
    EXPECT_TRUE(messages().last().contains(QStringLiteral("Successfully Unzipped to ") + folder));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/old.txt")));
    EXPECT_EQ(readFile(folder + QStringLiteral("/earlier/kept.txt")), QByteArray("kept"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/a.txt")), QByteArray("A"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/sub/b.txt")), QByteArray("B"));

    host.clear();
    rawZip(zip, {{"c.txt", "C"}, {"../x.txt", "X"}}, "");
    unzip(zip, ui::vbYes);
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("There was an error Unzipping the file.  Error: ")));
    EXPECT_TRUE(messages().last().contains(QStringLiteral("../x.txt")));
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/x.txt")));
    EXPECT_EQ(readFile(folder + QStringLiteral("/c.txt")), QByteArray("C"));
}

// Cancel asks nothing and leaves the folder as it was.
TEST_F(UnZipTest, CancelAsksNothingAndUnpacksNothing)
{
    const QString zip = archives + QStringLiteral("/data.zip");
    rawZip(zip, {{"a.txt", "A"}}, "");
    frmUnZip made;
    writeFile(folder + QStringLiteral("/old.txt"), "old");
    host.queueFile(zip);
    host.queueModal(QStringLiteral("frmUnZip"), [](QDialog& d) { EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 1)); });
    frmUnZip form;
    ui::ShowModal(form);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(left(), QStringList{QStringLiteral("old.txt")});
}

// The tool unpacks at most the free space less the program's margin (a smaller bound here): a zip
// that unpacks to one byte past it is refused with the program's message and leaves nothing in
// the folder, one that unpacks to the bound is unpacked, and a member that lies about its size
// is stopped by what it inflates to.
TEST_F(UnZipTest, AZipThatUnpacksPastTheBoundIsRefusedAndLeavesNothing)
{
    const QString zip = archives + QStringLiteral("/data.zip");
    const QByteArray zeros(600 * 1024, '\0');
    ASSERT_TRUE(ks::test::WriteZipDeclaring(zip, {{"a.txt", "AAAA"}, {"sub/b.txt", "BB"}, {"sub/zeros.bin", zeros}}));
    const qint64 total = 4 + 2 + zeros.size();
    unzip(zip, ui::vbYes, total - 1);
    EXPECT_EQ(messages().last(),
              QStringLiteral("The zip file unpacks to more than 601 kilobytes, the most accepted here. Nothing of it was kept."));
    EXPECT_EQ(left(), QStringList());

    host.clear();
    unzip(zip, ui::vbYes, total);
    EXPECT_TRUE(messages().last().contains(QStringLiteral("Successfully Unzipped to ") + folder))
        << messages().last().toStdString();
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/sub/zeros.bin")).size(), zeros.size());
    EXPECT_EQ(readFile(folder + QStringLiteral("/a.txt")), QByteArray("AAAA"));

    // Eight megabytes of zeros that say they are a thousand bytes, after a member that fits.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    host.clear();
    const QString bomb = archives + QStringLiteral("/bomb.zip");
    ASSERT_TRUE(ks::test::WriteZipDeclaring(bomb, {{"a.txt", "AAAA"}, {"sub/zeros.bin", QByteArray(8 << 20, '\0')}},
                                            "sub/zeros.bin", 1000));
    unzip(bomb, ui::vbYes, 100000);
    EXPECT_EQ(messages().last(),
              QStringLiteral("The zip file unpacks to more than 98 kilobytes, the most accepted here. Nothing of it was kept."));
    EXPECT_EQ(left(), QStringList());
}

// A file or a link where the tool's folder belongs is no folder to empty or unpack into: the
// unpacking is refused with the number of a path that cannot be used (75), the file stays as it
// was and the folder the link names loses nothing and gains nothing.
TEST_F(UnZipTest, AFileOrALinkInTheFoldersPlaceIsRefused)
{
    const QString zip = archives + QStringLiteral("/data.zip");
    rawZip(zip, {{"a.txt", "A"}}, "");
    const QString elsewhere = homeFile(QStringLiteral("elsewhere"));
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "file");
        host.clear();
        QFile::remove(folder);
        if (link) {
            writeFile(elsewhere + QStringLiteral("/theirs.txt"), "theirs");
            ASSERT_TRUE(QFile::link(elsewhere, folder));
        } else {
            writeFile(folder, "mine");
        }
        unzip(zip, ui::vbYes);
        EXPECT_EQ(messages().last().toStdString(), "There was an error Unzipping the file.  Error: 75\r");
        if (link) {
            EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{QStringLiteral("theirs.txt")});
        } else {
            EXPECT_EQ(readFile(folder), QByteArray("mine"));
        }
    }
}

TEST_F(UnZipTest, ANameThatIsNoZipIsRefused)
{
    host.queueFile(archives + QStringLiteral("/notes.txt"));
    host.queueAnswer(ui::vbOK);
    frmUnZip form;
    ui::ShowModal(form);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Not a valid filename") + (archives + QStringLiteral("/notes.txt")).toUpper()});
}

} // namespace
