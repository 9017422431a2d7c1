// The eligibility grid by age divisions over an event whose division is no longer kept.
#include "EligibilityFixture.h"

#include "core/Ages.h"
#include "reports/EligibilityGrid.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace ks;

namespace {

class EligibilityGridGoneDivision : public ks::test::EligibilityTest {};

// An event of a division that is gone makes a pass of its own, open to every athlete: its rows
// name no division and carry no ages, and the kept division's rows keep theirs.
TEST_F(EligibilityGridGoneDivision, ItsRowsNameNoDivisionAndCarryNoAges)
{
    const auto restore = keepMeetDatesAndDivisions();
    exec(QStringLiteral("DELETE FROM BRACKET"));
    exec(QStringLiteral("INSERT INTO BRACKET (BRACKET, BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT) "
                        "VALUES (3, 'Bantam', 'B', 11, 12, 'Y', 'Y')"));
    addEntryEvent({.mtEv = 1, .bracket = 3});
    addEntryEvent({.mtEv = 2, .distance = 200, .bracket = 9});
    gMeetStart = gMeetEnd = QDate(2024, 6, 8);
    LoadBracketArray(false);
    QDate earliest, latest;
    ASSERT_TRUE(BracketBirthLimits(3, earliest, latest));
    addBest(athlete(QStringLiteral("Young"), latest), 1, 100, 1300);
    addBest(athlete(QStringLiteral("Elder"), latest), 1, 200, 2700);
    EligibilityHost h = meetHost();
    h.ageGroups = QStringLiteral("D");
    ASSERT_TRUE(NewEligibilityReport(h));
    const QString rows = QStringLiteral("SELECT * FROM RELIGIBL ORDER BY AGEGROUP");
    EXPECT_EQ(column(rows, QStringLiteral("LAST")), (QStringList{QStringLiteral("Elder"), QStringLiteral("Young")}));
    EXPECT_EQ(column(rows, QStringLiteral("AGEGROUP")), (QStringList{QString(), QStringLiteral("Bantam")}));
    EXPECT_EQ(column(rows, QStringLiteral("LO_HI")), (QStringList{QString(), QStringLiteral("1112")}));
}

} // namespace
