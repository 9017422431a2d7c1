// The standards window and its dialogs: the set dialog's names and copies, renaming and removing
// a set with the sets used together, duplicate standards, times typed into the grid, the
// multiple-standards choice and the listing of a "worse than" set.
#include "RecordsFixture.h"

#include "common/Drive.h"
#include "data/StandardSets.h"
#include "platform/db/TableDef.h"
#include "platform/report/PageModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiColumnCombo.h"
#include "records/RecordListings.h"
#include "records/frmStan.h"
#include "records/frmStanAdd.h"
#include "records/frmStanDesig.h"
#include "records/frmStanMultiple.h"

#include <QComboBox>
#include <QLabel>
#include "reports/frmRptRecords.h"

#include <QLineEdit>
#include <QListWidget>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::clickHeading;
using ks::test::pick;
using ks::test::RecordsTest;

namespace {

// Each standard set is a table of its own, named after the set and listed in STDNAME, while
// OPTIONS holds up to five sets used together in STAN1 to STAN5. The helpers therefore take the
// set's name as a table name.
class StandardsTest : public RecordsTest {
protected:
    void addStandard(const QString& set, int low, int high, const QString& sex, int event, qint32 distance, qint32 score,
                     const QVariant& note = QString(), int bracket = 0, const QString& division = QString())
    {
        // A table name cannot be bound as a parameter, so it is put into the text in brackets, and
        // the values are bound. A note given as QVariant() is stored as Null. The key is left to
        // the table.
        exec(QStringLiteral("INSERT INTO [%1] (Lo_Age, Hi_Age, Score, Distance, Event, Sex, I_R, EV_SPEC, ENGLISH, BRACKET, "
                            "DIVISION) VALUES (?, ?, ?, ?, ?, ?, 'I', ?, 'M', ?, ?)")
                 .arg(set),
             {db::Variant(low), db::Variant(high), db::Variant(score), db::Variant(distance), db::Variant(event),
              db::Variant(sex), note.isNull() ? db::Variant::null() : db::Variant(note.toString()), db::Variant(bracket),
              db::Variant(division)});
    }
    // The default condition holds for every row, so the statement can keep its WHERE and count the
    // whole set.
    int rowsOf(const QString& set, const QString& where = QStringLiteral("1=1"))
    {
        return number(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(set, where));
    }
    // The set dialog as the next modal: WORK fills it and presses OK.
    void inSetDialog(std::function<void(frmStanDesig&)> work)
    {
        host.queueModal([work](QDialog& d) { work(dynamic_cast<frmStanDesig&>(d)); });
    }
    // Gives the first field of the first row in the report tables, or an empty text when there is
    // no row. A test that expects an empty text could not tell the two apart.
    static QString reportText(const QString& sql)
    {
        db::Recordset rs = gRptDb.OpenRecordset(sql, db::dbOpenSnapshot);
        const QString v = rs.Eof() ? QString() : rs.Value(0).nzString();
        rs.Close();
        return v;
    }
    QString stan(int k) { return text(QStringLiteral("SELECT STAN%1 FROM OPTIONS").arg(k)); }
};

TEST_F(StandardsTest, SetNamesAreCheckedAndStoredInCapitals)
{
    makeSet(QStringLiteral("ST"));
    addStandard(QStringLiteral("ST"), 9, 12, QStringLiteral("M"), 1, 100, 1300);
    addStandard(QStringLiteral("ST"), 13, 99, QStringLiteral("F"), 2, 800, 15000);
    gCurrentStandard = QStringLiteral("ST");
    // The set is named first and then opened, both before the window is built, so that its grid
    // starts with the set's two rows.
    OpenStandards();
    frmStan w;
    ASSERT_EQ(w.TDBGStan->rowCount(), 2);

    inSetDialog([this](frmStanDesig& d) {
        EXPECT_TRUE(d.txtStdName->text().isEmpty());
        // The check ignores case, and a refusal leaves the dialog open, which lets the loop try
        // all three spellings in one dialog.
        for (const char* reserved : {"mult", "Mult", "MULT"}) {
            d.txtStdName->setText(QString::fromLatin1(reserved));
            host.queueAnswer(ui::vbOK);
            click(d, "cmdDone", 0);
            EXPECT_EQ(messages().last(), QStringLiteral("MULT is a reserved Standard name for Multiple Standards.\r\n"
                                                        "Please use another name for your Standard."));
        }
        // TEAM is no standard set but a table of the database. Since a set becomes a table, names
        // of other tables are taken as well.
        d.txtStdName->setText(QStringLiteral("team"));
        host.queueAnswer(ui::vbOK);
        click(d, "cmdDone", 0);
        EXPECT_EQ(messages().last(), QStringLiteral("TEAM already exists."));
        // The blanks around the name are cut off and the letters made capitals: the set is found
        // below as AB.
        d.txtStdName->setText(QStringLiteral("  ab "));
        d.cboMeetAge->setCurrentIndex(0);
        d.cboStandards->setListIndex(d.cboStandards->findValue(QStringLiteral("ST")));
        host.queueAnswer(ui::vbYes); // copy?
        host.queueAnswer(ui::vbOK);  // how many
        click(d, "cmdDone", 0);
    });
    choose(w, "mnuCreate");
    EXPECT_EQ(messages().last(), QStringLiteral("2 standards copied."));
    EXPECT_EQ(gCurrentStandard, QStringLiteral("AB"));
    EXPECT_EQ(text(QStringLiteral("SELECT AgeGroups FROM STDNAME WHERE StdFile='AB'")), QStringLiteral("A"));
    // Copied field by field, the keys included.
    EXPECT_EQ(rowsOf(QStringLiteral("AB"), QStringLiteral("Std=2 AND Score=15000 AND Event=2")), 1);
    EXPECT_EQ(w.cboStandards->value(), QStringLiteral("AB"));
    EXPECT_EQ(w.TDBGStan->rowCount(), 2);
    // The new set's table has the set indexes: the key, ages (low age descending), bracket, division.
    const db::IndexCollection indexes = gDb.TableDefs().Item(QStringLiteral("AB")).Indexes();
    for (const char* name : {"ZID", "Hi_Age", "Bracket", "Open"})
        EXPECT_TRUE(indexes.Contains(QString::fromLatin1(name))) << name;
    const std::vector<db::IndexFieldDef> ages = indexes.Item(QStringLiteral("Hi_Age")).Fields();
    // back() on an empty vector is undefined, so this must stop the test before the next line.
    ASSERT_FALSE(ages.empty());
    EXPECT_EQ(ages.back().name, QStringLiteral("Lo_Age"));
    EXPECT_TRUE(ages.back().descending);
}

TEST_F(StandardsTest, AFailedCreationLeavesNeitherRowNorTable)
{
    frmStan w;
    inSetDialog([](frmStanDesig& d) {
        d.txtStdName->setText(QStringLiteral("a-b"));
        d.cboMeetAge->setCurrentIndex(2);
        click(d, "cmdDone", 0);
        // Ends the modal whatever the click has done, so that choose() can return.
        d.reject();
    });
    // Queued here, outside the dialog's work, but still ahead of choose(), which runs that work.
    host.queueAnswer(ui::vbOK);
    choose(w, "mnuCreate");
    EXPECT_EQ(messages().last(), QStringLiteral("The name of a standard set must be 1 to 4 letters or digits, and not MULT."));
    // The name a-b gets as far as the creation and fails there. No row may remain in STDNAME, or
    // the list would offer a set that has no table.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM STDNAME")), 0);
    EXPECT_TRUE(gCurrentStandard.isEmpty());
}

TEST_F(StandardsTest, RenameAndRemoveFollowTheSetsUsedTogether)
{
    makeSet(QStringLiteral("ST"));
    makeSet(QStringLiteral("CL"));
    addStandard(QStringLiteral("ST"), 9, 12, QStringLiteral("M"), 1, 100, 1300);
    exec(QStringLiteral("UPDATE OPTIONS SET STAN1='CL', STAN2='ST', STAN3='', STAN4='', STAN5=''"));
    // The globals for the sets used together are read from OPTIONS, so they must be loaded again
    // after the direct change of the table.
    GetOptions();
    ASSERT_EQ(gStandardCount, 2);
    // This set is turned to worse than, so that a rename which wrote a fresh row with the other
    // direction would show below.
    exec(QStringLiteral("UPDATE STDNAME SET BetterThan=False WHERE StdFile='ST'"));
    gCurrentStandard = QStringLiteral("ST");
    OpenStandards();
    frmStan w;

    inSetDialog([](frmStanDesig& d) {
        EXPECT_EQ(d.txtStdName->text(), QStringLiteral("ST"));
        EXPECT_EQ(d.lblAgeGrouping->text(), QStringLiteral("Age Groups"));
        d.txtStdName->setText(QStringLiteral("st2"));
        d.txtStdDescript->setText(QStringLiteral("State "));
        click(d, "cmdDone", 0);
    });
    choose(w, "mnuDesignators");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(gCurrentStandard, QStringLiteral("ST2"));
    EXPECT_EQ(rowsOf(QStringLiteral("ST2")), 1);
    // The table itself moved to the new name: ST is gone and its one standard is found under ST2.
    EXPECT_FALSE(gDb.TableDefs().Contains(QStringLiteral("ST")));
    // The stored direction stays; the description is kept as typed.
    EXPECT_EQ(text(QStringLiteral("SELECT Descript FROM STDNAME WHERE StdFile='ST2'")), QStringLiteral("State "));
    EXPECT_FALSE(value(QStringLiteral("SELECT BetterThan FROM STDNAME WHERE StdFile='ST2'")).toBool());
    EXPECT_EQ(stan(2), QStringLiteral("ST2"));
    // gStandards counts from 0, so entry 1 belongs to STAN2. Its names are padded to four
    // characters, while OPTIONS holds the name without the blank.
    EXPECT_EQ(gStandards[1], QStringLiteral("ST2 "));
    EXPECT_EQ(w.TDBGStan->rowCount(), 1);

    // A name another table has is refused; nothing is renamed.
    inSetDialog([this](frmStanDesig& d) {
        d.txtStdName->setText(QStringLiteral("cl"));
        host.queueAnswer(ui::vbOK);
        click(d, "cmdDone", 0);
        // The refused name leaves the dialog open, so the test closes it itself.
        d.reject();
    });
    choose(w, "mnuDesignators");
    EXPECT_EQ(messages().last(), QStringLiteral("CL already exists."));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM STDNAME WHERE StdFile='CL'")), 1);

    host.queueAnswer(ui::vbYes);
    EXPECT_TRUE(w.RemoveEntireStandard());
    EXPECT_FALSE(gDb.TableDefs().Contains(QStringLiteral("ST2")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM STDNAME")), 1);
    // CL keeps its place while the removed set's place is emptied. The count falls from 2 to 1 and
    // no set is current.
    EXPECT_EQ(stan(1), QStringLiteral("CL"));
    EXPECT_TRUE(stan(2).isEmpty());
    EXPECT_EQ(gStandardCount, 1);
    EXPECT_TRUE(gCurrentStandard.isEmpty());
    // One set is left, and the box has one row more than there are sets.
    EXPECT_EQ(w.cboStandards->rowCount(), 2);
}

TEST_F(StandardsTest, DuplicatesAreFoundInTheWholeSet)
{
    makeSet(QStringLiteral("ST"));
    addStandard(QStringLiteral("ST"), 9, 12, QStringLiteral("F"), 1, 100, 1400);
    gCurrentStandard = QStringLiteral("ST");
    OpenStandards();
    frmStan w;
    w.optSex->select(0); // boys only: the girls' standard is hidden
    host.queueModal([this](QDialog& dialog) {
        auto& d = dynamic_cast<frmStanAdd&>(dialog);
        // The filter picks the sex and says so.
        EXPECT_TRUE((*d.SSOSex)(0)->isChecked());
        EXPECT_FALSE((*d.SSOSex)(1)->isEnabled());
        (*d.SSOSex)(1)->setEnabled(true);
        // The filter has switched this option off. The test switches it on and picks it to enter
        // the key of the girls' standard, which the grid does not show.
        d.SSOSex->select(1);
        d.txtAge[0]->setText(QStringLiteral("9"));
        d.txtAge[1]->setText(QStringLiteral("12"));
        d.SSOptEvent->select(1);
        d.optDist->select(100);
        host.queueAnswer(ui::vbOK);
        click(d, "cmdSave", 0);
        EXPECT_EQ(messages().last(), QStringLiteral("That times standard already exists."));
        // A note makes another standard.
        d.SSOSex->select(0);
        // The apostrophe would end a text in SQL if it were put in as it stands. The check below
        // doubles it for that reason and finds the note whole.
        d.txtSpec->setText(QStringLiteral("Don't"));
        click(d, "cmdSave", 0);
        d.reject();
    });
    // Used up first, since the filter's message comes before the dialog opens; the answer queued
    // inside the dialog's work serves the duplicate.
    host.queueAnswer(ui::vbOK); // the filter's message
    choose(w, "SSCTool", 0);
    EXPECT_EQ(messages().first(), QStringLiteral("Since you have filtered your standards to view Males only, you can only "
                                                 "add standards for Males."));
    EXPECT_EQ(rowsOf(QStringLiteral("ST")), 2);
    // No time was entered in the dialog, so the score may be Null or 0. Nz() makes both count as
    // 0.
    EXPECT_EQ(rowsOf(QStringLiteral("ST"), QStringLiteral("EV_SPEC='Don''t' AND Sex='M' AND Nz(Score,0)=0")), 1);
    EXPECT_EQ(w.TDBGStan->rowCount(), 1);
}

TEST_F(StandardsTest, TimesTypedIntoTheGrid)
{
    makeSet(QStringLiteral("ST"));
    addStandard(QStringLiteral("ST"), 9, 12, QStringLiteral("M"), 1, 100, 0, QVariant()); // a Null note
    addStandard(QStringLiteral("ST"), 9, 12, QStringLiteral("M"), 11, 0, 0);
    gCurrentStandard = QStringLiteral("ST");
    OpenStandards();
    frmStan w;
    // Sorting by event fixes the rows for the steps below: event 1 in row 0 and event 11 in row 1.
    clickHeading(w, "TDBGStan", 6); // by event
    ASSERT_EQ(w.TDBGStan->rowCount(), 2);
    w.TDBGStan->setRow(0);
    // The time 13.2 is stored as 1320 hundredths, and the row is found again although its note is
    // Null.
    EXPECT_TRUE(w.TDBGStan->setCellValue(0, 9, QStringLiteral("13.2")));
    EXPECT_EQ(rowsOf(QStringLiteral("ST"), QStringLiteral("Event=1 AND Score=1320")), 1);
    w.TDBGStan->setRow(1);
    // Event 11 is a field event, so 5.10 is stored negated as -510.
    EXPECT_TRUE(w.TDBGStan->setCellValue(1, 9, QStringLiteral("5.10")));
    EXPECT_EQ(rowsOf(QStringLiteral("ST"), QStringLiteral("Event=11 AND Score=-510")), 1);
    // Still two rows: the typed marks changed the existing standards and added none.
    EXPECT_EQ(rowsOf(QStringLiteral("ST")), 2);
    // A status word is refused; so is text that is no mark.
    host.queueAnswer(ui::vbOK);
    EXPECT_FALSE(w.TDBGStan->setCellValue(1, 9, QStringLiteral("ND")));
    EXPECT_EQ(rowsOf(QStringLiteral("ST"), QStringLiteral("Event=11 AND Score=-510")), 1);
    // The note is a note, not a mark.
    EXPECT_TRUE(w.TDBGStan->setCellValue(1, 8, QStringLiteral("JV")));
    // Leaves the edited row before the table is read, so the check sees the note as it stands once
    // the row has been left.
    w.TDBGStan->setRow(0);
    EXPECT_EQ(rowsOf(QStringLiteral("ST"), QStringLiteral("Event=11 AND EV_SPEC='JV' AND Score=-510")), 1);

    // A standard no row has gets the whole key it was sought by.
    EXPECT_TRUE(UpdateStandardScore(1500, 100, 1, QStringLiteral("Wind"), QStringLiteral("I"), QStringLiteral("F"),
                                    QStringLiteral("M"), 14, 13, 0));
    // The call passes the high age ahead of the low one: 14, 13 must arrive as Hi_Age 14 and
    // Lo_Age 13. A swapped pair would fail here.
    EXPECT_EQ(rowsOf(QStringLiteral("ST"), QStringLiteral("Sex='F' AND Lo_Age=13 AND Hi_Age=14 AND EV_SPEC='Wind' "
                                                          "AND Score=1500")),
              1);
}

TEST_F(StandardsTest, UpToFiveSetsOfOneGrouping)
{
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6"})
        makeSet(QString::fromLatin1(name));
    makeSet(QStringLiteral("D1"), QStringLiteral("D"));
    // D1 has another grouping than the one in use, which tests that the list leaves it out and
    // that saving drops it from the options.
    exec(QStringLiteral("UPDATE OPTIONS SET STAN1='A2', STAN2='D1', STAN3='', STAN4='', STAN5=''"));
    gOptAgeGrouping = QStringLiteral("A");
    frmStanMultiple d;
    ASSERT_EQ(d.lstStandards->count(), 6);
    EXPECT_EQ(d.lstStandards->item(0)->text(), QStringLiteral("A1     A1 set"));
    // Item 1 is A2, ticked from STAN1 when the dialog opened.
    EXPECT_EQ(d.lstStandards->item(1)->checkState(), Qt::Checked);
    // Ticks A6, A4, A1 and A5, out of order on purpose. With A2 that makes five, the most allowed.
    for (int r : {5, 3, 0, 4})
        d.lstStandards->item(r)->setCheckState(Qt::Checked);
    // Queued before the tick, because the change of state brings up the message at once, within
    // setCheckState().
    host.queueAnswer(ui::vbOK);
    d.lstStandards->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(messages().last(), QStringLiteral("You may only select 5 Standards."));
    EXPECT_EQ(d.lstStandards->item(2)->checkState(), Qt::Unchecked);
    click(d, "cmdSave", 0);
    // The sets are saved in the order of the list, not in the order of ticking, and A3, the
    // refused sixth, is absent.
    EXPECT_EQ((QStringList{stan(1), stan(2), stan(3), stan(4), stan(5)}), (QStringList{"A1", "A2", "A4", "A5", "A6"}));
    EXPECT_EQ(gStandardCount, 5);

    // Another grouping starts with nothing ticked; OK with none clears the choice.
    frmStanMultiple e;
    e.SSOAgeGroup->select(2);
    ASSERT_EQ(e.lstStandards->count(), 1);
    EXPECT_EQ(e.lstStandards->item(0)->checkState(), Qt::Unchecked);
    click(e, "cmdSave", 0);
    // An empty STAN1 with a count of 0 shows that the five sets saved before were cleared, not
    // just left unticked in the list.
    EXPECT_TRUE(stan(1).isEmpty());
    EXPECT_EQ(gStandardCount, 0);
}

TEST_F(StandardsTest, ListingOfAWorseThanSet)
{
    openReports();
    makeSet(QStringLiteral("XC"), QStringLiteral("O"), false);
    gOptNoAge = 2; // a set's open standards are "Open"
    // 120000 hundredths are 1200 seconds, or 20:00.00. The two rows after it cover points, where
    // -400000 is listed as 4000, and a score of 0, which is listed as blank.
    addStandard(QStringLiteral("XC"), 0, 99, QStringLiteral("M"), 2, 5000, 120000, QString(), 0, QStringLiteral("JV"));
    addStandard(QStringLiteral("XC"), 0, 99, QStringLiteral("F"), 24, 0, -400000);
    addStandard(QStringLiteral("XC"), 0, 99, QStringLiteral("F"), 2, 5000, 0);
    gCurrentStandard = QStringLiteral("XC");
    OpenStandards();
    // The direction comes from the set's own row when it is opened. The listing depends on it, so
    // the test stops if it is wrong.
    ASSERT_FALSE(gStdBetterThan);
    StandardsReport();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    ASSERT_EQ(previews, 1);
    db::Recordset rs = gRptDb.OpenRecordset(QStringLiteral("SELECT SEX, EVENT, DISTANCE, SCORE, AGEGROUP, LO_AGE FROM RPTTSTD"),
                                            db::dbOpenSnapshot);
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < 6; ++i)
            row << rs.Value(i).nzString();
        rows << row.join(QLatin1Char('|'));
    }
    rs.Close();
    // F comes before M, and within F the events go by code, 2 before 24, whatever the order of
    // adding. A standard with a division shows JV in place of Open, and its LO_AGE is listed as
    // 160 although 0 was stored.
    EXPECT_EQ(rows, (QStringList{"F|Run|5000m||Open|0", "F|Heptathlon||4000|Open|0", "M|Run|5000m|20:00.00|JV|160"}));
    EXPECT_EQ(reportText(QStringLiteral("SELECT Sortby FROM RPTWINKS")), QStringLiteral("NW      "));
    EXPECT_EQ(reportText(QStringLiteral("SELECT Title FROM RPTWINKS")), QStringLiteral("XC STANDARDS  XC set"));
    ASSERT_TRUE(gRptReport);
    QStringList texts;
    // The texts of all pages are gathered, so the checks do not depend on where a page breaks.
    // contains() looks for a whole text, not a part of one.
    for (int p = 0; p < gRptReport->pages().pageCount(); ++p)
        texts << gRptReport->pages().texts(p);
    EXPECT_TRUE(texts.contains(QStringLiteral("Worse Than"))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("20:00.00")));
}

// The standards report dialog: the set chosen lists; "MULT" or no set asks for one; from the
// standards browser the set in use is locked.
TEST_F(StandardsTest, TheStandardsReportDialogListsTheChosenSet)
{
    openReports();
    {
        frmRptStandards none;
        none.show();
        // Nothing but the blank row can be there before a set exists, and printing without a
        // choice must ask for one.
        EXPECT_LE(none.cboStandards->count(), 1);
        host.queueAnswer(ui::vbOK);
        click(none, "SSCPrint", 0);
        EXPECT_EQ(messages().last(), QStringLiteral("Please select a Standard."));
    }
    makeSet(QStringLiteral("ST"));
    makeSet(QStringLiteral("XC"));
    addStandard(QStringLiteral("ST"), 9, 12, QStringLiteral("M"), 1, 100, 1300);
    addStandard(QStringLiteral("XC"), 0, 99, QStringLiteral("F"), 2, 5000, 120000);
    exec(QStringLiteral("UPDATE OPTIONS SET Stan1='ST', Stan2='XC'"));

    frmRptStandards w;
    w.show();
    EXPECT_TRUE(w.cboStandards->isEnabled());
    const int rows = w.cboStandards->count();
    ASSERT_EQ(rows, 4);                             // the blank row, MULT and the two sets
    ASSERT_TRUE(pick(w, "cboStandards", rows - 1)); // XC
    EXPECT_EQ(gCurrentStandard, QStringLiteral("XC"));
    click(w, "SSCPrint", 0);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(reportText(QStringLiteral("SELECT Title FROM RPTWINKS")), QStringLiteral("XC STANDARDS  XC set"));
    ASSERT_TRUE(w.cboStandards->row(1).startsWith(QLatin1String("MULT"))) << w.cboStandards->row(1).toStdString();
    ASSERT_TRUE(pick(w, "cboStandards", 1));
    // MULT stands for several sets, so choosing it leaves no single set current, and printing asks
    // for one as if nothing were chosen.
    EXPECT_TRUE(gCurrentStandard.isEmpty());
    host.queueAnswer(ui::vbOK);
    click(w, "SSCPrint", 0);
    EXPECT_EQ(messages().last(), QStringLiteral("Please select a Standard."));
    // The count is unchanged, so the message came instead of a report.
    EXPECT_EQ(previews, 1);

    // From the browser: the set in use, locked.
    gCurrentStandard = QStringLiteral("ST");
    OpenStandards();
    QString shownSet;
    bool locked = false;
    host.queueModal([&](QDialog& d) {
        auto& s = dynamic_cast<frmRptStandards&>(d);
        // Read while the dialog is open, since it is gone once the call returns; the checks
        // therefore wait until after it. The name is trimmed because the column may be padded.
        shownSet = s.cboStandards->column(0).trimmed();
        locked = !s.cboStandards->isEnabled();
        click(d, "SSCPrint", 0);
        // Button 1 closes the dialog after button 0 has printed; without it the modal would not
        // end by itself.
        click(d, "SSCPrint", 1);
    });
    frmRptStandards::ShowFromStandardForm(nullptr);
    EXPECT_EQ(shownSet, QStringLiteral("ST"));
    EXPECT_TRUE(locked);
    // One more than before: the locked box does not keep the set from being listed.
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(reportText(QStringLiteral("SELECT Title FROM RPTWINKS")), QStringLiteral("ST STANDARDS  ST set"));
}

} // namespace
