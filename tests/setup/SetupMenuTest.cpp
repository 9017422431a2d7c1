// The Set-up menu's rows open the set-up windows as a person reaches them.
#include "app/mainwindow/MainWindowFixture.h"

#include "app/MenuOpeners.h"
#include "app/SharedTables.h"
#include "common/Drive.h"
#include "reports/frmReportOrder.h"
#include "setup/frmAgeGroups.h"
#include "setup/frmCodes.h"
#include "setup/frmCustFields.h"
#include "setup/frmDivision.h"
#include "setup/frmFav.h"
#include "setup/frmRegTypes.h"
#include "setup/frmReptPref.h"
#include "setup/frmSystem.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace ks;
using ks::test::choose;
using ks::test::MainWindowTest;

namespace {

using SetupMenuTest = MainWindowTest;

// Each table row pairs a way of reaching a window through its control with a type check on what
// appears. The form name is used only to label a failure.
TEST_F(SetupMenuTest, EachSetUpRowOpensItsDialogModally)
{
    openTeam();
    frmMDI& w = loadStarted();
    const struct {
        const char* form;
        std::function<void(frmMDI&)> choose;
        std::function<bool(QDialog&)> is;
    } rows[] = {
        {"frmSystem", [](frmMDI& m) { choose(m, "mnuSystemPref"); }, [](QDialog& d) { return dynamic_cast<frmSystem*>(&d); }},
        {"frmReptPref", [](frmMDI& m) { choose(m, "mnuRptPref", 0); }, [](QDialog& d) { return dynamic_cast<frmReptPref*>(&d); }},
        {"frmAgeGroups", [](frmMDI& m) { choose(m, "mnuRptPref", 2); },
         [](QDialog& d) { return dynamic_cast<frmAgeGroups*>(&d); }},
        {"frmReportOrder", [](frmMDI& m) { choose(m, "mnuRptPref", 1); },
         [](QDialog& d) { return dynamic_cast<frmReportOrder*>(&d); }},
        {"frmRegTypes", [](frmMDI& m) { choose(m, "mnuRegPref"); }, [](QDialog& d) { return dynamic_cast<frmRegTypes*>(&d); }},
        {"frmDivision", [](frmMDI& m) { choose(m, "mnuDivisions"); }, [](QDialog& d) { return dynamic_cast<frmDivision*>(&d); }},
        {"frmFav", [](frmMDI& m) { choose(m, "mnuFavorites"); }, [](QDialog& d) { return dynamic_cast<frmFav*>(&d); }},
        {"frmCustFields", [](frmMDI& m) { choose(m, "mnuCustomFields"); },
         [](QDialog& d) { return dynamic_cast<frmCustFields*>(&d); }},
    };
    for (const auto& row : rows) {
        // The host is cleared and the flag reset for each row, so a window that fails to open
        // cannot pass on the true left by the row before it.
        host.clear();
        bool right = false;
        // The handler must be queued before the menu choice: a modal dialog holds up its caller
        // until it is closed, so nothing after the choice could close it. It also writes to a
        // local by reference and so has to run within this pass of the loop.
        host.queueModal([&](QDialog& d) {
            right = row.is(d);
            d.reject();
        });
        row.choose(w);
        EXPECT_TRUE(right) << row.form;
        // A handler still waiting here means the row opened no modal dialog.
        EXPECT_TRUE(host.drained()) << row.form;
    }
}

TEST_F(SetupMenuTest, TheCodesWindowOpensOnceInsideTheMainWindowAndGivesItsPlaceBack)
{
    openTeam();
    frmMDI& w = loadStarted();
    choose(w, "mnuCodes");
    // The menu has already opened the window, so asking for it by name must hand back that same
    // one; the count of 1 below would not hold if a second were made.
    auto* codes = qobject_cast<frmCodes*>(w.openBrowser(QStringLiteral("frmCodes")));
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(gFormOpen[slotCodes], 1);
    EXPECT_FALSE(w.PicKSII->isVisibleTo(&w));
    choose(w, "mnuCodes");
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 1);
    choose(*codes, "SSCTool", 4);
    // Closing may finish through posted events, so they are let through before the slot and the
    // main window's own panels are looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(gFormOpen[slotCodes], 0);
    EXPECT_TRUE(w.PicKSII->isVisibleTo(&w));
    EXPECT_TRUE(w.pnlShortCut->isVisibleTo(&w));
}

} // namespace
