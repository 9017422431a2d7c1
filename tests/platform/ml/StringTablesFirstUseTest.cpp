// The shipped tables answer whether they hold a text even when nothing has asked for one yet:
// a check run first in its process (a template's heading in each language) must see them.
#include "platform/ml/StringTables.h"

#include <gtest/gtest.h>

using namespace ks;

TEST(StringTablesFirstUseTest, HasLoadsTheShippedTablesOnItsFirstCall)
{
    auto& t = ml::StringTables::instance();
    EXPECT_TRUE(t.has(180, ml::LangGerman));
    EXPECT_TRUE(t.has(180, ml::LangFrenchCanadian));
    EXPECT_EQ(t.text(180, ml::LangGerman), QStringLiteral("Alter"));
    EXPECT_FALSE(t.has(-1, ml::LangEnglish));
}
