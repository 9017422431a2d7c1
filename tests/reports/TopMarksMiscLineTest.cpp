// The top-marks header's count line: how many marks each list shows, and the meet type chosen,
// in at most 78 columns.
#include "reportkit/ReportSettings.h"
#include "reports/TopMarksTitles.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace ks;

TEST(TopMarksMiscLineTest, TheCountAndTheMeetTypeInSeventyEightColumns)
{
    const QString keptType = gRptSettings.MeetType;
    const auto restore = qScopeGuard([&] { gRptSettings.MeetType = keptType; });
    const QString longKey(80, QLatin1Char('k'));
    const struct {
        int topN;
        const char* chosenType; // the settings' meet type: none when empty
        QString key;
        QString line;
    } cases[] = {
        {0, "", QStringLiteral("CHAMP"), QStringLiteral("Number of Top Times: All   ")},
        {9999, "C", QStringLiteral("CHAMP"), QStringLiteral("Number of Top Times: All   CHAMP")},
        {1, "C", QStringLiteral("CHAMP"), QStringLiteral("CHAMP")},
        {12, "C", QStringLiteral("CHAMP"), QStringLiteral("Number of Top Times: 12  CHAMP")},
        {12, "C", longKey, (QStringLiteral("Number of Top Times: 12  ") + longKey).left(78)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topN);
        gRptSettings.MeetType = QString::fromLatin1(c.chosenType);
        EXPECT_EQ(GetMiscLine(c.topN, c.key).toStdString(), c.line.toStdString());
    }
}
