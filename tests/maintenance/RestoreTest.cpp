// The restore dialog: a backup comes back byte for byte over the open database, beside its
// archive or elsewhere under a new name; a damaged or foreign archive, or a target someone else
// holds, changes nothing; a restore cut short leaves the old file or the new one.
#include "RestoreFixture.h"
#include "common/Processes.h"

#include "common/HostileZip.h"
#include "common/LockProbe.h"
#include "common/PageDamage.h"

#include "base/LocalText.h"
#include "data/CreateDatabase.h"
#include "data/OldFileReader.h"
#include "data/WorkingFolders.h"
#include "maintenance/BackupArchiveReader.h"
#include "maintenance/RestoreSteps.h"
#include "platform/db/Catalog.h"
#include "platform/db/Damage.h"
#include "platform/db/EngineError.h"
#include "platform/db/FileLock.h"
#include "platform/sys/Error.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/zip/ZipError.h"
#include "platform/ui/FormBase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QThread>
#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ks;
using ks::test::click;
using ks::test::CopyNewDatabase;
using ks::test::NewDatabase;
using ks::test::RestoreTest;
using ks::test::typeInto;

namespace {

const QString kCompleted = QStringLiteral("Restore completed successfully...");

void addTeam(const QString& code)
{
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCODE, TNAME) VALUES (?, ?)"), db::dbFailOnError,
                db::Params{db::Variant(code), db::Variant(code)});
}

TEST_F(RestoreTest, OverTheOpenDatabaseComesBackByteForByte)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    const QByteArray backedUp = backUp(zip);
    const qint64 before = teams(team);
    addTeam(QStringLiteral("NEW"));
    host.queueAnswer(ui::vbYes); // "Overwrite ... with Team ?"
    host.queueAnswer(ui::vbOK);
    const int answer = restore(zip, [this, &zip](frmRestore& f) {
        // Each option's line names where it restores to: the open database, the archive's folder.
        EXPECT_EQ(f.lblOption[0]->text(), team);
        EXPECT_EQ(f.lblOption[1]->text(), archives + QLatin1Char('/'));
        // A long path shows its drive and its last sixty characters.
        ASSERT_GT(zip.size(), 63);
        EXPECT_EQ(f.lblFileName->text(), zip.left(3) + QStringLiteral("...") + zip.right(60));
        EXPECT_EQ(f.lblDbName->text(), QStringLiteral("Team.mdb"));
        EXPECT_EQ(f.lblComments->text().trimmed(), QStringLiteral("Before the meet"));
        EXPECT_EQ(f.lblSize->text(), MegabytesText(QFileInfo(gDbPath).size()) + QStringLiteral(" megabytes"));
        EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
    });
    EXPECT_EQ(answer, 99);
    // The file was chosen among the backups of every version, in the data folder.
    const QList<ui::Prompt> chosen = host.prompts(ui::PromptKind::OpenFile);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].title, QStringLiteral("Restore a Database"));
    EXPECT_TRUE(chosen[0].filter.startsWith(QStringLiteral("Kestrun 4.2 Backup files (KSRN4-2Bkup*.zip;KSRN4-2Archive*.zip)|")))
        << chosen[0].filter.toStdString();
    EXPECT_TRUE(chosen[0].filter.contains(QStringLiteral("|Archived files (KSRNArchive*.zip)|KSRNArchive*.zip")));
    EXPECT_EQ(messages().first(), QStringLiteral("Overwrite ") + team + QStringLiteral(" with Team ?"));
    EXPECT_TRUE(messages().last().startsWith(kCompleted)) << messages().last().toStdString();
    EXPECT_FALSE(gDbOpen); // the main window opens it again
    EXPECT_EQ(gDbPath, team);
    EXPECT_EQ(sha(team), backedUp);
    EXPECT_EQ(teams(team), before);
    EXPECT_TRUE(open(team));
}

// An earlier backup's copy met damage as it was opened, which marks the work copy's name; a sound
// backup taken out under that name later is restored all the same.
TEST_F(RestoreTest, DamageFoundInAnEarlierCopyDoesNotStandAgainstTheNext)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    const QByteArray backedUp = backUp(zip);
    db::NoteDamaged(RestoreTempFolder() + QStringLiteral("/Team.mdb"));
    host.queueAnswer(ui::vbOK);
    restore(zip, [](frmRestore& f) {
        EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 1));
        EXPECT_TRUE(click(f, QStringLiteral("chkRename")));
        EXPECT_TRUE(typeInto(f, QStringLiteral("txtDBName"), QStringLiteral("Spring")));
        EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
    });
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(kCompleted)) << messages().last().toStdString();
    EXPECT_EQ(sha(archives + QStringLiteral("/Spring.mdb")), backedUp);
}

TEST_F(RestoreTest, BesideTheArchiveUnderANewName)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    const QByteArray backedUp = backUp(zip);
    host.queueAnswer(ui::vbOK);
    const int answer = restore(zip, [](frmRestore& f) {
        EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 1));
        EXPECT_TRUE(click(f, QStringLiteral("chkRename")));
        EXPECT_TRUE(typeInto(f, QStringLiteral("txtDBName"), QStringLiteral("Spring")));
        EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
    });
    EXPECT_NE(answer, 99);
    const QString copy = archives + QStringLiteral("/Spring.mdb");
    EXPECT_EQ(sha(copy), backedUp);
    EXPECT_EQ(gDbPath, copy); // "Open database after restore"
    EXPECT_TRUE(gDbOpen);     // the open one was never closed
    EXPECT_TRUE(open(copy));
}

// An archive beside the open database, of a database of its name: the second option says so when
// it is chosen, and without a new name, or with a new name typed back to its own, it restores over
// the open database as the first would: replaced and opened anew, not written over while open.
TEST_F(RestoreTest, BesideTheOpenDatabaseUnderItsOwnNameIsTheFirstOptionAgain)
{
    const QString zip = homeFile(QStringLiteral("KSRN4-2BkupTeam-01.zip"));
    const QByteArray backedUp = backUp(zip);
    for (const bool typedBack : {false, true}) {
        SCOPED_TRACE(typedBack);
        host.clear();
        addTeam(typedBack ? QStringLiteral("NEW2") : QStringLiteral("NEW"));
        host.queueAnswer(ui::vbOK);  // the same name
        host.queueAnswer(ui::vbYes); // "Overwrite existing database: ..."
        host.queueAnswer(ui::vbOK);
        const int answer = restore(zip, [this, typedBack](frmRestore& f) {
            EXPECT_EQ(f.lblOption[1]->text(), home() + QLatin1Char('/'));
            EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 1));
            EXPECT_EQ(messages(), QStringList{QStringLiteral("The zipped database name is the same as the currently opened "
                                                             "database.\rIf you do not rename the database, this will be the "
                                                             "same as picking the first option")});
            if (typedBack) {
                EXPECT_TRUE(click(f, QStringLiteral("chkRename")));
                EXPECT_TRUE(typeInto(f, QStringLiteral("txtDBName"), QStringLiteral("Spring")));
                EXPECT_TRUE(typeInto(f, QStringLiteral("txtDBName"), QStringLiteral("Team")));
            }
            EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
        });
        ASSERT_EQ(messages().size(), 3) << messages().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(messages()[1], QStringLiteral("Overwrite existing database: ") + team + QStringLiteral(" ?"));
        EXPECT_TRUE(messages()[2].startsWith(kCompleted));
        EXPECT_EQ(answer, 99); // the open database was replaced: the main window opens it again
        EXPECT_EQ(gDbPath, team);
        EXPECT_EQ(sha(team), backedUp);
        EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("Spring.mdb"))));
        EXPECT_TRUE(open(team));
    }
}

// The second option's line names the archive's folder: one of eighty characters whole, one of
// eighty-one by its drive and its last eighty.
TEST_F(RestoreTest, TheArchivesFolderShowsWholeUpToEightyCharacters)
{
    for (const int length : {80, 81}) {
        SCOPED_TRACE(length);
        host.clear();
        const qsizetype pad = length - archives.size() - 2; // a slash before the folder's name, one after
        ASSERT_GT(pad, 0);
        const QString folder = archives + QLatin1Char('/') + QString(pad, QLatin1Char('f'));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString zip = folder + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
        backUp(zip);
        const QString shown = folder + QLatin1Char('/');
        ASSERT_EQ(shown.size(), length);
        restore(zip, [&](frmRestore& f) {
            EXPECT_EQ(f.lblOption[1]->text(), length == 80 ? shown : shown.left(3) + QStringLiteral("...") + shown.right(80));
            EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 1));
        });
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    }
}

// The backup's values wrap in their boxes: a long comment and a long archive path show every
// line, in a window that still fits the screen.
TEST_F(RestoreTest, ALongCommentAndPathShowEveryLine)
{
    const QString folder = archives + QStringLiteral("/season-two-thousand-twenty-six");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString zip = folder + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    const QString path = gDbPath;
    CloseGlobalRecordsets();
    gDbOpen = false;
    const QString comment = QStringLiteral("Before the conference meet: every relay card, the new sprint squad, "
                                           "the hurdlers' seed marks and the cross-country roster checked twice.");
    ASSERT_TRUE(WriteCheckedBackup(zip, path, MemberOrder::MarkerBeforeLog, comment).ok());
    ASSERT_TRUE(open(path));
    restore(zip, [&](frmRestore& f) {
        EXPECT_EQ(f.lblComments->text().trimmed(), comment); // the marker pads it to its width
        for (QLabel* value : {f.lblComments, f.lblFileName}) {
            SCOPED_TRACE(value->objectName().toStdString());
            EXPECT_GT(value->heightForWidth(value->width()), value->fontMetrics().height()) << "more than one line";
            EXPECT_GE(value->height(), value->heightForWidth(value->width()));
        }
        EXPECT_LE(f.frameGeometry().height(), 768);
        EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 1));
    });
}

TEST_F(RestoreTest, ElsewhereAndOverAnExistingFileAfterTheQuestion)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2ArchiveTeam-01.zip");
    const QByteArray backedUp = backUp(zip);
    const QString elsewhere = homeFile(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    writeFile(elsewhere + QStringLiteral("/Team.MDB"), "old"); // found whatever the case of ".mdb"
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        host.clear();
        chooseFolder(elsewhere);
        host.queueAnswer(answer); // "Overwrite existing database: ..."
        host.queueAnswer(ui::vbOK);
        restore(zip, [this, &elsewhere](frmRestore& f) {
            EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 2));
            // The chosen folder shows on the third option's line; the archive's folder keeps its own.
            EXPECT_EQ(f.lblOption[2]->text(), elsewhere);
            EXPECT_EQ(f.lblOption[1]->text(), archives + QLatin1Char('/'));
            EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
        });
        EXPECT_EQ(messages().first(),
                  QStringLiteral("Overwrite existing database: ") + elsewhere + QStringLiteral("/Team.MDB ?"));
        if (answer == ui::vbNo) {
            EXPECT_EQ(messages().last(), QStringLiteral("Backup Canceled."));
            EXPECT_EQ(readFile(elsewhere + QStringLiteral("/Team.MDB")), QByteArray("old"));
        } else {
            EXPECT_TRUE(messages().last().startsWith(kCompleted + QStringLiteral("\r\rThe database it replaced is kept as ")
                                                     + elsewhere + QStringLiteral("/Team.MDB.replaced-")))
                << messages().last().toStdString();
            EXPECT_EQ(sha(elsewhere + QStringLiteral("/Team.MDB")), backedUp);
        }
    }
}

TEST_F(RestoreTest, SnapshotOfADatabaseOthersHeldIsRestored)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    const QString path = gDbPath;
    CloseGlobalRecordsets();
    ASSERT_TRUE(open(path, false));
    addTeam(QStringLiteral("SAV"));
    const qint64 saved = teams(path);
    gDb.BeginTrans();
    addTeam(QStringLiteral("PEN"));
    {
        auto other = db::FileLock::acquireDetached(path, false);
        ASSERT_TRUE(WriteCheckedBackup(zip, path, MemberOrder::MarkerBeforeLog, QString()).ok());
    }
    gDb.Rollback();
    chooseFolder(archives);
    host.queueAnswer(ui::vbOK);
    restore(zip, [](frmRestore& f) {
        EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 2));
        EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
    });
    EXPECT_EQ(teams(archives + QStringLiteral("/Team.mdb")), saved);
}

TEST_F(RestoreTest, DamagedOrForeignArchivesChangeNothing)
{
    const QString good = archives + QStringLiteral("/good.zip");
    backUp(good);
    const QByteArray goodBytes = readFile(good);
    const QByteArray db = readFile(team);
    const QByteArray ours = BuildArchiveComment(QStringLiteral("x")).toLatin1();
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-09.zip");
    struct Case {
        const char* what;
        std::function<void()> make;
        QString message;
    };
    const QString extractError = QStringLiteral("There was an error extracting the backup file.  Error: ");
    const Case cases[] = {
        {"truncated", [&] { writeFile(zip, goodBytes.left(goodBytes.size() / 2)); }, extractError},
        {"flipped byte",
         [&] {
             QByteArray b = goodBytes;
             b[200] = char(b[200] ^ 0x55);
             writeFile(zip, b);
             // clang-format off
         }, extractError},
        {"foreign comment", [&] { rawZip(zip, {{"Team.mdb", db}, {"cvbackup.txt", marker()}}, "ksrn lower case"); },
         QStringLiteral("This is not a T&F KS backup.")},
        {"foreign marker", [&] { rawZip(zip, {{"Team.mdb", db}, {"cvbackup.txt", marker("SWDV")}}, ours); },
         QStringLiteral("This is not a Windows Track & Field Kestrun backup file !\rBackup was created by Swimming Dorvale.")},
        {"no marker", [&] { rawZip(zip, {{"Team.mdb", db}}, ours); },
         QStringLiteral("Unable to extract cvbackup.txt from zip file !\rTry the restore one more time.")},
        {"no database", [&] { rawZip(zip, {{"cvbackup.txt", marker()}, {"notes.txt", "x"}}, ours); },
         QStringLiteral("Not a valid KSRN backup.")},
        {"climbing member", [&] { rawZip(zip, {{"cvbackup.txt", marker()}, {"../x.mdb", db}}, ours); },
         QStringLiteral("Not a valid KSRN backup.")},
        {"absolute member", [&] { rawZip(zip, {{"cvbackup.txt", marker()}, {"/tmp/x.mdb", db}}, ours); },
         QStringLiteral("Not a valid KSRN backup.")},
        {"member in a folder", [&] { rawZip(zip, {{"cvbackup.txt", marker()}, {"sub/x.mdb", db}}, ours); },
         // clang-format on
         QStringLiteral("Not a valid KSRN backup.")},
    };
    const QStringList before = snapshot(QFileInfo(team).absolutePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        c.make();
        host.queueAnswer(ui::vbOK);
        restore(zip, nullptr);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().first().startsWith(c.message)) << messages().first().toStdString();
        EXPECT_TRUE(gDbOpen);
        EXPECT_EQ(snapshot(QFileInfo(team).absolutePath()), before);
    }
}

// The archive checked when the dialog opened is gone, or another has taken its place, by the time
// the person presses OK (a stick pulled out and put back with other files): the database cannot be
// taken out, the message says so with the error's number and nothing else, and the open database
// stays open and unchanged.
TEST_F(RestoreTest, AnArchiveChangedWhileTheDialogIsOpenIsAnExtractionError)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    const QByteArray db = readFile(team);
    const QByteArray ours = BuildArchiveComment(QStringLiteral("x")).toLatin1();
    const QString extractError = QStringLiteral("There was an error extracting the backup file.  Error: ");
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"removed", [&] { QFile::remove(zip); }},
        {"no database in it",
         [&] {
             rawZip(zip, {{"cvbackup.txt", marker()}, {"notes.txt", "x"}}, ours);
         }},
        {"the database damaged",
         [&] {
             rawZip(zip, {{"Team.mdb", db}, {"cvbackup.txt", marker()}}, ours);
             QByteArray b = readFile(zip);
             b[200] = char(b[200] ^ 0x55);
             writeFile(zip, b);
         }},
    };
    const QStringList before = snapshot(QFileInfo(team).absolutePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        backUp(zip);
        host.queueAnswer(ui::vbOK);
        restore(zip, [&c](frmRestore& f) {
            c.change();
            EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
        });
        ASSERT_EQ(messages().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages().first().startsWith(extractError)) << messages().first().toStdString();
        bool number = false;
        messages().first().mid(extractError.size()).toInt(&number);
        EXPECT_TRUE(number) << messages().first().toStdString();
        EXPECT_TRUE(gDbOpen);
        EXPECT_EQ(snapshot(QFileInfo(team).absolutePath()), before);
    }
}

// A copy that is no sound team database of this program (text, another password, a page that
// fails the full check, bits flipped in a page, another program's database of either format, a
// torn Windows-format file) is refused before the question: the open database stays open and
// unchanged, and the message says why.
TEST_F(RestoreTest, CopiesThatAreNoTeamDatabaseAreRefusedBeforeTheQuestion)
{
    for (int i = 0; i < 300; ++i)
        addTeam(QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')));
    const QString copy = homeFile(QStringLiteral("copy.mdb"));
    CloseGlobalRecordsets();
    gDbOpen = false;
    gDb.Close();
    ASSERT_TRUE(QFile::copy(team, copy));
    ASSERT_TRUE(open(team));
    const ks::test::TablePages pages = ks::test::ReadTablePages(copy, QStringLiteral("TEAM"));
    ASSERT_GE(pages.leaves.size(), 2u);
    QByteArray broken = readFile(copy);
    ks::test::BreakFirstCell(broken, pages.leaves.at(1)); // the page's header stays sound
    QByteArray flipped = readFile(copy);
    {
        // Bits flipped in the cells of a page, as a failing disk flips them.
        const qsizetype at = ks::test::CellOffset(flipped, pages.leaves.at(1), 2);
        for (int k = 4; k < 12; ++k)
            flipped[at + k] = char(flipped[at + k] ^ 0x5A);
    }
    const QString protectedOther = homeFile(QStringLiteral("Other.mdb"));
    ASSERT_TRUE(CopyNewDatabase(protectedOther, NewDatabase::Team));
    {
        db::Database d = db::DBEngine().OpenDatabase(protectedOther, true, false, DatabaseConnect());
        d.NewPassword(DatabaseConnect().section(QLatin1Char('='), 1), QStringLiteral("another"));
        d.Close();
    }
    const QString ledger = homeFile(QStringLiteral("Ledger.mdb"));
    {
        db::Database d = db::DBEngine().CreateDatabase(ledger, QString::fromLatin1(kNewDatabaseLocale) + DatabaseConnect());
        d.Execute(QStringLiteral("CREATE TABLE Invoices (ID LONG, Amount DOUBLE)"));
        d.Close();
    }
    // A file of the engine's own mark in its header, but without the engine's catalogue: written
    // by some other tool, not by this program.
    const QString marked = homeFile(QStringLiteral("Marked.mdb"));
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(marked).constData(), &h), SQLITE_OK);
        const QByteArray script = QByteArrayLiteral("PRAGMA application_id = ") + QByteArray::number(db::kApplicationId)
                                  + QByteArrayLiteral("; CREATE TABLE ATHLETE (ATHLETE INTEGER);");
        EXPECT_EQ(sqlite3_exec(h, script.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
        ASSERT_EQ(db::DetectFormat(marked).format, db::FileFormat::EngineFile);
    }
    // Windows-format files go to the converter's probe, a reader of this test's in place of the
    // tool: the file of another program lists tables no team database has, a torn one is unread.
    const QByteArray windowsHeader = [] {
        QByteArray h(0x80, '\0');
        h[1] = 1;
        h.replace(4, 15, "Standard Jet DB");
        h[0x14] = 1;
        return h;
    }();
    struct ForeignReader : OldFileReader {
        QByteArray header;
        int probes = 0;
        OldFileProbe Probe(const QString& file) override
        {
            ++probes;
            OldFileProbe probe;
            QFile f(file);
            const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if (!bytes.startsWith(header) || !bytes.endsWith("ledger pages")) {
                probe.reason = QStringLiteral("the file ends inside its first page");
                return probe;
            }
            probe.ok = true;
            probe.tables = {{QStringLiteral("Invoices"), {QStringLiteral("ID"), QStringLiteral("Amount")}},
                            {QStringLiteral("Customers"), {QStringLiteral("ID"), QStringLiteral("Name")}}};
            return probe;
        }
        QString Decode(const QString&, const QString&, const std::function<void(const QString&)>&) override
        {
            return QStringLiteral("never decoded by a restore");
        }
    } reader;
    reader.header = windowsHeader;
    SetOldFileReader(&reader);
    struct ReaderBack {
        ~ReaderBack() { SetOldFileReader(nullptr); }
    } readerBack;
    const QByteArray ours = BuildArchiveComment(QStringLiteral("x")).toLatin1();
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-09.zip");
    const QString notOurs = QStringLiteral("it does not hold a Kestrun team database.");
    // The team database as a later program would mark it: its format number one past ours.
    QByteArray newer = readFile(team);
    newer[63] = char(newer[63] + 1);
    const struct {
        const char* what;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"a text file named .mdb", "just some text\r\n", notOurs},
        {"another password", readFile(protectedOther), notOurs},
        {"a row running past its page", broken, QStringLiteral("the database in it is damaged")},
        {"bits flipped in a page", flipped, QStringLiteral("the database in it is damaged")},
        {"another program's database", readFile(ledger), QStringLiteral("it lacks a part every team database has: ATHLETE")},
        {"another tool's file in the engine's mark", readFile(marked), notOurs},
        {"another program's Windows-format database", windowsHeader + QByteArray(4096, '\x11') + "ledger pages", notOurs},
        {"a torn Windows-format file", windowsHeader + QByteArray(100, '\x11'),
         QStringLiteral("the database in it cannot be opened: the file ends inside its first page")},
        {"a team database of a newer program", newer,
         QStringLiteral("its database was made by a newer version of Kestrun; install that version to restore it.")},
    };
    const QByteArray db = readFile(team);
    int refused = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        rawZip(zip, {{"Team.mdb", c.bytes}, {"cvbackup.txt", marker()}}, ours);
        host.queueAnswer(ui::vbOK);
        restore(zip, [](frmRestore& f) { EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0)); });
        ASSERT_EQ(messages().size(), 1);
        const QString& said = messages().first();
        EXPECT_TRUE(said.startsWith(
            QStringLiteral("Not a valid KSRN backup.\rThis backup was not restored, and your database is unchanged: ")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(c.reason)) << said.toStdString();
        refused += said.startsWith(QStringLiteral("Not a valid KSRN backup.")) ? 1 : 0;
        EXPECT_TRUE(gDbOpen);
        EXPECT_TRUE(gDb.IsOpen());
        EXPECT_EQ(gDbPath, team);
        EXPECT_EQ(readFile(team), db);
        EXPECT_EQ(QDir(RestoreTempFolder()).entryList(QDir::Files), QStringList());
        EXPECT_EQ(QDir(QFileInfo(team).absolutePath()).entryList({QStringLiteral("*.replaced-*")}, QDir::Files), QStringList());
    }
    EXPECT_EQ(refused, int(std::size(cases)));
    EXPECT_EQ(reader.probes, 2) << "each Windows-format file went to the probe";
}

TEST_F(RestoreTest, TargetHeldElsewhereIsInUseAndUnchanged)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    backUp(zip);
    const QString target = homeFile(QStringLiteral("held/Team.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
    ASSERT_TRUE(CopyNewDatabase(target, NewDatabase::Team));
    const QByteArray before = readFile(target);
    // Held open by another copy of the program, shared or alone.
    for (const bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "held exclusively" : "held shared");
        host.clear();
        auto holder = db::FileLock::acquireDetached(target, exclusive);
        // The holder's journal beside the file is its own, and stays.
        const QString journal = target + QStringLiteral("-journal");
        writeFile(journal, QByteArrayLiteral("the holder's journal"));
        chooseFolder(QFileInfo(target).absolutePath());
        host.queueAnswer(ui::vbYes);   // overwrite
        host.queueAnswer(ui::vbAbort); // the error box
        restore(zip, [](frmRestore& f) {
            EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 2));
            EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
        });
        ASSERT_EQ(messages().size(), 2);
        // The error box names the engine's refusal.
        const int refusal = exclusive ? db::errOpenedExclusively : db::errFileInUse;
        EXPECT_TRUE(messages()[1].contains(QStringLiteral("Error Number: %1").arg(refusal))) << messages()[1].toStdString();
        EXPECT_EQ(readFile(target), before);
        EXPECT_EQ(readFile(journal), QByteArrayLiteral("the holder's journal"));
        QFile::remove(journal);
        EXPECT_EQ(gDbPath, team);
    }
}

// The file put in place is the extracted one to its last byte, whatever its size: one byte, the
// copy's whole buffer, one byte past it.
TEST_F(RestoreTest, ThePutFileIsTheExtractedOneToItsLastByte)
{
    const QString extracted = homeFile(QStringLiteral("extracted.mdb"));
    const QString target = archives + QStringLiteral("/Put.mdb");
    for (const int size : {1, 65536, 65537}) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i % 251 + 1);
        writeFile(extracted, bytes);
        PutRestoredFile(extracted, target);
        EXPECT_EQ(readFile(target), bytes);
    }
}

TEST_F(RestoreTest, CutShortLeavesTheOldFileOrTheNewAndNoLeftovers)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    const QByteArray backedUp = backUp(zip);
    addTeam(QStringLiteral("NEWER"));
    CloseGlobalRecordsets();
    gDbOpen = false;
    const QByteArray current = sha(team);
    ASSERT_TRUE(open(team));
    const struct {
        RestoreStep step;
        bool swapped;
    } cases[] = {
        {RestoreStep::Extracted, false},
        {RestoreStep::Checked, false},
        {RestoreStep::Copied, false},
        {RestoreStep::Swapped, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        host.clear();
        SetRestoreStepHook([&](RestoreStep s) {
            if (s == c.step)
                throw Error(errDiskFull, QStringLiteral("cut short"));
        });
        if (c.step != RestoreStep::Extracted)
            host.queueAnswer(ui::vbYes); // overwrite
        host.queueAnswer(c.step == RestoreStep::Extracted ? ui::vbOK : ui::vbAbort);
        restore(zip, [](frmRestore& f) { EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0)); });
        SetRestoreStepHook({});
        EXPECT_EQ(gDbPath, team);
        EXPECT_EQ(sha(team), c.swapped ? backedUp : current);
        // Once the swap is done the file it replaced is the coach's only copy of it: it stays,
        // whatever fails after.
        const QFileInfoList keptCopies =
            QDir(QFileInfo(team).absolutePath()).entryInfoList({QStringLiteral("*.replaced-*")}, QDir::Files);
        ASSERT_EQ(keptCopies.size(), c.swapped ? 1 : 0);
        if (c.swapped)
            EXPECT_EQ(sha(keptCopies.first().absoluteFilePath()), current);
        EXPECT_FALSE(QFileInfo::exists(team + QStringLiteral(".ksrestore")));
        ClearRestoreLeftovers();
        EXPECT_EQ(QDir(RestoreTempFolder()).entryList(QDir::Files), QStringList());
        // The database opens again, whichever it is.
        EXPECT_TRUE(open(team));
        if (c.swapped) {
            // back to the newer file for the next case
            CloseGlobalRecordsets();
            gDbOpen = false;
        }
    }
}

// The restore's work files of a copy of the program still running stay while another copy
// restores; those of a copy that is gone (killed mid-restore) go, with the work copy it left
// beside its target.
TEST_F(RestoreTest, OnlyTheWorkFilesOfGoneProcessesAreCleared)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    const QByteArray backedUp = backUp(zip);
    // A process that has ended, and one that runs until the test ends it.
    const pid_t dead = ks::test::EndedProcess();
    ASSERT_GT(dead, 0);
    const ks::test::RunningProcess running;
    const pid_t live = running.pid;
    ASSERT_GT(live, 0);
    const QString temp = homeFile(QStringLiteral("KSRNTemp"));
    const QString elsewhere = homeFile(QStringLiteral("elsewhere"));
    struct Run {
        pid_t pid;
        QString folder, workCopy;
    };
    const Run runs[] = {
        {dead, temp + QStringLiteral("/restore-%1").arg(dead), elsewhere + QStringLiteral("/Dead.mdb.ksrestore")},
        {live, temp + QStringLiteral("/restore-%1").arg(live), elsewhere + QStringLiteral("/Live.mdb.ksrestore")},
    };
    for (const Run& r : runs) {
        writeFile(r.folder + QStringLiteral("/Team.mdb"), "an extracted member");
        writeFile(r.folder + QStringLiteral("/.ksunzip-Ab12Cd"), "half a member");
        writeFile(r.folder + QStringLiteral("/restore.pending"), r.workCopy.toUtf8());
        writeFile(r.workCopy, "a copy on its way");
    }
    // Not a run's folder: a name without a process, and a pick folder of an import.
    writeFile(temp + QStringLiteral("/restore-notes/kept.txt"), "not a run's");
    writeFile(temp + QStringLiteral("/pick-Xy34Zw/MEET.TCL"), "an import's pick");

    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    restore(zip, [](frmRestore& f) { EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0)); });
    EXPECT_TRUE(messages().last().startsWith(kCompleted)) << messages().last().toStdString();
    EXPECT_EQ(sha(team), backedUp);

    EXPECT_FALSE(QFileInfo::exists(runs[0].folder));
    EXPECT_FALSE(QFileInfo::exists(runs[0].workCopy));
    QStringList liveFiles = QDir(runs[1].folder).entryList(QDir::Files | QDir::Hidden);
    liveFiles.sort();
    EXPECT_EQ(liveFiles,
              (QStringList{QStringLiteral(".ksunzip-Ab12Cd"), QStringLiteral("Team.mdb"), QStringLiteral("restore.pending")}));
    EXPECT_EQ(readFile(runs[1].workCopy), QByteArray("a copy on its way"));
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/restore-notes/kept.txt")));
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/pick-Xy34Zw/MEET.TCL")));
    // This process's own folder holds nothing once its restore is done.
    EXPECT_EQ(QDir(RestoreTempFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(open(team));
}

// A backup of a file another copy of the program has open stores a snapshot made in a folder of
// this process's; the snapshot folders of copies killed part way go with the next backup, those
// of a copy still running stay.
TEST_F(RestoreTest, ABackupsSnapshotLiesInAFolderOfItsProcess)
{
    const pid_t dead = ks::test::EndedProcess();
    ASSERT_GT(dead, 0);
    const ks::test::RunningProcess running;
    ASSERT_GT(running.pid, 0);
    const QString temp = homeFile(QStringLiteral("KSRNTemp"));
    const QString deadRun = temp + QStringLiteral("/backup-%1").arg(dead);
    const QString liveRun = temp + QStringLiteral("/backup-%1").arg(running.pid);
    writeFile(deadRun + QStringLiteral("/Team.mdb"), "a snapshot of a backup that was killed");
    writeFile(liveRun + QStringLiteral("/Team.mdb"), "a snapshot on its way");
    writeFile(temp + QStringLiteral("/backup-notes/kept.txt"), "not a run's");

    const QString path = gDbPath;
    CloseGlobalRecordsets();
    gDbOpen = false;
    gDb.Close();
    // Held as another copy of the program holds it: the backup cannot have it alone.
    const std::shared_ptr<db::FileLock> other = db::FileLock::acquireDetached(path, false);
    QString snapshot;
    const zipfile::ZipResult made =
        WriteCheckedBackup(archives + QStringLiteral("/shared.zip"), path, MemberOrder::MarkerBeforeLog, QString(),
                           [&](const zipfile::ZipProgress&) {
                               const QStringList there =
                                   QDir(temp + QStringLiteral("/backup-%1").arg(::getpid())).entryList(QDir::Files);
                               if (!there.isEmpty())
                                   snapshot = there.first();
                               return true;
                           });
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    EXPECT_EQ(snapshot, QFileInfo(path).fileName()) << "made in this process's folder";
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("/backup-%1").arg(::getpid()))) << "gone with the backup";
    EXPECT_FALSE(QFileInfo::exists(deadRun));
    EXPECT_EQ(readFile(liveRun + QStringLiteral("/Team.mdb")), QByteArray("a snapshot on its way"));
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/backup-notes/kept.txt")));
    EXPECT_TRUE(zipfile::TestZip(archives + QStringLiteral("/shared.zip")).ok());
}

// A backup of a file it can hold alone zips it through the engine's own handle: a handle of its own
// would end, when closed, the locks this process holds on the file (the system's record locks
// belong to the process), and another program could then write it while it is still held.
TEST_F(RestoreTest, ABackupKeepsTheLocksOnTheFileItZips)
{
    const QString path = gDbPath;
    CloseGlobalRecordsets();
    gDbOpen = false;
    gDb.Close();
    const ks::test::SqliteLockProbe probe(path);
    ASSERT_TRUE(probe.ok());
    auto locked = [&] { return probe.locked(); };
    QMap<QString, bool> lockedWhile; // by member: the file locked at every step of storing it
    const zipfile::ZipResult made = WriteCheckedBackup(archives + QStringLiteral("/held.zip"), path, MemberOrder::MarkerBeforeLog,
                                                       QString(), [&](const zipfile::ZipProgress& p) {
                                                           lockedWhile[p.file] = lockedWhile.value(p.file, true) && locked();
                                                           return true;
                                                       });
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    const QString member = QFileInfo(path).fileName();
    ASSERT_TRUE(lockedWhile.contains(member));
    EXPECT_TRUE(lockedWhile.value(member)) << "the file is held while it is stored";
    for (auto it = lockedWhile.cbegin(); it != lockedWhile.cend(); ++it)
        EXPECT_TRUE(it.value()) << "still held while " << it.key().toStdString() << " is stored";
    EXPECT_FALSE(locked()) << "let go once the backup is made";
    EXPECT_TRUE(open(path));
}

TEST_F(RestoreTest, DialogChecksItsChoices)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    backUp(zip);
    // A name that is no zip closes the dialog after its message.
    host.queueAnswer(ui::vbOK);
    restore(archives + QStringLiteral("/notes.txt"), nullptr);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Not a valid filename: ") + (archives + QStringLiteral("/notes.txt")).toUpper()});

    // Option 2 without a folder; a bad new name returns to the zipped name; Cancel leaves 99 out.
    host.clear();
    host.queueModal(QStringLiteral("frmResDB"), [](QDialog& d) { EXPECT_TRUE(click(d, QStringLiteral("cmdCancel"))); });
    host.queueAnswer(ui::vbOK); // "Please select a directory to restore to."
    host.queueAnswer(ui::vbOK); // the name check
    const int answer = restore(zip, [](frmRestore& f) {
        EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 2));
        EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(click(f, QStringLiteral("chkRename")));
        EXPECT_TRUE(typeInto(f, QStringLiteral("txtDBName"), QStringLiteral("Bad:Name")));
        EXPECT_EQ(f.txtDBName->text(), QStringLiteral("Team"));
        EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 0));
        EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 1));
    });
    EXPECT_EQ(messages().first(), QStringLiteral("Please select a directory to restore to."));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("The database name can not be longer than 60 characters")));
    EXPECT_NE(answer, 99);
    EXPECT_TRUE(gDbOpen);
}

// Each restore option shows the controls it takes, whichever option was chosen before it: the
// two check boxes only off the open database, "Change Folder" only for a folder of one's choice.
TEST_F(RestoreTest, EachOptionShowsTheControlsItTakes)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    backUp(zip);
    chooseFolder(archives);
    chooseFolder(archives);
    restore(zip, [](frmRestore& f) {
        // The window opens on the first option alone, with its controls.
        EXPECT_TRUE(f.optRestore[0]->isChecked());
        EXPECT_FALSE(f.optRestore[1]->isChecked());
        EXPECT_FALSE(f.optRestore[2]->isChecked());
        EXPECT_FALSE(f.chkRename->isEnabled());
        EXPECT_FALSE(f.cmdNewFolder->isVisibleTo(&f));
        struct Step {
            int option;
            bool boxes;  // the rename and open-after boxes enabled
            bool folder; // "Change Folder" shown
        };
        for (const Step s : {Step{1, true, false}, Step{2, true, true}, Step{0, false, false}, Step{2, true, true},
                             Step{1, true, false}, Step{0, false, false}}) {
            SCOPED_TRACE(s.option);
            EXPECT_TRUE(click(f, QStringLiteral("optRestore"), s.option));
            EXPECT_TRUE(f.optRestore[s.option]->isChecked());
            EXPECT_EQ(f.chkRename->isEnabled(), s.boxes);
            EXPECT_EQ(f.chkMakeCurrent->isEnabled(), s.boxes);
            EXPECT_EQ(f.cmdNewFolder->isVisibleTo(&f), s.folder);
            if (s.option == 0)
                EXPECT_TRUE(f.chkMakeCurrent->isChecked());
        }
        // The name box follows the rename box, off the open database only.
        EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 1));
        EXPECT_FALSE(f.txtDBName->isEnabled());
        EXPECT_TRUE(click(f, QStringLiteral("chkRename")));
        EXPECT_TRUE(f.txtDBName->isEnabled());
        EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 0));
        EXPECT_FALSE(f.txtDBName->isEnabled());
        EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 1));
    });
    EXPECT_TRUE(gDbOpen);
}

// A new name of sixty characters is taken and the backup restored under it; one of sixty-one is
// refused with the name check's message and the zipped name comes back.
TEST_F(RestoreTest, ANewNameOfSixtyCharactersIsTakenAndOneOfSixtyOneIsNot)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    const QByteArray backedUp = backUp(zip);
    const QString sixty = QStringLiteral("Spring").leftJustified(60, QLatin1Char('x'));
    for (const QString& typed : {sixty, sixty + QLatin1Char('y')}) {
        const bool taken = typed.size() == 60;
        SCOPED_TRACE(typed.size());
        host.clear();
        if (!taken)
            host.queueAnswer(ui::vbOK); // the name check
        host.queueAnswer(ui::vbOK);
        restore(zip, [&](frmRestore& f) {
            EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 1));
            EXPECT_TRUE(click(f, QStringLiteral("chkRename")));
            EXPECT_TRUE(typeInto(f, QStringLiteral("txtDBName"), typed));
            EXPECT_EQ(f.txtDBName->text(), taken ? typed : QStringLiteral("Team"));
            EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
        });
        const QString copy = archives + QLatin1Char('/') + (taken ? typed : QStringLiteral("Team")) + QStringLiteral(".mdb");
        EXPECT_EQ(sha(copy), backedUp);
        EXPECT_EQ(messages().size(), taken ? 1 : 2);
        if (!taken)
            EXPECT_TRUE(messages().first().startsWith(QStringLiteral("The database name can not be longer than 60 characters")));
        ASSERT_TRUE(open(team));
    }
}

// A backup of the older version, known by either mark in its name whatever its letters' case,
// restored into the data folder asks for the old folder and goes there.
TEST_F(RestoreTest, OlderBackupIntoTheDataFolderAsksForTheOldFolder)
{
    // The home folder stands for the program drive's root.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home().toUtf8());
    QDir().mkpath(DataFolderPath());
    const QString old = home() + QStringLiteral("/KSRNWinData");
    QDir().mkpath(old);
    for (const char* name : {"KSRN2BkupTeam.zip", "ksrnbkup-Team.zip"}) {
        SCOPED_TRACE(name);
        host.clear();
        QFile::remove(old + QStringLiteral("/Team.mdb"));
        const QString zip = archives + QLatin1Char('/') + QLatin1String(name);
        backUp(zip);
        chooseFolder(DataFolderPath());
        host.queueAnswer(ui::vbYes); // restore to the old folder
        host.queueAnswer(ui::vbOK);
        restore(zip, [&old](frmRestore& f) {
            EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 2));
            EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
            // The chosen folder's line names the old folder; the archive's folder keeps its own line.
            EXPECT_EQ(f.lblOption[2]->text(), old);
            EXPECT_NE(f.lblOption[1]->text(), old);
        });
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("You are trying to restore a KSRN 2.0 database")));
        EXPECT_TRUE(QFileInfo::exists(old + QStringLiteral("/Team.mdb")));
        ASSERT_TRUE(open(team)); // the team database again, for the next backup
    }
    qputenv("HOME", savedHome);
}

// The older backup's question belongs to the chosen-folder option alone: the data folder picked
// there and left for the archive's own folder asks nothing and restores beside the archive.
TEST_F(RestoreTest, OlderBackupLeftForTheArchivesFolderAsksNothing)
{
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home().toUtf8());
    QDir().mkpath(DataFolderPath());
    const QString zip = archives + QStringLiteral("/KSRN2BkupTeam.zip");
    backUp(zip);
    chooseFolder(DataFolderPath());
    host.queueAnswer(ui::vbOK);
    restore(zip, [](frmRestore& f) {
        EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 2));
        EXPECT_EQ(f.lblOption[2]->text(), DataFolderPath());
        EXPECT_TRUE(click(f, QStringLiteral("optRestore"), 1));
        EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
    });
    EXPECT_EQ(messages(), QStringList{kCompleted});
    EXPECT_TRUE(QFileInfo::exists(archives + QStringLiteral("/Team.mdb")));
    EXPECT_FALSE(QFileInfo::exists(DataFolderPath() + QStringLiteral("/Team.mdb")));
    qputenv("HOME", savedHome);
}

TEST_F(RestoreTest, WithoutAnOpenDatabaseOnlyTheChosenFolderIsOffered)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    backUp(zip);
    CloseGlobalRecordsets();
    gDbOpen = false;
    chooseFolder(archives);
    host.queueAnswer(ui::vbOK);
    restore(zip, [](frmRestore& f) {
        EXPECT_FALSE(f.optRestore[0]->isEnabled());
        EXPECT_FALSE(f.optRestore[1]->isEnabled());
        EXPECT_TRUE(f.optRestore[2]->isChecked());
        EXPECT_EQ(f.lblOption[2]->text(), QDir::cleanPath(f.lblOption[2]->text()));
        EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0));
    });
    EXPECT_EQ(messages(), QStringList{kCompleted});
    EXPECT_TRUE(QFileInfo::exists(archives + QStringLiteral("/Team.mdb")));
}

} // namespace

// The file a restore replaced stays beside it, named by the date and time, until the next
// restore over it succeeds; the restored file is the user's alone to read.
TEST_F(RestoreTest, TheReplacedDatabaseIsKeptUntilTheNextRestore)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    backUp(zip);
    const QString folder = QFileInfo(team).absolutePath();
    QStringList kept;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        host.clear();
        addTeam(QStringLiteral("RUN%1").arg(run));
        const QByteArray replaced = savedBytes();
        host.queueAnswer(ui::vbYes);
        host.queueAnswer(ui::vbOK);
        restore(zip, [](frmRestore& f) { EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0)); });
        kept = QDir(folder).entryList({QFileInfo(team).fileName() + QStringLiteral(".replaced-*")}, QDir::Files);
        ASSERT_EQ(kept.size(), 1) << "only the last restore's copy stays";
        EXPECT_EQ(readFile(folder + QLatin1Char('/') + kept.first()), replaced);
        EXPECT_TRUE(messages().last().contains(folder + QLatin1Char('/') + kept.first())) << messages().last().toStdString();
        EXPECT_EQ(QFileInfo(team).permissions()
                      & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
        ASSERT_TRUE(open(team));
        if (run == 0)
            QThread::sleep(1); // the next copy's name takes another second
    }
}

// The replaced database is kept by a second name for the same file, not by a copy: a restore
// over a large database needs no room on its disk for a second one.
TEST_F(RestoreTest, TheReplacedDatabaseIsKeptWithoutASecondCopy)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    backUp(zip);
    const auto fileId = [](const QString& file) {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? std::pair{qint64(st.st_dev), qint64(st.st_ino)}
                                                                     : std::pair{qint64(-1), qint64(-1)};
    };
    const auto replaced = fileId(team);
    ASSERT_GE(replaced.second, 0);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    restore(zip, [](frmRestore& f) { EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0)); });
    const QString folder = QFileInfo(team).absolutePath();
    const QStringList kept = QDir(folder).entryList({QFileInfo(team).fileName() + QStringLiteral(".replaced-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(fileId(folder + QLatin1Char('/') + kept.first()), replaced);
    EXPECT_NE(fileId(team), replaced);
}

// Where the disk has no hard links (a FAT stick) the replaced database is kept as a copy of its
// own, byte for byte and the user's alone to read, and the backup takes its place all the same.
TEST_F(RestoreTest, WithoutHardLinksTheReplacedDatabaseIsKeptAsACopy)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    const QByteArray backedUp = backUp(zip);
    addTeam(QStringLiteral("NEW"));
    const QByteArray replaced = savedBytes();
    ASSERT_NE(QCryptographicHash::hash(replaced, QCryptographicHash::Sha256), backedUp);
    QStringList linked;
    SetHardLinkProbe([&linked](const QString& existing, const QString& name) {
        linked << existing << name;
        return false;
    });
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    restore(zip, [](frmRestore& f) { EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 0)); });
    SetHardLinkProbe({});
    const QString folder = QFileInfo(team).absolutePath();
    const QStringList kept = QDir(folder).entryList({QFileInfo(team).fileName() + QStringLiteral(".replaced-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QString copy = folder + QLatin1Char('/') + kept.first();
    EXPECT_EQ(linked, (QStringList{team, copy}));
    EXPECT_TRUE(messages().last().startsWith(kCompleted + QStringLiteral("\r\rThe database it replaced is kept as ") + copy))
        << messages().last().toStdString();
    EXPECT_EQ(readFile(copy), replaced);
    EXPECT_EQ(sha(team), backedUp);
    EXPECT_EQ(QFileInfo(copy).permissions()
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(open(team));
}

// The extraction takes its member only as a plain file directly in the working folder: one stored
// in a folder of the archive is refused by the extraction itself, whatever checked its name before.
TEST_F(RestoreTest, TheExtractionTakesOnlyAMemberOfTheWorkingFolderItself)
{
    const QString plain = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    const QString nested = archives + QStringLiteral("/KSRN4-2BkupTeam-02.zip");
    rawZip(plain, {{"Team.mdb", "plain"}}, "KSRN x");
    rawZip(nested, {{"sub/Team.mdb", "in a folder"}}, "KSRN x");
    const QString folder = RestoreTempFolder();
    EXPECT_EQ(ExtractBackupMember(plain, QStringLiteral("Team.mdb")), folder + QStringLiteral("/Team.mdb"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/Team.mdb")), QByteArray("plain"));
    try {
        ExtractBackupMember(nested, QStringLiteral("sub/Team.mdb"));
        ADD_FAILURE() << "a member in a folder was taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), zipfile::zipUnsafeMember);
    }
}

// In German the restore window's title, frames, folder button, advice, options and the captions of
// the backup's information are German, each its own text.
TEST_F(RestoreTest, TheOptionsAndInformationCaptionsAreEachTheirOwnInGerman)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-01.zip");
    backUp(zip);
    const bool design = ui::EnglishDesignCaptions();
    SwitchLanguage(1031, QStringLiteral("German (Germany)"));
    ui::SetEnglishDesignCaptions(false);
    QStringList options, captions, texts;
    restore(zip, [&](frmRestore& f) {
        texts << f.windowTitle() << f.ssfRestore->title() << f.cmdNewFolder->text() << f.SSFInfo->title() << f.pnlBottext->text();
        for (const QRadioButton* o : f.optRestore)
            options << o->text();
        // The left column of the information frame, top to bottom.
        auto* grid = qobject_cast<QGridLayout*>(f.SSFInfo->layout());
        ASSERT_NE(grid, nullptr);
        for (int row = 0; row < grid->rowCount(); ++row)
            if (QLayoutItem* item = grid->itemAtPosition(row, 0))
                captions << qobject_cast<QLabel*>(item->widget())->text();
        EXPECT_TRUE(click(f, QStringLiteral("cmdDoBackup"), 1));
    });
    SwitchLanguage(1033, QStringLiteral("English (United States)"));
    ui::SetEnglishDesignCaptions(design);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Eine T&F Kestrun-Datenbank wiederherstellen"),
                                  QStringLiteral("Wiederherstellungsoptionen"), QString::fromUtf8("Ordner ändern"),
                                  QStringLiteral("Angaben zur Sicherung"),
                                  QStringLiteral("Es wird dringend empfohlen, die aktuelle Datenbank zu sichern, bevor diese "
                                                 "Sicherung darüber wiederhergestellt wird.")}));
    EXPECT_EQ(options, (QStringList{QString::fromUtf8("Aktuell geöffnete Datenbank ersetzen"),
                                    QString::fromUtf8("Entpacken und in den aktuell geöffneten Ordner kopieren"),
                                    QStringLiteral("Entpacken und in einen ausgewählten Ordner kopieren")}));
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Sicherung erstellt am:"), QString::fromUtf8("Gesamtgröße der Sicherungsdateien:"),
                           QStringLiteral("Name der gesicherten Datenbank:"), QStringLiteral("Bemerkungen:"),
                           QStringLiteral("Name der Sicherungsdatei"), QStringLiteral("Sicherung erstellt von:"),
                           QStringLiteral("Gesichert mit Version:")}));
}

// A marker member that inflates past its bound is refused with the bound named, and nothing of
// it is left in the program folder.
TEST_F(RestoreTest, AMarkerThatInflatesPastItsBoundIsRefused)
{
    const QString zip = archives + QStringLiteral("/KSRN4-2BkupTeam-11.zip");
    QByteArray bomb = marker();
    bomb += QByteArray(8 * 1024 * 1024, ' ');
    ASSERT_TRUE(ks::test::WriteZipDeclaring(zip, {{"Team.mdb", readFile(team)}, {"cvbackup.txt", bomb}}, "cvbackup.txt", 200));
    host.queueAnswer(ui::vbOK);
    restore(zip, nullptr);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("The zip file unpacks to more than 64 kilobytes")))
        << messages().first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(BackupMarkerPath()));
    EXPECT_TRUE(gDbOpen);
}
