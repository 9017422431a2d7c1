// A top-marks query that finds no mark: the cursor says so whichever way it reads its rows, and
// the print flow tells the coach there is nothing to report before any table is built.
#include "TopMarksFixture.h"

#include "platform/ui/Host.h"

#include <gtest/gtest.h>

namespace ks::test {

class TopMarksNoRowsTest : public TopMarksTest {
protected:
    void SetUp() override
    {
        TopMarksTest::SetUp();
        team = addTeam("CHS");
        // An individual mark only: the relay query finds nothing, the women's query nothing.
        mark(addRunner("Able", QDate(2008, 3, 1)), {.event = 1, .distance = 100, .sex = "M"}, {.score = 1200, .rank = 1},
             QDate(2024, 4, 1));
    }
    // The cursor opened on the query of O, its rows held in memory with HOLD; false when the
    // query finds nothing.
    bool open(TopMarksCursor& cursor, TopMarksOptions o, bool hold)
    {
        o.topN = 0;
        TopMarksRun run;
        gRptSettings.Sortby = o.sort;
        GetTTReportTitles(o, run);
        cursor.setHoldRows(hold);
        return GetTopTimes(o, run, cursor);
    }
};

TEST_F(TopMarksNoRowsTest, TheCursorFindsNothingHeldOrStreamed)
{
    struct Case {
        const char* label;
        bool relay;
        bool hold;
        int sex;
    };
    const Case cases[] = {
        {"relays", true, false, 3},
        {"women's marks held in memory", false, true, 1},
        {"women's marks streamed", false, false, 1},
    };
    for (const Case& c : cases) {
        TopMarksOptions o;
        o.relay = c.relay;
        o.sex = c.sex;
        TopMarksCursor cursor;
        EXPECT_FALSE(open(cursor, o, c.hold)) << c.label;
        EXPECT_EQ(cursor.count(), 0) << c.label;
        EXPECT_FALSE(cursor.next()) << c.label;
    }
    // The men's marks are there to be found, held or streamed.
    for (const bool hold : {true, false}) {
        TopMarksOptions o;
        o.sex = 0;
        TopMarksCursor cursor;
        ASSERT_TRUE(open(cursor, o, hold)) << hold;
        EXPECT_EQ(cursor.count(), 1) << hold;
    }
}

TEST_F(TopMarksNoRowsTest, ASeasonWithoutRelaysHasNoRelayResultsToReport)
{
    TopMarksOptions o;
    o.topN = 0;
    o.relay = true;
    gRptSettings.Sortby = o.sort;
    TopMarksRun run;
    host.queueAnswer(ui::vbOK);
    PrintTTReport(o, run, {});
    EXPECT_EQ(messages(), QStringList{"No Results to Report."});
    EXPECT_EQ(shown, 0);
}

} // namespace ks::test
