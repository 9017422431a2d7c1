// The heading fields of every column of the eligibility grid, in its 16-column table and its
// 22-column one: each event's number, distance, name and standard in the fields its column owns,
// none of them spilling into a neighbour's.
#include "EligibilityFixture.h"

#include "core/MarkFormatting.h"
#include "reports/EligibilityGrid.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::EligibilityTest;

namespace {

class EligibilityGridHeadingsTest : public EligibilityTest {
protected:
    QString field(const QString& table, int n)
    {
        return scalar(gRptDb, QStringLiteral("SELECT [F(%1)] FROM %2 WHERE LAST='Kid'").arg(n).arg(table)).nzString();
    }
};

TEST_F(EligibilityGridHeadingsTest, EachColumnHoldsItsOwnEventsHeadingsInBothTables)
{
    const struct {
        int events;
        const char* table;
        const char* report;
        int stride, nameAt, standardAt, nameStep;
    } cases[] = {
        // The narrow table keeps its names and standards after the 16 columns of marks.
        {15, "RELIGIBL", "TFEligibleAge.rpt", 3, 49, 50, 3},
        {22, "RENTRYSS", "TFEntrySS.rpt", 5, 2, 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        exec(QStringLiteral("DELETE FROM MTEVENTE"));
        for (int j = 0; j < c.events; ++j)
            addEntryEvent({.mtEv = j + 1, .distance = 100 + 10 * j, .standard = 1200 + 10 * j});
        exec(QStringLiteral("DELETE FROM RESULT"));
        exec(QStringLiteral("DELETE FROM ATHLETE"));
        addBest(athlete(QStringLiteral("Kid"), {2008, 1, 1}), 1, 100, 1190);
        EligibilityHost h = meetHost();
        ASSERT_TRUE(NewEligibilityReport(h));
        EXPECT_TRUE(h.reportFile.endsWith(QLatin1String(c.report))) << h.reportFile.toStdString();
        const QString t = QLatin1String(c.table);
        for (int j = 0; j < c.events; ++j) {
            SCOPED_TRACE(j);
            EXPECT_EQ(field(t, c.stride * j), QString::number(j + 1));
            EXPECT_EQ(field(t, c.stride * j + 1), QString::number(100 + 10 * j));
            EXPECT_EQ(field(t, c.nameAt + c.nameStep * j), gEventNames[1]);
            EXPECT_EQ(field(t, c.standardAt + c.nameStep * j), FormatTime(1200 + 10 * j, false));
        }
    }
}

} // namespace
