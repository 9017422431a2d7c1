// The memorize dialog driven as a coach drives it: names cut to their column, found again whatever
// their blanks, case or apostrophes, kept apart by type, overwritten only when the coach says so.
#include "ReportsFixture.h"

#include "common/Drive.h"
#include "data/CreateTable.h"
#include "data/SchemaBuilding.h"
#include "data/CurrentSelection.h"
#include "platform/ui/Host.h"
#include "reportkit/ReportSettings.h"
#include "reports/frmRptSaveCustom.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace ks::test {
namespace {

// Drives the memorize dialog through its real entry point, SaveMemorizedReport, and checks the
// rows it leaves in CUSTOMRPTS. Each test queues what the coach will do (a handler for the modal
// dialog, answers for the message boxes) before the call that opens the dialog, then reads the
// table back through names() and value(). What gets memorized comes from the global gRptSettings,
// so a test changes that between two saves to tell an overwritten row from an untouched one.
class SaveCustomTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        if (!TableExists("CUSTOMRPTS")) { // a first opening completes the team database with it
            ASSERT_TRUE(CreateCustomRptsTable());
        }
        // The settings are global, so a Sortby or Name left by an earlier test would otherwise be
        // memorized here or proposed in the box.
        gRptSettings = ReportSettings();
    }

    // Opens the dialog for TYPE, types NAME into the box and presses OK; LIST gets the box's list.
    void save(const QString& name, int type, QStringList* list = nullptr)
    {
        // Queued before the call below, because the handler has to be waiting when the dialog
        // opens. It copies the list before typing, so LIST holds what the dialog offered on
        // opening.
        host.queueModal(QStringLiteral("frmRptSaveCustom"), [&](QDialog& d) {
            auto& f = dynamic_cast<frmRptSaveCustom&>(d);
            if (list)
                for (int i = 0; i < f.cboReports->count(); ++i)
                    *list << f.cboReports->itemText(i);
            typeInto(f, "cboReports", name);
            click(f, "cmdOk");
        });
        SaveMemorizedReport(nullptr, QStringLiteral("0"), type);
    }

    // Sorted by name, so a whole list can be compared without depending on the order of saving.
    QStringList names(int type)
    {
        QStringList out;
        db::Recordset rs = gDb.OpenRecordset(QStringLiteral("SELECT Name FROM CUSTOMRPTS WHERE Type=? ORDER BY Name"),
                                             db::dbOpenSnapshot, 0, db::Params{type});
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Value(0).nzString();
        rs.Close();
        return out;
    }
    db::Variant value(const QString& name, const QString& column)
    {
        // The column name is put into the SQL text, as a parameter can't stand for a column. The
        // name stays a parameter, so apostrophes in it need no doubling.
        return scalar(gDb, QStringLiteral("SELECT [%1] FROM CUSTOMRPTS WHERE Name=?").arg(column), {db::Variant(name)});
    }
};

TEST_F(SaveCustomTest, LongNamesBlanksAndCaseFindTheSameRow)
{
    const QString longName = QStringLiteral("Thirty-five characters of a name!!!");
    ASSERT_EQ(longName.size(), 35);
    save(longName, mrMeetResults);
    // The stored name is "Thirty-five characters of a na"; the last five characters, "me!!!", are
    // cut.
    EXPECT_EQ(names(mrMeetResults), QStringList{longName.left(30)});
    host.queueAnswer(ui::vbYes);
    save(longName, mrMeetResults);
    // One message after two saves: the first save asked nothing, and the full 35 characters typed
    // again found the 30-character row.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("That Report already exists.  Overwrite?")});
    EXPECT_EQ(names(mrMeetResults).size(), 1);

    save(QStringLiteral("  Finals  "), mrMeetResults);
    host.queueAnswer(ui::vbYes);
    save(QStringLiteral("FINALS"), mrMeetResults);
    // Two rows are the long name and Finals: "FINALS" met the row saved from "  Finals  " instead
    // of adding a third.
    EXPECT_EQ(names(mrMeetResults).size(), 2);
    // The same name under another type is another report.
    QStringList list;
    save(QStringLiteral("Finals"), mrMeetEligibility, &list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(names(mrMeetEligibility), QStringList{QStringLiteral("Finals")});
    // Both messages are the overwrite questions above, so saving Finals under the other type asked
    // nothing.
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(SaveCustomTest, ApostrophesAreFoundAndOverwritten)
{
    for (const QString& name : {QStringLiteral("Coach's 'Elite'"), QStringLiteral("''''"), QStringLiteral("a''b'")}) {
        gRptSettings.Sortby = 0;
        save(name, mrMeetEntries);
        gRptSettings.Sortby = 1;
        host.queueAnswer(ui::vbYes);
        save(name, mrMeetEntries);
        // The row held 0 from the first save, so 1 shows that the second one reached it.
        EXPECT_EQ(value(name, QStringLiteral("SortBy")).nzLong(), 1) << name.toStdString();
    }
    EXPECT_EQ(names(mrMeetEntries).size(), 3);
    // Messages add up over the loop: one overwrite question for each of the three names.
    EXPECT_EQ(messages().size(), 3);
}

TEST_F(SaveCustomTest, NoOnTheQuestionKeepsTheDialogOpenAndTheRow)
{
    gRptSettings.Sortby = 0;
    save(QStringLiteral("Relays"), mrMeetResults);
    gRptSettings.Sortby = 1;
    // One answer is enough: "relays" meets the stored row and raises the question, while "Relays
    // 2" is new.
    host.queueAnswer(ui::vbNo);
    host.queueModal(QStringLiteral("frmRptSaveCustom"), [&](QDialog& d) {
        auto& f = dynamic_cast<frmRptSaveCustom&>(d);
        EXPECT_EQ(f.lblType->text(), QStringLiteral("Meet Results"));
        typeInto(f, "cboReports", QStringLiteral("relays"));
        click(f, "cmdOk");
        EXPECT_TRUE(f.isVisible()); // still open for another name
        typeInto(f, "cboReports", QStringLiteral("Relays 2"));
        click(f, "cmdOk");
    });
    SaveMemorizedReport(nullptr, QStringLiteral("0"), mrMeetResults);
    // The refused row keeps the 0 of its first save; the 1 set afterwards went only to the new
    // name.
    EXPECT_EQ(value(QStringLiteral("Relays"), QStringLiteral("SortBy")).nzLong(), 0);
    EXPECT_EQ(value(QStringLiteral("Relays 2"), QStringLiteral("SortBy")).nzLong(), 1);
}

TEST_F(SaveCustomTest, BlankNameSavesNothing)
{
    host.queueAnswer(ui::vbOK);
    save(QStringLiteral("   "), mrTopMarks);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("You must enter a name.")});
    EXPECT_TRUE(names(mrTopMarks).isEmpty());
}

TEST_F(SaveCustomTest, EntryFeesKeepTheOtherColumnsAndTheTeamIsTaken)
{
    gRptSettings.Sortby = 1;
    gRptSettings.chkBest = true;
    save(QStringLiteral("Fees"), mrEntryFees);
    // 3 differs from both Sortby values used here, 1 before and 0 after, so finding it again
    // proves that the second save left the column alone.
    gDb.Execute(QStringLiteral("UPDATE CUSTOMRPTS SET SortBy=3, chkBest=-1"), db::dbFailOnError);
    gCurrentTeam = 42;
    gRptSettings.Sortby = 0;
    host.queueAnswer(ui::vbYes);
    save(QStringLiteral("Fees"), mrEntryFees);
    EXPECT_EQ(value(QStringLiteral("Fees"), QStringLiteral("SortBy")).nzLong(), 3);
    EXPECT_EQ(value(QStringLiteral("Fees"), QStringLiteral("Team")).nzLong(), 42);
    EXPECT_EQ(gRptSettings.Team, QStringLiteral("42"));
    // Also a global, and the SetUp above does not itself put it back.
    gCurrentTeam = 0;
}

TEST_F(SaveCustomTest, TheLastRunReportIsProposed)
{
    save(QStringLiteral("Spring"), mrTopMarks);
    gRptSettings.Name = QStringLiteral("Spring");
    host.queueAnswer(ui::vbYes);
    QStringList list;
    host.queueModal(QStringLiteral("frmRptSaveCustom"), [&](QDialog& d) {
        auto& f = dynamic_cast<frmRptSaveCustom&>(d);
        // Nothing is typed in this handler, so OK takes the proposed name, which already has a row
        // and therefore needs the Yes queued above.
        EXPECT_EQ(f.cboReports->currentText(), QStringLiteral("Spring"));
        click(f, "cmdOk");
    });
    SaveMemorizedReport(nullptr, QStringLiteral("0"), mrTopMarks);
    EXPECT_EQ(names(mrTopMarks), QStringList{QStringLiteral("Spring")});
}

// The dialog opens over the middle of the window it was called from, which stays where it was.
TEST_F(SaveCustomTest, TheDialogOpensCentredOnItsOwnerWhichStaysPut)
{
    QWidget owner;
    owner.setGeometry(300, 200, 800, 600);
    owner.show();
    const QRect before(owner.mapToGlobal(QPoint(0, 0)), owner.size());
    QPoint centre;
    QRect during;
    host.queueModal(QStringLiteral("frmRptSaveCustom"), [&](QDialog& d) {
        centre = d.frameGeometry().center();
        // Measured while the dialog is still open, since a shift undone on closing would not show
        // afterwards.
        during = QRect(owner.mapToGlobal(QPoint(0, 0)), owner.size());
        click(d, "cmdCancel");
    });
    SaveMemorizedReport(&owner, QStringLiteral("0"), 1);
    EXPECT_EQ(during, before);
    // Halving whole pixels can put each axis off by one, hence a total of 2. QRect's centre
    // already rounds: 800 wide from x 300 gives (300 + 1099) / 2 = 699.
    EXPECT_LE((centre - before.center()).manhattanLength(), 2) << centre.x() << "," << centre.y();
}

} // namespace
} // namespace ks::test
