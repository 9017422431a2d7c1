// What a refused roster file says about where it failed: a header the loader refuses is line 0,
// whichever of its tests refuses it, and the file keeps the header alone.
#include "InterchangeTestSupport.h"
#include "interchange/InterchangeFile.h"
#include "interchange/SwimRosterFile.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(SwimRosterFile, AHeaderRefusedByEitherTestIsLineZero)
{
    const struct {
        const char* type;
        const char* creator;
        const char* message;
    } cases[] = {
        {"03", "Other Club", "Not a Corvane"},           // the creator is refused
        {"07", "Corvane", "This file does not contain"}, // the creator passes, the type is refused
        {"  ", "Corvane", "This file does not contain"}, // no type at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.creator);
        InterchangeLine header(kSwimLineColumns);
        header.put(1, 4, QStringLiteral("A1") + QLatin1String(c.type));
        header.put(30, 44, QLatin1String(c.creator));
        const LoadOutcome alone = TestSwimHeader(header.bytes());
        EXPECT_EQ(alone.fault, LoadFault::FileType);
        EXPECT_EQ(alone.line, 0);
        EXPECT_TRUE(alone.message.startsWith(QLatin1String(c.message))) << alone.message.toStdString();

        // The same header before a good roster line, checked as ".TCL": refused at the header.
        InterchangeFile file;
        file.setData(header.bytes() + "\r\n" + test::MakeLine("D1", {{9, 30, "Brooks"}}, kSwimLineColumns) + "\r\n");
        const LoadOutcome checked = CheckSwimRosterLines(file, QStringLiteral(".TCL"));
        EXPECT_EQ(checked.fault, LoadFault::FileType);
        EXPECT_EQ(checked.line, 0);
        EXPECT_EQ(file.size(), 1);
    }
}
