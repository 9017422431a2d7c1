// The title of the individual top marks: the relay legs chosen, then the venue chosen.
#include "ReportsFixture.h"

#include "reportkit/ReportSettings.h"
#include "reports/TopMarksTitles.h"

#include <gtest/gtest.h>

using namespace ks;

namespace {

class TopMarksReportTitle : public ks::test::ReportsTest {
protected:
    void TearDown() override
    {
        ResetReportSettings();
        ReportsTest::TearDown();
    }
};

// Outdoors and indoors each end the title with their own "Only", both venues with nothing; the
// relay legs come before the venue.
TEST_F(TopMarksReportTitle, TheVenueAndTheRelayLegsChosen)
{
    const struct {
        int venue;
        bool relayLegs;
        bool onlyRelayLegs;
        const char* title;
    } cases[] = {
        {tmvOutdoors, false, false, "Individual Top Marks   Outdoors Only"},
        {tmvIndoors, false, false, "Individual Top Marks   Indoors Only"},
        {tmvBoth, false, false, "Individual Top Marks"},
        {tmvIndoors, true, false, "Individual Top Marks - Including Relay Legs   Indoors Only"},
        {tmvBoth, true, true, "Individual Top Marks - Relay Legs Only"},
        {tmvOutdoors, false, true, "Individual Top Marks - Relay Legs Only   Outdoors Only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        gRptSettings.Prelim = c.venue;
        TopMarksOptions o;
        o.venue = c.venue;
        o.relayLegs = c.relayLegs;
        o.onlyRelayLegs = c.onlyRelayLegs;
        TopMarksRun run;
        ASSERT_TRUE(GetTTReportTitles(o, run));
        EXPECT_EQ(run.reportTitle.toStdString(), c.title);
    }
}

} // namespace
