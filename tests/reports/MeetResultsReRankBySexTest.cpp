// A results report of personal bests or marks since a day ranks the athletes again first. The
// ranks stay in the shared database for the browsers and the other reports to read, so a report
// of one sex ranks that sex's athletes only: the others are left unranked.
#include "MeetReportsFixture.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::MeetReportsTest;

namespace {

class MeetResultsReRankBySex : public MeetReportsTest {};

TEST_F(MeetResultsReRankBySex, OnlyTheChosenSexIsRanked)
{
    const qint32 club = addTeam();
    const qint32 meet = addMeet({});
    const qint32 ann = addAthlete({.team = club, .last = QStringLiteral("Ann"), .sex = QStringLiteral("F")});
    const qint32 bob = addAthlete({.team = club, .last = QStringLiteral("Bob"), .sex = QStringLiteral("M")});
    const qint32 women = addEvent({.meet = meet, .sex = QStringLiteral("F"), .mtEv = 1});
    const qint32 men = addEvent({.meet = meet, .sex = QStringLiteral("M"), .mtEv = 2});
    const qint32 annResult = addResult({.meet = meet, .athlete = ann, .team = club, .mtEvent = women, .score = 1300});
    const qint32 bobResult = addResult({.meet = meet, .athlete = bob, .team = club, .mtEvent = men, .score = 1200});
    const auto rank = [&](qint32 result) {
        return scalar(gDb, QStringLiteral("SELECT TRANK FROM RESULT WHERE RESULT=") + QString::number(result)).nzLong();
    };

    struct Case {
        int sex;
        const char* what;
        qint64 annRank, bobRank;
    };
    const Case cases[] = {
        {0, "men", 0, 1},
        {1, "women", 1, 0},
        {2, "mixed", 0, 0},
        {3, "all", 1, 1},
    };
    for (const Case& c : cases) {
        for (const bool bestOnly : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (bestOnly ? ", personal bests" : ", since a day"));
            exec(QStringLiteral("UPDATE RESULT SET TRANK=7"));
            MeetReportOptions o = results(meet);
            o.sex = c.sex;
            o.bestOnly = bestOnly;
            o.useSince = !bestOnly;
            o.meetStart = QDate(2024, 5, 4);
            load(o);
            EXPECT_EQ(rank(annResult), c.annRank);
            EXPECT_EQ(rank(bobResult), c.bobRank);
        }
    }
}

} // namespace
