// The Set-up menu's rows open the set-up windows as a person reaches them.
#include "app/mainwindow/MainWindowFixture.h"

#include "app/MenuOpeners.h"
#include "app/SharedTables.h"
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
using ks::test::MainWindowTest;

namespace {

using SetupMenuTest = MainWindowTest;

TEST_F(SetupMenuTest, EachSetUpRowOpensItsDialogModally)
{
    openTeam();
    frmMDI& w = load();
    const struct {
        const char* form;
        std::function<void(frmMDI&)> choose;
        std::function<bool(QDialog&)> is;
    } rows[] = {
        {"frmSystem", [](frmMDI& m) { m.mnuSystemPref_Click(); }, [](QDialog& d) { return dynamic_cast<frmSystem*>(&d); }},
        {"frmReptPref", [](frmMDI& m) { m.mnuRptPref_Click(0); }, [](QDialog& d) { return dynamic_cast<frmReptPref*>(&d); }},
        {"frmAgeGroups", [](frmMDI& m) { m.mnuRptPref_Click(2); }, [](QDialog& d) { return dynamic_cast<frmAgeGroups*>(&d); }},
        {"frmRegTypes", [](frmMDI& m) { m.mnuRegPref_Click(); }, [](QDialog& d) { return dynamic_cast<frmRegTypes*>(&d); }},
        {"frmDivision", [](frmMDI& m) { m.mnuDivisions_Click(); }, [](QDialog& d) { return dynamic_cast<frmDivision*>(&d); }},
        {"frmFav", [](frmMDI& m) { m.mnuFavorites_Click(); }, [](QDialog& d) { return dynamic_cast<frmFav*>(&d); }},
        {"frmCustFields", [](frmMDI& m) { m.mnuCustomFields_Click(); }, [](QDialog& d) { return dynamic_cast<frmCustFields*>(&d); }},
    };
    for (const auto& row : rows) {
        host.clear();
        bool right = false;
        host.queueModal([&](QDialog& d) {
            right = row.is(d);
            d.reject();
        });
        row.choose(w);
        EXPECT_TRUE(right) << row.form;
        EXPECT_TRUE(host.drained()) << row.form;
    }
}

TEST_F(SetupMenuTest, TheCodesWindowOpensOnceInsideTheMainWindowAndGivesItsPlaceBack)
{
    openTeam();
    frmMDI& w = load();
    w.mnuCodes_Click();
    auto* codes = qobject_cast<frmCodes*>(w.openBrowser(QStringLiteral("frmCodes")));
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(gFormOpen[slotCodes], 1);
    EXPECT_FALSE(w.PicKSII->isVisibleTo(&w));
    w.mnuCodes_Click();
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 1);
    codes->SSCTool_Click(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(gFormOpen[slotCodes], 0);
    EXPECT_TRUE(w.PicKSII->isVisibleTo(&w));
    EXPECT_TRUE(w.pnlShortCut->isVisibleTo(&w));
}

} // namespace
