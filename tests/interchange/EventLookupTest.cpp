// A result line without an event number finds its meet event by what it is: at a meet grouped by
// age divisions by its bracket, and only when it names one; elsewhere by its ages.
#include "ImportMeetFixture.h"
#include "interchange/MeetEventMatching.h"

#include <gtest/gtest.h>

namespace ks::test {
namespace {

class EventLookupTest : public ImportMeetTest {};

TEST_F(EventLookupTest, ALineWithoutANumberFindsItsEventByBracketOrByAges)
{
    KeepImportEvents(false); // each line looked up afresh
    const qint32 younger =
        addEvent({.meet = meet, .event = 1, .distance = 100, .loHi = 1012, .bracket = 3, .division = QStringLiteral("V")});
    const qint32 older =
        addEvent({.meet = meet, .event = 1, .distance = 100, .loHi = 1314, .bracket = 5, .division = QStringLiteral("V")});
    const qint32 none = 0; // a new event is made
    const struct {
        const char* meetGroups;
        int loHi;
        const char* divisionCode;
        qint32 found;
    } cases[] = {
        // By bracket, the ages not compared: no division number takes the first of any bracket.
        {"D", 99, "", younger},
        {"D", 99, " 0", younger},
        {"D", 1012, " 5", older},
        {"D", 1314, " 3", younger},
        // By ages.
        {"O", 1314, "", older},
        {"O", 1012, "", younger},
        // No such event: each makes one (the last, so that none is found by a later case).
        {"D", 1012, " 7", none},
        {"O", 1518, "", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.meetGroups) + " " + std::to_string(c.loHi) + " '" + c.divisionCode + "'");
        ResultEventLine line;
        line.event = 1;
        line.distance = 100;
        line.loHi = c.loHi;
        line.sex = QStringLiteral("M");
        line.unit = QStringLiteral("M");
        line.divisionCode = QLatin1String(c.divisionCode);
        line.meetGroups = QLatin1String(c.meetGroups);
        const qint32 events = number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE Meet = ?"), {db::Variant(meet)});
        const qint32 key = GetMeetEvent(line);
        ASSERT_NE(key, 0);
        if (c.found != none) {
            EXPECT_EQ(key, c.found);
        } else {
            EXPECT_NE(key, younger);
            EXPECT_NE(key, older);
        }
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM MTEVENT WHERE Meet = ?"), {db::Variant(meet)}),
                  events + (c.found == none ? 1 : 0));
    }
}

} // namespace
} // namespace ks::test
