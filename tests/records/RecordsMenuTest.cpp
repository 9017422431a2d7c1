// The Records and Standards rows of the main menu open their windows as a person reaches them.
#include "RecordsFixture.h"
#include "app/mainwindow/MainWindowFixture.h"

#include "app/MenuOpeners.h"
#include "app/SharedTables.h"
#include "common/Drive.h"
#include "data/GetOptions.h"
#include "app/frmPrint.h"
#include "data/DatabaseGlobals.h"
#include "platform/db/Recordset.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiColumnCombo.h"
#include "records/frmRec.h"
#include "records/frmRecAdd.h"
#include "records/frmRecCr.h"
#include "records/frmStan.h"
#include "records/frmStanAdd.h"
#include "records/frmStanDesig.h"
#include "records/frmStanMultiple.h"
#include "reportkit/ReportRunner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QListWidget>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::MainWindowTest;

namespace {

using RecordsMenuTest = MainWindowTest;

// Runs a query on the open team database and gives the first column of its first row as text. No
// row gives an empty string, so a missing record fails the comparison in the caller instead of
// being read past the end. Numbers come back as text too, which is why callers compare with values
// such as "1230".
QString FirstValue(const QString& sql)
{
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
    const QString v = rs.Eof() ? QString() : rs.Value(0).nzString();
    rs.Close();
    return v;
}

// Flattens the texts of all pages of the current report into one list, so a caller can look for a
// word without knowing its page. gRptReport is dereferenced unchecked: call this only while a
// report has been built and is still held.
QStringList PreviewTexts()
{
    QStringList out;
    const report::PageModel& m = gRptReport->pages();
    for (int p = 0; p < m.pageCount(); ++p)
        out << m.texts(p);
    return out;
}

TEST_F(RecordsMenuTest, TheRecordsWindowOpensOnceInsideTheMainWindowAndGivesItsPlaceBack)
{
    frmMDI& w = startWith(makeTeam());
    choose(w, "mnuRecord", 0);
    auto* records = qobject_cast<frmRec*>(w.openBrowser(QStringLiteral("frmRec")));
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(gFormOpen[slotRec], 1);
    EXPECT_FALSE(w.PicKSII->isVisibleTo(&w));
    // Choosing the row a second time has to find the window already open; a second frame would
    // make the count 2.
    choose(w, "mnuRecord", 0);
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 1);
    choose(*records, "SSCTool", 4);
    // Lets posted events run before the flags are read, so that the closing has been followed
    // through to the main window.
    QCoreApplication::processEvents();
    EXPECT_EQ(gFormOpen[slotRec], 0);
    EXPECT_TRUE(w.PicKSII->isVisibleTo(&w));
    EXPECT_TRUE(w.pnlShortCut->isVisibleTo(&w));
}

// Escape closes the browser it is pressed in together with its frame: no empty Records window
// stays beside the Meet Browser, and the menu row opens a whole one again.
TEST_F(RecordsMenuTest, EscapeClosesTheBrowserWithItsFrame)
{
    frmMDI& w = startWith(makeTeam());
    w.show();
    ASSERT_TRUE(choose(w, "mnuRecord", 0));
    ASSERT_TRUE(choose(w, "mnuMeets"));
    // Qt gives keyboard focus only within the active window, and the key presses below depend on
    // focus.
    QApplication::setActiveWindow(&w);
    QWidget* records = w.openBrowser(QStringLiteral("frmRec"));
    QWidget* meets = w.openBrowser(QStringLiteral("frmMeets"));
    ASSERT_NE(records, nullptr);
    ASSERT_NE(meets, nullptr);
    ASSERT_EQ(w.mdiArea->subWindowList().size(), 2);
    // Names each frame by the widget inside it. A frame that has lost its widget is listed as
    // "(empty)", so a leftover frame shows in the comparison as what it is and not just as a wrong
    // count.
    const auto frames = [&w] {
        QStringList names;
        for (QMdiSubWindow* f : w.mdiArea->subWindowList())
            names << (f->widget() ? f->widget()->objectName() : QStringLiteral("(empty)"));
        return names;
    };

    // Escape is pressed in a field of the browser, not on the browser itself, so the key has to
    // take effect from a child control.
    ASSERT_TRUE(ks::test::typeInto(*records, "txtDist", "", ks::test::Then::Stay));
    ASSERT_TRUE(ks::test::press(*records, "txtDist", Qt::Key_Escape));
    // Outside a running event loop processEvents does not carry out deleteLater, so the deferred
    // deletions are sent by hand. Without this a closed frame could still be in the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frames(), QStringList{"frmMeets"});
    EXPECT_EQ(gFormOpen[slotRec], 0);

    // The second browser is closed from a button instead of a text field, and it is the last one
    // open, so the main window's own picture has to come back.
    ASSERT_TRUE(click(*meets, "cmdLetter", 0));
    ASSERT_TRUE(ks::test::press(*meets, "cmdLetter(0)", Qt::Key_Escape));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frames(), QStringList{});
    EXPECT_TRUE(w.PicKSII->isVisibleTo(&w));

    ASSERT_TRUE(choose(w, "mnuRecord", 0));
    EXPECT_EQ(frames(), QStringList{"frmRec"});
    EXPECT_EQ(gFormOpen[slotRec], 1);
}

// The width the closed box BOX gives its text.
int TextRoom(QComboBox& box)
{
    // The style works out the edit field from this option: its rectangle, font and state come from
    // the box, and the editable flag is set separately because initFrom knows only plain widget
    // properties. The resulting width leaves out the frame and the arrow.
    QStyleOptionComboBox opt;
    opt.initFrom(&box);
    opt.editable = box.isEditable();
    return box.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &box).width();
}

// Closed, the record file and standard set boxes show the longest name a file can have (15
// characters and "-Out"), also while there is no file yet to choose.
TEST_F(RecordsMenuTest, TheFileBoxesShowALongNameWholeWhenClosed)
{
    const QString longest = QStringLiteral("Larkfield Relay-Out");
    // Each pass builds its own team and main window; the first has an empty file list, the second
    // one outdoor file of 15 characters.
    for (bool withFile : {false, true}) {
        SCOPED_TRACE(withFile);
        frmMDI& w = startWith(makeTeam());
        if (withFile) {
            gDb.Execute(QStringLiteral(
                "INSERT INTO RECNAME (Record, Descript, AgeGroups, OutDoor, Flag) VALUES (1, 'Larkfield Relay', 'A', 'O', '')"));
            // Made current before the window opens, so that the box comes up with this file
            // selected. The stored name has no suffix; "-Out" is expected from the 'O' in OutDoor.
            gCurrentRecordFile = 1;
        }
        for (const char* row : {"mnuRecord", "mnuStan"}) {
            SCOPED_TRACE(row);
            ASSERT_TRUE(choose(w, row, 0));
            w.show();
            QCoreApplication::processEvents();
            QMdiSubWindow* frame = w.mdiArea->subWindowList().value(0);
            ASSERT_NE(frame, nullptr);
            auto* box = frame->widget()->findChild<QComboBox*>(
                QString::fromLatin1(row) == QLatin1String("mnuRecord") ? "cboRecords" : "cboStandards");
            ASSERT_NE(box, nullptr);
            // Only the record box has an entry to show, as no standard set is added in either
            // pass. The width is still checked for both boxes.
            if (withFile && box->objectName() == QLatin1String("cboRecords")) {
                EXPECT_EQ(box->currentText(), longest);
            }
            EXPECT_GE(TextRoom(*box), box->fontMetrics().horizontalAdvance(longest));
            // Closes this row's window and completes its deletion, because the next turn takes the
            // first frame in the list as its own.
            w.CloseDatabaseWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Clears what this pass left behind: the file number belongs to its team, and the main
        // window must be gone before the next startWith.
        gCurrentRecordFile = 0;
        window.reset();
        UnlinkMainWindow();
    }
}

TEST_F(RecordsMenuTest, TheStandardsWindowOpensOnceInsideTheMainWindowAndGivesItsPlaceBack)
{
    frmMDI& w = startWith(makeTeam());
    choose(w, "mnuStan", 0);
    auto* standards = qobject_cast<frmStan*>(w.openBrowser(QStringLiteral("frmStan")));
    ASSERT_NE(standards, nullptr);
    EXPECT_EQ(gFormOpen[slotStan], 1);
    choose(w, "mnuStan", 0);
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 1);
    choose(*standards, "SSCTool", 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(gFormOpen[slotStan], 0);
    EXPECT_TRUE(w.PicKSII->isVisibleTo(&w));
}

TEST_F(RecordsMenuTest, SelectMultipleStandardsOpensItsDialogModally)
{
    frmMDI& w = startWith(makeTeam());
    gOptAgeGrouping = QStringLiteral("A"); // the team's grouping is chosen when it opens
    bool right = false;
    // Queued before the menu choice, since the modal dialog is answered while choose is still
    // running. The result is kept in a local because the dialog cannot be examined afterwards; a
    // dialog of another type leaves it false.
    host.queueModal([&](QDialog& d) {
        auto* multiple = dynamic_cast<frmStanMultiple*>(&d);
        right = multiple != nullptr && multiple->SSOAgeGroup->value() == 1;
        d.reject();
    });
    host.queueAnswer(ui::vbOK); // the empty team has no standard sets of that grouping
    choose(w, "mnuStan", 3);
    EXPECT_TRUE(right);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("No Standards were found to match your Age Grouping selection.")});
    EXPECT_TRUE(host.drained());
}

// The whole round from the main menu: a record file made, a record typed, its mark edited in the
// grid and the listing previewed; a standard set made, a standard added and timed in the grid,
// the set renamed and another one removed, and two sets chosen to be used together.
TEST_F(RecordsMenuTest, ARoundOfRecordsAndStandardsFromTheMainMenu)
{
    frmMDI& w = startWith(makeTeam());
    ASSERT_TRUE(gRptDb.IsOpen()) << messages().join(" | ").toStdString();
    // Starts the round with a clean host, as the checks at the end compare the complete list of
    // messages.
    host.clear();

    choose(w, "mnuRecord", 0);
    auto* records = w.findChild<frmRec*>();
    ASSERT_TRUE(records);
    host.queueModal([](QDialog& dialog) {
        // Casting to a reference throws when another dialog appears, so a wrong window cannot be
        // filled in by mistake.
        auto& d = dynamic_cast<frmRecCr&>(dialog);
        d.txtRecName->setText(QStringLiteral("State"));
        d.optOutDoor->select(0);
        d.cboMeetAge->setCurrentIndex(0);
        d.txtFlag->setText(QStringLiteral("*"));
        click(d, "cmdDone", 0);
    });
    choose(*records, "mnuCreate");
    ASSERT_NE(gCurrentRecordFile, 0);
    EXPECT_EQ(FirstValue(QStringLiteral("SELECT Descript FROM RECNAME")), QStringLiteral("State"));
    host.queueModal([](QDialog& dialog) {
        auto& d = dynamic_cast<frmRecAdd&>(dialog);
        ks::test::TypeDash(d, QStringLiteral("12.50"));
        click(d, "cmdSave", 0);
        // Saving is followed by an explicit reject, which ends the modal dialog so that the menu
        // choice can return.
        d.reject();
    });
    choose(*records, "SSCTool", 0);
    ASSERT_EQ(records->TDBGRec->rowCount(), 1);
    records->TDBGRec->setRow(0);
    // Column 10 takes the mark as typed, and SCORE holds hundredths: 12.3 seconds becomes 1230,
    // replacing the 12.50 entered in the dialog.
    EXPECT_TRUE(records->TDBGRec->setCellValue(0, 10, QStringLiteral("12.3")));
    EXPECT_EQ(FirstValue(QStringLiteral("SELECT SCORE FROM RECORDS")), QStringLiteral("1230"));
    bool previewed = false;
    host.queueModal([&](QDialog& d) {
        // The pages are read inside the handler, while the preview is still open.
        previewed = dynamic_cast<frmPrint*>(&d) != nullptr && PreviewTexts().contains(QStringLiteral("Kim Lee"));
        d.close();
    });
    choose(*records, "mnuRecordsReport");
    EXPECT_TRUE(previewed);
    records->Unload();
    QCoreApplication::processEvents();

    choose(w, "mnuStan", 0);
    auto* standards = w.findChild<frmStan*>();
    ASSERT_TRUE(standards);
    // A new set of age groups named NAME.
    auto createSet = [&](const QString& name) {
        host.queueModal([name](QDialog& dialog) {
            auto& d = dynamic_cast<frmStanDesig&>(dialog);
            d.txtStdName->setText(name);
            d.cboMeetAge->setCurrentIndex(0);
            click(d, "cmdDone", 0);
        });
        choose(*standards, "mnuCreate");
    };
    createSet(QStringLiteral("st"));
    createSet(QStringLiteral("cl"));
    // The name was typed as "cl" but is kept in capitals, and the set made last becomes the
    // current one.
    EXPECT_EQ(gCurrentStandard, QStringLiteral("CL"));
    host.queueModal([](QDialog& dialog) {
        auto& d = dynamic_cast<frmStanAdd&>(dialog);
        d.SSOSex->select(0);
        d.txtAge[0]->setText(QStringLiteral("9"));
        d.txtAge[1]->setText(QStringLiteral("12"));
        d.SSOptEvent->select(1);
        d.optDist->select(100);
        click(d, "cmdSave", 0);
        d.reject();
    });
    choose(*standards, "SSCTool", 0);
    ASSERT_EQ(standards->TDBGStan->rowCount(), 1);
    standards->TDBGStan->setRow(0);
    // The standards grid has its mark in column 9, and 13.2 seconds is stored as 1320 in the set's
    // own table.
    EXPECT_TRUE(standards->TDBGStan->setCellValue(0, 9, QStringLiteral("13.2")));
    EXPECT_EQ(FirstValue(QStringLiteral("SELECT Score FROM CL")), QStringLiteral("1320"));
    host.queueModal([](QDialog& dialog) {
        auto& d = dynamic_cast<frmStanDesig&>(dialog);
        d.txtStdName->setText(QStringLiteral("CL2"));
        click(d, "cmdDone", 0);
    });
    choose(*standards, "mnuDesignators");
    EXPECT_EQ(gCurrentStandard, QStringLiteral("CL2"));
    // Renaming has to carry the rows along: the one standard added under CL is now counted in CL2.
    EXPECT_EQ(FirstValue(QStringLiteral("SELECT COUNT(*) FROM CL2")), QStringLiteral("1"));
    // Removal works on the set on display, so ST is selected first; the assertion guards against
    // deleting CL2 instead.
    standards->cboStandards->setListIndex(standards->cboStandards->findValue(QStringLiteral("ST")));
    ASSERT_EQ(gCurrentStandard, QStringLiteral("ST"));
    host.queueAnswer(ui::vbYes);
    EXPECT_TRUE(standards->RemoveEntireStandard());
    // The set's table itself must be gone, not merely its entry in the list.
    EXPECT_FALSE(gDb.TableDefs().Contains(QStringLiteral("ST")));
    // A third set, so that two can be chosen together.
    createSet(QStringLiteral("AB"));
    standards->Unload();
    QCoreApplication::processEvents();

    gOptAgeGrouping = QStringLiteral("A");
    host.queueModal([](QDialog& dialog) {
        auto& d = dynamic_cast<frmStanMultiple&>(dialog);
        // ST was removed and CL renamed, which leaves CL2 and the new AB. A failed assertion here
        // leaves only the handler, not the test.
        ASSERT_EQ(d.lstStandards->count(), 2);
        d.lstStandards->item(0)->setCheckState(Qt::Checked);
        d.lstStandards->item(1)->setCheckState(Qt::Checked);
        click(d, "cmdSave", 0);
    });
    choose(w, "mnuStan", 3);
    EXPECT_EQ(gStandardCount, 2);
    // AB was made last but takes the first place, so the choices are stored in list order and not
    // in order of creation.
    EXPECT_EQ(FirstValue(QStringLiteral("SELECT STAN1 & '/' & STAN2 FROM OPTIONS")), QStringLiteral("AB/CL2"));
    // The removal's question is all that was said.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Warning: This will completely remove the currently displayed "
                                                     "standard.\rAre you sure you want to delete the [ST] Time Standard ?")});
    // Every queued dialog handler and answer must have been used; one left over would mean that an
    // expected window never appeared.
    EXPECT_TRUE(host.drained());
}

} // namespace
