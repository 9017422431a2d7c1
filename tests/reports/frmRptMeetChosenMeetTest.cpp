// The meet box of the meet report form as it opens: the program's current meet is shown chosen;
// without one, or when the current meet is no longer in the list, the box shows no meet rather
// than the first one of the list.
#include "MeetReportsFixture.h"

#include "common/Drive.h"
#include "data/CurrentSelection.h"
#include "platform/ui/Host.h"
#include "reports/frmRptMeet.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace ks;
using ks::test::click;
using ks::test::MeetReportsTest;

namespace {

class MeetFormChosenMeet : public MeetReportsTest {};

TEST_F(MeetFormChosenMeet, TheBoxOpensOnTheCurrentMeetOrOnNone)
{
    const qint32 older = addMeet({.start = QDate(2024, 4, 6), .name = QStringLiteral("April Relays")});
    const qint32 newer = addMeet({.start = QDate(2024, 6, 1), .name = QStringLiteral("June Open")});
    struct Case {
        const char* what;
        qint32 current;
        int row;
        const char* shown;
    };
    const Case cases[] = {
        {"the newest meet, first in the list", newer, 0, "June Open"},
        {"the older meet", older, 1, "April Relays"},
        {"no current meet", 0, -1, ""},
        {"a current meet no longer there", newer + older + 1, -1, ""},
    };
    for (const Case& c : cases) {
        gCurrentMeet = c.current;
        int row = -2;
        QString shown;
        host.queueModal(QStringLiteral("frmRptMeet"), [&](QDialog& d) {
            auto& form = dynamic_cast<frmRptMeet&>(d);
            row = form.cboMeets->currentIndex();
            shown = form.cboMeets->currentText();
            click(form, "SSCPrint", 1);
        });
        frmRptMeet form;
        ui::ShowModal(form);
        EXPECT_EQ(row, c.row) << c.what;
        EXPECT_TRUE(shown.contains(QLatin1String(c.shown))) << c.what << ": " << shown.toStdString();
        if (c.row < 0)
            EXPECT_TRUE(shown.isEmpty()) << c.what << ": " << shown.toStdString();
    }
}

} // namespace
