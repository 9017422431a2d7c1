// The splits the meet results write beside an individual's or a relay's mark.
#include "MeetReportsFixture.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::MeetReportsTest;

namespace {

class MeetResultsSplits : public MeetReportsTest {};

// Each splits option of the form, for individuals and for relays: none, each split as run with the
// final time after them, or each lap's own time.
TEST_F(MeetResultsSplits, EachSplitsOptionForIndividualsAndRelays)
{
    const qint32 club = addTeam(QStringLiteral("AAA"));
    const qint32 ann = addAthlete({.team = club});
    const qint32 meet = addMeet({});
    const qint32 four = addEvent({.meet = meet, .distance = 400, .mtEv = 1});
    const qint32 run =
        addResult({.meet = meet, .athlete = ann, .team = club, .mtEvent = four, .distance = 400, .score = 6050, .place = 1});
    addSplits(run, {1450, 2980, 4510});
    const qint32 relay = addRelay(meet, club, QStringLiteral("A"), {{1, ann}});
    const qint32 relays = addEvent({.meet = meet, .event = 19, .distance = 400, .iR = QStringLiteral("R"), .mtEv = 2});
    // clang-format off
    const qint32 relayRun = addResult({.meet = meet, .athlete = relay, .team = club, .mtEvent = relays, .iR = QStringLiteral("R"),
                                       .event = 19, .distance = 400, .score = 5012, .place = 1});
    // clang-format on
    addSplits(relayRun, {1290, 2500, 3760});
    const struct {
        int option;
        QStringList individual;
        QStringList relay;
    } cases[] = {
        {0, {}, {}},
        {1, {"14.50", "29.80", "45.10", "1:00.50"}, {"12.90", "25.00", "37.60", "50.12"}},
        {2, {"14.50", "15.30", "15.30", "15.40"}, {"12.90", "12.10", "12.60", "12.52"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        MeetReportOptions o = results(meet);
        o.noImprove = true;
        o.splits = c.option;
        ASSERT_TRUE(load(o));
        EXPECT_EQ(splitTexts(run), c.individual);
        EXPECT_EQ(rows(QStringLiteral("RSPLITS")), c.individual.isEmpty() ? 0 : 1);
        o.relayMode = true;
        o.eventKind = MeetEventKind::Relay;
        ASSERT_TRUE(load(o));
        EXPECT_EQ(splitTexts(relayRun), c.relay);
        EXPECT_EQ(rows(QStringLiteral("RSPLITS")), c.relay.isEmpty() ? 0 : 1);
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QStringLiteral(" | ")).toStdString();
    }
}

} // namespace
