// The conversion dialog's choices and answers, a conversion that stops, indexes the stored rows
// refuse, the ladder's version guards, and the archive of the oldest format.
#include "ConvertFixture.h"

#include "data/BackupArchive.h"
#include "data/ConvertLadder.h"
#include "data/FieldResize.h"
#include "data/RecentDatabases.h"
#include "data/SchemaBuilding.h"
#include "data/frmKS1Archive.h"
#include "platform/zip/ReadZip.h"

#include <QFileInfo>

using namespace ks;
using namespace ks::test;

namespace {

// Drives whole openings of old databases through the conversion dialog and checks what is left on
// disk, in the globals and in the messages shown. Answers to message boxes and a handler for the
// modal dialog are queued on the host before the opening starts, because the opening runs the
// dialog inside its own call. Failure cases compare bytes and folder listings from before and
// after. The later tests go round the dialog and call the version ladder, the oldest format's
// archive form and the system database's field resizing directly.
class ConvertDialogTest : public ConvertTest {
protected:
    // Opens PATH; HANDLER drives the dialog.
    bool openWith(const QString& path, std::function<void(frmConvert&)> handler)
    {
        // The handler is copied into the queue and runs later, inside open(). The cast to a
        // reference throws if some other dialog appears.
        host.queueModal([handler](QDialog& d) { handler(dynamic_cast<frmConvert&>(d)); });
        return open(path);
    }

    // A refused or failed opening must leave all three in step: the flag, the database handle and
    // the path.
    void expectNothingOpen()
    {
        EXPECT_FALSE(gDbOpen);
        EXPECT_FALSE(gDb.IsOpen());
        EXPECT_TRUE(gDbPath.isEmpty());
    }
};

TEST_F(ConvertDialogTest, ClosingBeforeConvertStopsTheOpeningAndChangesNothing)
{
    // The three ways out must end alike. reject() is called through QDialog, where it is public;
    // being virtual, it still reaches an override in the form.
    const std::pair<const char*, std::function<void(frmConvert&)>> ways[] = {
        {"Cancel", [](frmConvert& f) { f.cmdSave[1]->click(); }},
        {"close box", [](frmConvert& f) { f.close(); }},
        {"Esc", [](frmConvert& f) { static_cast<QDialog&>(f).reject(); }},
    };
    for (const auto& [how, close] : ways) {
        SCOPED_TRACE(how);
        // Each round starts with an empty message list and a freshly written old file of the same
        // name.
        host.clear();
        const QString old = oldFile(OldLayout::Version2);
        const QByteArray bytes = readFile(old);
        const QStringList before = FilesIn(teams());
        EXPECT_FALSE(openWith(old, close));
        expectNothingOpen();
        EXPECT_EQ(readFile(old), bytes);
        EXPECT_EQ(FilesIn(teams()), before);
        // Even the data folder must not appear until a conversion is really started.
        EXPECT_FALSE(QFileInfo::exists(dataFolder()));
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(ConvertDialogTest, ConvertWithoutAChoiceAsksForOne)
{
    const QString old = oldFile(OldLayout::Version2);
    bool bothVisible = false;
    host.queueAnswer(ui::vbOK); // asked for a choice
    EXPECT_FALSE(openWith(old, [&](frmConvert& f) {
        f.cmdSave[0]->click();
        // Read inside the handler, while the dialog is still open: after the refused Convert both
        // buttons must remain, so the user can choose or cancel.
        bothVisible = f.cmdSave[0]->isVisible() && f.cmdSave[1]->isVisible();
        f.cmdSave[1]->click();
    }));
    EXPECT_TRUE(bothVisible);
    EXPECT_EQ(messages(), QStringList{"Please Select a Conversion Option"});
    expectNothingOpen();
}

TEST_F(ConvertDialogTest, AfterARestoreOverTheOpenFileOnlyInPlaceIsOffered)
{
    // Has to be set before the opening, since the dialog's state is taken as soon as it is shown.
    // The fixture's TearDown resets it.
    gRestoredInPlace = true;
    const QString old = oldFile(OldLayout::Version2);
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(openWith(old, [&](frmConvert& f) {
        // Taken before any click, so the checked option is the dialog's own doing. Convert then
        // works without a choice being made.
        shown = FormState(f);
        f.cmdSave[0]->click();
        f.cmdSave[1]->click();
    }));
    EXPECT_FALSE(shown.dataFolderEnabled);
    EXPECT_TRUE(shown.inPlaceChecked);
    EXPECT_EQ(gDbPath, old);
}

TEST_F(ConvertDialogTest, ExistingDataFolderFileAnsweredNoLeavesEverythingAsItWas)
{
    // The data folder already holds a file with the name the converted one would get.
    QDir().mkpath(dataFolder());
    const QString existing = dataFolder() + "/Boys 2004.mdb";
    writeFile(existing, "the coach's other database");
    const QString old = oldFile(OldLayout::Version2);
    host.queueAnswer(ui::vbNo);
    EXPECT_FALSE(openConverting(old, DataFolder));
    expectNothingOpen();
    EXPECT_EQ(messages(), QStringList{existing + " already exists.\rDo you wish to overwrite it with this database ?"});
    EXPECT_EQ(readFile(existing), QByteArray("the coach's other database"));
    // The question about overwriting comes before the archive step, so a No leaves no archive
    // behind either.
    EXPECT_FALSE(QFileInfo::exists(teams() + "/KSRN2Archive-Boys 2004.zip")) << "no archive was made";

    // Yes replaces it.
    host.clear();
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    ASSERT_TRUE(openConverting(old, DataFolder));
    EXPECT_EQ(gDbPath, existing);
    // The placeholder text has been replaced by a file in the engine's own format.
    EXPECT_EQ(db::DetectFormat(existing).format, db::FileFormat::EngineFile);
}

TEST_F(ConvertDialogTest, ExistingArchiveAnsweredNoIsKeptAndTheConversionGoesOn)
{
    const QString old = oldFile(OldLayout::Version2);
    const QString archive = teams() + "/KSRN2Archive-Boys 2004.zip";
    writeFile(archive, "an archive made before");
    // No refers to the old archive only: that one is kept and counts as enough, so the database is
    // still replaced in place.
    host.queueAnswer(ui::vbNo);
    ASSERT_TRUE(openConverting(old, InPlace)) << messages().join(" | ").toStdString();
    EXPECT_EQ(readFile(archive), QByteArray("an archive made before"));
    EXPECT_EQ(
        messages().first(),
        "You already have a backup of the older version of Boys 2004.\rDo you want to replace that backup with this file ?");
    EXPECT_EQ(gDbPath, old);
    // No box came up beyond the queued answers.
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(ConvertDialogTest, InPlaceWithoutAnArchiveConvertsNothing)
{
    const QString old = oldFile(OldLayout::Version2);
    // Kept for comparison, because an in-place conversion would overwrite this very file.
    const QByteArray bytes = readFile(old);
    // A folder in the archive's place: the archive cannot be written.
    QDir().mkpath(teams() + "/KSRN2Archive-Boys 2004.zip/inside");
    host.queueAnswer(ui::vbYes); // replace the "archive"
    host.queueAnswer(ui::vbOK);  // it cannot be written
    host.queueAnswer(ui::vbOK);  // so nothing is converted
    EXPECT_FALSE(openConverting(old, InPlace));
    expectNothingOpen();
    // The order matters: the question about replacing, the write error, then the refusal to
    // convert.
    ASSERT_EQ(messages().size(), 3) << messages().join(" | ").toStdString();
    EXPECT_TRUE(messages()[1].startsWith("There was an error creating archive backup file.  Error: "));
    EXPECT_EQ(messages()[2], "Without an archive of the old database it cannot be replaced; nothing was converted.");
    EXPECT_EQ(afterConvert.closeText, "Canc&el");
    EXPECT_EQ(readFile(old), bytes);
    // FilesIn lists files and not folders, so the folder standing in for the archive doesn't show
    // up here.
    EXPECT_EQ(FilesIn(teams()), QStringList{"Boys 2004.mdb"});
}

TEST_F(ConvertDialogTest, AStepThatFailsStopsTheConversionAndLeavesNoNewFile)
{
    // Without the layout-field table the ladder's ID_NO step cannot write the new sizes.
    const QString old = oldFile(OldLayout::Version2, "Boys 2004.mdb",
                                [](db::Database& d) { d.TableDefs().Delete(QStringLiteral("CustomLayoutFields")); });
    const QByteArray bytes = readFile(old);
    host.queueAnswer(ui::vbOK); // the archive
    host.queueAnswer(ui::vbOK); // the stop
    EXPECT_FALSE(openConverting(old, DataFolder));
    expectNothingOpen();
    ASSERT_EQ(messages().size(), 2) << messages().join(" | ").toStdString();
    // The number in brackets is the ladder step that failed, the one that widens ID_NO.
    EXPECT_TRUE(messages()[1].startsWith("The conversion stopped at this step: Bringing Database Up to Current Version (12)\r"))
        << messages()[1].toStdString();
    EXPECT_TRUE(messages()[1].endsWith("The old database is unchanged; nothing was converted."));
    EXPECT_EQ(afterConvert.closeText, "Canc&el");
    // The copy begun in the data folder is removed again when a step fails.
    EXPECT_EQ(FilesIn(dataFolder()), QStringList());
    EXPECT_EQ(readFile(old), bytes);
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(ConvertDialogTest, AFileTheReaderCannotCopyLeavesNothing)
{
    const QString old = oldFile(OldLayout::Version1);
    // The reader fails with this text, which must reach the user inside the error message.
    reader.failDecode = QStringLiteral("page 12 is damaged");
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(openConverting(old, DataFolder));
    expectNothingOpen();
    // The archive was made before decoding began, so its message comes first and the error second.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1], "Error converting table: TEAM\r\rPlease contact Corvane Support.\r\rpage 12 is damaged\r\r"
                             "The old database is unchanged; nothing was converted.");
    EXPECT_EQ(FilesIn(dataFolder()), QStringList());
}

TEST_F(ConvertDialogTest, RepeatedValuesUnderUniqueIndexesAreConvertedAndNamed)
{
    // Each added row repeats values that a unique index covers: a meet's name and start date, and
    // a standards row's STD.
    const QString old = oldFile(OldLayout::Version2, "Boys 2004.mdb", [](db::Database& d) {
        Exec(d, "INSERT INTO MEET (Meet, MNAME, Start, OUT_DOOR) VALUES (5, 'County Relays', #2004-05-01#, 'O')");
        Exec(d, QStringLiteral("INSERT INTO %1 (STD, Distance, Event, Sex, Score) VALUES (2, 400, 1, 'M', 6000)")
                    .arg(QLatin1String(kStandardsTable)));
    });
    host.queueAnswer(ui::vbOK); // the archive
    host.queueAnswer(ui::vbOK); // the closing message
    ASSERT_TRUE(openConverting(old, DataFolder)) << messages().join(" | ").toStdString();
    EXPECT_EQ(messages().last(), "Indexes made without their unique flag, because values repeat in them:\rMEET.Name\rSTD1.ZID");
    // Only the index with repeats loses its unique flag: NAME shows none, while ZID on the same
    // table keeps PU.
    EXPECT_EQ(Indexes(gDb, "MEET"), (QStringList{"NAME=:MNAME,START", "START=:START", "ZID=PU:MEET"}));
    // Here the index stays primary but is no longer unique, P instead of PU.
    EXPECT_TRUE(Indexes(gDb, kStandardsTable).contains("ZID=P:STD"));
    // Seeks on the relaxed index find both meets.
    db::Recordset rs = gDb.OpenRecordset(QStringLiteral("MEET"), db::dbOpenTable);
    // The index is chosen before Seek, which takes one value for each of its fields, here MNAME
    // and START.
    rs.SetIndex(QStringLiteral("Name"));
    rs.Seek(QStringLiteral("="), db::Variant(QStringLiteral("County Relays")), db::Variant(QDate(2004, 5, 1)));
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(host.unscripted(), 0);
}

// Values the reader could not read are listed at the end, by table, field and row.
TEST_F(ConvertDialogTest, UnreadableValuesAreListedAtTheEnd)
{
    const QString old = oldFile(OldLayout::Version2, "Records.mdb");
    // The list keeps the reader's order, RESULT before MEET, and is not sorted by table.
    reader.unreadable = {{QStringLiteral("RESULT"), QStringLiteral("MDATE"), 2},
                         {QStringLiteral("MEET"), QStringLiteral("Start"), 17}};
    host.queueAnswer(ui::vbOK); // the archive
    host.queueAnswer(ui::vbOK); // the closing message
    ASSERT_TRUE(openConverting(old, DataFolder)) << messages().join(" | ").toStdString();
    EXPECT_TRUE(messages().last().endsWith("Values that could not be read and are left empty (table, field, row):\r"
                                           "RESULT, MDATE, 2\rMEET, Start, 17"))
        << messages().last().toStdString();
    EXPECT_EQ(host.unscripted(), 0);
}

TEST_F(ConvertDialogTest, LadderStepsRunByTheVersionStoredBefore)
{
    // One stored version and, for each guarded step, whether it should run on a database of that
    // version.
    struct Row {
        const char* stored;
        bool relayRunners; // step 8
        bool legMarks;     // step 9
        bool mileTenths;   // step 10
        bool idNoWidened;  // step 12
        bool sprintField;  // step 15
        bool ageUpFields;  // step 16
    };
    // The later the stored version, the fewer steps run: an empty one gets them all, 2.0Ac skips 8
    // and 9, 2.0Ce also skips 10 and 12, and 2.0Dr skips every step listed.
    const Row rows[] = {
        {"", true, true, true, true, true, true},
        {"2.0Ac", false, false, true, true, true, true},
        {"2.0Ce", false, false, false, false, true, true},
        {"2.0Dr", false, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        // The ladder works on the global gDb, so the decoded file is opened there directly,
        // without the dialog.
        gDb = db::DBEngine().OpenDatabase(decodedFile(OldLayout::Version2), true);
        RelaxedIndexes relaxed;
        AddIndexes(gDb, relaxed);
        // Five characters are just enough for a version such as 2.0Ac.
        ASSERT_TRUE(AddField(0, "OPTIONS", db::dbText, "DbVersion", 5));
        Exec(gDb, QStringLiteral("UPDATE OPTIONS SET DbVersion='%1'").arg(QLatin1String(r.stored)));
        // Sets the old width, so that a size of 15 afterwards proves that the widening ran.
        Exec(gDb, "ALTER TABLE Athlete ALTER COLUMN ID_NO TEXT(10)");

        // An empty result means that no step failed.
        EXPECT_FALSE(BringDatabaseUpToDate().has_value());

        // The final version is the same whichever steps were skipped.
        EXPECT_EQ(GetDbVersion(), "4.2Cc");
        // These values are traces of single steps: where a step is skipped, the template's own
        // value must still stand, such as null here or 1 for the distance below.
        EXPECT_EQ(One(gDb, "SELECT ATHSINRELAY FROM MTEVENT WHERE I_R='R'"), r.relayRunners ? "4" : "<null>");
        EXPECT_EQ(One(gDb, "SELECT SORT_ID FROM RESULT WHERE I_R='N'"), r.legMarks ? "5600" : "1");
        EXPECT_EQ(One(gDb, "SELECT DISTANCE FROM RECORDS WHERE EVENT=3"), r.mileTenths ? "10" : "1");
        EXPECT_EQ(gDb.TableDefs().Item("Athlete").Fields().Item("ID_NO").Size(), r.idNoWidened ? 15 : 10);
        // The index must be there both when the column was widened and when it was left at 10.
        EXPECT_TRUE(IndexExists("ATHLETE", "ID_NO"));
        EXPECT_EQ(gDb.TableDefs().Item("OPTIONS").Fields().Contains("ShowSprint"), r.sprintField);
        EXPECT_EQ(gDb.TableDefs().Item("OPTIONS").Fields().Contains("MtDate"), r.ageUpFields);
        // Expected in every row, so this field does not depend on the versions tried here.
        EXPECT_TRUE(gDb.TableDefs().Item("OPTIONS").Fields().Contains("ShowCompNumber"));
        // The handle is closed and replaced before the next round opens another file in the same
        // global.
        gDb.Close();
        gDb = db::Database();
    }
    EXPECT_EQ(host.unscripted(), 0) << messages().join(" | ").toStdString();
}

TEST_F(ConvertDialogTest, LadderGoesOnWithoutTheIdNoIndex)
{
    gDb = db::DBEngine().OpenDatabase(decodedFile(OldLayout::Version2), true);
    // Confirms the starting point: AddIndexes was not called, so the ladder meets a table without
    // this index and has to make it.
    ASSERT_FALSE(IndexExists("ATHLETE", "ID_NO"));
    EXPECT_FALSE(BringDatabaseUpToDate().has_value());
    EXPECT_TRUE(IndexExists("ATHLETE", "ID_NO"));
    EXPECT_TRUE(gDb.TableDefs().Item("OPTIONS").Fields().Contains("UseState")) << "the last step ran";
    gDb.Close();
    gDb = db::Database();
}

// The archive of the oldest format: a copy kept in Version12, the archive with the marker.
TEST_F(ConvertDialogTest, OldestFormatArchiveKeepsTheFirstCopy)
{
    const QString old = oldFile(OldLayout::Version1, "Relays.mdb");
    const QByteArray first = readFile(old);
    // The form is given no path as an argument, so the global is set before it runs.
    gDbPath = old;
    // Runs the form once and returns whether it went without a backup and where the old copy lies.
    auto run = [&] {
        host.queueModal([](QDialog&) {}); // it runs and closes by itself
        frmKS1Archive form;
        ui::ShowModal(form);
        return std::make_pair(form.NoBackup, form.OldVersion);
    };
    host.queueAnswer(ui::vbOK); // the welcome
    auto [noBackup, copy] = run();
    EXPECT_FALSE(noBackup);
    EXPECT_EQ(copy, teams() + "/Version12/Relays.mdb");
    EXPECT_EQ(readFile(copy), first);
    const QString archive = teams() + "/KSRNBkup-Relays.zip";
    const zipfile::ZipContents contents = zipfile::ReadZip(archive);
    ASSERT_TRUE(contents.ok());
    ASSERT_EQ(contents.entries.size(), 2);
    EXPECT_EQ(contents.entries[0].name, "Relays.mdb");
    EXPECT_EQ(contents.entries[1].name, "cvbackup.txt");
    EXPECT_EQ(contents.comment, BuildArchiveComment("Old KS 1 Format"));
    EXPECT_TRUE(messages().last().endsWith("Backup File Name: " + archive));

    // A second run: the copy stays, the archive is replaced on Yes.
    writeFile(old, "changed since");
    host.clear();
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    std::tie(noBackup, copy) = run();
    EXPECT_EQ(readFile(copy), first);
    EXPECT_EQ(messages().first(),
              "You already have a backup of the KS 1 version of Relays.\rDo you want to replace that backup with this file ?");
    EXPECT_EQ(zipfile::ReadZip(archive).entries[0].size, QByteArray("changed since").size());

    // No leaves the archive alone.
    host.clear();
    host.queueAnswer(ui::vbNo);
    std::tie(noBackup, copy) = run();
    // Declining to replace the archive is not reported as having no backup, because the earlier
    // one is still there.
    EXPECT_FALSE(noBackup);
    EXPECT_EQ(copy, teams() + "/Version12/Relays.mdb");
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(host.unscripted(), 0);
    gDbPath.clear();
}

} // namespace

namespace {

// The conversion widens two fields of the system database's recent list; the list is written as
// before afterwards.
TEST_F(ConvertDialogTest, RecentListIsWrittenAfterItsFieldsWereWidened)
{
    // One row is stored before the widening, so the resize has to carry existing data along.
    gDbPath = teams() + QStringLiteral("/Girls.mdb");
    gDbName = QStringLiteral("Girls");
    ASSERT_TRUE(SaveLastDatabase());
    ASSERT_TRUE(ResizeTextField(QStringLiteral("SETTINGS"), QStringLiteral("FULLNAME"), 250, true));
    ASSERT_TRUE(ResizeTextField(QStringLiteral("SETTINGS"), QStringLiteral("SHORTNAME"), 60, true));
    gDbPath = teams() + QStringLiteral("/Boys 2004.mdb");
    gDbName = QStringLiteral("Boys 2004");
    EXPECT_TRUE(SaveLastDatabase()) << messages().join(" | ").toStdString();
    // Read through gSysDb, the handle the program already has open, so the widened table and both
    // rows must be visible there.
    EXPECT_EQ(Rows(gSysDb, "SELECT ShortName FROM Settings ORDER BY ShortName"), (QStringList{"Boys 2004", "Girls"}));
    // Saving the same path again must also succeed when its row already exists.
    EXPECT_TRUE(SaveLastDatabase()) << messages().join(" | ").toStdString();
    gDbPath.clear();
    gDbName.clear();
}

} // namespace
