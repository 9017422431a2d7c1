// The headings of a stored custom layout as the report loads them: one for each counted column of
// line 1, and a heading stored past those columns (a column of width 0 among them) left out.
#include "CustomLayoutFixture.h"

#include "reports/CustomLayoutReport.h"

#include <gtest/gtest.h>

using namespace ks;
using ks::test::CustomLayoutsTest;

namespace {

class CustomLayoutHeadingsTest : public CustomLayoutsTest {};

TEST_F(CustomLayoutHeadingsTest, AHeadingPastTheCountedColumnsIsLeftOut)
{
    const qint32 id = layout("Gapped", false, "Gapped");
    cell(id, 1, 0, "NAME", 20);
    cell(id, 1, 1, "AGE", 0);
    cell(id, 1, 2, "TEAM", 5);
    // A heading row keeps its sort position in FieldSize and its field in Abbr.
    cell(id, 0, 0, "Athlete", 1, "NAME");
    cell(id, 0, 1, "Age", 0, "AGE");
    cell(id, 0, 2, "Team", 2, "TEAM");
    const std::optional<CustomLayout> loaded = LoadCustomLayout(id);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->headings.size(), 2u);
    EXPECT_EQ(loaded->headings[0].text, QStringLiteral("Athlete"));
    EXPECT_EQ(loaded->headings[0].sortPosition, 1);
    EXPECT_EQ(loaded->headings[1].text, QStringLiteral("Age"));
    EXPECT_EQ(loaded->headings[1].sortPosition, 0);
}

} // namespace
