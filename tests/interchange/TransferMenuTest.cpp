// From the main menu, as a coach does it: a meet made from a meet-event file, and a record file
// and a standard set exported, removed and imported again the same as they were.
#include "QueryRows.h"
#include "app/mainwindow/MainWindowFixture.h"

#include "common/Drive.h"
#include "data/DatabaseGlobals.h"
#include "data/StandardSets.h"
#include "data/RecentDatabases.h"
#include "data/StandardsAccess.h"
#include "interchange/MeetEventFile.h"
#include "interchange/frmExRec.h"
#include "interchange/frmExStd.h"
#include "interchange/frmImpEv.h"
#include "platform/ui/MultiColumnCombo.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ks::test {
namespace {

using TransferMenuTest = MainWindowTest;

// The flag asks for a failing statement to be reported, so a wrong setup row shows up here and not
// later as a puzzling count.
void Exec(const QString& sql)
{
    gDb.Execute(sql, db::dbFailOnError);
}

// Hands the path back so that the call can stand inside queueFile. A failed open is recorded but
// does not stop the test; the file is closed when f goes out of scope, before anyone reads it.
QString WriteFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return path;
}

// Menu choices open modal dialogs, so each step queues its file, dialog actions and box answers on
// host first and only then calls choose.
TEST_F(TransferMenuTest, ACoachImportsAMeetAndMovesRecordsAndStandardsThroughTheMenus)
{
    frmMDI& w = startWith(makeTeam());

    // The meet program's file: a meet and two events.
    const QString head = QStringLiteral("County Relays;Lakeside;x;05/04/2024;05/04/2024;05/01/2024;0;0;A;N;O;x;1.2Ka;;;3;;;");
    // The check field is computed from the header text itself, so an edited header still carries a
    // matching one.
    QString ev1 = head + EntryFileCheckField(head) + QStringLiteral(";\r\n");
    for (const char* n : {"1", "2"})
        ev1 += QStringLiteral(";%1;;;;I;M;10;12;100;;A;;;0;V;Varsity;;5;;;M;1;;;;4\r\n").arg(QLatin1String(n));
    host.queueFile(WriteFile(homeFile(QStringLiteral("county.ev1")), ev1.toLatin1()));
    host.queueModal(QStringLiteral("frmImpEv"), [](QDialog& d) { EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 0)); });
    host.queueAnswer(ui::vbOK);
    EXPECT_TRUE(choose(w, "mnuImport", 3));
    EXPECT_EQ(messages().last(), QStringLiteral("Events imported: 2"));
    // In the file, 3 stands as a field of its own only in the header, and 5 only in the event
    // lines.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT MNAME, INDCHARGE, MAXENT FROM MEET")), QStringList{"County Relays|5|3"});

    // A record file and a standard set of the team.
    Exec(QStringLiteral("DELETE FROM RECNAME"));
    // Emptied so that the single row inserted below accounts for the count of 1 in the export
    // message.
    Exec(QStringLiteral("DELETE FROM RECORDS"));
    // Descript and OutDoor reappear in the exported file's name: 'Club' and 'O' give
    // Club-Out_REC.tcl.
    Exec(QStringLiteral("INSERT INTO RECNAME (Record, Descript, AgeGroups, OutDoor) VALUES (1, 'Club', 'A', 'O')"));
    Exec(QStringLiteral("INSERT INTO RECORDS (RECORD, SEX, DISTANCE, EVENT, I_R, AGEGROUPS, LO_AGE, HI_AGE, SCORE, TIMING, "
                        "EVENT_YM, MARK_YM, RECTEXT, REC_MONTH, REC_DAY, REC_YEAR, OUT_DOOR) VALUES (1, 'M', 100, 1, 'I', 'A', "
                        "9, 12, 1234, 'F', 'M', 'M', 'Kim Lee', '05', '17', '2023', 'O')"));
    // The set's rows live in a table of their own, named by StdFile in STDNAME. The inserts below
    // need it, hence the assertion.
    ASSERT_TRUE(CreateStandardsTable(QStringLiteral("GOAL")));
    Exec(QStringLiteral("INSERT INTO STDNAME (StdFile, Descript, AgeGroups, BetterThan) VALUES ('GOAL', 'Goals', 'A', True)"));
    Exec(QStringLiteral("INSERT INTO [GOAL] (Lo_Age, Hi_Age, Score, Distance, Event, Sex, I_R, EV_SPEC, ENGLISH, BRACKET) "
                        "VALUES (9, 12, 1300, 100, 1, 'F', 'I', '', 'M', 0)"));
    const QString records = QStringLiteral("SELECT SEX, DISTANCE, EVENT, LO_AGE, HI_AGE, SCORE, RECTEXT, REC_YEAR FROM RECORDS");
    const QString standards = QStringLiteral("SELECT Lo_Age, Hi_Age, Score, Distance, Event, Sex FROM [GOAL]");
    // Taken before the export, as the yardstick for the imported rows. RECORD is not among the
    // columns, so the file's number is not compared.
    const QStringList recordRows = QueryRows(records);
    const QStringList standardRows = QueryRows(standards);
    const QString folder = home();

    // Exported: the list row picked, the folder typed, OK and Yes, then Cancel.
    const auto exportFrom = [&](const char* form, const char* list) {
        // The inner lambda copies what it uses, because it runs after exportFrom has returned,
        // when references to form and list would dangle.
        host.queueModal(QString::fromLatin1(form), [=](QDialog& d) {
            EXPECT_TRUE(pick(d, QString::fromLatin1(list), 1));
            EXPECT_TRUE(typeInto(d, QStringLiteral("Dir1"), folder));
            EXPECT_TRUE(click(d, QStringLiteral("OKButton")));
            EXPECT_TRUE(click(d, QStringLiteral("CancelButton")));
        });
        host.queueAnswer(ui::vbYes);
        host.queueAnswer(ui::vbOK);
    };
    exportFrom("frmExRec", "cboRecords");
    EXPECT_TRUE(choose(w, "mnuRecord", 2));
    EXPECT_EQ(messages().last(), QStringLiteral("1 records exported."));
    EXPECT_EQ(gCurrentRecordFile, 1);
    exportFrom("frmExStd", "cboStandards");
    EXPECT_TRUE(choose(w, "mnuStan", 2));
    EXPECT_EQ(messages().last(), QStringLiteral("1 Standards exported."));
    EXPECT_EQ(gCurrentStandard, QStringLiteral("GOAL"));
    const QString recordFile = folder + QStringLiteral("/Club-Out_REC.tcl");
    const QString standardFile = folder + QStringLiteral("/Standards-GOAL.tcl");
    // Both files must exist before the team's own rows are deleted, since the import has nothing
    // else to read.
    ASSERT_TRUE(QFile::exists(recordFile));
    ASSERT_TRUE(QFile::exists(standardFile));

    // Gone from the team, then imported again from the files.
    gRsStandard.Close();
    // The exports left these two globals set, as checked above; they are reset so that the imports
    // do not start from them.
    gCurrentStandard.clear();
    gCurrentRecordFile = 0;
    Exec(QStringLiteral("DELETE FROM RECORDS"));
    Exec(QStringLiteral("DELETE FROM RECNAME"));
    Exec(QStringLiteral("DELETE FROM STDNAME"));
    // With the table itself gone, the final query on [GOAL] can succeed only if the import creates
    // it again.
    Exec(QStringLiteral("DROP TABLE [GOAL]"));
    const auto importWith = [&](const char* form, const QString& file) {
        host.queueFile(file);
        host.queueModal(QString::fromLatin1(form), [](QDialog& d) { EXPECT_TRUE(click(d, QStringLiteral("cmdImport"), 0)); });
        host.queueAnswer(ui::vbOK);
    };
    importWith("frmImpRec", recordFile);
    EXPECT_TRUE(choose(w, "mnuRecord", 1));
    EXPECT_EQ(messages().last(), QStringLiteral("A Total of 1 Records were imported."));
    importWith("frmImpStd", standardFile);
    EXPECT_TRUE(choose(w, "mnuStan", 1));
    EXPECT_EQ(messages().last(), QStringLiteral("A Total of 1 Standards were imported."));
    EXPECT_EQ(QueryRows(records), recordRows);
    EXPECT_EQ(QueryRows(standards), standardRows);
    // The name comes back from the file's name, in capitals.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT Descript, OutDoor FROM RECNAME")), QStringList{"CLUB|O"});
    // 'Goals' is not part of the file's name and its STDNAME row was deleted, so the description
    // must come from the file's contents.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT StdFile, Descript, BetterThan FROM STDNAME")), QStringList{"GOAL|Goals|True"});
    // Fails if a queued file, dialog or answer was left unused, which catches a box that never
    // appeared.
    EXPECT_TRUE(host.drained());
}

} // namespace
} // namespace ks::test
