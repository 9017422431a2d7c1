// The Records and Standards rows of the main menu open their windows as a person reaches them.
#include "app/mainwindow/MainWindowFixture.h"

#include "app/MenuOpeners.h"
#include "app/SharedTables.h"
#include "data/GetOptions.h"
#include "records/frmRec.h"
#include "records/frmStan.h"
#include "records/frmStanMultiple.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace ks;
using ks::test::MainWindowTest;

namespace {

using RecordsMenuTest = MainWindowTest;

TEST_F(RecordsMenuTest, TheRecordsWindowOpensOnceInsideTheMainWindowAndGivesItsPlaceBack)
{
    openTeam();
    frmMDI& w = load();
    w.mnuRecord_Click(0);
    auto* records = qobject_cast<frmRec*>(w.openBrowser(QStringLiteral("frmRec")));
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(gFormOpen[slotRec], 1);
    EXPECT_FALSE(w.PicKSII->isVisibleTo(&w));
    w.mnuRecord_Click(0);
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 1);
    records->SSCTool_Click(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(gFormOpen[slotRec], 0);
    EXPECT_TRUE(w.PicKSII->isVisibleTo(&w));
    EXPECT_TRUE(w.pnlShortCut->isVisibleTo(&w));
}

TEST_F(RecordsMenuTest, TheStandardsWindowOpensOnceInsideTheMainWindowAndGivesItsPlaceBack)
{
    openTeam();
    frmMDI& w = load();
    w.mnuStan_Click(0);
    auto* standards = qobject_cast<frmStan*>(w.openBrowser(QStringLiteral("frmStan")));
    ASSERT_NE(standards, nullptr);
    EXPECT_EQ(gFormOpen[slotStan], 1);
    w.mnuStan_Click(0);
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 1);
    standards->SSCTool_Click(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(gFormOpen[slotStan], 0);
    EXPECT_TRUE(w.PicKSII->isVisibleTo(&w));
}

TEST_F(RecordsMenuTest, SelectMultipleStandardsOpensItsDialogModally)
{
    openTeam();
    frmMDI& w = load();
    gOptAgeGrouping = QStringLiteral("A"); // the team's grouping is chosen when it opens
    bool right = false;
    host.queueModal([&](QDialog& d) {
        auto* multiple = dynamic_cast<frmStanMultiple*>(&d);
        right = multiple != nullptr && multiple->SSOAgeGroup->value() == 1;
        d.reject();
    });
    host.queueAnswer(ui::vbOK); // the empty team has no standard sets of that grouping
    w.mnuStan_Click(3);
    EXPECT_TRUE(right);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("No Standards were found to match your Age Grouping selection.")});
    EXPECT_TRUE(host.drained());
}

} // namespace
