// The window as the team and meet browsers open it: its mode, the relays view, Last Entered
// First, the header sorts, the letter buttons, the print preview and the HTML export.
#include "TeamResultsFixture.h"

#include "platform/ui/RecordsetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace ks::test {

using TeamResultsWindowTest = TeamResultsTest;

TEST_F(TeamResultsWindowTest, OpenedOverATeamListsItsAthletesByName)
{
    const Scenario s = makeScenario();
    frmTeamResults* w = openForTeam(s.teamA);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->meetMode());
    EXPECT_EQ(gCurrentTeam, s.teamA);
    EXPECT_EQ(gCurrentMeet, 0);
    const QList<qint32> keys = listed(w);
    EXPECT_FALSE(keys.contains(s.danDash));
    EXPECT_FALSE(keys.contains(s.relayResult));
    EXPECT_FALSE(keys.contains(s.annHeptHurdles)) << "components are hidden without Show Sub Events";
    EXPECT_TRUE(keys.contains(s.annHept));
    EXPECT_EQ(keys.first(), s.annLong) << w->lastQuery().toStdString();
    EXPECT_EQ(host.unscripted(), 0);
}

} // namespace ks::test
