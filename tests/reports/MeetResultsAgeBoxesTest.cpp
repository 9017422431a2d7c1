// The age boxes of an individual results report of a meet by age groups: each bound keeps the
// athletes of its own age and leaves out the one a year past it, alone or with the other.
#include "MeetReportsFixture.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::MeetReportsTest;

namespace {

class MeetResultsAgeBoxesTest : public MeetReportsTest {};

TEST_F(MeetResultsAgeBoxesTest, EachBoundKeepsItsOwnAgeAndLeavesOutTheNext)
{
    const qint32 club = addTeam();
    const qint32 meet = addMeet({}); // 4 May 2024
    const qint32 dash = addEvent({.meet = meet});
    for (int age = 9; age <= 13; ++age) {
        const qint32 a = addAthlete({.team = club, .last = QStringLiteral("Age%1").arg(age), .birth = QDate(2024 - age, 4, 1)});
        addResult({.meet = meet, .athlete = a, .team = club, .mtEvent = dash, .score = 1200 + age});
    }
    const struct {
        const char *low, *high;
        QStringList ages;
    } cases[] = {
        {"10", "12", {"10", "11", "12"}},        {"11", "11", {"11"}},
        {"10", "", {"10", "11", "12", "13"}},    {"", "12", {"9", "10", "11", "12"}},
        {"", "", {"9", "10", "11", "12", "13"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.low) + " to " + c.high);
        MeetReportOptions o = results(meet);
        o.ageLow = QString::fromLatin1(c.low);
        o.ageHigh = QString::fromLatin1(c.high);
        ASSERT_TRUE(load(o));
        EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI ORDER BY CONVT"), QStringLiteral("AGE")), c.ages);
    }
}

// The lowest bound a coach can type, 1, bounds like any other: a highest age of 1 keeps the
// one-year-old alone.
TEST_F(MeetResultsAgeBoxesTest, AnAgeOfOneBoundsAsAnyOther)
{
    const qint32 club = addTeam();
    const qint32 meet = addMeet({}); // 4 May 2024
    const qint32 dash = addEvent({.meet = meet});
    for (int age = 1; age <= 2; ++age) {
        const qint32 a = addAthlete({.team = club, .last = QStringLiteral("Age%1").arg(age), .birth = QDate(2024 - age, 4, 1)});
        addResult({.meet = meet, .athlete = a, .team = club, .mtEvent = dash, .score = 1200 + age});
    }
    const struct {
        const char *low, *high;
        QStringList ages;
    } cases[] = {{"", "1", {"1"}}, {"1", "", {"1", "2"}}, {"2", "2", {"2"}}, {"1", "1", {"1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.low) + " to " + c.high);
        MeetReportOptions o = results(meet);
        o.ageLow = QString::fromLatin1(c.low);
        o.ageHigh = QString::fromLatin1(c.high);
        ASSERT_TRUE(load(o));
        EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI ORDER BY CONVT"), QStringLiteral("AGE")), c.ages);
    }
}

} // namespace
