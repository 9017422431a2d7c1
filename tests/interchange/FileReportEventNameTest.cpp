// The event column of the file report's rows: the event's short name for every code the names
// hold, none for a code past them, an individual's row and a relay's alike.
#include "data/EventNames.h"
#include "interchange/FileReportRows.h"
#include "interchange/RecordParsers.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(FileReportEventName, EveryCodeTheNamesHoldAndNoneOnePast)
{
    BuildEventNames();
    const int last = int(gEventNames.size()) - 1;
    ASSERT_EQ(gEventNames[std::size_t(last)], QStringLiteral("Octathlon"));
    const struct {
        int event;
        QString name;
    } cases[] = {
        {-1, QString()},
        {1, gEventNames[1]},
        {last, QStringLiteral("Octathlon")},
        {last + 1, QString()},
    };
    ASSERT_FALSE(gEventNames[1].isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        ImpMeet meet;
        ImpTeam team;
        ImpAthlete athlete;
        ImpEvent event;
        ImpRelay relay;
        event.Event = qint16(c.event);
        relay.Event = qint16(c.event);
        const ReportRecords from{meet, team, athlete, event, relay};
        EXPECT_EQ(IndividualReportRow(from, false, QString(), false).event, c.name);
        EXPECT_EQ(RelayReportRow(from, false, QString()).event, c.name);
    }
}
