// The age boxes of an individual results report of a meet by age groups: each bound keeps the
// athletes of its own age and leaves out the one a year past it, alone or with the other.
#include "MeetReportsFixture.h"

#include <gtest/gtest.h>

#include <span>

using namespace ks;
using ks::test::MeetReportsTest;

namespace {

class MeetResultsAgeBoxesTest : public MeetReportsTest {
protected:
    struct AgeCase {
        const char *low, *high;
        QStringList ages;
    };
    // A meet of 4 May 2024 with a dash result for an athlete of each age from FROM to TO.
    qint32 meetOfAges(int from, int to)
    {
        const qint32 club = addTeam();
        const qint32 meet = addMeet({});
        const qint32 dash = addEvent({.meet = meet});
        for (int age = from; age <= to; ++age) {
            const qint32 a =
                addAthlete({.team = club, .last = QStringLiteral("Age%1").arg(age), .birth = QDate(2024 - age, 4, 1)});
            addResult({.meet = meet, .athlete = a, .team = club, .mtEvent = dash, .score = 1200 + age});
        }
        return meet;
    }
    // The ages of the rows MEET's results report keeps with each case's bounds typed.
    void expectAges(qint32 meet, std::span<const AgeCase> cases)
    {
        for (const AgeCase& c : cases) {
            SCOPED_TRACE(std::string(c.low) + " to " + c.high);
            MeetReportOptions o = results(meet);
            o.ageLow = QString::fromLatin1(c.low);
            o.ageHigh = QString::fromLatin1(c.high);
            ASSERT_TRUE(load(o));
            EXPECT_EQ(column(QStringLiteral("SELECT * FROM RMEETI ORDER BY CONVT"), QStringLiteral("AGE")), c.ages);
        }
    }
};

TEST_F(MeetResultsAgeBoxesTest, EachBoundKeepsItsOwnAgeAndLeavesOutTheNext)
{
    const AgeCase cases[] = {
        {"10", "12", {"10", "11", "12"}},        {"11", "11", {"11"}},
        {"10", "", {"10", "11", "12", "13"}},    {"", "12", {"9", "10", "11", "12"}},
        {"", "", {"9", "10", "11", "12", "13"}},
    };
    expectAges(meetOfAges(9, 13), cases);
}

// The lowest bound a coach can type, 1, bounds like any other: a highest age of 1 keeps the
// one-year-old alone.
TEST_F(MeetResultsAgeBoxesTest, AnAgeOfOneBoundsAsAnyOther)
{
    const AgeCase cases[] = {{"", "1", {"1"}}, {"1", "", {"1", "2"}}, {"2", "2", {"2"}}, {"1", "1", {"1"}}};
    expectAges(meetOfAges(1, 2), cases);
}

} // namespace
