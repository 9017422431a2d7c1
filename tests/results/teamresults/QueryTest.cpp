/*
 * Checks that FastestN falls back to 1 for a null QString.
 */
#include "results/TeamResultsQuery.h"

#include <gtest/gtest.h>

namespace ks::test {

TEST(TeamResultsFragments, FastestNIsKeptToItsRange)
{
    EXPECT_EQ(FastestN(QString()), 1);
}

} // namespace ks::test
