/*
 * Holds one test that passes once the program builds and runs.
 */
#include <gtest/gtest.h>
TEST(SplitsBuild, Links) { SUCCEED(); }
