// The program that wrote a roster file is read from columns 45-58 of its header alone: letters
// that meet across column 44, the end of the creator's name, name no program.
#include "InterchangeTestSupport.h"
#include "base/LocalText.h"
#include "interchange/InterchangeFile.h"
#include "interchange/SwimRosterFile.h"
#include "platform/sys/Settings.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(SwimRosterFile, TheWritingProgramIsReadFromColumns45To58Alone)
{
    // A creator of the short name's eight letters leaves columns 38-44 free.
    sys::SaveSetting(QLatin1String(kSettingsAppName), QStringLiteral("Interchange"), QStringLiteral("SwimCreatorShort"),
                     QStringLiteral("SwimProg"));
    const struct {
        int column; // where "DV" starts
        const char* creator;
    } cases[] = {{44, "KS"}, {45, "DV"}, {57, "DV"}, {58, "KS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        InterchangeLine header(kSwimLineColumns);
        header.put(1, 4, QStringLiteral("A103"));
        header.put(30, 37, QStringLiteral("SwimProg"));
        header.put(c.column, c.column + 1, QStringLiteral("DV"));
        gFileCreator.clear();
        EXPECT_TRUE(TestSwimHeader(header.bytes()).ok());
        EXPECT_EQ(gFileCreator, QLatin1String(c.creator));
    }
    sys::SaveSetting(QLatin1String(kSettingsAppName), QStringLiteral("Interchange"), QStringLiteral("SwimCreatorShort"),
                     QString());
}
