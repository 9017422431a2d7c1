// A file type without report titles of its own is named by the type's text the dialog shows, after
// the report's base text; with no such text both titles stay as they were.
#include "interchange/FileReportRows.h"
#include "interchange/InterchangeFile.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(FileReportTitles, ATypeOfNoTitlesOfItsOwnTakesTheDialogsTextOrKeepsThem)
{
    const struct {
        const char* type;
        const char* typeText;
        const char* title;
        const char* relayTitle;
    } cases[] = {
        {"05", "Team Scores", "Export/Import File Report - Team Scores", "Export/Import File Report - Team Scores"},
        {"05", "", "left", "left too"},
        {"11", "", "left", "left too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.typeText + "'");
        gFileTypeCode = QLatin1String(c.type);
        gFileReportTitle = QStringLiteral("left");
        gFileReportRelayTitle = QStringLiteral("left too");
        EXPECT_TRUE(SetFileReportTitles(QLatin1String(c.typeText)));
        EXPECT_EQ(gFileReportTitle, QLatin1String(c.title));
        EXPECT_EQ(gFileReportRelayTitle, QLatin1String(c.relayTitle));
    }
}
