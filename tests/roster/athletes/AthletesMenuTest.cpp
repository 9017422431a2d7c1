// The Athletes row of the main window opens the browser inside it, once; adding an athlete,
// stepping to it and closing give the main window its picture back.
#include "app/mainwindow/MainWindowFixture.h"

#include "app/SharedTables.h"
#include "common/Drive.h"
#include "core/LookupArrays.h"
#include "platform/db/Types.h"
#include "platform/ui/MultiColumnCombo.h"
#include "roster/frmAthMt.h"
#include "roster/frmAthlete.h"

#include <QLineEdit>
#include <QMdiArea>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::MainWindowTest;

namespace {

using AthletesMenuTest = MainWindowTest;

// Opens the athlete browser from the main window's menu, adds an athlete in the modal editor and
// closes the browser again. The team is stored and the team array reloaded before that, so the
// editor has one to select. Choosing the menu row twice must leave a single subwindow, and
// gFormOpen and the main picture follow the browser's opening and closing.
TEST_F(AthletesMenuTest, TheAthletesRowOpensTheBrowserOnceAndAnAthleteIsAddedThere)
{
    frmMDI& w = startWith(makeTeam());
    gDb.Execute(QStringLiteral("INSERT INTO TEAM (TCode, TName) VALUES ('AAA', 'Alpha')"), db::dbFailOnError);
    gTeamCount = GetTeamArray();
    ASSERT_GT(gTeamCount, 0);
    choose(w, "mnuAthlete");
    auto* browser = qobject_cast<frmAthlete*>(w.openBrowser(QStringLiteral("frmAthlete")));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(gFormOpen[slotAthlete], 1);
    EXPECT_FALSE(w.PicKSII->isVisibleTo(&w));
    choose(w, "mnuAthlete");
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 1);

    const int before = browser->TDBGAthlete->rowCount();
    host.queueModal([](QDialog& d) {
        auto& mt = dynamic_cast<frmAthMt&>(d);
        mt.txtLast->setText(QStringLiteral("Zed"));
        mt.txtFirst->setText(QStringLiteral("Amy"));
        mt.txtSex->setText(QStringLiteral("F"));
        mt.CSCboTeam->setListIndex(1);
        click(mt, "cmdSave", 0);
        // Saving a new athlete leaves the editor open for the next, so button 1 has to close it.
        click(mt, "cmdSave", 1);
    });
    choose(*browser, "mnuAdd");
    EXPECT_EQ(browser->TDBGAthlete->rowCount(), before + 1);
    EXPECT_TRUE(host.drained());

    choose(*browser, "SSCTool", 6);
    // Lets pending events of the closing run before the flag and the picture are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(gFormOpen[slotAthlete], 0);
    EXPECT_TRUE(w.PicKSII->isVisibleTo(&w));
}

} // namespace
