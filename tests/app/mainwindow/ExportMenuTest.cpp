// The athlete fields and e-mail rows of the File menu's Export submenu open their windows.
#include "MainWindowFixture.h"

#include "common/Drive.h"
#include "interchange/frmExpRes.h"
#include "reports/frmAthleteFieldsExport.h"

#include <QCheckBox>
#include <QDialog>

using namespace ks;
using ks::test::choose;
using ks::test::click;
using ks::test::MainWindowTest;

namespace {

TEST_F(MainWindowTest, TheAthleteFieldsAndEmailRowsOpenTheirExports)
{
    openTeam();
    frmMDI& w = loadStarted();
    bool fields = false;
    host.queueModal(QStringLiteral("frmAthleteFieldsExport"), [&](QDialog& d) {
        fields = dynamic_cast<frmAthleteFieldsExport*>(&d) != nullptr && d.windowTitle() == "Athlete Fields Export to CSV";
        EXPECT_TRUE(click(d, QStringLiteral("cmdSave"), 1));
    });
    choose(w, "mnuExport", 7);
    EXPECT_TRUE(fields);

    bool email = false;
    host.queueModal(QStringLiteral("frmExpRes"), [&](QDialog& d) {
        auto& form = dynamic_cast<frmExpRes&>(d);
        email = form.AthleteOnly && form.ForEmail && form.chkParentEmail->isVisible() && form.OKButton->isEnabled();
        EXPECT_TRUE(click(d, QStringLiteral("CancelButton")));
    });
    host.queueAnswer(ui::vbOK); // the bare database keeps no options row to note the last folder in
    choose(w, "mnuExport", 8);
    EXPECT_TRUE(email);
    EXPECT_TRUE(host.drained());
}

} // namespace
