// The Teams menu as a person uses it: the browser inside the main window, teams added and edited,
// found by letter, merged by a drag, one deleted, the mass updates, and a team's coaches.
#include "app/mainwindow/MainWindowFixture.h"

#include "app/MenuOpeners.h"
#include "app/SharedTables.h"
#include "base/LocalText.h"
#include "common/Drive.h"
#include "common/GridDrag.h"
#include "data/CurrentSelection.h"
#include "platform/ui/DataGrid.h"
#include "roster/frmCoachMt.h"
#include "roster/frmCoaches.h"
#include "roster/frmGroup.h"
#include "roster/frmTeam.h"
#include "roster/frmTeamMaint.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::dragCell;
using ks::test::MainWindowTest;

namespace {

using TeamsMenuTest = MainWindowTest;

// Reads the first column of the first row, so it serves for fetching a team's key as well as for
// counts.
qint32 Count(const QString& sql)
{
    db::Recordset rs = gDb.OpenRecordset(sql, db::dbOpenSnapshot);
    const qint32 n = qint32(rs.Value(0).nzLong());
    rs.Close();
    return n;
}

// The coaches window opens beside the team browser at the size its columns ask for (820 x 400),
// inside the work area, not squeezed to its least size.
TEST_F(TeamsMenuTest, TheCoachesWindowOpensAtItsOwnSizeInsideTheWorkArea)
{
    frmMDI& w = startWith(makeTeam());
    // Makes sure the list has a team, because the Coaches button refuses on an empty one.
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('EAST', 'East High')"));
    // Larger than the 820 x 400 the coaches window asks for, so there is room for it at full size.
    w.resize(1366, 740);
    w.show();
    ASSERT_TRUE(choose(w, "mnuTeams"));
    auto* teams = qobject_cast<frmTeam*>(w.openBrowser(QStringLiteral("frmTeam")));
    ASSERT_NE(teams, nullptr);
    ASSERT_TRUE(choose(*teams, "SSCTool", 6));
    frmCoaches* coaches = teams->coachesWindow();
    ASSERT_NE(coaches, nullptr);
    // In the work area the window sits in a frame. Its size is measured on the window itself, its
    // position on the frame.
    auto* frame = qobject_cast<QMdiSubWindow*>(coaches->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_GE(coaches->width(), 820);
    EXPECT_GE(coaches->height(), 400);
    // The frame's geometry is relative to the viewport, so the two rectangles can be compared
    // directly.
    EXPECT_TRUE(w.mdiArea->viewport()->rect().contains(frame->geometry()))
        << frame->x() << "," << frame->y() << " " << frame->width() << " x " << frame->height();
    choose(*coaches, "SSCTool", 5);
    QCoreApplication::processEvents();
    // Windows released with deleteLater() are not removed by processEvents() here; their deletion
    // has to be delivered by hand before the list of frames is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Exit in the coaches window closes the team browser too, so no frame may be left.
    EXPECT_TRUE(w.mdiArea->subWindowList().isEmpty());
}

TEST_F(TeamsMenuTest, ATeamsSessionFromTheMenuToTheCoaches)
{
    frmMDI& w = startWith(makeTeam());
    // The database from makeTeam() may bring rows of its own; emptied, the exact counts below
    // depend on this session alone.
    for (const char* table : {"TEAM", "ATHLETE", "RESULT", "ENTRY", "RELAY", "COACHES"})
        gDb.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    w.resize(1000, 700);
    w.show();
    choose(w, "mnuTeams");
    auto* teams = qobject_cast<frmTeam*>(w.openBrowser(QStringLiteral("frmTeam")));
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(OpenTeamBrowser(), teams);
    EXPECT_EQ(gFormOpen[slotTeam], 1);
    // The main window's picture gives way while the browser is open. isVisibleTo() asks about the
    // state relative to the main window, whether or not that is on screen itself.
    EXPECT_FALSE(w.PicKSII->isVisibleTo(&w));
    EXPECT_TRUE(OpenerAvailable(QStringLiteral("mnuTeams")));

    // Three teams added one after another.
    host.queueModal([](QDialog& d) {
        auto& mt = dynamic_cast<frmTeamMaint&>(d);
        // The dialog stays open after each save, so one visit adds all three; button 1 then leaves
        // it. The codes are typed in lower case and found in upper case by the queries below.
        for (const char* code : {"EAST", "WEST", "NORTH"}) {
            mt.txtCode->setText(QString::fromLatin1(code).toLower());
            mt.txtName->setText(QString::fromLatin1(code) + QStringLiteral(" Club"));
            click(mt, "SSComSave", 0);
        }
        click(mt, "SSComSave", 1);
    });
    choose(*teams, "SSCTool", 0);
    ASSERT_EQ(teams->TDBGTeams->rowCount(), 3);
    const qint32 west = Count(QStringLiteral("SELECT Team FROM TEAM WHERE TCode='WEST'"));
    const qint32 east = Count(QStringLiteral("SELECT Team FROM TEAM WHERE TCode='EAST'"));
    // A first-year athlete of WEST. She is the one athlete in the database, so the later counts of
    // 0 and 1 follow her through the merge and the mass updates.
    gDb.Execute(
        QStringLiteral("INSERT INTO ATHLETE (Team, Last, First, Sex, Class) VALUES (%1, 'Wester', 'A', 'F', 'FR')").arg(west));

    // Found by its letter and edited.
    click(*teams, "cmdLetter", 22); // W
    EXPECT_EQ(gCurrentTeam, west);
    host.queueModal([](QDialog& d) {
        auto& mt = dynamic_cast<frmTeamMaint&>(d);
        mt.txtShort->setText(QStringLiteral("Westies"));
        // When editing, a successful save closes the dialog by itself, so button 1 is not needed
        // as it was after the adds.
        click(mt, "SSComSave", 0);
    });
    choose(*teams, "SSCTool", 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TEAM WHERE Short='Westies'")), 1);
    EXPECT_EQ(gCurrentTeam, west);

    // West dragged onto East.
    ui::DataGrid* g = teams->TDBGTeams;
    const int westRow = g->row();
    // Rows are looked up by code instead of assumed. -1 stays if EAST is not listed, and the
    // assert stops the test before a drag to a row that does not exist.
    int eastRow = -1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->cellText(r, 0) == QStringLiteral("EAST"))
            eastRow = r;
    ASSERT_GE(eastRow, 0);
    host.queueAnswer(ui::vbYes);
    dragCell(*g, westRow, 0, *g, eastRow, 0);
    EXPECT_EQ(g->rowCount(), 2);
    // The athlete has changed teams and was not deleted with WEST: none under the old key, one
    // under the new.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Team=%1").arg(west)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Team=%1").arg(east)), 1);

    // North deleted by the administrator in single-user mode.
    click(*teams, "cmdLetter", 13); // N
    host.queueAnswer(ui::vbYes);
    choose(*teams, "SSCTool", 2);
    EXPECT_EQ(g->rowCount(), 1);

    // The class increment.
    host.queueAnswer(ui::vbYes);
    for (int i = 0; i < 5; ++i)
        host.queueAnswer(ui::vbOK);
    choose(*teams, "mnuSchoolYear");
    // The class goes up by one step, from FR to SO.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Class='SO'")), 1);

    // Every athlete made inactive through the team update, then all moved to the current team.
    host.queueAnswer(ui::vbOK);
    host.queueAnswer(ui::vbOK);
    // Button 0 carries out the update and button 1 leaves the window. The handler has to press
    // both, or the modal dialog would stay open.
    host.queueModal([](QDialog& d) {
        auto& update = dynamic_cast<frmGroup&>(d);
        update.optActive->select(1);
        click(update, "cmdUpdate", 0);
        click(update, "cmdUpdate", 1);
    });
    choose(*teams, "mnuMaint", 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ATHLETE WHERE Inactive")), 1);
    host.queueAnswer(ui::vbYes);
    host.queueAnswer(ui::vbOK);
    choose(*teams, "mnuMoveAthletes");
    // EAST is the only team left and already has the athlete since the merge, so there is nobody
    // to move and the message reports 0.
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("0 Athletes moved to: ")));

    // East's coaches, with a primary head coach added; the window is flagged open.
    choose(*teams, "SSCTool", 6);
    frmCoaches* coaches = teams->coachesWindow();
    ASSERT_NE(coaches, nullptr);
    EXPECT_EQ(gFormOpen[slotCoaches], 1);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(coaches->parentWidget()));
    host.queueModal([](QDialog& d) {
        auto& mt = dynamic_cast<frmCoachMt&>(d);
        mt.txtLastName->setText(QStringLiteral("Head"));
        // The first option makes the coach primary for men and women at once, which is why both
        // flags are checked below.
        mt.optHeadCoach->select(0);
        click(mt, "SSComSave", 0);
    });
    choose(*coaches, "SSCTool", 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM COACHES WHERE Team=%1 AND PrimaryMale AND PrimaryFemale").arg(east)), 1);

    // Exit to the main window closes both; the main window takes its place back.
    choose(*coaches, "SSCTool", 5);
    // Both windows have to be really gone before the flags and the main window are looked at, so
    // the pending deletions are delivered first.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gFormOpen[slotCoaches], 0);
    EXPECT_EQ(gFormOpen[slotTeam], 0);
    EXPECT_EQ(OpenTeamBrowser(), nullptr);
    EXPECT_TRUE(w.PicKSII->isVisibleTo(&w));
    EXPECT_TRUE(w.pnlShortCut->isVisibleTo(&w));
    // Three teams were added, one was merged away and one deleted.
    EXPECT_EQ(gTeamCount, 1);
}

TEST_F(TeamsMenuTest, TheBrowserAndItsDialogsSpeakTheChosenLanguage)
{
    frmMDI& w = startWith(makeTeam());
    choose(w, "mnuTeams");
    auto* teams = qobject_cast<frmTeam*>(w.openBrowser(QStringLiteral("frmTeam")));
    ASSERT_NE(teams, nullptr);
    // Switched while the browser is open, so the captions of a window that already exists have to
    // change. 1031 brings up the German ones.
    SwitchLanguage(1031, LanguageName(1031));
    EXPECT_EQ(teams->windowTitle(), QStringLiteral("Mannschaften"));
    EXPECT_EQ(teams->SSCTool[6]->toolTip(), QStringLiteral("Trainer"));
    EXPECT_EQ(teams->mnuMaintenance->title(), QStringLiteral("&Wartung"));
    EXPECT_EQ(teams->mnuSchoolYear->text(), QStringLiteral("Alle Schuljahre um eins &erhöhen"));
    // Set before the dialog is opened, so that it comes up with its caption in the chosen
    // language.
    gEnglishUI = false;
    ui::SetEnglishDesignCaptions(false);
    QString caption;
    host.queueModal([&](QDialog& d) {
        // Copied inside the handler, since the dialog may no longer exist once choose() has
        // returned.
        caption = d.windowTitle();
        d.reject();
    });
    choose(*teams, "SSCTool", 0);
    EXPECT_EQ(caption, QStringLiteral("Mannschaft bearbeiten"));
    // Back to English with the same window still open, which shows that the switch works in both
    // directions.
    SwitchLanguage(1033, LanguageName(1033));
    EXPECT_EQ(teams->windowTitle(), QStringLiteral("Team Browser"));

    // Closed by its keys, the browser takes its frame with it.
    teams->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.mdiArea->subWindowList().isEmpty());
    EXPECT_EQ(gFormOpen[slotTeam], 0);
}

} // namespace
